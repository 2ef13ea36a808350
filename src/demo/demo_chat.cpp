#include "demo/demo_chat.h"

#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "api/epoch_milliseconds.h"
#include "design/when_formatter.h"

namespace vorn::demo {
namespace {

using namespace std::chrono_literals;

icu::UnicodeString unicode(std::string_view text) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string utf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

// Removes every occurrence of `word`, ignoring case.
void removeIgnoringCase(icu::UnicodeString& text, const icu::UnicodeString& word) {
  const int32_t length = word.length();
  if (length == 0) return;
  icu::UnicodeString out;
  int32_t i = 0;
  while (i < text.length()) {
    if (i + length <= text.length() && text.caseCompare(i, length, word, U_FOLD_CASE_DEFAULT) == 0) {
      i += length;
    } else {
      out.append(text.charAt(i));
      ++i;
    }
  }
  text = out;
}

bool trimmable(char16_t c) { return c == u' ' || c == u'\t' || c == u',' || c == u'.'; }

// The first grapheme cluster upper-cased, the rest kept.
icu::UnicodeString capitalisedFirst(const icu::UnicodeString& text) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> clusters(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  int32_t end = text.moveIndex32(0, 1);
  if (U_SUCCESS(status) && clusters) {
    clusters->setText(text);
    const int32_t next = clusters->following(0);
    if (next != icu::BreakIterator::DONE) end = next;
  }
  icu::UnicodeString head(text, 0, end);
  head.toUpper(icu::Locale::getRoot());
  return head + icu::UnicodeString(text, end);
}

bool startsWith(const std::string& text, std::string_view prefix) { return text.starts_with(prefix); }

}  // namespace

std::string lowercased(std::string_view text) {
  icu::UnicodeString value = unicode(text);
  value.toLower(icu::Locale::getRoot());
  return utf8(value);
}

api::ReminderPreviewResponse previewReminder(std::string_view text, design::Instant now,
                                             const design::Calendar& calendar, bool uses24Hour) {
  std::string t = lowercased(text);
  for (std::string_view prefix : {"remind me to ", "remind me ", "please "}) {
    if (startsWith(t, prefix)) t.erase(0, prefix.size());
  }

  std::vector<std::string> words;
  std::optional<design::Instant> day;
  int hour = 0;
  int minute = 0;
  bool named = false;
  if (t.find("tomorrow") != std::string::npos) {
    day = now + 86400s;
    words = {"tomorrow"};
  } else if (t.find("today") != std::string::npos || t.find("tonight") != std::string::npos) {
    day = now;
    const bool tonight = t.find("tonight") != std::string::npos;
    words = {t.find("today") != std::string::npos ? "today" : "tonight"};
    if (tonight) {
      hour = 20;
      named = true;
    }
  }

  static const std::regex timePattern(R"((\d{1,2})(:(\d{2}))?\s?(am|pm))");
  std::smatch match;
  if (std::regex_search(t, match, timePattern)) {
    const std::string matched = match.str();
    words.push_back(matched);
    std::string digits;
    for (char c : matched) {
      if (c >= '0' && c <= '9') digits.push_back(c);
    }
    const bool pm = matched.ends_with("pm");
    const int value = std::stoi(digits);  // one to four ASCII digits
    if (digits.size() < 3) {
      hour = value;
      minute = 0;
    } else {
      hour = value / 100;
      minute = value % 100;
    }
    named = true;
    hour = hour % 12 + (pm ? 12 : 0);
  }

  icu::UnicodeString title = unicode(text);
  for (const std::string& word : words) removeIgnoringCase(title, unicode(word));
  removeIgnoringCase(title, unicode("remind me to "));
  title.findAndReplace(icu::UnicodeString(u"  "), icu::UnicodeString(u" "));
  int32_t start = 0;
  int32_t end = title.length();
  while (start < end && trimmable(title.charAt(start))) ++start;
  while (end > start && trimmable(title.charAt(end - 1))) --end;
  title = icu::UnicodeString(title, start, end - start);
  {
    icu::UnicodeString lower(title);
    lower.toLower(icu::Locale::getRoot());
    if (lower.endsWith(icu::UnicodeString(u" at"))) title.truncate(title.length() - 3);
  }
  const std::string titleText = title.isEmpty() ? std::string("Reminder") : utf8(capitalisedFirst(title));

  const bool defaulted = !day && !named;
  design::Instant base = day.value_or(now);
  if (!day && named) {
    if (hour <= calendar.components(now).hour) base = now + 86400s;
  }
  if (!named) {
    hour = 10;
    minute = 0;
  }
  const design::Instant fireDay = defaulted ? base + 86400s : base;
  const design::Instant fire = calendar.wallTime(fireDay, hour, minute, 0).value_or(now);

  api::ReminderPreviewResponse answer;
  answer.defaulted = defaulted;
  answer.fireAt = vorn::epochMilliseconds(fire);
  answer.label = design::WhenFormatter{now, calendar, uses24Hour}.moment(fire);
  if (!words.empty()) {
    std::string joined;
    for (const std::string& word : words) joined += (joined.empty() ? "" : " ") + word;
    answer.timeWords = joined;
  }
  answer.title = titleText;
  answer.why = defaulted ? "No time in the words, so tomorrow morning." : "The time you named.";
  return answer;
}

}  // namespace vorn::demo
