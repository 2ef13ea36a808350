/*
 * Reads the account, consent, memory, reminder, meeting and notice state into observables, and
 * writes the user's changes back. The reloader runs fetch, which reads the profile, starts four
 * more reads together, then takes the notice state and the owner's notes, and begins polling if
 * the memory is still preparing. Reminder and name edits show the new value first and put the
 * remembered one back when the request fails. While noticePending or reminderSaving is set, a
 * second save of that kind is ignored. A successful sign-out restarts the backend and runs the
 * reloader again after a pause.
 */
#include "state/settings/settings_store.h"

#include <algorithm>
#include <exception>

#include "api/json_value.h"
#include "api/coder.h"
#include "api/record.h"
#include "client/vorn_client_error.h"
#include "client/vorn_json.h"
#include "runtime/cancellation.h"
#include "text/text.h"

namespace vorn::state {

using client::VornClientError;

// The cut counts graphemes, so a combined character is not split. The second trim matters when the
// cut lands after a space: 79 letters, a space and more text are cut to 80, then trimmed to 79.
std::string cleanName(std::string_view name) {
  auto cut = text::graphemePrefix(text::trimWhitespace(name), SettingsStore::nameLimit);
  return std::string(text::trimWhitespace(cut));
}

// Editing ends even when nothing changed, so a second call returns none. A cleared name comes back
// as an empty string, which is different from none.
std::optional<std::string> NameEdit::commit() {
  if (!isEditing) return std::nullopt;
  isEditing = false;
  draft = cleanName(draft);
  if (draft == text::trimWhitespace(original)) return std::nullopt;
  return draft;
}

std::string ownerNameOf(const std::optional<api::ProfileResponse>& profile) {
  if (!profile || !profile->ownerName) return {};
  return std::string(text::trimWhitespace(*profile->ownerName));
}

// A consent that says signed out wins over an email still held in the profile. A blank email
// counts as no account.
std::string accountLineOf(const std::optional<api::ProfileResponse>& profile,
                          const std::optional<api::ObservabilityConsent>& consent) {
  if (consent && !consent->authenticated) return "Signed out";
  if (profile && profile->email) {
    std::string email(text::trimWhitespace(*profile->email));
    if (!email.empty()) return email;
  }
  return "No account connected";
}

// The consent decides whenever it is known; the profile's email is only the fallback until then.
bool isSignedInOf(const std::optional<api::ProfileResponse>& profile,
                  const std::optional<api::ObservabilityConsent>& consent) {
  if (consent) return consent->authenticated;
  return profile && profile->email.has_value();
}

std::optional<std::string> whatsAppPhotoOf(const std::optional<api::ProfileResponse>& profile) {
  if (!profile) return std::nullopt;
  if (profile->whatsappPhoto) return profile->whatsappPhoto;
  return profile->photo;
}

// Needs a known, denied authorization and something that would notify: with the mode off, the
// banner still shows if reminders notify.
bool showsPermissionFixOf(const std::optional<NoticeState>& notice, AttentionNotificationMode shown,
                          const std::optional<api::ReminderSettings>& reminders) {
  if (!notice || notice->authorization != NoticeAuthorization::denied) return false;
  return shown != AttentionNotificationMode::off || (reminders && reminders->remindersNotify);
}

std::optional<MeetingDrafts> MeetingDrafts::from(const api::JSONValue& assistant) {
  const auto* available = assistant.isObject() ? assistant.find("available") : nullptr;
  // Tests whether the value is a Boolean, not whether it is true: "available": false still gives a
  // result, with available false.
  if (!available || !available->asBool()) return std::nullopt;
  MeetingDrafts drafts;
  drafts.available = *available->asBool();
  if (const auto* on = assistant.find("meeting_confirmation_drafts"); on && !on->isNull()) {
    // A setting that is present but not a Boolean rejects the whole answer instead of falling back
    // to on.
    if (!on->asBool()) return std::nullopt;
    drafts.on = *on->asBool();
  }
  return drafts;
}

SettingsStore::SettingsStore(client::APIClient& client, VornClock& clock, Executor& mainExecutor,
                             FeedbackLog& feedback, MachineServices& services, double signOutSettle,
                             double memoryPollInterval, ThreadPool* pool)
    : aboutYou(OwnerNotesClient::Scope::owner(), client),
      client_(client),
      clock_(clock),
      executor_(mainExecutor),
      feedback_(feedback),
      services_(services),
      signOutSettle_(signOutSettle),
      memoryPollInterval_(memoryPollInterval),
      pool_(pool) {
  // Captures the constructor's parameter, the log, not the draft member of the same name. The log
  // is held by reference and must outlive the store.
  frontendLogs = [&feedback] {
    std::string joined;
    for (const auto& line : feedback.lines()) {
      if (!joined.empty()) joined += '\n';
      joined += line;
    }
    return joined;
  };
}

// Stops the poll and resets the guard in the body, while all the members that running tasks use
// still exist.
SettingsStore::~SettingsStore() {
  memoryPoll_.cancel();
  guard_.reset();
}

// Built on first use and kept, so every caller shares one reloader.
Reloader& SettingsStore::reloader() {
  if (!reloader_) reloader_.emplace(executor_, clock_, guard_.bindTask([this] { return fetch(); }));
  return *reloader_;
}

// Does nothing while the phase is idle, so a resync never starts the first load.
void SettingsStore::resync() {
  if (phase->kind != LoadPhase::Kind::idle) reloader().kick();
}

namespace {
template <class T>
Task<std::optional<T>> quietly(client::APIClient& client, std::string path, client::QueryMap query = {}) {
  try {
    co_return co_await client.get<T>(std::move(path), query);
  } catch (...) {
    co_return std::nullopt;
  }
}
}  // namespace

Task<void> SettingsStore::fetch() {
  // Loading is shown only when there is no profile yet; a reload keeps the old one on screen.
  if (!profile.get() && phase->kind != LoadPhase::Kind::loading) phase = LoadPhase::loading();
  std::exception_ptr failure;
  try {
    auto read = co_await client_.get<api::ProfileResponse>("/profile");
    if (read != profile.get()) profile = std::move(read);
    phase = LoadPhase::loaded();
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    auto error = VornClientError::from(failure);
    // Recorded before the error is moved into the phase. The remaining reads go on even though the
    // profile failed.
    feedback_.record("profile", error);
    phase = LoadPhase::failed(std::move(error));
  }
  // Four reads at once, applied in a fixed order.
  auto summary = spawn(executor_, quietly<api::ObservabilitySummaryResponse>(client_, "/observability/summary"));
  auto memoryRead = spawn(executor_, quietly<api::MemoryState>(client_, "/memory/state"));
  // This pass writes to the store, so it is spawned through guard_; the other three touch only the
  // client.
  auto reminders = guard_.spawn(executor_, reminderReadPass());
  const client::QueryMap withoutHistory{{"history", "false"}};
  auto assistant = spawn(executor_, quietly<api::JSONValue>(client_, "/assistant", withoutHistory));
  // Here and below, a read that failed gives none and leaves the previous value in place.
  if (auto read = co_await summary) consent = std::move(read->consent);
  if (auto read = co_await memoryRead) memory = *read;
  co_await reminders;
  if (auto read = co_await assistant) {
    if (auto drafts = MeetingDrafts::from(*read); drafts && drafts->available) meetings = *drafts;
  }
  if (!noticePending.get()) notice = co_await services_.noticeState();
  co_await aboutYou.load();
  if (memory.get() && memory.get()->enabled && memory.get()->preparing) pollMemoryWhileGettingReady();
}

// The mode being saved comes first, then the last known one, then off.
AttentionNotificationMode SettingsStore::shownNoticeMode() const {
  if (noticePending.get()) return *noticePending.get();
  if (notice.get()) return notice.get()->mode;
  return AttentionNotificationMode::off;
}

Task<void> SettingsStore::setNoticeMode(AttentionNotificationMode mode) { return guard_.guarded(noticePass(mode)); }

Task<void> SettingsStore::noticePass(AttentionNotificationMode mode) {
  if (noticePending.get() || mode == shownNoticeMode()) co_return;
  noticePending = mode;
  noticeError = std::nullopt;
  NoticeState state = co_await services_.setNoticeMode(mode);
  // Set before noticePending is cleared, so shownNoticeMode never falls back to the old mode in
  // between.
  notice = state;
  noticePending = std::nullopt;
  // Success is judged by the mode that came back: if urgent was asked for and another mode is
  // returned, the error shows the service's message or the standard text.
  if (state.mode != mode) noticeError = state.message.value_or(std::string(noticeSaveFailed));
}

Task<void> SettingsStore::loadReminderSettings() { return guard_.guarded(reminderReadPass()); }

Task<void> SettingsStore::reminderReadPass() {
  std::exception_ptr failure;
  try {
    auto read = co_await client_.get<api::ReminderSettings>("/notifications/reminders/settings");
    // Checked after the wait, so an answer arriving during a save does not overwrite the value
    // being shown.
    if (!reminderSaving.get()) reminderSettings = read;
    reminderReadFailed = false;
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) co_return;
  feedback_.record("reminder-settings", VornClientError::from(failure));
  // Flagged only when there are no earlier settings to show.
  reminderReadFailed = !reminderSettings.get().has_value();
}

Task<void> SettingsStore::setReminders(std::optional<bool> notify, std::optional<bool> sound) {
  return guard_.guarded(remindersPass(notify, sound));
}

// Needs settings already read and no save running. An argument of none keeps that setting: with
// only sound given, the shown notify value stays.
Task<void> SettingsStore::remindersPass(std::optional<bool> notify, std::optional<bool> sound) {
  if (!reminderSettings.get() || reminderSaving.get()) co_return;
  const auto remembered = *reminderSettings.get();
  auto shown = remembered;
  if (notify) shown.remindersNotify = *notify;
  if (sound) shown.remindersSound = *sound;
  reminderSettings = shown;
  reminderSaving = true;
  reminderError = std::nullopt;
  std::exception_ptr failure;
  try {
    reminderSettings = co_await client_.decode<api::ReminderSettings>(
        client::postJSON("/notifications/reminders/settings", api::SettingsBody{notify, sound}));
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    reminderSettings = remembered;
    reminderError = std::string(reminderSaveFailed);
    feedback_.record("reminder-settings", VornClientError::from(failure));
  }
  reminderSaving = false;
}

// Passes none for notify so that only the sound changes. Before the settings are read, the call
// goes through but remindersPass returns at once.
Task<void> SettingsStore::setReminderAlert(ReminderAlert alert) {
  const bool withSound = alert == ReminderAlert::sound;
  if (reminderSettings.get() && reminderSettings.get()->remindersSound == withSound) co_return;
  co_await setReminders(std::nullopt, withSound);
}

// Cancels the earlier poll first, so repeated fetches do not leave several running.
void SettingsStore::pollMemoryWhileGettingReady() {
  memoryPoll_.cancel();
  memoryPoll_ = guard_.spawn(executor_, memoryPollPass());
}

// Waits before each read and gives up after 72 tries; at an interval of 2.5 seconds that is 180
// seconds of waiting. Failed reads use up a try.
Task<void> SettingsStore::memoryPollPass() {
  for (int poll = 0; poll < memoryPollLimit; ++poll) {
    co_await clock_.sleep(fromSeconds(std::max(0.0, memoryPollInterval_)));
    std::optional<api::MemoryState> read;
    try {
      read = co_await client_.get<api::MemoryState>("/memory/state");
    } catch (const CancelledError&) {
      throw;
    } catch (...) {
      continue;
    }
    memory = *read;
    if (!(read->enabled && read->preparing)) co_return;
  }
}

Task<bool> SettingsStore::renameOwner(std::string name) { return guard_.guarded(renamePass(std::move(name))); }

// A name that is unchanged after cleaning counts as saved, without a request. An empty name is
// sent too, but is not shown before the service answers.
Task<bool> SettingsStore::renamePass(std::string name) {
  std::string cleaned = cleanName(name);
  if (cleaned == ownerName()) co_return true;
  auto remembered = profile.get();
  if (!cleaned.empty() && remembered) {
    auto shown = *remembered;
    shown.ownerName = cleaned;
    profile = std::move(shown);
  }
  nameError = std::nullopt;
  api::JSONValue::Object body;
  body.emplace("owner_name", cleaned);
  std::exception_ptr failure;
  try {
    profile = co_await client_.decode<api::ProfileResponse>(
        client::APIRequest::putBody("/profile", api::encode(api::JSONValue(std::move(body)))));
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) co_return true;
  profile = std::move(remembered);
  nameError = std::string(nameSaveFailed);
  feedback_.record("rename", VornClientError::from(failure));
  co_return false;
}

void SettingsStore::askToSignOut() {
  if (signOut.get() == SignOutState::idle) signOut = SignOutState::confirming;
}

// A failed sign-out can be dismissed, but one that is working cannot.
void SettingsStore::cancelSignOut() {
  if (signOut.get() == SignOutState::confirming || signOut.get() == SignOutState::failed) signOut = SignOutState::idle;
}

Task<void> SettingsStore::confirmSignOut() { return guard_.guarded(signOutPass()); }

Task<void> SettingsStore::signOutPass() {
  // Accepting failed lets the user retry without confirming again. Working is refused, so a second
  // call cannot send another revoke.
  if (signOut.get() != SignOutState::confirming && signOut.get() != SignOutState::failed) co_return;
  signOut = SignOutState::working;
  std::exception_ptr failure;
  try {
    co_await client_.send(client::APIRequest::post("/observability/revoke"));
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    feedback_.record("sign-out", VornClientError::from(failure));
    signOut = SignOutState::failed;
    co_return;
  }
  signOut = SignOutState::idle;
  // Marks the held consent signed out at once, so accountLine reads "Signed out" before the next
  // fetch.
  if (consent.get()) {
    auto signedOut = *consent.get();
    signedOut.authenticated = false;
    consent = std::move(signedOut);
  }
  services_.restartBackend();
  if (onSignedOut) onSignedOut();
  // Spawned, not awaited, so confirmSignOut finishes without the pause and the reload.
  guard_.spawn(executor_, settle());
}

// Waits signOutSettle_ seconds after the restart request, with negative values taken as zero, then
// reads everything again.
Task<void> SettingsStore::settle() {
  co_await clock_.sleep(fromSeconds(std::max(0.0, signOutSettle_)));
  co_await reloader().run();
}

}  // namespace vorn::state
