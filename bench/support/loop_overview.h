#pragma once
// The loops overview the list benches load: `rows` loops in the app's order of owners and scores,
// one of them (changedRow) retitled so that two bodies differ by a single row; appOverview's rows
// are as the service sends them (a due time in the next days, the reason, why now, attention
// reasons, a status line and the two messages the loop came from).
#include <cstdint>
#include <string>
#include <vector>

#include "state/items/loop_rows.h"

namespace vorn::bench {

inline api::CommitmentRow overviewRow(int i, int changedRow) {
  auto row = testing::loopRow("loop-" + std::to_string(i), i % 3 == 0 ? "them" : "you");
  row.title = "Send the signed lease to the agent";
  if (i == changedRow) row.title += " today";
  row.chatName = "Ana Lima";
  row.attentionScore = (i * 37) % 101;
  if (i % 7 == 0) row.importance = api::Importance("high");
  return row;
}

inline std::string overview(int rows, int changedRow) {
  std::vector<api::CommitmentRow> list;
  for (int i = 0; i < rows; ++i) list.push_back(overviewRow(i, changedRow));
  return testing::overviewBody(list);
}

inline api::CommitmentRow appRow(int i, int changedRow) {
  constexpr std::int64_t morning = 1767603600000;  // 2026-01-05 09:00 UTC, the manual clock's start
  auto row = overviewRow(i, changedRow);
  row.targetAt = morning + std::int64_t(i % 240) * 3600000;
  row.reason = "Ana asked for the signed lease before the viewing on Friday";
  row.whyNowText = "Due tomorrow morning";
  row.whyNow = std::vector<std::string>{"due soon", "asked twice"};
  row.attentionReasons = std::vector<std::string>{"a deadline", "a direct ask"};
  row.statusLine = "Waiting on your reply since Monday";
  for (int e = 0; e < 2; ++e) {
    api::LoopEvidence evidence;
    evidence.eventId = "event-" + std::to_string(i) + "-" + std::to_string(e);
    evidence.sender = e == 0 ? "Ana Lima" : "You";
    evidence.source = "whatsapp";
    evidence.text = e == 0 ? "Could you send me the signed lease before Friday's viewing? The agent needs it."
                           : "Sure, I will send it over tomorrow morning.";
    evidence.timestamp = morning - std::int64_t(i % 50) * 3600000 - e * 600000;
    row.evidence.push_back(std::move(evidence));
  }
  return row;
}

inline std::string appOverview(int rows, int changedRow) {
  std::vector<api::CommitmentRow> list;
  for (int i = 0; i < rows; ++i) list.push_back(appRow(i, changedRow));
  return testing::overviewBody(list);
}

}  // namespace vorn::bench
