#pragma once
// CalendarsPageViewModel: the calendars of one Google account: which ones Vorn reads and which
// one takes new events. Changes run on the main executor outside its scope; the busy mark and
// the failure note are its own.

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <string>

#include "ui/settings/keyed_maps.h"
#include "surfaces/settings/calendars_page.h"
#include "ui/bridge/view_model_scope.h"
#include "ui/settings/settings_deps.h"

namespace vorn::ui {

class CalendarsPageViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by SettingsViewModel::calendarsPageFor")
  Q_PROPERTY(QString title READ title NOTIFY changed)
  Q_PROPERTY(QString intro READ intro CONSTANT)
  Q_PROPERTY(QString backTitle READ backTitle CONSTANT)
  Q_PROPERTY(bool found READ found NOTIFY changed)
  Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
  // The same rows keyed by calendar id, for the view: rows move instead of being made again.
  Q_PROPERTY(vorn::ui::RecordListModelBase* keyedRows READ keyedRows CONSTANT)
  Q_PROPERTY(bool hasFailure READ hasFailure NOTIFY changed)
  Q_PROPERTY(QString failure READ failure NOTIFY changed)
  Q_PROPERTY(QString logo READ logo CONSTANT)
  Q_PROPERTY(QString defaultLabel READ defaultLabel CONSTANT)
  // The row's More menu: its tip and its spoken name.
  Q_PROPERTY(QString moreTooltip READ moreTooltip CONSTANT)

 public:
  CalendarsPageViewModel(SettingsDeps& deps, std::string accountID, QObject* parent = nullptr);
  ~CalendarsPageViewModel() override;

  QString title() const;
  QString intro() const;
  QString backTitle() const;
  bool found() const { return account().has_value(); }
  QVariantList rows() const;
  bool hasFailure() const { return changes_.failure().has_value(); }
  QString failure() const { return QString::fromStdString(changes_.failure().value_or("")); }
  QString logo() const { return QStringLiteral("GoogleCalendarLogo"); }
  QString defaultLabel() const { return QStringLiteral("Default"); }
  QString moreTooltip() const { return QStringLiteral("More"); }
  const surfaces::settings::CalendarChanges& changes() const { return changes_; }

  Q_INVOKABLE void toggle(const QString& calendarID);
  Q_INVOKABLE void makeDefault(const QString& calendarID);

 Q_SIGNALS:
  void changed();

 public:
  RecordListModelBase* keyedRows() { return keyedRows_.model(); }

 private:
  KeyedMaps keyedRows_;
  std::optional<api::CalendarAccount> account() const;
  std::optional<api::CalendarItem> calendar(const std::string& id) const;

  SettingsDeps& deps_;
  std::string accountID_;
  surfaces::settings::CalendarChanges changes_;
  ViewModelScope scope_;
};

}  // namespace vorn::ui
