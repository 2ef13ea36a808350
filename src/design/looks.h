#pragma once
// Look tables of the kit's controls: the state in, the look out (colours, opacities, scales,
// offsets) and the animation each change takes. Plain functions, no drawing.
//
//   ControlState s{.enabled = true, .hovering = true};
//   ButtonLook look = buttonLook(ButtonVariant::primary(Meaning::today), s);
//   Animation a = buttonAnimation(ButtonChange::lifted, s.reduceMotion);

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "design/color.h"
#include "design/environment.h"
#include "design/geometry.h"
#include "design/motion.h"
#include "design/type_scale.h"

namespace vorn::design {

// What every kit control is told. `focused` is keyboard focus (never a click's focus).
struct ControlState {
  bool enabled = true;
  bool hovering = false;
  bool focused = false;
  bool pressed = false;
  bool forceHover = false;
  bool backdrop = false;
  bool reduceMotion = false;
};

// Enabled and (hovered, focused or forced).
bool lifted(const ControlState& s);
// 1 when enabled or on a backdrop, else 0.38.
double enabledOpacity(bool enabled, bool backdrop);
inline constexpr double kDisabledOpacity = 0.38;

// ---- Pressable (the kit's plain button: the label unchanged, the pointing hand while enabled)

// The ring a kit control draws around its shape while it holds keyboard focus.
struct FocusRingLook {
  bool shown = false;
  double width = 2;
  double gap = 2;  // between the shape and the ring
  Rgba color = VornColor::link;
};
FocusRingLook focusRingLook(const ControlState& s);

// Whether a window shows the focus a control holds (its ring): shown from the start, after any
// key and after the focus moved by Tab or a shortcut; hidden by a pointer press until the next of
// those. A key on the focused control (Space, an arrow) never hides its ring.
enum class FocusInput { key, keyboardFocus, pointerPress };
class FocusMarks {
 public:
  // True when the marks' showing changed.
  bool saw(FocusInput input);
  bool shown() const { return shown_; }

 private:
  bool shown_ = true;
};

struct PressableLook {
  bool lifted = false;
  bool pointingHand = false;
  FocusRingLook ring;
};
PressableLook pressableLook(const ControlState& s);

// ---- Glass (surfaces and the panel veil)

enum class GlassDrawing { newerGlass, blurMaterial, solid };

// `newerGlassAvailable` is false on this platform.
GlassDrawing glassDrawing(GlassMode mode, bool reduceTransparency, bool newerGlassAvailable = false);

struct GlassLook {
  GlassDrawing drawing = GlassDrawing::blurMaterial;
  // Layers from back to front; a clear layer draws nothing.
  Rgba base;        // blur material stand-in: the glass tint; solid: the solid surface
  Rgba veil;        // blur material: the fallback veil; otherwise clear
  Rgba shadow;      // clear when the surface casts none
  double shadowRadius = 0;
  double shadowOffsetY = 0;
};
GlassLook glassLook(GlassMode mode, bool reduceTransparency, bool shadow, bool newerGlassAvailable = false);

struct PanelVeilLook {
  bool gradient = true;
  Rgba top;
  Rgba bottom;  // equal to top when solid
};
PanelVeilLook panelVeilLook(GlassMode mode, bool reduceTransparency);

// ---- Kit button

enum class QuietToneKind { meaning, secondary, primary };
struct QuietTone {
  QuietToneKind kind = QuietToneKind::secondary;
  Meaning meaning = Meaning::vorn;
  bool operator==(const QuietTone& o) const {
    return kind == o.kind && (kind != QuietToneKind::meaning || meaning == o.meaning);
  }
};

enum class ButtonKind { primary, quiet, icon };
struct ButtonVariant {
  ButtonKind kind = ButtonKind::primary;
  Meaning meaning = Meaning::vorn;  // primary
  QuietTone tone{};                 // quiet
  double diameter = 30;             // icon
  bool raised = false;              // icon

  static ButtonVariant primary(Meaning m) { return {ButtonKind::primary, m}; }
  static ButtonVariant quiet(QuietTone t) { return {ButtonKind::quiet, Meaning::vorn, t}; }
  static ButtonVariant icon(double d, bool raised) { return {ButtonKind::icon, Meaning::vorn, {}, d, raised}; }
};

Rgba quietColor(QuietTone tone, bool lifted);
// max(0.38 × d, 11) pt, medium from 30 pt, bold below.
FontToken iconSymbolFont(double diameter);

struct ButtonLook {
  FontToken font;
  Rgba text;
  double horizontalPadding = 0;
  double height = 0;
  double width = 0;        // icon: the diameter; 0: follows the content
  bool circle = false;     // else a capsule
  Rgba fill;               // primary/quiet fill; icon: the raised disc's solid fill, else clear
  double brightness = 0;   // primary only
  bool glassDisc = false;  // icon, not raised
  Rgba discVeil = Rgba{0, 0, 0, 0};  // raised icon: white 0.14, 0.16 lifted; else clear
  Rgba shadow = Rgba{0, 0, 0, 0};    // raised icon's shadow colour, else clear
  double shadowRadius = 0;
  double shadowOffsetY = 0;
  double scale = 1;        // lift (icon) × press
  double opacity = 1;
  bool pointingHand = false;
};
ButtonLook buttonLook(const ButtonVariant& variant, const ControlState& s);
// The symbol an icon button shows: its own or "circle".
std::string iconButtonSymbol(std::optional<std::string_view> systemImage);

enum class ButtonChange { lifted, pressed };
Animation buttonAnimation(ButtonChange change, bool reduceMotion);

// ---- Logo button

struct LogoButtonLook {
  Rgba fill;
  double scale = 1;
  double opacity = 1;
  bool pointingHand = false;
};
LogoButtonLook logoButtonLook(const ControlState& s);
// Lift fades with snappy (reduced under reduce motion); a press has no animation.
Animation logoButtonAnimation(ButtonChange change, bool reduceMotion);

// ---- Switch

struct SwitchTrackLook {
  Rgba fill;
  Rgba knob;
  double knobShadowOpacity = 0;
  double knobOffset = 0;  // from the leading end: 0 off, 16 on
  double knobScale = 1;
  double opacity = 1;     // enabled/backdrop factor × busy factor
  bool pointingHand = false;
};
inline constexpr double kTrackWidth = 38;
inline constexpr double kTrackHeight = 22;
inline constexpr double kKnobDiameter = 16;

struct SwitchInput {
  bool isOn = false;
  std::optional<Meaning> meaning;
  bool isBusy = false;
  bool lifted = false;  // a row around the track is hovered or focused
};
// `s.enabled` is the caller's enabled state; busy disables as well.
SwitchTrackLook switchTrackLook(const SwitchInput& in, const ControlState& s);
// The highlighted look: lifted, hovered, focused or forced.
bool switchHighlighted(const SwitchInput& in, const ControlState& s);
// Opacity of a switch row's texts.
double switchRowTextOpacity(bool enabled, bool isBusy, bool backdrop);

enum class SwitchChange { isOn, highlight, other };
Animation switchAnimation(SwitchChange change, bool reduceMotion);
// "On" or "Off".
std::string_view onOffValue(bool isOn);

// ---- Band switch

enum class BandGlyph { eye, bookmark };
struct BandInput {
  bool isOn = false;
  Meaning meaning = Meaning::stopReading;
  BandGlyph glyph = BandGlyph::eye;
  bool isLeaning = false;
  bool isPreparing = false;
  bool isBusy = false;
};
struct BandLook {
  Rgba fill;           // the band's rounded rectangle
  Rgba trackFill;      // the knob track's capsule
  Rgba title;          // ink of the meaning
  Rgba glyph;          // leading glyph: ink; knob glyph uses `knobGlyph`
  Rgba knobGlyph;
  double knobOffset = 0;  // from the track's centre
  double openness = 1;
  std::string bookmarkSymbol;
  bool breathing = false;
  double pressScale = 1;
  double opacity = 1;
  bool pointingHand = false;
};
double bandOpenness(bool isOn, bool isLeaning);
double bandKnobFraction(bool isOn, bool isLeaning);
BandLook bandLook(const BandInput& in, const ControlState& s);

enum class BandChange { highlight, isOn, isLeaning, openness, other };
Animation bandAnimation(BandChange change, bool reduceMotion);

// ---- Mark toggle

struct MarkToggleLook {
  Rgba ink;
  Rgba fill;
  double rotation = 0;  // degrees
  double scale = 1;
  double opacity = 1;
  bool pointingHand = false;
};
MarkToggleLook markToggleLook(Meaning meaning, bool isOn, double spin, const ControlState& s);
enum class MarkToggleChange { lifted, isOn, pressed };
Animation markToggleAnimation(MarkToggleChange change, bool reduceMotion);

// ---- Icon choice

inline constexpr double kSegmentWidth = 34;
inline constexpr double kSegmentHeight = 26;
Size iconChoiceSize(int options);

// ---- Text field

struct TextFieldInput {
  bool focused = false;
  bool forceHover = false;
  bool isDisabled = false;
  bool multiline = false;
  std::string_view text;
  std::optional<std::string_view> prompt;
  std::optional<std::string_view> reading;
  std::optional<Meaning> readingMeaning;
};
struct TextFieldLook {
  bool lit = false;
  Rgba fill;
  double opacity = 1;
  bool promptShown = false;
  bool readingShown = false;
  Rgba readingColor;
  bool openEditor = false;
};
TextFieldLook textFieldLook(const TextFieldInput& in);
// Trimmed of Unicode white space and line breaks at both ends.
bool isBlank(std::string_view text);

enum class ReturnKey { submit, insertLineBreak, none };
// What Return does: single line submits when onSubmit is given; multi-line submits only with
// Ctrl held and onSubmit given, else inserts a line break.
ReturnKey returnKeyAction(bool multiline, bool ctrlHeld, bool hasSubmit);
// The field's Escape handler: not focused or no onCancel: false; else onCancel's answer.
bool textFieldEscape(bool focused, bool hasCancel, bool cancelAnswer);

// Tracks `focused` for onBlur: true when this change of focus runs onBlur.
class BlurTracker {
 public:
  bool focusChanged(bool focused) {
    if (focused) {
      hadFocus_ = true;
      return false;
    }
    return hadFocus_;
  }
  bool hadFocus() const { return hadFocus_; }

 private:
  bool hadFocus_ = false;
};

// ---- Count

// Empty when value < 1, else the decimal digits.
std::string countText(long long value);
// The count in words: "3 items"; one of a plural noun reads in the singular ("1 item").
std::string countAccessibilityLabel(long long value, std::string_view noun);

// ---- Account tints and number tags

namespace AccountTint {
const std::array<Rgba, 8>& palette();
Rgba color(long long index);
}  // namespace AccountTint
namespace NumberTint {
const std::array<Rgba, 2>& palette();
Rgba color(long long index);
}  // namespace NumberTint
struct NumberTagLook {
  std::string name;
  long long tint = 0;
  bool operator==(const NumberTagLook&) const = default;
};
std::string numberTagAccessibilityLabel(std::string_view name);
std::string numberPlaceLabel(std::string_view name);
std::string numberPlaceAccessibilityLabel(std::string_view name, std::optional<std::string_view> number);
// "· number" shown on hover when a number is present.
std::optional<std::string> numberPlaceRevealed(bool hovering, std::optional<std::string_view> number);

}  // namespace vorn::design
