/*
 * Keeps the home's reminders column as one evaluated state and offers it to QML as properties, a
 * list model and invokable actions. A refresh replaces the column, the quiet state and the
 * published lines together and then sends changed(), so the inline getters just read stored
 * results. The later menu and the keyboard focus have signals of their own. A separate look object
 * supplies fixed sizes, colours and fonts, and one of its sizes also feeds the padding that the
 * refresh writes into the lines.
 */
#pragma once
// The home's reminders column: the heading with "See all", the permission line, and the later
// menu, the quiet line or the agenda's lines (day headings, rows, the next reminder) as a keyed
// list, re-evaluated on each change of the store, the notices and each minute.
//
//   RemindersAgendaViewModel agenda(context, dayClock, notices, activation, listed);
//   // QML: RemindersAgenda { agenda: agenda }

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "design/day_clock_reader.h"
#include "runtime/followed.h"
#include "platform/app_activation.h"
#include "surfaces/reminders/reminder_notices.h"
#include "surfaces/reminders/reminders_agenda_view.h"
#include "surfaces/reminders/reminders_context.h"
#include "ui/bridge/record_list_model.h"
#include "ui/bridge/view_model_scope.h"
#include "ui/reminders/reminder_lines.h"

namespace vorn::ui {

// The column's typed constants.
class RemindersAgendaLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("given by a view model")
  Q_PROPERTY(qreal stackSpacing READ stackSpacing CONSTANT)
  Q_PROPERTY(qreal headerHeight READ headerHeight CONSTANT)
  Q_PROPERTY(qreal inset READ inset CONSTANT)
  Q_PROPERTY(qreal seeAllPull READ seeAllPull CONSTANT)
  Q_PROPERTY(qreal lineSpacing READ lineSpacing CONSTANT)
  Q_PROPERTY(qreal listTop READ listTop CONSTANT)
  Q_PROPERTY(qreal listBottom READ listBottom CONSTANT)
  Q_PROPERTY(qreal fadeTop READ fadeTop CONSTANT)
  Q_PROPERTY(qreal fadeBottom READ fadeBottom CONSTANT)
  Q_PROPERTY(qreal rowHeight READ rowHeight CONSTANT)
  Q_PROPERTY(qreal timeWidth READ timeWidth CONSTANT)
  Q_PROPERTY(qreal rowInset READ rowInset CONSTANT)
  Q_PROPERTY(qreal rowRadius READ rowRadius CONSTANT)
  Q_PROPERTY(qreal markWidth READ markWidth CONSTANT)
  Q_PROPERTY(qreal markInset READ markInset CONSTANT)
  Q_PROPERTY(qreal pillPull READ pillPull CONSTANT)
  Q_PROPERTY(qreal quietSpacing READ quietSpacing CONSTANT)
  Q_PROPERTY(qreal bellSize READ bellSize CONSTANT)
  Q_PROPERTY(qreal skeletonRows READ skeletonRows CONSTANT)
  Q_PROPERTY(QColor primary READ primary CONSTANT)
  Q_PROPERTY(QColor secondary READ secondary CONSTANT)
  Q_PROPERTY(QColor tertiary READ tertiary CONSTANT)
  Q_PROPERTY(QColor amber READ amber CONSTANT)
  Q_PROPERTY(QColor rowFill READ rowFill CONSTANT)
  Q_PROPERTY(QColor nextFill READ nextFill CONSTANT)
  Q_PROPERTY(QFont headingFont READ headingFont CONSTANT)
  Q_PROPERTY(QFont dayFont READ dayFont CONSTANT)
  Q_PROPERTY(QFont timeFont READ timeFont CONSTANT)
  Q_PROPERTY(QFont titleFont READ titleFont CONSTANT)
  Q_PROPERTY(QFont metaFont READ metaFont CONSTANT)
  Q_PROPERTY(QFont quietFont READ quietFont CONSTANT)
  Q_PROPERTY(QString quietName READ quietName CONSTANT)
  Q_PROPERTY(QString secondaryToneName READ secondaryToneName CONSTANT)
  Q_PROPERTY(QString primaryToneName READ primaryToneName CONSTANT)
  Q_PROPERTY(QString skeletonKindName READ skeletonKindName CONSTANT)
  Q_PROPERTY(QString bellName READ bellName CONSTANT)
  Q_PROPERTY(QString chevronName READ chevronName CONSTANT)
  // The agenda row.
  Q_PROPERTY(qreal rowPadding READ rowPadding CONSTANT)
  Q_PROPERTY(qreal rowSpacing READ rowSpacing CONSTANT)
  Q_PROPERTY(qreal textSpacing READ textSpacing CONSTANT)
  Q_PROPERTY(qreal titleLines READ titleLines CONSTANT)
  Q_PROPERTY(qreal tagSize READ tagSize CONSTANT)
  Q_PROPERTY(qreal stripInset READ stripInset CONSTANT)
  Q_PROPERTY(qreal stripSpacing READ stripSpacing CONSTANT)
  Q_PROPERTY(qreal doneSize READ doneSize CONSTANT)
  Q_PROPERTY(qreal fadeWidth READ fadeWidth CONSTANT)
  Q_PROPERTY(qreal hiddenWidth READ hiddenWidth CONSTANT)
  Q_PROPERTY(QColor rowRest READ rowRest CONSTANT)
  Q_PROPERTY(QColor rowLifted READ rowLifted CONSTANT)
  Q_PROPERTY(QString laterTitle READ laterTitle CONSTANT)
  Q_PROPERTY(QString liftMotion READ liftMotion CONSTANT)
  Q_PROPERTY(QString laterMotion READ laterMotion CONSTANT)
  Q_PROPERTY(QString orderMotion READ orderMotion CONSTANT)
  // The next reminder's card.
  Q_PROPERTY(qreal nextSpacing READ nextSpacing CONSTANT)
  Q_PROPERTY(qreal nextHeaderSpacing READ nextHeaderSpacing CONSTANT)
  Q_PROPERTY(qreal nextPaddingX READ nextPaddingX CONSTANT)
  Q_PROPERTY(qreal nextPaddingY READ nextPaddingY CONSTANT)
  Q_PROPERTY(qreal nextRadius READ nextRadius CONSTANT)
  Q_PROPERTY(qreal nextTitleLines READ nextTitleLines CONSTANT)
  Q_PROPERTY(qreal quoteLines READ quoteLines CONSTANT)
  Q_PROPERTY(qreal bellPoints READ bellPoints CONSTANT)
  Q_PROPERTY(qreal minimumSpace READ minimumSpace CONSTANT)
  Q_PROPERTY(qreal nextGap READ nextGap CONSTANT)
  Q_PROPERTY(QColor blue READ blue CONSTANT)
  Q_PROPERTY(QColor nextHighlighted READ nextHighlighted CONSTANT)
  Q_PROPERTY(QFont nextHeaderFont READ nextHeaderFont CONSTANT)
  Q_PROPERTY(QFont nextTitleFont READ nextTitleFont CONSTANT)
  Q_PROPERTY(QString nextWord READ nextWord CONSTANT)
  Q_PROPERTY(QString semiboldName READ semiboldName CONSTANT)
  // The list sheet's detail row.
  Q_PROPERTY(qreal detailSpacing READ detailSpacing CONSTANT)
  Q_PROPERTY(qreal detailTimeWidth READ detailTimeWidth CONSTANT)
  Q_PROPERTY(qreal detailTextSpacing READ detailTextSpacing CONSTANT)
  Q_PROPERTY(qreal detailPaddingX READ detailPaddingX CONSTANT)
  Q_PROPERTY(qreal detailPaddingY READ detailPaddingY CONSTANT)
  Q_PROPERTY(qreal detailRadius READ detailRadius CONSTANT)
  Q_PROPERTY(qreal detailGap READ detailGap CONSTANT)
  Q_PROPERTY(qreal quoteDrop READ quoteDrop CONSTANT)
  Q_PROPERTY(qreal timeDrop READ timeDrop CONSTANT)
  Q_PROPERTY(qreal sheetWidth READ sheetWidth CONSTANT)
  Q_PROPERTY(qreal sheetMaxHeight READ sheetMaxHeight CONSTANT)
  Q_PROPERTY(qreal sheetFirstTop READ sheetFirstTop CONSTANT)
  Q_PROPERTY(qreal sheetHeadingTop READ sheetHeadingTop CONSTANT)
  Q_PROPERTY(qreal sheetHeadingBottom READ sheetHeadingBottom CONSTANT)
  Q_PROPERTY(qreal sheetQuietHeight READ sheetQuietHeight CONSTANT)
  Q_PROPERTY(qreal sheetLaterInset READ sheetLaterInset CONSTANT)
  Q_PROPERTY(qreal sheetLineTop READ sheetLineTop CONSTANT)
  Q_PROPERTY(QColor hoverFill READ hoverFill CONSTANT)
  Q_PROPERTY(QColor paneFill READ paneFill CONSTANT)
  Q_PROPERTY(QFont detailTimeFont READ detailTimeFont CONSTANT)
  Q_PROPERTY(QFont detailTitleFont READ detailTitleFont CONSTANT)

 public:
  using QObject::QObject;
  // The properties over these getters are CONSTANT and have no change signal, so a getter must
  // return the same value for the life of the object. One that could vary, for example with a
  // theme, would leave QML bindings on the old value unless it gained a NOTIFY signal.
  qreal stackSpacing() const { return 12; }
  qreal headerHeight() const { return 28; }
  qreal inset() const { return 4; }
  // Negative, as is pillPull(), while the spacings and insets around them are positive. Keep the
  // sign when changing the amount.
  qreal seeAllPull() const { return -6; }
  qreal lineSpacing() const { return 6; }
  qreal listTop() const { return 10; }
  qreal listBottom() const { return 72; }
  qreal fadeTop() const { return 10; }
  qreal fadeBottom() const { return 28; }
  qreal rowHeight() const { return 44; }
  qreal timeWidth() const { return 62; }
  qreal rowInset() const { return 10; }
  qreal rowRadius() const { return 12; }
  qreal markWidth() const { return 3; }
  qreal markInset() const { return 10; }
  qreal pillPull() const { return -8; }
  qreal quietSpacing() const { return 8; }
  qreal bellSize() const { return 22; }
  // Taken from the shared quiet line rules instead of being written here, so the number of
  // skeleton rows has a single source. It is a count, given as qreal like the other numbers.
  qreal skeletonRows() const { return surfaces::reminders::RemindersQuietLine::skeletonRows; }
  // The colour and font getters are defined in the source file, which keeps the colour and type
  // scale headers out of this one.
  QColor primary() const;
  QColor secondary() const;
  QColor tertiary() const;
  QColor amber() const;
  QColor rowFill() const;
  QColor nextFill() const;
  QFont headingFont() const;
  QFont dayFont() const;
  QFont timeFont() const;
  QFont titleFont() const;
  QFont metaFont() const;
  QFont quietFont() const;
  // Styles, icons and motions go to QML as plain strings. The compiler cannot check them against
  // the names QML knows, so a rename has to be made on both sides.
  QString quietName() const { return QStringLiteral("quiet"); }
  QString secondaryToneName() const { return QStringLiteral("secondary"); }
  QString primaryToneName() const { return QStringLiteral("primary"); }
  QString skeletonKindName() const { return QStringLiteral("timedRows"); }
  QString bellName() const { return QStringLiteral("bell"); }
  QString chevronName() const { return QStringLiteral("chevron.right"); }
  qreal rowPadding() const { return 8; }
  qreal rowSpacing() const { return 8; }
  qreal textSpacing() const { return 3; }
  qreal titleLines() const { return 2; }
  qreal tagSize() const { return 11; }
  qreal stripInset() const { return 8; }
  qreal stripSpacing() const { return 2; }
  qreal doneSize() const { return 24; }
  qreal fadeWidth() const { return 24; }
  qreal hiddenWidth() const { return 96; }
  QColor rowRest() const;
  QColor rowLifted() const;
  QString laterTitle() const;
  QString liftMotion() const { return QStringLiteral("snappy"); }
  QString laterMotion() const { return QStringLiteral("quick"); }
  QString orderMotion() const { return QStringLiteral("gentle"); }
  qreal nextSpacing() const { return 6; }
  qreal nextHeaderSpacing() const { return 5; }
  qreal nextPaddingX() const { return 12; }
  qreal nextPaddingY() const { return 10; }
  qreal nextRadius() const { return 16; }
  qreal nextTitleLines() const { return 3; }
  qreal quoteLines() const { return 2; }
  qreal bellPoints() const { return 11; }
  qreal minimumSpace() const { return 8; }
  // Used twice: QML reads it as a property, and refresh() writes it into padTop and padBottom of
  // the lines. Changing it moves the day headings as well as the next card, since a heading that
  // is not first takes the same gap.
  qreal nextGap() const { return 8; }
  QColor blue() const;
  QColor nextHighlighted() const;
  QFont nextHeaderFont() const;
  QFont nextTitleFont() const;
  QString nextWord() const { return QStringLiteral("Next"); }
  QString semiboldName() const { return QStringLiteral("semibold"); }
  qreal detailSpacing() const { return 12; }
  // Separate from timeWidth(), which is 62: the detail row sets its time in detailTimeFont() and
  // not in timeFont(), so each width has to suit its own font.
  qreal detailTimeWidth() const { return 66; }
  qreal detailTextSpacing() const { return 4; }
  qreal detailPaddingX() const { return 14; }
  qreal detailPaddingY() const { return 12; }
  qreal detailRadius() const { return 14; }
  qreal detailGap() const { return 6; }
  qreal quoteDrop() const { return 2; }
  qreal timeDrop() const { return 1; }
  qreal sheetWidth() const { return 760; }
  qreal sheetMaxHeight() const { return 680; }
  qreal sheetFirstTop() const { return 8; }
  qreal sheetHeadingTop() const { return 16; }
  qreal sheetHeadingBottom() const { return 4; }
  qreal sheetQuietHeight() const { return 200; }
  qreal sheetLaterInset() const { return 8; }
  qreal sheetLineTop() const { return 4; }
  QColor hoverFill() const;
  QColor paneFill() const;
  QFont detailTimeFont() const;
  QFont detailTitleFont() const;
};

// The clock is held by reference and must outlive this object, and the context must carry an
// executor and a clock, which the constructor dereferences. The navigator is optional: without
// one, open() and seeAll() do nothing and no navigator focus is followed. Getters answer from the
// last refresh, so code that changes an input has to let a refresh run before it reads them.
class RemindersAgendaViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by RemindersEntry.")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString seeAllTitle READ seeAllTitle CONSTANT)
  Q_PROPERTY(bool showsSeeAll READ showsSeeAll NOTIFY changed)
  Q_PROPERTY(bool showsLine READ showsLine NOTIFY changed)
  Q_PROPERTY(QString lineText READ lineText NOTIFY changed)
  Q_PROPERTY(QString lineMood READ lineMood NOTIFY changed)
  Q_PROPERTY(QString lineButton READ lineButton NOTIFY changed)
  Q_PROPERTY(bool lineOffersFix READ lineOffersFix NOTIFY changed)
  Q_PROPERTY(bool showsLater READ showsLater NOTIFY changed)
  Q_PROPERTY(bool showsQuiet READ showsQuiet NOTIFY changed)
  Q_PROPERTY(bool showsAgenda READ showsAgenda NOTIFY changed)
  Q_PROPERTY(bool quietSkeleton READ quietSkeleton NOTIFY changed)
  Q_PROPERTY(bool quietEmpty READ quietEmpty NOTIFY changed)
  Q_PROPERTY(bool quietLine READ quietLine NOTIFY changed)
  Q_PROPERTY(bool quietFailure READ quietFailure NOTIFY changed)
  Q_PROPERTY(QString quietText READ quietText NOTIFY changed)
  Q_PROPERTY(QString retryTitle READ retryTitle CONSTANT)
  Q_PROPERTY(bool showsPill READ showsPill NOTIFY changed)
  Q_PROPERTY(QString pillText READ pillText NOTIFY changed)
  Q_PROPERTY(vorn::ui::RecordListModelBase* lines READ lines CONSTANT)
  Q_PROPERTY(vorn::ui::RemindersAgendaLook* look READ look CONSTANT)
  Q_PROPERTY(vorn::ui::LaterMenuModel* later READ later NOTIFY laterChanged)
  Q_PROPERTY(QVariantList order READ order NOTIFY changed)
  Q_PROPERTY(QVariant focusedRow READ focusedRow NOTIFY focusChanged)

 public:
  using Notices = surfaces::reminders::ReminderNotices;
  // listed: the loops the home shows as loop cards, whose check-back reminders the agenda leaves
  // out; followed, as the loops load and change after the agenda is made.
  RemindersAgendaViewModel(surfaces::reminders::RemindersContext context, design::DayClockReader& clock,
                           Notices::Sources notices, platform::AppActivation* activation,
                           Followed<std::set<std::string>> listed, QObject* parent = nullptr);
  // A fixed list left out (the full agenda, samples).
  RemindersAgendaViewModel(surfaces::reminders::RemindersContext context, design::DayClockReader& clock,
                           Notices::Sources notices, platform::AppActivation* activation,
                           std::set<std::string> listed, QObject* parent = nullptr);
  // Members go in reverse order of declaration: the scope first, then the later slot, which
  // detaches its card without calling back into this object.
  ~RemindersAgendaViewModel() override;

  QString title() const;
  QString seeAllTitle() const;
  bool showsSeeAll() const { return column_.seeAll; }
  // Tells QML whether there is a permission line at all; the text, mood and button getters below
  // describe the same optional.
  bool showsLine() const { return column_.line.has_value(); }
  QString lineText() const;
  QString lineMood() const;
  QString lineButton() const;
  // False both when there is no line and when the line has no button. The first test guards the
  // dereference in the second.
  bool lineOffersFix() const { return column_.line && column_.line->button; }
  // This and the next two getters compare one stored content value, so no two of them can be true
  // together and the menu, the quiet line and the agenda never overlap.
  bool showsLater() const { return column_.content == Content::laterMenu; }
  bool showsQuiet() const { return column_.content == Content::quietLine; }
  bool showsAgenda() const { return column_.content == Content::agenda; }
  bool quietSkeleton() const { return quiet_ == Quiet::skeleton; }
  bool quietEmpty() const { return quiet_ == Quiet::empty; }
  // True for each state but the skeleton, so it overlaps with the two more specific getters: after
  // a failure, quietLine and quietFailure are both true and quietEmpty is false.
  bool quietLine() const { return quiet_ != Quiet::skeleton; }
  bool quietFailure() const { return quiet_ == Quiet::failure; }
  QString quietText() const;
  QString retryTitle() const;
  // Lets QML tell a missing pill from its text, as pillText() gives an empty string when there is
  // none.
  bool showsPill() const { return column_.pill.has_value(); }
  QString pillText() const;
  // The model object is the same one for the life of the view model, which is why its property is
  // CONSTANT; a refresh publishes new records into it. The pointer stays owned here.
  RecordListModelBase* lines() { return lines_.get(); }
  // Points at a member of this object, so it must not be deleted or kept beyond the view model.
  RemindersAgendaLook* look() { return &look_; }

  // Null while no menu is open. A replaced or closed menu is deleted on a later turn of the event
  // loop, so bindings should follow laterChanged() and not hold on to the pointer.
  LaterMenuModel* later() const { return later_.menu(); }
  QVariantList order() const;
  // Follows focusChanged() and not changed(), so a refresh of the reminders does not by itself
  // make QML read the focus again.
  QVariant focusedRow() const;
  const surfaces::reminders::AgendaFocus& focus() const { return focus_; }

  Notices& notices() { return *notices_; }
  // Refers to the stored column, which refresh() overwrites in place. Copy whatever has to survive
  // the next change of the reminders.
  const surfaces::reminders::RemindersAgendaView::Column& column() const { return column_; }

  Q_INVOKABLE void open(const QString& reminderID);
  // Looks the reminder up in the current column and hands a copy to a task outside this object's
  // scope, so the close goes on if the column is destroyed meanwhile. An unknown id is ignored.
  Q_INVOKABLE void closeReminder(const QString& reminderID);
  Q_INVOKABLE void seeAll();
  Q_INVOKABLE void retry();
  // Passes on the shared notices, so a request that is still waiting keeps them alive after this
  // object has gone.
  Q_INVOKABLE void turnOnNotifications();
  // "Later" on a row or the next card: its later menu takes the agenda's place until a time is
  // chosen or it is cancelled; the row then gets the focus back on the next turn.
  Q_INVOKABLE void openLater(const QString& reminderID);
  // Does nothing when no menu is open. Otherwise it takes the same path as a cancel in the menu:
  // the list returns and the row is due to get the focus back.
  Q_INVOKABLE void closeLater();
  // A named action of a row: 0 the close word, 1 "Later".
  Q_INVOKABLE void act(const QString& reminderID, int index);
  // Keyboard focus: the row focus group's choice, and a row's own focus going.
  Q_INVOKABLE void setFocusedRow(const QVariant& id);
  // Receives the row's own report along with the currently focused row, so the report can be
  // weighed against the row that holds the focus now.
  Q_INVOKABLE void rowFocusChanged(const QString& reminderID, bool focused);

  // Puts the panel away after the settings were opened.
  std::function<void()> putAway = [] {};

 Q_SIGNALS:
  // Sent at the end of each refresh without comparing old and new state, so a handler must not
  // take it as proof that something differs.
  void changed();
  // Comes after changed() both when a menu opens and when it closes, so showsLater is already up
  // to date when the pointer is read again.
  void laterChanged();
  void focusChanged();

 private:
  using Content = surfaces::reminders::RemindersAgendaView::Content;
  using Quiet = surfaces::reminders::RemindersQuietLine::Shows;
  // Rebuilds everything that changed() covers. It must run after the later slot opens or closes,
  // since the content depends on whether a menu is open.
  void refresh();
  void navigatorFocused();
  void focusNextTurn(std::string id);
  // Searches the evaluated column and not the store, so a reminder that the column leaves out is
  // not found.
  std::optional<api::ReminderItem> find(const std::string& id) const;

  // Declared first because the notices and the later slot are built from it during construction.
  // Members are initialised in the order written here, so moving it down would hand them an unset
  // context.
  surfaces::reminders::RemindersContext context_;
  design::DayClockReader& clock_;
  Observable<std::set<std::string>> fixedListed_;
  // Read through the scope in refresh() along with the reminders, so the column is evaluated with
  // the set as it stands at that moment.
  Followed<std::set<std::string>> listed_;
  std::shared_ptr<Notices> notices_;  // shared with a turn-on still in flight
  surfaces::reminders::RemindersAgendaView::Column column_;
  // The start value is replaced before the constructor returns, as its last step is a refresh.
  Quiet quiet_ = Quiet::skeleton;
  std::unique_ptr<RecordListModel<AgendaLine>> lines_;
  RemindersAgendaLook look_;
  // Remembers the focused row and decides when the list and the navigator should follow each
  // other; both decisions also depend on whether a layer is open.
  surfaces::reminders::AgendaFocus focus_;
  // Its closed callback runs refresh(), which uses the column, the lines and the look, so it is
  // declared after them and destroyed before them.
  LaterSlot later_;
  // Last on purpose of order: it is destroyed first, while the members its callbacks use still
  // exist.
  ViewModelScope scope_;
};

}  // namespace vorn::ui
