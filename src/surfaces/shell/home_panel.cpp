/*
 * Adapts the home model to the PanelHome interface, so the panel's controller needs no knowledge
 * of the home's own types. The two factories differ only in where the parts come from.
 */
#include "surfaces/shell/home_panel.h"

#include "surfaces/home/home_parts.h"

namespace vorn::surfaces {

HomePanel::HomePanel(state::NativeVorn& model, surfaces::HomeParts parts) : home_(model, std::move(parts)) {}

PanelHome::CloseOutcome HomePanel::closeTop(bool escape) {
  switch (home_.closeTop(escape)) {
    case surfaces::GlassOutcome::escapeHandled: return CloseOutcome::escapeHandled;
    case surfaces::GlassOutcome::listDismissed: return CloseOutcome::suggestionsDismissed;
    case surfaces::GlassOutcome::layerClosed: return CloseOutcome::layerClosed;
    case surfaces::GlassOutcome::nothingToClose: return CloseOutcome::nothing;
  }
  // Not reached for the four outcomes above; it gives every path a return value.
  return CloseOutcome::nothing;
}

std::unique_ptr<PanelHome> makeHomePanel(state::NativeVorn& model) {
  return std::make_unique<HomePanel>(model, surfaces::homeParts(model));
}

std::unique_ptr<PanelHome> makeHomePanel(state::NativeVorn& model, surfaces::HomeParts parts) {
  return std::make_unique<HomePanel>(model, std::move(parts));
}

}  // namespace vorn::surfaces
