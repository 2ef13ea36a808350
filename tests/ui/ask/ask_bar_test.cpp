// The ask bar and its field offscreen, over the real ask model on the sample service: keys take
// the model's, the owner's or the field's path; the limit on a paste; focus requests and the
// hold; the chip and token controls; Ctrl+Period stops a streaming answer.

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "ui/ask/ask_field_controller.h"
#include "ui/ask/ask_looks.h"
#include "ui/ask/ask_pane_view_model.h"
#include "ui/ask/confetti_view_model.h"
#include "ui/ask/glimmer_items.h"
#include "ui/ask/hints_view_model.h"
#include "ui/design/design_environment.h"
#include "ui/ask/ask_test_root.h"
#include "vorn_qml_plugins.h"
#include "ui/support/kit_press.h"
#include "ui/support/window_rest.h"

namespace vorn::ui {
namespace {

using vorn::ui::testing::waitForRest;

using namespace std::chrono_literals;
using Key = state::AskModel::Key;

constexpr const char* kPage = R"(
import QtQuick
import Vorn.Ask
Item {
    id: page
    required property AskBarViewModel bar
    property int commandReturns: 0
    width: 700
    height: 260
    AskBar { objectName: "askBar"; bar: page.bar; x: 20; y: 20 }
    Shortcut { sequence: "Ctrl+Return"; onActivated: page.commandReturns = page.commandReturns + 1 }
    TextEdit { objectName: "otherField"; x: 20; y: 200; width: 200; height: 30 }
    Rectangle { objectName: "plainItem"; x: 300; y: 200; width: 50; height: 30; activeFocusOnTab: true }
}
)";

class AskBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root.bar.onUnhandled = [this](const Key& key) {
      unhandled.push_back(key);
      return ownerTakes;
    };
    engine.addImportPath(QStringLiteral(":/qt/qml"));
    window.resize(720, 280);
  }
  void TearDown() override { page.reset(); }

  // Builds the page; shows it unless asked not to.
  void build(bool show = true) {
    QQmlComponent component(&engine);
    component.setData(kPage, QUrl(QStringLiteral("file:///ask_page.qml")));
    page.reset(component.createWithInitialProperties({{QStringLiteral("bar"), QVariant::fromValue(&root.bar)}}));
    ASSERT_TRUE(page) << component.errorString().toStdString();
    auto* item = qobject_cast<QQuickItem*>(page.get());
    item->setParentItem(window.contentItem());
    edit = item->findChild<QQuickItem*>(QStringLiteral("askEdit"));
    ASSERT_TRUE(edit);
    if (show) showWindow();
  }
  void showWindow() {
    window.show();
    window.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  void focusField() {
    edit->forceActiveFocus();
    ASSERT_TRUE(edit->hasActiveFocus());
  }
  // One turn of the Qt loop and of the manual executor.
  void turn() {
    QCoreApplication::processEvents();
    root.executor.runUntilIdle();
    QCoreApplication::processEvents();
  }
  // Types ASCII text key by key.
  void type(const QString& text) {
    for (QChar c : text) QTest::keyClick(&window, c.toLatin1());
  }
  QString fieldText() const { return edit->property("text").toString(); }
  QQuickItem* find(const char* name) { return page->findChild<QQuickItem*>(QString::fromLatin1(name)); }
  void click(QQuickItem* item) {
    ASSERT_TRUE(waitForRest(window));  // the layout settles before the item is found on screen
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    turn();
  }
  // The message mode with a person picked from the sample contacts (the token shows).
  void messageAPerson() {
    root.ask.choose(state::ChipMode::Case::message);
    root.clock.advance(1s);
    turn();
    root.ask.update("theo");
    ASSERT_FALSE(root.ask.people().empty());
    root.ask.pick(root.ask.people().front());
    turn();
    ASSERT_TRUE(root.ask.person->has_value());
  }
  // Asks a question of the sample service and lets its answer start streaming.
  void askAndStream() {
    focusField();
    type(QStringLiteral("Tick off what is already done"));
    turn();
    QTest::keyClick(&window, Qt::Key_Return);
    turn();
    root.clock.advance(120ms);
    turn();
  }

  testing::AskTestRoot root;
  std::vector<Key> unhandled;
  bool ownerTakes = false;
  QQmlEngine engine;
  QQuickWindow window;
  std::unique_ptr<QObject> page;
  QQuickItem* edit = nullptr;
};

TEST_F(AskBarTest, ShiftAndAltReturnBreakTheLineAndReachNeitherModelNorOwner) {
  build();
  focusField();
  turn();  // the focused bar loads the conversation's history
  const std::size_t history = root.chat.turns->size();
  type(QStringLiteral("one"));
  QTest::keyClick(&window, Qt::Key_Return, Qt::ShiftModifier);
  type(QStringLiteral("two"));
  QTest::keyClick(&window, Qt::Key_Return, Qt::AltModifier);
  QTest::keyClick(&window, Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier);
  turn();
  EXPECT_EQ(fieldText(), QStringLiteral("one\ntwo\n\n"));
  EXPECT_EQ(*root.ask.text, "one\ntwo\n\n");
  EXPECT_TRUE(unhandled.empty());
  EXPECT_EQ(root.chat.turns->size(), history);
}

TEST_F(AskBarTest, ReturnSubmitsAndCtrlReturnIsLeftToTheWindow) {
  build();
  focusField();
  turn();  // the focused bar loads the conversation's history
  const std::size_t history = root.chat.turns->size();
  type(QStringLiteral("Tick off what is already done"));
  turn();
  QTest::keyClick(&window, Qt::Key_Return, Qt::ControlModifier);
  turn();
  EXPECT_EQ(page->property("commandReturns").toInt(), 1);
  EXPECT_EQ(fieldText(), QStringLiteral("Tick off what is already done"));  // no line break
  EXPECT_EQ(root.chat.turns->size(), history);

  QTest::keyClick(&window, Qt::Key_Return);
  turn();
  root.clock.advance(120ms);
  turn();
  ASSERT_EQ(root.chat.turns->size(), history + 1);
  EXPECT_EQ(root.chat.turns->back().question, "Tick off what is already done");
  EXPECT_EQ(fieldText(), QString());  // the model cleared it and the field followed
  EXPECT_TRUE(unhandled.empty());
}

TEST_F(AskBarTest, ReturnDuringACompositionHandsOnEnterComposing) {
  build();
  focusField();
  QInputMethodEvent preedit(QStringLiteral("ni"), {});
  QCoreApplication::sendEvent(edit, &preedit);
  ASSERT_TRUE(edit->property("inputMethodComposing").toBool());
  EXPECT_EQ(*root.ask.text, "");  // the model hears nothing of a composition
  QTest::keyClick(&window, Qt::Key_Return);
  turn();
  ASSERT_EQ(unhandled.size(), 1u);
  EXPECT_EQ(unhandled[0], Key::enter(false, true));
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("你"));
  QCoreApplication::sendEvent(edit, &commit);
  turn();
  // Neither model nor owner took the Return, so the field broke the line itself.
  EXPECT_EQ(*root.ask.text, "\n你");
}

TEST_F(AskBarTest, UpAndDownGoToTheModelOnlyWithoutALineFeed) {
  build();
  focusField();
  QTest::keyClick(&window, Qt::Key_Up);
  QTest::keyClick(&window, Qt::Key_Down);
  turn();
  // No question asked before: the model leaves them to the owner.
  ASSERT_EQ(unhandled.size(), 2u);
  EXPECT_EQ(unhandled[0], Key::up());
  EXPECT_EQ(unhandled[1], Key::down());
  unhandled.clear();
  type(QStringLiteral("one"));
  QTest::keyClick(&window, Qt::Key_Return, Qt::ShiftModifier);
  type(QStringLiteral("two"));
  turn();
  const int end = edit->property("cursorPosition").toInt();
  QTest::keyClick(&window, Qt::Key_Up);
  turn();
  EXPECT_TRUE(unhandled.empty());
  EXPECT_LT(edit->property("cursorPosition").toInt(), end);  // the caret moved up a line
  QTest::keyClick(&window, Qt::Key_Up, Qt::ShiftModifier);   // selection stays the field's
  QTest::keyClick(&window, Qt::Key_Escape);
  turn();
  ASSERT_EQ(unhandled.size(), 1u);
  EXPECT_EQ(unhandled[0], Key::escape());
}

TEST_F(AskBarTest, BackspaceOnAnEmptyFieldAndTheOwnersAnswer) {
  build();
  focusField();
  ownerTakes = true;
  QTest::keyClick(&window, Qt::Key_Backspace);
  turn();
  ASSERT_EQ(unhandled.size(), 1u);
  EXPECT_EQ(unhandled[0], Key::backspaceOnEmpty());
  type(QStringLiteral("ab"));
  QTest::keyClick(&window, Qt::Key_Backspace);
  turn();
  EXPECT_EQ(fieldText(), QStringLiteral("a"));
  EXPECT_EQ(unhandled.size(), 1u);
}

TEST_F(AskBarTest, APasteOf5000CharactersKeeps4000) {
  build();
  focusField();
  QGuiApplication::clipboard()->setText(QString(5000, QLatin1Char('x')));
  QTest::keyClick(&window, Qt::Key_V, Qt::ControlModifier);
  turn();
  EXPECT_EQ(fieldText().size(), 4000);
  EXPECT_EQ(root.ask.text->size(), 4000u);
  EXPECT_EQ(edit->property("cursorPosition").toInt(), 4000);
  QTest::keyClick(&window, Qt::Key_A);  // typing at 4000 inserts nothing
  turn();
  EXPECT_EQ(fieldText().size(), 4000);
  auto* counter = find("counter");
  ASSERT_TRUE(counter);
  EXPECT_TRUE(counter->isVisible());
  EXPECT_EQ(counter->property("text").toString(), QStringLiteral("0 left"));
  // The field stops growing at its maximum and scrolls.
  auto* controller = page->findChild<AskFieldController*>();
  ASSERT_TRUE(controller);
  EXPECT_TRUE(controller->scrolls());
  EXPECT_EQ(controller->fieldHeight(), 132);
  root.ask.update("short");
  turn();
  EXPECT_FALSE(controller->scrolls());
  EXPECT_LT(controller->fieldHeight(), 40);
}

TEST_F(AskBarTest, FocusRequestsBeforeTheFieldWasShownAreIgnored) {
  root.bar.requestFocus();
  build(false);
  showWindow();
  turn();
  EXPECT_FALSE(edit->hasActiveFocus());
  root.bar.requestFocus();
  turn();
  EXPECT_TRUE(edit->hasActiveFocus());
  EXPECT_TRUE(root.ask.fieldHasFocus());
}

TEST_F(AskBarTest, TheHoldTakesFocusBackFromAnythingButAnotherField) {
  build();
  root.bar.requestFocus();
  turn();
  ASSERT_TRUE(edit->hasActiveFocus());
  find("plainItem")->forceActiveFocus();  // a list or button takes it
  EXPECT_FALSE(edit->hasActiveFocus());
  root.clock.advance(250ms);
  turn();
  EXPECT_TRUE(edit->hasActiveFocus());  // taken back at 0.25 s

  root.bar.requestFocus();
  turn();
  find("otherField")->forceActiveFocus();  // another text field keeps it
  root.clock.advance(250ms);
  turn();
  EXPECT_FALSE(edit->hasActiveFocus());

  root.bar.requestFocus();
  turn();
  root.clock.advance(2s);
  find("plainItem")->forceActiveFocus();  // lost after the hold ran out: the window's next
  auto* controller = page->findChild<AskFieldController*>();
  controller->holdKeyboard();              // activation leaves it where it is
  EXPECT_FALSE(edit->hasActiveFocus());
}

TEST_F(AskBarTest, ADisabledBarRefusesFocus) {
  build();
  root.bar.setEnabled(false);
  turn();
  root.bar.requestFocus();
  turn();
  EXPECT_FALSE(edit->hasActiveFocus());
  root.bar.setEnabled(true);
  turn();
  root.bar.requestFocus();
  turn();
  EXPECT_TRUE(edit->hasActiveFocus());
}

TEST_F(AskBarTest, AClickOnTheCapsuleFocusesTheField) {
  build();
  find("plainItem")->forceActiveFocus();
  auto* bar = find("askBar");
  ASSERT_TRUE(bar);
  const QPointF leftEdge = bar->mapToScene(QPointF(6, bar->height() / 2));
  QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, leftEdge.toPoint());
  turn();
  EXPECT_TRUE(edit->hasActiveFocus());
}

TEST_F(AskBarTest, TypingPersonSwitchesToABriefAndTheChipLeavesIt) {
  build();
  focusField();
  type(QStringLiteral("/person "));
  turn();
  ASSERT_TRUE(root.ask.mode->has_value());
  EXPECT_EQ(*root.ask.mode, state::ChipMode(state::ChipMode::Case::person));
  EXPECT_EQ(fieldText(), QString());  // the command left the field
  auto* chip = find("modeChip");
  ASSERT_TRUE(chip);
  EXPECT_TRUE(chip->isVisible());
  EXPECT_EQ(chip->property("mode").toString(), QStringLiteral("person"));
  type(QStringLiteral("Rosa"));
  turn();
  EXPECT_EQ(*root.ask.text, "Rosa");
  EXPECT_EQ(root.bar.placeholder(), QString::fromStdString(root.ask.placeholder()));
  // Return asks for the brief on the sample contact; "/person Rosa" then brings the mode back.
  const std::size_t history = root.chat.turns->size();
  root.clock.advance(1s);  // the contact book loads
  turn();
  ASSERT_FALSE(root.ask.briefPeople().empty());
  QTest::keyClick(&window, Qt::Key_Return);
  turn();
  root.clock.advance(120ms);
  turn();
  ASSERT_EQ(root.chat.turns->size(), history + 1);
  const std::string& question = root.chat.turns->back().question;
  EXPECT_EQ(question.rfind("Brief me on ", 0), 0u) << question;
  EXPECT_NE(question.find("Rosa"), std::string::npos) << question;
  EXPECT_FALSE(root.ask.mode->has_value());  // the brief went out and the bar reset
  EXPECT_EQ(fieldText(), QString());
  spawn(root.executor, root.chat.stop());  // the sample answer is not needed here
  turn();
  root.ask.update("/person Rosa");
  turn();

  auto* remove = chip->findChild<QQuickItem*>(QStringLiteral("chipRemove"));
  ASSERT_TRUE(remove);
  click(remove);
  EXPECT_FALSE(root.ask.mode->has_value());
  // It leaves with the appear transition: still drawn, fading, then gone.
  auto* leaving = find("modeChipTransition")->findChild<QQuickItem*>(QStringLiteral("transitionContent"));
  ASSERT_TRUE(leaving);
  EXPECT_TRUE(chip->isVisible());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !chip->isVisible(); }, 5000));
  root.ask.choose(state::ChipMode::Case::find);
  turn();
  click(chip);  // the chip's own action leaves the mode too
  EXPECT_FALSE(root.ask.mode->has_value());
}

// The field makes room for the chip and the token and takes it back by sliding, not at once:
// the first place it is seen to move to lies short of where it comes to rest. (How far it got
// before the first look depends on the machine's load, so that is not asked.)
TEST_F(AskBarTest, TheFieldSlidesAsTheChipAndTheTokenComeAndGo) {
  build();
  ASSERT_TRUE(waitForRest(window));
  auto fieldX = [&] { return edit->mapToScene(QPointF(0, 0)).x(); };
  struct Step {
    const char* name;
    std::function<void()> change;
  };
  const Step steps[] = {
      {"the chip comes", [&] { root.ask.choose(state::ChipMode::Case::message); }},
      {"the token comes", [&] {
         root.clock.advance(1s);
         turn();
         root.ask.update("theo");
         ASSERT_FALSE(root.ask.people().empty());
         root.ask.pick(root.ask.people().front());
       }},
      {"the chip goes", [&] { root.ask.choose(std::nullopt); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    const double from = fieldX();
    step.change();
    double moved = from;
    ASSERT_TRUE(QTest::qWaitFor([&] {
      moved = fieldX();
      return std::abs(moved - from) > 1;
    }));
    ASSERT_TRUE(waitForRest(window));
    const double to = fieldX();
    EXPECT_GT(std::abs(to - from), 10) << "the field makes or takes back room";
    EXPECT_GT(std::abs(to - moved), 1) << "it came to its place at once, from " << from << " to " << to;
  }
}

TEST_F(AskBarTest, ChipsDrawnByTheirLook) {
  QQmlComponent component(&engine);
  component.setData(R"(
import QtQuick
import Vorn.Design
import Vorn.Ask
Item {
    property alias plain: plain
    property alias onBackdrop: onBackdrop
    property alias icon: icon
    property alias removable: removable
    Chip { id: plain; mode: "find"; enabled: false }
    Item { DesignEnvironment.backdrop: true; Chip { id: onBackdrop; mode: "find"; enabled: false } }
    Chip { id: icon; mode: "message"; showsTitle: false }
    Chip { id: removable; mode: "find"; removable: true }
}
)",
                    QUrl(QStringLiteral("file:///chips.qml")));
  std::unique_ptr<QObject> chips(component.create());
  ASSERT_TRUE(chips) << component.errorString().toStdString();
  auto chip = [&](const char* name) { return chips->property(name).value<QQuickItem*>(); };
  EXPECT_DOUBLE_EQ(chip("plain")->opacity(), 0.38);      // disabled
  EXPECT_DOUBLE_EQ(chip("onBackdrop")->opacity(), 1.0);  // disabled on a backdrop
  EXPECT_EQ(chip("icon")->implicitWidth(), 32);          // a 32 pt circle
  EXPECT_EQ(chip("icon")->implicitHeight(), 32);
  QQuickItem* removable = chip("removable");
  EXPECT_EQ(removable->implicitHeight(), 30);
  auto* cross = removable->findChild<QQuickItem*>(QStringLiteral("chipRemove"));
  ASSERT_TRUE(cross);
  EXPECT_EQ(cross->width(), 22);
  EXPECT_EQ(cross->height(), 30);
  // 10 before the label, 24 after it for the cross.
  EXPECT_DOUBLE_EQ(removable->implicitWidth() - chip("plain")->implicitWidth(), 14);
}

TEST_F(AskBarTest, AClickOnTheMarkCelebratesFor1point6Seconds) {
  build();
  askAndStream();  // the mark turns while the answer streams
  ASSERT_TRUE(root.bar.markTurns());
  QSignalSpy hover(&root.bar, &AskBarViewModel::zuduviHover);
  auto* mark = find("markZone");
  ASSERT_TRUE(mark);
  click(mark);
  EXPECT_EQ(root.bar.bursts(), 1);
  ConfettiViewModel& confetti = *root.bar.confetti();
  EXPECT_EQ(confetti.bits()->count(), 18);  // one burst, drawn at rest, flown on the next turn
  EXPECT_TRUE(confetti.flown());
  EXPECT_TRUE(root.bar.celebrating());
  EXPECT_FALSE(root.bar.markTurns());  // a celebrating mark stands still
  EXPECT_DOUBLE_EQ(root.bar.markScale(), 1.1);
  EXPECT_GE(hover.count(), 1);  // the pointer entered the mark
  root.clock.advance(800ms);
  turn();
  click(mark);  // a second run; the first to end clears the flag
  EXPECT_EQ(root.bar.bursts(), 2);
  EXPECT_EQ(confetti.bits()->count(), 18);  // the second burst replaced the first
  EXPECT_EQ(confetti.bitList().record(0).id, 200);
  root.bar.markClicked(true);  // reduce motion: no dots, the last burst stays
  EXPECT_EQ(confetti.bitList().record(0).id, 200);
  root.clock.advance(800ms);
  turn();
  EXPECT_FALSE(root.bar.celebrating());
}

TEST_F(AskBarTest, AReceiptCelebratesAndANewOneRestartsIt) {
  build();
  root.bar.setReceipt(1);
  turn();
  EXPECT_TRUE(root.bar.celebrating());
  EXPECT_EQ(root.bar.bursts(), 0);  // a receipt fires no confetti
  root.clock.advance(1s);
  turn();
  root.bar.setReceipt(2);  // restarts: 1.6 s from now
  turn();
  EXPECT_TRUE(root.bar.celebrating());
  root.clock.advance(1s);
  turn();
  EXPECT_TRUE(root.bar.celebrating());
  root.clock.advance(700ms);
  turn();
  EXPECT_FALSE(root.bar.celebrating());
  root.bar.setReceipt(3);
  turn();
  ASSERT_TRUE(root.bar.celebrating());
  root.bar.setReceipt(QVariant());  // none only ends it
  turn();
  EXPECT_FALSE(root.bar.celebrating());
}

TEST_F(AskBarTest, HintsRotateOnTheProminentBarAndKeepTheirPlaceAcrossAPause) {
  root.bar.setProminent(true);
  root.bar.setWidth(680);
  build();
  turn();
  HintsViewModel& hints = *root.bar.hints();
  auto* view = find("hints");
  ASSERT_TRUE(view);
  EXPECT_TRUE(view->isVisible());
  EXPECT_FALSE(hints.paused());
  EXPECT_EQ(hints.example(), QStringLiteral("/person to pick someone for a brief"));
  EXPECT_TRUE(hints.showsExample());
  root.clock.advance(4500ms);
  turn();
  EXPECT_EQ(hints.example(), QStringLiteral("Try: remind me to call the bank at 6"));
  EXPECT_EQ(hints.previous(), QStringLiteral("/person to pick someone for a brief"));
  EXPECT_EQ(hints.fadeDuration(), 600);

  hints.setPaused(true);  // the panel goes off screen: the example stays
  root.clock.advance(20s);
  turn();
  EXPECT_EQ(hints.index(), 1u);
  EXPECT_EQ(hints.fadeDuration(), 0);
  hints.setPaused(false);  // back: the next change 4.5 s later
  root.clock.advance(4400ms);
  turn();
  EXPECT_EQ(hints.index(), 1u);
  root.clock.advance(100ms);
  turn();
  EXPECT_EQ(hints.index(), 2u);

  // A narrow bar shows the lead alone.
  hints.setRoom(120);
  EXPECT_FALSE(hints.showsExample());
  // Typing, a mode or the plain bar: the model's placeholder alone.
  root.ask.update("x");
  turn();
  EXPECT_FALSE(view->isVisible());
  root.ask.update("");
  root.ask.choose(state::ChipMode::Case::find);
  turn();
  EXPECT_FALSE(root.bar.showsHintLine());
  EXPECT_TRUE(root.bar.showsPlainPlaceholder());
}

// The cross-fade asks for no frames of its own: it moves only on the ambient tick (the frames the
// idle bar's marks draw anyway), on the kit's clock, and listens to nothing once done.
TEST_F(AskBarTest, AHintsCrossFadeStepsOnTheAmbientTickAndThenListensToNothing) {
  root.bar.setProminent(true);
  root.bar.setWidth(680);
  build();
  turn();
  auto* example = find("hintExample");
  auto* previous = find("hintPrevious");
  ASSERT_TRUE(example && previous);
  auto& ambient = DesignContext::current().ambient();
  const auto still = ambient.listeners();
  EXPECT_DOUBLE_EQ(example->opacity(), 1);
  EXPECT_DOUBLE_EQ(previous->opacity(), 0);
  root.clock.advance(4500ms);
  turn();
  ASSERT_EQ(root.bar.hints()->previous(), QStringLiteral("/person to pick someone for a brief"));
  EXPECT_DOUBLE_EQ(example->opacity(), 0);  // the new example from nothing, the old one whole
  EXPECT_DOUBLE_EQ(previous->opacity(), 1);
  EXPECT_EQ(ambient.listeners(), still + 1);
  root.clock.advance(300ms);  // half of the 600 ms, in ambient steps
  turn();
  EXPECT_GT(example->opacity(), 0.2);
  EXPECT_LT(example->opacity(), 0.8);
  EXPECT_NEAR(previous->opacity(), 1 - example->opacity(), 1e-9);
  root.clock.advance(400ms);
  turn();
  EXPECT_DOUBLE_EQ(example->opacity(), 1);
  EXPECT_DOUBLE_EQ(previous->opacity(), 0);
  EXPECT_EQ(ambient.listeners(), still);
}

TEST_F(AskBarTest, HintsStandStillUnderReduceMotion) {
  root.bar.setProminent(true);
  build(false);
  auto* environment =
      qobject_cast<DesignEnvironmentAttached*>(qmlAttachedPropertiesObject<DesignEnvironment>(page.get(), true));
  ASSERT_TRUE(environment);
  environment->setReduceMotionOverride(QVariant(true));
  showWindow();
  turn();
  HintsViewModel& hints = *root.bar.hints();
  EXPECT_TRUE(hints.paused());
  root.clock.advance(20s);
  turn();
  EXPECT_EQ(hints.example(), QStringLiteral("/person to pick someone for a brief"));
  environment->setReduceMotionOverride(QVariant());
  turn();
  EXPECT_FALSE(hints.paused());
  root.clock.advance(4500ms);
  turn();
  EXPECT_EQ(hints.index(), 1u);
}

TEST_F(AskBarTest, ThePaneSaysWhatReturnWillDoAndItsRowsOpen) {
  root.bar.setShowsAccessory(true);
  build();
  focusField();
  AskPaneViewModel& pane = *root.bar.pane();
  auto* below = find("paneBelow");
  ASSERT_TRUE(below);
  EXPECT_TRUE(below->isVisible());
  EXPECT_FALSE(find("paneAbove")->isVisible());
  EXPECT_TRUE(find("paneAbove")->childItems().isEmpty());  // made only on its side of the bar
  EXPECT_FALSE(pane.shown());  // no mode, no notice

  root.ask.choose(state::ChipMode::Case::message);
  root.clock.advance(1s);
  turn();
  // Nothing typed yet: every contact is a candidate, so the people list shows with the chip.
  EXPECT_TRUE(pane.showsPeople());
  EXPECT_TRUE(pane.hint().isEmpty());
  type(QStringLiteral("theo"));
  turn();
  ASSERT_TRUE(pane.showsPeople());
  ASSERT_GT(pane.people()->count(), 0);
  auto* list = below->findChild<QQuickItem*>(QStringLiteral("paneList"));
  ASSERT_TRUE(list);
  EXPECT_TRUE(list->isVisible());
  auto* rows = list->findChild<QQuickItem*>(QStringLiteral("paneRows"));
  ASSERT_TRUE(rows);
  // The people sit 8 pt inside the glass on every side.
  auto expectInsets = [&](double top) {
    ASSERT_TRUE(waitForRest(window));
    EXPECT_DOUBLE_EQ(rows->x(), 8);
    EXPECT_DOUBLE_EQ(rows->y(), top);
    EXPECT_DOUBLE_EQ(rows->width(), list->width() - 16);
    EXPECT_NEAR(list->height(), rows->y() + rows->height() + 8, 0.5) << "8 pt at the bottom";
  };
  expectInsets(8);
  pane.openPerson(0);  // the row's tap
  turn();
  ASSERT_TRUE(root.ask.person->has_value());
  EXPECT_TRUE(pane.hint().startsWith(QStringLiteral("Return sends it to Theo")));

  root.ask.choose(state::ChipMode::Case::person);
  turn();
  type(QStringLiteral("zzzz"));
  turn();
  EXPECT_EQ(pane.hint(), QStringLiteral("No one fits that. Return asks Vorn for a brief on \u201Czzzz\u201D."));

  root.ask.update("");
  root.ask.choose(state::ChipMode::Case::find);
  turn();
  EXPECT_EQ(pane.hint(), QStringLiteral("Messages, meetings, items and people"));
  type(QStringLiteral("rosa"));
  root.clock.advance(200ms);
  turn();
  ASSERT_TRUE(pane.showsResults());
  ASSERT_GT(pane.results()->count(), 0);
  const QModelIndex first = pane.results()->index(0);
  const int startsRole = pane.results()->roleNames().key("startsSection");
  const int sectionRole = pane.results()->roleNames().key("section");
  EXPECT_TRUE(pane.results()->data(first, startsRole).toBool());
  EXPECT_EQ(pane.results()->data(first, sectionRole).toString(), QStringLiteral("People"));
  const int selectedRole = pane.results()->roleNames().key("selected");
  EXPECT_TRUE(pane.results()->data(first, selectedRole).toBool());  // the model's selection 0
  // The find results have 8 pt at the sides and the bottom and none at the top: the first section
  // title brings its own.
  expectInsets(0);
  EXPECT_GT(rows->height(), 0);
}

TEST_F(AskBarTest, TheGlimmerExistsOnlyWhileShownOnScreenWithMotion) {
  build();
  auto* glimmer = find("glimmer");
  ASSERT_TRUE(glimmer);
  auto lightCount = [&] {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // what the loader let go
    return glimmer->findChildren<GlimmerLight*>().size();
  };
  auto& ambient = DesignContext::current().ambient();
  EXPECT_EQ(lightCount(), 0);  // glimmers off
  EXPECT_FALSE(ambient.running());
  root.bar.setGlimmers(true);
  turn();
  ASSERT_EQ(lightCount(), 1);
  EXPECT_TRUE(ambient.running());  // it turns on the ambient step, not in every frame
  auto* light = glimmer->findChildren<GlimmerLight*>().front();
  const double first = light->angle();
  root.clock.advance(std::chrono::seconds(2));
  EXPECT_NEAR(light->angle() - first, 90, 1e-6);  // a quarter turn in 2 s on the kit's clock
  auto* environment =
      qobject_cast<DesignEnvironmentAttached*>(qmlAttachedPropertiesObject<DesignEnvironment>(page.get(), true));
  environment->setOnScreen(false);  // off screen: discarded
  turn();
  EXPECT_EQ(lightCount(), 0);
  EXPECT_FALSE(ambient.running());
  environment->setOnScreen(true);
  environment->setReduceMotionOverride(QVariant(true));
  turn();
  EXPECT_EQ(lightCount(), 0);
  EXPECT_FALSE(ambient.running());
  environment->setReduceMotionOverride(QVariant());
  turn();
  ASSERT_EQ(lightCount(), 1);  // made again, from the start angle
  EXPECT_NEAR(glimmer->findChildren<GlimmerLight*>().front()->angle(), 0, 1e-6);
}

// The tiles the light reaches, each drawn on its own, make the same picture as the whole outline
// drawn at once: a tile judged clear holds no light, and cutting leaves no seam.
TEST(GlimmerPictureTest, TheLitTilesTogetherDrawTheWholeLight) {
  struct Case {
    QSizeF size;
    qreal radius, scale;
  };
  const Case cases[] = {{{760, 74}, 37, 1}, {{600, 56.5}, 20, 1}, {{300, 48}, 12, 2}, {{90, 90}, 45, 1.5}, {{301, 40}, 20, 1.25}};
  for (const auto& c : cases) {
    const auto tiles = surfaces::glimmerTiles(c.size.width(), c.size.height(), c.radius, c.scale);
    for (double angle = 0; angle < 360; angle += 7.5) {
      const QImage whole = glimmerPicture(c.size, c.radius, angle, QRectF(QPointF(), c.size), c.scale);
      QImage tiled(whole.size(), QImage::Format_ARGB32_Premultiplied);
      tiled.setDevicePixelRatio(c.scale);
      tiled.fill(Qt::transparent);
      std::size_t lit = 0;
      {
        QPainter painter(&tiled);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (const auto& tile : tiles) {
          if (!surfaces::glimmerLights(tile, angle)) continue;
          ++lit;
          const QRectF part(tile.rect.x, tile.rect.y, tile.rect.width, tile.rect.height);
          painter.drawImage(part.topLeft(), glimmerPicture(c.size, c.radius, angle, part, c.scale));
        }
      }
      EXPECT_LT(lit, tiles.size()) << c.size.width() << " at " << angle;  // a step redraws only some
      int worst = 0;
      for (int y = 0; y < whole.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(whole.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(tiled.constScanLine(y));
        for (int x = 0; x < whole.width(); ++x) {
          worst = std::max({worst, std::abs(qAlpha(a[x]) - qAlpha(b[x])), std::abs(qRed(a[x]) - qRed(b[x])),
                            std::abs(qGreen(a[x]) - qGreen(b[x])), std::abs(qBlue(a[x]) - qBlue(b[x]))});
        }
      }
      EXPECT_LE(worst, 1) << c.size.width() << "x" << c.size.height() << " at " << angle;
    }
  }
}

TEST(ChipLookObjectTest, WordsOfTheModes) {
  ChipLookObject look;
  look.setMode(QStringLiteral("find"));
  EXPECT_EQ(look.title(), QStringLiteral("Find"));
  EXPECT_EQ(look.removeLabel(), QStringLiteral("Remove Find"));
  EXPECT_EQ(look.tooltip(), QString());  // a titled chip has no tip
  look.setIconOnly(true);
  EXPECT_EQ(look.tooltip(), QStringLiteral("Find"));
  look.setMode(QStringLiteral("message"));
  EXPECT_EQ(look.tooltip(), QStringLiteral("Message  Ctrl+3"));
  EXPECT_EQ(look.hint(), QStringLiteral("Ctrl+3"));
  EXPECT_EQ(look.symbol(), QStringLiteral("bubble.left"));
  look.setSelected(true);
  EXPECT_EQ(look.symbolWeight(), QStringLiteral("semibold"));
  EXPECT_GT(look.duration(), 0);  // the selection springs
  look.setReduceMotion(true);
  look.setHovering(true);
  EXPECT_EQ(look.duration(), 180);  // the reduced fade
}

TEST_F(AskBarTest, TheTokensCrossDropsThePerson) {
  build();
  focusField();
  ASSERT_NO_FATAL_FAILURE(messageAPerson());
  const std::string picked = (*root.ask.person)->displayName;
  auto* token = find("personToken");
  ASSERT_TRUE(token);
  EXPECT_TRUE(token->isVisible());
  EXPECT_EQ(root.bar.personLabel(), QStringLiteral("To ") + QString::fromStdString((*root.ask.person)->displayName));
  auto* cross = token->findChild<QQuickItem*>(QStringLiteral("tokenRemove"));
  ASSERT_TRUE(cross);
  click(cross);
  EXPECT_FALSE(root.ask.person->has_value());
  EXPECT_TRUE(token->isVisible());  // the leave keeps its name while it fades
  EXPECT_EQ(root.bar.personLabel(), QStringLiteral("To ") + QString::fromStdString(picked));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !token->isVisible(); }, 5000));
}

// The bar's controls are kit buttons: the hand, a Tab stop with its ring and a press action under
// the bar's names; Space presses the focused one.
TEST_F(AskBarTest, TheBarsControlsAreKitButtons) {
  build();
  ASSERT_NO_FATAL_FAILURE(messageAPerson());
  root.ask.update("Running late");
  turn();
  const QString person = QString::fromStdString((*root.ask.person)->displayName);
  QQuickItem* chip = find("modeChip");
  ASSERT_TRUE(chip);
  struct Case {
    QQuickItem* item;
    QString name;
  };
  const Case cases[] = {
      {chip, QStringLiteral("Message")},
      {chip->findChild<QQuickItem*>(QStringLiteral("chipRemove")), QStringLiteral("Remove Message")},
      {find("tokenRemove"), QStringLiteral("Remove ") + person},
      {find("roundButton"), QStringLiteral("Send")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    ASSERT_TRUE(c.item);
    ASSERT_NO_FATAL_FAILURE(testing::expectFocusStop(c.item));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(c.item);
    ASSERT_TRUE(face && face->actionInterface());
    EXPECT_EQ(face->text(QAccessible::Name), c.name);
    EXPECT_TRUE(face->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
  }
  // Space on the token's cross drops the person; on the chip, the mode.
  find("tokenRemove")->forceActiveFocus(Qt::TabFocusReason);
  QTest::keyClick(&window, Qt::Key_Space);
  turn();
  EXPECT_FALSE(root.ask.person->has_value());
  chip->forceActiveFocus(Qt::TabFocusReason);
  QTest::keyClick(&window, Qt::Key_Return);
  turn();
  EXPECT_FALSE(root.ask.mode->has_value());
}

TEST_F(AskBarTest, CtrlPeriodStopsAStreamingAnswer) {
  build();
  askAndStream();
  ASSERT_FALSE(root.chat.turns->empty());
  ASSERT_TRUE(root.chat.turns->back().isAnswering);
  EXPECT_TRUE(root.bar.stops());
  auto* button = find("roundButton");
  ASSERT_TRUE(button);
  EXPECT_TRUE(button->property("stop").toBool());
  focusField();
  QTest::keyClick(&window, Qt::Key_Period, Qt::ControlModifier);
  turn();
  root.clock.advance(120ms);
  turn();
  EXPECT_FALSE(root.chat.turns->back().isAnswering);
  EXPECT_FALSE(root.bar.stops());
  EXPECT_FALSE(button->property("stop").toBool());
  EXPECT_EQ(fieldText(), QString());  // Ctrl+Period typed nothing
}

TEST_F(AskBarTest, TheStopButtonStopsAndTheSendButtonSends) {
  build();
  auto* button = find("roundButton");
  ASSERT_TRUE(button);
  EXPECT_FALSE(button->isEnabled());  // empty text: nothing to send
  askAndStream();
  ASSERT_TRUE(root.chat.turns->back().isAnswering);
  click(button);
  root.clock.advance(120ms);
  turn();
  EXPECT_FALSE(root.chat.turns->back().isAnswering);
  const std::size_t asked = root.chat.turns->size();
  root.ask.update("What is on today?");
  turn();
  EXPECT_TRUE(button->isEnabled());
  click(button);
  root.clock.advance(120ms);
  turn();
  EXPECT_EQ(root.chat.turns->size(), asked + 1);
}

TEST_F(AskBarTest, TheModelsTextReplacesTheFieldsWithTheCaretAtTheEnd) {
  build();
  focusField();
  root.ask.update("Recalled question");
  turn();
  EXPECT_EQ(fieldText(), QStringLiteral("Recalled question"));
  EXPECT_EQ(edit->property("cursorPosition").toInt(), 17);
  QInputMethodEvent preedit(QStringLiteral("ka"), {});
  QCoreApplication::sendEvent(edit, &preedit);
  root.ask.update("Other");
  turn();
  EXPECT_TRUE(fieldText().startsWith(QStringLiteral("Recalled question")));  // not during a composition
}

}  // namespace
}  // namespace vorn::ui
