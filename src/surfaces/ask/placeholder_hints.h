#pragma once
// The rotating hints of the empty prominent bar: after the model's placeholder, one example of
// what to type, the next every 4.5 s while motion is allowed and the panel is on screen.
//
//   HintRotation rotation;                          // index 0: "/person to pick someone ..."
//   if (rotation.rotates(paused, hints().size())) co_await sleep(HintRotation::period);
//   bool shown = hintFits(leadWidth, exampleWidth, room);

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace vorn::surfaces {

// The examples, in the order they are shown.
const std::vector<std::string>& hints();

// The hints show on the prominent bar with no mode chosen and no conversation open; elsewhere
// the plain placeholder does.
inline bool showsHints(bool prominent, bool modeChosen, bool conversationOpen) {
  return prominent && !modeChosen && !conversationOpen;
}

inline constexpr double hintGap = 14;
// The example shows only when the lead, the gap and the whole example fit on the line.
inline bool hintFits(double leadWidth, double exampleWidth, double room) {
  return leadWidth + hintGap + exampleWidth <= room;
}

// A change of example fades only while motion is allowed on screen.
inline bool hintFades(bool reduceMotion, bool onScreen) { return !reduceMotion && onScreen; }
inline constexpr std::chrono::milliseconds hintFade{600};

class HintRotation {
 public:
  static constexpr std::chrono::milliseconds period{4500};
  // Whether a rotation runs: not while paused (reduce motion, off screen), and only over more
  // than one example.
  static bool rotates(bool paused, std::size_t count) { return !paused && count > 1; }
  // The index only grows; the example is picked modulo the list.
  void advance() { ++index_; }
  std::size_t index() const { return index_; }
  std::size_t shown(std::size_t count) const { return count == 0 ? 0 : index_ % count; }

 private:
  std::size_t index_ = 0;
};

}  // namespace vorn::surfaces
