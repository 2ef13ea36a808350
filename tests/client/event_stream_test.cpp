/*
 * Drives EventStream with a manual clock, a manual executor and a scripted API, so that
 * connecting, silence, back-off and wakes play out in exact virtual time. Lines go in through the
 * newest scripted connection; signals come out of a receiver, are turned into short texts and are
 * collected in a shared list. Work is queued on the executor, so a test runs it after feeding
 * lines and before comparing. The random source is fixed, at 0 for plain waits or 1 for the
 * longest ones, which makes the waits predictable. Stopping the stream and running the executor
 * once more lets the consumers finish.
 */
#include "client/event_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "support/client_scripted_api.h"

namespace vorn::client {
namespace {

using namespace std::chrono_literals;
using Signals = std::vector<std::string>;

std::string describe(const StreamSignal& s) {
  if (auto e = s.event()) {
    // A known topic prints as its enum number, so texts such as "event:11/" rely on the order of
    // VornTopic::Case. Inserting a case before rules changes them. An unknown topic prints the
    // name it came with.
    std::string topic = e->topic.value() == VornTopic::Case::other ? "other:" + e->topic.otherName()
                                                                     : std::to_string(static_cast<int>(e->topic.value()));
    return "event:" + topic + "/" + e->eventType;
  }
  if (auto r = s.resync()) {
    switch (*r) {
      case ResyncReason::connected: return "resync:connected";
      case ResyncReason::reconnected: return "resync:reconnected";
      case ResyncReason::wake: return "resync:wake";
    }
  }
  // Reached once event and resync are ruled out. std::get throws if the signal holds anything but
  // a connection state.
  const StreamConnectionState c = std::get<StreamConnectionState>(s.value);
  switch (c.kind) {
    case StreamConnectionState::Kind::connecting: return "connecting";
    case StreamConnectionState::Kind::open: return "open";
    case StreamConnectionState::Kind::unauthorized: return "unauthorized";
    // retryIn counts seconds with fractions: a whole second prints as "waiting:1", a jittered one
    // as "waiting:1.25".
    case StreamConnectionState::Kind::waiting: return fmt::format("waiting:{}", c.retryIn.count());
  }
  return "?";
}

struct EventStreamFixture : ::testing::Test {
  ManualExecutor executor;
  ManualClock clock{executor};
  testing::ScriptedAPIClient api;
  double r = 0;
  // The lambda reads r at each draw, so a test can set r after the stream has been made.
  std::shared_ptr<EventStream> stream = EventStream::make(api, clock, executor, std::chrono::seconds(75), [this] { return r; });
  std::shared_ptr<Signals> received = std::make_shared<Signals>();
  std::shared_ptr<bool> finished = std::make_shared<bool>(false);
  TaskHandle<void> consumer;

  void consume() {
    // The coroutine captures nothing and takes what it needs as parameters. Those are kept in its
    // frame, while captures would die with this local lambda as soon as consume returns.
    auto task = [](Receiver<StreamSignal> rx, std::shared_ptr<Signals> out, std::shared_ptr<bool> done) -> Task<void> {
      while (auto s = co_await rx.next()) out->push_back(describe(*s));
      *done = true;
    };
    consumer = spawn(executor, task(stream->signals(), received, finished));
    executor.runUntilIdle();
  }
  // Stopping ends the signals, so the consumer's loop finishes. The executor must run for that
  // while the members the coroutine uses are still alive.
  void TearDown() override {
    stream->stop();
    executor.runUntilIdle();
  }
  // Runs pending work first, then empties the list in place, so each call returns what arrived
  // since the one before. The consumer shares the same list object and goes on filling it.
  Signals take() {
    executor.runUntilIdle();
    return std::exchange(*received, {});
  }
  // Follows reconnections: after one, this is the new connection, and an older one has to be
  // reached through api.streams().
  std::shared_ptr<testing::ScriptedAPIClient::LineStream> current() { return api.last(); }
};

TEST(EventStream, TheEventsRequest) {
  const APIRequest& r = EventStream::request();
  EXPECT_EQ(r.method, HTTPMethod::get);
  EXPECT_EQ(r.pathAndQuery(), "/events");
  // A whole day, far above the 75 s of silence after which the watchdog used in these tests ends a
  // connection.
  EXPECT_EQ(r.timeout, std::chrono::seconds(86400));
  EXPECT_EQ(r.accept, "text/event-stream");
  EXPECT_TRUE(r.idempotent);
}

TEST_F(EventStreamFixture, ASlowConsumerGetsTheNewest512Signals) {
  auto rx = stream->signals();  // nobody reads yet
  executor.runUntilIdle();
  current()->line(": hi");  // connecting, open and resync, then 600 events
  for (int i = 0; i < 600; ++i) {
    current()->line(fmt::format(R"(data: {{"topic":"rules","event_type":"{}"}})", i));
    // The blank line completes an event; without it the data line above would not be delivered.
    current()->line("");
  }
  executor.runUntilIdle();
  // Stopping comes before reading on purpose: the buffered signals must survive it, and the loop
  // below ends because no more can follow.
  stream->stop();
  auto task = [](Receiver<StreamSignal> in, std::shared_ptr<Signals> out) -> Task<void> {
    while (auto s = co_await in.next()) out->push_back(describe(*s));
  };
  auto drained = spawn(executor, task(std::move(rx), received));
  executor.runUntilIdle();
  ASSERT_TRUE(drained.isDone());
  ASSERT_EQ(received->size(), 512u);
  // 603 signals went in and 512 fit, so the oldest 91 are gone: connecting, open, resync and
  // events 0 to 87. Event 88 is the first one left.
  EXPECT_EQ(received->front(), "event:11/88");
  EXPECT_EQ(received->back(), "event:11/599");
}

TEST_F(EventStreamFixture, DeliversOpenResyncAndEvents) {
  consume();
  EXPECT_EQ(take(), (Signals{"connecting"}));
  EXPECT_EQ(current()->request, EventStream::request());
  // The first line marks the connection open and brings the resync, even when it is a mere
  // comment.
  current()->line(": connected");
  current()->line("");
  EXPECT_EQ(take(), (Signals{"open", "resync:connected"}));
  current()->line(R"(data: {"topic":"loops","event_type":"closed","data":{"id":"7"}})");
  current()->line("");
  // Of the next three messages just the middle one arrives. Text that is not JSON and an object
  // without a topic are dropped, while "Loops" differs in case from the known name and becomes
  // another topic with an empty event type.
  current()->line("data: not json");
  current()->line("");
  current()->line(R"(data: {"topic":"Loops"})");
  current()->line("");
  current()->line(R"(data: {"event_type":"x"})");
  current()->line("");
  EXPECT_EQ(take(), (Signals{"event:0/closed", "event:other:Loops/"}));
}

TEST_F(EventStreamFixture, SilentServiceStallsAndBacksOff) {
  consume();
  take();
  clock.advance(74s);
  EXPECT_EQ(take(), Signals{});
  clock.advance(1s);  // third watchdog check, 75 s after the start
  EXPECT_EQ(take(), (Signals{"waiting:1"}));
  EXPECT_TRUE(api.streams()[0]->ended());
  clock.advance(1s);
  EXPECT_EQ(take(), (Signals{"connecting"}));
  clock.advance(75s);
  EXPECT_EQ(take(), (Signals{"waiting:2"}));
  // This ends the wait, and the next advance covers the new connection's full silence, so both
  // signals land in one take.
  clock.advance(2s);
  clock.advance(75s);
  EXPECT_EQ(take(), (Signals{"connecting", "waiting:4"}));
}

// A connection kept alive by a comment every 30 s: the watchdog wakes about once per 75 s (not
// every 25 s), and the silence after the last comment still ends at the first 25 s check that
// finds 75 s without a line.
TEST_F(EventStreamFixture, KeptAliveConnectionWakesTheWatchdogOncePerTimeout) {
  consume();
  take();
  const auto start = executor.now();
  int pings = 0;
  for (int k = 0; k < 20; ++k)  // at 1, 31, ... 571 s: never on the watchdog's 25 s steps
    executor.postAfter(1s + k * 30s, [&] {
      // Looks up the connection when the timer fires, not when it is posted.
      current()->line(": ping");
      ++pings;
    });
  executor.postAfter(600s, [] {});  // where the count ends
  int wakes = 0;
  while (executor.now() - start < 600s && executor.advanceToNextTimer()) ++wakes;
  EXPECT_EQ(pings, 20);
  EXPECT_EQ(take(), (Signals{"open", "resync:connected"}));
  // Each timer step counts as a wake. Taking off the 20 pings and the marker at 600 s leaves the
  // watchdog's own steps.
  EXPECT_LE(wakes - pings - 1, 9);  // 24 on every step
  EXPECT_EQ(api.streams().size(), 1u);
  // Silent since 571 s: 646 s has 75 s of silence, the first check at or after it is 650 s.
  clock.advance(start + 649s - executor.now());
  EXPECT_EQ(take(), Signals{});
  clock.advance(1s);
  EXPECT_EQ(take(), (Signals{"waiting:1"}));
}

// The watchdog checks every 25 s (a third of its 75 s) from the connection's start, on no other
// beat: a silence ends at the first check that finds it 75 s long, 75 to 100 s after the last line.
TEST(EventStream, TheWatchdogChecksEveryThirdOfItsTimeout) {
  struct Case {
    const char* name;
    std::vector<std::chrono::seconds> lines;  // after the start
    // Counted from the connection's start, not from the last line. After a line at 26 s, 75 s of
    // silence is reached at 101 s, so the check at 125 s ends it.
    std::chrono::seconds stall;
  };
  std::vector<std::chrono::seconds> live;  // about five lines a minute, off the checks
  for (auto at = 11s; at < 600s; at += 11s) live.push_back(at);
  const std::vector<Case> cases{
      {"silent from the start", {}, 75s},
      {"silent after 1 s", {1s}, 100s},
      {"silent after 20 s", {20s}, 100s},
      {"silent after 16 s", {16s}, 100s},
      {"silent after 26 s", {26s}, 125s},
      {"live for ten minutes", live, 675s},  // the last line at 594 s
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ManualExecutor executor;
    ManualClock clock{executor};
    clock.advance(7s);  // the checks count from the connection, not from any beat of the clock
    testing::ScriptedAPIClient api;
    auto stream = EventStream::make(api, clock, executor, std::chrono::seconds(75), [] { return 0.0; });
    // Held though it is not read: asking for signals starts the stream, and the stream stops when
    // its consumer goes away.
    auto rx = stream->signals();
    executor.runUntilIdle();
    const auto start = executor.now();
    for (auto at : c.lines) executor.postAfter(at, [&api] { api.last()->line(": ping"); });
    std::vector<std::chrono::seconds> offTheChecks;
    // Stops at the step that ends the first connection, before the back-off timer can fire, so the
    // clock then shows the exact moment of the stall. It also stops when no timer is left, which
    // the assertion below tells apart.
    while (!api.streams()[0]->ended() && executor.advanceToNextTimer()) {
      const auto at = std::chrono::duration_cast<std::chrono::seconds>(executor.now() - start);
      // A step has to fall on a multiple of 25 s or on a scripted line. Any other time would mean
      // that the watchdog runs on a different beat.
      if (at % 25s != 0s && std::find(c.lines.begin(), c.lines.end(), at) == c.lines.end()) offTheChecks.push_back(at);
    }
    ASSERT_TRUE(api.streams()[0]->ended());
    EXPECT_EQ(executor.now() - start, c.stall);
    EXPECT_EQ(offTheChecks, std::vector<std::chrono::seconds>{});
    stream->stop();
    executor.runUntilIdle();
  }
}

// Without a watchdog a silent connection stays open and keeps no timer.
TEST_F(EventStreamFixture, WithoutAWatchdogASilentConnectionStaysOpenAndSleepsNothing) {
  // Replaces the fixture's stream before consume asks for signals, so the first one has not been
  // started.
  stream = EventStream::make(api, clock, executor, EventStream::noWatchdog, [this] { return r; });
  consume();
  current()->line(": connected");
  current()->line("");
  EXPECT_EQ(take(), (Signals{"connecting", "open", "resync:connected"}));
  // No timer waits for the 5 s that an opening must last to reset the back-off, either.
  EXPECT_EQ(executor.pendingTimers(), 0u);
  clock.advance(1h);
  EXPECT_EQ(take(), Signals{});
  EXPECT_EQ(api.streams().size(), 1u);
  EXPECT_FALSE(api.streams()[0]->ended());
  // A wake still reconnects at once, and an end still backs off.
  stream->noteWake();
  EXPECT_EQ(take(), (Signals{"connecting"}));
  EXPECT_TRUE(api.streams()[0]->ended());
  current()->line(": connected");
  EXPECT_EQ(take(), (Signals{"open", "resync:wake"}));
  current()->finish();
  EXPECT_EQ(take(), (Signals{"waiting:1"}));
  clock.advance(1s);
  EXPECT_EQ(take(), (Signals{"connecting"}));
  // The first connection, the one after the wake and the one after the back-off.
  EXPECT_EQ(api.streams().size(), 3u);
}

TEST_F(EventStreamFixture, ShortLivedOpeningsDoNotResetTheBackoff) {
  consume();
  take();
  // Each attempt opens but closes at once without a message, so the counter goes on and the wait
  // doubles.
  for (double wait : {1.0, 2.0, 4.0}) {
    current()->line(": hi");
    current()->finish();
    auto got = take();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[2], fmt::format("waiting:{}", wait));
    clock.advance(fromSeconds(wait));
    EXPECT_EQ(take(), (Signals{"connecting"}));
  }
  // A message resets it; so does staying open 5 s.
  current()->line(R"(data: {"topic":"rules"})");
  current()->line("");
  current()->finish();
  // After waits of 1, 2 and 4 s the next would be 8 s. The completed message brings it back to 1
  // s, even though the connection closes at once.
  EXPECT_EQ(take(), (Signals{"open", "resync:reconnected", "event:11/", "waiting:1"}));
  clock.advance(1s);
  current()->line(": hi");
  clock.advance(5s);
  current()->finish();
  EXPECT_EQ(take(), (Signals{"connecting", "open", "resync:reconnected", "waiting:1"}));
}

TEST_F(EventStreamFixture, FailedAttemptsBeforeOpeningKeepConnected) {
  consume();
  take();
  // Failing before the first line means the connection never opened, so the later opening still
  // counts as the first: its resync says connected, not reconnected.
  current()->fail(VornClientError::unreachable());
  EXPECT_EQ(take(), (Signals{"waiting:1"}));
  clock.advance(1s);
  current()->line(": ok");
  EXPECT_EQ(take(), (Signals{"connecting", "open", "resync:connected"}));
}

TEST_F(EventStreamFixture, UnauthorizedWaitsThirtySeconds) {
  // The largest jitter adds a quarter: 30 s becomes 37.5 s, which the loop below checks to the
  // millisecond.
  r = 1;
  consume();
  take();
  // The second round shows that this wait does not double as an ordinary back-off would.
  for (int i = 0; i < 2; ++i) {
    current()->fail(VornClientError::unauthorized());
    EXPECT_EQ(take(), (Signals{"unauthorized"}));
    clock.advance(37499ms);
    EXPECT_EQ(take(), Signals{});
    clock.advance(1ms);
    EXPECT_EQ(take(), (Signals{"connecting"}));
  }
}

TEST_F(EventStreamFixture, WakeDuringConnectionReconnectsAtOnce) {
  consume();
  take();
  current()->line(": hi");
  take();
  stream->noteWake();
  EXPECT_EQ(take(), (Signals{"connecting"}));
  EXPECT_TRUE(api.streams()[0]->ended());
  current()->line(": hi");
  // The wake labels one resync and is then used up: after the ordinary end below, the next one
  // says reconnected.
  EXPECT_EQ(take(), (Signals{"open", "resync:wake"}));
  current()->finish();
  clock.advance(1s);
  current()->line(": again");
  EXPECT_EQ(take(), (Signals{"waiting:1", "connecting", "open", "resync:reconnected"}));
}

TEST_F(EventStreamFixture, WakeDuringBackoffAndWhileDown) {
  consume();
  take();
  current()->fail(VornClientError::unreachable());
  take();
  clock.advance(1s);
  current()->fail(VornClientError::unreachable());
  EXPECT_EQ(take(), (Signals{"connecting", "waiting:2"}));
  // The wake cuts the 2 s wait short, so connecting follows without moving the clock.
  stream->noteWake();
  EXPECT_EQ(take(), (Signals{"connecting"}));
  // While the service stays down every retry waits about a second.
  for (int i = 0; i < 3; ++i) {
    current()->fail(VornClientError::unreachable());
    EXPECT_EQ(take(), (Signals{"waiting:1"}));
    clock.advance(1s);
    EXPECT_EQ(take(), (Signals{"connecting"}));
  }
  current()->line(": up");
  // Failed attempts do not use up the wake. It is remembered until a connection opens and can
  // report it.
  EXPECT_EQ(take(), (Signals{"open", "resync:wake"}));
}

TEST_F(EventStreamFixture, WakeBeforeStart) {
  // A wake before the stream runs is not lost: it labels the first resync as well as skipping a
  // wait.
  stream->noteWake();
  consume();
  current()->line(": hi");
  EXPECT_EQ(take(), (Signals{"connecting", "open", "resync:wake"}));
  current()->finish();
  EXPECT_EQ(take(), (Signals{"connecting"}));  // the first end skips its wait
}

TEST_F(EventStreamFixture, SecondConsumerTakesOver) {
  consume();
  take();
  auto second = std::make_shared<Signals>();
  auto task = [](Receiver<StreamSignal> rx, std::shared_ptr<Signals> out) -> Task<void> {
    while (auto s = co_await rx.next()) out->push_back(describe(*s));
  };
  auto h = spawn(executor, task(stream->signals(), second));
  executor.runUntilIdle();
  current()->line(": hi");
  executor.runUntilIdle();
  // The takeover keeps the connection, and signals go to the newest receiver alone. The first one
  // is not closed, it just gets nothing more, which is why finished stays false.
  EXPECT_EQ(take(), Signals{});
  EXPECT_FALSE(*finished);
  EXPECT_EQ(*second, (Signals{"open", "resync:connected"}));
  h.cancel();
  executor.runUntilIdle();
}

TEST_F(EventStreamFixture, StopEndsEverythingAndStartAloneDeliversNothing) {
  consume();
  take();
  stream->stop();
  executor.runUntilIdle();
  EXPECT_TRUE(*finished);
  EXPECT_TRUE(current()->ended());
  EXPECT_FALSE(stream->running());
  // Starting without asking for signals opens a second connection but no receiver, and the old one
  // was closed by stop, so the line below reaches nobody.
  stream->start();
  executor.runUntilIdle();
  EXPECT_TRUE(stream->running());
  EXPECT_EQ(api.streams().size(), 2u);
  current()->line(": hi");
  EXPECT_EQ(take(), Signals{});
}

TEST_F(EventStreamFixture, ConsumerGoingAwayStopsTheStream) {
  consume();
  take();
  // Cancelling ends the coroutine and with it the receiver it holds, which is what stops the
  // stream.
  consumer.cancel();
  executor.runUntilIdle();
  EXPECT_FALSE(stream->running());
  EXPECT_TRUE(current()->ended());
}

// What an attempt must do to restart the back-off: open and deliver a message (whatever its data
// holds), or open and last 5 s. The attempt before each case opened briefly, so the wait after
// the case is 1 s when it reset the counter and 2 s when it did not.
TEST(EventStreamReset, WhatRestartsTheBackoff) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    // How far the clock moves between the last line and the end of the attempt.
    std::chrono::milliseconds open;
    bool fail;
    const char* wait;
  };
  // A message counts once a blank line follows its data, even if no event can be made from it;
  // event and id lines alone do not. The last case lasts 6 s without opening, so time by itself
  // resets nothing.
  const Case cases[] = {
      {"comment, closed at once", {": hi"}, 0ms, false, "waiting:2"},
      {"an event", {R"(data: {"topic":"rules"})", ""}, 0ms, false, "waiting:1"},
      {"data that is not JSON", {"data: not json", ""}, 0ms, false, "waiting:1"},
      {"JSON without a topic", {R"(data: {"event_type":"x"})", ""}, 0ms, false, "waiting:1"},
      {"event and id lines without data", {"event: x", "id: 1", ""}, 0ms, false, "waiting:2"},
      {"data without its blank line", {R"(data: {"topic":"rules"})"}, 0ms, false, "waiting:2"},
      {"comment, open 4.9 s", {": hi"}, 4900ms, false, "waiting:2"},
      {"comment, open 5 s", {": hi"}, 5000ms, false, "waiting:1"},
      {"never opened", {}, 6000ms, true, "waiting:2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ManualExecutor executor;
    ManualClock clock{executor};
    testing::ScriptedAPIClient api;
    auto stream = EventStream::make(api, clock, executor, std::chrono::seconds(75), [] { return 0.0; });
    auto received = std::make_shared<Signals>();
    auto task = [](Receiver<StreamSignal> rx, std::shared_ptr<Signals> out) -> Task<void> {
      while (auto s = co_await rx.next()) out->push_back(describe(*s));
    };
    auto consumer = spawn(executor, task(stream->signals(), received));
    executor.runUntilIdle();
    // Opens and closes at once, leaving the counter one step up. Without this the cases could not
    // tell 1 s from 2 s.
    api.last()->line(": hi");
    api.last()->finish();
    executor.runUntilIdle();
    ASSERT_EQ(received->back(), "waiting:1");
    clock.advance(1s);
    // Without a second connection, api.last() would still be the finished one and the lines below
    // would go to it.
    ASSERT_EQ(api.streams().size(), 2u);
    for (const auto& line : c.lines) api.last()->line(line);
    // The lines must arrive before the clock moves, since the 5 s count from the opening.
    executor.runUntilIdle();
    clock.advance(c.open);
    if (c.fail) {
      api.last()->fail(VornClientError::unreachable());
    } else {
      api.last()->finish();
    }
    executor.runUntilIdle();
    EXPECT_EQ(received->back(), c.wait);
    stream->stop();
    executor.runUntilIdle();
  }
}

TEST_F(EventStreamFixture, FailuresBeforeOpeningDoubleTheWaitUpToThirty) {
  r = 1;
  consume();
  take();
  // The base doubles from 1 s and is capped at 30 s before a quarter is added: 16 s gives 20, and
  // the next step, 32 s, is cut to 30 and gives 37.5.
  for (const char* wait : {"waiting:1.25", "waiting:2.5", "waiting:5", "waiting:10", "waiting:20", "waiting:37.5",
                           "waiting:37.5"}) {
    current()->fail(VornClientError::unreachable());
    auto got = take();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back(), wait);
    // Longer than the longest wait of 37.5 s, yet short of the 75 s after which the watchdog would
    // end the new attempt.
    clock.advance(38s);
    EXPECT_EQ(take(), (Signals{"connecting"}));
  }
}

TEST(EventStream, Backoff) {
  EXPECT_EQ(EventStream::backoff(0, 0).count(), 1);
  // A random value outside 0 to 1 is clamped: 2 acts as 1 and adds a quarter, and -1 below acts as
  // 0 and adds nothing.
  EXPECT_EQ(EventStream::backoff(0, 2).count(), 1.25);
  EXPECT_EQ(EventStream::backoff(3, -1).count(), 8);
  EXPECT_EQ(EventStream::backoff(5, 1).count(), 37.5);
  EXPECT_EQ(EventStream::backoff(60, 0.5).count(), 30 + 30 * 0.125);
  // Two to the power of 64 does not fit a 64-bit integer, so the cap has to hold for large attempt
  // numbers without overflowing.
  EXPECT_EQ(EventStream::backoff(64, 2).count(), 37.5);
}

TEST(EventStream, Topics) {
  using C = VornTopic::Case;
  // Several wire names share one case, such as calendar with meeting. Matching is exact, so
  // "Loops" and the empty text below stay other topics under their own names.
  const std::pair<const char*, C> cases[] = {
      {"loop", C::loop}, {"loops", C::loop}, {"meeting", C::meeting}, {"meetings", C::meeting},
      {"calendar", C::meeting}, {"readiness", C::readiness}, {"whatsapp", C::whatsapp},
      {"assistant", C::assistant}, {"thinking", C::thinking}, {"reminder", C::reminder},
      {"reminders", C::reminder}, {"outbox", C::outbox}, {"whatsapp_outbox", C::outbox},
      {"proposal", C::proposal}, {"proposals", C::proposal}, {"ledger", C::ledger},
      {"attention_ledger", C::ledger}, {"connection", C::connection}, {"connections", C::connection},
      {"connection_health", C::connection}, {"connectors", C::connection}, {"rules", C::rules},
  };
  for (const auto& [wire, expected] : cases) EXPECT_EQ(VornTopic::fromWire(wire), VornTopic(expected)) << wire;
  EXPECT_EQ(VornTopic::fromWire("Loops"), VornTopic::other("Loops"));
  EXPECT_EQ(VornTopic::fromWire(""), VornTopic::other(""));
}

TEST(EventStream, EventsFromData) {
  auto e = VornEvent::fromJSON(R"({"topic":"loops","event_type":"x","data":{"id":"1"}})");
  ASSERT_TRUE(e);
  EXPECT_EQ(e->topic, VornTopic(VornTopic::Case::loop));
  EXPECT_EQ(e->eventType, "x");
  ASSERT_TRUE(e->data.isObject());
  // Only the topic must be a text. An event type of the wrong kind becomes empty and missing data
  // becomes null, while a numeric topic or a body that is not an object gives no event.
  auto bare = VornEvent::fromJSON(R"({"topic":"rules","event_type":5})");
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->eventType, "");
  EXPECT_TRUE(bare->data.isNull());
  EXPECT_FALSE(VornEvent::fromJSON(R"({"topic":3})"));
  EXPECT_FALSE(VornEvent::fromJSON(R"([1])"));
  EXPECT_FALSE(VornEvent::fromJSON("nope"));
}

}  // namespace
}  // namespace vorn::client
