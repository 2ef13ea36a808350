/*
 * Lays out, paints and handles the mouse and keys for styled text with links, inline chip images
 * and invisible room. Runs are joined into one plain string, segment() cuts that into segments
 * with a QTextLayout each, build() breaks them into lines for a width, and placeTiles() gives each
 * shown segment a painted child item. Selection, hover, runs and paragraphs all use offsets into
 * that plain string. Measuring and showing share the same segment layouts, so after measuring at
 * another width the segments must be built again for the shown width before anything paints.
 */
#include "ui/design/rich_words_item.h"

#include <QAccessible>
#include <QClipboard>
#include <QCursor>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QTextLine>

#include <algorithm>
#include <cmath>

#include "design/type_scale.h"
#include "design/rich_words.h"
#include "ui/design/design_environment.h"
#include "ui/design/kit_accessible.h"
#include "runtime/log.h"

namespace vorn::ui {
namespace {

// A chip's place: a figure space widened to the chip by letter spacing.
constexpr QChar chipCharacter(0x2007);
const QString ellipsis = QStringLiteral("\u2026");

// Missing keys fall back to size 14, normal weight and upright.
QFont runFont(const QVariantMap& map) {
  QFont font;
  font.setFamilies({QStringLiteral("Inter")});
  font.setPointSizeF(design::fontPointSize(map.value(QStringLiteral("size"), 14.0).toReal()));
  font.setWeight(static_cast<QFont::Weight>(map.value(QStringLiteral("weight"), int(QFont::Normal)).toInt()));
  font.setItalic(map.value(QStringLiteral("italic"), false).toBool());
  return font;
}

const log::Logger& linkLog() {
  static const log::Logger logger("design", "links");
  return logger;
}

}  // namespace

// A paragraph of the laid text (through its line separator) in its own QTextLayout, shaped once
// and laid out again only when it, its width or what comes before it changes: a change to one
// paragraph of a long text lays out that paragraph alone.
struct RichWordsItem::Segment {
  // Tiles remember this id to tell whether their painting still stands, so a segment with changed
  // content takes a fresh one even when its layout object is kept.
  std::uint64_t id = 0;  // new for each segment made
  int start = 0;
  // The laid text, with separators replaced one character for one, so start plus an offset here is
  // an offset into plain_.
  QString text;
  QVector<QTextLayout::FormatRange> formats;  // from the segment's start
  std::vector<RichParagraph> paragraphs;      // those reaching into it, as given
  // The chips within it: the run, the chip's place from the segment's start, and its image.
  struct Chip {
    std::size_t run = 0;
    int at = 0;
    // The image's cache key, so a new picture in an unchanged place still fails the match.
    qint64 image = 0;
    qreal baselineOffset = 0;
    QSizeF size;
    bool operator==(const Chip&) const = default;
  };
  std::vector<Chip> chips;
  bool tabs = false;
  bool last = false;  // keeps the empty line after a final separator
  QTextLayout layout;
  // What its lines were laid for, and what came of it (lines from y = 0).
  bool laid = false;
  // Width, afterLines and budget form the key that laySegment compares; when all three are equal
  // the lines are kept.
  qreal width = 0;
  // Whether lines stand above this segment, because a paragraph's spacing before it is left out at
  // the very top of the text.
  bool afterLines = false;
  int budget = 0;  // lines allowed, 0: any
  int lines = 0;
  qreal height = 0;
  qreal widest = 0;
  bool truncated = false;
  // Baseline point of the ellipsis, with y counted from the segment's top.
  QPointF ellipsisAt;
  QFont ellipsisFont;
  QColor ellipsisColor;
  std::optional<QSizeF> natural;  // widest and height without a width, no limit
  bool naturalAfterLines = false;
  int naturalLines = 0;
  qreal top = 0;                  // in the item, for the shown lines
  // Same text in the same formats: its shaping holds.
  bool shapesAs(const Segment& other) const {
    return tabs == other.tabs && text == other.text && formats == other.formats;
  }
  bool matches(const Segment& other) const {
    // Start counts here because the paragraphs hold offsets into the whole text. If three
    // characters are typed above a segment that began at 10, it now begins at 13: it no longer
    // matches, but shapesAs still holds and its shaping is kept.
    return start == other.start && last == other.last && paragraphs == other.paragraphs && chips == other.chips &&
           shapesAs(other);
  }
};

// Totals of one pass over the segments. The lines themselves stay in the segments, so these
// figures describe them only until a segment is laid for something else.
struct RichWordsItem::Built {
  qreal width = 0;
  std::size_t shown = 0;  // the segments laid out for it, from the first
  int lines = 0;
  bool truncated = false;
  QSizeF size;
};

// The index is the tile's place among the shown segments and stays fixed for the tile's life.
RichWordsTile::RichWordsTile(RichWordsItem* words, std::size_t index)
    : QQuickPaintedItem(words), words_(words), index_(index) {
  setAntialiasing(true);
}

void RichWordsTile::paint(QPainter* painter) {
  ++paints_;
  const auto& built = words_->layout_;
  if (!built || index_ >= built->shown) return;
  const RichWordsItem::Segment& seg = *words_->segments_[index_];
  // paintSegment draws in the item's coordinates, so the whole part of the top is taken off and
  // the fraction kept. A segment at 20.4 has its tile at 20 and draws its text at 0.4.
  painter->translate(0, -std::floor(seg.top));
  words_->paintSegment(painter, seg, overlays_);
}

RichWordsItem::RichWordsItem(QQuickItem* parent) : QQuickItem(parent) {
  setAcceptedMouseButtons(Qt::LeftButton);
  setAcceptHoverEvents(true);
  setFlag(ItemAcceptsInputMethod, false);
}

// The words are one text element of the tree, read as they stand (an answer while it streams).
void RichWordsItem::componentComplete() {
  QQuickItem::componentComplete();
  installKitAccessibility();
  exposeToAccessibility(this);
}

// Defined here because Segment and Built, held through unique pointers, are complete types only in
// this file.
RichWordsItem::~RichWordsItem() = default;

void RichWordsItem::setRuns(const QVariantList& runs) {
  runsList_ = runs;
  std::vector<RichRun> parsed;
  for (const QVariant& value : runs) {
    QVariantMap map = value.toMap();
    RichRun run;
    run.font = runFont(map);
    // A map with a "room" key takes up the width of its text but is drawn transparent, so no
    // colour or link is read for it.
    if (map.contains(QStringLiteral("room"))) {
      run.kind = RichRun::Kind::room;
      run.text = map.value(QStringLiteral("room")).toString();
    } else {
      run.text = map.value(QStringLiteral("text")).toString();
      run.color = map.value(QStringLiteral("color"), QColor(Qt::white)).value<QColor>();
      run.link = map.value(QStringLiteral("link")).toString();
    }
    parsed.push_back(std::move(run));
  }
  setRichRuns(std::move(parsed));
}

void RichWordsItem::setParagraphs(const QVariantList& paragraphs) {
  paragraphsList_ = paragraphs;
  // Absent keys read as 0. The plain text does not change here, so selection and hover offsets
  // stay valid and a relayout is enough.
  paragraphs_.clear();
  for (const QVariant& value : paragraphs) {
    QVariantMap map = value.toMap();
    RichParagraph p;
    p.start = map.value(QStringLiteral("start")).toInt();
    p.length = map.value(QStringLiteral("length")).toInt();
    p.lineSpacing = map.value(QStringLiteral("lineSpacing")).toReal();
    p.spacingBefore = map.value(QStringLiteral("spacingBefore")).toReal();
    p.headIndent = map.value(QStringLiteral("headIndent")).toReal();
    p.firstLineIndent = map.value(QStringLiteral("firstLineIndent")).toReal();
    p.tabStop = map.value(QStringLiteral("tabStop")).toReal();
    paragraphs_.push_back(p);
  }
  relayout();
  Q_EMIT paragraphsChanged();
}

// Returns the first paragraph covering the offset, or null. A paragraph of length 0 counts as one
// character long, so one starting at 5 is still found at 5. The pointer lasts only until
// paragraphs_ changes.
const RichParagraph* RichWordsItem::paragraphAt(int at) const {
  for (const RichParagraph& p : paragraphs_) {
    if (at >= p.start && at < p.start + std::max(p.length, 1)) return &p;
  }
  return nullptr;
}

void RichWordsItem::setRichRuns(std::vector<RichRun> runs) {
  runs_ = std::move(runs);
  rebuild();
  Q_EMIT runsChanged();
}

void RichWordsItem::rebuild() {
  const QString before = plain_;
  plain_.clear();
  // One entry for each UTF-16 unit of plain_. The runs "Hi" and a chip give three characters and
  // the entries 0, 0, 1.
  runOfChar_.clear();
  std::vector<bool> roomMarks;
  for (std::size_t i = 0; i < runs_.size(); ++i) {
    const RichRun& run = runs_[i];
    QString piece = run.kind == RichRun::Kind::chip ? QString(chipCharacter) : run.text;
    plain_ += piece;
    for (int k = 0; k < piece.size(); ++k) {
      runOfChar_.push_back(static_cast<int>(i));
      roomMarks.push_back(run.kind == RichRun::Kind::room);
    }
  }
  roomStart_ = static_cast<int>(design::richRoomStart(roomMarks));
  // Old hover and selection offsets refer to the former text, so both are reset before relayout
  // builds the overlays from them. The selection shrinks to a caret, moved back to the start of
  // the room if it lay beyond.
  hovered_.reset();
  selection_ = {std::min(selection_.start, roomStart_), 0};
  relayout();
  Q_EMIT selectionChanged();
  Q_EMIT hoverChanged();
  // A screen reader hears the words change (an answer as it streams).
  if (plain_ != before) {
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
  }
}

void RichWordsItem::setMaxLines(int lines) {
  if (lines == maxLines_) return;
  // 0 means no limit. The limit also decides how the text is cut: with one set, the whole text is
  // a single segment.
  maxLines_ = lines;
  relayout();
}

void RichWordsItem::setHasLinkLook(bool on) {
  if (on == hasLinkLook_) return;
  // Link colour and underline are part of the formats given to the layouts, so a change has to go
  // through segment() again.
  hasLinkLook_ = on;
  relayout();
  Q_EMIT lookChanged();
}

void RichWordsItem::setLinkColor(const QColor& c) {
  if (c == linkColor_) return;
  linkColor_ = c;
  relayout();
  Q_EMIT lookChanged();
}

void RichWordsItem::setLinkHoverColor(const QColor& c) {
  if (c == linkHoverColor_) return;
  // The hover colour appears only in the overlays, so the tiles are compared and repainted without
  // laying out any text.
  linkHoverColor_ = c;
  placeTiles();
  Q_EMIT lookChanged();
}

void RichWordsItem::setHandlesLinks(bool on) {
  if (on == handlesLinks_) return;
  // Read only when a link is opened, so nothing needs painting.
  handlesLinks_ = on;
  Q_EMIT lookChanged();
}

void RichWordsItem::setSelectionColor(const QColor& c) {
  if (c == selectionColor_) return;
  selectionColor_ = c;
  placeTiles();
  Q_EMIT lookChanged();
}

QTextCharFormat RichWordsItem::runFormat(const RichRun& run) const {
  QTextCharFormat format;
  format.setFont(run.font);
  if (run.kind == RichRun::Kind::room) {
    format.setForeground(Qt::transparent);
  } else if (run.kind == RichRun::Kind::chip) {
    // The chip's place: one character as wide as the chip, drawn transparent.
    QFont font = run.font;
    // Letter spacing is added to the character's own advance, so only the difference is set. A
    // chip 40 wide over a figure space of 8 gets a spacing of 32.
    qreal advance = QFontMetricsF(font).horizontalAdvance(chipCharacter);
    font.setLetterSpacing(QFont::AbsoluteSpacing, run.size.width() - advance);
    format.setFont(font);
    format.setForeground(Qt::transparent);
  } else {
    format.setForeground(run.color);
    // With the link look on, the link colour replaces the run's own; otherwise a link is drawn
    // like the text around it, though it can still be clicked.
    if (!run.link.isEmpty() && hasLinkLook_) {
      format.setForeground(linkColor_);
      format.setFontUnderline(true);
      QColor underline = linkColor_;
      underline.setAlphaF(0.45f);
      format.setUnderlineColor(underline);
    }
  }
  return format;
}

void RichWordsItem::segment() const {
  // A run's format is kept while what it is made of does not change: making one is costly, and
  // kept formats compare at once when the segments are matched.
  if (formatted_.linkLook != hasLinkLook_ || formatted_.linkColor != linkColor_) formatted_ = {};
  // These two shape the link formats but are not in a run's key, so they are kept beside the cache
  // and a change in either empties it.
  formatted_.linkLook = hasLinkLook_;
  formatted_.linkColor = linkColor_;
  QVector<QTextLayout::FormatRange> formats;
  int at = 0;
  for (std::size_t i = 0; i < runs_.size(); ++i) {
    const RichRun& run = runs_[i];
    // A chip counts as one character, as in rebuild, or every later range would slip against
    // plain_.
    int length = run.kind == RichRun::Kind::chip ? 1 : static_cast<int>(run.text.size());
    // The text is left out of the key, so a run that only grows while an answer streams keeps its
    // format.
    FormattedRun key{run.kind, run.font, run.color, run.link, run.size};
    if (i >= formatted_.runs.size()) {
      formatted_.runs.push_back(std::move(key));
      formatted_.formats.push_back(runFormat(run));
    } else if (!(formatted_.runs[i] == key)) {
      formatted_.runs[i] = std::move(key);
      formatted_.formats[i] = runFormat(run);
    }
    QTextLayout::FormatRange range;
    range.start = at;
    range.length = length;
    range.format = formatted_.formats[i];
    formats.push_back(range);
    at += length;
  }
  formatted_.runs.resize(std::min(formatted_.runs.size(), runs_.size()));
  formatted_.formats.resize(formatted_.runs.size());
  QString laid = plain_;
  bool tabs = false;
  std::vector<int> ends;  // where each segment ends; one segment under a line limit
  if (!paragraphs_.empty()) {
    // Paragraph separators become line separators, so each paragraph starts a line.
    for (qsizetype i = 0; i < laid.size(); ++i) {
      QChar c = laid[i];
      // The previous character is read from plain_ because laid already holds a separator there.
      // Every replacement is one character for one, so offsets in laid and plain_ agree.
      bool pair = c == u'\n' && i > 0 && plain_[i - 1] == u'\r';
      if (pair) laid[i] = QChar(0x200B);  // the pair ends one paragraph
      else if (c == u'\n' || c == u'\r' || c == QChar(0x85) || c == QChar(0x2029)) laid[i] = QChar::LineSeparator;
      // A separator belongs to the segment it ends. Under a line limit no cuts are made, so that
      // the limit and the ellipsis are worked out within one layout.
      if (laid[i] == QChar::LineSeparator && maxLines_ == 0) ends.push_back(static_cast<int>(i) + 1);
    }
    for (const RichParagraph& p : paragraphs_) tabs = tabs || p.tabStop > 0;
  }
  // Text after the last separator makes the final segment. With paragraphs set and no limit,
  // "ab\ncd" ends at 3 and 5. Text ending in a separator adds nothing here, and empty text still
  // gets one empty segment.
  if (ends.empty() || ends.back() < laid.size()) ends.push_back(static_cast<int>(laid.size()));

  std::vector<std::unique_ptr<Segment>> old = std::move(segments_);
  segments_.clear();
  // Old segments before this index may have been moved away; from it on they are intact, so the
  // search below never meets a null pointer.
  std::size_t reuse = 0;
  int start = 0;
  for (std::size_t k = 0; k < ends.size(); ++k) {
    auto next = std::make_unique<Segment>();
    next->start = start;
    next->text = laid.mid(start, ends[k] - start);
    next->tabs = tabs;
    next->last = k + 1 == ends.size();
    for (const auto& range : formats) {
      // Cuts the format to the segment and makes it relative. A range over 0 to 10 in a segment
      // from 4 to 8 becomes start 0, length 4.
      int from = std::max(range.start, start), to = std::min(range.start + range.length, ends[k]);
      if (from >= to) continue;
      QTextLayout::FormatRange part = range;
      part.start = from - start;
      part.length = to - from;
      next->formats.push_back(part);
    }
    for (const RichParagraph& p : paragraphs_) {
      // An empty paragraph counts as one character, as in paragraphAt, so the segment at its start
      // still lists it.
      if (p.start < ends[k] && p.start + std::max(p.length, 1) > start) next->paragraphs.push_back(p);
    }
    for (int c = start; c < ends[k]; ++c) {
      const std::size_t run = static_cast<std::size_t>(runOfChar_[static_cast<std::size_t>(c)]);
      if (runs_[run].kind != RichRun::Kind::chip) continue;
      next->chips.push_back({run, c - start, runs_[run].image.cacheKey(), runs_[run].baselineOffset,
                              runs_[run].size});
    }
    // Segments keep their order: look for this one from the last match on. One that only shapes
    // the same (its paragraphs, place or chips changed) keeps its shaping and is laid out again.
    bool kept = false;
    // The first old segment with the same shaping; old.size() stands for none. The search goes on
    // past it, since a full match further along is better.
    std::size_t shaped = old.size();
    for (std::size_t j = reuse; j < old.size() && !kept; ++j) {
      if (old[j]->matches(*next)) {
        next = std::move(old[j]);
        reuse = j + 1;
        kept = true;
      } else if (shaped == old.size() && old[j]->shapesAs(*next)) {
        shaped = j;
      }
    }
    if (!kept && shaped < old.size()) {
      std::unique_ptr<Segment> same = std::move(old[shaped]);
      reuse = shaped + 1;
      // The layout stays because text and formats are equal, but lines may now fall elsewhere. The
      // new id makes the tile repaint, and clearing laid and natural forces fresh lines even at
      // the same width.
      same->id = nextSegment_++;
      same->start = next->start;
      same->last = next->last;
      same->paragraphs = std::move(next->paragraphs);
      same->chips = std::move(next->chips);
      same->laid = false;
      same->natural.reset();
      next = std::move(same);
      kept = true;
    }
    if (!kept) {
      next->id = nextSegment_++;
      next->layout.setText(next->text);
      next->layout.setFormats(next->formats);
      QTextOption option;
      // Breaks inside a word when it is wider than the line, so a long address cannot run out of
      // the item.
      option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
      if (tabs) {
        option.setTabs({QTextOption::Tab(24, QTextOption::LeftTab)});
        option.setTabStopDistance(24);
      }
      next->layout.setTextOption(option);
      next->layout.setCacheEnabled(true);  // keeps the shaping between layouts
    }
    segments_.push_back(std::move(next));
    start = ends[k];
  }
}

// Breaks one segment into lines and records their count, height, widest line and any cut. Line
// positions start at y = 0 whatever lies above, so a segment that merely moves down keeps its
// lines.
void RichWordsItem::laySegment(Segment& seg, qreal width, bool afterLines, int budget) const {
  if (seg.laid && seg.width == width && seg.afterLines == afterLines && seg.budget == budget) return;
  seg.laid = true;
  seg.width = width;
  seg.afterLines = afterLines;
  seg.budget = budget;
  seg.lines = 0;
  seg.truncated = false;
  QTextLayout& layout = seg.layout;
  const int length = static_cast<int>(seg.text.size());
  // QTextLayout makes one more, empty line after a final line separator.
  const bool separatorLast = length > 0 && seg.text.back() == QChar::LineSeparator;
  qreal y = 0;
  qreal widest = 0;
  layout.beginLayout();
  for (;;) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    if (!seg.last && separatorLast && line.textStart() >= length) {
      // It is left out of the line count and the height, or two paragraphs would show a blank line
      // between them.
      line.setLineWidth(1);  // the empty line after the separator: the next segment's
      line.setPosition(QPointF(0, y));
      break;
    }
    const RichParagraph* paragraph = paragraphAt(seg.start + line.textStart());
    qreal indent = 0;
    if (paragraph) {
      // Only the line on which the paragraph starts takes the first-line indent; wrapped lines
      // take the head indent.
      bool first = seg.start + line.textStart() == paragraph->start;
      indent = first ? paragraph->firstLineIndent : paragraph->headIndent;
      if (first && (afterLines || seg.lines > 0)) y += paragraph->spacingBefore;
    }
    // Never below 1, so an indent of 24 in a width of 20 still leaves a valid line.
    line.setLineWidth(std::max<qreal>(width - indent, 1));
    int end = line.textStart() + line.textLength();
    bool last = budget > 0 && seg.lines == budget - 1;
    if (last && end < length) {
      // Cut the last allowed line at a character so the ellipsis fits after it.
      int before = seg.start + std::max(end - 1, line.textStart());
      int run = before < static_cast<int>(runOfChar_.size()) ? runOfChar_[static_cast<std::size_t>(before)] : 0;
      seg.ellipsisFont = runs_.empty() ? QFont() : runs_[static_cast<std::size_t>(run)].font;
      seg.ellipsisColor = runs_.empty() ? QColor(Qt::white) : runs_[static_cast<std::size_t>(run)].color;
      qreal room = width - QFontMetricsF(seg.ellipsisFont).horizontalAdvance(ellipsis);
      // Wrapping stopped the line at a word. Widening it first brings in the text that follows, so
      // the cut can fall inside the next word.
      line.setLineWidth(1e7);
      // xToCursor gives the nearest gap between characters, which may lie just past the room, so
      // the loop steps back until the text fits.
      int cut = line.xToCursor(std::max(room, 0.0), QTextLine::CursorBetweenCharacters);
      while (cut > line.textStart() && line.cursorToX(cut) > room) --cut;
      line.setNumColumns(std::max(cut - line.textStart(), 0));
      seg.truncated = true;
    }
    line.setPosition(QPointF(indent, y));
    // Line spacing follows each line, the last one too, so the next segment starts below it.
    y += line.height() + (paragraph ? paragraph->lineSpacing : 0);
    widest = std::max(widest, indent + line.naturalTextWidth());
    ++seg.lines;
    if (seg.truncated) {
      // drawText takes a baseline point, hence the line's ascent added to its top.
      seg.ellipsisAt = QPointF(line.x() + line.naturalTextWidth(), line.y() + line.ascent());
      widest = std::max(widest, line.naturalTextWidth() + QFontMetricsF(seg.ellipsisFont).horizontalAdvance(ellipsis));
      break;
    }
  }
  layout.endLayout();
  seg.height = y;
  seg.widest = widest;
}

// Lays the segments from the top for one width and stacks them. It changes the shared segments, so
// the last call decides which lines are painted.
std::unique_ptr<RichWordsItem::Built> RichWordsItem::build(qreal width) const {
  auto built = std::make_unique<Built>();
  built->width = width;
  qreal y = 0;
  qreal widest = 0;
  for (auto& seg : segments_) {
    const int budget = maxLines_ > 0 ? maxLines_ - built->lines : 0;
    // A used-up limit has to stop here, because a budget of 0 would tell laySegment that any
    // number of lines is allowed.
    if (maxLines_ > 0 && budget <= 0) break;
    laySegment(*seg, width, built->lines > 0, budget);
    ++built->shown;
    // Tops keep their fractions so rounding does not pile up from segment to segment; only the
    // total size is rounded up.
    seg->top = y;
    y += seg->height;
    widest = std::max(widest, seg->widest);
    built->lines += seg->lines;
    if (seg->truncated) {
      built->truncated = true;
      break;
    }
  }
  built->size = QSizeF(std::ceil(widest), std::ceil(y));
  return built;
}

QSizeF RichWordsItem::naturalSize() const {
  // Without a line limit each segment keeps its natural size, so only new ones are laid out
  // without a width (and then again for the item's width).
  const double w = design::richMeasureWidth(std::nullopt);
  // With a line limit the size depends on where the text is cut, so the whole is built without
  // using the stored natural sizes.
  if (maxLines_ > 0) return build(w)->size;
  qreal y = 0;
  qreal widest = 0;
  int lines = 0;
  for (auto& seg : segments_) {
    const bool after = lines > 0;
    if (!seg->natural || seg->naturalAfterLines != after) {
      // This leaves the segment laid without a width, so a build for the shown width has to follow
      // before painting.
      laySegment(*seg, w, after, 0);
      seg->natural = QSizeF(seg->widest, seg->height);
      seg->naturalAfterLines = after;
      seg->naturalLines = seg->lines;
    }
    y += seg->natural->height();
    widest = std::max(widest, seg->natural->width());
    lines += seg->naturalLines;
  }
  return {std::ceil(widest), std::ceil(y)};
}

// A width of 0 or less asks for the natural size. The segments stay laid for the measured width,
// and the callers build again for the shown one.
QSizeF RichWordsItem::measureLines(qreal width) const {
  std::optional<double> given = width > 0 ? std::optional<double>(width) : std::nullopt;
  QSizeF laid = width > 0 ? build(design::richMeasureWidth(given))->size : naturalSize();
  auto size = design::richReportedSize(given, {laid.width(), laid.height()});
  return {size.width, size.height};
}

QSizeF RichWordsItem::measure(qreal width) const {
  QSizeF size = measureLines(width);
  // Without this the tiles would paint lines broken for the measured width. The outcome equals the
  // former layout, so no tile needs an update.
  if (layout_) layout_ = build(layout_->width);  // the shown lines again
  return size;
}

// The order matters: cut the text, measure it, then build for the shown width last, so that the
// segments end up holding the lines to paint.
void RichWordsItem::relayout() {
  segment();
  QSizeF natural = measureLines(0);
  layout_ = build(width() > 0 ? width() : 100000);
  // If the item has no width of its own, this resizes it and enters relayout again through
  // geometryChange. The inner call finds the same natural width and goes no deeper, and the lines
  // below then use the layout it left.
  setImplicitWidth(natural.width());
  setImplicitHeight(std::ceil(layout_->size.height()));
  placeTiles();
  Q_EMIT layoutChanged();
}

// Tile k shows segment k. Called after a layout and also when only selection, hover or height
// changes, it moves the tiles and repaints just those whose content differs.
void RichWordsItem::placeTiles() {
  const std::size_t shown = layout_ ? layout_->shown : 0;
  std::size_t count = 0;
  for (std::size_t k = 0; k < shown; ++k) {
    const Segment& seg = *segments_[k];
    // Whole points, as one texture of the item would place the lines; clipped to the item.
    const qreal top = std::floor(seg.top);
    // A segment at 20.4 with height 19 covers 20 to 40, so no edge pixels are lost to rounding.
    const qreal bottom = std::min(std::ceil(seg.top + seg.height), std::ceil(height()));
    // Segments are stacked downwards, so once one has nothing inside the item the loop can end.
    if (bottom <= top) break;
    if (count == tiles_.size()) tiles_.push_back(new RichWordsTile(this, count));
    RichWordsTile& tile = *tiles_[count++];
    tile.setPosition(QPointF(0, top));
    tile.setSize(QSizeF(std::ceil(width()), bottom - top));
    auto overlays = overlaysIn(seg);
    // Compares what the painting depends on. Only the fraction of the top counts: a segment moving
    // from 20.4 to 40.4 moves its tile without a repaint.
    const bool same = tile.segment_ == seg.id && tile.width_ == seg.width && tile.afterLines_ == seg.afterLines &&
                      tile.budget_ == seg.budget && tile.offset_ == seg.top - top && tile.overlays_ == overlays;
    if (same) continue;
    tile.segment_ = seg.id;
    tile.width_ = seg.width;
    tile.afterLines_ = seg.afterLines;
    tile.budget_ = seg.budget;
    tile.offset_ = seg.top - top;
    tile.overlays_ = std::move(overlays);
    tile.update();
  }
  // Surplus tiles go from the back, so the remaining ones keep their indices.
  while (tiles_.size() > count) {
    delete tiles_.back();
    tiles_.pop_back();
  }
}

void RichWordsItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  QQuickItem::geometryChange(newGeometry, oldGeometry);
  // A new width breaks the lines anew; a new height only changes how far the tiles are clipped.
  if (newGeometry.width() != oldGeometry.width()) relayout();
  else if (newGeometry.height() != oldGeometry.height()) placeTiles();
}

int RichWordsItem::lineCount() const { return layout_ ? layout_->lines : 0; }
bool RichWordsItem::truncated() const { return layout_ && layout_->truncated; }

QString RichWordsItem::selectedText() const {
  QString out;
  for (int i = selection_.start; i < selection_.start + selection_.length && i < plain_.size(); ++i) {
    const RichRun& run = runs_[static_cast<std::size_t>(runOfChar_[static_cast<std::size_t>(i)])];
    // A chip gives its run's text instead of the placeholder character. The rest comes from
    // plain_, so the original line breaks are copied and not the separators used for layout.
    out += run.kind == RichRun::Kind::chip ? run.text : QString(plain_[i]);
  }
  return out;
}

void RichWordsItem::setSelection(std::vector<Range> ranges) {
  std::vector<design::TextRange> wanted;
  for (auto r : ranges) wanted.push_back({r.start, r.length});
  auto kept = design::clipSelection(wanted, roomStart_);
  // Only the first of the clipped ranges is kept, as the item holds a single selection.
  Range next{static_cast<int>(kept.front().start), static_cast<int>(kept.front().length)};
  if (next == selection_) return;
  selection_ = next;
  placeTiles();
  Q_EMIT selectionChanged();
}

void RichWordsItem::select(int start, int end) {
  // The ends may come in either order, as in a drag to the left: 9 and 4 give start 4, length 5.
  int from = std::min(start, end), to = std::max(start, end);
  setSelection({{from, to - from}});
}

void RichWordsItem::copy() const {
  QString text = selectedText();
  // With nothing selected the clipboard keeps what it had.
  if (text.isEmpty()) return;
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
}

// Returns the caret offset nearest the point, or -1 without text or layout. Points above the text
// go to the first line and points below it to the last, so a drag that leaves the item goes on
// selecting.
int RichWordsItem::characterAt(QPointF point) const {
  if (!layout_ || plain_.isEmpty()) return -1;
  for (std::size_t k = 0; k < layout_->shown; ++k) {
    const Segment& seg = *segments_[k];
    for (int i = 0; i < seg.lines; ++i) {
      QTextLine line = seg.layout.lineAt(i);
      bool lastLine = k + 1 == layout_->shown && i == seg.lines - 1;
      if (point.y() < seg.top + line.y() + line.height() || lastLine) {
        return seg.start + line.xToCursor(point.x(), QTextLine::CursorBetweenCharacters);
      }
    }
  }
  return -1;
}

// Stricter than characterAt: the point must lie on a character of the link itself, not in line
// spacing or beside the text. The range returned covers the whole link.
std::optional<RichWordsItem::Range> RichWordsItem::linkRangeAt(QPointF point) const {
  if (!layout_ || plain_.isEmpty()) return std::nullopt;
  for (std::size_t k = 0; k < layout_->shown; ++k) {
    const Segment& seg = *segments_[k];
    for (int i = 0; i < seg.lines; ++i) {
      QTextLine line = seg.layout.lineAt(i);
      const qreal top = seg.top + line.y();
      if (point.y() < top || point.y() >= top + line.height()) continue;
      int at = line.xToCursor(point.x(), QTextLine::CursorOnCharacter);
      int c = seg.start + at;
      if (at < line.textStart() || at >= line.textStart() + line.textLength() || c >= plain_.size()) return std::nullopt;
      // In right-to-left text the next cursor position lies further left, so the edges are put in
      // order before the test.
      qreal left = line.cursorToX(at), right = line.cursorToX(at + 1);
      if (point.x() < std::min(left, right) || point.x() >= std::max(left, right)) return std::nullopt;
      int run = runOfChar_[static_cast<std::size_t>(c)];
      if (runs_[static_cast<std::size_t>(run)].link.isEmpty()) return std::nullopt;
      int start = c, end = c;
      const QString& link = runs_[static_cast<std::size_t>(run)].link;
      // The range grows over neighbouring runs with the same address, so a link that is partly
      // bold lights up as one.
      auto same = [&](int n) { return runs_[static_cast<std::size_t>(runOfChar_[static_cast<std::size_t>(n)])].link == link; };
      while (start > 0 && same(start - 1)) --start;
      while (end + 1 < plain_.size() && same(end + 1)) ++end;
      return Range{start, end - start + 1};
    }
  }
  return std::nullopt;
}

QString RichWordsItem::linkAt(QPointF point) const {
  auto range = linkRangeAt(point);
  if (!range) return {};
  return runs_[static_cast<std::size_t>(runOfChar_[static_cast<std::size_t>(range->start)])].link;
}

void RichWordsItem::light(std::optional<Range> link) {
  // Moves within one link stop here, so the cursor and tiles are touched only when the lit link
  // changes.
  if (link == hovered_) return;
  hovered_ = link;
  if (link) setCursor(QCursor(Qt::PointingHandCursor));
  else unsetCursor();
  placeTiles();
  Q_EMIT hoverChanged();
}

void RichWordsItem::openLink(const QString& url) {
  // Checked before either way out, so a listener to linkActivated also receives only openable
  // links. The log messages leave the address out.
  if (!design::isOpenableLink(url.toStdString())) {
    linkLog().notice("link not opened: only web and mail links open from text");
    return;
  }
  if (handlesLinks_) {
    Q_EMIT linkActivated(url);
    return;
  }
  auto* env = DesignEnvironmentAttached::of(this);
  auto* opener = env ? env->linkOpener() : nullptr;
  if (!opener) {
    linkLog().notice("link not opened: no link opener above this text");
  } else if (!opener->open(url)) {
    linkLog().notice("link not opened: the desktop has no handler for it");
  }
}

void RichWordsItem::mousePressEvent(QMouseEvent* event) {
  // Copy and select all arrive as key presses, which need the focus.
  forceActiveFocus(Qt::MouseFocusReason);
  anchor_ = characterAt(event->position());
  pressedLink_ = linkAt(event->position());
  dragged_ = false;
  // A press drops the former selection to a caret at the anchor, from which a drag then extends.
  if (anchor_ >= 0) setSelection({{anchor_, 0}});
  event->accept();
}

void RichWordsItem::mouseMoveEvent(QMouseEvent* event) {
  int c = characterAt(event->position());
  if (anchor_ < 0 || c < 0) return;
  // Stays set even if the pointer returns to the anchor, so a drag that ends on its starting link
  // does not open it.
  if (c != anchor_) dragged_ = true;
  select(anchor_, c);
}

void RichWordsItem::mouseReleaseEvent(QMouseEvent* event) {
  // A click opens a link only without a drag and when press and release fall on the same address.
  if (!dragged_ && !pressedLink_.isEmpty() && linkAt(event->position()) == pressedLink_) openLink(pressedLink_);
  anchor_ = -1;
  pressedLink_.clear();
}

void RichWordsItem::hoverEnterEvent(QHoverEvent* event) { hoverMoveEvent(event); }

void RichWordsItem::hoverMoveEvent(QHoverEvent* event) {
  // Without the link look there is neither a lit link nor a hand cursor.
  light(hasLinkLook_ ? linkRangeAt(event->position()) : std::nullopt);
}

void RichWordsItem::hoverLeaveEvent(QHoverEvent*) { light(std::nullopt); }

void RichWordsItem::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    copy();
    event->accept();
    return;
  }
  if (event->matches(QKeySequence::SelectAll)) {
    // setSelection clips this at the start of the room.
    select(0, static_cast<int>(plain_.size()));
    event->accept();
    return;
  }
  // Other keys are passed on to the items above.
  event->ignore();
}

// Gives the selection and hover colours as ranges within one segment. A selection from 8 to 14 in
// a segment from 10 to 20 becomes start 0, length 4. placeTiles compares the result to find which
// tiles to repaint.
QVector<QTextLayout::FormatRange> RichWordsItem::overlaysIn(const Segment& seg) const {
  QVector<QTextLayout::FormatRange> local;
  auto add = [&](Range range, const QTextCharFormat& format) {
    const int end = seg.start + static_cast<int>(seg.text.size());
    int from = std::max(range.start, seg.start), to = std::min(range.start + range.length, end);
    if (from >= to) return;
    QTextLayout::FormatRange part;
    part.start = from - seg.start;
    part.length = to - from;
    part.format = format;
    local.push_back(part);
  };
  if (selection_.length > 0) {
    QTextCharFormat selected;
    selected.setBackground(selectionColor_);
    add(selection_, selected);
  }
  if (hovered_ && hasLinkLook_) {
    QTextCharFormat lit;
    lit.setForeground(linkHoverColor_);
    lit.setUnderlineColor(linkHoverColor_);
    add(*hovered_, lit);
  }
  return local;
}

// Draws in the item's coordinates: text with its overlays first, then the ellipsis, then the chip
// images.
void RichWordsItem::paintSegment(QPainter* painter, const Segment& seg,
                                 const QVector<QTextLayout::FormatRange>& overlays) const {
  seg.layout.draw(painter, QPointF(0, seg.top), overlays);
  if (seg.truncated) {
    painter->setFont(seg.ellipsisFont);
    painter->setPen(seg.ellipsisColor);
    painter->drawText(seg.ellipsisAt + QPointF(0, seg.top), ellipsis);
  }
  // Chips over their places.
  for (const Segment::Chip& chip : seg.chips) {
    const RichRun& run = runs_[chip.run];
    if (run.image.isNull()) continue;
    QTextLine line = seg.layout.lineForTextPosition(chip.at);
    // A chip beyond the cut of a truncated text has no shown line, so it is skipped.
    if (line.isValid() && line.lineNumber() < seg.lines && chip.at < line.textStart() + line.textLength()) {
      qreal x = line.cursorToX(chip.at);
      qreal baseline = seg.top + line.y() + line.ascent();
      // The image's bottom edge sits at the baseline plus the offset. With baseline 30, offset 4
      // and height 18 it spans 16 to 34.
      QRectF target(x, baseline + run.baselineOffset - run.size.height(), run.size.width(), run.size.height());
      painter->drawImage(target, run.image);
    }
  }
}

// Paints all shown segments in one go with the current overlays, without using the tiles.
void RichWordsItem::paint(QPainter* painter) const {
  if (!layout_) return;
  for (std::size_t k = 0; k < layout_->shown; ++k) paintSegment(painter, *segments_[k], overlaysIn(*segments_[k]));
}

}  // namespace vorn::ui
