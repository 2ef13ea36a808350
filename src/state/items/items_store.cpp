/*
 * Holds the merged list of loop rows and derives the yours, waiting and handled lists from it. A
 * load runs through the reloader into fetch, then replace merges the sections into all, and
 * recompute picks rows that assign writes to the derived lists. Local edits and hiding end in the
 * same recompute. Every written row takes the next number of one growing counter, and the lists
 * compare these stamps instead of whole rows. Store code that writes a list must set its stamped
 * flag first, or the list's observer renumbers all its rows.
 */
#include "state/items/items_store.h"

#include <algorithm>
#include <functional>
#include <unordered_set>
#include <utility>

#include "client/records/envelopes.h"
#include "client/vorn_client_error.h"
#include "state/items/item_rules.h"

namespace vorn::state {
namespace {

using Row = api::CommitmentRow;

std::int64_t epochMillis(ItemsStore::Time time) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

}  // namespace

ItemsStore::ItemsStore(client::APIClient& client, Executor& executor, VornClock& clock,
                       const design::CalendarSource& calendars, ThreadPool* pool)
    : client_(client), executor_(executor), clock_(clock), calendars_(calendars), pool_(pool) {
  // The observers keep references to the Stamped members, which works because the store can be
  // neither copied nor assigned.
  auto watch = [this](Stamped& stamped) {
    stamped.watch = stamped.list->observe([this, &stamped](const Rows& rows) {
      // The flag serves one change: the store's own write uses it up and keeps its stamps, while a
      // write from elsewhere falls through and gets new ones.
      if (std::exchange(stamped.stamped, false)) return;
      stamped.stamps.resize(rows.size());
      for (auto& stamp : stamped.stamps) stamp = ++stamp_;
    });
  };
  watch(allStamps_);
  for (auto& stamped : stamps_) watch(stamped);
}

// at must be a valid position in all. When edit returns false the stamp stays, and recompute then
// finds nothing to write for that row.
void ItemsStore::editRow(std::size_t at, const std::function<bool(api::CommitmentRow&)>& edit) {
  allStamps_.stamped = true;
  all.modify([&](Rows& rows) {
    if (edit(rows[at]) && at < allStamps_.stamps.size()) allStamps_.stamps[at] = ++stamp_;
  });
  recompute();
}

// Dropped before any member is destroyed, so work bound through the guard cannot reach a store
// that is half gone.
ItemsStore::~ItemsStore() { guard_.reset(); }

Reloader& ItemsStore::reloader() {
  if (!reloader_) reloader_.emplace(executor_, clock_, guard_.bindTask([this] { return fetch(); }));
  return *reloader_;
}

void ItemsStore::setAccountFilter(std::optional<std::string> filter) {
  if (accountFilter_.get() == filter) return;
  accountFilter_ = std::move(filter);
  recompute();
}

std::optional<api::CommitmentRow> ItemsStore::item(const std::string& id) const {
  auto found = index_.find(id);
  if (found == index_.end()) return std::nullopt;
  // Returns a copy. The position is valid because index_ is rebuilt whenever replace changes the
  // ids or their order.
  return all.get()[found->second];
}

// Looks at the row as held here as well as at part.done, so a part closed locally drops out before
// the service reports it.
ItemsStore::Rows ItemsStore::openParts(const std::vector<api::LoopPart>& parts) const {
  Rows rows;
  for (const auto& part : parts) {
    if (part.done) continue;
    auto found = index_.find(part.id);
    if (found == index_.end()) continue;
    const auto& row = all.get()[found->second];
    if (ItemRules::isOpen(row)) rows.push_back(row);
  }
  return rows;
}

// The row itself comes first. A lead A whose subItems are A, B and a closed C gives A, B.
ItemsStore::Rows ItemsStore::parts(const api::CommitmentRow& row) const {
  Rows rows{row};
  if (row.bundleLead && row.subItems && !row.subItems->empty()) {
    for (auto& part : openParts(*row.subItems)) {
      if (part.id != row.id) rows.push_back(std::move(part));
    }
  }
  return rows;
}

ItemsStore::ItemSnapshot ItemsStore::snapshot(const std::string& id) const {
  ItemSnapshot snapshot{id, item(id), std::nullopt, generation_};
  if (auto found = hidden->find(id); found != hidden->end()) snapshot.hiddenAt = found->second;
  return snapshot;
}

// Goes by address, so a copy of a listed row gives 0.
std::uint64_t ItemsStore::revision(const api::CommitmentRow& row) const {
  // std::less orders pointers into different arrays consistently, which the built-in operator does
  // not promise.
  const std::less<const api::CommitmentRow*> before;
  for (const auto& stamped : stamps_) {
    const Rows& rows = stamped.list->get();
    const auto& stamps = stamped.stamps;
    if (rows.empty() || before(&row, rows.data()) || !before(&row, rows.data() + rows.size())) continue;
    const auto at = static_cast<std::size_t>(&row - rows.data());
    return at < stamps.size() ? stamps[at] : 0;
  }
  return 0;
}

// Hiding again restarts the entry's lifetime. Hidden ids leave yours and waiting, but the handled
// list does not consult the map.
void ItemsStore::hide(const std::string& id) {
  Time now = clock_.wallNow();
  hidden.modify([&](Hidden& map) { map[id] = now; });
  recompute();
}

void ItemsStore::unhide(const std::string& id) {
  if (!hidden->contains(id)) return;
  hidden.modify([&](Hidden& map) { map.erase(id); });
  recompute();
}

// Setting the closure time as well as the states lets the row enter the handled list at once. An
// unknown id changes nothing.
void ItemsStore::markClosed(const std::string& id, const std::string& actor, const std::string& reason) {
  std::int64_t now = epochMillis(clock_.wallNow());
  update(id, [&](api::CommitmentRow& row) {
    row.status = "done";
    row.lifecycleState = "completed";
    row.closure = api::LoopClosure{actor, true, now, {}, reason};
  });
}

// The hidden entry is put back in every case, the row only if no reload has changed all since the
// snapshot. With a snapshot from generation 4 and the store now at 5, the newer row stays.
void ItemsStore::restore(const ItemSnapshot& snapshot) {
  Hidden next = hidden.get();
  if (snapshot.hiddenAt) {
    next[snapshot.id] = *snapshot.hiddenAt;
  } else {
    next.erase(snapshot.id);
  }
  hidden = std::move(next);
  if (generation_ == snapshot.generation && snapshot.row) {
    if (auto found = index_.find(snapshot.id); found != index_.end()) {
      editRow(found->second, [&](api::CommitmentRow& row) {
        if (row == *snapshot.row) return false;
        row = *snapshot.row;
        return true;
      });
      // editRow has already recomputed, with the restored hidden map in place.
      return;
    }
  }
  recompute();
}

// Reloads when nothing has loaded yet. With a limit of 60, an age of 59.9 seconds returns and 60
// reloads.
void ItemsStore::refreshIfStale(double maxAgeSeconds) {
  if (lastLoaded.get()) {
    std::chrono::duration<double> age = clock_.wallNow() - *lastLoaded.get();
    if (age.count() < maxAgeSeconds) return;
  }
  reload();
}

void ItemsStore::expireHidden() {
  Time now = clock_.wallNow();
  Hidden next;
  for (const auto& [id, at] : hidden.get()) {
    // An entry 599 seconds old stays and one of 600 goes.
    if (young(at, now)) next.emplace(id, at);
  }
  // next holds nothing but entries of the old map, so equal sizes mean equal maps and observers
  // need not hear of it.
  if (next.size() == hidden->size()) return;
  hidden = std::move(next);
  recompute();
}

void ItemsStore::handle(const client::VornEvent& event) {
  using Case = client::VornTopic::Case;
  switch (event.topic.value()) {
    case Case::loop:
    case Case::readiness:
      reload();
      break;
    case Case::assistant:
      // Other assistant events leave the list as it is.
      if (event.eventType == "settled") reload();
      break;
    default:
      break;
  }
}

Task<void> ItemsStore::fetch() {
  // Loading is shown just while there are no rows, so a refresh of a filled list does not replace
  // it with a loading state.
  if (all->empty() && phase->kind != LoadPhase::Kind::loading) phase = LoadPhase::loading();
  try {
    using Overview = client::CommitmentsOverviewResponse;
    std::string body = co_await client_.send(client::APIRequest::get("/commitments/overview"));
    Overview overview;
    if (pool_) {
      // The closure owns the body and touches no member of the store, so decoding on the pool
      // thread shares no state with it.
      auto decode = [body = std::move(body)] { return VornJSON::decode<Overview>(body); };
      overview = co_await pool_->run(std::move(decode));
    } else {
      overview = VornJSON::decode<Overview>(body);
    }
    auto& sections = overview.sections;
    // The order matters: when an id occurs in several sections, the earliest one supplies the row.
    replace({&sections.yourMoves, &sections.waitingOnOthers, &sections.sharedCoordination, &sections.needsReview,
             &sections.recentlyClosed});
    // What replace left (the rows equal to the ones kept) is freed off this thread.
    if (pool_) pool_->submit([spent = std::make_shared<Overview>(std::move(overview))] { spent->sections = {}; });
    phase = LoadPhase::loaded();
    lastLoaded = clock_.wallNow();
  } catch (const CancelledError&) {
    // Passed on so that a cancelled pass is not shown as a failed load.
    throw;
  } catch (...) {
    // A failed request or decode leaves the rows and lastLoaded as they were, so the next
    // staleness check still goes by the last success.
    phase = LoadPhase::failed(client::VornClientError::from(std::current_exception()));
  }
}

void ItemsStore::replace(std::vector<Rows*> lists) {
  // First of each id, in order; the ids stay in their rows, which do not move until the merge.
  std::vector<Row*> unique;
  std::size_t total = 0;
  for (const Rows* list : lists) total += list->size();
  unique.reserve(total);
  std::unordered_set<std::string_view> seen;
  seen.reserve(total);
  for (Rows* list : lists) {
    for (auto& row : *list) {
      if (seen.insert(row.id).second) unique.push_back(&row);
    }
  }
  Time now = clock_.wallNow();
  Hidden next;
  for (const auto& [id, at] : hidden.get()) {
    // A hidden entry ends when the service no longer lists its id or its lifetime is over. This
    // has to run before the merge, while the views in seen still point at unmoved ids.
    if (seen.contains(id) && young(at, now)) next.emplace(id, at);
  }
  hidden = std::move(next);

  // The same ids in the same order (the common reload): only the rows that differ are written,
  // in place. Otherwise a new list, into which each row equal to its old one is moved.
  const Rows& current = all.get();
  bool sameIds = current.size() == unique.size();
  for (std::size_t i = 0; sameIds && i < unique.size(); ++i) sameIds = current[i].id == unique[i]->id;
  if (sameIds) {
    std::vector<std::size_t> differ;
    for (std::size_t i = 0; i < unique.size(); ++i) {
      if (!(current[i] == *unique[i])) differ.push_back(i);
    }
    if (!differ.empty()) {
      // Numbered before the write, so observers of all already find the new stamps.
      for (std::size_t i : differ) allStamps_.stamps[i] = ++stamp_;
      allStamps_.stamped = true;
      all.modify([&](Rows& rows) {
        for (std::size_t i : differ) rows[i] = std::move(*unique[i]);
      });
      // An identical reload does not get here, so snapshots taken before it can still restore
      // their row.
      ++generation_;
    }
  } else {
    Rows rows;
    rows.reserve(unique.size());
    std::vector<std::uint64_t> stamps;
    stamps.reserve(unique.size());
    allStamps_.stamped = true;
    all.modify([&](Rows& old) {
      for (Row* row : unique) {
        auto found = index_.find(row->id);
        // index_ still describes the old list here, which is why it is rebuilt after the loop. Ids
        // in unique do not repeat, so no old row is looked at again once it has been moved out.
        if (found != index_.end() && found->second < old.size() && old[found->second] == *row) {
          rows.push_back(std::move(old[found->second]));
          stamps.push_back(allStamps_.stamps[found->second]);
        } else {
          rows.push_back(std::move(*row));
          // With old rows A (stamp 1) and B (stamp 2), an incoming unchanged B and a new C give B
          // with 2 and C with 3.
          stamps.push_back(++stamp_);
        }
      }
      old = std::move(rows);
      allStamps_.stamps = std::move(stamps);
      index_.clear();
      index_.reserve(old.size());
      for (std::size_t i = 0; i < old.size(); ++i) index_.emplace(old[i].id, i);
    });
    ++generation_;
  }
  recompute();
}

void ItemsStore::recompute() {
  Time now = clock_.wallNow();
  const Rows& rows = all.get();

  const auto& filter = accountFilter_.get();
  // A row that names no account is in scope under every filter.
  auto inScope = [&](const Row& row) { return !filter || !row.accountId || *row.accountId == *filter; };

  std::unordered_set<std::string_view> leadBundles;
  for (const auto& row : rows) {
    // Only an open lead in scope folds its bundle. Once the lead closes, its open parts appear on
    // their own.
    if (inScope(row) && row.bundleLead && ItemRules::isOpen(row) && row.bundleId) leadBundles.insert(*row.bundleId);
  }
  std::vector<const Row*> folded;
  folded.reserve(rows.size());
  for (const auto& row : rows) {
    if (!inScope(row)) continue;
    // Hiding is not considered here, so a hidden lead takes its open parts out of view with it.
    // Closed parts are not folded and can reach the handled list.
    bool foldedPart = row.bundleId && !row.bundleLead && ItemRules::isOpen(row) && leadBundles.contains(*row.bundleId);
    if (!foldedPart) folded.push_back(&row);
  }
  std::vector<const Row*> mine;
  std::vector<const Row*> theirs;
  const Hidden& hiddenNow = hidden.get();
  for (const Row* row : folded) {
    if (hiddenNow.contains(row->id) || !ItemRules::isOpen(*row) || row->intent == "reminder") continue;
    (row->owner && row->owner->rawValue() == "them" ? theirs : mine).push_back(row);
  }
  // Handled today: closed rows (reminders aside) since the day's start, newest first.
  const std::int64_t dayStart = epochMillis(calendars_.currentCalendar().startOfDay(now));
  // Zero for a row without a closure, which puts it before the day's start.
  auto closedAt = [](const Row* row) { return row->closure ? row->closure->createdAt : std::int64_t(0); };
  std::vector<const Row*> handled;
  for (const Row* row : folded) {
    if (!ItemRules::isOpen(*row) && row->intent != "reminder" && closedAt(row) >= dayStart) handled.push_back(row);
  }
  std::stable_sort(handled.begin(), handled.end(),
                   [&](const Row* a, const Row* b) { return closedAt(a) > closedAt(b); });

  // The positions follow the order of stamps_: yours, waiting, handled today.
  assign(stamps_[0], mine);
  assign(stamps_[1], theirs);
  assign(stamps_[2], handled);
}

// Written only when different, compared by stamp. A list of the same rows, one or a few of them
// written (the common reload), is edited in place: only those rows are copied. A list whose rows
// moved, came or went is made again, each row it held moved into it, only new rows copied. The
// stamps are set before the list's observers hear of it.
void ItemsStore::assign(Stamped& target, const std::vector<const Row*>& picked) {
  const Rows& source = all.get();
  const auto& sourceStamps = allStamps_.stamps;
  // Works by pointer distance, so picked must point into all, and all must not change between the
  // picking and this call.
  auto stampOf = [&](const Row* row) { return sourceStamps[static_cast<std::size_t>(row - source.data())]; };
  auto& list = *target.list;
  auto& stamps = target.stamps;
  std::vector<std::size_t> differ;
  if (stamps.size() == picked.size()) {
    for (std::size_t i = 0; i < picked.size(); ++i) {
      if (stamps[i] != stampOf(picked[i])) differ.push_back(i);
    }
    // Same stamps in the same places mean the same rows, so the list is not touched and its
    // observers stay quiet.
    if (differ.empty()) return;
    // A row the list holds elsewhere has moved, and the position it left differs too.
    std::unordered_set<std::uint64_t> left;
    for (std::size_t i : differ) left.insert(stamps[i]);
    // Stamps 5, 6 becoming 6, 5 is a move and goes to the rebuild below. Stamps 5, 6 becoming 5, 9
    // is an edit that copies position 1 alone.
    const bool moved = std::any_of(differ.begin(), differ.end(),
                                   [&](std::size_t i) { return left.contains(stampOf(picked[i])); });
    if (!moved) {
      target.stamped = true;
      list.modify([&](Rows& edited) {
        for (std::size_t i : differ) {
          edited[i] = *picked[i];
          stamps[i] = stampOf(picked[i]);
        }
      });
      return;
    }
  }
  // Maps each stamp to its old position, so a row that only moved is found without comparing
  // contents.
  std::unordered_map<std::uint64_t, std::size_t> held;
  held.reserve(stamps.size());
  for (std::size_t i = 0; i < stamps.size(); ++i) held.emplace(stamps[i], i);
  Rows rows;
  rows.reserve(picked.size());
  std::vector<std::uint64_t> next;
  next.reserve(picked.size());
  target.stamped = true;
  list.modify([&](Rows& edited) {
    for (const Row* row : picked) {
      const auto stamp = stampOf(row);
      auto found = held.find(stamp);
      if (found != held.end() && found->second < edited.size()) {
        // Moving is possible because the old list is replaced right after the loop, and a picked
        // row occurs once, so its old place is used once.
        rows.push_back(std::move(edited[found->second]));
      } else {
        rows.push_back(*row);
      }
      next.push_back(stamp);
    }
    edited = std::move(rows);
    stamps = std::move(next);
  });
}

}  // namespace vorn::state
