#pragma once
// The reminders list sheet: every open reminder by day, then "Done this week", with the
// permission line and the quiet line when nothing is listed; the rows are one keyed list.
//
//   RemindersListSheetViewModel sheet(context, dayClock, notices, activation);
//   // QML: RemindersListSheet { sheet: sheet }

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <map>
#include <memory>
#include <string>

#include "design/day_clock_reader.h"
#include "platform/app_activation.h"
#include "surfaces/reminders/reminder_notices.h"
#include "surfaces/reminders/reminders_agenda_view.h"
#include "surfaces/reminders/reminders_context.h"
#include "ui/bridge/record_list_model.h"
#include "ui/bridge/view_model_scope.h"
#include "ui/reminders/closed_reminder_line_model.h"
#include "ui/reminders/reminders_agenda_view_model.h"

namespace vorn::ui {

struct SheetLine {
  AgendaLine line;
  ClosedReminderLineModel* closed = nullptr;  // a done row's line
  bool operator==(const SheetLine&) const = default;
};

class RemindersListSheetViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by RemindersEntry.")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(int count READ count NOTIFY changed)
  Q_PROPERTY(bool showsLine READ showsLine NOTIFY changed)
  Q_PROPERTY(QString lineText READ lineText NOTIFY changed)
  Q_PROPERTY(QString lineMood READ lineMood NOTIFY changed)
  Q_PROPERTY(QString lineButton READ lineButton NOTIFY changed)
  Q_PROPERTY(bool lineOffersFix READ lineOffersFix NOTIFY changed)
  Q_PROPERTY(bool showsQuiet READ showsQuiet NOTIFY changed)
  Q_PROPERTY(vorn::ui::RecordListModelBase* lines READ lines CONSTANT)
  Q_PROPERTY(vorn::ui::RemindersAgendaLook* look READ look CONSTANT)

 public:
  using Notices = surfaces::reminders::ReminderNotices;
  RemindersListSheetViewModel(surfaces::reminders::RemindersContext context, design::DayClockReader& clock,
                              Notices::Sources notices, platform::AppActivation* activation,
                              QObject* parent = nullptr);
  ~RemindersListSheetViewModel() override;

  QString title() const;
  int count() const { return sheet_.count; }
  bool showsLine() const { return sheet_.line.has_value(); }
  QString lineText() const;
  QString lineMood() const;
  QString lineButton() const;
  bool lineOffersFix() const { return sheet_.line && sheet_.line->button; }
  bool showsQuiet() const { return sheet_.quiet; }
  RecordListModelBase* lines() { return lines_.get(); }
  RemindersAgendaLook* look() { return &look_; }
  const surfaces::reminders::RemindersSheetView::Sheet& sheet() const { return sheet_; }
  surfaces::reminders::SheetFocus& focus() { return focus_; }

  Q_INVOKABLE void open(const QString& reminderID);
  Q_INVOKABLE void turnOnNotifications();
  std::function<void()> putAway = [] {};

 Q_SIGNALS:
  void changed();

 private:
  void refresh();
  void settingsOpened();

  surfaces::reminders::RemindersContext context_;
  design::DayClockReader& clock_;
  std::shared_ptr<Notices> notices_;  // shared with a turn-on still in flight
  surfaces::reminders::RemindersSheetView::Sheet sheet_;
  surfaces::reminders::SheetFocus focus_;
  std::map<std::string, std::unique_ptr<ClosedReminderLineModel>> closed_;
  std::unique_ptr<RecordListModel<SheetLine>> lines_;
  RemindersAgendaLook look_;
  ViewModelScope scope_;
};

}  // namespace vorn::ui
