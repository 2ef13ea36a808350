#pragma once
// The self-update's plain rules: version order, the system minimum, the feed's address and its
// values, the allowance and debounce of unattended checks, and the service's relayed release.
//
//   UpdateRules::isNewer("1.10", "1.9");                        // true
//   auto url = UpdateRules::feedURL("https://proxy.example/v1", "x86_64");
//   UpdateCheckBudget budget{1, now};  if (budget.spend(now, 21600)) ...
//   auto relay = UpdateRelay::parse(health, "x86_64", now);

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "api/json_value.h"

namespace vorn::services::update {

using Instant = std::chrono::system_clock::time_point;

enum class UpdateUrgency { normal, urgent };
std::string_view rawValue(UpdateUrgency urgency);

struct UpdateUrgencies {
  // A text, trimmed and lower-cased, reading exactly "urgent" is urgent; anything else normal.
  static UpdateUrgency parse(const api::JSONValue* value);
};

namespace UpdateSchedule {
enum class Trigger { timer, event, relay };
std::string_view logName(Trigger trigger);
inline constexpr double defaultInterval = 21600;
// A finite JSON number above 0, held between 3600 and 86400 s; otherwise 21600.
double checkInterval(const api::JSONValue* fromServer);
}  // namespace UpdateSchedule

namespace UpdateRules {
// Dotted version order: empty parts dropped, a part that is not a whole decimal counts as 0.
bool isNewer(std::string_view a, std::string_view than);
// The minimum is met when it has no part above 0, or the running version is at least it.
bool osMeets(std::string_view minimum, std::string_view running);
// The lowest C library version this process runs on ("2.36").
std::string runningGlibc();
// The processor this build is for: "x86_64" or "arm64".
std::string_view buildArchitecture();
// <base without a trailing "/v1", then without one "/">/version?...&arch=<arch>; https only.
std::optional<std::string> feedURL(std::string_view proxyBase, std::string_view architecture);
// A failure text as shown: 60 characters or fewer as they are, longer ones replaced.
std::string shownFailure(std::string_view message);
inline constexpr std::string_view longFailure = "update failed, see the system log";
}  // namespace UpdateRules

struct UpdateCheckBudget {
  double tokens = 1;
  Instant updatedAt{};

  bool spend(Instant now, double interval);
  bool canSpend(Instant now, double interval) const;
  bool operator==(const UpdateCheckBudget&) const = default;
};

struct UpdateEventDebounce {
  std::optional<Instant> pendingSince;
  // Refused while an accepted event less than 60 s old waits; otherwise accepted and pending.
  bool eventArrived(Instant now);
  bool operator==(const UpdateEventDebounce&) const = default;
};

struct UpdateRelay {
  std::string latest;
  UpdateUrgency urgency = UpdateUrgency::normal;
  Instant seenAt{};

  static Instant distantPast() { return Instant::min(); }
  // "release"."latest_version"[architecture]: a text of 1 to 32 characters, else none.
  static std::optional<UpdateRelay> parse(const api::JSONValue& health, std::string_view architecture, Instant now);
  bool operator==(const UpdateRelay&) const = default;
};

}  // namespace vorn::services::update
