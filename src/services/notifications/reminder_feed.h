#pragma once
// The reminder notifier's three formats: the service's reminder feed (read leniently), the
// ledger of reminder occurrences already notified, and the record of permission questions.
//
//   std::optional<ReminderFeed> feed = ReminderFeed::decode(body);   // none: not a JSON object
//   ledger.posted[occurrenceKey(due.id, due.fireAt)] = {seconds, ReminderVia::banner};
//   ledger.bound();                                                  // the 500 newest
//   defaults.set(ReminderLedger::key, platform::DefaultsData{ledger.encode()});

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::services::notifications {

// Where a due reminder reached the user.
enum class ReminderVia { banner, summary, desk };
std::string_view viaName(ReminderVia via);
std::optional<ReminderVia> viaNamed(std::string_view name);

struct ReminderFeed {
  struct Due {
    std::string id;
    std::string kind = "note";
    std::string title;
    std::string body;
    std::optional<std::int64_t> fireAt;  // epoch milliseconds
    std::optional<bool> late;
    std::optional<std::string> messageName;
    bool operator==(const Due&) const = default;
  };
  struct Upcoming {
    std::string id;
    std::int64_t fireAt = 0;
    std::optional<std::string> kind;
    bool operator==(const Upcoming&) const = default;
  };

  bool notify = true;
  bool sound = true;
  std::vector<std::string> pausedKinds;
  std::vector<Due> due;
  std::optional<std::vector<std::string>> live;
  std::optional<std::vector<Upcoming>> upcoming;
  std::int64_t bookings = 0;
  bool operator==(const ReminderFeed&) const = default;

  // A missing or malformed field takes its default and an unreadable list element is dropped;
  // none only when the body is not a JSON object.
  static std::optional<ReminderFeed> decode(std::string_view json);
};

// Rounded to the nearest integer, halves away from zero; none when not finite or beyond 64 bits.
std::optional<std::int64_t> roundedMilliseconds(double value);

// "<id>|<fireAt>", or "<id>|0" without a fire time.
std::string occurrenceKey(std::string_view id, std::optional<std::int64_t> fireAt);

struct ReminderLedger {
  static constexpr std::string_view key = "vorn.reminderNotifications.v1";
  static constexpr std::size_t maxEntries = 500;
  struct Entry {
    double at = 0;  // seconds since 1970
    ReminderVia via = ReminderVia::banner;
    bool operator==(const Entry&) const = default;
  };
  std::map<std::string, Entry> posted;
  bool operator==(const ReminderLedger&) const = default;

  // Keeps the 500 newest by `at` (equal times: the smaller key first).
  void bound();
  std::string encode() const;
  // Every key is required and an unknown "via" fails the whole ledger.
  static std::optional<ReminderLedger> decode(std::string_view json);
};

struct ReminderPermissionAsks {
  static constexpr std::string_view key = "vorn.reminderNotifications.permissionAsks.v1";
  int count = 0;
  double last = 0;  // seconds since 1970; 0 before the first ask
  bool operator==(const ReminderPermissionAsks&) const = default;
  std::string encode() const;
  static std::optional<ReminderPermissionAsks> decode(std::string_view json);
};

}  // namespace vorn::services::notifications
