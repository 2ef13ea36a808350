// The kit's controls on the assembled panel: a hover tip goes when a layer opens over its owner
// and does not come back under it, a shown tip says its owner's new words after a press, and Tab walks the home's controls, each shown with its focus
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

// A tip that shows under the resting pointer says what a press made of its owner: the pill's tip
// turns from showing the calendar to hiding it and back, while it shows.
TEST_F(PanelControls, APillsShownTipSaysWhatEachPressMadeOfIt) {
  ASSERT_TRUE(app->waitForStill());
  QQuickItem* today = todayPill();
  ASSERT_TRUE(today) << app->tree().toStdString();
  const QPointF centre = today->mapToScene(QPointF(today->width() / 2, today->height() / 2));
  // In from away: a move to where a case before left the pointer is no move.
  QTest::mouseMove(&app->window(), QPoint(1, 1));
  QTest::mouseMove(&app->window(), centre.toPoint());
  const auto says = [&](const QString& words) {
    return app->waitFor([&] {
      const auto tips = shownTips();
      return tips.size() == 1 && tips.front()->opacity() == 1 && tips.front()->property("label").toString() == words;
    });
  };
  const QString show = QStringLiteral("Show the calendar and reminders");
  const QString hide = QStringLiteral("Hide the calendar and reminders");
  ASSERT_TRUE(app->waitFor([&] {
    const auto tips = shownTips();
    return tips.size() == 1 && tips.front()->opacity() == 1;
  })) << "the pill's tip shows under the resting pointer";
  QString now = shownTips().front()->property("label").toString();
  ASSERT_TRUE(now == show || now == hide) << now.toStdString();
  for (int press = 1; press <= 2; ++press) {
    app->tapAt(centre);
    now = now == show ? hide : show;
    EXPECT_TRUE(says(now)) << "press " << press << ": no tip says \"" << now.toStdString() << "\"";
  }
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
    app->tabOn();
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

namespace vorn::app::testing {
namespace {

// What a person's page at 1280x800 shows of its foot, watched from the tap that opens it: whether
// the faint scroll bar's knob showed at full strength at some moment, and whether the last row,
// the "Stop Vorn from reading" band, now shows whole inside the sheet's scrolling area.
class PanelSheetFoot : public AppTest {
 protected:
  QQuickItem* page() const { return app->find(QStringLiteral("personPage")); }
  // The sheet's scrolling area: the view around its rows.
  QQuickItem* scroller() const {
    QQuickItem* up = band();
    while (up && !up->inherits("QQuickFlickable")) up = up->parentItem();
    return up;
  }
  bool knobShown() const {
    QQuickItem* s = scroller();
    QQuickItem* knob = s ? app->find(QStringLiteral("scrollKnob"), s) : nullptr;
    if (!knob || knob->height() <= 0) return false;
    qreal opacity = 1;
    for (const QQuickItem* up = knob; up; up = up->parentItem()) opacity *= up->opacity();
    return opacity >= 0.99;
  }
  // Inside the sheet's scrolling area (its clip), whole.
  bool inside(const QQuickItem* item) const {
    QQuickItem* s = scroller();
    return s && item && AppHarness::sceneRect(s).contains(AppHarness::sceneRect(item));
  }
  QQuickItem* band() const {
    QQuickItem* p = page();
    const auto bands = p ? app->findType(QStringLiteral("BandSwitch"), p) : std::vector<QQuickItem*>{};
    return bands.size() == 1 ? bands.front() : nullptr;
  }
  void openRosa() {
    ASSERT_TRUE(app->waitForStill());
    app->tap(app->find(QStringLiteral("contactsButton")));
    ASSERT_TRUE(app->waitForTop(Kind::contacts));
    app->tapText(QStringLiteral("Rosa Okafor"), app->topLayerArea());
  }
  void save(const char* name) {
    if (const char* dir = std::getenv("VORN_RENDER_DIR"))
      app->window().grabWindow().save(QString::fromUtf8(dir) + QStringLiteral("/app_sheet_%1.png").arg(QString::fromUtf8(name)));
  }
  void home() { ASSERT_TRUE(app->escapeToHome()); }
};

// A sheet whose content runs past its foot says so as it opens: the last row shows whole, or the
// faint scroll bar shows for a moment.
TEST_F(PanelSheetFoot, APersonPageShowsItsLastRowWholeOrThatItScrolls) {
  ASSERT_NO_FATAL_FAILURE(openRosa());
  bool flashed = false;
  bool settled = false;
  ASSERT_TRUE(app->waitFor([&] {
    if (!flashed && knobShown()) {
      flashed = true;
      save("flash");
    }
    settled = page() && AppHarness::shown(page()) && app->still() && band();
    return flashed || (settled && inside(band()));
  })) << "the band is cut by the sheet's foot and nothing says the sheet scrolls: band at "
      << (band() ? QStringLiteral("%1").arg(AppHarness::sceneRect(band()).bottom()).toStdString() : std::string("none"))
      << ", the sheet's area ends at "
      << (scroller() ? QStringLiteral("%1").arg(AppHarness::sceneRect(scroller()).bottom()).toStdString() : std::string("none"));
  ASSERT_TRUE(app->waitForStill());
  ASSERT_NO_FATAL_FAILURE(home());
}

// What a sheet asks to confirm comes into view: the band's confirmation opens at the sheet's foot
// and is scrolled up until its buttons show.
TEST_F(PanelSheetFoot, TheStopReadingConfirmationIsScrolledIntoView) {
  ASSERT_NO_FATAL_FAILURE(openRosa());
  ASSERT_TRUE(app->waitForText(QStringLiteral("About Rosa Okafor"), app->topLayerArea()));
  ASSERT_TRUE(app->waitForStill());
  QPointer<QQuickItem> stop = band();
  ASSERT_TRUE(stop) << app->tree(page()).toStdString();
  // The sheet scrolled to its end, the band just in view at its foot.
  QQuickItem* view = scroller();
  view->setProperty("contentY", view->property("contentHeight").toDouble() - view->height());
  ASSERT_TRUE(app->waitFor([&] { return inside(stop); }))
      << "band " << AppHarness::sceneRect(stop).top() << " to " << AppHarness::sceneRect(stop).bottom() << ", area "
      << AppHarness::sceneRect(scroller()).top() << " to " << AppHarness::sceneRect(scroller()).bottom() << ", scrolled to "
      << scroller()->property("contentY").toDouble() << " of " << scroller()->property("contentHeight").toDouble();
  app->tap(stop);
  QQuickItem* confirm = nullptr;
  ASSERT_TRUE(app->waitFor([&] {
    const auto confirms = app->findType(QStringLiteral("InlineConfirm"), page());
    confirm = confirms.size() == 1 ? confirms.front() : nullptr;
    return confirm && AppHarness::shown(confirm);
  })) << app->tree(page()).toStdString();
  ASSERT_TRUE(app->waitForStill());
  for (const QString& title : {QStringLiteral("Cancel"), QStringLiteral("Stop reading")}) {
    QQuickItem* button = app->findText(title, confirm);
    ASSERT_TRUE(button) << title.toStdString() << " not in " << app->tree(confirm).toStdString();
    EXPECT_TRUE(app->waitFor([&] { return inside(button); }))
        << title.toStdString() << " at " << AppHarness::sceneRect(button).bottom() << " below the sheet's foot at "
        << AppHarness::sceneRect(scroller()).bottom();
  }
  save("confirm");
  app->key(Qt::Key_Escape);
  ASSERT_TRUE(app->waitFor([&] { return app->findType(QStringLiteral("InlineConfirm"), page()).empty(); }));
  ASSERT_NO_FATAL_FAILURE(home());
}

}  // namespace
}  // namespace vorn::app::testing
