// The reminder card's view model over the real card model, store and actions on a scripted
// client, and the card under real keys and clicks (offscreen).

#include <QAccessible>
#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "state/items/item_reads.h"
#include "ui/design/design_environment.h"
#include "ui/design/design_test_kit.h"
#include "ui/history/history_entry.h"
#include "ui/reminders/card_world.h"
#include "ui/reminders/closed_reminder_line_model.h"
#include "ui/reminders/key_window.h"
#include "ui/reminders/reminder_card_view_model.h"
#include "ui/reminders/reminders_entry.h"
#include "ui/support/qml_window.h"
#include "vorn_qml_plugins.h"

namespace vorn::ui::testing {
namespace {

using namespace std::chrono_literals;
using Mode = surfaces::reminders::ReminderCardModel::Mode;
using Scripted = vorn::testing::ScriptedAPIClient;

// Each test starts with the nudge "r1" in the store and each request goes through answer(), which
// logs it in `sent`. Tests either use make() for a view model alone or load() for the card in a
// window.
class ReminderCardTest : public ::testing::Test {
 protected:
  ReminderCardTest() {
    world.client.onSend = [this](client::APIRequest request) { return answer(std::move(request)); };
    world.reminders.place(CardWorld::nudge());
  }
  // The window goes before its engine, and both before the card they show. The last run lets work
  // still queued finish while the world and the kit exist.
  ~ReminderCardTest() override {
    window.reset();
    engine.reset();
    card.reset();
    histories.reset();
    kit.executor.runUntilIdle();
  }

  // Call this before make() or load(): they pass on whatever `histories` holds at that moment, and
  // null gives cards without a history.
  void withHistories() {
    histories = std::make_unique<HistoryEntry>(HistoryEntry::Deps{
        world.client, reads, kit.executor, kit.clock, nullptr,
        [this] { return design::WhenFormatter{kit.clock.wallNow(), design::Calendar("UTC"), true}; }});
  }

  // Logs the request as method and path, such as "POST /reminders/r1/done", then picks a reply.
  // GETs are answered for r1's messages, when set, and for the list; another GET fails with 404.
  // Anything else counts as a write and succeeds, at once or after a delay.
  Task<std::string> answer(client::APIRequest request) {
    sent.push_back(std::string(client::rawValue(request.method)) + " " + request.path);
    if (request.method == client::HTTPMethod::get) {
      if (request.path == "/loops/r1/messages" && messages) return Scripted::answer(*messages);
      if (request.path == "/reminders") {
        std::string list;
        // Puts a comma before each entry but the first; with nothing listed the group is an empty
        // array.
        for (const auto& r : listed) list += (list.empty() ? "" : ",") + api::encode(r);
        return Scripted::answer(R"({"generated_at":1,"groups":{"today":[)" + list +
                                R"(]},"holding":{"closed_this_week":0,"later":0}})");
      }
      return Scripted::failWith(client::VornClientError::http(404));
    }
    // Asked when the request arrives, so a test must set holdWrites before the action it wants to
    // keep in flight.
    if (holdWrites) return held();
    return Scripted::answer(R"({"changed":true,"id":"r1","ok":true})");
  }
  Task<std::string> held() {
    // Thirty seconds on the manual clock, so the reply waits until a test advances it. The tests
    // move it by 31 seconds to be past the end.
    co_await kit.clock.sleep(std::chrono::seconds(30));
    co_return std::string(R"({"changed":true,"id":"r1","ok":true})");
  }

  // Runs the executor before returning, so the card's first load is already over. A test that
  // needs the state before that builds the view model itself.
  std::unique_ptr<ReminderCardViewModel> make(const std::string& id, Mode mode = Mode::actions) {
    auto made = std::make_unique<ReminderCardViewModel>(world.card(id, mode), world.reader, kit.executor,
                                                        [this] { ++closes; }, histories.get());
    kit.executor.runUntilIdle();
    return made;
  }

  // Replaces `card`, which an existing window is still bound to, so a second call in one test has
  // to reset the window and engine first.
  void load(Mode mode = Mode::actions, const std::string& id = "r1") {
    card = make(id, mode);
    engine = std::make_unique<QQmlEngine>();
    std::string error;
    window = keyWindow(*engine,
                       {QStringLiteral("ReminderCardViewModel"), QStringLiteral("card"), card.get(), QSize(600, 520), {},
                        QStringLiteral("ReminderCardView { objectName: \"cardView\"; x: 30; y: 20; width: 540; card: window.card }")},
                       &error);
    ASSERT_TRUE(window) << error;
    settle();
  }
  void settle() { settleTurn(kit.executor); }
  QQuickItem* find(const char* name) { return findItem(window->contentItem(), QString::fromLatin1(name)); }
  EscapeStackHandle* stack() { return escapeStack(*window); }
  int passedCount() const { return testing::passedCount(*window); }
  // Settles after the key, so its effects and any animations are over. Use sendKey() to see the
  // state in between.
  void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
    sendKey(*window, key, modifiers, text);
    settle();
  }
  // Matches whole entries: "GET /reminders" does not count "GET /reminders/r1".
  int count(const std::string& route) const { return static_cast<int>(std::count(sent.begin(), sent.end(), route)); }

  DesignTestKit kit;
  // Holds references to the kit's executor and clock, so it must stay declared after the kit.
  CardWorld world{kit.executor, kit.clock};
  std::vector<std::string> sent;
  std::vector<api::ReminderItem> listed;  // what a reload of the store brings
  bool holdWrites = false;
  // How often a card made by make() asked to be closed, added up over all such cards in the test.
  int closes = 0;
  std::optional<std::string> messages;  // the reply of GET /loops/r1/messages
  state::ItemReads reads;
  std::unique_ptr<HistoryEntry> histories;  // none: cards without a history
  std::unique_ptr<ReminderCardViewModel> card;
  std::unique_ptr<QQmlEngine> engine;
  std::unique_ptr<QQuickWindow> window;
};

TEST_F(ReminderCardTest, TheStageHoldsTheChatsHistoryFromTheSharedReads) {
  withHistories();
  messages = R"({"id":"r1","chat_name":"Ana","is_group":false,"messages":[)"
             R"({"id":"m1","from_me":false,"sender":"Ana Lima","timestamp":1,"text":"@me can you?",)"
             R"("mentions":[{"token":"@me","owner":true}]}]})";
  // Fills the shared cache before there is a card, which accounts for the first of the two message
  // requests counted below.
  spawn(kit.executor, reads.loadMessages("r1", world.client));
  kit.executor.runUntilIdle();
  ASSERT_TRUE(reads.cachedMessages("r1"));
  messages.reset();  // the card's own read fails: the cached reply stays

  load();
  ASSERT_TRUE(card->hasHistory());
  ItemHistoryViewModel* history = card->history();
  EXPECT_TRUE(history->showsTranscript());
  EXPECT_EQ(history->headerName(), QStringLiteral("Ana Lima")) << "the reminder's chat names the header";
  EXPECT_EQ(history->model().fallback().size(), 0u);
  // One request from the read above and one from the card, whose 404 leaves the cached messages in
  // place.
  EXPECT_EQ(count("GET /loops/r1/messages"), 2);
  // The model finds data by role number, so the role's name is turned back into its number first.
  const QVariantList faces = history->rows()->data(history->rows()->index(0), history->rows()->roleNames().key("mentions")).toList();
  ASSERT_EQ(faces.size(), 1);
  // The mention "@me" is marked as the owner's, so its name comes from the context and not from
  // the reply.
  EXPECT_EQ(faces[0].toMap().value("name").toString(), QStringLiteral("Sam Park")) << "the context's owner";

  QQuickItem* stage = find("stage");
  ASSERT_TRUE(stage);
  EXPECT_TRUE(stage->property("history").value<QQuickItem*>()) << "the history view sits in the stage";
  EXPECT_FALSE(stage->property("showsAll").toBool());
  EXPECT_FALSE(card->showsSource());
  card->showSource(true);
  settle();
  EXPECT_TRUE(stage->property("showsAll").toBool()) << "the show-all flag follows the card";
  auto* shown = stage->property("history").value<QQuickItem*>();
  EXPECT_TRUE(shown->isVisible());

  // A card without a quote has no history.
  api::ReminderItem plain = CardWorld::nudge("r2");
  // The histories are still there for r2, so the missing quote alone is what takes its history
  // away.
  plain.source.quote = std::nullopt;
  world.reminders.place(plain);
  EXPECT_FALSE(make("r2")->hasHistory());
}

TEST_F(ReminderCardTest, TheStageAndTheFaceFollowTheContactsThatArriveAfterTheCard) {
  using Face = surfaces::reminders::RemindersContext::Face;
  // These locals play the contact book. The callbacks below hold references to them, so a card
  // that uses them has to end within this test, as `made` does.
  Observable<std::optional<std::string>> photo;
  Observable<std::optional<std::string>> contact;
  world.context.face = [&](const std::string&, const std::optional<std::string>&) {
    return Face{photo.get(), contact.get()};
  };
  // The face callback only gives the current values when asked. Following both observables is what
  // tells the card to ask again.
  world.context.followFaces = [&](const Reads& reads) {
    reads.follow(photo);
    reads.follow(contact);
  };
  auto made = make("r1");
  ASSERT_TRUE(made->hasMessage());
  EXPECT_FALSE(made->stage().value("photo").isValid()) << "no photo before the contact book has loaded";
  EXPECT_FALSE(made->offersFace());

  QSignalSpy changed(made.get(), &ReminderCardViewModel::changed);
  photo = std::string("/photos/ana.jpg");
  // Read straight after the assignment: the change reaches the card without a run of the executor.
  EXPECT_GE(changed.count(), 1) << "a face that arrives later reaches the card";
  EXPECT_EQ(made->stage().value("photo").toString(), QStringLiteral("/photos/ana.jpg"));
  // Taken between the two changes, so the next check counts what the contact brings and not what
  // the photo did.
  const int before = changed.count();
  contact = std::string("contact-ana");
  EXPECT_GT(changed.count(), before);
  EXPECT_TRUE(made->offersFace()) << "the face's contact, once known, opens the profile";
}

TEST_F(ReminderCardTest, AHeldReminderShowsAtOnceAndOneThatCannotBeFetchedFails) {
  auto held = make("r1");
  EXPECT_TRUE(held->loaded());
  EXPECT_EQ(held->title(), QStringLiteral("Send Ana the slides"));
  EXPECT_TRUE(held->showsActions());
  // The store already held r1, so the card had no need to fetch it.
  EXPECT_EQ(count("GET /reminders/r1"), 0);

  // Not built with make(), which runs the executor: the "Reading this reminder" title would be
  // gone before it could be checked.
  auto missing = std::make_unique<ReminderCardViewModel>(world.card("gone"), world.reader, kit.executor);
  EXPECT_EQ(missing->emptyTitle(), QStringLiteral("Reading this reminder"));
  kit.executor.runUntilIdle();
  EXPECT_FALSE(missing->loaded());
  EXPECT_EQ(missing->emptyTitle(), QStringLiteral("Vorn couldn't find this reminder"));
  EXPECT_EQ(missing->emptyMessage(), QStringLiteral("It may have been closed somewhere else."));
  EXPECT_EQ(missing->emptySymbol(), QStringLiteral("bell.slash"));
  EXPECT_FALSE(missing->showsActions());
  EXPECT_EQ(count("GET /reminders/gone"), 1);
}

TEST_F(ReminderCardTest, NotNeededWhileAnotherActionIsInFlightIsIgnoredAndTheCardStays) {
  holdWrites = true;
  card = make("r1");
  // Started on the shared item actions and not through the card, yet the card must count as busy
  // for its reminder.
  auto elsewhere = spawn(kit.executor, world.actions.done(*world.reminders.reminder("r1")));
  kit.executor.runUntilIdle();
  EXPECT_TRUE(card->busy());
  EXPECT_FALSE(card->idle());
  card->more(QStringLiteral("notNeeded"));
  kit.executor.runUntilIdle();
  // The request is dropped while the first one is still held, and the final checks show no close
  // from it either.
  EXPECT_EQ(count("POST /reminders/r1/not-needed"), 0);
  kit.clock.advance(31s);
  kit.executor.runUntilIdle();
  // The other action finishing does not close this card.
  EXPECT_EQ(closes, 0);
  EXPECT_EQ(count("POST /reminders/r1/done"), 1);
}

TEST_F(ReminderCardTest, NotNeededAndWrongFinishTheCardOnceTheyAreDone) {
  card = make("r1", Mode::compose);
  // A card made in compose mode marks the navigator as writing from the start.
  EXPECT_TRUE(world.navigator.isWriting());
  card->more(QStringLiteral("notNeeded"));
  kit.executor.runUntilIdle();
  EXPECT_EQ(count("POST /reminders/r1/not-needed"), 1);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(world.navigator.isWriting());  // released before the layer goes

  world.reminders.place(CardWorld::nudge("r2"));
  auto other = make("r2");
  other->more(QStringLiteral("wrong"));
  kit.executor.runUntilIdle();
  EXPECT_EQ(count("POST /reminders/r2/wrong"), 1);
  // `closes` adds up: one from the first card and one from this.
  EXPECT_EQ(closes, 2);
  other->report();
  ASSERT_TRUE(world.navigator.top());
  EXPECT_EQ(world.navigator.top()->kind, state::Layer::Kind::report);
}

TEST_F(ReminderCardTest, TheEntrysCardClosesTheLayerItWasMadeFor) {
  using state::CardIntent;
  using state::ItemRef;
  using state::Layer;
  RemindersEntry entry(world.context, world.reader, kit.executor);
  QObject page;
  // The layer is shown before its card is made, since the card is tied to the layer it finds for
  // itself.
  world.navigator.show(Layer::itemCard(ItemRef::reminder("r1"), CardIntent::view));
  auto* viewing = entry.cardFor(&page, QStringLiteral("r1"), QStringLiteral("view"));
  ASSERT_TRUE(viewing);
  EXPECT_EQ(viewing->card().mode.get(), Mode::actions);
  // The reminder's compose card replaces it; the viewing card, still on its way out, closes
  // only its own layer, which is gone.
  world.navigator.show(Layer::itemCard(ItemRef::reminder("r1"), CardIntent::compose));
  auto* composing = entry.cardFor(&page, QStringLiteral("r1"), QStringLiteral("compose"));
  EXPECT_EQ(composing->card().mode.get(), Mode::compose);
  viewing->close();
  // One layer, because showing the compose card replaced the viewing one. Had close() simply taken
  // the top layer, this would now be empty.
  ASSERT_EQ(world.navigator.layers->size(), 1u);
  EXPECT_EQ(world.navigator.layers->back(), Layer::itemCard(ItemRef::reminder("r1"), CardIntent::compose));
  composing->close();
  EXPECT_TRUE(world.navigator.layers->empty());
  kit.executor.runUntilIdle();
}

TEST_F(ReminderCardTest, ACloseStillOutWhenTheCardGoesReachesTheService) {
  holdWrites = true;
  card = make("r1");
  // Hands the event straight to the view model, with no window. True means the card used the key.
  ASSERT_TRUE(card->key(QKeyEvent(QEvent::KeyPress, Qt::Key_D, Qt::NoModifier, QStringLiteral("d"))));
  // This run sends the request; the card is then dropped while the reply is still held, which is
  // the case under test.
  kit.executor.runUntilIdle();
  card.reset();
  kit.executor.runUntilIdle();
  kit.clock.advance(31s);
  kit.executor.runUntilIdle();
  EXPECT_EQ(count("POST /reminders/r1/done"), 1);
  EXPECT_EQ(closes, 0);  // the view model went first: its close is bound weakly
}

TEST_F(ReminderCardTest, ReopenBringsBackTheActionsRowOnceTheStoreChanges) {
  auto done = CardWorld::nudge();
  done.state = api::ReminderState("done");
  // The same id as the nudge from the fixture, so this takes its place in the store.
  world.reminders.place(done);
  card = make("r1");
  EXPECT_TRUE(card->showsClosedActions());
  EXPECT_FALSE(card->showsActions());
  EXPECT_EQ(card->note(), QStringLiteral("You marked it done."));
  // Reopening makes the store reload its list, and this is what the reload brings: r1 scheduled
  // again. The card's actions return because of it.
  listed = {CardWorld::nudge()};
  card->reopen();
  EXPECT_TRUE(card->showsClosedActions());  // until the store's copy changes
  kit.executor.runUntilIdle();
  EXPECT_EQ(count("POST /reminders/r1/reopen"), 1);
  EXPECT_EQ(count("GET /reminders"), 1);
  EXPECT_TRUE(card->showsActions());
  EXPECT_FALSE(card->showsClosedActions());
}

TEST_F(ReminderCardTest, LettersCloseAndMoveOnlyInTheActionsStep) {
  load();
  auto* view = find("cardView");
  ASSERT_TRUE(view);
  kit.clock.advance(400ms);
  settle();
  // The card itself holds the focus, inside the view whose keys it reaches.
  EXPECT_TRUE(view->isAncestorOf(window->activeFocusItem()));

  // Holding the write keeps the close in flight long enough to see the row disabled.
  holdWrites = true;
  auto closed = CardWorld::nudge();
  closed.state = api::ReminderState("done");
  listed = {closed};  // the service's list after the close
  // With Ctrl the letter is not the card's shortcut, so the window gets it.
  key(Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(passedCount(), 1);
  // Shift alone does not change the meaning: a capital D closes too, and the key is not passed on.
  key(Qt::Key_D, Qt::ShiftModifier, QStringLiteral("D"));
  EXPECT_EQ(count("POST /reminders/r1/done"), 1);
  EXPECT_EQ(passedCount(), 1);
  // While the close is out, the whole row, the More menu included, is disabled.
  auto* row = find("actionsRow");
  ASSERT_TRUE(row);
  EXPECT_FALSE(row->isEnabled());
  EXPECT_FALSE(find("more")->isEnabled());
  kit.clock.advance(31s);
  settle();
  // The card asks to close only now that the reply has come.
  EXPECT_EQ(closes, 1);
}

TEST_F(ReminderCardTest, LettersPassOnWhileTheLaterMenuIsOpenAndOnADoneReminder) {
  load();
  key(Qt::Key_L, Qt::NoModifier, QStringLiteral("l"));
  EXPECT_TRUE(card->showsLater());
  EXPECT_EQ(card->card().mode.get(), Mode::later);
  // D means "done" only in the actions step; here the later menu is open, so nothing may be sent.
  key(Qt::Key_D, Qt::NoModifier, QStringLiteral("d"));
  EXPECT_EQ(count("POST /reminders/r1/done"), 0);

  // Escape: the later menu first (back to the actions), then the card declines.
  EXPECT_TRUE(stack()->handle());
  settle();
  EXPECT_TRUE(card->showsActions());
  // In the actions step the card has no escape of its own, so false leaves the key to whoever
  // comes next.
  EXPECT_FALSE(stack()->handle());

  auto done = CardWorld::nudge();
  done.state = api::ReminderState("done");
  // Changes the reminder under an open card, which has to follow the store without being made
  // again.
  world.reminders.place(done);
  settle();
  // Puts the focus back in the card, so that D reaches it and is turned down for the reminder's
  // state, not for lack of focus.
  find("cardView")->forceActiveFocus();
  key(Qt::Key_D, Qt::NoModifier, QStringLiteral("d"));
  EXPECT_EQ(count("POST /reminders/r1/done"), 0);
  EXPECT_TRUE(find("reopen")->isVisible());
}

TEST_F(ReminderCardTest, TheTrayComesInWithTheAppearTransitionOnEachModeChange) {
  load();
  auto* tray = find("trayLater");
  ASSERT_TRUE(tray);
  auto* content = findItem(tray, QStringLiteral("transitionContent"));
  ASSERT_TRUE(content);
  // The tray exists from the start but is hidden, so showing it is a matter of visibility and not
  // of creation.
  EXPECT_FALSE(tray->isVisible());
  // The key and what it brings, without waiting for the fade it starts.
  sendKey(*window, Qt::Key_L, Qt::NoModifier, QStringLiteral("l"));
  kit.executor.runUntilIdle();
  ASSERT_TRUE(card->showsLater());
  EXPECT_TRUE(tray->isVisible());
  EXPECT_LT(content->opacity(), 1);  // fading in on the snappy preset
  // The fade needs the event loop to turn, which this polling does.
  QTRY_COMPARE_WITH_TIMEOUT(content->opacity(), 1.0, 5000);
  EXPECT_FALSE(find("trayActions")->isVisible());
  EXPECT_TRUE(stack()->handle());  // back to the actions, which come in the same way
  settle();
  EXPECT_TRUE(find("trayActions")->isVisible());
  EXPECT_FALSE(tray->isVisible());
}

TEST_F(ReminderCardTest, OutsideTheActionsTheLettersReachTheEditors) {
  load();
  card->lead(1);  // the filled message lead of the nudge
  settle();
  ASSERT_TRUE(card->composing());
  EXPECT_TRUE(world.navigator.isWriting());
  kit.clock.advance(400ms);
  settle();
  // In the actions step these two letters would mark the reminder done and open the later menu;
  // here they have to end up as text.
  for (char letter : std::string("dl")) QTest::keyClick(window.get(), letter);
  settle();
  EXPECT_EQ(card->message(), QStringLiteral("dl"));
  EXPECT_EQ(count("POST /reminders/r1/done"), 0);

  // Ctrl+Return with only spaces sends nothing, from the editor or the card alike.
  card->setMessage(QStringLiteral("   \n "));
  settle();
  EXPECT_FALSE(card->canSend());
  QTest::keyClick(window.get(), Qt::Key_Return, Qt::ControlModifier);
  settle();
  EXPECT_EQ(count("POST /reminders/r1/message"), 0);
  // Moves the focus from the editor to the card, since the shortcut can arrive by either way and
  // both have to respect canSend().
  find("cardView")->forceActiveFocus();
  QTest::keyClick(window.get(), Qt::Key_Return, Qt::ControlModifier);
  settle();
  EXPECT_EQ(count("POST /reminders/r1/message"), 0);

  // Escape leaves the reply; closing while composing releases the draft flag first.
  EXPECT_TRUE(stack()->handle());
  settle();
  EXPECT_TRUE(card->showsActions());
  EXPECT_FALSE(world.navigator.isWriting());
  // Starts a second reply, so that leaving by close() is covered as well as leaving by Escape.
  card->lead(1);
  settle();
  EXPECT_TRUE(world.navigator.isWriting());
  card->close();
  // Checked with no settling in between: the flag must already be down when close() returns.
  EXPECT_FALSE(world.navigator.isWriting());
  EXPECT_EQ(closes, 1);
}

// Ctrl+Return sends the reply once, with the focus in the editor or anywhere else in the card.
TEST_F(ReminderCardTest, CtrlReturnSendsTheReplyFromTheEditorAndFromTheCard) {
  struct Case {
    const char* focus;  // the item holding the focus when the keys come
    Qt::Key key;
  };
  // Covers the editor, the card and the send button, and both Return and the keypad's Enter.
  const Case cases[] = {{"replyEditor", Qt::Key_Return}, {"cardView", Qt::Key_Return}, {"send", Qt::Key_Enter}};
  for (const Case& c : cases) {
    // load() replaces the card, so the window bound to the old one has to go first, and its engine
    // after it.
    window.reset();
    engine.reset();
    load();
    card->lead(1);  // the filled message lead of the nudge
    settle();
    ASSERT_TRUE(card->composing()) << c.focus;
    card->setMessage(QStringLiteral("On my way"));
    settle();
    auto* focus = find(c.focus);
    ASSERT_TRUE(focus) << c.focus;
    focus->forceActiveFocus();
    // `sent` keeps growing over the rounds, so each one compares with its own start: 0 to 1, then
    // 1 to 2, then 2 to 3.
    const int before = count("POST /reminders/r1/message");
    QTest::keyClick(window.get(), c.key, Qt::ControlModifier);
    settle();
    // Exactly one more: the editor and the card around it must not both act on the same key press.
    EXPECT_EQ(count("POST /reminders/r1/message"), before + 1) << c.focus;
  }
}

TEST_F(ReminderCardTest, EscapeInTheEditFormReturnsToTheActions) {
  load();
  card->more(QStringLiteral("edit"));
  settle();
  ASSERT_TRUE(card->showsEdit());
  EXPECT_EQ(card->editTitle(), QStringLiteral("Send Ana the slides"));
  kit.clock.advance(400ms);
  settle();
  auto* what = find("what");
  ASSERT_TRUE(what);
  // Opening the form puts the focus in its first field, so typing can start there.
  EXPECT_TRUE(what->property("focused").toBool());
  EXPECT_TRUE(stack()->handle());
  settle();
  EXPECT_TRUE(card->showsActions());
  // Escape leaves the form without saving.
  EXPECT_EQ(count("POST /reminders/r1/edit"), 0);
}

TEST_F(ReminderCardTest, ACheckReminderIsEditedByItsWhenAlone) {
  auto check = CardWorld::nudge("c1");
  check.kind = api::ReminderKind("check");
  check.check = true;
  world.reminders.place(check);
  // Opened directly in the edit step, not through the More menu.
  load(Mode::edit, "c1");
  kit.clock.advance(400ms);
  settle();
  auto* what = find("what");
  auto* when = find("when");
  ASSERT_TRUE(what);
  ASSERT_TRUE(when);
  // The field is still in the tree but hidden, so the focus goes to "when" instead.
  EXPECT_FALSE(what->isVisible());
  EXPECT_TRUE(when->property("focused").toBool());
  EXPECT_EQ(card->whenSymbol(), QStringLiteral("arrow.uturn.backward"));
}

TEST_F(ReminderCardTest, TheWhenBlockReadsAsOneElementAndTheMessageLeadNamesThePerson) {
  load();
  const auto leads = card->leads();
  ASSERT_EQ(leads.size(), 2);
  // The label adds the first name, taken from "Ana Lima", while the visible title stays short.
  EXPECT_EQ(leads[1].toMap().value(QStringLiteral("label")).toString(), QStringLiteral("Message Ana"));
  EXPECT_EQ(leads[1].toMap().value(QStringLiteral("title")).toString(), QStringLiteral("Message"));
  // The lead's item is named after its title, not its label.
  auto* message = find("Message");
  ASSERT_TRUE(message);
  auto* accessible = QAccessible::queryAccessibleInterface(message);
  ASSERT_TRUE(accessible);
  EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Message Ana"));
  // Due at 18:00 on the pinned Monday gives "Today 6 PM"; after the comma comes the same text as
  // the second line.
  EXPECT_EQ(card->whenLabel(), QStringLiteral("Today 6 PM, Ana Lima \u00B7 Ana asked"));
  EXPECT_EQ(card->secondLine(), QStringLiteral("Ana Lima \u00B7 Ana asked"));
}

TEST_F(ReminderCardTest, TheClosedLineIsDisabledWhileAReopenIsInFlight) {
  // Keeps the reopen in flight, so the line can be seen disabled and clicked again.
  holdWrites = true;
  auto done = CardWorld::nudge();
  done.state = api::ReminderState("done");
  done.closedBy = api::ClosedBy("vorn");
  world.reminders.place(done);
  // Made without the store, so the line shows the reminder it was given; the next test passes the
  // store as well.
  ClosedReminderLineModel line(done, world.actions, kit.executor);
  EXPECT_EQ(line.title(), QStringLiteral("Send Ana the slides"));
  EXPECT_EQ(line.detail(), QStringLiteral("Vorn closed it."));
  EXPECT_TRUE(line.idle());
  QSignalSpy changed(&line, &ClosedReminderLineModel::changed);
  line.reopen();
  line.reopen();  // a second click while the first is out is ignored
  kit.executor.runUntilIdle();
  EXPECT_FALSE(line.idle());
  EXPECT_GE(changed.count(), 1);
  kit.clock.advance(31s);
  kit.executor.runUntilIdle();
  EXPECT_TRUE(line.idle());
  // The second reopen was dropped, not queued: even after the first one ended, a single request
  // was sent.
  EXPECT_EQ(count("POST /reminders/r1/reopen"), 1);
}

TEST_F(ReminderCardTest, TheClosedLineShowsTheReminderAsTheStoreHasItNow) {
  auto done = CardWorld::nudge();
  done.state = api::ReminderState("done");
  done.closedBy = api::ClosedBy("vorn");
  world.reminders.place(done);
  // With the store passed in, the line follows later changes to this reminder and not just the
  // copy it was made from.
  ClosedReminderLineModel line(done, world.actions, kit.executor, &world.reminders);
  EXPECT_EQ(line.detail(), QStringLiteral("Vorn closed it."));
  QSignalSpy changed(&line, &ClosedReminderLineModel::changed);

  done.closeReason = "Ana sent them herself";
  // Placed under the same id, so it counts as a change to the reminder on the line.
  world.reminders.place(done);
  EXPECT_GE(changed.count(), 1);
  // With a reason the sentence goes on after a colon, and the closing full stop is added to the
  // reason's text.
  EXPECT_EQ(line.detail(), QStringLiteral("Vorn closed it: Ana sent them herself."));
}

}  // namespace
}  // namespace vorn::ui::testing
