/*
 * Presents the settings store's notice mode and reminder settings as switches, a picker and error
 * lines, and turns each flip into a store call. Nearly all state lives in the store: getters
 * derive it afresh through scope_, and a single changed signal covers whatever they followed. The
 * one piece kept here is gate_, which stops a slow notice read from overwriting a newer choice.
 * User changes are spawned on the executor with the store pointer alone, so they do not depend on
 * the page staying open.
 */
#include "ui/settings/notifications_view_model.h"

#include "ui/design/design_environment.h"

namespace vorn::ui {

namespace settings = surfaces::settings;
namespace NotificationWords = settings::NotificationTexts;

namespace {
QString notificationText(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }
}  // namespace

NotificationSettingsViewModel::NotificationSettingsViewModel(SettingsDeps& deps, QObject* parent)
    : QObject(parent), deps_(deps) {
  auto& s = *deps_.stores.settings;
  scope_.followWith([this] { Q_EMIT changed(); });
  // Tells the gate as soon as a mode change is pending, so a notice read already under way can be
  // refused when its answer arrives.
  scope_.observe(s.noticePending, [this](const std::optional<state::AttentionNotificationMode>& pending) {
    if (pending) gate_.changeStarted();
  });
  scope_.spawn(deps_.executor, [this]() -> Task<void> { co_await readNotice(); });
}

NotificationSettingsViewModel::~NotificationSettingsViewModel() = default;

// Reads the notice state once and writes it to the store if no mode change got in the way. The
// gate is asked twice, before the request and after the answer.
Task<void> NotificationSettingsViewModel::readNotice() {
  auto& s = *deps_.stores.settings;
  const auto read = gate_.begin(scope_.read(s.noticePending).has_value());
  if (!read) co_return;
  auto notice = co_await s.services().noticeState();
  // The user may have flipped a switch during the wait. For example, the read starts, a change
  // becomes pending, and the answer still describes the old mode: it is dropped, so the switches
  // do not jump back.
  if (!gate_.accepts(*read, scope_.read(s.noticePending).has_value())) co_return;
  s.notice = notice;
}

settings::NoticeSwitches NotificationSettingsViewModel::switches() const {
  auto& s = *deps_.stores.settings;
  // shownNoticeMode() works inside the store, so the notice it may depend on is followed by hand
  // to keep the switches current.
  scope_.follow(s.notice);
  return settings::NoticeSwitches::of(s.shownNoticeMode(), scope_.read(s.noticePending).has_value());
}

settings::RemindersBlock NotificationSettingsViewModel::block() const {
  auto& s = *deps_.stores.settings;
  return settings::RemindersBlock::of(scope_.read(s.reminderSettings), scope_.read(s.reminderSaving),
                                      scope_.read(s.reminderReadFailed));
}

// No error gives an empty string; the view uses hasNoticeError to decide whether to show the line.
QString NotificationSettingsViewModel::noticeError() const {
  return QString::fromStdString(scope_.read(deps_.stores.settings->noticeError).value_or(""));
}
QString NotificationSettingsViewModel::reminderError() const {
  return QString::fromStdString(scope_.read(deps_.stores.settings->reminderError).value_or(""));
}
// These two words must match the "value" entries in alertOptions and the test in chooseAlert, or
// the picker loses its selection.
QString NotificationSettingsViewModel::alert() const {
  return block().alert == state::ReminderAlert::sound ? QStringLiteral("sound") : QStringLiteral("silent");
}
QString NotificationSettingsViewModel::alertDetail() const { return notificationText(block().alertDetail); }

QVariantList NotificationSettingsViewModel::alertOptions() const {
  return {QVariantMap{{QStringLiteral("value"), QStringLiteral("silent")},
                      {QStringLiteral("title"), notificationText(NotificationWords::silent)},
                      {QStringLiteral("systemImage"), notificationText(NotificationWords::silentSymbol)}},
          QVariantMap{{QStringLiteral("value"), QStringLiteral("sound")},
                      {QStringLiteral("title"), notificationText(NotificationWords::sound)},
                      {QStringLiteral("systemImage"), notificationText(NotificationWords::soundSymbol)}}};
}

// Opens the system settings first, then clears the panel away. When the pressed item is missing or
// has no design environment, that request is skipped and the host's put-away still runs.
void NotificationSettingsViewModel::openSettings(QObject* from) {
  deps_.stores.settings->services().openNotificationSettings();
  if (auto* environment = DesignEnvironmentAttached::of(from)) environment->requestPutAway();
  deps_.putAway();
}

void NotificationSettingsViewModel::askMode(state::AttentionNotificationMode mode) {
  auto* store = deps_.stores.settings;
  spawn(deps_.executor, [store, mode]() -> Task<void> { co_await store->setNoticeMode(mode); });
}

void NotificationSettingsViewModel::flipFirst() { askMode(switches().firstTarget); }

void NotificationSettingsViewModel::flipUrgent() {
  // Checked here as well as in the view, since an invokable can be called whatever the switch
  // looks like.
  if (!switches().urgentEnabled) return;
  askMode(switches().urgentTarget);
}

void NotificationSettingsViewModel::flipNotify() {
  auto* store = deps_.stores.settings;
  const auto& held = scope_.read(store->reminderSettings);
  // Until the reminder settings are loaded there is no value to flip. The opposite value is worked
  // out now, so held true sends false even if the store changes before the task runs.
  if (!held) return;
  const bool notify = !held->remindersNotify;
  spawn(deps_.executor, [store, notify]() -> Task<void> { co_await store->setReminders(notify, std::nullopt); });
}

void NotificationSettingsViewModel::chooseAlert(const QString& alert) {
  auto* store = deps_.stores.settings;
  // Any word other than "sound" selects silent.
  const auto choice = alert == QStringLiteral("sound") ? state::ReminderAlert::sound : state::ReminderAlert::silent;
  spawn(deps_.executor, [store, choice]() -> Task<void> { co_await store->setReminderAlert(choice); });
}

// Repeats the store's reminder read; the result reaches the page through the values block() reads.
void NotificationSettingsViewModel::retryRead() {
  auto* store = deps_.stores.settings;
  spawn(deps_.executor, [store]() -> Task<void> { co_await store->loadReminderSettings(); });
}

QVariantMap NotificationSettingsViewModel::texts() const {
  return {{QStringLiteral("bannerTitle"), notificationText(NotificationWords::bannerTitle)},   {QStringLiteral("bannerDetail"), notificationText(NotificationWords::bannerDetail)},
          {QStringLiteral("bannerButton"), notificationText(NotificationWords::bannerButton)}, {QStringLiteral("noticesTitle"), notificationText(NotificationWords::noticesTitle)},
          {QStringLiteral("firstTitle"), notificationText(NotificationWords::firstTitle)},     {QStringLiteral("firstDetail"), notificationText(NotificationWords::firstDetail)},
          {QStringLiteral("urgentTitle"), notificationText(NotificationWords::urgentTitle)},   {QStringLiteral("urgentDetail"), notificationText(NotificationWords::urgentDetail)},
          {QStringLiteral("remindersTitle"), notificationText(NotificationWords::remindersTitle)}, {QStringLiteral("notifyTitle"), notificationText(NotificationWords::notifyTitle)},
          {QStringLiteral("notifyDetail"), notificationText(NotificationWords::notifyDetail)}, {QStringLiteral("unread"), notificationText(NotificationWords::unread)},
          {QStringLiteral("tryAgain"), notificationText(NotificationWords::tryAgain)},         {QStringLiteral("alertTitle"), notificationText(NotificationWords::alertTitle)}};
}

}  // namespace vorn::ui
