/*
 * Turns connection state into ready-to-draw rows and blocks for WhatsApp numbers and Google
 * accounts, and tracks which inline question is open over them. The row builders are pure
 * functions of their inputs and the question state, so callers rebuild the rows after either
 * changes. A question is opened first, begin() then hands out a ticket for its request, and
 * finish() applies the outcome only if that ticket still matches. Both row builders put a
 * placeholder in an empty list, so each yields at least one row.
 */
#include "surfaces/settings/connections_section.h"

#include <algorithm>

#include "state/accounts/account_names.h"
#include "surfaces/settings/settings_page.h"
#include "text/text.h"

namespace vorn::surfaces::settings {

using Kind = state::WhatsAppLinkState::Kind;
using Tone = state::ConnectionRow::Tone;

// Moves the counter on, which makes every ticket handed out earlier stale. Clearing the working
// flag here lets a new question start its own request while an abandoned one is still running.
void ConnectionsQuestions::opened() {
  ++question_;
  working_ = false;
  failure_.reset();
}

// Clears all three targets before counting, which keeps at most one of them set. An open relink is
// left alone, and so is the typed name.
void ConnectionsQuestions::endAsking() {
  renaming_.reset();
  unlinking_.reset();
  removing_.reset();
  opened();
}

// endAsking() has to run first, since it would wipe a target set before it. The label seeds the
// editor's text.
void ConnectionsQuestions::openRename(std::string id, std::string label) {
  endAsking();
  newName_ = std::move(label);
  renaming_ = std::move(id);
}

void ConnectionsQuestions::openUnlink(std::string id) {
  endAsking();
  unlinking_ = std::move(id);
}

void ConnectionsQuestions::openRemove(std::string id) {
  endAsking();
  removing_ = std::move(id);
}

// The ticket carries the current number without raising it, so a retry after a failure gets the
// same number as the first try.
std::optional<ConnectionsQuestions::Ticket> ConnectionsQuestions::begin() {
  if (working_ || (!renaming_ && !unlinking_ && !removing_)) return std::nullopt;
  working_ = true;
  failure_.reset();
  return Ticket{question_};
}

// Example: a rename opens as question 1 and begin() returns ticket 1. Opening an unlink makes it
// question 2, so the rename's late outcome is dropped and can't close the unlink or put its
// failure there.
void ConnectionsQuestions::finish(Ticket ticket, std::optional<std::string> failure) {
  if (ticket.question != question_) return;
  if (!failure) {
    endAsking();
    return;
  }
  // The target stays set, so the question remains open with the failure shown and begin() works
  // again.
  working_ = false;
  failure_ = std::move(failure);
}

void ConnectionsQuestions::linked(const std::string&, Instant at) { linkedAt_ = at; }

// Compares ids because another number's relink may have been opened since the close was scheduled;
// that one stays open.
void ConnectionsQuestions::closeLinkAfter(const std::string& id) {
  if (linking_ == id) linking_.reset();
}

// Relink and google fixes bring their own label, empty when absent; the other two use fixed texts.
std::string ConnectionTexts::fixTitle(const state::ConnectionFix& fix) {
  using FixKind = state::ConnectionFix::Kind;
  switch (fix.kind) {
    case FixKind::relink:
    case FixKind::google: return fix.label.value_or("");
    case FixKind::reconnect: return std::string(reconnect);
    case FixKind::restartService: return std::string(restart);
  }
  return {};
}

std::string ConnectionTexts::unlinkMessage(const api::WhatsAppAccount& number) {
  // A label that is empty or only whitespace would leave a gap in the sentence, so "Work" stands
  // in for it.
  std::string name(text::trimWhitespace(number.label));
  if (name.empty()) name = "Work";
  return "Vorn stops reading " + name + " and " +
         "removes its messages, loops and pictures. People also on your other number keep " + "their notes.";
}

std::string ConnectionTexts::removeMessage(std::string_view name) {
  return "Vorn stops reading the calendars of " + std::string(name) + ".";
}

// Once any connector is known, a reload doesn't count as checking. A failed first load still does,
// because its phase isn't loaded.
bool ConnectionsBlocks::isChecking(const state::LoadPhase& phase, bool knowsConnectors) {
  return !knowsConnectors && phase.kind != state::LoadPhase::Kind::loaded;
}

ConnectionsBlocks ConnectionsBlocks::of(const Inputs& inputs) {
  ConnectionsBlocks blocks;
  std::optional<client::VornClientError> loadError;
  // The error is taken only from a failed phase, so the banner and the note below depend on the
  // current outcome.
  if (inputs.connectionsPhase.kind == state::LoadPhase::Kind::failed) loadError = inputs.connectionsPhase.error;
  blocks.banner = state::ConnectionsStore::backendProblem(loadError, inputs.statusLine);
  if (loadError) {
    using E = client::VornClientError::Kind;
    const auto kind = loadError->kind();
    // These three kinds get no check note; every other load error does.
    blocks.checkNote = kind != E::unauthorized && kind != E::unreachable && kind != E::timedOut;
  }
  // The count is trusted only after the accounts have loaded. It is cast to signed so that the
  // comparison with maxNumbers stays signed: 1 of 3 gives "Up to 3 numbers", while 3 of 3 gives no
  // note.
  if (inputs.accountsPhase.kind == state::LoadPhase::Kind::loaded && static_cast<long long>(inputs.numberCount) < inputs.maxNumbers) {
    blocks.addNumberNote = "Up to " + std::to_string(inputs.maxNumbers) + " numbers";
  }
  blocks.checking = isChecking(inputs.connectionsPhase, inputs.knowsConnectors);
  return blocks;
}

api::WhatsAppAccount NumberRows::placeholder() {
  api::WhatsAppAccount number;
  number.id = std::string(state::localWhatsAppID);
  number.isDefault = true;
  number.status = "unknown";
  return number;
}

std::vector<api::WhatsAppAccount> NumberRows::shown(const std::vector<api::WhatsAppAccount>& numbers) {
  if (numbers.empty()) return {placeholder()};
  return numbers;
}

// The face is the owner's name for the first number and the row's title for the others, or when
// the owner's name is blank.
NumberRows::Names NumberRows::names(const api::WhatsAppAccount& number, bool isFirst, std::string_view owner) {
  Names names;
  names.title = state::accountLabel(number, isFirst);
  if (number.number) names.number = state::WhatsAppNumber::spaced(*number.number);
  const std::string trimmed(text::trimWhitespace(owner));
  names.face = isFirst && !trimmed.empty() ? trimmed : names.title;
  return names;
}

// A sole number gets an empty menu. With two numbers the first offers rename only and the second
// offers rename and unlink; the first can never be unlinked here.
std::vector<NumberAction> NumberRows::moreItems(bool isFirst, std::size_t count) {
  std::vector<NumberAction> items;
  if (count >= 2) items.push_back(NumberAction::rename);
  if (!isFirst) items.push_back(NumberAction::unlink);
  return items;
}

// Linked at 10.0 s with a 2 s window, the code still shows at 11.9 s and is gone at 12.0 s. With
// no link time recorded it stays up.
bool NumberRows::showsCode(const state::WhatsAppLinkState& state, const std::optional<Instant>& linkedAt,
                           Instant now) {
  if (state.kind != Kind::linked) return true;
  return !linkedAt || now - *linkedAt < ConnectionsQuestions::linkedShows;
}

std::vector<NumberRow> NumberRows::of(const Inputs& inputs, const ConnectionsQuestions& questions) {
  const auto list = shown(inputs.numbers);
  // Counts the real numbers, not the placeholder, so an empty store gives 0 and the placeholder
  // row has no rename.
  const std::size_t count = inputs.numbers.size();
  std::vector<NumberRow> rows;
  rows.reserve(list.size());
  for (std::size_t p = 0; p < list.size(); ++p) {
    const auto& number = list[p];
    const bool isFirst = p == 0;
    NumberRow row;
    row.id = number.id;
    row.divider = p > 0;
    const auto n = names(number, isFirst, inputs.ownerName);
    row.title = n.title;
    row.face = n.face;
    row.photo = number.photo;
    if (!row.photo && isFirst) row.photo = inputs.ownerPhoto;
    // Links are matched by position, which works because shown() keeps the order of the numbers. A
    // links list that is too short reads as no model.
    const std::optional<Link> own = p < inputs.links.size() ? inputs.links[p] : std::nullopt;
    // A missing model becomes a default link for the polling and code checks, while numberRow()
    // below still receives nullopt and can tell the difference.
    const Link link = isFirst ? inputs.main : own.value_or(Link{});
    const state::ConnectionRow status =
        isFirst ? state::ConnectionsStore::whatsAppRow(inputs.whatsapp, inputs.main.state, inputs.reconnecting,
                                                       inputs.checking)
                : state::ConnectionsStore::numberRow(
                      number, own ? std::optional<state::WhatsAppLinkState>(own->state) : std::nullopt);
    row.tone = status.tone;
    row.isChecking = status.tone == Tone::checking;
    row.detail = n.number ? *n.number + std::string(ConnectionTexts::separator) + status.text : status.text;
    row.fix = status.action;
    if (row.fix) row.fixTitle = ConnectionTexts::fixTitle(*row.fix);
    // The fix is disabled while this number's link is polling.
    row.fixEnabled = !link.polling;
    row.more = moreItems(isFirst, count);
    row.moreLabel = SettingsPage::moreActionsFor(row.title);
    row.showsCode = questions.linking() == number.id && showsCode(link.state, questions.linkedAt(), inputs.now);
    // The first number counts as a relink once its connector health carries a ledger; the others
    // go by their own link time.
    row.isRelink = isFirst ? (inputs.whatsapp && inputs.whatsapp->ledger.has_value()) : number.linkedAt.has_value();
    row.showsRename = questions.renaming() == number.id;
    row.showsUnlink = questions.unlinking() == number.id;
    row.unlinkMessage = ConnectionTexts::unlinkMessage(number);
    rows.push_back(std::move(row));
  }
  return rows;
}

api::CalendarAccount GoogleRows::placeholder() {
  api::CalendarAccount account;
  account.id = std::string(connectorID);
  account.status = api::CalendarAccount::Status::Case::connected;
  return account;
}

// The stable sort moves only the connector's account: a, b, composio_calendar becomes
// composio_calendar, a, b.
std::vector<api::CalendarAccount> GoogleRows::shown(const std::vector<api::CalendarAccount>& google) {
  if (google.empty()) return {placeholder()};
  auto list = google;
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
    return a.id == connectorID && b.id != connectorID;
  });
  return list;
}

// With 3 calendars of which 2 are read it says "Reads 2 of 3 calendars"; with all 3 read, "Reads 3
// calendars". No calendars gives no line.
std::optional<std::string> GoogleRows::readsLine(const api::CalendarAccount& account) {
  const auto n = account.calendars.size();
  if (n == 0) return std::nullopt;
  const auto r = static_cast<std::size_t>(
      std::count_if(account.calendars.begin(), account.calendars.end(), [](const auto& c) { return c.read; }));
  if (r != n) return "Reads " + std::to_string(r) + " of " + std::to_string(n) + " calendars";
  if (n == 1) return std::string("Reads 1 calendar");
  return "Reads " + std::to_string(n) + " calendars";
}

// The order of the checks sets the priority: a sign-in running for this very account beats
// everything, then the connector's own row, then the account's need to reconnect. That last one
// never replaces a row that is already working.
state::ConnectionRow GoogleRows::status(const api::CalendarAccount& account, bool isFirst, const Inputs& inputs) {
  using Phase = state::OAuthPhase::Kind;
  state::ConnectionRow row = isFirst ? state::ConnectionsStore::calendarRow(inputs.gcal, inputs.oauth, inputs.checking)
                                     : state::ConnectionRow{state::ConnectionRow::Service::google, "Connected",
                                                            Tone::quiet, std::nullopt};
  if (inputs.canAddGoogle && inputs.reconnecting == account.id &&
      inputs.oauth.service == state::OAuthService::gcalAccount) {
    if (inputs.oauth.kind == Phase::waiting) return {row.service, "Finish in your browser", Tone::working, std::nullopt};
    if (inputs.oauth.kind == Phase::confirming) return {row.service, "Checking the connection", Tone::working, std::nullopt};
  }
  // Without support for more accounts, the first row follows the connector's status alone and the
  // account's own status is ignored.
  if (isFirst && !inputs.canAddGoogle) return row;
  if (account.status.value() == api::CalendarAccount::Status::Case::reconnect && row.tone != Tone::working) {
    return {row.service, "Needs a fresh sign-in to keep working", Tone::attention,
            state::ConnectionFix::google("Reconnect")};
  }
  return row;
}

std::vector<GoogleRow> GoogleRows::of(const Inputs& inputs, const ConnectionsQuestions& questions) {
  const auto list = shown(inputs.google);
  std::vector<GoogleRow> rows;
  rows.reserve(list.size());
  const bool several = inputs.google.size() >= 2;
  for (std::size_t p = 0; p < list.size(); ++p) {
    const auto& account = list[p];
    // Being first goes by id, or by being the only account, rather than by position.
    const bool isFirst = account.id == connectorID || list.size() == 1;
    GoogleRow row;
    row.id = account.id;
    row.isFirst = isFirst;
    row.divider = p > 0;
    row.title = state::accountName(account);
    bool holds = false;
    // holdsDefault follows the order of inputs.google, while list has been sorted, so the flag is
    // looked up by id. For accounts a and composio_calendar with flags true and false, row 0 is
    // the connector and takes the second flag, false.
    for (std::size_t i = 0; i < inputs.google.size(); ++i) {
      if (inputs.google[i].id == account.id && i < inputs.holdsDefault.size()) holds = inputs.holdsDefault[i];
    }
    if (several && holds) row.label = std::string(ConnectionTexts::defaultLabel);
    const auto status = GoogleRows::status(account, isFirst, inputs);
    row.tone = status.tone;
    row.isChecking = status.tone == Tone::checking;
    row.detail = status.text;
    // Only a quiet row adds the calendar count, so a problem or progress text stands alone.
    if (status.tone == Tone::quiet) {
      if (auto reads = readsLine(account)) row.detail += std::string(ConnectionTexts::separator) + *reads;
    }
    row.fix = status.action;
    if (row.fix) row.fixTitle = ConnectionTexts::fixTitle(*row.fix);
    row.showsCalendars = !account.calendars.empty();
    row.showsMore = !isFirst;
    row.moreLabel = SettingsPage::moreActionsFor(row.title);
    row.showsSpacer = isFirst && several;
    row.showsRemove = questions.removing() == account.id;
    row.removeMessage = ConnectionTexts::removeMessage(row.title);
    rows.push_back(std::move(row));
  }
  return rows;
}

// With several accounts supported, the sign-in carries the ids that already exist and the one
// being reconnected. Otherwise it is a plain connector sign-in with neither.
GoogleRows::SignIn GoogleRows::signIn(const std::string& accountID, const std::vector<api::CalendarAccount>& google,
                                      bool canAddGoogle) {
  if (!canAddGoogle) return {state::OAuthService::gcal, {}, std::nullopt};
  SignIn sign{state::OAuthService::gcalAccount, {}, accountID};
  for (const auto& account : google) sign.known.push_back(account.id);
  return sign;
}

}  // namespace vorn::surfaces::settings
