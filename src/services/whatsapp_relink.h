#pragma once
// What the stand-alone relink window does while it is on screen: a fresh code first, then every
// 2 s (continuous clock) the link state and the code, until the link holds; then 1.5 s of the
// success view and onDone.
//
//   WhatsAppRelinkSession session(executor, clock, api, service, [&] { window.close(); });
//   session.start();   // when the view appears
//   session.stop();    // when it goes away
//
// Failed or undecodable reads are skipped for that turn; the window never shows an error.

#include <functional>

#include "client/vorn_api.h"
#include "runtime/clock.h"
#include "runtime/executor.h"
#include "runtime/owner_guard.h"
#include "runtime/task.h"
#include "services/whatsapp_service.h"

namespace vorn::services {

class WhatsAppRelinkSession {
 public:
  static constexpr std::chrono::seconds interval{2};
  static constexpr std::chrono::milliseconds successPause{1500};

  WhatsAppRelinkSession(Executor& executor, VornClock& clock, client::VornAPI& api, WhatsAppService& service,
                        std::function<void()> onDone);
  ~WhatsAppRelinkSession();
  WhatsAppRelinkSession(const WhatsAppRelinkSession&) = delete;
  WhatsAppRelinkSession& operator=(const WhatsAppRelinkSession&) = delete;

  void start();
  void stop();
  bool running() const { return static_cast<bool>(task_) && !task_.isDone(); }

  Task<void> run();

 private:
  Executor& executor_;
  VornClock& clock_;
  client::VornAPI& api_;
  WhatsAppService& service_;
  std::function<void()> onDone_;
  TaskHandle<void> task_;
  OwnerGuard guard_;
};

}  // namespace vorn::services
