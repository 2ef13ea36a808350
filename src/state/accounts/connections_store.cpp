/*
 * Loads the health of the connectors and turns it into the rows, fixes and problem text a person
 * reads. The reloader runs the fetch, on events once a load has begun and after a reconnect, and
 * the results land in observable fields. The row functions and backendProblem work from their
 * arguments alone, so the caller passes in the loaded health together with any linking or sign-in
 * under way. They test conditions in order of precedence and return at the first match, so moving
 * a test changes what is shown.
 */
#include "state/accounts/connections_store.h"

#include <exception>

#include "text/ascii.h"

namespace vorn::state {

using client::VornClientError;
using Tone = ConnectionRow::Tone;
using LinkKind = WhatsAppLinkState::Kind;

namespace {

// Folds ASCII letters only; other letters have to match exactly.
bool containsIgnoringCase(std::string_view line, std::string_view word) {
  return text::asciiLower(line).find(text::asciiLower(word)) != std::string::npos;
}

// True for the kinds whose row comes from the link itself. For other kinds the caller goes on to
// the reported status.
bool linkDecides(const WhatsAppLinkState& link) {
  return link.kind == LinkKind::showing || link.kind == LinkKind::preparing || link.kind == LinkKind::linking ||
         link.kind == LinkKind::linked;
}

// Call only after linkDecides has returned true: whatever is not linked is worded as linking in
// progress.
ConnectionRow linkRow(const WhatsAppLinkState& link) {
  if (link.kind == LinkKind::linked) return {ConnectionRow::Service::whatsApp, "Linked to your phone", Tone::quiet, {}};
  return {ConnectionRow::Service::whatsApp, "Linking with your phone", Tone::working, {}};
}

}  // namespace

ConnectionsStore::ConnectionsStore(client::APIClient& client, VornClock& clock, Executor& mainExecutor,
                                   FeedbackLog& feedback)
    : client_(client), clock_(clock), executor_(mainExecutor), feedback_(feedback) {}

ConnectionsStore::~ConnectionsStore() { guard_.reset(); }

std::optional<api::ConnectorHealth> ConnectionsStore::connector(std::string_view id) const {
  for (const auto& entry : connectors.get()) {
    if (entry.id == id) return entry;
  }
  return std::nullopt;
}

// Built on first use, with the fetch bound through guard_ because it captures this.
Reloader& ConnectionsStore::reloader() {
  if (!reloader_) reloader_.emplace(executor_, clock_, guard_.bindTask([this] { return fetch(); }));
  return *reloader_;
}

void ConnectionsStore::resync() {
  if (phase->kind != LoadPhase::Kind::idle) reloader().kick();
}

void ConnectionsStore::handle(const client::VornEvent& event) {
  auto topic = event.topic.value();
  if (topic == client::VornTopic::Case::connection || topic == client::VornTopic::Case::whatsapp) resync();
}

// The requests run one after another, each with its own handler, so one failure does not stop the
// next. The phase follows the health request alone and is already set while the two status
// requests run. When those fail, google and calendar silently keep their last values.
Task<void> ConnectionsStore::fetch() {
  // Goes by the list and not by the phase: a reload with entries on show does not flip back to
  // loading, while a retry after an empty result does.
  if (connectors->empty()) phase = LoadPhase::loading();
  std::exception_ptr failure;
  try {
    auto health = co_await client_.get<api::ConnectorsHealthResponse>("/connectors/health");
    connectors = std::move(health.connectors);
    phase = LoadPhase::loaded();
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    auto error = VornClientError::from(failure);
    feedback_.record("connections", error);
    phase = LoadPhase::failed(std::move(error));
  }
  try {
    google = co_await client_.get<api::GoogleStatusResponse>("/connect/google/status");
  } catch (...) {
  }
  try {
    calendar = co_await client_.get<api::ConnectionStatusResponse>("/connect/gcal/status");
  } catch (...) {
  }
}

Task<void> ConnectionsStore::reconnectWhatsApp() { return guard_.guarded(reconnectPass()); }

Task<void> ConnectionsStore::reconnectPass() {
  // There is no suspension between this test and setting the flag, so a second call during a
  // reconnect leaves at once without another request.
  if (reconnecting.get()) co_return;
  reconnecting = true;
  try {
    co_await client_.send(client::APIRequest::post("/whatsapp/reconnect"));
  } catch (...) {
    // The fetch below shows the real state.
  }
  // The pause lies between the request and the reload, so the state is read after reconnectSettle
  // has passed and not right after the request.
  co_await clock_.sleepQuietly(reconnectSettle);
  co_await reloader().run();
  // Lowered last, when the reload is over; earlier, the row could briefly show the status from
  // before the reconnect.
  reconnecting = false;
}

// A deciding link comes first, then a running reconnect, then missing health, then the status. So
// a phone being linked shows "Linking with your phone" even if the connector still reports
// "logged_out".
ConnectionRow ConnectionsStore::whatsAppRow(const std::optional<api::ConnectorHealth>& connector,
                                            const WhatsAppLinkState& link, bool reconnecting, bool checking) {
  using S = ConnectionRow::Service;
  if (linkDecides(link)) return linkRow(link);
  if (reconnecting) return {S::whatsApp, "Reconnecting", Tone::working, {}};
  // Without health, checking tells an answer still awaited from one that could not be had. Neither
  // row offers a fix.
  if (!connector) {
    if (checking) return {S::whatsApp, "Checking", Tone::checking, {}};
    return {S::whatsApp, "Couldn't check WhatsApp just now", Tone::attention, {}};
  }
  const std::string& status = connector->status;
  if (status == "healthy") return {S::whatsApp, "Linked to your phone", Tone::quiet, {}};
  if (status == "connecting") return {S::whatsApp, "Reconnecting to your phone", Tone::working, ConnectionFix::reconnect()};
  if (status == "qr") return {S::whatsApp, "Not linked yet", Tone::attention, ConnectionFix::relink("Link")};
  if (status == "disconnected") {
    // The same status gets two wordings: without a ledger it reads as never linked and offers
    // "Link", with one it offers "Re-link".
    if (!connector->ledger) return {S::whatsApp, "Not linked yet", Tone::attention, ConnectionFix::relink("Link")};
    return {S::whatsApp, "Not connected to your phone", Tone::attention, ConnectionFix::relink("Re-link")};
  }
  if (status == "logged_out") {
    return {S::whatsApp, "Your phone logged Vorn out", Tone::attention, ConnectionFix::relink("Re-link")};
  }
  // Only a "down" whose detail contains "unreachable", in any ASCII case, offers a restart. Any
  // other "down" falls through to the last row with "Re-link", as does a status not named above.
  if (status == "down" && containsIgnoringCase(connector->detail, "unreachable")) {
    return {S::whatsApp, "Vorn's WhatsApp service isn't answering", Tone::attention, ConnectionFix::restartService()};
  }
  return {S::whatsApp, "WhatsApp isn't working right now", Tone::attention, ConnectionFix::relink("Re-link")};
}

// The counterpart of whatsAppRow for one account entry: four status words count as linked,
// linkedAt takes the role of the ledger, and "connecting" offers no fix.
ConnectionRow ConnectionsStore::numberRow(const api::WhatsAppAccount& account,
                                          const std::optional<WhatsAppLinkState>& link) {
  using S = ConnectionRow::Service;
  if (link && linkDecides(*link)) return linkRow(*link);
  const std::string& status = account.status;
  if (status == "connected" || status == "linked" || status == "open" || status == "healthy") {
    return {S::whatsApp, "Linked to your phone", Tone::quiet, {}};
  }
  if (status == "connecting") return {S::whatsApp, "Reconnecting to your phone", Tone::working, {}};
  // Tested before linkedAt, so a logged-out number says so even without a link time. Any status
  // left over is judged by linkedAt alone: "disconnected" without one reads "Not linked yet".
  if (status == "logged_out") {
    return {S::whatsApp, "Your phone logged Vorn out", Tone::attention, ConnectionFix::relink("Re-link")};
  }
  if (!account.linkedAt) return {S::whatsApp, "Not linked yet", Tone::attention, ConnectionFix::relink("Link")};
  return {S::whatsApp, "Not connected to your phone", Tone::attention, ConnectionFix::relink("Re-link")};
}

ConnectionRow ConnectionsStore::calendarRow(const std::optional<api::ConnectorHealth>& connector,
                                            const OAuthPhase& oauth, bool checking) {
  using S = ConnectionRow::Service;
  using K = OAuthPhase::Kind;
  const std::string label = connector && connector->ledger ? "Reconnect" : "Connect";
  const bool canReauth = connector && connector->canReauth;
  // Yields a sign-in fix only when offered is true; otherwise the row has no button.
  auto googleIf = [&](bool offered, std::string title) -> std::optional<ConnectionFix> {
    if (!offered) return std::nullopt;
    return ConnectionFix::google(std::move(title));
  };
  // A sign-in for this service overrides the reported health, which may still describe the time
  // before it. Sign-ins for other services are ignored, and idle and already fall through to the
  // health below.
  if (oauth.service == OAuthService::gcal) {
    switch (oauth.kind) {
      case K::waiting: return {S::google, "Finish in your browser", Tone::working, {}};
      case K::confirming: return {S::google, "Checking the connection", Tone::working, {}};
      case K::connected: return {S::google, "Connected", Tone::quiet, {}};
      case K::failed:
        // With no health to consult the fix is offered anyway, labelled "Connect"; with health it
        // depends on canReauth.
        return {S::google, oauth.text.value_or(""), Tone::attention, googleIf(!connector || canReauth, label)};
      case K::idle:
      case K::already:
        break;
    }
  }
  if (!connector) {
    if (checking) return {S::google, "Checking", Tone::checking, {}};
    return {S::google, "Couldn't check your calendar just now", Tone::attention, {}};
  }
  const std::string& status = connector->status;
  if (status == "healthy") return {S::google, "Connected", Tone::quiet, {}};
  // An unknown status stays quiet and offers nothing, while missing health above asks for
  // attention.
  if (status == "unknown") return {S::google, "Couldn't check just now. Your connection is unchanged.", Tone::quiet, {}};
  if (status == "disconnected") {
    if (connector->ledger) {
      return {S::google, "Disconnected. Vorn can't check times or book meetings.", Tone::attention,
              googleIf(canReauth, label)};
    }
    return {S::google, "Not connected", Tone::attention, googleIf(canReauth, label)};
  }
  // The match is case-sensitive and only at the start of the detail. "Not synced since noon"
  // without canReauth offers a restart, because a sign-in is not available; a degraded connector
  // with another detail falls to the last row.
  if (status == "degraded" && connector->detail.starts_with("Not synced")) {
    return {S::google, "Not syncing right now", Tone::attention,
            canReauth ? ConnectionFix::google("Reconnect") : ConnectionFix::restartService()};
  }
  return {S::google, "Needs a fresh sign-in to keep working", Tone::attention, googleIf(canReauth, "Reconnect")};
}

// The load error is judged before the status line: an unauthorized error gives the refused text
// whatever the line says. Errors of other kinds, such as a bad reply, leave the decision to the
// status line.
std::optional<BackendProblem> ConnectionsStore::backendProblem(const std::optional<VornClientError>& loadError,
                                                               const std::optional<StatusKind>& statusLine) {
  static const std::string title = "Vorn can't reach its backend.";
  static const std::string refused =
      "It stopped accepting this computer's key. Restarting Vorn hands both sides a fresh one.";
  static const std::string down = "It isn't answering. Restarting Vorn usually brings it back.";
  if (loadError && loadError->is(VornClientError::Kind::unauthorized)) return BackendProblem{title, refused};
  if (loadError &&
      (loadError->is(VornClientError::Kind::unreachable) || loadError->is(VornClientError::Kind::timedOut))) {
    // A refusing service can also look unreachable, so the status line may sharpen the text:
    // timedOut with serviceRefused gives the refused text, timedOut with no status line gives the
    // down text.
    return BackendProblem{title, statusLine == StatusKind::serviceRefused ? refused : down};
  }
  if (statusLine == StatusKind::serviceRefused) return BackendProblem{title, refused};
  if (statusLine == StatusKind::serviceDown) return BackendProblem{title, down};
  return std::nullopt;
}

}  // namespace vorn::state
