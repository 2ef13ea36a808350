/*
 * Builds a self-consistent set of sample calendar events, commitments, reminders, chat messages
 * and assistant proposals from one fixed instant, a calendar and a small roster of people. Roster
 * row numbers are the shared key: they select names, chat ids and mail addresses, and the
 * lower-case first name goes on into loop and proposal ids. loops() is the centre, since
 * proposals() calls it again to link its first three rows and messages() expands the evidence of
 * one row into a short chat. The calendar is read as a copy taken under a mutex, while now_ is set
 * at construction and only read afterwards, so results from separate calls line up in time.
 */
#include "demo/demo_data.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>

#include "api/epoch_milliseconds.h"
#include "design/when_formatter.h"
#include "text/ascii.h"

namespace vorn::demo {
namespace {

using namespace std::chrono_literals;

// Row numbers elsewhere in the code are one-based positions in this table, so reordering or
// inserting an entry silently gives events, loops and reminders to different people. Add new
// people at the end and raise rosterSize with them.
constexpr std::array<SamplePerson, DemoData::rosterSize> roster = {{
    {"Maya Lindqvist", "4915112340101@s.whatsapp.net", "Work, three open things"},
    {"Theo Brandt", "4915112340102@s.whatsapp.net", "Launch"},
    {"Rosa Okafor", "4915112340103@s.whatsapp.net", "Frames supplier"},
    {"Jonas Weber", "4915112340104@s.whatsapp.net", "Tester calls"},
    {"Priya Nair", "4915112340105@s.whatsapp.net", "Finance"},
    {"Leo Marchetti", "4915112340106@s.whatsapp.net", "Pitch deck"},
    {"Hannah Cole", "4915112340107@s.whatsapp.net", "Legal"},
    {"Sam Ortiz", "4915112340108@s.whatsapp.net", "Office move"},
    {"Nora Vale", "4915112340109@s.whatsapp.net", "Family"},
    {"Felix Aalto", "4915112340110@s.whatsapp.net", "Hardware"},
    {"Iris Moreau", "4915112340111@s.whatsapp.net", "Design"},
    {"Daniel Frost", "4915112340112@s.whatsapp.net", "Investor"},
}};

constexpr std::string_view mailDomain = "sample-mail.example";
constexpr std::string_view ownAddress = "you@sample-mail.example";
constexpr std::string_view meetLink = "https://meet.google.com/abc-defg-hij";
constexpr std::string_view zoomLink = "https://zoom.us/j/5550123456";
// Must not equal a roster name: loops() relies on the lookup failing for the group, so that it
// gets a group thread id instead of a person's chat id.
constexpr std::string_view groupName = "Leads";
constexpr std::string_view groupSuffix = "@g.us";

std::int64_t ms(Instant t) { return vorn::epochMilliseconds(t); }

std::string first(int row) { return std::string(DemoData::person(row).firstName()); }
std::string firstLower(int row) { return DemoData::person(row).firstNameLower(); }
std::string full(int row) { return std::string(DemoData::person(row).fullName); }

// The calendar's wall time on a day, or the day itself when it cannot be built.
Instant wallOr(const design::Calendar& calendar, Instant day, int hour) {
  // The fallback is the passed instant unchanged, so a caller that passes now_ gets now_ back, not
  // midnight.
  return calendar.wallTime(day, hour, 0, 0).value_or(day);
}

// Gives second precision in UTC, for example 2030-01-02T09:45:00Z. Flooring first drops any
// fraction towards the past, whichever way to_time_t would round. The text takes 20 characters
// plus the terminator for a four-digit year, well within the 32-byte buffer, and gmtime_r fills a
// local struct instead of shared static storage.
std::string isoUtc(Instant t) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(t));
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return buffer;
}

}  // namespace

// A name without a space comes back whole, because find() then yields npos and substr() accepts
// that as "to the end". The result is a view into fullName and lives only as long as that text.
std::string_view SamplePerson::firstName() const { return fullName.substr(0, fullName.find(' ')); }
std::string SamplePerson::firstNameLower() const { return text::asciiLower(firstName()); }

// Converts milliseconds to clock ticks, saturating at the ends instead of overflowing the
// multiplication.
Instant instantOfMs(std::int64_t value) {
  using Duration = Instant::duration;
  constexpr std::int64_t perMs = std::chrono::duration_cast<Duration>(std::chrono::milliseconds(1)).count();
  // Integer division rounds down, so limit * perMs still fits in the tick type. With nanosecond
  // ticks perMs is 1,000,000 and the limit is 9,223,372,036,854 ms; larger inputs are pulled back
  // to that value and very negative ones to its negation.
  constexpr std::int64_t limit = std::numeric_limits<Duration::rep>::max() / perMs;
  return Instant(Duration(std::clamp(value, -limit, limit) * perMs));
}

// Both loops() and proposals() take their text from here, which keeps the reply on a loop's button
// equal to the one in the matching proposal. Only row 2 is tested, so any other row receives the
// second text; the callers ask for rows 2 and 3.
std::string_view preparedReply(int row) {
  if (row == 2) return "Sharing it now. Pricing, the waitlist and the tester date are all in the doc.";
  return "New office please: 14 Harbour Lane, Unit 3. Thanks Rosa!";
}

const std::array<SamplePerson, DemoData::rosterSize>& DemoData::people() { return roster; }

// Takes a one-based row. Row 0, which LoopSpec uses for the group, wraps to a huge index after the
// cast, so at() throws std::out_of_range; callers must handle the group before coming here.
const SamplePerson& DemoData::person(int row) { return roster.at(static_cast<std::size_t>(row - 1)); }

// Compares the full name exactly, including case. The pointer refers to the static roster, so it
// stays valid and must not be freed; null means the name belongs to nobody in it.
const SamplePerson* DemoData::personNamed(std::string_view fullName) {
  for (const SamplePerson& p : roster) {
    if (p.fullName == fullName) return &p;
  }
  return nullptr;
}

// Keyed by roster row and resolved to a name on each comparison. Rows 5, 6, 8 and 9 have no entry,
// and meeting() turns the resulting nullopt into "needsAction".
std::optional<std::string_view> DemoData::answer(std::string_view fullName) {
  static constexpr std::array<std::pair<int, std::string_view>, 8> answers = {{
      {12, "accepted"}, {3, "tentative"}, {4, "needsAction"}, {11, "declined"},
      {1, "accepted"},  {2, "needsAction"}, {10, "accepted"}, {7, "accepted"},
  }};
  for (const auto& [row, word] : answers) {
    if (person(row).fullName == fullName) return word;
  }
  return std::nullopt;
}

// These ids are the literals passed to meeting() in events(), so renaming an event there means
// renaming it here as well.
bool DemoData::isRepeating(std::string_view eventId) {
  return eventId == "mtg-standup" || eventId == "mtg-design" || eventId == "m1";
}

// Looked up by event id while meeting() fills in the description. An event without an entry keeps
// its description unset.
std::optional<std::string_view> DemoData::note(std::string_view eventId) {
  if (eventId == "mtg-partner") {
    return "First the pricing of the Northwind pilot, then who owns the rollout dates.";
  }
  if (eventId == "mtg-vendor") return "Rosa moved this to next week.";
  return std::nullopt;
}

// Both shared pointers may be null; the methods that read them test for that and fall back.
DemoData::DemoData(Instant now, design::Calendar calendar, std::shared_ptr<const design::CalendarSource> locale,
                   std::shared_ptr<const platform::ClockFormatDefaults> clockFormat)
    : now_(now), calendar_(std::move(calendar)), locale_(std::move(locale)), clockFormat_(std::move(clockFormat)) {}

std::int64_t DemoData::nowMs() const { return ms(now_); }

// The copy is made while the lock is held, so callers work on their own calendar without holding
// the mutex. The builders below take one copy at the start and use it throughout, so a single
// result cannot mix two calendars.
design::Calendar DemoData::calendar() const {
  std::lock_guard lock(*calendarMutex_);
  return calendar_;
}

// Without a locale source this is false, which means 12-hour times.
bool DemoData::uses24Hour() const { return locale_ && design::localeUses24Hour(locale_->currentLocale()); }

bool DemoData::desktopUses24Hour() const {
  // Named rather than created inside the call, because the conditional below binds a reference to
  // it that has to stay valid until the call returns.
  const platform::NoClockFormatDefaults none;
  const std::string locale = locale_ ? locale_->currentLocale() : std::string("en_US");
  return design::WhenFormatter::desktopUses24Hour(clockFormat_ ? *clockFormat_ : none, locale);
}

// Asks the locale source directly and skips the stored calendar, which serves only when there is
// no source.
design::Calendar DemoData::currentCalendar() const { return locale_ ? locale_->currentCalendar() : calendar(); }

// Rounds down to the quarter hour on the calendar's wall clock: at 10:52, 52 / 15 is 3, so the
// minute becomes 45 and the result is 10:45. If the calendar cannot build that date, the unrounded
// now_ is used.
Instant DemoData::roundedNow() const {
  const design::Calendar cal = calendar();
  const design::CalendarComponents c = cal.components(now_);
  return cal.date(c.year, c.month, c.day, c.hour, (c.minute / 15) * 15, 0).value_or(now_);
}

// Counted from the rounded time, so at 10:52 it gives 12:45, slightly less than two hours ahead.
// The half hour from here fits the gap in today's events between the call ending at r + 75 min and
// the focus block starting at r + 150 min; moving any of these can create an overlap.
Instant DemoData::meetingTime() const { return roundedNow() + 120min; }

api::CalendarEvent DemoData::meeting(std::string id, std::string title, Instant start, std::int64_t minutes,
                                     std::optional<std::string> place, std::optional<std::string> link,
                                     const std::vector<int>& guests, std::string status, bool allDay) const {
  api::CalendarEvent event;
  // Has to run before id is moved into the event two steps down, since note() matches on its text.
  if (auto description = note(id)) event.description = std::string(*description);
  event.id = std::move(id);
  event.title = std::move(title);
  event.kind = "meeting";
  event.calendarId = "primary";
  event.source = "gcal";
  event.status = std::move(status);
  event.allDay = allDay;
  event.startMs = ms(start);
  event.endMs = ms(start + std::chrono::minutes(minutes));
  event.location = std::move(place);
  event.meetLink = std::move(link);
  // The owner is listed first, as accepted, on timed events only. An all-day event without guests
  // therefore ends up with no attendees.
  if (!allDay) {
    api::CalendarAttendee self;
    self.email = std::string(ownAddress);
    self.isSelf = true;
    self.name = "You";
    self.response = "accepted";
    event.attendees.push_back(std::move(self));
  }
  for (int row : guests) {
    const SamplePerson& guest = person(row);
    api::CalendarAttendee attendee;
    // Derived from the first name alone, so two roster entries sharing a first name would get the
    // same address.
    attendee.email = text::asciiLower(guest.firstName()) + "@" + std::string(mailDomain);
    attendee.isSelf = false;
    attendee.name = std::string(guest.fullName);
    attendee.response = std::string(answer(guest.fullName).value_or("needsAction"));
    event.attendees.push_back(std::move(attendee));
  }
  // Includes the owner: the call with six guests counts 7. It must follow both places that add
  // attendees.
  event.attendeeCount = static_cast<std::int64_t>(event.attendees.size());
  event.attendeesLoaded = true;
  return event;
}

// Chooses a fixed programme by the day's distance from now_. Distances outside -1 to 3 give an
// empty list.
std::vector<api::CalendarEvent> DemoData::events(Instant day) const {
  const design::Calendar cal = calendar();
  const int d = cal.dayDifference(now_, day);
  const Instant base = cal.startOfDay(day);
  // Offsets are elapsed seconds from the start of the day, so 36000 means ten hours in and 46800
  // thirteen.
  const auto at = [base](int seconds) { return base + std::chrono::seconds(seconds); };
  const std::optional<std::string> none;
  std::vector<api::CalendarEvent> list;
  switch (d) {
    case -1:
      list.push_back(meeting("y1", "Investor update", at(36000), 60, "Zoom", none, {12}));
      list.push_back(meeting("y2", "Lunch with " + first(6), at(46800), 60, "Trattoria Sole", none, {6}));
      list.push_back(meeting("y3", "Hiring sync", at(61200), 30, "Google Meet", std::string(meetLink), {}));
      break;
    case 0: {
      // Today's events hang on the current quarter hour instead of fixed hours, so whenever the
      // demo runs there is a finished standup and a call about to start. With r at 10:45 the
      // standup ran from 9:15 to 9:45 and the call starts at 11:15.
      const Instant r = roundedNow();
      list.push_back(meeting("mtg-standup", "Daily standup", r - 90min, 30, "Google Meet", std::string(meetLink), {1, 2}));
      list.push_back(meeting("mtg-partner", "Call with Northwind", r + 30min, 45, "Zoom", std::string(zoomLink),
                             {12, 3, 4, 11, 10, 7}));
      list.push_back(meeting("mtg-outline", "Launch outline", r + 150min, 90, "Focus time", none, {}));
      list.push_back(meeting("mtg-vendor", "Vendor check-in", r + 240min, 30, "Phone", none, {3}, "cancelled"));
      list.push_back(meeting("mtg-design", "Design review", r + 300min, 30, "Google Meet", std::string(meetLink), {11}));
      list.push_back(meeting("mtg-dinner", "Dinner with " + first(9), r + 480min, 90, "Osteria Blu", none, {9}));
      // The entries above are already in start order, so this matters once an offset is changed.
      // Being stable, it keeps events with equal starts in the order they were added.
      std::stable_sort(list.begin(), list.end(),
                       [](const api::CalendarEvent& a, const api::CalendarEvent& b) { return a.startMs < b.startMs; });
      break;
    }
    case 1: {
      // The trailing arguments are spelled out because allDay comes last; setting it also keeps
      // the owner out of the attendees. The 1440 minutes span one day of 24 hours.
      api::CalendarEvent offsite = meeting("allday-offsite", "Team offsite", base, 1440, "Lakeside Lodge", none, {}, "confirmed", true);
      offsite.endMs = ms(base + 86400s);
      list.push_back(std::move(offsite));
      list.push_back(meeting("t1", "Hardware sync", at(36000), 60, "Office", none, {10}));
      list.push_back(meeting("t2", "Lunch with " + first(4), at(45000), 60, "Café Linde", none, {4}));
      list.push_back(meeting("t3", "Badminton", at(64800), 60, "Club courts", none, {}));
      break;
    }
    case 2:
      list.push_back(meeting("d1", "Family brunch", at(39600), 120, "Home", none, {9}));
      break;
    case 3:
      list.push_back(meeting("m1", "Weekly planning", at(34200), 30, "Google Meet", std::string(meetLink), {}));
      list.push_back(meeting("m2", "Pitch practice", at(54000), 60, "Office", none, {6}));
      break;
    default:
      break;
  }
  return list;
}

// Offers three half-hour slots: tomorrow at 11 and 15, and the day after at 10.
api::LoopSlotsResponse DemoData::slots() const {
  const design::Calendar cal = calendar();
  const design::WhenFormatter when{now_, cal, uses24Hour()};
  const Instant today = cal.startOfDay(now_);
  // Adds whole days first and then asks for the wall hour, so a slot is placed by clock time
  // instead of by seconds since midnight as in events().
  const auto at = [&](int days, int hour) { return wallOr(cal, cal.addingDays(today, days), hour); };
  api::LoopSlotsResponse response;
  for (const auto& [days, hour] : {std::pair{1, 11}, std::pair{1, 15}, std::pair{2, 10}}) {
    const Instant start = at(days, hour);
    api::LoopSlot slot;
    slot.start = ms(start);
    // 1,800,000 ms is 30 minutes, the same length as the accepted meeting in loops().
    slot.end = slot.start + 1'800'000;
    slot.label = when.moment(start);
    response.slots.push_back(std::move(slot));
  }
  response.channel = "whatsapp";
  response.note = "Free in your synced calendar. Their availability still needs confirmation.";
  response.recipient = "";
  response.timezone = cal.timeZone();
  response.timing.ageDays = 0;
  response.timing.state = "current";
  return response;
}

api::ReminderPresetsResponse DemoData::presets() const {
  const design::Calendar cal = calendar();
  const Instant tomorrowMorning = wallOr(cal, cal.addingDays(now_, 1), 10);
  // If 18:00 cannot be built this falls back to now_, which the check further down then rejects.
  const Instant evening = wallOr(cal, now_, 18);
  // Counted from tomorrow, so it lies eight calendar days after now_, not seven.
  const Instant nextWeek = cal.addingDays(tomorrowMorning, 7);
  api::ReminderPresetsResponse response;
  response.generatedAt = ms(now_);
  const auto add = [&](std::string key, std::string label, Instant fireAt) {
    api::ReminderPreset preset;
    preset.key = std::move(key);
    preset.label = std::move(label);
    preset.fireAt = ms(fireAt);
    response.presets.push_back(std::move(preset));
  };
  add("hour", "In an hour", now_ + 3600s);
  // Offered only when 18:00 is more than 90 minutes away. At 16:29 it appears; at exactly 16:30
  // the two sides are equal and it is left out, so the list holds three or four presets.
  if (evening > now_ + 5400s) add("evening", "This evening", evening);
  add("tomorrow", "Tomorrow morning", tomorrowMorning);
  add("next_week", "Next week", nextWeek);
  return response;
}

namespace {

// One table row that loops() turns into a CommitmentRow. Details belonging to a single row, such
// as snoozing or a pending check, are not stored here but applied there by table index.
struct LoopSpec {
  std::string_view topic;  // the slug's topic word
  int person;              // roster row; 0 for the group
  std::string_view title;
  std::string_view owner;
  std::string_view importance;
  int priority;
  int ageSeconds;
  // Written by hand, not computed, and equal to ageSeconds / 86400 rounded down: 90000 gives 1 and
  // 720000 gives 8. Change the two together or the stated age will contradict the timestamps.
  int ageDays;
  std::string_view message;  // empty: no message
  std::string_view statusLine;
  // Selects the buttons a loop offers; none is used by the closed rows.
  enum class Actions { meeting, preparedReply, offerTimes, reply, review, doneOnly, none } actions;
  // Zero or more marks the row closed, and the default lets open rows omit it. Keep it below
  // ageSeconds, as in 5400 against 36000, or the loop would be completed before it was created.
  int closedSecondsAgo = -1;  // closed rows
};

using A = LoopSpec::Actions;

// R1's message and status line carry the meeting time and are built in loops().
const std::array<LoopSpec, 17> loopSpecs = {{
    {"review", 1, "Confirm the build review", "you", "high", 0, 1500, 0, "", "", A::meeting},
    {"outline", 2, "Share the launch outline", "you", "high", 0, 7200, 0,
     "can you share the launch outline? pricing, waitlist numbers and a date for the tester build", "Due tonight",
     A::preparedReply},
    {"frames", 3, "Tell Rosa where to ship the frames", "you", "normal", 1, 3600, 0,
     "frames are ready on thursday. same address as last time or the new office?", "The frames are ready Thursday",
     A::preparedReply},
    {"call", 4, "Offer times for the tester call", "you", "normal", 1, 90000, 1,
     "when can we do the tester call next week?", "Next week", A::offerTimes},
    {"reimburse", 5, "Approve the September reimbursements", "you", "normal", 1, 174000, 2,
     "hey can you approve the september reimbursements when you get a sec", "Due Friday", A::reply},
    {"deck", 6, "Look over the pitch deck", "you", "normal", 1, 96000, 1,
     "could you look over the deck before monday?", "Before Monday", A::review},
    {"icons", 11, "Pick an icon direction", "you", "normal", 1, 18000, 0,
     "option a or b for the icons? either is fine with me.", "Iris is waiting to start", A::reply},
    {"keys", 8, "Collect the new office keys", "related", "normal", 1, 24000, 0,
     "someone needs to pick up the keys from the landlord", "Not sure this is yours", A::doneOnly},
    {"photos", 9, "Send Nora the trip photos", "you", "low", 2, 240000, 2, "", "When you get a moment", A::reply},
    {"quote", 10, "Answer Felix about the second quote", "you", "normal", 1, 720000, 8, "", "Went quiet last week",
     A::reply},
    {"nda", 7, "Hannah sends the signed NDA", "them", "normal", 1, 120000, 1, "", "She said by Thursday",
     A::doneOnly},
    {"terms", 12, "Daniel shares the term-sheet numbers", "them", "normal", 1, 42000, 0, "",
     "Promised after the call", A::doneOnly},
    {"hinges", 10, "Felix ships the hinge samples", "them", "normal", 1, 180000, 2, "", "Tracking number pending",
     A::doneOnly},
    {"offsite", 0, "Agree on the offsite dates", "shared", "normal", 1, 54000, 0, "", "Everyone is choosing",
     A::doneOnly},
    {"invoice", 2, "Pay Theo's design invoice", "you", "normal", 1, 36000, 0, "", "Paid this morning", A::none, 5400},
    {"notes", 1, "Share the meeting notes with Maya", "you", "normal", 1, 24000, 0, "", "Sent at lunch", A::none,
     12000},
    {"build", 4, "Send Jonas the tester build", "you", "normal", 1, 18000, 0, "", "Vorn saw the link go out",
     A::none, 1800},
}};

api::LoopAction action(api::LoopAction::Kind kind, std::string label) {
  api::LoopAction a;
  a.kind = kind;
  a.label = std::move(label);
  return a;
}

}  // namespace

// Emits one row per table entry, in table order. That order matters: the indexes tested below
// address particular entries, and proposals() expects the first three to belong to roster rows 1,
// 2 and 3.
std::vector<api::CommitmentRow> DemoData::loops() const {
  const design::Calendar cal = calendar();
  const design::WhenFormatter when{now_, cal, uses24Hour()};
  const Instant m = meetingTime();
  const std::string t = when.time(m);
  using Kind = api::LoopAction::Kind;

  std::vector<api::CommitmentRow> rows;
  rows.reserve(loopSpecs.size());
  for (std::size_t index = 0; index < loopSpecs.size(); ++index) {
    const LoopSpec& spec = loopSpecs[index];
    // Tested before any roster lookup, because person(0) would throw.
    const bool group = spec.person == 0;
    const std::string who = group ? text::asciiLower(groupName) : firstLower(spec.person);
    api::CommitmentRow row;
    // The topic keeps ids distinct when one person has several loops, as roster rows 1, 2, 4 and
    // 10 do. The group's loop becomes "loop-leads-offsite".
    row.id = "loop-" + who + "-" + std::string(spec.topic);
    row.title = std::string(spec.title);
    row.chatName = group ? std::string(groupName) : full(spec.person);
    const SamplePerson* match = personNamed(*row.chatName);
    row.threadId = match ? std::string(match->userId) : "thread-" + row.id + std::string(groupSuffix);
    row.source = "whatsapp";
    row.intent = "commitment";
    row.beneficiary = "owner";
    row.closeCondition = "explicit_or_receipt";
    row.whatClosesIt = "";
    row.evidenceIntegrity = "verified";
    row.confidence = 0.92;
    row.status = "open";
    row.lifecycleState = "open";
    const std::int64_t created = ms(now_ - std::chrono::seconds(spec.ageSeconds));
    row.createdAt = row.updatedAt = row.basisTs = created;
    row.timing.ageDays = spec.ageDays;
    row.timing.state = index == 9 ? "older" : "current";
    row.owner = api::LoopOwner(spec.owner);
    row.importance = api::Importance(spec.importance);
    row.priority = spec.priority;

    std::string status(spec.statusLine);
    std::string message(spec.message);
    // The first entry has empty texts in the table because they depend on the meeting time.
    // Filling message here, ahead of the evidence block, is what gives this loop its evidence.
    if (index == 0) {
      // Two hours on from late evening is already tomorrow.
      const std::string day = cal.startOfDay(m) == cal.startOfDay(now_) ? "today" : "tomorrow";
      status = first(1) + " asked for " + t + " " + day;
      message = "can we do the build review " + day + "? " + text::asciiLower(t) + " works for me";
    }
    row.statusLine = row.reason = row.whyNowText = status;

    // Loops without a message get neither evidence nor a reply target, and messages() then returns
    // an empty chat for them.
    if (!message.empty()) {
      api::LoopEvidence evidence;
      evidence.eventId = "evt-" + row.id;
      evidence.source = "whatsapp";
      evidence.speaker = api::Speaker::Case::them;
      evidence.text = message;
      evidence.timestamp = created;
      // Copied field by field before evidence is moved into the row, so both name the same event
      // id and timestamp.
      api::LoopReplyTo replyTo;
      replyTo.eventId = evidence.eventId;
      replyTo.speaker = evidence.speaker;
      replyTo.text = evidence.text;
      replyTo.timestamp = evidence.timestamp;
      row.evidence.push_back(std::move(evidence));
      row.replyTo = std::move(replyTo);
    }

    // Built from the person alone, so it is unique only while a person has at most one loop using
    // it. The meeting and preparedReply cases use it, for roster rows 1 to 3, and proposals()
    // forms the same id and "hash-" string; a change to either format must be made in both places.
    const std::string proposalId = "prop-" + who;
    switch (spec.actions) {
      case A::meeting: {
        api::LoopAction accept = action(Kind::Case::acceptTime, "Accept " + t);
        accept.proposalId = proposalId;
        accept.stateHash = "hash-" + proposalId;
        accept.start = ms(m);
        accept.end = *accept.start + 1'800'000;
        row.allowedActions = {accept, action(Kind::Case::suggestTime, "Suggest a time"), action(Kind::Case::done, "Done")};
        break;
      }
      case A::preparedReply: {
        api::LoopAction reply = action(Kind::Case::reply, "Send reply");
        reply.proposalId = proposalId;
        reply.stateHash = "hash-" + proposalId;
        reply.text = std::string(preparedReply(spec.person));
        row.allowedActions = {reply, action(Kind::Case::done, "Done")};
        break;
      }
      case A::offerTimes:
        row.allowedActions = {action(Kind::Case::suggestTime, "Offer a time"), action(Kind::Case::done, "Done")};
        break;
      case A::reply:
        row.allowedActions = {action(Kind::Case::reply, "Reply"), action(Kind::Case::done, "Done")};
        break;
      case A::review:
        row.allowedActions = {action(Kind::Case::reply, "Review it"), action(Kind::Case::done, "Done")};
        break;
      case A::doneOnly:
        row.allowedActions = {action(Kind::Case::done, "Done")};
        break;
      case A::none:
        break;
    }

    // 10,800 seconds puts the snooze three hours ahead.
    if (index == 6) row.snoozedUntil = ms(now_ + 10800s);
    if (index == 7) {
      row.unsure = true;
      row.confidence = 0.6;
    }
    // 90,000 seconds is 25 hours, the same moment as the 1500 minutes on the check reminder about
    // this NDA in reminders().
    if (index == 10) {
      row.checkState = api::CheckState::Case::pending;
      row.fireAt = ms(now_ + 90000s);
    }
    // Overrides the open status set earlier, so it must stay after it. The closure reuses
    // completedAt, which keeps the two times identical.
    if (spec.closedSecondsAgo >= 0) {
      row.status = "done";
      row.lifecycleState = "completed";
      row.completedAt = ms(now_ - std::chrono::seconds(spec.closedSecondsAgo));
      api::LoopClosure closure;
      closure.actor = "user";
      closure.canReopen = true;
      closure.createdAt = *row.completedAt;
      closure.reason = "You marked it done.";
      row.closure = std::move(closure);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// Turns a compact spec into a full reminder item. Its minute offsets are relative to now_, with
// negative values in the past.
api::ReminderItem DemoData::reminder(const SampleReminder& spec) const {
  const auto at = [this](std::int64_t minutes) { return ms(now_ + std::chrono::minutes(minutes)); };
  api::ReminderItem item;
  item.id = spec.id;
  item.title = spec.title;
  item.notifyTitle = spec.title;
  item.kind = api::ReminderKind(spec.kind);
  item.origin = api::ReminderOrigin("reader");
  item.state = api::ReminderState(spec.state);
  // The state decides which second timestamp is set: "due" copies fireAt to firedAt and "missed"
  // copies it to missedAt. A call due at -5 thus fired five minutes ago, while scheduled and done
  // items get neither.
  if (spec.fireInMinutes) {
    item.fireAt = at(*spec.fireInMinutes);
    if (spec.state == "due") item.firedAt = item.fireAt;
    if (spec.state == "missed") item.missedAt = item.fireAt;
  }
  std::optional<std::string> handle;
  if (spec.who) {
    item.who.name = spec.who;
    if (const SamplePerson* p = personNamed(*spec.who)) handle = std::string(p->userId);
  }
  // Messaging is enabled only when the name is found in the roster; an unknown or absent person
  // leaves these fields at their defaults.
  if (handle) {
    item.who.handle = handle;
    item.messageThread = handle;
    item.canMessage = true;
    // With quotesInChat the source is the person's own chat, the same id as messageThread.
    // Otherwise the prefix makes it a different thread.
    item.source.threadId = spec.quotesInChat ? *handle : "thread-" + *handle;
  }
  item.check = spec.check;
  item.checkState = spec.checkState;
  item.why = spec.why;
  item.line = spec.line;
  item.draft = spec.draft;
  // The quote is dated ten hours back whatever the fire time, and its event id comes from the
  // reminder id.
  if (spec.quote) {
    item.source.quote = spec.quote;
    item.source.at = ms(now_ - 36000s);
    item.source.eventId = "evt-" + spec.id;
    item.source.sender = spec.who;
    item.source.speaker = api::Speaker::Case::them;
  }
  if (spec.closedMinutesAgo) {
    item.closedBy = api::ClosedBy::Case::you;
    item.closeReason = "You marked it done.";
    // The spec holds a positive age, so it is negated: 1800 becomes 30 hours ago. For the done
    // reminder that is 200 minutes after its fire time of -2000.
    item.closedAt = at(-*spec.closedMinutesAgo);
  }
  item.ownerEdited = false;
  return item;
}

// Places each reminder in its group by hand. The group is not derived from the state or the fire
// time, so moving an offset may also mean moving the reminder.
client::RemindersResponse DemoData::reminders() const {
  client::RemindersResponse response;
  response.generatedAt = ms(now_);
  // These totals are literals and do not follow the groups filled below.
  response.holding.closedThisWeek = 1;
  response.holding.later = 4;
  auto& g = response.groups;

  // Sets the fields that each sample needs and leaves the rest at their defaults for the caller to
  // fill in before reminder() converts it.
  const auto spec = [](std::string id, std::string title, std::string kind, std::int64_t fireIn, std::string state) {
    SampleReminder r;
    r.id = std::move(id);
    r.title = std::move(title);
    r.kind = std::move(kind);
    r.fireInMinutes = fireIn;
    r.state = std::move(state);
    return r;
  };

  SampleReminder call = spec("rem-call-" + firstLower(9), "Call " + first(9) + " back", "promise", -5, "due");
  call.who = full(9);
  call.why = "You said you would after the standup";
  call.line = "You told " + first(9) + " you'd call back after the standup.";
  call.quote = "call me when you're free?";
  g.now.push_back(reminder(call));

  // No person is named, so reminder() gives it no handle and does not enable messaging.
  SampleReminder rent = spec("rem-pay-rent", "Pay the studio rent", "deadline", 240, "scheduled");
  rent.why = "Due by tonight";
  g.today.push_back(reminder(rent));
  SampleReminder gate = spec("rem-gate-pass", "Gate pass for the courier", "event", 420, "scheduled");
  gate.why = "Pickup at 7 PM";
  g.today.push_back(reminder(gate));

  SampleReminder nda = spec("rem-nda-check", "Has " + first(7) + " sent the NDA?", "check", 1500, "scheduled");
  nda.who = full(7);
  nda.check = true;
  nda.checkState = api::CheckState::Case::pending;
  nda.why = "She said by Thursday";
  nda.draft = "Hi " + first(7) + ", just checking on the signed NDA. Happy to help if anything's missing!";
  g.soon.push_back(reminder(nda));
  SampleReminder salary = spec("rem-salary", "Salary chat with " + first(1), "plan", 2940, "scheduled");
  salary.who = full(1);
  g.soon.push_back(reminder(salary));

  SampleReminder passport = spec("rem-passport", "Renew the passport", "expiry", 28800, "scheduled");
  passport.why = "Expires in March";
  g.later.push_back(reminder(passport));

  // -1200 minutes with "missed" makes it 20 hours overdue, and missedAt gets that same time.
  SampleReminder money =
      spec("rem-" + firstLower(5) + "-money", "Ask " + first(5) + " about the trip money", "nudge", -1200, "missed");
  money.who = full(5);
  money.why = "You meant to ask yesterday";
  money.quote = "I'll sort the trip money once you confirm the total";
  money.draft = "Hi " + first(5) + ", the trip came to 840 euros in total. Could you sort your share this week?";
  money.quotesInChat = true;
  g.missed.push_back(reminder(money));

  SampleReminder dentist = spec("rem-dentist", "Book the dentist", "note", -2000, "done");
  dentist.closedMinutesAgo = 1800;
  g.done.push_back(reminder(dentist));
  return response;
}

// Expands a loop's evidence into messages and puts a short opening exchange before them.
api::LoopMessagesResponse DemoData::messages(const api::CommitmentRow& loop) const {
  api::LoopMessagesResponse response;
  response.chatName = loop.chatName;
  response.id = loop.id;
  response.isGroup = false;
  for (const api::LoopEvidence& entry : loop.evidence) {
    api::LoopMessage message;
    message.id = entry.eventId;
    message.fromMe = entry.speaker.rawValue() == "you";
    message.sender = loop.chatName;
    message.text = entry.text;
    message.timestamp = entry.timestamp;
    response.messages.push_back(std::move(message));
  }
  // The opening takes its id and time from the first message, so it is skipped when there is none.
  if (!response.messages.empty()) {
    api::LoopMessage leadIn;
    leadIn.id = response.messages.front().id + "-before";
    leadIn.fromMe = true;
    leadIn.sender = "You";
    leadIn.text = "Hey, quick one when you have a sec";
    // Four minutes before the first message. The reaction follows one minute later, leaving the
    // order lead-in, reaction, message.
    leadIn.timestamp = response.messages.front().timestamp - 240'000;
    api::LoopMessage reaction;
    reaction.id = leadIn.id + "-reaction";
    reaction.fromMe = false;
    reaction.sender = loop.chatName;
    // Copies the lead-in's id, so it must come before leadIn is moved into the vector.
    reaction.reaction = api::LoopReaction{.emoji = "👍", .to = leadIn.id};
    reaction.text = "[Reaction: 👍]";
    reaction.timestamp = leadIn.timestamp + 60'000;
    response.messages.insert(response.messages.begin(), {std::move(leadIn), std::move(reaction)});
  }
  return response;
}

// Creates the proposals that the first three loops refer to: a calendar entry for the first and
// prepared replies for the other two.
std::vector<api::AssistantProposal> DemoData::proposals() const {
  const std::vector<api::CommitmentRow> rows = loops();
  // Uses the same meetingTime() as the loop's accept button, written here as UTC text where the
  // button carries milliseconds.
  const std::string start = isoUtc(meetingTime());
  std::vector<api::AssistantProposal> list;
  for (int row = 1; row <= 3; ++row) {
    api::AssistantProposal p;
    p.id = "prop-" + firstLower(row);
    // Rows count from 1 and the vector from 0. The link is right only while the first three loop
    // entries belong to roster rows 1 to 3 in that order.
    p.loopId = rows[static_cast<std::size_t>(row - 1)].id;
    if (row == 1) {
      p.action = "calendar_create";
      p.title = "Build review with " + first(1);
      p.payload = {{"fields", api::JSONValue::Object{
                                  {"start", api::JSONValue::Object{{"dateTime", api::JSONValue(start)}}}}}};
    } else {
      p.action = "whatsapp_reply";
      p.title = "Reply to " + first(row);
      p.payload = {{"text", api::JSONValue(preparedReply(row))}};
    }
    p.status = "ready";
    // Gives the same text as the stateHash in loops(), for both action types.
    p.stateHash = "hash-" + p.id;
    list.push_back(std::move(p));
  }
  return list;
}

}  // namespace vorn::demo
