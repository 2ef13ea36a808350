/*
 * Turns notice modes and authorizations into text and back, reads a notifier's dictionary into a
 * NoticeState, and implements the inert services. Parsing walks a table of cases and compares with
 * rawValue, so each spelling is written in one place. The inert services append requests to a
 * shared list, which the sign-in starter they make also writes to. Setting the notice mode changes
 * the state that later reads return, so a caller sees its own change.
 */
#include "state/root/machine_services.h"

#include <array>

namespace vorn::state {

namespace {
// attentionModeFromRaw searches only this table: a new mode needs an entry here as well as a case
// in rawValue, or its text would not be read back.
constexpr std::array<AttentionNotificationMode, 3> kModes{AttentionNotificationMode::off, AttentionNotificationMode::hourly,
                                                          AttentionNotificationMode::urgent};
constexpr std::array<NoticeAuthorization, 5> kAuthorizations{NoticeAuthorization::authorized, NoticeAuthorization::denied,
                                                             NoticeAuthorization::notDetermined,
                                                             NoticeAuthorization::provisional, NoticeAuthorization::unknown};
constexpr std::string_view kSampleSignIn = "Sign-in isn't available with sample data.";

std::string flag(bool value) { return value ? "true" : "false"; }

// The sample-data starter: every sign-in fails with one sentence.
class InertOAuthStarter final : public OAuthStarting {
 public:
  // The flow is held by plain reference and must outlive the starter. The list is held weakly, so
  // a starter that outlives the services drops its line instead of keeping the list alive.
  InertOAuthStarter(OAuthFlowSink& flow, std::weak_ptr<std::vector<std::string>> calls)
      : flow_(flow), calls_(std::move(calls)) {}
  // Calls browserFinished before it returns, so the flow must be ready for the result when it
  // calls open. For "google" the line is "oauth(google)", recorded before the flow is told.
  void open(const std::string& service) override {
    if (auto calls = calls_.lock()) calls->push_back("oauth(" + service + ")");
    flow_.browserFinished(service, false, std::string(kSampleSignIn));
  }
  void cancel() override {}

 private:
  OAuthFlowSink& flow_;
  std::weak_ptr<std::vector<std::string>> calls_;
};
}  // namespace

std::string_view rawValue(AttentionNotificationMode mode) {
  switch (mode) {
    case AttentionNotificationMode::off: return "off";
    case AttentionNotificationMode::hourly: return "hourly";
    case AttentionNotificationMode::urgent: return "urgent";
  }
  // Reached only by a value outside the enumeration, such as one cast from a number.
  return "off";
}

std::string_view rawValue(NoticeAuthorization authorization) {
  switch (authorization) {
    case NoticeAuthorization::authorized: return "authorized";
    case NoticeAuthorization::denied: return "denied";
    case NoticeAuthorization::notDetermined: return "notDetermined";
    case NoticeAuthorization::provisional: return "provisional";
    case NoticeAuthorization::unknown: return "unknown";
  }
  return "unknown";
}

// The match is exact and case-sensitive: "hourly" gives a mode, "Hourly" gives nothing.
std::optional<AttentionNotificationMode> attentionModeFromRaw(std::string_view raw) {
  for (auto mode : kModes) {
    if (raw == rawValue(mode)) return mode;
  }
  return std::nullopt;
}

std::optional<NoticeAuthorization> authorizationFromRaw(std::string_view raw) {
  for (auto a : kAuthorizations) {
    if (raw == rawValue(a)) return a;
  }
  return std::nullopt;
}

// Each key is read on its own, and a value of another type counts as a missing key. With "mode"
// the text "urgent" and "authorization" the bool true, the result is urgent and unknown.
NoticeState NoticeState::fromBridged(const BridgedDictionary& dictionary) {
  NoticeState state;
  auto text = [&](std::string_view key) -> const std::string* {
    auto it = dictionary.find(key);
    return it == dictionary.end() ? nullptr : std::get_if<std::string>(&it->second);
  };
  if (const auto* mode = text("mode")) {
    const auto parsed = attentionModeFromRaw(*mode);
    if (parsed && *parsed != AttentionNotificationMode::off) state.mode = *parsed;
  }
  if (const auto* authorization = text("authorization")) {
    state.authorization = authorizationFromRaw(*authorization).value_or(NoticeAuthorization::unknown);
  }
  if (const auto* message = text("message")) state.message = *message;
  return state;
}

std::string appVersionText(std::string_view shortVersion, std::string_view build) {
  std::string text(shortVersion);
  // "2.8.7" with build "40" gives "2.8.7 (40)"; with build "2.8.7" or an empty one it gives
  // "2.8.7".
  if (!build.empty() && build != shortVersion) {
    text += " (";
    text += build;
    text += ")";
  }
  return text;
}

bool InertMachineServices::restartBackend() {
  calls_->push_back("restartBackend");
  return true;
}
void InertMachineServices::setMemoryEnabled(bool enabled) { calls_->push_back("setMemoryEnabled(" + flag(enabled) + ")"); }
void InertMachineServices::panelVisibilityChanged(bool visible) { calls_->push_back("panelVisible(" + flag(visible) + ")"); }
Task<NoticeState> InertMachineServices::noticeState() { co_return notice; }

Task<NoticeState> InertMachineServices::setNoticeMode(AttentionNotificationMode mode) {
  calls_->push_back("setNoticeMode(" + std::string(rawValue(mode)) + ")");
  // confirms lets the outcome differ from the request: with confirms at off, asking for urgent
  // records "setNoticeMode(urgent)" but leaves the mode off.
  const auto applied = confirms.value_or(mode);
  notice.mode = applied;
  // Turning notices on stands for the user granting permission, but only while it is undetermined;
  // a denied state stays denied. The applied mode decides, not the requested one.
  if (applied != AttentionNotificationMode::off && notice.authorization == NoticeAuthorization::notDetermined) {
    notice.authorization = NoticeAuthorization::authorized;
  }
  co_return notice;
}

void InertMachineServices::openNotificationSettings() { calls_->push_back("openNotificationSettings"); }

std::unique_ptr<OAuthStarting> InertMachineServices::makeOAuthStarter(OAuthFlowSink& flow, std::function<OAuthAnchor*()>) {
  return std::make_unique<InertOAuthStarter>(flow, calls_);
}

void InertMachineServices::checkForUpdates() { calls_->push_back("checkForUpdates"); }

std::optional<std::string> UpdateMessages::message(const std::map<std::string, std::string, std::less<>>& userInfo) {
  auto it = userInfo.find("message");
  if (it == userInfo.end() || it->second.empty()) return std::nullopt;
  return it->second;
}

}  // namespace vorn::state
