/*
 * Turns typed words into a moment or a refusal, testing in turn for no reading, a defaulted time
 * and a moment not ahead.
 */
#include "surfaces/reminders/later_picker.h"

#include "api/epoch_milliseconds.h"
#include "text/text.h"

namespace vorn::surfaces::reminders {

Task<PickedTime> PickedTime::read(state::ReminderTimePreview& preview, VornClock& clock) {
  auto reading = co_await preview.readNow();
  if (!reading) {
    const bool typed = !text::trimSpacesAndTabs(preview.words.get()).empty();
    co_return PickedTime{std::nullopt, typed ? std::optional<std::string>(unreadable) : std::nullopt};
  }
  if (reading->defaulted) co_return PickedTime{std::nullopt, std::string(noTimeFound)};
  const auto at = clampedTimeFromEpochMilliseconds(reading->fireAt);
  // The clock is read after the wait, so a moment that passed during the reading is refused too.
  if (at <= clock.wallNow()) co_return PickedTime{std::nullopt, std::string(notAhead)};
  co_return PickedTime{at, std::nullopt};
}

}  // namespace vorn::surfaces::reminders
