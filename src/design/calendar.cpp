/*
 * Wraps one ICU calendar and answers by moving it to an instant, changing fields and reading the
 * result. Even const methods therefore write to shared state, and a computation must set the
 * instant or clear the fields before it reads them. A start of day is wallTime at midnight. dayOf
 * remembers the bounds of one day, which sameDay and dayDifference consult before they ask ICU.
 */
#include "design/calendar.h"

#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace vorn::design {
namespace {

std::unique_ptr<icu::TimeZone> makeZone(std::string_view timeZone) {
  return std::unique_ptr<icu::TimeZone>(
      icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(icu::StringPiece(timeZone.data(), static_cast<int32_t>(timeZone.size())))));
}

std::unique_ptr<icu::Calendar> makeCalendar(std::unique_ptr<icu::TimeZone> zone, std::string_view locale) {
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale icuLocale(std::string(locale).c_str());
  // ICU takes ownership of the zone here, hence release().
  std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(zone.release(), icuLocale, status));
  if (U_FAILURE(status) || !calendar) {
    status = U_ZERO_ERROR;
    // The fallback replaces both zone and locale. getGMT returns an object that ICU owns, so a
    // clone is handed over.
    calendar.reset(icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(), icu::Locale::getRoot(), status));
  }
  // ICU applies the skipped-time option only to a lenient calendar. Leniency also rolls excess
  // values over, which is why date and wallTime check their ranges themselves.
  calendar->setLenient(true);
  calendar->setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
  calendar->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
  return calendar;
}

std::string utf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

int field(icu::Calendar& calendar, UCalendarDateFields which) {
  UErrorCode status = U_ZERO_ERROR;
  int value = calendar.get(which, status);
  return U_SUCCESS(status) ? value : 0;
}

}  // namespace

Calendar::Calendar(std::string_view timeZone, std::string_view locale)
    : calendar_(makeCalendar(makeZone(timeZone), locale)) {}

Calendar::Calendar(std::unique_ptr<icu::Calendar> calendar) : calendar_(std::move(calendar)) {}

Calendar::Calendar(const Calendar& other) : calendar_(other.calendar_->clone()), day_(other.day_) {}

Calendar& Calendar::operator=(const Calendar& other) {
  if (this != &other) {
    calendar_.reset(other.calendar_->clone());
    day_ = other.day_;
  }
  return *this;
}

// A moved-from Calendar holds no ICU object; it may only be destroyed or assigned to.
Calendar::Calendar(Calendar&&) noexcept = default;
Calendar& Calendar::operator=(Calendar&&) noexcept = default;
Calendar::~Calendar() = default;

bool Calendar::isKnownTimeZone(std::string_view timeZone) {
  auto zone = makeZone(timeZone);
  icu::UnicodeString id;
  zone->getID(id);
  // ICU answers an unknown name with this placeholder zone instead of null, so the name
  // "Etc/Unknown" itself also counts as unknown.
  return id != icu::UnicodeString(UCAL_UNKNOWN_ZONE_ID);
}

bool Calendar::operator==(const Calendar& other) const {
  return calendar_ == other.calendar_ || calendar_->isEquivalentTo(*other.calendar_);
}

std::string Calendar::timeZone() const {
  icu::UnicodeString id;
  calendar_->getTimeZone().getID(id);
  return utf8(id);
}

std::string Calendar::type() const { return calendar_->getType(); }

Calendar Calendar::withTimeZone(std::string_view timeZone) const {
  std::unique_ptr<icu::Calendar> copy(calendar_->clone());
  copy->adoptTimeZone(makeZone(timeZone).release());
  // The new object starts without a remembered day, because the old bounds belong to the old zone.
  return Calendar(std::move(copy));
}

void Calendar::setInstant(Instant instant) const {
  auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(instant.time_since_epoch()).count();
  UErrorCode status = U_ZERO_ERROR;
  // UDate is a double in milliseconds: 1,500,000 ns become 1.5. Near 1.7e12 ms a double moves in
  // steps of about 244 ns, so finer digits are lost on the way through ICU.
  calendar_->setTime(static_cast<UDate>(nanos) / 1e6, status);
}

Instant Calendar::instant() const {
  UErrorCode status = U_ZERO_ERROR;
  UDate millis = calendar_->getTime(status);
  if (U_FAILURE(status)) return Instant{};
  auto nanos = std::chrono::nanoseconds(std::llround(millis * 1e6));
  return Instant(std::chrono::duration_cast<Instant::duration>(nanos));
}

CalendarComponents Calendar::components(Instant instant) const {
  setInstant(instant);
  CalendarComponents parts;
  parts.year = field(*calendar_, UCAL_YEAR);
  parts.month = field(*calendar_, UCAL_MONTH) + 1;
  parts.day = field(*calendar_, UCAL_DATE);
  parts.weekday = field(*calendar_, UCAL_DAY_OF_WEEK);
  parts.hour = field(*calendar_, UCAL_HOUR_OF_DAY);
  parts.minute = field(*calendar_, UCAL_MINUTE);
  parts.second = field(*calendar_, UCAL_SECOND);
  return parts;
}

Instant Calendar::startOfDay(Instant instant) const {
  auto start = wallTime(instant, 0, 0, 0);
  // On failure the instant itself comes back, so callers cannot tell; dayStart in calendar_days
  // reports it instead.
  return start ? *start : instant;
}

const Calendar::Day& Calendar::dayOf(Instant instant) const {
  if (!day_ || !day_->contains(instant)) {
    const Instant start = startOfDay(instant);
    // Adding a calendar day, not 24 hours, gives the right end for days of 23 or 25 hours. The
    // second startOfDay is needed because a day whose midnight is skipped starts later, and that
    // hour would carry over to the next day.
    Instant end = startOfDay(addingDays(start, 1));
    // The remembered day must contain `instant` even when ICU fails, or sameDay(x, x) would be
    // false.
    if (end <= instant) end = instant + std::chrono::nanoseconds(1);
    day_ = Day{std::min(start, instant), end};
  }
  return *day_;
}

bool Calendar::sameDay(Instant a, Instant b) const { return dayOf(b).contains(a); }

int Calendar::dayDifference(Instant from, Instant to) const {
  if (day_ && day_->contains(from) && day_->contains(to)) return 0;
  // The end is worked out first because startOfDay moves the shared calendar; setInstant has to be
  // the last move before fieldDifference.
  Instant end = startOfDay(to);
  setInstant(startOfDay(from));
  auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(end.time_since_epoch()).count();
  UErrorCode status = U_ZERO_ERROR;
  // From 10 March 23:00 to 11 March 01:00 the two midnights are compared, which gives 1 although
  // only two hours passed.
  int days = calendar_->fieldDifference(static_cast<UDate>(nanos) / 1e6, UCAL_DATE, status);
  return U_SUCCESS(status) ? days : 0;
}

Instant Calendar::addingDays(Instant instant, int days) const {
  setInstant(instant);
  UErrorCode status = U_ZERO_ERROR;
  calendar_->add(UCAL_DATE, days, status);
  return U_SUCCESS(status) ? this->instant() : instant;
}

std::optional<Instant> Calendar::date(int year, int month, int day, int hour, int minute, int second) const {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
  if (month < 1 || month > calendar_->getMaximum(UCAL_MONTH) + 1 || day < 1) return std::nullopt;
  calendar_->clear();
  // Day 1 at noon lets the month be checked without a late day rolling into the next one. For 30
  // February 2023 the month passes, lastDay is 28, and nothing is returned.
  calendar_->set(year, month - 1, 1, 12, 0, 0);
  UErrorCode status = U_ZERO_ERROR;
  // A month that the year lacks, such as the Hebrew leap month in a common year, reads back as
  // another one and is refused.
  if (calendar_->get(UCAL_MONTH, status) != month - 1 || U_FAILURE(status)) return std::nullopt;
  int lastDay = calendar_->getActualMaximum(UCAL_DATE, status);
  if (U_FAILURE(status) || day > lastDay) return std::nullopt;
  calendar_->set(UCAL_DATE, day);
  calendar_->set(UCAL_HOUR_OF_DAY, hour);
  calendar_->set(UCAL_MINUTE, minute);
  calendar_->set(UCAL_SECOND, second);
  calendar_->set(UCAL_MILLISECOND, 0);
  UDate millis = calendar_->getTime(status);
  if (U_FAILURE(status)) return std::nullopt;
  auto nanos = std::chrono::nanoseconds(std::llround(millis * 1e6));
  return Instant(std::chrono::duration_cast<Instant::duration>(nanos));
}

std::optional<Instant> Calendar::wallTime(Instant day, int hour, int minute, int second) const {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
  setInstant(day);
  calendar_->set(UCAL_HOUR_OF_DAY, hour);
  calendar_->set(UCAL_MINUTE, minute);
  calendar_->set(UCAL_SECOND, second);
  // Otherwise the milliseconds of `day` would stay in the result.
  calendar_->set(UCAL_MILLISECOND, 0);
  UErrorCode status = U_ZERO_ERROR;
  UDate millis = calendar_->getTime(status);
  if (U_FAILURE(status)) return std::nullopt;
  auto nanos = std::chrono::nanoseconds(std::llround(millis * 1e6));
  return Instant(std::chrono::duration_cast<Instant::duration>(nanos));
}

}  // namespace vorn::design
