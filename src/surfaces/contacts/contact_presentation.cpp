/*
 * Words a contact book entry for display and hides parts of its phone and address on request. The
 * plain and the masked line under a name come from one builder, so they differ only in whether the
 * phone and address pass through the masks first. The phone mask splits its text into
 * user-perceived characters and swaps numbers one by one, while the address mask cuts a prefix and
 * adds a fixed run of bullets. Nothing is kept between calls.
 */
#include "surfaces/contacts/contact_presentation.h"

#include <array>
#include <cmath>
#include <vector>

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "text/text.h"

namespace vorn::surfaces::contacts {

namespace {

constexpr std::string_view separator = " \u00b7 ";
constexpr std::string_view bullet = "\u2022";
constexpr std::string_view notReadLine = "Vorn doesn't read them";
constexpr std::string_view confirmLine = "Confirm their email";

// The user-perceived characters of a text, in order.
std::vector<std::string> characters(std::string_view utf8) {
  std::vector<std::string> out;
  auto text = icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> breaks(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  // On an ICU failure the list is empty, so the phone mask returns an empty string and not the
  // bare number.
  if (U_FAILURE(status)) return out;
  breaks->setText(text);
  for (int32_t start = breaks->first(), end = breaks->next(); end != icu::BreakIterator::DONE;
       start = end, end = breaks->next()) {
    std::string piece;
    text.tempSubStringBetween(start, end).toUTF8String(piece);
    out.push_back(std::move(piece));
  }
  return out;
}

// Goes by the character's first code point and accepts all three Unicode number categories, so
// digits of other scripts are masked too.
bool isNumber(const std::string& character) {
  auto text = icu::UnicodeString::fromUTF8(character);
  if (text.length() == 0) return false;
  auto type = u_charType(text.char32At(0));
  return type == U_DECIMAL_DIGIT_NUMBER || type == U_LETTER_NUMBER || type == U_OTHER_NUMBER;
}

std::string join(const std::vector<std::string>& parts) {
  std::string out;
  for (const auto& part : parts) {
    if (!out.empty()) out += separator;
    out += part;
  }
  return out;
}

std::string sublineOf(const api::ContactBookEntry& entry, bool masked) {
  if (entry.notRead) return std::string(notReadLine);
  std::vector<std::string> parts;
  if (entry.phone) {
    auto phone = text::trimSpacesAndTabs(*entry.phone);
    if (!phone.empty()) parts.push_back(masked ? DetailMask::phone(phone) : std::string(phone));
  }
  // The prompt stands in for a missing or empty address only; an entry that has one shows it
  // whatever its email state.
  if (entry.email && !entry.email->empty()) {
    parts.push_back(masked ? DetailMask::email(*entry.email) : *entry.email);
  } else if (entry.emailState.rawValue() == "needs_review") {
    parts.emplace_back(confirmLine);
  }
  return join(parts);
}

constexpr std::array<std::string_view, 12> months{"January", "February", "March",     "April",   "May",      "June",
                                                  "July",    "August",   "September", "October", "November", "December"};

}  // namespace

ContactPresentation ContactPresentation::of(const api::ContactBookEntry& entry) {
  auto priority = design::priorityFromRaw(entry.tier.rawValue()).value_or(design::PersonPriority::normal);
  return {priority, static_cast<bool>(entry.notRead)};
}

std::optional<std::string> ContactPresentation::lastTalked(std::int64_t lastSeenMs, std::chrono::system_clock::time_point now,
                                                           const design::Calendar& calendar) {
  using namespace std::chrono;
  if (lastSeenMs <= 0) return std::nullopt;
  const auto date = system_clock::time_point(duration_cast<system_clock::duration>(milliseconds(lastSeenMs)));
  if (date > now + seconds(60)) return std::nullopt;
  const int days = calendar.dayDifference(date, now);
  // A time up to a minute ahead passes the check above and may lie past midnight, so a negative
  // difference also reads as today.
  if (days <= 0) return "You last talked today.";
  if (days == 1) return "You last talked yesterday.";
  if (days <= 6) return "You last talked " + std::to_string(days) + " days ago.";
  if (days <= 29) {
    // Rounds to the nearest week: 7 to 10 days give 1, 11 to 17 give 2, and 29 gives 4.
    const auto weeks = static_cast<int>(std::lround(days / 7.0));
    return "You last talked " + (weeks == 1 ? std::string("a week") : std::to_string(weeks) + " weeks") + " ago.";
  }
  if (days <= 364) {
    // The English month of the date's day in the calendar's zone, Gregorian.
    const int month = design::Calendar(calendar.timeZone(), "en_US").components(date).month;
    return "You last talked in " + std::string(months.at(static_cast<std::size_t>(month - 1))) + ".";
  }
  return "You last talked over a year ago.";
}

std::string ContactPresentation::subline(const api::ContactBookEntry& entry) { return sublineOf(entry, false); }

std::string ContactPresentation::maskedSubline(const api::ContactBookEntry& entry) { return sublineOf(entry, true); }

std::string DetailMask::phone(std::string_view text) {
  const auto chars = characters(text);
  long total = 0;
  for (const auto& c : chars) total += isNumber(c) ? 1 : 0;
  long keep = 0;
  if (!chars.empty() && chars.front() == "+") {
    long run = 0;
    for (std::size_t i = 1; i < chars.size() && isNumber(chars[i]); ++i) ++run;
    // With a break after the prefix the whole run stays: "+12 345 678 901" has run 2 and total 11,
    // so numbers 3 to 8 become bullets. Without a break, "+12345678901" has run 11, and keeping it
    // would mask nothing, so at most two stay: "+12••••••901". The total - 4 bound leaves at least
    // one bullet from four numbers up: "+12345" gives "+1•345".
    keep = run >= total - 3 ? std::clamp(total - 4, 0L, 2L) : run;
  }
  std::string out;
  long count = 0;
  for (const auto& c : chars) {
    if (isNumber(c)) {
      ++count;
      if (count > keep && count <= total - 3) {
        out += bullet;
        continue;
      }
    }
    out += c;
  }
  return out;
}

std::string DetailMask::email(std::string_view text) {
  const std::string dots = std::string(bullet) + std::string(bullet) + std::string(bullet);
  const auto at = text.find('@');
  if (at == std::string_view::npos) return text::graphemePrefix(text, 2) + dots;
  const auto local = text.substr(0, at);
  // A local part of one or two characters shows just one: "al" gives "a•••", "ana" gives "an•••".
  // The count of bullets is fixed, so it doesn't tell the length.
  const std::size_t shown = text::graphemeCount(local) > 2 ? 2 : 1;
  return text::graphemePrefix(local, shown) + dots + std::string(text.substr(at));
}

}  // namespace vorn::surfaces::contacts
