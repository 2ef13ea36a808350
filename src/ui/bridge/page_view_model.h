#pragma once
// Per-navigation view models (a loop's detail, a second chat pane) come from a factory of the
// feature's entry object and live as long as the page that asked for them:
//
//   // entry object
//   Q_INVOKABLE vorn::ui::LoopDetailViewModel* detailFor(QObject* page, const QString& loopId) {
//     return ui::ownedByPage(page, std::make_unique<LoopDetailViewModel>(store_, loopId.toStdString()));
//   }
//
//   // QML page
//   Item {
//     id: page
//     required property LoopsEntry loops
//     required property string loopId
//     readonly property LoopDetailViewModel detail: page.loops.detailFor(page, page.loopId)
//   }
//
// The view model becomes a child of the page (destroyed with it) and stays C++-owned, so the
// QML garbage collector never takes it while the page holds it. Without a page there is no
// owner: the view model is dropped with a warning and the factory gives null. Main thread.

#include <QJSEngine>
#include <QObject>
#include <QtGlobal>

#include <memory>

namespace vorn::ui {

template <class ViewModel>
ViewModel* ownedByPage(QObject* page, std::unique_ptr<ViewModel> viewModel) {
  if (!page) {
    qWarning("%s: a page view model was asked for without a page", ViewModel::staticMetaObject.className());
    return nullptr;
  }
  ViewModel* raw = viewModel.release();
  raw->setParent(page);
  QJSEngine::setObjectOwnership(raw, QJSEngine::CppOwnership);
  return raw;
}

}  // namespace vorn::ui
