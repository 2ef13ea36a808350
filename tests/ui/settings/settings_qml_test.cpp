// The settings views under keys and the pointer, offscreen, over the sample service: the tabs'
// arrow keys, the owner's name committed once by Return and blur, the rename editor taking the
// first Escape, Ctrl+Return sending feedback once, and the row controls' hover colour.

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlListReference>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "design/type_scale.h"
#include "ui/design/control_looks.h"
#include "ui/design/design_context.h"
#include "ui/design/design_environment.h"
#include "ui/settings/settings_test_root.h"
#include "ui/support/kit_press.h"
#include "ui/support/window_rest.h"
#include "vorn_qml_plugins.h"

namespace vorn::ui {
namespace {

using vorn::ui::testing::waitForRest;

using namespace std::chrono_literals;

// Builds a small window around a QML snippet for each test, drives it with keys, pointer events or
// calls on the view models, and reads the outcome from QML properties, the sample stores and the
// counted requests. A test normally takes a view model from root, passes it to open() as the
// window's view, acts, and lets turn() bring the window and root's clock to rest before it looks.
// Checks on a transition leave turn() out, because they must see its first moments. find(),
// visible(), click() and turn() go through window, so open() has to come before them.
class SettingsQmlTest : public ::testing::Test {
 protected:
  // Puts body inside an Item that fills the window, so a snippet can name the view model as
  // root.view. Text after the snippet's first object also lands in that Item: a test can declare a
  // property there, bind to it as parent.reduce, and set it later from C++ through the content
  // item's first child.
  void open(const char* body, const QVariantMap& properties) {
    root.load();
    // Modules are looked up in the resource tree under this path, which is where the engine can
    // find imports such as Vorn.Settings.
    engine.addImportPath(QStringLiteral(":/qt/qml"));
    QQmlComponent component(&engine);
    // The first piece is a QByteArray so that + joins the text; two plain literals with a pointer
    // between them could not be added. The made-up file URL gives the component a base address and
    // names it in error messages.
    component.setData(QByteArray(R"(
      import QtQuick
      import Vorn.Design
      import Vorn.Settings
      Window {
        id: root
        required property QtObject view
        width: 600; height: 700; visible: true
        Item {
          anchors.fill: parent
          DesignEnvironment.escapeStack: stack
          EscapeStack { id: stack; objectName: "stack" }
          )") + body + R"(
        }
      })",
                      QUrl(QStringLiteral("file:///settings_test.qml")));
    // view is a required property, so it has to be given at creation; setting it afterwards would
    // be too late and creation would fail. On a second open() in one test the new window is built
    // first, and reset() then destroys the old one along with all items found in it.
    object.reset(component.createWithInitialProperties(properties));
    ASSERT_TRUE(object) << component.errorString().toStdString();
    window = qobject_cast<QQuickWindow*>(object.get());
    ASSERT_TRUE(window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // Each window has its own escape stack, so the pointer is looked up again on each open(). It
    // belongs to the object tree and ends with it.
    stack = window->findChild<EscapeStackHandle*>(QStringLiteral("stack"));
    // A test starts from a settled window, with root's clock already one second further on. Tests
    // that count seconds have to allow for that.
    turn();
  }
  // Takes the window down while the engine, the page object and root are all still there for its
  // bindings to use.
  void TearDown() override { object.reset(); }
  // Links a second number beside the sample's one (it offers "Unlink…"); its id.
  QString addSecondNumber() {
    // This is a copy: the list is changed here and then put back whole, so the store sees one
    // assignment instead of an edit made behind its back.
    auto numbers = root.stores.accounts->numbers.get();
    // A fatal assertion needs a function that returns void, so an empty list is reported here and
    // the function then leaves with an empty id.
    EXPECT_FALSE(numbers.empty());
    if (numbers.empty()) return {};
    // Starting from a copy of the first number keeps every field filled in as the sample has it.
    // Only the id, which must differ, and the default mark, which stays with the first number, are
    // changed.
    api::WhatsAppAccount other = numbers.front();
    other.id = "wa-second";
    other.isDefault = false;
    numbers.push_back(other);
    root.stores.accounts->numbers = numbers;
    turn();
    return QString::fromStdString(other.id);
  }

  // Searches by object name along QObject ownership, hidden items included, and gives null when
  // nothing matches. Items that are only placed under another visually may not be reached this
  // way, which is why some tests walk childItems() themselves.
  QQuickItem* find(const char* name) { return window->findChild<QQuickItem*>(QString::fromUtf8(name)); }
  // Finds the first shown item of a QML type, depth first in child order, that also meets the
  // extra condition if one is given. The class name is compared by its start because the engine
  // adds a suffix to QML types, as in GeneralSettings_QMLTYPE_12; a longer type name with the same
  // start would match too.
  QQuickItem* visible(const char* type, const std::function<bool(QQuickItem*)>& also = {}) {
    std::function<QQuickItem*(QQuickItem*)> walk = [&](QQuickItem* item) -> QQuickItem* {
      // A hidden item ends the search of its whole branch, so a section that has faded out is not
      // found even if its view still exists.
      if (!item->isVisible()) return nullptr;
      if (QByteArray(item->metaObject()->className()).startsWith(type) && (!also || also(item))) return item;
      for (QQuickItem* child : item->childItems()) {
        if (auto* found = walk(child)) return found;
      }
      return nullptr;
    };
    return walk(window->contentItem());
  }
  // Mouse events take whole window coordinates, so the middle is mapped to the scene and rounded;
  // a 30 by 28 item at 100, 50 gives 115, 64.
  QPoint centre(QQuickItem* item) { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint(); }
  void click(QQuickItem* item) { QTest::mouseClick(window, Qt::LeftButton, {}, centre(item)); }
  // Lets the window come to rest, then moves root's clock on by one second between two settles, so
  // that work due within that second is done and its effects are drawn before the test goes on.
  // Don't call it between starting a transition and checking its first frame: the wait would let
  // the transition run out.
  void turn() {
    EXPECT_TRUE(waitForRest(*window));
    root.settle();
    root.clock.advance(1s);
    root.settle();
    EXPECT_TRUE(waitForRest(*window));
  }

  // The order of these members matters, since they are destroyed from the last to the first: the
  // window goes before the engine that runs it, and both go before the page object and the stores
  // and clock in root.
  testing::SettingsTestRoot root;
  // Handed to the calls that make view models, and also used as the required view by snippets that
  // need no view model of their own.
  QObject page;
  QQmlEngine engine;
  std::unique_ptr<QObject> object;
  // Points into object and doesn't own anything. After object.reset() it must not be used until
  // open() has set it again.
  QQuickWindow* window = nullptr;
  EscapeStackHandle* stack = nullptr;
};

// Two steps to the right go from general through notifications to connections. The focus is set
// once, so the second key also shows that the tab row keeps it when the section changes.
TEST_F(SettingsQmlTest, ArrowKeysStepTheTabs) {
  auto* settings = root.entry.settingsFor(&page, QStringLiteral("general"));
  open("SettingsView { anchors.fill: parent; settings: root.view }", {{QStringLiteral("view"), QVariant::fromValue(settings)}});
  auto* tabs = find("tabs");
  ASSERT_TRUE(tabs);
  // Keys sent to the window go to the item with the active focus, so without this the arrows would
  // not reach the tabs.
  tabs->forceActiveFocus();
  QTest::keyClick(window, Qt::Key_Right);
  turn();
  EXPECT_EQ(settings->tab(), QStringLiteral("notifications"));
  QTest::keyClick(window, Qt::Key_Right);
  turn();
  EXPECT_EQ(settings->tab(), QStringLiteral("connections"));
  EXPECT_TRUE(find("connections")->isVisible());
}

// Looks at both sections straight after the change and again when the fade is over. A section's
// present property says whether it is still kept, which outlasts its being the chosen tab.
TEST_F(SettingsQmlTest, ATabChangeCrossFadesTheSections) {
  auto* settings = root.entry.settingsFor(&page, QStringLiteral("general"));
  open("SettingsView { anchors.fill: parent; settings: root.view }", {{QStringLiteral("view"), QVariant::fromValue(settings)}});
  auto* general = find("general");
  auto* notifications = find("notifications");
  ASSERT_TRUE(general && notifications);
  ASSERT_TRUE(general->property("present").toBool());
  ASSERT_FALSE(notifications->property("present").toBool());
  // The address is kept so that the check below can tell the old view fading out from a fresh one
  // built just for the fade.
  QObject* generalView = qvariant_cast<QObject*>(general->property("item"));
  ASSERT_TRUE(generalView);
  // No turn() follows: the next checks need the moment when both sections are present.
  settings->setTab(QStringLiteral("notifications"));
  EXPECT_TRUE(general->property("present").toBool()) << "the old section stays while it fades out";
  EXPECT_EQ(qvariant_cast<QObject*>(general->property("item")), generalView) << "the same view, not a new one";
  EXPECT_TRUE(notifications->property("present").toBool()) << "the new one fades in over it";
  EXPECT_EQ(general->implicitHeight(), 0) << "only the shown one takes room";
  // The fade runs in real time and not on root's clock, so the test waits for it with the event
  // loop running, for 5 seconds at most, and goes on as soon as the condition holds.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !general->property("present").toBool(); }, 5000));
  EXPECT_TRUE(notifications->property("present").toBool());
  EXPECT_TRUE(visible("NotificationSettings"));
  EXPECT_FALSE(visible("GeneralSettings"));
}

// Opens at the fixture's height of 700 and then tries one height well above it and one well below,
// so that the same page is first shorter and then taller than the room it is given.
TEST_F(SettingsQmlTest, TheAccountLinesSitAtTheFootOfAShortPageAndFollowATallOne) {
  auto* settings = root.entry.settingsFor(&page, QStringLiteral("general"));
  open("SettingsView { anchors.fill: parent; settings: root.view }", {{QStringLiteral("view"), QVariant::fromValue(settings)}});
  auto* section = visible("GeneralSettings");
  ASSERT_TRUE(section);
  auto* lines = find("accountLines");
  auto* space = find("pinSpace");
  ASSERT_TRUE(lines && space);
  // Measured in scene coordinates, which can be compared with the window's height however deep the
  // item sits and however far its content is scrolled.
  const auto bottomOf = [](QQuickItem* item) { return item->mapToScene(QPointF(0, item->height())).y(); };
  // Short: the lines end 20 points above the sheet's bottom edge (the scrolling content's inset).
  window->setHeight(1100);
  turn();
  EXPECT_GT(space->height(), 0);
  // At a height of 1100 the lines should end at 1080, give or take a point.
  EXPECT_NEAR(bottomOf(lines), window->height() - 20, 1);
  // With the space taking up the slack, the section is exactly as high as its room, so a short
  // page has nothing to scroll.
  EXPECT_NEAR(section->height(), section->property("room").toDouble(), 0.5);

  // Tall: nothing is pushed, the lines follow the content and scroll with it.
  window->setHeight(420);
  turn();
  EXPECT_EQ(space->height(), 0);
  EXPECT_GT(section->height(), section->property("room").toDouble());
  // The end of the lines lies below the window's edge, past 420, which shows that they went along
  // with the content and were not pinned.
  EXPECT_GT(bottomOf(lines), window->height());
}

// "Last read …" changes its wording on the panel's minute, and holds still while the panel is hidden.
TEST_F(SettingsQmlTest, TheLastReadLineTicksOnTheMinuteAndNotWhileHidden) {
  // Reads the second from root's own wall clock. The advance below uses it to land on second 20:
  // from 45 it adds (80 - 45) % 60 = 35 and ends at 80, second 20 of the next minute; from 10 it
  // adds 70 % 60 = 10. Counting from 80 and not from 20 keeps the difference positive.
  const auto secondOfMinute = [&] {
    return std::chrono::duration_cast<std::chrono::seconds>(root.clock.wallNow().time_since_epoch()).count() % 60;
  };
  // Shown 20 s into a minute, so that the next minute comes well before 60 s have passed.
  root.clock.advance(std::chrono::seconds((80 - secondOfMinute()) % 60));
  auto* settings = root.entry.settingsFor(&page, QStringLiteral("general"));
  // The view sits inside a holder with its own onScreen switch, so the test can hide the panel as
  // far as the design environment is concerned while the window itself stays exposed.
  open(R"(Item {
            id: holder
            objectName: "holder"
            anchors.fill: parent
            property bool onScreen: true
            DesignEnvironment.onScreen: holder.onScreen
            MinuteClock { item: holder }
            SettingsView { anchors.fill: parent; settings: root.view }
          })",
       {{QStringLiteral("view"), QVariant::fromValue(settings)}});
  auto* line = find("lastRead");
  ASSERT_TRUE(line);
  const auto text = [&] { return line->property("text").toString(); };
  const QString first = text();
  ASSERT_TRUE(first.startsWith(QStringLiteral("Last read "))) << first.toStdString();
  // Opening moved the clock on a little from second 20. There must still be time left in this
  // minute, or the step to second 59 below would prove nothing.
  ASSERT_LT(secondOfMinute(), 50);

  // From second 21, for example, this adds 38 and stops at 59, still within the minute. The 2
  // seconds after it lead to second 1 of the next one, so the two checks stand on either side of
  // the change.
  root.clock.advance(std::chrono::seconds(59 - secondOfMinute()));
  root.settle();
  EXPECT_EQ(text(), first) << "the same minute";
  root.clock.advance(2s);
  root.settle();
  const QString next = text();
  EXPECT_NE(next, first) << "a new minute, a new wording";

  auto* holder = find("holder");
  ASSERT_TRUE(holder);
  // Hidden first and only then moved on five minutes: a line that still ticked would have changed
  // its wording by the next check.
  holder->setProperty("onScreen", false);
  root.settle();
  root.clock.advance(std::chrono::minutes(5));
  root.settle();
  EXPECT_EQ(text(), next) << "hidden, it holds still";
  // The clock is not moved after this, so the new wording has to come from being shown again and
  // not from a later tick.
  holder->setProperty("onScreen", true);
  root.settle();
  EXPECT_NE(text(), next) << "shown again, the wording of now";
}

// A service row cuts its line to the room before the chevron, which stands 16 points in from the
// trailing edge in semibold; a disabled row has no chevron and gives its line that room.
TEST_F(SettingsQmlTest, AServiceRowCutsItsLineBeforeItsChevron) {
  for (const bool enabled : {true, false}) {
    // The pieces join into a temporary QByteArray that turns into the const char* open() takes; it
    // lives until the call is over. The row reads nothing from view, so the plain page object
    // fills the required property.
    open(QByteArray(R"(AddServiceRow {
            objectName: "serviceRow"
            x: 20; y: 20; width: 320
            enabled: )") + (enabled ? "true" : "false") + R"(
            mark: "GoogleLogo"
            title: "Google"
            line: "Calendars, mail and contacts of every account this computer has ever signed in to"
          })",
         {{QStringLiteral("view"), QVariant::fromValue(&page)}});
    auto* row = find("serviceRow");
    auto* line = find("serviceLine");
    auto* chevron = find("serviceChevron");
    ASSERT_TRUE(row && line && chevron);
    // Right edges are taken in the row's own coordinates, so the row's place at 20, 20 in the
    // window doesn't enter into the numbers.
    const auto rightOf = [&](QQuickItem* item) { return item->mapToItem(row, QPointF(item->width(), 0)).x(); };
    // The text is far longer than 320 points on purpose. It has to be cut, and the line count
    // below shows that it was not wrapped instead.
    EXPECT_TRUE(line->property("truncated").toBool()) << "enabled " << enabled;
    EXPECT_EQ(line->property("lineCount").toInt(), 1);
    if (enabled) {
      ASSERT_TRUE(chevron->isVisible());
      // In a row 320 wide, the chevron ends at 304.
      EXPECT_NEAR(row->width() - rightOf(chevron), 16, 0.5);
      EXPECT_EQ(chevron->property("weight").toString(), QStringLiteral("semibold"));
      // The line stops at least 8 points before the chevron's left edge; the half point allows for
      // fractional text widths.
      EXPECT_LE(rightOf(line), chevron->mapToItem(row, QPointF(0, 0)).x() - 8 + 0.5);
    } else {
      EXPECT_FALSE(chevron->isVisible());
      // Without the chevron the line runs on to 320 - 10 - 8 = 302, which is close to where the
      // chevron itself would have ended.
      EXPECT_NEAR(rightOf(line), row->width() - 10 - 8, 0.5);
    }
    // The window of the enabled row goes before the next round opens its own; open() alone would
    // keep both alive for a moment.
    object.reset();
  }
}

// The foot of the general page as drawn: "Signed in as …" and "Sign out" both in the caption
// font, the sign-out row's parts 4 pt apart, and the update check's "arrow.clockwise" at 10 pt
// semibold in its 20 pt round button.
TEST_F(SettingsQmlTest, TheAccountLinesSetTheirWordsAndSymbolAsDrawn) {
  auto* settings = root.entry.settingsFor(&page, QStringLiteral("general"));
  open(R"(SettingsView { anchors.fill: parent; settings: root.view })", {{QStringLiteral("view"), QVariant::fromValue(settings)}});
  ASSERT_TRUE(waitForRest(*window));
  auto* signOut = find("signOut");
  // The symbol goes by checkUpdates and the round button around it by checkButton. The font size
  // and weight are read from the first, the 20 points from the second.
  auto* symbol = find("checkUpdates");
  auto* check = find("checkButton");
  ASSERT_TRUE(signOut && symbol && check);
  ASSERT_TRUE(signOut->isVisible()) << "the sample is signed in";
  const QFont caption = toQFont(design::VornFont::caption);
  // The words have no object name to look for, so they are found by their text among the shown
  // items inside the button.
  QQuickItem* title = nullptr;
  for (QQuickItem* item : signOut->findChildren<QQuickItem*>())
    if (item->isVisible() && item->property("text").toString() == QStringLiteral("Sign out")) title = item;
  ASSERT_TRUE(title);
  EXPECT_EQ(title->property("font").value<QFont>(), caption) << "\"Sign out\" in the caption font";
  // The "Signed in as" text is taken to be the first child of the row that holds the button. A new
  // item placed in front of it would break the checks that follow.
  QQuickItem* row = signOut->parentItem();
  QQuickItem* signedIn = row->childItems().front();
  EXPECT_TRUE(signedIn->property("text").toString().startsWith(QStringLiteral("Signed in as ")));
  EXPECT_EQ(signedIn->property("font").value<QFont>(), caption);
  // Both items are children of the same row, so their x values can be set against each other
  // directly: the gap runs from the text's right edge to the button's left edge.
  EXPECT_NEAR(signOut->x() - (signedIn->x() + signedIn->width()), 4, 0.5);
  EXPECT_EQ(symbol->property("name").toString(), QStringLiteral("arrow.clockwise"));
  EXPECT_DOUBLE_EQ(symbol->property("size").toDouble(), 10);
  EXPECT_EQ(symbol->property("weight").toString(), QStringLiteral("semibold"));
  EXPECT_DOUBLE_EQ(check->width(), 20);
  EXPECT_DOUBLE_EQ(check->height(), 20);
}

// Follows one update check from the Space that starts it, through going off screen and back, to
// its end on root's clock.
TEST_F(SettingsQmlTest, TheUpdateCheckTurnsItsSymbolOnlyWhileItRunsOnScreen) {
  auto* settings = root.entry.settingsFor(&page, QStringLiteral("general"));
  // onScreen is declared after the view and so belongs to the surrounding Item, where the binding
  // reads it as parent.onScreen and the test sets it below.
  open(R"(SettingsView {
            id: view
            anchors.fill: parent
            settings: root.view
            DesignEnvironment.onScreen: parent.onScreen
          }
          property bool onScreen: true)",
       {{QStringLiteral("view"), QVariant::fromValue(settings)}});
  auto* section = visible("GeneralSettings");
  ASSERT_TRUE(section);
  auto* general = qvariant_cast<QObject*>(section->property("general"));
  auto* spinning = find("checkSpinning");
  ASSERT_TRUE(general && spinning);
  EXPECT_FALSE(spinning->property("active").toBool());
  // The check is a kit button: the hand, a Tab stop with its ring, its name; Space starts it.
  auto* check = find("checkButton");
  ASSERT_TRUE(check);
  // A fatal failure in the helper would return from the helper only; this wrapper ends the test as
  // well. The Space sent further down reaches the button only if the button still has the focus
  // after this.
  ASSERT_NO_FATAL_FAILURE(testing::expectFocusStop(check));
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(check);
  ASSERT_TRUE(face);
  EXPECT_EQ(face->text(QAccessible::Name), general->property("texts").toMap().value(QStringLiteral("checkTooltip")).toString());
  // Two empty strings would pass the comparison above, so the name must also have some text in it.
  EXPECT_FALSE(face->text(QAccessible::Name).isEmpty());
  QTest::keyClick(window, Qt::Key_Space);
  // Read right after the key, without turn(), so that none of the 12 seconds the check may take
  // has passed on root's clock.
  ASSERT_TRUE(spinning->property("active").toBool());
  ASSERT_TRUE(qvariant_cast<QQuickItem*>(spinning->property("item")));
  // The spinner's Loader turns with the symbol it holds.
  EXPECT_TRUE(QTest::qWaitFor([&] { return spinning->rotation() > 0; }, 5000)) << "it turns";

  // Off screen it stands still; back on screen during the check it turns again, from upright.
  window->contentItem()->childItems().front()->setProperty("onScreen", false);
  // The spinner is switched off altogether while off screen, not just paused. When it comes back
  // its item is made anew, which is why it starts upright.
  EXPECT_FALSE(spinning->property("active").toBool());
  window->contentItem()->childItems().front()->setProperty("onScreen", true);
  ASSERT_TRUE(spinning->property("active").toBool());

  // The check ends (the 12 s fallback): the turning copy goes, the still symbol is upright.
  root.clock.advance(12s);
  root.settle();
  EXPECT_FALSE(spinning->property("active").toBool());
  EXPECT_TRUE(find("checkUpdates")->isVisible());
  // The still symbol is an item of its own beside the turning copy, so it has no angle left over
  // from the spin.
  EXPECT_EQ(find("checkUpdates")->rotation(), 0);
}

// Sign out swaps the row for the confirmation strip in one place on the snappy preset: the
// strip grows from 98 % as it fades in (only fades under reduce motion) while the row fades
// out over it; cancel swaps them back the same way.
class SignOutSwapTest : public SettingsQmlTest, public ::testing::WithParamInterface<bool> {};

// Runs once with full and once with reduced motion. The checks are the same for both: either way
// the two parts fade, and the room passes from one to the other at once.
TEST_P(SignOutSwapTest, TheSignOutRowAndItsStripCrossFade) {
  const bool reduce = GetParam();
  auto* settings = root.entry.settingsFor(&page, QStringLiteral("general"));
  open(R"(SettingsView {
            anchors.fill: parent
            settings: root.view
            DesignEnvironment.reduceMotionOverride: parent.reduce
          }
          property bool reduce: false)",
       {{QStringLiteral("view"), QVariant::fromValue(settings)}});
  // Set after opening and before the first swap, so both directions of the swap run under the
  // chosen setting.
  window->contentItem()->childItems().front()->setProperty("reduce", reduce);
  auto* section = visible("GeneralSettings");
  ASSERT_TRUE(section);
  auto* general = qvariant_cast<QObject*>(section->property("general"));
  auto* swap = find("signOutSwap");
  auto* row = find("signOutRow");
  ASSERT_TRUE(general && swap && row);
  // Both names are searched for below their own part and not from the window, so that another
  // transition or page elsewhere in the view can't be picked up by mistake.
  auto* strip = swap->findChild<QQuickItem*>(QStringLiteral("transitionContent"));
  auto* rowContent = row->findChild<QQuickItem*>(QStringLiteral("pageContent"));
  ASSERT_TRUE(strip && rowContent);
  ASSERT_FALSE(strip->isVisible());
  ASSERT_TRUE(rowContent->isVisible());
  EXPECT_EQ(rowContent->opacity(), 1) << "the row it starts with does not fade in";
  EXPECT_EQ(swap->height(), 0) << "the strip takes no room while it is away";

  // The view model is known here only as a QObject, so its method is called by name. It lives in
  // this thread, so the call has finished when it returns and the checks below see the swap at its
  // very start.
  QMetaObject::invokeMethod(general, "askToSignOut");
  ASSERT_TRUE(general->property("signOutConfirming").toBool());
  EXPECT_TRUE(strip->isVisible());
  EXPECT_LT(strip->opacity(), 1) << "the strip fades in";
  EXPECT_TRUE(rowContent->isVisible()) << "the row stays while it fades out";
  // The heights change hands immediately while the opacities are still on their way; otherwise the
  // page would have to make room for both parts during the fade.
  EXPECT_EQ(row->implicitHeight(), 0) << "only the strip takes room";
  EXPECT_GT(swap->height(), 0);
  // Both ends are waited for together: the strip fully in and the row fully out.
  EXPECT_TRUE(QTest::qWaitFor([&] { return strip->opacity() == 1 && !rowContent->isVisible(); }, 5000));

  QMetaObject::invokeMethod(general, "cancelSignOut");
  ASSERT_FALSE(general->property("signOutConfirming").toBool());
  // Cancelling has to be seen from its first moment too, so again nothing is allowed to settle
  // between the call and these checks.
  EXPECT_TRUE(strip->isVisible()) << "the strip stays while it leaves";
  EXPECT_TRUE(rowContent->isVisible());
  EXPECT_LT(rowContent->opacity(), 1) << "the row fades back in";
  EXPECT_TRUE(QTest::qWaitFor([&] { return !strip->isVisible() && rowContent->opacity() == 1; }, 5000));
  EXPECT_EQ(swap->height(), 0);
}

// Makes two runs of the test above, false and true, which appear in the results with the endings
// Full and Reduced.
INSTANTIATE_TEST_SUITE_P(Motion, SignOutSwapTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& motion) { return motion.param ? "Reduced" : "Full"; });

// Counts the requests around the two ways of committing: Return must send exactly one, and the
// blur that follows must not send the same name again.
TEST_F(SettingsQmlTest, ReturnAndBlurCommitTheOwnerNameOnce) {
  auto* settings = root.entry.settingsFor(&page, QStringLiteral("general"));
  open("SettingsView { anchors.fill: parent; settings: root.view }", {{QStringLiteral("view"), QVariant::fromValue(settings)}});
  auto* edit = find("editName");
  ASSERT_TRUE(edit);
  click(edit);
  turn();
  auto* field = visible("VornTextField");
  ASSERT_TRUE(field);
  click(field);
  turn();
  // The click puts the cursor somewhere in the middle of the name; End makes sure that " Jr" is
  // added after its last letter.
  QTest::keyClick(window, Qt::Key_End);
  for (char c : std::string(" Jr")) QTest::keyClick(window, c);
  // Taken just before Return and compared by difference, so that requests made while loading don't
  // matter.
  const int before = root.client.count("PUT /profile");
  QTest::keyClick(window, Qt::Key_Return);
  turn();
  EXPECT_EQ(root.client.count("PUT /profile"), before + 1);
  EXPECT_EQ(root.stores.settings->ownerName(), "Alex Morgan Jr");
  click(find("tabs"));  // the focus goes elsewhere: nothing more is sent
  turn();
  EXPECT_EQ(root.client.count("PUT /profile"), before + 1);
}

// Opens the editor on the first number, then sends two Escapes straight to the window's stack: the
// first closes the editor, the second finds nothing there to take it.
TEST_F(SettingsQmlTest, EscapeClosesTheRenameEditorFirst) {
  root.load();
  auto* settings = root.entry.settingsFor(&page, QStringLiteral("connections"));
  open("SettingsView { anchors.fill: parent; settings: root.view }", {{QStringLiteral("view"), QVariant::fromValue(settings)}});
  auto* section = visible("ConnectionsSettings");
  ASSERT_TRUE(section);
  auto* connections = qvariant_cast<QObject*>(section->property("connections"));
  ASSERT_TRUE(connections);
  const auto first = QString::fromStdString(root.stores.accounts->firstNumberID());
  // This goes directly to what the menu's rename item does, so the test needs no open popup, which
  // could take an Escape of its own.
  QMetaObject::invokeMethod(connections, "numberMenu", Q_ARG(QString, first), Q_ARG(QString, QStringLiteral("rename")));
  turn();
  auto* field = visible("VornTextField");
  ASSERT_TRUE(field) << "the rename editor is open";
  click(field);
  turn();
  ASSERT_TRUE(stack);
  // The result says whether something on the stack took the Escape. True here means the editor
  // did, and the false further down means the key would be left for whatever lies outside the
  // settings view.
  EXPECT_TRUE(stack->handle()) << "the editor takes the first Escape";
  turn();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !visible("VornTextField"); }, 5000)) << "it leaves with its transition";
  EXPECT_FALSE(stack->handle()) << "the next one goes on to the layer";
}

// Tries the shortcut first with an empty field and then with text, so that one count shows both
// that nothing is sent too early and that the text is sent once.
TEST_F(SettingsQmlTest, CtrlReturnSendsFeedbackOnce) {
  auto* feedback = root.openFeedback(&page);
  open("FeedbackSheet { feedback: root.view }", {{QStringLiteral("view"), QVariant::fromValue(feedback)}});
  auto* field = find("feedbackField");
  ASSERT_TRUE(field);
  click(field);
  turn();
  const int before = root.client.count("POST /feedback");
  QTest::keyClick(window, Qt::Key_Return, Qt::ControlModifier);
  turn();
  EXPECT_EQ(root.client.count("POST /feedback"), before) << "nothing to send yet";
  for (char c : std::string("Slow")) QTest::keyClick(window, c);
  QTest::keyClick(window, Qt::Key_Return, Qt::ControlModifier);
  turn();
  EXPECT_EQ(root.client.count("POST /feedback"), before + 1);
  // Sending also closes the sheet: no layer is left in the navigator.
  EXPECT_TRUE(root.stores.navigator->layers.get().empty());
}

// A learned rule's confirmation strip takes room only while shown and leaves with its
// transition: cancelled, it stays on screen while it fades out.
TEST_F(SettingsQmlTest, TheForgetStripLeavesWithItsTransition) {
  auto* settings = root.entry.settingsFor(&page, QStringLiteral("general"));
  open("SettingsView { anchors.fill: parent; settings: root.view }", {{QStringLiteral("view"), QVariant::fromValue(settings)}});
  auto* section = visible("GeneralSettings");
  ASSERT_TRUE(section);
  auto* general = qvariant_cast<QObject*>(section->property("general"));
  // A copy of the list, so the first rule's id can still be read whatever the store does later.
  const auto rules = root.stores.learned->rules.get();
  ASSERT_TRUE(general && !rules.empty());
  QMetaObject::invokeMethod(general, "askForget", Q_ARG(QString, QString::fromStdString(rules.front().id)));
  turn();
  // Walks the visual tree and, unlike visible(), doesn't stop at hidden items: the strip has to be
  // found by its name even if it is not shown yet.
  std::function<QQuickItem*(QQuickItem*)> walk = [&](QQuickItem* item) -> QQuickItem* {
    if (item->objectName() == QStringLiteral("forgetStrip")) return item;
    for (QQuickItem* child : item->childItems()) {
      if (auto* found = walk(child)) return found;
    }
    return nullptr;
  };
  auto* strip = walk(window->contentItem());
  ASSERT_TRUE(strip);
  // Two different ancestors are watched. The direct parent carries the opacity of the fade; the
  // item two levels above that holds the room in the column, and its height closes at once. The
  // nesting is fixed here, so a new wrapper in the QML would shift both.
  auto* holder = strip->parentItem();
  ASSERT_TRUE(holder);
  EXPECT_TRUE(QTest::qWaitFor([&] { return strip->isVisible() && holder->opacity() == 1; }, 5000));
  auto* room = holder->parentItem()->parentItem();
  EXPECT_GT(room->height(), 0);

  // The room is measured with no wait after this call, which is what tells closing at once from
  // shrinking along with the fade.
  QMetaObject::invokeMethod(general, "cancelForget");
  EXPECT_EQ(room->height(), 0) << "its room closes at once";
  EXPECT_TRUE(strip->isVisible()) << "the strip stays while it fades out";
  EXPECT_TRUE(QTest::qWaitFor([&] { return !strip->isVisible(); }, 5000));
}

// Dismisses the pane through its store and checks that its line is still drawn while it fades,
// although the store no longer has anything to show.
TEST_F(SettingsQmlTest, TheTidiedPaneLeavesWithItsLine) {
  auto* settings = root.entry.settingsFor(&page, QStringLiteral("general"));
  api::TidiedResponse tidied;
  tidied.count = 2;
  tidied.visible = true;
  // Set before the view is built, so the pane is there from the start with a count of 2.
  root.stores.tidied->tidied = tidied;
  open("SettingsView { anchors.fill: parent; settings: root.view }", {{QStringLiteral("view"), QVariant::fromValue(settings)}});
  ASSERT_TRUE(root.stores.tidied->shows());
  auto* pane = find("tidied");
  ASSERT_TRUE(pane);
  auto* holder = pane->parentItem();
  // The same nesting as for the forget strip: the parent fades, and two levels above it is the
  // item that keeps the room.
  auto* room = holder->parentItem()->parentItem();
  ASSERT_TRUE(QTest::qWaitFor([&] { return pane->isVisible() && holder->opacity() == 1; }, 5000));
  ASSERT_GT(room->height(), 0);
  root.stores.tidied->dismiss();
  EXPECT_EQ(room->height(), 0) << "its room closes at once";
  EXPECT_TRUE(pane->isVisible() && visible("TidiedLine")) << "the pane and its line stay while they fade out";
  // Being visible right after the dismissal is not enough, as the pane might simply vanish later;
  // an opacity below 1 shows that it really fades.
  ASSERT_TRUE(QTest::qWaitFor([&] { return holder->opacity() < 1; }, 5000)) << "it fades out";
  EXPECT_TRUE(QTest::qWaitFor([&] { return !pane->isVisible() && !visible("TidiedLine"); }, 5000));
}

// A thumbnail's remove button: a kit button named "Remove" and the file's name, a 20 pt circle
// 5 pt in from the top trailing corner that alone takes the pointer, faint until the thumbnail
// is hovered; Space and the press action remove the shot. The thumbnail reads as "Screenshot"
// and the name.
TEST_F(SettingsQmlTest, AThumbnailsRemoveButtonIsAKitButtonOnItsCircle) {
  auto* feedback = root.openFeedback(&page);
  open("FeedbackSheet { feedback: root.view }", {{QStringLiteral("view"), QVariant::fromValue(feedback)}});
  QTemporaryDir dir;
  // Three screenshots are attached, one for each way of removing: Space, the press action and a
  // click. The directory is deleted with dir at the end of the test.
  ASSERT_TRUE(root.attachShots(*feedback, dir, 3, 60));
  turn();
  auto* list = find("shotRow");
  ASSERT_TRUE(list);
  auto* content = qvariant_cast<QQuickItem*>(list->property("contentItem"));
  ASSERT_TRUE(content);
  // The list's content item can have other children besides thumbnails, so those without model
  // data are passed over, as are hidden and disabled ones. Child order need not follow the order
  // on screen, so the one with the smallest x is taken as the first.
  const auto firstThumbnail = [&]() -> QQuickItem* {
    QQuickItem* first = nullptr;
    for (auto* child : content->childItems()) {
      if (child->isVisible() && child->isEnabled() && child->property("modelData").isValid() &&
          (!first || child->x() < first->x())) {
        first = child;
      }
    }
    return first;
  };
  // Waits until the first thumbnail has faded in fully, since it is not yet at its final look and
  // size before that.
  ASSERT_TRUE(QTest::qWaitFor([&] { return firstThumbnail() && firstThumbnail()->opacity() == 1; }, 5000));
  QQuickItem* thumbnail = firstThumbnail();
  auto* remove = thumbnail->findChild<QQuickItem*>(QStringLiteral("removeShot"));
  ASSERT_TRUE(remove);
  const QString name = QStringLiteral("shot0.png");
  EXPECT_DOUBLE_EQ(remove->width(), 20);
  EXPECT_DOUBLE_EQ(remove->height(), 20);
  // The button's top right corner in the thumbnail's coordinates: 5 points in from the right edge
  // and 5 down from the top.
  const QPointF corner = remove->mapToItem(thumbnail, QPointF(remove->width(), 0));
  EXPECT_DOUBLE_EQ(thumbnail->width() - corner.x(), 5);
  EXPECT_DOUBLE_EQ(corner.y(), 5);
  QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(thumbnail);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->text(QAccessible::Name), QStringLiteral("Screenshot ") + name);

  // A place near the lower right corner of the 600 by 700 window, away from the thumbnails, so the
  // resting opacity is read without hover.
  QTest::mouseMove(window, QPoint(590, 690));
  turn();
  EXPECT_DOUBLE_EQ(remove->opacity(), 0.85);
  // The corner of its square lies outside the circle: a click there removes nothing.
  QTest::mouseMove(window, remove->mapToScene(QPointF(1, 1)).toPoint());
  turn();
  EXPECT_DOUBLE_EQ(remove->opacity(), 1) << "the thumbnail is hovered";
  // The point 1, 1 is 9 points from the circle's middle both ways, about 12.7 in a straight line,
  // and the radius is 10. The click lands on the thumbnail, which lights up the button, but not on
  // the button.
  QTest::mouseClick(window, Qt::LeftButton, {}, remove->mapToScene(QPointF(1, 1)).toPoint());
  turn();
  EXPECT_EQ(feedback->shots().size(), 3);

  // Leaves the button ready for the Space below, which goes to the item with the focus.
  ASSERT_NO_FATAL_FAILURE(testing::expectFocusStop(remove));
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(remove);
  ASSERT_TRUE(face);
  EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Remove ") + name);
  QTest::keyClick(window, Qt::Key_Space);
  turn();
  EXPECT_EQ(feedback->shots().size(), 2);
  // The removed thumbnail may still be on its way out, so the test waits until another one is
  // first. From here on the earlier thumbnail and its button must not be used; the next button is
  // looked up afresh.
  ASSERT_TRUE(QTest::qWaitFor([&] { return firstThumbnail() && firstThumbnail() != thumbnail; }, 5000));
  auto* next = firstThumbnail()->findChild<QQuickItem*>(QStringLiteral("removeShot"));
  ASSERT_TRUE(next);
  QAccessibleInterface* nextFace = QAccessible::queryAccessibleInterface(next);
  ASSERT_TRUE(nextFace && nextFace->actionInterface());
  // Presses the button through its accessibility interface, the way a screen reader does, with no
  // key or pointer involved.
  nextFace->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  turn();
  EXPECT_EQ(feedback->shots().size(), 1);
  // A click on the circle removes the last.
  ASSERT_TRUE(QTest::qWaitFor([&] { return firstThumbnail() && firstThumbnail()->opacity() == 1; }, 5000));
  auto* last = firstThumbnail()->findChild<QQuickItem*>(QStringLiteral("removeShot"));
  ASSERT_TRUE(last);
  QTest::mouseClick(window, Qt::LeftButton, {}, centre(last));
  turn();
  EXPECT_TRUE(feedback->shots().empty());
}

// A removed screenshot's thumbnail leaves with the appear transition (shrinking to 98 % as it
// fades, only fading under reduce motion) before its place closes.
class ShotLeaveTest : public SettingsQmlTest, public ::testing::WithParamInterface<bool> {};

// Removes a screenshot from a row of several and later the last one of all, each time checking
// that the thumbnail outlives its entry in the model until its transition is over.
TEST_P(ShotLeaveTest, ARemovedThumbnailLeavesWithItsTransition) {
  const bool reduce = GetParam();
  auto* feedback = root.openFeedback(&page);
  open(R"(FeedbackSheet { feedback: root.view; DesignEnvironment.reduceMotionOverride: parent.reduce }
          property bool reduce: false)",
       {{QStringLiteral("view"), QVariant::fromValue(feedback)}});
  window->contentItem()->childItems().front()->setProperty("reduce", reduce);
  QTemporaryDir dir;
  ASSERT_TRUE(root.attachShots(*feedback, dir, 3, 60));
  turn();
  auto* list = find("shotRow");
  ASSERT_TRUE(list);
  const auto attached = static_cast<size_t>(list->property("count").toInt());
  ASSERT_GE(attached, 2u);
  auto* content = qvariant_cast<QQuickItem*>(list->property("contentItem"));
  ASSERT_TRUE(content);
  // Collects all thumbnails on screen, including those on their way out; unlike a count from the
  // model, this shows how long a removed one stays.
  const auto thumbnails = [&] {
    std::vector<QQuickItem*> shown;
    for (auto* child : content->childItems()) {
      if (child->isVisible() && child->property("modelData").isValid()) shown.push_back(child);
    }
    return shown;
  };
  // All of them must be fully in first. Otherwise an opacity below 1 further down could belong to
  // a thumbnail still arriving and not to the one leaving.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        const auto now = thumbnails();
        return now.size() == attached && std::all_of(now.begin(), now.end(), [](QQuickItem* t) { return t->opacity() == 1; });
      },
      5000))
      << thumbnails().size() << " shown of " << attached;

  // Each shot is handed out as a map, and it is removed by the id inside it.
  feedback->removeShot(feedback->shots().front().toMap().value(QStringLiteral("id")).toString());
  // The model is one shorter at once, while the screen still shows the old number: with three
  // attached, the count is 2 and three thumbnails are drawn.
  ASSERT_EQ(static_cast<size_t>(list->property("count").toInt()), attached - 1);
  QMetaObject::invokeMethod(list, "forceLayout");  // the removal's transition starts now
  EXPECT_EQ(thumbnails().size(), attached) << "the removed thumbnail stays while it leaves";
  QQuickItem* leaving = nullptr;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        for (auto* t : thumbnails()) {
          if (t->opacity() < 1) leaving = t;
        }
        return leaving != nullptr;
      },
      5000))
      << "it fades out";
  // Read while the thumbnail is partly faded, when a shrinking one has already left its full
  // scale.
  if (reduce) {
    EXPECT_EQ(leaving->scale(), 1) << "the scale stands still";
  } else {
    EXPECT_LT(leaving->scale(), 1) << "it shrinks as it goes";
  }
  EXPECT_TRUE(QTest::qWaitFor([&] { return thumbnails().size() == attached - 1; }, 5000));

  // The last one leaves the same way, and the emptied block goes once it has left.
  while (feedback->shots().size() > 1) {
    feedback->removeShot(feedback->shots().front().toMap().value(QStringLiteral("id")).toString());
  }
  // Waits for the others to finish leaving, so that exactly one thumbnail remains, fully shown,
  // before the last removal.
  ASSERT_TRUE(QTest::qWaitFor([&] { return thumbnails().size() == 1 && thumbnails().front()->opacity() == 1; }, 5000));
  QQuickItem* last = thumbnails().front();
  feedback->removeShot(feedback->shots().front().toMap().value(QStringLiteral("id")).toString());
  // The view model already says there is nothing to show, yet the list has to stay visible for the
  // last fade. The block may not depend on this answer alone.
  EXPECT_FALSE(feedback->showsShots());
  QMetaObject::invokeMethod(list, "forceLayout");
  EXPECT_TRUE(list->isVisible() && thumbnails().size() == 1 && thumbnails().front() == last)
      << "the last thumbnail stays while it leaves";
  // The count is tested first, so last is read only while a thumbnail is still on screen.
  EXPECT_TRUE(QTest::qWaitFor([&] { return thumbnails().size() == 1 && last->opacity() < 1; }, 5000)) << "it fades out";
  EXPECT_TRUE(QTest::qWaitFor([&] { return !find("shots")->isVisible(); }, 5000));
}

INSTANTIATE_TEST_SUITE_P(Motion, ShotLeaveTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& motion) { return motion.param ? "Reduced" : "Full"; });

// A number row's rename and code areas take room only while shown: closed, the room closes at
// once while the area, still built, leaves with the appear transition (only fading under reduce motion).
class NumberAreaLeaveTest : public SettingsQmlTest, public ::testing::WithParamInterface<bool> {};

// Puts the rename editor and the relink code through the same sequence, with full and with reduced
// motion, using the leaves helper below.
TEST_P(NumberAreaLeaveTest, TheRenameAndCodeAreasLeaveWithTheirTransition) {
  const bool reduce = GetParam();
  root.load();
  auto* settings = root.entry.settingsFor(&page, QStringLiteral("connections"));
  open(R"(SettingsView { anchors.fill: parent; settings: root.view; DesignEnvironment.reduceMotionOverride: parent.reduce }
          property bool reduce: false)",
       {{QStringLiteral("view"), QVariant::fromValue(settings)}});
  window->contentItem()->childItems().front()->setProperty("reduce", reduce);
  turn();
  auto* section = visible("ConnectionsSettings");
  ASSERT_TRUE(section);
  auto* connections = qvariant_cast<QObject*>(section->property("connections"));
  ASSERT_TRUE(connections);
  const auto first = QString::fromStdString(root.stores.accounts->firstNumberID());
  // Finds an item by name in the visual tree whether it is shown or not, since an area may exist
  // before it is visible.
  std::function<QQuickItem*(QQuickItem*, const QString&)> named = [&](QQuickItem* item, const QString& name) -> QQuickItem* {
    if (item->objectName() == name) return item;
    for (QQuickItem* child : item->childItems()) {
      if (auto* found = named(child, name)) return found;
    }
    return nullptr;
  };
  // The holder under the area's transition, and the row's room above that.
  const auto holderOf = [](QQuickItem* area) { return area->parentItem(); };
  const auto roomOf = [](QQuickItem* area) { return area->parentItem()->parentItem()->parentItem(); };
  // The shrinking is done by a scale in the holder's transform list and not by the item's own
  // scale property, so the first entry of that list is read.
  const auto scaleOf = [](QQuickItem* holder) {
    QQmlListReference transforms(holder, "transform");
    return transforms.at(0)->property("xScale").toReal();
  };
  // built() gives the area's view: the same one is drawn while it fades out, and it goes after.
  const auto leaves = [&](QQuickItem* area, const std::function<void()>& close, const std::function<QObject*()>& built) {
    auto* holder = holderOf(area);
    ASSERT_TRUE(QTest::qWaitFor([&] { return area->isVisible() && holder->opacity() == 1; }, 5000));
    ASSERT_GT(roomOf(area)->height(), 0);
    // Only the address is compared later on. The same address means the view was kept for the
    // fade; a new one would mean that closing had built it again.
    QObject* made = built();
    ASSERT_TRUE(made);
    close();
    EXPECT_EQ(roomOf(area)->height(), 0) << "its room closes at once";
    EXPECT_TRUE(area->isVisible()) << "the area is drawn while it fades out";
    EXPECT_EQ(built(), made) << "its view is kept, not made again";
    ASSERT_TRUE(QTest::qWaitFor([&] { return holder->opacity() < 1; }, 5000)) << "it fades out";
    EXPECT_EQ(built(), made);
    if (reduce) {
      EXPECT_EQ(scaleOf(holder), 1) << "a plain fade";
    } else {
      // The coming-in spring may still be settling just above 1 when the leave starts.
      EXPECT_TRUE(QTest::qWaitFor([&] { return scaleOf(holder) < 1; }, 5000)) << "it shrinks as it goes";
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return !area->isVisible(); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return built() == nullptr; }, 5000)) << "gone once it has left";
  };

  QMetaObject::invokeMethod(connections, "numberMenu", Q_ARG(QString, first), Q_ARG(QString, QStringLiteral("rename")));
  turn();
  auto* rename = named(window->contentItem(), QStringLiteral("renameArea"));
  ASSERT_TRUE(rename);
  // The field is accepted only inside the rename area, so another text field on the page can't
  // stand in for it. Once the area is hidden this search gives null, which ends the last wait in
  // the helper.
  leaves(
      rename, [&] { QMetaObject::invokeMethod(connections, "endAsking"); },
      [&]() -> QObject* { return visible("VornTextField", [&](QQuickItem* field) { return rename->isAncestorOf(field); }); });

  // The code area: "Not now" stops the link, and the view fades out with the code it showed.
  auto& main = *root.stores.mainLink;
  // Polling is stopped first so that no answer to it can replace the state set by hand on the next
  // line.
  main.stopPolling();
  main.state = state::WhatsAppLinkState::showing("CODE");
  turn();
  auto* code = named(window->contentItem(), QStringLiteral("relinkArea"));
  ASSERT_TRUE(code);
  const auto view = [&] { return qvariant_cast<QObject*>(code->property("item")); };
  // Gives null when the area has no view, so it can be asked at any time during the leave.
  const auto link = [&] { return view() ? qvariant_cast<QObject*>(view()->property("link")) : nullptr; };
  ASSERT_TRUE(link());
  // Kept from before the close: the call that stops the link goes to this object, and afterwards
  // the view must still hold the same one.
  QObject* shown = link();
  leaves(
      code,
      [&] {
        QMetaObject::invokeMethod(shown, "notNow");
        // The link itself has already expired while the view still reports the code phase. The two
        // are meant to differ here, or the code would disappear in the middle of the fade.
        EXPECT_EQ(main.state->kind, state::WhatsAppLinkState::Kind::expired);
        EXPECT_EQ(link(), shown) << "the same view model, not a new one over a new link";
        EXPECT_EQ(shown->property("phaseKey").toString(), QStringLiteral("code")) << "it keeps what it showed";
      },
      view);
  // Checked again after the view has gone, in case building or dropping it had started a fresh
  // link.
  EXPECT_EQ(main.state->kind, state::WhatsAppLinkState::Kind::expired) << "no new link was started";
}

INSTANTIATE_TEST_SUITE_P(Motion, NumberAreaLeaveTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& motion) { return motion.param ? "Reduced" : "Full"; });

// Each inline area under a row (relink code, rename editor, unlink and remove confirmations)
// keeps 12 pt of room below it while it shows, and what follows starts there.
TEST_F(SettingsQmlTest, TheInlineAreasKeepTwelvePointsBelowThem) {
  root.load();
  auto* settings = root.entry.settingsFor(&page, QStringLiteral("connections"));
  open("SettingsView { anchors.fill: parent; settings: root.view }", {{QStringLiteral("view"), QVariant::fromValue(settings)}});
  turn();
  auto* section = visible("ConnectionsSettings");
  ASSERT_TRUE(section);
  auto* connections = qvariant_cast<QObject*>(section->property("connections"));
  ASSERT_TRUE(connections);
  // The unlink case needs a number that isn't the default one, so it uses this second number.
  const auto second = addSecondNumber();
  const auto& google = root.stores.accounts->google.get();
  ASSERT_FALSE(google.empty());
  const auto first = QString::fromStdString(root.stores.accounts->firstNumberID());
  const auto account = QString::fromStdString(google.front().id);
  // Here hidden items don't count, so an area still waiting to be shown is not taken for an open
  // one.
  std::function<QQuickItem*(QQuickItem*, const QString&)> named = [&](QQuickItem* item, const QString& name) -> QQuickItem* {
    if (item->objectName() == name && item->isVisible()) return item;
    for (QQuickItem* child : item->childItems()) {
      if (auto* found = named(child, name)) return found;
    }
    return nullptr;
  };
  // The object name of an area and the call that opens it; the loop below does the same measuring
  // for each.
  struct Case {
    const char* area;
    std::function<void()> open;
  };
  auto& main = *root.stores.mainLink;
  const Case cases[] = {
      {"renameArea",
       [&] { QMetaObject::invokeMethod(connections, "numberMenu", Q_ARG(QString, first), Q_ARG(QString, QStringLiteral("rename"))); }},
      {"unlinkStrip",
       [&] { QMetaObject::invokeMethod(connections, "numberMenu", Q_ARG(QString, second), Q_ARG(QString, QStringLiteral("unlink"))); }},
      {"removeStrip", [&] { QMetaObject::invokeMethod(connections, "askRemove", Q_ARG(QString, account)); }},
      {"relinkArea",
       [&] {
         // Ends the question left open by the case before, so that the code area is the one on
         // show.
         QMetaObject::invokeMethod(connections, "endAsking");
         main.stopPolling();
         main.state = state::WhatsAppLinkState::showing("CODE");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.area);
    c.open();
    turn();
    QQuickItem* area = nullptr;
    // The search result is stored from within the wait, so area holds the shown item as soon as
    // the wait succeeds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (area = named(window->contentItem(), QString::fromLatin1(c.area))) != nullptr; }, 5000));
    // The area stands in its transition's holder inside the slot that keeps its room.
    QQuickItem* slot = area->parentItem()->parentItem()->parentItem();
    ASSERT_TRUE(slot);
    EXPECT_TRUE(QTest::qWaitFor([&] { return slot->height() > 0 && area->height() > 0; }, 5000));
    // The slot is 12 points higher than its area: an area of 60 makes a slot of 72, and with the
    // slot at 100 the next item starts at 172.
    EXPECT_DOUBLE_EQ(slot->height() - area->height(), 12);
    // The next shown item of the column starts at the slot's end.
    QQuickItem* column = slot->parentItem();
    QQuickItem* next = nullptr;
    for (QQuickItem* child : column->childItems()) {
      // Looks for the nearest shown item that begins at or after the slot's end; the hundredth of
      // a point allows for rounding in the sums.
      if (child != slot && child->isVisible() && child->y() >= slot->y() + slot->height() - 0.01 &&
          (!next || child->y() < next->y())) {
        next = child;
      }
    }
    // An area may be the last thing in its column, and then there is nothing below it to measure.
    if (next) {
      EXPECT_DOUBLE_EQ(next->y(), slot->y() + slot->height());
    }
  }
}

// The row controls are kit buttons: the add-account row across its whole width, the disclosure
// and the More menu only on their capsule; the menu is "More actions for" its number with the tip
// "More", 30 by 28 whatever the row's width, and Space or the press action opens it.
TEST_F(SettingsQmlTest, RowControlsAreKitButtonsOnTheirShapes) {
  root.load();
  auto* settings = root.entry.settingsFor(&page, QStringLiteral("connections"));
  open(R"(Column {
            width: 560
            AddAccountRow { objectName: "row"; width: 560; title: "Add another WhatsApp"; note: "Up to 2 numbers" }
            QuietDisclosure { objectName: "disclosure"; title: "Calendars" }
            SettingsView { width: 560; height: 560; settings: root.view }
          })",
       {{QStringLiteral("view"), QVariant::fromValue(settings)}});
  addSecondNumber();  // its row offers the More menu
  // What is pressed, the name it is read out by, and whether its corner belongs to it: the row
  // takes presses on its whole box, the disclosure only within its rounded shape.
  struct Case {
    const char* name;
    QString spoken;
    bool cornerTakes;  // a press at the corner of its box
  };
  for (const Case& c : {Case{"row", "Add another WhatsApp", true}, Case{"disclosure", "Calendars", false}}) {
    SCOPED_TRACE(c.name);
    auto* control = find(c.name);
    ASSERT_TRUE(control);
    // The signal is declared in QML and has no C++ member to point at, so it is given by its text
    // form.
    QSignalSpy pressed(control, SIGNAL(activated()));
    testing::expectKitButton(*window, control, c.spoken);
    // The shared check presses the control three times, and the counts below go on from there: the
    // row gets 4 from its corner and 5 from its middle, while the disclosure stays at 3 and then
    // gets 4.
    EXPECT_EQ(pressed.count(), 3);
    // Takes the focus away from the control, so that the clicks start without it.
    window->contentItem()->forceActiveFocus();
    QTest::mouseClick(window, Qt::LeftButton, {}, control->mapToScene(QPointF(1, 1)).toPoint());
    EXPECT_EQ(pressed.count(), c.cornerTakes ? 4 : 3);
    QTest::mouseClick(window, Qt::LeftButton, {}, centre(control));
    EXPECT_EQ(pressed.count(), c.cornerTakes ? 5 : 4);
  }

  auto* more = visible("MoreMenu");
  ASSERT_TRUE(more) << "a number row's More menu";
  EXPECT_DOUBLE_EQ(more->width(), 30);
  EXPECT_DOUBLE_EQ(more->height(), 28);
  EXPECT_EQ(more->property("tooltip").toString(), QStringLiteral("More"));
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(more);
  ASSERT_TRUE(face);
  // Climbs from the menu to the number row around it, whose title has to appear in the menu's
  // spoken name.
  QQuickItem* row = more->parentItem();
  while (row && row->objectName() != QStringLiteral("number")) row = row->parentItem();
  ASSERT_TRUE(row);
  EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("More actions for ") + row->property("title").toString());
  // Under the pointer the ellipsis turns primary on the faint capsule; the box's corner is not its.
  auto* ellipsis = more->findChild<QQuickItem*>(QStringLiteral("ellipsis"));
  ASSERT_TRUE(ellipsis);
  // The corner of the 30 by 28 box lies outside the capsule, so the pointer is over the box here
  // and still doesn't count as hovering.
  QTest::mouseMove(window, more->mapToScene(QPointF(1, 1)).toPoint());
  turn();
  EXPECT_FALSE(more->property("hovering").toBool());
  EXPECT_EQ(ellipsis->property("color").value<QColor>().rgba(), toQColor(design::VornColor::secondary).rgba());
  QTest::mouseMove(window, centre(more));
  turn();
  EXPECT_TRUE(more->property("hovering").toBool());
  EXPECT_EQ(ellipsis->property("color").value<QColor>().rgba(), toQColor(design::VornColor::primary).rgba());
  auto* capsule = qvariant_cast<QQuickItem*>(more->property("background"));
  ASSERT_TRUE(capsule);
  EXPECT_EQ(capsule->property("color").value<QColor>().rgba(), toQColor(design::VornColor::hoverFill).rgba());
  // The pointer leaves before the keyboard part, so that hover plays no role in it.
  QTest::mouseMove(window, QPoint(590, 690));
  turn();
  ASSERT_NO_FATAL_FAILURE(testing::expectFocusStop(more));
  QTest::keyClick(window, Qt::Key_Space);
  ASSERT_TRUE(QTest::qWaitFor([&] { return more->property("opened").toBool(); }, 5000));
  // The popup is closed by a direct call, and the test waits until it reports itself closed.
  // Otherwise the press action below might meet a menu that is still open.
  QMetaObject::invokeMethod(more->findChild<QObject*>(QStringLiteral("morePopup")), "close");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !more->property("opened").toBool(); }, 5000));
  ASSERT_TRUE(face->actionInterface());
  face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_TRUE(QTest::qWaitFor([&] { return more->property("opened").toBool(); }, 5000));
  QMetaObject::invokeMethod(more->findChild<QObject*>(QStringLiteral("morePopup")), "close");
  EXPECT_TRUE(QTest::qWaitFor([&] { return !more->property("opened").toBool(); }, 5000));
  // The pointer ends at a place of its own, so the next window's first move away is a real move.
  QTest::mouseMove(window, QPoint(598, 2));
}

// Text that shares a line shares its first baseline: a calendar's name and its "Default" tag, a
// learned rule and its Forget; the calendars page's menu is "More actions for" its calendar with the tip "More"
// and the one item "Make default".
TEST_F(SettingsQmlTest, LinesStandOnTheirFirstBaselinesAndTheCalendarsMenuIsNamed) {
  // Shown items of that name under `from` (the window's content when none), walking the item tree.
  auto items = [&](const QString& name, QQuickItem* from = nullptr) {
    QList<QQuickItem*> found;
    // Goes through the shown items only and keeps all matches in tree order, so several rows can
    // be checked at once.
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
      if (!item->isVisible()) return;
      if (item->objectName() == name) found.push_back(item);
      for (QQuickItem* child : item->childItems()) walk(child);
    };
    walk(from ? from : window->contentItem());
    return found;
  };
  // An item's baseline offset is the distance from its top to its first line of text, so a rule
  // that wraps onto more lines is still compared by its first.
  auto baseline = [](QQuickItem* item) { return item->mapToScene(QPointF(0, item->baselineOffset())).y(); };
  auto* general = root.entry.settingsFor(&page, QStringLiteral("general"));
  open("SettingsView { anchors.fill: parent; settings: root.view }", {{QStringLiteral("view"), QVariant::fromValue(general)}});
  auto* learned = find("learned");
  ASSERT_TRUE(learned);
  ASSERT_TRUE(learned->isVisible()) << "the sample's learned rules";
  const auto forgets = items(QStringLiteral("forget"), learned);
  ASSERT_FALSE(forgets.empty()) << "the sample's learned rules";
  // Each Forget is compared with the rule text found under its own parent, so that rows don't get
  // mixed up.
  for (QQuickItem* forget : forgets) {
    QQuickItem* rule = nullptr;
    for (QQuickItem* text : items(QStringLiteral("ruleText"), forget->parentItem())) rule = text;
    ASSERT_TRUE(rule);
    EXPECT_NEAR(baseline(forget), baseline(rule), 0.5) << "Forget stands on the rule's first baseline";
  }

  root.load();
  auto* settings = root.entry.settingsFor(&page, QStringLiteral("connections"));
  const auto google = root.stores.accounts->google.get();
  ASSERT_FALSE(google.empty());
  // The account is chosen before the page is asked for, because the page shows that account's
  // calendars.
  settings->showCalendars(QString::fromStdString(google.front().id));
  // Replaces the first window, so the items found in the general settings above are gone after
  // this call.
  open("CalendarsPage { width: 560; height: 600; page: root.view }",
       {{QStringLiteral("view"), QVariant::fromValue(settings->calendarsPageFor(&page))}});
  const auto tags = items(QStringLiteral("defaultLabel"));
  ASSERT_EQ(tags.size(), 1) << "the sample's default calendar";
  QQuickItem* name = nullptr;
  for (QQuickItem* sibling : tags.front()->parentItem()->childItems())
    if (sibling->objectName() == QStringLiteral("calendarName")) name = sibling;
  ASSERT_TRUE(name);
  // An item that sets no baseline reports 0, and then the comparison below would be between top
  // edges; this rules that out for the tag.
  EXPECT_GT(tags.front()->baselineOffset(), 0);
  EXPECT_NEAR(baseline(tags.front()), baseline(name), 0.5) << "the tag stands on the name's baseline";
  const auto menus = items(QStringLiteral("calendarMore"));
  ASSERT_FALSE(menus.empty()) << "a writable calendar that is not the default offers its menu";
  // Each menu says which calendar it is for.
  QStringList named;
  // All names a menu could rightly have, one for each shown calendar. The loop below checks that
  // each menu's name is among them and hasn't been used by an earlier menu.
  for (QQuickItem* calendar : items(QStringLiteral("calendarName")))
    named << QStringLiteral("More actions for ") + calendar->property("text").toString();
  QStringList spoken;
  for (QQuickItem* more : menus) {
    EXPECT_EQ(more->property("tooltip").toString(), QStringLiteral("More"));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(more);
    ASSERT_TRUE(face);
    EXPECT_TRUE(named.contains(face->text(QAccessible::Name))) << face->text(QAccessible::Name).toStdString();
    EXPECT_FALSE(spoken.contains(face->text(QAccessible::Name))) << "two menus named alike";
    spoken << face->text(QAccessible::Name);
    const QVariantList entries = more->property("items").toList();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries.front().toMap().value(QStringLiteral("title")).toString(), QStringLiteral("Make default"));
  }
}

// Compares the ink of each control with the pointer away, over its middle and away again, to see
// that the lighter state doesn't stick.
TEST_F(SettingsQmlTest, RowControlsLightUpUnderThePointer) {
  open(R"(Column {
            width: 400
            AddAccountRow { objectName: "row"; width: 400; title: "Add another WhatsApp"; note: "Up to 2 numbers" }
            QuietDisclosure { objectName: "disclosure"; title: "Calendars" }
          })",
       {{QStringLiteral("view"), QVariant::fromValue(static_cast<QObject*>(&page))}});
  for (const char* name : {"row", "disclosure"}) {
    auto* control = find(name);
    ASSERT_TRUE(control) << name;
    // The pointer may still be where an earlier step left it, so it is moved away before the
    // resting colour is read.
    QTest::mouseMove(window, QPoint(590, 690));
    turn();
    const QColor resting = control->property("ink").value<QColor>();
    QTest::mouseMove(window, centre(control));
    turn();
    const QColor lit = control->property("ink").value<QColor>();
    EXPECT_NE(lit, resting) << name;
    // A different colour alone could also be a fainter one; the higher alpha shows that the
    // control gets stronger under the pointer.
    EXPECT_GT(lit.alphaF(), resting.alphaF()) << name << ": the primary colour over the secondary";
    QTest::mouseMove(window, QPoint(590, 690));
    turn();
    EXPECT_EQ(control->property("ink").value<QColor>(), resting) << name;
  }
}

}  // namespace
}  // namespace vorn::ui
