// The QML components with pointer and keys, offscreen: the row's strip, clicks through a hidden
// strip, Return and Space without an opener, and the toast's Ctrl+Z.

#include <QCoreApplication>
#include <QEasingCurve>
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

#include "design/looks.h"
#include "design/motion.h"
#include "design/type_scale.h"
#include "ui/design/avatar_photos.h"
#include "ui/design/component_looks.h"
#include "ui/design/components_test_kit.h"
#include "ui/design/design_environment.h"
#include "ui/design/kit_items.h"
#include "ui/design/progress_looks.h"
#include "ui/design/reply_looks.h"
#include "ui/design/row_item.h"
#include "ui/design/tab_chain.h"
#include "ui/design/when_wording.h"
#include "ui/design/working_looks.h"
#include "ui/design/design_context.h"
#include "vorn_qml_plugins.h"
#include "ui/support/window_rest.h"

namespace vorn::ui {
namespace {

using vorn::ui::testing::waitForRest;

class ComponentsQmlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.addImportPath(QStringLiteral(":/qt/qml"));
    window.resize(520, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  void TearDown() override { items.clear(); }
  QQuickItem* make(const QByteArray& qml) {
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Vorn.Design\n" + qml, QUrl(QStringLiteral("file:///test.qml")));
    std::unique_ptr<QObject> object(component.create());
    EXPECT_TRUE(object) << component.errorString().toStdString();
    auto* item = qobject_cast<QQuickItem*>(object.get());
    if (!item) return nullptr;
    item->setParentItem(window.contentItem());
    items.push_back(std::move(object));
    return item;
  }
  QQuickItem* child(QQuickItem* root, const char* className) {
    for (QQuickItem* c : root->childItems())
      if (c->metaObject()->className() == QByteArray(className)) return c;
    return nullptr;
  }
  // Items under `root` whose type's name starts with `kind`.
  int count(QQuickItem* root, const char* kind) {
    int n = 0;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* i) {
      if (QByteArray(i->metaObject()->className()).startsWith(kind)) ++n;
      for (QQuickItem* c : i->childItems()) walk(c);
    };
    walk(root);
    return n;
  }
  int buttons(QQuickItem* root) { return count(root, "VornButton"); }
  // The mascot's figure in its item tree now (a figure its Loader let go has left the tree).
  QQuickItem* figureUnder(QQuickItem* root) {
    if (qobject_cast<ZuduviFigure*>(root)) return root;
    for (QQuickItem* c : root->childItems())
      if (QQuickItem* found = figureUnder(c)) return found;
    return nullptr;
  }
  // Running animations of any kind under `root`, by class name.
  QStringList animatingUnder(QObject* root) {
    QStringList out;
    std::function<void(QObject*)> walk = [&](QObject* object) {
      const bool animation = object->inherits("QQuickAbstractAnimation") || object->inherits("QQuickFrameAnimation");
      if (animation && object->property("running").toBool()) out << QString::fromLatin1(object->metaObject()->className());
      for (QObject* child : object->children()) walk(child);
    };
    walk(root);
    return out;
  }

  testing::ComponentsTestKit kit;
  ManualClock& clock = kit.kit.clock;
  QQmlEngine engine;
  QQuickWindow window;
  std::vector<std::unique_ptr<QObject>> items;
};

TEST_F(ComponentsQmlTest, HoverBuildsTheStripOnceAndAHiddenStripLetsClicksThrough) {
  QQuickItem* row = make(
      "ListRow { width: 500; title: 'Pay rent'; opens: true\n"
      "  actions: [{ title: 'Done' }, { title: 'Snooze' }] }");
  ASSERT_TRUE(row);
  auto* rowItem = qobject_cast<RowItem*>(row);
  ASSERT_TRUE(rowItem);
  QSignalSpy opened(rowItem, &RowItem::opened);
  QSignalSpy action(rowItem, &RowItem::actionTriggered);
  EXPECT_EQ(buttons(row), 0);  // never lifted: no buttons

  QPoint right(int(row->width()) - 30, int(row->height() / 2));
  QTest::mouseMove(&window, right);
  QTRY_COMPARE(buttons(row), 2);
  QTest::mouseMove(&window, QPoint(510, 150));  // out
  ASSERT_TRUE(waitForRest(window));
  EXPECT_EQ(buttons(row), 2);  // kept, faded out
  // The hidden strip is transparent and takes no clicks; the row still opens on a click.
  // The strip is the last part of the row's face (which a dimmed row dims, not its ring).
  QQuickItem* strip = nullptr;
  for (QQuickItem* part : row->childItems())
    for (QQuickItem* c : part->childItems())
      if (c->property("rightPadding").isValid() && c->childItems().size() >= 2) strip = c;
  ASSERT_TRUE(strip);
  EXPECT_EQ(strip->opacity(), 0);
  EXPECT_FALSE(strip->isEnabled());
  QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(40, int(row->height() / 2)));
  EXPECT_EQ(opened.count(), 1);
  EXPECT_EQ(action.count(), 0);
}

// A row's number tag on its trailing side: the number's 6 pt dot and its name at 12 pt, both in
// the number's tint; a row without a tag has none.
TEST_F(ComponentsQmlTest, ARowsNumberTagDrawsItsDotAndNameInTheNumbersTint) {
  for (int tint : {0, 1, 2}) {
    SCOPED_TRACE(tint);
    QQuickItem* row = make("ListRow { width: 500; title: 'Pay rent'; tagName: 'Home'; tagTint: " + QByteArray::number(tint) + " }");
    ASSERT_TRUE(row);
    auto* tag = row->findChild<QQuickItem*>(QStringLiteral("rowTag"));
    ASSERT_TRUE(tag);
    ASSERT_TRUE(waitForRest(window));
    EXPECT_TRUE(tag->isVisible());
    const QColor ink = toQColor(design::NumberTint::color(tint));
    QQuickItem* dot = nullptr;
    QQuickItem* name = nullptr;
    for (QQuickItem* c : tag->childItems()) {
      if (c->property("radius").isValid()) dot = c;
      if (c->property("text").toString() == QStringLiteral("Home")) name = c;
    }
    ASSERT_TRUE(dot && name);
    EXPECT_TRUE(dot->isVisible() && name->isVisible());
    EXPECT_DOUBLE_EQ(dot->width(), 6);
    EXPECT_DOUBLE_EQ(dot->height(), 6);
    EXPECT_DOUBLE_EQ(dot->property("radius").toDouble(), 3);
    EXPECT_EQ(dot->property("color").value<QColor>().rgba(), ink.rgba()) << "the dot";
    EXPECT_EQ(name->property("color").value<QColor>().rgba(), ink.rgba()) << "the name";
    EXPECT_DOUBLE_EQ(name->property("font").value<QFont>().pointSizeF(), design::fontPointSize(12));
    EXPECT_LT(dot->x() + dot->width(), name->x() + 0.5) << "the dot leads";
    EXPECT_NEAR(dot->mapToScene({0, 3}).y(), name->mapToScene({0, name->height() / 2}).y(), 0.5) << "centred on the name";
    EXPECT_TRUE(qobject_cast<RowItem*>(row)->property("sentence").toString().contains(QStringLiteral("from Home")));
  }
  QQuickItem* bare = make("ListRow { width: 500; title: 'Pay rent' }");
  ASSERT_TRUE(bare);
  auto* tag = bare->findChild<QQuickItem*>(QStringLiteral("rowTag"));
  EXPECT_TRUE(!tag || !tag->isVisible()) << "no tag, no dot";
}

TEST_F(ComponentsQmlTest, ReturnAndSpacePassOnWithoutAnOpener) {
  QQuickItem* outer = make(
      "FocusScope { width: 500; height: 60; property int passed: 0\n"
      "  Keys.onReturnPressed: passed += 1\n"
      "  Keys.onSpacePressed: passed += 1\n"
      "  ListRow { objectName: 'row'; width: 500; title: 'Read only'; actions: [{ title: 'Done' }] } }");
  ASSERT_TRUE(outer);
  auto* row = outer->findChild<RowItem*>(QStringLiteral("row"));
  ASSERT_TRUE(row);
  QSignalSpy opened(row, &RowItem::opened);
  row->forceActiveFocus();
  QTest::keyClick(&window, Qt::Key_Return);
  QTest::keyClick(&window, Qt::Key_Space);
  EXPECT_EQ(opened.count(), 0);
  EXPECT_EQ(outer->property("passed").toInt(), 2);
}

TEST_F(ComponentsQmlTest, ToastUndoWithCtrlZOnlyWhileOffered) {
  QQuickItem* toast = make("Toast { width: 500; message: 'Moved'; offersUndo: true }");
  ASSERT_TRUE(toast);
  QSignalSpy undo(toast, SIGNAL(undo()));
  QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(undo.count(), 1);
  toast->setProperty("offersUndo", false);
  QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(undo.count(), 1);
}

// The second ask, 0.3 s on, takes the focus back from outside the item, never from a stop inside it
// that the keyboard reached meanwhile, nor from where Tab took it.
TEST_F(ComponentsQmlTest, FocusRequestAsksAgainOnlyWhileTheFocusIsOutsideItsItem) {
  QQuickItem* root = make(
      "Item { width: 500; height: 100\n"
      "  Item { objectName: 'outside'; width: 10; height: 10; activeFocusOnTab: true }\n"
      "  Item { id: card; objectName: 'card'; y: 20; width: 200; height: 60; activeFocusOnTab: true\n"
      "    Item { objectName: 'inside'; width: 10; height: 10; activeFocusOnTab: true }\n"
      "    FocusRequest { item: card; enabled: true } } }");
  ASSERT_TRUE(root);
  auto* card = root->findChild<QQuickItem*>(QStringLiteral("card"));
  auto* inside = root->findChild<QQuickItem*>(QStringLiteral("inside"));
  auto* outside = root->findChild<QQuickItem*>(QStringLiteral("outside"));
  ASSERT_TRUE(card && inside && outside);
  kit.kit.executor.runUntilIdle();
  ASSERT_TRUE(card->hasActiveFocus());
  EXPECT_EQ(FocusRequest::pendingAsks(), 1) << "the second ask is still to come";
  inside->forceActiveFocus();
  clock.advance(std::chrono::milliseconds(300));
  kit.kit.executor.runUntilIdle();
  EXPECT_TRUE(inside->hasActiveFocus()) << "the second ask took the focus from inside the card";
  EXPECT_EQ(FocusRequest::pendingAsks(), 0);

  QQuickItem* again = make(
      "Item { id: card; width: 200; height: 60; activeFocusOnTab: true\n"
      "  FocusRequest { item: card; enabled: true } }");
  ASSERT_TRUE(again);
  kit.kit.executor.runUntilIdle();
  outside->forceActiveFocus();
  clock.advance(std::chrono::milliseconds(300));
  kit.kit.executor.runUntilIdle();
  EXPECT_TRUE(again->hasActiveFocus()) << "the second ask left the focus outside the item";

  QQuickItem* tabbed = make(
      "Item { id: card; width: 200; height: 60; activeFocusOnTab: true\n"
      "  FocusRequest { item: card; enabled: true } }");
  ASSERT_TRUE(tabbed);
  kit.kit.executor.runUntilIdle();
  ASSERT_TRUE(tabbed->hasActiveFocus());
  ASSERT_TRUE(moveFocusOn(tabbed, true));
  QQuickItem* went = window.activeFocusItem();
  ASSERT_NE(went, tabbed);
  clock.advance(std::chrono::milliseconds(300));
  kit.kit.executor.runUntilIdle();
  EXPECT_EQ(window.activeFocusItem(), went) << "the second ask took the focus back from where Tab took it";
}

// When the focused control's page goes inert (it fades out, or its loader lets it go), the
// focus falls back to the layer's scope; the next Tab or Shift+Tab goes on from where it was
// to a control of the layer, never past the layer to what lies outside it.
TEST_F(ComponentsQmlTest, TabGoesOnInsideTheLayerFromAControlWhosePageWentInert) {
  struct Case {
    const char* name;
    const char* page;     // the page that leaves
    const char* focused;  // the control on it that holds the focus
    bool forward;
    bool unloads;         // the page's loader lets it go as well
    const char* lands;
  };
  const Case cases[] = {
      {"the first page, Tab", "pageA", "a1", true, false, "b1"},
      {"the first page, Shift+Tab", "pageA", "a1", false, false, "b2"},
      {"the second page, Tab", "pageB", "b2", true, false, "a1"},
      {"the second page, Shift+Tab", "pageB", "b1", false, false, "a2"},
      {"a loaded page let go, Tab", "pageC", "c1", true, true, "a1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    items.clear();
    QQuickItem* root = make(
        "Item { id: root; width: 500; height: 200\n"
        "  TabChain { item: root }\n"
        "  Item { objectName: 'before'; width: 10; height: 10; activeFocusOnTab: true }\n"
        "  FocusScope { objectName: 'layer'; y: 20; width: 500; height: 140\n"
        "    Item { objectName: 'pageA'; width: 500; height: 40\n"
        "      Item { objectName: 'a1'; width: 100; height: 20; activeFocusOnTab: true }\n"
        "      Item { objectName: 'a2'; x: 100; width: 100; height: 20; activeFocusOnTab: true } }\n"
        "    Item { objectName: 'pageB'; y: 40; width: 500; height: 40\n"
        "      Item { objectName: 'b1'; width: 100; height: 20; activeFocusOnTab: true }\n"
        "      Item { objectName: 'b2'; x: 100; width: 100; height: 20; activeFocusOnTab: true } }\n"
        "    Loader { objectName: 'pageC'; y: 80; width: 500; height: 40; active: false\n"
        "      sourceComponent: Item { Item { objectName: 'c1'; width: 100; height: 20; activeFocusOnTab: true } } } }\n"
        "  Item { objectName: 'after'; y: 180; width: 10; height: 10; activeFocusOnTab: true } }");
    ASSERT_TRUE(root);
    auto* page = root->findChild<QQuickItem*>(QString::fromUtf8(c.page));
    auto* lands = root->findChild<QQuickItem*>(QString::fromUtf8(c.lands));
    ASSERT_TRUE(page && lands);
    if (c.unloads) page->setProperty("active", true);
    const QPointer<QQuickItem> focused = root->findChild<QQuickItem*>(QString::fromUtf8(c.focused));
    ASSERT_TRUE(focused);
    focused->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(focused->hasActiveFocus());
    page->setEnabled(false);
    if (c.unloads) page->setProperty("active", false);
    ASSERT_FALSE(focused && focused->hasActiveFocus());
    if (c.forward)
      QTest::keyClick(&window, Qt::Key_Tab);
    else
      QTest::keyClick(&window, Qt::Key_Backtab, Qt::ShiftModifier);
    QQuickItem* went = window.activeFocusItem();
    EXPECT_EQ(went, lands) << "went to " << (went ? went->objectName().toStdString() : std::string("nothing"));
  }
}

// A part coming into view takes Tab from the moment its fade-in starts, at opacity 0; a faded
// part and one leaving do not.
TEST_F(ComponentsQmlTest, APartComingIntoViewIsATabStopFromTheStartOfItsFade) {
  struct Case {
    const char* name;
    const char* part;  // the part's properties
    bool stop;
  };
  const Case cases[] = {
      {"coming in", "opacity: 0; DesignEnvironment.shown: true", true},
      {"faded", "opacity: 0", false},
      {"leaving", "opacity: 0.5; enabled: false; DesignEnvironment.shown: false", false},
      {"said not shown, faded", "opacity: 0; DesignEnvironment.shown: false", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    items.clear();
    QQuickItem* root = make(QByteArray("Item { width: 300; height: 100\n"
                                       "  Item { objectName: 'field'; width: 10; height: 10; activeFocusOnTab: true }\n"
                                       "  Item { y: 20; width: 300; height: 40; ") +
                            c.part +
                            "\n    Item { objectName: 'control'; width: 100; height: 20; activeFocusOnTab: true } } }");
    ASSERT_TRUE(root);
    auto* field = root->findChild<QQuickItem*>(QStringLiteral("field"));
    auto* control = root->findChild<QQuickItem*>(QStringLiteral("control"));
    ASSERT_TRUE(field && control);
    const auto stops = tabStops(root);
    EXPECT_EQ(std::count(stops.begin(), stops.end(), control), c.stop ? 1 : 0);
    field->forceActiveFocus();
    EXPECT_EQ(moveFocusOn(field, true), c.stop);
    EXPECT_EQ(control->hasActiveFocus(), c.stop);
  }
}

TEST_F(ComponentsQmlTest, WhenTextFollowsTheFixedNowAndReadsMinutesInFull) {
  QQuickItem* text = make(
      "WhenText { DesignEnvironment.now: new Date(Date.UTC(2026, 0, 5, 9, 0, 0))\n"
      "  date: new Date(Date.UTC(2026, 0, 5, 9, 5, 0)); style: 'countdown' }");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->property("text").toString(), "in 5 min");
  clock.advance(std::chrono::minutes(3));  // the wall clock plays no part
  EXPECT_EQ(text->property("text").toString(), "in 5 min");
}

}  // namespace
}  // namespace vorn::ui

namespace vorn::ui {
namespace {

TEST_F(ComponentsQmlTest, TabsWrapAndAClickWritesEvenTheChosenValue) {
  QQuickItem* tabs = make(
      "SegmentedTabs { width: 300; selection: 'b'\n"
      "  options: [{ value: 'a', title: 'A' }, { value: 'b', title: 'B' }, { value: 'c', title: 'C' }] }");
  ASSERT_TRUE(tabs);
  QSignalSpy picked(tabs, SIGNAL(picked()));
  tabs->forceActiveFocus();
  QTest::keyClick(&window, Qt::Key_Right);
  EXPECT_EQ(tabs->property("pickedValue").toString(), "c");
  QTest::keyClick(&window, Qt::Key_Right);  // wraps to the first
  EXPECT_EQ(picked.count(), 2);
  EXPECT_EQ(tabs->property("pickedValue").toString(), "a");
  EXPECT_EQ(tabs->property("selection").toString(), "a");
  ASSERT_TRUE(waitForRest(window));  // the tabs are laid out again
  // A click on the chosen tab writes it again.
  QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(40, 15));
  EXPECT_EQ(picked.count(), 3);
  EXPECT_EQ(tabs->property("pickedValue").toString(), "a");
}

TEST_F(ComponentsQmlTest, PriorityStarAsksForImportantOrNormalAndSpinsOnlyWhenTurnedOn) {
  QQuickItem* star = make("PriorityMarks { x: 10; y: 10; priority: 'low'; name: 'Ana' }");
  ASSERT_TRUE(star);
  EXPECT_GE(star->width(), 28);
  EXPECT_GE(star->height(), 28);
  QSignalSpy asked(star, SIGNAL(changeRequested()));
  QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(24, 24));
  ASSERT_EQ(asked.count(), 1);
  EXPECT_EQ(star->property("requestedPriority").toString(), "important");  // a low person's star is off
  QQuickItem* spinning = nullptr;
  std::function<void(QQuickItem*)> walk = [&](QQuickItem* i) {
    if (i->property("spins").isValid()) spinning = i;
    for (QQuickItem* c : i->childItems()) walk(c);
  };
  walk(star);
  ASSERT_TRUE(spinning);
  EXPECT_EQ(spinning->property("spins").toInt(), 0);  // shown off, no spin
  star->setProperty("priority", "important");
  EXPECT_EQ(spinning->property("spins").toInt(), 1);
  QTRY_COMPARE(spinning->rotation(), 144.0);
  QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(24, 24));
  ASSERT_EQ(asked.count(), 2);
  EXPECT_EQ(star->property("requestedPriority").toString(), "normal");  // never low
  star->setProperty("priority", "normal");
  EXPECT_EQ(spinning->property("spins").toInt(), 1);  // turning off: no spin
  // Disabled off a backdrop: 0.38; a click asks for nothing.
  star->setEnabled(false);
  EXPECT_NEAR(star->opacity(), 0.38, 1e-9);
  QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(24, 24));
  EXPECT_EQ(asked.count(), 2);
}

TEST_F(ComponentsQmlTest, StarFirstShownOnAndUnderReducedMotionDoesNotSpin) {
  QQuickItem* star = make("ImportantStar { isOn: true; name: 'Ana'; DesignEnvironment.reduceMotionOverride: true }");
  ASSERT_TRUE(star);
  QQuickItem* spinning = nullptr;
  std::function<void(QQuickItem*)> walk = [&](QQuickItem* i) {
    if (i->property("spins").isValid()) spinning = i;
    for (QQuickItem* c : i->childItems()) walk(c);
  };
  walk(star);
  ASSERT_TRUE(spinning);
  star->setProperty("isOn", false);
  star->setProperty("isOn", true);
  EXPECT_EQ(spinning->property("spins").toInt(), 0);
  EXPECT_EQ(spinning->rotation(), 0);
}

// A dimmed row dims its face, not itself: the focus ring round it stays at full strength.
TEST_F(ComponentsQmlTest, ADimmedRowDimsItsFaceNotItsRing) {
  QQuickItem* row = make("ListRow { width: 400; title: 'Paid the plumber'; dimmed: true }");
  ASSERT_TRUE(row);
  EXPECT_EQ(row->opacity(), 1);
  QQuickItem* ring = nullptr;
  qreal faceOpacity = 1;
  for (QQuickItem* c : row->childItems()) {
    if (QByteArray(c->metaObject()->className()).startsWith("FocusRing")) ring = c;
    else faceOpacity = std::min(faceOpacity, c->opacity());
  }
  ASSERT_TRUE(ring);
  EXPECT_EQ(ring->opacity(), 1);
  EXPECT_NEAR(faceOpacity, 0.55, 1e-6);
}

// A confirmation that opens below what a scrolling view shows is scrolled into it, also while
// the view grows under it; one already in view leaves the view where it is.
TEST_F(ComponentsQmlTest, AConfirmationOpeningBelowTheViewIsScrolledIntoIt) {
  QQuickItem* view = make(
      "Flickable { width: 400; height: 150; contentHeight: column.height\n"
      "  property alias asking: confirm.visible\n"
      "  Column { id: column; width: 400\n"
      "    Item { width: 400; height: 10 }\n"
      "    Item { width: 400; height: 300 }\n"
      "    InlineConfirm { id: confirm; width: 400; visible: false; message: 'Stop reading?'; confirmTitle: 'Stop' } } }");
  ASSERT_TRUE(view);
  ASSERT_TRUE(waitForRest(window));
  EXPECT_EQ(view->property("contentY").toReal(), 0);
  view->setProperty("asking", true);
  QQuickItem* confirm = nullptr;
  for (QQuickItem* c : view->findChildren<QQuickItem*>())
    if (QByteArray(c->metaObject()->className()).startsWith("InlineConfirm")) confirm = c;
  ASSERT_TRUE(confirm);
  const auto inView = [&] {
    const QRectF r = confirm->mapRectToItem(view, QRectF(0, 0, confirm->width(), confirm->height()));
    return r.top() >= 0 && r.bottom() <= view->height();
  };
  // Once the column has laid it out below the second block.
  EXPECT_TRUE(QTest::qWaitFor([&] { return confirm->y() >= 310 && inView(); }, 5000));
  // Back at the top with it closed, then opened while in view: nothing moves.
  view->setProperty("asking", false);
  view->setProperty("contentY", 0);
  confirm->parentItem()->childItems().at(1)->setHeight(0);
  view->setProperty("asking", true);
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(view->property("contentY").toReal(), 0);
  EXPECT_TRUE(inView());
}

TEST_F(ComponentsQmlTest, SoftProgressBarClampsItsFractionAndSaysItsPercent) {
  QQuickItem* bar = make("SoftProgressBar { width: 200; height: 6; fraction: -0.2; DesignEnvironment.reduceMotionOverride: true }");
  ASSERT_TRUE(bar);
  auto* look = bar->findChild<SoftProgressLook*>();
  ASSERT_TRUE(look);
  EXPECT_EQ(look->value(), "0 percent");
  EXPECT_EQ(look->duration(), 180);  // reduced
  QQuickItem* fill = bar->childItems().last();
  EXPECT_EQ(fill->width(), 0);
  bar->setProperty("fraction", 1.5);
  EXPECT_EQ(look->value(), "100 percent");
  QTRY_COMPARE(fill->width(), 200.0);
  bar->setProperty("fraction", 0.125);
  EXPECT_EQ(look->value(), "13 percent");
  QTRY_COMPARE(fill->width(), 25.0);
}

TEST_F(ComponentsQmlTest, PriorityPickerAsksOnlyForAChange) {
  QQuickItem* picker = make("PriorityPicker { width: 300; priority: 'low'; name: 'Ana' }");
  ASSERT_TRUE(picker);
  ASSERT_TRUE(waitForRest(window));
  QSignalSpy asked(picker, SIGNAL(changeRequested()));
  QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(250, 15));  // "Low", the current one
  EXPECT_EQ(asked.count(), 0);
  ASSERT_TRUE(waitForRest(window));
  QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(40, 15));  // "Important"
  ASSERT_EQ(asked.count(), 1);
  EXPECT_EQ(picker->property("requestedPriority").toString(), "important");
  EXPECT_EQ(picker->property("priority").toString(), "low");  // the caller's value until it passes a new one
}

}  // namespace
}  // namespace vorn::ui

namespace vorn::ui {
namespace {

TEST_F(ComponentsQmlTest, StageWritesTheToggleRoomIntoItsHistory) {
  QQuickItem* stage = make(
      "MessageStage { width: 400; hasMessage: true; showsAll: true\n"
      "  history: Rectangle { objectName: 'history'; width: 400; height: 100\n"
      "    readonly property real room: StageRoom.toggleRoom\n"
      "    readonly property real padding: StageRoom.bottomPadding } }");
  ASSERT_TRUE(stage);
  auto* history = stage->findChild<QQuickItem*>(QStringLiteral("history"));
  ASSERT_TRUE(history);
  EXPECT_EQ(history->property("room").toDouble(), 30);
  EXPECT_EQ(history->property("padding").toDouble(), 38);
  EXPECT_EQ(history->parentItem()->isVisible(), true);
  stage->setProperty("replying", true);
  EXPECT_EQ(history->property("room").toDouble(), 0);
  EXPECT_EQ(history->property("padding").toDouble(), 24);
  // The toggle offers the way back and flips the choice.
  QSignalSpy toggled(stage, SIGNAL(toggled()));
  stage->setProperty("replying", false);
  ASSERT_TRUE(waitForRest(window));
  QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(int(stage->width()) - 30, int(stage->height()) - 14));
  EXPECT_EQ(toggled.count(), 1);
  EXPECT_FALSE(stage->property("showsAll").toBool());
}

}  // namespace
}  // namespace vorn::ui

namespace vorn::ui {
namespace {

TEST_F(ComponentsQmlTest, ReplyBubbleGrowsFromOneLineTo140PointsAndKeepsItsWidth) {
  QQuickItem* bubble = make("ReplyBubble { width: 500; placeholder: 'Reply to Ana' }");
  ASSERT_TRUE(bubble);
  EXPECT_EQ(bubble->height(), 22 + 20);  // one line: the sizing copy holds a space
  auto* look = bubble->findChild<ReplyBubbleLook*>();
  ASSERT_TRUE(look);
  EXPECT_TRUE(look->property("showsPlaceholder").toBool());
  EXPECT_EQ(look->property("bubbleWidth").toDouble(), 340);  // never wider
  bubble->setProperty("text", "A");
  EXPECT_FALSE(look->property("showsPlaceholder").toBool());
  EXPECT_EQ(bubble->height(), 22 + 20);
  bubble->setProperty("text", QString("A long reply that wraps. ").repeated(40));
  EXPECT_EQ(bubble->height(), 140 + 20);  // the text area stops at 140
  bubble->setWidth(200);
  EXPECT_EQ(look->property("bubbleWidth").toDouble(), 200);  // takes the narrow offer before its accessory
}

TEST_F(ComponentsQmlTest, SentBubbleFadesUntilSentAndTheKindToggleFlipsOnClick) {
  QQuickItem* sent = make("SentBubble { width: 400; text: 'On my way'; sent: false }");
  ASSERT_TRUE(sent);
  QQuickItem* fill = sent->childItems().last();
  EXPECT_NEAR(fill->opacity(), 0.72, 1e-9);
  sent->setProperty("sent", true);
  EXPECT_EQ(fill->opacity(), 1);

  QQuickItem* toggle = make("ReplyKindToggle { x: 450; y: 100; quote: true; whose: \"Ana's\" }");
  ASSERT_TRUE(toggle);
  EXPECT_EQ(toggle->width(), 26);
  QSignalSpy flipped(toggle, SIGNAL(quoteToggled(bool)));
  QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(463, 113));
  ASSERT_EQ(flipped.count(), 1);
  EXPECT_FALSE(flipped.at(0).at(0).toBool());
  EXPECT_FALSE(toggle->property("quote").toBool());
}

TEST_F(ComponentsQmlTest, PersonRowOpensOnceAndSwapsItsAccessoryForTheNotReadTag) {
  QQuickItem* row = make(
      "PersonRow { width: 400; name: 'Ana Ruiz'; isImportant: true\n"
      "  Rectangle { objectName: 'star'; width: 20; height: 20 } }");
  ASSERT_TRUE(row);
  QQuickItem* star = row->findChild<QQuickItem*>(QStringLiteral("star"));
  ASSERT_TRUE(star);
  auto* door = row->property("door").value<QQuickItem*>();
  ASSERT_TRUE(door);
  QSignalSpy opened(row, SIGNAL(opened()));
  QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(60, int(row->height() / 2)));
  EXPECT_EQ(opened.count(), 1);
  EXPECT_TRUE(star->parentItem()->isVisible());
  row->setProperty("stopsReading", true);
  // The accessory takes no clicks at once and fades out before it hides; the tag fades in.
  EXPECT_FALSE(star->parentItem()->isEnabled());
  QTRY_VERIFY(!star->parentItem()->isVisible());
  row->setProperty("stopsReading", false);
  EXPECT_TRUE(star->parentItem()->isEnabled());
  QTRY_VERIFY(star->parentItem()->isVisible());
  row->setProperty("stopsReading", true);
  // Focus lifts the door like hover; Return opens it.
  door->forceActiveFocus();
  QTest::keyClick(&window, Qt::Key_Return);
  EXPECT_EQ(opened.count(), 2);
}

TEST_F(ComponentsQmlTest, WorkingMarksMoveOnlyInAVisibleWindowAndWithoutTheSystemsReducedMotion) {
  QQuickItem* loader = make("DotLoader { size: 33; DesignEnvironment.reduceMotionOverride: true }");
  ASSERT_TRUE(loader);
  QTRY_VERIFY(loader->property("moving").toBool());  // the kit's override plays no part
  kit.kit.appearance.set({.reduceMotion = true});
  EXPECT_FALSE(loader->property("moving").toBool());
  // Still: the ring at 0.34 around inner dots at 0.1.
  QList<qreal> opacities;
  for (QQuickItem* dot : loader->childItems()) opacities << dot->opacity();
  EXPECT_EQ(opacities.count(0.34), 12);
  EXPECT_EQ(opacities.count(0.1), 9);
  kit.kit.appearance.set({});
  EXPECT_TRUE(loader->property("moving").toBool());
  loader->setParentItem(nullptr);  // out of the window
  EXPECT_FALSE(loader->property("moving").toBool());
}

TEST_F(ComponentsQmlTest, StarFieldTwinklesOnlyLiveOnScreenAndUnreduced) {
  QQuickItem* field = make("StarField { width: 400; height: 200; isLive: true }");
  ASSERT_TRUE(field);
  EXPECT_TRUE(field->property("twinkles").toBool());
  field->setProperty("reduceMotionOverride", true);
  EXPECT_FALSE(field->property("twinkles").toBool());
  kit.kit.appearance.set({.reduceMotion = true});
  field->setProperty("reduceMotionOverride", false);  // the override wins over the system
  EXPECT_TRUE(field->property("twinkles").toBool());
  field->setProperty("isLive", false);
  EXPECT_FALSE(field->property("twinkles").toBool());
  int all = field->property("shownStars").toInt();
  EXPECT_EQ(all, 96);
  field->setProperty("keepClear", QVariantList{QRectF(0, 0, 200, 200)});
  EXPECT_LT(field->property("shownStars").toInt(), all);
}

TEST_F(ComponentsQmlTest, StarFieldStepsOnTheAmbientTickOnlyWhileItTwinkles) {
  auto& ambient = DesignContext::current().ambient();
  auto* field = qobject_cast<StarFieldItem*>(make("StarField { width: 400; height: 200; isLive: true }"));
  ASSERT_TRUE(field);
  ASSERT_TRUE(field->ticking());
  EXPECT_TRUE(ambient.running());
  ASSERT_TRUE(waitForRest(window));
  const auto start = field->opacities();
  clock.advance(std::chrono::milliseconds(700));
  EXPECT_NE(field->opacities(), start);  // the stars moved on the kit's clock

  // Each way of stopping: still stars, nothing ticks (no step, so no frame is asked for).
  const std::vector<std::pair<const char*, std::function<void(bool)>>> stops = {
      {"off screen", [&](bool stop) { field->setProperty("shown", !stop); }},
      {"not live", [&](bool stop) { field->setProperty("isLive", !stop); }},
      {"reduce motion override", [&](bool stop) { field->setProperty("reduceMotionOverride", stop ? QVariant(true) : QVariant()); }},
      {"system reduce motion", [&](bool stop) { kit.kit.appearance.set({.reduceMotion = stop}); }},
  };
  for (const auto& [name, set] : stops) {
    set(true);
    EXPECT_FALSE(field->ticking()) << name;
    EXPECT_FALSE(ambient.running()) << name;
    EXPECT_EQ(kit.kit.executor.pendingTimers(), 0u) << name;
    const auto still = field->opacities();
    clock.advance(std::chrono::seconds(3));
    EXPECT_EQ(field->opacities(), still) << name;
    set(false);
    EXPECT_TRUE(field->ticking()) << name;  // back: twinkling again
  }
}

TEST_F(ComponentsQmlTest, NewFacesCancelTheMentionPhotoLoadAndDropALateImage) {
  std::vector<std::string> requested;
  design::AvatarPhotoLoader photos;
  photos.load = [this, &requested](std::string key) -> Task<client::ThumbnailRef> {
    requested.push_back(key);
    co_await clock.sleep(std::chrono::seconds(1));
    auto t = std::make_shared<client::Thumbnail>();
    t->width = t->height = 2;
    t->rgba.assign(16, 200);
    co_return t;
  };
  AvatarPhotoLoaderHandle handle(photos);
  QQuickItem* words = make(
      "MentionWords { width: 300; text: 'Hi @Ana'; size: 14\n"
      "  mentions: [{ token: '@Ana', name: 'Ana', photo: 'a' }] }");
  ASSERT_TRUE(words);
  DesignEnvironmentAttached::of(words)->setPhotoLoaderObject(&handle);
  kit.kit.executor.runUntilIdle();
  ASSERT_EQ(requested, std::vector<std::string>{"a"});
  words->setProperty("mentions", QVariantList{QVariantMap{{"token", "@Ana"}, {"name", "Ana"}, {"photo", "b"}}});
  kit.kit.executor.runUntilIdle();
  EXPECT_EQ(requested, (std::vector<std::string>{"a", "b"}));
  clock.advance(std::chrono::seconds(1));
  bool hasA = false, hasB = false;
  QMetaObject::invokeMethod(words, "hasPhoto", Q_RETURN_ARG(bool, hasA), Q_ARG(QString, "a"));
  QMetaObject::invokeMethod(words, "hasPhoto", Q_RETURN_ARG(bool, hasB), Q_ARG(QString, "b"));
  EXPECT_FALSE(hasA);  // the first load was cancelled: its image never lands
  EXPECT_TRUE(hasB);
  DesignEnvironmentAttached::of(words)->setPhotoLoaderObject(nullptr);
}

}  // namespace
}  // namespace vorn::ui

namespace vorn::ui {
namespace {

TEST_F(ComponentsQmlTest, StageSwitchTakesTheSystemsReducedMotionOverTheOverride) {
  QQuickItem* stage = make(
      "MessageStage { width: 400; hasMessage: true; DesignEnvironment.reduceMotionOverride: false\n"
      "  history: Rectangle { width: 400; height: 100 } }");
  ASSERT_TRUE(stage);
  auto* look = stage->findChild<StageStateLook*>();
  ASSERT_TRUE(look);
  kit.kit.appearance.set({.reduceMotion = true});
  look->flip();
  EXPECT_EQ(look->property("fadeDuration").toInt(), 180);  // the 0.18 s ease-in-out
  EXPECT_TRUE(stage->property("showsAll").toBool());
  kit.kit.appearance.set({});
  look->flip();
  EXPECT_GT(look->property("fadeDuration").toInt(), 180);  // the snappy spring's settling time
}

// The toggle's hover eases on the kit's ease-out curve (not Qt's quadratic one).
TEST_F(ComponentsQmlTest, StageToggleHoverEasesOnTheKitsCurve) {
  QQuickItem* stage = make(
      "MessageStage { width: 400; hasMessage: true\n"
      "  history: Rectangle { width: 400; height: 100 } }");
  ASSERT_TRUE(stage);
  auto* look = stage->findChild<StageStateLook*>();
  ASSERT_TRUE(look);
  const auto curve = look->property("hoverEasing").value<QEasingCurve>();
  QEasingCurve kit(QEasingCurve::BezierSpline);
  kit.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
  for (const double at : {0.1, 0.3, 0.5, 0.7}) EXPECT_NEAR(curve.valueForProgress(at), kit.valueForProgress(at), 1e-3) << at;
}

TEST_F(ComponentsQmlTest, StageSwitchFadesThePictureOfWhatLeavesWhereItWas) {
  QQuickItem* stage = make(
      "MessageStage { width: 400; hasMessage: true\n"
      "  history: Rectangle { width: 400; height: 100 } }");
  ASSERT_TRUE(stage);
  auto* look = stage->findChild<StageStateLook*>();
  ASSERT_TRUE(look);
  auto* gist = stage->property("gist").value<QQuickItem*>();
  ASSERT_TRUE(gist);
  QQuickItem* leaving = nullptr;
  for (QQuickItem* c : stage->childItems())
    if (c->inherits("QQuickShaderEffectSource") && c->property("sourceItem").value<QQuickItem*>() == gist) leaving = c;
  ASSERT_TRUE(leaving);
  EXPECT_FALSE(leaving->isVisible());  // at rest nothing is drawn twice
  QPointF before = gist->mapToScene({0, 0});
  look->flip();
  EXPECT_FALSE(gist->isVisible());
  QTRY_VERIFY(leaving->isVisible());
  EXPECT_LT(leaving->opacity(), 1.0 + 1e-9);
  EXPECT_EQ(leaving->mapToScene({0, 0}), before);  // where the gist was
  QTRY_VERIFY(!leaving->isVisible());  // gone once faded
  look->flip();  // back: the gist fades in, its picture stays hidden
  EXPECT_TRUE(gist->isVisible());
  EXPECT_FALSE(leaving->isVisible());
}

// The gist stands centred and leans to 12 % of the free width, sliding there rather than
// jumping; its plain words stop at seven lines, cut at the tail.
TEST_F(ComponentsQmlTest, GistLeansWithASlideAndCutsItsWordsAtSevenLines) {
  QString many;
  for (int i = 0; i < 40; ++i) many += QStringLiteral("words that keep going on and on ");
  QQuickItem* gist = make("MessageGist { width: 480; name: 'Ana Ruiz'; text: '" + many.toUtf8() + "' }");
  ASSERT_TRUE(gist);
  auto* body = gist->findChild<QQuickItem*>(QStringLiteral("gistBody"));
  auto* words = gist->findChild<QQuickItem*>(QStringLiteral("gistPlainText"));
  ASSERT_TRUE(body && words);
  ASSERT_TRUE(waitForRest(window));
  ASSERT_TRUE(words->isVisible()) << "no time, no mentions: the plain words";
  const int lines = words->property("lineCount").toInt();
  EXPECT_EQ(lines, 7) << "at most seven lines";
  EXPECT_TRUE(words->property("text").toString().endsWith(QChar(0x2026))) << "cut at the tail";
  const double free = gist->width() - body->width();
  ASSERT_GT(free, 0);
  EXPECT_NEAR(body->x(), free * 0.5, 0.5) << "centred";
  gist->setProperty("leans", true);
  QCoreApplication::processEvents();
  EXPECT_GT(body->x(), free * 0.12 + 1) << "it slides rather than jumps";
  ASSERT_TRUE(waitForRest(window));
  EXPECT_NEAR(body->x(), free * 0.12, 0.5) << "12 % of the free width from the leading edge";
  gist->setProperty("leans", false);
  ASSERT_TRUE(waitForRest(window));
  EXPECT_NEAR(body->x(), free * 0.5, 0.5) << "back to the centre";
}

TEST_F(ComponentsQmlTest, GistFaceIsAButtonOnlyWhenOfferedAndAGroupShowsItsStack) {
  QQuickItem* gist = make(
      "MessageGist { width: 480; text: 'Slides?'; name: 'Ana Ruiz'; group: 'Book club'; inGroup: true }");
  ASSERT_TRUE(gist);
  auto* look = gist->findChild<GistLook*>();
  ASSERT_TRUE(look);
  EXPECT_TRUE(look->property("isGroup").toBool());
  EXPECT_EQ(look->property("faceWidth").toDouble(), 64);  // 38 and the sender's avatar 26 along
  QSignalSpy face(gist, SIGNAL(faceClicked()));
  QPointF centre = gist->mapToScene(QPointF(look->property("x").toDouble() + 20, look->property("avatarY").toDouble() + 19));
  QTest::mouseClick(&window, Qt::LeftButton, {}, centre.toPoint());
  EXPECT_EQ(face.count(), 0);
  gist->setProperty("offersFace", true);
  QTest::mouseClick(&window, Qt::LeftButton, {}, centre.toPoint());
  EXPECT_EQ(face.count(), 1);
  EXPECT_EQ(look->property("faceButtonLabel").toString(), "Open Ana Ruiz's profile");
}

TEST_F(ComponentsQmlTest, RollingDigitsRollEachChangedDigitAndStandStillUnderReduceMotion) {
  QQuickItem* moving = make("RollingDigits { text: '12 so far' }");
  QQuickItem* still = make("RollingDigits { y: 40; text: '12 so far'; DesignEnvironment.reduceMotionOverride: true }");
  ASSERT_TRUE(moving && still);
  auto cells = [](QQuickItem* root) {
    std::vector<QQuickItem*> found;
    for (QQuickItem* c : root->childItems())
      if (c->objectName() == QStringLiteral("rollingCell")) found.push_back(c);
    return found;
  };
  auto column = [](QQuickItem* cell) -> QQuickItem* {
    for (QQuickItem* c : cell->childItems())
      if (QByteArray(c->metaObject()->className()).startsWith("QQuickColumn")) return c;
    return nullptr;
  };
  ASSERT_EQ(cells(moving).size(), 3u) << "two digits and the words";
  const double rowHeight = cells(moving)[1]->height();
  ASSERT_GT(rowHeight, 0);
  EXPECT_DOUBLE_EQ(column(cells(moving)[1])->y(), -2 * rowHeight);

  moving->setProperty("text", QStringLiteral("13 so far"));
  still->setProperty("text", QStringLiteral("13 so far"));
  EXPECT_DOUBLE_EQ(column(cells(moving)[0])->y(), -1 * rowHeight) << "an unchanged digit stays";
  EXPECT_GT(column(cells(moving)[1])->y(), -3 * rowHeight) << "the changed digit is on its way";
  EXPECT_DOUBLE_EQ(column(cells(still)[1])->y(), -3 * rowHeight) << "under reduce motion it stands still";
  QTRY_COMPARE(column(cells(moving)[1])->y(), -3 * rowHeight);

  // Digits stand in equal cells: 11 and 18 take the same width; words keep their own.
  QQuickItem* ones = make("RollingDigits { text: 'Vorn 1.1' }");
  QQuickItem* eights = make("RollingDigits { text: 'Vorn 8.8' }");
  ASSERT_TRUE(ones && eights);
  EXPECT_DOUBLE_EQ(ones->implicitWidth(), eights->implicitWidth());
  EXPECT_EQ(cells(ones).size(), 4u) << "\"Vorn \", 1, \".\", 1";
}

// A part that draws nothing until it is asked for is not made until then, and is made when it is.
TEST_F(ComponentsQmlTest, PartsThatDrawNothingAreMadeOnlyWhenAskedFor) {
  struct Case {
    const char* qml;
    const char* kind;
  };
  const Case cases[] = {
      {"StatusLine { property bool on: false; width: 400; text: 'Offline'; fixTitle: 'Retry'; offersFix: on }", "VornButton"},
      {"GlassSurface { property bool on: false; width: 200; height: 60; shadow: on }", "RectangularGlow"},
      {"Item { property bool on: false; width: 300; height: 200\n"
       "  Skeleton { width: 300; visible: parent.on; kind: 'rows'; count: 3 } }",
       "QQuickRectangle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.qml);
    QQuickItem* root = make(c.qml);
    ASSERT_TRUE(root);
    EXPECT_EQ(count(root, c.kind), 0);
    root->setProperty("on", true);
    QTRY_VERIFY(count(root, c.kind) > 0);
  }
}

// A new mood cross-fades in over the one before rather than jumping: half-way through the fade
// the face is drawn between the two moods wherever they differ, and the mascot runs that fade
// from none to full when its mood changes.
TEST_F(ComponentsQmlTest, AMoodChangeCrossFadesTheFace) {
  QQuickItem* before = make("ZuduviFigure { width: 120; height: 120; size: 120; mood: 'idle' }");
  QQuickItem* after = make("ZuduviFigure { x: 130; width: 120; height: 120; size: 120; mood: 'concerned' }");
  QQuickItem* face = make("ZuduviFigure { x: 260; width: 120; height: 120; size: 120; mood: 'idle' }");
  ASSERT_TRUE(before && after && face);
  face->setProperty("fade", 0.0);
  face->setProperty("mood", QStringLiteral("concerned"));
  face->setProperty("fade", 0.5);
  ASSERT_TRUE(waitForRest(window));
  const QImage shot = window.grabWindow();
  ASSERT_FALSE(shot.isNull());
  const qreal scale = shot.width() / qreal(window.width());
  auto at = [&](QQuickItem* item, int x, int y) { return shot.pixel(int((item->x() + x) * scale), int((item->y() + y) * scale)); };
  int differing = 0;
  int between = 0;
  for (int y = 0; y < 120; ++y) {
    for (int x = 0; x < 120; ++x) {
      const QRgb a = at(before, x, y);
      const QRgb b = at(after, x, y);
      const QRgb m = at(face, x, y);
      const int spread = std::abs(qGray(a) - qGray(b));
      if (spread < 80) continue;
      ++differing;
      const int low = std::min(qGray(a), qGray(b));
      if (qGray(m) > low + spread / 5 && qGray(m) < low + spread - spread / 5) ++between;
    }
  }
  ASSERT_GT(differing, 20) << "the two moods' faces differ";
  EXPECT_GT(between, differing * 3 / 4) << "half-way, both faces show part-way";

  // On screen the moving figure fades a mood of the same motion in (idle and happy both float).
  QQuickItem* mascot = make("Zuduvi { y: 130; size: 40; mood: 'idle' }");
  ASSERT_TRUE(mascot);
  QQuickItem* moving = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (moving = figureUnder(mascot)) != nullptr; }));
  EXPECT_TRUE(moving->property("moving").toBool());
  EXPECT_DOUBLE_EQ(moving->property("fade").toDouble(), 1);
  mascot->setProperty("mood", QStringLiteral("happy"));
  EXPECT_LT(moving->property("fade").toDouble(), 0.5) << "the new mood starts unseen over the old";
  EXPECT_TRUE(QTest::qWaitFor([&] { return moving->property("fade").toDouble() >= 1; }));
  EXPECT_EQ(moving->property("mood").toString(), QStringLiteral("happy"));
}

// A hidden mascot (hidden itself, in a hidden layer, or in a panel off screen) takes a new mood
// at once and runs nothing for it: no cross-fade, no hop. Shown again it wears that mood, whole.
// No event is run between the change and the check, so nothing started can have ended.
TEST_F(ComponentsQmlTest, AHiddenMascotTakesANewMoodWithoutMotion) {
  struct Case {
    const char* name;
    QByteArray qml;
  };
  const Case cases[] = {
      {"mascot hidden", "Item { property bool on: true; property alias face: m; width: 40; height: 40\n"
                        "  Zuduvi { id: m; size: 28; visible: parent.on } }"},
      {"mascot in a hidden layer", "Item { property bool on: true; property alias face: m; width: 40; height: 40\n"
                                   "  Item { anchors.fill: parent; visible: parent.on\n"
                                   "    Zuduvi { id: m; size: 28 } } }"},
      {"panel off screen", "Item { property bool on: true; property alias face: m; width: 40; height: 40\n"
                           "  DesignEnvironment.onScreen: on\n"
                           "  Zuduvi { id: m; size: 28 } }"},
  };
  for (const Case& c : cases) {
    for (const char* mood : {"happy", "concerned"}) {
      SCOPED_TRACE(std::string(c.name) + " becoming " + mood);
      QQuickItem* root = make(c.qml);
      ASSERT_TRUE(root);
      auto* zuduvi = root->property("face").value<QQuickItem*>();
      ASSERT_TRUE(zuduvi);
      ASSERT_TRUE(QTest::qWaitFor([&] { return figureUnder(zuduvi) != nullptr; }));
      root->setProperty("on", false);
      ASSERT_TRUE(QTest::qWaitFor([&] {
        QQuickItem* f = figureUnder(zuduvi);
        return f && !f->property("moving").toBool();
      }));
      ASSERT_EQ(animatingUnder(root).join(QLatin1Char(' ')).toStdString(), "");
      zuduvi->setProperty("mood", QString::fromLatin1(mood));
      EXPECT_EQ(animatingUnder(root).join(QLatin1Char(' ')).toStdString(), "");
      QQuickItem* face = figureUnder(zuduvi);
      ASSERT_TRUE(face);
      EXPECT_EQ(face->property("mood").toString(), QString::fromLatin1(mood));
      EXPECT_DOUBLE_EQ(face->property("fade").toDouble(), 1) << "the new mood is whole at once";

      root->setProperty("on", true);
      ASSERT_TRUE(QTest::qWaitFor([&] {
        QQuickItem* f = figureUnder(zuduvi);
        return f && f->property("moving").toBool();
      }));
      QQuickItem* shown = figureUnder(zuduvi);
      EXPECT_EQ(shown->property("mood").toString(), QString::fromLatin1(mood));
      EXPECT_DOUBLE_EQ(shown->property("fade").toDouble(), 1);
    }
  }
}

// The skeleton's light band sweeps across it, from just left of it (its own width, at least 80 pt
// or a third of the skeleton's) to past its right edge, over 1.6 s on the ease-in-out, again and
// again.
TEST_F(ComponentsQmlTest, TheSkeletonsBandSweepsEasedAcrossIt) {
  QQuickItem* skeleton = make("Skeleton { width: 300; kind: 'rows'; count: 3 }");
  ASSERT_TRUE(skeleton);
  QObject* sweep = nullptr;
  for (QObject* a : skeleton->findChildren<QObject*>()) {
    if (QByteArray(a->metaObject()->className()).startsWith("QQuickNumberAnimation") &&
        a->property("property").toString() == QStringLiteral("bandX"))
      sweep = a;
  }
  ASSERT_TRUE(sweep);
  EXPECT_TRUE(QTest::qWaitFor([&] { return sweep->property("running").toBool(); }));
  const double band = std::max(0.34 * 300, 80.0);
  EXPECT_DOUBLE_EQ(sweep->property("from").toDouble(), -band);
  EXPECT_DOUBLE_EQ(sweep->property("to").toDouble(), 300);
  EXPECT_EQ(sweep->property("duration").toInt(), 1600);
  EXPECT_EQ(sweep->property("loops").toInt(), -1) << "endless";
  const QEasingCurve eased = sweep->property("easing").value<QEasingCurve>();
  EXPECT_EQ(eased, toEasing(design::Animations::ease(design::Curve::easeInOut, 1.6)));
  // Eased in and out: slow at both ends, fastest in the middle.
  EXPECT_LT(eased.valueForProgress(0.1), 0.1);
  EXPECT_GT(eased.valueForProgress(0.9), 0.9);
  // And it moves.
  const double first = skeleton->property("bandX").toDouble();
  EXPECT_TRUE(QTest::qWaitFor([&] { return skeleton->property("bandX").toDouble() != first; }));
}

// Running animations under `root` that never end by themselves (endless loops and frame
// animations), each by its class name. Walks objects, not items: a Loader's let-go item has left
// the item tree but is still the Loader's child until it is deleted.
QStringList endlessUnder(QObject* root) {
  QStringList out;
  std::function<void(QObject*)> walk = [&](QObject* object) {
    const bool forever = (object->inherits("QQuickAbstractAnimation") && object->property("loops").toInt() == -1) ||
                         object->inherits("QQuickFrameAnimation");
    if (forever && object->property("running").toBool()) out << QString::fromLatin1(object->metaObject()->className());
    for (QObject* child : object->children()) walk(child);
  };
  walk(root);
  return out;
}

// A placeholder shown while loading, then hidden when the data arrives (or a layer above it
// hides): its endless motion stops at once, not when the item a Loader let go is deleted on a
// later turn of the event loop, which a busy machine may put off for many frames. No event is
// run between the hide and the check, so nothing deleted later can hide the fault.
TEST_F(ComponentsQmlTest, EndlessMotionStopsTheMomentItsItemIsHidden) {
  struct Case {
    const char* name;
    QByteArray qml;
  };
  const Case cases[] = {
      {"skeleton hidden", "Item { property bool on: true; width: 300; height: 200\n"
                          "  Skeleton { width: 300; visible: parent.on; kind: 'cards'; count: 2 } }"},
      {"skeleton in a hidden layer", "Item { property bool on: true; width: 300; height: 200\n"
                                     "  Item { anchors.fill: parent; visible: parent.on\n"
                                     "    Skeleton { width: 300; kind: 'rows'; count: 3 } } }"},
      {"ring stops turning", "Item { property bool on: true; width: 40; height: 40\n"
                             "  VornRingMark { size: 20; turning: parent.on } }"},
      {"ring in a hidden layer", "Item { property bool on: true; width: 40; height: 40\n"
                                 "  Item { anchors.fill: parent; visible: parent.on\n"
                                 "    VornRingMark { size: 20; turning: true } } }"},
      {"mascot hidden", "Item { property bool on: true; width: 40; height: 40\n"
                        "  Zuduvi { size: 28; visible: parent.on } }"},
      {"mascot in a hidden layer", "Item { property bool on: true; width: 40; height: 40\n"
                                   "  Item { anchors.fill: parent; visible: parent.on\n"
                                   "    Zuduvi { size: 28 } } }"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QQuickItem* root = make(c.qml);
    ASSERT_TRUE(root);
    QTRY_VERIFY(!endlessUnder(root).isEmpty());
    root->setProperty("on", false);
    EXPECT_EQ(endlessUnder(root).join(QLatin1Char(' ')).toStdString(), "");
    root->setProperty("on", true);
    QTRY_VERIFY(!endlessUnder(root).isEmpty());
  }
}

}  // namespace
}  // namespace vorn::ui
