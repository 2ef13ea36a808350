/*
 * Maps control state, modes and settings to the values a view draws with: colours, opacities,
 * scales, offsets and animations. The look functions share a few rules: lifted() decides the
 * highlight and needs an enabled control, and enabledOpacity() does the dimming. A separate
 * animation function names the motion for a given change, so a look and its transition are chosen
 * independently. FocusMarks alone keeps state between calls; the tint palettes are fixed tables.
 */
#include "design/looks.h"

#include <cmath>

#include "text/text.h"

namespace vorn::design {

// Pressing is not part of lift; looks that react to a press test s.pressed themselves, usually
// ahead of this.
bool lifted(const ControlState& s) { return s.enabled && (s.hovering || s.focused || s.forceHover); }

FocusRingLook focusRingLook(const ControlState& s) {
  FocusRingLook ring;
  ring.shown = s.enabled && s.focused;
  return ring;
}

// Gives true only when the marks flip between shown and hidden. Any input except a pointer press
// shows them, so a second key press in a row changes nothing and gives false.
bool FocusMarks::saw(FocusInput input) {
  const bool shown = input != FocusInput::pointerPress;
  if (shown == shown_) return false;
  shown_ = shown;
  return true;
}

PressableLook pressableLook(const ControlState& s) { return {lifted(s), s.enabled, focusRingLook(s)}; }

// On a backdrop a disabled control keeps full opacity.
double enabledOpacity(bool enabled, bool backdrop) { return enabled || backdrop ? 1.0 : kDisabledOpacity; }

// ---- Glass

std::string_view rawValue(GlassMode mode) {
  switch (mode) {
    case GlassMode::automatic: return "automatic";
    case GlassMode::glass: return "glass";
    case GlassMode::fallback: return "fallback";
    case GlassMode::solid: return "solid";
  }
  return "automatic";
}

std::optional<GlassMode> glassModeFromRaw(std::string_view raw) {
  // Compares with rawValue so both directions share one spelling; a new mode must be added to this
  // list too, or its raw text gives nullopt.
  for (GlassMode m : {GlassMode::automatic, GlassMode::glass, GlassMode::fallback, GlassMode::solid}) {
    if (rawValue(m) == raw) return m;
  }
  return std::nullopt;
}

// Only automatic heeds reduceTransparency: an explicit glass mode stays translucent with it on.
// Fallback uses the blur material even where newer glass is available.
GlassDrawing glassDrawing(GlassMode mode, bool reduceTransparency, bool newerGlassAvailable) {
  GlassDrawing translucent = newerGlassAvailable ? GlassDrawing::newerGlass : GlassDrawing::blurMaterial;
  switch (mode) {
    case GlassMode::automatic: return reduceTransparency ? GlassDrawing::solid : translucent;
    case GlassMode::glass: return translucent;
    case GlassMode::fallback: return GlassDrawing::blurMaterial;
    case GlassMode::solid: return GlassDrawing::solid;
  }
  return GlassDrawing::solid;
}

GlassLook glassLook(GlassMode mode, bool reduceTransparency, bool shadow, bool newerGlassAvailable) {
  GlassLook look;
  look.drawing = glassDrawing(mode, reduceTransparency, newerGlassAvailable);
  switch (look.drawing) {
    // The `shadow` argument has no effect in this case, unlike in the two below.
    case GlassDrawing::newerGlass:
      look.base = VornColor::glassTint;
      look.veil = VornColor::clear;
      look.shadow = VornColor::clear;
      break;
    case GlassDrawing::blurMaterial:
      // Nothing behind the window can be blurred: the tint stands in for the material.
      look.base = VornColor::glassTint;
      look.veil = VornColor::fallbackVeil;
      // Without a shadow only the colour turns clear; radius and offset keep their values.
      look.shadow = shadow ? VornColor::shadow : VornColor::clear;
      look.shadowRadius = 22;
      look.shadowOffsetY = 10;
      break;
    case GlassDrawing::solid:
      look.base = VornColor::solidSurface;
      look.veil = VornColor::clear;
      look.shadow = shadow ? VornColor::shadow : VornColor::clear;
      look.shadowRadius = 18;
      look.shadowOffsetY = 8;
      break;
  }
  return look;
}

PanelVeilLook panelVeilLook(GlassMode mode, bool reduceTransparency) {
  // True for the same inputs that make glassDrawing choose something other than solid. Keep the
  // two in step, or a panel could carry a gradient veil over a solid surface.
  bool gradient = mode == GlassMode::glass || mode == GlassMode::fallback ||
                  (mode == GlassMode::automatic && !reduceTransparency);
  if (gradient) return {true, VornColor::panelVeilTop, VornColor::panelVeilBottom};
  // Both stops are the same colour, so a caller that reads them without checking the flag still
  // gets a flat veil.
  return {false, VornColor::panelVeilSolid, VornColor::panelVeilSolid};
}

// ---- Kit button

Rgba quietColor(QuietTone tone, bool isLifted) {
  // Only the secondary tone answers to lift; the other two keep their colour.
  switch (tone.kind) {
    case QuietToneKind::meaning: return ink(tone.meaning);
    case QuietToneKind::secondary: return isLifted ? VornColor::primary : VornColor::secondary;
    case QuietToneKind::primary: return VornColor::primary;
  }
  return VornColor::primary;
}

// The floor of 11 holds for diameters below about 29: 28 gives 10.64 and becomes 11, while 30
// gives 11.4. Smaller symbols are drawn bold, those from 30 up medium.
FontToken iconSymbolFont(double diameter) {
  return {std::max(0.38 * diameter, 11.0), diameter >= 30 ? FontWeight::medium : FontWeight::bold};
}

std::string iconButtonSymbol(std::optional<std::string_view> systemImage) {
  return systemImage ? std::string(*systemImage) : std::string("circle");
}

ButtonLook buttonLook(const ButtonVariant& v, const ControlState& s) {
  ButtonLook look;
  bool up = lifted(s);
  // Shared by all three kinds; reduced motion drops the shrink, but the press still shows in the
  // primary and quiet fills.
  double pressScale = s.pressed && !s.reduceMotion ? 0.97 : 1.0;
  switch (v.kind) {
    case ButtonKind::primary:
      look.font = VornFont::control;
      look.text = VornColor::onFill;
      look.horizontalPadding = 14;
      look.height = 30;
      look.fill = color(v.meaning);
      // Press wins over lift, so a hovered button darkens when pressed instead of staying
      // brighter.
      look.brightness = s.pressed ? -0.05 : (up ? 0.08 : 0.0);
      look.scale = pressScale;
      break;
    case ButtonKind::quiet:
      look.font = VornFont::control;
      look.text = quietColor(v.tone, up);
      look.horizontalPadding = 10;
      look.height = 28;
      look.fill = Rgba::white(s.pressed ? 0.14 : (up ? 0.10 : 0.0));
      look.scale = pressScale;
      break;
    case ButtonKind::icon:
      look.font = iconSymbolFont(v.diameter);
      // A raised disc always has a primary symbol, so its lift shows in the veil, 0.14 to 0.16,
      // and in the scale.
      look.text = up || v.raised ? VornColor::primary : VornColor::secondary;
      look.width = v.diameter;
      look.height = v.diameter;
      look.circle = true;
      if (v.raised) {
        look.fill = VornColor::solidSurface;
        look.discVeil = Rgba::white(up ? 0.16 : 0.14);
        look.shadow = VornColor::shadow;
        look.shadowRadius = 6;
        look.shadowOffsetY = 2;
      } else {
        look.fill = VornColor::clear;
        look.glassDisc = true;
        look.discVeil = VornColor::clear;
        look.shadow = VornColor::clear;
      }
      // Lift and press multiply: a hovered, pressed icon is 1.04 × 0.97, about 1.009, so it sinks
      // back to near its resting size.
      look.scale = (up && !s.reduceMotion ? 1.04 : 1.0) * pressScale;
      break;
  }
  look.opacity = enabledOpacity(s.enabled, s.backdrop);
  look.pointingHand = s.enabled;
  return look;
}

// The change is ignored: presses animate here as well, while the logo button animates lift alone
// and its presses jump.
Animation buttonAnimation(ButtonChange, bool reduceMotion) { return animation(VornMotion::snappy, reduceMotion); }

// ---- Logo button

LogoButtonLook logoButtonLook(const ControlState& s) {
  LogoButtonLook look;
  look.fill = Rgba::white(s.pressed ? 0.14 : (lifted(s) ? 0.10 : 0.0));
  look.scale = s.pressed && !s.reduceMotion ? 0.97 : 1.0;
  look.opacity = enabledOpacity(s.enabled, s.backdrop);
  look.pointingHand = s.enabled;
  return look;
}

Animation logoButtonAnimation(ButtonChange change, bool reduceMotion) {
  return change == ButtonChange::lifted ? animation(VornMotion::snappy, reduceMotion) : Animations::none;
}

// ---- Switch

bool switchHighlighted(const SwitchInput& in, const ControlState& s) {
  // Doesn't look at s.enabled; switchTrackLook adds that test, and another caller would need to do
  // the same.
  return in.lifted || s.hovering || s.focused || s.forceHover;
}

SwitchTrackLook switchTrackLook(const SwitchInput& in, const ControlState& s) {
  SwitchTrackLook look;
  // A busy switch counts as disabled throughout: no highlight, no pointing hand, dimmed opacity.
  bool enabled = s.enabled && !in.isBusy;
  bool lit = enabled && switchHighlighted(in, s);
  Rgba on = color(in.meaning.value_or(Meaning::vorn));
  if (in.isOn) {
    look.fill = on.withOpacity(lit ? 0.95 : 0.85);
  } else {
    look.fill = Rgba::white(lit ? 0.14 : 0.10);
  }
  look.knob = in.isOn ? VornColor::primary : Rgba::hex(0x7C7C85);
  look.knobShadowOpacity = in.isOn ? 0.22 : 0.0;
  // The travel is the track width less the knob and a 3-point margin at each end, so the knob
  // rests 3 points from either edge.
  look.knobOffset = in.isOn ? kTrackWidth - 3 - kKnobDiameter - 3 : 0;
  look.knobScale = s.pressed && !s.reduceMotion ? 0.9 : 1.0;
  // The busy factor comes on top of the disabled dimming. On a backdrop, where that dimming is
  // off, 0.7 is the only sign of busy in the opacity.
  look.opacity = enabledOpacity(enabled, s.backdrop) * (in.isBusy ? 0.7 : 1.0);
  look.pointingHand = enabled;
  return look;
}

// Busy text dims like disabled text but doesn't take the track's extra 0.7.
double switchRowTextOpacity(bool enabled, bool isBusy, bool backdrop) {
  return enabledOpacity(enabled && !isBusy, backdrop);
}

Animation switchAnimation(SwitchChange change, bool reduceMotion) {
  return change == SwitchChange::other ? Animations::none : animation(VornMotion::snappy, reduceMotion);
}

std::string_view onOffValue(bool isOn) { return isOn ? "On" : "Off"; }

// ---- Band switch

double bandOpenness(bool isOn, bool isLeaning) { return isLeaning ? 0.45 : (isOn ? 0.0 : 1.0); }

// Leaning moves the knob part of the way towards the other side: from 1.0 to 0.62 when on, from
// 0.0 to 0.38 when off.
double bandKnobFraction(bool isOn, bool isLeaning) {
  if (isLeaning) return isOn ? 0.62 : 0.38;
  return isOn ? 1.0 : 0.0;
}

BandLook bandLook(const BandInput& in, const ControlState& s) {
  BandLook look;
  bool enabled = s.enabled && !in.isBusy;
  bool lit = enabled && (s.hovering || s.focused || s.forceHover);
  Rgba c = color(in.meaning);
  // Highlight adds the same 0.04 to either state, so the fill runs from 0.07, off and at rest, to
  // 0.22, on and lit.
  look.fill = c.withOpacity((in.isOn ? 0.18 : 0.07) + (lit ? 0.04 : 0.0));
  look.trackFill = c.withOpacity(in.isOn ? 0.9 : 0.24);
  look.title = ink(in.meaning);
  look.glyph = ink(in.meaning);
  look.knobGlyph = c;
  // Measured from the track's middle: on is 10, off is -10, and leaning gives 2.4 or -2.4.
  look.knobOffset = 20 * bandKnobFraction(in.isOn, in.isLeaning) - 10;
  look.openness = bandOpenness(in.isOn, in.isLeaning);
  look.bookmarkSymbol = in.isOn ? "bookmark.fill" : "bookmark";
  // Reduced motion stops the breathing even while preparing.
  look.breathing = in.isPreparing && !s.reduceMotion;
  look.pressScale = s.pressed ? 0.99 : 1.0;
  look.opacity = enabledOpacity(enabled, s.backdrop) * (in.isBusy ? 0.75 : 1.0);
  look.pointingHand = enabled;
  return look;
}

Animation bandAnimation(BandChange change, bool reduceMotion) {
  // Only openness springs with bouncy; the knob and highlight move with snappy, so one band can
  // run both at once.
  switch (change) {
    case BandChange::highlight:
    case BandChange::isOn:
    case BandChange::isLeaning: return animation(VornMotion::snappy, reduceMotion);
    case BandChange::openness: return animation(VornMotion::bouncy, reduceMotion);
    case BandChange::other: return Animations::none;
  }
  return Animations::none;
}

// ---- Mark toggle

MarkToggleLook markToggleLook(Meaning meaning, bool isOn, double spin, const ControlState& s) {
  MarkToggleLook look;
  bool up = lifted(s);
  // Once on, the fill reacts to a press but not to lift; hover and focus show only while it is
  // off.
  if (isOn) {
    look.ink = ink(meaning);
    look.fill = color(meaning).withOpacity(s.pressed ? 0.22 : 0.17);
  } else {
    look.ink = up ? VornColor::primary : VornColor::secondary;
    look.fill = Rgba::white(s.pressed ? 0.14 : (up ? 0.10 : 0.0));
  }
  // `spin` is dropped when off, so the mark returns to upright whatever angle it had reached.
  look.rotation = isOn ? spin : 0;
  look.scale = s.pressed && !s.reduceMotion ? 0.96 : 1.0;
  look.opacity = enabledOpacity(s.enabled, s.backdrop);
  look.pointingHand = s.enabled;
  return look;
}

Animation markToggleAnimation(MarkToggleChange change, bool reduceMotion) {
  switch (change) {
    case MarkToggleChange::lifted: return animation(VornMotion::snappy, reduceMotion);
    case MarkToggleChange::isOn: return animation(VornMotion::bouncy, reduceMotion);
    case MarkToggleChange::pressed: return Animations::none;
  }
  return Animations::none;
}

// ---- Icon choice

Size iconChoiceSize(int options) {
  // Counts below 0 act as 0. The width is n segments, a gap of 2 between neighbours and 6 of
  // padding: 3 options add 4 + 6 to their segments, and 0 options leave just the 6.
  int n = std::max(options, 0);
  return {kSegmentWidth * n + 2.0 * std::max(n - 1, 0) + 6, kSegmentHeight + 6};
}

// ---- Text field

bool isBlank(std::string_view text) { return text::trimWhitespace(text).empty(); }

TextFieldLook textFieldLook(const TextFieldInput& in) {
  TextFieldLook look;
  look.lit = in.focused || in.forceHover;
  look.fill = Rgba::white(look.lit ? 0.14 : 0.08);
  look.opacity = in.isDisabled ? kDisabledOpacity : 1.0;
  // This tests for empty text, while openEditor below tests for blank: a field holding only spaces
  // hides its prompt but doesn't offer the editor.
  look.promptShown = in.text.empty() && in.prompt.has_value();
  // A reading appears in single-line fields only, and an empty one counts as none.
  look.readingShown = !in.multiline && in.reading && !in.reading->empty();
  look.readingColor = in.readingMeaning ? ink(*in.readingMeaning) : VornColor::secondary;
  look.openEditor = in.focused && !isBlank(in.text);
  return look;
}

ReturnKey returnKeyAction(bool multiline, bool ctrlHeld, bool hasSubmit) {
  // In a single-line field Ctrl makes no difference. In a multiline one, Return breaks the line
  // unless Ctrl is held and there is something to submit to, so Ctrl+Return without a submit still
  // adds a line.
  if (!multiline) return hasSubmit ? ReturnKey::submit : ReturnKey::none;
  return ctrlHeld && hasSubmit ? ReturnKey::submit : ReturnKey::insertLineBreak;
}

bool textFieldEscape(bool focused, bool hasCancel, bool cancelAnswer) { return focused && hasCancel && cancelAnswer; }

// ---- Count

std::string countText(long long value) { return value < 1 ? std::string() : std::to_string(value); }

std::string countAccessibilityLabel(long long value, std::string_view noun) {
  // Takes one final "s" off for a value of 1: "messages" reads "1 message", while 0 keeps "0
  // messages". The size test leaves a noun of just "s" alone.
  if (value == 1 && noun.size() > 1 && noun.back() == 's') noun.remove_suffix(1);
  return std::to_string(value) + " " + std::string(noun);
}

// ---- Account tints and number tags

namespace {
// Wraps any index into the palette, negatives included, since % alone would leave them negative:
// with 8 colours, 8 gives entry 0 and -1 gives entry 7.
template <std::size_t N>
Rgba folded(const std::array<Rgba, N>& palette, long long index) {
  auto n = static_cast<long long>(N);
  return palette[static_cast<std::size_t>(((index % n) + n) % n)];
}
}  // namespace

const std::array<Rgba, 8>& AccountTint::palette() {
  // Built once on first use and kept for the life of the program, so the returned reference stays
  // valid. Order matters: an index maps to a position, and reordering would recolour existing
  // accounts.
  static const std::array<Rgba, 8> colours = {Rgba::hex(0x7986CB), Rgba::hex(0x33B679), Rgba::hex(0xF6BF26),
                                              Rgba::hex(0xE67C73), Rgba::hex(0x039BE5), Rgba::hex(0xA479E2),
                                              Rgba::hex(0xF4511E), Rgba::hex(0x0B8043)};
  return colours;
}
Rgba AccountTint::color(long long index) { return folded(palette(), index); }

const std::array<Rgba, 2>& NumberTint::palette() {
  static const std::array<Rgba, 2> colours = {Rgba::hex(0x5DD3C4), Rgba::hex(0xF29BD4)};
  return colours;
}
Rgba NumberTint::color(long long index) { return folded(palette(), index); }

std::string numberTagAccessibilityLabel(std::string_view name) { return "From " + std::string(name); }
std::string numberPlaceLabel(std::string_view name) { return "On " + std::string(name); }
std::string numberPlaceAccessibilityLabel(std::string_view name, std::optional<std::string_view> number) {
  std::string label = numberPlaceLabel(name);
  // The number is added only when present, so no trailing comma is left without one.
  if (number) label += ", " + std::string(*number);
  return label;
}
std::optional<std::string> numberPlaceRevealed(bool hovering, std::optional<std::string_view> number) {
  // Both are needed: hovering with no number reveals nothing, not a lone dot.
  if (!hovering || !number) return std::nullopt;
  return "\u00B7 " + std::string(*number);
}

}  // namespace vorn::design
