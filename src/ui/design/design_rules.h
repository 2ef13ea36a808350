#pragma once
// The kit's stateless rules for QML: which parts a container shows, shape outlines as SVG path
// text, marks' geometry. Plain functions of their arguments (no application state).

#include <QColor>
#include <QFont>
#include <QObject>
#include <QQuickItem>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QString>
#include <QUrl>
#include <QVariantMap>

namespace vorn::ui {

class DesignRules : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(Rules)
  QML_SINGLETON
 public:
  explicit DesignRules(QObject* parent = nullptr) : QObject(parent) {}

  // Glass, pane and veil: {base, veil, shadow, shadowRadius, shadowOffset, solid}.
  Q_INVOKABLE QVariantMap glass(const QString& mode, bool reduceTransparency, bool shadow) const;
  // {top, bottom}.
  Q_INVOKABLE QVariantMap panelVeil(const QString& mode, bool reduceTransparency) const;

  // Kit sheet: {titleRow, showsBack, showsTitle, showsClose, accessibilityLabel}.
  Q_INVOKABLE QVariantMap sheet(const QString& title, const QString& accessibilityName, const QString& backTitle,
                                bool offersBack, bool offersClose) const;
  // Zoom card: {present, showsPerson, showsTitleLead, showsSecondTitle, showsClose}.
  Q_INVOKABLE QVariantMap zoomCard(const QString& title, const QString& personName, bool offersClose) const;
  // Empty state: {showsMood, showsSymbol}.
  Q_INVOKABLE QVariantMap emptyState(const QString& mood, const QString& systemImage) const;
  // Inline confirm: {sentence, sentenceColor, confirmTitle, confirmVariant, confirmMeaning, enabled}.
  Q_INVOKABLE QVariantMap inlineConfirm(const QString& message, const QString& confirmTitle,
                                        const QString& workingTitle, const QString& meaning, bool isWorking,
                                        const QString& failure) const;
  Q_INVOKABLE bool both(bool a, bool b) const { return a && b; }
  Q_INVOKABLE bool either(bool a, bool b) const { return a || b; }
  Q_INVOKABLE bool present(const QString& text) const { return !text.isEmpty(); }
  Q_INVOKABLE bool presentBoth(const QString& text, bool offered) const { return !text.isEmpty() && offered; }
  Q_INVOKABLE bool not_(bool value) const { return !value; }
  // A map entry that may be missing: false when absent.
  Q_INVOKABLE bool truthy(const QVariant& value) const { return value.isValid() && !value.isNull() && (value.typeId() != QMetaType::Bool || value.toBool()); }
  // A text field of a map that may be missing: empty when absent.
  Q_INVOKABLE QString field(const QVariant& map, const QString& key) const { return map.toMap().value(key).toString(); }
  // A view fading out stays shown until its opacity reaches 0.
  Q_INVOKABLE bool showing(double opacity) const { return opacity > 0; }
  Q_INVOKABLE QString upperCased(const QString& text) const;
  // The text as it sets in `font` wrapped at `width`, kept to `lines` lines and cut at the tail of
  // the last with an ellipsis: for selectable text, which has no eliding of its own.
  Q_INVOKABLE QString elidedLines(const QString& text, const QFont& font, double width, int lines) const;
  Q_INVOKABLE QColor noteColor(const QString& kind) const;
  Q_INVOKABLE QColor inkOr(const QString& meaning, const QColor& fallback) const;
  Q_INVOKABLE double opacityWhen(bool enabled, bool backdrop) const;

  // Count: the digits, empty below 1; its spoken label.
  Q_INVOKABLE QString countText(int value) const;
  Q_INVOKABLE QString countLabel(int value, const QString& noun) const;
  // The digit at a position of a digit string (0 when out of range), and a digit's text.
  Q_INVOKABLE int digitAt(const QString& digits, int position) const;
  Q_INVOKABLE QString digitText(int digit) const { return QString::number(digit); }
  // The digit with the widest advance in a font.
  Q_INVOKABLE QString widestDigit(const QFont& font) const;
  // RollingDigits: the text cut into cells, each an ASCII digit ({isDigit: true, digit: 0-9}) or
  // a run of other characters ({isDigit: false, glyph: the run}); out of range an empty run.
  Q_INVOKABLE QVariantList rollingCells(const QString& text) const;
  Q_INVOKABLE QVariantMap rollingCell(const QVariantList& cells, int position) const;

  // Shapes as SVG path text.
  Q_INVOKABLE QString eyePath(double width, double height, double openness) const;
  Q_INVOKABLE QString bubblePath(double width, double height, const QString& sender) const;
  // The border `ringWidth` wide inside a rectangle with corners `radius` (fill it odd-even).
  Q_INVOKABLE QString ringPath(double width, double height, double radius, double ringWidth) const;
  Q_INVOKABLE QColor bubbleFill(const QString& sender) const;
  Q_INVOKABLE bool bubbleTrailing(const QString& sender) const;
  // The corner radius of one part of the bubble's outline drawn in pieces: 0 the upper left
  // quarter, 1 the upper right, 2 the lower half.
  Q_INVOKABLE double bubblePartRadius(int part, const QString& sender) const;
  // Whether a graphical effect keeps its output in a cache, given `GraphicsInfo.api`: where
  // shader passes are drawn, so a frame draws one texture in the pass's place; the software
  // renderer draws no shader pass, and a cache there only widens what it repaints.
  Q_INVOKABLE bool cachesEffects(int graphicsApi) const;
  // Whether shader effects (masks, glows, shadows) draw at all with `GraphicsInfo.api`: the
  // software renderer draws none, so the views draw their software forms instead.
  Q_INVOKABLE bool drawsShaderEffects(int graphicsApi) const;
  // A light band drawn in `count` slices: slice `index`'s strength, the band's gradient (clear at
  // its ends, full at `middle`, 0 to 1 across it) at the slice's middle.
  Q_INVOKABLE double bandSliceStrength(int index, int count, double middle) const;
  // The slices of a band `bandWidth` points wide: one a point, so the band ramps smoothly.
  Q_INVOKABLE int bandSliceCount(double bandWidth) const;
  // The samples a drop shadow of `radius` takes for a smooth blur.
  Q_INVOKABLE int blurSamples(double radius) const;
  // The colour behind a column of the panel spanning `top` to `top + height` in a window of
  // `windowHeight` (`design::railBehind`).
  // `top` drawn over the opaque `bottom`, and a colour made clear (for a fade to it).
  Q_INVOKABLE QColor over(const QColor& top, const QColor& bottom) const;
  Q_INVOKABLE QColor clearOf(const QColor& colour) const;
  // `top` laid over `under`, either of them see-through: one fill drawing both.
  Q_INVOKABLE QColor stacked(const QColor& top, const QColor& under) const;
  Q_INVOKABLE QColor railBehind(const QString& mode, bool reduceTransparency, double top, double height,
                                double windowHeight) const;
  // Whether a scrolling column's content is longer than the column (`design::railOverflows`).
  Q_INVOKABLE bool railOverflows(double contentHeight, double height) const;
  Q_INVOKABLE QString bubbleLabel(const QString& sender, const QString& text) const;

  // Dot strip.
  Q_INVOKABLE QColor dotColor(const QString& phase) const;
  Q_INVOKABLE double dotDiameter(int position, int count, bool zuduviIsLeading) const;
  // time < 0: the still row.
  Q_INVOKABLE double dotOpacity(int position, int count, bool zuduviIsLeading, int shown, double time) const;
  Q_INVOKABLE bool dotsAnimate(const QString& phase, bool reduceMotion, bool onScreen) const;
  Q_INVOKABLE double referenceSeconds(const QDateTime& time) const;

  // Tints and tags.
  Q_INVOKABLE QColor accountTint(int index) const;
  Q_INVOKABLE QColor numberTint(int index) const;
  Q_INVOKABLE QString numberTagLabel(const QString& name) const;
  Q_INVOKABLE QString numberPlaceText(const QString& name) const;
  Q_INVOKABLE QString numberPlaceLabel(const QString& name, const QString& number) const;
  Q_INVOKABLE QString numberPlaceRevealed(const QString& number) const;

  // Mascot and marks.
  Q_INVOKABLE double zuduviMargin(double size) const;
  Q_INVOKABLE QString moodWord(const QString& mood) const;
  Q_INVOKABLE bool motionAllowed(bool reduceMotion, bool onScreen) const { return !reduceMotion && onScreen; }
  Q_INVOKABLE double moodMarkScale(const QString& mood, bool motionAllowed) const;
  Q_INVOKABLE bool turns(const QString& mood, bool motionAllowed) const;
  Q_INVOKABLE double ringAngle(double seconds) const;
  // The mascot's content identity ("still" or the mood's motion) and its hop {rotation, scale}.
  Q_INVOKABLE QString zuduviIdentity(const QString& mood, bool moves) const;
  Q_INVOKABLE QVariantMap zuduviHop(const QString& mood, bool reduceMotion) const;
  // A one-row model whose row is replaced whenever the identity changes.
  Q_INVOKABLE QStringList identityModel(const QString& identity) const { return {identity}; }
  Q_INVOKABLE QQmlComponent* pickComponent(bool first, QQmlComponent* a, QQmlComponent* b) const { return first ? a : b; }
  // {spacing, ringHeight, leadingTracking, wordmarkTracking, label}.
  Q_INVOKABLE QVariantMap lockup(double size, const QString& leading) const;
  Q_INVOKABLE double wordmarkTracking(double size) const;

  // Faint scroll bar knob: {visible, x, y, width, height, color}; with `faint` false the plain
  // bar's knob.
  Q_INVOKABLE QVariantMap faintKnob(double partY, double partHeight, double barWidth, bool dragging,
                                    bool faint = true) const;
  // The bar as a whole: {present, faint, shown, track, fadeDelay, fadeDuration}.
  Q_INVOKABLE QVariantMap scrollBar(bool overlayPreferred, bool active, double visibleFraction) const;

  // The scroll bar policy: as needed with overlay bars, else always on.
  Q_INVOKABLE int pickPolicy(bool overlayScrollBars) const;
  // Whether the segment at `index` is the choice's one Tab stop; `chosen` is -1 without a choice.
  Q_INVOKABLE bool choiceStop(int index, int chosen) const;
  Q_INVOKABLE double iconChoiceWidth(int count) const;

  // Switch and toggle values for accessibility.
  Q_INVOKABLE QString onOff(bool isOn) const;
  Q_INVOKABLE QString markToggleValue(bool isOn, const QString& onTitle) const;
  Q_INVOKABLE QString orTitle(const QString& value, const QString& fallback) const;
  Q_INVOKABLE QString pick(bool first, const QString& a, const QString& b) const;
  Q_INVOKABLE QColor pickColor(bool first, const QColor& a, const QColor& b) const { return first ? a : b; }
  Q_INVOKABLE double pickNumber(bool first, double a, double b) const { return first ? a : b; }
  Q_INVOKABLE bool same(int a, int b) const { return a == b; }
  Q_INVOKABLE bool sameText(const QString& a, const QString& b) const { return a == b; }
  // A field's drawn prompt as its description, where it says more than its name.
  Q_INVOKABLE QString spokenPrompt(const QString& prompt, const QString& name) const { return prompt == name ? QString() : prompt; }
  Q_INVOKABLE QQuickItem* pickItem(bool first, QQuickItem* a, QQuickItem* b) const { return first ? a : b; }
  // Return in a field: submits (single line with a submit; multi-line with Ctrl and a submit).
  Q_INVOKABLE bool submitsOnReturn(bool multiline, int modifiers, bool offersSubmit) const;
  Q_INVOKABLE bool atLeast(double a, double b) const { return a >= b; }
  // The position of the first option whose `value` equals the selection, -1 when none does.
  Q_INVOKABLE int indexOfValue(const QVariantList& options, const QVariant& selection) const;

  // An image of the kit's own ("VornRing", logos) by name.
  Q_INVOKABLE QUrl imageUrl(const QString& name) const;
  // A brand mark's image by name; empty for a name the application has no image for.
  Q_INVOKABLE QUrl brandMarkUrl(const QString& name) const;

  // Image sizing: a square crop's source rectangle {x, y, width, height, pixelSide, unchanged}.
  Q_INVOKABLE QVariantMap squarePlan(int width, int height, double side, double devicePixelRatio) const;
};

}  // namespace vorn::ui
