#include "surfaces/shell/home_panel.h"

#include <gtest/gtest.h>

#include "actions/actions_parts.h"
#include "shell_fixture.h"
#include "state/root/store_parts.h"

namespace vorn::surfaces {
namespace {

struct HomePanelTest : ::testing::Test, testing::ShellWorld {
  state::FeedbackLog feedback{clock};
  testing::FakePanelWindow window;
  std::unique_ptr<VornPanelController> panel;
  HomePanelTest() {
    auto deps = panelDeps();
    deps.makeHome = [](state::NativeVorn& model) { return makeHomePanel(model); };
    // The home reads the stores of storeParts, over the scripted client that answers nothing.
    panel = std::make_unique<VornPanelController>(
        window,
        makeModel(state::storeParts(actions::withItemActions(
            {client, executor, clock, feedback, design::Calendar("UTC"), nullptr, {}, &defaults, &pool, "en_US"}))),
        deps);
  }
  state::Navigator& nav() { return panel->model().navigator(); }
  surfaces::HomeModel& home() { return dynamic_cast<HomePanel&>(panel->home()).home(); }
  static PanelKey key(int code, std::string characters = {}) {
    PanelKey k;
    k.code = code;
    k.characters = std::move(characters);
    return k;
  }
};

TEST_F(HomePanelTest, ThePanelsKeysReachTheHomeModel) {
  panel->present();
  // Ctrl+3 on the bare home chooses the message mode; over a layer it passes.
  PanelKey ctrl3 = key(20, "3");
  ctrl3.command = true;
  EXPECT_TRUE(panel->keyPressed(ctrl3));
  EXPECT_EQ(home().ask().mode(), state::HomeAsk::Mode::message);
  nav().show(state::Layer::contacts());
  EXPECT_FALSE(panel->keyPressed(ctrl3));

  // Escape peels the layer, then hides the panel.
  EXPECT_TRUE(panel->keyPressed(key(PanelKey::escapeKey)));
  EXPECT_TRUE(nav().layers->empty());
  EXPECT_TRUE(panel->isOpen());

  // While the tour runs every key goes to it; Escape ends it and the panel stays.
  home().guide().start();
  EXPECT_TRUE(panel->keyPressed(key(PanelKey::rightKey)));
  EXPECT_EQ(home().guide().phase.get(), state::GuideModel::Phase::step(1));
  EXPECT_TRUE(panel->keyPressed(key(PanelKey::leftKey)));
  EXPECT_EQ(home().guide().phase.get(), state::GuideModel::Phase::step(0));
  EXPECT_TRUE(panel->keyPressed(key(PanelKey::escapeKey)));
  EXPECT_TRUE(home().guide().phase->isOff());
  EXPECT_TRUE(panel->isOpen());

  // The release notes take Return.
  nav().show(state::Layer::whatsNew());
  EXPECT_TRUE(panel->home().whatsNewShowing());
  EXPECT_TRUE(panel->keyPressed(key(PanelKey::returnKey)));
  EXPECT_TRUE(nav().layers->empty());

  EXPECT_TRUE(panel->keyPressed(key(PanelKey::escapeKey)));
  EXPECT_FALSE(panel->isOpen());
}

}  // namespace
}  // namespace vorn::surfaces
