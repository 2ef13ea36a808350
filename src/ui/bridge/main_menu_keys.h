#pragma once
// Ctrl+Q (the real quit) and Ctrl+H (hide), the main menu's keys on every Vorn window other than
// the panel, which reads its keys itself. An absent hook leaves its key alone.
//
//   if (takeMainMenuKey(*event, deps_.quit, deps_.hide)) return true;   // in an event filter

#include <QEvent>
#include <QKeyEvent>

#include "runtime/wiring.h"

namespace vorn::ui {

inline bool takeMainMenuKey(const QEvent& event, const Hook<void()>& quit, const Hook<void()>& hide) {
  if (event.type() != QEvent::KeyPress) return false;
  const auto& key = static_cast<const QKeyEvent&>(event);
  if (key.modifiers() != Qt::ControlModifier) return false;
  const Hook<void()>* hook = key.key() == Qt::Key_Q ? &quit : key.key() == Qt::Key_H ? &hide : nullptr;
  if (!hook || !*hook) return false;
  (*hook)();
  return true;
}

}  // namespace vorn::ui
