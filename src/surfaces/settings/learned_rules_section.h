#pragma once
// The learned rules group: its rows, the count line and the one forget confirmation.
//
//   LearnedRulesQuestion question;
//   question.ask("r1");
//   auto ticket = question.begin();                 // "Forget" confirmed
//   question.finish(ticket, std::nullopt);          // closes; a failure keeps it open with the text
//   auto rows = LearnedRuleRows::of(store.rules.get(), question);

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/wire/chat.h"

namespace vorn::surfaces::settings {

// One confirmation for the whole group. A forget remembers the question it was started for and
// changes the state only while that question is still open.
class LearnedRulesQuestion {
 public:
  struct Ticket {
    std::uint64_t question = 0;
  };

  const std::optional<std::string>& asking() const { return asking_; }
  bool working() const { return working_; }
  const std::optional<std::string>& failure() const { return failure_; }

  // "Forget" on a rule: opens its strip and clears the failure.
  void ask(std::string id);
  // "Cancel", a success, or the rule leaving the list.
  void endAsking();
  // "Forget" in the strip; none while a forget runs or no strip is open.
  std::optional<Ticket> begin();
  // The forget's outcome: none closes the strip; a text stays in it.
  void finish(Ticket ticket, std::optional<std::string> failure);
  // The rules changed: an open strip whose rule went leaves with it.
  void rulesChanged(const std::vector<api::LearnedRule>& rules);

 private:
  std::optional<std::string> asking_;
  bool working_ = false;
  std::optional<std::string> failure_;
  std::uint64_t question_ = 0;
};

struct LearnedRuleRow {
  std::string id;
  std::string text;
  std::optional<std::string> count;
  bool divider = false;
  bool showsForget = false;
  bool forgetEnabled = true;  // off while another rule's forget runs
  bool showsConfirm = false;
  bool operator==(const LearnedRuleRow&) const = default;
};

namespace LearnedRuleRows {
// "From one of your corrections", "From 7 of your corrections", none below 1.
std::optional<std::string> from(std::int64_t sources);
std::vector<LearnedRuleRow> of(const std::vector<api::LearnedRule>& rules, const LearnedRulesQuestion& question);

inline constexpr std::string_view title = "What Vorn learned";
inline constexpr std::string_view detail = "From your corrections. Every read follows these.";
inline constexpr std::string_view forget = "Forget";
inline constexpr std::string_view forgetting = "Forgetting";
inline constexpr std::string_view confirmMessage = "Vorn stops following this and won't learn it again.";
}  // namespace LearnedRuleRows

}  // namespace vorn::surfaces::settings
