// A meeting card's first frame: from the navigator showing the meeting's card layer (the host then
// builds the card's view model and view, as the layer host will) to the window's next frame, for
// a stored meeting with 30 guests; against an empty ZoomCard 520 points wide built the same way
// (the floor). Median of 20 and the ratio to the floor. Run under xvfb-run (the xcb platform).

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "state/root/navigator.h"
#include "support/card_first_frame.h"
#include "ui/design/design_test_kit.h"
#include "ui/calendar/meeting_world.h"

namespace {

using vorn::ui::MeetingCardViewModel;
using vorn::ui::testing::MeetingWorld;

const char* kHost = R"(import QtQuick
import Vorn.Design
import Vorn.Calendar
Window {
  id: window
  property MeetingCardViewModel card
  property bool floor: false
  width: 600; height: 900; visible: true; color: "#1c1c22"
  Loader { x: 40; y: 20; width: 520; active: window.card; sourceComponent: MeetingCardView { width: 520; card: window.card } }
  Loader { x: 40; y: 20; width: 520; active: window.floor; sourceComponent: ZoomCard { width: 520; offersClose: true } }
})";

// The sample's partner call, as the store holds it, with 30 guests read.
std::optional<vorn::api::CalendarEvent> crowded(MeetingWorld& world) {
  auto event = vorn::surfaces::calendar::MeetingCardModel::fromStore("mtg-partner", world.calendar);
  if (!event) return std::nullopt;
  event->attendees.clear();
  for (int i = 0; i < 30; ++i) {
    vorn::api::CalendarAttendee guest;
    guest.name = "Guest " + std::to_string(i + 1);
    guest.email = "guest" + std::to_string(i + 1) + "@example.com";
    guest.isSelf = i == 2;
    guest.response = i % 3 == 0 ? "accepted" : (i % 3 == 1 ? "tentative" : "needsAction");
    event->attendees.push_back(std::move(guest));
  }
  event->attendeesLoaded = true;
  return event;
}

void firstFrames(benchmark::State& state, bool floor) {
  vorn::ui::testing::DesignTestKit kit;
  MeetingWorld world(kit.executor, kit.clock);
  const auto event = crowded(world);
  if (!event) {
    state.SkipWithError("the sample has no partner call");
    return;
  }
  vorn::state::Navigator navigator{kit.clock, [](bool) {}};
  const auto layer = vorn::state::Layer::meetingCard("mtg-partner");
  std::unique_ptr<MeetingCardViewModel> card;
  vorn::bench::cardFirstFrames(
      state, kHost, "qrc:/bench/MeetingHost.qml",
      [&](QQuickWindow& window) {
        navigator.show(layer);
        if (floor) {
          window.setProperty("floor", true);
          return;
        }
        auto model = world.model("mtg-partner");
        model->detail = event;
        card = std::make_unique<MeetingCardViewModel>(std::move(model), world.reader, kit.executor, world.actions());
        window.setProperty("card", QVariant::fromValue(card.get()));
      },
      [&](QQuickWindow& window) {
        window.setProperty("card", QVariant::fromValue<MeetingCardViewModel*>(nullptr));
        navigator.close(layer);
        card.reset();
        kit.executor.runUntilIdle();
      });
}

void BM_EmptyZoomCardFirstFrame(benchmark::State& state) { firstFrames(state, true); }
void BM_MeetingCardFirstFrame(benchmark::State& state) { firstFrames(state, false); }

}  // namespace

BENCHMARK(BM_EmptyZoomCardFirstFrame)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MeetingCardFirstFrame)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) { return vorn::bench::runCardBenchmarks(argc, argv); }
