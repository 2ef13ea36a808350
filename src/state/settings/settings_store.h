#pragma once
// SettingsStore: the owner's profile and sign-in consent, the names derived from them, renaming
// the owner, the sign-out flow, the notice mode, the reminder alerts, the memory while it gets
// ready, the meeting-draft setting, and the feedback draft with its reports.
//
//   SettingsStore settings(client, clock, executor, feedback, services, 2.0, 2.5, &pool);
//   co_await settings.reloader().run();
//   std::string line = settings.accountLine();
//   bool saved = co_await settings.renameOwner("Ana");
//   settings.askToSignOut(); co_await settings.confirmSignOut();
//   co_await settings.setNoticeMode(AttentionNotificationMode::urgent);
//   settings.attachScreenshots({"/tmp/shot.png"}); bool sent = co_await settings.sendFeedback();
//
// Main executor only; screenshots are combined on the pool.

#include <functional>
#include <optional>
#include <string>

#include "api/wire/accounts.h"
#include "api/wire/observability.h"
#include "api/wire/reminders.h"
#include "client/api_client.h"
#include "runtime/clock.h"
#include "runtime/executor.h"
#include "runtime/observable.h"
#include "runtime/owner_guard.h"
#include "runtime/reloader.h"
#include "runtime/task.h"
#include "runtime/thread_pool.h"
#include "client/photo_loader.h"
#include "state/root/feedback_log.h"
#include "state/root/load_phase.h"
#include "state/root/machine_services.h"
#include "state/contacts/notes_controller.h"

namespace vorn::state {

enum class SignOutState { idle, confirming, working, failed };

// Inline editing of one name.
struct NameEdit {
  bool isEditing = false;
  std::string draft;
  std::string original;
  // Ends the edit: the trimmed draft cut at 80 characters, or none when it did not change.
  std::optional<std::string> commit();
  bool operator==(const NameEdit&) const = default;
};

// Trimmed, cut to its first 80 characters, trimmed again.
std::string cleanName(std::string_view name);

// The values derived from the profile and the consent.
std::string ownerNameOf(const std::optional<api::ProfileResponse>& profile);
std::string accountLineOf(const std::optional<api::ProfileResponse>& profile,
                          const std::optional<api::ObservabilityConsent>& consent);
bool isSignedInOf(const std::optional<api::ProfileResponse>& profile,
                  const std::optional<api::ObservabilityConsent>& consent);
std::optional<std::string> whatsAppPhotoOf(const std::optional<api::ProfileResponse>& profile);

// The meeting-confirmation-draft setting of GET /assistant.
struct MeetingDrafts {
  bool available = false;
  bool on = true;  // "meeting_confirmation_drafts"; absent or null reads as on
  // Nothing when "available" is not a Boolean.
  static std::optional<MeetingDrafts> from(const api::JSONValue& assistant);
  bool operator==(const MeetingDrafts&) const = default;
};

enum class ReminderAlert { silent, sound };

struct FeedbackShot {
  std::string id;    // made when attached
  std::string name;  // the file's last path component
  std::string data;  // the file's bytes, unchanged
  client::ThumbnailRef thumbnail;  // upright, at most 240 pixels on its longer side
  int pointWidth = 0;              // half the thumbnail's pixels
  int pointHeight = 0;
  bool operator==(const FeedbackShot& other) const {
    return id == other.id && name == other.name && data == other.data && thumbnail == other.thumbnail &&
           pointWidth == other.pointWidth && pointHeight == other.pointHeight;
  }
};

struct FeedbackDraft {
  enum class Phase { writing, sending, maybeSent, failed };
  std::string text;
  std::vector<FeedbackShot> shots;
  Phase phase = Phase::writing;
  std::optional<std::string> failure;  // failed: the message
  std::optional<std::string> imageError;
  bool canSend() const;
  bool operator==(const FeedbackDraft&) const = default;
};

struct ReportOutcome {
  enum class Kind { sent, maybeSent, failed };
  Kind kind = Kind::sent;
  std::optional<std::string> message;  // failed only
  bool operator==(const ReportOutcome&) const = default;
};

// Whether the settings screen shows its notification permission banner.
bool showsPermissionFixOf(const std::optional<NoticeState>& notice, AttentionNotificationMode shown,
                          const std::optional<api::ReminderSettings>& reminders);

class SettingsStore {
 public:
  static constexpr std::size_t nameLimit = 80;
  static constexpr std::size_t shotLimit = 4;
  static constexpr int memoryPollLimit = 72;
  static constexpr std::string_view nameSaveFailed = "Couldn't save your name. Try again.";
  static constexpr std::string_view noticeSaveFailed = "Vorn couldn't save that. Try again.";
  static constexpr std::string_view reminderSaveFailed = "Couldn't save that. Try again.";
  static constexpr std::string_view imageAttachFailed = "That image couldn't be attached. Try another screenshot.";
  static constexpr std::string_view shotsNotCombined = "The screenshots couldn't be attached. Remove one and try again.";
  static constexpr std::string_view reportWordsMissing = "Say what was wrong first.";

  // pool: where screenshots are combined; none combines them on the main executor.
  SettingsStore(client::APIClient& client, VornClock& clock, Executor& mainExecutor, FeedbackLog& feedback,
                MachineServices& services, double signOutSettle, double memoryPollInterval,
                ThreadPool* pool = nullptr);
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  Observable<LoadPhase> phase;
  Observable<std::optional<api::ProfileResponse>> profile;
  Observable<std::optional<api::ObservabilityConsent>> consent;
  Observable<std::optional<api::MemoryState>> memory;
  Observable<std::optional<api::ReminderSettings>> reminderSettings;
  Observable<bool> reminderSaving{false};
  Observable<std::optional<std::string>> reminderError;
  Observable<bool> reminderReadFailed{false};
  Observable<std::optional<MeetingDrafts>> meetings;
  Observable<std::optional<NoticeState>> notice;
  Observable<std::optional<AttentionNotificationMode>> noticePending;
  Observable<std::optional<std::string>> noticeError;
  Observable<SignOutState> signOut{SignOutState::idle};
  Observable<std::optional<std::string>> nameError;
  Observable<FeedbackDraft> feedback;

  // The owner's own notes, loaded at the end of every fetch.
  NotesController aboutYou;

  // Runs after a successful sign-out (the root model resyncs the status store).
  std::function<void()> onSignedOut = [] {};
  // Recent failures sent with feedback and reports: the feedback log's lines.
  std::function<std::string()> frontendLogs;

  std::string ownerName() const { return ownerNameOf(profile.get()); }
  std::string accountLine() const { return accountLineOf(profile.get(), consent.get()); }
  bool isSignedIn() const { return isSignedInOf(profile.get(), consent.get()); }
  std::optional<std::string> whatsAppPhoto() const { return whatsAppPhotoOf(profile.get()); }

  MachineServices& services() const { return services_; }
  Reloader& reloader();
  void resync();
  Task<bool> renameOwner(std::string name);
  void askToSignOut();
  void cancelSignOut();
  Task<void> confirmSignOut();

  // Notices and reminder alerts.
  AttentionNotificationMode shownNoticeMode() const;
  bool showsPermissionFix() const { return showsPermissionFixOf(notice.get(), shownNoticeMode(), reminderSettings.get()); }
  Task<void> setNoticeMode(AttentionNotificationMode mode);
  Task<void> loadReminderSettings();
  Task<void> setReminders(std::optional<bool> notify, std::optional<bool> sound);
  Task<void> setReminderAlert(ReminderAlert alert);
  bool memoryPolling() const { return static_cast<bool>(memoryPoll_) && !memoryPoll_.isDone(); }

  // Feedback and loop reports.
  void startFeedback(std::string_view text);
  void attachScreenshots(const std::vector<std::string>& paths);
  void removeScreenshot(const std::string& id);
  Task<bool> sendFeedback();
  Task<ReportOutcome> sendLoopReport(std::string loopID, std::string words, bool includeMessages);
  static std::string feedbackFailure(const client::VornClientError& error);
  static std::string shotLimitText();

 private:
  Task<void> fetch();
  Task<bool> renamePass(std::string name);
  Task<void> signOutPass();
  Task<void> settle();
  Task<void> noticePass(AttentionNotificationMode mode);
  Task<void> reminderReadPass();
  Task<void> remindersPass(std::optional<bool> notify, std::optional<bool> sound);
  Task<bool> feedbackPass();
  Task<ReportOutcome> reportPass(std::string loopID, std::string words, bool includeMessages);
  Task<std::optional<std::string>> combineShots(std::vector<std::string> images);
  void pollMemoryWhileGettingReady();
  Task<void> memoryPollPass();

  client::APIClient& client_;
  VornClock& clock_;
  Executor& executor_;
  FeedbackLog& feedback_;
  MachineServices& services_;
  double signOutSettle_;
  double memoryPollInterval_;
  ThreadPool* pool_;
  OwnerGuard guard_;
  std::optional<Reloader> reloader_;
  TaskHandle<void> memoryPoll_;
};

}  // namespace vorn::state
