/*
 * Works out the calendar widget's derived look values: its colours, the width left for a row's
 * text, and the timing of a row's lift.
 */
#include "ui/calendar/agenda_looks.h"

#include <algorithm>

#include "design/color.h"
#include "design/motion.h"
#include "surfaces/calendar/calendar_widget_rules.h"
#include "ui/design/design_context.h"

namespace vorn::ui {

QColor AgendaLook::strikeColor() const { return toQColor(design::VornColor::secondary); }

bool AgendaLook::sideBySide(qreal titleWidth, qreal detailWidth, qreal available) const {
  return surfaces::calendar::CalendarWidgetRules::sideBySide(titleWidth, detailWidth, available);
}

// A row 300 wide leaves 300 - 20 - 58 - 8 - 8 - 4 = 202; an account dot takes 15 more (187), and a
// Join 50 wide takes 58 more (129). A row too narrow for its fixed parts gives 0, not a negative
// width.
qreal AgendaLook::titleRoom(qreal rowWidth, bool hasAccount, qreal joinWidth, bool joinable) const {
  qreal room = rowWidth - 2 * padding() - timeWidth() - spacing() - spacing() - minimumSpace();
  if (hasAccount) room -= dotSize() + spacing();
  if (joinable) room -= spacing() + joinWidth;
  return std::max<qreal>(room, 0);
}

QColor AgendaRowLook::fill() const { return toQColor(design::Rgba::white(lifted() ? 0.1 : 0.0)); }

int AgendaRowLook::duration() const {
  return toMilliseconds(design::animation(design::VornMotion::snappy, reduceMotion_));
}

QEasingCurve AgendaRowLook::easing() const { return toEasing(design::animation(design::VornMotion::snappy, reduceMotion_)); }

}  // namespace vorn::ui
