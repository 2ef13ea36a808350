#pragma once
// RichWords: text built from runs (text with font, colour and link; chip images; room) laid out
// with QTextLayout for a width and a line limit, truncated at the tail. Never markup.
//
//   RichWords {
//     width: parent.width; maxLines: 3
//     runs: [{ text: "See ", size: 14, color: Design.primary },
//            { text: "the notes", size: 14, color: Design.primary, link: "https://example.org" },
//            { room: "\u2003 9:05 AM", size: 10.5 }]
//     linkColor: Design.link; linkHoverColor: Design.linkHover; hasLinkLook: true
//     handlesLinks: true; onLinkActivated: (url) => ...
//   }
//
// A selection never reaches into the room; Ctrl+C copies it. Links open only for http, https and
// mailto: through linkActivated when handlesLinks, else through the nearest
// DesignEnvironment.linkOpener (none: not opened); others are dropped.
//
// Each paragraph's lines are painted into a tile of their own (a child item and its texture), so
// a change to one paragraph, or a selection or hover within it, repaints that tile alone.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QQuickPaintedItem>
#include <QTextLayout>
#include <QVariantList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace vorn::ui {

struct RichRun {
  enum class Kind { text, chip, room };
  Kind kind = Kind::text;
  QString text;   // text and room runs; a chip's spoken label
  QFont font;
  QColor color;
  QString link;
  QImage image;   // chip, at the device pixel ratio it was drawn for
  QSizeF size;    // chip size in points
  qreal baselineOffset = 0;  // chip: how far it reaches below the baseline (positive)
};

// A paragraph's layout: a range of the text (UTF-16 units), the space after each line and before
// the paragraph, the indent of its first and of its wrapped lines. A tab stop of 24 is shared.
struct RichParagraph {
  int start = 0;
  int length = 0;
  qreal lineSpacing = 0;
  qreal spacingBefore = 0;
  qreal headIndent = 0;
  qreal firstLineIndent = 0;
  qreal tabStop = 0;
  bool operator==(const RichParagraph&) const = default;
};

class RichWordsItem;

// The lines of one shown paragraph of a RichWords, at whole points in it.
class RichWordsTile : public QQuickPaintedItem {
  Q_OBJECT

 public:
  RichWordsTile(RichWordsItem* words, std::size_t index);
  void paint(QPainter* painter) override;
  // How often it has painted.
  int paints() const { return paints_; }

 private:
  friend class RichWordsItem;
  RichWordsItem* words_;
  std::size_t index_;
  int paints_ = 0;
  // What it shows, to repaint it only when that changes: the segment, what its lines were laid
  // for, where they start below the tile's top, and the selection and lit link over them.
  std::uint64_t segment_ = 0;
  qreal width_ = 0;
  bool afterLines_ = false;
  int budget_ = 0;
  qreal offset_ = 0;
  QVector<QTextLayout::FormatRange> overlays_;
};

class RichWordsItem : public QQuickItem {
  Q_OBJECT
  QML_NAMED_ELEMENT(RichWords)
  Q_PROPERTY(QVariantList runs READ runs WRITE setRuns NOTIFY runsChanged)
  Q_PROPERTY(QVariantList paragraphs READ paragraphs WRITE setParagraphs NOTIFY paragraphsChanged)
  Q_PROPERTY(int maxLines READ maxLines WRITE setMaxLines NOTIFY layoutChanged)
  Q_PROPERTY(bool hasLinkLook READ hasLinkLook WRITE setHasLinkLook NOTIFY lookChanged)
  Q_PROPERTY(QColor linkColor READ linkColor WRITE setLinkColor NOTIFY lookChanged)
  Q_PROPERTY(QColor linkHoverColor READ linkHoverColor WRITE setLinkHoverColor NOTIFY lookChanged)
  Q_PROPERTY(bool handlesLinks READ handlesLinks WRITE setHandlesLinks NOTIFY lookChanged)
  Q_PROPERTY(QColor selectionColor READ selectionColor WRITE setSelectionColor NOTIFY lookChanged)
  Q_PROPERTY(int selectionStart READ selectionStart NOTIFY selectionChanged)
  Q_PROPERTY(int selectionEnd READ selectionEnd NOTIFY selectionChanged)
  Q_PROPERTY(QString selectedText READ selectedText NOTIFY selectionChanged)
  Q_PROPERTY(int hoveredLink READ hoveredLink NOTIFY hoverChanged)
  Q_PROPERTY(int roomStart READ roomStart NOTIFY runsChanged)
  // The words laid out, as a screen reader speaks them.
  Q_PROPERTY(QString plainText READ plainText NOTIFY runsChanged)
  Q_PROPERTY(int lineCount READ lineCount NOTIFY layoutChanged)
  Q_PROPERTY(bool truncated READ truncated NOTIFY layoutChanged)

 public:
  explicit RichWordsItem(QQuickItem* parent = nullptr);
  ~RichWordsItem() override;

  QVariantList runs() const { return runsList_; }
  void setRuns(const QVariantList& runs);
  void setRichRuns(std::vector<RichRun> runs);
  QVariantList paragraphs() const { return paragraphsList_; }
  void setParagraphs(const QVariantList& paragraphs);
  const std::vector<RichRun>& richRuns() const { return runs_; }

  int maxLines() const { return maxLines_; }
  void setMaxLines(int lines);
  bool hasLinkLook() const { return hasLinkLook_; }
  void setHasLinkLook(bool on);
  QColor linkColor() const { return linkColor_; }
  void setLinkColor(const QColor& c);
  QColor linkHoverColor() const { return linkHoverColor_; }
  void setLinkHoverColor(const QColor& c);
  bool handlesLinks() const { return handlesLinks_; }
  void setHandlesLinks(bool on);
  QColor selectionColor() const { return selectionColor_; }
  void setSelectionColor(const QColor& c);

  int selectionStart() const { return selection_.start; }
  int selectionEnd() const { return selection_.start + selection_.length; }
  QString selectedText() const;
  // The start of the hovered link's range, -1 without one.
  int hoveredLink() const { return hovered_ ? hovered_->start : -1; }
  int roomStart() const { return roomStart_; }
  int lineCount() const;
  bool truncated() const;

  // The size for a width (no width: 100000) and this item's line limit, in whole points.
  Q_INVOKABLE QSizeF measure(qreal width) const;
  Q_INVOKABLE void select(int start, int end);
  Q_INVOKABLE void copy() const;
  // The character under a point of the item, -1 outside the text.
  Q_INVOKABLE int characterAt(QPointF point) const;
  // The link under a point, empty without one.
  Q_INVOKABLE QString linkAt(QPointF point) const;
  QString plainText() const { return plain_; }

  // Paints every shown line, as the tiles show them together.
  void paint(QPainter* painter) const;

 Q_SIGNALS:
  void runsChanged();
  void paragraphsChanged();
  void layoutChanged();
  void lookChanged();
  void selectionChanged();
  void hoverChanged();
  void linkActivated(const QString& url);

 protected:
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
  void componentComplete() override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void hoverEnterEvent(QHoverEvent* event) override;
  void hoverMoveEvent(QHoverEvent* event) override;
  void hoverLeaveEvent(QHoverEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  struct Range {
    int start = 0;
    int length = 0;
    bool operator==(const Range&) const = default;
  };
  struct Segment;
  struct Built;
  friend class RichWordsTile;
  void rebuild();
  void relayout();
  // Places a tile over each shown paragraph and repaints those whose lines or overlays changed.
  void placeTiles();
  // The selection and the lit link within a segment, from its start.
  QVector<QTextLayout::FormatRange> overlaysIn(const Segment& segment) const;
  void paintSegment(QPainter* painter, const Segment& segment, const QVector<QTextLayout::FormatRange>& overlays) const;
  // Splits the laid text into segments, keeping those that did not change.
  void segment() const;
  QTextCharFormat runFormat(const RichRun& run) const;
  void laySegment(Segment& segment, qreal width, bool afterLines, int budget) const;
  // Lays the segments out for a width.
  std::unique_ptr<Built> build(qreal width) const;
  QSizeF naturalSize() const;
  QSizeF measureLines(qreal width) const;
  void setSelection(std::vector<Range> ranges);
  void light(std::optional<Range> link);
  std::optional<Range> linkRangeAt(QPointF point) const;
  void openLink(const QString& url);

  const RichParagraph* paragraphAt(int at) const;
  QVariantList runsList_;
  QVariantList paragraphsList_;
  std::vector<RichParagraph> paragraphs_;
  std::vector<RichRun> runs_;
  QString plain_;
  std::vector<int> runOfChar_;  // the run each character of plain_ came from
  int roomStart_ = 0;
  int maxLines_ = 0;
  bool hasLinkLook_ = false;
  QColor linkColor_;
  QColor linkHoverColor_;
  QColor selectionColor_ = QColor(120, 140, 255, 110);
  bool handlesLinks_ = false;
  Range selection_;
  int anchor_ = -1;
  bool dragged_ = false;
  QString pressedLink_;
  std::optional<Range> hovered_;
  mutable std::vector<std::unique_ptr<Segment>> segments_;
  mutable std::unique_ptr<Built> layout_;  // the segments' lines for the item's width
  mutable std::uint64_t nextSegment_ = 1;
  // What each run's format was made of, and the format.
  struct FormattedRun {
    RichRun::Kind kind = RichRun::Kind::text;
    QFont font;
    QColor color;
    QString link;
    QSizeF size;
    bool operator==(const FormattedRun&) const = default;
  };
  struct Formatted {
    bool linkLook = false;
    QColor linkColor;
    std::vector<FormattedRun> runs;
    std::vector<QTextCharFormat> formats;
  };
  mutable Formatted formatted_;
  std::vector<RichWordsTile*> tiles_;  // children, one per shown segment
};

}  // namespace vorn::ui
