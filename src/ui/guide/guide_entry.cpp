/*
 * Keeps the anchor board's wanted targets equal to the guide model's, asking again whenever the
 * phase or the steps change.
 */
#include "ui/guide/guide_entry.h"

namespace vorn::ui {

// The board and the overlay take anchors_, which is declared before them and so outlives both.
GuideEntry::GuideEntry(state::GuideModel& guide, QObject* parent)
    : QObject(parent), guide_(guide), board_(std::make_unique<GuideBoard>(anchors_)),
      overlay_(std::make_unique<GuideOverlayViewModel>(guide_, anchors_, board_.get())) {
  scope_.observe(guide_.phase, [this](const auto&) { want(); });
  scope_.observe(guide_.steps, [this](const auto&) { want(); });
  want();
}

GuideEntry::~GuideEntry() = default;

void GuideEntry::want() { anchors_.setWanted(guide_.wantedTargets()); }

}  // namespace vorn::ui
