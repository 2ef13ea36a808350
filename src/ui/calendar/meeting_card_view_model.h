/*
 * Exposes a meeting card to QML as read-only properties over one stored look, with invokables that
 * pass clicks to the card model or the host's actions. refresh() rebuilds look_ and emits
 * changed(); the getters of changing properties only convert parts of it, so they can be called in
 * any order. followCalendar() remembers the last calendar stamp and starts a new read when it
 * differs. Fixed texts and measures sit in a child object whose properties are constant. The clock
 * and the executor are referred to, not owned, so both must outlive the view model.
 */
#pragma once
// The view model of one meeting card: wraps the shared card model and words everything the card
// shows from the card's look rules at the day clock's time. The first read runs in this view
// model's scope; reads started by a reload of the meeting's day, the answers and the copy run on
// the main executor outside it, holding the card model, so closing the card never drops an answer.
//
//   MeetingCardViewModel card(model, dayClock, executor, {.onAsk = ask, .onClose = close, ...});

#include <QColor>
#include <QEasingCurve>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "design/day_clock_reader.h"
#include "runtime/executor.h"
#include "surfaces/calendar/meeting_card_look.h"
#include "surfaces/calendar/meeting_card_model.h"
#include "ui/bridge/view_model_scope.h"

namespace vorn::ui {

// The card's fixed words, symbols and measures.
class MeetingCardWords : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("part of a meeting card")
  Q_PROPERTY(QString emptySymbol READ emptySymbol CONSTANT)
  Q_PROPERTY(QString cancelledText READ cancelledText CONSTANT)
  Q_PROPERTY(QString cancelledSymbol READ cancelledSymbol CONSTANT)
  Q_PROPERTY(QString goingTitle READ goingTitle CONSTANT)
  Q_PROPERTY(QString noteTitle READ noteTitle CONSTANT)
  Q_PROPERTY(QString foundInTitle READ foundInTitle CONSTANT)
  Q_PROPERTY(QString foundInWord READ foundInWord CONSTANT)
  Q_PROPERTY(QString askTitle READ askTitle CONSTANT)
  Q_PROPERTY(QString askSymbol READ askSymbol CONSTANT)
  Q_PROPERTY(QString joinTitle READ joinTitle CONSTANT)
  Q_PROPERTY(QString joinSymbol READ joinSymbol CONSTANT)
  Q_PROPERTY(QString thisOne READ thisOne CONSTANT)
  Q_PROPERTY(QString wholeSeries READ wholeSeries CONSTANT)
  Q_PROPERTY(QString cancel READ cancel CONSTANT)
  Q_PROPERTY(QString quiet READ quiet CONSTANT)
  Q_PROPERTY(QString primary READ primary CONSTANT)
  Q_PROPERTY(QString secondary READ secondary CONSTANT)
  Q_PROPERTY(QString dueNow READ dueNow CONSTANT)
  Q_PROPERTY(QString error READ error CONSTANT)
  Q_PROPERTY(qreal width READ width CONSTANT)
  Q_PROPERTY(qreal emptyHeight READ emptyHeight CONSTANT)
  Q_PROPERTY(qreal bodySpacing READ bodySpacing CONSTANT)
  Q_PROPERTY(qreal headingSpacing READ headingSpacing CONSTANT)
  Q_PROPERTY(qreal sectionSpacing READ sectionSpacing CONSTANT)
  Q_PROPERTY(qreal rowSpacing READ rowSpacing CONSTANT)
  Q_PROPERTY(qreal inset READ inset CONSTANT)
  Q_PROPERTY(qreal noteInset READ noteInset CONSTANT)
  Q_PROPERTY(qreal iconSize READ iconSize CONSTANT)
  Q_PROPERTY(qreal dotSize READ dotSize CONSTANT)
  Q_PROPERTY(qreal dotFrame READ dotFrame CONSTANT)
  Q_PROPERTY(int noteLines READ noteLines CONSTANT)
  Q_PROPERTY(qreal sweepBand READ sweepBand CONSTANT)
  Q_PROPERTY(qreal sweepMiddle READ sweepMiddle CONSTANT)
  Q_PROPERTY(QColor sweepLight READ sweepLight CONSTANT)
  Q_PROPERTY(QColor sweepClear READ sweepClear CONSTANT)
  Q_PROPERTY(int sweepMillis READ sweepMillis CONSTANT)
  Q_PROPERTY(QEasingCurve sweepEasing READ sweepEasing CONSTANT)
  Q_PROPERTY(qreal pulseSoftest READ pulseSoftest CONSTANT)

 public:
  // The object holds no data, so its properties can be CONSTANT. A value that came to depend on
  // state would need a notify signal, or bindings would keep showing the old one.
  explicit MeetingCardWords(QObject* parent = nullptr) : QObject(parent) {}
  QString emptySymbol() const { return QStringLiteral("calendar"); }
  // This text and askTitle() come from the shared card rules as UTF-8; the other words are spelled
  // out here.
  QString cancelledText() const { return QString::fromUtf8(surfaces::calendar::meeting_card::cancelledText); }
  QString cancelledSymbol() const { return QStringLiteral("calendar.badge.minus"); }
  QString goingTitle() const { return QStringLiteral("Going?"); }
  QString noteTitle() const { return QStringLiteral("Note"); }
  QString foundInTitle() const { return QStringLiteral("Found in"); }
  // The word is fixed: showsFoundIn() decides whether the source is shown, not which one is named.
  QString foundInWord() const { return QStringLiteral("WhatsApp"); }
  QString askTitle() const { return QString::fromUtf8(surfaces::calendar::meeting_card::askTitle); }
  QString askSymbol() const { return QStringLiteral("sparkles"); }
  QString joinTitle() const { return QStringLiteral("Join"); }
  QString joinSymbol() const { return QStringLiteral("video"); }
  QString thisOne() const { return QStringLiteral("This one"); }
  QString wholeSeries() const { return QStringLiteral("Whole series"); }
  QString cancel() const { return QStringLiteral("Cancel"); }
  // The five strings from here to error() equal values the view model returns: quiet and primary
  // from joinVariant(), primary and secondary as the tone in answers(), dueNow from joinMeaning(),
  // error from noteKind(). A changed spelling has to be made in both places, or a comparison
  // between them fails silently.
  QString quiet() const { return QStringLiteral("quiet"); }
  QString primary() const { return QStringLiteral("primary"); }
  QString secondary() const { return QStringLiteral("secondary"); }
  QString dueNow() const { return QStringLiteral("dueNow"); }
  QString error() const { return QStringLiteral("error"); }
  qreal width() const { return 520; }
  qreal emptyHeight() const { return 140; }
  qreal bodySpacing() const { return 16; }
  qreal headingSpacing() const { return 4; }
  qreal sectionSpacing() const { return 4; }
  qreal rowSpacing() const { return 6; }
  qreal inset() const { return 10; }
  qreal noteInset() const { return 6; }
  qreal iconSize() const { return 11; }
  qreal dotSize() const { return 7; }
  // Equal to iconSize(), so a dot can take the same room as an icon. Centred in it, the dot has
  // (11 - 7) / 2 = 2 left on each side.
  qreal dotFrame() const { return 11; }
  int noteLines() const { return 8; }
  qreal sweepBand() const { return 0.4; }
  qreal sweepMiddle() const { return 0.5; }
  // White at 0.6 alpha. sweepClear() is the same white at alpha 0, so a blend between the two
  // changes the opacity and not the hue.
  QColor sweepLight() const { return QColor::fromRgbF(1, 1, 1, 0.6f); }
  QColor sweepClear() const { return QColor::fromRgbF(1, 1, 1, 0); }
  int sweepMillis() const { return 1400; }
  // InOutQuad speeds up to the halfway point and slows down after it, so the movement has no
  // abrupt start or stop.
  QEasingCurve sweepEasing() const { return QEasingCurve(QEasingCurve::InOutQuad); }
  qreal pulseSoftest() const { return 0.55; }
};

// All properties but showsAsk and words share the changed() signal, so one refresh makes QML
// evaluate their bindings again, and the answers and guests lists are built anew for each read.
// Getters should therefore stay cheap and free of side effects.
class MeetingCardViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the meetings entry for a meeting card layer")
  Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
  Q_PROPERTY(bool showsEmpty READ showsEmpty NOTIFY changed)
  Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY changed)
  Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY changed)
  Q_PROPERTY(QString title READ title NOTIFY changed)
  Q_PROPERTY(QString timeLine READ timeLine NOTIFY changed)
  Q_PROPERTY(bool struck READ struck NOTIFY changed)
  Q_PROPERTY(bool showsCountdown READ showsCountdown NOTIFY changed)
  Q_PROPERTY(QString countdown READ countdown NOTIFY changed)
  Q_PROPERTY(bool pulse READ pulse NOTIFY changed)
  Q_PROPERTY(bool showsPlace READ showsPlace NOTIFY changed)
  Q_PROPERTY(QString placeSymbol READ placeSymbol NOTIFY changed)
  Q_PROPERTY(QString place READ place NOTIFY changed)
  Q_PROPERTY(bool showsCalendar READ showsCalendar NOTIFY changed)
  Q_PROPERTY(QString calendarWords READ calendarWords NOTIFY changed)
  Q_PROPERTY(int calendarColor READ calendarColor NOTIFY changed)
  Q_PROPERTY(QString calendarReading READ calendarReading NOTIFY changed)
  Q_PROPERTY(bool cancelled READ cancelled NOTIFY changed)
  Q_PROPERTY(bool showsJoin READ showsJoin NOTIFY changed)
  Q_PROPERTY(bool joinProminent READ joinProminent NOTIFY changed)
  Q_PROPERTY(QString joinVariant READ joinVariant NOTIFY changed)
  Q_PROPERTY(QString joinMeaning READ joinMeaning NOTIFY changed)
  Q_PROPERTY(QString copyTitle READ copyTitle NOTIFY changed)
  Q_PROPERTY(QString copySymbol READ copySymbol NOTIFY changed)
  Q_PROPERTY(bool showsGoing READ showsGoing NOTIFY changed)
  Q_PROPERTY(QVariantList answers READ answers NOTIFY changed)
  // The chosen answer (-1: none), the choice's place for the arrows.
  Q_PROPERTY(int answerIndex READ answerIndex NOTIFY changed)
  Q_PROPERTY(QString noteKind READ noteKind NOTIFY changed)
  Q_PROPERTY(bool notePlain READ notePlain NOTIFY changed)
  Q_PROPERTY(bool noteScope READ noteScope NOTIFY changed)
  Q_PROPERTY(bool noteError READ noteError NOTIFY changed)
  Q_PROPERTY(QString answerNote READ answerNote NOTIFY changed)
  Q_PROPERTY(QString noteAction READ noteAction NOTIFY changed)
  Q_PROPERTY(QString guestsTitle READ guestsTitle NOTIFY changed)
  Q_PROPERTY(bool showsPlaceholder READ showsPlaceholder NOTIFY changed)
  Q_PROPERTY(QString placeholder READ placeholder NOTIFY changed)
  Q_PROPERTY(bool sweep READ sweep NOTIFY changed)
  Q_PROPERTY(QVariantList guests READ guests NOTIFY changed)
  Q_PROPERTY(bool showsMore READ showsMore NOTIFY changed)
  Q_PROPERTY(QString moreTitle READ moreTitle NOTIFY changed)
  Q_PROPERTY(bool showsNote READ showsNote NOTIFY changed)
  Q_PROPERTY(QString note READ note NOTIFY changed)
  Q_PROPERTY(bool showsFoundIn READ showsFoundIn NOTIFY changed)
  Q_PROPERTY(bool showsAsk READ showsAsk CONSTANT)
  Q_PROPERTY(vorn::ui::MeetingCardWords* words READ words CONSTANT)

 public:
  // Any of the four may be empty. Each is tested before it is called, since calling an empty
  // std::function throws std::bad_function_call. A host that sets openLink but not putAway still
  // gets its link opened.
  struct Actions {
    // The event is passed by reference for the length of the call, so a callback that needs it
    // later has to take a copy.
    std::function<void(const api::CalendarEvent&)> onAsk;  // empty: no ask button
    std::function<void()> onClose;
    std::function<void(const std::string&)> openLink;
    std::function<void()> putAway;
  };

  // The card must not be null, as the constructor uses it at once. The first read is also started
  // there, so the executor must be ready to take work by then.
  MeetingCardViewModel(std::shared_ptr<surfaces::calendar::MeetingCardModel> card, design::DayClockReader& clock,
                       Executor& executor, Actions actions, QObject* parent = nullptr);
  ~MeetingCardViewModel() override;

  // The reference stays valid as long as the view model, but refresh() replaces what it refers to,
  // so copy any part that has to last.
  const surfaces::calendar::MeetingCardLook& look() const { return look_; }
  surfaces::calendar::MeetingCardModel& model() const { return *card_; }

  // Only the event body counts as loaded, so showsEmpty() is true both while the meeting is being
  // read and when it was not found.
  bool loaded() const { return look_.body == surfaces::calendar::MeetingCardBody::event; }
  bool showsEmpty() const { return !loaded(); }
  QString emptyTitle() const;
  QString emptyMessage() const;
  QString title() const;
  QString timeLine() const { return q(look_.heading.time); }
  bool struck() const { return look_.heading.struck; }
  // The same pairing recurs below: one getter tells whether an optional is set, the other falls
  // back to an empty string. A binding evaluated while its item is hidden thus never reads an
  // unset optional. With no countdown, showsCountdown() is false and countdown() is empty.
  bool showsCountdown() const { return look_.heading.countdown.has_value(); }
  QString countdown() const { return q(look_.heading.countdown.value_or("")); }
  bool pulse() const { return look_.heading.pulse; }
  bool showsPlace() const { return look_.heading.place.has_value(); }
  QString placeSymbol() const { return q(look_.heading.placeSymbol.value_or("")); }
  QString place() const { return q(look_.heading.place.value_or("")); }
  bool showsCalendar() const { return look_.heading.calendarWords.has_value(); }
  QString calendarWords() const { return q(look_.heading.calendarWords.value_or("")); }
  int calendarColor() const { return look_.heading.calendarColor; }
  QString calendarReading() const { return q(look_.heading.calendarReading.value_or("")); }
  bool cancelled() const { return look_.cancelled; }
  bool showsJoin() const { return look_.join.has_value(); }
  // Also false when there is no join link; joinVariant() then still answers quiet and
  // joinMeaning() vorn, so showsJoin() is the one to ask whether a button belongs on the card.
  bool joinProminent() const { return look_.join && look_.join->prominent; }
  QString joinVariant() const;
  QString joinMeaning() const { return joinProminent() ? QStringLiteral("dueNow") : QStringLiteral("vorn"); }
  QString copyTitle() const { return q(look_.copyTitle); }
  QString copySymbol() const { return q(look_.copySymbol); }
  bool showsGoing() const { return look_.going; }
  QVariantList answers() const;
  int answerIndex() const;
  QString noteKind() const;
  // These three split noteKind() into booleans, so a binding can test the kind without comparing
  // strings.
  bool notePlain() const { return look_.note.kind == surfaces::calendar::AnswerNote::Kind::plain; }
  bool noteScope() const { return look_.note.kind == surfaces::calendar::AnswerNote::Kind::scope; }
  bool noteError() const { return look_.note.kind == surfaces::calendar::AnswerNote::Kind::error; }
  QString answerNote() const { return q(look_.note.text); }
  QString noteAction() const { return q(look_.note.action.value_or("")); }
  QString guestsTitle() const { return q(look_.guestsTitle); }
  bool showsPlaceholder() const { return look_.guests.placeholder.has_value(); }
  QString placeholder() const { return q(look_.guests.placeholder.value_or("")); }
  bool sweep() const { return look_.guests.sweep; }
  QVariantList guests() const;
  bool showsMore() const { return look_.guests.more.has_value(); }
  QString moreTitle() const { return q(look_.guests.more.value_or("")); }
  bool showsNote() const { return look_.noteText.has_value(); }
  QString note() const { return q(look_.noteText.value_or("")); }
  bool showsFoundIn() const { return look_.foundIn; }
  // actions_ is set in the constructor and not changed afterwards, which is what allows the
  // property to be CONSTANT.
  bool showsAsk() const { return static_cast<bool>(actions_.onAsk); }
  MeetingCardWords* words() const { return words_; }

  Q_INVOKABLE void answer(int index);
  Q_INVOKABLE void thisOne();
  Q_INVOKABLE void wholeSeries();
  Q_INVOKABLE void cancelScope();
  // "Try again" or "Check again", by the note shown.
  Q_INVOKABLE void noteActionClicked();
  // Goes one way: nothing in this view model sets the flag back to false.
  Q_INVOKABLE void showMore();
  Q_INVOKABLE void copyLink();
  // Opens the join link, then puts the panel away.
  Q_INVOKABLE void join();
  // Does nothing until the event has been read, even though showsAsk() can be true before that.
  Q_INVOKABLE void ask();
  Q_INVOKABLE void close();

 Q_SIGNALS:
  // Emitted by refresh() after look_ has been replaced, so a slot that reads the properties gets
  // the new values.
  void changed();

 private:
  static QString q(const std::string& text) { return QString::fromStdString(text); }
  void refresh();
  void followCalendar();

  // Declared first among the members and so destroyed last, after the scope and the connection
  // whose callbacks use it.
  std::shared_ptr<surfaces::calendar::MeetingCardModel> card_;
  design::DayClockReader& clock_;
  Executor& executor_;
  Actions actions_;
  // Replaced as a whole by refresh() and never patched in place, so the properties read after one
  // changed() belong to the same state.
  surfaces::calendar::MeetingCardLook look_;
  // The outer optional is unset until followCalendar() first runs, which tells no stamp yet from
  // an empty list. Lists are compared whole, so a different length, a different instant, or an
  // instant that appears or goes makes a new stamp: from {unset} to {5} is a change, from {5} to
  // {5} is not.
  std::optional<std::vector<std::optional<state::Instant>>> stamp_;
  // A QObject child of this view model, which deletes it; it needs no delete of its own.
  MeetingCardWords* words_;
  Connection days_;
  // Declared last so that it is destroyed first: its callbacks capture this and use look_, stamp_
  // and card_, which must still exist while a callback can run.
  ViewModelScope scope_;
};

}  // namespace vorn::ui
