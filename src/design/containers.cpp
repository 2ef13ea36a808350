/*
 * Decides what the containers show and where their parts lie, as plain functions from inputs to
 * small result structs, colours and rectangles. They hold no state: a caller keeps values such as
 * the stored content height or the time and passes them in again. Optional inputs choose between
 * fallbacks, and geometry gives nothing when no room is left.
 */
#include "design/containers.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "design/type_scale.h"

namespace vorn::design {

SheetHeader sheetHeader(std::optional<std::string_view> title, std::optional<std::string_view> accessibilityName,
                        std::optional<std::string_view> backTitle, bool hasBack, bool hasClose) {
  SheetHeader h;
  h.titleRow = title.has_value() || hasBack || hasClose;
  // A back lead needs both its title and the ability to go back. With hasBack alone the row still
  // appears, but the title, if there is one, leads.
  if (backTitle && hasBack) {
    h.lead = SheetLead::back;
  } else if (title) {
    h.lead = SheetLead::title;
  }
  h.closeButton = hasClose;
  h.accessibilityLabel = std::string(accessibilityName ? *accessibilityName : title ? *title : std::string_view());
  return h;
}

std::optional<double> listSheetListHeight(double contentHeight, double headerHeight, double maxHeight) {
  // Zero stands for "not measured yet", which is different from a list with no room: that one gets
  // a height of 0.
  if (contentHeight <= 0) return std::nullopt;
  double room = std::max(maxHeight - headerHeight, 0.0);
  return std::min(contentHeight, room);
}

std::optional<double> listSheetStoredContentHeight(double stored, double measured, double headerHeight,
                                                   double maxHeight) {
  double room = std::max(maxHeight - headerHeight, 0.0);
  // While the content fits, each change is stored, because it changes the list's height. An equal
  // value gives nothing, so no needless update follows.
  if (measured < room) return measured == stored ? std::nullopt : std::optional<double>(measured);
  // Once the content overflows, only the crossing is stored, as the list's height stays at the
  // room. With a room of 400, a stored 300 and a measured 450 store 450; a later 900 stores
  // nothing, since both give 400.
  if (stored < room) return measured;
  return std::nullopt;
}

ZoomCardHeader zoomCardHeader(bool hasTitle, bool hasPerson, bool hasClose) {
  ZoomCardHeader h;
  h.present = hasTitle || hasPerson || hasClose;
  // A person takes the lead from the title, which then moves to a second row instead of being
  // dropped.
  h.lead = hasPerson ? CardLead::person : hasTitle ? CardLead::title : CardLead::none;
  h.secondTitleRow = hasPerson && hasTitle;
  h.closeButton = hasClose;
  return h;
}

std::string upperCased(std::string_view text) {
  std::string out;
  icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())))
      .toUpper(icu::Locale::getRoot())
      .toUTF8String(out);
  return out;
}

Rgba formNoteColor(FormNoteKind kind) { return kind == FormNoteKind::error ? VornColor::secondary : VornColor::tertiary; }
Rgba settingDetailColor(std::optional<Meaning> meaning) { return meaning ? ink(*meaning) : VornColor::secondary; }
Rgba settingSymbolColor(std::optional<Meaning> meaning) { return meaning ? ink(*meaning) : VornColor::secondary; }

EmptyFigure emptyStateFigure(bool hasMood, bool hasSymbol) {
  return hasMood ? EmptyFigure::mood : hasSymbol ? EmptyFigure::symbol : EmptyFigure::none;
}

InlineConfirmLook inlineConfirmLook(std::string_view message, std::string_view confirmTitle,
                                    std::optional<std::string_view> workingTitle, std::optional<Meaning> meaning,
                                    bool isWorking, std::optional<std::string_view> failure) {
  InlineConfirmLook look;
  // A failure takes the message's place and gets the stronger colour.
  look.sentence = std::string(failure ? *failure : message);
  look.sentenceColor = failure ? VornColor::primary : VornColor::secondary;
  // Without a working title the confirm title stays while working; the button is disabled either
  // way.
  look.confirmTitle = std::string(isWorking && workingTitle ? *workingTitle : confirmTitle);
  look.confirmVariant = meaning ? ButtonVariant::primary(*meaning)
                                : ButtonVariant::quiet({QuietToneKind::primary, Meaning::vorn});
  look.enabled = !isWorking;
  return look;
}

std::string bubbleAccessibilityText(BubbleSender from, std::string_view text) {
  std::string_view prefix = from == BubbleSender::theirs ? "Their message: " : from == BubbleSender::vorn ? "Vorn: " : "You: ";
  return std::string(prefix) + std::string(text);
}

Rgba bubbleFill(BubbleSender from) {
  return from == BubbleSender::vorn ? VornColor::violet.withOpacity(0.24) : VornColor::bubbleFill;
}

BubbleCorners bubbleCorners(BubbleSender from) {
  const bool left = from == BubbleSender::theirs;
  // The small corner is at the top left for their bubbles and at the top right for the others.
  return {left ? 6.0 : 18.0, left ? 18.0 : 6.0, 18.0};
}

Path bubblePath(Size size, BubbleSender from) {
  Path p;
  const BubbleCorners c = bubbleCorners(from);
  p.roundedRect({0, 0, size.width, size.height}, c.topLeft, c.topRight, c.bottom, c.bottom);
  return p;
}

Rgba dotColor(DotPhase phase) {
  switch (phase) {
    case DotPhase::idle: return VornColor::quaternary;
    case DotPhase::working: return VornColor::violet;
    case DotPhase::done: return VornColor::green;
  }
  return VornColor::quaternary;
}

double dotOpacity(int n, int count, std::optional<int> shown, std::optional<double> time) {
  if (shown && n >= *shown) return 0;
  // Falls by 0.14 a dot and would go negative from n = 8 on (1 - 1.12), hence the floor.
  double base = std::max(1 - 0.14 * n, 0.0);
  if (!time) return base;
  // Reverses the order so that the wave starts at the largest n and reaches each lower one 0.12 s
  // later.
  int k = count - 1 - n;
  // The phase within a 1.5 s cycle, as 0 up to 1. fmod keeps the sign of its input, so a time
  // before the delay gives a negative remainder; adding 1.5 and reducing again fixes that.
  double f = std::fmod(std::fmod(*time - 0.12 * k, 1.5) + 1.5, 1.5) / 1.5;
  // Rises over the first 35% of the cycle and falls over the rest; both branches meet at 1. The
  // dot then swings between 22% and 100% of its base opacity.
  double w = f < 0.35 ? f / 0.35 : (1 - f) / 0.65;
  w = std::clamp(w, 0.0, 1.0);
  return base * (0.22 + 0.78 * w);
}

Animation dotPhaseAnimation(bool reduceMotion) { return animation(VornMotion::gentle, reduceMotion); }

double secondsSinceReferenceDate(std::chrono::system_clock::time_point t) {
  using namespace std::chrono;
  constexpr auto reference = sys_days{year{2001} / January / 1};
  // Fractions of a second are kept, and times before the reference are negative.
  return duration<double>(t - reference).count();
}

std::optional<Rect> faintKnobRect(Rect part, double barWidth) {
  double top = part.top() + 3;
  double height = part.height - 6;
  if (height <= 0) return std::nullopt;
  // Inset by 3 at both ends and 4 wide, leaving 4 to the bar's right edge. A part 40 high gives a
  // knob of 34; one of 6 or less gives none.
  return Rect{barWidth - 8, top, 4, height};
}

std::optional<Rect> plainKnobRect(Rect part, double barWidth) {
  double top = part.top() + 2;
  double height = part.height - 4;
  if (height <= 0) return std::nullopt;
  // Wider than the faint knob but with the same gap of 4 on the right: 11 - 7.
  return Rect{barWidth - 11, top, 7, height};
}

ScrollBarLook scrollBarLook(bool overlayPreferred, bool active, double visibleFraction) {
  ScrollBarLook look;
  look.present = visibleFraction < 1;
  look.faint = overlayPreferred;
  // Being active can't show a bar that has nothing to scroll.
  look.shown = look.present && (!overlayPreferred || active);
  return look;
}

// The values follow the field order of LockupMetrics. A size of 100 gives a spacing of 33, a ring
// height of 128 and a leading tracking of -2.2.
LockupMetrics lockupMetrics(double size) { return {0.33 * size, 1.28 * size, -0.022 * size, wordmarkTracking(size)}; }

std::string lockupAccessibilityLabel(std::optional<std::string_view> leading) {
  return leading ? std::string(*leading) + " Vorn" : std::string("Vorn");
}

}  // namespace vorn::design
