#pragma once
// The notifications section: the permission banner, the two notice switches, the reminders
// block and its alert picker, and the on-show notice read.
//
//   NoticeSwitches s = NoticeSwitches::of(store.shownNoticeMode(), store.noticePending.get().has_value());
//   mode = s.firstTarget;                      // what flipping the first switch asks for
//   RemindersBlock block = RemindersBlock::of(store.reminderSettings.get(), saving, readFailed);

#include <cstdint>
#include <optional>
#include <string_view>

#include "api/wire/reminders.h"
#include "state/root/machine_services.h"
#include "state/settings/settings_store.h"

namespace vorn::surfaces::settings {

struct NoticeSwitches {
  bool firstOn = false;
  bool urgentOn = false;
  bool urgentEnabled = false;
  bool busy = false;
  state::AttentionNotificationMode firstTarget = state::AttentionNotificationMode::hourly;
  state::AttentionNotificationMode urgentTarget = state::AttentionNotificationMode::urgent;
  static NoticeSwitches of(state::AttentionNotificationMode mode, bool pending);
  bool operator==(const NoticeSwitches&) const = default;
};

struct RemindersBlock {
  enum class Shown { settings, unread, checking };
  Shown shown = Shown::checking;
  bool onPane = true;
  bool notifyOn = false;
  bool notifyBusy = false;
  bool pickerEnabled = false;
  double pickerOpacity = 1;
  state::ReminderAlert alert = state::ReminderAlert::sound;
  std::string_view alertDetail;
  static RemindersBlock of(const std::optional<api::ReminderSettings>& settings, bool saving, bool readFailed);
  bool operator==(const RemindersBlock&) const = default;
};

// The on-show read of the notice state: skipped while a change is in flight, and dropped when a
// change started before it answered.
class NoticeReadGate {
 public:
  std::optional<std::uint64_t> begin(bool pending) const {
    if (pending) return std::nullopt;
    return changes_;
  }
  void changeStarted() { ++changes_; }
  bool accepts(std::uint64_t read, bool pendingNow) const { return read == changes_ && !pendingNow; }

 private:
  std::uint64_t changes_ = 0;
};

namespace NotificationTexts {
inline constexpr std::string_view bannerTitle = "Your desktop has notifications turned off for Vorn.";
inline constexpr std::string_view bannerDetail = "Nothing Vorn sends can reach you until they are on.";
inline constexpr std::string_view bannerButton = "Turn on in desktop settings";
inline constexpr std::string_view noticesTitle = "Notices";
inline constexpr std::string_view firstTitle = "Notify me when something needs me";
inline constexpr std::string_view firstDetail = "At most once an hour, never while Vorn is open.";
inline constexpr std::string_view urgentTitle = "Only when it's urgent";
inline constexpr std::string_view urgentDetail = "Just what's due in the next 30 minutes.";
inline constexpr std::string_view remindersTitle = "Reminders";
inline constexpr std::string_view notifyTitle = "Notify me at a reminder's time";
inline constexpr std::string_view notifyDetail = "While Vorn is open, it shows there instead.";
inline constexpr std::string_view unread = "Couldn't read your reminder settings.";
inline constexpr std::string_view tryAgain = "Try again";
inline constexpr std::string_view alertTitle = "When a reminder comes";
inline constexpr std::string_view soundDetail = "Sound: a soft sound with each reminder.";
inline constexpr std::string_view silentDetail = "Silent: just the notification.";
inline constexpr std::string_view silent = "Silent";
inline constexpr std::string_view silentSymbol = "speaker.slash";
inline constexpr std::string_view sound = "Sound";
inline constexpr std::string_view soundSymbol = "speaker.wave.2";
}  // namespace NotificationTexts

}  // namespace vorn::surfaces::settings
