#pragma once
// Vorn.Ask's entry object: the ask bar's view model over the home's ask model and the chat
// store. Built by whoever owns the ask model (the home, once it places the bar) from references
// that outlive it.
//
//   AskEntry ask({askModel, chatStore, navigator, executor, clock});
//   ask.bar()->onUnhandled = [&](const state::AskModel::Key& key) { return escape(key); };
//   // QML: AskBar { bar: ask.bar; width: 560 }

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "ui/ask/ask_bar_view_model.h"

namespace vorn::ui {

class AskEntry : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the owner of the ask model")
  Q_PROPERTY(vorn::ui::AskBarViewModel* bar READ bar CONSTANT)

 public:
  explicit AskEntry(AskBarSources sources, QObject* parent = nullptr) : QObject(parent), bar_(sources) {}
  AskBarViewModel* bar() { return &bar_; }

 private:
  AskBarViewModel bar_;
};

}  // namespace vorn::ui
