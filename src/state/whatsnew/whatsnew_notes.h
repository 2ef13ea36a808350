#pragma once
// The release notes built into the application, and the release a running version shows. Each
// record carries the version its notes came with, fixed with them: a later build shows them to a
// user coming from an older version, once.
//
//   auto release = WhatsNewNotes::release(version, WhatsNewNotes::releases());   // none below them
//
// Colours are 0xRRGGBB.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace vorn::state {

struct WhatsNewBackdrop {
  struct Glow {
    double x = 0;        // centre, fraction of the width from the left
    double y = 0;        // centre, fraction of the height from the top
    double reach = 0;    // radius, fraction of the width
    std::uint32_t color = 0;
    double strength = 0; // opacity at the centre
    double squash = 1;   // vertical scale
    double turn = 0;     // degrees, counter-clockwise as seen
    bool operator==(const Glow&) const = default;
  };

  std::uint32_t ground = 0;
  std::optional<std::uint32_t> groundEnd;  // present: a diagonal gradient
  std::vector<Glow> glows;
  double grain = 0;        // overlay-blended grain opacity
  double groundGrain = 0;  // screen-blended second pass; 0 or less: none
  std::uint64_t seed = 0;
  bool operator==(const WhatsNewBackdrop&) const = default;
};

struct WhatsNewNote {
  struct Logos {
    std::vector<std::string> names;  // neutral brand marks, side by side
    bool operator==(const Logos&) const = default;
  };
  struct Symbol {
    std::string name;
    bool operator==(const Symbol&) const = default;
  };
  using Mark = std::variant<Logos, Symbol>;

  Mark mark;
  std::string title;
  std::string detail;
  bool operator==(const WhatsNewNote&) const = default;
};

struct WhatsNewRelease {
  std::string version;
  WhatsNewBackdrop backdrop;
  std::vector<WhatsNewNote> notes;
  bool operator==(const WhatsNewRelease&) const = default;
};

namespace WhatsNewNotes {
// The notes of the first version, 0.1.0.
const WhatsNewRelease& firstRelease();
const std::vector<WhatsNewRelease>& releases();
// The newest release at or below the version; on equal versions the earlier in the list.
std::optional<WhatsNewRelease> release(const std::string& version, const std::vector<WhatsNewRelease>& list);
}  // namespace WhatsNewNotes

}  // namespace vorn::state
