#pragma once
// NotificationSettingsViewModel: the Notifications tab. The permission banner, the two notice
// switches, the reminders block and its alert picker. Made when the tab is shown; it reads the
// notice state once then (dropped when a mode change started meanwhile). Every change runs on the
// main executor outside its scope; the store refuses overlapping ones.

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "surfaces/settings/notifications_section.h"
#include "ui/bridge/view_model_scope.h"
#include "ui/settings/settings_deps.h"

namespace vorn::ui {

class NotificationSettingsViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by SettingsViewModel::notificationsFor")
  Q_PROPERTY(bool showsBanner READ showsBanner NOTIFY changed)
  Q_PROPERTY(bool firstOn READ firstOn NOTIFY changed)
  Q_PROPERTY(bool urgentOn READ urgentOn NOTIFY changed)
  Q_PROPERTY(bool urgentEnabled READ urgentEnabled NOTIFY changed)
  Q_PROPERTY(bool noticeBusy READ noticeBusy NOTIFY changed)
  Q_PROPERTY(bool hasNoticeError READ hasNoticeError NOTIFY changed)
  Q_PROPERTY(QString noticeError READ noticeError NOTIFY changed)
  Q_PROPERTY(bool showsReminderSettings READ showsReminderSettings NOTIFY changed)
  Q_PROPERTY(bool showsUnread READ showsUnread NOTIFY changed)
  Q_PROPERTY(bool showsChecking READ showsChecking NOTIFY changed)
  Q_PROPERTY(bool notifyOn READ notifyOn NOTIFY changed)
  Q_PROPERTY(bool notifyBusy READ notifyBusy NOTIFY changed)
  Q_PROPERTY(bool pickerEnabled READ pickerEnabled NOTIFY changed)
  Q_PROPERTY(double pickerOpacity READ pickerOpacity NOTIFY changed)
  Q_PROPERTY(QString alert READ alert NOTIFY changed)
  Q_PROPERTY(QString alertDetail READ alertDetail NOTIFY changed)
  Q_PROPERTY(bool hasReminderError READ hasReminderError NOTIFY changed)
  Q_PROPERTY(QString reminderError READ reminderError NOTIFY changed)
  Q_PROPERTY(QVariantList alertOptions READ alertOptions CONSTANT)
  Q_PROPERTY(QVariantMap texts READ texts CONSTANT)

 public:
  explicit NotificationSettingsViewModel(SettingsDeps& deps, QObject* parent = nullptr);
  ~NotificationSettingsViewModel() override;

  bool showsBanner() const { return deps_.stores.settings->showsPermissionFix(); }
  bool firstOn() const { return switches().firstOn; }
  bool urgentOn() const { return switches().urgentOn; }
  bool urgentEnabled() const { return switches().urgentEnabled; }
  bool noticeBusy() const { return switches().busy; }
  bool hasNoticeError() const { return scope_.read(deps_.stores.settings->noticeError).has_value(); }
  QString noticeError() const;
  bool showsReminderSettings() const { return block().shown == surfaces::settings::RemindersBlock::Shown::settings; }
  bool showsUnread() const { return block().shown == surfaces::settings::RemindersBlock::Shown::unread; }
  bool showsChecking() const { return block().shown == surfaces::settings::RemindersBlock::Shown::checking; }
  bool notifyOn() const { return block().notifyOn; }
  bool notifyBusy() const { return block().notifyBusy; }
  bool pickerEnabled() const { return block().pickerEnabled; }
  double pickerOpacity() const { return block().pickerOpacity; }
  QString alert() const;
  QString alertDetail() const;
  bool hasReminderError() const { return scope_.read(deps_.stores.settings->reminderError).has_value(); }
  QString reminderError() const;
  QVariantList alertOptions() const;
  QVariantMap texts() const;

  // The banner's button: the desktop's notification settings, then the panel goes out of the way
  // (through the environment of the pressed item, and the host's put-away).
  Q_INVOKABLE void openSettings(QObject* from = nullptr);
  Q_INVOKABLE void flipFirst();
  Q_INVOKABLE void flipUrgent();
  Q_INVOKABLE void flipNotify();
  Q_INVOKABLE void chooseAlert(const QString& alert);
  Q_INVOKABLE void retryRead();

 Q_SIGNALS:
  void changed();

 private:
  surfaces::settings::NoticeSwitches switches() const;
  surfaces::settings::RemindersBlock block() const;
  void askMode(state::AttentionNotificationMode mode);
  Task<void> readNotice();

  SettingsDeps& deps_;
  surfaces::settings::NoticeReadGate gate_;
  ViewModelScope scope_;
};

}  // namespace vorn::ui
