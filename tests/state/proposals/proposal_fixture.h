/*
 * Lets a test run the book with no network and no real time. Requests from the book reach
 * respond(), which plays the script, while the test either finishes a task with run() or begins it
 * with start() and moves the clock to look at the states in between. The script, the recorded
 * requests and the change count belong to the fixture, not to the book, so they carry over when a
 * test calls make() twice.
 */
#pragma once
// A proposal book over a scripted service on the manual executor and clock: answers by route
// ("POST /assistant/proposals/p1/confirm"), each taken in turn, the last one kept; an answer may
// take clock time. Every request is recorded.

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "api/coder.h"
#include "client/vorn_json.h"
#include "platform/user_defaults.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "state/proposals/proposal_book.h"
#include "state/root/desk_store.h"
#include "state/root/toast_queue.h"
#include "support/client_scripted_api.h"

namespace vorn::state::testing {

using namespace std::chrono_literals;
using Proposal = api::AssistantProposal;
using Members = std::map<std::string, api::JSONValue>;
using Object = api::JSONValue::Object;
using Error = client::VornClientError;

// Proposal p1's confirm and its read.
inline const std::string kConfirm = "POST /assistant/proposals/p1/confirm";
inline const std::string kRead = "GET /assistant/proposals/p1";

inline std::int64_t msOf(std::chrono::system_clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

// If both a body and an error are given, respond() throws the error and the body goes unused. The
// delay applies to either.
struct Reply {
  Reply(std::string text = {}, std::optional<Error> failure = std::nullopt, std::chrono::milliseconds delay = {})
      : body(std::move(text)), error(std::move(failure)), after(delay) {}
  std::string body;
  std::optional<Error> error;
  std::chrono::milliseconds after{0};
};

inline Proposal proposal(std::string id, std::string status = "proposed", std::int64_t updatedAt = 100,
                         Members payload = {}) {
  Proposal p;
  p.id = std::move(id);
  p.status = std::move(status);
  p.action = "calendar";
  p.accountId = "acct";
  p.threadId = "chat";
  p.title = "Lunch with Ana";
  // The same hash for every copy, whatever its status or time, so a newer copy still falls under
  // the key of an earlier confirm unless a test changes the hash.
  p.stateHash = "h1";
  p.createdAt = 100;
  p.updatedAt = updatedAt;
  // One hour (3,600,000 ms) after the manual clock's start, so a proposal counts as unexpired
  // unless a test says otherwise.
  p.expiresAt = msOf(ManualClock::defaultWallStart()) + 3'600'000;
  p.payload = std::move(payload);
  return p;
}

// needs_email is always written, as false by default, so this never tests a missing member.
inline Members agreedMeeting(bool needsEmail = false) {
  return {{"agreed_meeting", api::JSONValue(Object{{"needs_email", api::JSONValue(needsEmail)}})}};
}

inline std::string answerOf(const Proposal& p) { return VornJSON::encode(api::AssistantActionResponse{.proposal = p}); }

inline std::string listOf(const std::vector<Proposal>& proposals, bool available = true) {
  client::AssistantResponse response;
  response.available = available;
  response.proposals = proposals;
  return VornJSON::encode(response);
}

struct BookFixture : ::testing::Test {
  // Comes first because the clock, desk and toasts are built from it. Members are destroyed in
  // reverse order, so it also outlives them.
  ManualExecutor executor;
  ManualClock clock{executor};
  vorn::testing::ScriptedAPIClient client;
  platform::MemoryUserDefaults defaults;
  DeskStore desk{client, defaults, executor, clock};
  state::ToastQueue toasts{executor, clock};
  std::map<std::string, std::deque<Reply>> replies;
  std::vector<client::APIRequest> sent;
  int changed = 0;
  std::unique_ptr<ProposalBook> book;

  BookFixture() {
    client.onSend = [this](client::APIRequest request) { return respond(std::move(request)); };
  }

  ProposalBook& make() {
    book = std::make_unique<ProposalBook>(client, desk, executor, clock, design::Calendar("Europe/Berlin"), 2.0);
    book->toasts = &toasts;
    // The count is not reset here; a second book in the same test adds to it.
    book->onChanged = [this] { ++changed; };
    return *book;
  }

  void on(const std::string& route, Reply reply) { replies[route].push_back(std::move(reply)); }
  void on(const std::string& route, const Proposal& p, std::chrono::milliseconds after = 0ms) {
    on(route, Reply{answerOf(p), std::nullopt, after});
  }
  void fail(const std::string& route, Error error, std::chrono::milliseconds after = 0ms) {
    on(route, Reply{"", error, after});
  }

  Task<std::string> respond(client::APIRequest request) {
    // Recorded before the lookup, so a request nobody scripted still shows in the list and then
    // fails with a 404.
    sent.push_back(request);
    const std::string route = std::string(client::rawValue(request.method)) + " " + request.path;
    auto found = replies.find(route);
    if (found == replies.end() || found->second.empty()) throw Error::http(404);
    // A copy, taken before the sleep below: the test may replace or clear this queue while the
    // reply is waiting.
    Reply reply = found->second.front();
    // With two replies queued, the first request gets the first, and the second and all later ones
    // get the second. To change the answer after that, assign a new queue; on() would put it
    // behind the kept one.
    if (found->second.size() > 1) found->second.pop_front();
    if (reply.after > 0ms) co_await clock.sleep(reply.after);
    // Thrown after the delay, so a slow failure can be scripted too.
    if (reply.error) throw *reply.error;
    co_return reply.body;
  }

  std::vector<std::string> routes() const {
    std::vector<std::string> out;
    for (const auto& r : sent) out.push_back(std::string(client::rawValue(r.method)) + " " + r.pathAndQuery());
    return out;
  }

  const ProposalBook::Card& cardOf(const std::string& id) {
    const ProposalBook::Card* card = book->card(id);
    EXPECT_NE(card, nullptr) << id;
    static const ProposalBook::Card none{};
    return card ? *card : none;
  }

  // Does not drain the executor. Follow it with settle() or clock.advance() before looking at the
  // effects.
  template <class T>
  TaskHandle<T> start(Task<T> task) {
    return spawn(executor, std::move(task));
  }

  // For tasks that need no clock time. Nothing here moves the clock, so a reply with a delay would
  // stay asleep and the isDone() check would fail.
  template <class T>
  T run(Task<T> task) {
    auto handle = spawn(executor, std::move(task));
    executor.runUntilIdle();
    EXPECT_TRUE(handle.isDone());
    return handle.result();
  }

  void settle() { executor.runUntilIdle(); }

  ~BookFixture() override {
    // The book goes first, while everything it refers to still exists. The executor then runs what
    // is left in its queue before the other members are destroyed.
    book.reset();
    executor.runUntilIdle();
  }
};

}  // namespace vorn::state::testing
