/*
 * Turns an onboarding step and the model's state into plain values to draw: positions, scales,
 * opacities, texts, rows and window frames. The chrome, text, row and frame functions keep nothing
 * between calls and only read their arguments. OnboardingWindowFlow is the stateful part:
 * modelSetUp and modelComplete record that setup is finished, and willClose reads those flags to
 * decide what the coordinator hears. The flags therefore have to be set before the window closes,
 * or onFinished does not run.
 */
#include "surfaces/onboarding/onboarding_rules.h"

#include <algorithm>
#include <cmath>

#include "design/mention_text.h"
#include "state/status/readiness_words.h"

namespace vorn::surfaces {

namespace {
using Step = OnboardingStep;
using Case = api::ReadinessProgress::Phase::Case;
}  // namespace

// ---------------------------------------------------------------------------------------------
// Chrome.

OnboardingMascotSpot OnboardingChrome::spot(OnboardingStep step) {
  switch (step) {
    case Step::splash: return {64, 250, 250};
    case Step::welcome: return {76, 250, 110};
    case Step::connect: return {52, 250, 112};
    case Step::whatsapp: return {40, 206, 112};
    case Step::people: return {44, 250, 84};
    case Step::notify: return {64, 250, 110};
    case Step::done: return {52, 250, 92};
  }
  // Reached only by a value outside the enumerators; the mascot then has size 0 at the origin.
  return {};
}

OnboardingChrome OnboardingChrome::of(OnboardingStep step, const Inputs& inputs) {
  OnboardingChrome out;
  out.mascot = spot(step);
  // A hidden mascot still gets its spot, since the strip positions below are computed from it.
  out.mascotOpacity = (step == Step::splash || step == Step::notify) ? 0 : 1;
  const double gap = step == Step::whatsapp ? 10 : 14;
  const double half = out.mascot.size / 2;
  // Folding drops both strips while the step is still connect, so they can leave before the step
  // changes.
  const bool connectStrip = step == Step::connect && !inputs.folding;

  // The strip sits one gap off the mascot's edge, measured to the strip's centre. On connect the
  // mascot is 52 wide at 250, so the left centre is 250 - 26 - 14 - 29 = 181 and the right one is
  // 319.
  out.left.x = out.mascot.x - half - gap - stripWidth / 2;
  // A known connection wins over a waiting row; a connection state that is not known yet counts as
  // not connected.
  out.left.phase = inputs.calendarConnected.value_or(false)       ? design::DotPhase::done
                   : inputs.calendarRow == OnboardingRowState::wait ? design::DotPhase::working
                                                                    : design::DotPhase::idle;
  // A hidden strip keeps its x and phase and changes only scale and opacity, so it shrinks where
  // it stands.
  out.left.scale = connectStrip ? 1 : shrunk;
  out.left.opacity = connectStrip ? 1 : 0;

  out.right.x = out.mascot.x + half + gap + stripWidth / 2;
  out.right.phase = inputs.whatsAppStrip;
  out.right.shown = step == Step::whatsapp ? 3 : stripDots;
  const bool rightShown = connectStrip || step == Step::whatsapp;
  out.right.scale = rightShown ? 1 : shrunk;
  out.right.opacity = rightShown ? 1 : 0;

  out.logoScale = step == Step::whatsapp ? 1 : logoHidden;
  out.logoOpacity = step == Step::whatsapp ? 1 : 0;

  out.showsBack = step == Step::connect || step == Step::whatsapp || step == Step::people;
  // Saving or folding disables Back without hiding it.
  out.backEnabled = out.showsBack && !inputs.saving && !inputs.folding;
  // Splash leaves the stage empty. Connect, whatsapp, people and notify share stage 1, so the
  // progress does not move between them.
  switch (step) {
    case Step::splash: break;
    case Step::welcome: out.progressStage = 0; break;
    case Step::done: out.progressStage = 2; break;
    default: out.progressStage = 1; break;
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// Connect rows.

std::vector<OnboardingServiceRow> OnboardingServiceRow::rows(const OnboardingModel& model) {
  // The WhatsApp and Calendar rows carry their action label in every state, so a label alone does
  // not mean that something is left to do; state tells that. The Google row is fixed at ok and has
  // no action.
  const bool linked = model.whatsAppLinked();
  return {
      {"GoogleLogo", "Google account", model.accountText(), OnboardingRowState::ok, std::nullopt},
      {"WhatsAppLogo", "WhatsApp", linked ? "Linked to your phone." : "Plans and promises from your chats.",
       linked ? OnboardingRowState::ok : OnboardingRowState::act, std::string("Link")},
      {"GoogleCalendarLogo", "Calendar", model.calendarText(), model.calendarRow(), std::string("Connect")},
  };
}

// ---------------------------------------------------------------------------------------------
// Done.

bool DoneTexts::ready(const std::optional<api::ReadinessProgress>& progress) {
  // A capped run counts as ready whatever its phase; without progress the answer is false.
  return progress && (progress->phase.value() == Case::ready || progress->capped);
}

std::string DoneTexts::preparingSubtitle(bool notificationsOn) {
  return notificationsOn ? "Vorn is reading your last week of chats to find what needs you. You\u2019ll get a "
                           "notification when it\u2019s done."
                         : "Vorn is reading your last week of chats to find what needs you. It appears in your "
                           "panel\u2019s tray when it\u2019s done.";
}

std::optional<std::vector<DoneTile>> DoneTexts::tiles(const std::optional<api::ReadinessProgress>& progress) {
  std::int64_t needs = progress ? progress->needsYou : 0;
  std::int64_t waiting = progress ? progress->waitingOnOthers : 0;
  // The sum decides, so one tile may show zero beside the other. With 0 and 3 the first tile reads
  // "need you" without a meaning, and the second counts 3.
  if (needs + waiting < 1) return std::nullopt;
  DoneTile first{needs, state::ReadinessWords::count(needs), needs == 1 ? "needs you" : "need you",
                 needs > 0 ? std::optional(design::Meaning::dueNow) : std::nullopt};
  DoneTile second{waiting, state::ReadinessWords::count(waiting), "waiting on others", std::nullopt};
  return std::vector<DoneTile>{first, second};
}

std::string DoneTexts::phaseLabel(const OnboardingReadiness& readiness) {
  return readiness.kind == OnboardingReadiness::Kind::reading ? "Reading your chats"
                                                              : "Getting your chats from your phone";
}

std::string DoneTexts::timeText(const OnboardingReadiness& readiness,
                                const std::optional<api::ReadinessProgress>& progress) {
  // Minutes are used only while reading; in the other kinds an estimate in progress is ignored.
  if (readiness.kind != OnboardingReadiness::Kind::reading) return "A few minutes";
  auto left = state::ReadinessWords::timeLeft(progress ? progress->minutes : std::nullopt);
  return left.value_or("A few minutes");
}

std::string DoneTexts::countText(const OnboardingReadiness& readiness, bool stampFailed) {
  // The failure line wins over a count. With neither, the result is one space and not an empty
  // string, so a test with empty() does not detect the blank.
  if (stampFailed) return "Couldn\u2019t finish setup yet. Vorn keeps trying.";
  if (readiness.kind != OnboardingReadiness::Kind::ready && readiness.count) return *readiness.count;
  return " ";
}

std::string DoneTexts::percentText(double fraction) {
  // Halves round away from zero: 0.125 becomes 12.5 and then 13. The fraction is not clamped, so
  // 1.2 would read "120 percent".
  return std::to_string(static_cast<long long>(std::llround(fraction * 100))) + " percent";
}

std::optional<std::string> DoneTexts::todayTrailing(std::size_t meetings) {
  // Three meetings are left out of the count, so 4 gives "+1 more". The guard also keeps the
  // unsigned subtraction from wrapping below 3.
  if (meetings < 4) return std::nullopt;
  return "+" + std::to_string(meetings - 3) + " more";
}

std::optional<std::string> DoneTexts::peopleTrailing(std::size_t people) {
  if (people == 0) return std::nullopt;
  return state::ReadinessWords::count(static_cast<std::int64_t>(people)) + " so far";
}

DoneTexts::TodayContent DoneTexts::todayContent(const OnboardingModel& model) {
  // Meetings already present win even if loading has not finished. Waiting needs a calendar known
  // to be connected; an unknown connection falls through to nothing.
  if (!model.meetings->empty()) return TodayContent::meetings;
  if (!model.meetingsLoaded.get() && model.calendarConnected->value_or(false)) return TodayContent::waiting;
  return TodayContent::nothing;
}

std::vector<std::string> DoneTexts::openKeys(bool keyIsGlobal) {
  if (!keyIsGlobal) return {};
  return {"Super", "K"};
}

std::optional<std::string> DoneTexts::openWaitingTitle(bool openingVorn, bool stamped) {
  if (openingVorn && !stamped) return std::string("Finishing setup");
  return std::nullopt;
}

std::string DoneTexts::firstName(const std::string& name) { return design::firstName(name); }

// ---------------------------------------------------------------------------------------------
// People.

double PeopleTexts::skeletonWidth(int index) { return 180.0 - 18.0 * index; }

std::string PeopleTexts::waitingLabel(PeopleWaiting waiting) {
  return waiting == PeopleWaiting::book ? "Your contacts are on their way" : "Finding who you talk to most";
}

PeopleTexts::PaneContent PeopleTexts::paneContent(const OnboardingModel& model) {
  // People already found are listed even while more are awaited; placeholders are for an empty
  // list only.
  if (!model.people().empty()) return PaneContent::list;
  if (model.peopleWaiting()) return PaneContent::placeholders;
  return PaneContent::empty;
}

// ---------------------------------------------------------------------------------------------
// Window.

OnboardingSize OnboardingWindowRules::clamped(OnboardingSize target, const std::optional<OnboardingFrame>& available) {
  // Each axis is cut on its own, without keeping proportions: 500 x 580 in an area of 1000 x 560
  // becomes 500 x 560.
  if (!available) return target;
  return {std::min(available->width, target.width), std::min(available->height, target.height)};
}

OnboardingFrame OnboardingWindowRules::placed(const OnboardingFrame& current, OnboardingSize size,
                                              const std::optional<OnboardingFrame>& available) {
  // Keeps the centre: a 400 x 400 frame at (100, 100) resized to 500 x 580 moves to (50, 10).
  double x = current.x + current.width / 2 - size.width / 2;
  double y = current.y + current.height / 2 - size.height / 2;
  if (available) {
    // The outer min has the last word, so a size larger than the area would start before its near
    // edge. Pass a size that went through clamped with the same area.
    x = std::min(available->x + available->width - size.width, std::max(available->x, x));
    y = std::min(available->y + available->height - size.height, std::max(available->y, y));
  }
  return {x, y, size.width, size.height};
}

void OnboardingWindowFlow::modelSetUp() {
  // Does nothing once either report has set finished_. The flag is set before onSetUp runs, so a
  // callback that closes the window or reports again already sees setup as finished.
  if (finished_) return;
  hooks_.arm();
  hooks_.noteSetUp();
  finished_ = true;
  if (onSetUp) onSetUp();
}

void OnboardingWindowFlow::modelComplete() {
  // There is no finished_ guard, because completion may follow modelSetUp and still has to close
  // the window. Both flags are set before closeWindow, as a close handled within that call reads
  // them in willClose.
  hooks_.arm();
  hooks_.noteSetUp();
  finished_ = true;
  openVornOnClose_ = true;
  hooks_.closeWindow();
}

void OnboardingWindowFlow::willClose() {
  // The hooks stop the running work before anyone is told. onClosed runs on every close, while
  // onFinished follows it only after setup finished and carries whether Vorn should open.
  hooks_.setOnScreen(false);
  hooks_.stopModel();
  hooks_.cancelSignIn();
  if (onClosed) onClosed();
  if (finished_ && onFinished) onFinished(openVornOnClose_);
}

}  // namespace vorn::surfaces
