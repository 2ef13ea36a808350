/*
 * Turns the design layer's plain values (colours, font tokens, animations) into the Qt types that
 * QML and the kit's C++ draw with. The QML-facing methods first parse a name into a design enum,
 * then hand the token or animation it selects to the shared converters toQColor, toQFont, toEasing
 * and toMilliseconds. Unknown names of meanings, weights, voice sizes and presets take a default
 * instead of failing. The conversions keep no state; the context matters only for the clock
 * reading and for finding the current context.
 */
#include "ui/design/design_context.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPointF>

#include <memory>

#include "design/containers.h"
#include "design/mascot.h"
#include "design/symbols.h"
#include "ui/bridge/qt_main_executor.h"

namespace vorn::ui {

namespace {


QFont::Weight toWeight(design::FontWeight w) {
  switch (w) {
    case design::FontWeight::regular: return QFont::Normal;
    case design::FontWeight::medium: return QFont::Medium;
    case design::FontWeight::semibold: return QFont::DemiBold;
    case design::FontWeight::bold: return QFont::Bold;
  }
  // Reached only by a value outside the enumerators; without it such a value would run off the end
  // of the function, which is undefined behaviour.
  return QFont::Normal;
}

// Matching is exact and case-sensitive, so "Bold" or an empty name gives regular.
design::FontWeight weightNamed(const QString& name) {
  if (name == QLatin1String("medium")) return design::FontWeight::medium;
  if (name == QLatin1String("semibold")) return design::FontWeight::semibold;
  if (name == QLatin1String("bold")) return design::FontWeight::bold;
  return design::FontWeight::regular;
}

// QEasingCurve takes a custom curve as a bare function pointer, which cannot carry an animation
// along, so each spring has its own function that looks its preset up.
double snappy(double p) { return design::animation(design::VornMotion::snappy).value(p); }
double bouncy(double p) { return design::animation(design::VornMotion::bouncy).value(p); }
double gentle(double p) { return design::animation(design::VornMotion::gentle).value(p); }

}  // namespace

DesignContext& DesignContext::current() {
  // Looked up on every call, so tokens installed after the fallback was first used still take
  // over.
  if (auto* tokens = DesignTokens::installed()) return tokens->context();
  // The statics are built on the first call that finds no tokens and destroyed in reverse order.
  // The fallback context holds references to the other three, so it has to stay last.
  static QtMainExecutor executor;
  static SystemClock clock(executor);
  static design::FixedAppearance appearance;
  static DesignContext fallback(executor, clock, appearance);
  return fallback;
}

QColor toQColor(design::Rgba c) { return QColor::fromRgbF(float(c.r), float(c.g), float(c.b), float(c.a)); }

QFont toQFont(design::FontToken token) {
  QFont font;
  switch (token.design) {
    case design::FontDesign::standard: font.setFamilies({QStringLiteral("Inter")}); break;
    case design::FontDesign::serif: font.setFamilies({QStringLiteral("Vollkorn")}); break;
    case design::FontDesign::rounded: font.setFamilies({QStringLiteral("Quicksand Medium")}); break;
  }
  font.setPointSizeF(design::fontPointSize(token.size));
  // The rounded family name already picks the medium face, so the token's weight is ignored there
  // and Normal is requested.
  font.setWeight(token.design == design::FontDesign::rounded ? QFont::Normal : toWeight(token.weight));
  return font;
}

QString symbolText(const QString& name) { return QString::fromStdString(design::symbolText(name.toStdString())); }

QEasingCurve toEasing(const design::Animation& a) {
  QEasingCurve curve(QEasingCurve::Linear);
  switch (a.curve) {
    case design::Curve::spring:
      // The spring is recognised by its response, compared exactly: 0.28 gives snappy, 0.42
      // bouncy, and any other value gentle. A preset whose response changes needs the same number
      // here.
      if (a.response == 0.28) curve.setCustomType(&snappy);
      else if (a.response == 0.42) curve.setCustomType(&bouncy);
      else curve.setCustomType(&gentle);
      break;
    case design::Curve::easeIn:
      curve = QEasingCurve(QEasingCurve::BezierSpline);
      // The segment starts at (0, 0) implicitly; the arguments are the two control points and the
      // end point, which must be (1, 1) for the curve to finish at full progress.
      curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(1, 1), QPointF(1, 1));
      break;
    case design::Curve::easeOut:
      curve = QEasingCurve(QEasingCurve::BezierSpline);
      curve.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
      break;
    case design::Curve::easeInOut:
      curve = QEasingCurve(QEasingCurve::BezierSpline);
      curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
      break;
    case design::Curve::linear:
    case design::Curve::none: break;
  }
  return curve;
}

int toMilliseconds(const design::Animation& a) {
  // Rounds to the nearest millisecond instead of truncating: 0.2506 s becomes 251.
  return a.animates() ? static_cast<int>(std::lround(a.duration * 1000)) : 0;
}


QColor DesignTokens::ink() const { return toQColor(design::kZuduviInk); }

QColor DesignTokens::meaningColor(const QString& meaning) const {
  auto m = design::meaningFromRaw(meaning.toStdString());
  return toQColor(design::color(m.value_or(design::Meaning::vorn)));
}

QColor DesignTokens::meaningInk(const QString& meaning) const {
  auto m = design::meaningFromRaw(meaning.toStdString());
  return toQColor(design::ink(m.value_or(design::Meaning::vorn)));
}

QFont kitSymbolFont(double points) {
  QFont font;
  // The family name is read with its explicit length, so it need not be null-terminated.
  font.setFamilies({QString::fromUtf8(design::kSymbolFontFamily.data(), qsizetype(design::kSymbolFontFamily.size()))});
  font.setPointSizeF(design::fontPointSize(points * design::kSymbolScale));
  return font;
}

QFont kitSystemFont(double points, design::FontWeight weight) { return toQFont({points, weight}); }

// Builds the same font as kitSymbolFont, so a change to the family or the scale belongs in both.
QFont DesignTokens::symbolFont(double points, const QString&) const {
  QFont font;
  font.setFamilies({QString::fromUtf8(design::kSymbolFontFamily.data(), qsizetype(design::kSymbolFontFamily.size()))});
  font.setPointSizeF(design::fontPointSize(points * design::kSymbolScale));
  return font;
}

QFont DesignTokens::systemFont(double points, const QString& weight) const {
  return toQFont({points, weightNamed(weight)});
}

QFont DesignTokens::systemFontTracked(double points, const QString& weight, double tracking) const {
  QFont font = systemFont(points, weight);
  font.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
  return font;
}

QFont DesignTokens::wordmarkFont(double size) const {
  QFont font = toQFont(design::wordmarkFont(size));
  font.setLetterSpacing(QFont::AbsoluteSpacing, design::wordmarkTracking(size));
  return font;
}

QFont DesignTokens::voiceFont(const QString& size) const {
  // Must map names as voiceNamed does, because voiceLineHeight adds a metric of this font to a
  // spacing chosen there.
  design::VoiceSize v = size == QLatin1String("small")   ? design::VoiceSize::small
                        : size == QLatin1String("large") ? design::VoiceSize::large
                                                         : design::VoiceSize::plain;
  QFont font = toQFont(design::voiceFont(v));
  font.setLetterSpacing(QFont::AbsoluteSpacing, design::voiceTracking(v));
  return font;
}

namespace {
design::VornMotion presetNamed(const QString& preset) {
  if (preset == QLatin1String("bouncy")) return design::VornMotion::bouncy;
  if (preset == QLatin1String("gentle")) return design::VornMotion::gentle;
  if (preset == QLatin1String("quick")) return design::VornMotion::quick;
  return design::VornMotion::snappy;
}
design::VoiceSize voiceNamed(const QString& size) {
  if (size == QLatin1String("small")) return design::VoiceSize::small;
  if (size == QLatin1String("large")) return design::VoiceSize::large;
  return design::VoiceSize::plain;
}
}  // namespace

// Pass motionEasing the same preset and reduceMotion, or the duration and the curve will come from
// different animations.
int DesignTokens::motionDuration(const QString& preset, bool reduceMotion) const {
  return toMilliseconds(design::animation(presetNamed(preset), reduceMotion));
}

QEasingCurve DesignTokens::motionEasing(const QString& preset, bool reduceMotion) const {
  return toEasing(design::animation(presetNamed(preset), reduceMotion));
}

// The spacing is extra room on top of the face's own line height.
double DesignTokens::voiceLineHeight(const QString& size) const {
  // With a face line spacing of 20 and a voice spacing of 4, lines sit 24 apart.
  return QFontMetricsF(voiceFont(size)).lineSpacing() + design::voiceLineSpacing(voiceNamed(size));
}

// Reads this object's own context, not current(), so a manual clock given to the tokens drives the
// result.
double DesignTokens::clockReferenceSeconds() const {
  return design::secondsSinceReferenceDate(context_.clock().wallNow());
}

double DesignTokens::voiceLineSpacing(const QString& size) const { return design::voiceLineSpacing(voiceNamed(size)); }

}  // namespace vorn::ui
