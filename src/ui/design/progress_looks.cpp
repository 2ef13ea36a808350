/*
 * Derives a progress bar's fill colour, spoken text and spring from its fraction, meaning and
 * reduce-motion flag, each computed when read.
 */
#include "ui/design/progress_looks.h"

#include "design/color.h"
#include "design/feedback.h"
#include "design/motion.h"
#include "ui/design/control_looks.h"
#include "ui/design/design_context.h"

namespace vorn::ui {

double SoftProgressLook::clamped() const { return design::softProgressFraction(fraction_); }

QColor SoftProgressLook::fill() const { return toQColor(design::color(meaningNamed(meaning_))); }

QColor SoftProgressLook::track() const { return toQColor(design::Rgba::white(0.08)); }

// Passes on the raw fraction, not the result of clamped().
QString SoftProgressLook::value() const { return QString::fromStdString(design::softProgressValue(fraction_)); }

// Uses the same preset and flag as easing(), so both describe one animation and have to change
// together.
int SoftProgressLook::duration() const {
  return toMilliseconds(design::animation(design::VornMotion::gentle, reduceMotion_));
}

QEasingCurve SoftProgressLook::easing() const {
  return toEasing(design::animation(design::VornMotion::gentle, reduceMotion_));
}

}  // namespace vorn::ui
