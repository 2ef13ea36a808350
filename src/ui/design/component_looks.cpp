#include "ui/design/component_looks.h"

#include <QTimeZone>

#include <chrono>

#include "design/feedback.h"
#include "design/motion.h"
#include "design/motion_marks.h"
#include "design/stage.h"
#include "design/when_formatter.h"
#include "ui/design/when_wording.h"

namespace vorn::ui {
namespace {

std::optional<design::Meaning> meaningOf(const QString& name) {
  if (name.isEmpty()) return std::nullopt;
  return design::meaningFromRaw(name.toStdString());
}

// An animation as a duration and an easing curve (springs as their settling ease-out).
void toQt(const design::Animation& a, int* ms, QEasingCurve* easing) {
  *ms = a.animates() ? static_cast<int>(a.duration * 1000 + 0.5) : 0;
  switch (a.curve) {
    case design::Curve::easeInOut: *easing = QEasingCurve(QEasingCurve::InOutQuad); break;
    case design::Curve::easeIn: *easing = QEasingCurve(QEasingCurve::InQuad); break;
    case design::Curve::easeOut: *easing = QEasingCurve(QEasingCurve::OutQuad); break;
    case design::Curve::spring: *easing = QEasingCurve(QEasingCurve::OutCubic); break;
    default: *easing = QEasingCurve(QEasingCurve::Linear); break;
  }
}

QVariantMap shapeMap(const design::SkeletonShape& s, const QColor& color) {
  return {{QStringLiteral("color"), color},
          {QStringLiteral("x"), s.x},
          {QStringLiteral("y"), s.y},
          {QStringLiteral("width"), s.width},
          {QStringLiteral("height"), s.height},
          {QStringLiteral("radius"), s.radiusDrawn()}};
}

}  // namespace

QColor kitColor(design::Rgba c) { return QColor::fromRgbF(float(c.r), float(c.g), float(c.b), float(c.a)); }

QFont kitFont(double size, QFont::Weight weight) {
  QFont font;
  font.setFamilies({QStringLiteral("Inter")});
  font.setPointSizeF(size);
  font.setWeight(weight);
  return font;
}

QColor WhenTextLook::color() const {
  if (auto m = meaningOf(meaning_)) return kitColor(design::ink(*m));
  if (ink_.isValid() && !ink_.isNull()) return ink_.value<QColor>();
  return kitColor(design::VornColor::secondary);
}

RowLook::RowLook(QObject* parent) : QObject(parent) {
  connect(this, &RowLook::inputChanged, this, &RowLook::recompute);
  recompute();
}

void RowLook::recompute() {
  bool nowLifted = lifted();
  look_ = design::rowLook(state_, nowLifted, static_cast<std::size_t>(std::max(actionCount_, 0)), dimmed_);
  if (nowLifted != wasLifted_) {
    toQt(design::animation(design::VornMotion::snappy, reduceMotion_), &duration_, &easing_);
    wasLifted_ = nowLifted;
  }
  Q_EMIT lookChanged();
}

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

qreal RowLook::titleAreaWidth() const {
  double cluster = clusterWidth_ > 0 ? clusterWidth_ + minGap() : 0;
  double room = available_ - textX() - cluster;
  if (showsDetail()) room -= detailWidth_ + detailGap();
  return std::max(std::min(room, titleWidth_), 0.0);
}

bool RowLook::showsDetail() const { double cluster = clusterWidth_ > 0 ? clusterWidth_ + minGap() : 0;
  return hasDetail() && design::rowDetailFits(available_ - textX() - cluster, titleWidth_, detailWidth_); }

QString RowLook::sentence() const {
  design::RowSentenceParts parts;
  parts.title = title_.toStdString();
  if (hasDetail()) parts.detail = detail_.toString().toStdString();
  if (hasSubtitle()) parts.subtitle = subtitle_.toString().toStdString();
  if (hasTag()) parts.tagName = tagName_.toString().toStdString();
  if (hasWhen()) {
    WhenSources& sources = WhenSources::current();
    auto style = WhenWording::styleNamed(whenStyle_).value_or(design::WhenStyle::moment);
    design::Instant when(std::chrono::milliseconds(when_.toDateTime().toMSecsSinceEpoch()));
    parts.spokenTime = design::rowSpokenTime(sources.clock().wallNow(), sources.calendars(), when, style);
  }
  return QString::fromStdString(design::rowSentence(parts));
}

design::ToastParts ToastLook::parts() const {
  return design::toastParts(hasSymbol_, hasUndo_, hasDismiss_, static_cast<std::size_t>(reasons_.size()),
                            hasPrompt_);
}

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

QColor ToastLook::symbolColor() const {
  if (auto m = meaningOf(meaning_)) return kitColor(design::color(*m));
  return kitColor(design::VornColor::secondary);
}

design::SkeletonKind SkeletonLook::kindValue() const {
  if (kind_ == QLatin1String("cards")) return design::SkeletonKind::cards;
  if (kind_ == QLatin1String("timedRows")) return design::SkeletonKind::timedRows;
  return design::SkeletonKind::rows;
}

QVariantList SkeletonLook::panes() const {
  QVariantList out;
  for (const auto& s : design::skeletonPanes(kindValue(), count_, width_))
    if (s.drawn()) out.push_back(shapeMap(s, paneFill()));
  return out;
}

QVariantList SkeletonLook::ink() const {
  QVariantList out;
  for (const auto& s : design::skeletonInk(kindValue(), count_, width_))
    if (s.drawn()) out.push_back(shapeMap(s, inkFill()));
  return out;
}

WaitingDotsLook::WaitingDotsLook(QObject* parent) : QObject(parent) { tick(); }

QColor WaitingDotsLook::color() const {
  return kitColor(design::color(meaningOf(meaning_).value_or(design::Meaning::vorn)));
}

qreal WaitingDotsLook::opacity(int dot) const {
  if (reduceMotion_) return design::waitingDotsStillOpacity;
  return design::waitingDotOpacity(time_, dot);
}

void WaitingDotsLook::tick() { setTime(design::secondsSinceReferenceDate(WhenSources::current().clock().wallNow())); }

void WaitingDotsLook::setTime(double seconds) {
  time_ = seconds;
  Q_EMIT changed();
}

QVariantList StepProgressLook::segments() const {
  QVariantList out;
  for (const auto& s : design::stepSegments(current_, count_)) {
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

QColor QuoteLineLook::textColor() const {
  return kitColor(mine_ ? design::StageLook::mineText : design::VornColor::primary);
}
QColor QuoteLineLook::fill() const { return kitColor(mine_ ? design::StageLook::mine : design::StageLook::theirs); }
QString QuoteLineLook::bubblePath() const {
  double w = bubbleWidth(), h = bubbleHeight();
  double tl = mine_ ? 12 : 3, tr = mine_ ? 3 : 12, b = 12;
  tl = std::min({tl, w / 2, h / 2});
  tr = std::min({tr, w / 2, h / 2});
  b = std::min({b, w / 2, h / 2});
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

QVariantList WiggleLook::points() const {
  QVariantList out;
  for (const auto& p : design::wigglePath(0, 0, width(), height(), fromTrailing_, 9)) out.push_back(QPointF(p.x, p.y));
  return out;
}

}  // namespace vorn::ui
