/*
 * Turns the state of one card model into values that QML can bind to: booleans, strings, maps and
 * lists. The inline getters keep no copy; they ask the model at each read, so a view is only as
 * fresh as its last signal. Nearly all properties share the signal changed, while the later menu
 * and the history have signals of their own, being objects that come and go. Input arrives through
 * the invokable methods and the few writable properties. A second, small class watches another
 * item's events and points at a card without owning it.
 */
#pragma once
// The view model of one loop card: wraps the card model and words what the card's views show
// (header, subtitle, bundle parts, stage and reply, slot picker, booking line, status line,
// action row, later menu, detail lines, the gone card). The card model's reads end with this
// view model; its actions do not. Made by the items entry for the card layer.
//
//   ItemCardView { card: items.cardFor(page, loopID, "view") }

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "design/day_clock_reader.h"
#include "surfaces/items/item_card_model.h"
#include "ui/bridge/filtered_item.h"
#include "ui/bridge/view_model_scope.h"
#include "ui/history/history_entry.h"
#include "ui/history/item_history_view_model.h"
#include "ui/reminders/later_menu_model.h"

// A forward declaration is enough here, since key() only takes the event by reference; code that
// looks inside it needs the full header.
class QKeyEvent;

namespace vorn::ui {

class ItemCardViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the items entry for a card layer")
  Q_PROPERTY(bool gone READ gone NOTIFY changed)
  Q_PROPERTY(QString title READ title NOTIFY changed)
  Q_PROPERTY(QString personName READ personName NOTIFY changed)
  Q_PROPERTY(QString personPhoto READ personPhoto NOTIFY changed)
  Q_PROPERTY(QVariantMap subtitle READ subtitle NOTIFY changed)
  Q_PROPERTY(QVariantList detailLines READ detailLines NOTIFY changed)
  Q_PROPERTY(bool showsDetails READ showsDetails NOTIFY changed)
  Q_PROPERTY(bool hasBundle READ hasBundle NOTIFY changed)
  Q_PROPERTY(QVariantList parts READ parts NOTIFY changed)
  Q_PROPERTY(QString partsLabel READ partsLabel NOTIFY changed)
  Q_PROPERTY(bool showsStage READ showsStage NOTIFY changed)
  Q_PROPERTY(bool hasMessage READ hasMessage NOTIFY changed)
  Q_PROPERTY(QVariantMap stage READ stage NOTIFY changed)
  Q_PROPERTY(bool offersFace READ offersFace NOTIFY changed)
  Q_PROPERTY(bool replying READ replying NOTIFY changed)
  Q_PROPERTY(bool showsSource READ showsSource WRITE setShowsSource NOTIFY changed)
  Q_PROPERTY(bool showsEditor READ showsEditor NOTIFY changed)
  Q_PROPERTY(bool showsSentBubble READ showsSentBubble NOTIFY changed)
  Q_PROPERTY(QString sentText READ sentText NOTIFY changed)
  Q_PROPERTY(bool sentMarked READ sentMarked NOTIFY changed)
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed)
  Q_PROPERTY(bool quote READ quote WRITE setQuote NOTIFY changed)
  Q_PROPERTY(QString replyPlaceholder READ replyPlaceholder NOTIFY changed)
  Q_PROPERTY(QString replyLabel READ replyLabel NOTIFY changed)
  Q_PROPERTY(bool showsReplyToggle READ showsReplyToggle NOTIFY changed)
  Q_PROPERTY(QString whose READ whose NOTIFY changed)
  Q_PROPERTY(bool showsUseVornsDraft READ showsUseVornsDraft NOTIFY changed)
  Q_PROPERTY(bool draftFocused READ draftFocused NOTIFY changed)
  Q_PROPERTY(bool showsSlotPicker READ showsSlotPicker NOTIFY changed)
  Q_PROPERTY(QString slotsState READ slotsState NOTIFY changed)
  Q_PROPERTY(QVariantList chips READ chips NOTIFY changed)
  Q_PROPERTY(int chipCount READ chipCount NOTIFY changed)
  // The chosen chip (-1: none), the choice's place for the arrows.
  Q_PROPERTY(int chosenChip READ chosenChip NOTIFY changed)
  Q_PROPERTY(QString noSlotsText READ noSlotsText NOTIFY changed)
  Q_PROPERTY(QString noSlotsButton READ noSlotsButton NOTIFY changed)
  Q_PROPERTY(bool offersNoSlotsButton READ offersNoSlotsButton NOTIFY changed)
  Q_PROPERTY(QString proposalID READ proposalID NOTIFY changed)
  Q_PROPERTY(bool hasProposal READ hasProposal NOTIFY changed)
  Q_PROPERTY(QVariantMap bookingLine READ bookingLine NOTIFY changed)
  Q_PROPERTY(QVariantMap status READ status NOTIFY changed)
  Q_PROPERTY(bool showsActionRow READ showsActionRow NOTIFY changed)
  Q_PROPERTY(bool showsMore READ showsMore NOTIFY changed)
  Q_PROPERTY(QVariantList menu READ menu NOTIFY changed)
  Q_PROPERTY(bool showsReport READ showsReport NOTIFY changed)
  Q_PROPERTY(bool busy READ busy NOTIFY changed)
  Q_PROPERTY(bool idle READ idle NOTIFY changed)
  Q_PROPERTY(bool hasQuiet READ hasQuiet NOTIFY changed)
  Q_PROPERTY(QVariantMap quiet READ quiet NOTIFY changed)
  Q_PROPERTY(QVariantList leads READ leads NOTIFY changed)
  Q_PROPERTY(bool showsLater READ showsLater NOTIFY changed)
  Q_PROPERTY(vorn::ui::LaterMenuModel* later READ later NOTIFY laterChanged)
  Q_PROPERTY(vorn::ui::ItemHistoryViewModel* history READ history NOTIFY historyChanged)
  Q_PROPERTY(bool hasHistory READ hasHistory NOTIFY historyChanged)
  Q_PROPERTY(QVariantMap words READ words CONSTANT)
  Q_PROPERTY(QVariantMap metrics READ metrics CONSTANT)

 public:
  using Card = surfaces::items::ItemCardModel;

  // The card must not be null: the inline getters dereference it without a test. The executor is
  // kept by reference and has to outlive this object. Histories and dayClock may both be null and
  // are not owned, so whoever passes them keeps them alive for as long as the view model uses
  // them.
  ItemCardViewModel(std::unique_ptr<Card> card, Executor& executor, HistoryEntry* histories = nullptr,
                    design::DayClockReader* dayClock = nullptr, QObject* parent = nullptr);
  ~ItemCardViewModel() override;

  // Lends the wrapped model itself; the reference is good only while this view model lives,
  // because card_ is its sole owner.
  Card& card() { return *card_; }

  // Many getters below test this first, so once the loop is gone they answer false whatever the
  // model still holds, and the parts bound to them drop out together. A new getter for a part that
  // must vanish with the loop needs the same test.
  bool gone() const { return card_->gone(); }
  QString title() const;
  QString personName() const;
  QString personPhoto() const;
  QVariantMap subtitle() const;
  QVariantList detailLines() const;
  // An empty list of lines counts as nothing to show, so the views need no length check of their
  // own.
  bool showsDetails() const { return !gone() && !card_->detailLines().empty(); }
  bool hasBundle() const { return !gone() && card_->bundle().has_value(); }
  QVariantList parts() const;
  QString partsLabel() const;
  bool showsStage() const { return !gone() && card_->showsStage(); }
  bool hasMessage() const { return !gone() && card_->quoted().has_value(); }
  QVariantMap stage() const;
  bool offersFace() const { return !gone() && card_->faceContact().has_value(); }
  bool replying() const { return !gone() && card_->replying(); }
  bool showsSource() const { return !gone() && card_->showsSource(); }
  // The setter goes straight to the model with no test of gone(), while the getter reads false on
  // a gone card. A written true may therefore read back as false.
  void setShowsSource(bool shows) { card_->setShowsSource(shows); }
  // The editor and the sent bubble exclude each other through inFlight(). With a draft showing and
  // a send in flight, the editor is false and the bubble true; when the flight ends the bubble
  // turns false, and the editor returns only if showsDraft() still holds. Changing one test
  // without the other could show both or neither.
  bool showsEditor() const { return !gone() && !card_->inFlight() && card_->showsDraft(); }
  bool showsSentBubble() const { return !gone() && card_->inFlight(); }
  QString sentText() const;
  bool sentMarked() const;
  QString text() const;
  void setText(const QString& text);
  bool quote() const { return !gone() && card_->quote(); }
  void setQuote(bool quote) { card_->setQuote(quote); }
  QString replyPlaceholder() const;
  QString replyLabel() const;
  // An empty optional from whose() means there is no choice of author to toggle, and the toggle
  // stays hidden.
  bool showsReplyToggle() const { return !gone() && card_->whose().has_value(); }
  QString whose() const;
  bool showsUseVornsDraft() const { return !gone() && card_->showsUseVornsDraft(); }
  // Compares with one value of the model's focus, so any other focus reads as false. The focus is
  // kept in the model, not here.
  bool draftFocused() const { return card_->focus() == surfaces::items::CardFocus::draft; }
  // Has no test of gone() here, unlike its neighbours: the answer is the model's alone. The same
  // holds for showsActionRow() and chipCount().
  bool showsSlotPicker() const { return card_->showsSlotPicker(); }
  QString slotsState() const;
  // A free time's capsule: its fill under the pointer or at rest, its words' colour and font.
  Q_INVOKABLE QColor chipFill(bool chosen, bool hovered) const;
  Q_INVOKABLE QColor chipText(bool chosen) const;
  Q_INVOKABLE QFont chipFont(bool chosen) const;
  QVariantList chips() const;
  // The cast turns the container's unsigned size into the int that the QML property is declared
  // with.
  int chipCount() const { return static_cast<int>(card_->chips().size()); }
  int chosenChip() const;
  QString noSlotsText() const;
  QString noSlotsButton() const;
  // Derived from the label, so the button and its words cannot disagree: an empty label means no
  // button. hasProposal() follows the same pattern with the proposal's ID.
  bool offersNoSlotsButton() const { return !noSlotsButton().isEmpty(); }
  QString proposalID() const;
  bool hasProposal() const { return !proposalID().isEmpty(); }
  QVariantMap bookingLine() const;
  QVariantMap status() const;
  bool showsActionRow() const { return card_->showsActionRow(); }
  // Takes two conditions: the action row must be showing and its menu must hold at least one
  // button. A row with an empty menu gives false, so no button opens onto nothing.
  bool showsMore() const { return showsActionRow() && !card_->menuButtons().empty(); }
  QVariantList menu() const;
  bool showsReport() const { return showsActionRow() && card_->showsReport(); }
  bool busy() const { return !gone() && card_->busy(); }
  // The exact opposite of busy(). As busy() is false on a gone card, a gone card counts as idle.
  bool idle() const { return !busy(); }
  bool hasQuiet() const { return !gone() && card_->quietButton().has_value(); }
  QVariantMap quiet() const;
  QVariantList leads() const;
  // The model may ask for the later menu while no menu object exists; testing the pointer keeps
  // the view from binding to null. Since this property notifies through changed, setting or
  // clearing later_ has to be followed by changed() as well as laterChanged().
  bool showsLater() const { return card_->showsLater() && later_ != nullptr; }
  LaterMenuModel* later() const { return later_.get(); }
  ItemHistoryViewModel* history() const { return history_.get(); }
  bool hasHistory() const { return history_ != nullptr; }
  // Declared CONSTANT, as is metrics(): bindings read it once and get no signal to read again, so
  // its values must not vary during the object's life.
  QVariantMap words() const;
  QVariantMap metrics() const;

  Q_INVOKABLE void close();
  Q_INVOKABLE void lead(int index);
  Q_INVOKABLE void pressQuiet();
  Q_INVOKABLE void more(const QString& id);
  Q_INVOKABLE void report();
  Q_INVOKABLE void send();
  Q_INVOKABLE void retry();
  Q_INVOKABLE void useVornsDraft();
  Q_INVOKABLE void chooseSlot(int index);
  Q_INVOKABLE void noSlotsPressed();
  Q_INVOKABLE void prepareBooking();
  Q_INVOKABLE void openFace();
  Q_INVOKABLE void tick(const QString& partID);
  // Where the keyboard is: the reply editor, or the card.
  Q_INVOKABLE void editorFocused(bool focused);
  // The first-escape handler; true when the focus left the editor.
  Q_INVOKABLE bool escape();
  // d, D, l and L of the card's key element; true when taken.
  bool key(const QKeyEvent& event);

 Q_SIGNALS:
  // Emitting this makes QML read again every bound property that names it, not just the one that
  // moved. A property added above with this signal needs no signal of its own, but its getter
  // should stay cheap.
  void changed();
  void laterChanged();
  void historyChanged();

 private:
  void refresh();
  void makeLater();
  void makeHistory();
  QVariantMap buttonMap(const surfaces::items::CardButton& button, int index) const;

  // Declared ahead of the later menu, the history and the scope. Members are destroyed in reverse
  // order, so the model is still there while those three are torn down; keep it above them.
  std::unique_ptr<Card> card_;
  Executor& executor_;
  // Borrowed and possibly null, like dayClock_ below; test before use.
  HistoryEntry* histories_;
  design::DayClockReader* dayClock_;
  std::unique_ptr<LaterMenuModel> later_;
  std::unique_ptr<ItemHistoryViewModel> history_;
  std::string historyFor_;
  // Last on purpose of order: it is destroyed first, before any member it could lead back to. New
  // members belong above it.
  ViewModelScope scope_;
};

// Hands the key presses that reach the card to its view model.
class ItemCardKeys : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* item READ item WRITE setItem NOTIFY changed)
  Q_PROPERTY(vorn::ui::ItemCardViewModel* card MEMBER card_ NOTIFY changed)
 public:
  explicit ItemCardKeys(QObject* parent = nullptr) : QObject(parent) {}
  QQuickItem* item() const { return item_.get(); }
  void setItem(QQuickItem* item);
 Q_SIGNALS:
  void changed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  FilteredItem item_{this};
  // The card belongs to someone else. QPointer turns null when the card is destroyed, so a key
  // press arriving later finds null and not a dangling address. Assigning a different card from
  // QML emits changed, as the property is a MEMBER with a notify signal.
  QPointer<ItemCardViewModel> card_;
};

}  // namespace vorn::ui
