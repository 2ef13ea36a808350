#pragma once
// The values a view reads from its surroundings, each with its default.

#include <chrono>
#include <optional>
#include <string_view>

namespace vorn::design {

enum class GlassMode { automatic, glass, fallback, solid };

std::string_view rawValue(GlassMode mode);
// Exact, case-sensitive.
std::optional<GlassMode> glassModeFromRaw(std::string_view raw);

using TimePoint = std::chrono::system_clock::time_point;

struct EnvironmentValues {
  std::optional<TimePoint> now;                 // a fixed current time
  std::optional<TimePoint> minute;              // published by the minute clock
  std::optional<bool> reduceMotionOverride;
  bool forceHover = false;
  bool backdrop = false;
  GlassMode glassMode = GlassMode::automatic;
  bool onScreen = true;
};

// The time views word: `now` when set, else the published minute.
inline std::optional<TimePoint> displayTime(const EnvironmentValues& env) { return env.now ? env.now : env.minute; }

}  // namespace vorn::design
