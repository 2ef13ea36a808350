/*
 * Folds the server's state word and the QR code into one observable link state. recompute()
 * handles the word and applyQr() the code; a held code wins over linking and notLinked, but never
 * over linked. The request methods absorb ordinary errors and let cancellation through.
 */
#include "services/whatsapp_service.h"

#include "services/backend_manager.h"
#include "text/ascii.h"

namespace vorn::services {

using Kind = WhatsAppLinkState::Kind;

WhatsAppService::WhatsAppService(client::VornAPI& api) : api_(api) {}

bool WhatsAppService::isUnlinked() const {
  return linkState_->kind == Kind::notLinked || linkState_->kind == Kind::loggedOut;
}

Task<void> WhatsAppService::seed() { co_await seedReading(true); }

Task<void> WhatsAppService::seedLinkState() { co_await seedReading(false); }

// Status is read first, so that applyQr() already knows about a link and doesn't draw a code over
// it. A failed status still lets the code be read.
Task<void> WhatsAppService::seedReading(bool codeWhileLinked) {
  std::optional<client::VornAPI::WAStatus> status;
  try {
    status = co_await api_.whatsAppStatus();
  } catch (const CancelledError&) {
    throw;
  } catch (const std::exception&) {
  }
  if (status) {
    rawState_ = status->state;
    recompute(status->state);
    if (!codeWhileLinked && linkState_->kind == Kind::linked) co_return;
  }
  std::optional<client::VornAPI::WAQr> qr;
  try {
    qr = co_await api_.whatsAppQr();
  } catch (const CancelledError&) {
    throw;
  } catch (const std::exception&) {
  }
  if (qr) applyQr(qr->qr);
}

Task<void> WhatsAppService::refreshQr() {
  if (linkState_->kind == Kind::linked) co_return;
  // A code already held stays on show instead of giving way to linking.
  if (!qrRef_.get()) linkState_.set(WhatsAppLinkState::of(Kind::linking));
  try {
    co_await api_.linkWhatsApp();
  } catch (const CancelledError&) {
    throw;
  } catch (const std::exception&) {
  }
  // Tried even when the link request failed; seed() then reads whatever state resulted.
  try {
    co_await api_.reconnectWhatsApp();
  } catch (const CancelledError&) {
    throw;
  } catch (const std::exception&) {
  }
  co_await seed();
}

// A missing or blank code clears the stored one but leaves the link state to the next recompute().
void WhatsAppService::applyQr(std::optional<std::string> qr) {
  std::optional<std::string> code;
  if (qr) {
    std::string text = std::string(text::trimASCIIWhitespace(*qr));
    if (!text.empty()) code = std::move(text);
  }
  qrRef_.set(code);
  if (code && linkState_->kind != Kind::linked) linkState_.set(WhatsAppLinkState::code(*code));
}

// "qr" without a held code gives linking; once applyQr() has stored one, "connecting" keeps
// showing it. Unlisted words count as notLinked unless a code is held.
void WhatsAppService::recompute(std::string_view state) {
  auto held = [&](Kind otherwise) {
    return qrRef_.get() ? WhatsAppLinkState::code(*qrRef_.get()) : WhatsAppLinkState::of(otherwise);
  };
  if (state == "connected" || state == "linked" || state == "open") {
    linkState_.set(WhatsAppLinkState::of(Kind::linked));
    // Dropped so that a later "connecting" can't bring back a code from before the link.
    qrRef_.set(std::nullopt);
  } else if (state == "connecting" || state == "linking" || state == "qr") {
    linkState_.set(held(Kind::linking));
  } else if (state == "logged_out") {
    linkState_.set(WhatsAppLinkState::of(Kind::loggedOut));
    qrRef_.set(std::nullopt);
  } else {
    linkState_.set(held(Kind::notLinked));
  }
}

}  // namespace vorn::services
