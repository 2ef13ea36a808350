/*
 * Decodes and validates a JSON feed of attention items, derives a stable key for each item's
 * episode, and keeps the ledger of notification attempts on disk. Feed text goes through decode,
 * which checks types, and then isFresh, which checks age, sizes and ranges; a caller needs both
 * before using the items. The ledger is decoded, trimmed and returned on load, and encoded and
 * size-checked on save. Both decoders share one parser per thread and copy out what they keep.
 */
#include "services/notifications/attention_feed.h"
#include "platform/file_read.h"
#include "platform/file_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "api/json_writer.h"
#include "api/simdjson_dom.h"
#include "platform/net/crypto.h"
#include "text/text.h"

namespace vorn::services::notifications {

namespace {
using simdjson::SUCCESS;
using simdjson::dom::element;
using simdjson::dom::object;

// User-perceived characters; printable ASCII needs no break iterator.
std::size_t characters(std::string_view text) {
  // Bytes from 0x80 up fail this test whether char is signed or not, so UTF-8 text takes the
  // grapheme count.
  if (std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7f; })) return text.size();
  return text::graphemeCount(text);
}

// Parsed elements point into the parser's own buffers and die with its next parse on the same
// thread, so decoders copy strings out and must not parse again while reading.
simdjson::dom::parser& feedParser() {
  thread_local simdjson::dom::parser p;
  return p;
}

// Accepts whole numbers as well as fractions; a missing key, null or another type fails.
bool readDouble(object o, std::string_view key, double& out) {
  element value;
  if (o[key].get(value) != SUCCESS || !value.is_number()) return false;
  return value.get_double().get(out) == SUCCESS;
}

// Absent or null: none; another type fails.
bool optionalDouble(object o, std::string_view key, std::optional<double>& out) {
  element value;
  if (o[key].get(value) != SUCCESS || value.is_null()) return true;
  double d = 0;
  if (!value.is_number() || value.get_double().get(d) != SUCCESS) return false;
  out = d;
  return true;
}

// Can leave out partly filled when a later value is bad, so callers must drop the whole result on
// false. A repeated key keeps its last value.
bool readMap(object o, std::string_view key, std::map<std::string, double>& out) {
  object map;
  if (o[key].get_object().get(map) != SUCCESS) return false;
  for (auto field : map) {
    double d = 0;
    if (!field.value.is_number() || field.value.get_double().get(d) != SUCCESS) return false;
    out[std::string(field.key)] = d;
  }
  return true;
}

// Keeps the entries with the largest values. The sort is stable over key order, so ties go to the
// smaller key: with a limit of 2, a=5, b=9, c=5 keeps b and a.
void boundMap(std::map<std::string, double>& map) {
  if (map.size() <= AttentionNotificationLedger::maxEntries) return;
  std::vector<std::pair<std::string, double>> entries(map.begin(), map.end());
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  entries.resize(AttentionNotificationLedger::maxEntries);
  map = std::map<std::string, double>(entries.begin(), entries.end());
}

void writeMap(api::JsonWriter& w, std::string_view key, const std::map<std::string, double>& map) {
  w.key(key);
  w.beginObject();
  for (const auto& [k, v] : map) {
    w.key(k);
    w.number(v);
  }
  w.endObject();
}
}  // namespace

// One malformed item rejects the whole feed. Only presence and type are checked here; unknown keys
// are ignored.
std::optional<AttentionNotificationSnapshot> AttentionNotificationSnapshot::decode(std::string_view json) {
  element root;
  if (feedParser().parse(json.data(), json.size()).get(root) != SUCCESS) return std::nullopt;
  object o;
  simdjson::dom::array items;
  AttentionNotificationSnapshot feed;
  if (root.get_object().get(o) != SUCCESS || !readDouble(o, "generated_at", feed.generated_at) ||
      o["items"].get_array().get(items) != SUCCESS)
    return std::nullopt;
  for (element e : items) {
    object item;
    if (e.get_object().get(item) != SUCCESS) return std::nullopt;
    Item it;
    std::string_view id, revision;
    if (item["id"].get_string().get(id) != SUCCESS || item["revision"].get_string().get(revision) != SUCCESS ||
        item["urgent"].get_bool().get(it.urgent) != SUCCESS || !readDouble(item, "fresh_until", it.fresh_until) ||
        !readDouble(item, "episode_at", it.episode_at) || !optionalDouble(item, "target_at", it.target_at))
      return std::nullopt;
    element score;
    if (item["attention_score"].get(score) == SUCCESS && !score.is_null()) {
      std::int64_t value = 0;
      // A score may be absent or null, but a fraction such as 3.5 fails the feed.
      if (score.get_int64().get(value) != SUCCESS) return std::nullopt;
      it.attention_score = value;
    }
    it.id = std::string(id);
    it.revision = std::string(revision);
    feed.items.push_back(std::move(it));
  }
  return feed;
}

// Times are milliseconds since the epoch. The feed may be up to 15 s ahead of the clock and 120 s
// behind: one generated at 1,000,000 passes from 985,000 through 1,120,000. Item times are checked
// only for form, so an item whose fresh_until has passed does not fail the feed, and an empty list
// passes.
bool AttentionNotificationSnapshot::isFresh(std::chrono::system_clock::time_point now) const {
  const double t = std::chrono::duration<double>(now.time_since_epoch()).count() * 1000.0;
  // The finite test comes first because NaN makes both range comparisons false and would otherwise
  // pass.
  if (!std::isfinite(generated_at) || t - generated_at < -15'000 || t - generated_at > 120'000) return false;
  if (items.size() > maxItems) return false;
  std::set<std::string> ids;
  for (const auto& item : items) {
    const std::size_t idLength = characters(item.id);
    const std::size_t revisionLength = characters(item.revision);
    // Limits count user-perceived characters, not bytes, so accented or emoji text is not cut
    // short by its encoding.
    if (idLength == 0 || idLength > 240 || revisionLength == 0 || revisionLength > 128) return false;
    if (item.target_at && (!std::isfinite(*item.target_at) || *item.target_at < 0)) return false;
    if (!std::isfinite(item.fresh_until) || item.fresh_until <= 0) return false;
    if (!std::isfinite(item.episode_at) || item.episode_at < 0) return false;
    // A repeated id rejects the feed, since insert reports false for an element already in the
    // set.
    if (!ids.insert(item.id).second) return false;
  }
  return true;
}

// Only id, revision and target time identify an episode; a change of urgency, score or freshness
// keeps the same text. Id a, revision r1 and target 1500 give episode-v2|a|r1|1500.0, and without
// a target the last part is none.
std::string attentionEpisodeText(const AttentionNotificationSnapshot::Item& item) {
  std::string text = "episode-v2|" + item.id + "|" + item.revision + "|";
  if (!item.target_at) return text + "none";
  char buffer[64];
  // Plain digits below 2^53 (as the stored ledgers have them), the shortest general form beyond.
  const bool plain = std::fabs(*item.target_at) < 9007199254740992.0;
  // Without a precision, to_chars writes the fewest digits that read back to the same value, and
  // it ignores the locale, so equal times give equal text.
  auto [end, error] = plain ? std::to_chars(buffer, buffer + sizeof buffer, *item.target_at, std::chars_format::fixed)
                            : std::to_chars(buffer, buffer + sizeof buffer, *item.target_at);
  std::string number(buffer, error == std::errc() ? end : buffer);
  // Whole numbers get .0 so that 1500 becomes 1500.0. The e leaves exponent forms such as 1e+16
  // alone, and the n does the same for inf and nan.
  if (number.find_first_of(".en") == std::string::npos) number += ".0";
  return text + number;
}

// The digest makes each key 64 hex characters whatever the id's length. Altering the text above,
// even its separators, changes the keys, and those already stored would no longer match.
std::string attentionEpisodeKey(const AttentionNotificationSnapshot::Item& item) {
  const auto digest = platform::crypto::sha256(attentionEpisodeText(item));
  return platform::crypto::hexEncode(std::span<const std::uint8_t>(digest.data(), digest.size()));
}

// The newest finite time among both attempt fields and the delivered and pending maps, or nothing
// when there is none. Baseline times are left out.
std::optional<double> AttentionNotificationLedger::latestAttempt() const {
  std::optional<double> latest;
  auto consider = [&](double v) {
    if (std::isfinite(v) && (!latest || v > *latest)) latest = v;
  };
  if (lastAttemptAt) consider(*lastAttemptAt);
  if (lastUrgentAttemptAt) consider(*lastUrgentAttemptAt);
  for (const auto& [k, v] : delivered) consider(v);
  for (const auto& [k, v] : pending) consider(v);
  return latest;
}

// Each map is trimmed on its own, so a key dropped from one may remain in another.
void AttentionNotificationLedger::bound() {
  boundMap(delivered);
  boundMap(pending);
  boundMap(baseline);
}

// Unset optionals are omitted, which decode reads back as unset. The delivered and pending maps
// are written even when empty because decode requires them. Map order is sorted, so equal ledgers
// encode to equal text.
std::string AttentionNotificationLedger::encode() const {
  api::JsonWriter w;
  w.beginObject();
  writeMap(w, "delivered", delivered);
  writeMap(w, "pending", pending);
  if (lastDigestFingerprint) {
    w.key("lastDigestFingerprint");
    w.string(*lastDigestFingerprint);
  }
  if (lastUrgentAttemptAt) {
    w.key("lastUrgentAttemptAt");
    w.number(*lastUrgentAttemptAt);
  }
  if (lastAttemptAt) {
    w.key("lastAttemptAt");
    w.number(*lastAttemptAt);
  }
  if (episodeVersion) {
    w.key("episodeVersion");
    w.integer(*episodeVersion);
  }
  writeMap(w, "baseline", baseline);
  if (noticeKeys) {
    w.key("noticeKeys");
    w.beginArray();
    for (const auto& k : *noticeKeys) w.string(k);
    w.endArray();
  }
  if (noticeExpiresAt) {
    w.key("noticeExpiresAt");
    w.number(*noticeExpiresAt);
  }
  if (migrationWatermark) {
    w.key("migrationWatermark");
    w.number(*migrationWatermark);
  }
  w.endObject();
  return std::move(w).take();
}

// A field of the wrong type rejects the whole ledger, so a caller never receives a partly read
// one.
std::optional<AttentionNotificationLedger> AttentionNotificationLedger::decode(std::string_view json) {
  element root;
  if (feedParser().parse(json.data(), json.size()).get(root) != SUCCESS) return std::nullopt;
  object o;
  if (root.get_object().get(o) != SUCCESS) return std::nullopt;
  AttentionNotificationLedger ledger;
  // Cleared so that text without a version decodes to none and not to whatever a new ledger starts
  // with.
  ledger.episodeVersion.reset();
  if (!readMap(o, "delivered", ledger.delivered) || !readMap(o, "pending", ledger.pending)) return std::nullopt;
  element value;
  // Unlike the two maps above, baseline may be absent or null and then stays empty.
  if (o["baseline"].get(value) == SUCCESS && !value.is_null() && !readMap(o, "baseline", ledger.baseline))
    return std::nullopt;
  if (o["lastDigestFingerprint"].get(value) == SUCCESS && !value.is_null()) {
    std::string_view text;
    if (value.get_string().get(text) != SUCCESS) return std::nullopt;
    ledger.lastDigestFingerprint = std::string(text);
  }
  if (!optionalDouble(o, "lastUrgentAttemptAt", ledger.lastUrgentAttemptAt) ||
      !optionalDouble(o, "lastAttemptAt", ledger.lastAttemptAt) ||
      !optionalDouble(o, "noticeExpiresAt", ledger.noticeExpiresAt) ||
      !optionalDouble(o, "migrationWatermark", ledger.migrationWatermark))
    return std::nullopt;
  if (o["episodeVersion"].get(value) == SUCCESS && !value.is_null()) {
    std::int64_t version = 0;
    if (value.get_int64().get(version) != SUCCESS) return std::nullopt;
    ledger.episodeVersion = version;
  }
  if (o["noticeKeys"].get(value) == SUCCESS && !value.is_null()) {
    simdjson::dom::array list;
    if (value.get_array().get(list) != SUCCESS) return std::nullopt;
    std::vector<std::string> keys;
    for (element k : list) {
      std::string_view text;
      if (k.get_string().get(text) != SUCCESS) return std::nullopt;
      keys.emplace_back(text);
    }
    // An empty array is stored as an empty list, distinct from an absent field, and encode keeps
    // that difference.
    ledger.noticeKeys = std::move(keys);
  }
  return ledger;
}

// A missing file gives a new ledger, while an unreadable or malformed one gives nothing, so
// callers can tell a first run from a failure and avoid overwriting history.
std::optional<AttentionNotificationLedger> loadAttentionLedger(const std::filesystem::path& file) {
  if (file.empty()) return std::nullopt;
  auto read = platform::readRegularFile(file, AttentionNotificationLedger::maxFileBytes);
  if (read.status == platform::FileRead::missing) return AttentionNotificationLedger{};
  if (read.status != platform::FileRead::read) return std::nullopt;
  auto ledger = AttentionNotificationLedger::decode(read.bytes);
  // A stored file may hold more entries than the limit, so maps are trimmed before use.
  if (ledger) ledger->bound();
  return ledger;
}

// Writes the ledger as given, without trimming; callers that add entries call bound() first.
bool saveAttentionLedger(const std::filesystem::path& file, const AttentionNotificationLedger& ledger) {
  if (file.empty()) return false;
  const std::string text = ledger.encode();
  // The limit matches the one used on load, so a file that loading would refuse is not written.
  if (text.size() > AttentionNotificationLedger::maxFileBytes) return false;
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  // The error code is tested and not the return value, which is also false when the folder already
  // exists.
  if (error) return false;
  // Mode 0600 lets only the owner read or write the ledger.
  return platform::writeWholeFile(file, text, 0600).ok();
}

}  // namespace vorn::services::notifications
