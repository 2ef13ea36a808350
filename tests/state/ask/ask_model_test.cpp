/*
 * Drives the ask bar's model from keys and typed text through to questions, requests and
 * navigation, and checks what each step leaves behind. The text and the active chip decide where a
 * submit goes: a question or a brief to the scripted conversation, a message to the send route, a
 * found contact to the navigator. Requests pass through one onSend hook, which holds them, answers
 * them from a table or fails them. Lookups wait on a manual clock, so they go out only when a test
 * advances it. The model is built anew for each test, after the contacts are filled in.
 */
#include "state/ask/ask_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "api/coder.h"
#include "platform/user_defaults.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "support/client_scripted_api.h"

namespace vorn::state {
namespace {

using namespace std::chrono;
using Entry = api::ContactBookEntry;
using Key = AskModel::Key;
using Submitted = AskModel::Submitted;
using Strings = std::vector<std::string>;
// The model's mode is an optional, so these compare with it directly and std::nullopt stands for
// no chip.
const ChipMode kMessage = ChipMode::Case::message;
const ChipMode kPerson = ChipMode::Case::person;
const ChipMode kFind = ChipMode::Case::find;

// The conversation as the ask bar sees it, scripted.
struct ScriptedConversation final : AskConversation {
  explicit ScriptedConversation(VornClock& clock) : nav(clock, {}) {}
  Navigator nav;
  std::vector<ChatStore::Turn> list;
  Signal<> changed;
  // The second argument of ask is dropped, so a test can check the question and the person but not
  // that value.
  struct Asked {
    std::string question;
    std::optional<std::string> person;
    bool operator==(const Asked&) const = default;
  };
  std::vector<Asked> asked;
  // Returned for every ask. A question is recorded even when the outcome refuses it, so a new
  // entry in asked does not prove that it was accepted.
  ChatStore::AskOutcome outcome = ChatStore::AskOutcome::asked;
  bool goBack = false;
  int latest = 0, loads = 0, news = 0;
  std::optional<client::VornClientError> newFails;
  // Filled by the model through setEditRequest; a test calls it to act as the conversation handing
  // a request back for editing.
  std::function<void(const std::string&)> edit;

  ChatStore::AskOutcome ask(std::string_view question, std::optional<std::string>,
                            std::optional<std::string> person) override {
    asked.push_back({std::string(question), std::move(person)});
    return outcome;
  }
  bool canGoBack() const override { return goBack; }
  void startAtLatest() override { ++latest; }
  // Gives out the list itself, so a test can flip isAnswering on a turn in place and the model
  // sees it at its next read, without any signal.
  const std::vector<ChatStore::Turn>& turns() const override { return list; }
  Connection observeTurns(std::function<void()> f) override { return changed.connect(std::move(f)); }
  void loadIfNeeded() override { ++loads; }
  Task<void> startNew() override {
    // Counted before the throw, so failed attempts are included. The error is raised inside the
    // coroutine and therefore reaches whoever awaits the task.
    ++news;
    if (newFails) throw *newFails;
    co_return;
  }
  void setEditRequest(std::function<void(const std::string&)> f) override { edit = std::move(f); }
  Navigator& navigator() override { return nav; }

  // The id comes from the size before the turn is added, giving t0, t1 and so on. The changed
  // signal is not fired.
  void question(std::string q, ChatStore::Source source = ChatStore::Source::asked(), bool answering = false) {
    ChatStore::Turn t;
    t.id = "t" + std::to_string(list.size());
    t.question = std::move(q);
    t.source = source;
    t.isAnswering = answering;
    list.push_back(std::move(t));
  }
};

Entry bookEntry(std::string id, std::string name, std::string tier = "normal") {
  Entry e;
  e.id = id;
  e.displayName = std::move(name);
  e.tier = api::PersonTier(tier);
  e.handle = id + "@s.whatsapp.net";
  return e;
}

// Only the status varies. The recipient is Bo even when a test writes to Ana, so a toast naming
// Ana shows that the name comes from the picked person and not from this reply.
std::string outbox(const std::string& status) {
  api::WhatsAppOutboxItem item;
  item.id = "x";
  item.recipient = "Bo";
  item.text = "Hi";
  item.status = api::OutboxStatus(status);
  return api::encode(item);
}

// Declaration order is construction order: the clock needs the executor, and the stores need the
// client, clock and feedback above them. The model sits behind a pointer so that SetUp can build
// it late and a test can destroy it early. The accounts store is not connected to the model here;
// the test about sending numbers does that itself.
struct AskModelTest : ::testing::Test {
  ManualExecutor executor;
  ManualClock clock{executor};
  testing::ScriptedAPIClient client;
  platform::MemoryUserDefaults defaults;
  FeedbackLog feedback{clock};
  ContactsStore contacts{client, executor, clock, feedback};
  AccountsStore accounts{client, clock, executor, defaults, feedback};
  state::ToastQueue toasts{executor, clock};
  ScriptedConversation conversation{clock};
  std::unique_ptr<AskModel> model;
  // Requests the test holds and answers later, in any order.
  std::map<std::string, std::vector<Sender<std::string>>> held;
  std::vector<std::string> holdRoutes;

  void SetUp() override {
    // The order matters: tests take Ana with front() and Bo with at(1), and "an" matches Ana and
    // Anton but not Bo.
    contacts.contacts = {bookEntry("ana", "Ana Lima", "important"), bookEntry("bo", "Bo Berg"), bookEntry("anton", "Anton Abe")};
    contacts.saved = {bookEntry("sam", "Sam Saved")};
    contacts.phase = LoadPhase::loaded();
    client.onSend = [this](client::APIRequest request) -> Task<std::string> {
      // The route is method and path without the query, for example "GET /search"; tests check the
      // query on the recorded request.
      std::string route = std::string(client::rawValue(request.method)) + " " + request.path;
      // Looked up before the reply table, so a held route stays open even if it also has a reply
      // there.
      if (std::find(holdRoutes.begin(), holdRoutes.end(), route) != holdRoutes.end()) {
        auto channel = makeChannel<std::string>();
        // Senders are kept in the order of the requests, so index 0 is the oldest and back() the
        // newest.
        held[route].push_back(channel.sender);
        // The receiver is passed as a parameter because a coroutine keeps its parameters in its
        // own frame. A capture would belong to the temporary lambda, which is gone before the
        // reply arrives.
        return [](Receiver<std::string> rx) -> Task<std::string> {
          auto body = co_await rx.next();
          if (!body) throw client::VornClientError::unreachable();
          co_return *body;
        }(std::move(channel.receiver));
      }
      auto found = routes.find(route);
      // A route without a reply answers 404. The failed search and the thrown send depend on this
      // rather than scripting an error.
      if (found == routes.end()) return testing::ScriptedAPIClient::failWith(client::VornClientError::http(404));
      return testing::ScriptedAPIClient::answer(found->second);
    };
    model = std::make_unique<AskModel>(conversation, contacts, toasts, client, clock, executor);
  }
  std::map<std::string, std::string> routes;

  // Stops once no work is posted, not once all tasks are done, so a submit waiting on a held reply
  // stays suspended and can be inspected.
  void settle() { executor.runUntil([this] { return !executor.hasPostedWork(); }); }
  std::vector<client::APIRequest> sentTo(const std::string& path) {
    std::vector<client::APIRequest> out;
    for (auto& r : client.sent()) {
      if (r.path == path) out.push_back(r);
    }
    return out;
  }
  // Runs until the submit has finished, so it does not suit a submit whose reply is held; such a
  // one is spawned by hand and answered first.
  Submitted submit() {
    auto handle = spawn(executor, model->submit());
    executor.runUntil([&] { return handle.isDone(); });
    return handle.result();
  }
  // The ids carry a prefix for their kind: "p:" for a person and "i:" for an item, as in "p:ana"
  // and "i:l1".
  Strings findIDs() {
    Strings out;
    for (const auto& r : model->find->results) out.push_back(r.id());
    return out;
  }
};

TEST_F(AskModelTest, KeysByTable) {
  // False means that the model left the key alone. Plain Return is taken further down, but not
  // with either flag set, and Escape and Backspace have nothing to undo while there is no chip,
  // person or list.
  EXPECT_FALSE(model->handle(Key::enter(true)));
  EXPECT_FALSE(model->handle(Key::enter(false, true)));
  EXPECT_FALSE(model->handle(Key::escape()));
  EXPECT_FALSE(model->handle(Key::backspaceOnEmpty()));

  EXPECT_TRUE(model->handle(Key::tab()));
  EXPECT_EQ(model->mode.get(), kMessage);
  // Tab with the flag set steps backwards, from message to no chip. Going forwards from find wraps
  // to message without passing through no chip.
  EXPECT_TRUE(model->handle(Key::tab(true)));
  EXPECT_EQ(model->mode.get(), std::nullopt);
  model->choose(kFind);
  model->handle(Key::tab());
  EXPECT_EQ(model->mode.get(), kMessage);

  // The message list: Ana (important), Anton; Down and Up stop at the ends.
  model->update("an");
  EXPECT_EQ(model->listCount(), 2);
  EXPECT_TRUE(model->handle(Key::down()));
  EXPECT_TRUE(model->handle(Key::down()));
  EXPECT_EQ(*model->selection, 1);
  // Up twice from row 1 gives 0 and then 0 again; the selection does not wrap.
  EXPECT_TRUE(model->handle(Key::up()));
  EXPECT_TRUE(model->handle(Key::up()));
  EXPECT_EQ(*model->selection, 0);

  // Backspace on an empty bar peels off one layer at a time: first the person, then the chip, and
  // then it is no longer handled.
  model->pick(model->people().front());
  EXPECT_TRUE(model->handle(Key::backspaceOnEmpty()));
  EXPECT_FALSE(model->person.get());
  EXPECT_EQ(model->mode.get(), kMessage);
  EXPECT_TRUE(model->handle(Key::backspaceOnEmpty()));
  EXPECT_EQ(model->mode.get(), std::nullopt);
  EXPECT_FALSE(model->handle(Key::backspaceOnEmpty()));

  // Return submits in a task of the model's own.
  model->update("What is left?");
  EXPECT_TRUE(model->handle(Key::enter()));
  settle();
  EXPECT_EQ(conversation.asked.back().question, "What is left?");
  EXPECT_EQ(*model->text, "");
}

TEST_F(AskModelTest, ChoosingTheActiveChipTurnsItOffAndTypingSwitchesToBriefs) {
  model->choose(kFind);
  model->choose(kFind);
  EXPECT_EQ(model->mode.get(), std::nullopt);
  model->choose(kFind);
  // Choosing a different chip replaces the active one; only choosing the same chip again clears
  // it.
  model->choose(kPerson);
  EXPECT_EQ(model->mode.get(), kPerson);
  model->choose(std::nullopt);

  // The command word is cut off and the rest becomes the text, so "/person Ana" leaves "Ana" under
  // the person chip.
  model->update("/person Ana");
  EXPECT_EQ(model->mode.get(), kPerson);
  EXPECT_EQ(*model->text, "Ana");
  model->update("/person Bo");  // with a chip active it stays text
  EXPECT_EQ(model->mode.get(), kPerson);
  EXPECT_EQ(*model->text, "/person Bo");

  model->choose(std::nullopt);
  // One character over the limit: 4001 are cut to 4000. The second update with the same long text
  // must compare after cutting, or it would count as a change and raise the generation.
  std::string longText(4001, 'a');
  model->update(longText);
  EXPECT_EQ(model->text->size(), 4000u);
  auto generation = model->generation();
  model->update(longText);
  EXPECT_EQ(model->generation(), generation);
}

TEST_F(AskModelTest, RecallsEarlierQuestionsNewestFirst) {
  // The two turns reading "Second" are neighbours once trimmed and count as one. The two reading
  // "First" are apart and both stay, and the turn with a local source is left out, so six turns
  // give four entries.
  conversation.question("First");
  conversation.question("Second");
  conversation.question(" Second ");
  conversation.question("Restored", ChatStore::Source::local());
  conversation.question("Third");
  conversation.question("First");
  EXPECT_EQ(model->askedBefore(), (Strings{"First", "Third", "Second", "First"}));

  // Up walks First, Third, Second, First, and a fifth press stays there; one Down then returns to
  // Second.
  EXPECT_TRUE(model->handle(Key::up()));
  EXPECT_EQ(*model->text, "First");
  EXPECT_TRUE(model->handle(Key::up()));
  EXPECT_EQ(*model->text, "Third");
  EXPECT_TRUE(model->handle(Key::up()));
  EXPECT_TRUE(model->handle(Key::up()));
  EXPECT_TRUE(model->handle(Key::up()));  // stays on the oldest
  EXPECT_EQ(*model->text, "First");
  EXPECT_TRUE(model->handle(Key::down()));
  EXPECT_EQ(*model->text, "Second");
  // Editing a recalled question makes it ordinary text and ends the recall, so the arrows are no
  // longer handled until the bar is empty again.
  model->update("Second, edited");
  EXPECT_FALSE(model->handle(Key::up()));
  EXPECT_FALSE(model->handle(Key::down()));
  model->update("");
  EXPECT_TRUE(model->handle(Key::up()));
  EXPECT_TRUE(model->handle(Key::down()));  // past the newest: empty, recall over
  EXPECT_EQ(*model->text, "");
  EXPECT_FALSE(model->handle(Key::down()));
  model->choose(kMessage);
  // The people list is closed first, since the arrows would otherwise move its selection and the
  // next check would not be about recall.
  EXPECT_TRUE(model->dismissList());
  EXPECT_FALSE(model->handle(Key::up()));  // no recall with a chip
}

TEST_F(AskModelTest, EditPutsTheRequestBack) {
  struct Case {
    std::string typed;
    std::string want;
  };
  // An empty bar takes the request as it is. Text equal to it after trimming is not doubled, and
  // other text is kept in front of it with a blank line between.
  for (const auto& c : std::vector<Case>{{"", "Move it to 5"},
                                         {" Move it to 5 ", "Move it to 5"},
                                         {"And Bo?", "And Bo?\n\nMove it to 5"}}) {
    model->update(c.typed);
    model->choose(kFind);
    int focus = *model->focusRequest;
    ASSERT_TRUE(conversation.edit);
    conversation.edit("Move it to 5");
    EXPECT_EQ(*model->text, c.want) << c.typed;
    EXPECT_EQ(model->mode.get(), std::nullopt);
    EXPECT_EQ(*model->focusRequest, focus + 1);
    model->reset();
  }
  // Destroys the model, unlike the model->reset() in the loop, which only clears it. The callback
  // has to stay callable afterwards, because calling an empty std::function throws.
  model.reset();
  conversation.edit("after");  // the model is gone: nothing
}

TEST_F(AskModelTest, PlaceholderAndSendButton) {
  EXPECT_EQ(model->placeholder(), "Ask Vorn anything");
  EXPECT_FALSE(model->canSend());
  conversation.question("Hi", ChatStore::Source::asked(), true);
  conversation.nav.show(Layer::conversation());
  EXPECT_EQ(model->placeholder(), "Ask a follow up, or tell Vorn what to do");
  model->update("More");
  EXPECT_FALSE(model->canSend());  // still answering
  // Changed in place with no signal, so canSend has to read the turns at the time of the call.
  conversation.list.back().isAnswering = false;
  EXPECT_TRUE(model->canSend());
  // The text survives the change of chip, so "More" is still in the bar; find mode alone makes
  // canSend false here.
  model->choose(kFind);
  EXPECT_EQ(model->placeholder(), "A number, an address, a person\u2026");
  EXPECT_FALSE(model->canSend());
  model->choose(kPerson);
  EXPECT_EQ(model->placeholder(), "Who is the brief about?");
  model->choose(kMessage);
  EXPECT_EQ(model->placeholder(), "Who?");
  // The placeholder uses the first name only: Ana Lima becomes "Message Ana".
  model->pick(contacts.contacts->front());
  EXPECT_EQ(model->placeholder(), "Message Ana");
  model->update("Hi");
  // A running answer blocks a new question but not a message to a person, which does not go
  // through the conversation.
  conversation.list.back().isAnswering = true;
  EXPECT_TRUE(model->canSend());
}

TEST_F(AskModelTest, FindAsksOnceTheTextRestsAndNeverShowsAStaleAnswer) {
  holdRoutes = {"GET /search"};
  model->choose(kFind);
  // One letter is too short for a search: the find stays idle and no request follows, even after a
  // whole second.
  model->update("a");
  clock.advance(1s);
  EXPECT_EQ(model->find.get(), AskModel::Find::idle());
  EXPECT_TRUE(sentTo("/search").empty());

  model->update("an");
  // From two letters on the state changes to looking at once, before any request has been sent.
  EXPECT_EQ(model->find->kind, AskModel::Find::Kind::looking);
  clock.advance(100ms);
  model->update("ana");  // restarts the wait
  // By now 200 ms have passed since "an" but only 100 since "ana", so nothing is sent. Another 60
  // make 160 since the last change, and one request goes out with "ana" alone.
  clock.advance(100ms);
  EXPECT_TRUE(sentTo("/search").empty());
  clock.advance(60ms);
  ASSERT_EQ(sentTo("/search").size(), 1u);
  EXPECT_EQ(sentTo("/search").front().query,
            (std::vector<client::QueryItem>{{"limit", "6"}, {"q", "ana"}}));

  model->update("ana l");
  clock.advance(200ms);
  // Both requests are open at the same time, which is what lets the replies arrive in the wrong
  // order.
  ASSERT_EQ(held["GET /search"].size(), 2u);
  // The newer answer first, then the older one: the older never replaces it.
  held["GET /search"][1].send(R"({"tasks":[{"id":"l1","title":"Lease for Ana"}]})");
  settle();
  // Contacts are matched locally and listed before what the search returns; "ana l" still matches
  // Ana Lima but no longer Anton.
  EXPECT_EQ(findIDs(), (Strings{"p:ana", "i:l1"}));
  held["GET /search"][0].send(R"({"tasks":[{"id":"old","title":"Old"}]})");
  settle();
  EXPECT_EQ(findIDs(), (Strings{"p:ana", "i:l1"}));

  // Dismissing drops a running find.
  model->update("bo");
  clock.advance(200ms);
  EXPECT_TRUE(model->dismissList());
  held["GET /search"].back().send(R"({"tasks":[{"id":"l2","title":"Bo"}]})");
  settle();
  EXPECT_EQ(model->find.get(), AskModel::Find::idle());
  EXPECT_FALSE(model->dismissList());
}

TEST_F(AskModelTest, AFailedSearchStillListsTheContacts) {
  model->choose(kFind);
  model->update("an");
  clock.advance(200ms);
  EXPECT_EQ(findIDs(), (Strings{"p:ana", "p:anton"}));
  EXPECT_EQ(model->notice.get(), std::nullopt);
  // Return with no row chosen opens the first result.
  EXPECT_EQ(submit(), Submitted::opened("p:ana"));
  EXPECT_EQ(conversation.nav.layers->back(), Layer::contacts());
}

TEST_F(AskModelTest, ResolvesOnlyWithoutALocalMatchAndListsItsPeopleWhileTheTextHolds) {
  // "mum" is the id of Maria Lima but no part of her name, so typing it finds nobody locally and
  // needs the resolve request.
  contacts.contacts = {bookEntry("ana", "Ana Lima"), bookEntry("mum", "Maria Lima")};
  routes["GET /contacts/resolve"] = R"({"person":{"handle":"mum@s.whatsapp.net","name":"Maria"},"confidence":1,"how":"alias"})";
  int resolvedWrites = 0;
  Connection c = model->resolved.observe([&](const auto&) { ++resolvedWrites; });
  model->choose(kMessage);
  model->update("an");
  clock.advance(1s);
  EXPECT_TRUE(sentTo("/contacts/resolve").empty());  // Ana matches here

  model->update("mum");
  // The wait here is longer than for a find: nothing at 300 ms, one request by 320.
  clock.advance(300ms);
  EXPECT_TRUE(sentTo("/contacts/resolve").empty());
  clock.advance(20ms);
  ASSERT_EQ(sentTo("/contacts/resolve").size(), 1u);
  EXPECT_EQ(sentTo("/contacts/resolve").front().query, (std::vector<client::QueryItem>{{"q", "mum"}}));
  // The reply's handle leads back to the entry in the contact book, so the row is the known
  // contact with her own id.
  ASSERT_EQ(model->people().size(), 1u);
  EXPECT_EQ(model->people().front().id, "mum");
  EXPECT_EQ(model->resolvedWords(model->people().front()), std::optional<std::string>("mum"));
  EXPECT_EQ(resolvedWrites, 1);

  model->update("mum!");
  // The list empties because the text is compared with the resolved words. The earlier answer
  // itself is not written over, which the count of 2 below confirms.
  EXPECT_TRUE(model->people().empty());  // the text is no longer the resolved words

  model->update("mum");
  clock.advance(1s);
  EXPECT_EQ(resolvedWrites, 2);  // the same answer notifies again
  auto before = client.sent().size();
  // Picking clears the bar, and that change of text must not count as typing, or it would start
  // another lookup. The words that led to the person are kept in pickedAs.
  model->pick(model->people().front());
  clock.advance(1s);
  EXPECT_EQ(client.sent().size(), before);  // picking starts no lookup
  EXPECT_EQ(model->pickedAs(), std::optional<std::string>("mum"));
  EXPECT_EQ(*model->text, "");
  EXPECT_FALSE(model->resolved.get());
}

TEST_F(AskModelTest, ContactsArrivingAfterANameWasTypedChangeTheListAtOnce) {
  contacts.contacts = std::vector<Entry>{};
  model->choose(kMessage);
  model->update("Ro");
  EXPECT_TRUE(model->people().empty());
  int changes = 0;
  Connection c = model->changed.connect([&] { ++changes; });
  // No executor run or clock step follows, so the list has to change during the assignment itself.
  contacts.contacts = {bookEntry("ro", "Rosa Diaz"), bookEntry("mum", "Maria Lima")};
  // At least one signal is required; the exact number is left open, as one change may notify more
  // than once.
  EXPECT_GE(changes, 1);
  ASSERT_EQ(model->people().size(), 1u);
  EXPECT_EQ(model->people().front().id, "ro");
}

TEST_F(AskModelTest, ADirectMessageIsRetriedUnderItsOwnIdAndNeverReportedSentWhenItFailed) {
  model->choose(kMessage);
  model->update("an");
  // The first submit only turns the typed name into a person; sending takes a second one with the
  // message text.
  EXPECT_EQ(submit(), Submitted::pickedPerson());
  EXPECT_EQ(model->person.get()->id, "ana");
  EXPECT_EQ(model->pickedAs(), std::optional<std::string>("an"));
  model->update("Running late");

  routes["POST /whatsapp/send"] = outbox("failed");
  EXPECT_EQ(submit(), Submitted::blocked("Couldn't send that to Ana. Press Return to try again."));
  ASSERT_TRUE(model->messageID());
  const std::string id = *model->messageID();
  // The id is 32 lowercase hexadecimal digits, and it also forms part of the confirm path.
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_TRUE(sentTo("/whatsapp/outbox/" + id + "/confirm").empty());  // a first attempt is never confirmed
  // recipient is the full name, thread_id the handle and asked_as the letters that were typed to
  // find the person.
  EXPECT_EQ(*sentTo("/whatsapp/send").front().body,
            R"({"asked_as":"an","id":")" + id + R"(","recipient":"Ana Lima","text":"Running late","thread_id":"ana@s.whatsapp.net"})");

  // The send route still answers "failed", so the success of the next submit can only come from
  // this confirm. The retry keeps the old id, which lets one message be followed over both
  // attempts.
  routes["POST /whatsapp/outbox/" + id + "/confirm"] = outbox("sent");
  EXPECT_EQ(submit(), Submitted::sent());
  auto confirms = sentTo("/whatsapp/outbox/" + id + "/confirm");
  ASSERT_EQ(confirms.size(), 1u);
  EXPECT_EQ(confirms.front().query, (std::vector<client::QueryItem>{{"hold", "false"}}));
  EXPECT_NE(sentTo("/whatsapp/send").back().body->find(id), std::string::npos);
  ASSERT_TRUE(toasts.current.get());
  EXPECT_EQ(toasts.current.get()->title, "Sent to Ana");
  EXPECT_EQ(toasts.current.get()->tone, state::ToastQueue::Tone::done);
  EXPECT_EQ(*toasts.current.get()->expiresAt - clock.wallNow(), milliseconds(2600));
  EXPECT_EQ(*model->text, "");
  EXPECT_FALSE(model->person.get());
  EXPECT_FALSE(*model->working);
}

TEST_F(AskModelTest, SendOutcomesByTable) {
  struct Case {
    const char* name;
    std::optional<std::string> reply;  // none: the send fails
    Submitted want;
    bool keepsID;
  };
  std::vector<Case> cases = {
      {"pending counts as sent", outbox("pending"), Submitted::sent(), false},
      {"an unknown text counts as sent", outbox("queued"), Submitted::sent(), false},
      {"uncertain", outbox("uncertain"),
       Submitted::blocked("Vorn couldn't confirm it went. Check WhatsApp before trying again."), true},
      {"cancelled", outbox("cancelled"), Submitted::blocked("Couldn't send that to Bo. Press Return to try again."), true},
      {"a thrown send", std::nullopt, Submitted::blocked("Couldn't send that. Vorn couldn't find that any more."), true},
  };
  // Starts each case from a cleared model. The last case has to be one that keeps its id, because
  // the code after the loop reads that id.
  for (const auto& c : cases) {
    model->reset();
    model->choose(kMessage);
    model->pick(contacts.contacts->at(1));
    model->update("Hi");
    if (c.reply) {
      routes["POST /whatsapp/send"] = *c.reply;
    } else {
      // Erasing the route makes the send fail with a 404, whose wording ends up in the notice.
      routes.erase("POST /whatsapp/send");
    }
    EXPECT_EQ(submit(), c.want) << c.name;
    // A blocked send keeps both the id and the person, so pressing Return again retries the same
    // message; a sent one clears both.
    EXPECT_EQ(model->messageID().has_value(), c.keepsID) << c.name;
    EXPECT_EQ(model->person.get().has_value(), c.keepsID) << c.name;
    if (c.keepsID) {
      EXPECT_EQ(model->notice.get(), c.want.text) << c.name;
    }
  }
  // Editing after a failure makes a new message.
  auto failed = *model->messageID();
  // An id stands for one exact text. Changing "Hi" to "Hi there" drops it, so the edited message
  // cannot be taken for the failed one.
  model->update("Hi there");
  EXPECT_FALSE(model->messageID());
  routes["POST /whatsapp/send"] = outbox("failed");
  submit();
  EXPECT_NE(*model->messageID(), failed);
}

TEST_F(AskModelTest, ASecondSubmitWhileSendingDoesNothing) {
  holdRoutes = {"POST /whatsapp/send"};
  model->choose(kMessage);
  model->pick(contacts.contacts->at(1));
  model->update("Hi");
  // Spawned by hand so that it stays open at the send request while the second submit runs to its
  // end.
  auto first = spawn(executor, model->submit());
  settle();
  EXPECT_TRUE(*model->working);
  EXPECT_FALSE(model->canSend());
  EXPECT_EQ(submit(), Submitted::nothing());
  held["POST /whatsapp/send"].front().send(outbox("sent"));
  executor.runUntil([&] { return first.isDone(); });
  EXPECT_EQ(first.result(), Submitted::sent());
  EXPECT_EQ(sentTo("/whatsapp/send").size(), 1u);
}

TEST_F(AskModelTest, MessageModeRefusals) {
  model->choose(kMessage);
  model->update("Zed");
  // Returns nothing rather than blocked, yet a notice is set and the typed name stays in the bar
  // to be corrected.
  EXPECT_EQ(submit(), Submitted::nothing());
  EXPECT_EQ(model->notice.get(), std::optional<std::string>("No one by that name in your contacts."));
  EXPECT_EQ(*model->text, "Zed");
  Entry noChat = bookEntry("nc", "Nina Chat");
  // A contact without a handle can be picked; the refusal comes only once there is text to send.
  noChat.handle.reset();
  model->pick(noChat);
  EXPECT_EQ(submit(), Submitted::nothing());  // no text yet
  model->update("Hello");
  EXPECT_EQ(submit(), Submitted::blocked("Vorn has no WhatsApp chat with Nina."));
}

TEST_F(AskModelTest, SlashNewAndFeedback) {
  std::string feedbackText;
  model->onFeedback = [&](const std::string& text) { feedbackText = text; };
  // The command is recognised in any case, and the spaces around the rest are trimmed before it
  // reaches the callback.
  model->update("/Feedback  The list is slow ");
  EXPECT_EQ(submit(), Submitted::feedback("The list is slow"));
  EXPECT_EQ(feedbackText, "The list is slow");

  conversation.newFails = client::VornClientError::unreachable();
  model->update(" /NEW ");
  EXPECT_EQ(submit(), Submitted::blocked("Couldn't start a new conversation. Vorn's service isn't answering. It may "
                                         "still be starting."));
  EXPECT_FALSE(*model->working);
  // After the failure the text stays exactly as typed, spaces included, so the same submit can
  // simply be repeated.
  EXPECT_EQ(*model->text, " /NEW ");
  conversation.newFails.reset();
  EXPECT_EQ(submit(), Submitted::startedNew());
  EXPECT_EQ(conversation.nav.layers->back(), Layer::conversation());
  EXPECT_EQ(*model->text, "");

  // "/new" is a command only when it stands alone; with more words after it the whole line is
  // asked as a question.
  model->update("/new plans for today");
  EXPECT_EQ(submit(), Submitted::asked());
  EXPECT_EQ(conversation.asked.back().question, "/new plans for today");

  conversation.outcome = ChatStore::AskOutcome::stillAnswering;
  model->update("Another");
  EXPECT_EQ(submit(), Submitted::blocked("Vorn is still answering. Stop it to ask something new."));
  EXPECT_EQ(*model->text, "Another");

  // An empty submit does nothing until there is a conversation to go back to, and then opens it.
  model->update("");
  EXPECT_EQ(submit(), Submitted::nothing());
  conversation.goBack = true;
  EXPECT_EQ(submit(), Submitted::opened("conversation"));
  EXPECT_EQ(conversation.latest, 2);
}

TEST_F(AskModelTest, BriefsWithAndWithoutACandidate) {
  model->choose(kPerson);
  model->update("bo");
  ASSERT_EQ(model->briefPeople().size(), 1u);
  EXPECT_EQ(submit(), Submitted::asked());
  // The typed "bo" is replaced by the full name in the question, and the handle goes along to
  // identify the person.
  EXPECT_EQ(conversation.asked.back(), (ScriptedConversation::Asked{"Brief me on Bo Berg", "bo@s.whatsapp.net"}));

  // Choosing the active chip would turn it off, so this works only because the brief before it
  // cleared the chip.
  model->choose(kPerson);
  model->update("Zed");
  EXPECT_EQ(submit(), Submitted::asked());
  // Without a match the typed name is used as it stands, and no person is attached.
  EXPECT_EQ(conversation.asked.back(), (ScriptedConversation::Asked{"Brief me on Zed", std::nullopt}));
  model->choose(kPerson);
  EXPECT_TRUE(model->dismissList());  // no candidate and an empty bar
  EXPECT_EQ(submit(), Submitted::nothing());
}

TEST_F(AskModelTest, OpeningAFoundMessageQuotesAtMostTwoHundredCharacters) {
  // Exactly 200 characters are quoted whole; 201 are cut to 200 and followed by an ellipsis.
  client::ConversationWire::Hit hit{"h1", "t", "Bo", false, std::string(200, 'x'), "x", 1};
  EXPECT_EQ(model->open({hit}), Submitted::opened("h:h1"));
  EXPECT_EQ(conversation.asked.back().question, "About this message from Bo: \u201C" + std::string(200, 'x') + "\u201D");
  hit.text = std::string(201, 'y');
  // A message written by the user is attributed to "me" in place of the name in the hit.
  hit.isFromUser = true;
  model->open({hit});
  EXPECT_EQ(conversation.asked.back().question,
            "About this message from me: \u201C" + std::string(200, 'y') + "\u2026\u201D");
  std::string meeting;
  model->onOpenMeeting = [&](const std::string& id) { meeting = id; };
  model->open({client::ConversationWire::Meeting{"m1", "Review", 1, 2, std::nullopt}});
  EXPECT_EQ(meeting, "m1");
  model->open({client::ConversationWire::Item{"l1", "Lease", std::nullopt}});
  EXPECT_EQ(conversation.nav.layers->back(), Layer::itemCard(ItemRef::loop("l1"), CardIntent::view));
}

TEST_F(AskModelTest, SendingNumbersInTheirOrderOfPreference) {
  auto number = [](std::string id, std::string status) {
    api::WhatsAppAccount a;
    a.id = std::move(id);
    a.status = std::move(status);
    return a;
  };
  model->accounts = &accounts;
  Entry ana = bookEntry("ana", "Ana Lima");
  // w1 appears twice and "gone" is not among the numbers; both the repeat and the unknown id must
  // drop out of the choices.
  ana.accounts = Strings{"w3", "w1", "w2", "w1", "gone"};
  model->choose(kMessage);
  model->pick(ana);

  accounts.numbers = {number("w1", "connected")};
  EXPECT_TRUE(model->fromNumbers().empty());  // one linked number: no choice
  EXPECT_FALSE(model->sendingFrom());

  accounts.numbers = {number("w1", "connected"), number("w2", "linked"), number("w3", "open"),
                      number("w4", "connected")};
  // The person's own order is kept, not the order of the numbers. connected, linked and open all
  // count as usable, and w4 is left out because the person is not known there.
  EXPECT_EQ(model->fromNumbers(), (Strings{"w3", "w1", "w2"}));
  EXPECT_EQ(model->sendingFrom(), std::optional<std::string>("w3"));
  // The entry is changed locally, so it has to be picked again for the model to take the new
  // value.
  ana.lastAccountId = "w2";
  model->pick(ana);
  EXPECT_EQ(model->sendingFrom(), std::optional<std::string>("w2"));
  accounts.filter = std::string("w1");
  EXPECT_EQ(model->sendingFrom(), std::optional<std::string>("w1"));
  accounts.filter = std::string("w4");  // the person is not known there
  EXPECT_EQ(model->sendingFrom(), std::optional<std::string>("w2"));
  // An explicit choice beats the others. After it come the filter if the person is known on that
  // number, the last used number, and the first in the list.
  model->fromChoice = std::string("w3");
  EXPECT_EQ(model->sendingFrom(), std::optional<std::string>("w3"));

  model->switchFrom();  // with three numbers: the first other one
  EXPECT_EQ(model->sendingFrom(), std::optional<std::string>("w1"));
  // From w1 the first other number in the list is w3, so switching moves between those two and
  // does not reach w2.
  model->switchFrom();
  EXPECT_EQ(model->sendingFrom(), std::optional<std::string>("w3"));

  // w3 is no longer linked, which leaves w1 and w2. Without a choice or a filter the last used w2
  // applies, so the first switch gives w1 and the second w2.
  accounts.numbers = {number("w1", "connected"), number("w2", "connected")};
  model->fromChoice = std::nullopt;
  accounts.filter = std::nullopt;
  model->switchFrom();
  EXPECT_EQ(model->sendingFrom(), std::optional<std::string>("w1"));
  model->switchFrom();
  EXPECT_EQ(model->sendingFrom(), std::optional<std::string>("w2"));

  model->update("Hi");
  routes["POST /whatsapp/send"] = outbox("sent");
  submit();
  EXPECT_NE(sentTo("/whatsapp/send").back().body->find(R"("account_id":"w2")"), std::string::npos);
}

TEST_F(AskModelTest, FocusAndTypingElsewhere) {
  conversation.nav.focus = Focus::calendar();
  // Focus arriving in the field is passed on to the navigator, which until now had the calendar
  // focused.
  model->fieldFocusChanged(true);
  EXPECT_TRUE(model->fieldHasFocus());
  EXPECT_EQ(conversation.nav.focus.get(), Focus::askBar());
  model->update("Hel");
  // Keys typed outside the field are added to the end of the text, and the focus request is raised
  // so that the field can take over.
  model->typeElsewhere("lo");
  EXPECT_EQ(*model->text, "Hello");
  EXPECT_EQ(*model->focusRequest, 1);
  int changes = 0;
  Connection c = model->changed.connect([&] { ++changes; });
  // Setting the same text again is no change and must not notify.
  model->update("Hello");
  EXPECT_EQ(changes, 0);
  model->update("Hello!");
  EXPECT_GE(changes, 1);
}

}  // namespace
}  // namespace vorn::state
