#pragma once
// The loops overview the list benches load: `rows` loops in the app's order of owners and scores,
// one of them (changedRow) retitled so that two bodies differ by a single row.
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

}  // namespace vorn::bench
