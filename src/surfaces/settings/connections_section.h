#pragma once
// The connections section: its blocks, the inline questions, the WhatsApp number rows and the
// Google account rows.
//
//   ConnectionsQuestions q;
//   q.openRename("n2", label);
//   auto ticket = q.begin();              // Save
//   q.finish(*ticket, "Couldn't save the name. Try again.");   // only while that editor is open
//   auto rows = NumberRows::of(inputs, q);
//   auto google = GoogleRows::of(googleInputs, q);

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/wire/accounts.h"
#include "api/wire/calendar.h"
#include "client/vorn_client_error.h"
#include "state/accounts/connections_store.h"
#include "state/linking/whatsapp_link_model.h"
#include "state/root/load_phase.h"
#include "state/signin/oauth_phase.h"
#include "state/status/status_store.h"

namespace vorn::surfaces::settings {

using Instant = std::chrono::system_clock::time_point;

// The section's view state: an open relink, and at most one of rename, unlink and remove with
// its running request. Each request remembers the question it was started for; its outcome
// changes the state only while that question is still open.
class ConnectionsQuestions {
 public:
  struct Ticket {
    std::uint64_t question = 0;
  };
  static constexpr std::chrono::milliseconds linkedShows{2000};
  static constexpr std::chrono::milliseconds linkedCloses{1800};

  const std::optional<std::string>& linking() const { return linking_; }
  const std::optional<Instant>& linkedAt() const { return linkedAt_; }
  const std::optional<std::string>& renaming() const { return renaming_; }
  const std::string& newName() const { return newName_; }
  const std::optional<std::string>& unlinking() const { return unlinking_; }
  const std::optional<std::string>& removing() const { return removing_; }
  bool working() const { return working_; }
  const std::optional<std::string>& failure() const { return failure_; }

  void endAsking();
  void openRename(std::string id, std::string label);
  void setNewName(std::string text) { newName_ = std::move(text); }
  void openUnlink(std::string id);
  void openRemove(std::string id);
  // The open question's request; none while one runs or none is open.
  std::optional<Ticket> begin();
  // Its outcome: none closes the question; a sentence stays in it.
  void finish(Ticket ticket, std::optional<std::string> failure);

  void openLink(std::string id) { linking_ = std::move(id); }
  void closeLink() { linking_.reset(); }
  // The relink of id linked at `at`; closeLinkAfter closes it 1.8 s later while it is still open.
  void linked(const std::string& id, Instant at);
  void closeLinkAfter(const std::string& id);

 private:
  void opened();
  std::optional<std::string> linking_;
  std::optional<Instant> linkedAt_;
  std::optional<std::string> renaming_;
  std::string newName_;
  std::optional<std::string> unlinking_;
  std::optional<std::string> removing_;
  bool working_ = false;
  std::optional<std::string> failure_;
  std::uint64_t question_ = 0;
};

namespace ConnectionTexts {
inline constexpr std::string_view restart = "Restart Vorn";
inline constexpr std::string_view reconnect = "Reconnect";
inline constexpr std::string_view whatsAppTitle = "WhatsApp";
inline constexpr std::string_view calendarsTitle = "Calendars";
inline constexpr std::string_view addNumber = "Add another WhatsApp";
inline constexpr std::string_view addGoogle = "Add another Google account";
inline constexpr std::string_view checkFailed = "Couldn't check your connections.";
inline constexpr std::string_view tryAgain = "Try again";
inline constexpr std::string_view restartToast = "Restarting Vorn's service.";
inline constexpr std::string_view restartToastDetail = "It takes a few seconds.";
inline constexpr std::string_view rename = "Rename\u2026";
inline constexpr std::string_view unlink = "Unlink\u2026";
inline constexpr std::string_view remove = "Remove\u2026";
inline constexpr std::string_view renameSymbol = "pencil";
inline constexpr std::string_view removeSymbol = "minus.circle";
inline constexpr std::string_view nameLabel = "Name";
inline constexpr std::string_view namePrompt = "Work";
inline constexpr std::string_view cancel = "Cancel";
inline constexpr std::string_view save = "Save";
inline constexpr std::string_view saving = "Saving";
inline constexpr std::string_view renameFailed = "Couldn't save the name. Try again.";
inline constexpr std::string_view unlinkTitle = "Unlink";
inline constexpr std::string_view unlinkWorking = "Unlinking";
inline constexpr std::string_view unlinkFailed = "Couldn't unlink the number. Try again.";
inline constexpr std::string_view removeTitle = "Remove";
inline constexpr std::string_view removeWorking = "Removing";
inline constexpr std::string_view removeFailed = "Couldn't remove the account. Try again.";
inline constexpr std::string_view calendarsButton = "Calendars";
inline constexpr std::string_view defaultLabel = "Default";
inline constexpr std::string_view separator = " \u00B7 ";
inline constexpr std::chrono::seconds restartResync{4};
std::string fixTitle(const state::ConnectionFix& fix);
std::string unlinkMessage(const api::WhatsAppAccount& number);
std::string removeMessage(std::string_view name);
}  // namespace ConnectionTexts

// The blocks around the rows.
struct ConnectionsBlocks {
  struct Inputs {
    state::LoadPhase connectionsPhase;
    bool knowsConnectors = false;
    std::optional<state::StatusKind> statusLine;
    state::LoadPhase accountsPhase;
    std::size_t numberCount = 0;
    long long maxNumbers = 0;
  };
  std::optional<state::BackendProblem> banner;
  bool checkNote = false;
  std::optional<std::string> addNumberNote;  // the add row shows with it
  bool checking = false;
  static ConnectionsBlocks of(const Inputs& inputs);
  // No connector known yet and the read not loaded.
  static bool isChecking(const state::LoadPhase& phase, bool knowsConnectors);
  bool operator==(const ConnectionsBlocks&) const = default;
};

enum class NumberAction { rename, unlink };

struct NumberRow {
  std::string id;
  std::string title;
  std::string face;
  std::optional<std::string> photo;
  std::string detail;
  bool isChecking = false;
  state::ConnectionRow::Tone tone = state::ConnectionRow::Tone::quiet;
  std::optional<state::ConnectionFix> fix;
  std::string fixTitle;
  bool fixEnabled = true;
  std::vector<NumberAction> more;
  std::string moreLabel;  // its "More actions", named for the number
  bool divider = false;
  bool showsCode = false;
  bool isRelink = false;
  bool showsRename = false;
  bool showsUnlink = false;
  std::string unlinkMessage;
  bool operator==(const NumberRow&) const = default;
};

namespace NumberRows {
struct Names {
  std::string title;
  std::optional<std::string> number;
  std::string face;
  bool operator==(const Names&) const = default;
};
// One number's link model as the rows see it.
struct Link {
  state::WhatsAppLinkState state;
  bool polling = false;
};
struct Inputs {
  std::vector<api::WhatsAppAccount> numbers;
  std::optional<api::ConnectorHealth> whatsapp;
  Link main;
  std::vector<std::optional<Link>> links;  // per number: its own model when the store holds one
  bool reconnecting = false;
  bool checking = false;
  std::string ownerName;
  std::optional<std::string> ownerPhoto;
  Instant now;
};
// The store's numbers, or the placeholder default number.
std::vector<api::WhatsAppAccount> shown(const std::vector<api::WhatsAppAccount>& numbers);
api::WhatsAppAccount placeholder();
Names names(const api::WhatsAppAccount& number, bool isFirst, std::string_view owner);
std::vector<NumberAction> moreItems(bool isFirst, std::size_t count);
// Shown through the whole attempt, and while linked only for 2 s after this view's link.
bool showsCode(const state::WhatsAppLinkState& state, const std::optional<Instant>& linkedAt, Instant now);
std::vector<NumberRow> of(const Inputs& inputs, const ConnectionsQuestions& questions);
}  // namespace NumberRows

struct GoogleRow {
  std::string id;
  std::string title;
  std::optional<std::string> label;
  std::string detail;
  bool isChecking = false;
  state::ConnectionRow::Tone tone = state::ConnectionRow::Tone::quiet;
  std::optional<state::ConnectionFix> fix;
  std::string fixTitle;
  bool showsCalendars = false;
  bool showsMore = false;
  std::string moreLabel;  // its "More actions", named for the account
  bool showsSpacer = false;  // the first row's stand-in for the more menu
  bool isFirst = false;
  bool divider = false;
  bool showsRemove = false;
  std::string removeMessage;
  bool operator==(const GoogleRow&) const = default;
};

namespace GoogleRows {
inline constexpr std::string_view connectorID = "composio_calendar";
struct Inputs {
  std::vector<api::CalendarAccount> google;
  std::vector<bool> holdsDefault;  // per account of `google`
  bool canAddGoogle = false;
  std::optional<api::ConnectorHealth> gcal;
  state::OAuthPhase oauth;
  std::optional<std::string> reconnecting;
  bool checking = false;
};
api::CalendarAccount placeholder();
// The connector's account first, the others in the service's order; the placeholder when empty.
std::vector<api::CalendarAccount> shown(const std::vector<api::CalendarAccount>& google);
std::optional<std::string> readsLine(const api::CalendarAccount& account);
state::ConnectionRow status(const api::CalendarAccount& account, bool isFirst, const Inputs& inputs);
std::vector<GoogleRow> of(const Inputs& inputs, const ConnectionsQuestions& questions);
// What a Google row's sign-in fix connects.
struct SignIn {
  state::OAuthService service;
  std::vector<std::string> known;
  std::optional<std::string> reconnecting;
  bool operator==(const SignIn&) const = default;
};
SignIn signIn(const std::string& accountID, const std::vector<api::CalendarAccount>& google, bool canAddGoogle);
}  // namespace GoogleRows

}  // namespace vorn::surfaces::settings
