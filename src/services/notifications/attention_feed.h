#pragma once
// The attention notifier's feed (GET /notifications/attention, read strictly), its freshness
// test, the episode key of an item, and the delivery ledger in
// <support>/attention-notification-receipts.json.
//
//   auto feed = AttentionNotificationSnapshot::decode(body);
//   if (feed && feed->isFresh(now)) ...
//   std::string key = attentionEpisodeKey(item);          // 64 hex digits
//   std::optional<AttentionNotificationLedger> ledger = loadAttentionLedger(file);   // none: unusable

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::services::notifications {

struct AttentionNotificationSnapshot {
  struct Item {
    std::string id;
    std::string revision;
    std::optional<double> target_at;  // ms since 1970
    bool urgent = false;
    std::optional<std::int64_t> attention_score;
    double fresh_until = 0;  // ms
    double episode_at = 0;   // ms
    bool operator==(const Item&) const = default;
  };
  double generated_at = 0;  // ms
  std::vector<Item> items;
  bool operator==(const AttentionNotificationSnapshot&) const = default;

  static constexpr std::size_t bodyCap = 256'000;
  static constexpr std::size_t maxItems = 500;

  // Strict: one missing key or wrong type anywhere fails the whole body.
  static std::optional<AttentionNotificationSnapshot> decode(std::string_view json);
  bool isFresh(std::chrono::system_clock::time_point now) const;
};

// "episode-v2|<id>|<revision>|<target or none>", the target as its shortest decimal with a point.
std::string attentionEpisodeText(const AttentionNotificationSnapshot::Item& item);
std::string attentionEpisodeKey(const AttentionNotificationSnapshot::Item& item);

struct AttentionNotificationLedger {
  static constexpr std::size_t maxEntries = 4'096;
  static constexpr std::size_t maxFileBytes = 2'000'000;

  std::map<std::string, double> delivered;  // seconds since 1970
  std::map<std::string, double> pending;    // seconds
  std::optional<std::string> lastDigestFingerprint;
  std::optional<double> lastUrgentAttemptAt;  // seconds
  std::optional<double> lastAttemptAt;        // seconds
  std::optional<std::int64_t> episodeVersion = 2;
  std::map<std::string, double> baseline;  // seconds
  std::optional<std::vector<std::string>> noticeKeys;
  std::optional<double> noticeExpiresAt;     // ms
  std::optional<double> migrationWatermark;  // ms
  bool operator==(const AttentionNotificationLedger&) const = default;

  std::optional<double> latestAttempt() const;
  void bound();
  std::string encode() const;
  static std::optional<AttentionNotificationLedger> decode(std::string_view json);
};

// A new ledger when there is no file; none when one exists but cannot be used (left untouched).
std::optional<AttentionNotificationLedger> loadAttentionLedger(const std::filesystem::path& file);
// Atomically, 0600; false when it could not be written or would exceed 2,000,000 bytes.
bool saveAttentionLedger(const std::filesystem::path& file, const AttentionNotificationLedger& ledger);

}  // namespace vorn::services::notifications
