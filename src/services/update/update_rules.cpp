/*
 * Turns version texts, server JSON and caller-supplied times into update decisions. Nothing is
 * remembered between calls except in the budget and debounce values, which the caller holds.
 * Version checks share one lenient parser, so a malformed part weakens a comparison instead of
 * failing it. Missing or mistyped JSON ends in a default or in no result.
 */
#include "services/update/update_rules.h"

#include <gnu/libc-version.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "text/ascii.h"
#include "text/text.h"

namespace vorn::services::update {

namespace {

// The loop runs while start <= size, so the piece after the last dot is still visited; there
// substr(size) is valid and empty. "1..2" gives {1, 2}, and an empty text gives no parts.
std::vector<long long> versionParts(std::string_view text) {
  std::vector<long long> parts;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('.', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view part = text.substr(start, end - start);
    if (!part.empty()) {
      long long value = 0;
      const char* first = part.data();
      const char* last = part.data() + part.size();
      if (*first == '+') ++first;  // an optional sign, as a decimal reader takes it
      auto [ptr, ec] = std::from_chars(first, last, value);
      // from_chars stops at the first character it can't use, so the ptr check turns "2-beta" into
      // 0 rather than 2. A number too large for long long also becomes 0.
      if (ec != std::errc() || ptr != last || first == last) value = 0;
      parts.push_back(value);
    }
    start = end + 1;
  }
  return parts;
}

// Counts grapheme clusters rather than bytes, so an accented letter or a joined emoji uses up one
// character of a limit.
std::size_t characters(std::string_view utf8) { return vorn::text::graphemeCount(utf8); }

}  // namespace

std::string_view rawValue(UpdateUrgency urgency) { return urgency == UpdateUrgency::urgent ? "urgent" : "normal"; }

UpdateUrgency UpdateUrgencies::parse(const api::JSONValue* value) {
  const std::string* raw = value ? value->asString() : nullptr;
  if (!raw) return UpdateUrgency::normal;
  return text::asciiLower(vorn::text::trimWhitespace(*raw)) == "urgent" ? UpdateUrgency::urgent : UpdateUrgency::normal;
}

std::string_view UpdateSchedule::logName(Trigger trigger) {
  switch (trigger) {
    case Trigger::timer: return "timer";
    case Trigger::event: return "event";
    case Trigger::relay: return "relay";
  }
  return "timer";
}

// Zero and negative numbers take the default, not the lower bound: 0 gives 21600, while 10 gives
// 3600.
double UpdateSchedule::checkInterval(const api::JSONValue* fromServer) {
  const double* number = fromServer ? fromServer->asNumber() : nullptr;
  if (!number || !std::isfinite(*number) || *number <= 0) return defaultInterval;
  return std::clamp(*number, 3600.0, 86400.0);
}

// Missing parts count as 0, so "1.2" and "1.2.0" are equal and neither is newer. "1.10" beats
// "1.9" because 10 > 9 is compared as numbers.
bool UpdateRules::isNewer(std::string_view a, std::string_view than) {
  const auto left = versionParts(a);
  const auto right = versionParts(than);
  const std::size_t count = std::max(left.size(), right.size());
  for (std::size_t i = 0; i < count; ++i) {
    const long long l = i < left.size() ? left[i] : 0;
    const long long r = i < right.size() ? right[i] : 0;
    if (l != r) return l > r;
  }
  return false;
}

// Just the first three parts are compared, with short versions padded by zeros: a minimum of
// "2.36" is met by "2.36.0" but not by "2.4", since 4 < 36. An unreadable running version becomes
// zeros and fails a minimum such as "2.36".
bool UpdateRules::osMeets(std::string_view minimum, std::string_view running) {
  auto wanted = versionParts(minimum);
  if (std::none_of(wanted.begin(), wanted.end(), [](long long part) { return part > 0; })) return true;
  wanted.resize(3, 0);
  auto have = versionParts(running);
  have.resize(3, 0);
  for (std::size_t i = 0; i < 3; ++i) {
    if (have[i] != wanted[i]) return have[i] > wanted[i];
  }
  return true;
}

std::string UpdateRules::runningGlibc() { return gnu_get_libc_version(); }

std::string_view UpdateRules::buildArchitecture() {
#if defined(__aarch64__)
  return "arm64";
#else
  return "x86_64";
#endif
}

std::optional<std::string> UpdateRules::feedURL(std::string_view proxyBase, std::string_view architecture) {
  std::string text(proxyBase);
  if (text.ends_with("/v1")) text.resize(text.size() - 3);
  if (text.ends_with("/")) text.pop_back();
  text += "/version";
  // Only an https address with a host gives a feed.
  constexpr std::string_view scheme = "https://";
  if (text.size() <= scheme.size() || text::asciiLower(text.substr(0, scheme.size())) != scheme) return std::nullopt;
  if (text.find_first_of(" \t\r\n\\") != std::string::npos) return std::nullopt;
  std::string fragment;
  // The fragment is cut off before the query is looked for, because a '?' after '#' belongs to the
  // fragment. It goes back on last, behind the arch parameter.
  if (auto hash = text.find('#'); hash != std::string::npos) {
    fragment = text.substr(hash);
    text.erase(hash);
  }
  std::string query;
  if (auto mark = text.find('?'); mark != std::string::npos) {
    query = text.substr(mark + 1);
    text.erase(mark);
  }
  const std::string_view rest = std::string_view(text).substr(scheme.size());
  const std::string_view authority = rest.substr(0, rest.find('/'));
  // Anything up to the last '@' is user information. "user@:8443" leaves ":8443", a port without a
  // host, and is refused below.
  const std::string_view host = authority.substr(authority.rfind('@') == std::string_view::npos ? 0 : authority.rfind('@') + 1);
  if (host.empty() || host.front() == ':') return std::nullopt;
  text += "?";
  if (!query.empty()) text += query + "&";
  text += "arch=" + std::string(architecture);
  return text + fragment;
}

std::string UpdateRules::shownFailure(std::string_view message) {
  if (characters(message) >= 61) return std::string(longFailure);
  return std::string(message);
}

// A token bucket: one token grows back per interval, up to 2. With 0.5 tokens and an interval of
// 21600, a call 10800 s later reaches 1, spends it and leaves 0. If the clock has stepped back,
// nothing is added and updatedAt stays, so the same time is not credited twice.
bool UpdateCheckBudget::spend(Instant now, double interval) {
  const double elapsed = std::chrono::duration<double>(now - updatedAt).count();
  if (elapsed > 0 && interval > 0) {
    tokens = std::min(tokens + elapsed / interval, 2.0);
    updatedAt = now;
  }
  // Fractions added up as doubles can end just short of 1, hence the tolerance; the max below then
  // keeps the remainder from going negative.
  if (tokens >= 0.999999999) {
    tokens = std::max(tokens - 1, 0.0);
    return true;
  }
  return false;
}

// Refill and payment happen on a copy, so asking costs nothing and gives the answer spend() would
// give for the same arguments.
bool UpdateCheckBudget::canSpend(Instant now, double interval) const {
  UpdateCheckBudget copy = *this;
  return copy.spend(now, interval);
}

// A refused event does not move pendingSince, so a steady stream can't extend the wait. A negative
// age, after the clock was set back, is accepted; otherwise a pending time in the future would
// block events until the clock caught up.
bool UpdateEventDebounce::eventArrived(Instant now) {
  if (pendingSince) {
    const auto since = now - *pendingSince;
    if (since >= Instant::duration::zero() && since < std::chrono::seconds(60)) return false;
  }
  pendingSince = now;
  return true;
}

// Without a usable version there is no relay at all, whereas a bad urgency or time merely falls
// back to normal or distantPast().
std::optional<UpdateRelay> UpdateRelay::parse(const api::JSONValue& health, std::string_view architecture, Instant now) {
  const api::JSONValue* release = health.find("release");
  if (!release || !release->isObject()) return std::nullopt;
  const api::JSONValue* latest = release->find("latest_version");
  if (!latest || !latest->isObject()) return std::nullopt;
  const api::JSONValue* entry = latest->find(architecture);
  const std::string* version = entry ? entry->asString() : nullptr;
  if (!version || version->empty() || characters(*version) > 32) return std::nullopt;
  UpdateRelay relay;
  relay.latest = *version;
  const api::JSONValue* urgency = release->find("urgency");
  relay.urgency = UpdateUrgencies::parse(urgency && urgency->isObject() ? urgency->find(architecture) : nullptr);
  relay.seenAt = distantPast();
  const api::JSONValue* seen = release->find("seen_at");
  // The upper bound keeps the cast in range: 9.0e15 ms is 9.0e18 ns, just under the 64-bit limit
  // of about 9.22e18. A time ahead of the local clock is pulled back to now.
  if (const double* ms = seen ? seen->asNumber() : nullptr; ms && std::isfinite(*ms) && *ms > 0 && *ms < 9.0e15) {
    const Instant at(std::chrono::duration_cast<Instant::duration>(std::chrono::duration<double, std::milli>(*ms)));
    relay.seenAt = std::min(at, now);
  }
  return relay;
}

}  // namespace vorn::services::update
