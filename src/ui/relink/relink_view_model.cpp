/*
 * Reduces each reported link state to a kind and a code, and signals only when that pair changes.
 */
#include "ui/relink/relink_view_model.h"

namespace vorn::ui {

void RelinkViewModel::apply(const services::WhatsAppLinkState& state) {
  const QString code = state.kind == services::WhatsAppLinkState::Kind::qr ? QString::fromStdString(state.qr) : QString();
  if (state.kind == kind_ && code == code_) return;
  kind_ = state.kind;
  code_ = code;
  Q_EMIT stateChanged();
}

}  // namespace vorn::ui
