/*
 * Decides what the add-account dialog shows at each step: its page key, size, back control, rows
 * and Google screen. These are worked out from the step, whether this dialog pressed the Google
 * button, and the shared sign-in phase, which may belong to another service. AddSession alone
 * keeps state, so that leaving the dialog hands over its cleanup once.
 */
#include "surfaces/settings/add_account.h"

#include "state/accounts/account_names.h"

namespace vorn::surfaces::settings {

using Phase = state::OAuthPhase::Kind;
using state::OAuthService;

AddStep AddStep::start(state::AddAccount start) {
  switch (start) {
    case state::AddAccount::choose: return choose();
    case state::AddAccount::whatsApp: return making();
    case state::AddAccount::google: return google();
  }
  return choose();
}

AddStep AddStep::failedMaking(const client::VornClientError& error) {
  // HTTP 501 means the service does not implement the request, so repeating it would not help.
  // Other errors keep the retry.
  if (error.kind() == client::VornClientError::Kind::http && error.status() == 501) {
    return failed(std::string(AddAccountTexts::needsUpdate), false);
  }
  return failed(std::string(AddAccountTexts::couldNotStart), true);
}

std::string_view stepKey(const AddStep& step) {
  switch (step.kind) {
    case AddStep::Kind::choose: return "choose";
    case AddStep::Kind::google: return "google";
    // One key for both steps keeps the page the same when making turns into scanning;
    // AddAccountSize::of gives them one size as well.
    case AddStep::Kind::making:
    case AddStep::Kind::scanning: return "code";
    case AddStep::Kind::naming: return "naming";
    case AddStep::Kind::failed: return "failed";
  }
  return "choose";
}

AddAccountSize AddAccountSize::of(const AddStep& step, bool pressedGoogle, const state::OAuthPhase& oauth) {
  switch (step.kind) {
    case AddStep::Kind::choose: return {460, 268};
    case AddStep::Kind::making:
    case AddStep::Kind::scanning: return {540, 318};
    case AddStep::Kind::naming: return {460, 344};
    case AddStep::Kind::failed: return {460, 270};
    case AddStep::Kind::google: {
      // The lower height needs this dialog's own press and the calendar-account service, so a
      // sign-in confirmed elsewhere leaves 280.
      const bool confirming = pressedGoogle && oauth.kind == Phase::confirming &&
                              oauth.service == OAuthService::gcalAccount;
      return {460, confirming ? 230.0 : 280.0};
    }
  }
  return {460, 268};
}

bool canGoBack(state::AddAccount start, const AddStep& step, bool pressedGoogle, const state::OAuthPhase& oauth) {
  // A dialog opened straight at WhatsApp or Google has no choose page to go back to.
  if (start != state::AddAccount::choose) return false;
  if (step.kind == AddStep::Kind::failed) return true;
  // Before the press, a flow started elsewhere does not block going back. After it, only an idle
  // flow allows that, so a connected or failed result gives false.
  if (step.kind == AddStep::Kind::google) return !pressedGoogle || oauth.kind == Phase::idle;
  return false;
}

std::optional<std::string> addedGoogle(const std::vector<api::CalendarAccount>& google,
                                       const std::set<std::string>& known) {
  // List order decides between several new accounts: with "a" known and a, b, c listed, b is
  // named.
  for (const auto& account : google) {
    if (!known.contains(account.id)) return state::accountName(account);
  }
  return std::nullopt;
}

AddServiceRowLook ChooseRows::whatsApp(std::size_t numbers, long long maxNumbers) {
  // The cast keeps the comparison signed, so a negative maximum would not turn into a huge
  // unsigned one. With a maximum of 2, one linked number leaves room and two disable the row.
  const bool room = static_cast<long long>(numbers) < maxNumbers;
  return {std::string(AddAccountTexts::whatsAppLogo), "WhatsApp",
          room ? "Your other number" : "Both numbers are linked", room};
}

AddServiceRowLook ChooseRows::google(bool canAddGoogle) {
  return {std::string(AddAccountTexts::calendarLogo), "Google Calendar",
          canAddGoogle ? "Another Google account" : "Needs Vorn's next update", canAddGoogle};
}

state::OAuthPhase shownGooglePhase(bool pressedGoogle, const state::OAuthPhase& flow) {
  return pressedGoogle ? flow : state::OAuthPhase::idle();
}

GoogleScreen GoogleScreen::of(const state::OAuthPhase& shown, bool canAddGoogle,
                              const std::optional<std::string>& added) {
  GoogleScreen s;
  // A phase of another service counts as idle here, so it leads to the intro or cannotAdd screen.
  const bool mine = shown.kind != Phase::idle && shown.service == OAuthService::gcalAccount;
  const Phase kind = mine ? shown.kind : Phase::idle;
  switch (kind) {
    case Phase::waiting:
      s = {Kind::waiting, Mark::brand, "Finish in Google's window", std::nullopt, true, Button::cancel, "Cancel"};
      return s;
    case Phase::confirming:
      s = {Kind::confirming, Mark::brand, "Checking with Google", std::nullopt, true, Button::none, {}};
      return s;
    case Phase::connected:
      s = {Kind::connected, Mark::check, "Added", added, false, Button::done, "Done"};
      return s;
    case Phase::already:
      // Without a text the line reads "This Google account is already in Vorn."
      s = {Kind::already, Mark::brand, "Already connected",
           shown.text.value_or("This Google account") + " is already in Vorn.", false, Button::done, "Done"};
      return s;
    case Phase::failed:
      s = {Kind::failed, Mark::brand, "Couldn't add the account", shown.text.value_or(""), false, Button::tryAgain,
           "Try again"};
      return s;
    case Phase::idle: break;
  }
  // canAddGoogle matters only when idle; a running or finished flow has already returned its own
  // screen.
  if (canAddGoogle) {
    return {Kind::intro, Mark::brand, "Add a Google account", std::string("Vorn reads its calendars too."), false,
            Button::continueWithGoogle, "Continue with Google"};
  }
  return {Kind::cannotAdd, Mark::brand, "Add a Google account",
          std::string("Vorn needs an update for a second Google account."), false, Button::close, "Close"};
}

std::optional<AddSession::Abandoned> AddSession::abandon(bool waitingForGoogle) {
  // A second call gives none, so the same slot is not handed out for deletion twice.
  if (gone_) return std::nullopt;
  gone_ = true;
  Abandoned left;
  left.deleteSlot = std::move(adding_);
  // A moved-from optional still holds a value, so reset() is what empties adding_. After linked()
  // there is no slot, and deleteSlot is empty.
  adding_.reset();
  left.cancelSignIn = waitingForGoogle;
  return left;
}

}  // namespace vorn::surfaces::settings
