#pragma once
// The home loops column: header tabs and counts, the done-today button, the today toggle, and
// one of the empty sentence, the all-clear board or the card list (with the quiet line when it
// is empty). The cards' lists are keyed by loop id; each card's view model is kept while its
// loop is listed. One per home; time from the environment's fixed now, else its minute, else
// the clock.
//
//   LoopsColumn { column: loops.columnFor(page) }

#include <QColor>
#include <QEasingCurve>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <map>
#include <unordered_map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/executor.h"
#include "runtime/clock.h"
#include "surfaces/loops/lead_move.h"
#include "surfaces/loops/loop_card.h"
#include "surfaces/loops/loops_column.h"
#include "ui/bridge/record_list_model.h"
#include "ui/bridge/view_model_scope.h"
#include "ui/loops/loop_card_view_model.h"
#include "ui/loops/loops_looks.h"

namespace vorn::ui {

class LoopCardViewModel;

// A listed loop and its card's view model (kept by the column while the loop is listed).
struct LoopListRow {
  std::string id;
  LoopCardViewModel* card = nullptr;
  bool operator==(const LoopListRow&) const = default;
};

class LoopsColumnViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the loops entry")
  Q_PROPERTY(QVariantList tabs READ tabs NOTIFY changed)
  Q_PROPERTY(QString tab READ tab NOTIFY changed)
  Q_PROPERTY(int doneCount READ doneCount NOTIFY changed)
  Q_PROPERTY(bool showsDoneButton READ showsDoneButton NOTIFY changed)
  Q_PROPERTY(QString doneSpoken READ doneSpoken NOTIFY changed)
  Q_PROPERTY(QString doneTooltip READ doneTooltip CONSTANT)
  Q_PROPERTY(bool showsToday READ showsToday NOTIFY changed)
  Q_PROPERTY(QString todayTitle READ todayTitle CONSTANT)
  Q_PROPERTY(QString tabsName READ tabsName CONSTANT)
  Q_PROPERTY(QString todayTooltip READ todayTooltip NOTIFY changed)
  Q_PROPERTY(bool showsSentence READ showsSentence NOTIFY changed)
  Q_PROPERTY(QString sentence READ sentence NOTIFY changed)
  Q_PROPERTY(bool showsBoard READ showsBoard NOTIFY changed)
  Q_PROPERTY(bool showsCards READ showsCards NOTIFY changed)
  Q_PROPERTY(bool showsQuietLine READ showsQuietLine NOTIFY changed)
  Q_PROPERTY(bool quietSkeleton READ quietSkeleton NOTIFY changed)
  Q_PROPERTY(bool quietShowsText READ quietShowsText NOTIFY changed)
  Q_PROPERTY(QString quietText READ quietText NOTIFY changed)
  Q_PROPERTY(bool quietRetry READ quietRetry NOTIFY changed)
  Q_PROPERTY(QString retryTitle READ retryTitle CONSTANT)
  Q_PROPERTY(vorn::ui::RecordListModelBase* cards READ cards CONSTANT)
  // The board.
  Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed)
  Q_PROPERTY(bool boardShowsList READ boardShowsList NOTIFY changed)
  Q_PROPERTY(bool boardShowsMark READ boardShowsMark NOTIFY changed)
  Q_PROPERTY(QString markText READ markText CONSTANT)
  Q_PROPERTY(vorn::ui::RecordListModelBase* boardCards READ boardCards CONSTANT)
  Q_PROPERTY(QVariantList doneFaces READ doneFaces NOTIFY changed)
  Q_PROPERTY(vorn::ui::LoopsColumnLook* look READ look CONSTANT)
  // Cards arriving, leaving or moving: the gentle spring.
  Q_PROPERTY(int listDuration READ listDuration CONSTANT)
  Q_PROPERTY(QEasingCurve listEasing READ listEasing CONSTANT)
  // From the environment.
  Q_PROPERTY(QVariant fixedNow READ fixedNow WRITE setFixedNow NOTIFY changed)
  Q_PROPERTY(QVariant minute READ minute WRITE setMinute NOTIFY changed)

 public:
  LoopsColumnViewModel(surfaces::loops::LoopsSources sources, Executor& executor, VornClock& clock,
                       QObject* parent = nullptr);
  ~LoopsColumnViewModel() override;

  QVariantList tabs() const;
  QString tab() const;
  int doneCount() const { return state_.doneCount; }
  bool showsDoneButton() const { return state_.doneCount >= 1; }
  QString doneSpoken() const;
  QString doneTooltip() const;
  bool showsToday() const { return showsToday_; }
  QString todayTitle() const;
  QString tabsName() const;
  QString todayTooltip() const;
  bool showsSentence() const { return state_.content == surfaces::loops::LoopsColumn::Content::sentence; }
  QString sentence() const;
  bool showsBoard() const { return state_.content == surfaces::loops::LoopsColumn::Content::board; }
  bool showsCards() const { return state_.content == surfaces::loops::LoopsColumn::Content::cards; }
  bool showsQuietLine() const { return state_.showsQuietLine; }
  bool quietSkeleton() const;
  bool quietShowsText() const { return showsQuietLine() && !quietSkeleton(); }
  QString quietText() const { return QString::fromStdString(state_.quiet.text); }
  bool quietRetry() const { return state_.quiet.offersRetry; }
  QString retryTitle() const;
  RecordListModelBase* cards() { return &cards_; }
  QVariantList tiles() const;
  bool boardShowsList() const;
  bool boardShowsMark() const { return !boardShowsList(); }
  QString markText() const;
  RecordListModelBase* boardCards() { return &boardCards_; }
  QVariantList doneFaces() const;
  LoopsColumnLook* look() { return &look_; }
  int listDuration() const;
  QEasingCurve listEasing() const;
  QVariant fixedNow() const { return fixedNow_; }
  void setFixedNow(const QVariant& now);
  QVariant minute() const { return minute_; }
  void setMinute(const QVariant& minute);

  // The card of a listed loop; null for any other id.
  Q_INVOKABLE vorn::ui::LoopCardViewModel* card(const QString& loopID) const;
  Q_INVOKABLE void chooseTab(const QVariant& value);
  // The environment's fixed now and minute, at once.
  Q_INVOKABLE void setTime(const QVariant& now, const QVariant& minute);
  Q_INVOKABLE void toggleToday();
  Q_INVOKABLE void openDoneToday();
  Q_INVOKABLE void retry();
  // The card list, scrolled to the card that takes the keyboard.
  Q_INVOKABLE void attachList(QObject* list);
  // A tile pressed: done and put off open or close in place, meetings opens the next meeting.
  Q_INVOKABLE void pressTile(const QString& kind);

  surfaces::items::Instant now() const;
  // Its row lists are empty: they point into the stores' lists only during a recompute.
  const surfaces::loops::ColumnState& state() const { return state_; }
  // The listed cards' loop ids, in order.
  const std::vector<std::string>& cardIds() const { return cardIds_; }

 Q_SIGNALS:
  void changed();

 private:
  void schedule();
  void takeFocus();
  // The list brings the card that takes the keyboard (Tab into it or a control of it) into view.
  void followKeyboard();
  void revealFocused();
  void cardFocus(const std::string& id, bool focused);
  bool stepFocus(const std::string& id, int delta);
  // A card that holds the keyboard as it leaves the list (done, dismissed, or done in its open
  // card and given the keyboard back as that closed) hands it to its heir, on the next turn.
  void handOn(const std::string& gone);
  // Notes the heir of each card that left since `before` was listed.
  void followLeavers(const std::vector<std::string>& before);
  void reveal(const std::string& id, int mode);
  std::vector<std::string> ids() const;
  void recompute();
  design::WhenFormatter formatter(surfaces::items::Instant now) const;

  surfaces::loops::LoopsSources sources_;
  Executor& executor_;
  VornClock& clock_;
  std::unique_ptr<surfaces::loops::LoopLeaves> leaves_;  // none without items and actions
  std::unique_ptr<surfaces::loops::LeadMoves> moves_;
  surfaces::loops::ColumnState state_;
  std::vector<std::string> cardIds_;
  surfaces::loops::Rows doneFaceRows_;  // the first of today's done loops, for their faces
  bool doneListed_ = false;
  bool putOffListed_ = false;
  bool showsToday_ = false;
  std::optional<surfaces::loops::AllClearTile::Kind> showing_;
  static constexpr std::size_t retiredLimit = 512;
  // The listed loops' cards by id, each with the recompute that last placed it: a recompute
  // keeps the cards in place and takes out only those it did not place.
  struct PlacedCard {
    std::unique_ptr<LoopCardViewModel> card;
    std::uint64_t pass = 0;
  };
  std::unordered_map<std::string, PlacedCard> cardModels_;
  std::uint64_t pass_ = 0;
  std::vector<std::unique_ptr<LoopCardViewModel>> retired_;
  RecordListModel<LoopListRow> cards_;
  RecordListModel<LoopListRow> boardCards_;
  LoopsColumnLook look_;
  QVariant fixedNow_;
  QVariant minute_;
  bool scheduled_ = false;
  QPointer<QObject> list_;
  QMetaObject::Connection windowChange_;
  QMetaObject::Connection focusChange_;
  std::optional<std::string> focusedRow_;
  std::optional<std::string> lastRow_;
  // The heir of each card that left the list, for as long as it is not listed again.
  std::unordered_map<std::string, std::string> heirs_;
  ViewModelScope scope_;
};

}  // namespace vorn::ui
