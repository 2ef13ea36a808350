// The meeting card built as the layer host builds it, on the sample service, drawn on an X server
// (run under xvfb-run): its controls under clicks, and PNGs in the folder named by VORN_RENDER_DIR
// of a call with a prominent Join, a cancelled meeting, an all-day event, a long guest list and
// each answer note.

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "ui/bridge/clipboard_writer.h"
#include "ui/support/render_sheet.h"
#include "ui/design/design_environment.h"
#include "ui/design/design_test_kit.h"
#include "ui/calendar/meeting_world.h"
#include "vorn_qml_plugins.h"
#include "ui/support/window_rest.h"

namespace vorn::ui::testing {
namespace {

using namespace std::chrono_literals;
using surfaces::calendar::RsvpReply;
using surfaces::calendar::RsvpState;
using Kind = RsvpState::Kind;

// Shows meeting cards in real QML windows and checks how they react to clicks, to states written
// straight into the model and to a manually advanced clock. The fixture owns the executor, the
// clock and the sample world; a test builds a view model from them, hands it to a window by
// reference and must keep it alive longer than that window. Queued work runs when settle() is
// called, so each step follows the same path: act, settle, then read the items, the model or the
// calls the world recorded.
struct CardWindow {
  CardWindow(MeetingCardViewModel& card) {
    engine.addImportPath(QStringLiteral(":/qt/qml"));
    QQmlComponent component(&engine);
    // The root declares card as a required property, so it can only be made with that value
    // supplied at creation. The width leaves equal margins around the view: 24 + 520 + 24 = 568.
    component.setData(R"(
      import QtQuick
      import Vorn.Calendar
      Window {
        id: window
        required property MeetingCardViewModel card
        width: 568; height: 860; visible: true; color: "#1c1c22"
        MeetingCardView { objectName: "view"; x: 24; y: 24; width: 520; card: window.card }
      })",
                      QUrl(QStringLiteral("qrc:/test/MeetingCardRender.qml")));
    // The component lives only as long as this constructor, so its error text is copied out for
    // the tests to print when the window is missing.
    error = component.errorString().toStdString();
    // If nothing was created, or the root is not a window, the cast gives null. Tests therefore
    // assert window first, because find() and click() dereference it unchecked.
    window.reset(qobject_cast<QQuickWindow*>(
        component.createWithInitialProperties({{QStringLiteral("card"), QVariant::fromValue(&card)}})));
  }

  // By object name, through the item tree (a repeater's rows included).
  QQuickItem* find(const char* name) const { return find(window->contentItem(), QString::fromLatin1(name)); }
  // Searches depth first, a parent before its children, and returns the first match or null.
  // Hidden and disabled items are found too, so callers check isVisible() or isEnabled()
  // themselves.
  static QQuickItem* find(QQuickItem* item, const QString& name) {
    if (item->objectName() == name) return item;
    for (QQuickItem* child : item->childItems()) {
      if (QQuickItem* found = find(child, name)) return found;
    }
    return nullptr;
  }
  // Sends a real mouse press and release to the item's centre in window coordinates, so whatever
  // lies on top there receives it. A failed ASSERT leaves only this helper; the calling test goes
  // on.
  void click(const char* name) const {
    QQuickItem* item = find(name);
    ASSERT_TRUE(item) << name;
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre.toPoint());
  }

  // Must stay declared before window: members are destroyed in reverse order, so the items go
  // while their engine still lives.
  QQmlEngine engine;
  std::string error;
  std::unique_ptr<QQuickWindow> window;
};

struct MeetingCardTest : ::testing::Test {
  DesignTestKit kit;
  // Needs kit to be declared above it: the world keeps references to the executor and clock, and
  // already runs a calendar refresh in its constructor.
  MeetingWorld world{kit.executor, kit.clock};

  // Runs queued work, lets the windows finish moving, then runs whatever that movement queued. The
  // manual clock does not advance here; a test that needs time to pass moves it first.
  void settle() {
    kit.executor.runUntilIdle();
    EXPECT_TRUE(waitForRestEverywhere());
    kit.executor.runUntilIdle();
  }
};

TEST_F(MeetingCardTest, ControlsUnderClicks) {
  auto card = world.card("mtg-partner");
  CardWindow shown(*card);
  ASSERT_TRUE(shown.window) << shown.error;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(shown.window.get()));
  settle();
  ASSERT_TRUE(card->loaded());

  // Join opens the link, then puts the panel away.
  shown.click("join");
  settle();
  // Opening the link and putting the panel away write to one shared log, so the two indexes prove
  // the order as well as the calls.
  ASSERT_EQ(world.log.size(), 2u);
  EXPECT_TRUE(world.log[0].starts_with("open https://"));
  EXPECT_EQ(world.log[1], "put away");

  // Copy link turns to Copied and back after 1.6 s.
  shown.click("copyLink");
  settle();
  EXPECT_EQ(card->copyTitle(), QStringLiteral("Copied"));
  // The world's model writes copied text to this vector, not to the system clipboard.
  ASSERT_EQ(world.pasted.size(), 1u);
  kit.clock.advance(1600ms);
  settle();
  EXPECT_EQ(card->copyTitle(), QStringLiteral("Copy link"));

  // The answer buttons are disabled while busy; the scope buttons come in order.
  card->model().answer = RsvpState::of(Kind::choosingScope, RsvpReply::accepted);
  settle();
  for (const char* name : {"Going", "Maybe", "Can't go"}) {
    ASSERT_TRUE(shown.find(name)) << name;
    EXPECT_FALSE(shown.find(name)->isEnabled()) << name;
  }
  auto* thisOne = shown.find("thisOne");
  auto* series = shown.find("wholeSeries");
  auto* cancel = shown.find("cancelScope");
  ASSERT_TRUE(thisOne && series && cancel);
  EXPECT_TRUE(thisOne->isVisible());
  // x() is measured from each item's own parent, so these comparisons give the order on screen as
  // long as the three buttons share one row.
  EXPECT_LT(thisOne->x(), series->x());
  EXPECT_LT(series->x(), cancel->x());
  // Returning to idle must enable the buttons again, which ties the disabling to the answer state
  // and not to this meeting.
  card->model().answer = RsvpState::idle();
  settle();
  EXPECT_TRUE(shown.find("Going")->isEnabled());

  shown.click("ask");
  settle();
  EXPECT_EQ(world.asked, std::vector<std::string>{"mtg-partner"});
}

TEST_F(MeetingCardTest, NoAskWithoutOnAskAndTheCalendarLineReadsOn) {
  auto model = world.model("mtg-partner");
  // actions(false) leaves onAsk as an empty function, the condition under which the card hides its
  // ask control.
  auto card = std::make_unique<MeetingCardViewModel>(model, world.reader, kit.executor, world.actions(false));
  CardWindow shown(*card);
  ASSERT_TRUE(shown.window) << shown.error;
  settle();
  ASSERT_TRUE(shown.find("ask"));
  // The ask item still exists in the tree; it is its parent that is hidden, so that is where
  // visibility is checked.
  EXPECT_FALSE(shown.find("ask")->parentItem()->isVisible());

  // The fields are filled by position: the sixth, which receives copied text, stays empty because
  // nothing is copied here, and the last supplies the calendar's words for any event it is given.
  surfaces::calendar::MeetingCardModel::Deps deps{&*world.sample, &world.calendar, &world.toasts, &kit.clock,
                                                  &kit.executor, {}, [](const api::CalendarEvent&) {
                                                    return std::optional<surfaces::calendar::MeetingCardModel::CalendarWords>(
                                                        {"Work · Team", 1});
                                                  }};
  MeetingCardViewModel placed(surfaces::calendar::MeetingCardModel::make("mtg-partner", deps), world.reader, kit.executor,
                              world.actions());
  CardWindow second(placed);
  ASSERT_TRUE(second.window) << second.error;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(second.window.get()));
  settle();
  auto* line = second.find("calendarLine");
  ASSERT_TRUE(line);
  EXPECT_TRUE(line->isVisible());
  EXPECT_EQ(placed.calendarReading(), QStringLiteral("On Work · Team"));
}

TEST_F(MeetingCardTest, OnlyAReloadOfTheMeetingsDayReadsItAgain) {
  auto card = world.card("mtg-partner");
  settle();
  kit.clock.advance(1s);  // a reload's time differs from the first load's
  int reads = 0;
  // A bool adds 1 when true and 0 when false, so a load that switches loading on and off again
  // counts as one read.
  auto counting = card->model().loading.observe([&](bool on) { reads += on; });
  // Twenty-four hours on is another calendar day, so the card must ignore this reload; the one
  // below, for the current day, must cause exactly one read.
  spawn(kit.executor, world.calendar.reload(kit.clock.wallNow() + 24h));
  settle();
  EXPECT_EQ(reads, 0);
  spawn(kit.executor, world.calendar.reload(kit.clock.wallNow()));
  settle();
  EXPECT_EQ(reads, 1);
}

TEST_F(MeetingCardTest, TheSweepRunsOnlyOnScreen) {
  auto card = world.card("mtg-partner");
  settle();
  // Takes a copy of the loaded event, edits it and writes it back whole. The settle() above has to
  // come first, since the detail is dereferenced here.
  auto event = *card->model().detail.get();
  event.attendees.clear();
  // An empty list marked as not loaded means the guests are still being read, the condition that
  // shows the placeholder.
  event.attendeesLoaded = false;
  card->model().detail = event;
  CardWindow shown(*card);
  ASSERT_TRUE(shown.window) << shown.error;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(shown.window.get()));
  settle();
  auto* sweep = shown.find("guestPlaceholder");
  ASSERT_TRUE(sweep);
  EXPECT_TRUE(sweep->property("running").toBool());
  shown.window->hide();
  settle();
  EXPECT_FALSE(sweep->property("running").toBool());
}

TEST_F(MeetingCardTest, TheSweepStaysStillWithMotionReduced) {
  auto card = world.card("mtg-partner");
  settle();
  auto event = *card->model().detail.get();
  event.attendees.clear();
  event.attendeesLoaded = false;
  card->model().detail = event;
  CardWindow shown(*card);
  ASSERT_TRUE(shown.window) << shown.error;
  auto* environment = DesignEnvironmentAttached::of(shown.window->contentItem());
  ASSERT_TRUE(environment);
  // The override is set before the first settle(), so the sweep is never given a chance to run at
  // full motion before it is checked.
  environment->setReduceMotionOverride(true);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(shown.window.get()));
  settle();
  auto* sweep = shown.find("guestPlaceholder");
  ASSERT_TRUE(sweep);
  EXPECT_TRUE(sweep->property("isOn").toBool());  // still reading, yet no band crosses
  EXPECT_FALSE(sweep->property("running").toBool());
  // A second settle() shows that the band also does not start late.
  settle();
  EXPECT_FALSE(sweep->property("running").toBool());
  // Motion allowed again: the band runs.
  environment->setReduceMotionOverride(false);
  settle();
  EXPECT_TRUE(sweep->property("running").toBool());
}

TEST_F(MeetingCardTest, TheClipboardHoldsTheJoinLink) {
  auto model = world.model("mtg-partner");
  // Here the text goes to the application's real clipboard through clipboardWriter, so the check
  // below reads it from Qt and not from world.pasted.
  surfaces::calendar::MeetingCardModel::Deps deps{&*world.sample, &world.calendar, &world.toasts, &kit.clock,
                                                  &kit.executor, clipboardWriter(kit.executor), {}};
  MeetingCardViewModel card(surfaces::calendar::MeetingCardModel::make("mtg-partner", deps), world.reader, kit.executor,
                            world.actions());
  settle();
  card.copyLink();
  settle();
  ASSERT_TRUE(card.showsJoin());
  EXPECT_TRUE(QGuiApplication::clipboard()->text(QClipboard::Clipboard).startsWith(QStringLiteral("https://")));
}

TEST_F(MeetingCardTest, Renders) {
  // Without VORN_RENDER_DIR the cards are still drawn and checked; only the sheet is not kept.
  const QString output = renderPath("meeting_cards.png");
  std::vector<QImage> shots;
  // Each call opens a window, keeps its picture and closes the window again on return. A failed
  // ASSERT ends only this call, leaving that picture out of the sheet.
  auto shoot = [&](MeetingCardViewModel& card) {
    CardWindow shown(card);
    ASSERT_TRUE(shown.window) << shown.error;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shown.window.get()));
    settle();
    // settle() may queue new motion with its last run, so this window is waited for once more
    // before it is grabbed.
    ASSERT_TRUE(waitForRest(*shown.window));
    shots.push_back(shown.window->grabWindow());
  };

  // A call ten minutes before its start: Join is prominent.
  kit.clock.advance(21min);
  auto call = world.card("mtg-partner");
  settle();
  ASSERT_TRUE(call->joinProminent());
  shoot(*call);

  auto cancelled = world.card("mtg-vendor");
  settle();
  ASSERT_TRUE(cancelled->cancelled());
  shoot(*cancelled);

  // An all-day event today, six guests with the owner third.
  auto allDay = world.card("mtg-partner");
  settle();
  auto event = *allDay->model().detail.get();
  event.allDay = true;
  event.title = "Offsite";
  // Without a link the card has nothing to join, so the location is what remains to show where the
  // event takes place.
  event.meetLink.reset();
  event.location = "Lakeside lodge";
  event.attendees.clear();
  for (const char* name : {"Ana Lima", "Bo Chen"}) {
    api::CalendarAttendee guest;
    guest.name = name;
    guest.response = "accepted";
    event.attendees.push_back(guest);
  }
  api::CalendarAttendee me;
  me.name = "You";
  // isSelf marks the owner's entry. Two guests go in before it and three after, which makes six
  // with the owner in third place.
  me.isSelf = true;
  me.response = "tentative";
  event.attendees.push_back(me);
  for (const char* name : {"Cy Dorn", "Dee Ek", "Eli Fox"}) {
    api::CalendarAttendee guest;
    guest.name = name;
    guest.response = "declined";
    event.attendees.push_back(guest);
  }
  // The blanks and the line break around the text let the picture show how the card lays out an
  // untidy description.
  event.description = "  Bring the roadmap.\n";
  event.source = "whatsapp";
  allDay->model().detail = event;
  settle();
  ASSERT_TRUE(allDay->showsMore());
  shoot(*allDay);

  // Each state gets a newly built card, so no note carries over anything from the one before. With
  // the three cards above, the sheet holds seven pictures.
  for (const auto& state : {RsvpState::of(Kind::choosingScope, RsvpReply::declined),
                            RsvpState::of(Kind::checking, RsvpReply::declined),
                            RsvpState::failed(RsvpReply::tentative, "The organizer locked this event."),
                            RsvpState::of(Kind::unsure, RsvpReply::accepted)}) {
    auto noted = world.card("mtg-partner");
    settle();
    noted->model().answer = state;
    settle();
    shoot(*noted);
  }
  const QImage sheet = sideBySide(shots);
  ASSERT_FALSE(sheet.isNull());
  if (!output.isEmpty()) {
    EXPECT_TRUE(sheet.save(output, "PNG"));
  }
}

}  // namespace
}  // namespace vorn::ui::testing
