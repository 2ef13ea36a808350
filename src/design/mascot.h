#pragma once
// The mascot: moods, colours, its shapes on the 100-unit grid, the still face and the moving
// pose as a pure function of size, mood and time.
//
//   ZuduviPose pose = zuduviPose(48, ZuduviMood::thinking, secondsSinceStart);
//   Path body = zuduviBodyPath(rect);

#include <optional>
#include <string_view>

#include "design/color.h"
#include "design/geometry.h"
#include "design/motion.h"
#include "design/path.h"

namespace vorn::design {

enum class ZuduviMood { idle, thinking, happy, concerned };
enum class ZuduviMotion { still, floating, fretting, thinking };

std::string_view rawValue(ZuduviMood mood);
std::optional<ZuduviMood> zuduviMoodFromRaw(std::string_view raw);
struct MoodColors {
  Rgba light;
  Rgba dark;
};
MoodColors moodColors(ZuduviMood mood);
// "Ready", "Thinking", "Done", "Needs attention".
std::string_view moodWord(ZuduviMood mood);
ZuduviMotion moodMotion(ZuduviMood mood);
inline constexpr Rgba kZuduviInk = Rgba::hex(0x1E1B2A);

// Moves when motion is allowed (not reduced) and on screen.
inline bool zuduviMoves(bool reduceMotion, bool onScreen) { return !reduceMotion && onScreen; }
// The identity of the content: the mood's motion while moving, `still` otherwise.
inline ZuduviMotion zuduviIdentity(ZuduviMood mood, bool moves) { return moves ? moodMotion(mood) : ZuduviMotion::still; }
// The margin the moving mascot draws beyond each edge: max(ceil(0.04 × size), 2).
double zuduviMargin(double size);
// The face's scale on small mascots: 1.55 up to 16 pt, 1.3 up to 24 pt, else 1.
double zuduviFaceScale(double size);
inline bool zuduviHasHighlight(double size) { return size >= 28; }

// Grid mapping for a rectangle: unit and origin.
struct ZuduviGrid {
  double unit = 1;
  Point origin;
  Point at(double x, double y) const { return {origin.x + x * unit, origin.y + y * unit}; }
};
ZuduviGrid zuduviGrid(Rect r);

Path zuduviBodyPath(Rect r);
// Corners are circular arcs of radius 4 (the toolkit has no continuous corners).
Path zuduviEyesPath(Rect r, double tilt);
Path zuduviSmilePath(Rect r);

// The still face's offset in points: thinking (3u, −2u), concerned (0, 2.5u).
Point zuduviFaceOffset(ZuduviMood mood, double size);
inline double zuduviEyeTilt(ZuduviMood mood) { return mood == ZuduviMood::concerned ? 1.0 : 0.0; }

// The hop of a mood change to happy: rotation (degrees) and scale in the lifted phase.
struct ZuduviHop {
  double rotation = 0;
  double scale = 1;
};
ZuduviHop zuduviHop(ZuduviMood mood, bool reduceMotion, bool liftedPhase);
Animation zuduviMoodAnimation(bool reduceMotion);

// The moving pose at t seconds after the motions started.
struct ZuduviPose {
  double floatY = 0;       // points, added to the canvas
  double blinkScaleY = 1;  // eyes, about their own middle
  double glanceX = 0;      // points, added to the face
  double turn = 0;         // radians of the body outline
  double bandX = 0;        // centre of the sweeping band, points from the canvas' left
  bool shimmer = false;
};
ZuduviPose zuduviPose(double size, ZuduviMotion motion, double t);

// The turn's easing: cubic Bézier (0.7, 0), (0.25, 1).
double zuduviTurnCurve(double p);

// The ring mark and mood mark.
inline constexpr double kRingTurnPeriod = 2.4;
// Degrees at t in y-down space (positive turns clockwise on screen): one turn per 2.4 s.
double ringTurnAngle(double t);
double moodMarkScale(ZuduviMood mood, bool motionAllowed);

}  // namespace vorn::design
