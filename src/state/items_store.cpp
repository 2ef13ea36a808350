/*
 * Loads the overview's five sections into one list without duplicates and derives from it the rows
 * to act on, the rows waiting on others and those handled today. fetch() passes the rows to
 * replace(), which prunes the hidden entries and ends in recompute(), where the id index and
 * derived lists are built. For a local edit that may be taken back, call snapshot() first and hand
 * the result to restore(). A change to the rows, the hidden map or the account filter has to be
 * followed by recompute(), or lookups and lists go stale.
 */
#include "state/items_store.h"

#include <unordered_set>

#include "client/records/envelopes.h"
#include "client/vorn_client_error.h"
#include "state/item_rules.h"

namespace vorn::state {
namespace {

std::int64_t epochMillis(ItemsStore::Time time) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

}  // namespace

ItemsStore::ItemsStore(client::APIClient& client, Executor& executor, VornClock& clock,
                       const design::CalendarSource& calendars)
    : client_(client), executor_(executor), clock_(clock), calendars_(calendars) {}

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
  // The index stores positions, not rows, so it is valid only for the list it was built from.
  return all.get()[found->second];
}

// Resolves sub-items to the loaded rows in the order of the parts list. A part marked done, not
// loaded, or whose row is no longer open is left out.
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

ItemsStore::Rows ItemsStore::parts(const api::CommitmentRow& row) const {
  Rows rows{row};
  if (row.bundleLead && row.subItems && !row.subItems->empty()) {
    for (auto& part : openParts(*row.subItems)) {
      // The lead may be listed among its own sub-items; it is already first in the result, so it
      // is not added twice.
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

void ItemsStore::hide(const std::string& id) {
  Hidden next = hidden.get();
  next[id] = clock_.wallNow();
  hidden = std::move(next);
  recompute();
}

void ItemsStore::unhide(const std::string& id) {
  if (!hidden->contains(id)) return;
  Hidden next = hidden.get();
  next.erase(id);
  hidden = std::move(next);
  recompute();
}

void ItemsStore::markClosed(const std::string& id, const std::string& actor, const std::string& reason) {
  std::int64_t now = epochMillis(clock_.wallNow());
  update(id, [&](api::CommitmentRow& row) {
    row.status = "done";
    row.lifecycleState = "completed";
    row.closure = api::LoopClosure{actor, true, now, {}, reason};
  });
}

// Puts the hidden entry back exactly as it was, including its original time, so a restored hide
// does not start its age afresh. The row is put back only while the generation matches: once a
// reload has brought other rows, the newer data stays.
void ItemsStore::restore(const ItemSnapshot& snapshot) {
  Hidden next = hidden.get();
  if (snapshot.hiddenAt) {
    next[snapshot.id] = *snapshot.hiddenAt;
  } else {
    next.erase(snapshot.id);
  }
  hidden = std::move(next);
  if (generation_ == snapshot.generation && snapshot.row) {
    Rows rows = all.get();
    for (auto& row : rows) {
      if (row.id == snapshot.id) {
        row = *snapshot.row;
        all = std::move(rows);
        break;
      }
    }
  }
  recompute();
}

void ItemsStore::refreshIfStale(double maxAgeSeconds) {
  if (lastLoaded.get()) {
    std::chrono::duration<double> age = clock_.wallNow() - *lastLoaded.get();
    // A row list exactly maxAgeSeconds old is reloaded: with 60, an age of 59.9 returns and 60.0
    // reloads. lastLoaded moves only on success, so a failed load does not postpone the next
    // attempt.
    if (age.count() < maxAgeSeconds) return;
  }
  reload();
}

void ItemsStore::expireHidden() {
  Time now = clock_.wallNow();
  Hidden next;
  for (const auto& [id, at] : hidden.get()) {
    if (young(at, now)) next.emplace(id, at);
  }
  // next is a subset of hidden, so equal sizes mean nothing expired and the lists need no rebuild.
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
      if (event.eventType == "settled") reload();
      break;
    default:
      break;
  }
}

Task<void> ItemsStore::fetch() {
  // The loading phase is entered only while there are no rows, so a background reload does not
  // replace a filled list with a loading view.
  if (all->empty() && phase->kind != LoadPhase::Kind::loading) phase = LoadPhase::loading();
  try {
    auto overview = co_await client_.get<client::CommitmentsOverviewResponse>("/commitments/overview");
    auto& sections = overview.sections;
    Rows rows;
    rows.reserve(sections.yourMoves.size() + sections.waitingOnOthers.size() + sections.sharedCoordination.size() +
                 sections.needsReview.size() + sections.recentlyClosed.size());
    // The order of the sections matters: replace() keeps the first row of an id, so a row in both
    // yourMoves and recentlyClosed is taken from yourMoves.
    for (auto* list : {&sections.yourMoves, &sections.waitingOnOthers, &sections.sharedCoordination,
                       &sections.needsReview, &sections.recentlyClosed}) {
      for (auto& row : *list) rows.push_back(std::move(row));
    }
    replace(std::move(rows));
    phase = LoadPhase::loaded();
    lastLoaded = clock_.wallNow();
  } catch (const CancelledError&) {
    throw;
  } catch (...) {
    // The rows and lastLoaded are left alone, so earlier data stays available beside the failure.
    phase = LoadPhase::failed(client::VornClientError::from(std::current_exception()));
  }
}

void ItemsStore::replace(Rows rows) {
  std::unordered_set<std::string> seen;
  seen.reserve(rows.size());
  Rows unique;
  unique.reserve(rows.size());
  for (auto& row : rows) {
    if (seen.insert(row.id).second) unique.push_back(std::move(row));
  }
  Time now = clock_.wallNow();
  Hidden next;
  for (const auto& [id, at] : hidden.get()) {
    // A hidden entry survives a reload only if its row is still listed and the entry is still
    // young; otherwise the map would keep ids that no longer exist.
    if (seen.contains(id) && young(at, now)) next.emplace(id, at);
  }
  hidden = std::move(next);
  // The generation rises only when set() returns true; snapshots taken before that can then no
  // longer overwrite a row.
  if (all.set(std::move(unique))) ++generation_;
  recompute();
}

void ItemsStore::recompute() {
  Time now = clock_.wallNow();
  const Rows& rows = all.get();
  std::unordered_map<std::string, std::size_t> index;
  index.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) index.emplace(rows[i].id, i);
  if (index != index_) index_ = std::move(index);

  const auto& filter = accountFilter_.get();
  // A row without an account passes whatever filter is set.
  auto inScope = [&](const api::CommitmentRow& row) { return !filter || !row.accountId || *row.accountId == *filter; };

  std::unordered_set<std::string> leadBundles;
  // Leads are collected in a pass of their own because a part may come before its lead in the
  // list.
  for (const auto& row : rows) {
    if (inScope(row) && row.bundleLead && ItemRules::isOpen(row) && row.bundleId) leadBundles.insert(*row.bundleId);
  }
  Rows folded;
  folded.reserve(rows.size());
  for (const auto& row : rows) {
    if (!inScope(row)) continue;
    // An open part is folded away only under an open lead in scope. With lead A and part B in one
    // bundle, only A is listed; once A is closed or filtered out, B stands by itself.
    bool foldedPart = row.bundleId && !row.bundleLead && ItemRules::isOpen(row) && leadBundles.contains(*row.bundleId);
    if (!foldedPart) folded.push_back(row);
  }
  Rows mine;
  Rows theirs;
  const Hidden& hiddenNow = hidden.get();
  for (const auto& row : folded) {
    // Hidden rows are skipped here but stay in folded, so handledToday still receives them.
    if (hiddenNow.contains(row.id) || !ItemRules::isOpen(row) || row.intent == "reminder") continue;
    if (row.owner && row.owner->rawValue() == "them") {
      theirs.push_back(row);
    } else {
      mine.push_back(row);
    }
  }
  yours = std::move(mine);
  waiting = std::move(theirs);
  handledToday = ItemRules::handledToday(folded, now, calendars_.currentCalendar());
}

}  // namespace vorn::state
