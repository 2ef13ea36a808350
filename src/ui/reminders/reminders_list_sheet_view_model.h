/*
 * Declares the row record of the sheet and the object QML binds to. Most getters are plain reads
 * of sheet_, quiet_ and focus_, which refresh() brings up to date before it emits, while the later
 * menu is read straight from its slot. The signals divide the properties the same way: changed for
 * the sheet, laterChanged for the menu, focusChanged for the focused row.
 */
#pragma once
// The reminders list sheet: every open reminder by day, then "Done this week" with its count,
// the permission line, the quiet line when nothing is listed, and the later menu of one reminder
// in place of the list; the rows are one keyed list with the sheet's keyboard focus.
//
//   RemindersListSheetViewModel sheet(context, dayClock, notices, activation);
//   // QML: RemindersListSheet { sheet: sheet }

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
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
#include "ui/reminders/reminder_lines.h"
#include "ui/reminders/reminders_agenda_view_model.h"

namespace vorn::ui {

// One record serves headings, open rows and done rows. Equality compares the closed pointer, not
// the model behind it, so a change inside that model leaves the row equal. The pointer does not
// own; closed_ does.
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
  Q_PROPERTY(bool showsList READ showsList NOTIFY changed)
  Q_PROPERTY(bool showsLater READ showsLater NOTIFY laterChanged)
  Q_PROPERTY(vorn::ui::LaterMenuModel* later READ later NOTIFY laterChanged)
  Q_PROPERTY(bool quietSkeleton READ quietSkeleton NOTIFY changed)
  Q_PROPERTY(bool quietEmpty READ quietEmpty NOTIFY changed)
  Q_PROPERTY(bool quietLine READ quietLine NOTIFY changed)
  Q_PROPERTY(bool quietFailure READ quietFailure NOTIFY changed)
  Q_PROPERTY(QString quietText READ quietText NOTIFY changed)
  Q_PROPERTY(QString retryTitle READ retryTitle CONSTANT)
  Q_PROPERTY(QVariantList order READ order NOTIFY changed)
  Q_PROPERTY(QVariant focusedRow READ focusedRow NOTIFY focusChanged)
  Q_PROPERTY(vorn::ui::RecordListModelBase* lines READ lines CONSTANT)
  Q_PROPERTY(vorn::ui::RemindersAgendaLook* look READ look CONSTANT)

 public:
  using Notices = surfaces::reminders::ReminderNotices;
  // The constructor hands this to the store's refreshIfStale when a sheet is made; retry() does
  // not use it.
  static constexpr double staleAfterSeconds = 60;
  RemindersListSheetViewModel(surfaces::reminders::RemindersContext context, design::DayClockReader& clock,
                              Notices::Sources notices, platform::AppActivation* activation,
                              QObject* parent = nullptr);
  ~RemindersListSheetViewModel() override;

  QString title() const;
  int count() const { return sheet_.count; }
  // An open later menu takes the place of the line, the quiet state and the list, so this and the
  // two getters for those are all false while laterMenu is set.
  bool showsLine() const { return sheet_.line.has_value() && !sheet_.laterMenu; }
  QString lineText() const;
  QString lineMood() const;
  QString lineButton() const;
  // Looks only at whether the line has a button, not at the later menu; showsLine decides whether
  // the line is seen.
  bool lineOffersFix() const { return sheet_.line && sheet_.line->button; }
  bool showsQuiet() const { return sheet_.quiet && !sheet_.laterMenu; }
  // With no later menu exactly one of showsQuiet and showsList is true.
  bool showsList() const { return !sheet_.quiet && !sheet_.laterMenu; }
  // Reads the slot rather than sheet_.laterMenu, so it is already true in openLater before
  // refresh() has evaluated the sheet again.
  bool showsLater() const { return later_.isOpen(); }
  LaterMenuModel* later() const { return later_.menu(); }
  bool quietSkeleton() const { return quiet_ == Quiet::skeleton; }
  bool quietEmpty() const { return quiet_ == Quiet::empty; }
  // True for everything but the skeleton, so it overlaps the others: on failure quietLine and
  // quietFailure are both true and quietEmpty is false.
  bool quietLine() const { return quiet_ != Quiet::skeleton; }
  bool quietFailure() const { return quiet_ == Quiet::failure; }
  QString quietText() const;
  QString retryTitle() const;
  QVariantList order() const;
  QVariant focusedRow() const;
  // The same model object for the sheet's whole life, which lets the property be CONSTANT;
  // refresh() changes its rows, not the pointer. The sheet keeps ownership.
  RecordListModelBase* lines() { return lines_.get(); }
  RemindersAgendaLook* look() { return &look_; }
  const surfaces::reminders::RemindersSheetView::Sheet& sheet() const { return sheet_; }
  const surfaces::reminders::SheetFocus& focus() const { return focus_; }
  Notices& notices() { return *notices_; }

  Q_INVOKABLE void open(const QString& reminderID);
  Q_INVOKABLE void closeReminder(const QString& reminderID);
  Q_INVOKABLE void turnOnNotifications();
  Q_INVOKABLE void retry();
  Q_INVOKABLE void openLater(const QString& reminderID);
  Q_INVOKABLE void closeLater();
  // A named action of an open row: 0 the close word, 1 "Later".
  Q_INVOKABLE void act(const QString& reminderID, int index);
  Q_INVOKABLE void setFocusedRow(const QVariant& id);
  Q_INVOKABLE void rowFocusChanged(const QString& reminderID, bool focused);
  // The close button: `onClose`, else the reminders list layer closes.
  Q_INVOKABLE void close();

  // Starts as a do-nothing function so it can be called without a test, whereas onClose starts
  // empty because close() tests it to choose between the two ways of closing.
  std::function<void()> putAway = [] {};
  std::function<void()> onClose;

 Q_SIGNALS:
  void changed();
  void laterChanged();
  void focusChanged();

 private:
  using Quiet = surfaces::reminders::RemindersQuietLine::Shows;
  void refresh();
  void navigatorFocused();
  void focusNextTurn(std::string id);
  bool listHasFocus() const;

  // Members are initialised in the order declared here: context_ and clock_ must stay above
  // notices_ and later_, whose initialisers read them.
  surfaces::reminders::RemindersContext context_;
  design::DayClockReader& clock_;
  std::shared_ptr<Notices> notices_;  // shared with a turn-on still in flight
  surfaces::reminders::RemindersSheetView::Sheet sheet_;
  Quiet quiet_ = Quiet::skeleton;
  surfaces::reminders::SheetFocus focus_;
  // By reminder id, the owner of every model that a done row points to. It is declared before
  // lines_, so the rows are destroyed before the models.
  std::map<std::string, std::unique_ptr<ClosedReminderLineModel>> closed_;
  std::unique_ptr<RecordListModel<SheetLine>> lines_;
  RemindersAgendaLook look_;
  LaterSlot later_;
  // Declared last so it is destroyed first, while the members that its callbacks reach through
  // this still exist.
  ViewModelScope scope_;
};

}  // namespace vorn::ui
