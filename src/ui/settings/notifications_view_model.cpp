#include "ui/settings/notifications_view_model.h"

#include "ui/design/design_environment.h"

namespace vorn::ui {

namespace settings = surfaces::settings;
namespace T = settings::NotificationTexts;

namespace {
QString q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }
}  // namespace

NotificationSettingsViewModel::NotificationSettingsViewModel(SettingsDeps& deps, QObject* parent)
    : QObject(parent), deps_(deps) {
  auto& s = *deps_.stores.settings;
  scope_.followWith([this] { Q_EMIT changed(); });
  scope_.observe(s.noticePending, [this](const std::optional<state::AttentionNotificationMode>& pending) {
    if (pending) gate_.changeStarted();
  });
  scope_.spawn(deps_.executor, [this]() -> Task<void> { co_await readNotice(); });
}

NotificationSettingsViewModel::~NotificationSettingsViewModel() = default;

Task<void> NotificationSettingsViewModel::readNotice() {
  auto& s = *deps_.stores.settings;
  const auto read = gate_.begin(scope_.read(s.noticePending).has_value());
  if (!read) co_return;
  auto notice = co_await s.services().noticeState();
  if (!gate_.accepts(*read, scope_.read(s.noticePending).has_value())) co_return;
  s.notice = notice;
}

settings::NoticeSwitches NotificationSettingsViewModel::switches() const {
  auto& s = *deps_.stores.settings;
  scope_.follow(s.notice);
  return settings::NoticeSwitches::of(s.shownNoticeMode(), scope_.read(s.noticePending).has_value());
}

settings::RemindersBlock NotificationSettingsViewModel::block() const {
  auto& s = *deps_.stores.settings;
  return settings::RemindersBlock::of(scope_.read(s.reminderSettings), scope_.read(s.reminderSaving),
                                      scope_.read(s.reminderReadFailed));
}

QString NotificationSettingsViewModel::noticeError() const {
  return QString::fromStdString(scope_.read(deps_.stores.settings->noticeError).value_or(""));
}
QString NotificationSettingsViewModel::reminderError() const {
  return QString::fromStdString(scope_.read(deps_.stores.settings->reminderError).value_or(""));
}
QString NotificationSettingsViewModel::alert() const {
  return block().alert == state::ReminderAlert::sound ? QStringLiteral("sound") : QStringLiteral("silent");
}
QString NotificationSettingsViewModel::alertDetail() const { return q(block().alertDetail); }

QVariantList NotificationSettingsViewModel::alertOptions() const {
  return {QVariantMap{{QStringLiteral("value"), QStringLiteral("silent")},
                      {QStringLiteral("title"), q(T::silent)},
                      {QStringLiteral("systemImage"), q(T::silentSymbol)}},
          QVariantMap{{QStringLiteral("value"), QStringLiteral("sound")},
                      {QStringLiteral("title"), q(T::sound)},
                      {QStringLiteral("systemImage"), q(T::soundSymbol)}}};
}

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
  if (!switches().urgentEnabled) return;
  askMode(switches().urgentTarget);
}

void NotificationSettingsViewModel::flipNotify() {
  auto* store = deps_.stores.settings;
  const auto& held = scope_.read(store->reminderSettings);
  if (!held) return;
  const bool notify = !held->remindersNotify;
  spawn(deps_.executor, [store, notify]() -> Task<void> { co_await store->setReminders(notify, std::nullopt); });
}

void NotificationSettingsViewModel::chooseAlert(const QString& alert) {
  auto* store = deps_.stores.settings;
  const auto choice = alert == QStringLiteral("sound") ? state::ReminderAlert::sound : state::ReminderAlert::silent;
  spawn(deps_.executor, [store, choice]() -> Task<void> { co_await store->setReminderAlert(choice); });
}

void NotificationSettingsViewModel::retryRead() {
  auto* store = deps_.stores.settings;
  spawn(deps_.executor, [store]() -> Task<void> { co_await store->loadReminderSettings(); });
}

QVariantMap NotificationSettingsViewModel::texts() const {
  return {{QStringLiteral("bannerTitle"), q(T::bannerTitle)},   {QStringLiteral("bannerDetail"), q(T::bannerDetail)},
          {QStringLiteral("bannerButton"), q(T::bannerButton)}, {QStringLiteral("noticesTitle"), q(T::noticesTitle)},
          {QStringLiteral("firstTitle"), q(T::firstTitle)},     {QStringLiteral("firstDetail"), q(T::firstDetail)},
          {QStringLiteral("urgentTitle"), q(T::urgentTitle)},   {QStringLiteral("urgentDetail"), q(T::urgentDetail)},
          {QStringLiteral("remindersTitle"), q(T::remindersTitle)}, {QStringLiteral("notifyTitle"), q(T::notifyTitle)},
          {QStringLiteral("notifyDetail"), q(T::notifyDetail)}, {QStringLiteral("unread"), q(T::unread)},
          {QStringLiteral("tryAgain"), q(T::tryAgain)},         {QStringLiteral("alertTitle"), q(T::alertTitle)}};
}

}  // namespace vorn::ui
