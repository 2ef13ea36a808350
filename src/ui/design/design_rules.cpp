#include "ui/design/design_rules.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QSGRendererInterface>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

#include "design/brand_marks.h"
#include "design/containers.h"
#include "design/feedback.h"
#include "design/image_sizing.h"
#include "design/looks.h"
#include "design/mascot.h"
#include "design/motion.h"
#include "design/path.h"
#include "design/rail.h"
#include "ui/design/control_looks.h"
#include "ui/design/design_context.h"
#include "ui/design/rail_looks.h"

namespace vorn::ui {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }
std::string s(const QString& t) { return t.toStdString(); }
std::optional<std::string_view> opt(const std::string& text) {
  return text.empty() ? std::nullopt : std::optional<std::string_view>(text);
}
design::GlassMode modeNamed(const QString& mode) {
  return design::glassModeFromRaw(s(mode)).value_or(design::GlassMode::automatic);
}
design::BubbleSender senderNamed(const QString& sender) {
  if (sender == QLatin1String("vorn")) return design::BubbleSender::vorn;
  if (sender == QLatin1String("yours")) return design::BubbleSender::yours;
  return design::BubbleSender::theirs;
}
design::DotPhase phaseNamed(const QString& phase) {
  if (phase == QLatin1String("working")) return design::DotPhase::working;
  if (phase == QLatin1String("done")) return design::DotPhase::done;
  return design::DotPhase::idle;
}
design::ZuduviMood moodNamed(const QString& mood) {
  return design::zuduviMoodFromRaw(s(mood)).value_or(design::ZuduviMood::idle);
}

}  // namespace

QVariantMap DesignRules::glass(const QString& mode, bool reduceTransparency, bool shadow) const {
  auto look = design::glassLook(modeNamed(mode), reduceTransparency, shadow);
  return {{QStringLiteral("base"), toQColor(look.base)},
          {QStringLiteral("veil"), toQColor(look.veil)},
          {QStringLiteral("shadow"), toQColor(look.shadow)},
          {QStringLiteral("casts"), look.shadow.a > 0},
          {QStringLiteral("shadowRadius"), look.shadowRadius},
          {QStringLiteral("shadowOffset"), look.shadowOffsetY},
          {QStringLiteral("solid"), look.drawing == design::GlassDrawing::solid}};
}

QVariantMap DesignRules::panelVeil(const QString& mode, bool reduceTransparency) const {
  auto look = design::panelVeilLook(modeNamed(mode), reduceTransparency);
  return {{QStringLiteral("top"), toQColor(look.top)}, {QStringLiteral("bottom"), toQColor(look.bottom)}};
}

QVariantMap DesignRules::sheet(const QString& title, const QString& accessibilityName, const QString& backTitle,
                               bool offersBack, bool offersClose) const {
  std::string t = s(title), a = s(accessibilityName), b = s(backTitle);
  auto h = design::sheetHeader(opt(t), opt(a), opt(b), offersBack, offersClose);
  return {{QStringLiteral("titleRow"), h.titleRow},
          {QStringLiteral("showsBack"), h.lead == design::SheetLead::back},
          {QStringLiteral("showsTitle"), h.lead == design::SheetLead::title},
          {QStringLiteral("showsClose"), h.closeButton},
          {QStringLiteral("accessibilityLabel"), q(h.accessibilityLabel)}};
}

QVariantMap DesignRules::zoomCard(const QString& title, const QString& personName, bool offersClose) const {
  auto h = design::zoomCardHeader(!title.isEmpty(), !personName.isEmpty(), offersClose);
  return {{QStringLiteral("present"), h.present},
          {QStringLiteral("showsPerson"), h.lead == design::CardLead::person},
          {QStringLiteral("showsTitleLead"), h.lead == design::CardLead::title},
          {QStringLiteral("showsSecondTitle"), h.secondTitleRow},
          {QStringLiteral("showsClose"), h.closeButton}};
}

QVariantMap DesignRules::emptyState(const QString& mood, const QString& systemImage) const {
  auto figure = design::emptyStateFigure(!mood.isEmpty(), !systemImage.isEmpty());
  return {{QStringLiteral("showsMood"), figure == design::EmptyFigure::mood},
          {QStringLiteral("showsSymbol"), figure == design::EmptyFigure::symbol}};
}

QVariantMap DesignRules::inlineConfirm(const QString& message, const QString& confirmTitle, const QString& workingTitle,
                                       const QString& meaning, bool isWorking, const QString& failure) const {
  std::string m = s(message), c = s(confirmTitle), w = s(workingTitle), f = s(failure);
  std::optional<design::Meaning> meaningValue;
  if (!meaning.isEmpty()) meaningValue = design::meaningFromRaw(s(meaning));
  auto look = design::inlineConfirmLook(m, c, opt(w), meaningValue, isWorking, opt(f));
  bool primary = look.confirmVariant.kind == design::ButtonKind::primary;
  return {{QStringLiteral("sentence"), q(look.sentence)},
          {QStringLiteral("sentenceColor"), toQColor(look.sentenceColor)},
          {QStringLiteral("confirmTitle"), q(look.confirmTitle)},
          {QStringLiteral("confirmVariant"), primary ? QStringLiteral("primary") : QStringLiteral("quiet")},
          {QStringLiteral("enabled"), look.enabled}};
}

QString DesignRules::upperCased(const QString& text) const { return q(design::upperCased(s(text))); }

QString DesignRules::elidedLines(const QString& text, const QFont& font, double width, int lines) const {
  if (lines <= 0 || width <= 0 || text.isEmpty()) return text;
  QString laid = text;
  laid.replace(QLatin1Char('\n'), QChar::LineSeparator);
  QTextLayout layout(laid, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  int count = 0;
  int lastStart = 0;
  bool more = false;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    if (count == lines) {
      more = true;
      break;
    }
    lastStart = line.textStart();
    ++count;
  }
  layout.endLayout();
  if (!more) return text;
  QString tail = text.mid(lastStart);
  tail.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return text.left(lastStart) + QFontMetricsF(font).elidedText(tail, Qt::ElideRight, width);
}

QColor DesignRules::noteColor(const QString& kind) const {
  return toQColor(design::formNoteColor(kind == QLatin1String("error") ? design::FormNoteKind::error
                                                                       : design::FormNoteKind::hint));
}

QColor DesignRules::inkOr(const QString& meaning, const QColor& fallback) const {
  auto m = design::meaningFromRaw(s(meaning));
  return m ? toQColor(design::ink(*m)) : fallback;
}

double DesignRules::opacityWhen(bool enabled, bool backdrop) const { return design::enabledOpacity(enabled, backdrop); }

QString DesignRules::countText(int value) const { return q(design::countText(value)); }
QString DesignRules::countLabel(int value, const QString& noun) const {
  return q(design::countAccessibilityLabel(value, s(noun)));
}

int DesignRules::digitAt(const QString& digits, int position) const {
  if (position < 0 || position >= digits.size() || !digits[position].isDigit()) return 0;
  return digits[position].digitValue();
}

QString DesignRules::widestDigit(const QFont& font) const {
  QFontMetricsF metrics(font);
  QChar widest = QLatin1Char('0');
  for (char c = '0'; c <= '9'; ++c) {
    if (metrics.horizontalAdvance(QLatin1Char(c)) > metrics.horizontalAdvance(widest)) widest = QLatin1Char(c);
  }
  return QString(widest);
}

QVariantList DesignRules::rollingCells(const QString& text) const {
  QVariantList cells;
  QString run;
  auto flush = [&] {
    if (run.isEmpty()) return;
    cells.push_back(QVariantMap{{QStringLiteral("isDigit"), false}, {QStringLiteral("digit"), 0}, {QStringLiteral("glyph"), run}});
    run.clear();
  };
  for (QChar c : text) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
      flush();
      cells.push_back(QVariantMap{{QStringLiteral("isDigit"), true},
                                  {QStringLiteral("digit"), int(c.unicode() - '0')},
                                  {QStringLiteral("glyph"), QString()}});
    } else {
      run.append(c);
    }
  }
  flush();
  return cells;
}

QVariantMap DesignRules::rollingCell(const QVariantList& cells, int position) const {
  if (position < 0 || position >= cells.size()) {
    return {{QStringLiteral("isDigit"), false}, {QStringLiteral("digit"), 0}, {QStringLiteral("glyph"), QString()}};
  }
  return cells[position].toMap();
}

QString DesignRules::eyePath(double width, double height, double openness) const {
  return q(design::eyeGlyphPath({0, 0, width, height}, openness).svg());
}

QString DesignRules::bubblePath(double width, double height, const QString& sender) const {
  return q(design::bubblePath({width, height}, senderNamed(sender)).svg());
}
QString DesignRules::ringPath(double width, double height, double radius, double ringWidth) const {
  return q(design::roundedRing({0, 0, width, height}, radius, ringWidth).svg());
}
QColor DesignRules::bubbleFill(const QString& sender) const { return toQColor(design::bubbleFill(senderNamed(sender))); }
bool DesignRules::bubbleTrailing(const QString& sender) const { return design::bubbleTrailing(senderNamed(sender)); }
double DesignRules::bubblePartRadius(int part, const QString& sender) const {
  const design::BubbleCorners c = design::bubbleCorners(senderNamed(sender));
  return part == 0 ? c.topLeft : part == 1 ? c.topRight : c.bottom;
}

bool DesignRules::cachesEffects(int graphicsApi) const { return drawsShaderEffects(graphicsApi); }
bool DesignRules::drawsShaderEffects(int graphicsApi) const {
  return graphicsApi != QSGRendererInterface::Software && graphicsApi != QSGRendererInterface::Unknown;
}
int DesignRules::blurSamples(double radius) const { return static_cast<int>(2 * std::ceil(std::max(radius, 0.0)) + 1); }
int DesignRules::bandSliceCount(double bandWidth) const {
  constexpr double kMostSlices = 240;
  if (!std::isfinite(bandWidth)) return 1;
  return static_cast<int>(std::clamp(std::ceil(bandWidth), 1.0, kMostSlices));
}
double DesignRules::bandSliceStrength(int index, int count, double middle) const {
  if (count <= 0 || index < 0 || index >= count) return 0;
  const double position = (index + 0.5) / count;
  if (middle <= 0) return 1 - position;
  if (middle >= 1) return position;
  return position < middle ? position / middle : (1 - position) / (1 - middle);
}
QColor DesignRules::over(const QColor& top, const QColor& bottom) const { return ui::colourOver(top, bottom); }
QColor DesignRules::clearOf(const QColor& colour) const { return ui::clearOf(colour); }
QColor DesignRules::stacked(const QColor& top, const QColor& under) const {
  const auto rgba = [](const QColor& c) { return design::Rgba{c.redF(), c.greenF(), c.blueF(), c.alphaF()}; };
  return toQColor(design::over(rgba(top), rgba(under)));
}
QColor DesignRules::railBehind(const QString& mode, bool reduceTransparency, double top, double height,
                               double windowHeight) const {
  return toQColor(design::railBehind(design::panelVeilLook(modeNamed(mode), reduceTransparency), top, height, windowHeight));
}
bool DesignRules::railOverflows(double contentHeight, double height) const {
  return design::railOverflows(contentHeight, height);
}
QString DesignRules::bubbleLabel(const QString& sender, const QString& text) const {
  return q(design::bubbleAccessibilityText(senderNamed(sender), s(text)));
}

QColor DesignRules::dotColor(const QString& phase) const { return toQColor(design::dotColor(phaseNamed(phase))); }
double DesignRules::dotDiameter(int position, int count, bool leading) const {
  return design::dotDiameter(design::dotDistance(position, count, leading));
}
double DesignRules::dotOpacity(int position, int count, bool leading, int shown, double time) const {
  return design::dotOpacity(design::dotDistance(position, count, leading), count,
                            shown >= 0 ? std::optional<int>(shown) : std::nullopt,
                            time >= 0 ? std::optional<double>(time) : std::nullopt);
}
bool DesignRules::dotsAnimate(const QString& phase, bool reduceMotion, bool onScreen) const {
  return design::dotStripAnimates(phaseNamed(phase), reduceMotion) && onScreen;
}
double DesignRules::referenceSeconds(const QDateTime& time) const {
  return design::secondsSinceReferenceDate(
      std::chrono::system_clock::time_point(std::chrono::milliseconds(time.toMSecsSinceEpoch())));
}

QColor DesignRules::accountTint(int index) const { return toQColor(design::AccountTint::color(index)); }
QColor DesignRules::numberTint(int index) const { return toQColor(design::NumberTint::color(index)); }
QString DesignRules::numberTagLabel(const QString& name) const { return q(design::numberTagAccessibilityLabel(s(name))); }
QString DesignRules::numberPlaceText(const QString& name) const { return q(design::numberPlaceLabel(s(name))); }
QString DesignRules::numberPlaceLabel(const QString& name, const QString& number) const {
  std::string n = s(number);
  return q(design::numberPlaceAccessibilityLabel(s(name), opt(n)));
}
QString DesignRules::numberPlaceRevealed(const QString& number) const {
  std::string n = s(number);
  return q(design::numberPlaceRevealed(true, opt(n)).value_or(std::string()));
}

double DesignRules::zuduviMargin(double size) const { return design::zuduviMargin(size); }
QString DesignRules::moodWord(const QString& mood) const {
  return QString::fromUtf8(design::moodWord(moodNamed(mood)).data());
}
double DesignRules::moodMarkScale(const QString& mood, bool motionAllowed) const {
  return design::moodMarkScale(moodNamed(mood), motionAllowed);
}
bool DesignRules::turns(const QString& mood, bool motionAllowed) const {
  return moodNamed(mood) == design::ZuduviMood::thinking && motionAllowed;
}
QString DesignRules::zuduviIdentity(const QString& mood, bool moves) const {
  switch (design::zuduviIdentity(moodNamed(mood), moves)) {
    case design::ZuduviMotion::still: return QStringLiteral("still");
    case design::ZuduviMotion::floating: return QStringLiteral("floating");
    case design::ZuduviMotion::fretting: return QStringLiteral("fretting");
    case design::ZuduviMotion::thinking: return QStringLiteral("thinking");
  }
  return QStringLiteral("still");
}

QVariantMap DesignRules::zuduviHop(const QString& mood, bool reduceMotion) const {
  auto hop = design::zuduviHop(moodNamed(mood), reduceMotion, true);
  return {{QStringLiteral("rotation"), hop.rotation}, {QStringLiteral("scale"), hop.scale}};
}

double DesignRules::ringAngle(double seconds) const { return design::ringTurnAngle(seconds); }

QVariantMap DesignRules::lockup(double size, const QString& leading) const {
  auto m = design::lockupMetrics(size);
  std::string l = s(leading);
  return {{QStringLiteral("spacing"), m.spacing},
          {QStringLiteral("ringHeight"), m.ringHeight},
          {QStringLiteral("leadingTracking"), m.leadingTracking},
          {QStringLiteral("wordmarkTracking"), m.wordmarkTracking},
          {QStringLiteral("label"), q(design::lockupAccessibilityLabel(opt(l)))}};
}
double DesignRules::wordmarkTracking(double size) const { return design::wordmarkTracking(size); }

QVariantMap DesignRules::faintKnob(double partY, double partHeight, double barWidth, bool dragging, bool faint) const {
  design::Rect part{0, partY, barWidth, partHeight};
  auto r = faint ? design::faintKnobRect(part, barWidth) : design::plainKnobRect(part, barWidth);
  design::Rect rect = r.value_or(design::Rect{});
  design::Rgba colour = faint ? design::faintKnobColor(dragging) : design::plainKnobColor(dragging);
  return {{QStringLiteral("visible"), r.has_value()}, {QStringLiteral("x"), rect.x},
          {QStringLiteral("y"), rect.y},             {QStringLiteral("width"), rect.width},
          {QStringLiteral("height"), rect.height},   {QStringLiteral("color"), toQColor(colour)}};
}

QVariantMap DesignRules::scrollBar(bool overlayPreferred, bool active, double visibleFraction) const {
  design::ScrollBarLook look = design::scrollBarLook(overlayPreferred, active, visibleFraction);
  return {{QStringLiteral("present"), look.present},
          {QStringLiteral("faint"), look.faint},
          {QStringLiteral("shown"), look.shown},
          {QStringLiteral("track"), toQColor(look.faint ? design::VornColor::clear : design::kPlainTrack)},
          {QStringLiteral("fadeDelay"), design::kScrollBarFadeDelayMs},
          {QStringLiteral("fadeDuration"), design::kScrollBarFadeMs},
          {QStringLiteral("flashHold"), design::kScrollBarFlashMs}};
}

int DesignRules::pickPolicy(bool overlayScrollBars) const {
  // QQuickScrollBar::AsNeeded and AlwaysOn.
  return overlayScrollBars ? 0 : 2;
}

bool DesignRules::choiceStop(int index, int chosen) const {
  if (index < 0) return false;
  return design::choiceStop(chosen < 0 ? std::nullopt : std::optional<std::size_t>(chosen), static_cast<std::size_t>(index));
}
double DesignRules::iconChoiceWidth(int count) const { return design::iconChoiceSize(count).width; }

QString DesignRules::onOff(bool isOn) const { return QString::fromUtf8(design::onOffValue(isOn).data()); }
QString DesignRules::markToggleValue(bool isOn, const QString& onTitle) const {
  if (!isOn) return QStringLiteral("Off");
  return onTitle.isEmpty() ? QStringLiteral("On") : onTitle;
}
QString DesignRules::orTitle(const QString& value, const QString& fallback) const {
  return value.isEmpty() ? fallback : value;
}
bool DesignRules::submitsOnReturn(bool multiline, int modifiers, bool offersSubmit) const {
  bool ctrl = (modifiers & Qt::ControlModifier) != 0;
  return design::returnKeyAction(multiline, ctrl, offersSubmit) == design::ReturnKey::submit;
}

int DesignRules::indexOfValue(const QVariantList& options, const QVariant& selection) const {
  for (int i = 0; i < options.size(); ++i) {
    if (options[i].toMap().value(QStringLiteral("value")) == selection) return i;
  }
  return -1;
}

QString DesignRules::pick(bool first, const QString& a, const QString& b) const { return first ? a : b; }

QUrl DesignRules::imageUrl(const QString& name) const {
  if (name.isEmpty()) return {};
  return QUrl(QStringLiteral("qrc:/qt/qml/Vorn/Design/images/") + name + QStringLiteral(".svg"));
}

QUrl DesignRules::brandMarkUrl(const QString& name) const {
  if (!design::hasBrandMark(name.toStdString())) return {};
  return imageUrl(name);
}

QVariantMap DesignRules::squarePlan(int width, int height, double side, double devicePixelRatio) const {
  auto plan = design::squarePlan(width, height, side, design::backingScale(devicePixelRatio));
  if (!plan) return {{QStringLiteral("unchanged"), true}};
  return {{QStringLiteral("unchanged"), false},
          {QStringLiteral("pixelSide"), plan->pixelSide},
          {QStringLiteral("x"), plan->source.x},
          {QStringLiteral("y"), plan->source.y},
          {QStringLiteral("width"), plan->source.width},
          {QStringLiteral("height"), plan->source.height}};
}

}  // namespace vorn::ui
