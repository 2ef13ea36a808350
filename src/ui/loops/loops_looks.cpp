/*
 * Supplies the measures, colours, fonts and kit names that the loops column and its cards bind to.
 * Each getter returns a fixed value and reads no state, which is what lets the header declare them
 * constant: QML reads them once and is never told of a change. Lengths are literals, the named
 * colours come from the design tokens, and the skeleton count comes from the loops rules.
 */
#include "ui/loops/loops_looks.h"

#include "design/color.h"
#include "design/type_scale.h"
#include "surfaces/loops/loop_card_rules.h"
#include "ui/design/design_context.h"

namespace vorn::ui {

namespace loops = surfaces::loops;
namespace C = design::VornColor;

// The values sit out of line, so changing a measure rebuilds this source alone and not everything
// that includes the header.
qreal LoopCardMetrics::spacing() const { return 14; }
qreal LoopCardMetrics::leadingInset() const { return 18; }
qreal LoopCardMetrics::trailingInset() const { return 14; }
qreal LoopCardMetrics::verticalInset() const { return 16; }
qreal LoopCardMetrics::radius() const { return 16; }
qreal LoopCardMetrics::faceSize() const { return 36; }
qreal LoopCardMetrics::lineSpacing() const { return 3; }
qreal LoopCardMetrics::dueRowSpacing() const { return 8; }
qreal LoopCardMetrics::dueSpacing() const { return 4; }
qreal LoopCardMetrics::tagSize() const { return 12; }
qreal LoopCardMetrics::controlSize() const { return 28; }
qreal LoopCardMetrics::dismissInset() const { return 6; }
// A count of text lines, not a length, though it goes out as qreal like the measures beside it.
qreal LoopCardMetrics::titleLines() const { return 2; }

qreal LoopsColumnLook::stackSpacing() const { return 12; }
qreal LoopsColumnLook::headerSpacing() const { return 8; }
qreal LoopsColumnLook::headerInset() const { return 2; }
qreal LoopsColumnLook::tabsWidth() const { return 360; }
qreal LoopsColumnLook::sentenceInset() const { return 6; }
qreal LoopsColumnLook::sentenceTop() const { return 8; }
qreal LoopsColumnLook::listBottom() const { return 72; }
qreal LoopsColumnLook::fadeTop() const { return 0; }
qreal LoopsColumnLook::fadeBottom() const { return 40; }
qreal LoopsColumnLook::doneSpacing() const { return 5; }
qreal LoopsColumnLook::doneSymbol() const { return 11.5; }
qreal LoopsColumnLook::doneText() const { return 13; }
qreal LoopsColumnLook::doneInset() const { return 11; }
qreal LoopsColumnLook::doneHeight() const { return 32; }
qreal LoopsColumnLook::quietInset() const { return 20; }
// Read from the quiet line's rule and not repeated as a literal, so the two cannot drift apart.
qreal LoopsColumnLook::skeletonCount() const { return loops::LoopsQuietLine::skeletonCards; }
qreal LoopsColumnLook::boardSpacing() const { return 16; }
qreal LoopsColumnLook::tileSpacing() const { return 12; }
qreal LoopsColumnLook::tileInner() const { return 8; }
qreal LoopsColumnLook::countSize() const { return 24; }
qreal LoopsColumnLook::countGap() const { return 7; }
qreal LoopsColumnLook::chevronSize() const { return 12; }
qreal LoopsColumnLook::footerHeight() const { return 22; }
qreal LoopsColumnLook::tileInsetX() const { return 16; }
qreal LoopsColumnLook::tileInsetY() const { return 13; }
qreal LoopsColumnLook::tileRadius() const { return 16; }
qreal LoopsColumnLook::markSize() const { return 56; }
qreal LoopsColumnLook::markSymbol() const { return 22; }
qreal LoopsColumnLook::markText() const { return 22; }
qreal LoopsColumnLook::markInset() const { return 24; }
qreal LoopsColumnLook::faceSize() const { return 22; }
// Negative because it is meant as a spacing: with 22 point faces, the next face starts 22 - 6 = 16
// points along and covers 6 points of its neighbour.
qreal LoopsColumnLook::faceOverlap() const { return -6; }
qreal LoopsColumnLook::faceRing() const { return 1.5; }
qreal LoopsColumnLook::asideInset() const { return 4; }
qreal LoopsColumnLook::railRadius() const { return 28; }
// Half a face plus its ring: 22 / 2 + 1.5 = 12.5. Change it with faceSize and faceRing, or the
// ring no longer follows the round face.
qreal LoopsColumnLook::ringRadius() const { return 12.5; }
// Half of markSize, 56 / 2 = 28, which rounds the square mark into a full circle.
qreal LoopsColumnLook::markRadius() const { return 28; }
QColor LoopsColumnLook::primary() const { return toQColor(C::primary); }
QColor LoopsColumnLook::secondary() const { return toQColor(C::secondary); }
QColor LoopsColumnLook::tertiary() const { return toQColor(C::tertiary); }
QColor LoopsColumnLook::green() const { return toQColor(C::green); }
// The same green as green(), at 16% opacity, so the surface under the mark shows through.
QColor LoopsColumnLook::markFill() const { return toQColor(C::green.withOpacity(0.16)); }
QColor LoopsColumnLook::ring() const { return toQColor(C::solidSurface); }
QColor LoopsColumnLook::boardSurface() const { return toQColor(design::Rgba::white(0.04)); }
QFont LoopsColumnLook::calloutFont() const { return toQFont(design::VornFont::callout); }
QFont LoopsColumnLook::bodyFont() const { return toQFont(design::VornFont::body); }
QFont LoopsColumnLook::captionFont() const { return toQFont(design::VornFont::caption); }
// The sizes in this font and the next two repeat doneText (13), countSize (24) and markText (22)
// as separate literals, so a change to one has to be made in both places.
QFont LoopsColumnLook::doneCountFont() const { return toQFont(design::FontToken{13, design::FontWeight::medium}); }
QFont LoopsColumnLook::countFont() const { return toQFont(design::FontToken{24, design::FontWeight::semibold}); }
QFont LoopsColumnLook::markFont() const { return toQFont(design::FontToken{22, design::FontWeight::semibold}); }
// The names from here on are matched as text by whatever takes them, so a misspelling compiles and
// only shows at run time.
QString LoopsColumnLook::checkmarkName() const { return QStringLiteral("checkmark"); }
QString LoopsColumnLook::calendarName() const { return QStringLiteral("calendar"); }
QString LoopsColumnLook::semiboldName() const { return QStringLiteral("semibold"); }
QString LoopsColumnLook::skeletonKindName() const { return QStringLiteral("cards"); }
QString LoopsColumnLook::quietName() const { return QStringLiteral("quiet"); }
QString LoopsColumnLook::primaryToneName() const { return QStringLiteral("primary"); }

}  // namespace vorn::ui
