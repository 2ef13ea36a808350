// The guided tour in the assembled panel, walked as a user walks it: each step's tip over the
// part its target names, reached by the tour's own target names, to the closing dialog.

#include "app/composition_root.h"
#include "app/harness/app_harness.h"
#include "app/panel_graph.h"
#include "state/guide/guide_model.h"
#include "surfaces/home/home_model.h"
#include "ui/bridge/guide_mark.h"
#include <QtQml/qqml.h>

#include <map>

namespace vorn::app::testing {
namespace {

using Phase = state::GuideModel::Phase;

class PanelTour : public AppTest {
 protected:
  state::GuideModel& guide() { return app->root().panelGraph()->home().guide(); }

  // The shade's hole, in the scene.
  QRectF hole() {
    QQuickItem* shade = app->find(QStringLiteral("guideShade"));
    if (!shade) return {};
    return shade->mapRectToScene(QRectF(shade->property("holeX").toReal(), shade->property("holeY").toReal(),
                                        shade->property("holeWidth").toReal(), shade->property("holeHeight").toReal()));
  }

  std::string marks(const state::GuideStep& step) {
    std::string out;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
      auto* mark = qobject_cast<ui::GuideMark*>(qmlAttachedPropertiesObject<ui::GuideMark>(item, false));
      if (mark) {
        for (auto t : step.targets) {
          if (mark->target().toStdString() != state::guideTargetName(t)) continue;
          out += app->describe(item).toStdString() + " when " + std::to_string(mark->when()) + ":";
          for (QQuickItem* up = item; up; up = up->parentItem())
            out += " " + std::to_string(up->isVisible()) + "/" + std::to_string(up->opacity()) + "/" + std::to_string(up->scale());
          out += "\n";
        }
      }
      for (QQuickItem* c : item->childItems()) walk(c);
    };
    walk(app->window().contentItem());
    return out;
  }

  // The shown tip (the other slot's fades out as a step changes).
  QQuickItem* tip() {
    QQuickItem* shown = nullptr;
    for (QQuickItem* t : app->findAll(QStringLiteral("guideTip"))) {
      if (AppHarness::shown(t)) shown = t;
    }
    return shown;
  }
};

// Taken from Settings (the sample data never offers it), the tour walks all nine steps: each step's first target that is on
// screen is found by its tour name, the hole stands over it and the tip reads the step's words;
// the card step opens the first loop's card and the next step closes it. "Start using Vorn"
// ends it as finished, back at the home.
TEST_F(PanelTour, EveryStepPointsAtItsTargetOnScreen) {
  app->tapTarget(QStringLiteral("settings"));
  ASSERT_TRUE(app->waitForTop(state::Layer::Kind::settings));
  QQuickItem* tabs = app->waitForItem(QStringLiteral("tabs"), app->topLayerArea());
  ASSERT_TRUE(tabs);
  app->tap(app->findText(QStringLiteral("General"), tabs));
  QQuickItem* take = app->waitForText(QStringLiteral("Take the tour"), app->topLayerArea());
  ASSERT_TRUE(take) << app->tree(app->topLayerArea()).toStdString();
  app->tap(take);
  const auto steps = guide().steps.get();
  int withoutTarget = 0;
  std::map<QString, double> counterWidths;
  ASSERT_EQ(steps.size(), state::GuideStep::all().size());
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const state::GuideStep& step = steps[i];
    SCOPED_TRACE(std::string(state::GuideStep::name(step.id)));
    ASSERT_TRUE(app->waitFor([&] { return guide().phase.get() == Phase::step(static_cast<int>(i)); }));
    // The first of the step's targets on screen, once the home has settled into the step.
    ASSERT_TRUE(app->waitForStill());
    QQuickItem* marked = nullptr;
    QString name;
    for (state::GuideTarget target : step.targets) {
      name = QString::fromUtf8(state::guideTargetName(target).data(), int(state::guideTargetName(target).size()));
      if (app->waitFor([&] { return (marked = app->target(name)) && AppHarness::shown(marked); }, 3s)) break;
      marked = nullptr;
    }
    if (!marked) {
      // None on screen (the first loop offers no lead move): the step shows no tip, and goes on.
      ++withoutTarget;
      QQuickItem* overlay = app->find(QStringLiteral("guideOverlay"));
      ASSERT_TRUE(overlay);
      EXPECT_FALSE(overlay->property("scene").toMap().value(QStringLiteral("hasTip")).toBool()) << marks(step);
      guide().forward();
      continue;
    }
    // The hole settles over it.
    QRectF last;
    const bool over = app->waitFor([&] {
      const QRectF now = hole();
      const bool settled = now == last;
      last = now;
      return settled && now.adjusted(-1, -1, 1, 1).contains(AppHarness::sceneRect(marked));
    });
    EXPECT_TRUE(over) << name.toStdString() << " at " << AppHarness::sceneRect(marked).x() << ","
                      << AppHarness::sceneRect(marked).y() << ", the hole at " << last.x() << "," << last.y() << " "
                      << last.width() << "x" << last.height();
    QQuickItem* shownTip = nullptr;
    ASSERT_TRUE(app->waitFor([&] { return (shownTip = tip()) != nullptr; })) << "no tip";
    const auto title = QString::fromStdString(step.title);
    const auto alsoTitle = step.whenAlsoShown ? QString::fromStdString(step.whenAlsoShown->title) : QString();
    EXPECT_TRUE(app->waitFor([&] {
      const QString shown = app->find(QStringLiteral("tipTitle"), shownTip)->property("text").toString();
      return shown == title || (!alsoTitle.isEmpty() && shown == alsoTitle);
    }));
    if (const char* dir = std::getenv("VORN_RENDER_DIR"); dir && step.id == state::GuideStep::ID::finish)
      app->window().grabWindow().save(QString::fromUtf8(dir) + "/app_tour_finish.png");
    if (step.id == state::GuideStep::ID::card) {
      EXPECT_EQ(app->topKind(), state::Layer::Kind::itemCard);
    }
    // "1 of 9" to "9 of 9" in monospaced digits: one width for every step.
    if (QQuickItem* counter = app->find(QStringLiteral("tipCounter"), shownTip)) {
      const QString text = counter->property("text").toString();
      if (!text.isEmpty()) counterWidths[text] = counter->implicitWidth();
    }
    app->tap(app->find(QStringLiteral("tipForward"), shownTip));
  }
  EXPECT_LE(withoutTarget, 1) << "steps without a target on screen";
  ASSERT_GE(counterWidths.size(), 2u) << "the counters of the steps";
  for (const auto& [text, width] : counterWidths) {
    EXPECT_GT(width, 0) << text.toStdString();
    EXPECT_EQ(width, counterWidths.begin()->second) << text.toStdString() << " beside " << counterWidths.begin()->first.toStdString();
  }
  ASSERT_TRUE(app->waitFor([&] { return guide().phase.get() == Phase::closing(); }));
  EXPECT_TRUE(app->layers().empty()) << "the tour's card is still open";
  app->tap(app->waitForItem(QStringLiteral("startUsing")));
  EXPECT_TRUE(app->waitFor([&] { return guide().phase->isOff(); }));
  EXPECT_EQ(guide().storedAnswer(), state::GuideModel::Answer::finished);
  EXPECT_TRUE(app->waitForHome());

  // Once it is over, the parts it pointed at are controls again: the corner buttons, found by
  // their tour names, open what they name.
  struct Corner {
    const char* target;
    state::Layer::Kind kind;
  };
  for (const Corner& corner : {Corner{"settings", state::Layer::Kind::settings}, Corner{"contacts", state::Layer::Kind::contacts},
                               Corner{"feedback", state::Layer::Kind::feedback}, Corner{"history", state::Layer::Kind::conversation},
                               Corner{"firstLoop", state::Layer::Kind::itemCard}}) {
    SCOPED_TRACE(corner.target);
    ASSERT_TRUE(app->waitForStill());
    app->tapTarget(QString::fromUtf8(corner.target));
    EXPECT_TRUE(app->waitForTop(corner.kind));
    app->key(Qt::Key_Escape);
    ASSERT_TRUE(app->waitForHome());
  }
}

}  // namespace
}  // namespace vorn::app::testing
