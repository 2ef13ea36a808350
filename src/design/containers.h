#pragma once
// Rules of the kit's containers and marks: what each shows for its inputs, and its geometry.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "design/color.h"
#include "design/geometry.h"
#include "design/looks.h"
#include "design/path.h"

namespace vorn::design {

// ---- Kit sheet

enum class SheetLead { back, title, none };
struct SheetHeader {
  bool titleRow = false;
  SheetLead lead = SheetLead::none;
  bool closeButton = false;
  std::string accessibilityLabel;
};
SheetHeader sheetHeader(std::optional<std::string_view> title, std::optional<std::string_view> accessibilityName,
                        std::optional<std::string_view> backTitle, bool hasBack, bool hasClose);
inline constexpr double kSheetFade = 10;

// ---- List sheet

// The height of the list area, or none before the content was measured.
std::optional<double> listSheetListHeight(double contentHeight, double headerHeight, double maxHeight);
// The content height to store for a new measurement, or none when nothing is stored.
std::optional<double> listSheetStoredContentHeight(double stored, double measured, double headerHeight,
                                                   double maxHeight);

// ---- Zoom card

enum class CardLead { person, title, none };
struct ZoomCardHeader {
  bool present = false;
  CardLead lead = CardLead::none;
  bool secondTitleRow = false;
  bool closeButton = false;
};
ZoomCardHeader zoomCardHeader(bool hasTitle, bool hasPerson, bool hasClose);

// ---- Form pieces

// Upper case with the full Unicode mapping.
std::string upperCased(std::string_view text);
enum class FormNoteKind { hint, error };
Rgba formNoteColor(FormNoteKind kind);
// An optional action shows only with both its title and its action.
inline bool showsAction(bool hasTitle, bool hasAction) { return hasTitle && hasAction; }
Rgba settingDetailColor(std::optional<Meaning> meaning);
Rgba settingSymbolColor(std::optional<Meaning> meaning);

// ---- Empty state

enum class EmptyFigure { mood, symbol, none };
EmptyFigure emptyStateFigure(bool hasMood, bool hasSymbol);

// ---- Inline confirm

struct InlineConfirmLook {
  std::string sentence;
  Rgba sentenceColor;
  std::string confirmTitle;
  ButtonVariant confirmVariant;
  bool enabled = true;
};
InlineConfirmLook inlineConfirmLook(std::string_view message, std::string_view confirmTitle,
                                    std::optional<std::string_view> workingTitle, std::optional<Meaning> meaning,
                                    bool isWorking, std::optional<std::string_view> failure);

// ---- Chat bubble

enum class BubbleSender { theirs, vorn, yours };
std::string bubbleAccessibilityText(BubbleSender from, std::string_view text);
Rgba bubbleFill(BubbleSender from);
inline bool bubbleTrailing(BubbleSender from) { return from != BubbleSender::theirs; }
// The bubble's corner radii: 18, the sender's top corner 6.
struct BubbleCorners {
  double topLeft, topRight, bottom;
};
BubbleCorners bubbleCorners(BubbleSender from);
// The bubble's outline, with those corners.
Path bubblePath(Size size, BubbleSender from);

// ---- Dot strip

enum class DotPhase { idle, working, done };
Rgba dotColor(DotPhase phase);
inline double dotDiameter(int distance) { return 6 - 0.3 * distance; }
inline int dotDistance(int position, int count, bool zuduviIsLeading) {
  return zuduviIsLeading ? position : count - 1 - position;
}
// The dot's opacity; `time` absent for the still row. Never below 0.
double dotOpacity(int distance, int count, std::optional<int> shown, std::optional<double> time);
inline bool dotStripAnimates(DotPhase phase, bool reduceMotion) { return phase == DotPhase::working && !reduceMotion; }
Animation dotPhaseAnimation(bool reduceMotion);
// Seconds since 2001-01-01 00:00 UTC, the wave's clock.
double secondsSinceReferenceDate(std::chrono::system_clock::time_point t);

// ---- Faint scroll bar

// The knob for its part's rectangle within a bar `barWidth` wide; none when nothing is left.
std::optional<Rect> faintKnobRect(Rect knobPart, double barWidth);
inline Rgba faintKnobColor(bool dragging) { return Rgba::white(dragging ? 0.34 : 0.2); }

// The plain bar of a desktop that keeps its scroll bars visible: a faint track and a wider knob.
std::optional<Rect> plainKnobRect(Rect knobPart, double barWidth);
inline Rgba plainKnobColor(bool dragging) { return Rgba::white(dragging ? 0.42 : 0.28); }
inline constexpr Rgba kPlainTrack = Rgba::white(0.05);

// A scroll bar as a whole. It is there only while something scrolls (the visible fraction is
// below 1). With overlay scroll bars preferred it is the faint knob, shown while the surface
// scrolls or the bar is hovered or dragged (`active`) and faded out `fadeDelayMs` after; otherwise
// the plain bar, always shown.
struct ScrollBarLook {
  bool present = false;
  bool faint = true;
  bool shown = false;
};
ScrollBarLook scrollBarLook(bool overlayPreferred, bool active, double visibleFraction);
inline constexpr int kScrollBarFadeDelayMs = 450;
inline constexpr int kScrollBarFadeMs = 200;
// A bar that flashes (a sheet's) shows its knob this long each time its surface comes into view
// with something to scroll, then fades out as after a scroll.
inline constexpr int kScrollBarFlashMs = 1000;

// ---- Lockup

struct LockupMetrics {
  double spacing = 0;
  double ringHeight = 0;
  double leadingTracking = 0;
  double wordmarkTracking = 0;
};
LockupMetrics lockupMetrics(double size);
std::string lockupAccessibilityLabel(std::optional<std::string_view> leading);

}  // namespace vorn::design
