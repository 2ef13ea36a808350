#pragma once
// Work a part does once on the next turn of the event loop, however often it is asked before
// then: it looks at what it follows once this turn's changes are in place (a page that replaced
// another, a fade's start, a layout). The call is posted to the owner, so it is dropped with it.
//
//   NextTurn look_{this, [this] { lookAtFocus(); }};
//   look_.ask();

#include <QMetaObject>
#include <QObject>

#include <functional>
#include <utility>

namespace vorn::ui {

class NextTurn {
 public:
  NextTurn(QObject* owner, std::function<void()> work) : owner_(owner), work_(std::move(work)) {}
  NextTurn(const NextTurn&) = delete;
  NextTurn& operator=(const NextTurn&) = delete;

  // Posts the work unless it is posted already.
  void ask() {
    if (posted_) return;
    posted_ = true;
    QMetaObject::invokeMethod(owner_, [this] {
      posted_ = false;
      work_();
    }, Qt::QueuedConnection);
  }

 private:
  QObject* owner_;
  std::function<void()> work_;
  bool posted_ = false;
};

}  // namespace vorn::ui
