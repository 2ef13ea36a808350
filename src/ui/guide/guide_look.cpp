/*
 * Works out the tour's fonts, line heights, colours, timings and button looks. The getters compute
 * their values on every read from the few input properties, so nothing here has to be kept in step
 * when an input changes. Line heights are measured on the font as laidOut() rounds it, not at its
 * fractional size, so they agree with the text on screen. The surface getters share surfaceOf(),
 * which keeps base, veil and shadow in one mode.
 */
#include "ui/guide/guide_look.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

#include "design/color.h"
#include "design/motion.h"
#include "design/symbols.h"
#include "design/type_scale.h"
#include "surfaces/guide/guide_geometry.h"
#include "surfaces/guide/guide_scene.h"
#include "ui/design/design_context.h"

namespace vorn::ui {

namespace {

using design::FontWeight;
namespace VornColor = design::VornColor;

QFont kitFont(double points, FontWeight weight) { return toQFont({points, weight}); }

// The height is rounded up before the spacing is added: 21.2 with a spacing of 1.5 gives 23.5.
double lineOf(const QFont& font, double spacing) {
  return std::ceil(QFontMetricsF(GuideFonts::laidOut(font)).height()) + spacing;
}

// A mode name that is not recognised counts as automatic.
surfaces::GuideSurfaceLook surfaceOf(const QString& mode, bool reduceTransparency) {
  return surfaces::guideSurfaceLook(design::glassModeFromRaw(mode.toStdString()).value_or(design::GlassMode::automatic),
                                    reduceTransparency);
}

}  // namespace

namespace GuideFonts {
QFont laidOut(const QFont& font) {
  // A font sized in pixels reports a point size of -1 and is returned unchanged.
  if (font.pointSizeF() <= 0) return font;
  QFont whole = font;
  // A point is 96/72 of a pixel here and the cast drops the fraction: 10 points give 13.33, so 13
  // pixels. The floor of 1 is needed because Qt refuses a pixel size of zero.
  whole.setPixelSize(std::max(1, static_cast<int>(font.pointSizeF() * 96.0 / 72.0)));
  return whole;
}
QFont title() { return kitFont(15, FontWeight::semibold); }
QFont message() { return kitFont(13.5, FontWeight::regular); }
QFont counter() { return kitFont(11.5, FontWeight::regular); }
QFont symbol(double points) {
  QFont font;
  // The length is passed along, so the name needs no terminating null.
  font.setFamilies({QString::fromUtf8(design::kSymbolFontFamily.data(), qsizetype(design::kSymbolFontFamily.size()))});
  font.setPointSizeF(design::fontPointSize(points * design::kSymbolScale));
  return font;
}
double titleLine() { return lineOf(title(), 0); }
double messageLine() { return lineOf(message(), 1.5); }
}  // namespace GuideFonts

GuideLook::GuideLook(QObject* parent) : QObject(parent) {}

int GuideLook::phaseDuration() const { return toMilliseconds(design::animation(design::VornMotion::quick, reduceMotion_)); }
QEasingCurve GuideLook::phaseEasing() const { return toEasing(design::animation(design::VornMotion::quick, reduceMotion_)); }
// The hole's timing ignores reduce motion, unlike the phase's; holeAnimates is what tells QML not
// to run it.
int GuideLook::holeDuration() const { return toMilliseconds(design::animation(design::VornMotion::snappy)); }
QEasingCurve GuideLook::holeEasing() const { return toEasing(design::animation(design::VornMotion::snappy)); }

QColor GuideLook::surfaceBase() const { return toQColor(surfaceOf(glassMode_, reduceTransparency_).base); }
QColor GuideLook::surfaceVeil() const { return toQColor(surfaceOf(glassMode_, reduceTransparency_).veil); }
QColor GuideLook::surfaceShadow() const { return toQColor(surfaceOf(glassMode_, reduceTransparency_).shadow); }
double GuideLook::surfaceShadowRadius() const { return surfaceOf(glassMode_, reduceTransparency_).shadowRadius; }
double GuideLook::surfaceShadowOffset() const { return surfaceOf(glassMode_, reduceTransparency_).shadowOffsetY; }

QColor GuideLook::primary() const { return toQColor(VornColor::primary); }
QColor GuideLook::secondary() const { return toQColor(VornColor::secondary); }
QColor GuideLook::tertiary() const { return toQColor(VornColor::tertiary); }
QColor GuideLook::accent() const { return toQColor(VornColor::violet); }
QColor GuideLook::green() const { return toQColor(VornColor::green); }

QFont GuideLook::dialogTitleFont() const { return kitFont(22, FontWeight::bold); }
QFont GuideLook::dialogMessageFont() const { return kitFont(14, FontWeight::regular); }
QFont GuideLook::rowTitleFont() const { return kitFont(14, FontWeight::semibold); }
QFont GuideLook::rowDetailFont() const { return kitFont(13, FontWeight::regular); }
double GuideLook::dialogMessageLine() const { return lineOf(dialogMessageFont(), 2); }
double GuideLook::rowDetailLine() const { return lineOf(rowDetailFont(), 0); }

double GuideLook::tipWidth() const { return surfaces::GuideTipMeasure::width; }
// Two row gaps part the symbol, the text and the close box, so the column is the tip's width less
// 36 + 30 + 20 + 24 = 110. A change to one of these measures moves the text's wrapping.
double GuideLook::columnWidth() {
  return surfaces::GuideTipMeasure::width - 2 * kTipPadding - kTipSymbolBox - kTipCloseBox - 2 * kTipRowSpacing;
}
double GuideLook::symbolHeight() { return kTipSymbolTop + lineOf(GuideFonts::symbol(22), 0); }
// The row is as high as a regular button, 24; a large one would need 40.
double GuideLook::controlsHeight() { return GuideButtonLook::heightFor(false); }
double GuideLook::arrowRoom() const { return surfaces::GuideLayout::arrowDepth; }

// ---- GuideButtonLook

GuideButtonLook::GuideButtonLook(QObject* parent) : QObject(parent) {}

QColor GuideButtonLook::fill() const {
  if (prominent_) {
    const design::Rgba base = VornColor::violet;
    // Disabled wins over pressed, and pressed over hovering, so a press under the pointer shifts
    // by -0.06 and a disabled button keeps the plain violet.
    const double shift = !enabled_ ? 0 : (pressed_ ? -0.06 : (hovering_ ? 0.06 : 0));
    return toQColor(design::shiftBrightness(base, shift));
  }
  // A bordered button steps from 0.13 at rest to 0.17 under the pointer and 0.22 when pressed,
  // with pressed again tested first.
  return toQColor(design::Rgba::white(pressed_ ? 0.22 : (hovering_ ? 0.17 : 0.13)));
}

QColor GuideButtonLook::text() const {
  return toQColor(prominent_ ? VornColor::onFill : VornColor::primary);
}

// The text size follows the same flag as the height, padding and radius, so they change together.
QFont GuideButtonLook::font() const { return kitFont(large_ ? 15 : 13, FontWeight::medium); }

}  // namespace vorn::ui
