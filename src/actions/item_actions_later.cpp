// Putting loops off to a later time, and its undo.
#include <cmath>

#include "actions/item_actions.h"
#include "design/when_formatter.h"
#include "runtime/cancellation.h"

namespace vorn::actions {

// Puts loops off until a chosen moment, or until the one the service answers with when none is
// chosen, and builds the undo for it. Rows are hidden together, then posted one at a time. Each
// success is written to items_ and shown again, while the first failure stops the run. The toast
// carries the rows that were put off, and its undo passes them to undoLater, which clears their
// snooze one by one.
std::string ItemActions::backAt(Time time) const {
  design::WhenFormatter formatter{clock_.wallNow(), calendars_.currentCalendar(), uses24Hour_ && uses24Hour_()};
  return "Back " + formatter.sentence(time);
}

Task<ItemActions::Result> ItemActions::later(Rows rows, std::optional<Time> until) {
  std::vector<std::string> ids;
  for (const auto& row : rows) ids.push_back(row.id);
  // The lambda hands its copies to laterBody by value, so the coroutine owns its rows and doesn't
  // depend on the lambda staying alive.
  Body body = [this, rows, until]() { return laterBody(rows, until); };
  co_return co_await once(std::move(ids), std::move(body));
}

Task<ItemActions::Result> ItemActions::laterBody(Rows rows, std::optional<Time> until) {
    std::vector<state::ItemsStore::ItemSnapshot> snapshots;
    // Every snapshot is taken before the first hide, so restore brings back the visible state. The
    // order matches rows: snapshots[k] belongs to rows[k].
    for (const auto& row : rows) snapshots.push_back(items_.snapshot(row.id));
    for (const auto& row : rows) items_.hide(row.id);
    std::optional<std::int64_t> ms;
    if (until) {
      double seconds = std::chrono::duration<double>(until->time_since_epoch()).count();
      // Rounds because a fraction held as a double can land just below the whole millisecond:
      // 1.005 s times 1000 gives 1004.999..., which a plain cast would cut to 1004.
      ms = static_cast<std::int64_t>(std::llround(seconds * 1000.0));
    }
    Rows snoozed;
    std::int64_t lastUntil = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      std::exception_ptr error;
      std::int64_t snoozedUntil = 0;
      try {
        auto path = loopPath(rows[i].id, "snooze");
        if (!path) throw client::VornClientError::invalidResponse();
        if (ms) {
          api::SnoozeLoopBody body{ms};
          auto reply = co_await client_.post<api::LoopSnoozeResponse>(*path, body);
          snoozedUntil = reply.snoozedUntil;
        } else {
          auto reply = co_await client_.post<api::LoopSnoozeResponse>(*path);
          snoozedUntil = reply.snoozedUntil;
        }
      } catch (const CancelledError&) {
        throw;
      } catch (...) {
        error = std::current_exception();
      }
      if (error) {
        // Rows before i are already put off on the service and keep that state. If the second of
        // three fails, rows 1 and 2 are restored, row 0 stays put off, and the reload runs because
        // snoozed holds it.
        for (std::size_t k = i; k < rows.size(); ++k) items_.restore(snapshots[k]);
        if (!snoozed.empty()) items_.reload();
        co_return failed(error);
      }
      items_.update(rows[i].id, [&](api::CommitmentRow& stored) { stored.snoozedUntil = snoozedUntil; });
      items_.unhide(rows[i].id);
      snoozed.push_back(rows[i]);
      lastUntil = snoozedUntil;
    }
    items_.reload();
    // With several rows the toast names the time from the last reply.
    Time back{std::chrono::duration_cast<Time::duration>(std::chrono::milliseconds(lastUntil))};
    toasts_.show(state::ToastQueue::Tone::later, "Later",
                 {.detail = backAt(back),
                  .seconds = 5.0,
                  .undo = weakAction([snoozed](ItemActions& self) { return self.undoLater(snoozed); })});
    co_return Result::done();
}

// A row that fails doesn't stop the rest. Only the first error is reported, once every row has
// been tried.
Task<void> ItemActions::undoLater(Rows rows) {
  if (rows.empty()) co_return;
  std::exception_ptr firstError;
  bool any = false;
  for (const auto& row : rows) {
    std::exception_ptr error;
    try {
      co_await postLoop(row.id, "unsnooze");
    } catch (const CancelledError&) {
      throw;
    } catch (...) {
      error = std::current_exception();
    }
    if (error) {
      if (!firstError) firstError = error;
      continue;
    }
    items_.update(row.id, [](api::CommitmentRow& stored) { stored.snoozedUntil.reset(); });
    any = true;
  }
  if (any) items_.reload();
  if (firstError) failed(firstError);
}

}  // namespace vorn::actions
