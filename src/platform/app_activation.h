#pragma once
// The application coming to the front (another program had the focus before).
//
//   AppActivation activation;
//   Connection c = activation.observe([] { ... });
//   activation.activated();   // the windowing side calls this; main thread
//
// Qt-free: the composition root forwards QGuiApplication's state changes to Qt::ApplicationActive.

#include <functional>
#include <utility>

#include "runtime/signal.h"

namespace vorn::platform {

class AppActivation {
 public:
  Connection observe(std::function<void()> callback) {
    return became_.connect([callback = std::move(callback)](const int&) { callback(); });
  }
  void activated() { became_.emit(0); }

 private:
  Signal<int> became_;
};

}  // namespace vorn::platform
