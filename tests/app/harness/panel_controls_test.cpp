// The kit's controls on the assembled panel: a hover tip goes when a layer opens over its owner
// and does not come back under it, and Tab walks the home's controls, each shown with its focus
// ring, round to where it began; Space presses the one that holds the focus.

#include <QPointer>
#include <QTest>

#include <algorithm>
#include <set>

#include "app/harness/app_harness.h"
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

// The walk starts on a control: in the ask field Tab chooses the ask mode.
TEST_F(PanelControls, TabWalksTheHomesControlsRoundAndSpacePressesTheFocusedOne) {
  ASSERT_TRUE(app->waitForStill());
  QQuickItem* today = todayPill();
  ASSERT_TRUE(today) << app->tree().toStdString();
  today->forceActiveFocus(Qt::TabFocusReason);
  ASSERT_EQ(app->focusItem(), today);
  std::vector<QQuickItem*> walked;
  std::set<QQuickItem*> seen;
  for (int i = 0; i < 150; ++i) {
    app->key(Qt::Key_Tab);
    QQuickItem* focus = app->focusItem();
    ASSERT_TRUE(focus) << "Tab " << i << " left no item with the focus";
    if (focus == today) break;
    ASSERT_FALSE(seen.contains(focus)) << "Tab came round to " << app->describe(focus).toStdString()
                                       << " without passing the Today pill";
    seen.insert(focus);
    walked.push_back(focus);
    // Drawn: visible all the way up and not transparent. (A card scrolled out of the loops list
    // takes its stops too, without the list bringing it into view.)
    qreal opacity = 1;
    bool visible = true;
    for (const QQuickItem* up = focus; up; up = up->parentItem()) {
      visible = visible && up->isVisible();
      opacity *= up->opacity();
    }
    EXPECT_TRUE(visible && opacity > 0) << "Tab " << i << " gave the focus to the unseen " << app->describe(focus).toStdString();
    if (auto* look = focus->findChild<ui::PressableLook*>(QString(), Qt::FindDirectChildrenOnly)) {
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

}  // namespace
}  // namespace vorn::app::testing
