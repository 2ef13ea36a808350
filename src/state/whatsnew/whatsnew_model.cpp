/*
 * Decides when the release notes are offered: consider takes a snapshot of the screen, and once
 * the gates pass it stores the version, sets release and pushes the layer. The stored version
 * prevents a repeat in later runs, and release prevents one in this object.
 */
#include "state/whatsnew/whatsnew_model.h"

#include "state/whatsnew/whatsnew_rules.h"

#ifndef VORN_SHORT_VERSION
#define VORN_SHORT_VERSION ""
#endif

namespace vorn::state {

WhatsNewModel::WhatsNewModel(Navigator& navigator, platform::UserDefaults& defaults, std::string version,
                             bool offersItself, std::vector<WhatsNewRelease> releases)
    : navigator_(navigator),
      defaults_(defaults),
      version_(std::move(version)),
      offersItself_(offersItself),
      releases_(std::move(releases)) {}

std::string WhatsNewModel::bundleVersion() { return VORN_SHORT_VERSION; }

void WhatsNewModel::markSeen(const std::string& version, platform::UserDefaults& defaults) {
  if (WhatsNewRules::isNewer(version, defaults.string(seenKey))) defaults.set(seenKey, version);
}

bool WhatsNewModel::isWaiting() const {
  if (!offersItself_ || release->has_value()) return false;
  const auto found = WhatsNewNotes::release(version_, releases_);
  return found && WhatsNewRules::isNewer(found->version, defaults_.string(seenKey));
}

bool WhatsNewModel::isShowing() const {
  const auto& layers = navigator_.layers.get();
  return !layers.empty() && layers.back().kind == Layer::Kind::whatsNew;
}

void WhatsNewModel::consider(const WhatsNewMoment& m) {
  // Recorded before any return, so a summon that had the tour up gets no notes even after the tour
  // closes; after summon 3, only a different one can.
  if (m.tourUp) tourSummon_ = m.summon;
  if (!isWaiting()) return;
  if (tourSummon_ && *tourSummon_ == m.summon) return;
  if (!(m.shown && m.onHome && m.barEmpty && m.ready) || m.tourUp || m.tourWaiting) return;
  auto found = WhatsNewNotes::release(version_, releases_);
  if (!found) return;
  // Stores the running version: with 0.1.2 running and notes for 0.1.0, the seen value becomes
  // 0.1.2.
  markSeen(version_, defaults_);
  release = std::move(found);
  navigator_.show(Layer::whatsNew());
}

}  // namespace vorn::state
