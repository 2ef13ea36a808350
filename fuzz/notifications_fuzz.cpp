// Any bytes as a body of the notifiers' feeds or their stored records: every reader gives a
// value or nothing without crashing, and what it gives keeps its invariants.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "services/notifications/attention_feed.h"
#include "services/notifications/booking_notifier.h"
#include "services/notifications/ready_notifier.h"
#include "services/notifications/reminder_feed.h"
#include "services/notifications/reminder_policy.h"
#include "fuzz_require.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vorn::services::notifications;
  // Each reader below gets the same bytes on its own, so one that turns them down doesn't keep the
  // others from running.
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (auto feed = ReminderFeed::decode(bytes)) {
    require(feed->bookings >= 0);
    // A feed without an upcoming list is treated as an empty one. The time is fixed at the clock's
    // epoch rather than read, so that an input which breaks a check breaks it again when replayed.
    auto change = ReminderPolicy::reconcileBackstops(feed->upcoming.value_or(std::vector<ReminderFeed::Upcoming>{}), {},
                                                     true, {}, feed->sound, std::chrono::system_clock::time_point{});
    require(change.add.size() <= ReminderPolicy::maxBackstops);
  }
  if (auto ledger = ReminderLedger::decode(bytes)) {
    // Stored bytes may list any number of entries, so the limit is checked only after bound() has
    // run. The bounded ledger must then survive encoding; a decode that gives nothing fails the
    // comparison too.
    ledger->bound();
    require(ledger->posted.size() <= ReminderLedger::maxEntries);
    require(ReminderLedger::decode(ledger->encode()) == ledger);
  }
  (void)ReminderPermissionAsks::decode(bytes);
  if (auto bookings = BookingFeed::decode(bytes))
    for (const auto& notice : bookings->items) require(!BookingPolicy::content(notice).identifier.empty());
  // A reason is either absent or has text, so a caller that gets one has something to show.
  if (auto reason = BookingClient::reason(bytes)) require(!reason->empty());
  (void)ReadyNotifier::Readiness::decode(bytes);
  if (auto attention = AttentionNotificationSnapshot::decode(bytes)) {
    (void)attention->isFresh(std::chrono::system_clock::time_point{});
    // The key's length must be 64 whatever the item's own fields hold.
    for (const auto& item : attention->items) require(attentionEpisodeKey(item).size() == 64);
  }
  if (auto receipts = AttentionNotificationLedger::decode(bytes)) {
    // As with the reminder ledger, the limit holds after bound(), not straight after decoding.
    receipts->bound();
    require(receipts->delivered.size() <= AttentionNotificationLedger::maxEntries);
  }
  return 0;
}
