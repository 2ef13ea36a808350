/*
 * Works out the values QML draws from: colours, sizes, shapes, words and animation timings. Inputs
 * arrive as properties, a signal announces the change, and the getters here ask the design kit for
 * an answer and convert its plain C++ types to Qt ones. Many getters compute afresh on each call,
 * but RowLook's look and the timings in RowLook, GistLook and StageStateLook are stored, because
 * they belong to the moment a state flipped. Stored timings have to be written before the signal
 * that moves the item goes out, since bindings read them on it. Times and the waiting dots share
 * the clock in WhenSources::current().
 */
#include "ui/design/component_looks.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QTimeZone>

#include <chrono>

#include "design/type_scale.h"
#include "design/feedback.h"
#include "design/motion.h"
#include "design/motion_marks.h"
#include "design/stage.h"
#include "design/when_formatter.h"
#include "ui/design/design_context.h"
#include "ui/design/when_wording.h"

namespace vorn::ui {
namespace {

// An empty name means that no meaning was given and skips the lookup. Callers take an empty result
// as the cue for their fallback colour, so a component without a meaning needs no special case.
std::optional<design::Meaning> meaningOf(const QString& name) {
  if (name.isEmpty()) return std::nullopt;
  return design::meaningFromRaw(name.toStdString());
}

// An animation as a duration and the kit's curve for it (springs on their own curve).
void toQt(const design::Animation& a, int* ms, QEasingCurve* easing) {
  *ms = toMilliseconds(a);
  *easing = toEasing(a);
}

// Flattens one placeholder shape into a map that QML reads by key, so the key strings are a
// contract with the view. The colour is passed in because panes and ink share the same kind of
// shape and differ in fill.
QVariantMap shapeMap(const design::SkeletonShape& s, const QColor& color) {
  return {{QStringLiteral("color"), color},
          {QStringLiteral("x"), s.x},
          {QStringLiteral("y"), s.y},
          {QStringLiteral("width"), s.width},
          {QStringLiteral("height"), s.height},
          {QStringLiteral("radius"), s.radiusDrawn()}};
}

}  // namespace

// The kit's channels are fractions, as in white(0.14), and fromRgbF takes fractions as well, so
// nothing is scaled to 255.
QColor kitColor(design::Rgba c) { return QColor::fromRgbF(float(c.r), float(c.g), float(c.b), float(c.a)); }

// A QEasingCurve carries no duration, so the 0.16 seconds has to be given again by whoever plays
// the curve; StageStateLook does that with hoverDuration, 160 ms.
QEasingCurve kitEaseOut() { return toEasing(design::Animations::ease(design::Curve::easeOut, 0.16)); }

QFont kitFont(double size, QFont::Weight weight) {
  QFont font;
  font.setFamilies({QStringLiteral("Inter")});
  // setPointSizeF takes typographic points, which Qt scales by the screen's logical DPI: at 96 DPI
  // a raw 12 would come out 16 pixels high. The size is converted first to cancel that.
  font.setPointSizeF(design::fontPointSize(size));  // the kit's points are logical pixels
  font.setWeight(weight);
  return font;
}

QColor WhenTextLook::color() const {
  if (auto m = meaningOf(meaning_)) return kitColor(design::ink(*m));
  // An ink left undefined in QML arrives as an invalid variant, and one set to null as a valid
  // variant that is null, so both tests are needed before a colour is read from it.
  if (ink_.isValid() && !ink_.isNull()) return ink_.value<QColor>();
  return kitColor(design::VornColor::secondary);
}

// Inputs and measures lead to the same recompute, so a newly measured width refreshes the outputs
// too. The direct call at the end fills look_ before any property is set, so an early read does
// not meet a blank look.
RowLook::RowLook(QObject* parent) : QObject(parent) {
  connect(this, &RowLook::inputChanged, this, &RowLook::recompute);
  connect(this, &RowLook::measureChanged, this, &RowLook::recompute);
  recompute();
}

void RowLook::recompute() {
  // Read once, so that the look, the comparison and wasLifted_ all use the same answer.
  bool nowLifted = lifted();
  // The count comes from QML as a signed int, and a negative one would turn into a huge size_t;
  // the clamp makes -1 a 0 and leaves 3 as it is.
  look_ = design::rowLook(state_, nowLifted, static_cast<std::size_t>(std::max(actionCount_, 0)), dimmed_);
  // The timing is named only when the lift flips. A recompute caused by a new title or width keeps
  // the previous duration and curve, and a change of reduceMotion on its own takes effect at the
  // next flip.
  if (nowLifted != wasLifted_) {
    toQt(design::animation(design::VornMotion::snappy, reduceMotion_), &duration_, &easing_);
    wasLifted_ = nowLifted;
  }
  // Sent last, once look_, duration_ and easing_ are in place, because bindings on this signal
  // read them at once.
  Q_EMIT lookChanged();
}

// An action without a title gives an empty string instead of being skipped, so positions here
// match those in the actions list.
QStringList RowLook::actionTitles() const {
  QStringList titles;
  for (const QVariant& a : actions_) titles << a.toMap().value(QStringLiteral("title")).toString();
  return titles;
}

QVariantList RowLook::stripActions() const {
  QVariantList out;
  if (!look_.stripBuilt) return out;  // no buttons before the first lift
  for (const QVariant& a : actions_) {
    QVariantMap map = a.toMap();
    QString meaning = map.value(QStringLiteral("meaning")).toString();
    // An action with no meaning key reads as an empty name, so it gets the tone "secondary" and
    // the filler meaning "vorn"; the button is then not handed an empty meaning.
    bool hasMeaning = meaningOf(meaning).has_value();
    out.push_back(QVariantMap{{QStringLiteral("title"), map.value(QStringLiteral("title")).toString()},
                              {QStringLiteral("variant"), quietVariant()},
                              {QStringLiteral("systemImage"), map.value(QStringLiteral("systemImage")).toString()},
                              {QStringLiteral("tone"), hasMeaning ? QStringLiteral("meaning") : QStringLiteral("secondary")},
                              {QStringLiteral("meaning"), hasMeaning ? meaning : QStringLiteral("vorn")}});
  }
  return out;
}

QColor RowLook::iconColor() const {
  if (auto m = meaningOf(iconMeaning_)) return kitColor(design::color(*m));
  return kitColor(design::VornColor::secondary);
}

// Takes the title's own width or the room left for it, whichever is smaller. With 300 available,
// no mark and a cluster of 50, the room is 300 - 58 = 242; a detail of 60 with its gap takes 66
// more and leaves 176, so a title of 120 keeps its 120. A cluster wider than the row gives 0, not
// a negative width.
qreal RowLook::titleAreaWidth() const {
  double cluster = clusterWidth_ > 0 ? clusterWidth_ + minGap() : 0;
  double room = available_ - textX() - cluster;
  if (showsDetail()) room -= detailWidth_ + detailGap();
  return std::max(std::min(room, titleWidth_), 0.0);
}

// Must subtract the same mark and cluster as titleAreaWidth, or a detail could be shown that has
// no room. It repeats the sum because titleAreaWidth asks this method, and calling back would
// never end. An empty cluster costs no gap either.
bool RowLook::showsDetail() const { double cluster = clusterWidth_ > 0 ? clusterWidth_ + minGap() : 0;
  return hasDetail() && design::rowDetailFits(available_ - textX() - cluster, titleWidth_, detailWidth_); }

// Describes the whole row in one sentence. The detail goes in whenever there is one, even if
// showsDetail finds no room to draw it, so a narrow window loses no words. Parts the row lacks are
// left unset for the kit to skip.
QString RowLook::sentence() const {
  design::RowSentenceParts parts;
  parts.title = title_.toStdString();
  if (hasDetail()) parts.detail = detail_.toString().toStdString();
  if (hasSubtitle()) parts.subtitle = subtitle_.toString().toStdString();
  if (hasTag()) parts.tagName = tagName_.toString().toStdString();
  if (hasWhen()) {
    WhenSources& sources = WhenSources::current();
    // A style name that styleNamed cannot resolve is read as moment, which is also the default of
    // the whenStyle property.
    auto style = WhenWording::styleNamed(whenStyle_).value_or(design::WhenStyle::moment);
    // Qt gives milliseconds since 1970 in UTC, and the chrono type carries that unit into the
    // Instant, so no factor is written by hand.
    design::Instant when(std::chrono::milliseconds(when_.toDateTime().toMSecsSinceEpoch()));
    parts.spokenTime = design::rowSpokenTime(sources.clock().wallNow(), sources.calendars(), when, style);
  }
  return QString::fromStdString(design::rowSentence(parts));
}

// Runs again for each output that reads it, so the parts follow the flags as they stand now. Of
// the reasons only their number matters here; chips() reads what they contain.
design::ToastParts ToastLook::parts() const {
  return design::toastParts(hasSymbol_, hasUndo_, hasDismiss_, static_cast<std::size_t>(reasons_.size()),
                            hasPrompt_);
}

// The whole reason travels along under its own key, so the view still has the original entry,
// including keys that are not read here.
QVariantList ToastLook::chips() const {
  QVariantList out;
  for (const QVariant& r : reasons_) {
    QVariantMap map = r.toMap();
    out.push_back(QVariantMap{{QStringLiteral("title"), map.value(QStringLiteral("title")).toString()},
                              {QStringLiteral("variant"), quietVariant()},
                              {QStringLiteral("tone"), secondaryTone()},
                              {QStringLiteral("reason"), map}});
  }
  return out;
}

// In a row of 400 with a symbol of 13 and buttons of 60, the message gets 400 - 23 - 60 - 20 - 8 =
// 289. Without a symbol its spacing goes too, and the message gets 312. A row too narrow for the
// buttons gives 0.
qreal ToastLook::messageWidth() const {
  double symbol = showsSymbol() ? symbolWidth_ + rowSpacing() : 0;
  return std::max(rowWidth_ - symbol - buttonsWidth_ - 2 * rowSpacing() - minGap(), 0.0);
}

QColor ToastLook::symbolColor() const {
  if (auto m = meaningOf(meaning_)) return kitColor(design::color(*m));
  return kitColor(design::VornColor::secondary);
}

// Any name but the two tested, an empty one included, gives rows, which is also the default of the
// kind property.
design::SkeletonKind SkeletonLook::kindValue() const {
  if (kind_ == QLatin1String("cards")) return design::SkeletonKind::cards;
  if (kind_ == QLatin1String("timedRows")) return design::SkeletonKind::timedRows;
  return design::SkeletonKind::rows;
}

// Asks the kit with the same kind, count and width as ink(), so the two layers line up. Shapes
// that report themselves as not drawn are dropped, so positions in this list need not match those
// in the kit's.
QVariantList SkeletonLook::panes() const {
  QVariantList out;
  if (!drawn_) return out;
  for (const auto& s : design::skeletonPanes(kindValue(), count_, width_))
    if (s.drawn()) out.push_back(shapeMap(s, paneFill()));
  return out;
}

// The second layer of the placeholder, at opacity 0.07 against 0.035 for the panes.
QVariantList SkeletonLook::ink() const {
  QVariantList out;
  if (!drawn_) return out;
  for (const auto& s : design::skeletonInk(kindValue(), count_, width_))
    if (s.drawn()) out.push_back(shapeMap(s, inkFill()));
  return out;
}

// The first tick gives the dots their place in the wave for the current time, before any view has
// started ticking.
WaitingDotsLook::WaitingDotsLook(QObject* parent) : QObject(parent) { tick(); }

QColor WaitingDotsLook::color() const {
  return kitColor(design::color(meaningOf(meaning_).value_or(design::Meaning::vorn)));
}

// Under reduced motion all dots share one fixed opacity, whatever time_ holds.
qreal WaitingDotsLook::opacity(int dot) const {
  if (reduceMotion_) return design::waitingDotsStillOpacity;
  return design::waitingDotOpacity(time_, dot);
}

// Reads the wall clock instead of adding a frame's length, so dropped frames cannot make the wave
// drift, and two marks ticked at the same moment show the same phase.
void WaitingDotsLook::tick() { setTime(design::secondsSinceReferenceDate(WhenSources::current().clock().wallNow())); }

void WaitingDotsLook::setTime(double seconds) {
  time_ = seconds;
  Q_EMIT changed();
}

QVariantList StepProgressLook::segments() const {
  QVariantList out;
  for (const auto& s : design::stepSegments(current_, count_)) {
    // The tests run in order, so a kind that is neither current nor done ends at the faint white.
    design::Rgba fill = s.kind == design::StepSegment::Kind::current ? design::VornColor::secondary
                        : s.kind == design::StepSegment::Kind::done  ? design::VornColor::quaternary
                                                                     : design::Rgba::white(0.16);
    out.push_back(QVariantMap{{QStringLiteral("width"), s.width},
                              {QStringLiteral("color"), kitColor(fill)},
                              {QStringLiteral("height"), segmentHeight()},
                              {QStringLiteral("radius"), radius()},
                              {QStringLiteral("duration"), duration()}});
  }
  return out;
}

// toQt fills both outputs, so the curve is worked out and dropped here, and easing() does the
// reverse. Both must name the same preset and pass the same flag, or the length and the curve
// would belong to different animations.
int StepProgressLook::duration() const {
  int ms = 0;
  QEasingCurve easing;
  toQt(design::animation(design::VornMotion::gentle, reduceMotion_), &ms, &easing);
  return ms;
}

QEasingCurve StepProgressLook::easing() const {
  int ms = 0;
  QEasingCurve easing;
  toQt(design::animation(design::VornMotion::gentle, reduceMotion_), &ms, &easing);
  return easing;
}

QString StepProgressLook::label() const { return QString::fromStdString(design::stepProgressLabel(current_, count_)); }

// Branches on the speaker just as fill() does. Change the two together, or the text loses the
// colour meant for its bubble.
QColor QuoteLineLook::textColor() const {
  return kitColor(mine_ ? design::StageLook::mineText : design::VornColor::primary);
}
QColor QuoteLineLook::fill() const { return kitColor(mine_ ? design::StageLook::mine : design::StageLook::theirs); }
// Writes an SVG path clockwise from the top left, with a line for each edge and a quadratic curve
// for each corner, whose control point is the corner itself. For the other speaker at 100 by 40 it
// begins M 3 0 L 88 0 Q 100 0 100 12.
QString QuoteLineLook::bubblePath() const {
  double w = bubbleWidth(), h = bubbleHeight();
  double tl = mine_ ? 12 : 3, tr = mine_ ? 3 : 12, b = 12;
  // Caps each radius at half of either side, so neighbouring corners cannot overlap: at a height
  // of 20 a radius of 12 becomes 10, while the 3 stays.
  tl = std::min({tl, w / 2, h / 2});
  tr = std::min({tr, w / 2, h / 2});
  b = std::min({b, w / 2, h / 2});
  // Each arg call fills the lowest marker still left, wherever it occurs, so the calls must stay
  // in the order of %1 to %9.
  return QStringLiteral("M %1 0 L %2 0 Q %3 0 %3 %4 L %3 %5 Q %3 %6 %7 %6 L %8 %6 Q 0 %6 0 %5 L 0 %9 Q 0 0 %1 0 Z")
      .arg(tl).arg(w - tr).arg(w).arg(tr).arg(h - b).arg(h).arg(w - b).arg(b).arg(tl);
}

QString QuoteLineLook::label() const {
  return QString::fromStdString(design::quoteLineLabel(mine_, text_.toStdString()));
}

int QrCodeLook::duration() const {
  int ms = 0;
  QEasingCurve easing;
  toQt(design::animation(design::VornMotion::gentle, reduceMotion_), &ms, &easing);
  return ms;
}

QEasingCurve QrCodeLook::easing() const {
  int ms = 0;
  QEasingCurve easing;
  toQt(design::animation(design::VornMotion::gentle, reduceMotion_), &ms, &easing);
  return easing;
}

// The points are in the wave's own coordinates, starting at 0, 0 and spanning width() by height(),
// so the list depends on the label's width as well as on the available one.
QVariantList WiggleLook::points() const {
  QVariantList out;
  for (const auto& p : design::wigglePath(0, 0, width(), height(), fromTrailing_, 9)) out.push_back(QPointF(p.x, p.y));
  return out;
}

}  // namespace vorn::ui

namespace vorn::ui {

// The first match wins when two options share a value, and the result is empty when the selection
// matches none. Each call scans the list, which is why tabs() asks once before its loop.
std::optional<std::size_t> TabsLook::chosenIndex() const {
  for (qsizetype i = 0; i < options_.size(); ++i)
    if (options_[i].toMap().value(QStringLiteral("value")) == selection_) return static_cast<std::size_t>(i);
  return std::nullopt;
}

// Three tabs in a width of 310 get (310 - 6 - 4) / 3 = 100 each, after an inset of 3 on both sides
// and two gaps of 2. The early return avoids dividing by zero when there are no options.
qreal TabsLook::tabWidth() const {
  auto n = static_cast<double>(options_.size());
  if (n == 0) return 0;
  return std::max((width_ - 2 * inset() - (n - 1) * spacing()) / n, 0.0);
}

QVariantList TabsLook::tabs() const {
  QVariantList out;
  auto chosen = chosenIndex();
  for (qsizetype i = 0; i < options_.size(); ++i) {
    QVariantMap o = options_[i].toMap();
    bool isChosen = chosen && *chosen == static_cast<std::size_t>(i);
    QColor tint = o.value(QStringLiteral("tint")).value<QColor>();
    // A tint shows only on the chosen tab. An option without one gives an invalid QColor, and
    // primary is used instead.
    QColor iconColor = isChosen ? (tint.isValid() ? tint : kitColor(design::VornColor::primary))
                                : kitColor(design::VornColor::tertiary);
    QString icon = o.value(QStringLiteral("icon")).toString();
    // "cellularbars" at a level: four bars, those above the level faint.
    bool bars = icon == QLatin1String("cellularbars");
    QVariantList barList;
    double level = o.value(QStringLiteral("level"), 1.0).toDouble();
    for (int b = 0; b < 4; ++b) {
      QColor c = iconColor;
      // Bar b stands for the level (b + 1) / 4. At 0.5 the first two bars stay full, while the
      // third and fourth, at 0.75 and 1, fall to 0.3 of their opacity. The tiny margin keeps a
      // level that rounding left just under a quarter from losing its bar.
      if ((b + 1) / 4.0 > level + 1e-9) c.setAlphaF(c.alphaF() * 0.3f);
      // The heights climb 3, 5.5, 8 and 10.5; four bars of 2.5 with three gaps of 1.5 are 14.5
      // wide.
      barList.push_back(QVariantMap{{QStringLiteral("height"), 3.0 + 2.5 * b}, {QStringLiteral("width"), 2.5},
                                    {QStringLiteral("color"), c}});
    }
    // The bars take the symbol's place: an empty name turns hasIcon off below, so a tab does not
    // show both.
    if (bars) icon.clear();
    out.push_back(QVariantMap{{QStringLiteral("hasBars"), bars},
                              {QStringLiteral("bars"), barList},
                              {QStringLiteral("barGap"), 1.5},{QStringLiteral("value"), o.value(QStringLiteral("value"))},
                              {QStringLiteral("title"), o.value(QStringLiteral("title")).toString()},
                              {QStringLiteral("chosen"), isChosen},
                              {QStringLiteral("isStop"), design::choiceStop(chosen, static_cast<std::size_t>(i))},
                              {QStringLiteral("hasIcon"), !icon.isEmpty()},
                              {QStringLiteral("icon"), icon.isEmpty() ? QStringLiteral("circle") : icon},
                              {QStringLiteral("level"), o.value(QStringLiteral("level"), 1.0)},
                              {QStringLiteral("iconColor"), iconColor},
                              {QStringLiteral("titleColor"), kitColor(isChosen ? design::VornColor::primary : design::VornColor::secondary)},
                              {QStringLiteral("font"), kitFont(13, QFont::DemiBold)},
                              {QStringLiteral("width"), tabWidth()},
                              {QStringLiteral("height"), tabHeight()},
                              {QStringLiteral("gap"), 6.0},
                              {QStringLiteral("iconSize"), 12.0}});
  }
  return out;
}

int TabsLook::duration() const {
  int ms = 0;
  QEasingCurve easing;
  toQt(design::animation(design::VornMotion::snappy, reduceMotion_), &ms, &easing);
  return ms;
}

// Only looks up the value a step would reach and changes nothing; stepBy applies it.
QVariant TabsLook::step(int delta) const {
  auto next = design::choiceStep(chosenIndex(), static_cast<std::size_t>(options_.size()), delta);
  if (!next) return {};
  return options_[static_cast<qsizetype>(*next)].toMap().value(QStringLiteral("value"));
}

// Moves the event filter from the old item to the new one, so the old item's arrow keys stop
// stepping these tabs. A null item ends key handling.
void TabsLook::setKeys(QObject* item) {
  if (item == keys_) return;
  if (keys_) keys_->removeEventFilter(this);
  keys_ = item;
  if (keys_) keys_->installEventFilter(this);
  Q_EMIT changed();
}

bool TabsLook::eventFilter(QObject* watched, QEvent* event) {
  if (watched == keys_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right) {
      // A step that succeeds consumes the key, so the item itself does not see it. With no tab to
      // step from, the press is marked as ignored and passed on, so that something further up can
      // use it.
      if (stepBy(key->key() == Qt::Key_Left ? -1 : 1)) {
        key->accept();
        return true;
      }
      key->ignore();
    }
  }
  return QObject::eventFilter(watched, event);
}

bool TabsLook::stepBy(int delta) {
  QVariant next = step(delta);
  // An option that has no value key also gives an invalid variant, so it counts as no step.
  if (!next.isValid()) return false;
  pick(next);
  return true;
}

// Both members are written before either signal goes out, and changed goes first, so the highlight
// is already up to date when the handlers of picked run.
void TabsLook::pick(const QVariant& value) {
  selection_ = value;
  picked_ = value;
  Q_EMIT changed();
  Q_EMIT picked();
}

// Lists the priorities in the kit's order and in the shape TabsLook reads. Each value is the raw
// name that change() later parses back, so the two must use the same spelling.
QVariantList PriorityLook::options() const {
  QVariantList out;
  for (auto p : design::allPriorities) {
    QVariantMap o{{QStringLiteral("value"), QString::fromStdString(std::string(design::rawValue(p)))},
                  {QStringLiteral("title"), QString::fromStdString(std::string(design::pickerTitle(p)))},
                  {QStringLiteral("icon"), QStringLiteral("cellularbars")},
                  {QStringLiteral("level"), design::barsLevel(p)}};
    if (p == design::PersonPriority::important) o[QStringLiteral("tint")] = kitColor(design::VornColor::gold);
    out.push_back(o);
  }
  return out;
}

// A priority that cannot be parsed counts as normal, here and in starToggle and change, so the
// three agree about it.
QString PriorityLook::explanation() const {
  auto p = design::priorityFromRaw(priority_.toStdString()).value_or(design::PersonPriority::normal);
  return QString::fromStdString(std::string(design::explanation(p)));
}

QString PriorityLook::starToggle() const {
  auto p = design::priorityFromRaw(priority_.toStdString()).value_or(design::PersonPriority::normal);
  return QString::fromStdString(std::string(design::rawValue(design::starToggle(p))));
}

void PriorityLook::request(const QVariant& chosen) {
  QString wanted = change(chosen);
  if (wanted.isEmpty()) return;
  // Stored before the signal, because the wanted property is announced by it. The priority itself
  // is left alone until it is set from outside.
  wanted_ = wanted;
  Q_EMIT requested();
}

// Two cases give an empty string: the chosen value is not a known priority, or the kit finds
// nothing to change from the current one.
QString PriorityLook::change(const QVariant& chosen) const {
  auto current = design::priorityFromRaw(priority_.toStdString()).value_or(design::PersonPriority::normal);
  auto wanted = design::priorityFromRaw(chosen.toString().toStdString());
  if (!wanted) return {};
  auto c = design::priorityChange(current, *wanted);
  return c ? QString::fromStdString(std::string(design::rawValue(*c))) : QString();
}

}  // namespace vorn::ui

namespace vorn::ui {

QFont StepButtonLook::font() const {
  QFont f = kitFont(15, QFont::DemiBold);
  // Pulls the letters 0.2 pixels closer together, so a title of ten letters is about 2 pixels
  // narrower. Text has to be measured with this font and not with a bare kitFont(15).
  f.setLetterSpacing(QFont::AbsoluteSpacing, -0.2);
  return f;
}

// Covers the keys even while the button waits, when caps() gives an empty list.
QString StepButtonLook::hint() const {
  std::vector<std::string> keys;
  for (const QString& k : keys_) keys.push_back(k.toStdString());
  return QString::fromStdString(design::stepButtonHint(keys));
}

QVariantList StepButtonLook::caps() const {
  QVariantList out;
  if (!showsKeys()) return out;
  // Has to equal the font put in each entry below, because the cap's width is measured with it.
  QFont capFont = kitFont(12, QFont::DemiBold);
  // A key's text 8 wide with a padding of 5 on each side comes to 18 and is raised to 20, so a
  // narrow letter still gets a square cap.
  for (const QString& k : keys_)
    out.push_back(QVariantMap{{QStringLiteral("text"), k},
                              {QStringLiteral("width"), std::max(QFontMetricsF(capFont).horizontalAdvance(k) +
                                                                     2 * design::keyCapPadding(k.toStdString()), 20.0)},
                              {QStringLiteral("padding"), design::keyCapPadding(k.toStdString())},
                              {QStringLiteral("minSide"), 20.0},
                              {QStringLiteral("radius"), 6.0},
                              {QStringLiteral("fill"), kitColor(design::Rgba::white(0.14))},
                              {QStringLiteral("color"), kitColor(design::VornColor::secondary)},
                              {QStringLiteral("font"), kitFont(12, QFont::DemiBold)}});
  return out;
}

int StepButtonLook::duration() const {
  int ms = 0;
  QEasingCurve easing;
  toQt(design::animation(design::VornMotion::snappy, reduceMotion_), &ms, &easing);
  return ms;
}

}  // namespace vorn::ui

#include "design/avatar.h"
#include "design/item_when.h"
#include "ui/design/mention_words_item.h"

namespace vorn::ui {
namespace {
// Keeps missing apart from empty: undefined or null gives no value, while an empty string gives a
// value that holds no characters.
std::optional<std::string> optionalText(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return std::nullopt;
  return v.toString().toStdString();
}
}  // namespace

// Takes the lowest edge of the face column, the bubble and the trail. With text 20 high the bubble
// is 40 and the mouth at 52; the face then starts at 33, and with a name of 15 it ends at 33 + 38
// + 5 + 15 = 91, below the bubble's 40 and the trail's 55.
qreal GistLook::height() const {
  double face = avatarY() + avatar() + columnGap() + nameHeight_ + (hasGroupLine() ? nameHeight_ : 0);
  return std::max({face, bubbleY() + bubbleHeight(), trailY() + 22});
}

design::StageMessage GistLook::message() const {
  design::StageMessage m;
  m.text = text_.toStdString();
  m.mine = mine_;
  m.name = name_.toStdString();
  m.faceName = optionalText(faceName_);
  // Set under the same test that when() makes before it reads the time, so that read finds a
  // value.
  if (hasWhen()) m.time = design::Instant(std::chrono::milliseconds(time_.toDateTime().toMSecsSinceEpoch()));
  m.group = optionalText(group_);
  m.inGroup = inGroup_;
  m.photo = optionalText(photo_);
  m.groupPhoto = optionalText(groupPhoto_);
  m.mentions = MentionWordsItem::faces(mentions_);
  return m;
}

// Called only by setLeans and setWidth. Its own signal lets the view take the new timing before x
// is announced.
void GistLook::setLeanAnimation(int ms, const QEasingCurve& easing) {
  if (ms == leanDuration_ && easing == leanEasing_) return;
  leanDuration_ = ms;
  leanEasing_ = easing;
  Q_EMIT leanAnimationChanged();
}

// The animation is named before `x` moves, so the slide takes it.
void GistLook::setLeans(bool on) {
  if (on == leans_) return;
  design::Animation slide = design::animation(design::VornMotion::snappy, reduceMotion_);
  setLeanAnimation(toMilliseconds(slide), toEasing(slide));
  leans_ = on;
  Q_EMIT inputChanged();
}

void GistLook::setWidth(qreal width) {
  if (width == width_) return;
  // Drops the timing of the last slide first; otherwise a resize after a lean would make the gist
  // trail behind its new place.
  setLeanAnimation(0, QEasingCurve());
  width_ = width;
  Q_EMIT changed();
}

QString GistLook::when() const {
  if (!hasWhen()) return {};
  WhenSources& sources = WhenSources::current();
  std::optional<design::Instant> now;
  QDateTime fixed = fixedNow_.toDateTime();
  // A valid fixedNow pins the present moment for the wording; without one, now stays empty and the
  // formatter has the clock in its sources.
  if (fixed.isValid()) now = design::Instant(std::chrono::milliseconds(fixed.toMSecsSinceEpoch()));
  design::ItemWhen::Sources s{sources.clock(), sources.calendars(), sources.defaults()};
  auto formatter = design::ItemWhen::formatter(now, s);
  return QString::fromStdString(formatter.moment(*message().time));
}

// Must not read a measure such as textWidth: that width is measured from words that read this
// value, and the two would chase each other.
QVariant GistLook::room() const {
  auto r = design::gistRoom(hasWhen() ? std::optional<std::string>(when().toStdString()) : std::nullopt);
  if (!r) return {};
  return QString::fromStdString(*r);
}

QString GistLook::label() const {
  auto w = hasWhen() ? std::optional<std::string>(when().toStdString()) : std::nullopt;
  return QString::fromStdString(design::gistLabel(message(), w));
}

// The initials, the fill and the ink all start from the same face name, so the letters and their
// tint belong to one person.
QString GistLook::initials() const {
  return QString::fromStdString(design::initials(design::gistFaceName(message())).value_or(""));
}
QColor GistLook::faceFill() const { return kitColor(design::AvatarTint::of(design::gistFaceName(message())).background); }
QColor GistLook::faceInk() const { return kitColor(design::AvatarTint::of(design::gistFaceName(message())).ink); }

// Places two dots in a box of 24 by 22: the small one covers 2 to 8 across and 16 to 22 down, the
// large one 12 to 22 across and 2 to 12 down. The positions are those for other people's messages;
// trailMirror is -1 for the user's own.
QVariantList GistLook::trail() const {
  QColor fill = bubble();
  return {QVariantMap{{QStringLiteral("x"), 2.0}, {QStringLiteral("y"), 16.0}, {QStringLiteral("side"), 6.0}, {QStringLiteral("color"), fill}},
          QVariantMap{{QStringLiteral("x"), 12.0}, {QStringLiteral("y"), 2.0}, {QStringLiteral("side"), 10.0}, {QStringLiteral("color"), fill}}};
}

}  // namespace vorn::ui

namespace vorn::ui {

void StageStateLook::setHistory(QQuickItem* item) {
  if (item == history_) return;
  history_ = item;
  // Also runs writeRoom, which places the item and tells it its room, so no direct call is needed
  // here.
  Q_EMIT changed();
}

void StageStateLook::flip() {
  // The system's setting at the click, whatever the kit's override says.
  design::Animation a = design::stageToggleAnimation(DesignContext::current().appearance().settings().reduceMotion);
  // The timing is settled before showsAll_ turns over, so the bindings that switch the views read
  // the new fade along with the new state.
  toQt(a, &fadeDuration_, &fadeEasing_);
  showsAll_ = !showsAll_;
  Q_EMIT changed();
  Q_EMIT toggled();
}

QString StageStateLook::toggleSymbol() const {
  return QString::fromStdString(std::string(design::toggleSymbol(state().toggle)));
}

void StageStateLook::writeRoom() {
  if (!history_) return;
  // Runs on each change of the stage, so the parent is set only when it differs.
  if (slot_ && history_->parentItem() != slot_) history_->setParentItem(slot_);
  // The true creates the attached object when the item has none yet, so the room is stored even
  // before the history view first reads it.
  if (auto* attached = qobject_cast<StageRoomAttached*>(qmlAttachedPropertiesObject<StageRoom>(history_, true)))
    attached->setToggleRoom(room());
}

}  // namespace vorn::ui

namespace vorn::ui {
QEasingCurve SkeletonLook::sweepEasing() const {
  // The kit counts in seconds, so 1600 becomes 1.6; dividing by a whole 1000 would cut it to 1.
  return toEasing(design::Animations::ease(design::Curve::easeInOut, sweepMilliseconds() / 1000.0));
}

QEasingCurve TabsLook::easing() const { return toEasing(design::animation(design::VornMotion::snappy, reduceMotion_)); }
}  // namespace vorn::ui

namespace vorn::ui {
// Reads the same animation with the same flags as easing() below, so the length and the curve
// belong together.
int QuietPillLook::duration() const { return toMilliseconds(design::pillLitAnimation(animatesLit_, reduceMotion_)); }
QEasingCurve QuietPillLook::easing() const { return toEasing(design::pillLitAnimation(animatesLit_, reduceMotion_)); }
QEasingCurve StepButtonLook::easing() const { return toEasing(design::animation(design::VornMotion::snappy, reduceMotion_)); }
}  // namespace vorn::ui
