/*
 * Computes the mascot's words, colours, outlines and motion from the arguments alone; no state is
 * kept between calls. The outlines go through one mapping from a 100-unit square to the target
 * rectangle, and the poses scale by size / 100 to match. A mood becomes a motion, and that motion
 * with the elapsed seconds becomes a pose built from loops of different periods.
 */
#include "design/mascot.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vorn::design {

std::string_view rawValue(ZuduviMood mood) {
  switch (mood) {
    case ZuduviMood::idle: return "idle";
    case ZuduviMood::thinking: return "thinking";
    case ZuduviMood::happy: return "happy";
    case ZuduviMood::concerned: return "concerned";
  }
  return "idle";
}

// Searches with rawValue, so both directions share one table. The match is exact: "Happy" gives
// nullopt. A new mood has to join this list as well.
std::optional<ZuduviMood> zuduviMoodFromRaw(std::string_view raw) {
  for (auto m : {ZuduviMood::idle, ZuduviMood::thinking, ZuduviMood::happy, ZuduviMood::concerned}) {
    if (rawValue(m) == raw) return m;
  }
  return std::nullopt;
}

MoodColors moodColors(ZuduviMood mood) {
  switch (mood) {
    case ZuduviMood::happy: return {Rgba::hex(0xEFF8F2), Rgba::hex(0x86BA97)};
    case ZuduviMood::concerned: return {Rgba::hex(0xEEF4FD), Rgba::hex(0x85A7DA)};
    default: return {Rgba::hex(0xF3F1F8), Rgba::hex(0xA9A2C6)};
  }
}

std::string_view moodWord(ZuduviMood mood) {
  switch (mood) {
    case ZuduviMood::idle: return "Ready";
    case ZuduviMood::thinking: return "Thinking";
    case ZuduviMood::happy: return "Done";
    case ZuduviMood::concerned: return "Needs attention";
  }
  return "Ready";
}

ZuduviMotion moodMotion(ZuduviMood mood) {
  switch (mood) {
    case ZuduviMood::thinking: return ZuduviMotion::thinking;
    case ZuduviMood::concerned: return ZuduviMotion::fretting;
    default: return ZuduviMotion::floating;
  }
}

double zuduviMargin(double size) { return std::max(std::ceil(0.04 * size), 2.0); }

double zuduviFaceScale(double size) {
  if (size <= 16) return 1.55;
  if (size <= 24) return 1.3;
  return 1;
}

// The shorter side sets the unit and the square is centred: a 200 × 100 rectangle at (0, 0) gives
// unit 1 and origin (50, 0).
ZuduviGrid zuduviGrid(Rect r) {
  double u = std::min(r.width, r.height) / 100;
  return {u, {r.midX() - 50 * u, r.midY() - 50 * u}};
}

Path zuduviBodyPath(Rect r) {
  ZuduviGrid g = zuduviGrid(r);
  Path p;
  struct Circle {
    double left, top, side;
  };
  // Four circles centred 21 units from (50, 50) and a larger one in the middle. A quarter turn
  // maps this set onto itself, which the thinking turn relies on.
  for (Circle c : {Circle{28, 7, 44}, Circle{49, 28, 44}, Circle{28, 49, 44}, Circle{7, 28, 44}, Circle{26, 26, 48}}) {
    p.circle(g.at(c.left + c.side / 2, c.top + c.side / 2), c.side / 2 * g.unit);
  }
  return p;
}

Path zuduviEyesPath(Rect r, double tilt) {
  ZuduviGrid g = zuduviGrid(r);
  Path p;
  Point l = g.at(38, 41), rr = g.at(53.5, 41);
  // Opposite signs make the eyes lean as mirror images.
  p.roundedRect({l.x, l.y, 8 * g.unit, 15 * g.unit}, 4 * g.unit, 0.16 * tilt);
  p.roundedRect({rr.x, rr.y, 8 * g.unit, 15 * g.unit}, 4 * g.unit, -0.16 * tilt);
  return p;
}

Path zuduviSmilePath(Rect r) {
  ZuduviGrid g = zuduviGrid(r);
  Path p;
  p.moveTo(g.at(38, 52));
  p.quadTo(g.at(42, 44), g.at(47, 52));
  p.moveTo(g.at(53, 52));
  p.quadTo(g.at(57.5, 44), g.at(62, 52));
  return p;
}

Point zuduviFaceOffset(ZuduviMood mood, double size) {
  double u = size / 100;
  if (mood == ZuduviMood::thinking) return {3 * u, -2 * u};
  if (mood == ZuduviMood::concerned) return {0, 2.5 * u};
  return {0, 0};
}

ZuduviHop zuduviHop(ZuduviMood mood, bool reduceMotion, bool liftedPhase) {
  if (liftedPhase && mood == ZuduviMood::happy && !reduceMotion) return {-12, 1.04};
  return {};
}

Animation zuduviMoodAnimation(bool reduceMotion) { return animation(VornMotion::snappy, reduceMotion); }

double zuduviTurnCurve(double p) { return cubicBezier(0.7, 0, 0.25, 1, p); }

namespace {

// An auto-reversing run of `duration`: 0 → 1 → 0 over 2 × duration.
double reversing(double t, double duration, Curve curve) {
  // The phase runs from 0 to 2 and its second half reads the curve backwards: with duration 2.5, t
  // = 3.75 gives 1.5 and so the curve at 0.5. Negative times count as 0.
  double phase = std::fmod(std::max(t, 0.0), 2 * duration) / duration;
  return phase <= 1 ? easeValue(curve, phase) : easeValue(curve, 2 - phase);
}

double repeating(double t, double duration) { return std::fmod(std::max(t, 0.0), duration) / duration; }

}  // namespace

ZuduviPose zuduviPose(double size, ZuduviMotion motion, double t) {
  ZuduviPose pose;
  // A still pose keeps the struct's defaults, so bandX is 0 here, not the parked position used
  // below.
  if (motion == ZuduviMotion::still) return pose;
  double u = size / 100;
  bool fretting = motion == ZuduviMotion::fretting;
  double floatTo = fretting ? 2 * u : -2 * u;
  pose.floatY = floatTo * reversing(t, fretting ? 1.1 : 2.5, Curve::easeInOut);

  // Blink: 1, 1, 0.12, 1 at 0, 5.2/5.37, 5.27/5.37, 1; linear, ease in, ease out.
  constexpr double k1 = 5.2 / 5.37, k2 = 5.27 / 5.37;
  // The eyes stay open for 5.2 s, close to 0.12 in 0.07 s and reopen in 0.1 s.
  double b = repeating(t, 5.37);
  if (b < k1) {
    pose.blinkScaleY = 1;
  } else if (b < k2) {
    pose.blinkScaleY = 1 + (0.12 - 1) * easeValue(Curve::easeIn, (b - k1) / (k2 - k1));
  } else {
    pose.blinkScaleY = 0.12 + (1 - 0.12) * easeValue(Curve::easeOut, (b - k2) / (1 - k2));
  }

  if (motion == ZuduviMotion::thinking) {
    pose.shimmer = true;
    pose.glanceX = -3 * u + 6 * u * reversing(t, 0.9, Curve::easeInOut);
    // Each 1.15 s cycle rests for 0.25 s, then turns a quarter. The jump from π/2 back to 0 is
    // invisible only because the body looks the same after a quarter turn.
    constexpr double hold = 0.25 / 1.15;
    double turn = repeating(t, 1.15);
    pose.turn = turn < hold ? 0 : std::numbers::pi / 2 * zuduviTurnCurve((turn - hold) / (1 - hold));
    double sweep = easeValue(Curve::easeInOut, repeating(t, 1.4));
    // The band's centre starts and ends beyond the canvas: at size 48 it goes from -18 to 66.
    pose.bandX = -0.375 * size + 1.75 * size * sweep;
  } else {
    pose.bandX = -0.375 * size;
  }
  return pose;
}

double ringTurnAngle(double t) { return 360.0 * repeating(t, kRingTurnPeriod); }

double moodMarkScale(ZuduviMood mood, bool motionAllowed) {
  return mood == ZuduviMood::happy && motionAllowed ? 1.08 : 1.0;
}

}  // namespace vorn::design
