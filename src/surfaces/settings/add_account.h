#pragma once
// The add-account dialog: its steps, page keys and sizes, the back control, the choose page's
// rows, the Google step's screens, and the session its tasks share.
//
//   AddStep step = AddStep::start(state::AddAccount::whatsApp);   // number path, making
//   AddAccountSizes::of(step, pressedGoogle, oauth);               // {540, 318}
//   auto session = std::make_shared<AddSession>();
//   session->abandon();   // once: the slot to delete, whether to cancel the sign-in

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "api/wire/calendar.h"
#include "client/vorn_client_error.h"
#include "state/root/navigator.h"
#include "state/signin/oauth_phase.h"

namespace vorn::surfaces::settings {

struct AddStep {
  enum class Kind { making, scanning, naming, failed, choose, google };
  Kind kind = Kind::choose;
  std::string id;       // scanning, naming
  std::string message;  // failed
  bool canRetry = false;

  static AddStep start(state::AddAccount start);
  static AddStep making() { return {Kind::making, {}, {}, false}; }
  static AddStep scanning(std::string id) { return {Kind::scanning, std::move(id), {}, false}; }
  static AddStep naming(std::string id) { return {Kind::naming, std::move(id), {}, false}; }
  static AddStep failed(std::string message, bool canRetry) { return {Kind::failed, {}, std::move(message), canRetry}; }
  static AddStep choose() { return {}; }
  static AddStep google() { return {Kind::google, {}, {}, false}; }
  // "Vorn needs an update for a second number." for HTTP 501 (no retry), else a retry.
  static AddStep failedMaking(const client::VornClientError& error);
  bool operator==(const AddStep&) const = default;
};

// The page's identity: making and scanning share "code".
std::string_view stepKey(const AddStep& step);

struct AddAccountSize {
  double width = 0;
  double height = 0;
  bool operator==(const AddAccountSize&) const = default;
  static AddAccountSize of(const AddStep& step, bool pressedGoogle, const state::OAuthPhase& oauth);
};

bool canGoBack(state::AddAccount start, const AddStep& step, bool pressedGoogle, const state::OAuthPhase& oauth);

// The first listed account not known at the press, by name.
std::optional<std::string> addedGoogle(const std::vector<api::CalendarAccount>& google,
                                       const std::set<std::string>& known);

struct AddServiceRowLook {
  std::string mark;
  std::string title;
  std::string text;
  bool enabled = false;
  bool operator==(const AddServiceRowLook&) const = default;
};
namespace ChooseRows {
AddServiceRowLook whatsApp(std::size_t numbers, long long maxNumbers);
AddServiceRowLook google(bool canAddGoogle);
}  // namespace ChooseRows

// One of the Google step's seven screens.
struct GoogleScreen {
  enum class Kind { waiting, confirming, connected, already, failed, intro, cannotAdd };
  enum class Mark { brand, check };
  enum class Button { none, cancel, done, tryAgain, continueWithGoogle, close };
  Kind kind = Kind::intro;
  Mark mark = Mark::brand;
  std::string title;
  std::optional<std::string> line;
  bool dots = false;
  Button button = Button::none;
  std::string buttonTitle;
  bool operator==(const GoogleScreen&) const = default;
  // shown: the flow's phase once this dialog pressed, idle before.
  static GoogleScreen of(const state::OAuthPhase& shown, bool canAddGoogle, const std::optional<std::string>& added);
};
// The shown phase: the flow's only after this dialog's press.
state::OAuthPhase shownGooglePhase(bool pressedGoogle, const state::OAuthPhase& flow);

// Shared by the dialog's tasks; it outlives the dialog's view state.
class AddSession {
 public:
  struct Abandoned {
    std::optional<std::string> deleteSlot;
    bool cancelSignIn = false;
  };
  const std::optional<std::string>& adding() const { return adding_; }
  bool isGone() const { return gone_; }
  void created(std::string id) { adding_ = std::move(id); }
  void linked() { adding_.reset(); }
  // Once: what the dialog left behind. waitingForGoogle: this dialog pressed and the flow still waits.
  std::optional<Abandoned> abandon(bool waitingForGoogle);

 private:
  std::optional<std::string> adding_;
  bool gone_ = false;
};

namespace AddAccountTexts {
inline constexpr std::string_view accessibilityName = "Add an account";
inline constexpr std::string_view back = "Back";
inline constexpr std::string_view chooseTitle = "Add an account";
inline constexpr std::string_view scanTitle = "Scan with your other phone";
inline constexpr std::string_view linkedTitle = "Linked";
inline constexpr std::string_view nameLine = "Name this number";
inline constexpr std::string_view nameLabel = "Name";
inline constexpr std::string_view namePrompt = "Work or Personal";
inline constexpr std::string_view work = "Work";
inline constexpr std::string_view personal = "Personal";
inline constexpr std::string_view done = "Done";
inline constexpr std::string_view saving = "Saving";
inline constexpr std::string_view failedTitle = "Couldn't add a number";
inline constexpr std::string_view tryAgain = "Try again";
inline constexpr std::string_view close = "Close";
inline constexpr std::string_view needsUpdate = "Vorn needs an update for a second number.";
inline constexpr std::string_view couldNotStart = "Vorn couldn't start linking just now.";
inline constexpr std::string_view nameFailed = "Couldn't name the number.";
inline constexpr std::string_view nameFailedDetail = "You can name it in Settings.";
inline constexpr std::string_view why = "Why?";
inline constexpr std::string_view whatsAppLogo = "WhatsAppLogo";
inline constexpr std::string_view calendarLogo = "GoogleCalendarLogo";
inline constexpr std::string_view googleLogo = "GoogleLogo";
}  // namespace AddAccountTexts

}  // namespace vorn::surfaces::settings
