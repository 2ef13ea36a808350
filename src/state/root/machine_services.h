#pragma once
// The one door from the panel's model to the application-wide services outside the panel:
// the local service agent, the notifiers, the notification settings, the sign-in starter,
// the version and the update check.
//
//   services.panelVisibilityChanged(true);
//   NoticeState state = co_await services.setNoticeMode(AttentionNotificationMode::hourly);
//
// LiveMachineServices (src/services) is the normal one; InertMachineServices records each call
// as a line and changes nothing outside itself (sample data, tests). Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "runtime/task.h"

namespace vorn::state {

enum class AttentionNotificationMode { off, hourly, urgent };
enum class NoticeAuthorization { authorized, denied, notDetermined, provisional, unknown };

std::string_view rawValue(AttentionNotificationMode mode);
std::string_view rawValue(NoticeAuthorization authorization);
std::optional<AttentionNotificationMode> attentionModeFromRaw(std::string_view raw);
std::optional<NoticeAuthorization> authorizationFromRaw(std::string_view raw);

// A value of the notifier's state dictionary.
using BridgedValue = std::variant<std::monostate, bool, double, std::string>;
using BridgedDictionary = std::map<std::string, BridgedValue, std::less<>>;

struct NoticeState {
  AttentionNotificationMode mode = AttentionNotificationMode::off;
  NoticeAuthorization authorization = NoticeAuthorization::unknown;
  std::optional<std::string> message;

  // "mode" of "hourly" or "urgent" (else off), "authorization" naming a case exactly (else
  // unknown), "message" when a string (also an empty one).
  static NoticeState fromBridged(const BridgedDictionary& dictionary);
  bool operator==(const NoticeState&) const = default;
};

// The browser sign-in of one flow.
class OAuthStarting {
 public:
  virtual ~OAuthStarting() = default;
  virtual void open(const std::string& service) = 0;
  virtual void cancel() = 0;
};

// What a starter tells its flow when the browser sign-in ends.
class OAuthFlowSink {
 public:
  virtual ~OAuthFlowSink() = default;
  virtual void browserFinished(const std::string& service, bool succeeded, std::optional<std::string> message) = 0;
};

// The window a sign-in sheet is anchored to; opaque here.
struct OAuthAnchor {};

class MachineServices {
 public:
  virtual ~MachineServices() = default;

  virtual bool isLive() const = 0;
  // Whether the restart was handed to whoever carries it out; false when it cannot be (a build
  // without a service runtime, an install step that cannot run).
  virtual bool restartBackend() = 0;
  virtual void setMemoryEnabled(bool enabled) = 0;
  virtual void panelVisibilityChanged(bool visible) = 0;
  virtual Task<NoticeState> noticeState() = 0;
  virtual Task<NoticeState> setNoticeMode(AttentionNotificationMode mode) = 0;
  virtual void openNotificationSettings() = 0;
  // The flow owns the starter; the starter holds the flow only for its own lifetime.
  virtual std::unique_ptr<OAuthStarting> makeOAuthStarter(OAuthFlowSink& flow, std::function<OAuthAnchor*()> anchor) = 0;
  virtual std::string appVersion() const = 0;
  virtual void checkForUpdates() = 0;
};

// What the user is told when a restart they asked for cannot be carried out.
inline constexpr std::string_view restartNotCarriedOut = "Vorn couldn't restart its service.";

// The version text: short version, and " (build)" when the build is non-empty and differs.
std::string appVersionText(std::string_view shortVersion, std::string_view build);

class InertMachineServices final : public MachineServices {
 public:
  static NoticeState defaultNotice() {
    return {AttentionNotificationMode::hourly, NoticeAuthorization::authorized, std::nullopt};
  }
  explicit InertMachineServices(NoticeState notice = defaultNotice()) : notice(std::move(notice)) {}

  bool isLive() const override { return false; }
  bool restartBackend() override;
  void setMemoryEnabled(bool enabled) override;
  void panelVisibilityChanged(bool visible) override;
  Task<NoticeState> noticeState() override;
  Task<NoticeState> setNoticeMode(AttentionNotificationMode mode) override;
  void openNotificationSettings() override;
  std::unique_ptr<OAuthStarting> makeOAuthStarter(OAuthFlowSink& flow, std::function<OAuthAnchor*()> anchor) override;
  std::string appVersion() const override { return "2.8.7 (40)"; }
  void checkForUpdates() override;

  const std::vector<std::string>& calls() const { return *calls_; }

  NoticeState notice;
  std::optional<AttentionNotificationMode> confirms;

 private:
  std::shared_ptr<std::vector<std::string>> calls_ = std::make_shared<std::vector<std::string>>();
};

// The message of an update-state notification: "message" when a non-empty text.
namespace UpdateMessages {
inline constexpr std::string_view name = "com.vorn.update.state";
std::optional<std::string> message(const std::map<std::string, std::string, std::less<>>& userInfo);
}  // namespace UpdateMessages

}  // namespace vorn::state
