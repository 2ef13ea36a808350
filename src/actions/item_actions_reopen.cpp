// Reopening loops: the undo of a close and the explicit reopen, both after a state check.
#include <array>

#include "actions/item_actions.h"
#include "runtime/cancellation.h"

namespace vorn::actions {
namespace {

// Reopens loops, either on request or as the undo of a close, and asks the service for their state
// first. loopState sorts a loop into open, closed or unclear by comparing its status and lifecycle
// with this list. reopenGuarded posts only for a closed loop, and both reopen and undoClose go
// through it. Local rows in items_ change only after it has succeeded.
constexpr std::array<std::string_view, 6> closedStatuses = {"done", "resolved", "completed", "cancelled", "superseded",
                                                            "dismissed"};

// The match is exact, including case. "expired" isn't in the list, and loopState tests for it
// separately.
bool isClosedStatus(std::string_view status) {
  for (auto closed : closedStatuses) {
    if (closed == status) return true;
  }
  return false;
}

}  // namespace

// Status and lifecycle must not contradict each other. Status "open" with lifecycle "resolved" is
// unclear, and so is "done" with "open", while "done" with "done" is closed. A status that is
// neither open nor listed is unclear as well.
Task<ItemActions::LoopState> ItemActions::loopState(std::string id) {
  auto path = loopPath(id);
  if (!path) throw client::VornClientError::invalidResponse();
  std::optional<api::LoopRow> row;
  try {
    row = co_await client_.get<api::LoopRow>(*path);
  } catch (const client::VornClientError& error) {
    // A loop the service doesn't find counts as unclear; other errors pass on to the caller.
    if (error.is(client::VornClientError::Kind::http) && error.status() == 404) co_return LoopState::unclear;
    throw;
  }
  if (row->status == "open") {
    bool closedLifecycle = isClosedStatus(row->lifecycleState) || row->lifecycleState == "expired";
    co_return closedLifecycle ? LoopState::unclear : LoopState::open;
  }
  if (isClosedStatus(row->status)) co_return row->lifecycleState == "open" ? LoopState::unclear : LoopState::closed;
  co_return LoopState::unclear;
}

Task<void> ItemActions::reopenGuarded(std::string id) {
  LoopState state = co_await loopState(id);
  if (state == LoopState::open) co_return;
  // Nothing is posted when the state is in doubt. The 409 is made here, so callers handle it like
  // a refusal from the service.
  if (state == LoopState::unclear) throw client::VornClientError::http(409, std::string(uncheckable));
  std::exception_ptr postError;
  try {
    co_await postLoop(id, "reopen");
  } catch (const CancelledError&) {
    throw;
  } catch (...) {
    postError = std::current_exception();
  }
  if (!postError) co_return;
  // A post can take effect even though its reply is lost, so the state is read once more. If the
  // loop is now open the error is dropped, otherwise the error from the post is raised.
  LoopState second = co_await loopState(id);
  if (second == LoopState::open) co_return;
  std::rethrow_exception(postError);
}

Task<ItemActions::Result> ItemActions::reopen(api::CommitmentRow row) {
  std::string id = row.id;
  std::vector<std::string> ids{id};
  Body body = [this, row]() { return reopenBody(row); };
  co_return co_await once(std::move(ids), std::move(body));
}

Task<ItemActions::Result> ItemActions::reopenBody(api::CommitmentRow row) {
    std::exception_ptr error;
    try {
      co_await reopenGuarded(row.id);
    } catch (const CancelledError&) {
      throw;
    } catch (...) {
      error = std::current_exception();
    }
    if (error) co_return failed(error);
    items_.unhide(row.id);
    items_.reload();
    toasts_.show(state::ToastQueue::Tone::done, "Reopened", {.detail = row.title, .seconds = 2.6});
    co_return Result::done();
}

Task<void> ItemActions::undoClose(Rows rows) {
  std::exception_ptr firstError;
  bool cameBack = false;
  for (const auto& row : rows) {
    std::exception_ptr error;
    try {
      co_await reopenGuarded(row.id);
    } catch (const CancelledError&) {
      throw;
    } catch (...) {
      error = std::current_exception();
    }
    if (error) {
      if (!firstError) firstError = error;
      continue;
    }
    // The rows hold the values from before the close. Only these three fields are written back, so
    // other changes to the stored row survive.
    items_.update(row.id, [&](api::CommitmentRow& stored) {
      stored.status = row.status;
      stored.lifecycleState = row.lifecycleState;
      stored.closure = row.closure;
    });
    items_.unhide(row.id);
    cameBack = true;
  }
  // One reload covers all rows that came back, even if others failed.
  if (cameBack) items_.reload();
  if (firstError) failed(firstError);
}

}  // namespace vorn::actions
