/*
 * Gives each client test a ready client and helpers that run its tasks to the end and hand back
 * the body, the error or the lines read. SetUp() uses one token for both the client and the fake's
 * health answer, and a case that needs other settings calls make() again. Started tasks wait on
 * the manual executor until settle() runs them.
 */
#pragma once
// A VornClient over the scripted fake transport, on the manual executor and clock.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "client/vorn_client.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "support/fake_transport.h"

namespace vorn::client::testing {

using vorn::testing::FakeTransport;

// Members are destroyed in reverse order, so the client goes before the tokens, fake, clock and
// executor it was built on.
struct ClientFixture : ::testing::Test {
  ManualExecutor executor;
  ManualClock clock{executor};
  FakeTransport fake{executor};
  std::optional<std::string> stored;  // what a re-read of the token sources finds
  int rereads = 0;
  std::shared_ptr<TokenSource> tokens;
  std::unique_ptr<VornClient> client;
  std::shared_ptr<platform::ListenerIdentity> listener;  // given to the client that make() makes

  void SetUp() override {
    make("tok");
    fake.serveHealth("tok");
  }

  // Replaces both the token source and the client. A listener must be set before this call, while
  // stored is read at each re-read and can change later.
  void make(std::optional<std::string> token,
            std::vector<std::chrono::milliseconds> delays = {std::chrono::milliseconds(400),
                                                             std::chrono::milliseconds(1500)}) {
    tokens = std::make_shared<TokenSource>(
        token, token,
        [this] {
          ++rereads;
          return stored;
        },
        std::chrono::seconds(5), clock);
    VornClient::Options options;
    options.retryDelays = std::move(delays);
    options.listener = listener;
    client = std::make_unique<VornClient>("http://127.0.0.1:47893", tokens, fake, clock, executor, options);
  }

  // Runs everything, firing timers as they come due.
  void settle() {
    executor.runUntilIdle();
    // A fired timer may set another, as with retries, so this goes on until none is left. A timer
    // that always set itself again would keep it from returning.
    while (executor.advanceToNextTimer()) {
    }
  }

  template <class T>
  TaskHandle<T> start(Task<T> task) {
    return spawn(executor, std::move(task));
  }

  // Call it on a finished task. An exception of another type fails the test and also gives
  // nullopt.
  template <class T>
  static std::optional<VornClientError> errorOf(const TaskHandle<T>& handle) {
    try {
      handle.result();
    } catch (const VornClientError& e) {
      return e;
    } catch (...) {
      ADD_FAILURE() << "not a client error";
    }
    return std::nullopt;
  }

  std::string bodyOf(Task<std::string> task) {
    auto h = start(std::move(task));
    settle();
    EXPECT_TRUE(h.isDone());
    if (auto e = errorOf(h)) {
      ADD_FAILURE() << "failed: " << e->what();
      return {};
    }
    return h.result();
  }

  VornClientError failureOf(Task<std::string> task) {
    auto h = start(std::move(task));
    settle();
    EXPECT_TRUE(h.isDone());
    try {
      h.result();
    } catch (const VornClientError& e) {
      return e;
    }
    ADD_FAILURE() << "did not fail";
    // Only reached once the failure is recorded; the value merely satisfies the return type.
    return VornClientError::invalidResponse();
  }

  // Reads every line of a stream until it ends; the error, if it failed.
  struct Drained {
    std::vector<std::string> lines;
    std::optional<VornClientError> error;
  };
  // Lines read before a failure are kept beside the error.
  Drained drain(APIRequest request) {
    auto result = std::make_shared<Drained>();
    auto task = [](Receiver<std::string> rx, std::shared_ptr<Drained> out) -> Task<void> {
      try {
        while (auto line = co_await rx.next()) out->lines.push_back(*line);
      } catch (const VornClientError& e) {
        out->error = e;
      }
    };
    auto h = start(task(client->lines(std::move(request)), result));
    settle();
    EXPECT_TRUE(h.isDone());
    return *result;
  }
};

}  // namespace vorn::client::testing
