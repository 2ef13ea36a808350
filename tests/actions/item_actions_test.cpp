/*
 * Runs the loop actions against a scripted client and checks the requests sent, the local rows and
 * the toast shown. The fixture answers each request from a map keyed by method and path and writes
 * it to a log, which the tests clear before the part they measure. Time moves only through the
 * manual clock, so a request can be held open while a test looks at the busy state. Undo is driven
 * through the toast queue, using the id of the current toast.
 */
#include "actions/item_actions.h"

#include <gtest/gtest.h>

#include "runtime/testing/manual_clock.h"
#include "state/items/loop_rows.h"
#include "support/client_scripted_api.h"

namespace vorn::actions {
namespace {

using namespace std::chrono_literals;
using testing::loopRow;
using testing::overviewBody;
using Result = ItemActions::Result;
using Scripted = vorn::testing::ScriptedAPIClient;

// Keeps the order of the rows, so comparing the result checks position as well as membership.
std::vector<std::string> ids(const std::vector<api::CommitmentRow>& rows) {
  std::vector<std::string> out;
  for (const auto& row : rows) out.push_back(row.id);
  return out;
}

class ItemActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log line includes the body, but answers is looked up by method and path alone, as in
    // "POST /loops/a/snooze".
    client.onSend = [this](client::APIRequest request) -> Task<std::string> {
      std::string route = std::string(client::rawValue(request.method)) + " " + request.path;
      log.push_back(route + (request.body ? " " + *request.body : std::string()));
      // The overview is answered ahead of the slow and answers checks, so a reload neither waits
      // nor fails by script; tests change the overview string instead.
      if (route == "GET /commitments/overview") return Scripted::answer(overview);
      if (slow) return later(answers.contains(route) ? answers[route] : "{}");
      if (auto found = answers.find(route); found != answers.end()) {
        // A leading "!" marks a failure and the rest is its HTTP status: "!409" fails with
        // http(409).
        if (found->second.starts_with("!")) return Scripted::failWith(client::VornClientError::http(std::stoi(found->second.substr(1)), "The loop is locked."));
        return Scripted::answer(found->second);
      }
      return Scripted::answer("{}");
    };
    // Loads the three rows into the store, then empties the log so that this first overview read
    // is not counted by overviewReads().
    overview = overviewBody(rows);
    items.reload();
    executor.runUntilIdle();
    log.clear();
  }

  // Holds the answer until a test advances the manual clock by a second.
  Task<std::string> later(std::string body) {
    co_await clock.sleep(1s);
    co_return body;
  }

  // For tasks that finish without the clock moving. One that waits on a sleep fails the isDone
  // check, so the slow tests use spawn and clock.advance instead.
  template <class T>
  T run(Task<T> task) {
    auto handle = spawn(executor, std::move(task));
    executor.runUntilIdle();
    EXPECT_TRUE(handle.isDone());
    return handle.result();
  }
  std::vector<std::string> posts() const {
    std::vector<std::string> out;
    for (const auto& line : log) {
      if (line.starts_with("POST")) out.push_back(line);
    }
    return out;
  }
  std::size_t overviewReads() const { return std::count(log.begin(), log.end(), "GET /commitments/overview"); }

  // The order of these members matters: the clock takes the executor, the stores take the client
  // and the clock, and the actions take all of them by reference. Each must be built before, and
  // destroyed after, whatever uses it.
  ManualExecutor executor;
  ManualClock clock{executor};
  design::FixedCalendarSource calendars{design::Calendar("UTC"), "en_US"};
  Scripted client;
  std::vector<api::CommitmentRow> rows = {loopRow("a"), loopRow("b"), loopRow("c")};
  std::string overview;
  std::map<std::string, std::string> answers;
  std::vector<std::string> log;
  bool slow = false;
  state::ItemsStore items{client, executor, clock, calendars};
  state::RemindersStore reminders{client, executor, clock, calendars};
  state::ToastQueue toasts{executor, clock};
  ItemActions actions{client, items, reminders, toasts, executor, clock, calendars, [] { return false; }};
};

// Rows are closed one after another and the first failure stops the run: a stays closed, b fails
// with 409 and c is never sent. Both b and c return to the list, and because a was written, the
// overview is read once again.
TEST_F(ItemActionsTest, CloseFailingAtTheSecondRowRestoresItAndTheRest) {
  answers["POST /loops/b/done"] = "!409";
  std::vector<client::VornClientError> noted;
  actions.onError = [&](const client::VornClientError& e) { noted.push_back(e); };
  auto result = run(actions.done(rows, "Three"));
  EXPECT_EQ(result, Result::failed(client::VornClientError::http(409, "The loop is locked.")));
  EXPECT_EQ(posts(), (std::vector<std::string>{"POST /loops/a/done", "POST /loops/b/done"}));
  EXPECT_EQ(ids(items.yours.get()), (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(overviewReads(), 1u);
  ASSERT_EQ(noted.size(), 1u);
  EXPECT_EQ(toasts.current.get()->title, "That didn't go through");
  EXPECT_EQ(toasts.current.get()->detail, "The loop is locked.");
  EXPECT_TRUE(actions.busy->empty());
}

// Nothing was written before the failure, so putting the local rows back is enough and the
// overview is not read.
TEST_F(ItemActionsTest, FirstRowFailingAsksForNoReload) {
  answers["POST /loops/a/done"] = "!500";
  run(actions.done(rows, "Three"));
  EXPECT_EQ(overviewReads(), 0u);
  EXPECT_EQ(items.yours->size(), 3u);
}

TEST_F(ItemActionsTest, BusyIdsAndEmptyListsAreIgnored) {
  EXPECT_EQ(run(actions.done({}, "x")), Result::ignored());
  slow = true;
  // Both tasks name loop a. The first keeps that id in busy while its answer waits for the clock,
  // so the second is ignored and sends no request.
  auto first = spawn(executor, actions.done({rows[0]}, "A"));
  auto second = spawn(executor, actions.notNeeded({rows[0]}, "A"));
  executor.runUntilIdle();
  EXPECT_EQ(actions.busy.get(), std::set<std::string>{"a"});
  EXPECT_TRUE(actions.isWorking());
  clock.advance(1s);
  EXPECT_FALSE(actions.isWorking());
  EXPECT_EQ(first.result(), Result::done());
  EXPECT_EQ(second.result(), Result::ignored());
  EXPECT_EQ(posts(), std::vector<std::string>{"POST /loops/a/done"});
}

TEST_F(ItemActionsTest, DoneThenUndoReopensEveryRowItCan) {
  EXPECT_EQ(run(actions.done(rows, "Three")), Result::done());
  EXPECT_EQ(toasts.current.get()->title, "Marked done");
  EXPECT_TRUE(items.yours->empty());
  log.clear();
  answers["GET /loops/a"] = R"({"status":"done","lifecycle_state":"completed"})";
  answers["GET /loops/b"] = "!404";
  answers["GET /loops/c"] = R"({"status":"open","lifecycle_state":"open"})";
  // LoopRow has required fields; fill them from a full row.
  auto full = [](std::string status, std::string lifecycle) {
    auto row = loopRow("x");
    row.status = std::move(status);
    row.lifecycleState = std::move(lifecycle);
    return api::encode(row);
  };
  // Undo reads each loop before writing: a is completed and gets a reopen, b answers 404 and
  // cannot be checked, and c is already open and needs no write. So there is one POST, a and c
  // return to the list, and the toast carries the uncheckable text for b.
  answers["GET /loops/a"] = full("done", "completed");
  answers["GET /loops/c"] = full("open", "open");
  run(toasts.undo(toasts.current.get()->id));
  EXPECT_EQ(posts(), std::vector<std::string>{"POST /loops/a/reopen"});
  EXPECT_EQ(ids(items.yours.get()), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(toasts.current.get()->detail, ItemActions::uncheckable);
}

// Only done/completed leads to a write. A loop that is open/open already counts as success without
// one, and the other pairs fail without a POST.
TEST_F(ItemActionsTest, ReopenChecksTheStateFirst) {
  auto full = [](std::string status, std::string lifecycle) {
    auto row = loopRow("x");
    row.status = std::move(status);
    row.lifecycleState = std::move(lifecycle);
    return api::encode(row);
  };
  struct Case {
    std::string status, lifecycle;
    bool posts;
    bool succeeds;
  };
  for (const Case& c : std::vector<Case>{{"done", "completed", true, true},
                                         {"open", "open", false, true},
                                         {"open", "expired", false, false},
                                         {"done", "open", false, false},
                                         {"snoozed", "open", false, false}}) {
    log.clear();
    answers["GET /loops/a"] = full(c.status, c.lifecycle);
    auto result = run(actions.reopen(rows[0]));
    EXPECT_EQ(result.kind == Result::Kind::done, c.succeeds) << c.status << "/" << c.lifecycle;
    EXPECT_EQ(!posts().empty(), c.posts) << c.status << "/" << c.lifecycle;
  }
  // A reopen write that fails while the loop did reopen counts as done.
  log.clear();
  // The first read reports the loop closed and later ones report it open, as if the reopen had
  // landed although its answer timed out. The action has to read again after the failed write to
  // arrive at done.
  int reads = 0;
  client.onSend = [&](client::APIRequest request) -> Task<std::string> {
    log.push_back(request.path);
    if (request.path == "/loops/a") {
      bool reopened = reads++ > 0;
      return Scripted::answer(reopened ? full("open", "open") : full("done", "completed"));
    }
    if (request.path == "/loops/a/reopen") return Scripted::failWith(client::VornClientError::timedOut());
    return Scripted::answer(overview);
  };
  EXPECT_EQ(run(actions.reopen(rows[0])), Result::done());
  EXPECT_EQ(toasts.current.get()->title, "Reopened");
}

// Each row gets its dismiss and then its reason before the next row starts. notMine sends a
// correction instead, leaves the row's status open and offers no undo.
TEST_F(ItemActionsTest, WrongSendsDismissAndReasonPerRowAndNotMineOnlyHides) {
  run(actions.wrong({rows[0], rows[1]}));
  EXPECT_EQ(posts(), (std::vector<std::string>{"POST /loops/a/dismiss", R"(POST /loops/a/dismiss-reason {"reason":"wrong"})",
                                               "POST /loops/b/dismiss", R"(POST /loops/b/dismiss-reason {"reason":"wrong"})"}));
  log.clear();
  EXPECT_EQ(run(actions.notMine({rows[2]})), Result::done());
  EXPECT_EQ(posts(), std::vector<std::string>{R"(POST /loops/c/correct {"correction":"not_mine"})"});
  EXPECT_EQ(items.item("c")->status, "open");
  EXPECT_FALSE(toasts.current.get()->hasUndo());
}

// The reason for a fails with 500, yet b still gets its own and the toast still reads "Noted".
TEST_F(ItemActionsTest, NotNeededReasonsGoToEveryAcceptedRow) {
  answers["POST /loops/a/dismiss-reason"] = "!500";
  run(actions.notNeeded({rows[0], rows[1]}, "Two"));
  log.clear();
  run(toasts.choose(toasts.current.get()->id, 0));
  EXPECT_EQ(posts(), (std::vector<std::string>{R"(POST /loops/a/dismiss-reason {"reason":"not_needed"})",
                                               R"(POST /loops/b/dismiss-reason {"reason":"not_needed"})"}));
  EXPECT_EQ(toasts.current.get()->title, "Noted");
}

TEST_F(ItemActionsTest, LaterSnoozesAndTellsWhenTheLoopsComeBack) {
  overview = "unreadable";  // the reload after the writes keeps the local rows
  answers["POST /loops/a/snooze"] = R"({"id":"a","ok":true,"snoozed_until":1767690000000})";
  answers["POST /loops/b/snooze"] = R"({"id":"b","ok":true,"snoozed_until":1767693600000})";
  // The extra 600 microseconds test the conversion to milliseconds: the request must carry
  // 1767690000001, where cutting the fraction off would give 1767690000000.
  auto until = clock.wallNow() + std::chrono::milliseconds(86400000) + std::chrono::microseconds(600);
  EXPECT_EQ(run(actions.later({rows[0], rows[1]}, until)), Result::done());
  EXPECT_EQ(posts(), (std::vector<std::string>{R"(POST /loops/a/snooze {"until":1767690000001})",
                                               R"(POST /loops/b/snooze {"until":1767690000001})"}));
  EXPECT_EQ(items.item("b")->snoozedUntil, 1767693600000);
  EXPECT_TRUE(items.hidden->empty());
  // The service's times count, not the requested one: a comes back at 9 AM and b an hour later,
  // and the toast names b's 10 AM.
  EXPECT_EQ(toasts.current.get()->detail, "Back tomorrow at 10 AM");
  log.clear();
  // A failing unsnooze does not stop the undo: b is still sent and loses its snooze time, while a
  // keeps its own and the toast reports the failure.
  answers["POST /loops/a/unsnooze"] = "!500";
  run(toasts.undo(toasts.current.get()->id));
  EXPECT_EQ(posts(), (std::vector<std::string>{"POST /loops/a/unsnooze", "POST /loops/b/unsnooze"}));
  EXPECT_EQ(items.item("b")->snoozedUntil, std::nullopt);
  EXPECT_EQ(items.item("a")->snoozedUntil, 1767690000000);
  EXPECT_EQ(toasts.current.get()->title, "That didn't go through");
}

TEST_F(ItemActionsTest, IdsThatCannotBeEncodedFailBeforeAnyRequest) {
  // The byte 0xFF never occurs in valid UTF-8, so no path can be built from this id and the action
  // fails before sending.
  auto bad = loopRow("\xff");
  auto result = run(actions.done({bad}, "x"));
  EXPECT_EQ(result, Result::failed(client::VornClientError::invalidResponse()));
  EXPECT_TRUE(posts().empty());
  EXPECT_EQ(ItemActions::loopPath("a/b?c#d", "done"), "/loops/a%2Fb%3Fc%23d/done");
}

// The toast lives in the shared queue and outlasts the actions that made it. Its undo must then
// send nothing at all, not even a read, hence the check on the whole log.
TEST_F(ItemActionsTest, UndoAfterTheActionsAreGoneDoesNothing) {
  auto other = std::make_unique<ItemActions>(client, items, reminders, toasts, executor, clock, calendars, [] { return false; });
  run(other->done({rows[0]}, "A"));
  other.reset();
  log.clear();
  run(toasts.undo(toasts.current.get()->id));
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace vorn::actions
