#pragma once
// The view model of one reminder card: wraps the shared card model, looks its reminder up in the
// store at every change (never holding a copy), and words the when block, the stage, the tray,
// the actions row, the More menu and the three editors from the card rules. The load runs in
// this view model's scope and ends with it; every button and key action runs on the main
// executor outside it, holding the card model, so closing the card never cancels a close, move,
// reply or edit. The card model's onFinished is close(), bound weakly.
//
//   ReminderCardViewModel card(model, dayClock, executor, [&] { navigator.close(layer); }, &histories);
//
// With a history entry, a reminder with a quoted message gets its chat's history for the stage,
// made once the reminder is known and kept while the card lives.

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

#include "design/day_clock_reader.h"
#include "runtime/executor.h"
#include "surfaces/reminders/reminder_card_model.h"
#include "surfaces/reminders/reminder_card_rules.h"
#include "ui/bridge/view_model_scope.h"
#include "ui/history/history_entry.h"
#include "ui/history/item_history_view_model.h"
#include "ui/reminders/later_menu_model.h"

class QKeyEvent;

namespace vorn::ui {

class ReminderCardViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the reminders entry for a card layer")
  Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
  Q_PROPERTY(bool showsEmpty READ showsEmpty NOTIFY changed)
  Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY changed)
  Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY changed)
  Q_PROPERTY(QString emptySymbol READ emptySymbol NOTIFY changed)
  Q_PROPERTY(QString title READ title NOTIFY changed)
  Q_PROPERTY(QString whenSymbol READ whenSymbol NOTIFY changed)
  Q_PROPERTY(QColor whenIconColor READ whenIconColor NOTIFY changed)
  Q_PROPERTY(bool showsNote READ showsNote NOTIFY changed)
  Q_PROPERTY(QString note READ note NOTIFY changed)
  Q_PROPERTY(bool showsMissedWords READ showsMissedWords NOTIFY changed)
  Q_PROPERTY(QString missedWords READ missedWords CONSTANT)
  Q_PROPERTY(bool showsWhenTime READ showsWhenTime NOTIFY changed)
  Q_PROPERTY(QDateTime whenTime READ whenTime NOTIFY changed)
  Q_PROPERTY(QString whenStyle READ whenStyle NOTIFY changed)
  Q_PROPERTY(QString whenMeaning READ whenMeaning NOTIFY changed)
  Q_PROPERTY(QString secondLine READ secondLine NOTIFY changed)
  Q_PROPERTY(QString whenLabel READ whenLabel NOTIFY changed)
  Q_PROPERTY(bool showsStage READ showsStage NOTIFY changed)
  Q_PROPERTY(bool hasMessage READ hasMessage NOTIFY changed)
  Q_PROPERTY(QVariantMap stage READ stage NOTIFY changed)
  Q_PROPERTY(bool offersFace READ offersFace NOTIFY changed)
  Q_PROPERTY(bool composing READ composing NOTIFY changed)
  Q_PROPERTY(bool showsActions READ showsActions NOTIFY changed)
  Q_PROPERTY(bool showsClosedActions READ showsClosedActions NOTIFY changed)
  Q_PROPERTY(bool showsLater READ showsLater NOTIFY changed)
  Q_PROPERTY(bool showsCompose READ showsCompose NOTIFY changed)
  Q_PROPERTY(bool showsEdit READ showsEdit NOTIFY changed)
  Q_PROPERTY(bool escapeOffered READ escapeOffered NOTIFY changed)
  Q_PROPERTY(bool takesFocus READ takesFocus CONSTANT)
  Q_PROPERTY(bool busy READ busy NOTIFY changed)
  Q_PROPERTY(bool idle READ idle NOTIFY changed)
  Q_PROPERTY(QVariantList leads READ leads NOTIFY changed)
  Q_PROPERTY(QVariantList moreItems READ moreItems CONSTANT)
  Q_PROPERTY(vorn::ui::LaterMenuModel* later READ later CONSTANT)
  Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY changed)
  Q_PROPERTY(bool quote READ quote WRITE setQuote NOTIFY changed)
  Q_PROPERTY(QString replyPlaceholder READ replyPlaceholder NOTIFY changed)
  Q_PROPERTY(QString replyLabel READ replyLabel NOTIFY changed)
  Q_PROPERTY(bool showsReplyToggle READ showsReplyToggle NOTIFY changed)
  Q_PROPERTY(bool canSend READ canSend NOTIFY changed)
  Q_PROPERTY(QString editTitle READ editTitle WRITE setEditTitle NOTIFY changed)
  Q_PROPERTY(QString editWords READ editWords WRITE setEditWords NOTIFY changed)
  Q_PROPERTY(QString editReading READ editReading NOTIFY changed)
  Q_PROPERTY(bool showsWhat READ showsWhat NOTIFY changed)
  Q_PROPERTY(bool focusesWhen READ focusesWhen NOTIFY changed)
  Q_PROPERTY(bool hasRefusal READ hasRefusal NOTIFY changed)
  Q_PROPERTY(QString refusal READ refusal NOTIFY changed)
  Q_PROPERTY(bool canSave READ canSave NOTIFY changed)
  Q_PROPERTY(QVariantMap words READ words CONSTANT)
  Q_PROPERTY(QVariantMap metrics READ metrics CONSTANT)
  Q_PROPERTY(vorn::ui::ItemHistoryViewModel* history READ history NOTIFY historyChanged)
  Q_PROPERTY(bool hasHistory READ hasHistory NOTIFY historyChanged)
  Q_PROPERTY(bool showsSource READ showsSource NOTIFY changed)

 public:
  using Card = surfaces::reminders::ReminderCardModel;

  ReminderCardViewModel(std::shared_ptr<Card> card, design::DayClockReader& clock, Executor& executor,
                        std::function<void()> onClose = {}, HistoryEntry* histories = nullptr,
                        QObject* parent = nullptr);
  ~ReminderCardViewModel() override;

  Card& card() { return *card_; }

  bool loaded() const { return reminder_.has_value(); }
  bool showsEmpty() const { return !loaded(); }
  QString emptyTitle() const;
  QString emptyMessage() const;
  QString emptySymbol() const;
  QString title() const;
  QString whenSymbol() const;
  QColor whenIconColor() const;
  bool showsNote() const;
  QString note() const;
  bool showsMissedWords() const;
  QString missedWords() const { return QStringLiteral("You missed this"); }
  bool showsWhenTime() const;
  QDateTime whenTime() const;
  QString whenStyle() const;
  QString whenMeaning() const;
  QString secondLine() const;
  QString whenLabel() const;
  bool showsStage() const;
  bool hasMessage() const;
  QVariantMap stage() const;
  bool offersFace() const;
  bool composing() const { return mode() == Card::Mode::compose; }
  bool showsActions() const { return tray(surfaces::reminders::ReminderCardRules::Tray::actions); }
  bool showsClosedActions() const { return tray(surfaces::reminders::ReminderCardRules::Tray::closedActions); }
  bool showsLater() const { return tray(surfaces::reminders::ReminderCardRules::Tray::later); }
  bool showsCompose() const { return tray(surfaces::reminders::ReminderCardRules::Tray::compose); }
  bool showsEdit() const { return tray(surfaces::reminders::ReminderCardRules::Tray::edit); }
  bool escapeOffered() const;
  bool takesFocus() const { return startedInActions_; }
  bool busy() const { return card_->isBusy(); }
  bool idle() const { return !busy(); }
  QVariantList leads() const;
  QVariantList moreItems() const;
  LaterMenuModel* later() { return &later_; }
  QString message() const;
  void setMessage(const QString& message);
  bool quote() const { return scope_.read(card_->quote); }
  void setQuote(bool quote) { card_->quote = quote; }
  QString replyPlaceholder() const;
  QString replyLabel() const;
  bool showsReplyToggle() const;
  bool canSend() const { return scope_.read(card_->canSend); }
  QString editTitle() const;
  void setEditTitle(const QString& title);
  QString editWords() const;
  void setEditWords(const QString& words);
  QString editReading() const;
  bool showsWhat() const;
  bool focusesWhen() const { return !showsWhat(); }
  bool hasRefusal() const { return scope_.read(card_->refusal).has_value(); }
  QString refusal() const;
  bool canSave() const;
  QVariantMap words() const;
  QVariantMap metrics() const;
  ItemHistoryViewModel* history() const { return history_.get(); }
  bool hasHistory() const { return history_ != nullptr; }
  // The stage shows the whole conversation instead of the message alone; the stage flips it.
  bool showsSource() const { return showsSource_; }
  // Who the mention faces of the history are, from the context's owner and faces.
  surfaces::items::MentionPeople mentionPeople() const;

  // The close button and the card model's onFinished: releases the draft flag while composing,
  // then closes the layer (without one, the topmost card of the reminder).
  Q_INVOKABLE void close();
  Q_INVOKABLE void lead(int index);
  Q_INVOKABLE void showLater();
  Q_INVOKABLE void showActions();
  Q_INVOKABLE void more(const QString& id);
  Q_INVOKABLE void report();
  Q_INVOKABLE void reopen();
  Q_INVOKABLE void openFace();
  Q_INVOKABLE void send();
  Q_INVOKABLE void save();
  // The stage's toggle.
  Q_INVOKABLE void showSource(bool shows);
  // Escape offered to the card while a step other than the actions row is shown.
  Q_INVOKABLE void escape();
  // D and L; true when taken.
  bool key(const QKeyEvent& event);

 Q_SIGNALS:
  void changed();
  void historyChanged();

 private:
  Card::Mode mode() const { return scope_.read(card_->mode); }
  bool tray(surfaces::reminders::ReminderCardRules::Tray which) const;
  void refresh();
  std::optional<api::ReminderItem> readReminder() const;
  void makeHistory();
  void closeWith(surfaces::reminders::ReminderRules::Close close);
  surfaces::reminders::RemindersContext::Face face() const;

  std::shared_ptr<Card> card_;
  design::DayClockReader& clock_;
  Executor& executor_;
  std::function<void()> onClose_;
  bool startedInActions_ = false;  // opened in its actions row
  std::optional<api::ReminderItem> reminder_;
  LaterMenuModel later_;
  HistoryEntry* histories_;
  std::unique_ptr<ItemHistoryViewModel> history_;
  bool showsSource_ = false;
  ViewModelScope scope_;
};

}  // namespace vorn::ui
