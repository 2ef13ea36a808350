// Histories drawn on an X server (run under xvfb-run) into the PNG named by VORN_RENDER_PNG:
// every bubble kind over four columns, a loop of the sample service read through the root
// model's picture slot, and the picture viewer.

#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "state/pictures/pictures_parts.h"
#include "support/sample_world.h"
#include "ui/history/history_fixture.h"
#include "vorn_qml_plugins.h"
#include "ui/support/window_rest.h"

namespace vorn::ui::testing {
namespace {

// Four columns of 400 with gaps of 12 and a margin of 10 end at x = 1646, and three rows of 360
// end at y = 1114, so the ten cells fit in 1660 by 1130. Six fixture histories, the sample loop,
// the viewer and two picture rows fill them.
constexpr const char* kScene = R"(
import QtQuick
import Vorn.Design
import Vorn.History

Rectangle {
    id: root
    required property var histories
    required property PictureViewerViewModel viewer
    required property PictureRowViewModel tiles
    required property PictureRowViewModel single
    width: 1660
    height: 1130
    color: "#17171a"
    Grid {
        x: 10
        y: 10
        columns: 4
        spacing: 12
        Repeater {
            model: root.histories
            Rectangle {
                required property var modelData
                width: 400
                height: 360
                radius: 18
                color: "#222226"
                ItemHistoryView { width: 400; history: parent.modelData }
            }
        }
        Rectangle {
            width: 400
            height: 360
            color: "#000000"
            PictureViewer { anchors.fill: parent; viewer: root.viewer }
        }
        Rectangle {
            width: 400
            height: 360
            color: "#222226"
            ChatPictureRow { x: 10; y: 10; width: 380; pictures: root.tiles }
        }
        Rectangle {
            width: 400
            height: 360
            color: "#222226"
            ChatPictureRow { x: 10; y: 10; width: 380; pictures: root.single }
        }
    }
}
)";

TEST(HistoryRenderTest, DrawsEveryBubbleKindAndASampleLoop) {
  // An unset or empty variable fails the test instead of skipping it, before anything is drawn.
  const char* output = std::getenv("VORN_RENDER_PNG");
  ASSERT_TRUE(output && *output) << "VORN_RENDER_PNG is not set";
  HistoryFixture f;
  f.preloadPictures();
  auto all = f.allMessages();
  // Takes the half-open range from..to, so neighbouring cuts share no message and leave none out.
  auto slice = [&](std::size_t from, std::size_t to) {
    return std::vector<api::LoopMessage>(all.begin() + static_cast<long>(from), all.begin() + static_cast<long>(to));
  };
  std::vector<std::unique_ptr<ItemHistoryViewModel>> kinds;
  // Seven cuts give six histories. The first cut at 5 keeps m1, m2 and the three reactions to m2
  // together, so they can still fold into its bubble; the next slice, 5 to 7, holds m3 and m4.
  const std::size_t cuts[] = {0, 5, 7, 10, 13, 16, all.size()};
  for (std::size_t i = 0; i + 1 < std::size(cuts); ++i) {
    // The later columns reach a media fetcher and a voice player: actions, the voice bubble.
    f.withMedia = f.withVoice = i >= 3;
    kinds.push_back(f.history(slice(cuts[i], cuts[i + 1])));
  }
  f.media.states["m11"] = surfaces::MediaStatus{surfaces::MediaStatus::Kind::saved, {}};
  // The toggle has to come first, since the fake ignores a seek on a clip that is not current. The
  // seek then puts the knob at 0.4 * 65 = 26 s.
  f.voice.toggle("m10", 0);
  f.voice.seek("m10", 0.4);

  // A loop of the sample service, through the root model's pictures slot.
  vorn::testing::SampleWorld world{f.kit.executor, f.kit.clock, "UTC"};
  auto& sampleClient = world.sample;
  auto model = world.makeModel();
  // The picture store belongs to the model, so this pointer is good only until the model is reset
  // at the end.
  state::ChatPictures* pictures = &state::chatPictures(*model);
  const auto loops = sampleClient->data().loops();
  // The entry below is asked for the front loop, which an empty list does not have.
  ASSERT_FALSE(loops.empty());
  HistoryEntry entry({*sampleClient, f.reads, f.kit.executor, f.kit.clock, pictures, [&] { return f.formatter(); },
                      [&](const std::string& id) -> std::optional<api::CommitmentRow> {
                        for (const auto& row : loops)
                          if (row.id == id) return row;
                        return std::nullopt;
                      },
                      {}, {}, {}, nullptr, nullptr});
  QObject page;
  ItemHistoryViewModel* sample = entry.historyFor(&page, QString::fromStdString(loops.front().id));
  // historyFor has already begun the read, so there is no start() here; running the executor
  // brings the transcript in.
  f.kit.executor.runUntilIdle();
  ASSERT_TRUE(sample->showsTranscript());
  EXPECT_GE(sample->rows()->rowCount(), 2);

  PictureViewerViewModel viewer(f.kit.executor, f.pictures, "m4", [] {});
  // One tile for each outcome the scripted service has: m4 loads, m6 answers 410 and m5 is
  // unreachable. The long sender name shows how the row handles text wider than a tile.
  PictureRowViewModel tiles(f.kit.executor, f.pictures,
                            {f.cited("m4", "photo", "Ana Lima", 0), f.cited("m6", "screenshot", "Ben", 0),
                             f.cited("m5", "screenshot", "Ben with a rather long name", 0)},
                            [](const std::string&) {});
  PictureRowViewModel single(f.kit.executor, f.pictures, {f.cited("m4", "photo", "Ana Lima", HistoryFixture::kDay)},
                             [](const std::string&) {});
  f.kit.executor.runUntilIdle();

  QQmlEngine engine;
  engine.addImportPath(QStringLiteral(":/qt/qml"));
  QQmlComponent component(&engine);
  // The text comes from kScene and the URL serves only as its base address, so no such file has to
  // exist.
  component.setData(kScene, QUrl::fromLocalFile(QStringLiteral("/HistoryScene.qml")));
  ASSERT_TRUE(component.isReady()) << int(component.status()) << " " << component.errorString().toStdString();
  QVariantList histories;
  // The list carries plain pointers; kinds and page keep the view models alive while the scene
  // uses them.
  for (auto& history : kinds) histories.push_back(QVariant::fromValue(history.get()));
  histories.push_back(QVariant::fromValue(sample));
  // Made before the scene, so that the scene's items (and their layers) go before the window.
  QQuickWindow window;
  // The scene's properties are required, so they must be given at creation; setting them
  // afterwards would be too late.
  std::unique_ptr<QObject> root(component.createWithInitialProperties({
      {QStringLiteral("histories"), histories},
      {QStringLiteral("viewer"), QVariant::fromValue(&viewer)},
      {QStringLiteral("tiles"), QVariant::fromValue(&tiles)},
      {QStringLiteral("single"), QVariant::fromValue(&single)},
  }));
  auto* item = qobject_cast<QQuickItem*>(root.get());
  ASSERT_TRUE(item) << component.errorString().toStdString();
  window.resize(1660, 1130);
  // This sets the visual parent only. The item still belongs to root, which is destroyed before
  // the window.
  item->setParentItem(window.contentItem());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // Drawing a bubble can ask for its picture, and the answer changes the scene again, so executor
  // and window take several turns before the grab.
  for (int i = 0; i < 5; ++i) {
    f.kit.executor.runUntilIdle();
    ASSERT_TRUE(waitForRest(window));
  }
  const QImage shot = window.grabWindow();
  ASSERT_FALSE(shot.isNull());
  ASSERT_TRUE(shot.save(QString::fromUtf8(output), "PNG"));

  // The user's green bubbles, the picture's blue and the sticker's yellow are on screen.
  const qreal scale = shot.width() / 1660.0;
  QSet<QRgb> colours;
  // Every second pixel in both directions still hits any flat area of 2 by 2. The mask drops the
  // alpha byte, so colours compare as plain RGB.
  for (int y = 0; y < shot.height(); y += 2)
    for (int x = 0; x < int(1650 * scale); x += 2) colours.insert(shot.pixel(x, y) & 0xFFFFFF);
  EXPECT_TRUE(colours.contains(0x005C4B)) << "the user's bubble colour";
  EXPECT_TRUE(colours.contains(qRgb(70, 130, 190) & 0xFFFFFF)) << "the picture";
  EXPECT_TRUE(colours.contains(qRgb(230, 180, 40) & 0xFFFFFF)) << "the sticker";
  model.reset();
  // Runs what is still queued once the model is gone, while the executor and the sample world
  // exist.
  f.kit.executor.runUntilIdle();
}

}  // namespace
}  // namespace vorn::ui::testing
