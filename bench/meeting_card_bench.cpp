// A meeting card's first frame: from the navigator showing the meeting's card layer (the host then
// builds the card's view model and view, as the layer host will) to the window's next frame, for
// a stored meeting with 30 guests; against an empty ZoomCard 520 points wide built the same way
// (the floor). Median of 20 and the ratio to the floor. Run under xvfb-run (the xcb platform).

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "state/navigator.h"
#include "ui/design/design_test_kit.h"
#include "ui/meetings/meeting_world.h"

namespace {

using vorn::ui::MeetingCardViewModel;
using vorn::ui::testing::MeetingWorld;

const char* kHost = R"(import QtQuick
import Vorn.Design
import Vorn.Meetings
Window {
  id: window
  property MeetingCardViewModel card
  property bool floor: false
  width: 600; height: 900; visible: true; color: "#1c1c22"
  Loader { x: 40; y: 20; width: 520; active: window.card; sourceComponent: MeetingCardView { width: 520; card: window.card } }
  Loader { x: 40; y: 20; width: 520; active: window.floor; sourceComponent: ZoomCard { width: 520; offersClose: true } }
})";

std::vector<double> medians;

double median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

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
  QQmlEngine engine;
  engine.addImportPath(QStringLiteral(":/qt/qml"));
  QQmlComponent component(&engine);
  component.setData(kHost, QUrl(QStringLiteral("qrc:/bench/MeetingHost.qml")));
  std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(component.create()));
  if (!window) {
    state.SkipWithError(component.errorString().toUtf8().constData());
    return;
  }
  QSignalSpy shown(window.get(), &QQuickWindow::frameSwapped);
  shown.wait(10000);
  const auto layer = vorn::state::Layer::meetingCard("mtg-partner");
  std::vector<double> times;
  for (auto _ : state) {
    std::unique_ptr<MeetingCardViewModel> card;
    QSignalSpy frame(window.get(), &QQuickWindow::frameSwapped);
    QElapsedTimer timer;
    timer.start();
    navigator.show(layer);
    if (floor) {
      window->setProperty("floor", true);
    } else {
      auto model = world.model("mtg-partner");
      model->detail = event;
      card = std::make_unique<MeetingCardViewModel>(std::move(model), world.reader, kit.executor, world.actions());
      window->setProperty("card", QVariant::fromValue(card.get()));
    }
    window->requestUpdate();
    if (frame.isEmpty()) frame.wait(2000);
    times.push_back(double(timer.nsecsElapsed()) / 1e6);
    state.PauseTiming();
    window->setProperty("floor", false);
    window->setProperty("card", QVariant::fromValue<MeetingCardViewModel*>(nullptr));
    navigator.close(layer);
    card.reset();
    kit.executor.runUntilIdle();
    QSignalSpy cleared(window.get(), &QQuickWindow::frameSwapped);
    window->requestUpdate();
    cleared.wait(2000);
    state.ResumeTiming();
  }
  state.counters["median_ms"] = median(times);
  medians.push_back(median(times));
  if (medians.size() == 2) state.counters["ratio_to_floor"] = medians[1] / medians[0];
}

void BM_EmptyZoomCardFirstFrame(benchmark::State& state) { firstFrames(state, true); }
void BM_MeetingCardFirstFrame(benchmark::State& state) { firstFrames(state, false); }

}  // namespace

BENCHMARK(BM_EmptyZoomCardFirstFrame)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MeetingCardFirstFrame)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
