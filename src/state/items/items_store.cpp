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

std::int64_t epochMillis(ItemsStore::Time time) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

}  // namespace

ItemsStore::ItemsStore(client::APIClient& client, Executor& executor, VornClock& clock,
                       const design::CalendarSource& calendars, ThreadPool* pool)
    : client_(client), executor_(executor), clock_(clock), calendars_(calendars), pool_(pool) {
  for (auto& stamped : stamps_) {
    stamped.watch = stamped.list->observe([this, &stamped](const Rows& rows) {
      if (std::exchange(stamped.stamped, false)) return;
      stamped.stamps.resize(rows.size());
      for (auto& stamp : stamped.stamps) stamp = ++stamp_;
    });
  }
}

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
  return all.get()[found->second];
}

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

std::uint64_t ItemsStore::revision(const api::CommitmentRow& row) const {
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

void ItemsStore::markClosed(const std::string& id, const std::string& actor, const std::string& reason) {
  std::int64_t now = epochMillis(clock_.wallNow());
  update(id, [&](api::CommitmentRow& row) {
    row.status = "done";
    row.lifecycleState = "completed";
    row.closure = api::LoopClosure{actor, true, now, {}, reason};
  });
}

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
      all.modify([&](Rows& rows) { rows[found->second] = *snapshot.row; });
    }
  }
  recompute();
}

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
    if (young(at, now)) next.emplace(id, at);
  }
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
  if (all->empty() && phase->kind != LoadPhase::Kind::loading) phase = LoadPhase::loading();
  try {
    using Overview = client::CommitmentsOverviewResponse;
    std::string body = co_await client_.send(client::APIRequest::get("/commitments/overview"));
    Overview overview;
    if (pool_) {
      auto decode = [body = std::move(body)] { return VornJSON::decode<Overview>(body); };
      overview = co_await pool_->run(std::move(decode));
    } else {
      overview = VornJSON::decode<Overview>(body);
    }
    auto& sections = overview.sections;
    Rows rows;
    rows.reserve(sections.yourMoves.size() + sections.waitingOnOthers.size() + sections.sharedCoordination.size() +
                 sections.needsReview.size() + sections.recentlyClosed.size());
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
    if (seen.contains(id) && young(at, now)) next.emplace(id, at);
  }
  hidden = std::move(next);
  if (all.set(std::move(unique))) {
    ++generation_;
    // Local edits keep ids, so the table changes only here.
    const Rows& list = all.get();
    index_.clear();
    index_.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) index_.emplace(list[i].id, i);
  }
  recompute();
}

void ItemsStore::recompute() {
  using Row = api::CommitmentRow;
  Time now = clock_.wallNow();
  const Rows& rows = all.get();

  const auto& filter = accountFilter_.get();
  auto inScope = [&](const Row& row) { return !filter || !row.accountId || *row.accountId == *filter; };

  std::unordered_set<std::string_view> leadBundles;
  for (const auto& row : rows) {
    if (inScope(row) && row.bundleLead && ItemRules::isOpen(row) && row.bundleId) leadBundles.insert(*row.bundleId);
  }
  std::vector<const Row*> folded;
  folded.reserve(rows.size());
  for (const auto& row : rows) {
    if (!inScope(row)) continue;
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
  auto closedAt = [](const Row* row) { return row->closure ? row->closure->createdAt : std::int64_t(0); };
  std::vector<const Row*> handled;
  for (const Row* row : folded) {
    if (!ItemRules::isOpen(*row) && row->intent != "reminder" && closedAt(row) >= dayStart) handled.push_back(row);
  }
  std::stable_sort(handled.begin(), handled.end(),
                   [&](const Row* a, const Row* b) { return closedAt(a) > closedAt(b); });

  // Assigned only when different, compared without copying. A list of the same length (one row
  // changed, the common reload) is edited in place: only the rows that differ are copied, where
  // a new list copied every row and was compared once more on assignment. Every row written gets
  // a new stamp, before the list's observers hear of it.
  auto assign = [this](Stamped& target, const std::vector<const Row*>& picked) {
    auto& list = *target.list;
    const Rows& current = list.get();
    if (current.size() == picked.size()) {
      const auto first = std::mismatch(current.begin(), current.end(), picked.begin(),
                                       [](const Row& a, const Row* b) { return a == *b; });
      if (first.first == current.end()) return;
      const auto from = static_cast<std::size_t>(first.first - current.begin());
      list.modify([&](Rows& edited) {
        for (std::size_t i = from; i < edited.size(); ++i) {
          if (!(edited[i] == *picked[i])) {
            edited[i] = *picked[i];
            target.stamps[i] = ++stamp_;
          }
        }
        target.stamped = true;
      });
      return;
    }
    Rows copy;
    copy.reserve(picked.size());
    for (const Row* row : picked) copy.push_back(*row);
    target.stamps.resize(picked.size());
    for (auto& stamp : target.stamps) stamp = ++stamp_;
    target.stamped = true;
    list = std::move(copy);
  };
  assign(stamps_[0], mine);
  assign(stamps_[1], theirs);
  assign(stamps_[2], handled);
}

}  // namespace vorn::state
