/*
 * Builds a loop row from a commitment row, then clears its grouping fields.
 */
#include "client/response_envelopes.h"

#include "client/envelope_coding.h"

namespace vorn::client {

api::LoopRow narrowToLoopRow(const api::CommitmentRow& row) {
  api::LoopRow loop = api::makeLoopRow(row);
  coding::clearGroupingFields(loop);
  return loop;
}

}  // namespace vorn::client
