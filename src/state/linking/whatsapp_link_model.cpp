/*
 * Drives one linking attempt as a state machine fed by polls and by outside status events.
 * startPass() requests the code, polls once itself and, if the attempt is still undecided, spawns
 * loop() for the rest. Both polls and events go through apply(), which holds the transition rules.
 * Since each request may outlast its attempt, a pass notes the generation before waiting and
 * writes only if it is unchanged afterwards.
 */
#include "state/linking/whatsapp_link_model.h"

#include <exception>

#include "api/json_value.h"
#include "api/record.h"
#include "api/wire/accounts.h"
#include "text/ascii.h"

namespace vorn::state {

using Kind = WhatsAppLinkState::Kind;

namespace {

}  // namespace

WhatsAppLinkModel::WhatsAppLinkModel(client::APIClient& client, VornClock& clock, Executor& mainExecutor,
                                     std::optional<std::string> accountId, double pollInterval, double codeTimeout)
    : state(WhatsAppLinkState::of(Kind::idle)),
      client_(client),
      clock_(clock),
      executor_(mainExecutor),
      accountId_(std::move(accountId)),
      pollInterval_(pollInterval),
      codeTimeout_(codeTimeout) {}

WhatsAppLinkModel::~WhatsAppLinkModel() {
  stopPolling();
  guard_.reset();
}

bool WhatsAppLinkModel::isLinkedWord(std::string_view status) {
  return status == "connected" || status == "linked" || status == "open";
}

bool WhatsAppLinkModel::isLinkingWord(std::string_view status) { return status == "connecting" || status == "linking"; }

client::QueryMap WhatsAppLinkModel::query() const {
  if (accountId_) return {{"accountId", *accountId_}};
  return {};
}

void WhatsAppLinkModel::stopPolling() {
  if (pollTask_) pollTask_.cancel();
  pollTask_ = {};
}

void WhatsAppLinkModel::stop() {
  // Cancelling the poll task does not reach a start() still waiting on its own requests; the
  // raised generation makes that one give up too.
  ++generation_;
  stopPolling();
  const Kind kind = state->kind;
  if (kind == Kind::preparing || kind == Kind::showing || kind == Kind::linking)
    state = WhatsAppLinkState::of(Kind::expired);
}

Task<void> WhatsAppLinkModel::start() { return guard_.guarded(startPass()); }
Task<void> WhatsAppLinkModel::poll() { return guard_.guarded(pollPass()); }
Task<void> WhatsAppLinkModel::connectionsChanged() { return guard_.guarded(connectionsPass()); }

Task<void> WhatsAppLinkModel::startPass() {
  const std::int64_t run = ++generation_;
  stopPolling();
  state = WhatsAppLinkState::of(Kind::preparing);
  startedAt_ = clock_.monotonicNow();
  bool failed = false;
  try {
    if (accountId_) {
      api::JSONValue::Object body;
      body.emplace("accountId", *accountId_);
      co_await client_.send(client::APIRequest::postBody("/whatsapp/link", api::encode(api::JSONValue(body))));
    } else {
      co_await client_.send(client::APIRequest::post("/whatsapp/link"));
      // Without an account id the attempt needs two requests in this order, and a failure of
      // either one fails the start.
      co_await client_.send(client::APIRequest::post("/whatsapp/reconnect"));
    }
  } catch (...) {
    failed = true;
  }
  // Checked before the failure is looked at, so an outdated run cannot put its error over the
  // state of a newer one.
  if (generation_ != run) co_return;
  if (failed) {
    state = WhatsAppLinkState::failed(std::string(prepareFailed));
    co_return;
  }
  // The first poll is awaited here rather than left to the loop, so a code that is ready appears
  // without waiting a poll interval.
  co_await pollPass();
  if (generation_ != run) co_return;
  if (state->kind == Kind::linked || state->kind == Kind::failed) co_return;
  stopPolling();
  pollTask_ = guard_.spawn(executor_, loop(run));
}

Task<void> WhatsAppLinkModel::loop(std::int64_t run) {
  auto context = co_await currentContext();
  while (true) {
    if (context->isCancelled() || generation_ != run) co_return;
    if (pollInterval_ > 0) {
      co_await clock_.sleep(std::chrono::duration_cast<std::chrono::nanoseconds>(
          std::chrono::duration<double>(pollInterval_)));
    }
    // Checked again after the sleep, because a stop() or a new start() may have come in meanwhile.
    // With an interval of zero or less there is no sleep.
    if (context->isCancelled() || generation_ != run) co_return;
    co_await pollPass();
    auto kind = state->kind;
    if (kind == Kind::linked || kind == Kind::failed || kind == Kind::expired) {
      // Under a newer generation the handle may already belong to another loop, so only the
      // current run clears it.
      if (generation_ == run) pollTask_ = {};
      co_return;
    }
  }
}

Task<void> WhatsAppLinkModel::pollPass() {
  const std::int64_t run = generation_;
  std::optional<std::string> status;
  // The two requests fail independently: a lost status still lets the code through, and the
  // reverse.
  try {
    auto response = co_await client_.get<api::WhatsAppStatusResponse>("/whatsapp/status", query());
    status = std::move(response.state);
  } catch (...) {
  }
  std::optional<std::string> qr;
  try {
    auto response = co_await client_.get<api::WhatsAppQrResponse>("/whatsapp/qr", query());
    // An answer without a code becomes an empty string, while a failed request leaves nullopt.
    // apply() lets a shown code expire on the first but not on the second.
    qr = response.qr.value_or(std::string());
  } catch (...) {
  }
  if (generation_ != run) co_return;
  apply(status, qr);
}

void WhatsAppLinkModel::apply(const std::optional<std::string>& status, const std::optional<std::string>& qr) {
  const Kind kind = state->kind;
  // A linked status is tested first and wins from every state, even if a code came along with it.
  if (status && isLinkedWord(*status)) {
    state = WhatsAppLinkState::of(Kind::linked);
    stopPolling();
    return;
  }
  if (kind == Kind::linked) {
    // A known status other than a linked word ends the link; an unknown one, as after a failed
    // request, leaves it standing.
    if (status) state = WhatsAppLinkState::of(Kind::idle);
    return;
  }
  // While idle no attempt is running, so a late code or status must not bring one up.
  if (kind == Kind::idle) return;
  if (!qr) {
    if (status && isLinkingWord(*status) && kind == Kind::showing) state = WhatsAppLinkState::of(Kind::linking);
    return;
  }
  std::string code = std::string(text::trimASCIIWhitespace(*qr));
  if (!code.empty()) {
    state = WhatsAppLinkState::showing(std::move(code));
    return;
  }
  // A shown code that disappears was either taken up, if the status says linking, or ran out.
  if (kind == Kind::showing) {
    state = WhatsAppLinkState::of(status && isLinkingWord(*status) ? Kind::linking : Kind::expired);
    return;
  }
  // Only an attempt that has not yet shown a code can time out. With the default of 30 seconds, an
  // empty answer after 28 seconds keeps waiting and one after 30 fails. The monotonic clock keeps
  // wall clock changes out of this.
  if (kind == Kind::preparing && startedAt_ &&
      clock_.monotonicNow() - *startedAt_ >= std::chrono::duration<double>(codeTimeout_)) {
    state = WhatsAppLinkState::failed(std::string(prepareFailed));
    if (pollTask_) pollTask_.cancel();
  }
}

Task<void> WhatsAppLinkModel::connectionsPass() {
  if (state->kind != Kind::linked) co_return;
  std::optional<std::string> status;
  try {
    auto response = co_await client_.get<api::WhatsAppStatusResponse>("/whatsapp/status", query());
    status = std::move(response.state);
  } catch (...) {
  }
  // No code information is passed, so from linked this can only confirm the link or drop it to
  // idle.
  apply(status, std::nullopt);
}

}  // namespace vorn::state
