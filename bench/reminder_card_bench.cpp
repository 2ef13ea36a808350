// A reminder card's first frame: from the navigator showing the reminder's card layer (the host
// then builds the card's view model and view, as the layer host will) to the window's next
// frame, with the reminder already held in the store; against an empty ZoomCard of the same
// width built the same way (the floor). Median of 20 and the ratio to the floor.
// Run under xvfb-run (the xcb platform); without a display it falls back to offscreen.

#include <benchmark/benchmark.h>

#include <memory>

#include "state/root/navigator.h"
#include "support/card_first_frame.h"
#include "ui/design/design_test_kit.h"
#include "ui/reminders/card_world.h"
#include "ui/reminders/reminder_card_view_model.h"
#include "vorn_qml_plugins.h"

namespace {

using vorn::ui::ReminderCardViewModel;
using vorn::ui::testing::CardWorld;

const char* kHost = R"(import QtQuick
import Vorn.Design
import Vorn.Reminders
Window {
  id: window
  property ReminderCardViewModel card
  property bool floor: false
  width: 600; height: 560; visible: true; color: "#1c1c22"
  Item {
    anchors.fill: parent
    DesignEnvironment.escapeStack: stack
    EscapeStack { id: stack }
    Loader { x: 30; y: 20; width: 540; active: window.card; sourceComponent: ReminderCardView { card: window.card } }
    Loader { x: 30; y: 20; width: 540; active: window.floor; sourceComponent: ZoomCard { width: 540; offersClose: true } }
  }
})";

void firstFrames(benchmark::State& state, bool floor) {
  vorn::ui::testing::DesignTestKit kit;
  CardWorld world(kit.executor, kit.clock);
  world.reminders.place(CardWorld::nudge());
  const auto layer = vorn::state::Layer::itemCard(vorn::state::ItemRef::reminder("r1"), vorn::state::CardIntent::view);
  std::unique_ptr<ReminderCardViewModel> card;
  vorn::bench::cardFirstFrames(
      state, kHost, "qrc:/bench/CardHost.qml",
      [&](QQuickWindow& window) {
        world.navigator.show(layer);
        if (floor) {
          window.setProperty("floor", true);
          return;
        }
        card = std::make_unique<ReminderCardViewModel>(world.card("r1"), world.reader, kit.executor);
        window.setProperty("card", QVariant::fromValue(card.get()));
      },
      [&](QQuickWindow& window) {
        window.setProperty("card", QVariant::fromValue<ReminderCardViewModel*>(nullptr));
        world.navigator.close(layer);
        card.reset();
        kit.executor.runUntilIdle();
      });
}

void BM_EmptyZoomCardFirstFrame(benchmark::State& state) { firstFrames(state, true); }
void BM_ReminderCardFirstFrame(benchmark::State& state) { firstFrames(state, false); }

}  // namespace

BENCHMARK(BM_EmptyZoomCardFirstFrame)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReminderCardFirstFrame)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) { return vorn::bench::runCardBenchmarks(argc, argv); }
