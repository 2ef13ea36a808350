#include "surfaces/shell/home_panel.h"

#include "state/home/home_parts.h"

namespace vorn::surfaces {

HomePanel::HomePanel(state::NativeVorn& model, state::HomeParts parts) : home_(model, std::move(parts)) {}

PanelHome::CloseOutcome HomePanel::closeTop(bool escape) {
  switch (home_.closeTop(escape)) {
    case state::GlassOutcome::escapeHandled: return CloseOutcome::escapeHandled;
    case state::GlassOutcome::listDismissed: return CloseOutcome::suggestionsDismissed;
    case state::GlassOutcome::layerClosed: return CloseOutcome::layerClosed;
    case state::GlassOutcome::nothingToClose: return CloseOutcome::nothing;
  }
  return CloseOutcome::nothing;
}

std::unique_ptr<PanelHome> makeHomePanel(state::NativeVorn& model) {
  return std::make_unique<HomePanel>(model, state::homeParts(model));
}

std::unique_ptr<PanelHome> makeHomePanel(state::NativeVorn& model, state::HomeParts parts) {
  return std::make_unique<HomePanel>(model, std::move(parts));
}

}  // namespace vorn::surfaces
