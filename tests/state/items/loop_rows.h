/*
 * Builds open loop rows with fixed defaults and encodes lists of them into the JSON text of an
 * overview, so a test only has to choose ids and owners.
 */
#pragma once
// Small loop rows and overview bodies for the store and action tests.

#include <string>
#include <vector>

#include "api/wire/loops.h"

namespace vorn::testing {

inline api::CommitmentRow loopRow(std::string id, std::string owner = "you") {
  api::CommitmentRow row;
  row.id = std::move(id);
  row.title = "Loop " + row.id;
  row.status = "open";
  row.lifecycleState = "open";
  row.intent = "follow_up";
  row.source = "whatsapp";
  row.timing.state = "fresh";
  // An empty owner leaves the field unset, which is not the same as leaving out the argument: that
  // gives "you".
  if (!owner.empty()) row.owner = api::LoopOwner(owner);
  return row;
}

inline std::string overviewBody(const std::vector<api::CommitmentRow>& yourMoves,
                                const std::vector<api::CommitmentRow>& recentlyClosed = {}) {
  auto list = [](const std::vector<api::CommitmentRow>& rows) {
    std::string text = "[";
    // The comma goes before every row but the first, so no rows give "[]".
    for (std::size_t i = 0; i < rows.size(); ++i) text += (i ? "," : "") + api::encode(rows[i]);
    return text + "]";
  };
  return R"({"sections":{"your_moves":)" + list(yourMoves) + R"(,"recently_closed":)" + list(recentlyClosed) + "}}";
}

}  // namespace vorn::testing
