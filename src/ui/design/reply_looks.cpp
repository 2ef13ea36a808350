/*
 * Resolves the person row's animation length and easing curve from one snappy motion, following
 * the row's reduced-motion flag.
 */
#include "ui/design/reply_looks.h"

#include "design/motion.h"
#include "ui/design/design_context.h"

namespace vorn::ui {

int PersonRowLook::duration() const { return toMilliseconds(design::animation(design::VornMotion::snappy, reduceMotion_)); }
QEasingCurve PersonRowLook::easing() const { return toEasing(design::animation(design::VornMotion::snappy, reduceMotion_)); }

}  // namespace vorn::ui
