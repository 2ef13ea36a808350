#pragma once
// Rules shared by the loop and item views: finished states, tabs, importance, what was handled
// today, the primary action, the confirmation hash and the header count. Pure functions.
//
//   if (ItemRules::isTerminal(row.lifecycleState)) { /* finished */ }
//   auto yes = ItemRules::yes(row);   // accept, reply, suggest, book, done, compose or ask

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "api/wire/assistant.h"
#include "api/wire/loops.h"

namespace vorn::design {
class Calendar;
}

namespace vorn::state {

struct ItemRules {
  // Lifecycle states of a finished loop.
  static constexpr std::array<std::string_view, 5> terminal = {"completed", "cancelled", "superseded", "expired",
                                                               "dismissed"};
  // Timing states of a loop whose moment has passed.
  static constexpr std::array<std::string_view, 2> stale = {"older", "time_passed"};

  static constexpr bool isTerminal(std::string_view lifecycleState) {
    for (std::string_view state : terminal) {
      if (state == lifecycleState) return true;
    }
    return false;
  }
  static constexpr bool isStale(std::string_view timingState) {
    for (std::string_view state : stale) {
      if (state == timingState) return true;
    }
    return false;
  }
  // status "open" and a lifecycle outside the finished states.
  static bool isOpen(const api::CommitmentRow& row);

  enum class Tab { yours, waiting };
  enum class Importance { high, normal, low };

  // The primary action of a loop.
  struct Yes {
    enum class Kind { accept, reply, suggest, book, done, compose, ask };
    Kind kind = Kind::ask;
    std::optional<api::LoopAction> action;  // accept ... done
    std::string label;                      // compose, ask
    bool operator==(const Yes&) const = default;
  };

  static std::optional<Tab> tab(const api::CommitmentRow& row);
  static Importance importance(const api::CommitmentRow& row);
  // Rows closed since the start of now's day in the calendar (reminders left out), newest first.
  static std::vector<api::CommitmentRow> handledToday(const std::vector<api::CommitmentRow>& rows,
                                                      std::chrono::system_clock::time_point now,
                                                      const design::Calendar& calendar);
  static Yes yes(const api::CommitmentRow& row);
  static std::string freshHash(const api::LoopAction& action, const std::vector<api::AssistantProposal>& proposals);
  static int count(const std::vector<api::CommitmentRow>& rows);

  // An ISO 8601 internet date-time ("2026-01-05T09:00:00Z", with fractions or an offset) in epoch
  // milliseconds, milliseconds truncated; nothing when it does not read.
  static std::optional<std::int64_t> parseInternetDate(std::string_view text);
};

}  // namespace vorn::state
