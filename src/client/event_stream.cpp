/*
 * Runs a loop that connects, reads lines until the connection ends, waits and connects again,
 * sending what it learns to one consumer's channel. Each turn races a reader against a watchdog
 * that share the time of the last activity; how the turn ended and what its attempt saw decide the
 * next delay. start() launches the loop, stop() cancels it with its current connection or wait,
 * and noteWake() only interrupts these, leaving flags that the loop reads afterwards. One mutex
 * guards the state shared between callers and the loop.
 */
#include "client/event_stream.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

#include "api/coder.h"
#include "client/sse_parser.h"
#include "runtime/race.h"

namespace vorn::client {

VornTopic VornTopic::other(std::string name) {
  VornTopic t(Case::other);
  t.name_ = std::move(name);
  return t;
}

VornTopic VornTopic::fromWire(std::string_view name) {
  // Several wire names share one case, so "calendar" and "meetings" compare equal as topics. Only
  // names outside the table keep their text.
  static const std::pair<std::string_view, Case> table[] = {
      {"loop", Case::loop},
      {"loops", Case::loop},
      {"meeting", Case::meeting},
      {"meetings", Case::meeting},
      {"calendar", Case::meeting},
      {"readiness", Case::readiness},
      {"whatsapp", Case::whatsapp},
      {"assistant", Case::assistant},
      {"thinking", Case::thinking},
      {"reminder", Case::reminder},
      {"reminders", Case::reminder},
      {"outbox", Case::outbox},
      {"whatsapp_outbox", Case::outbox},
      {"proposal", Case::proposal},
      {"proposals", Case::proposal},
      {"ledger", Case::ledger},
      {"attention_ledger", Case::ledger},
      {"connection", Case::connection},
      {"connections", Case::connection},
      {"connection_health", Case::connection},
      {"connectors", Case::connection},
      {"rules", Case::rules},
  };
  for (const auto& [wire, c] : table) {
    if (wire == name) return VornTopic(c);
  }
  return other(std::string(name));
}

std::optional<VornEvent> VornEvent::fromJSON(std::string_view json) {
  api::JSONValue value;
  try {
    value = api::decode<api::JSONValue>(json);
  } catch (...) {
    // Text that does not parse is dropped here, so one bad message does not end the connection
    // that carried it.
    return std::nullopt;
  }
  const api::JSONValue* topic = value.find("topic");
  if (!topic || !topic->isString()) return std::nullopt;
  VornEvent event;
  event.topic = VornTopic::fromWire(*topic->asString());
  // A missing or non-string type leaves eventType empty; the topic alone is required.
  if (const api::JSONValue* type = value.find("event_type"); type && type->isString()) event.eventType = *type->asString();
  if (const api::JSONValue* data = value.find("data")) event.data = *data;
  return event;
}

const APIRequest& EventStream::request() {
  static const APIRequest r =
      APIRequest::get("/events").withTimeout(std::chrono::hours(24)).accepting("text/event-stream");
  return r;
}

std::chrono::duration<double> EventStream::backoff(int n, double r) {
  // Written as a negation so that NaN also becomes 0.
  if (!(r > 0)) r = 0;
  if (r > 1) r = 1;
  double capped = std::min(std::pow(2.0, static_cast<double>(n)), 30.0);
  // Jitter only adds to the delay: n = 3 with r = 0.5 gives 8 + 1 = 9 s; from n = 5 the base stays
  // at 30 s, at most 37.5 s with jitter.
  return std::chrono::duration<double>(capped + capped * 0.25 * r);
}

std::shared_ptr<EventStream> EventStream::make(APIClient& client, VornClock& clock, Executor& executor,
                                               std::chrono::milliseconds watchdogTimeout,
                                               std::function<double()> random) {
  if (!random) {
    // Held by shared pointer so that copies of the function draw from one engine state.
    auto engine = std::make_shared<std::mt19937_64>(std::random_device{}());
    random = [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
  }
  return std::shared_ptr<EventStream>(new EventStream(client, clock, executor, watchdogTimeout, std::move(random)));
}

EventStream::EventStream(APIClient& client, VornClock& clock, Executor& executor,
                         std::chrono::milliseconds watchdogTimeout, std::function<double()> random)
    : client_(client), clock_(clock), executor_(executor), watchdogTimeout_(watchdogTimeout), random_(std::move(random)) {}

Receiver<StreamSignal> EventStream::signals() {
  auto channel = makeChannel<StreamSignal>(BufferPolicy::keepNewest(signalBuffer));
  // Weak, so the channel's callback does not keep the stream alive.
  std::weak_ptr<EventStream> weak = weak_from_this();
  channel.sender.onTermination(executor_, [weak](ChannelEnd end) {
    if (end != ChannelEnd::cancelled) return;
    if (auto self = weak.lock()) self->stop();
  });
  {
    std::lock_guard lock(mutex_);
    // Stored before start(), because emit() drops signals while no sender is set and the loop's
    // first one comes at once. A later call replaces the sender, and new signals go only to the
    // newest receiver.
    continuation_ = channel.sender;
  }
  start();
  return std::move(channel.receiver);
}

void EventStream::start() {
  std::lock_guard lock(mutex_);
  // One loop at a time; a finished or stopped one may be started again.
  if (runTask_ && !runTask_.isDone()) return;
  runTask_ = spawn(executor_, run(shared_from_this()));
}

bool EventStream::running() const {
  std::lock_guard lock(mutex_);
  return runTask_ && !runTask_.isDone();
}

void EventStream::stop() {
  TaskHandle<void> run;
  std::optional<Sender<StreamSignal>> continuation;
  {
    // Both are taken out under the lock and used after it is released, since the mutex is not
    // recursive and code they reach may need it. A second stop() finds them empty.
    std::lock_guard lock(mutex_);
    run = std::exchange(runTask_, {});
    continuation = std::exchange(continuation_, std::nullopt);
  }
  run.cancel();
  connection_.cancel();
  wait_.cancel();
  if (continuation) continuation->finish();
}

void EventStream::noteWake() {
  {
    // The two flags live differently: skipNextWait_ covers only the current turn, while
    // wakePending_ lasts until a connection opens and reports the wake. Both are set before the
    // interrupts so that the loop sees them when it resumes.
    std::lock_guard lock(mutex_);
    skipNextWait_ = true;
    wakePending_ = true;
  }
  connection_.interrupt();
  wait_.interrupt();
}

void EventStream::emit(StreamSignal signal) {
  std::optional<Sender<StreamSignal>> continuation;
  {
    std::lock_guard lock(mutex_);
    // Sends through a copy, so the lock is not held while the channel works.
    continuation = continuation_;
  }
  if (continuation) continuation->send(std::move(signal));
}

void EventStream::touch() {
  auto now = clock_.monotonicNow();
  std::lock_guard lock(mutex_);
  lastActivity_ = now;
}

namespace {
Task<void> backoffSleep(VornClock& clock, std::chrono::duration<double> delay) {
  (void)co_await clock.sleepQuietly(std::chrono::duration_cast<std::chrono::nanoseconds>(delay));
}
}  // namespace

Task<void> EventStream::run(std::shared_ptr<EventStream> self) {
  // The back-off step: 0 waits about 1 s, and each further turn without a reset doubles it up to
  // the cap.
  int n = 0;
  bool reconnecting = false;
  auto context = co_await currentContext();
  for (;;) {
    if (context->isCancelled()) co_return;
    self->emit({StreamConnectionState::connecting()});

    // Fresh for each turn and shared with the reader, so its flags can still be read after the
    // connection was cancelled or lost the race.
    auto attempt = std::make_shared<Attempt>();
    const auto started = self->clock_.monotonicNow();
    auto connection = self->connection_.start(self->executor_, connect(self, attempt, reconnecting));
    if (context->isCancelled()) connection.cancel();  // stop() ran before the task was stored
    ConnectionEnd end;
    try {
      end = co_await connection;
    } catch (...) {
      end = ConnectionEnd{ConnectionEnd::Kind::cancelled, std::nullopt};
    }
    self->connection_.release(connection);
    bool skip = false;
    {
      // Consumed right after the connection ends, so a wake during the connection skips exactly
      // one wait.
      std::lock_guard lock(self->mutex_);
      skip = std::exchange(self->skipNextWait_, false);
    }
    if (context->isCancelled()) co_return;

    bool opened = false;
    bool sawFrame = false;
    {
      std::lock_guard lock(attempt->mutex);
      opened = attempt->opened;
      sawFrame = attempt->sawFrame;
    }
    // Opening alone does not reset the back-off: a service that accepts and closes at once would
    // otherwise be retried every second. A message, or 5 s since the attempt began, counts as a
    // working connection.
    if (opened && (sawFrame || self->clock_.monotonicNow() - started >= std::chrono::seconds(5))) n = 0;

    if (skip) {
      n = 0;
      if (opened) reconnecting = true;
      continue;
    }

    const bool unauthorized = end.kind == ConnectionEnd::Kind::failed && end.error &&
                              end.error->is(VornClientError::Kind::unauthorized);
    if (unauthorized) {
      self->emit({StreamConnectionState::unauthorized()});
      // 2^5 exceeds the cap, so a refused token waits at least 30 s, even on the first attempt.
      n = 5;
    }
    const auto delay = backoff(n, self->random_());
    // Keeps the counter bounded; the delay has long stopped growing by then.
    const int next = std::min(n + 1, 64);
    // After a refusal the consumer keeps `unauthorized` as the latest state during the wait.
    if (!unauthorized) self->emit({StreamConnectionState::waiting(delay)});

    auto wait = self->wait_.start(self->executor_, backoffSleep(self->clock_, delay));
    if (context->isCancelled()) wait.cancel();
    try {
      co_await wait;
    } catch (...) {
    }
    self->wait_.release(wait);
    bool wakePending = false;
    {
      std::lock_guard lock(self->mutex_);
      // A wake during the wait has already cut it short; left set, the flag would also skip the
      // wait after the next connection.
      self->skipNextWait_ = false;
      wakePending = self->wakePending_;
    }
    if (context->isCancelled()) co_return;
    // wakePending_ is still set if no connection has opened since the wake, so those retries stay
    // at step 0.
    n = wakePending ? 0 : next;
    // Set only once a connection has opened, so the first successful one reports `connected` even
    // after failed attempts.
    if (opened) reconnecting = true;
  }
}

Task<EventStream::ConnectionEnd> EventStream::connect(std::shared_ptr<EventStream> self,
                                                      std::shared_ptr<Attempt> attempt, bool reconnecting) {
  // Restarts the silence count before the watchdog reads it; time left from the previous
  // connection would otherwise count against this one.
  self->touch();
  std::optional<VornClientError> failure;
  try {
    if (self->watchdogTimeout_ <= std::chrono::milliseconds::zero()) co_return co_await read(self, attempt, reconnecting);
    // Whichever finishes first decides the end: the reader with closed or an error, the watchdog
    // with stalled.
    co_return co_await firstOf(read(self, attempt, reconnecting), watchdog(self));
  } catch (const VornClientError& error) {
    failure = error;
  } catch (const CancelledError&) {
    failure = VornClientError::cancelled();
  } catch (...) {
    failure = VornClientError::invalidResponse();
  }
  // Cancellation is kept apart from failure and carries no error, so the loop cannot take it for a
  // refused token.
  if (failure->is(VornClientError::Kind::cancelled)) co_return ConnectionEnd{ConnectionEnd::Kind::cancelled, std::nullopt};
  co_return ConnectionEnd{ConnectionEnd::Kind::failed, failure};
}

Task<EventStream::ConnectionEnd> EventStream::read(std::shared_ptr<EventStream> self, std::shared_ptr<Attempt> attempt,
                                                   bool reconnecting) {
  Receiver<std::string> lines = self->client_.lines(request());
  SSEParser parser;
  while (auto line = co_await lines.next()) {
    // Any line counts as activity, including those that complete no message.
    self->touch();
    bool first = false;
    {
      std::lock_guard lock(attempt->mutex);
      // The connection counts as open at its first line, not when the request is sent.
      if (!attempt->opened) {
        attempt->opened = true;
        first = true;
      }
    }
    if (first) {
      bool wake = false;
      {
        std::lock_guard lock(self->mutex_);
        // Cleared as it is read, so one wake is reported by one connection only.
        wake = std::exchange(self->wakePending_, false);
      }
      self->emit({StreamConnectionState::open()});
      // The resync precedes the events of this connection, so the consumer can reload first and
      // then apply them. A wake outranks a reconnect.
      self->emit({wake ? ResyncReason::wake : reconnecting ? ResyncReason::reconnected : ResyncReason::connected});
    }
    auto item = parser.feed(*line);
    if (!item || !item->message) continue;
    {
      std::lock_guard lock(attempt->mutex);
      // Set before the data is decoded: a message that yields no event still shows that the
      // service is talking.
      attempt->sawFrame = true;
    }
    if (auto event = VornEvent::fromJSON(item->message->data)) self->emit({std::move(*event)});
  }
  co_return ConnectionEnd{ConnectionEnd::Kind::closed, std::nullopt};
}

// Checks on a grid of timeout / 3 from the attempt's start; a check that could not find the
// silence long enough (the last line came too recently) is skipped, not slept to, so a connection
// kept alive wakes the watchdog about once per timeout instead of three times, and a silence
// still ends at the same check as a check on every step would.
Task<EventStream::ConnectionEnd> EventStream::watchdog(std::shared_ptr<EventStream> self) {
  const auto timeout = std::chrono::duration_cast<std::chrono::nanoseconds>(self->watchdogTimeout_);
  // The floor of 10 ms keeps the step above zero for tiny timeouts, as it is a divisor below.
  const std::chrono::nanoseconds interval = std::max<std::chrono::milliseconds>(self->watchdogTimeout_ / 3, std::chrono::milliseconds(10));
  const auto start = self->clock_.monotonicNow();
  std::int64_t check = 0;
  for (;;) {
    std::chrono::steady_clock::time_point last;
    {
      std::lock_guard lock(self->mutex_);
      last = self->lastActivity_;
    }
    // The first check on the grid at which the silence since `last` reaches the timeout.
    const auto silentFrom = last + timeout - start;
    // Rounds up to the grid. With a 75 s timeout the step is 25 s; a last line at 30 s makes the
    // silence complete at 105 s, so due is 5 and the check falls at 125 s.
    std::int64_t due = silentFrom.count() <= 0 ? 0 : (silentFrom.count() + interval.count() - 1) / interval.count();
    // Moves at least one step on, so the loop cannot repeat a check.
    check = std::max(check + 1, due);
    const auto wakeAt = start + interval * check;
    // Clamped to zero when the check's time has already passed.
    co_await self->clock_.sleep(std::max(wakeAt - self->clock_.monotonicNow(), std::chrono::nanoseconds::zero()));
    {
      std::lock_guard lock(self->mutex_);
      // Read again, because lines may have arrived during the sleep; if so, the next turn plans a
      // later check from the new time.
      last = self->lastActivity_;
    }
    if (self->clock_.monotonicNow() - last >= timeout) {
      co_return ConnectionEnd{ConnectionEnd::Kind::stalled, std::nullopt};
    }
  }
}

}  // namespace vorn::client
