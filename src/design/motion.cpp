/*
 * Turns motion presets into plain Animation values and evaluates them as progress over time. A
 * preset becomes a spring, whose duration is computed from its settling time, or an eased curve of
 * fixed duration. Animation::value then maps a fraction of that duration to progress, through
 * springValue for springs and through easeValue and cubicBezier for the rest. Nothing here keeps
 * state, so calls may come in any order.
 */
#include "design/motion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vorn::design {

namespace {
constexpr double kSettleFraction = 0.001;
}

double springSettlingTime(double response, double damping) {
  if (response <= 0) return 0;
  double omega = 2 * std::numbers::pi / response;
  double decay = std::max(damping, 0.05) * omega;
  return -std::log(kSettleFraction) / decay;
}

double springValue(double response, double damping, double t) {
  // Without a response the spring is a step: 0 up to time zero, 1 after it.
  if (response <= 0 || t <= 0) return t <= 0 ? 0.0 : 1.0;
  double omega = 2 * std::numbers::pi / response;
  double zeta = std::max(damping, 0.0);
  if (zeta < 1) {
    double wd = omega * std::sqrt(1 - zeta * zeta);
    double envelope = std::exp(-zeta * omega * t);
    return 1 - envelope * (std::cos(wd * t) + (zeta * omega / wd) * std::sin(wd * t));
  }
  // Critical damping needs its own formula, because wd above and r2 - r1 below would both be zero
  // and divide.
  if (zeta == 1) return 1 - std::exp(-omega * t) * (1 + omega * t);
  double root = omega * std::sqrt(zeta * zeta - 1);
  double r1 = -zeta * omega + root;
  double r2 = -zeta * omega - root;
  // x(0) = 0, x'(0) = 0.
  double c1 = r2 / (r2 - r1);
  // c1 + c2 = 1 puts the start at 0, and c1 * r1 + c2 * r2 = 0 makes it start at rest.
  double c2 = -r1 / (r2 - r1);
  return 1 - (c1 * std::exp(r1 * t) + c2 * std::exp(r2 * t));
}

double cubicBezier(double x1, double y1, double x2, double y2, double p) {
  if (p <= 0) return 0;
  if (p >= 1) return 1;
  auto coord = [](double a, double b, double s) {
    double u = 1 - s;
    return 3 * u * u * s * a + 3 * u * s * s * b + s * s * s;
  };
  auto slope = [](double a, double b, double s) {
    double u = 1 - s;
    return 3 * u * u * a + 6 * u * s * (b - a) + 3 * s * s * (1 - b);
  };
  // The curve is parametrised by s, not by x, so first find the s whose x is p. Newton's steps
  // start at s = p and stop early on a flat slope, where dividing by d would throw s far off.
  double s = p;
  for (int i = 0; i < 8; ++i) {
    double dx = coord(x1, x2, s) - p;
    double d = slope(x1, x2, s);
    if (std::abs(dx) < 1e-7) break;
    if (std::abs(d) < 1e-6) break;
    s = std::clamp(s - dx / d, 0.0, 1.0);
  }
  // Bisection finishes what Newton's steps could not.
  if (std::abs(coord(x1, x2, s) - p) > 1e-6) {
    // Halving relies on x growing with s, which holds while x1 and x2 lie in 0...1.
    double lo = 0, hi = 1;
    for (int i = 0; i < 60; ++i) {
      s = (lo + hi) / 2;
      (coord(x1, x2, s) < p ? lo : hi) = s;
    }
  }
  return coord(y1, y2, s);
}

double easeValue(Curve curve, double p) {
  p = std::clamp(p, 0.0, 1.0);
  switch (curve) {
    case Curve::linear: return p;
    case Curve::easeIn: return cubicBezier(0.42, 0, 1, 1, p);
    case Curve::easeOut: return cubicBezier(0, 0, 0.58, 1, p);
    case Curve::easeInOut: return cubicBezier(0.42, 0, 0.58, 1, p);
    case Curve::none: return 1;
    // A spring can't be evaluated without its response and damping; Animation::value handles it
    // before coming here.
    case Curve::spring: return p;
  }
  return p;
}

double Animation::value(double p) const {
  // Ending on exactly 1 removes the small remainder a spring still has at its settling time.
  if (curve == Curve::none || p >= 1) return 1;
  if (p <= 0) return 0;
  if (curve == Curve::spring) return springValue(response, damping, p * duration);
  return easeValue(curve, p);
}

Animation Animations::spring(double response, double damping) {
  return {Curve::spring, springSettlingTime(response, damping), response, damping, false, false};
}
Animation Animations::ease(Curve curve, double duration) { return {curve, duration, 0, 0, false, false}; }
Animation Animations::reduced() { return ease(Curve::easeInOut, 0.18); }
Animation Animations::shimmer() { return {Curve::easeInOut, 1.4, 0, 0, true, false}; }
Animation Animations::breathe() { return {Curve::easeInOut, 1.1, 0, 0, true, true}; }

Animation animation(VornMotion preset) {
  switch (preset) {
    case VornMotion::snappy: return Animations::spring(0.28, 0.86);
    case VornMotion::bouncy: return Animations::spring(0.42, 0.62);
    case VornMotion::gentle: return Animations::spring(0.55, 0.9);
    case VornMotion::quick: return Animations::ease(Curve::easeOut, 0.16);
  }
  return Animations::reduced();
}

Animation animation(VornMotion preset, bool reduce) { return reduce ? Animations::reduced() : animation(preset); }

Transition transition(TransitionKind kind, bool reduce, double anchorX, double anchorY) {
  // Tested before reduce, so that an instant transition doesn't gain a fade under reduced motion.
  if (kind == TransitionKind::instant) return {};
  if (reduce) return {true};
  switch (kind) {
    case TransitionKind::menu: return {true, 0.95, 1, anchorX, anchorY};
    case TransitionKind::appear: return {true, 0.98, 0.98};
    case TransitionKind::leave: return {true, 0.98, 0.94};
    case TransitionKind::zoom: return {true, 0.985, 0.985};
    case TransitionKind::instant: break;
  }
  return {};
}

double breathingOpacity(bool active, double softest, double t) {
  if (!active) return 1;
  constexpr double half = 1.1;
  double phase = std::fmod(std::max(t, 0.0), 2 * half);
  // The second half runs the same ease backwards. With softest 0.4 at t = 1.65, the phase is
  // halfway back, p is 0.5 and the opacity 0.7.
  double p = phase < half ? easeValue(Curve::easeInOut, phase / half) : 1 - easeValue(Curve::easeInOut, phase / half - 1);
  return 1 + (softest - 1) * p;
}

}  // namespace vorn::design
