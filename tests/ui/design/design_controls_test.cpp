// The kit's controls under real mouse and key events (offscreen): hover lifts (not when
// disabled), press, Tab lifts without a ring, Space activates, arrows wrap in the icon choice,
// the text field's Escape through the stack, Return and Ctrl+Return, blur after a first focus;
// tips after their delay on the manual clock, a shown tip's new words; an accessibility walk;
// plain-text Texts.

#include <QAccessible>
#include <QEasingCurve>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "design/motion.h"
#include "ui/design/control_looks.h"
#include "ui/design/design_context.h"
#include "ui/design/design_environment.h"
#include "ui/design/design_test_kit.h"
#include "ui/design/kit_window_test.h"
#include "vorn_qml_plugins.h"
#include "ui/support/window_rest.h"

namespace vorn::ui::testing {
namespace {

using namespace std::chrono_literals;

class DesignControlsTest : public KitWindowTest {
 protected:
  QQuickWindow* load(const QByteArray& body) { return KitWindowTest::load(body, "width: 480; height: 360; color: \"#101014\""); }
  template <class T>
  T* lookOf(QQuickItem* item) {
    return item->findChild<T*>();
  }
  // The pointer comes in from away: a move to where an earlier case left it is no move.
  void hover(QQuickItem* item) {
    QTest::mouseMove(window_.get(), QPoint(470, 350));
    QTest::mouseMove(window_.get(), centre(item));
    EXPECT_TRUE(waitForRest(*window_));
  }
  void unhover() {
    QTest::mouseMove(window_.get(), QPoint(470, 350));
    EXPECT_TRUE(waitForRest(*window_));
  }
  // A window whose content, `inside`, is under a tip host: the host.
  QQuickItem* loadUnderTips(const QByteArray& inside) {
    load("TooltipHost { objectName: \"host\"; anchors.fill: parent\n" + inside + "\n}");
    return find("host");
  }
  // The tip the host draws, if any.
  static QQuickItem* tipLabel(QQuickItem* host) {
    for (auto* child : host->childItems())
      if (QString::fromLatin1(child->metaObject()->className()).startsWith(QLatin1String("TooltipLabel"))) return child;
    return nullptr;
  }
};

TEST_F(DesignControlsTest, HoverLiftsAnEnabledButtonOnlyAndPressDarkens) {
  load(R"(
    VornButton { objectName: "on"; x: 20; y: 20; title: "Save"; meaning: "today" }
    VornButton { objectName: "off"; x: 20; y: 80; title: "Save"; meaning: "today"; enabled: false }
  )");
  auto* on = find("on");
  auto* off = find("off");
  auto* onLook = lookOf<ButtonLook>(on);
  auto* offLook = lookOf<ButtonLook>(off);
  ASSERT_TRUE(onLook && offLook);
  QColor rest = onLook->fill();
  hover(on);
  EXPECT_GT(onLook->fill().lightnessF(), rest.lightnessF());
  EXPECT_EQ(onLook->cursor(), Qt::PointingHandCursor);
  QTest::mousePress(window_.get(), Qt::LeftButton, {}, centre(on));
  EXPECT_LT(onLook->fill().lightnessF(), rest.lightnessF());
  EXPECT_DOUBLE_EQ(onLook->scale(), 0.97);
  QSignalSpy clicked(on, SIGNAL(clicked()));
  QTest::mouseRelease(window_.get(), Qt::LeftButton, {}, centre(on));
  EXPECT_EQ(clicked.count(), 1);

  QColor offRest = offLook->fill();
  hover(off);
  EXPECT_EQ(offLook->fill(), offRest);
  EXPECT_DOUBLE_EQ(offLook->opacity(), 0.38);
  EXPECT_EQ(offLook->cursor(), Qt::ArrowCursor);
}

TEST_F(DesignControlsTest, TabLiftsWithoutAClickFocusAndSpaceActivates) {
  load(R"(
    VornButton { objectName: "first"; x: 20; y: 20; title: "One"; variant: "quiet" }
    VornButton { objectName: "second"; x: 20; y: 80; title: "Two"; variant: "quiet" }
  )");
  auto* first = find("first");
  auto* second = find("second");
  // A click does not take focus.
  QTest::mouseClick(window_.get(), Qt::LeftButton, {}, centre(second));
  EXPECT_FALSE(second->hasActiveFocus());
  unhover();
  QTest::keyClick(window_.get(), Qt::Key_Tab);
  QQuickItem* focused = window_->activeFocusItem();
  ASSERT_TRUE(focused == first || focused == second);
  auto* look = lookOf<ButtonLook>(focused);
  EXPECT_EQ(look->textColor(), toQColor(design::VornColor::primary));
  QSignalSpy clicked(focused, SIGNAL(clicked()));
  QTest::keyClick(window_.get(), Qt::Key_Space);
  EXPECT_EQ(clicked.count(), 1);
}

TEST_F(DesignControlsTest, SwitchReportsActivationAndBusyIgnoresIt) {
  load(R"(
    VornSwitch { objectName: "plain"; x: 20; y: 20 }
    VornSwitch { objectName: "busy"; x: 20; y: 80; isBusy: true; isOn: true }
  )");
  auto* plain = find("plain");
  auto* busy = find("busy");
  QSignalSpy activated(plain, SIGNAL(activated()));
  QSignalSpy busyActivated(busy, SIGNAL(activated()));
  QTest::mouseClick(window_.get(), Qt::LeftButton, {}, centre(plain));
  QTest::mouseClick(window_.get(), Qt::LeftButton, {}, centre(busy));
  EXPECT_EQ(activated.count(), 1);
  EXPECT_EQ(busyActivated.count(), 0);
  EXPECT_FALSE(plain->property("isOn").toBool());  // the caller owns the state
  auto* busyLook = busy->findChild<SwitchLook*>();
  ASSERT_TRUE(busyLook);
  EXPECT_NEAR(busyLook->opacity(), 0.266, 1e-9);
}

TEST_F(DesignControlsTest, IconChoiceArrowsWrap) {
  load(R"(
    IconChoice {
      id: choice
      objectName: "choice"
      x: 20; y: 20
      options: [{ value: "silent", title: "Silent", systemImage: "bell.slash" },
                { value: "sound", title: "Sound", systemImage: "speaker.wave.2" }]
      selection: "sound"
      onChose: value => choice.selection = value
    }
  )");
  auto* choice = find("choice");
  choice->forceActiveFocus();
  QTest::keyClick(window_.get(), Qt::Key_Right);
  EXPECT_EQ(choice->property("selection").toString(), QStringLiteral("silent"));
  QTest::keyClick(window_.get(), Qt::Key_Left);
  EXPECT_EQ(choice->property("selection").toString(), QStringLiteral("sound"));
  QTest::keyClick(window_.get(), Qt::Key_Left);
  EXPECT_EQ(choice->property("selection").toString(), QStringLiteral("silent"));
  EXPECT_DOUBLE_EQ(choice->implicitWidth(), 76);
}

// The icon choice's segments show the pointing hand only while the choice is enabled.
TEST_F(DesignControlsTest, IconChoiceShowsThePointingHandOnlyWhileEnabled) {
  load(R"(
    IconChoice {
      objectName: "choice"
      x: 20; y: 20
      options: [{ value: "silent", title: "Silent", systemImage: "bell.slash" },
                { value: "sound", title: "Sound", systemImage: "speaker.wave.2" }]
      selection: "sound"
    }
  )");
  auto* choice = find("choice");
  for (const bool enabled : {true, false}) {
    SCOPED_TRACE(enabled ? "enabled" : "disabled");
    choice->setEnabled(enabled);
    int segments = 0;
    std::vector<QQuickItem*> walk{choice};
    for (std::size_t i = 0; i < walk.size(); ++i) {
      for (QQuickItem* child : walk[i]->childItems()) walk.push_back(child);
      for (QObject* handler : walk[i]->children()) {
        if (!handler->inherits("QQuickHoverHandler")) continue;
        ++segments;
        EXPECT_EQ(handler->property("cursorShape").value<Qt::CursorShape>(), enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
      }
    }
    EXPECT_GE(segments, 2);
  }
}

// Digit texts lay out every digit at the widest digit's width: times and counters of the same
// shape take the same width whatever their digits.
TEST_F(DesignControlsTest, DigitTextsOfTheSameShapeTakeOneWidth) {
  load(R"(
    Column {
      DigitText { objectName: "a"; text: "1:11"; font.pixelSize: 13 }
      DigitText { objectName: "b"; text: "8:08"; font.pixelSize: 13 }
      DigitText { objectName: "c"; text: "1 of 9"; font.pixelSize: 12 }
      DigitText { objectName: "d"; text: "8 of 9"; font.pixelSize: 12 }
    }
  )");
  const std::pair<const char*, const char*> pairs[] = {{"a", "b"}, {"c", "d"}};
  for (const auto& [one, other] : pairs) {
    SCOPED_TRACE(find(one)->property("text").toString().toStdString());
    EXPECT_GT(find(one)->implicitWidth(), 0);
    EXPECT_EQ(find(one)->implicitWidth(), find(other)->implicitWidth());
  }
}

TEST_F(DesignControlsTest, TextFieldEscapeReturnAndBlur) {
  load(R"(
    Item {
      objectName: "panel"
      anchors.fill: parent
      DesignEnvironment.escapeStack: stack
      EscapeStack { id: stack; objectName: "stack" }
      VornTextField { objectName: "field"; x: 20; y: 20; label: "Name"; offersCancel: true; offersSubmit: true }
      VornTextField { objectName: "notes"; x: 20; y: 80; label: "Notes"; multiline: true; offersSubmit: true }
    }
  )");
  auto* field = find("field");
  auto* notes = find("notes");
  auto* stack = window_->findChild<EscapeStackHandle*>(QStringLiteral("stack"));
  ASSERT_TRUE(stack);
  EXPECT_EQ(stack->count(), 2);
  QSignalSpy cancelled(field, SIGNAL(cancelled()));
  QSignalSpy submitted(field, SIGNAL(submitted()));
  QSignalSpy blurred(field, SIGNAL(blurred()));
  QSignalSpy notesSubmitted(notes, SIGNAL(submitted()));

  // Not focused: Escape is not taken.
  EXPECT_FALSE(stack->handle());
  EXPECT_EQ(cancelled.count(), 0);
  EXPECT_EQ(blurred.count(), 0);

  QTest::mouseClick(window_.get(), Qt::LeftButton, {}, centre(field));
  EXPECT_TRUE(field->property("focused").toBool());
  EXPECT_TRUE(stack->handle());
  EXPECT_EQ(cancelled.count(), 1);
  QTest::keyClick(window_.get(), Qt::Key_Return);
  EXPECT_EQ(submitted.count(), 1);

  QTest::mouseClick(window_.get(), Qt::LeftButton, {}, centre(notes));
  EXPECT_EQ(blurred.count(), 1);
  QTest::keyClick(window_.get(), Qt::Key_Return);
  EXPECT_EQ(notesSubmitted.count(), 0);
  QTest::keyClick(window_.get(), Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(notesSubmitted.count(), 1);
}

TEST_F(DesignControlsTest, TipShowsAfterItsDelayOnTheManualClock) {
  auto* host = loadUnderTips(R"(
    VornButton { objectName: "close"; x: 200; y: 40; title: "Close"; systemImage: "xmark"; variant: "icon" }
  )");
  auto* close = find("close");
  hover(close);
  kit_.clock.advance(400ms);
  EXPECT_TRUE(waitForRest(*window_));
  auto countTips = [&] {
    int n = 0;
    for (auto* child : host->childItems()) n += QString::fromLatin1(child->metaObject()->className()).startsWith(QLatin1String("TooltipLabel"));
    return n;
  };
  EXPECT_EQ(countTips(), 0);
  kit_.clock.advance(150ms);
  EXPECT_TRUE(waitForRest(*window_));
  EXPECT_EQ(countTips(), 1);
  unhover();
  kit_.clock.advance(200ms);
  EXPECT_TRUE(waitForRest(*window_));
  EXPECT_EQ(countTips(), 0);
}

// A tip fades in over 0.16 s and out over 0.1 s, both easing out; a leave while it fades in
// turns it back from where it stands, with no jump to full on the way out.
TEST_F(DesignControlsTest, TipFadesEaseOutAndALeaveMidFadeTurnsBackFromWhereItIs) {
  auto* host = loadUnderTips(R"(
    VornButton { objectName: "close"; x: 200; y: 40; title: "Close"; systemImage: "xmark"; variant: "icon" }
  )");
  auto* close = find("close");
  auto label = [&] { return tipLabel(host); };
  // The fade that runs now: the animation of the tip's running transition.
  auto fade = [](QQuickItem* tip) -> QObject* {
    for (QObject* a : tip->findChildren<QObject*>()) {
      if (!QByteArray(a->metaObject()->className()).startsWith("QQuickNumberAnimation")) continue;
      if (a->parent() && a->parent()->property("running").toBool()) return a;
    }
    return nullptr;
  };
  const QEasingCurve easeOut = toEasing(design::Animations::ease(design::Curve::easeOut, 0.16));
  bool caught = false;
  // The fade in is caught part-way on its first frames; a loaded machine may draw it whole first.
  for (int attempt = 0; attempt < 10 && !caught; ++attempt) {
    QTest::mouseMove(window_.get(), centre(close));
    kit_.clock.advance(550ms);
    QPointer<QQuickItem> tip;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (tip = label()) && tip->opacity() > 0; }));
    QObject* in = fade(tip);
    if (tip->opacity() >= 1 || !in) {
      unhover();
      kit_.clock.advance(200ms);
      EXPECT_TRUE(waitForRest(*window_));
      continue;
    }
    caught = true;
    EXPECT_EQ(in->property("duration").toInt(), 160);
    EXPECT_EQ(in->property("easing").value<QEasingCurve>(), easeOut);
    QTest::mouseMove(window_.get(), QPoint(470, 350));
    const double left = tip ? tip->opacity() : 0;
    EXPECT_LT(left, 1) << "still part-way in when the pointer left";
    QObject* out = tip ? fade(tip) : nullptr;
    ASSERT_TRUE(out) << "the leave fades";
    EXPECT_EQ(out->property("duration").toInt(), 100);
    EXPECT_EQ(out->property("easing").value<QEasingCurve>(), easeOut);
    double highest = left;
    EXPECT_TRUE(QTest::qWaitFor([&] {
      if (!tip) return true;
      highest = std::max(highest, tip->opacity());
      return tip->opacity() <= 0 || !tip->isVisible();
    }));
    EXPECT_LE(highest, left + 0.01) << "the fade out turned back from where the fade in stood";
  }
  EXPECT_TRUE(caught) << "the fade in was never seen part-way";
}

// A layer over the owner takes the pointer from it, which counts as the pointer leaving: the shown
// tip fades out over 0.1 s, without the pointer moving, when its owner stops being live.
TEST_F(DesignControlsTest, TipFadesOutWhenALayerTakesThePointerFromItsOwner) {
  auto* host = loadUnderTips(R"(
    Item {
      objectName: "page"
      anchors.fill: parent
      VornButton { objectName: "close"; x: 200; y: 40; title: "Close"; systemImage: "xmark"; variant: "icon" }
    }
  )");
  auto* close = find("close");
  auto label = [&] { return tipLabel(host); };
  auto fadeOut = [](QQuickItem* tip) -> QObject* {
    for (QObject* a : tip->findChildren<QObject*>()) {
      if (!QByteArray(a->metaObject()->className()).startsWith("QQuickNumberAnimation")) continue;
      if (a->parent() && a->parent()->property("running").toBool() && a->property("duration").toInt() == 100) return a;
    }
    return nullptr;
  };
  hover(close);
  kit_.clock.advance(600ms);
  EXPECT_TRUE(waitForRest(*window_));
  ASSERT_TRUE(label());
  DesignEnvironmentAttached::of(find("page"))->setShown(false);
  QPointer<QQuickItem> tip = label();
  ASSERT_TRUE(tip) << "not gone at once";
  EXPECT_TRUE(fadeOut(tip)) << "the 0.1 s fade-out runs";
  kit_.clock.advance(150ms);
  EXPECT_TRUE(waitForRest(*window_));
  EXPECT_FALSE(label()) << "gone after its fade";
  // Shown again under a resting pointer, it stays away until the pointer comes back.
  DesignEnvironmentAttached::of(find("page"))->setShown(true);
  kit_.clock.advance(600ms);
  EXPECT_TRUE(waitForRest(*window_));
  EXPECT_FALSE(label());
}

// A tip whose text changes while it shows says the new words: its owner's title changes under the
// resting pointer, and the next frame draws the tip with the new text, at its new width.
TEST_F(DesignControlsTest, AShownTipSaysItsNewTextAtTheNextFrame) {
  auto* host = loadUnderTips(R"(
    VornButton { objectName: "today"; x: 200; y: 40; title: "Show the calendar and reminders"; systemImage: "calendar"; variant: "icon" }
  )");
  QQuickItem* today = find("today");
  hover(today);
  kit_.clock.advance(600ms);
  EXPECT_TRUE(waitForRest(*window_));
  QPointer<QQuickItem> tip = tipLabel(host);
  ASSERT_TRUE(tip);
  ASSERT_EQ(tip->property("label").toString().toStdString(), "Show the calendar and reminders");
  const double wide = tip->width();
  // A point near the right end of the long tip's capsule, past where the short one ends.
  const QPoint end = tip->mapToScene(QPointF(tip->width() - tip->height(), tip->height() / 2)).toPoint();
  const auto pixel = [&] {
    const QImage shot = window_->grabWindow();
    return shot.pixelColor(end * shot.devicePixelRatio());
  };
  const QColor capsule = pixel();

  QSignalSpy frames(window_.get(), &QQuickWindow::frameSwapped);
  today->setProperty("title", QStringLiteral("Hide"));
  window_->update();
  ASSERT_TRUE(frames.wait(5000));
  ASSERT_TRUE(tip) << "the same tip goes on showing";
  EXPECT_EQ(tip->property("label").toString().toStdString(), "Hide");
  EXPECT_LT(tip->width(), wide / 2);
  EXPECT_NE(pixel(), capsule) << "the long tip is no longer drawn";
}

// A menu is as wide as its widest row needs: no title is cut, and every row takes the full width.
TEST_F(DesignControlsTest, MenuIsAsWideAsItsWidestRow) {
  struct Case {
    const char* name;
    QByteArray items;
  };
  const Case cases[] = {
      {"short titles", R"([{ id: "a", title: "Edit", systemImage: "pencil", divider: false },
                          { id: "b", title: "Done", systemImage: "", divider: false }])"},
      {"long titles", R"([{ id: "a", title: "Ask Vorn about this loop and what it waits for", systemImage: "sparkles", divider: false },
                         { id: "d", title: "", systemImage: "", divider: true },
                         { id: "b", title: "Vorn got it wrong about this one", systemImage: "hand.thumbsdown", divider: false }])"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load("MoreMenu { objectName: \"more\"; x: 20; y: 20; accessibilityLabel: \"More\"; items: " + c.items + " }");
    auto* more = find("more");
    QTest::mouseClick(window_.get(), Qt::LeftButton, {}, centre(more));
    ASSERT_TRUE(QTest::qWaitFor([&] { return more->property("opened").toBool(); }));
    EXPECT_TRUE(waitForRest(*window_));
    auto* popup = window_->findChild<QObject*>(QStringLiteral("morePopup"));
    ASSERT_TRUE(popup);
    auto* rows = popup->property("contentItem").value<QQuickItem*>();
    ASSERT_TRUE(rows);
    std::function<QQuickItem*(QQuickItem*, const QString&)> named = [&](QQuickItem* in, const QString& name) -> QQuickItem* {
      if (in->objectName() == name) return in;
      for (QQuickItem* child : in->childItems())
        if (QQuickItem* found = named(child, name)) return found;
      return nullptr;
    };
    auto* a = named(rows, QStringLiteral("a"));
    auto* b = named(rows, QStringLiteral("b"));
    ASSERT_TRUE(a && b);
    const double widest = std::max(a->implicitWidth(), b->implicitWidth());
    for (QQuickItem* row : {a, b}) {
      EXPECT_GE(row->width(), widest - 0.5) << row->objectName().toStdString();
      for (QQuickItem* text : row->findChildren<QQuickItem*>()) {
        if (text->metaObject()->className() == QByteArray("QQuickText")) {
          EXPECT_FALSE(text->property("truncated").toBool()) << text->property("text").toString().toStdString();
        }
      }
    }
    EXPECT_GE(a->width(), 180 - 12 - 0.5) << "the menu keeps its minimum";
  }
}

TEST_F(DesignControlsTest, AccessibilityNamesRolesAndHiddenMarks) {
  load(R"(
    Column {
      VornButton { objectName: "icon"; title: "Close"; systemImage: "xmark"; variant: "icon" }
      VornSwitch { objectName: "switch"; isOn: true }
      Zuduvi { objectName: "quiet"; size: 28 }
      Zuduvi { objectName: "named"; size: 28; mood: "concerned"; accessibilityLabel: "Vorn" }
      Avatar { objectName: "face"; name: "Ana Ruiz"; isImportant: true }
    }
  )");
  // Names and values through the attached Accessible object's properties.
  auto attached = [](QQuickItem* item) -> QObject* {
    for (QObject* child : item->children()) {
      if (QString::fromLatin1(child->metaObject()->className()) == QLatin1String("QQuickAccessibleAttached")) return child;
    }
    return nullptr;
  };
  auto* icon = attached(find("icon"));
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->property("name").toString(), QStringLiteral("Close"));
  // A switch's state as a reader reads it: a checked check box.
  QAccessibleInterface* sw = QAccessible::queryAccessibleInterface(find("switch"));
  ASSERT_TRUE(sw);
  EXPECT_EQ(sw->role(), QAccessible::CheckBox);
  EXPECT_TRUE(sw->state().checkable && sw->state().checked);
  EXPECT_TRUE(attached(find("quiet"))->property("ignored").toBool());
  auto* named = attached(find("named"));
  EXPECT_FALSE(named->property("ignored").toBool());
  EXPECT_EQ(named->property("description").toString(), QStringLiteral("Needs attention"));
  EXPECT_EQ(attached(find("face"))->property("description").toString(), QStringLiteral("Important"));
}

TEST_F(DesignControlsTest, EnvironmentFlowsDownAndFollowsAMove) {
  load(R"(
    PutAway { id: away; objectName: "away" }
    Item {
      objectName: "forced"
      DesignEnvironment.forceHover: true
      DesignEnvironment.backdrop: true
      DesignEnvironment.putAway: away
      Item { VornButton { objectName: "button"; title: "Go"; enabled: false } }
    }
    Item { objectName: "plain" }
  )");
  auto* button = find("button");
  auto* look = lookOf<ButtonLook>(button);
  EXPECT_TRUE(look->forceHover());
  EXPECT_DOUBLE_EQ(look->opacity(), 1);  // disabled on a backdrop
  auto* away = window_->findChild<PutAwayAction*>(QStringLiteral("away"));
  ASSERT_TRUE(away);
  QSignalSpy requested(away, &PutAwayAction::requested);
  DesignEnvironmentAttached::of(button)->requestPutAway();
  EXPECT_EQ(requested.count(), 1);
  button->parentItem()->setParentItem(find("plain"));
  DesignEnvironmentAttached::of(button)->requestPutAway();  // none above: nothing
  EXPECT_EQ(requested.count(), 1);
  EXPECT_FALSE(look->forceHover());
  EXPECT_DOUBLE_EQ(look->opacity(), 0.38);
}

// A part set back sets back all of it: a part inside that is not itself on a backdrop (a home
// column's step-back in its place) keeps its disabled controls on their backdrop look, and they
// dim again once the outer part comes forward.
TEST_F(DesignControlsTest, ABackdropHoldsForEverythingInsideIt) {
  load(R"(
    Item {
      objectName: "outer"
      DesignEnvironment.backdrop: true
      Item {
        DesignEnvironment.backdrop: false
        VornButton { objectName: "button"; title: "Go"; enabled: false }
      }
    }
  )");
  auto* look = lookOf<ButtonLook>(find("button"));
  EXPECT_DOUBLE_EQ(look->opacity(), 1);
  DesignEnvironmentAttached::of(find("outer"))->setBackdrop(false);
  EXPECT_DOUBLE_EQ(look->opacity(), 0.38);
  DesignEnvironmentAttached::of(find("outer"))->setBackdrop(true);
  EXPECT_DOUBLE_EQ(look->opacity(), 1);
}

}  // namespace
}  // namespace vorn::ui::testing
