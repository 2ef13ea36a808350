#pragma once
// The attention notifier's pure decisions: which items are live, urgent and eligible, when the
// shown notice goes, the migration of an older ledger, which items are new, what a cycle
// announces, whether a second reading confirms it, and the ledger's records around a post.
// Times are passed in: t in milliseconds since 1970, ts in seconds.
//
//   auto live = AttentionRules::liveItems(feed.items, t);
//   auto selection = AttentionRules::select(AttentionRules::newItems(live, ledger), mode, t, digestHourPassed);

#include <optional>
#include <string>
#include <vector>

#include "services/notifications/attention_feed.h"
#include "state/root/machine_services.h"

namespace vorn::services::notifications {

using AttentionMode = state::AttentionNotificationMode;

struct AttentionSelection {
  enum class Kind { urgent, digest } kind = Kind::urgent;
  std::vector<AttentionNotificationSnapshot::Item> items;
};

struct AttentionRules {
  using Item = AttentionNotificationSnapshot::Item;

  static bool live(const Item& item, double t);
  static bool urgent(const Item& item, double t);
  static bool eligible(const Item& item, AttentionMode mode, double t);
  static std::vector<Item> liveItems(const std::vector<Item>& items, double t);
  static std::vector<Item> eligibleItems(const std::vector<Item>& items, AttentionMode mode, double t);

  static bool shouldWithdraw(const std::vector<Item>& eligible, const AttentionNotificationLedger& ledger);
  static bool needsMigration(const AttentionNotificationLedger& ledger);
  static void migrate(AttentionNotificationLedger& ledger, const std::vector<Item>& live, double t, double generatedAt);
  static std::vector<Item> newItems(const std::vector<Item>& live, const AttentionNotificationLedger& ledger);
  static std::optional<AttentionSelection> select(const std::vector<Item>& fresh, AttentionMode mode, double t,
                                                  bool digestHourPassed);
  static bool confirms(const AttentionSelection& selection, const AttentionNotificationSnapshot& second, double t);
  static bool stillLive(const AttentionSelection& selection, double t);
  // The keys recorded as pending, sorted and unique.
  static std::vector<std::string> recordPending(AttentionNotificationLedger& ledger, const AttentionSelection& selection,
                                                double ts);
  static void recordDelivered(AttentionNotificationLedger& ledger, const std::vector<std::string>& keys, double ts);
  static bool noticeExpired(const AttentionNotificationLedger& ledger, double t);
};

}  // namespace vorn::services::notifications
