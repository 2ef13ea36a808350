/*
 * Checks the functions that turn a control's state and input into its look: colours, opacity,
 * scale, offsets and the animation for a change. Small builders at the top make the inputs, and
 * tables of cases run them through one look function at a time. The focus ring gets more: its
 * outline is measured as geometry and its colour is compared with layered panel grounds.
 * BlurTracker and FocusMarks keep state between calls, so their checks depend on the order of the
 * steps.
 */
#include "design/looks.h"
#include "design/geometry.h"
#include "design/path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace vorn::design {
namespace {

// Fills ControlState by position, so the parameters must keep the order of its fields. All seven
// are bool: swapping two fields there would still compile and quietly change what every case below
// means.
ControlState state(bool enabled, bool hovering, bool focused, bool pressed, bool forceHover = false,
                   bool backdrop = false, bool reduce = false) {
  return {enabled, hovering, focused, pressed, forceHover, backdrop, reduce};
}

// Without a meaning the switch takes violet when on, which the track cases below rely on.
SwitchInput sw(bool on, std::optional<Meaning> meaning = std::nullopt, bool busy = false, bool rowLift = false) {
  return {on, meaning, busy, rowLift};
}

// The defaults describe a resting eye band for stopReading, so a case spells out arguments only up
// to the last one it changes.
BandInput band(bool on, Meaning meaning = Meaning::stopReading, BandGlyph glyph = BandGlyph::eye, bool leaning = false,
               bool preparing = false, bool busy = false) {
  return {on, meaning, glyph, leaning, preparing, busy};
}

// Starts from a default TextFieldInput and lets the callable change it, so a check names just the
// fields it depends on and the rest keep their defaults.
template <class F>
TextFieldInput field(F set) {
  TextFieldInput in;
  set(in);
  return in;
}

TEST(ButtonLookTest, PrimaryStateMatrix) {
  struct Case {
    ControlState s;
    double brightness;
    double scale;
    double opacity;
  };
  auto v = ButtonVariant::primary(Meaning::today);
  // Brightness is settled in order: disabled gives 0, then a press gives -0.05, then any lift
  // gives 0.08. The scale drops to 0.97 only for a press with motion allowed; reduced motion keeps
  // the darkening but not the shrinking. Disabled dims to 0.38, except on a backdrop, where the
  // opacity stays 1.
  for (auto c : {
           Case{state(true, false, false, false), 0, 1, 1},
           Case{state(true, true, false, false), 0.08, 1, 1},
           Case{state(true, false, true, false), 0.08, 1, 1},
           Case{state(true, false, false, false, true), 0.08, 1, 1},
           Case{state(true, true, false, true), -0.05, 0.97, 1},   // pressed wins over lifted
           Case{state(true, false, false, true, false, false, true), -0.05, 1, 1},
           Case{state(false, true, true, false, true), 0, 1, 0.38},  // disabled never lifts
           Case{state(false, true, false, false, false, true), 0, 1, 1},  // on a backdrop
       }) {
    ButtonLook look = buttonLook(v, c.s);
    EXPECT_DOUBLE_EQ(look.brightness, c.brightness);
    EXPECT_DOUBLE_EQ(look.scale, c.scale);
    EXPECT_DOUBLE_EQ(look.opacity, c.opacity);
    EXPECT_EQ(look.fill, VornColor::coral);
    EXPECT_EQ(look.text, VornColor::onFill);
    // The hand follows enabled alone, so neither a press nor a lift changes it.
    EXPECT_EQ(look.pointingHand, c.s.enabled);
  }
  // The empty braces stand for a default ControlState, an enabled control at rest.
  EXPECT_EQ(buttonLook(v, {}).height, 30);
  // Only the raised icon has a veil and a shadow.
  EXPECT_EQ(buttonLook(v, {}).discVeil, VornColor::clear);
  EXPECT_EQ(buttonLook(v, {}).shadow, VornColor::clear);
  EXPECT_EQ(buttonLook(v, {}).horizontalPadding, 14);
}

TEST(ButtonLookTest, QuietTonesAndFills) {
  auto secondary = ButtonVariant::quiet({QuietToneKind::secondary});
  EXPECT_EQ(buttonLook(secondary, {}).text, VornColor::secondary);
  // Any lift raises the secondary ink to primary, forceHover as well as the pointer, but a
  // disabled button keeps its resting ink under the pointer.
  EXPECT_EQ(buttonLook(secondary, state(true, true, false, false)).text, VornColor::primary);
  EXPECT_EQ(buttonLook(secondary, state(true, false, false, false, true)).text, VornColor::primary);
  EXPECT_EQ(buttonLook(secondary, state(false, true, false, false)).text, VornColor::secondary);
  EXPECT_EQ(buttonLook(secondary, {}).fill, Rgba::white(0));
  EXPECT_EQ(buttonLook(secondary, state(true, true, false, false)).fill, Rgba::white(0.10));
  // Hovering and pressed at once takes the press fill, 0.14, not the hover fill, 0.10.
  EXPECT_EQ(buttonLook(secondary, state(true, true, false, true)).fill, Rgba::white(0.14));
  EXPECT_EQ(buttonLook(ButtonVariant::quiet({QuietToneKind::meaning, Meaning::stopReading}), {}).text,
            VornColor::redInk);
  EXPECT_EQ(buttonLook(ButtonVariant::quiet({QuietToneKind::meaning, Meaning::vorn}), {}).text, VornColor::violetInk);
  EXPECT_EQ(buttonLook(secondary, {}).height, 28);
}

TEST(ButtonLookTest, IconSizesDiscsAndScales) {
  struct Case {
    double d;
    double size;
    FontWeight weight;
  };
  // Discs of 24 and 28 share a bold 11. The larger two take 0.38 of the diameter in medium: 30
  // gives 11.4 and 36 gives 13.68. The same share of 28 would be 10.64, below the fixed size.
  for (auto c : {Case{24, 11, FontWeight::bold}, Case{28, 11, FontWeight::bold}, Case{30, 11.4, FontWeight::medium},
                 Case{36, 13.68, FontWeight::medium}}) {
    EXPECT_NEAR(iconSymbolFont(c.d).size, c.size, 1e-9);
    EXPECT_EQ(iconSymbolFont(c.d).weight, c.weight);
  }
  auto glass = ButtonVariant::icon(30, false);
  auto raised = ButtonVariant::icon(30, true);
  EXPECT_EQ(buttonLook(glass, {}).text, VornColor::secondary);
  EXPECT_EQ(buttonLook(glass, state(true, true, false, false)).text, VornColor::primary);
  EXPECT_TRUE(buttonLook(glass, {}).glassDisc);
  EXPECT_EQ(buttonLook(raised, {}).text, VornColor::primary);
  EXPECT_EQ(buttonLook(raised, {}).discVeil, Rgba::white(0.14));
  EXPECT_EQ(buttonLook(raised, state(true, true, false, false)).discVeil, Rgba::white(0.16));
  EXPECT_EQ(buttonLook(raised, {}).shadowRadius, 6);
  EXPECT_DOUBLE_EQ(buttonLook(glass, state(true, true, false, false)).scale, 1.04);
  // The lift and press factors multiply, 1.04 * 0.97 = 1.0088, so a hovered disc that is pressed
  // still stands slightly above its resting size. Reduced motion drops both factors, not just the
  // press.
  EXPECT_DOUBLE_EQ(buttonLook(glass, state(true, true, false, true)).scale, 1.04 * 0.97);
  EXPECT_DOUBLE_EQ(buttonLook(glass, state(true, true, false, true, false, false, true)).scale, 1);
  EXPECT_EQ(iconButtonSymbol(std::nullopt), "circle");
  EXPECT_EQ(iconButtonSymbol("xmark"), "xmark");
}

TEST(ButtonLookTest, AnimationByCause) {
  // The cause of a change picks the animation, and the second argument swaps in the reduced one.
  // Causes differ by control: a lift is snappy, a mark toggle turning on is bouncy, and a press on
  // the logo button or the mark toggle has no animation.
  EXPECT_EQ(buttonAnimation(ButtonChange::lifted, false), animation(VornMotion::snappy));
  EXPECT_EQ(buttonAnimation(ButtonChange::pressed, true), Animations::reduced());
  EXPECT_EQ(logoButtonAnimation(ButtonChange::pressed, false), Animations::none);
  EXPECT_EQ(logoButtonAnimation(ButtonChange::lifted, true), Animations::reduced());
  EXPECT_EQ(markToggleAnimation(MarkToggleChange::isOn, false), animation(VornMotion::bouncy));
  EXPECT_EQ(markToggleAnimation(MarkToggleChange::lifted, false), animation(VornMotion::snappy));
  EXPECT_EQ(markToggleAnimation(MarkToggleChange::pressed, false), Animations::none);
  EXPECT_EQ(switchAnimation(SwitchChange::other, false), Animations::none);
  EXPECT_EQ(bandAnimation(BandChange::openness, false), animation(VornMotion::bouncy));
}

TEST(LogoButtonLookTest, FillsAndOpacity) {
  EXPECT_EQ(logoButtonLook({}).fill, Rgba::white(0));
  EXPECT_EQ(logoButtonLook(state(true, true, false, false)).fill, Rgba::white(0.10));
  EXPECT_EQ(logoButtonLook(state(true, false, false, true)).fill, Rgba::white(0.14));
  EXPECT_DOUBLE_EQ(logoButtonLook(state(true, false, false, true)).scale, 0.97);
  EXPECT_DOUBLE_EQ(logoButtonLook(state(true, false, false, true, false, false, true)).scale, 1);
  // Hover, focus and forceHover together still don't lift a disabled button.
  EXPECT_EQ(logoButtonLook(state(false, true, true, false, true)).fill, Rgba::white(0));
  EXPECT_DOUBLE_EQ(logoButtonLook(state(false, false, false, false)).opacity, 0.38);
  EXPECT_DOUBLE_EQ(logoButtonLook(state(false, false, false, false, false, true)).opacity, 1);
}

TEST(SwitchLookTest, TrackFillsAndOpacities) {
  struct Case {
    SwitchInput in;
    ControlState s;
    Rgba fill;
    double opacity;
  };
  Rgba violet = VornColor::violet;
  // An on track takes its meaning's colour at 0.85, or 0.95 when lifted; an off track is white at
  // 0.10 or 0.14. Busy counts as disabled even when the state is enabled, so hovering leaves the
  // fill at rest, and it dims further: 0.38 * 0.7 = 0.266. On a backdrop the 0.38 falls away and
  // 0.7 remains.
  for (auto c : {
           Case{sw(true), {}, violet.withOpacity(0.85), 1},
           Case{sw(true), state(true, true, false, false), violet.withOpacity(0.95), 1},
           Case{sw(true), state(false, true, true, false), violet.withOpacity(0.85), 0.38},
           Case{sw(false), {}, Rgba::white(0.10), 1},
           Case{sw(false), state(true, false, false, false, true), Rgba::white(0.14), 1},
           Case{sw(false, std::nullopt, false, true), {}, Rgba::white(0.14), 1},  // a row's lift
           Case{sw(false), state(false, true, false, false), Rgba::white(0.10), 0.38},
           Case{sw(false), state(false, false, false, false, false, true), Rgba::white(0.10), 1},
           Case{sw(true, Meaning::done, true), state(true, true, false, false), VornColor::green.withOpacity(0.85), 0.266},
           Case{sw(true, std::nullopt, true), state(true, false, false, false, false, true), violet.withOpacity(0.85), 0.7},
       }) {
    SwitchTrackLook look = switchTrackLook(c.in, c.s);
    EXPECT_EQ(look.fill, c.fill);
    EXPECT_NEAR(look.opacity, c.opacity, 1e-9);
  }
  // The knob travels 16 from off to on, with off as the origin.
  EXPECT_EQ(switchTrackLook(sw(true), {}).knobOffset, 16);
  EXPECT_EQ(switchTrackLook(sw(false), {}).knobOffset, 0);
  EXPECT_EQ(switchTrackLook(sw(false), {}).knob, Rgba::hex(0x7C7C85));
  EXPECT_EQ(switchTrackLook(sw(false), {}).knobShadowOpacity, 0);
  EXPECT_EQ(switchTrackLook(sw(true), {}).knobShadowOpacity, 0.22);
  EXPECT_EQ(switchTrackLook(sw(true), state(true, false, false, true)).knobScale, 0.9);
  // Reduced motion keeps the pressed knob at full size.
  EXPECT_EQ(switchTrackLook(sw(true), state(true, false, false, true, false, false, true)).knobScale, 1);
  // Busy takes the hand away although the state itself is enabled.
  EXPECT_FALSE(switchTrackLook(sw(true, std::nullopt, true), {}).pointingHand);
  EXPECT_DOUBLE_EQ(switchRowTextOpacity(true, true, false), 0.38);
  EXPECT_EQ(onOffValue(true), "On");
}

TEST(BandLookTest, KnobEyeFillAndBusy) {
  struct Case {
    bool on;
    bool leaning;
    double offset;
    double openness;
  };
  // Off puts the knob at -10 with the eye fully open, on at 10 with it shut. Leaning brings the
  // knob close to the centre without crossing it, and the eye to 0.45 from either side.
  for (auto c : {Case{false, false, -10, 1}, Case{true, false, 10, 0}, Case{false, true, -2.4, 0.45},
                 Case{true, true, 2.4, 0.45}}) {
    BandLook look = bandLook(band(c.on, Meaning::stopReading, BandGlyph::eye, c.leaning), {});
    EXPECT_NEAR(look.knobOffset, c.offset, 1e-9);
    EXPECT_DOUBLE_EQ(look.openness, c.openness);
  }
  EXPECT_NEAR(bandLook(band(false), state(true, true, false, false)).fill.a, 0.11, 1e-9);
  EXPECT_NEAR(bandLook(band(true), state(true, false, true, false)).fill.a, 0.22, 1e-9);
  EXPECT_NEAR(bandLook(band(true), state(false, true, false, false)).fill.a, 0.18, 1e-9);
  // Busy dims a band as it does a switch, with its own factor: 0.75 * 0.38 = 0.285, and 0.75 alone
  // on a backdrop.
  EXPECT_NEAR(bandLook(band(true, Meaning::stopReading, BandGlyph::eye, false, false, true), {}).opacity, 0.285, 1e-9);
  EXPECT_NEAR(bandLook({true, Meaning::stopReading, BandGlyph::eye, false, false, true},
                       state(true, false, false, false, false, true)).opacity, 0.75, 1e-9);
  // Unlike the button and switch scales, a band's press scale is 0.99 even with reduced motion.
  EXPECT_DOUBLE_EQ(bandLook(band(false), state(true, false, false, true, false, false, true)).pressScale, 0.99);
  EXPECT_TRUE(bandLook(band(false, Meaning::vorn, BandGlyph::eye, false, true), {}).breathing);
  // Preparing makes the band breathe, and reduced motion stops it. The zeros in this call are
  // plain false flags.
  EXPECT_FALSE(bandLook(band(false, Meaning::vorn, BandGlyph::eye, false, true), state(true, 0, 0, 0, 0, 0, true)).breathing);
  EXPECT_EQ(bandLook(band(true, Meaning::vorn, BandGlyph::bookmark, true), {}).bookmarkSymbol, "bookmark.fill");
  EXPECT_EQ(bandLook(band(false, Meaning::vorn, BandGlyph::bookmark), {}).bookmarkSymbol, "bookmark");
  // The title uses the ink shade of the meaning while the knob's glyph uses its plain colour, so
  // the two must not be swapped.
  EXPECT_EQ(bandLook(band(false), {}).title, VornColor::redInk);
  EXPECT_EQ(bandLook(band(false), {}).knobGlyph, VornColor::red);
}

TEST(MarkToggleLookTest, OnOffLiftAndPress) {
  auto off = markToggleLook(Meaning::stopReading, false, 20, {});
  EXPECT_EQ(off.fill, Rgba::white(0));
  EXPECT_EQ(off.ink, VornColor::secondary);
  // The tilt of 20 passed in applies only when the toggle is on; off stays upright.
  EXPECT_EQ(off.rotation, 0);
  auto hovered = markToggleLook(Meaning::stopReading, false, 20, state(true, true, false, false));
  EXPECT_EQ(hovered.fill, Rgba::white(0.10));
  EXPECT_EQ(hovered.ink, VornColor::primary);
  // When on, hover and focus leave the fill at 0.17 of the meaning's colour; only a press deepens
  // it, to 0.22. When off, the lift shows as a white fill and a brighter ink.
  auto on = markToggleLook(Meaning::stopReading, true, 20, state(true, true, true, false));
  EXPECT_EQ(on.fill, VornColor::red.withOpacity(0.17));
  EXPECT_EQ(on.ink, VornColor::redInk);
  EXPECT_EQ(on.rotation, 20);
  EXPECT_EQ(markToggleLook(Meaning::stopReading, true, 20, state(true, false, false, true)).fill,
            VornColor::red.withOpacity(0.22));
  EXPECT_EQ(markToggleLook(Meaning::stopReading, false, 0, state(true, false, false, true)).scale, 0.96);
  auto disabled = markToggleLook(Meaning::vorn, false, 0, state(false, true, false, false, true));
  EXPECT_EQ(disabled.fill, Rgba::white(0));
  EXPECT_DOUBLE_EQ(disabled.opacity, 0.38);
}

TEST(IconChoiceTest, Size) {
  // Each choice adds 36 to the width on top of a fixed 4: 2 * 36 + 4 = 76 and 3 * 36 + 4 = 112.
  EXPECT_EQ(iconChoiceSize(2), (Size{76, 32}));
  EXPECT_EQ(iconChoiceSize(3), (Size{112, 32}));
}

TEST(TextFieldLookTest, PromptReadingAndOpenEditor) {
  EXPECT_TRUE(textFieldLook(field([](TextFieldInput& i) { i.text = ""; i.prompt = "Search"; })).promptShown);
  // The prompt needs truly empty text: two spaces already hide it. The open editor below judges
  // differently, as it ignores surrounding white space and so stays closed for text that is only
  // blanks.
  EXPECT_FALSE(textFieldLook(field([](TextFieldInput& i) { i.text = "  "; i.prompt = "Search"; })).promptShown);
  EXPECT_FALSE(textFieldLook(field([](TextFieldInput& i) { i.focused = true; i.text = " \n "; })).openEditor);
  EXPECT_TRUE(textFieldLook(field([](TextFieldInput& i) { i.focused = true; i.text = " a "; })).openEditor);
  EXPECT_FALSE(textFieldLook(field([](TextFieldInput& i) { i.focused = false; i.text = "a"; })).openEditor);
  EXPECT_FALSE(textFieldLook(field([](TextFieldInput& i) { i.reading = ""; })).readingShown);
  EXPECT_TRUE(textFieldLook(field([](TextFieldInput& i) { i.reading = "Fri 9:00"; })).readingShown);
  // A multiline field leaves out the reading even when there is one.
  EXPECT_FALSE(textFieldLook(field([](TextFieldInput& i) { i.multiline = true; i.reading = "Fri 9:00"; })).readingShown);
  EXPECT_EQ(textFieldLook(field([](TextFieldInput& i) { i.reading = "x"; })).readingColor, VornColor::secondary);
  EXPECT_EQ(textFieldLook(field([](TextFieldInput& i) { i.reading = "x"; i.readingMeaning = Meaning::vorn; })).readingColor, VornColor::violetInk);
  EXPECT_EQ(textFieldLook(field([](TextFieldInput& i) { i.forceHover = true; })).fill, Rgba::white(0.14));
  EXPECT_EQ(textFieldLook(TextFieldInput{}).fill, Rgba::white(0.08));
  EXPECT_DOUBLE_EQ(textFieldLook(field([](TextFieldInput& i) { i.isDisabled = true; })).opacity, 0.38);
}

TEST(TextFieldLookTest, KeysAndBlur) {
  // With the first argument false, Return submits if the third allows it and otherwise does
  // nothing. With it true, submitting needs the second and third together, and anything less
  // inserts a line break, so the key is not lost.
  EXPECT_EQ(returnKeyAction(false, false, true), ReturnKey::submit);
  EXPECT_EQ(returnKeyAction(false, false, false), ReturnKey::none);
  EXPECT_EQ(returnKeyAction(true, false, true), ReturnKey::insertLineBreak);
  EXPECT_EQ(returnKeyAction(true, true, true), ReturnKey::submit);
  EXPECT_EQ(returnKeyAction(true, true, false), ReturnKey::insertLineBreak);
  // Each of the first three calls clears one flag, which shows that all three are needed.
  EXPECT_FALSE(textFieldEscape(false, true, true));
  EXPECT_FALSE(textFieldEscape(true, false, true));
  EXPECT_FALSE(textFieldEscape(true, true, false));
  EXPECT_TRUE(textFieldEscape(true, true, true));

  // Only a move from focused to unfocused counts as a blur. The tracker starts unfocused, so an
  // early false reports nothing.
  BlurTracker blur;
  EXPECT_FALSE(blur.focusChanged(false));
  EXPECT_FALSE(blur.focusChanged(true));
  EXPECT_TRUE(blur.focusChanged(false));
  // Focus has to return before a second blur can be reported.
  blur.focusChanged(true);
  EXPECT_TRUE(blur.focusChanged(false));
}

// The ring shows from the start, after a key and after Tab moved the focus; a pointer press hides
// it until the next of those. A key on the focused control (Space, an arrow) keeps it.
TEST(FocusRingTest, ShownAfterAnyKeyHiddenByAPointerPress) {
  FocusMarks marks;
  EXPECT_TRUE(marks.shown());
  struct Step {
    FocusInput input;
    bool shown;
    bool changed;
  };
  // Each row starts from the state the row before it left, so the rows can't be reordered. A
  // repeated press or key reports no change, as the ring is already hidden or shown.
  const Step steps[] = {
      {FocusInput::key, true, false},           {FocusInput::pointerPress, false, true},
      {FocusInput::pointerPress, false, false}, {FocusInput::key, true, true},
      {FocusInput::pointerPress, false, true},  {FocusInput::keyboardFocus, true, true},
      {FocusInput::key, true, false},
  };
  for (const Step& step : steps) {
    EXPECT_EQ(marks.saw(step.input), step.changed);
    EXPECT_EQ(marks.shown(), step.shown);
  }
  // The ring needs both focus and an enabled control; being pressed doesn't remove it.
  EXPECT_TRUE(focusRingLook(state(true, false, true, true)).shown);
  EXPECT_FALSE(focusRingLook(state(false, false, true, false)).shown);
}

// The ring's outline for the renderers that draw it as a shape: two outlines filled odd-even,
// every point of the first on the rounded rectangle, of the second on the same inset by the ring's
// width, its corners that much tighter (square once the width passes the radius); no width, none.
TEST(FocusRingTest, TheRingsOutlineIsTheBorderInsideItsRectangle) {
  // How far a point lies from the edge of a rectangle with corners of `radius`.
  const auto offEdge = [](Rect r, double radius, Point p) {
    // Measures from the inner rectangle on whose corners the arcs are centred. For the 300x54 row
    // with radius 12, the point (150, 0) gives qx = 0 - 138 and qy = 27 - 15 = 12, so outside is
    // 12 and the result is 12 - 12 = 0.
    const double qx = std::abs(p.x - r.midX()) - (r.width / 2 - radius);
    const double qy = std::abs(p.y - r.midY()) - (r.height / 2 - radius);
    const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    return std::abs(outside + std::min(std::max(qx, qy), 0.0) - radius);
  };
  struct Case {
    const char* name;
    Rect outer;
    double radius;
    double width;
    double innerRadius;
  };
  // The inner radius is the outer one, first cut to half the shorter side, less the width and not
  // below 0. In the last row 30 is cut to 10, which leaves 8; a radius of 1 with a width of 2
  // leaves square corners.
  const Case cases[] = {
      {"a circle", {0, 0, 38, 38}, 19, 2, 17},
      {"a capsule", {0, 0, 120, 30}, 15, 2, 13},
      {"a rounded row", {0, 0, 300, 54}, 12, 2, 10},
      {"corners tighter than the ring", {0, 0, 60, 30}, 1, 2, 0},
      {"a radius past the shape's half", {0, 0, 40, 20}, 30, 2, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Path ring = roundedRing(c.outer, c.radius, c.width);
    std::vector<std::vector<const PathElement*>> outlines;
    for (const PathElement& e : ring.elements()) {
      if (e.kind == PathElement::Kind::move) outlines.emplace_back();
      // A path that didn't begin with a move would have no outline to append to, and back() on an
      // empty vector is undefined.
      ASSERT_FALSE(outlines.empty());
      outlines.back().push_back(&e);
    }
    // Stops here on any other number, because the loop below indexes outlines 0 and 1.
    ASSERT_EQ(outlines.size(), 2u);
    const Rect inner{c.outer.x + c.width, c.outer.y + c.width, c.outer.width - 2 * c.width, c.outer.height - 2 * c.width};
    const double outerRadius = std::min({c.radius, c.outer.width / 2, c.outer.height / 2});
    for (std::size_t i = 0; i < 2; ++i) {
      const Rect r = i == 0 ? c.outer : inner;
      const double radius = i == 0 ? outerRadius : c.innerRadius;
      for (const PathElement* e : outlines[i]) {
        for (const Point& p : e->points) EXPECT_LT(offEdge(r, radius, p), 1e-9) << "outline " << i << " at " << p.x << "," << p.y;
        // Points on the edge don't prove how the curve runs between them, so each arc's own radius
        // is compared as well.
        if (e->kind == PathElement::Kind::arc) {
          EXPECT_DOUBLE_EQ(e->radius, radius) << "outline " << i;
        }
      }
    }
  }
  EXPECT_TRUE(roundedRing({0, 0, 38, 38}, 19, 0).empty());
}

// Every ground a focus ring is drawn on, whatever shows through the panel from behind: the ring
// (drawn a gap away from its control, so the ground lies on both its sides) stands out at least
// 3:1. A lift of the fill alone does not.
TEST(FocusRingTest, TheRingStandsOutOfEveryGroundAtLeastThreeToOne) {
  const Rgba ring = FocusRingLook{}.color;
  struct Ground {
    std::string name;
    Rgba colour;
  };
  std::vector<Ground> grounds;
  // Black and white are the two ends of what can show through the translucent panel.
  for (const auto& [behindName, behind] : {std::pair{"black", Rgba::hex(0x000000)}, std::pair{"white", Rgba::hex(0xFFFFFF)}}) {
    const Rgba window = over(VornColor::panelBackdrop, behind);
    for (const GlassMode mode : {GlassMode::automatic, GlassMode::solid}) {
      const std::string in = std::string(" over ") + behindName + (mode == GlassMode::solid ? ", solid" : "");
      const PanelVeilLook veil = panelVeilLook(mode, false);
      // Top and bottom are the two ends of the veil, so both are tried as the layer under
      // everything else.
      for (const Rgba v : {veil.top, veil.bottom}) {
        const Rgba panel = over(v, window);
        grounds.push_back({"the panel" + in, panel});
        const GlassLook glass = glassLook(mode, false, true);
        // The first argument of over lies on top of the second, so the layers build from the
        // inside out: panel, then the glass base, then its veil. Another nesting would give
        // another colour.
        const Rgba sheet = over(glass.veil, over(glass.base, panel));
        grounds.push_back({"a sheet" + in, sheet});
        const Rgba card = over(VornColor::paneFill, sheet);
        grounds.push_back({"a card on a sheet" + in, card});
        grounds.push_back({"a card on the panel" + in, over(VornColor::paneFill, panel)});
        grounds.push_back({"a lifted row on a card" + in, over(VornColor::hoverFill, card)});
        grounds.push_back({"a tip" + in, VornColor::solidSurface});
      }
    }
  }
  for (const Ground& g : grounds) {
    EXPECT_GE(contrastRatio(ring, g.colour), 3.0) << g.name << " " << g.colour.text();
    // The second half of the claim: the hover fill set against the very ground it covers stays
    // under 3:1, so it can't stand in for the ring.
    EXPECT_LT(contrastRatio(over(VornColor::hoverFill, g.colour), g.colour), 3.0) << g.name;
  }
}

TEST(GlassTest, ChoiceTableAndVeil) {
  // Only the automatic mode gives way to the second and third arguments, becoming solid or the
  // newer glass. A mode named outright keeps its drawing whatever those flags say.
  EXPECT_EQ(glassDrawing(GlassMode::automatic, false), GlassDrawing::blurMaterial);
  EXPECT_EQ(glassDrawing(GlassMode::automatic, true), GlassDrawing::solid);
  EXPECT_EQ(glassDrawing(GlassMode::automatic, false, true), GlassDrawing::newerGlass);
  EXPECT_EQ(glassDrawing(GlassMode::glass, true), GlassDrawing::blurMaterial);
  EXPECT_EQ(glassDrawing(GlassMode::fallback, false, true), GlassDrawing::blurMaterial);
  EXPECT_EQ(glassDrawing(GlassMode::solid, false, true), GlassDrawing::solid);
  auto blur = glassLook(GlassMode::fallback, false, true);
  EXPECT_EQ(blur.veil, VornColor::fallbackVeil);
  EXPECT_EQ(blur.shadow, VornColor::shadow);
  EXPECT_EQ(blur.shadowRadius, 22);
  EXPECT_EQ(blur.shadowOffsetY, 10);
  auto solid = glassLook(GlassMode::solid, false, true);
  EXPECT_EQ(solid.base, VornColor::solidSurface);
  EXPECT_EQ(solid.shadowRadius, 18);
  EXPECT_EQ(glassLook(GlassMode::solid, false, false).shadow, VornColor::clear);
  // The fourth argument removes the shadow even when the third asks for one.
  EXPECT_EQ(glassLook(GlassMode::glass, false, true, true).shadow, VornColor::clear);
  EXPECT_TRUE(panelVeilLook(GlassMode::glass, true).gradient);
  // The gradient needs the glass mode itself; the same flag under automatic doesn't bring it.
  EXPECT_FALSE(panelVeilLook(GlassMode::automatic, true).gradient);
  EXPECT_EQ(panelVeilLook(GlassMode::solid, false).top, VornColor::panelVeilSolid);
  EXPECT_EQ(glassModeFromRaw("solid"), GlassMode::solid);
  EXPECT_EQ(glassModeFromRaw("Solid"), std::nullopt);
}

TEST(TintTest, FoldedIndexes) {
  EXPECT_EQ(AccountTint::color(0), Rgba::hex(0x7986CB));
  // Indexes fold over eight colours, so 8 is 0 again. Negative ones count back from the end: -1
  // lands on 7 and -7 on 1. The remainder operator alone would keep the minus sign and index
  // outside the table.
  EXPECT_EQ(AccountTint::color(8), Rgba::hex(0x7986CB));
  EXPECT_EQ(AccountTint::color(7), Rgba::hex(0x0B8043));
  EXPECT_EQ(AccountTint::color(-1), Rgba::hex(0x0B8043));
  EXPECT_EQ(AccountTint::color(-7), Rgba::hex(0x33B679));
  EXPECT_EQ(NumberTint::color(3), Rgba::hex(0xF29BD4));
  EXPECT_EQ(NumberTint::color(-2), Rgba::hex(0x5DD3C4));
  EXPECT_EQ(numberTagAccessibilityLabel("Work"), "From Work");
  EXPECT_EQ(numberPlaceAccessibilityLabel("Work", std::nullopt), "On Work");
  EXPECT_EQ(numberPlaceAccessibilityLabel("Work", "+1 555"), "On Work, +1 555");
  // The number appears only when it is revealed and present; either one missing gives no text, not
  // a lone dot.
  EXPECT_EQ(numberPlaceRevealed(false, "+1 555"), std::nullopt);
  EXPECT_EQ(numberPlaceRevealed(true, std::nullopt), std::nullopt);
  EXPECT_EQ(numberPlaceRevealed(true, "+1 555"), "\u00B7 +1 555");
}

TEST(CountTest, NothingBelowOne) {
  EXPECT_EQ(countText(0), "");
  EXPECT_EQ(countText(-3), "");
  EXPECT_EQ(countText(10), "10");
  EXPECT_EQ(countAccessibilityLabel(1, "reminder"), "1 reminder");
  // A plural noun loses its final s for a count of one, while a noun given in the singular, such
  // as "reminder", stays as it is.
  EXPECT_EQ(countAccessibilityLabel(1, "items"), "1 item");
  EXPECT_EQ(countAccessibilityLabel(2, "items"), "2 items");
}

TEST(CapsuleHitAreaTest, TakesPointsInsideTheRoundEndsOnly) {
  struct Case {
    Size size;
    Point point;
    bool inside;
  };
  // The ends are round with half the shorter side as radius, and the edge itself counts as inside.
  // In the 28 circle, (24, 24) lies 14.14 from the centre, just past 14, while (23.8, 23.8) lies
  // 13.86 from it. An empty size needs its own answer, since its only point is at distance 0 from
  // a radius of 0.
  const Case cases[] = {
      {{28, 28}, {14, 14}, true},      // a circle's centre
      {{28, 28}, {1, 1}, false},       // its bounding box's corner
      {{28, 28}, {14, 0}, true},       // the top of the circle
      {{28, 28}, {24, 24}, false},     // just outside the circle, inside the box
      {{28, 28}, {23.8, 23.8}, true},  // just inside it
      {{80, 32}, {40, 1}, true},       // a capsule's straight top edge
      {{80, 32}, {1, 1}, false},       // outside its round end
      {{80, 32}, {78, 16}, true},      // inside the trailing end
      {{80, 32}, {81, 16}, false},     // past it
      {{0, 0}, {0, 0}, false},         // an empty item holds nothing
  };
  for (const Case& c : cases) {
    EXPECT_EQ(insideCapsule(c.size, c.point), c.inside) << c.size.width << "x" << c.size.height << " at " << c.point.x
                                                         << "," << c.point.y;
  }
}

}  // namespace
}  // namespace vorn::design
