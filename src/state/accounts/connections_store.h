/*
 * Holds the connection state that a page watches and declares the functions that turn it into
 * display values. The loaded replies, the load phase and the reconnect flag sit in observables on
 * the object, and the loading and reconnecting work is declared as coroutine tasks. The row and
 * problem builders are static, so they cannot reach those observables: a caller reads the current
 * values, passes them in and builds again after a change. A row carries its own remedy as an
 * optional fix, so whoever draws it needs no second lookup.
 */
#pragma once
// ConnectionsStore: the service's connector health, the Google sign-in and calendar connection
// status, the WhatsApp reconnect, and the pure builders of the connections page's rows and of
// its backend problem box.
//
//   ConnectionsStore connections(client, clock, executor, feedback);
//   co_await connections.reloader().run();    // the page came on screen
//   ConnectionRow row = ConnectionsStore::whatsAppRow(connections.connector("whatsapp"), link.state.get(),
//                                                     connections.reconnecting.get(), checking);
//
// Main executor only.

#include <optional>
#include <string>
#include <vector>

#include "api/wire/accounts.h"
#include "client/api_client.h"
#include "client/event_stream.h"
#include "client/vorn_client_error.h"
#include "runtime/clock.h"
#include "runtime/executor.h"
#include "runtime/observable.h"
#include "runtime/owner_guard.h"
#include "runtime/reloader.h"
#include "runtime/task.h"
#include "state/linking/whatsapp_link_model.h"
#include "state/root/feedback_log.h"
#include "state/root/load_phase.h"
#include "state/signin/oauth_phase.h"
#include "state/status/status_store.h"

namespace vorn::state {

// The four factories keep the pairing of kind and label: relink("Link again") carries a label,
// while reconnect() leaves it empty. Build values through them, since the aggregate itself would
// accept a mismatched pair.
struct ConnectionFix {
  enum class Kind { relink, google, reconnect, restartService };
  Kind kind;
  std::optional<std::string> label;  // relink and google only
  static ConnectionFix relink(std::string label) { return {Kind::relink, std::move(label)}; }
  static ConnectionFix google(std::string label) { return {Kind::google, std::move(label)}; }
  static ConnectionFix reconnect() { return {Kind::reconnect, std::nullopt}; }
  static ConnectionFix restartService() { return {Kind::restartService, std::nullopt}; }
  bool operator==(const ConnectionFix&) const = default;
};

struct ConnectionRow {
  enum class Service { whatsApp, google };
  enum class Tone { quiet, working, attention, checking };
  Service service;
  std::string text;
  Tone tone;
  std::optional<ConnectionFix> action;
  // Compares the nested fix as well, so two rows with the same text but different actions are
  // unequal.
  bool operator==(const ConnectionRow&) const = default;
};

struct BackendProblem {
  std::string title;
  std::string detail;
  bool operator==(const BackendProblem&) const = default;
};

class ConnectionsStore {
 public:
  ConnectionsStore(client::APIClient& client, VornClock& clock, Executor& mainExecutor, FeedbackLog& feedback);
  ~ConnectionsStore();
  ConnectionsStore(const ConnectionsStore&) = delete;
  ConnectionsStore& operator=(const ConnectionsStore&) = delete;

  Observable<LoadPhase> phase;
  Observable<std::vector<api::ConnectorHealth>> connectors;
  // Empty is a state of its own here, distinct from a reply that reports a missing connection.
  Observable<std::optional<api::GoogleStatusResponse>> google;
  Observable<std::optional<api::ConnectionStatusResponse>> calendar;
  Observable<bool> reconnecting{false};

  // Returns a copy, so the result stays usable after connectors is assigned again; an empty
  // optional can go straight into the row builders.
  std::optional<api::ConnectorHealth> connector(std::string_view id) const;
  Reloader& reloader();
  void resync();
  void handle(const client::VornEvent& event);
  Task<void> reconnectWhatsApp();

  static ConnectionRow whatsAppRow(const std::optional<api::ConnectorHealth>& connector,
                                   const WhatsAppLinkState& link, bool reconnecting, bool checking);
  static ConnectionRow numberRow(const api::WhatsAppAccount& account, const std::optional<WhatsAppLinkState>& link);
  static ConnectionRow calendarRow(const std::optional<api::ConnectorHealth>& connector, const OAuthPhase& oauth,
                                   bool checking);
  static std::optional<BackendProblem> backendProblem(const std::optional<client::VornClientError>& loadError,
                                                      const std::optional<StatusKind>& statusLine);

  static constexpr std::chrono::milliseconds reconnectSettle{1500};

 private:
  Task<void> fetch();
  Task<void> reconnectPass();

  // The four references are borrowed, so the client, clock, executor and feedback log must outlive
  // the store.
  client::APIClient& client_;
  VornClock& clock_;
  Executor& executor_;
  FeedbackLog& feedback_;
  OwnerGuard guard_;
  // Declared after guard_, so it is destroyed before it. Keep that order when adding members.
  std::optional<Reloader> reloader_;
};

}  // namespace vorn::state
