/*
 * Turns typed time words into a reading from the service. A change of the words reaches
 * schedule(), which takes a new ticket, cancels the previous task and starts debounced(); that one
 * waits, posts and stores the reply if its ticket is still the newest. readNow() skips the wait
 * but draws from the same counter, so it displaces a pending read. label() formats whatever answer
 * holds at that moment.
 */
#include "state/reminders/reminder_time_preview.h"

#include "api/coding_error.h"
#include "api/epoch_milliseconds.h"
#include "client/api_request.h"
#include "client/vorn_client_error.h"
#include "runtime/cancellation.h"
#include "text/text.h"

namespace vorn::state {

ReminderTimePreview::ReminderTimePreview(client::APIClient& client, VornClock& clock, Executor& executor,
                                         double debounce, std::function<std::string()> timeZone)
    : client_(client), clock_(clock), executor_(executor), debounce_(debounce), timeZone_(std::move(timeZone)) {
  wordsChanged_ = words.observe([this](const std::string&) { schedule(); });
}

ReminderTimePreview::~ReminderTimePreview() {
  guard_.reset();
  if (task_) task_->cancel();
}

std::optional<std::string> ReminderTimePreview::label(const design::WhenFormatter& formatter) const {
  // While a new read is under way the previous answer still supplies the label, as schedule()
  // clears it for blank words alone.
  if (text::trimWhitespace(words.get()).empty() || !answer.get()) return std::nullopt;
  if (answer.get()->defaulted) return "No time found";
  const auto at = timeFromEpochMilliseconds(answer.get()->fireAt);
  if (!at) return std::nullopt;
  return formatter.moment(*at);
}

void ReminderTimePreview::schedule() {
  // The ticket rises even for blank words, so a reply still on its way cannot refill the answer
  // cleared below.
  const auto ticket = ++ticket_;
  if (task_) task_->cancel();
  task_.reset();
  std::string text(text::trimWhitespace(words.get()));
  if (text.empty()) {
    answer = std::nullopt;
    return;
  }
  task_ = guard_.spawn(executor_, debounced(ticket, std::move(text)));
}

Task<std::optional<ReminderTimePreview::Reading>> ReminderTimePreview::post(std::string text) {
  api::PreviewBody body{std::move(text), timeZone_ ? std::optional<std::string>(timeZone_()) : std::nullopt};
  try {
    co_return co_await client_.post<Reading>("/reminders/preview", body);
  } catch (const client::VornClientError&) {
    co_return std::nullopt;
  } catch (const api::DecodingError&) {
    co_return std::nullopt;
  }
}

Task<void> ReminderTimePreview::debounced(std::uint64_t ticket, std::string text) {
  if (debounce_ > 0) {
    const bool slept = co_await clock_.sleepQuietly(fromSeconds(debounce_));
    if (!slept) co_return;
  } else {
    // Without a debounce there is no sleep to report a cancellation, so it is asked for directly.
    const bool cancelled = co_await cancellationRequested();
    if (cancelled) co_return;
  }
  auto reading = co_await post(std::move(text));
  const bool cancelled = co_await cancellationRequested();
  // The words may have changed during the request; a reply with an old ticket is discarded here.
  if (cancelled || ticket != ticket_) co_return;
  answer = std::move(reading);
}

Task<std::optional<ReminderTimePreview::Reading>> ReminderTimePreview::readNow() {
  const auto ticket = ++ticket_;
  if (task_) task_->cancel();
  task_.reset();
  std::string text(text::trimWhitespace(words.get()));
  if (text.empty()) co_return std::nullopt;
  auto reading = co_await guard_.guarded(post(std::move(text)));
  if (ticket == ticket_) answer = reading;
  co_return reading;
}

}  // namespace vorn::state
