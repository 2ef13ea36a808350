/*
 * Returns a function that queues the clipboard write on an executor it holds by reference, so the
 * executor must outlive that function.
 */
#include "ui/bridge/clipboard_writer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>

namespace vorn::ui {

std::function<void(std::string)> clipboardWriter(Executor& executor) {
  return [&executor](std::string text) {
    executor.post([text = std::move(text)] {
      if (auto* clipboard = QGuiApplication::clipboard()) {
        clipboard->setText(QString::fromStdString(text), QClipboard::Clipboard);
      }
    });
  };
}

}  // namespace vorn::ui
