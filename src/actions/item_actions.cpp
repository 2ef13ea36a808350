// The frame every item action shares, and closing loops.
#include "actions/item_actions.h"

#include "api/wire/path_segment.h"
#include "runtime/cancellation.h"

namespace vorn::actions {
namespace {

// self and guard are raw pointers into the actions object, so neither may be touched before
// alive() has answered. The action is taken by value: its captures then live in this coroutine's
// frame for as long as it is awaited.
Task<void> runWeak(WeakOwner owner, ItemActions* self, std::function<Task<void>(ItemActions&)> action,
                   const OwnerGuard* guard) {
  if (!owner.alive()) co_return;
  co_await guard->guarded(action(*self));
}

}  // namespace

ItemActions::ItemActions(client::APIClient& client, state::ItemsStore& items, state::RemindersStore& reminders,
                         state::ToastQueue& toasts, Executor& executor,
                         VornClock& clock, const design::CalendarSource& calendars, std::function<bool()> uses24Hour,
                         state::OutboxWatch* outbox)
    : client_(client),
      items_(items),
      reminders_(reminders),
      toasts_(toasts),
      executor_(executor),
      clock_(clock),
      calendars_(calendars),
      uses24Hour_(std::move(uses24Hour)),
      ownOutbox_(outbox ? nullptr : std::make_unique<state::OutboxWatch>(executor, clock)),
      outbox_(outbox ? outbox : ownOutbox_.get()) {
  // The callback keeps the reference, so the calendar source must outlive this object.
  timeZone = [&calendars] { return calendars.currentCalendar().timeZone(); };
}

ItemActions::~ItemActions() {
  // The guard goes first, so that weak toast actions find no owner while the rest is taken down.
  // The waiters move to a local, so nothing they wake can change the list being walked.
  guard_.reset();
  auto waiters = std::move(sendWaiters_);
  for (auto& waiter : waiters) waiter.finish();
}

// A message still in its hold does not count as work; one being sent does, even when no id is
// busy.
bool ItemActions::isWorking() const {
  if (!busy->empty()) return true;
  for (const auto& [id, record] : outgoing.get()) {
    if (record.phase == Outgoing::Phase::sending) return true;
  }
  return false;
}

std::optional<std::string> ItemActions::loopPath(const std::string& id, std::string_view action) {
  auto segment = api::encodePathSegment(id);
  if (!segment) return std::nullopt;
  std::string path = "/loops/" + *segment;
  if (!action.empty()) {
    path += '/';
    path += action;
  }
  return path;
}

state::ToastQueue::Action ItemActions::weakAction(std::function<Task<void>(ItemActions&)> action) {
  return [owner = guard_.weak(), self = this, action = std::move(action), guard = &guard_]() {
    return runWeak(owner, self, action, guard);
  };
}

Task<void> ItemActions::postLoop(const std::string& id, std::string_view action) {
  auto path = loopPath(id, action);
  // An id that makes no path is thrown like a service error, so closing rolls the row back the
  // same way.
  if (!path) throw client::VornClientError::invalidResponse();
  co_await client_.post(*path);
}

// All or nothing: with b busy, a call for a and b is ignored and a is not taken either. Nothing is
// awaited between the check and the taking, so on the main thread two actions cannot both get an
// id.
Task<ItemActions::Result> ItemActions::once(std::vector<std::string> ids, Body body) {
  if (ids.empty()) co_return Result::ignored();
  for (const auto& id : ids) {
    if (busy->contains(id)) co_return Result::ignored();
  }
  std::set<std::string> taken = busy.get();
  taken.insert(ids.begin(), ids.end());
  busy = std::move(taken);
  Result result;
  try {
    result = co_await body();
  } catch (const CancelledError&) {
    // The ids must be released before the cancellation goes on up, or later actions on them would
    // be ignored.
    std::set<std::string> left = busy.get();
    for (const auto& id : ids) left.erase(id);
    busy = std::move(left);
    throw;
  }
  // busy is read afresh because other actions may have taken or released ids during the await;
  // writing back the earlier set would undo their changes.
  std::set<std::string> left = busy.get();
  for (const auto& id : ids) left.erase(id);
  busy = std::move(left);
  co_return result;
}

ItemActions::Result ItemActions::failed(std::exception_ptr error) {
  auto clientError = client::VornClientError::from(error);
  onError(clientError);
  toasts_.show(state::ToastQueue::Tone::error, "That didn't go through", {.detail = clientError.friendlyMessage(), .seconds = 7.0});
  return Result::failed(clientError);
}

// Closes the rows locally at once, then posts them one by one. With three rows and the second
// refused, the first stays closed, the second and third get their snapshots back, and the reload
// fetches what the service now holds. then runs only after every row was accepted.
Task<ItemActions::Result> ItemActions::closing(Rows rows, std::string reason, std::string path, Step each, Then then) {
  // All snapshots come before the first hide, so each shows its row as it was before this action
  // touched the store.
  std::vector<state::ItemsStore::ItemSnapshot> snapshots;
  snapshots.reserve(rows.size());
  for (const auto& row : rows) snapshots.push_back(items_.snapshot(row.id));
  for (const auto& row : rows) {
    items_.hide(row.id);
    items_.markClosed(row.id, "user", reason);
  }
  Rows accepted;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    std::exception_ptr error;
    try {
      co_await postLoop(rows[i].id, path);
    } catch (const CancelledError&) {
      throw;
    } catch (...) {
      error = std::current_exception();
    }
    if (error) {
      for (std::size_t k = i; k < rows.size(); ++k) items_.restore(snapshots[k]);
      if (!accepted.empty()) items_.reload();
      co_return failed(error);
    }
    accepted.push_back(rows[i]);
    // Runs once the service has closed this row and before the next row is posted.
    if (each) co_await each(rows[i]);
  }
  items_.reload();
  if (then) then(accepted);
  co_return Result::done();
}

// Best effort: the loops are already closed, so a row without a path or with a refused post is
// passed over and the next one still gets its reason.
Task<void> ItemActions::dismissReasons(Rows rows, std::string reason) {
  for (const auto& row : rows) {
    auto path = loopPath(row.id, "dismiss-reason");
    if (!path) continue;
    try {
      api::DismissReasonBody body{api::DismissReasonBody::Reason(reason)};
      co_await client_.post(*path, body);
    } catch (const CancelledError&) {
      throw;
    } catch (...) {
    }
  }
}

Task<ItemActions::Result> ItemActions::done(Rows rows, std::string name) {
  std::vector<std::string> ids;
  for (const auto& row : rows) ids.push_back(row.id);
  // The lambda is no coroutine; it returns closing's task, which holds its own copies of the
  // arguments.
  Body body = [this, rows, name]() {
    return closing(rows, "You marked it done.", "done", {}, [this, name](const Rows& accepted) {
      // accepted belongs to closing's frame, while undo may be pressed long after that is gone,
      // hence the copy.
      Rows handed = accepted;
      toasts_.show(state::ToastQueue::Tone::done, "Marked done",
                   {.detail = name,
                    .seconds = 5.0,
                    .undo = weakAction([handed](ItemActions& self) { return self.undoClose(handed); })});
    });
  };
  co_return co_await once(std::move(ids), std::move(body));
}

Task<ItemActions::Result> ItemActions::notNeeded(Rows rows, std::string name) {
  std::vector<std::string> ids;
  for (const auto& row : rows) ids.push_back(row.id);
  Body body = [this, rows, name]() {
    return closing(rows, "Not needed.", "dismiss", {}, [this, name](const Rows& accepted) {
      Rows handed = accepted;
      // The dismissal is posted without a reason; one follows only when the user picks a choice in
      // the toast, for the same rows.
      auto reason = [this, handed](std::string why) {
        return weakAction([handed, why](ItemActions& self) { return self.dismissReasons(handed, why); });
      };
      toasts_.show(state::ToastQueue::Tone::done, "Not needed",
                   {.detail = name,
                    .seconds = 8.0,
                    .undo = weakAction([handed](ItemActions& self) { return self.undoClose(handed); }),
                    .choices = {{0, "No longer needed", reason("not_needed")}, {1, "Vorn got it wrong", reason("wrong")}}});
    });
  };
  co_return co_await once(std::move(ids), std::move(body));
}

// Uses the same dismiss path as notNeeded, but the reason is known already, so it is sent right
// after each row closes and the toast offers no choices.
Task<ItemActions::Result> ItemActions::wrong(Rows rows) {
  std::vector<std::string> ids;
  for (const auto& row : rows) ids.push_back(row.id);
  Body body = [this, rows]() {
    return closing(
        rows, "Vorn got it wrong.", "dismiss",
        [this](const api::CommitmentRow& row) { return dismissReasons({row}, "wrong"); },
        [this](const Rows& accepted) {
          Rows handed = accepted;
          toasts_.show(state::ToastQueue::Tone::done, "Taken off your list",
                       {.detail = "Vorn learns from this",
                        .seconds = 5.0,
                        .undo = weakAction([handed](ItemActions& self) { return self.undoClose(handed); })});
        });
  };
  co_return co_await once(std::move(ids), std::move(body));
}

Task<ItemActions::Result> ItemActions::notMine(Rows rows) {
  std::vector<std::string> ids;
  for (const auto& row : rows) ids.push_back(row.id);
  Body body = [this, rows]() { return notMineBody(rows); };
  co_return co_await once(std::move(ids), std::move(body));
}

// Like closing, but the rows are only hidden, not marked closed, each post carries a correction,
// and the toast offers no undo.
Task<ItemActions::Result> ItemActions::notMineBody(Rows rows) {
    std::vector<state::ItemsStore::ItemSnapshot> snapshots;
    for (const auto& row : rows) snapshots.push_back(items_.snapshot(row.id));
    for (const auto& row : rows) items_.hide(row.id);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      std::exception_ptr error;
      try {
        auto path = loopPath(rows[i].id, "correct");
        // Thrown inside the try, so it takes the same rollback as a refused post.
        if (!path) throw client::VornClientError::invalidResponse();
        api::CorrectLoopBody correction{"not_mine", std::nullopt};
        co_await client_.post(*path, correction);
      } catch (const CancelledError&) {
        throw;
      } catch (...) {
        error = std::current_exception();
      }
      if (error) {
        for (std::size_t k = i; k < rows.size(); ++k) items_.restore(snapshots[k]);
        // At i = 0 the service accepted nothing, and the restored snapshots are enough.
        if (i > 0) items_.reload();
        co_return failed(error);
      }
    }
    items_.reload();
    toasts_.show(state::ToastQueue::Tone::done, "Taken off your list", {.detail = "Vorn learns from this", .seconds = 2.6});
    co_return Result::done();
}

}  // namespace vorn::actions
