#pragma once
// Avatar rules: the initial, the name's tint, which face is drawn, the star badge and the tip.
//
//   auto letter = initials("ana ruiz");            // "A"
//   AvatarTint t = AvatarTint::of("Ana Ruiz");
//   AvatarFace f = avatarFace({.name = ..., .hasPhoto = ...});

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "design/color.h"
#include "design/geometry.h"

namespace vorn::design {

struct AvatarTint {
  Rgba background;
  Rgba ink;
  Rgba bright;
  bool operator==(const AvatarTint&) const = default;

  static const std::array<AvatarTint, 8>& palette();
  static const AvatarTint& unknown();
  static AvatarTint of(std::string_view name);
  // The palette position of a name: FNV-1a of the lower-cased first word, modulo 8.
  static std::size_t indexOf(std::string_view name);
};

// 32-bit FNV-1a of the bytes.
std::uint32_t fnv1a32(std::string_view bytes);

// The upper-cased first letter of the first word that starts with a letter, or none.
std::optional<std::string> initials(std::string_view name);

enum class AvatarFaceKind { stopsReading, photo, initial, unknown };
struct AvatarFace {
  AvatarFaceKind kind = AvatarFaceKind::unknown;
  Rgba background;
  Rgba foreground;      // symbol or letter colour
  std::string text;     // the letter, or the symbol's name
  double fontSize = 0;  // points
};
AvatarFace avatarFace(std::string_view name, bool hasPhoto, double size, bool stopsReading);

struct StarBadge {
  double side = 0;       // s
  double box = 0;        // s + 4
  double symbolSize = 0; // s × 0.78
  double offsetX = 0;    // to the right of the bottom-right corner
  double offsetY = 0;    // down
};
// Shown when important and not stopped reading.
std::optional<StarBadge> starBadge(double size, bool isImportant, bool stopsReading);

// The hover tip: the short name below avatars under 60 pt that name on hover.
std::optional<std::string> avatarTooltip(std::string_view name, double size, bool namesOnHover);
std::string avatarAccessibilityValue(bool isImportant, bool stopsReading);

// Whether the avatar's loading task runs at all.
bool avatarShouldLoad(std::optional<std::string_view> photo, bool hasLoader, bool stopsReading);

}  // namespace vorn::design
