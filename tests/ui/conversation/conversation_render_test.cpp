// Transcripts drawn on an X server (run under xvfb-run) into the PNG named by VORN_RENDER_PNG,
// side by side: a streaming answer with its steps under a finished one with its sources open
// (scrolled away, so the pill offers the new response), the drafts in each phase with the first
// one's number menu open, a stopped, a failed and two changed answers (Undo and undone), a
// person choice with reminder cards (one with its later menu open) and a memory note, the
// welcome, and a history that could not be loaded.

#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "ui/support/render_sheet.h"
#include "ui/conversation/conversation_test_root.h"
#include "vorn_qml_plugins.h"
#include "ui/support/window_rest.h"

namespace vorn::ui {
namespace {

using vorn::ui::testing::waitForRest;

using namespace std::chrono_literals;
using Turn = state::ChatStore::Turn;
using Root = testing::ConversationTestRoot;
using Phase = state::ChatStore::Draft::Phase;

// The page is 540 wide with margins of 8, which leaves the view 524, just above the 520 a draft
// card may reach. The conversation is a required property, so the page cannot be created without
// it.
constexpr const char* kScene = R"(
import QtQuick
import Vorn.Conversation
Rectangle {
    id: page
    required property ConversationViewModel conversation
    width: 540
    height: 1300
    color: "#17171a"
    ConversationView { anchors.fill: parent; anchors.margins: 8; conversation: page.conversation }
}
)";

// Each draft is set to go out from account w2, which is one of the two sending numbers the drafts
// column offers.
client::ChatConfirmation whatsapp(std::string id, std::string to, std::string text) {
  client::ChatConfirmation c;
  c.id = std::move(id);
  c.kind = "whatsapp";
  c.recipient = std::move(to);
  c.text = std::move(text);
  c.status = "draft";
  c.accountId = "w2";
  c.accountLabel = "Work";
  return c;
}

// One transcript with an engine and window of its own, so open menus and scripted turns cannot
// leak between pictures. The page is declared last and is destroyed first, while the window, the
// engine and the transcript it is bound to still exist.
struct Column {
  Root root;
  QQmlEngine engine;
  QQuickWindow window;
  std::unique_ptr<QObject> page;

  // Clicks the first visible item of that name.
  void click(const QString& name) {
    std::vector<QQuickItem*> all{window.contentItem()};
    // The walk goes level by level, and the list grows while it is read. It uses an index because
    // push_back may move the storage and would invalidate an iterator.
    for (std::size_t i = 0; i < all.size(); ++i) {
      QQuickItem* item = all[i];
      if (item->objectName() == name && item->isVisible()) {
        // The centre is mapped to scene coordinates, since the item's own position is relative to
        // its parent. Without a matching item no click is sent.
        QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        return;
      }
      for (auto* child : item->childItems()) all.push_back(child);
    }
  }

  // The script sets the state before the view exists. After the view has come to rest the named
  // item is clicked, and then shown may change the state under a live view.
  QImage shoot(const std::function<void(Root&)>& script, const std::function<void(Root&)>& shown = {},
               const QString& clicked = {}) {
    // Pending work is run first, so that whatever it changes comes before the scripted turns and
    // does not replace them.
    root.settle();
    script(root);
    engine.addImportPath(QStringLiteral(":/qt/qml"));
    QQmlComponent component(&engine);
    // The URL names no real file. It only gives the inline text a base address and a name for
    // error messages.
    component.setData(kScene, QUrl(QStringLiteral("file:///conversation_render.qml")));
    page.reset(component.createWithInitialProperties({{QStringLiteral("conversation"), QVariant::fromValue(&root.transcript)}}));
    // EXPECT is used because ASSERT needs a function that returns void. The failure is recorded
    // here and the empty image ends the shot.
    EXPECT_TRUE(page) << component.errorString().toStdString();
    if (!page) return {};
    auto* item = qobject_cast<QQuickItem*>(page.get());
    window.resize(static_cast<int>(item->width()), static_cast<int>(item->height()));
    // This makes the page visible in the window but does not hand over ownership, which stays with
    // the unique_ptr.
    item->setParentItem(window.contentItem());
    window.show();
    // The window must be exposed before its items are drawn, or there would be nothing to wait for
    // or grab.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Events may queue work on the executor and that work may change the view again, so the two
    // are run in turn, with a wait for the window after each round.
    for (int i = 0; i < 10; ++i) {
      QCoreApplication::processEvents();
      root.executor.runUntilIdle();
      EXPECT_TRUE(waitForRest(window));
    }
    // The click comes only after the layout has come to rest, because its point is computed from
    // the item's current place and size.
    if (!clicked.isEmpty()) click(clicked);
    if (shown || !clicked.isEmpty()) {
      if (shown) shown(root);
      for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        root.executor.runUntilIdle();
        EXPECT_TRUE(waitForRest(window));
      }
    }
    return window.grabWindow();
  }
};

TEST(ConversationRenderTest, DrawsEveryTurnState) {
  // The path comes from the environment. An unset or empty variable fails the test before any
  // window is made.
  const char* output = std::getenv("VORN_RENDER_PNG");
  ASSERT_TRUE(output && *output) << "VORN_RENDER_PNG is not set";
  std::vector<QImage> shots;

  Column streaming;
  shots.push_back(streaming.shoot([](Root& r) {
    auto now = r.clock.wallNow();
    auto done = Root::answered("a1", now - 3min, "What did Ann say about the rent?",
                               "Ann said the **rent** goes up in *March*. See https://www.example.org/docs/rent-2026 "
                               "or write to ann@example.org \xF0\x9F\x91\x8D\n\n- pay by the 3rd\n- 1,250 a month\n1. ask about heating");
    done.response->cites = {
        {"msg:1", "whatsapp", "Ann Lee \xC2\xB7 Flat", std::string("The rent goes up from March."), 1'700'000'000'000, std::nullopt},
        {"msg:2", "whatsapp", "Ann Lee \xC2\xB7 Flat", std::string("Heating is included."), 1'700'000'600'000, std::nullopt},
        {"msg:3", "whatsapp", "Ben", std::nullopt, std::nullopt, std::nullopt},
    };
    client::ChatMeeting viewing;
    // Twenty-six hours ahead is a later date than today whatever the hour, even on a day of 25
    // hours.
    viewing.start = std::chrono::duration_cast<std::chrono::milliseconds>((now + 26h).time_since_epoch()).count();
    viewing.link = "https://meet.google.com/abc-defg";
    done.response->cites.push_back({"meeting:cal:42", "meeting", "Flat viewing", std::nullopt, std::nullopt, viewing});
    // The set holds turn ids, so this must match the id of the finished turn for its sources to be
    // open.
    r.conversation.openSources = std::set<std::string>{"a1"};
    // Built by hand, since Root::answered would attach a response and this turn is still being
    // answered.
    Turn live;
    live.id = "a2";
    live.askedAt = now - 10s;
    live.question = "And what about the deposit?";
    live.isAnswering = true;
    live.steps = {{1, std::string("Reading your chats with Ann"), true}, {2, std::string("Checking the lease"), false}};
    live.text = "The deposit is two months' rent";
    r.chat.turns = std::vector<Turn>{done, live};
  }, [](Root& r) {
    // Scrolled away while the answer streams: the pill offers the new response.
    r.conversation.scroll = state::ConversationScroll{false, true, true};
  }));

  Column drafts;
  shots.push_back(drafts.shoot([](Root& r) {
    auto now = r.clock.wallNow();
    // Two numbers give the menu a choice, and w2 is the account the drafts already carry.
    r.conversation.sendingNumbers = [] {
      return std::vector<state::SendingNumber>{{"w1", "Personal"}, {"w2", "Work"}};
    };
    auto t = Root::answered("d1", now - 2min, "Tell Ann and Ben I'm late", "Here are two drafts.");
    t.response->confirmations = {whatsapp("c1", "Ann Lee", "Running 10 minutes late, sorry!"),
                                 whatsapp("c2", "Ben", "Late again, start without me."),
                                 whatsapp("c3", "Cara", "See you at 7."), whatsapp("c4", "Dan", "Will call later."),
                                 whatsapp("c5", "Eve", "Thanks!")};
    t.response->confirmations[0].askedAs = "my landlord";
    // The phases are keyed by confirmation id, one card for each phase. An id that matches no
    // confirmation would leave its card without the phase meant for it.
    t.drafts = {{"c1", {Phase::draft, std::nullopt}},
                {"c2", {Phase::sending, std::nullopt}},
                {"c3", {Phase::failed, std::nullopt}},
                {"c4", {Phase::sent, std::nullopt}},
                {"c5", {Phase::discarded, std::nullopt}}};
    r.chat.turns = std::vector<Turn>{t};
  }, {}, QStringLiteral("fromMenu")));  // the first card's number menu open

  Column endings;
  shots.push_back(endings.shoot([](Root& r) {
    auto now = r.clock.wallNow();
    Turn stopped = Root::answered("s1", now - 9min, "Summarise the week", "");
    // Both this turn and the next have an empty text and differ in the error: cancelled stands for
    // a stop by the user, unreachable for a failure.
    stopped.error = client::VornClientError::cancelled();
    Turn failed = Root::answered("s2", now - 8min, "Book the dentist", "");
    failed.error = client::VornClientError::unreachable();
    Turn changed = Root::answered("s3", now - 5min, "Tick off the rent and the gym", "Done.");
    // The gym appears twice, so the picture also shows how a repeated change is listed.
    changed.response->did = {"Ticked off Pay rent", "Ticked off Gym", "Ticked off Gym"};
    // The deadline is 100 s ahead on the manual clock, which shoot does not advance, so Undo is
    // still offered when the picture is taken.
    changed.undo = state::ChatStore::UndoState::available("tok", now + 100s);
    r.conversation.openChanges = std::set<std::string>{"s3"};
    Turn undone = Root::answered("s4", now - 1min, "Move lunch to Friday", "Moved it.");
    undone.response->did = {"Moved Lunch with Ann to Friday"};
    undone.undo = state::ChatStore::UndoState::undone();
    r.chat.turns = std::vector<Turn>{stopped, failed, changed, undone};
  }));

  Column cards;
  shots.push_back(cards.shoot([](Root& r) {
    auto now = r.clock.wallNow();
    Turn choose = Root::answered("p1", now - 4min, "Message Sam", "Which Sam do you mean?");
    choose.response->choose = Root::twoSams();
    // Index 1 is Sam Reed with handle h2, the same person who is selected further down.
    choose.response->choose[1].called = "Sammy";
    Turn remind = Root::answered("p2", now - 1min, "Remind me to call the bank", "I'll remind you.");
    api::ReminderItem r1;
    r1.id = "r1";
    r1.title = "Call the bank";
    r1.fireAt = std::chrono::duration_cast<std::chrono::milliseconds>((now + 3h).time_since_epoch()).count();
    r1.origin = api::ReminderOrigin("chat");
    api::ReminderItem r2;
    r2.id = "r2";
    r2.title = "Pay the plumber";
    r2.state = api::ReminderState("done");
    r2.closeReason = "Paid already";
    r2.closedBy = api::ClosedBy("vorn");
    remind.response->reminders = {r1, r2};
    // The links are keyed by reminder id, so only the card for r1 gets this one.
    remind.response->reminderLinks["r1"] = {"Mortgage chat"};
    client::ChatMemoryNote note;
    note.consulted = true;
    note.coverage = "partial";
    note.history = client::ChatMemoryProgress{40, 100};
    remind.response->memory = note;
    api::ReminderItem r3;
    r3.id = "r3";
    r3.title = "Water the plants";
    r3.fireAt = std::chrono::duration_cast<std::chrono::milliseconds>((now + 26h).time_since_epoch()).count();
    r3.origin = api::ReminderOrigin("desk");
    remind.response->reminders.push_back(r3);
    r.chat.turns = std::vector<Turn>{choose, remind};
    // The turn is looked up by its id, so this has to follow the assignment of the turns.
    r.transcript.turnViewModel("p1")->select(QStringLiteral("h2"));
    r.conversation.toggleChangeTime(r3);  // its later menu open
  }));

  Column welcome;
  shots.push_back(welcome.shoot([](Root& r) {
    // Here and in the failed column the list of turns is present but empty. Only the phase decides
    // between the welcome and the failure.
    r.chat.turns = std::vector<Turn>{};
    r.chat.phase = state::LoadPhase::loaded();
  }));

  Column failed;
  shots.push_back(failed.shoot([](Root& r) {
    r.chat.turns = std::vector<Turn>{};
    r.chat.phase = state::LoadPhase::failed(client::VornClientError::unreachable());
  }));

  QImage sheet = sideBySide(shots);
  ASSERT_FALSE(sheet.isNull());
  ASSERT_TRUE(sheet.save(QString::fromUtf8(output)));
}

// Searches level by level like Column::click, but returns the item, or nullptr when none is
// visible. The item belongs to the scene, so the pointer is good only while its Column lives.
QQuickItem* shownItem(QQuickWindow& window, const QString& name) {
  std::vector<QQuickItem*> all{window.contentItem()};
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i]->objectName() == name && all[i]->isVisible()) return all[i];
    for (auto* child : all[i]->childItems()) all.push_back(child);
  }
  return nullptr;
}

// A failed draft's card takes the width its note and buttons ask for, from 360 to 520 pt: the
// note wraps only once the card is at its widest.
TEST(ConversationRenderTest, AFailedDraftsCardWidensForItsNote) {
  struct Case {
    const char* name;
    const char* note;
    bool wider;
  };
  // The flag wider demands a card above 360. The short note leaves it false, which only means that
  // a wider card is not required.
  const Case cases[] = {
      {"a short note", "Not sent.", false},
      {"a note that fits a wider card", "Couldn't send: this number is not linked.", true},
      {"a note longer than the widest card", "Couldn't send: WhatsApp on this number stopped answering, and the "
                                             "message is kept here until you try again or cancel it.", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Column column;
    const std::string note = c.note;
    // Capturing by reference is fine because shoot runs the script before it returns and does not
    // keep it.
    column.shoot([&](Root& r) {
      auto t = Root::answered("f1", r.clock.wallNow() - 2min, "Tell Ann I'm late", "Here is the draft.");
      t.response->confirmations = {whatsapp("c1", "Ann Lee", "Running late.")};
      t.drafts = {{"c1", {Phase::failed, note}}};
      r.chat.turns = std::vector<Turn>{t};
    });
    QQuickItem* card = shownItem(column.window, QStringLiteral("draftCard"));
    QQuickItem* failure = shownItem(column.window, QStringLiteral("draftFailure"));
    // Both pointers are used below, so the test has to stop here if either item was not found.
    ASSERT_TRUE(card && failure);
    EXPECT_EQ(failure->property("text").toString().toStdString(), note);
    EXPECT_GE(card->width(), 360);
    EXPECT_LE(card->width(), 520);
    if (c.wider) {
      EXPECT_GT(card->width(), 360) << "the card kept its narrowest width";
    }
    // A wrapped note is allowed only at the full 520. At 430 with two lines this fails, since the
    // card still had 90 to grow; a note on one line skips the check.
    if (failure->property("lineCount").toInt() > 1) {
      EXPECT_EQ(card->width(), 520) << "the note wraps in a card that could widen";
    }
  }
}

}  // namespace
}  // namespace vorn::ui
