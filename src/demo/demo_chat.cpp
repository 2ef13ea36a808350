/*
 * Produces the sample service's answers for reminder previews, search, free slots, evidence,
 * agreed meetings, chat history and chat questions. Reminder previews are parsed from the user's
 * words; the rest is mostly fixed text with times placed relative to a given instant. For a chat
 * question, chatScenario picks the reply by keyword, and chatFrames turns that scenario into the
 * lines of an event stream. No function here keeps state between calls: records a chat reply
 * creates travel back in the scenario's made member. Text that is cut or capitalised goes through
 * ICU strings, so letters outside ASCII survive.
 */
#include "demo/demo_chat.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <regex>
#include <tuple>
#include <string>
#include <vector>

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "api/epoch_milliseconds.h"
#include "api/vorn_json.h"
#include "design/when_formatter.h"
#include "state/items/item_rules.h"
#include "text/text.h"

namespace vorn::demo {
namespace {

using namespace std::chrono_literals;

// The length is passed along because a string_view need not end in a null character.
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
  // An empty word would match at each position without moving i forward, so the loop would never
  // end.
  if (length == 0) return;
  icu::UnicodeString out;
  int32_t i = 0;
  while (i < text.length()) {
    // The bounds test comes first, so a partial word at the end of the text is copied instead of
    // compared.
    if (i + length <= text.length() && text.caseCompare(i, length, word, U_FOLD_CASE_DEFAULT) == 0) {
      i += length;
    } else {
      // Copies one UTF-16 unit at a time; both halves of a surrogate pair are appended in turn, so
      // the character stays whole.
      out.append(text.charAt(i));
      ++i;
    }
  }
  text = out;
}

// The characters left dangling at the ends of a title once its time words are cut out.
bool trimmable(char16_t c) { return c == u' ' || c == u'\t' || c == u',' || c == u'.'; }

// The first grapheme cluster upper-cased, the rest kept.
icu::UnicodeString capitalisedFirst(const icu::UnicodeString& text) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> clusters(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  // Fallback end: one code point, or 0 for empty text. It is used when no break iterator could be
  // made or it finds no boundary after the start.
  int32_t end = text.moveIndex32(0, 1);
  if (U_SUCCESS(status) && clusters) {
    clusters->setText(text);
    const int32_t next = clusters->following(0);
    if (next != icu::BreakIterator::DONE) end = next;
  }
  icu::UnicodeString head(text, 0, end);
  // Upper-casing may change the length of the head, so head and tail are cut apart first and
  // joined afterwards.
  head.toUpper(icu::Locale::getRoot());
  return head + icu::UnicodeString(text, end);
}

bool startsWith(const std::string& text, std::string_view prefix) { return text.starts_with(prefix); }

}  // namespace

// Reads a day word and a clock time out of the text, removes them to get the title, and fills in
// what was not named. "Remind me to call mum tomorrow at 4pm" gives the title "Call mum", the time
// words "tomorrow 4pm" and a fire time of 16:00 on the next day.
api::ReminderPreviewResponse previewReminder(std::string_view text, design::Instant now,
                                             const design::Calendar& calendar, bool uses24Hour) {
  // t serves only to find the day and time words. The title is cut from the original text further
  // down, so it keeps the user's capitals.
  std::string t = text::lowercased(text);
  // The longer prefix stands before the shorter one; the other way round, "remind me to call"
  // would be left as "to call".
  for (std::string_view prefix : {"remind me to ", "remind me ", "please "}) {
    if (startsWith(t, prefix)) t.erase(0, prefix.size());
  }

  std::vector<std::string> words;
  std::optional<design::Instant> day;
  int hour = 0;
  int minute = 0;
  // Tells whether an hour was named. The hour itself can't show this, since 0 is also what "12am"
  // gives.
  bool named = false;
  if (t.find("tomorrow") != std::string::npos) {
    // Adding a day only selects the date; the clock part of now is replaced by wallTime below.
    day = now + 86400s;
    words = {"tomorrow"};
  } else if (t.find("today") != std::string::npos || t.find("tonight") != std::string::npos) {
    day = now;
    const bool tonight = t.find("tonight") != std::string::npos;
    words = {t.find("today") != std::string::npos ? "today" : "tonight"};
    // Evening is a starting value: the clock pattern runs afterwards and overrides it, so "tonight
    // at 9pm" gives 21:00 and plain "tonight" 20:00.
    if (tonight) {
      hour = 20;
      named = true;
    }
  }

  // Static, so the pattern is compiled on the first call only. The am or pm is required: "at 4"
  // alone does not count as a time.
  static const std::regex timePattern(R"((\d{1,2})(:(\d{2}))?\s?(am|pm))");
  std::smatch match;
  if (std::regex_search(t, match, timePattern)) {
    const std::string matched = match.str();
    // Kept exactly as matched, with its colon or blank, so that the same characters can be removed
    // from the title.
    words.push_back(matched);
    std::string digits;
    for (char c : matched) {
      if (c >= '0' && c <= '9') digits.push_back(c);
    }
    const bool pm = matched.ends_with("pm");
    const int value = std::stoi(digits);  // one to four ASCII digits
    // One or two digits are an hour alone. With three or four, the last two are minutes: "4:30pm"
    // becomes 430, then hour 4 and minute 30; "12:05am" becomes 1205, then 12 and 5.
    if (digits.size() < 3) {
      hour = value;
      minute = 0;
    } else {
      hour = value / 100;
      minute = value % 100;
    }
    named = true;
    // The remainder turns 12 into 0 before the afternoon is added: 12am gives 0, 12pm gives 12,
    // 4pm gives 16.
    hour = hour % 12 + (pm ? 12 : 0);
  }

  icu::UnicodeString title = unicode(text);
  // The words come from the lower-cased text while the title has the user's case, so the removal
  // has to ignore case.
  for (const std::string& word : words) removeIgnoringCase(title, unicode(word));
  removeIgnoringCase(title, unicode("remind me to "));
  // Cutting a word from the middle leaves its two neighbouring blanks side by side: "call  mum"
  // becomes "call mum" again.
  title.findAndReplace(icu::UnicodeString(u"  "), icu::UnicodeString(u" "));
  int32_t start = 0;
  int32_t end = title.length();
  while (start < end && trimmable(title.charAt(start))) ++start;
  while (end > start && trimmable(title.charAt(end - 1))) --end;
  title = icu::UnicodeString(title, start, end - start);
  {
    // The lowered copy is only tested; the cut is made in title. This follows the trimming,
    // because a blank after "at" would hide the ending: "call mum at " is first trimmed, then
    // shortened to "call mum".
    icu::UnicodeString lower(title);
    lower.toLower(icu::Locale::getRoot());
    if (lower.endsWith(icu::UnicodeString(u" at"))) title.truncate(title.length() - 3);
  }
  const std::string titleText = title.isEmpty() ? std::string("Reminder") : utf8(capitalisedFirst(title));

  // True only when neither a day nor an hour was named. It must be taken before the hour is filled
  // in below. "call mum tomorrow" also fires at 10:00 but is not defaulted, because the day was
  // given.
  const bool defaulted = !day && !named;
  design::Instant base = day.value_or(now);
  if (!day && named) {
    // An hour without a day means its next occurrence, judged by the hour in the user's calendar:
    // at 15:50 "4pm" stays today, at 16:05 it goes to tomorrow.
    if (hour <= calendar.components(now).hour) base = now + 86400s;
  }
  if (!named) {
    hour = 10;
    minute = 0;
  }
  // With nothing named, base is still now, so the day is added here; a named day is used as it is.
  const design::Instant fireDay = defaulted ? base + 86400s : base;
  // Sets the local clock time on the chosen day. If the calendar has no such instant, the reminder
  // falls back to now.
  const design::Instant fire = calendar.wallTime(fireDay, hour, minute, 0).value_or(now);

  api::ReminderPreviewResponse answer;
  answer.defaulted = defaulted;
  answer.fireAt = vorn::epochMilliseconds(fire);
  answer.label = design::WhenFormatter{now, calendar, uses24Hour}.moment(fire);
  // timeWords stays unset when nothing was recognised. Otherwise the day word comes first,
  // whatever the order in the text: "at 4pm tomorrow" gives "tomorrow 4pm".
  if (!words.empty()) {
    std::string joined;
    for (const std::string& word : words) joined += (joined.empty() ? "" : " ") + word;
    answer.timeWords = joined;
  }
  answer.title = titleText;
  answer.why = defaulted ? "No time in the words, so tomorrow morning." : "The time you named.";
  return answer;
}

namespace {

using Object = api::JSONValue::Object;
using Array = api::JSONValue::Array;

std::int64_t msOf(design::Instant t) { return vorn::epochMilliseconds(t); }

// A record as a plain JSON value; null when it cannot be converted.
template <class T>
api::JSONValue jsonOf(const T& value) {
  // Encodes the record and decodes the bytes again as a generic value, so it gets the same keys as
  // on the wire. Callers have to expect null, as the failure itself is swallowed.
  try {
    return api::decode<api::JSONValue>(VornJSON::encode(value));
  } catch (...) {
    return api::JSONValue();
  }
}

// Runs of blanks yield no empty pieces: "a  b" gives "a" and "b". Only the space character
// separates; tabs and line breaks stay inside a piece.
std::vector<std::string> splitAtBlanks(std::string_view text) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) pieces.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

std::string firstNameOf(std::string_view fullName) {
  auto pieces = splitAtBlanks(fullName);
  // A name that is empty or only blanks gives "them", so sentences built around it still read
  // well.
  return pieces.empty() ? std::string("them") : pieces.front();
}

// The scenario number: a stable hash of the question, as a non-negative remainder.
std::string scenarioNumber(std::string_view question) {
  const auto h = static_cast<std::int64_t>(std::hash<std::string_view>{}(question));
  // The remainder is taken before the sign is dropped. It lies between -99999 and 99999, while
  // negating the smallest 64-bit value directly would overflow.
  std::int64_t n = h % 100000;
  if (n < 0) n = -n;
  return std::to_string(n);
}

api::JSONValue dateTime(design::Instant t, const design::Calendar& calendar) {
  return api::JSONValue(Object{{"dateTime", api::JSONValue(dateTimeText(t, calendar))}});
}

// The single step shown for a scenario that sets none of its own: first the text while it runs,
// then the text once it is done.
std::vector<std::pair<std::string, std::string>> defaultSteps() {
  return {{"Reading your chats", "Read 64 messages in 9 chats"}};
}

// Shared null for members that must be present without a value, as opposed to members left out.
const api::JSONValue null;

}  // namespace

// Writes the local date and time followed by the zone's offset at that instant, or "Z" when the
// offset is zero. The offset is found by reading the local fields as if they were UTC and
// subtracting the true instant: 10:00 UTC in a +05:30 zone has the fields 15:30, so the difference
// is 19800 seconds, or 330 minutes.
std::string dateTimeText(design::Instant instant, const design::Calendar& calendar) {
  const design::CalendarComponents c = calendar.components(instant);
  const design::Calendar utc = calendar.withTimeZone("UTC");
  const auto wall = utc.date(c.year, c.month, c.day, c.hour, c.minute, c.second);
  // The fields hold whole seconds, so the instant must too. A leftover half second would make
  // 19800 into 19799, and the offset would print as +05:29.
  const auto seconds = std::chrono::floor<std::chrono::seconds>(instant);
  const std::int64_t offset =
      wall ? std::chrono::duration_cast<std::chrono::seconds>(*wall - seconds).count() : 0;
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", c.year, c.month, c.day, c.hour, c.minute,
                c.second);
  std::string text = buffer;
  if (offset == 0) return text + "Z";
  // The sign is taken off first and printed on its own; otherwise hours and minutes would both
  // carry a minus.
  const std::int64_t minutes = (offset < 0 ? -offset : offset) / 60;
  std::snprintf(buffer, sizeof buffer, "%c%02d:%02d", offset < 0 ? '-' : '+', static_cast<int>(minutes / 60),
                static_cast<int>(minutes % 60));
  return text + buffer;
}

// Looks for the query as a substring, ignoring case, in sample messages, calendar event titles and
// the given commitments. An empty query is found in every field, so it returns all messages and
// events and the first three open tasks.
api::JSONValue chatSearch(std::string_view query, const DemoData& data, const std::vector<api::CommitmentRow>& loops) {
  const std::string q = text::lowercased(query);
  const auto contains = [&q](std::string_view field) { return text::lowercased(field).find(q) != std::string::npos; };
  struct Message {
    std::string id, sender, text;
    int offsetMinutes;
  };
  // Offsets are minutes relative to data.now(), so the messages keep their age however late the
  // sample runs: -54720 is 38 days ago.
  const Message messages[] = {
      {"h1", "Marta Silva", "Our number is +49 30 5550 1234, call after 10.", -54720},
      {"h2", std::string(DemoData::person(1).fullName), "can we do the build review today? 4 pm works for me", -25},
      {"h3", std::string(DemoData::person(3).fullName),
       "frames are ready on thursday. same address as last time or the new office?", -60},
      {"h4", std::string(DemoData::person(5).fullName), "trip came to 840 in total, I'll sort it once you confirm", -1300},
  };
  Array results;
  for (const Message& m : messages) {
    // A hit in either the sender or the text is enough.
    if (!contains(m.sender) && !contains(m.text)) continue;
    results.push_back(Object{{"id", m.id},
                             {"thread_id", "t-" + m.id},
                             {"source", "whatsapp"},
                             {"sender", m.sender},
                             {"is_from_user", false},
                             {"text", m.text},
                             {"snippet", m.text},
                             {"timestamp", msOf(data.now() + std::chrono::minutes(m.offsetMinutes))}});
  }
  Array meetings;
  for (const api::CalendarEvent& e : data.events(data.now())) {
    if (!contains(e.title)) continue;
    meetings.push_back(Object{{"id", e.id},
                              {"title", e.title},
                              {"start_ms", e.startMs},
                              {"end_ms", e.endMs},
                              {"kind", "meeting"},
                              {"location", e.location ? api::JSONValue(*e.location) : null},
                              {"link", null}});
  }
  Array tasks;
  for (const api::CommitmentRow& row : loops) {
    // Counts tasks already accepted, so rows that were skipped don't use up the three places; the
    // order of loops decides which ones are shown.
    if (tasks.size() == 3) break;
    // Both conditions matter: a row may still say "open" while its lifecycle state has ended.
    if (row.status != "open" || state::ItemRules::isTerminal(row.lifecycleState)) continue;
    if (!contains(row.title) && !contains(row.chatName.value_or(""))) continue;
    tasks.push_back(Object{{"id", row.id},
                           {"title", row.title},
                           {"priority", row.priority},
                           {"chat_name", row.chatName ? api::JSONValue(*row.chatName) : null},
                           {"thread_id", row.threadId},
                           {"updated_at", row.updatedAt}});
  }
  return Object{{"query", std::string(query)}, {"results", std::move(results)}, {"meetings", std::move(meetings)},
                {"tasks", std::move(tasks)}};
}

// Offers half-hour slots one, two and four days ahead at fixed local times. Asked on a Monday, it
// proposes Tuesday 15:00, Wednesday 11:00 and Friday 15:30.
api::JSONValue availability(design::Instant now, const design::Calendar& calendar) {
  Array options;
  for (const auto& [days, hour, minute] : {std::tuple{1, 15, 0}, std::tuple{2, 11, 0}, std::tuple{4, 15, 30}}) {
    const auto start = calendar.wallTime(now + std::chrono::seconds(86400 * days), hour, minute, 0);
    // A slot for which the calendar finds no instant is dropped, so the list may hold fewer than
    // three.
    if (!start) continue;
    // The 1800 seconds used for the end have to agree with the duration_min of 30 below.
    options.push_back(Object{{"start", dateTimeText(*start, calendar)},
                             {"end", dateTimeText(*start + std::chrono::seconds(1800), calendar)}});
  }
  return Object{{"options", std::move(options)}, {"duration_min", 30},         {"editable", true},
                {"timezone", calendar.timeZone()}, {"calendar_ids", Array{"primary"}}, {"buffer_min", 10},
                {"coverage", "complete"},         {"agreement", false}};
}

// Returns a two-message exchange, oldest first: the proposal an hour before now and the user's
// reply ten minutes later. The thread id is "t-" plus the given id, the same form agreedMeeting
// uses for its loop.
api::JSONValue evidence(std::string_view id, design::Instant now) {
  const std::string thread = "t-" + std::string(id);
  return Object{{"evidence",
                 Array{Object{{"id", "e1"},
                              {"source", "whatsapp"},
                              {"thread_id", thread},
                              {"speaker", std::string(DemoData::person(3).fullName)},
                              {"text", "How about coffee one morning later this week, at the usual place?"},
                              {"timestamp", msOf(now - std::chrono::seconds(3600))},
                              {"is_from_user", false}},
                       Object{{"id", "e2"},
                              {"source", "whatsapp"},
                              {"thread_id", thread},
                              {"speaker", "You"},
                              {"text", "9 works for me."},
                              {"timestamp", msOf(now - std::chrono::seconds(3000))},
                              {"is_from_user", true}}}}};
}

// Builds a calendar proposal to create a half-hour meeting. Its id and state hash derive from
// loopId alone, so asking again for the same loop yields the same proposal id with fresh
// timestamps. It expires two hours after now.
api::JSONValue agreedMeeting(std::string_view loopId, std::string_view title, std::string_view person,
                             design::Instant start, design::Instant now, bool needsEmail,
                             const design::Calendar& calendar) {
  const auto pieces = splitAtBlanks(person);
  // A person given as empty or blank text has no first piece, so front() would be undefined; the
  // text itself is used instead.
  const std::string first = pieces.empty() ? std::string(person) : pieces.front();
  const std::string id = "demo-meet-" + std::string(loopId);
  Object fields = {{"summary", std::string(title)},
                   {"start", dateTime(start, calendar)},
                   {"end", dateTime(start + std::chrono::seconds(1800), calendar)}};
  // Without an email the attendees member is left out entirely, matching the needs_email flag in
  // the payload. Otherwise the address is made from the lower-cased first name.
  if (!needsEmail) fields["attendees"] = Array{Object{{"email", text::lowercased(first) + "@sample-mail.example"}}};
  return Object{{"id", id},
                {"account_id", "owner"},
                {"thread_id", "t-" + std::string(loopId)},
                {"loop_id", std::string(loopId)},
                {"title", std::string(title)},
                {"why", first + " agreed to this time."},
                {"action", "calendar"},
                {"payload", Object{{"operation", "create"},
                                   {"agreed_meeting", Object{{"recipient", std::string(person)}, {"needs_email", needsEmail}}},
                                   {"fields", std::move(fields)}}},
                {"state_hash", "hash-" + id},
                {"evidence", Object{}},
                {"status", "proposed"},
                {"priority", 50},
                {"snoozed_until", 0},
                {"created_at", msOf(now)},
                {"updated_at", msOf(now)},
                {"expires_at", msOf(now + std::chrono::seconds(7200))},
                {"confirmed_at", null},
                {"outcome", null},
                {"muted", 0},
                {"waiting_for", Array{}}};
}

// Three past turns, oldest first with rising ids, at 49, 24.5 and 5 hours before now. They cover
// different shapes of reply: one with a draft to confirm, one that broke off with an error and no
// text, and one with a cited source.
api::JSONValue chatHistory(design::Instant now) {
  const SamplePerson& legal = DemoData::person(7);
  const std::string legalFirst(legal.firstName());
  const Object draft = {{"id", "mail-1"},
                        {"kind", "email"},
                        {"recipient", std::string(legal.fullName)},
                        {"to", legal.firstNameLower() + "@sample-mail.example"},
                        {"subject", "Signed NDA"},
                        {"text", "Hi " + legalFirst + ", the signed NDA is attached."},
                        {"status", "draft"}};
  // 3283200 seconds are 38 days, the same age that chatSearch gives this message.
  const Object cite = {{"ref", "message:harbour-print-1"},
                       {"kind", "message"},
                       {"label", "Marta Silva · Harbour Print"},
                       {"detail", "Our number is +49 30 5550 1234, call after 10."},
                       {"ts", msOf(now - std::chrono::seconds(3283200))}};
  Array turns;
  turns.push_back(Object{{"id", 41},
                         {"question", "Email " + legalFirst + " the signed NDA"},
                         {"created_at", msOf(now - std::chrono::seconds(176400))},
                         {"response", Object{{"text", "I drafted the email to " + legalFirst + " with the NDA attached."},
                                             {"cites", Array{}},
                                             {"did", Array{}},
                                             {"undo_token", null},
                                             {"confirmations", Array{draft}}}}});
  turns.push_back(Object{{"id", 42},
                         {"question", "What did " + std::string(DemoData::person(12).firstName()) +
                                          " say about the term sheet?"},
                         {"created_at", msOf(now - std::chrono::seconds(88200))},
                         {"response", Object{{"text", null}, {"error", "This reply was interrupted."}}}});
  turns.push_back(Object{{"id", 43},
                         {"question", "What's the number of Harbour Print?"},
                         {"created_at", msOf(now - std::chrono::seconds(18000))},
                         {"response", Object{{"text", "Marta from Harbour Print shared their number on 12 February: +49 30 5550 1234."},
                                             {"cites", Array{cite}},
                                             {"did", Array{}},
                                             {"undo_token", null},
                                             {"confirmations", Array{}},
                                             {"memory", null},
                                             {"loops", Array{}},
                                             {"reminders", Array{}}}}});
  return Object{{"busy", false}, {"turns", std::move(turns)}};
}

// Finds the sample person named in the text, ignoring case, and returns the full name. No match
// gives nothing, and the caller chooses a replacement.
std::optional<std::string> recipientIn(std::string_view text) {
  const std::string lower = text::lowercased(text);
  // Full names are tried for everybody before any first name. In a single pass, an earlier person
  // with the same first name would win over the one written out in full.
  for (const SamplePerson& p : DemoData::people()) {
    if (lower.find(text::lowercased(p.fullName)) != std::string::npos) return std::string(p.fullName);
  }
  for (const SamplePerson& p : DemoData::people()) {
    auto pieces = splitAtBlanks(p.fullName);
    if (!pieces.empty() && lower.find(text::lowercased(pieces.front())) != std::string::npos) return std::string(p.fullName);
  }
  return std::nullopt;
}

// Turns typed words into a sentence: " on my way " becomes "On my way.", while "ok?" becomes "Ok?"
// and gets no full stop. Blank input gives an empty string, not a lone full stop.
std::string polished(std::string_view text) {
  icu::UnicodeString value = unicode(text);
  // Trimmed before the other steps, so that the first cluster is a letter and not a blank, and the
  // ending test sees the last visible character.
  value.trim();
  if (value.isEmpty()) return std::string();
  std::string out = utf8(capitalisedFirst(value));
  if (out.ends_with('.') || out.ends_with('?') || out.ends_with('!')) return out;
  return out + ".";
}

std::string frameLine(const api::JSONValue& value) {
  try {
    return "data: " + VornJSON::encode(value);
  } catch (...) {
    // A value that can't be encoded becomes a data line without content, so one bad frame doesn't
    // stop the rest of the stream.
    return "data: ";
  }
}

// Writes the frames in the order a client plays them: steps starting, steps finishing, the answer
// word by word, then one closing frame. One step and a five-word answer give 1 + 1 + 5 + 1 = 8
// frames, which is 16 lines.
std::vector<std::string> chatFrames(const ChatScenario& scenario) {
  std::vector<std::string> lines;
  const auto add = [&lines](Object frame) {
    lines.push_back(frameLine(api::JSONValue(std::move(frame))));
    // In an event stream a blank line ends the event; without it, consecutive data lines would
    // merge into one.
    lines.emplace_back();
  };
  for (std::size_t i = 0; i < scenario.steps.size(); ++i) {
    add({{"type", "step"}, {"id", static_cast<std::int64_t>(i + 1)}, {"text", scenario.steps[i].first}, {"state", "active"}});
  }
  for (std::size_t i = 0; i < scenario.steps.size(); ++i) {
    // Uses the same ids as the first pass, counted from 1, so each finished text belongs to the
    // step announced earlier.
    add({{"type", "step"}, {"id", static_cast<std::int64_t>(i + 1)}, {"text", scenario.steps[i].second}, {"state", "done"}});
  }
  const std::vector<std::string> words = splitAtBlanks(scenario.answer);
  // Each word after the first brings its own leading blank, so a client can simply append the
  // pieces: "Done." then " Vorn".
  for (std::size_t i = 0; i < words.size(); ++i) add({{"type", "delta"}, {"text", i == 0 ? words[i] : " " + words[i]}});
  // The closing frame repeats the full answer and starts with an empty value for each list and
  // option, so a scenario only has to name what differs.
  Object final = {{"type", "done"},       {"text", scenario.answer}, {"cites", Array{}},   {"did", Array{}},
                  {"undo_token", null},   {"confirmations", Array{}}, {"memory", null},    {"loops", Array{}},
                  {"reminders", Array{}}};
  // Overwrites the defaults, so this has to run after they are set and before the frame is added.
  for (const auto& [key, value] : scenario.done) final[key] = value;
  add(std::move(final));
  return lines;
}

// Matches keywords in the lower-cased question from top to bottom, and the first hit returns. The
// order therefore matters: "can you move today's review?" reaches the move reply, not the later
// one for "today". s.done holds members for the closing frame, while s.made holds the records the
// reply creates.
ChatScenario chatScenario(std::string_view question, const DemoData& data, design::Instant now) {
  const std::string q = text::lowercased(question);
  const auto has = [&q](std::string_view part) { return q.find(part) != std::string::npos; };
  // The same question gives the same number within a run, so ids built from it repeat when the
  // question is asked again.
  const std::string n = scenarioNumber(question);
  const design::Calendar calendar = data.currentCalendar();
  const std::string first1 = std::string(DemoData::person(1).firstName());
  ChatScenario s;
  s.steps = defaultSteps();

  if (has("draft a whatsapp message to") || q.starts_with("message ") || has("tell ")) {
    const std::string recipient = recipientIn(question).value_or(std::string(DemoData::person(1).fullName));
    std::string body;
    // The body is cut from the question as typed, since q has lost its capitals. "Tell Sam: on my
    // way" gives "on my way", which polished turns into "On my way."; without ": " a stock
    // sentence is used.
    const std::string asked(question);
    const std::size_t colon = asked.find(": ");
    if (colon != std::string::npos) body = asked.substr(colon + 2);
    const std::string text = body.empty() ? std::string("Running ten minutes late, see you soon.") : polished(body);
    const std::string id = "demo-draft-" + n;
    s.steps = {{"Reading your chat with " + recipient, "Read 12 messages with " + recipient}};
    s.answer = "Here's a draft for " + firstNameOf(recipient) + ". Nothing sends until you confirm.";
    // The draft shown for confirmation and the record in s.made carry the same id, recipient and
    // text, so a later confirmation can be matched to the draft.
    s.done["confirmations"] = Array{api::JSONValue(
        Object{{"id", id}, {"kind", "whatsapp"}, {"recipient", recipient}, {"text", text}, {"status", "draft"}})};
    api::WhatsAppOutboxItem draft;
    draft.id = id;
    draft.recipient = recipient;
    draft.text = text;
    draft.status = api::OutboxStatus::Case::draft;
    s.made.drafts.push_back(std::move(draft));
    return s;
  }
  if (has("remind")) {
    // Ten o'clock local time on the next day, which the answer calls tomorrow morning. The
    // question contributes only the number in the id; title and person are fixed.
    const design::Instant t = calendar.wallTime(now + std::chrono::seconds(86400), 10, 0, 0).value_or(now);
    SampleReminder spec;
    spec.id = "rem-chat-" + n;
    spec.title = "Send " + std::string(DemoData::person(3).firstName()) + " the frame sizes";
    spec.kind = "note";
    spec.who = std::string(DemoData::person(3).fullName);
    spec.fireInMinutes = std::chrono::duration_cast<std::chrono::minutes>(t - now).count();
    spec.state = "scheduled";
    api::ReminderItem reminder = data.reminder(spec);
    reminder.origin = api::ReminderOrigin("chat");
    // fireInMinutes drops the seconds: from 09:00:30 to 10:00 the next day counts as 1499 minutes.
    // The exact time is therefore set from t, and before the JSON copy is taken, so both agree.
    reminder.fireAt = msOf(t);
    api::JSONValue json = jsonOf(reminder);
    // jsonOf may have returned null, which has no members to extend. The context goes into the
    // JSON copy only; the record in s.made does without it.
    if (auto* object = json.asObject()) {
      (*object)["context"] = Array{api::JSONValue(
          Object{{"label", "The sizes " + std::string(DemoData::person(3).firstName()) + " shared in your chat"}})};
    }
    s.answer = "Done. Vorn will remind you tomorrow morning.";
    s.done["reminders"] = Array{std::move(json)};
    s.made.reminders.push_back(std::move(reminder));
    return s;
  }
  if (has("tick") || has("clear") || has("close")) {
    // Rows up to index 16 are read below without a bounds check, so data.loops() has to supply at
    // least 17.
    const auto rows = data.loops();
    const std::string token = "demo-undo-" + n;
    const auto ticked = [](const std::string& title) { return api::JSONValue("Ticked off \u201c" + title + "\u201d."); };
    s.steps = {{"Checking what is done", "Checked 6 items"}};
    s.answer = "Four of those were already handled, so Vorn ticked them off.";
    s.done["did"] = Array{ticked(rows[14].title), ticked(rows[15].title), ticked(rows[16].title), ticked(rows[15].title)};
    s.done["undo_token"] = token;
    // The token goes out in the closing frame and is kept in s.made as well, so an undo request
    // can be recognised by comparing the two.
    s.made.undoToken = token;
    return s;
  }
  if (has("move") || has("reschedule")) {
    // Two days ahead at 15:00 local time; the "3 PM" in the answer is written out by hand and has
    // to change along with this hour.
    const design::Instant t = calendar.wallTime(now + std::chrono::seconds(172800), 15, 0, 0).value_or(now);
    // A patch: fields carries the new start and end, while preview describes the event as it
    // stands.
    Object payload = {
        {"operation", "patch"},
        {"fields", Object{{"start", dateTime(t, calendar)}, {"end", dateTime(t + std::chrono::seconds(1800), calendar)}}},
        {"preview", Object{{"summary", "Design review"}, {"start", dateTime(now + std::chrono::seconds(18000), calendar)}}}};
    // The id is fixed, so each request to move the review yields a proposal with the same id. It
    // goes into s.made only and not into the closing frame.
    Object proposal = {{"id", "demo-chat-move"},
                       {"account_id", "owner"},
                       {"thread_id", "chat"},
                       {"loop_id", null},
                       {"title", "Move the design review"},
                       {"why", "Prepared from your request."},
                       {"action", "calendar"},
                       {"payload", std::move(payload)},
                       {"state_hash", "hash-demo-chat-move"},
                       {"evidence", Object{}},
                       {"status", "proposed"},
                       {"priority", 50},
                       {"snoozed_until", 0},
                       {"created_at", msOf(now)},
                       {"expires_at", msOf(now + std::chrono::seconds(7200))},
                       {"confirmed_at", null},
                       {"outcome", null},
                       {"updated_at", msOf(now)},
                       {"muted", 0},
                       {"waiting_for", Array{}}};
    s.steps = {{"Reading your calendar", "Read your calendar for this week"}};
    static constexpr std::array<const char*, 7> weekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                            "Thursday", "Friday", "Saturday"};
    // The day comes from t, so the answer names the day the proposal uses. Weekdays count from 1
    // for Sunday: 5 becomes index 4, Thursday. The clamp keeps the index inside the array.
    const int weekday = calendar.components(t).weekday;
    s.answer = std::string(weekdays[static_cast<std::size_t>(std::clamp(weekday, 1, 7) - 1)]) +
               " at 3 PM is free for both of you. The move is ready for your yes below.";
    s.made.proposals.push_back(api::JSONValue(std::move(proposal)));
    return s;
  }
  if (has(text::lowercased(first1))) {
    const std::string lower1 = DemoData::person(1).firstNameLower();
    const std::string lower2 = DemoData::person(2).firstNameLower();
    // Detail and ts are JSON values, not strings or numbers, because some of the cites pass null
    // for one of them.
    const auto cite = [](std::string ref, std::string kind, std::string label, api::JSONValue detail, api::JSONValue ts) {
      return Object{{"ref", std::move(ref)}, {"kind", std::move(kind)}, {"label", std::move(label)},
                    {"detail", std::move(detail)}, {"ts", std::move(ts)}};
    };
    // Used for the cite's timestamp and for the meeting's start, so the two can't drift apart.
    const auto design = now + std::chrono::seconds(21600);
    Object meeting = cite("meeting:mtg-design", "meeting", "Design review", null, msOf(design));
    // Only the meeting cite has this extra member, so it is added after the common ones.
    meeting["meeting"] = Object{{"start", msOf(design)}, {"end", msOf(design + std::chrono::seconds(1800))}, {"location", null},
                                {"link", "https://meet.google.com/abc-defg-hij"}};
    s.steps = {{"Reading your chat with " + first1, "Read 40 messages with " + first1},
               {"Checking your calendar", "Checked today's calendar"}};
    s.answer = first1 + " wants the build review today at 4 PM, and your afternoon is free then. She also asked for the "
               "launch outline before the review.";
    s.done["cites"] = Array{
        cite("message:m-" + lower1 + "-1", "message", std::string(DemoData::person(1).fullName) + " · WhatsApp",
             "can we do the build review today? 4 pm works for me", msOf(now - std::chrono::seconds(1500))),
        cite("message:m-" + lower1 + "-2", "message", "Leads · WhatsApp", first1 + ": outline first, then the review",
             msOf(now - std::chrono::seconds(5400))),
        cite("memory:" + lower1, "memory", "Memory · " + first1 + " prefers afternoons",
             "She keeps mornings for deep work.", null),
        cite("message:m-" + lower2, "message", std::string(DemoData::person(2).fullName) + " · WhatsApp",
             "The outline is in the shared doc.", msOf(now - std::chrono::seconds(10800))),
        std::move(meeting)};
    Array loops;
    for (const auto& row : data.loops()) {
      // The id is put together from the lower-cased first name. If no row has it, loops is sent as
      // an empty list.
      if (row.id == "loop-" + lower1 + "-review") {
        api::JSONValue value = jsonOf(row);
        // A row that could not be converted is left out, so the list never holds a null entry.
        if (!value.isNull()) loops.push_back(std::move(value));
      }
    }
    s.done["loops"] = std::move(loops);
    s.done["memory"] = Object{{"consulted", true}, {"coverage", "grounded"},
                              {"history", Object{{"done", 12}, {"total", 30}}}, {"identity", "ambiguous"}};
    return s;
  }
  // These words are broad, so they are tested after the more specific requests above.
  if (has("free") || has("today") || has("busy")) {
    s.answer = "Next is the call with Northwind in about half an hour, then a clear hour, then the launch outline.";
    return s;
  }
  if (has("number") || has("phone")) {
    s.answer = "Marta from Harbour Print shared their number on 12 February: +49 30 5550 1234.";
    return s;
  }
  // Nothing matched: the default step stays, and with s.done empty the closing frame carries only
  // its defaults.
  s.answer = "Nothing in your chats or calendar matches that yet. Vorn will keep an eye out.";
  return s;
}

}  // namespace vorn::demo
