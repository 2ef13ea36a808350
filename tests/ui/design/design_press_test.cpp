// The kit's one way to make a thing pressable, and the kit measures as drawn (offscreen): every
// pressable shows the pointing hand, takes Tab focus with its ring, and is pressed by Space,
// Return and a screen reader's press action; a waiting step button takes none of them; the tabs
// show the hand, keep to one focus stop and cut long titles; a choice matching no option is one
// stop that passes the arrows on; the switch ends at the row's edge;
// the sheet's back button stands 10 pt out; a note's action keeps its height; the status line
// elides beside the ring mark; caller-set text is no user edit; voice lines and bubble lines take
// their extra room on top of the face's line height.

#include <QAccessible>
#include <QFontMetricsF>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QQuickTextDocument>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "ui/design/control_looks.h"
#include "ui/design/design_context.h"
#include "ui/design/design_test_kit.h"
#include "ui/design/kit_window_test.h"
#include "ui/support/kit_press.h"
#include "ui/support/render_sheet.h"
#include "vorn_qml_plugins.h"

namespace vorn::ui::testing {
namespace {

// The kit's focus ring drawn round `item`: its direct child.
QQuickItem* focusRingOf(QQuickItem* item) {
  for (QQuickItem* child : item ? item->childItems() : QList<QQuickItem*>{}) {
    if (QByteArray(child->metaObject()->className()).startsWith("FocusRing")) return child;
  }
  return nullptr;
}

// Whether the ring round `item` shows, at full strength.
bool ringShows(QQuickItem* item) {
  QQuickItem* ring = focusRingOf(item);
  if (!ring || !ring->isVisible()) return false;
  qreal opacity = 1;
  for (const QQuickItem* up = ring; up; up = up->parentItem()) opacity *= up->opacity();
  return opacity > 0.99;
}

class DesignPressTest : public KitWindowTest {
 protected:
  QQuickWindow* load(const QByteArray& body) { return KitWindowTest::load(body, "width: 520; height: 400"); }
  std::vector<QQuickItem*> named(QQuickItem* top, const QString& name) {
    std::vector<QQuickItem*> out;
    std::vector<QQuickItem*> pending{top};
    while (!pending.empty()) {
      QQuickItem* i = pending.back();
      pending.pop_back();
      if (i->objectName() == name) out.push_back(i);
      for (QQuickItem* c : i->childItems()) pending.push_back(c);
    }
    return out;
  }
};

TEST_F(DesignPressTest, KitButtonsTakeThePointerTabSpaceReturnAndThePressAction) {
  load(R"(
    Column {
      x: 20; y: 20; spacing: 8
      VornButton { objectName: "button"; title: "Save" }
      QuietPill { objectName: "pill"; title: "Today"; symbol: "calendar" }
      StepButton { objectName: "step"; title: "Continue"; keys: ["Return"] }
      ReplyKindToggle { objectName: "toggle"; quote: true; whose: "Ana's" }
      VornPressable { objectName: "plain"; width: 40; height: 20; text: "Sources"; hint: "Shows the sources" }
    }
  )");
  struct Case {
    const char* name;
    const char* signal;
    QString spoken;
  };
  for (const Case& c : {Case{"button", SIGNAL(clicked()), "Save"}, Case{"pill", SIGNAL(activated()), "Today"},
                        Case{"step", SIGNAL(activated()), "Continue"},
                        Case{"toggle", SIGNAL(quoteToggled(bool)), "Sent as a reply to Ana's message"},
                        Case{"plain", SIGNAL(clicked()), "Sources"}}) {
    SCOPED_TRACE(c.name);
    QQuickItem* item = find(c.name);
    QSignalSpy pressed(item, c.signal);
    expectKitButton(*window_, item, c.spoken);
    EXPECT_EQ(pressed.count(), 3);
    // A click presses it too, and takes no focus of its own.
    item->setFocus(false);
    window_->contentItem()->forceActiveFocus();
    QTest::mouseClick(window_.get(), Qt::LeftButton, {}, centre(item));
    EXPECT_EQ(pressed.count(), 4);
    EXPECT_FALSE(pressableLook(item)->ringShown());
  }
  QAccessibleInterface* plain = QAccessible::queryAccessibleInterface(find("plain"));
  EXPECT_EQ(plain->text(QAccessible::Description), QStringLiteral("Shows the sources"));

  // The ring is drawn in the link colour one gap outside the focused control's shape.
  QQuickItem* button = find("button");
  button->forceActiveFocus(Qt::TabFocusReason);
  PressableLook* look = pressableLook(button);
  QImage shot;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        shot = window_->grabWindow();
        const QPointF ring = button->mapToScene(QPointF(-look->ringGap() - look->ringWidth() / 2, button->height() / 2));
        return shot.pixelColor(qRound(ring.x() * shot.devicePixelRatio()), qRound(ring.y() * shot.devicePixelRatio())).name() ==
               look->ringColor().name();
      },
      5000));
  if (const QString path = renderPath("design_focus_ring.png"); !path.isEmpty()) shot.save(path);
}

// The ring stays while the control holds the focus, after Space and the arrows; a pointer press
// takes it away until the next key. Each control whose mark was a lift or a tint draws the ring.
TEST_F(DesignPressTest, TheFocusRingStaysAfterAnyKeyAndMarksEveryControl) {
  load(R"(
    Column {
      x: 20; y: 20; width: 400; spacing: 12
      SwitchRow { id: row; objectName: "row"; width: 400; title: "Morning digest"; onActivated: row.isOn = !row.isOn }
      IconChoice {
        id: choice
        objectName: "choice"
        spokenName: "When a reminder comes"
        options: [{ value: "silent", title: "Silent", systemImage: "bell.slash" },
                  { value: "sound", title: "Sound", systemImage: "speaker.wave.2" }]
        selection: "sound"
        onChose: value => choice.selection = value
      }
      ImportantStar { objectName: "star"; name: "Rosa" }
      VornSwitch { objectName: "bare"; Accessible.name: "Work" }
      BandSwitch { objectName: "band"; width: 400; title: "Stop Vorn from reading Rosa" }
    }
  )");
  QQuickItem* row = find("row");
  row->forceActiveFocus(Qt::TabFocusReason);
  EXPECT_TRUE(ringShows(row));
  for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Down}) {
    QTest::keyClick(window_.get(), key);
    EXPECT_TRUE(row->hasActiveFocus());
    EXPECT_TRUE(ringShows(row)) << "after key " << key;
  }
  QTest::mouseClick(window_.get(), Qt::LeftButton, {}, centre(row));
  EXPECT_TRUE(row->hasActiveFocus());
  EXPECT_FALSE(ringShows(row)) << "after a click";
  QTest::keyClick(window_.get(), Qt::Key_Space);
  EXPECT_TRUE(ringShows(row)) << "after Space that followed a click";

  QQuickItem* choice = find("choice");
  choice->forceActiveFocus(Qt::TabFocusReason);
  EXPECT_TRUE(ringShows(choice));
  for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Space}) {
    QTest::keyClick(window_.get(), key);
    EXPECT_TRUE(choice->hasActiveFocus() || choice->isAncestorOf(window_->activeFocusItem()));
    EXPECT_TRUE(ringShows(choice)) << "after key " << key;
  }

  for (const char* name : {"star", "bare", "band"}) {
    SCOPED_TRACE(name);
    QQuickItem* item = find(name);
    item->forceActiveFocus(Qt::TabFocusReason);
    EXPECT_TRUE(ringShows(item));
    QTest::keyClick(window_.get(), Qt::Key_Space);
    EXPECT_TRUE(ringShows(item)) << "after Space";
    // The ring is no element of the tree: the control's press reaches the control.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(item);
    ASSERT_TRUE(face);
    for (int i = 0; i < face->childCount(); ++i) {
      if (QAccessibleInterface* child = face->child(i)) {
        EXPECT_NE(child->object(), focusRingOf(item));
      }
    }
  }
}

TEST_F(DesignPressTest, AWaitingStepButtonKeepsItsLookAndTakesNoPress) {
  load(R"(
    StepButton { objectName: "step"; x: 20; y: 20; title: "Continue"; waitingTitle: "Connecting" }
  )");
  QQuickItem* step = find("step");
  QSignalSpy activated(step, SIGNAL(activated()));
  PressableLook* look = pressableLook(step);
  ASSERT_TRUE(look);
  EXPECT_EQ(look->cursor(), Qt::ArrowCursor);
  EXPECT_DOUBLE_EQ(step->opacity(), 1);
  EXPECT_FALSE(step->activeFocusOnTab());
  EXPECT_FALSE(look->takesPresses());
  QTest::mouseClick(window_.get(), Qt::LeftButton, {}, centre(step));
  EXPECT_EQ(activated.count(), 0) << "click";
  step->forceActiveFocus(Qt::TabFocusReason);
  QTest::keyClick(window_.get(), Qt::Key_Space);
  EXPECT_EQ(activated.count(), 0) << "space";
  QTest::keyClick(window_.get(), Qt::Key_Return);
  EXPECT_EQ(activated.count(), 0) << "return";
  QAccessible::queryAccessibleInterface(step)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(activated.count(), 0) << "press action";
  step->setProperty("waitingTitle", QVariant());
  EXPECT_EQ(look->cursor(), Qt::PointingHandCursor);
  EXPECT_TRUE(step->activeFocusOnTab());
  QTest::mouseClick(window_.get(), Qt::LeftButton, {}, centre(step));
  EXPECT_EQ(activated.count(), 1);
}

TEST_F(DesignPressTest, TabsShowTheHandKeepOneStopThatGoesWithTheChoiceAndCutLongTitles) {
  load(R"(
    SegmentedTabs {
      objectName: "tabs"; x: 20; y: 20; width: 240
      options: [{ value: "a", title: "Open", icon: "tray" },
                { value: "b", title: "Waiting on someone else for a long while", icon: "clock" }]
      selection: "a"
    }
  )");
  QQuickItem* tabs = find("tabs");
  auto tabItems = named(tabs, QStringLiteral("tab"));
  ASSERT_EQ(tabItems.size(), 2u);
  for (QQuickItem* tab : tabItems) {
    PressableLook* look = pressableLook(tab);
    ASSERT_TRUE(look);
    EXPECT_EQ(look->cursor(), Qt::PointingHandCursor);
    // The chosen tab is the bar's one stop, a page tab selected while chosen.
    EXPECT_EQ(tab->activeFocusOnTab(), tab->property("chosen").toBool());
    EXPECT_EQ(tab->property("spokenRole").toInt(), int(QAccessible::PageTab));
  }
  QQuickItem* second = tabItems[0]->property("chosen").toBool() ? tabItems[1] : tabItems[0];
  QQuickItem* title = named(second, QStringLiteral("tabTitle")).front();
  EXPECT_TRUE(title->property("truncated").toBool());
  EXPECT_LE(title->mapToItem(second, QPointF(title->width(), 0)).x(), second->width());
  // A click on the long tab chooses it and both symbols bounce.
  QQuickItem* symbol = named(second, QStringLiteral("tabSymbol")).front();
  QTest::mouseClick(window_.get(), Qt::LeftButton, {}, centre(second));
  EXPECT_EQ(tabs->property("selection").toString(), QStringLiteral("b"));
  QTRY_VERIFY(symbol->scale() > 1.01);
  // Tab focus on the bar goes to the chosen tab and the track draws its ring; Left steps back,
  // the focus going with the choice and the ring staying.
  tabs->forceActiveFocus(Qt::TabFocusReason);
  EXPECT_EQ(window_->activeFocusItem(), second);
  QQuickItem* ring = focusRingOf(tabs);
  ASSERT_TRUE(ring);
  EXPECT_TRUE(ring->isVisible());
  QTest::keyClick(window_.get(), Qt::Key_Left);
  EXPECT_EQ(tabs->property("selection").toString(), QStringLiteral("a"));
  QQuickItem* first = second == tabItems[0] ? tabItems[1] : tabItems[0];
  EXPECT_EQ(window_->activeFocusItem(), first);
  EXPECT_TRUE(first->activeFocusOnTab());
  EXPECT_FALSE(second->activeFocusOnTab());
  EXPECT_TRUE(ring->isVisible());
}

// A choice whose selection matches no option is still one Tab stop, and Left and Right are not
// taken there: they go on to the items behind it, and the choice stays as it was.
TEST_F(DesignPressTest, AChoiceMatchingNoOptionIsOneStopAndPassesTheArrowsOn) {
  struct Case {
    const char* name;
    const char* value;  // the property that holds the choice
    QByteArray choice;
  };
  const Case cases[] = {
      {"icon choice", "selection", R"(IconChoice {
         objectName: "choice"; spokenName: "When a reminder comes"; selection: "loud"
         options: [{ value: "silent", title: "Silent", systemImage: "bell.slash" },
                   { value: "sound", title: "Sound", systemImage: "speaker.wave.2" }]
       })"},
      {"tabs", "selection", R"(SegmentedTabs {
         objectName: "choice"; width: 240; spokenName: "Loops"; selection: "later"
         options: [{ value: "a", title: "Open" }, { value: "b", title: "Waiting" }]
       })"},
      {"priority picker", "priority", R"(PriorityPicker { objectName: "choice"; width: 360; name: "Rosa"; priority: "unknown" })"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load(R"(
      Column {
        id: behind
        objectName: "behind"
        property var passed: []
        x: 20; y: 20; width: 400; spacing: 8
        Keys.onPressed: event => { behind.passed = behind.passed.concat([event.key]) }
        VornButton { objectName: "before"; title: "Before" }
        )" + c.choice + R"(
        VornButton { objectName: "after"; title: "After" }
      }
    )");
    QQuickItem* choice = find("choice");
    QQuickItem* before = find("before");
    QQuickItem* after = find("after");
    const QVariant selection = choice->property(c.value);
    before->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(window_.get(), Qt::Key_Tab);
    QQuickItem* stop = window_->activeFocusItem();
    ASSERT_TRUE(stop && choice->isAncestorOf(stop)) << "Tab from the button before goes into the choice";
    const auto rings = named(choice, QString());
    EXPECT_TRUE(std::any_of(rings.begin(), rings.end(), [](QQuickItem* i) {
      return QByteArray(i->metaObject()->className()).startsWith("FocusRing") && ringShows(i->parentItem());
    })) << "the stop draws its ring";
    QTest::keyClick(window_.get(), Qt::Key_Tab);
    EXPECT_EQ(window_->activeFocusItem(), after) << "one Tab leaves it";
    QTest::keyClick(window_.get(), Qt::Key_Backtab);
    EXPECT_EQ(window_->activeFocusItem(), stop) << "Shift+Tab comes back to the same stop";
    QTest::keyClick(window_.get(), Qt::Key_Backtab);
    EXPECT_EQ(window_->activeFocusItem(), before) << "one Shift+Tab leaves it";

    stop->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(window_.get(), Qt::Key_Left);
    QTest::keyClick(window_.get(), Qt::Key_Right);
    const QVariantList passed = find("behind")->property("passed").toList();
    EXPECT_EQ(passed, (QVariantList{int(Qt::Key_Left), int(Qt::Key_Right)})) << "the arrows reach the items behind";
    EXPECT_EQ(choice->property(c.value), selection);
    EXPECT_EQ(window_->activeFocusItem(), stop);
  }
}

TEST_F(DesignPressTest, KitMeasuresAsDrawn) {
  load(R"(
    Column {
      x: 0; y: 0; width: 400
      SwitchRow { objectName: "switchRow"; width: 400; title: "Morning digest" }
      FormNote { objectName: "note"; text: "Couldn't load"; actionTitle: "Try again"; offersAction: true }
      StatusLine { objectName: "status"; width: 160; mood: "thinking"
                   text: "Reading the whole conversation with Ana, every message of it" }
    }
    VornSheet { objectName: "sheet"; x: 0; y: 120; width: 420; height: 200; backTitle: "Contacts"; offersBack: true
                title: "Ana" }
  )");
  QQuickItem* row = find("switchRow");
  auto tracks = named(row, QStringLiteral("switchTrack"));
  ASSERT_EQ(tracks.size(), 1u);
  EXPECT_NEAR(tracks[0]->mapToItem(row, QPointF(tracks[0]->width(), 0)).x(), row->width(), 0.5);

  QQuickItem* note = find("note");
  QQuickItem* action = find("noteAction");
  EXPECT_DOUBLE_EQ(action->height(), 28);
  EXPECT_LT(note->height(), 28);  // the action reaches past the text: the note is as tall as its line

  QQuickItem* status = find("status");
  QQuickItem* text = find("statusText");
  EXPECT_TRUE(text->property("truncated").toBool());
  EXPECT_LE(text->mapToItem(status, QPointF(text->width(), 0)).x(), status->width());
  QQuickItem* mark = find("statusMark");
  EXPECT_TRUE(QByteArray(mark->metaObject()->className()).startsWith("VornMark"));
  EXPECT_DOUBLE_EQ(mark->width(), 16);

  QQuickItem* sheet = find("sheet");
  QQuickItem* back = find("sheetBack");
  EXPECT_TRUE(back->isVisible());
  EXPECT_DOUBLE_EQ(back->mapToItem(sheet, QPointF(0, 0)).x(), 20 - 10);
}

TEST_F(DesignPressTest, TextTheCallerSetsIsNoEdit) {
  load(R"(
    VornTextField { objectName: "notes"; x: 20; y: 20; width: 300; label: "Notes"; multiline: true }
  )");
  QQuickItem* notes = find("notes");
  QSignalSpy edited(notes, SIGNAL(edited(QString)));
  notes->setProperty("text", QStringLiteral("From the caller"));
  EXPECT_EQ(edited.count(), 0);
  QTest::mouseClick(window_.get(), Qt::LeftButton, {}, centre(notes));
  QTest::keyClick(window_.get(), Qt::Key_End, Qt::ControlModifier);
  QTest::keyClick(window_.get(), Qt::Key_A);
  ASSERT_EQ(edited.count(), 1);
  EXPECT_EQ(edited.at(0).at(0).toString(), QStringLiteral("From the callera"));
}

TEST_F(DesignPressTest, VoiceAndBubbleLinesTakeTheirRoomOnTopOfTheFace) {
  load(R"(
    Column {
      VoiceText { objectName: "voice"; size: "large"; width: 300; text: "One\nTwo" }
      Bubble { objectName: "bubble"; width: 400; text: "One\nTwo"; from: "theirs" }
    }
  )");
  QFont large = kit_.tokens.voiceFont(QStringLiteral("large"));
  double expected = QFontMetricsF(large).lineSpacing() + 4.18;
  EXPECT_NEAR(find("voice")->property("lineHeight").toDouble(), expected, 1e-6);
  EXPECT_GT(expected, 28);  // about 31 between lines at the large size
  QQuickItem* bubble = find("bubble");
  QQuickItem* edit = nullptr;
  for (QQuickItem* i : named(bubble, QString()))
    if (i->inherits("QQuickTextEdit")) edit = i;
  ASSERT_TRUE(edit);
  QTextDocument* document = edit->property("textDocument").value<QQuickTextDocument*>()->textDocument();
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    EXPECT_EQ(block.blockFormat().lineHeightType(), QTextBlockFormat::LineDistanceHeight);
    EXPECT_DOUBLE_EQ(block.blockFormat().lineHeight(), 2);
  }
}

}  // namespace
}  // namespace vorn::ui::testing
