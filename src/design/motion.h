#pragma once
// Motion presets, reduce motion, transitions and the curves behind them.
//
//   bool reduce = reduceMotion(env.reduceMotionOverride, settings.reduceMotion());
//   Animation a = animation(VornMotion::snappy, reduce);   // spring, or `reduced` under reduce
//   double x = a.value(0.5);                               // progress at half of a.duration
//   Transition t = transition(TransitionKind::appear, reduce);
//
// Springs are the closed-form damped oscillator of response and damping fraction (unit mass),
// run for their settling time: until the envelope falls below 0.1 % of the travel.

#include <optional>

namespace vorn::design {

enum class VornMotion { snappy, bouncy, gentle, quick };

enum class Curve { none, spring, linear, easeIn, easeOut, easeInOut };

struct Animation {
  Curve curve = Curve::none;
  double duration = 0;       // seconds of one run; for a spring its settling time
  double response = 0;       // spring only
  double damping = 0;        // spring only: damping fraction
  bool repeats = false;      // forever
  bool autoreverses = false;
  bool operator==(const Animation&) const = default;

  bool animates() const { return curve != Curve::none && duration > 0; }
  // Progress 0...1 of the run at fraction p of its duration (a spring may overshoot 1).
  double value(double p) const;
};

namespace Animations {
Animation spring(double response, double damping);
Animation ease(Curve curve, double duration);
inline constexpr Animation none{};
Animation reduced();   // ease-in-out 0.18 s
Animation shimmer();   // ease-in-out 1.4 s, repeating
Animation breathe();   // ease-in-out 1.1 s, repeating, reversing
}  // namespace Animations

Animation animation(VornMotion preset);
// The preset, or `reduced` while motion is reduced.
Animation animation(VornMotion preset, bool reduceMotion);
// The override when it holds a value, else the system setting.
inline bool reduceMotion(std::optional<bool> override, bool system) { return override.value_or(system); }

// Damped oscillator from 0 to 1 at time t (seconds).
double springValue(double response, double damping, double t);
double springSettlingTime(double response, double damping);
// The y of the cubic Bézier easing through (0,0), (x1,y1), (x2,y2), (1,1) at x = p.
double cubicBezier(double x1, double y1, double x2, double y2, double p);
double easeValue(Curve curve, double p);

enum class TransitionKind { menu, appear, leave, zoom, instant };

struct Transition {
  bool opacity = false;        // fades in and out
  double insertScale = 1;      // scale it grows from on insertion
  double removalScale = 1;     // scale it shrinks to on removal
  double anchorX = 0.5;        // unit point of the scale
  double anchorY = 0.5;
  bool operator==(const Transition&) const = default;
};

Transition transition(TransitionKind kind, bool reduceMotion, double anchorX = 0.5, double anchorY = 0.5);

// Opacity of a breathing mark at t seconds after it turned active (1 while not active): the
// endless 1.1 s ease-in-out swing from 1 to softest and back.
double breathingOpacity(bool active, double softest, double t);

}  // namespace vorn::design
