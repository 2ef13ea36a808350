// The kit's controls on the assembled panel: a hover tip goes when a layer opens over its owner
// and does not come back under it, and Tab walks the home's controls, each shown with its focus
// ring, round to where it began; Space presses the one that holds the focus. At home the
// keyboard is in the shown ask field, and what the user types lands there. The tour's buttons
// are kit buttons.

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <set>

#include "app/harness/app_harness.h"
#include "surfaces/ask/ask_field_rules.h"
#include "ui/design/control_looks.h"

namespace vorn::app::testing {
namespace {

using Kind = state::Layer::Kind;

class PanelControls : public AppTest {
 protected:
  // The home's "Today" pill.
  QQuickItem* todayPill() {
    for (QQuickItem* pill : app->findType(QStringLiteral("QuietPill"))) {
      if (pill->property("title").toString() == QStringLiteral("Today")) return pill;
    }
    return nullptr;
  }
  // The home ask bar's field.
  QQuickItem* homeField() {
    QQuickItem* bar = app->find(QStringLiteral("homeAskBar"));
    return bar ? app->find(QStringLiteral("askEdit"), bar) : nullptr;
  }
  // At home, the keyboard is in the home ask field and typed words land in it.
  void keyboardInTheHomeField(const char* after) {
    ASSERT_TRUE(app->waitForHome()) << after;
    ASSERT_TRUE(app->waitForStill()) << after;
    QQuickItem* field = homeField();
    ASSERT_TRUE(field) << app->tree().toStdString();
    EXPECT_TRUE(app->waitFor([&] { return app->focusItem() == field; }))
        << after << ": the keyboard is in " << app->describe(app->focusItem()).toStdString();
    QQuickItem* focus = app->focusItem();
    EXPECT_TRUE(focus && AppHarness::shown(focus)) << after << ": the keyboard is in the unseen "
                                                   << app->describe(focus).toStdString();
    const QString before = field->property("text").toString();
    app->type(QStringLiteral("hello"));
    EXPECT_TRUE(app->waitFor([&] { return field->property("text").toString() == before + QStringLiteral("hello"); }))
        << after << ": typing gave the home field \"" << field->property("text").toString().toStdString() << "\"";
    for (int i = 0; i < 5; ++i) app->key(Qt::Key_Backspace);
    EXPECT_TRUE(app->waitFor([&] { return field->property("text").toString() == before; })) << after;
  }
  bool onTheWindow(const QQuickItem* item) {
    const QPointF centre = AppHarness::sceneRect(item).center();
    if (!QRectF(QPointF(0, 0), QSizeF(app->window().size())).contains(centre)) return false;
    qreal opacity = 1;
    for (const QQuickItem* up = item; up; up = up->parentItem()) {
      if (!up->isVisible()) return false;
      opacity *= up->opacity();
      if (up != item && up->inherits("QQuickFlickable") && !AppHarness::sceneRect(up).contains(centre)) return false;
    }
    return opacity > 0;
  }
  static std::string describeRect(const QRectF& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
  }
  std::vector<QQuickItem*> shownTips() {
    std::vector<QQuickItem*> out;
    for (QQuickItem* tip : app->findType(QStringLiteral("TooltipLabel"))) {
      if (tip->opacity() > 0) out.push_back(tip);
    }
    return out;
  }
};

TEST_F(PanelControls, ATipGoesWhenALayerOpensOverItsOwner) {
  ASSERT_TRUE(app->waitForStill());
  QQuickItem* today = todayPill();
  ASSERT_TRUE(today) << app->tree().toStdString();
  const QPointF centre = today->mapToScene(QPointF(today->width() / 2, today->height() / 2));
  QTest::mouseMove(&app->window(), centre.toPoint());
  ASSERT_TRUE(app->waitFor([&] {
    const auto tips = shownTips();
    return tips.size() == 1 && tips.front()->opacity() == 1 &&
           tips.front()->property("label").toString().endsWith(QStringLiteral("the calendar and reminders"));
  })) << "the pill's tip shows under the resting pointer";

  app->navigator().show(state::Layer::settings(state::SettingsSection::general));
  ASSERT_TRUE(app->waitForTop(Kind::settings));
  EXPECT_TRUE(app->waitFor([&] { return shownTips().empty(); })) << "the tip went with the layer's coming";
  app->idle(1500ms);  // longer than a tip's delay: the pointer resting over the covered pill brings none back
  EXPECT_TRUE(shownTips().empty());
}

// On opening, and whenever the last layer closes (the conversation's composer included, which
// takes the same ask model's focus requests while hidden).
TEST_F(PanelControls, AtHomeTheKeyboardIsInTheShownAskField) {
  ASSERT_NO_FATAL_FAILURE(keyboardInTheHomeField("on opening"));
  struct Case {
    const char* name;
    state::Layer layer;
  };
  const Case cases[] = {
      {"after the conversation", state::Layer::conversation()},
      {"after settings", state::Layer::settings(state::SettingsSection::general)},
  };
  for (const Case& c : cases) {
    app->navigator().show(c.layer);
    ASSERT_TRUE(app->waitForTop(c.layer.kind)) << c.name;
    app->key(Qt::Key_Escape);
    ASSERT_NO_FATAL_FAILURE(keyboardInTheHomeField(c.name));
  }
}

// The walk starts on a control: in the ask field Tab chooses the ask mode.
TEST_F(PanelControls, TabWalksTheHomesControlsRoundAndSpacePressesTheFocusedOne) {
  ASSERT_TRUE(app->waitForStill());
  QQuickItem* today = todayPill();
  ASSERT_TRUE(today) << app->tree().toStdString();
  // The ask field took the keyboard on opening and takes it back from a control for a while
  // after: the walk starts once that is over.
  QQuickItem* field = homeField();
  ASSERT_TRUE(field && app->waitFor([&] { return app->focusItem() == field; }));
  app->idle(surfaces::FocusHold::window);
  today->forceActiveFocus(Qt::TabFocusReason);
  ASSERT_EQ(app->focusItem(), today);
  std::vector<QQuickItem*> walked;
  std::set<QQuickItem*> seen;
  for (int i = 0; i < 150; ++i) {
    // Tab in the ask field picks its mode; Ctrl+Tab goes on from it.
    app->key(Qt::Key_Tab, app->focusItem() == field ? Qt::ControlModifier : Qt::NoModifier);
    // Held weakly: a list may let the row go while the checks below run the event loop.
    const QPointer<QQuickItem> focus = app->focusItem();
    ASSERT_TRUE(focus) << "Tab " << i << " left no item with the focus";
    if (focus == today) break;
    ASSERT_FALSE(seen.contains(focus)) << "Tab came round to " << app->describe(focus).toStdString()
                                       << " without passing the Today pill";
    seen.insert(focus);
    walked.push_back(focus);
    // Seen: visible all the way up, not transparent, and on the window: its centre inside the
    // window and inside every list it scrolls in (a list brings a card Tab reaches into view).
    ASSERT_TRUE(app->waitFor([&] { return focus && onTheWindow(focus); }))
        << "Tab " << i << " gave the focus to the unseen " << app->describe(focus).toStdString() << " at "
        << describeRect(AppHarness::sceneRect(focus));
    if (auto* look = focus ? focus->findChild<ui::PressableLook*>(QString(), Qt::FindDirectChildrenOnly) : nullptr) {
      EXPECT_TRUE(look->ringShown()) << app->describe(focus).toStdString() << " shows no focus ring";
    }
  }
  ASSERT_EQ(app->focusItem(), today) << "Tab never came back to the Today pill";
  // The loops' and the header's kit controls are on the way.
  for (const char* type : {"DoneCheck", "DoneTodayButton", "AgendaEventRow"}) {
    EXPECT_TRUE(std::any_of(walked.begin(), walked.end(), [&](QQuickItem* item) {
      return AppHarness::isType(item, QString::fromLatin1(type));
    })) << type << " takes no Tab stop";
  }

  const bool lit = today->property("lit").toBool();
  app->key(Qt::Key_Space);
  EXPECT_TRUE(app->waitFor([&] { return today->property("lit").toBool() != lit; })) << "Space left the today side as it was";
}

// The tour taken from Settings: each of its buttons shows the hand, takes focus with its ring and
// carries its title as its name with a press action that presses it.
TEST_F(PanelControls, TheToursButtonsAreKitButtons) {
  app->navigator().show(state::Layer::settings(state::SettingsSection::general));
  ASSERT_TRUE(app->waitForTop(Kind::settings));
  QQuickItem* take = app->waitForText(QStringLiteral("Take the tour"), app->topLayerArea());
  ASSERT_TRUE(take) << app->tree(app->topLayerArea()).toStdString();
  app->tap(take);
  auto shownButtons = [&] {
    std::vector<QQuickItem*> out;
    for (QQuickItem* b : app->findType(QStringLiteral("GuideButton"))) {
      if (AppHarness::shown(b)) out.push_back(b);
    }
    return out;
  };
  ASSERT_TRUE(app->waitFor([&] { return !shownButtons().empty(); })) << app->tree().toStdString();
  // The ask field's hold after the layer closed is over before the keyboard is moved.
  app->idle(surfaces::FocusHold::window);
  for (QQuickItem* button : shownButtons()) {
    const QString title = button->property("title").toString();
    SCOPED_TRACE(title.toStdString());
    auto* look = button->findChild<ui::PressableLook*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_TRUE(look) << "no kit pressable";
    EXPECT_EQ(look->cursor(), Qt::PointingHandCursor);
    EXPECT_TRUE(button->activeFocusOnTab());
    button->forceActiveFocus(Qt::TabFocusReason);
    EXPECT_TRUE(app->waitFor([&] { return app->focusItem() == button && look->ringShown(); }));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
    ASSERT_TRUE(face && face->actionInterface());
    EXPECT_EQ(face->text(QAccessible::Name), title);
    EXPECT_TRUE(face->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
  }
  QQuickItem* next = nullptr;
  for (QQuickItem* b : shownButtons()) {
    if (b->property("title").toString() == QStringLiteral("Next")) next = b;
  }
  ASSERT_TRUE(next) << app->tree().toStdString();
  // Keys are the tour's own while it is up (Return goes forward): a screen reader's press
  // action presses the button.
  QSignalSpy pressed(next, SIGNAL(clicked()));
  QAccessible::queryAccessibleInterface(next)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_TRUE(app->waitFor([&] { return pressed.count() == 1; }));
}

}  // namespace
}  // namespace vorn::app::testing
