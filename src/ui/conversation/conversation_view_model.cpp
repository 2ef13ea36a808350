/*
 * Publishes the chat's turns as list rows and drives the scroll of the list that shows them. A
 * change of turns runs republish, which keeps one view model per shown turn, and an observer that
 * decides whether the list follows the answer. In the other direction, attach wires the list's
 * geometry, drag, flick and wheel events to the probe, whose reports go through ScrollRules into
 * the model's scroll state. Moves of the list are posted to the executor and check alive_ and
 * list_ when they run. shownIDs_ must match the published rows, because a row's index is looked up
 * in it.
 */
#include "ui/conversation/conversation_view_model.h"

#include <QDateTime>
#include <QEvent>
#include <QQuickWindow>
#include <QWheelEvent>

#include <algorithm>

#include "design/motion.h"
#include "ui/design/design_context.h"
#include "ui/design/design_environment.h"

namespace vorn::ui {

namespace conv = surfaces::conversation;

// Stamps wheel events over the transcript with the clock's monotonic time; never consumes one.
class WheelStamp : public QObject {
 public:
  WheelStamp(std::function<QQuickItem*()> list, std::function<void()> onWheel)
      : list_(std::move(list)), onWheel_(std::move(onWheel)) {}

  // The filter sits on the window, so it also sees wheel events meant for other items; mapping the
  // position into the list keeps just those over it. list_ is a function so that a list destroyed
  // meanwhile reads as null.
  bool eventFilter(QObject* watched, QEvent* event) override {
    QQuickItem* list = list_();
    if (event->type() == QEvent::Wheel && list && watched == list->window()) {
      auto* wheel = static_cast<QWheelEvent*>(event);
      if (list->contains(list->mapFromScene(wheel->position()))) onWheel_();
    }
    return false;
  }

 private:
  std::function<QQuickItem*()> list_;
  std::function<void()> onWheel_;
};

ConversationViewModel::ConversationViewModel(ConversationContext& context, QObject* parent)
    : QObject(parent),
      context_(context),
      rows_({{"turnId", [](const TurnRowRecord& r) { return QVariant(QString::fromStdString(r.id)); }},
             {"turn", [](const TurnRowRecord& r) { return QVariant::fromValue(r.turn); }},
             // What a delta or a finished answer changes, so the row reports it.
             {"text", [](const TurnRowRecord& r) { return QVariant(QString::fromStdString(r.copy.text)); }},
             {"answering", [](const TurnRowRecord& r) { return QVariant(r.copy.isAnswering); }}},
            [](const TurnRowRecord& r) { return r.id; }) {
  state::ConversationModel& model = context_.model;
  state::ChatStore& chat = model.chat;
  // What the transcript reads publishes its rows again; the turn view models follow their own.
  scope_.followWith([this] { republish(); });
  // The baseline for the observer below: without it, a history already loaded would look like
  // growth at the first change.
  const auto& turns = scope_.read(chat.turns);
  lastCount_ = turns.size();
  lastText_ = turns.empty() ? std::string() : turns.back().text;
  lastAnswering_ = !turns.empty() && turns.back().isAnswering;
  // After the rows, an answer that starts, grows or ends moves the scroll.
  scope_.observe(chat.turns, [this](const std::vector<state::ChatStore::Turn>& all) {
    std::size_t count = all.size();
    std::string text = all.empty() ? std::string() : all.back().text;
    bool answering = !all.empty() && all.back().isAnswering;
    // Handled first and alone: when an answer starts and a turn is added in one change, the early
    // return keeps follow from acting on it too. The other baselines are updated here as well, so
    // the next change is not compared with old text.
    if (answering != lastAnswering_) {
      lastAnswering_ = answering;
      lastCount_ = count;
      lastText_ = text;
      auto step = conv::ScrollRules::answeringChanged(scroll(), answering);
      setScroll(step.scroll);
      if (step.scrollsToBottom) postScrollToEnd();
      return;
    }
    if (count != lastCount_ || text != lastText_) {
      lastCount_ = count;
      lastText_ = text;
      follow(false);
    }
  });
  scroll();  // followed from the start: the pill's signal
  scope_.observe(model.navigator.summonCount, [this](int) {
    const auto& layers = context_.model.navigator.layers.get();
    bool open = std::any_of(layers.begin(), layers.end(),
                            [](const state::Layer& l) { return l.kind == state::Layer::Kind::conversation; });
    if (!open) return;
    context_.model.startAtLatest();
    follow(true);
  });
  republish();
}

ConversationViewModel::~ConversationViewModel() {
  // The window can outlive this object, so the filter is taken off before wheelStamp_ is
  // destroyed.
  if (list_ && list_->window() && wheelStamp_) list_->window()->removeEventFilter(wheelStamp_.get());
}

bool ConversationViewModel::showsTranscript() const {
  return conv::TranscriptRules::showsTranscript(scope_.read(context_.model.chat.turns).size(), scope_.read(context_.model.chat.phase));
}

QString ConversationViewModel::welcomeText() const {
  return QString::fromStdString(conv::TranscriptRules::welcomeText(scope_.read(context_.model.chat.phase)));
}

bool ConversationViewModel::showsFirstQuestions() const {
  return conv::TranscriptRules::showsFirstQuestions(scope_.read(context_.model.chat.phase));
}

QStringList ConversationViewModel::firstQuestions() const {
  QStringList out;
  for (auto q : conv::TranscriptRules::firstQuestions) out.push_back(QString::fromUtf8(q.data(), static_cast<qsizetype>(q.size())));
  return out;
}

bool ConversationViewModel::historyFailed() const {
  return scope_.read(context_.model.chat.phase).kind == state::LoadPhase::Kind::failed;
}

bool ConversationViewModel::showsInlineWelcome() const {
  return !historyFailed() && scope_.read(context_.model.chat.turns).empty();
}

QVariantMap ConversationViewModel::words() const {
  auto failed = conv::TranscriptRules::historyFailedText;
  auto pill = conv::ScrollRules::pillLabel;
  return {{"label", "Conversation with Vorn"},
          {"firstHint", "Asks Vorn"},
          {"historyFailed", QString::fromUtf8(failed.data(), static_cast<qsizetype>(failed.size()))},
          {"historySymbol", "clock.arrow.circlepath"},
          {"tryAgain", "Try again"},
          {"pillSymbol", "arrow.down"},
          {"appear", "appear"},
          {"snappy", "snappy"},
          {"quiet", "quiet"},
          {"primary", "primary"},
          {"pillLabel", QString::fromUtf8(pill.data(), static_cast<qsizetype>(pill.size()))}};
}

bool ConversationViewModel::pillShown() const { return conv::ScrollRules::pillShown(scroll()); }

QString ConversationViewModel::pillTitle() const {
  return QString::fromStdString(conv::ScrollRules::pillTitle(scroll()));
}

const state::ConversationScroll& ConversationViewModel::scroll() const {
  // Read through scrollReads_ rather than scope_, so a moving scroll does not set off republish.
  return scrollReads_.read(context_.model.scroll);
}

TurnViewModel* ConversationViewModel::turnViewModel(const std::string& id) const {
  auto it = turnModels_.find(id);
  return it == turnModels_.end() ? nullptr : it->second.get();
}

void ConversationViewModel::republish() {
  const auto& all = scope_.read(context_.model.chat.turns);
  conv::Instant start = conv::TranscriptRules::currentStart(all, context_.now(), scope_.read(context_.model.chat.freshFrom));
  conv::Visible v = conv::TranscriptRules::visible(all, start, true);
  // Counted before the cut to shownTurnCount: with 30 visible turns and 20 shown, reportGeometry
  // passes 20 and 30, which tells the rule that earlier ones remain.
  visibleCount_ = static_cast<int>(v.turns.size());
  auto shown = conv::TranscriptRules::shown(v.turns, scope_.read(context_.model.shownTurnCount));
  auto draft = conv::TranscriptRules::newestDraft(all);
  std::vector<TurnRowRecord> records;
  std::map<std::string, std::unique_ptr<TurnViewModel>> kept;
  shownIDs_.clear();
  for (const auto& turn : shown) {
    // A turn that stays shown keeps its view model, so rows holding the pointer stay valid. Moving
    // it out leaves a null in turnModels_, which marks it as reused for the loop below; ids within
    // shown must therefore be distinct.
    auto it = turnModels_.find(turn.id);
    std::unique_ptr<TurnViewModel> vm =
        it != turnModels_.end() ? std::move(it->second) : std::make_unique<TurnViewModel>(context_, this);
    TurnViewModel::Place place{!all.empty() && all.back().id == turn.id, turn.askedAt < start, draft};
    vm->setTurn(turn, place);
    records.push_back({turn.id, vm.get(), turn, place});
    shownIDs_.push_back(turn.id);
    kept.emplace(turn.id, std::move(vm));
  }
  rows_.publish(records);
  // What is still non-null belongs to turns no longer shown. It is retired after the publish, not
  // deleted, because delegates on their way out may still use the pointer.
  for (auto& [id, vm] : turnModels_)
    if (vm) retired_.push_back(std::move(vm));
  turnModels_ = std::move(kept);
  if (retired_.size() > retiredLimit) {
    // Half the limit stays, so trimming does not run at each publish. If the limit were 10, an
    // 11th entry gives drop = 11 - 5 = 6: the six oldest go and five remain. deleteLater leaves
    // the deletion to the event loop.
    const auto drop = retired_.size() - retiredLimit / 2;
    for (std::size_t i = 0; i < drop; ++i) retired_[i].release()->deleteLater();
    retired_.erase(retired_.begin(), retired_.begin() + static_cast<long>(drop));
  }
  Q_EMIT changed();
}

void ConversationViewModel::refreshAll() {
  for (auto& [id, vm] : turnModels_) vm->refresh();
}

void ConversationViewModel::setScroll(state::ConversationScroll next) {
  // An equal state is not set, so geometry reports that change nothing do not notify the model's
  // observers.
  if (next == scroll()) return;
  context_.model.scroll.set(std::move(next));
}

void ConversationViewModel::follow(bool always) {
  auto step = conv::ScrollRules::follow(scroll(), always);
  setScroll(step.scroll);
  if (step.scrollsToBottom) postScrollToEnd();
}

void ConversationViewModel::postScrollToEnd() {
  ++scrollRequests_;
  std::weak_ptr<int> alive = alive_;
  // The posted call may run after this object or the list has gone. alive is tested first because
  // list_ is itself a member.
  context_.executor.post([this, alive] {
    if (alive.expired() || !list_) return;
    // While the pill's jump runs, growth moves its end instead; it settles at the end.
    if (jumping()) {
      jump_->setEndValue(endOffset());
      return;
    }
    QMetaObject::invokeMethod(list_, "forceLayout");
    QMetaObject::invokeMethod(list_, "positionViewAtEnd");
  });
}

// The probe sees none of it: moving back up with the same geometry would read as the user's.
double ConversationViewModel::endOffset() {
  // Finds the end by going there, reading contentY and putting the old value back. The flag makes
  // geometryMoved and geometryResized ignore the moves in between.
  measuringEnd_ = true;
  QMetaObject::invokeMethod(list_, "forceLayout");
  QVariant from = list_->property("contentY");
  QMetaObject::invokeMethod(list_, "positionViewAtEnd");
  double to = list_->property("contentY").toDouble();
  list_->setProperty("contentY", from);
  measuringEnd_ = false;
  return to;
}

void ConversationViewModel::startJump() {
  // A running jump is stopped before contentY is read, so the new one starts from where the list
  // stands.
  if (jump_) jump_->stop();
  double from = list_->property("contentY").toDouble();
  double to = endOffset();
  if (from == to) return;
  auto* env = DesignEnvironmentAttached::of(list_);
  design::Animation motion = design::animation(design::VornMotion::snappy, env && env->reduceMotion());
  if (!jump_) {
    // Made once and reused; the list is its parent, so it is deleted with the list it moves.
    jump_ = new QPropertyAnimation(list_, "contentY", list_);
    QPropertyAnimation* jump = jump_;
    connect(jump, &QAbstractAnimation::stateChanged, this, [this, jump](QAbstractAnimation::State now) {
      Q_EMIT jumpingChanged();
      // The layout may have grown while the list moved: a jump that ran out ends exactly at the
      // end (one the user's scroll stopped stays where the user took over).
      bool ranOut = jump->currentTime() >= jump->duration();
      if (now == QAbstractAnimation::Stopped && ranOut && list_ && scroll().following) {
        QMetaObject::invokeMethod(list_, "forceLayout");
        QMetaObject::invokeMethod(list_, "positionViewAtEnd");
      }
    });
  }
  jump_->setDuration(toMilliseconds(motion));
  jump_->setEasingCurve(toEasing(motion));
  jump_->setStartValue(from);
  jump_->setEndValue(to);
  jump_->start();
}

void ConversationViewModel::postScrollToRow(const std::string& id) {
  ++scrollRequests_;
  std::weak_ptr<int> alive = alive_;
  context_.executor.post([this, alive, id] {
    if (alive.expired() || !list_) return;
    // Looked up when the call runs: a republish since the request may have shifted the rows, and a
    // row no longer shown is not scrolled to.
    auto it = std::find(shownIDs_.begin(), shownIDs_.end(), id);
    if (it == shownIDs_.end()) return;
    int index = static_cast<int>(it - shownIDs_.begin());
    QMetaObject::invokeMethod(list_, "forceLayout");
    QMetaObject::invokeMethod(list_, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, 1));  // ListView.Beginning
  });
}

void ConversationViewModel::revealEarlier() {
  // Taken before the count grows, because the next republish puts earlier turns in front. If the
  // shown turns c, d become a, b, c, d, the list is moved to c at index 2, so the reader keeps the
  // place.
  std::string oldest = shownIDs_.empty() ? std::string() : shownIDs_.front();
  context_.model.shownTurnCount.set(scope_.read(context_.model.shownTurnCount) + conv::TranscriptRules::revealStep);
  if (!oldest.empty()) postScrollToRow(oldest);
}

double ConversationViewModel::monotonicSeconds() const {
  return std::chrono::duration<double>(context_.clock.monotonicNow().time_since_epoch()).count();
}

void ConversationViewModel::reportGeometry(conv::ProbeSeen seen) {
  conv::ProbeReport report = probe_.boundsChanged(seen, monotonicSeconds());
  // The scroll state is updated first, as the reveal test below reads it again through scroll().
  setScroll(conv::ScrollRules::onScroll(scroll(), report.nearBottom, report.userScrolling));
  if (conv::ScrollRules::reveals(report.top, scroll(), static_cast<int>(shownIDs_.size()),
                                 visibleCount_)) {
    revealEarlier();
  }
}

void ConversationViewModel::reportResize(conv::ProbeSeen seen) {
  if (!probe_.sizeChanged(seen, monotonicSeconds())) return;
  if (conv::ScrollRules::resizeScrolls(scroll())) postScrollToEnd();
}

// The user's own scroll takes over from the pill's jump.
void ConversationViewModel::wheel() {
  if (jumping()) jump_->stop();
  probe_.wheel(monotonicSeconds());
}

void ConversationViewModel::setLiveScroll(bool live) {
  // Only the start of a live scroll stops the jump; its end just tells the probe.
  if (live && jumping()) jump_->stop();
  probe_.setOwnerScrolling(live);
}

void ConversationViewModel::dragged() {
  const auto& turns = scope_.read(context_.model.chat.turns);
  bool answering = std::any_of(turns.begin(), turns.end(), [](const state::ChatStore::Turn& t) { return t.isAnswering; });
  setScroll(conv::ScrollRules::dragged(scroll(), answering));
}

conv::ProbeSeen ConversationViewModel::measure() const {
  if (!list_) return {};
  auto real = [&](const char* name) { return list_->property(name).toReal(); };
  // A ListView's originY can move away from 0 as rows are added above, so the offset is taken from
  // it: contentY -200 with originY -500 is 300 below the top.
  return {real("contentY") - real("originY"), real("contentHeight"), list_->height(), real("topMargin") + real("bottomMargin")};
}

void ConversationViewModel::geometryMoved() {
  if (!measuringEnd_) reportGeometry(measure());
}
void ConversationViewModel::geometryResized() {
  if (!measuringEnd_) reportResize(measure());
}

void ConversationViewModel::liveChanged() {
  bool dragging = list_ && list_->property("dragging").toBool();
  bool flicking = list_ && list_->property("flicking").toBool();
  // The three sources count as one live scroll, so letting go of a list that still flicks does not
  // end it.
  setLiveScroll(dragging || flicking || scrollBarPressed_);
  if (dragging) dragged();
}

void ConversationViewModel::setScrollBarPressed(bool pressed) {
  scrollBarPressed_ = pressed;
  liveChanged();
}

void ConversationViewModel::attach(QQuickItem* list) {
  if (!list || list == list_) return;
  list_ = list;
  connect(list, &QObject::destroyed, this, [this] { list_ = nullptr; });
  connect(list, SIGNAL(contentYChanged()), this, SLOT(geometryMoved()));
  probe_.attach(measure());
  auto resized = [this] { geometryResized(); };
  connect(list, &QQuickItem::heightChanged, this, resized);
  QObject::connect(list, SIGNAL(contentHeightChanged()), this, SLOT(geometryResized()));
  QObject::connect(list, SIGNAL(draggingChanged()), this, SLOT(liveChanged()));
  QObject::connect(list, SIGNAL(flickingChanged()), this, SLOT(liveChanged()));
  wheelStamp_ = std::make_unique<WheelStamp>([this] { return list_; }, [this] { wheel(); });
  auto install = [this, list] {
    // The filter belongs to a window, and the item may get one later or change it, hence the
    // second use on windowChanged. For a window the list has left, eventFilter finds no match and
    // does nothing.
    if (list->window()) list->window()->installEventFilter(wheelStamp_.get());
  };
  install();
  connect(list, &QQuickItem::windowChanged, this, install);
}

void ConversationViewModel::setFixedNow(const QVariant& now) {
  QDateTime date = now.toDateTime();
  std::optional<conv::Instant> fixed;
  // A value that is no valid date leaves fixed empty, which takes an earlier fixed time away.
  if (date.isValid()) fixed = conv::Instant(std::chrono::milliseconds(date.toMSecsSinceEpoch()));
  if (fixed == fixedNow_) return;
  fixedNow_ = fixed;
  context_.fixedNow = [fixed] { return fixed; };
  // The current time decides where the visible turns start, so the rows are rebuilt before the
  // turns' own view models refresh.
  republish();
  refreshAll();
}

QColor ConversationViewModel::questionColor(bool hovered) const {
  return toneColor(hovered ? conv::TextTone::primary : conv::TextTone::secondary);
}

void ConversationViewModel::appeared(const QVariant& fixedNow) {
  setFixedNow(fixedNow);
  context_.model.startAtLatest();
  follow(true);
}

void ConversationViewModel::ask(const QString& question) {
  context_.model.ask(question.toStdString());
}

void ConversationViewModel::retryHistory() {
  spawn(context_.executor, context_.model.chat.reloader().run());
}

void ConversationViewModel::jumpToLatest() {
  // Reset at once, ahead of the posted move, so the pill already reads the new state while the
  // jump waits.
  setScroll(state::ConversationScroll{});
  ++scrollRequests_;
  std::weak_ptr<int> alive = alive_;
  context_.executor.post([this, alive] {
    if (alive.expired() || !list_) return;
    startJump();
  });
}

}  // namespace vorn::ui
