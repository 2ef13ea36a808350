/*
 * Runs the reminder actions (closing, moving, messaging and editing) against a scripted client and
 * checks the request bodies, the local copies and the toasts. The fixture answers by path, with
 * failures taking precedence, and logs only the requests that are not background reads. Tests
 * therefore read the first or last log line as the action's own request. Several tests make the
 * reminder list unreadable or change it midway, because a reload may replace what an action did
 * locally.
 */
#include <gtest/gtest.h>

#include "actions/item_actions.h"
#include "runtime/testing/manual_clock.h"
#include "support/client_scripted_api.h"

namespace vorn::actions {
namespace {

using namespace std::chrono_literals;
using Scripted = vorn::testing::ScriptedAPIClient;
using Result = ItemActions::Result;
using Edit = ItemActions::EditOutcome;

// Has to match the wall time at which ManualClock starts: a test expects wallNow() + 1s to be sent
// as 1767603601000.
constexpr std::int64_t nowMs = 1767603600000;  // 2026-01-05 09:00 UTC

// A scheduled reminder due an hour after nowMs. check changes the outcome of some actions: done on
// such a reminder goes to the arrived path, and edit leaves it unchanged.
api::ReminderItem reminder(std::string id, bool check = false) {
  api::ReminderItem r;
  r.id = std::move(id);
  r.title = "Pay rent";
  r.state = api::ReminderState("scheduled");
  r.fireAt = nowMs + 3600000;
  r.check = check;
  return r;
}

class ReminderActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    client.onSend = [this](client::APIRequest request) -> Task<std::string> {
      std::string line = request.path + (request.body ? " " + *request.body : std::string());
      // List, preset, hours and commitment reads stay out of the log, so a reload cannot displace
      // the request that a test looks for with front() or back().
      if (!request.path.starts_with("/commitments") && request.path != "/reminders/presets" && request.path != "/reminders" &&
          request.path != "/reminders/hours") {
        log.push_back(line);
      }
      // Notes the local state at the moment the reopen request goes out, which is the only way to
      // see that the old copy was put back before it and not after.
      if (request.path.ends_with("/reopen") && reminders.reminder("r")) {
        stateAtReopen = std::string(reminders.reminder("r")->state.rawValue());
      }
      // Failures are looked up before answers, so a path present in both maps fails until its
      // entry in fail is removed.
      if (auto found = fail.find(request.path); found != fail.end()) return Scripted::failWith(found->second);
      if (auto found = answers.find(request.path); found != answers.end()) return Scripted::answer(found->second);
      if (request.path == "/reminders") return Scripted::answer(listBody);
      return Scripted::answer(R"({"changed":true,"id":"r","ok":true})");
    };
    // A fixed zone keeps the edit requests the same on every machine.
    actions.timeZone = [] { return std::string("Europe/Berlin"); };
  }
  template <class T>
  T run(Task<T> task) {
    auto handle = spawn(executor, std::move(task));
    executor.runUntilIdle();
    return handle.result();
  }
  // Encodes an outbox message whose status the test picks, so one id can be pending on one path
  // and sent on another.
  std::string outbox(std::string id, std::string status) {
    api::WhatsAppOutboxItem item;
    item.id = std::move(id);
    item.status = api::OutboxStatus(status);
    item.text = "x";
    item.recipient = "Ana";
    return api::encode(item);
  }

  ManualExecutor executor;
  ManualClock clock{executor};
  design::FixedCalendarSource calendars{design::Calendar("UTC"), "en_US"};
  Scripted client;
  std::vector<std::string> log;
  std::string stateAtReopen;
  std::map<std::string, std::string> answers;
  std::map<std::string, client::VornClientError> fail;
  // A valid but empty list. Tests that need their local copies to outlive a reload replace it with
  // text that cannot be read.
  std::string listBody = R"({"generated_at":1,"groups":{},"holding":{"closed_this_week":0,"later":0}})";
  state::ItemsStore items{client, executor, clock, calendars};
  state::RemindersStore reminders{client, executor, clock, calendars};
  state::ToastQueue toasts{executor, clock};
  ItemActions actions{client, items, reminders, toasts, executor, clock, calendars, [] { return false; }};
};

TEST_F(ReminderActionsTest, ClosesByKindAndUndoPlacesTheOldCopyThenReopens) {
  listBody = "unreadable";  // reloads keep the local copies
  std::vector<std::string> settled;
  actions.onReminderSettled = [&](const std::string& id) { settled.push_back(id); };
  struct Case {
    std::function<Task<Result>()> act;
    std::string path, title, detail;
  };
  std::vector<Case> cases = {
      {[&] { return actions.done(reminder("r", true)); }, "/reminders/r/arrived", "Marked as arrived", "Pay rent"},
      {[&] { return actions.gotIt(reminder("r", true)); }, "/reminders/r/done", "Done", "Pay rent"},
      {[&] { return actions.notNeeded(reminder("r")); }, "/reminders/r/not-needed", "Removed", "Pay rent"},
      {[&] { return actions.wrong(reminder("r")); }, "/reminders/r/wrong", "Removed", "Vorn won't bring it back"},
  };
  // The cases share the id r and run in turn, each with a fresh scheduled copy. The undo after the
  // loop therefore belongs to the last one, the wrong action.
  for (const auto& c : cases) {
    log.clear();
    EXPECT_EQ(run(c.act()), Result::done()) << c.path;
    EXPECT_EQ(log.front(), c.path);
    EXPECT_EQ(toasts.current.get()->title, c.title);
    EXPECT_EQ(toasts.current.get()->detail, c.detail);
    EXPECT_EQ(reminders.reminder("r")->state.rawValue(), "done");
  }
  EXPECT_EQ(settled.size(), 4u);
  log.clear();
  run(toasts.undo(toasts.current.get()->id));
  EXPECT_EQ(log.front(), "/reminders/r/reopen");
  EXPECT_EQ(stateAtReopen, "scheduled");  // the old copy is placed before the request
}

TEST_F(ReminderActionsTest, FailedClosesTakeBackOnlyWithoutAReloadBetween) {
  // The slash in the id is escaped in the path, so the failure must be registered under a%2Fb to
  // be found.
  fail.emplace("/reminders/a%2Fb/done", client::VornClientError::http(500));
  EXPECT_EQ(run(actions.gotIt(reminder("a/b"))).kind, Result::Kind::failed);
  EXPECT_FALSE(reminders.reminder("a/b"));  // not held before: dropped again
  EXPECT_EQ(toasts.current.get()->title, "That didn't go through");

  // A reload that lands while the request is out wins over the take-back.
  auto held = reminder("h");
  listBody = R"({"generated_at":1,"groups":{"today":[)" + api::encode(held) + R"(]},"holding":{"closed_this_week":0,"later":1}})";
  reminders.reload();
  executor.runUntilIdle();
  // inner is a copy of the previous handler, taken before the assignment replaces it. Calling
  // client.onSend here instead would call this same handler without end.
  client.onSend = [this, inner = client.onSend](client::APIRequest request) -> Task<std::string> {
    if (request.path == "/reminders/h/done") {
      // The reload files h under soon, where the earlier list had it under today. The final check
      // can thus tell the reloaded copy from one put back by the failed close.
      listBody = R"({"generated_at":2,"groups":{"soon":[)" + api::encode(reminder("h")) +
                 R"(]},"holding":{"closed_this_week":0,"later":1}})";
      reminders.reload();
      co_await clock.sleep(1s);
      throw client::VornClientError::timedOut();
    }
    co_return co_await inner(std::move(request));
  };
  auto handle = spawn(executor, actions.gotIt(held));
  clock.advance(1s);
  EXPECT_EQ(handle.result().kind, Result::Kind::failed);
  EXPECT_EQ(reminders.groups->soon.size(), 1u);
  EXPECT_TRUE(reminders.groups->done.empty());
}

TEST_F(ReminderActionsTest, LaterSendsPresetOrUntilAndUndoPostsLaterUndo) {
  answers["/reminders/r/later"] = R"({"changed":true,"fire_at":1767690000000,"id":"r","ok":true})";
  // A choice with a preset is sent by name, without its time. The toast follows the fire_at in the
  // answer, 24 hours after nowMs and so "Tomorrow 9 AM", not the two hours given in the choice.
  EXPECT_EQ(run(actions.later(reminder("r"), ItemActions::LaterChoice::of({nowMs + 7200000, "tonight", "Tonight"}))),
            Result::done());
  EXPECT_EQ(log.back(), R"(/reminders/r/later {"preset":"tonight"})");
  EXPECT_EQ(toasts.current.get()->title, "Moved to");
  EXPECT_EQ(toasts.current.get()->detail, "Tomorrow 9 AM");
  log.clear();
  // A choice made from a time alone is sent as until, in milliseconds: 1767603600000 + 1000.
  run(actions.later(reminder("r"), ItemActions::LaterChoice::at(clock.wallNow() + 1s)));
  EXPECT_EQ(log.back(), R"(/reminders/r/later {"until":1767603601000})");
  log.clear();
  run(toasts.undo(toasts.current.get()->id));
  EXPECT_EQ(log.front(), "/reminders/r/later/undo");
}

TEST_F(ReminderActionsTest, MessageKeepsItsKeyAndRewritesTheToastOnceSent) {
  auto r = reminder("r");
  fail.emplace("/reminders/r/message", client::VornClientError::timedOut());
  EXPECT_EQ(run(actions.message(r, "  ", true)), Result::ignored());
  EXPECT_EQ(run(actions.message(r, "Paid?", true)).kind, Result::Kind::failed);
  EXPECT_EQ(toasts.current.get()->title, "Couldn't message them");
  // Keeps the whole failed request, path and body. The retry with the same words must produce an
  // identical line, so whatever key the body carries has to be reused and not made anew.
  std::string first = log.back();
  fail.clear();
  answers["/reminders/r/message"] = outbox("o1", "pending");
  answers["/whatsapp/outbox/o1/confirm"] = outbox("o1", "pending");
  answers["/whatsapp/outbox/o1"] = outbox("o1", "sent");
  auto closed = reminder("r");
  closed.state = api::ReminderState("done");
  // The reminder reads as done once the message is sent, which is where the toast's "Reminder
  // done" comes from.
  answers["/reminders/r"] = api::encode(closed);
  log.clear();
  EXPECT_EQ(run(actions.message(r, "Paid?", true)), Result::done());
  EXPECT_EQ(log.front(), first);
  // The outbox answers pending on confirm and sent when read later, so the toast changes only
  // after the clock has moved.
  clock.advance(3400ms);
  EXPECT_EQ(toasts.current.get()->title, "Sent to them");
  EXPECT_EQ(toasts.current.get()->detail, "Reminder done");
  EXPECT_TRUE(toasts.current.get()->hasUndo());
}

TEST_F(ReminderActionsTest, EditOutcomes) {
  auto r = reminder("r");
  // Trimmed, the title equals the present one and the time is empty, so there is nothing to save.
  EXPECT_EQ(run(actions.edit(r, " Pay rent ", "", std::nullopt)).kind, Edit::Kind::unchanged);
  EXPECT_EQ(run(actions.edit(reminder("c", true), "New", "", std::nullopt)).kind, Edit::Kind::unchanged);
  api::ReminderPreviewResponse preview;
  // A defaulted preview means that no time was found in the words, so the edit is refused before
  // any request; the empty log below confirms it.
  preview.defaulted = true;
  EXPECT_EQ(run(actions.edit(r, "", "someday", preview)), (Edit{Edit::Kind::refused, "Vorn couldn't find a time in that."}));
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(run(actions.edit(r, "Pay the rent", "", std::nullopt)).kind, Edit::Kind::saved);
  EXPECT_EQ(log.back(), R"(/reminders/r/edit {"title":"Pay the rent"})");
  EXPECT_EQ(toasts.current.get()->detail, "Pay the rent");
  EXPECT_EQ(run(actions.edit(r, "", "tomorrow 9", std::nullopt)).kind, Edit::Kind::saved);
  // The time zone goes along only with a new time; the title edit above is sent without it. The
  // encoder writes the slash as \/, which is valid JSON for the same character.
  EXPECT_EQ(log.back(), R"(/reminders/r/edit {"timezone":"Europe\/Berlin","when":"tomorrow 9"})");
  // The service's own message for a 422 becomes the refusal text.
  fail.emplace("/reminders/r/edit", client::VornClientError::http(422, "That time has passed."));
  EXPECT_EQ(run(actions.edit(r, "", "yesterday", std::nullopt)), (Edit{Edit::Kind::refused, "That time has passed."}));
}

// The words of a message and an edit are trimmed of every white space at both ends, the
// no-break and wide spaces and the line separator too, not only ASCII's.
TEST_F(ReminderActionsTest, WordsAreTrimmedOfEveryWhiteSpace) {
  // The first four are single characters that take several bytes in UTF-8, so trimming byte by
  // byte with an ASCII test would leave them in place.
  for (const std::string space : {"\u00a0", "\u2009", "\u3000", "\u2028", " \t\r\n"}) {
    SCOPED_TRACE(space);
    auto r = reminder("r");
    log.clear();
    EXPECT_EQ(run(actions.message(r, space + space, true)), Result::ignored()) << "white space alone";
    EXPECT_EQ(run(actions.edit(r, space + "Pay rent" + space, "", std::nullopt)).kind, Edit::Kind::unchanged);
    // The message is evaluated only when the check fails, so back() is not called on an empty log.
    EXPECT_TRUE(log.empty()) << log.back();
    EXPECT_EQ(run(actions.edit(r, "", space + "tomorrow 9" + space, std::nullopt)).kind, Edit::Kind::saved);
    EXPECT_EQ(log.back(), R"(/reminders/r/edit {"timezone":"Europe\/Berlin","when":"tomorrow 9"})");
  }
}

}  // namespace
}  // namespace vorn::actions
