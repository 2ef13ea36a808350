/*
 * Polls status and code into the shared WhatsAppService, then reads the service's state to decide
 * whether to finish. A run is one task: start() spawns it, and stop() or destruction cancels it.
 */
#include "services/whatsapp_relink.h"

namespace vorn::services {

WhatsAppRelinkSession::WhatsAppRelinkSession(Executor& executor, VornClock& clock, client::VornAPI& api,
                                             WhatsAppService& service, std::function<void()> onDone)
    : executor_(executor), clock_(clock), api_(api), service_(service), onDone_(std::move(onDone)) {}

WhatsAppRelinkSession::~WhatsAppRelinkSession() {
  task_.cancel();
  guard_.reset();
}

// Ignored while a run is unfinished; afterwards it begins again with a fresh code.
void WhatsAppRelinkSession::start() {
  if (running()) return;
  task_ = guard_.spawn(executor_, run());
}

void WhatsAppRelinkSession::stop() { task_.cancel(); }

Task<void> WhatsAppRelinkSession::run() {
  co_await service_.refreshQr();
  while (true) {
    co_await clock_.sleepContinuous(interval);
    try {
      client::VornAPI::WAStatus status = co_await api_.whatsAppStatus();
      service_.setRawState(status.state);
      service_.recompute(status.state);
    } catch (const CancelledError&) {
      // Cancellation has to leave the loop; the catch-all below would swallow it and polling would
      // go on after stop().
      throw;
    } catch (...) {
    }
    // A separate try, so a failed status read doesn't cost this turn its code.
    try {
      client::VornAPI::WAQr code = co_await api_.whatsAppQr();
      service_.applyQr(code.qr);
    } catch (const CancelledError&) {
      throw;
    } catch (...) {
    }
    if (service_.linkState()->kind == WhatsAppLinkState::Kind::linked) {
      co_await clock_.sleepContinuous(successPause);
      if (onDone_) onDone_();
      co_return;
    }
  }
}

}  // namespace vorn::services
