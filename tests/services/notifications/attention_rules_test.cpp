/*
 * Pins the limits of the attention feed, the delivery ledger and the rules that turn both into an
 * alert, against a fixed instant instead of a clock. An item has to come from a fresh feed, be
 * live and be new to the ledger; a selection from such items is confirmed by a second snapshot,
 * recorded as pending and then as delivered. Tables put values on both sides of a limit, often one
 * millisecond apart, so a changed comparison shows. Feed times are in milliseconds, the ledger's
 * attempt times in seconds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "services/notifications/attention_feed.h"
#include "services/notifications/attention_rules.h"

namespace vorn::services::notifications {
namespace {

using Item = AttentionNotificationSnapshot::Item;
using namespace std::chrono_literals;

// A whole number far below 2^53, so adding or taking off single milliseconds stays exact in a
// double, which the limits below rely on.
constexpr double T = 1'767'603'600'000.0;  // ms

// By default an item is fresh for an hour after T and its episode began a minute before T, so it
// is live at T and a case names just the field it is about.
Item item(std::string id, std::optional<double> target = std::nullopt, bool urgent = false, double freshUntil = T + 3'600'000,
          double episodeAt = T - 60'000) {
  return Item{std::move(id), "1", target, urgent, std::nullopt, freshUntil, episodeAt};
}

std::chrono::system_clock::time_point at(double ms) {
  return std::chrono::system_clock::time_point(std::chrono::milliseconds(static_cast<std::int64_t>(ms)));
}

TEST(AttentionFeedTest, StrictDecoding) {
  auto feed = AttentionNotificationSnapshot::decode(R"({"generated_at": 5, "items": [
      {"id": "a", "revision": "1", "target_at": null, "urgent": true, "fresh_until": 10, "episode_at": 1, "x": 0},
      {"id": "b", "revision": "2", "target_at": 7.5, "urgent": false, "attention_score": 3, "fresh_until": 10, "episode_at": 0}]})");
  ASSERT_TRUE(feed);
  EXPECT_EQ(feed->items[0], (Item{"a", "1", std::nullopt, true, std::nullopt, 10, 1}));
  EXPECT_EQ(feed->items[1], (Item{"b", "2", 7.5, false, 3, 10, 0}));
  // One bad item fails the whole feed instead of being skipped: a list short of an item would read
  // as if that item were gone, and its notice could be withdrawn.
  for (const char* bad : {
           R"({"items": []})",
           R"({"generated_at": 5, "items": [{"id": "a", "revision": "1", "fresh_until": 10, "episode_at": 1}]})",
           R"({"generated_at": 5, "items": [{"id": "a", "revision": 1, "urgent": true, "fresh_until": 10, "episode_at": 1}]})",
           R"({"generated_at": 5, "items": [{"id": "a", "revision": "1", "urgent": true, "target_at": "x", "fresh_until": 10, "episode_at": 1}]})",
           R"({"generated_at": "5", "items": []})", "[]"})
    EXPECT_FALSE(AttentionNotificationSnapshot::decode(bad)) << bad;
}

TEST(AttentionFeedTest, Freshness) {
  auto fresh = [](AttentionNotificationSnapshot feed, double now) { return feed.isFresh(at(now)); };
  AttentionNotificationSnapshot feed{T, {}};
  // A feed may be up to 120'000 ms old or 15'000 ms ahead of the clock, both limits included.
  EXPECT_TRUE(fresh(feed, T + 120'000));
  EXPECT_FALSE(fresh(feed, T + 120'001));
  EXPECT_TRUE(fresh(feed, T - 15'000));
  EXPECT_FALSE(fresh(feed, T - 15'001));
  // Comparisons with NaN are false, so a check that merely rejects too great an age would let this
  // feed through.
  EXPECT_FALSE(fresh(AttentionNotificationSnapshot{std::nan(""), {}}, T));

  std::vector<Item> many;
  for (int i = 0; i < 500; ++i) {
    std::string id = "i";
    id += std::to_string(i);
    many.push_back(item(id));
  }
  EXPECT_TRUE(fresh({T, many}, T));
  many.push_back(item("extra"));
  EXPECT_FALSE(fresh({T, many}, T));

  struct Case {
    Item item;
    bool fresh;
  };
  Item longRevision = item("r");
  longRevision.revision = std::string(129, 'r');
  Item okRevision = item("r");
  okRevision.revision = std::string(128, 'r');
  Item emptyRevision = item("r");
  emptyRevision.revision.clear();
  const Case cases[] = {
      {item(std::string(240, 'a')), true}, {item(std::string(241, 'a')), false}, {item(""), false},
      {okRevision, true},                  {longRevision, false},                {emptyRevision, false},
      {item("t", 0.0), true},              {item("t", -1.0), false},             {item("f", std::nullopt, false, 0), false},
      {item("e", std::nullopt, false, T + 1, 0), true}, {item("e", std::nullopt, false, T + 1, -1), false},
  };
  for (const auto& c : cases) EXPECT_EQ(fresh({T, {c.item}}, T), c.fresh) << c.item.id << " " << c.item.revision;
  // Ids must be unique on their own; a different revision does not make the second entry another
  // item.
  Item twin = item("same");
  twin.revision = "2";
  EXPECT_FALSE(fresh({T, {item("same"), twin}}, T));
}

TEST(AttentionFeedTest, EpisodeKeys) {
  // The ledger stores keys that stand for this text, so a change to it, even to the .0 after a
  // whole target or the word none, would turn delivered episodes into new ones.
  EXPECT_EQ(attentionEpisodeText(item("a")), "episode-v2|a|1|none");
  EXPECT_EQ(attentionEpisodeText(item("a", 1718000000000.0)), "episode-v2|a|1|1718000000000.0");
  EXPECT_EQ(attentionEpisodeText(item("a", 1.5)), "episode-v2|a|1|1.5");
  const std::string key = attentionEpisodeKey(item("a"));
  EXPECT_EQ(key.size(), 64u);
  EXPECT_EQ(key.find_first_not_of("0123456789abcdef"), std::string::npos);
  Item moved = item("a", 5.0);
  Item revised = item("a");
  revised.revision = "2";
  EXPECT_NE(attentionEpisodeKey(moved), key);
  EXPECT_NE(attentionEpisodeKey(revised), key);
  EXPECT_EQ(attentionEpisodeKey(item("a", std::nullopt, true, 1, 2)), key);  // flags and times are not part of it
}

TEST(AttentionLedgerTest, FileBoundsAndLatestAttempt) {
  const auto folder = std::filesystem::temp_directory_path() / (std::string("vorn-attention-") + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  const auto file = folder / "attention-notification-receipts.json";
  auto fresh = loadAttentionLedger(file);
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->episodeVersion, 2);
  EXPECT_FALSE(fresh->latestAttempt());

  AttentionNotificationLedger ledger;
  ledger.pending["k"] = 9;
  ledger.lastDigestFingerprint = "old";
  ledger.noticeKeys = std::vector<std::string>{"a", "b"};
  ledger.noticeExpiresAt = 12.5;
  EXPECT_EQ(ledger.latestAttempt(), 9);
  ASSERT_TRUE(saveAttentionLedger(file, ledger));
  EXPECT_EQ((std::filesystem::status(file).permissions() & std::filesystem::perms::all), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(loadAttentionLedger(file), ledger);

  // A file without baseline and version is accepted, and the version stays empty because that is
  // what asks for a migration later; filling in 2 here would skip it. A file without pending, as
  // below, is refused.
  std::ofstream(file) << R"({"delivered": {}, "pending": {}})";
  auto old = loadAttentionLedger(file);
  ASSERT_TRUE(old);
  EXPECT_TRUE(old->baseline.empty());
  EXPECT_FALSE(old->episodeVersion);

  std::ofstream(file) << "{not json";
  EXPECT_FALSE(loadAttentionLedger(file));
  EXPECT_TRUE(std::filesystem::exists(file));
  std::ofstream(file) << R"({"delivered": {}})";
  EXPECT_FALSE(loadAttentionLedger(file));
  std::ofstream(file, std::ios::trunc) << std::string(2'000'001, ' ');
  EXPECT_FALSE(loadAttentionLedger(file));

  AttentionNotificationLedger big;
  // 4'095 entries and two more make 4'097, one over the bound of 4'096. The oldest goes first; aa
  // and zz tie at time 1, and the later key is the one dropped, so the outcome is fixed.
  for (int i = 0; i < 4'095; ++i) big.delivered[std::string("k") + std::to_string(10'000 + i)] = 100.0 + i;
  big.delivered["zz"] = 1;
  big.delivered["aa"] = 1;
  big.bound();
  EXPECT_EQ(big.delivered.size(), 4'096u);
  EXPECT_TRUE(big.delivered.count("aa"));
  EXPECT_FALSE(big.delivered.count("zz"));
  std::filesystem::remove_all(folder);
}

TEST(AttentionRulesTest, LiveUrgentAndEligible) {
  struct Case {
    Item item;
    bool live, urgent;
  };
  // An episode may begin up to 15'000 ms ahead, but an item is dead in the very millisecond of its
  // fresh_until or target. A target is urgent from 1'800'000 ms ahead, limit included. The flag
  // does not revive a stale item: f is flagged and still neither live nor urgent.
  const Case cases[] = {
      {item("e", std::nullopt, false, T + 1, T + 15'000), true, false},
      {item("e", std::nullopt, false, T + 1, T + 15'001), false, false},
      {item("f", std::nullopt, true, T), false, false},
      {item("t", T), false, false},
      {item("t", T + 1'800'000), true, true},
      {item("t", T + 1'800'001), true, false},
      {item("u", std::nullopt, true), true, true},
      {item("n"), true, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AttentionRules::live(c.item, T), c.live) << c.item.id;
    EXPECT_EQ(AttentionRules::urgent(c.item, T), c.urgent) << c.item.id;
    EXPECT_EQ(AttentionRules::eligible(c.item, AttentionMode::hourly, T), c.live);
    EXPECT_EQ(AttentionRules::eligible(c.item, AttentionMode::urgent, T), c.urgent);
  }
}

TEST(AttentionRulesTest, WithdrawalMigrationAndNewItems) {
  AttentionNotificationLedger ledger;
  // While no notice keys are recorded, a qualifying item is enough to keep the notice. Once there
  // are keys they decide, and a does not stand in for a missing b.
  EXPECT_TRUE(AttentionRules::shouldWithdraw({}, ledger));
  EXPECT_FALSE(AttentionRules::shouldWithdraw({item("a")}, ledger));
  ledger.noticeKeys = std::vector<std::string>{attentionEpisodeKey(item("b"))};
  EXPECT_TRUE(AttentionRules::shouldWithdraw({item("a")}, ledger));
  EXPECT_FALSE(AttentionRules::shouldWithdraw({item("a"), item("b")}, ledger));

  AttentionNotificationLedger old;
  old.episodeVersion.reset();
  old.delivered["x"] = 50;
  EXPECT_TRUE(AttentionRules::needsMigration(old));
  AttentionNotificationLedger current;
  EXPECT_FALSE(AttentionRules::needsMigration(current));
  // The version alone does not settle it: a baseline entry added to a new ledger asks for
  // migration too.
  current.baseline["x"] = 1;
  EXPECT_TRUE(AttentionRules::needsMigration(current));

  const std::vector<Item> live{item("a"), item("b")};
  // Baseline stamps are seconds, T / 1000, while the watermark stays in milliseconds because
  // episode_at is compared with it: T + 5 is still old, T + 6 is new. The attempt time is taken
  // over from the delivery at 50, so migrating does not forget it.
  AttentionRules::migrate(old, live, T, T + 5);
  EXPECT_EQ(old.episodeVersion, 2);
  EXPECT_EQ(old.lastAttemptAt, 50);
  EXPECT_EQ(old.migrationWatermark, T + 5);
  EXPECT_EQ(old.baseline.size(), 2u);
  EXPECT_EQ(old.baseline[attentionEpisodeKey(item("a"))], T / 1000);
  EXPECT_TRUE(AttentionRules::newItems(live, old).empty());

  Item atMark = item("c", std::nullopt, false, T + 3'600'000, T + 5);
  Item after = item("d", std::nullopt, false, T + 3'600'000, T + 6);
  auto fresh = AttentionRules::newItems({item("a"), atMark, after}, old);
  ASSERT_EQ(fresh.size(), 1u);
  EXPECT_EQ(fresh[0].id, "d");
  // A delivered episode with a new revision is new again.
  AttentionNotificationLedger plain;
  plain.delivered[attentionEpisodeKey(item("a"))] = 1;
  Item revised = item("a");
  revised.revision = "2";
  EXPECT_EQ(AttentionRules::newItems({item("a"), revised}, plain).size(), 1u);
}

TEST(AttentionRulesTest, SelectionConfirmationAndRecords) {
  const std::vector<Item> fresh{item("u", std::nullopt, true), item("n1"), item("n2", T + 7'200'000)};
  // A digest is due here, yet the urgent item wins and goes out alone; n1 and n2 are left for
  // later.
  auto hourly = AttentionRules::select(fresh, AttentionMode::hourly, T, true);
  ASSERT_TRUE(hourly);
  EXPECT_EQ(hourly->kind, AttentionSelection::Kind::urgent);
  ASSERT_EQ(hourly->items.size(), 1u);
  const std::vector<Item> ordinary{item("n1"), item("n2", T + 7'200'000)};
  EXPECT_FALSE(AttentionRules::select(ordinary, AttentionMode::hourly, T, false));
  EXPECT_FALSE(AttentionRules::select(ordinary, AttentionMode::urgent, T, true));
  auto digest = AttentionRules::select(ordinary, AttentionMode::hourly, T, true);
  ASSERT_TRUE(digest);
  EXPECT_EQ(digest->kind, AttentionSelection::Kind::digest);
  EXPECT_EQ(digest->items.size(), 2u);

  AttentionNotificationSnapshot second{T, fresh};
  // Each chosen item must be in the second snapshot with the same revision and still fit the kind
  // of the selection. One missing item refuses the whole alert.
  EXPECT_TRUE(AttentionRules::confirms(*hourly, second, T));
  EXPECT_FALSE(AttentionRules::confirms(*hourly, {T, {}}, T));
  EXPECT_FALSE(AttentionRules::confirms(*hourly, {T, {item("u")}}, T));  // the flag flipped
  Item revised = item("u", std::nullopt, true);
  revised.revision = "9";
  EXPECT_FALSE(AttentionRules::confirms(*hourly, {T, {revised}}, T));
  EXPECT_FALSE(AttentionRules::confirms(*digest, {T, {item("n1")}}, T));  // n2 dropped
  EXPECT_TRUE(AttentionRules::stillLive(*digest, T));
  EXPECT_FALSE(AttentionRules::stillLive(*digest, T + 3'600'000));

  AttentionNotificationLedger ledger;
  // The notice ends with the first of its items: freshness gives T + 900 and T + 700, a's target
  // gives T + 500, and the smallest counts. A longer life would show something already past.
  AttentionSelection three{AttentionSelection::Kind::digest,
                           {item("c", std::nullopt, false, T + 900), item("a", T + 500), item("b", std::nullopt, false, T + 700)}};
  auto keys = AttentionRules::recordPending(ledger, three, 1000);
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
  EXPECT_EQ(keys.size(), 3u);
  EXPECT_EQ(ledger.noticeExpiresAt, T + 500);
  EXPECT_EQ(ledger.pending.size(), 3u);
  EXPECT_EQ(ledger.lastAttemptAt, 1000);
  AttentionRules::recordDelivered(ledger, keys, 1001);
  EXPECT_TRUE(ledger.pending.empty());
  EXPECT_EQ(ledger.delivered.size(), 3u);
  EXPECT_EQ(ledger.noticeKeys, keys);
  EXPECT_FALSE(AttentionRules::noticeExpired(ledger, T + 499));
  EXPECT_TRUE(AttentionRules::noticeExpired(ledger, T + 500));
  EXPECT_TRUE(AttentionRules::noticeExpired(AttentionNotificationLedger{}, T));
}

}  // namespace
}  // namespace vorn::services::notifications
