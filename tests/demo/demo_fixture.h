/*
 * Runs the demo client in one process on an executor and a clock that move only when a test drives
 * them, so answers and times are repeatable. A request is spawned as a task, the executor is run
 * until idle, and the outcome is then read from the handle as a value or as a client error.
 * Streams are read by a coroutine of their own, which shares its collected lines with the test.
 */
#pragma once
// A sample client on the manual executor and clock, with a fixed zone and locale.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "demo/demo_client.h"
#include "design/calendar_source.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"

namespace vorn::demo::testing {

// 2026-01-05 10:07:00 in Berlin, a Monday.
inline Instant sampleNow() { return ManualClock::defaultWallStart() + std::chrono::minutes(7); }

inline std::shared_ptr<design::FixedCalendarSource> fixedSource(std::string zone = "Europe/Berlin",
                                                                std::string locale = "en_US") {
  return std::make_shared<design::FixedCalendarSource>(design::Calendar(zone), std::move(locale));
}

inline DemoData sampleData(Instant now = sampleNow(), std::string zone = "Europe/Berlin",
                           std::string locale = "en_US") {
  // The zone is copied here because the next line needs it again: source and data must be built on
  // the same zone.
  auto source = fixedSource(zone, std::move(locale));
  return DemoData(now, design::Calendar(zone), source);
}

struct DemoFixture : ::testing::Test {
  // Order matters: members are initialised top to bottom, the clock needs the executor, and the
  // client needs both. Destruction runs the other way, so the client goes first.
  ManualExecutor executor;
  ManualClock clock{executor, sampleNow()};
  std::shared_ptr<DemoClient> client = DemoClient::make(sampleData(), 3.0, clock, executor);

  void settle() { executor.runUntilIdle(); }

  template <class T>
  T run(Task<T> task) {
    auto handle = spawn(executor, std::move(task));
    settle();
    // A task still waiting when the executor is idle fails here; the expectation does not return,
    // so result() is called regardless.
    EXPECT_TRUE(handle.isDone());
    return handle.result();
  }

  // The client error a request ends in; nothing when it answered.
  std::optional<client::VornClientError> failure(client::APIRequest request) {
    auto handle = spawn(executor, client->send(std::move(request)));
    settle();
    try {
      handle.result();
    } catch (const client::VornClientError& error) {
      return error;
    } catch (...) {
      ADD_FAILURE() << "not a client error";
    }
    return std::nullopt;
  }

  std::string body(client::APIRequest request) { return run(client->send(std::move(request))); }
};

// Collects every line of a stream until stopped.
struct LineReader {
  std::shared_ptr<std::vector<std::string>> lines = std::make_shared<std::vector<std::string>>();
  std::shared_ptr<std::optional<client::VornClientError>> error =
      std::make_shared<std::optional<client::VornClientError>>();
  TaskHandle<void> task;

  LineReader(Executor& executor, Receiver<std::string> rx, std::size_t stopAfter = SIZE_MAX) {
    auto read = [](Receiver<std::string> input, std::shared_ptr<std::vector<std::string>> out,
                   std::shared_ptr<std::optional<client::VornClientError>> failed, std::size_t limit) -> Task<void> {
      try {
        // The limit is tested before waiting: with stopAfter 2, the reader ends after the second
        // line and never asks for a third.
        while (out->size() < limit) {
          auto line = co_await input.next();
          if (!line) break;
          out->push_back(*line);
        }
      } catch (const client::VornClientError& e) {
        *failed = e;
      }
    };
    task = spawn(executor, read(std::move(rx), lines, error, stopAfter));
  }
  void stop() { task.cancel(); }
};

}  // namespace vorn::demo::testing
