/*
 * Checks how a conversation model places proposals and items under chat turns, and how it reacts
 * to questions, answers and reminder cards. The placing rules are static functions, tested with
 * plain tables and no stores. The other tests run a model over real stores that share one scripted
 * client, one manual executor and one manual clock. A test scripts its replies, calls make(),
 * drives the work with settle(), send() or await(), and then reads the observable state and the
 * list of sent requests. Replies that the first load depends on must be scripted before that load
 * runs.
 */
#include "state/conversation/conversation_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "api/epoch_milliseconds.h"
#include "design/calendar_source.h"
#include "platform/user_defaults.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "support/client_scripted_api.h"

namespace vorn::state {
namespace {

using namespace std::chrono;
using Restored = ConversationModel::Restored;
using Turn = ChatStore::Turn;

// The proposal book as the model uses it: successors and the proposals an answer made.
struct ScriptedProposals final : ConversationProposals {
  // Maps a proposal's id to the id of the one that replaced it.
  std::map<std::string, std::string> successors;
  std::vector<api::AssistantProposal> made;
  std::vector<std::string> adopted;
  std::vector<std::string> askedFor;

  // The turn is taken by value, so the coroutine holds its own copy even if the chat's list
  // changes while it is suspended.
  Task<std::vector<api::AssistantProposal>> proposalsMade(Turn turn) override {
    askedFor.push_back(turn.id);
    co_return made;
  }
  void adopt(const api::AssistantProposal& proposal) override { adopted.push_back(proposal.id); }
  std::string newestID(const std::string& id) const override {
    std::string at = id;
    // The limit of 17 links ends the walk even if the successors form a circle. With p-older
    // leading to p-old, the first pass moves to p-old, the second finds no entry and p-old is
    // returned; an id without a successor comes back unchanged.
    for (int links = 0; links < 17; ++links) {
      auto next = successors.find(at);
      if (next == successors.end()) break;
      at = next->second;
    }
    return at;
  }
  // The prefix lets a test tell that an error text was worded through this object and not taken
  // straight from the client error.
  std::string copy(const client::VornClientError& error) const override { return "copy: " + error.friendlyMessage(); }
};

// Keeps the callback instead of calling it, so the test decides when the picker finishes.
struct Picker final : LaterMenuModel {
  std::string id;
  std::function<void()> finished;
};

api::AssistantProposal proposal(std::string id, std::string thread, std::int64_t createdAt,
                                std::string status = "proposed") {
  api::AssistantProposal p;
  p.id = std::move(id);
  p.threadId = std::move(thread);
  p.status = std::move(status);
  p.title = "Book the dentist";
  p.createdAt = createdAt;
  // 86'400'000 ms is one day, so a proposal made near the test's present is unexpired unless a
  // case overwrites this field.
  p.expiresAt = createdAt + 86'400'000;
  return p;
}

Turn turnAt(std::string id, ChatStore::Instant askedAt, ChatStore::Source source = ChatStore::Source::asked()) {
  Turn t;
  t.id = std::move(id);
  t.source = source;
  t.askedAt = askedAt;
  return t;
}

api::CommitmentRow row(std::string id, std::string status = "open", std::string lifecycle = "active") {
  api::CommitmentRow r;
  r.id = std::move(id);
  r.status = std::move(status);
  r.lifecycleState = std::move(lifecycle);
  api::LoopAction done;
  done.label = "Done";
  // The row carries one action so that a test can see when the model strips the actions from it.
  r.allowedActions = {done};
  return r;
}

client::ChatCite cite(std::string ref, std::string kind = "loop") {
  client::ChatCite c;
  c.ref = std::move(ref);
  c.kind = std::move(kind);
  c.label = "x";
  return c;
}

std::string sseFrame(const std::string& json) { return "data: " + json; }

// The model holds references to the stores and is declared last, so it is destroyed before them.
struct ConversationModelTest : ::testing::Test {
  ManualExecutor executor;
  ManualClock clock{executor};
  testing::ScriptedAPIClient client;
  design::FixedCalendarSource calendars{design::Calendar("Europe/Berlin"), "en_US"};
  platform::MemoryUserDefaults defaults;
  ChatStore chat{client, executor, clock};
  ItemsStore items{client, executor, clock, calendars};
  RemindersStore reminders{client, executor, clock, calendars};
  CalendarStore calendar{client, clock, executor, design::Calendar("Europe/Berlin")};
  DeskStore desk{client, defaults, executor, clock};
  Navigator navigator{clock, {}};
  ScriptedProposals proposals;
  std::vector<std::shared_ptr<Picker>> pickers;
  std::unique_ptr<ConversationModel> model;

  void SetUp() override {
    // Paths without a scripted reply are refused. The delete test relies on this for its first,
    // failing attempt.
    client.on("GET /chat/history", R"({"turns":[],"busy":false})");
    client.on("POST /chat/cancel", "{}");
  }
  // Kept apart from SetUp so that a test can script its own replies before the model exists.
  void make() {
    ConversationModel::Parts parts{chat,   items,  reminders, calendar, desk,     navigator,
                                   client, clock, executor,  proposals, nullptr, {}};
    parts.laterMenu = [this](const std::string& id, std::function<void()> finished) {
      auto picker = std::make_shared<Picker>();
      picker->id = id;
      picker->finished = std::move(finished);
      // The fixture shares ownership of the picker, which lets a test call finished() even after
      // the model has dropped the menu or is gone itself.
      pickers.push_back(picker);
      return picker;
    };
    model = std::make_unique<ConversationModel>(parts);
  }
  // Stops when nothing is posted any more, not when every task is done: a task that waits for a
  // held reply stays suspended, which the busy-card test needs.
  void settle() { executor.runUntil([this] { return !executor.hasPostedWork(); }); }
  // The path is compared in the escaped form in which it was sent, so an id with a slash has to be
  // given as rem%2F1.
  int count(const std::string& method, const std::string& path) {
    auto sent = client.sent();
    return static_cast<int>(std::count_if(sent.begin(), sent.end(), [&](const client::APIRequest& r) {
      return r.path == path && std::string(client::rawValue(r.method)) == method;
    }));
  }
  // Feeds the most recent stream, so a question must already have been asked and settled. In
  // server-sent events a blank line ends an event, hence the second, empty line.
  void send(const std::string& json) {
    client.last()->line(sseFrame(json));
    client.last()->line("");
    settle();
  }
  std::int64_t nowMs() { return epochMilliseconds(clock.wallNow()); }
  // Suits tasks that can finish on the scripted replies alone. A task that needs the test to act
  // in between has to be spawned directly, as in the busy-card test.
  template <class T>
  void await(Task<T> task) {
    auto handle = spawn(executor, std::move(task));
    executor.runUntil([&] { return handle.isDone(); });
    handle.result();
  }
};

// A proposal belongs to the newest asked turn whose question came at most 5 s after it, and that
// turn accepts it up to 600 s after the question. If that turn's window has passed, no older turn
// is tried. The older question lies 3000 s back, so a proposal 6 s before the newer one is 2994 s
// after the older one and fits neither.
TEST(ConversationRestore, PlacesEachOpenProposalByTable) {
  const auto asked = ChatStore::Instant(seconds(1'800'000'000));
  const std::int64_t a = epochMilliseconds(asked);
  const auto older = asked - seconds(3000);
  const std::int64_t o = epochMilliseconds(older);
  // The local turn is the latest of the three but takes no proposals: the one at 599 s, long after
  // it, still goes to "new".
  std::vector<Turn> turns = {turnAt("old", older), turnAt("new", asked),
                             turnAt("local", asked + seconds(30), ChatStore::Source::local())};
  const auto now = asked + seconds(700);

  auto expired = proposal("p", "chat", a + 1000);
  // An expiry equal to the present already counts as expired, so this case sits exactly on the
  // boundary.
  expired.expiresAt = epochMilliseconds(now);
  auto expiredMeeting = expired;
  // An agreed meeting keeps an expired proposal visible. An empty object is enough, while the
  // plain text in the next case is not.
  expiredMeeting.payload["agreed_meeting"] = api::JSONValue(api::JSONValue::Object{});
  auto meetingText = expired;
  meetingText.payload["agreed_meeting"] = api::JSONValue("tomorrow");
  auto create = proposal("p", "calendar-controls", a);
  create.payload["operation"] = api::JSONValue("create");
  auto createForLoop = create;
  // A loop id is what separates this from the create above: that one gets a turn of its own, this
  // one is not restored.
  createForLoop.loopId = "loop-1";
  auto patch = proposal("p", "calendar-controls", a);
  patch.payload["operation"] = api::JSONValue("patch");
  auto muted = proposal("p", "chat", a);
  // The flag is a number: 1 hides the proposal, while 0 behaves as if it were not set.
  muted.muted = 1;
  auto unmuted = proposal("p", "chat", a);
  unmuted.muted = 0;

  struct Case {
    const char* name;
    api::AssistantProposal p;
    std::vector<Restored> want;
  };
  std::vector<Case> cases = {
      {"599 s after the newest question", proposal("p", "chat", a + 599'000), {{Restored::Kind::under, "new", {}}}},
      {"601 s after it: older turns are not tried", proposal("p", "chat", a + 601'000), {}},
      {"4 s before the newest question", proposal("p", "chat", a - 4000), {{Restored::Kind::under, "new", {}}}},
      {"exactly 5 s before it", proposal("p", "chat", a - 5000), {{Restored::Kind::under, "new", {}}}},
      {"6 s before it goes to the older turn", proposal("p", "chat", a - 6000), {}},
      {"6 s before, within the older turn's window", proposal("p", "chat", o + 600'000),
       {{Restored::Kind::under, "old", {}}}},
      {"before every turn", proposal("p", "chat", o - 6000), {}},
      {"expired", expired, {}},
      {"expired with an agreed meeting", expiredMeeting, {{Restored::Kind::under, "new", {}}}},
      {"agreed meeting that is not an object", meetingText, {}},
      {"calendar create", create, {{Restored::Kind::ownTurn, "", {}}}},
      {"calendar create for a loop", createForLoop, {}},
      {"calendar patch", patch, {}},
      {"other thread", proposal("p", "mail", a), {}},
      {"verified", proposal("p", "chat", a, "verified"), {}},
      {"running", proposal("p", "chat", a, "running"), {{Restored::Kind::under, "new", {}}}},
      {"muted", muted, {}},
      {"muted zero", unmuted, {{Restored::Kind::under, "new", {}}}},
  };
  for (auto& c : cases) {
    // The table leaves the proposal in its expected entries blank; it is filled in here so that
    // whole results can be compared.
    for (auto& w : c.want) w.proposal = c.p;
    EXPECT_EQ(ConversationModel::restored({c.p}, turns, {}, now), c.want) << c.name;
  }
  // The third argument holds the ids that are already shown, and a proposal whose id is among them
  // is left out.
  EXPECT_TRUE(ConversationModel::restored({proposal("p", "chat", a)}, turns, {"p"}, now).empty());
  // Both kinds of placement can come from one call, and the results keep the order of the input.
  auto two = ConversationModel::restored({proposal("x", "chat", a), create}, turns, {}, now);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0].proposal.id, "x");
  EXPECT_EQ(two[1].kind, Restored::Kind::ownTurn);
}

TEST(ConversationItems, ShowsLiveOpenLoopsThenCitedOnesOnce) {
  // The rows cover both ways of being finished: "done" is still open by status but completed by
  // lifecycle, "closed" is active but closed by status. A waiting row still counts as open.
  std::map<std::string, api::CommitmentRow> store = {{"a", row("a")},
                                                     {"b", row("b", "waiting")},
                                                     {"done", row("done", "open", "completed")},
                                                     {"closed", row("closed", "closed")}};
  // Stands in for the items store; an empty result means that the store doesn't know the loop.
  auto live = [&](const std::string& id) -> std::optional<api::CommitmentRow> {
    auto found = store.find(id);
    if (found == store.end()) return std::nullopt;
    return found->second;
  };
  auto ids = [](const std::vector<ConversationModel::ShownItem>& shown) {
    std::vector<std::string> out;
    for (const auto& s : shown) out.push_back(s.loop.id + (s.isLive ? "" : " (carried)"));
    return out;
  };
  using Ids = std::vector<std::string>;
  // The answer's own row a comes first, then the cited b. The citation of a and the second one of
  // b add nothing, as both are already in the list.
  EXPECT_EQ(ids(ConversationModel::turnItems({row("a")}, {cite("loop:b"), cite("loop:a"), cite("loop:b")}, live, true)),
            (Ids{"a", "b"}));
  // With the store loaded, its view decides: finished loops disappear, and so does one it doesn't
  // know, even though the answer carried a row for it.
  EXPECT_EQ(ids(ConversationModel::turnItems({row("done"), row("closed"), row("gone")}, {}, live, true)), Ids{});
  // While the store is still loading, a missing loop proves nothing, so the row carried by the
  // answer is shown in the meantime. The citation of the same loop doesn't double it, and a
  // meeting gives no item.
  auto loading = ConversationModel::turnItems({row("gone")}, {cite("loop:gone"), cite("meeting:1", "meeting")}, live,
                                              false);
  EXPECT_EQ(ids(loading), (Ids{"gone (carried)"}));
  // The row went in with a Done action, so the empty list shows that a carried row offers nothing
  // to act on until the live one is there.
  EXPECT_TRUE(loading[0].loop.allowedActions.empty());
  // No item comes from a citation whose loop has no row, from a reference without an id after the
  // kind, or from another kind of citation.
  EXPECT_EQ(ids(ConversationModel::turnItems({}, {cite("loop:missing"), cite("loop"), cite("memory:a", "memory")},
                                             live, true)),
            Ids{});
}

TEST_F(ConversationModelTest, AsksShowsTheConversationAndReloadsAfterAChange) {
  make();
  settle();
  EXPECT_EQ(count("GET", "/chat/history"), 1);
  EXPECT_FALSE(model->canGoBack());

  // A count other than the usual 20 shows whether an ask resets it: the blank question leaves 45
  // in place and opens no layer, the real one puts it back to 20.
  model->shownTurnCount = 45;
  EXPECT_EQ(model->ask("   "), ChatStore::AskOutcome::empty);
  EXPECT_TRUE(navigator.layers->empty());
  EXPECT_EQ(*model->shownTurnCount, 45);

  EXPECT_EQ(model->ask("Tick off the shopping"), ChatStore::AskOutcome::asked);
  EXPECT_EQ(*model->shownTurnCount, 20);
  ASSERT_EQ(navigator.layers->size(), 1u);
  EXPECT_EQ(navigator.layers->front().kind, Layer::Kind::conversation);
  // There is nothing to go back to while the conversation itself is showing; at the end, once the
  // navigator has gone home, there is.
  EXPECT_FALSE(model->canGoBack());
  EXPECT_EQ(model->ask("Again"), ChatStore::AskOutcome::stillAnswering);

  // Set before the answer ends, because the model asks for the proposals made when the final frame
  // arrives.
  proposals.made = {proposal("made-1", "chat", nowMs()), proposal("made-2", "chat", nowMs())};
  settle();
  // The restore has already read the desk, so the check after the answer compares with this number
  // instead of a fixed one.
  const int assistantReads = count("GET", "/assistant");  // the restore after the history load
  EXPECT_EQ(count("GET", "/commitments/overview"), 0);
  // The entry under "did" reports a change, and the overview, reminders and desk are each read
  // once more in response.
  send(R"({"type":"done","text":"Ticked off","did":["Ticked off one"],"undo_token":"t"})");
  EXPECT_EQ(count("GET", "/commitments/overview"), 1);
  EXPECT_EQ(count("GET", "/reminders"), 1);
  EXPECT_EQ(count("GET", "/assistant"), assistantReads + 1);
  EXPECT_EQ(proposals.askedFor, std::vector<std::string>{chat.turns->back().id});
  EXPECT_EQ(chat.turns->back().proposalIDs, (std::vector<std::string>{"made-1", "made-2"}));

  navigator.goHome();
  EXPECT_TRUE(model->canGoBack());
}

TEST_F(ConversationModelTest, StartAtLatestAlwaysResetsTheScrollAndNotifiesTheCountOnChange) {
  make();
  int scrolls = 0, counts = 0;
  Connection a = model->scroll.observe([&](const ConversationScroll&) { ++scrolls; });
  Connection b = model->shownTurnCount.observe([&](const int&) { ++counts; });
  // The scroll notifies even though its value stays the same, since a view may have to jump down
  // again. The count is already 20 and stays silent.
  model->startAtLatest();
  EXPECT_EQ(scrolls, 1);
  EXPECT_EQ(counts, 0);
  model->shownTurnCount = 45;
  model->scroll = ConversationScroll{false, true, true};
  // Setting the two values by hand gave one notification each, and this call adds one more each:
  // the scroll goes from 1 to 3, the count from 0 to 2.
  model->startAtLatest();
  EXPECT_EQ(*model->scroll, ConversationScroll{});
  EXPECT_EQ(*model->shownTurnCount, 20);
  EXPECT_EQ(scrolls, 3);
  EXPECT_EQ(counts, 2);
  model->openSources = {"t1"};
  int sources = 0;
  Connection c = model->openSources.observe([&](const std::set<std::string>&) { ++sources; });
  // Assigning an equal set is not a change, so observers hear nothing, unlike with the scroll.
  model->openSources = {"t1"};
  EXPECT_EQ(sources, 0);
}

TEST_F(ConversationModelTest, RestoresOpenProposalsOnceAfterTheDeskAnswers) {
  // One minute in the past, so that the proposals made shortly after the question also lie before
  // the present.
  const std::int64_t asked = nowMs() - 60'000;
  client.on("GET /chat/history",
            R"({"turns":[{"id":7,"question":"Book the dentist","created_at":)" + std::to_string(asked) +
                R"(,"response":{"text":"Done"}}],"busy":false})");
  make();
  settle();
  // The desk has nothing yet: nothing is restored and the next load tries again.
  EXPECT_FALSE(model->restoredProposals());
  ASSERT_EQ(chat.turns->size(), 1u);

  auto dentist = proposal("p-dentist", "chat", asked + 2000);
  auto replaced = proposal("p-old", "chat", asked + 1000);
  auto create = proposal("p-create", "calendar-controls", asked);
  create.title = "Lunch with Ana";
  create.payload["operation"] = api::JSONValue("create");
  client::AssistantResponse answer;
  answer.available = true;
  answer.proposals = {dentist, replaced, create};
  client.on("GET /assistant", api::encode(answer));
  // The turn already shows p-older, whose successor is p-old. Resolving the shown ids to their
  // newest therefore marks p-old as shown, and it is neither adopted nor attached a second time.
  chat.attach("p-older", chat.turns->front().id);
  proposals.successors = {{"p-older", "p-old"}};

  await(chat.reloader().run());
  settle();
  EXPECT_TRUE(model->restoredProposals());
  EXPECT_EQ(proposals.adopted, (std::vector<std::string>{"p-dentist", "p-create"}));
  ASSERT_EQ(chat.turns->size(), 2u);
  EXPECT_EQ(chat.turns->front().proposalIDs, (std::vector<std::string>{"p-older", "p-dentist"}));
  // A calendar create has no question to stand under, so it gets a local turn: the proposal's
  // title becomes the question and its creation time the time asked.
  const Turn& own = chat.turns->back();
  EXPECT_EQ(own.source, ChatStore::Source::local());
  EXPECT_EQ(own.question, "Lunch with Ana");
  EXPECT_EQ(epochMilliseconds(own.askedAt), asked);
  EXPECT_EQ(own.proposalIDs, std::vector<std::string>{"p-create"});

  // After a successful restore, later history loads don't read the desk again, so nothing can be
  // adopted twice.
  int assistantReads = count("GET", "/assistant");
  await(chat.reloader().run());
  settle();
  EXPECT_EQ(count("GET", "/assistant"), assistantReads);
  EXPECT_EQ(proposals.adopted.size(), 2u);
}

TEST_F(ConversationModelTest, TheReminderPickerOpensOnTheStoresCopyAndNotesTheNewTime) {
  make();
  api::ReminderItem r;
  r.id = "rem-1";
  r.title = "Call Ana";
  r.fireAt = nowMs() + 3'600'000;
  int menus = 0;
  Connection c = model->laterMenusChanged.connect([&] { ++menus; });
  // The card starts with an old failure, so the test can see that opening the picker clears it.
  model->reminderCards = {{"rem-1", {false, false, false, std::nullopt, std::string("old failure")}}};

  model->toggleChangeTime(r);
  EXPECT_TRUE(model->reminderCard(r).picking);
  EXPECT_FALSE(model->reminderCard(r).error);
  // The reminder was never placed by the test; opening the picker put it in the store, where the
  // picker can find it.
  ASSERT_TRUE(reminders.reminder("rem-1"));
  ASSERT_EQ(model->laterMenus().size(), 1u);
  EXPECT_EQ(menus, 1);
  settle();
  EXPECT_GE(count("GET", "/reminders/presets"), 1);

  model->toggleChangeTime(r);
  EXPECT_FALSE(model->reminderCard(r).picking);
  EXPECT_TRUE(model->laterMenus().empty());
  EXPECT_EQ(menus, 2);

  model->toggleChangeTime(r);
  auto later = r;
  later.fireAt = *r.fireAt + 86'400'000;
  // The new time has to be in the store before finished() runs, because the callback carries no
  // time and the model reads it from there.
  reminders.place(later);
  pickers.back()->finished();
  EXPECT_TRUE(model->laterMenus().empty());
  EXPECT_FALSE(model->reminderCard(later).picking);
  // The note is tied to the time the reminder was moved to: it shows for a copy with that fire
  // time and not for r, which still has the earlier one.
  EXPECT_EQ(model->reminderCard(later).movedTo, later.fireAt);
  EXPECT_FALSE(model->reminderCard(r).movedTo);  // the reminder moved elsewhere since

  model.reset();
  pickers.back()->finished();  // the picker outlives the model: nothing happens
}

TEST_F(ConversationModelTest, DeletingAReminderFromItsCard) {
  make();
  api::ReminderItem r;
  // The slash must not split the path, so the id is sent escaped as rem%2F1 and stays one segment.
  r.id = "rem/1";
  r.title = "Call Ana";
  reminders.place(r);
  model->toggleChangeTime(r);

  // A refused delete keeps the reminder and the picker, and words the failure.
  await(model->undoReminder(r));
  auto refused = model->reminderCard(r);
  EXPECT_FALSE(refused.busy);
  EXPECT_FALSE(refused.undone);
  EXPECT_TRUE(refused.picking);
  EXPECT_EQ(refused.error, std::string("copy: Vorn couldn't find that any more."));
  EXPECT_TRUE(reminders.reminder("rem/1"));

  client.on("POST /reminders/rem%2F1/not-needed", "{}");
  await(model->undoReminder(r));
  auto done = model->reminderCard(r);
  EXPECT_TRUE(done.undone);
  EXPECT_FALSE(done.busy);
  EXPECT_FALSE(done.picking);
  EXPECT_TRUE(model->laterMenus().empty());
  EXPECT_FALSE(reminders.reminder("rem/1"));
  auto sent = client.sent();
  auto post = std::find_if(sent.begin(), sent.end(), [](auto& q) { return q.path == "/reminders/rem%2F1/not-needed"; });
  ASSERT_NE(post, sent.end());
  EXPECT_EQ(post->body, std::optional<std::string>(R"({"undo":true})"));

  int posts = count("POST", "/reminders/rem%2F1/not-needed");
  await(model->undoReminder(r));  // undone: ignored
  EXPECT_EQ(count("POST", "/reminders/rem%2F1/not-needed"), posts);

  // An id no path can hold fails before any request.
  api::ReminderItem bad;
  bad.id = "";
  // Comparing the number of requests before and after proves that the failure came from the id
  // itself and not from a refused request.
  auto before = client.sent().size();
  await(model->undoReminder(bad));
  EXPECT_EQ(client.sent().size(), before);
  EXPECT_EQ(model->reminderCard(bad).error, std::string("copy: That didn't go through. Try again."));
}

TEST_F(ConversationModelTest, ABusyCardIgnoresASecondDelete) {
  make();
  api::ReminderItem r;
  r.id = "rem-2";
  std::optional<Sender<std::string>> held;
  // Takes over the replies: the delete is held open until the test sends a body, and anything else
  // fails with 404.
  client.onSend = [&](client::APIRequest request) -> Task<std::string> {
    if (request.path != "/reminders/rem-2/not-needed") return testing::ScriptedAPIClient::failWith(client::VornClientError::http(404));
    auto channel = makeChannel<std::string>();
    held = channel.sender;
    // The receiver is passed as a parameter and not captured, because parameters live in the
    // coroutine's frame while captures would die with the temporary lambda at the end of this
    // statement.
    return [](Receiver<std::string> rx) -> Task<std::string> {
      auto body = co_await rx.next();
      co_return body.value_or("{}");
    }(std::move(channel.receiver));
  };
  // Spawned and not awaited, since this task can't finish before the test sends the held reply.
  auto first = spawn(executor, model->undoReminder(r));
  settle();
  EXPECT_TRUE(model->reminderCard(r).busy);
  // Returns at once because the card is busy. A second request would replace the held sender and
  // raise the count checked at the end to 2.
  await(model->undoReminder(r));
  ASSERT_TRUE(held);
  held->send("{}");
  executor.runUntil([&] { return first.isDone(); });
  EXPECT_TRUE(model->reminderCard(r).undone);
  EXPECT_EQ(count("POST", "/reminders/rem-2/not-needed"), 1);
}

TEST_F(ConversationModelTest, DefaultOpenItemShowsTheLoopCard) {
  make();
  // The test sets no handler of its own, so this runs the one the model starts with.
  model->onOpenItem(row("loop-9"));
  ASSERT_EQ(navigator.layers->size(), 1u);
  EXPECT_EQ(navigator.layers->front(), Layer::itemCard(ItemRef::loop("loop-9"), CardIntent::view));
  EXPECT_TRUE(model->sendingNumbers().empty());
  EXPECT_FALSE(model->loopFace(row("loop-9")));
}

}  // namespace
}  // namespace vorn::state
