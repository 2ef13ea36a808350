#include "ui/design/rich_words_item.h"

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
#include "runtime/log.h"

namespace vorn::ui {
namespace {

// A chip's place: a figure space widened to the chip by letter spacing.
constexpr QChar chipCharacter(0x2007);
const QString ellipsis = QStringLiteral("\u2026");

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

// The text shaped once for its formats; lines are laid out on it again for each width.
struct RichWordsItem::Shaped {
  QString laid;
  QVector<QTextLayout::FormatRange> formats;
  bool tabs = false;
  QTextLayout layout;
};

struct RichWordsItem::Built {
  qreal width = 0;
  int lines = 0;
  bool truncated = false;
  QSizeF size;
  QPointF ellipsisAt;
  QFont ellipsisFont;
  QColor ellipsisColor;
};

RichWordsItem::RichWordsItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAcceptedMouseButtons(Qt::LeftButton);
  setAcceptHoverEvents(true);
  setFlag(ItemAcceptsInputMethod, false);
  setAntialiasing(true);
}

RichWordsItem::~RichWordsItem() = default;

void RichWordsItem::setRuns(const QVariantList& runs) {
  runsList_ = runs;
  std::vector<RichRun> parsed;
  for (const QVariant& value : runs) {
    QVariantMap map = value.toMap();
    RichRun run;
    run.font = runFont(map);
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
  plain_.clear();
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
  hovered_.reset();
  selection_ = {std::min(selection_.start, roomStart_), 0};
  relayout();
  Q_EMIT selectionChanged();
  Q_EMIT hoverChanged();
}

void RichWordsItem::setMaxLines(int lines) {
  if (lines == maxLines_) return;
  maxLines_ = lines;
  relayout();
}

void RichWordsItem::setHasLinkLook(bool on) {
  if (on == hasLinkLook_) return;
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
  linkHoverColor_ = c;
  update();
  Q_EMIT lookChanged();
}

void RichWordsItem::setHandlesLinks(bool on) {
  if (on == handlesLinks_) return;
  handlesLinks_ = on;
  Q_EMIT lookChanged();
}

void RichWordsItem::setSelectionColor(const QColor& c) {
  if (c == selectionColor_) return;
  selectionColor_ = c;
  update();
  Q_EMIT lookChanged();
}

QTextLayout& RichWordsItem::shaped() const {
  QVector<QTextLayout::FormatRange> formats;
  int at = 0;
  for (const RichRun& run : runs_) {
    int length = run.kind == RichRun::Kind::chip ? 1 : static_cast<int>(run.text.size());
    QTextLayout::FormatRange range;
    range.start = at;
    range.length = length;
    range.format.setFont(run.font);
    if (run.kind == RichRun::Kind::room) {
      range.format.setForeground(Qt::transparent);
    } else if (run.kind == RichRun::Kind::chip) {
      // The chip's place: one character as wide as the chip, drawn transparent.
      QFont font = run.font;
      qreal advance = QFontMetricsF(font).horizontalAdvance(chipCharacter);
      font.setLetterSpacing(QFont::AbsoluteSpacing, run.size.width() - advance);
      range.format.setFont(font);
      range.format.setForeground(Qt::transparent);
    } else {
      range.format.setForeground(run.color);
      if (!run.link.isEmpty() && hasLinkLook_) {
        range.format.setForeground(linkColor_);
        range.format.setFontUnderline(true);
        QColor underline = linkColor_;
        underline.setAlphaF(0.45f);
        range.format.setUnderlineColor(underline);
      }
    }
    formats.push_back(range);
    at += length;
  }
  QString laid = plain_;
  bool tabs = false;
  if (!paragraphs_.empty()) {
    // Paragraph separators become line separators, so each paragraph starts a line.
    for (qsizetype i = 0; i < laid.size(); ++i) {
      QChar c = laid[i];
      bool pair = c == u'\n' && i > 0 && plain_[i - 1] == u'\r';
      if (pair) laid[i] = QChar(0x200B);  // the pair ends one paragraph
      else if (c == u'\n' || c == u'\r' || c == QChar(0x85) || c == QChar(0x2029)) laid[i] = QChar::LineSeparator;
    }
    for (const RichParagraph& p : paragraphs_) tabs = tabs || p.tabStop > 0;
  }
  if (shaped_ && shaped_->laid == laid && shaped_->tabs == tabs && shaped_->formats == formats) return shaped_->layout;

  shaped_ = std::make_unique<Shaped>();
  shaped_->laid = laid;
  shaped_->formats = formats;
  shaped_->tabs = tabs;
  QTextLayout& layout = shaped_->layout;
  layout.setText(laid);
  layout.setFormats(formats);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  if (tabs) {
    option.setTabs({QTextOption::Tab(24, QTextOption::LeftTab)});
    option.setTabStopDistance(24);
  }
  layout.setTextOption(option);
  layout.setCacheEnabled(true);  // keeps the shaping between layouts
  return layout;
}

std::unique_ptr<RichWordsItem::Built> RichWordsItem::build(qreal width) const {
  auto built = std::make_unique<Built>();
  built->width = width;
  QTextLayout& layout = shaped();

  qreal y = 0;
  qreal widest = 0;
  layout.beginLayout();
  for (;;) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    const RichParagraph* paragraph = paragraphAt(line.textStart());
    qreal indent = 0;
    if (paragraph) {
      bool first = line.textStart() == paragraph->start;
      indent = first ? paragraph->firstLineIndent : paragraph->headIndent;
      if (first && built->lines > 0) y += paragraph->spacingBefore;
    }
    line.setLineWidth(std::max<qreal>(width - indent, 1));
    int end = line.textStart() + line.textLength();
    bool last = maxLines_ > 0 && built->lines == maxLines_ - 1;
    if (last && end < plain_.size()) {
      // Cut the last allowed line at a character so the ellipsis fits after it.
      int before = std::max(end - 1, line.textStart());
      int run = before < static_cast<int>(runOfChar_.size()) ? runOfChar_[static_cast<std::size_t>(before)] : 0;
      built->ellipsisFont = runs_.empty() ? QFont() : runs_[static_cast<std::size_t>(run)].font;
      built->ellipsisColor = runs_.empty() ? QColor(Qt::white) : runs_[static_cast<std::size_t>(run)].color;
      qreal room = width - QFontMetricsF(built->ellipsisFont).horizontalAdvance(ellipsis);
      line.setLineWidth(1e7);
      int cut = line.xToCursor(std::max(room, 0.0), QTextLine::CursorBetweenCharacters);
      while (cut > line.textStart() && line.cursorToX(cut) > room) --cut;
      line.setNumColumns(std::max(cut - line.textStart(), 0));
      built->truncated = true;
    }
    line.setPosition(QPointF(indent, y));
    y += line.height() + (paragraph ? paragraph->lineSpacing : 0);
    widest = std::max(widest, indent + line.naturalTextWidth());
    ++built->lines;
    if (built->truncated) {
      built->ellipsisAt = QPointF(line.x() + line.naturalTextWidth(), line.y() + line.ascent());
      widest = std::max(widest, line.naturalTextWidth() + QFontMetricsF(built->ellipsisFont).horizontalAdvance(ellipsis));
      break;
    }
  }
  layout.endLayout();
  built->size = QSizeF(std::ceil(widest), std::ceil(y));
  return built;
}

QSizeF RichWordsItem::measureLines(qreal width) const {
  double w = design::richMeasureWidth(width > 0 ? std::optional<double>(width) : std::nullopt);
  auto built = build(w);
  auto size = design::richReportedSize(width > 0 ? std::optional<double>(width) : std::nullopt,
                                       {built->size.width(), built->size.height()});
  return {size.width, size.height};
}

QSizeF RichWordsItem::measure(qreal width) const {
  QSizeF size = measureLines(width);
  if (layout_) layout_ = build(layout_->width);  // the shown lines again
  return size;
}

void RichWordsItem::relayout() {
  QSizeF natural = measureLines(0);
  layout_ = build(width() > 0 ? width() : 100000);
  setImplicitWidth(natural.width());
  setImplicitHeight(std::ceil(layout_->size.height()));
  update();
  Q_EMIT layoutChanged();
}

void RichWordsItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
  if (newGeometry.width() != oldGeometry.width()) relayout();
}

int RichWordsItem::lineCount() const { return layout_ ? layout_->lines : 0; }
bool RichWordsItem::truncated() const { return layout_ && layout_->truncated; }

QString RichWordsItem::selectedText() const {
  QString out;
  for (int i = selection_.start; i < selection_.start + selection_.length && i < plain_.size(); ++i) {
    const RichRun& run = runs_[static_cast<std::size_t>(runOfChar_[static_cast<std::size_t>(i)])];
    out += run.kind == RichRun::Kind::chip ? run.text : QString(plain_[i]);
  }
  return out;
}

void RichWordsItem::setSelection(std::vector<Range> ranges) {
  std::vector<design::TextRange> wanted;
  for (auto r : ranges) wanted.push_back({r.start, r.length});
  auto kept = design::clipSelection(wanted, roomStart_);
  Range next{static_cast<int>(kept.front().start), static_cast<int>(kept.front().length)};
  if (next == selection_) return;
  selection_ = next;
  update();
  Q_EMIT selectionChanged();
}

void RichWordsItem::select(int start, int end) {
  int from = std::min(start, end), to = std::max(start, end);
  setSelection({{from, to - from}});
}

void RichWordsItem::copy() const {
  QString text = selectedText();
  if (text.isEmpty()) return;
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
}

int RichWordsItem::characterAt(QPointF point) const {
  if (!layout_ || plain_.isEmpty()) return -1;
  for (int i = 0; i < shaped_->layout.lineCount(); ++i) {
    QTextLine line = shaped_->layout.lineAt(i);
    bool lastLine = i == shaped_->layout.lineCount() - 1;
    if (point.y() < line.y() + line.height() || lastLine) return line.xToCursor(point.x(), QTextLine::CursorBetweenCharacters);
  }
  return -1;
}

std::optional<RichWordsItem::Range> RichWordsItem::linkRangeAt(QPointF point) const {
  if (!layout_ || plain_.isEmpty()) return std::nullopt;
  for (int i = 0; i < shaped_->layout.lineCount(); ++i) {
    QTextLine line = shaped_->layout.lineAt(i);
    if (point.y() < line.y() || point.y() >= line.y() + line.height()) continue;
    int c = line.xToCursor(point.x(), QTextLine::CursorOnCharacter);
    if (c < line.textStart() || c >= line.textStart() + line.textLength() || c >= plain_.size()) return std::nullopt;
    qreal left = line.cursorToX(c), right = line.cursorToX(c + 1);
    if (point.x() < std::min(left, right) || point.x() >= std::max(left, right)) return std::nullopt;
    int run = runOfChar_[static_cast<std::size_t>(c)];
    if (runs_[static_cast<std::size_t>(run)].link.isEmpty()) return std::nullopt;
    int start = c, end = c;
    const QString& link = runs_[static_cast<std::size_t>(run)].link;
    auto same = [&](int k) { return runs_[static_cast<std::size_t>(runOfChar_[static_cast<std::size_t>(k)])].link == link; };
    while (start > 0 && same(start - 1)) --start;
    while (end + 1 < plain_.size() && same(end + 1)) ++end;
    return Range{start, end - start + 1};
  }
  return std::nullopt;
}

QString RichWordsItem::linkAt(QPointF point) const {
  auto range = linkRangeAt(point);
  if (!range) return {};
  return runs_[static_cast<std::size_t>(runOfChar_[static_cast<std::size_t>(range->start)])].link;
}

void RichWordsItem::light(std::optional<Range> link) {
  if (link == hovered_) return;
  hovered_ = link;
  if (link) setCursor(QCursor(Qt::PointingHandCursor));
  else unsetCursor();
  update();
  Q_EMIT hoverChanged();
}

void RichWordsItem::openLink(const QString& url) {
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
  forceActiveFocus(Qt::MouseFocusReason);
  anchor_ = characterAt(event->position());
  pressedLink_ = linkAt(event->position());
  dragged_ = false;
  if (anchor_ >= 0) setSelection({{anchor_, 0}});
  event->accept();
}

void RichWordsItem::mouseMoveEvent(QMouseEvent* event) {
  int c = characterAt(event->position());
  if (anchor_ < 0 || c < 0) return;
  if (c != anchor_) dragged_ = true;
  select(anchor_, c);
}

void RichWordsItem::mouseReleaseEvent(QMouseEvent* event) {
  if (!dragged_ && !pressedLink_.isEmpty() && linkAt(event->position()) == pressedLink_) openLink(pressedLink_);
  anchor_ = -1;
  pressedLink_.clear();
}

void RichWordsItem::hoverEnterEvent(QHoverEvent* event) { hoverMoveEvent(event); }

void RichWordsItem::hoverMoveEvent(QHoverEvent* event) {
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
    select(0, static_cast<int>(plain_.size()));
    event->accept();
    return;
  }
  event->ignore();
}

void RichWordsItem::paint(QPainter* painter) {
  if (!layout_) return;
  QVector<QTextLayout::FormatRange> overlays;
  if (selection_.length > 0) {
    QTextLayout::FormatRange selected;
    selected.start = selection_.start;
    selected.length = selection_.length;
    selected.format.setBackground(selectionColor_);
    overlays.push_back(selected);
  }
  if (hovered_ && hasLinkLook_) {
    QTextLayout::FormatRange lit;
    lit.start = hovered_->start;
    lit.length = hovered_->length;
    lit.format.setForeground(linkHoverColor_);
    lit.format.setUnderlineColor(linkHoverColor_);
    overlays.push_back(lit);
  }
  shaped_->layout.draw(painter, QPointF(0, 0), overlays);
  if (layout_->truncated) {
    painter->setFont(layout_->ellipsisFont);
    painter->setPen(layout_->ellipsisColor);
    painter->drawText(layout_->ellipsisAt, ellipsis);
  }
  // Chips over their places.
  int at = 0;
  for (const RichRun& run : runs_) {
    int length = run.kind == RichRun::Kind::chip ? 1 : static_cast<int>(run.text.size());
    if (run.kind == RichRun::Kind::chip && !run.image.isNull()) {
      QTextLine line = shaped_->layout.lineForTextPosition(at);
      if (line.isValid() && at < line.textStart() + line.textLength()) {
        qreal x = line.cursorToX(at);
        qreal baseline = line.y() + line.ascent();
        QRectF target(x, baseline + run.baselineOffset - run.size.height(), run.size.width(), run.size.height());
        painter->drawImage(target, run.image);
      }
    }
    at += length;
  }
}

}  // namespace vorn::ui
