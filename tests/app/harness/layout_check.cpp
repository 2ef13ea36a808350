#include "app/harness/layout_check.h"

#include <algorithm>
#include <vector>

namespace vorn::app::testing {

namespace {

// Half a point for rounding; a pixel for text metrics.
constexpr double kStackSlack = 0.5;
constexpr double kTextSlack = 1.0;

bool isClass(const QQuickItem* item, const char* name) { return item->inherits(name); }

// Drawn and fully in: no hidden, transparent or half-faded part.
bool settled(const QQuickItem* item) { return item->isVisible() && item->opacity() >= 1.0; }

QString label(const QQuickItem* item) {
  QString words = item->property("text").toString();
  if (words.isEmpty()) words = item->property("title").toString();
  QString name = item->objectName().isEmpty() ? QString::fromUtf8(item->metaObject()->className()) : item->objectName();
  const QRectF r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
  QString out = name;
  if (!words.isEmpty()) out += QStringLiteral(" \"") + words.left(40) + QStringLiteral("\"");
  return out + QStringLiteral(" at (%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// An effect draws another item's pixels in that item's place (an item's layer effect is made
// as its sibling): it is not a part of the stack.
bool isEffect(const QQuickItem* item) {
  return item->inherits("QQuickShaderEffect") || item->inherits("QQuickShaderEffectSource") ||
         item->metaObject()->indexOfProperty("maskSource") >= 0;
}

// Something of it is drawn: it or a shown part of it has content.
bool drawsSomething(const QQuickItem* item) {
  if (item->flags().testFlag(QQuickItem::ItemHasContents)) return true;
  const auto children = item->childItems();
  return std::any_of(children.begin(), children.end(),
                     [](const QQuickItem* child) { return child->isVisible() && child->opacity() > 0 && drawsSomething(child); });
}

// Children stacked top to bottom (a column's, a vertical list's delegates) must not overlap.
void checkStack(const QQuickItem* owner, const QList<QQuickItem*>& children, QStringList& out) {
  std::vector<const QQuickItem*> shown;
  for (const QQuickItem* child : children) {
    if (settled(child) && !isEffect(child) && drawsSomething(child) && child->height() > 0 && child->width() > 0) shown.push_back(child);
  }
  std::stable_sort(shown.begin(), shown.end(), [](const QQuickItem* a, const QQuickItem* b) { return a->y() < b->y(); });
  for (std::size_t i = 1; i < shown.size(); ++i) {
    const QQuickItem* above = shown[i - 1];
    const QQuickItem* below = shown[i];
    if (above->y() + above->height() > below->y() + kStackSlack) {
      out << QStringLiteral("in %1: %2 overlaps %3").arg(label(owner), label(above), label(below));
    }
  }
}

// A text either fits its box or is elided.
void checkText(const QQuickItem* text, QStringList& out) {
  if (text->property("text").toString().isEmpty() || text->property("truncated").toBool()) return;
  const double w = text->property("contentWidth").toDouble();
  const double h = text->property("contentHeight").toDouble();
  if (w > text->width() + kTextSlack || h > text->height() + kTextSlack) {
    out << QStringLiteral("%1 does not fit: its words take %2x%3").arg(label(text)).arg(w).arg(h);
  }
}

// A card or a sheet: what a text in it must stay inside. Besides the layers' cards and sheets,
// the cards of a conversation's answers (a draft's card is the draft view's inner rectangle).
bool isCard(const QQuickItem* item) {
  const QByteArray name(item->metaObject()->className());
  for (const char* card : {"ZoomCard", "VornSheet", "ReminderChatCard", "ProposalCard", "PersonChoiceCard"})
    if (name.startsWith(card)) return true;
  return item->objectName() == QLatin1String("draftCard");
}

QRectF sceneRect(const QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

// The words of a text, where they are drawn (a text elided or cut keeps to its box).
QRectF wordsRect(const QQuickItem* text) {
  const double box = text->width();
  const double words = text->property("contentWidth").toDouble();
  const double width = text->property("truncated").toBool() ? std::min(box, words) : words;
  const int align = text->property("horizontalAlignment").toInt();
  double x = 0;
  if (align & Qt::AlignRight) x = box - width;
  else if (align & Qt::AlignHCenter) x = (box - width) / 2;
  return text->mapRectToScene(QRectF(x, 0, width, std::max(text->height(), text->property("contentHeight").toDouble())));
}

// Nothing of a text is drawn past the card it stands in (where no scrolling part above it cuts it).
void checkInCard(const QQuickItem* text, const QRectF& card, const QRectF& clip, QStringList& out) {
  if (card.isNull() || text->property("text").toString().trimmed().isEmpty()) return;
  QRectF words = wordsRect(text);
  if (!clip.isNull()) words = words.intersected(clip);
  if (words.isEmpty()) return;
  if (words.left() < card.left() - kTextSlack || words.right() > card.right() + kTextSlack ||
      words.top() < card.top() - kTextSlack || words.bottom() > card.bottom() + kTextSlack) {
    out << QStringLiteral("%1 runs past its card at (%2,%3 %4x%5): its words take (%6,%7 %8x%9)")
               .arg(label(text)).arg(card.x()).arg(card.y()).arg(card.width()).arg(card.height())
               .arg(words.x()).arg(words.y()).arg(words.width()).arg(words.height());
  }
}

void walk(const QQuickItem* item, QStringList& out, QRectF card, QRectF clip) {
  if (!settled(item)) return;
  const bool isACard = isCard(item);
  if (isACard) card = sceneRect(item);
  // Words a card's own clip cuts at its edge run past it as much as words drawn over it.
  if (item->clip() && !isACard) clip = clip.isNull() ? sceneRect(item) : clip.intersected(sceneRect(item));
  if (isClass(item, "QQuickColumn")) checkStack(item, item->childItems(), out);
  if (isClass(item, "QQuickListView") && item->property("orientation").toInt() == Qt::Vertical) {
    if (const auto* content = item->property("contentItem").value<QQuickItem*>()) checkStack(item, content->childItems(), out);
  }
  if (isClass(item, "QQuickText")) {
    checkText(item, out);
    checkInCard(item, card, clip, out);
  }
  for (const QQuickItem* child : item->childItems()) walk(child, out, card, clip);
}

}  // namespace

QStringList layoutProblems(QQuickItem* within) {
  QStringList out;
  if (within) walk(within, out, {}, {});
  return out;
}

}  // namespace vorn::app::testing
