// The first frame of a transcript's proposal cards: a column of 20 cards (the seven sample
// states, repeated) against a column of 20 plain text blocks of the same width. Offscreen, each
// iteration creates the window, waits for its first frame and destroys it.

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/proposals/proposal_samples.h"
#include "vorn_qml_plugins.h"

namespace {

using vorn::ui::ProposalCardList;
using vorn::ui::testing::ProposalSamples;

// Two QML pages of the same window size go through one timing routine, so the difference between
// them lies in what they draw. The card page gets its data through the required list property,
// which is why its caller passes an initial property and the text page's caller passes none. The
// cards are prepared in the sample book before the timing starts.
const char* kCards = R"(import QtQuick
import Vorn.Proposals
Window {
  id: page
  required property ProposalCardList list
  width: 520; height: 900; visible: true; color: "#101014"
  ProposalCards { x: 24; width: 460; list: page.list }
})";

// Each block leaves 16 at the sides (460 - 2 x 16 = 428) and 14 above and below its text, hence
// the 28 added to the height.
const char* kText = R"(import QtQuick
Window {
  width: 520; height: 900; visible: true; color: "#101014"
  Column { x: 24; width: 460; spacing: 12
    Repeater { model: 20; delegate: Rectangle { required property int index; width: 460; height: body.implicitHeight + 28; radius: 16; color: "#2a2a30"
      Text { id: body; x: 16; y: 14; width: 428; wrapMode: Text.Wrap; color: "#f2f2f5"
        text: "Ready for you\nMove the design review " + index + "\nPrepared from your request. Wed 7 Jan, 9 AM to 9:30 AM" } } }
  }
})";

// The engine is shared by all iterations, but the component is made anew in each, so loading the
// source counts towards the time.
void firstFrame(benchmark::State& state, const char* source, QVariantMap properties) {
  QQmlEngine engine;
  engine.addImportPath(QStringLiteral(":/qt/qml"));
  for (auto _ : state) {
    QQmlComponent component(&engine);
    component.setData(source, QUrl(QStringLiteral("qrc:/bench/Cards.qml")));
    // Null both when creation fails and when the root object is not a window; otherwise the
    // pointer owns the window and destroys it at the end of the iteration.
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(component.createWithInitialProperties(properties)));
    if (!window) {
      state.SkipWithError(component.errorString().toUtf8().constData());
      return;
    }
    QSignalSpy frames(window.get(), &QQuickWindow::frameSwapped);
    // The page is visible from creation, so no show call is needed; wait runs the event loop until
    // a swap arrives or ten seconds pass.
    if (frames.isEmpty() && !frames.wait(10000)) {
      state.SkipWithError("no frame");
      return;
    }
  }
}

void BM_TwentyCards(benchmark::State& state) {
  ProposalSamples samples;
  std::vector<std::string> ids;
  const auto kinds = ProposalSamples::pageIDs();
  for (int i = 0; i < 20; ++i) {
    // The index wraps round the sample kinds: with seven, i = 7 starts again at the first.
    const auto& from = *samples.book.card(kinds[static_cast<std::size_t>(i) % kinds.size()]);
    auto copy = from.proposal;
    // Repeated samples need ids of their own to be separate cards in the book.
    copy.id = "bench-" + std::to_string(i);
    samples.book.adopt(copy);
    samples.book.cards.modify([&](auto& cards) {
      auto& card = cards.at(copy.id);
      // Copies the sample's whole card state into the entry just adopted, then puts the proposal
      // back, because the assignment also brought in the sample's id.
      card = from;
      card.proposal = copy;
    });
    ids.push_back(copy.id);
  }
  ProposalCardList list(samples.proposals);
  list.setIDs(ids);
  // QML receives a pointer to the list, which stays alive on this stack frame until the run
  // returns.
  firstFrame(state, kCards, {{QStringLiteral("list"), QVariant::fromValue(&list)}});
}

void BM_TwentyTextBlocks(benchmark::State& state) {
  vorn::ui::testing::ComponentsTestKit kit;
  firstFrame(state, kText, {});
}

BENCHMARK(BM_TwentyCards)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TwentyTextBlocks)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
