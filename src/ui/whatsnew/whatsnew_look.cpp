/*
 * Gives the colours and fonts of the release-notes dialog, converting the design values to Qt
 * types on each call. The detail line height is the one measured value, and it follows whatever
 * noteDetailFont() returns.
 */
#include "ui/whatsnew/whatsnew_look.h"

#include <QFontMetricsF>

#include <cmath>

#include "design/color.h"
#include "design/type_scale.h"
#include "ui/design/design_context.h"
#include "ui/guide/guide_look.h"

namespace vorn::ui {

using design::FontWeight;
namespace VornColor = design::VornColor;

QColor WhatsNewLook::page() const { return toQColor(design::Rgba::hex(0x1A1A1A)); }
QColor WhatsNewLook::shadow() const { return toQColor(VornColor::shadow); }
QColor WhatsNewLook::primary() const { return toQColor(VornColor::primary); }
QColor WhatsNewLook::secondary() const { return toQColor(VornColor::secondary); }
QColor WhatsNewLook::violet() const { return toQColor(VornColor::violet); }
QFont WhatsNewLook::titleFont() const { return toQFont({26, FontWeight::bold}); }
QFont WhatsNewLook::versionFont() const { return toQFont({13, FontWeight::medium}); }
QFont WhatsNewLook::noteTitleFont() const { return toQFont({14, FontWeight::semibold}); }
QFont WhatsNewLook::noteDetailFont() const { return toQFont({13, FontWeight::regular}); }
QFont WhatsNewLook::symbolFont() const { return GuideFonts::symbol(22); }
// Measures the font as GuideFonts::laidOut returns it, rounds its height up to a whole unit and
// then adds the gap: a height of 15.2 gives 16 + 1.5 = 17.5.
double WhatsNewLook::detailLine() const { return std::ceil(QFontMetricsF(GuideFonts::laidOut(noteDetailFont())).height()) + 1.5; }

}  // namespace vorn::ui
