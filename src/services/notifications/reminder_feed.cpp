/*
 * Reads the reminder feed, the ledger of posted reminders and the permission-ask record from JSON,
 * and writes the last two back. The feed is read leniently: defaults replace unreadable settings
 * and bad due or upcoming entries are skipped, so only text that is not a JSON object gives none.
 * The ledger and the ask record are strict, and one bad required value rejects the whole record.
 * All three decoders share one parser per thread, so what they keep is copied out of it.
 */
#include "services/notifications/reminder_feed.h"

#include <algorithm>
#include <cmath>

#include "api/json_writer.h"
#include "api/simdjson_dom.h"

namespace vorn::services::notifications {

namespace {
using simdjson::SUCCESS;
using simdjson::dom::array;
using simdjson::dom::element;
using simdjson::dom::object;

// A key whose value is null still counts as present here, unlike in the typed readers below, which
// give none for it.
std::optional<element> member(object o, std::string_view key) {
  element value;
  if (o[key].get(value) != SUCCESS) return std::nullopt;
  return value;
}

std::optional<std::string> stringAt(object o, std::string_view key) {
  std::string_view value;
  if (o[key].get_string().get(value) != SUCCESS) return std::nullopt;
  return std::string(value);
}

std::optional<bool> boolAt(object o, std::string_view key) {
  bool value = false;
  if (o[key].get_bool().get(value) != SUCCESS) return std::nullopt;
  return value;
}

// Accepts whole numbers as well as fractions; integers beyond 2^53 may be rounded by the
// conversion to double.
std::optional<double> numberAt(object o, std::string_view key) {
  auto value = member(o, key);
  if (!value || !value->is_number()) return std::nullopt;
  double d = 0;
  if (value->get_double().get(d) != SUCCESS) return std::nullopt;
  return d;
}

// A list of texts; one element of another kind makes the whole list unreadable.
std::optional<std::vector<std::string>> textsAt(object o, std::string_view key) {
  array list;
  if (o[key].get_array().get(list) != SUCCESS) return std::nullopt;
  std::vector<std::string> out;
  for (element item : list) {
    std::string_view text;
    if (item.get_string().get(text) != SUCCESS) return std::nullopt;
    out.emplace_back(text);
  }
  return out;
}

std::optional<ReminderFeed::Due> decodeDue(element e) {
  object o;
  if (e.get_object().get(o) != SUCCESS) return std::nullopt;
  ReminderFeed::Due due;
  auto id = stringAt(o, "id");
  if (!id) return std::nullopt;
  due.id = std::move(*id);
  if (auto kind = stringAt(o, "kind")) due.kind = std::move(*kind);
  // The presence of notify_title decides, not its type: a null or a number there gives an empty
  // title and does not fall back to title. Only when the key is absent is title required.
  if (member(o, "notify_title")) {
    due.title = stringAt(o, "notify_title").value_or("");
  } else {
    auto title = stringAt(o, "title");
    if (!title) return std::nullopt;
    due.title = std::move(*title);
  }
  due.body = stringAt(o, "body").value_or("");
  // A due reminder without a usable time is kept, whereas decodeUpcoming drops such an entry.
  if (auto fire = numberAt(o, "fire_at")) due.fireAt = roundedMilliseconds(*fire);
  due.late = boolAt(o, "late");
  due.messageName = stringAt(o, "message_name");
  return due;
}

std::optional<ReminderFeed::Upcoming> decodeUpcoming(element e) {
  object o;
  if (e.get_object().get(o) != SUCCESS) return std::nullopt;
  ReminderFeed::Upcoming upcoming;
  auto id = stringAt(o, "id");
  auto fire = numberAt(o, "fire_at");
  if (!id || !fire) return std::nullopt;
  auto ms = roundedMilliseconds(*fire);
  if (!ms) return std::nullopt;  // not a moment
  upcoming.id = std::move(*id);
  upcoming.fireAt = *ms;
  upcoming.kind = stringAt(o, "kind");
  return upcoming;
}

// Skips entries that decode rejects, so three entries with one lacking its id give two. None means
// the list itself is missing or not an array, which callers can tell from an empty list.
template <class T, class Decode>
std::optional<std::vector<T>> lenientList(object o, std::string_view key, Decode decode) {
  array list;
  if (o[key].get_array().get(list) != SUCCESS) return std::nullopt;
  std::vector<T> out;
  for (element item : list)
    if (auto value = decode(item)) out.push_back(std::move(*value));
  return out;
}

// Each parse on a thread invalidates the elements of the one before, so no element or string view
// may be kept past the decoder that read it.
simdjson::dom::parser& reminderParser() {
  thread_local simdjson::dom::parser p;
  return p;
}

}  // namespace

// These names are written into the ledger and sent with a shown step. They must match viaNamed(),
// because ReminderLedger::decode() rejects a whole ledger over one unknown name.
std::string_view viaName(ReminderVia via) {
  switch (via) {
    case ReminderVia::banner: return "banner";
    case ReminderVia::summary: return "summary";
    case ReminderVia::desk: return "desk";
  }
  return "banner";
}

std::optional<ReminderVia> viaNamed(std::string_view name) {
  if (name == "banner") return ReminderVia::banner;
  if (name == "summary") return ReminderVia::summary;
  if (name == "desk") return ReminderVia::desk;
  return std::nullopt;
}

// Gives 2 for 1.5 and -3 for -2.5. The range is checked before the cast because converting an
// out-of-range double to an integer is undefined.
std::optional<std::int64_t> roundedMilliseconds(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  const double rounded = std::round(value);  // halves away from zero
  // -2^63 is representable; 2^63 is not.
  if (rounded < -9223372036854775808.0 || rounded >= 9223372036854775808.0) return std::nullopt;
  return static_cast<std::int64_t>(rounded);
}

// The id "r1" at 500 gives "r1|500", and without a time "r1|0".
std::string occurrenceKey(std::string_view id, std::optional<std::int64_t> fireAt) {
  std::string key(id);
  key += '|';
  key += std::to_string(fireAt.value_or(0));
  return key;
}

std::optional<ReminderFeed> ReminderFeed::decode(std::string_view json) {
  element root;
  if (reminderParser().parse(json.data(), json.size()).get(root) != SUCCESS) return std::nullopt;
  object o;
  if (root.get_object().get(o) != SUCCESS) return std::nullopt;
  ReminderFeed feed;
  // A missing or mistyped switch reads as on.
  feed.notify = boolAt(o, "reminders_notify").value_or(true);
  feed.sound = boolAt(o, "reminders_sound").value_or(true);
  feed.pausedKinds = textsAt(o, "paused_kinds").value_or(std::vector<std::string>{});
  feed.due = lenientList<Due>(o, "due", decodeDue).value_or(std::vector<Due>{});
  // live and upcoming stay none when the service sent no readable list, which keeps that case
  // apart from an empty one; due and paused_kinds turn both into empty.
  feed.live = textsAt(o, "live");
  feed.upcoming = lenientList<Upcoming>(o, "upcoming", decodeUpcoming);
  if (auto value = member(o, "bookings")) {
    std::int64_t count = 0;
    double d = 0;
    // A whole count may arrive as an integer or as a double: 3 and 3.0 both give 3, and -2 gives
    // 0. A value like 2.5 leaves the field at its default. The limit of 9.0e18 lies below 2^63, so
    // the cast is defined.
    if (value->get_int64().get(count) == SUCCESS) {
      feed.bookings = std::max<std::int64_t>(count, 0);
    } else if (value->is_double() && value->get_double().get(d) == SUCCESS && std::isfinite(d) && d == std::floor(d) &&
               d > 0 && d < 9.0e18) {
      feed.bookings = static_cast<std::int64_t>(d);
    }
  }
  return feed;
}

// Keeps the maxEntries newest entries by time and does nothing while the ledger is within that
// size.
void ReminderLedger::bound() {
  if (posted.size() <= maxEntries) return;
  std::vector<std::map<std::string, Entry>::const_iterator> order;
  order.reserve(posted.size());
  for (auto it = posted.begin(); it != posted.end(); ++it) order.push_back(it);
  // Map order is key order, so a stable sort by time keeps the smaller key first among equals.
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a->second.at > b->second.at; });
  std::map<std::string, Entry> kept;
  // The iterators point into posted, so the survivors are copied into a new map before posted is
  // replaced. The early return ensures that order has more than maxEntries elements.
  for (std::size_t i = 0; i < maxEntries; ++i) kept.insert(*order[i]);
  posted = std::move(kept);
}

std::string ReminderLedger::encode() const {
  api::JsonWriter w;
  w.beginObject();
  w.key("posted");
  w.beginObject();
  // Entries are written in key order, each as its key with an object of "at" and "via", the shape
  // decode() expects.
  for (const auto& [k, entry] : posted) {
    w.key(k);
    w.beginObject();
    w.key("at");
    w.number(entry.at);
    w.key("via");
    w.string(viaName(entry.via));
    w.endObject();
  }
  w.endObject();
  w.endObject();
  return std::move(w).take();
}

std::optional<ReminderLedger> ReminderLedger::decode(std::string_view json) {
  element root;
  if (reminderParser().parse(json.data(), json.size()).get(root) != SUCCESS) return std::nullopt;
  object o, posted;
  if (root.get_object().get(o) != SUCCESS || o["posted"].get_object().get(posted) != SUCCESS) return std::nullopt;
  ReminderLedger ledger;
  for (auto field : posted) {
    object entry;
    if (field.value.get_object().get(entry) != SUCCESS) return std::nullopt;
    auto at = numberAt(entry, "at");
    auto via = stringAt(entry, "via");
    if (!at || !via) return std::nullopt;
    auto parsed = viaNamed(*via);
    if (!parsed) return std::nullopt;
    // Should a key occur twice, the later entry replaces the earlier one.
    ledger.posted[std::string(field.key)] = Entry{*at, *parsed};
  }
  return ledger;
}

std::string ReminderPermissionAsks::encode() const {
  api::JsonWriter w;
  w.beginObject();
  w.key("count");
  w.integer(count);
  w.key("last");
  w.number(last);
  w.endObject();
  return std::move(w).take();
}

std::optional<ReminderPermissionAsks> ReminderPermissionAsks::decode(std::string_view json) {
  element root;
  if (reminderParser().parse(json.data(), json.size()).get(root) != SUCCESS) return std::nullopt;
  object o;
  if (root.get_object().get(o) != SUCCESS) return std::nullopt;
  std::int64_t count = 0;
  auto last = numberAt(o, "last");
  // The count is checked before it is narrowed to int, so 3000000000 rejects the record instead of
  // changing its value.
  if (o["count"].get_int64().get(count) != SUCCESS || !last || count < INT32_MIN || count > INT32_MAX)
    return std::nullopt;
  return ReminderPermissionAsks{static_cast<int>(count), *last};
}

}  // namespace vorn::services::notifications
