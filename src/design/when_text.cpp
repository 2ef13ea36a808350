/*
 * Chooses the now of a relative time text, builds its formatter and calls back once a minute for a
 * text that keeps its own time. MinuteTick arms a single timer at a time, and each firing arms the
 * next.
 */
#include "design/when_text.h"

namespace vorn::design::WhenText {

NowChoice chooseNow(std::optional<Instant> fixedNow, std::optional<Instant> publishedMinute) {
  if (fixedNow) return {NowSource::fixed, fixedNow};
  if (publishedMinute) return {NowSource::minute, publishedMinute};
  return {NowSource::ownTick, std::nullopt};
}

bool uses24Hour(std::string_view viewLocale, std::string_view currentLocale, const platform::ClockFormatDefaults& defaults) {
  if (viewLocale == currentLocale) return WhenFormatter::desktopUses24Hour(defaults, viewLocale);
  return localeUses24Hour(viewLocale);
}

WhenFormatter formatter(Instant now, const Calendar& calendar, std::string_view timeZone, std::string_view viewLocale,
                        std::string_view currentLocale, const platform::ClockFormatDefaults& defaults) {
  return WhenFormatter{now, calendar.withTimeZone(timeZone), uses24Hour(viewLocale, currentLocale, defaults)};
}

std::string spokenLabel(std::string_view text) {
  // The singular needs its own exact match, since the loop below would make it "in 1 minutes".
  if (text == "in 1 min") return "in 1 minute";
  std::string out;
  constexpr std::string_view min = " min";
  size_t at = 0;
  for (size_t found; (found = text.find(min, at)) != std::string_view::npos; at = found + min.size()) {
    out.append(text.substr(at, found - at));
    out += " minutes";
  }
  out.append(text.substr(at));
  return out;
}

Instant minuteStart(Instant t) { return std::chrono::floor<std::chrono::minutes>(t); }

}  // namespace vorn::design::WhenText

namespace vorn::design {

MinuteTick::MinuteTick(VornClock& clock, std::function<void(Instant)> onMinute)
    : clock_(clock), onMinute_(std::move(onMinute)), current_(WhenText::minuteStart(clock.wallNow())) {
  arm();
}

// The pending callback captures this, so it must not outlive the object.
MinuteTick::~MinuteTick() { timer_.cancel(); }

void MinuteTick::arm() {
  Instant now = clock_.wallNow();
  Instant next = WhenText::minuteStart(now) + std::chrono::minutes(1);
  // The delay is measured anew from the wall clock each time, so late firings do not add up: at
  // 10:04:20 it is 40 s.
  timer_ = clock_.schedule(next - now, [this] {
    // current_ is updated and the next timer armed before the callback, which therefore sees the
    // new minute in current().
    current_ = WhenText::minuteStart(clock_.wallNow());
    arm();
    if (onMinute_) onMinute_(current_);
  });
}

}  // namespace vorn::design
