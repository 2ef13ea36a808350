#pragma once
// The rules of the relative time text: where its now comes from, its clock and its spoken label.
//
//   auto choice = WhenText::chooseNow(env.now, env.minute);      // fixed, published minute, or own tick
//   MinuteTick tick(clock, [&](Instant minute) { relabel(minute); });   // only for ownTick
//   auto when = WhenText::formatter(now, calendar, "Europe/Berlin", locale, system.currentLocale(), desktop);
//   WhenText::spokenLabel("in 5 min");                           // "in 5 minutes"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "design/when_formatter.h"
#include "runtime/clock.h"

namespace vorn::design::WhenText {

enum class NowSource { fixed, minute, ownTick };
struct NowChoice {
  NowSource source = NowSource::ownTick;
  std::optional<Instant> now;  // absent for ownTick: the tick's minute
  bool operator==(const NowChoice&) const = default;
};

// vornNow, else vornMinute, else a minute tick of the text's own.
NowChoice chooseNow(std::optional<Instant> fixedNow, std::optional<Instant> publishedMinute);

// The view's locale decides alone when it is not the user's current one; with the current locale
// the desktop's forced clock format applies too.
bool uses24Hour(std::string_view viewLocale, std::string_view currentLocale, const platform::ClockFormatDefaults& defaults);

// The formatter of the view: its calendar moved into the view's time zone.
WhenFormatter formatter(Instant now, const Calendar& calendar, std::string_view timeZone, std::string_view viewLocale,
                        std::string_view currentLocale, const platform::ClockFormatDefaults& defaults);

// Minutes read in full: "in 1 min" is "in 1 minute", every other " min" is " minutes".
std::string spokenLabel(std::string_view text);

// The start of the UTC minute holding t.
Instant minuteStart(Instant t);

}  // namespace vorn::design::WhenText

namespace vorn::design {

// Calls back at the start of every minute of the injected clock, with that minute; the first call
// comes at the next minute boundary. Main executor only; destroying it stops the ticks.
class MinuteTick {
 public:
  MinuteTick(VornClock& clock, std::function<void(Instant)> onMinute);
  ~MinuteTick();
  MinuteTick(const MinuteTick&) = delete;
  MinuteTick& operator=(const MinuteTick&) = delete;

  Instant current() const { return current_; }

 private:
  void arm();

  VornClock& clock_;
  std::function<void(Instant)> onMinute_;
  Instant current_;
  TimerHandle timer_;
};

}  // namespace vorn::design
