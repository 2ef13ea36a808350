/*
 * Filters feed items and updates the ledger without clocks, files or state of its own. A cycle
 * narrows items through liveItems and newItems, picks a selection, has confirms compare it with a
 * second reading, then calls recordPending before the post and recordDelivered after it. Episodes
 * are matched by attentionEpisodeKey, so a changed revision or target makes the same id a new
 * episode.
 */
#include "services/notifications/attention_rules.h"

#include <algorithm>
#include <map>
#include <set>

namespace vorn::services::notifications {

using Item = AttentionNotificationSnapshot::Item;

// Accepts an episode dated up to 15 s ahead, which tolerates small clock differences. Both end
// limits are exclusive: at t equal to fresh_until or target_at the item is dead.
bool AttentionRules::live(const Item& item, double t) {
  return item.episode_at <= t + 15'000 && t < item.fresh_until && (!item.target_at || t < *item.target_at);
}

bool AttentionRules::urgent(const Item& item, double t) {
  if (!live(item, t)) return false;
  if (item.urgent) return true;
  if (!item.target_at) return false;
  const double left = *item.target_at - t;
  // Thirty minutes in milliseconds, inclusive: a target 1,800,000 ms away is urgent, one 1,800,001
  // ms away is not.
  return left > 0 && left <= 1'800'000;
}

// Any mode but urgent is treated like hourly, so callers must rule out off first.
bool AttentionRules::eligible(const Item& item, AttentionMode mode, double t) {
  return mode == AttentionMode::urgent ? urgent(item, t) : live(item, t);
}

std::vector<Item> AttentionRules::liveItems(const std::vector<Item>& items, double t) {
  std::vector<Item> out;
  for (const auto& item : items)
    if (live(item, t)) out.push_back(item);
  return out;
}

std::vector<Item> AttentionRules::eligibleItems(const std::vector<Item>& items, AttentionMode mode, double t) {
  std::vector<Item> out;
  for (const auto& item : items)
    if (eligible(item, mode, t)) out.push_back(item);
  return out;
}

// One shown episode that is still eligible keeps the notice. With A and B shown, eligible B and C
// keep it, while C alone withdraws it. Without recorded keys there is nothing to compare, so it
// stays.
bool AttentionRules::shouldWithdraw(const std::vector<Item>& eligible, const AttentionNotificationLedger& ledger) {
  if (eligible.empty()) return true;
  if (!ledger.noticeKeys) return false;
  const std::set<std::string> shown(ledger.noticeKeys->begin(), ledger.noticeKeys->end());
  return std::none_of(eligible.begin(), eligible.end(),
                      [&](const Item& item) { return shown.count(attentionEpisodeKey(item)) > 0; });
}

// An absent version also differs from 2 and asks for migration.
bool AttentionRules::needsMigration(const AttentionNotificationLedger& ledger) {
  return ledger.episodeVersion != 2 || (!ledger.baseline.empty() && !ledger.migrationWatermark);
}

void AttentionRules::migrate(AttentionNotificationLedger& ledger, const std::vector<Item>& live, double t,
                             double generatedAt) {
  ledger.lastAttemptAt = ledger.latestAttempt();
  // The later of the local and the feed's time, so episodes from before the switch stay silent
  // even if one clock lags.
  ledger.migrationWatermark = std::max(t, generatedAt);
  const double ts = t / 1000.0;
  // Covers live items dated slightly ahead, which the watermark alone would let through as new.
  for (const auto& item : live) ledger.baseline[attentionEpisodeKey(item)] = ts;
  ledger.episodeVersion = 2;
  ledger.bound();
}

std::vector<Item> AttentionRules::newItems(const std::vector<Item>& live, const AttentionNotificationLedger& ledger) {
  std::vector<Item> out;
  for (const auto& item : live) {
    const std::string key = attentionEpisodeKey(item);
    if (ledger.delivered.count(key) || ledger.pending.count(key) || ledger.baseline.count(key)) continue;
    // Strictly later: an episode dated exactly at the watermark counts as old.
    if (ledger.migrationWatermark && !(*ledger.migrationWatermark < item.episode_at)) continue;
    out.push_back(item);
  }
  return out;
}

// New urgent items go first and alone, in hourly mode too. The others are not recorded and can
// still appear in a later digest. The mode is not tested for off here.
std::optional<AttentionSelection> AttentionRules::select(const std::vector<Item>& fresh, AttentionMode mode, double t,
                                                         bool digestHourPassed) {
  std::vector<Item> urgentNew;
  for (const auto& item : fresh)
    if (urgent(item, t)) urgentNew.push_back(item);
  if (!urgentNew.empty()) return AttentionSelection{AttentionSelection::Kind::urgent, std::move(urgentNew)};
  if (mode == AttentionMode::hourly && digestHourPassed && !fresh.empty())
    return AttentionSelection{AttentionSelection::Kind::digest, fresh};
  return std::nullopt;
}

bool AttentionRules::confirms(const AttentionSelection& selection, const AttentionNotificationSnapshot& second,
                              double t) {
  if (second.items.empty()) return false;
  std::map<std::string, const Item*> byId;
  // emplace keeps the first item when an id occurs twice.
  for (const auto& item : second.items) byId.emplace(item.id, &item);
  for (const auto& s : selection.items) {
    auto it = byId.find(s.id);
    if (it == byId.end()) return false;
    const Item& n = *it->second;
    // The urgent flag is compared separately because the episode key does not contain it. One
    // failing item rejects the whole selection; additional items in the second reading are
    // ignored.
    if (attentionEpisodeKey(n) != attentionEpisodeKey(s) || n.urgent != s.urgent || !live(n, t)) return false;
    if (selection.kind == AttentionSelection::Kind::urgent && !urgent(n, t)) return false;
  }
  return true;
}

bool AttentionRules::stillLive(const AttentionSelection& selection, double t) {
  return std::all_of(selection.items.begin(), selection.items.end(), [&](const Item& item) { return live(item, t); });
}

std::vector<std::string> AttentionRules::recordPending(AttentionNotificationLedger& ledger,
                                                       const AttentionSelection& selection, double ts) {
  // The set merges items with equal keys and gives the sorted order.
  std::set<std::string> keys;
  for (const auto& item : selection.items) keys.insert(attentionEpisodeKey(item));
  for (const auto& key : keys) ledger.pending[key] = ts;
  ledger.lastAttemptAt = ts;
  ledger.noticeKeys = std::vector<std::string>(keys.begin(), keys.end());
  std::optional<double> expires;
  for (const auto& item : selection.items) {
    double end = item.fresh_until;
    if (item.target_at && *item.target_at < end) end = *item.target_at;
    // The notice ends with its shortest-lived item: limits of 900 and 700, the second with a
    // target at 600, give 600.
    if (!expires || end < *expires) expires = end;
  }
  ledger.noticeExpiresAt = expires;
  ledger.bound();
  return *ledger.noticeKeys;
}

// Moves the keys from pending to delivered. noticeKeys and noticeExpiresAt are not assigned here,
// since the showing notice is still judged by them.
void AttentionRules::recordDelivered(AttentionNotificationLedger& ledger, const std::vector<std::string>& keys,
                                     double ts) {
  for (const auto& key : keys) {
    ledger.pending.erase(key);
    ledger.delivered[key] = ts;
  }
  ledger.lastAttemptAt = ts;
  ledger.bound();
}

// A ledger without an expiry counts as expired.
bool AttentionRules::noticeExpired(const AttentionNotificationLedger& ledger, double t) {
  return !ledger.noticeExpiresAt || t >= *ledger.noticeExpiresAt;
}

}  // namespace vorn::services::notifications
