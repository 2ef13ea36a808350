/*
 * Keeps the single forget confirmation for the learned rules and builds the rows that reflect it.
 * ask() opens a strip, begin() issues a ticket for the request and finish() applies the outcome if
 * the ticket still matches. The rows read the open rule and the working flag from that shared
 * question.
 */
#include "surfaces/settings/learned_rules_section.h"

#include <algorithm>

namespace vorn::surfaces::settings {

void LearnedRulesQuestion::ask(std::string id) {
  asking_ = std::move(id);
  failure_.reset();
  if (!working_) ++question_;
}

void LearnedRulesQuestion::endAsking() {
  asking_.reset();
  failure_.reset();
  working_ = false;
  // Raising the number makes a running forget's ticket stale, so its outcome is ignored after a
  // cancel.
  ++question_;
}

std::optional<LearnedRulesQuestion::Ticket> LearnedRulesQuestion::begin() {
  if (!asking_ || working_) return std::nullopt;
  working_ = true;
  failure_.reset();
  return Ticket{question_};
}

void LearnedRulesQuestion::finish(Ticket ticket, std::optional<std::string> failure) {
  if (ticket.question != question_) return;
  if (!failure) {
    endAsking();
    return;
  }
  // The strip stays open with the failure, and begin() can run again.
  working_ = false;
  failure_ = std::move(failure);
}

void LearnedRulesQuestion::rulesChanged(const std::vector<api::LearnedRule>& rules) {
  if (!asking_) return;
  const bool listed = std::any_of(rules.begin(), rules.end(), [&](const auto& rule) { return rule.id == *asking_; });
  // While a forget runs, its rule may leave the list before the outcome arrives; finish() then
  // closes the strip.
  if (!listed && !working_) endAsking();
}

std::optional<std::string> LearnedRuleRows::from(std::int64_t sources) {
  if (sources < 1) return std::nullopt;
  if (sources == 1) return std::string("From one of your corrections");
  return "From " + std::to_string(sources) + " of your corrections";
}

std::vector<LearnedRuleRow> LearnedRuleRows::of(const std::vector<api::LearnedRule>& rules,
                                                const LearnedRulesQuestion& question) {
  std::vector<LearnedRuleRow> rows;
  rows.reserve(rules.size());
  for (const auto& rule : rules) {
    LearnedRuleRow row;
    row.id = rule.id;
    row.text = rule.text;
    row.count = from(rule.sources);
    row.divider = !rows.empty();
    const bool open = question.asking() == rule.id;
    row.showsConfirm = open;
    row.showsForget = !open;
    // One running forget disables the button on every row.
    row.forgetEnabled = !question.working();
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace vorn::surfaces::settings
