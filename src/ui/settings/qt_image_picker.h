#pragma once
// QtImagePicker: the desktop's file dialog for screenshots. It opens without blocking, picks
// existing image files (several at once, the formats the picture decoder reads), stacks above
// the always-on-top panel (transient for it, raised and activated) and answers once; a cancel
// answers nothing.
//
//   QtImagePicker picker([&] { return panelWindow.window(); });
//   picker.pick([](std::vector<std::string> paths) { ... });

#include <QPointer>
#include <QWindow>

#include <functional>

#include "surfaces/settings/feedback_sheet.h"

class QFileDialog;

namespace vorn::ui {

class QtImagePicker final : public surfaces::settings::ImagePicker {
 public:
  explicit QtImagePicker(std::function<QWindow*()> over = {});
  ~QtImagePicker() override;
  void pick(Picked picked) override;

  // "Images (*.png *.jpg ...)": what the picture decoder reads.
  static QString nameFilter();

 private:
  std::function<QWindow*()> over_;
  QPointer<QFileDialog> dialog_;
};

}  // namespace vorn::ui
