#pragma once
// The client's one model of loops: the overview as the service sent it, the lists the panel
// shows (yours, waiting, handled today), and the local hidden map through which item actions
// make a loop vanish before the service confirms. Main thread; with a pool, the overview is
// decoded on a pool thread (thousands of loops take tens of milliseconds) and handed back.
//
//   ItemsStore items(client, executor, clock, calendars, &pool);
//   co_await items.reloader().run();          // first load
//   auto undo = items.snapshot(id);           // before an optimistic change
//   items.hide(id); items.markClosed(id, "user", "You marked it done.");
//   items.restore(undo);                      // the service refused
//
// Every time is the injected clock's. Assignments notify only on change.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "api/wire/loops.h"
#include "client/api_client.h"
#include "client/event_stream.h"
#include "design/calendar_source.h"
#include "runtime/clock.h"
#include "runtime/observable.h"
#include "runtime/owner_guard.h"
#include "runtime/reloader.h"
#include "runtime/thread_pool.h"
#include "state/root/load_phase.h"

namespace vorn::state {

class ItemsStore {
 public:
  using Time = std::chrono::system_clock::time_point;
  using Rows = std::vector<api::CommitmentRow>;
  using Hidden = std::map<std::string, Time>;

  // A hidden entry lasts at most this long.
  static constexpr std::chrono::seconds hiddenLifetime{600};

  struct ItemSnapshot {
    std::string id;
    std::optional<api::CommitmentRow> row;
    std::optional<Time> hiddenAt;
    std::int64_t generation = 0;
    bool operator==(const ItemSnapshot&) const = default;
  };

  // pool: where the overview is decoded; none: on the executor.
  ItemsStore(client::APIClient& client, Executor& executor, VornClock& clock, const design::CalendarSource& calendars,
             ThreadPool* pool = nullptr);
  ItemsStore(const ItemsStore&) = delete;
  ItemsStore& operator=(const ItemsStore&) = delete;
  ~ItemsStore();

  Observable<LoadPhase> phase{LoadPhase::idle()};
  Observable<Rows> all;
  Observable<Hidden> hidden;
  Observable<Rows> yours;
  Observable<Rows> waiting;
  Observable<Rows> handledToday;
  Observable<std::optional<Time>> lastLoaded;

  const std::optional<std::string>& accountFilter() const { return accountFilter_.get(); }
  Observable<std::optional<std::string>>& accountFilterObservable() { return accountFilter_; }
  void setAccountFilter(std::optional<std::string> filter);

  std::int64_t generation() const { return generation_; }
  // Created on first use; its work holds the store weakly.
  Reloader& reloader();
  // Asks the reloader for a pass.
  void reload() { reloader().kick(); }

  std::optional<api::CommitmentRow> item(const std::string& id) const;
  Rows openParts(const std::vector<api::LoopPart>& parts) const;
  Rows parts(const api::CommitmentRow& row) const;
  ItemSnapshot snapshot(const std::string& id) const;
  // A row of yours, waiting or handledToday, by its address: a stamp that changes every time
  // the store writes that row (equal stamps, the same row); 0 for a row outside those lists.
  std::uint64_t revision(const api::CommitmentRow& row) const;

  void hide(const std::string& id);
  void unhide(const std::string& id);
  void markClosed(const std::string& id, const std::string& actor, const std::string& reason);
  template <class F>
  void update(const std::string& id, F&& change) {
    auto found = index_.find(id);
    if (found == index_.end()) return;
    editRow(found->second, [&](api::CommitmentRow& row) {
      const api::CommitmentRow before = row;
      change(row);
      return !(row == before);
    });
  }
  void restore(const ItemSnapshot& snapshot);
  void refreshIfStale(double maxAgeSeconds);
  void expireHidden();
  void handle(const client::VornEvent& event);

 private:
  struct Stamped;
  Task<void> fetch();
  // The decoded lists, in order; a row equal to the one of its id in all keeps that row.
  void replace(std::vector<Rows*> lists);
  void recompute();
  // Edits all[at] in place (all notifies) and recomputes. The row gets a new stamp only when the
  // edit says it changed it, so an edit that leaves it equal leaves the derived lists silent.
  void editRow(std::size_t at, const std::function<bool(api::CommitmentRow&)>& edit);
  // target's rows become picked (rows of all): a row the list holds already keeps its place
  // or is moved, only rows with a new stamp are copied.
  void assign(Stamped& target, const std::vector<const api::CommitmentRow*>& picked);
  bool young(Time hiddenAt, Time now) const { return now - hiddenAt < hiddenLifetime; }

  client::APIClient& client_;
  Executor& executor_;
  VornClock& clock_;
  const design::CalendarSource& calendars_;
  ThreadPool* pool_;
  Observable<std::optional<std::string>> accountFilter_;
  std::unordered_map<std::string, std::size_t> index_;  // id -> position in all (first wins)
  std::int64_t generation_ = 0;
  // Beside all, yours, waiting and handledToday, each row's stamp; a list written from outside
  // the store gets new stamps for all its rows. A listed row carries the stamp of its row in
  // all, so equal stamps are equal rows and the lists compare stamps, not rows.
  struct Stamped {
    Observable<Rows>* list;
    std::vector<std::uint64_t> stamps;
    bool stamped = false;  // the list's next change is the store's own, stamped as written
    Connection watch;      // connected first, so it hears each change before anyone else
  };
  Stamped allStamps_{&all, {}, false, {}};
  Stamped stamps_[3]{{&yours, {}, false, {}}, {&waiting, {}, false, {}}, {&handledToday, {}, false, {}}};
  std::uint64_t stamp_ = 0;
  OwnerGuard guard_;
  std::optional<Reloader> reloader_;
};

}  // namespace vorn::state
