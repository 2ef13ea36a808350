/*
 * Keeps a stack of layers over home, picks the focus that goes with it, and decides when attention
 * targets may move the user. Stack changes set layers first and focus second, then call
 * layersChanged(), which ends a draft whose layer has gone. receive() raises a target, lands it,
 * or holds it: in pending while the panel is hidden, in deferred while isWriting() is true.
 * panelDidShow() empties pending, and the end of writing empties deferred through
 * releaseDeferred(). Each slot holds one value, so a newer target replaces an older one.
 */
#include "state/root/navigator.h"

#include <algorithm>

namespace vorn::state {

namespace {
// Marks the navigator as closing for as long as it lives (nested closes included).
class Closing {
 public:
  // Restores the earlier value instead of false: escape() can end a draft, release a deferred
  // target and so reach goHome(), whose inner close must not clear the outer one's mark.
  explicit Closing(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
  ~Closing() { flag_ = was_; }
  Closing(const Closing&) = delete;
  Closing& operator=(const Closing&) = delete;

 private:
  bool& flag_;
  bool was_;
};
}  // namespace

int Layer::tier() const {
  switch (kind) {
    case Kind::conversation: return 1;
    case Kind::listSheet:
    case Kind::settings:
    case Kind::contacts:
    case Kind::feedback: return 2;
    case Kind::itemCard:
    case Kind::meetingCard:
    case Kind::addAccount:
    case Kind::whatsNew: return 3;
    case Kind::report:
    case Kind::picture: return 4;
  }
  return 4;
}

Focus defaultFocus(const std::optional<Layer>& top) {
  if (!top) return Focus::askBar();
  switch (top->kind) {
    case Layer::Kind::listSheet: return Focus::listOf(top->list);
    case Layer::Kind::settings:
    case Layer::Kind::conversation:
    case Layer::Kind::contacts: return Focus::askBar();
    default: return Focus::card();
  }
}

bool focusFits(const Focus& focus, const std::optional<Layer>& top) {
  switch (focus.kind) {
    case Focus::Kind::card:
      return top && (top->kind == Layer::Kind::itemCard || top->kind == Layer::Kind::meetingCard);
    case Focus::Kind::calendar: return !top;
    case Focus::Kind::askBar: return !top || top->kind == Layer::Kind::conversation;
    case Focus::Kind::list: return !top || (top->kind == Layer::Kind::listSheet && top->list == focus.list);
  }
  return false;
}

Navigator::Navigator(VornClock& clock, std::function<void(bool)> onVisibilityChange)
    : clock_(clock), onVisibilityChange_(std::move(onVisibilityChange)) {
  // The navigator outlives nothing that holds this hook: the set is its own member.
  editing.onSettled = [this] {
    if (!isWriting()) releaseDeferred();
  };
}

std::optional<Layer> Navigator::top() const {
  if (layers->empty()) return std::nullopt;
  return layers->back();
}

void Navigator::dropStaleOpeners() {
  const auto& open = layers.get();
  std::erase_if(openers_, [&](const auto& entry) { return std::find(open.begin(), open.end(), entry.first) == open.end(); });
}

void Navigator::show(const Layer& layer) {
  const auto remembered = focus.get();
  auto kept = layers.get();
  // With a sheet (tier 2) and an item card (tier 3) open, showing settings (tier 2) removes both;
  // showing a picture (tier 4) keeps both.
  std::erase_if(kept, [&](const Layer& l) { return l.tier() >= layer.tier(); });
  layers = kept;
  dropStaleOpeners();
  std::erase_if(openers_, [&](const auto& entry) { return entry.first == layer; });
  if (remembered) openers_.emplace_back(layer, *remembered);
  kept.push_back(layer);
  layers = std::move(kept);
  focus = defaultFocus(layer);
  layersChanged();
}

void Navigator::close(const Layer& layer) {
  auto current = layers.get();
  auto it = std::find(current.begin(), current.end(), layer);
  if (it == current.end()) return;
  current.erase(it, current.end());
  const Closing closing(closing_);
  layers = std::move(current);
  focus = focusAfterClosing(layer);
  layersChanged();
}

Dismissal Navigator::escape() {
  auto current = layers.get();
  if (current.empty()) return std::nullopt;
  Layer closed = current.back();
  current.pop_back();
  const Closing closing(closing_);
  layers = std::move(current);
  focus = focusAfterClosing(closed);
  layersChanged();
  return closed;
}

void Navigator::goHome() {
  const Closing closing(closing_);
  layers = std::vector<Layer>{};
  openers_.clear();
  focus = Focus::askBar();
  layersChanged();
}

// Must run after layers has shrunk, since top() and the stale check read the remaining stack. The
// saved focus is copied out first because dropStaleOpeners() erases the closed layer's entry. A
// calendar focus saved on home comes back when the sheet over it closes; a card focus saved when
// settings replaced that card no longer fits home and gives way to askBar.
Focus Navigator::focusAfterClosing(const Layer& closed) {
  std::optional<Focus> saved;
  for (const auto& [layer, f] : openers_) {
    if (layer == closed) saved = f;
  }
  dropStaleOpeners();
  const auto currentTop = top();
  if (saved && focusFits(*saved, currentTop)) return *saved;
  return defaultFocus(currentTop);
}

// Ends a draft together with the layer that owned it. Held items still wait if a home draft or an
// edit is open; homeDraft_ stays set here because no layer owns it.
void Navigator::layersChanged() {
  const auto& owner = draftOwner.get();
  if (!owner) return;
  const auto& open = layers.get();
  if (std::find(open.begin(), open.end(), *owner) != open.end()) return;
  draftOwner = std::nullopt;
  if (!homeDraft_.get() && !isWriting()) releaseDeferred();
}

void Navigator::reportVisibility(bool visible) {
  lastVisibility_ = visible;
  if (onVisibilityChange_) onVisibilityChange_(visible);
}

void Navigator::panelDidShow() {
  isPresented = true;
  summonCount = summonCount.get() + 1;
  // lastVisibility_ is empty before the first report and so differs from both true and false,
  // which lets the first show or hide through. Repeated shows still raise summonCount.
  if (lastVisibility_ != true) reportVisibility(true);
  if (auto target = pending.get()) {
    pending = std::nullopt;
    if (target->isRaise()) {
      raise(target->id);
    } else if (isWriting()) {
      deferred = *target;
    } else {
      land(*target);
    }
  }
}

void Navigator::panelDidHide() {
  isPresented = false;
  raised = std::nullopt;
  if (lastVisibility_ != false) reportVisibility(false);
}

// Leaves isPresented alone, so targets received meanwhile can still land and screenCameBack() can
// tell whether the panel should be reported visible again.
void Navigator::screenWentAway() {
  if (lastVisibility_ != false) reportVisibility(false);
}

void Navigator::screenCameBack() {
  if (isPresented.get() && lastVisibility_ != true) reportVisibility(true);
}

void Navigator::receive(const AttentionTarget& target) {
  if (target.isRaise()) {
    raise(target.id);
  } else if (!isPresented.get()) {
    pending = target;
  } else if (isWriting()) {
    deferred = target;
  } else {
    land(target);
  }
}

void Navigator::land(const AttentionTarget& target) {
  if (target.isRaise()) return;
  goHome();
  switch (target.kind) {
    case AttentionTarget::Kind::home: return;
    case AttentionTarget::Kind::loops: {
      const auto sheet = Layer::listSheet(ListKind::upToYou);
      show(sheet);
      onLanding(sheet);
      return;
    }
    case AttentionTarget::Kind::reminders: {
      const auto sheet = Layer::listSheet(ListKind::reminders);
      show(sheet);
      onLanding(sheet);
      return;
    }
    case AttentionTarget::Kind::connections: {
      const auto layer = Layer::settings(SettingsSection::connections);
      show(layer);
      onLanding(layer);
      return;
    }
    case AttentionTarget::Kind::reminder: {
      // The sheet goes in first so that escape from the card returns to it: show(card) saves the
      // list focus the sheet has just taken, and focusFits() accepts it there.
      show(Layer::listSheet(ListKind::reminders));
      const auto intent = target.intent == ReminderIntent::message ? CardIntent::compose : CardIntent::view;
      const auto card = Layer::itemCard(ItemRef::reminder(target.id), intent);
      show(card);
      onLanding(card);
      return;
    }
  }
}

// The command opens before the target lands, so with both held the target's layers replace the
// command's. Each slot is emptied before its value is used, so a value held anew during the call
// is not wiped.
void Navigator::releaseDeferred() {
  if (auto command = deferredCommand.get()) {
    deferredCommand = std::nullopt;
    open(*command);
  }
  if (auto target = deferred.get()) {
    deferred = std::nullopt;
    if (isPresented.get()) {
      land(*target);
    } else {
      pending = *target;
    }
  }
}

void Navigator::raise(const std::string& reminderID) {
  if (!isPresented.get()) return;
  // A later time makes a second raise of the same id a different value, so observers are notified
  // again.
  raised = Raised{reminderID, clock_.wallNow()};
}

void Navigator::clearRaised(const std::string& reminderID) {
  if (raised.get() && raised.get()->id == reminderID) raised = std::nullopt;
}

void Navigator::open(External command) {
  if (command == External::signIn) {
    onSignIn();
    return;
  }
  if (isWriting()) {
    deferredCommand = command;
    return;
  }
  goHome();
  const auto layer = Layer::settings(SettingsSection::connections);
  show(layer);
  onLanding(layer);
}

bool Navigator::isWriting() const { return draftOwner.get().has_value() || homeDraft_.get() || editing.isEditing(); }

// Opening ties the draft to the top layer, or to home when there is none; closing clears both. An
// edit still in progress leaves the release to editing.onSettled.
void Navigator::setDraftOpen(bool open) {
  if (open) {
    if (auto t = top()) {
      draftOwner = *t;
    } else {
      homeDraft_ = true;
    }
    return;
  }
  const bool wasWriting = draftOwner.get().has_value() || homeDraft_.get();
  draftOwner = std::nullopt;
  homeDraft_ = false;
  if (wasWriting && !isWriting()) releaseDeferred();
}

}  // namespace vorn::state
