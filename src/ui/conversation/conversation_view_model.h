#pragma once
// The transcript: the welcome or the newest turns (a RecordListModel keyed by turn id, one
// TurnViewModel per shown turn), the history failure line, the jump pill and the scroll
// following. The view hands over its ListView; the view model reads the list's geometry, stamps
// wheel events over it with the injected clock (never consuming one) and positions the list
// after the layout a change caused (forceLayout, then the end or a row), posted to the executor.
//
//   ConversationViewModel transcript(context);
//   // QML: ListView { id: list; model: vm.turns; Component.onCompleted: vm.attach(list) }

#include <QObject>
#include <QPointer>
#include <QPropertyAnimation>
#include <QQuickItem>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <map>
#include <vector>
#include <memory>
#include <string>

#include "surfaces/conversation/transcript_rules.h"
#include "ui/bridge/record_list_model.h"
#include "ui/conversation/turn_view_model.h"

namespace vorn::ui {

struct TurnRowRecord {
  std::string id;
  TurnViewModel* turn = nullptr;
  state::ChatStore::Turn copy;
  TurnViewModel::Place place;
  bool operator==(const TurnRowRecord&) const = default;
};

class WheelStamp;

class ConversationViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the conversation entry")
  Q_PROPERTY(QVariantMap look READ look CONSTANT)
  Q_PROPERTY(vorn::ui::RecordListModelBase* turns READ turns CONSTANT)
  Q_PROPERTY(bool showsTranscript READ showsTranscript NOTIFY changed)
  Q_PROPERTY(bool showsWelcome READ showsWelcome NOTIFY changed)
  Q_PROPERTY(QString welcomeText READ welcomeText NOTIFY changed)
  Q_PROPERTY(bool showsFirstQuestions READ showsFirstQuestions NOTIFY changed)
  Q_PROPERTY(QStringList firstQuestions READ firstQuestions CONSTANT)
  Q_PROPERTY(bool historyFailed READ historyFailed NOTIFY changed)
  Q_PROPERTY(bool showsInlineWelcome READ showsInlineWelcome NOTIFY changed)
  Q_PROPERTY(QVariantMap words READ words CONSTANT)
  Q_PROPERTY(bool pillShown READ pillShown NOTIFY scrollChanged)
  Q_PROPERTY(QString pillTitle READ pillTitle NOTIFY scrollChanged)
  Q_PROPERTY(bool jumping READ jumping NOTIFY jumpingChanged)

 public:
  explicit ConversationViewModel(ConversationContext& context, QObject* parent = nullptr);
  ~ConversationViewModel() override;

  QVariantMap look() const { return conversationLook(); }
  RecordListModelBase* turns() { return &rows_; }
  bool showsTranscript() const;
  bool showsWelcome() const { return !showsTranscript(); }
  QString welcomeText() const;
  bool showsFirstQuestions() const;
  QStringList firstQuestions() const;
  bool historyFailed() const;
  bool showsInlineWelcome() const;
  QVariantMap words() const;
  bool pillShown() const;
  QString pillTitle() const;
  // The pill's animated scroll to the newest output is running.
  bool jumping() const {
    const QPropertyAnimation* jump = jump_.data();
    return jump && jump->state() == QAbstractAnimation::Running;
  }
  // The running jump's length (ms): the snappy spring, or the reduced ease under reduce motion.
  int jumpDuration() const {
    const QPropertyAnimation* jump = jump_.data();
    return jump ? jump->duration() : 0;
  }

  // The list the transcript scrolls; its geometry, drags and wheel events reach the rules.
  Q_INVOKABLE void attach(QQuickItem* list);
  // The view came on screen, under its environment's fixed now (none: the clock).
  Q_INVOKABLE void appeared(const QVariant& fixedNow = {});
  Q_INVOKABLE void ask(const QString& question);
  Q_INVOKABLE void retryHistory();
  Q_INVOKABLE void jumpToLatest();
  Q_INVOKABLE void setScrollBarPressed(bool pressed);
  // The environment's fixed now of the view (none: the clock); the turns measure against it.
  Q_INVOKABLE void setFixedNow(const QVariant& now);
  // A first question's look while hovered or not.
  Q_INVOKABLE QColor questionColor(bool hovered) const;
  Q_INVOKABLE qreal questionFill(bool hovered) const { return hovered ? 0.10 : 0.06; }

  // For tests and hosts without a list.
  void reportGeometry(surfaces::conversation::ProbeSeen seen);
  void reportResize(surfaces::conversation::ProbeSeen seen);
  void wheel();
  void setLiveScroll(bool live);
  void dragged();
  TurnViewModel* turnViewModel(const std::string& id) const;
  int scrollRequests() const { return scrollRequests_; }

 Q_SIGNALS:
  void changed();
  void scrollChanged();
  void jumpingChanged();

 private Q_SLOTS:
  void geometryMoved();
  void geometryResized();
  void liveChanged();

 private:
  void republish();
  // The scroll, followed apart: its changes tell scrollChanged only.
  const state::ConversationScroll& scroll() const;
  void refreshAll();
  void follow(bool always);
  void setScroll(state::ConversationScroll next);
  void postScrollToEnd();
  void postScrollToRow(const std::string& id);
  // The contentY that shows the list's end, after the layout; the list stays where it was.
  double endOffset();
  void startJump();
  void revealEarlier();
  surfaces::conversation::ProbeSeen measure() const;
  double monotonicSeconds() const;

  ConversationContext& context_;
  RecordListModel<TurnRowRecord> rows_;
  std::map<std::string, std::unique_ptr<TurnViewModel>> turnModels_;
  // A removed row's delegate outlives the publish (the transcript lets it go at its next layout):
  // the turns it showed are kept a while and go oldest first.
  static constexpr std::size_t retiredLimit = 64;
  std::vector<std::unique_ptr<TurnViewModel>> retired_;
  std::vector<std::string> shownIDs_;
  int visibleCount_ = 0;
  surfaces::conversation::ScrollProbe probe_;
  QQuickItem* list_ = nullptr;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // posted scrolls after destruction are dropped
  std::unique_ptr<WheelStamp> wheelStamp_;
  QPointer<QPropertyAnimation> jump_;
  bool scrollBarPressed_ = false;
  bool measuringEnd_ = false;
  bool lastAnswering_ = false;
  std::size_t lastCount_ = 0;
  std::string lastText_;
  int scrollRequests_ = 0;
  std::optional<surfaces::conversation::Instant> fixedNow_;
  Follows scrollReads_{[this] { Q_EMIT scrollChanged(); }};
  ViewModelScope scope_;  // last: it goes first
};

}  // namespace vorn::ui
