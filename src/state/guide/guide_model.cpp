/*
 * Runs the tour as a small state machine: off, offer, step and closing. consider() makes the
 * offer, forward() and backward() move through the steps, and the ways out store an answer in the
 * user defaults, except when another layer interrupts a mere offer. The stored answer is what
 * keeps the tour from offering itself again. The steps can open an item card through the
 * navigator, and openedCard_ remembers it so that the tour closes only its own card.
 */
#include "state/guide/guide_model.h"

#include <array>

#include "state/root/toast_queue.h"
#include "state/status/readiness_store.h"
#include "state/status/status_store.h"

namespace vorn::state {

namespace {
// Same order as Answer: name() indexes by the enum value and storedAnswer() casts the index back.
// These words are what the defaults hold, so changing one makes answers already stored unreadable.
constexpr std::array<std::string_view, 4> answerNames = {"declined", "started", "finished", "ended"};
}  // namespace

bool GuideRules::isReady(const HomeSources& sources) {
  const bool answered = sources.status && sources.status->everAnswered().get();
  const bool graceOver = sources.status && sources.status->startupOver().get();
  if (!answered && !graceOver) return false;
  // Without a readiness store the home is never ready, even when the service has answered.
  if (!sources.readiness) return false;
  if (ReadinessStore::readUnderWay(sources.readiness->currentProgress())) return false;
  const auto kind = sources.readiness->currentPhase().kind;
  // A failed first fetch counts as finished too, so an error there does not hold the offer back.
  return kind == LoadPhase::Kind::loaded || kind == LoadPhase::Kind::failed;
}

GuideModel::GuideModel(Navigator& navigator, platform::UserDefaults& defaults, HomeSources sources, VornClock& clock,
                       bool offersItself)
    : navigator_(navigator), defaults_(defaults), sources_(std::move(sources)), clock_(clock),
      offersItself_(offersItself) {}

std::string_view GuideModel::name(Answer answer) { return answerNames[static_cast<std::size_t>(answer)]; }

std::optional<GuideModel::Answer> GuideModel::storedAnswer() const {
  const auto text = defaults_.string(answerKey);
  if (!text) return std::nullopt;
  for (std::size_t i = 0; i < answerNames.size(); ++i) {
    if (answerNames[i] == *text) return static_cast<Answer>(i);
  }
  // Unknown text reads as no answer, which leaves consider() free to offer the tour.
  return std::nullopt;
}

void GuideModel::store(Answer answer) { defaults_.set(answerKey, std::string(name(answer))); }

std::optional<int> GuideModel::index() const {
  const Phase& p = phase.get();
  if (p.kind != Phase::Kind::step) return std::nullopt;
  if (p.index < 0 || p.index >= static_cast<int>(steps.get().size())) return std::nullopt;
  return p.index;
}

const GuideStep* GuideModel::currentStep() const {
  const auto i = index();
  return i ? &steps.get()[static_cast<std::size_t>(*i)] : nullptr;
}

// Both the targets and the alsoClear parts are wanted: the finish step gives loopDone, loopLater
// and loopDismiss. Outside a valid step the set is empty.
std::set<GuideTarget> GuideModel::wantedTargets() const {
  const GuideStep* step = currentStep();
  if (!step) return {};
  std::set<GuideTarget> wanted(step->targets.begin(), step->targets.end());
  wanted.insert(step->alsoClear.begin(), step->alsoClear.end());
  return wanted;
}

bool GuideModel::wantsFirstLoop() const {
  const GuideStep* step = currentStep();
  return step && (step->needsALoop() || step->id == GuideStep::ID::loops);
}

std::optional<std::string> GuideModel::firstLoopID() const {
  auto cards = sources_.cards(clock_.wallNow());
  if (cards.empty()) return std::nullopt;
  return cards.front()->id;
}

// The offer itself stores nothing. Only an offer that is taken up or declined leaves an answer
// behind.
void GuideModel::consider(const GuideMoment& m) {
  if (!phase->isOff() || !offersItself_) return;
  if (storedAnswer()) return;
  if (!(m.shown && m.onHome && m.barEmpty && m.ready && m.loopsRead)) return;
  phase = Phase::offer();
}

void GuideModel::start() {
  if (!navigator_.layers->empty()) navigator_.goHome();
  // The list is fixed here for the whole run, nine steps with a loop and six without, so loops
  // that come or go later do not shift the indexes.
  steps = GuideStep::steps(firstLoopID().has_value());
  // Stored before the first step shows, so a tour cut off by the app quitting still counts as
  // answered.
  store(Answer::started);
  go(0);
}

void GuideModel::go(int i) {
  if (i < 0 || i >= static_cast<int>(steps->size())) return;
  phase = Phase::step(i);
  // Runs on every move, so stepping off the card step in either direction closes the card.
  showCard(steps.get()[static_cast<std::size_t>(i)].id == GuideStep::ID::card);
}

void GuideModel::showCard(bool open) {
  if (!open) {
    if (!openedCard_) return;
    // The copy is needed because reset() destroys the stored layer, and the field is cleared
    // before the navigator is told to close it.
    const Layer card = *openedCard_;
    openedCard_.reset();
    navigator_.close(card);
    return;
  }
  if (openedCard_) return;
  const auto id = firstLoopID();
  // With no loop left the step still shows, just without an open card.
  if (!id) return;
  // Recorded before show(), so a layersChanged() raised by that call recognises the card as the
  // tour's own.
  openedCard_ = Layer::itemCard(ItemRef::loop(*id), CardIntent::view);
  navigator_.show(*openedCard_);
}

void GuideModel::forward() {
  switch (phase->kind) {
    case Phase::Kind::step:
      // With nine steps, index 8 leads to closing and index 7 to step 8.
      if (phase->index >= static_cast<int>(steps->size()) - 1) {
        close();
      } else {
        go(phase->index + 1);
      }
      break;
    case Phase::Kind::offer: start(); break;
    case Phase::Kind::closing: finish(); break;
    case Phase::Kind::off: break;
  }
}

void GuideModel::close() {
  showCard(false);
  phase = Phase::closing();
}

// From closing this returns to the last step, reopening the card if that step needs it. On step 0
// and during the offer it does nothing.
void GuideModel::backward() {
  if (phase->kind == Phase::Kind::closing) {
    go(static_cast<int>(steps->size()) - 1);
    return;
  }
  if (const auto i = index(); i && *i >= 1) go(*i - 1);
}

void GuideModel::decline() {
  if (phase->kind != Phase::Kind::offer) return;
  store(Answer::declined);
  phase = Phase::off();
  sayWhereItLives();
}

void GuideModel::escape() {
  if (index()) {
    end();
  } else if (phase->kind == Phase::Kind::offer) {
    decline();
  } else if (phase->kind == Phase::Kind::closing) {
    finish();
  }
}

// Accepted from a step as well as from closing; an offer or an inactive tour is left alone.
void GuideModel::finish() {
  if (!index() && phase->kind != Phase::Kind::closing) return;
  store(Answer::finished);
  stop();
}

void GuideModel::end() {
  if (!index()) return;
  store(Answer::ended);
  stop();
  sayWhereItLives();
}

void GuideModel::stop() {
  showCard(false);
  phase = Phase::off();
  if (onStop) onStop();
}

// Any layer besides the tour's own card ends the tour. An interrupted offer stores no answer and
// can be made again, while an interrupted step stores "ended" and an interrupted closing
// "finished".
void GuideModel::layersChanged(const std::vector<Layer>& layers) {
  if (phase->isOff()) return;
  bool others = false;
  for (const auto& layer : layers) {
    if (!openedCard_ || !(layer == *openedCard_)) others = true;
  }
  if (!others) return;
  if (phase->kind == Phase::Kind::offer) {
    phase = Phase::off();
    return;
  }
  // Forgets the card without closing it, unlike stop(), so the navigator's layers stay as they
  // were just changed.
  openedCard_.reset();
  store(phase->kind == Phase::Kind::closing ? Answer::finished : Answer::ended);
  phase = Phase::off();
  if (onStop) onStop();
}

void GuideModel::sayWhereItLives() {
  if (!sources_.toasts) return;
  sources_.toasts->show(ToastQueue::Tone::info, "The tour is in Settings",
                        {.detail = "Under General, any time.", .seconds = toastSeconds});
}

}  // namespace vorn::state
