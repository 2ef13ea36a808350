// The ask bar in its states on an X server (run under xvfb-run), stacked in one PNG named by
// VORN_RENDER_PNG: the prominent empty bar with its hint and glimmer, a brief being typed, a message to a
// person near the limit, the stop button while an answer streams, the pane in person mode, find mode
// with all four sections, message mode sending from one of two numbers and after the switch, and a
// burst of confetti from the mark. The sample's answers get a second connected number, Theo on both,
// and a meeting and a message of the user's own in the search.

#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "api/vorn_json.h"
#include "api/wire/accounts.h"
#include "api/wire/contacts.h"
#include "client/conversation_wire.h"
#include "surfaces/ask/find_results.h"
#include "ui/ask/ask_test_root.h"
#include "vorn_qml_plugins.h"
#include "ui/support/window_rest.h"

namespace vorn::ui {
namespace {

using vorn::ui::testing::waitForRest;

using namespace std::chrono_literals;

// A second connected number, and Theo reachable from both.
void addSecondNumber(testing::AskTestRoot& root) {
  root.client.rewrites["/whatsapp/accounts"] = [](std::string body) {
    auto answer = api::decode<api::WhatsAppAccountsResponse>(body);
    api::WhatsAppAccount work;
    work.id = "whatsapp:work";
    work.label = "Work";
    work.number = "+49 151 5550 0142";
    work.status = "connected";
    answer.accounts.push_back(std::move(work));
    return VornJSON::encode(answer);
  };
  root.client.rewrites["/contacts"] = [](std::string body) {
    auto book = api::decode<api::ContactBookResponse>(body);
    for (auto& entry : book.contacts) {
      if (entry.displayName.starts_with("Theo ")) entry.accounts = {{"whatsapp:local", "whatsapp:work"}};
    }
    return VornJSON::encode(book);
  };
}

// A meeting and a message from the user beside the sample's hits, so find shows all four kinds.
void widenSearch(testing::AskTestRoot& root) {
  const std::int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                               root.clock.wallNow().time_since_epoch()).count();
  root.client.rewrites["/search"] = [now](std::string body) {
    auto search = api::decode<client::ConversationWire::Search>(body);
    client::ConversationWire::Meeting fitting;
    fitting.id = "mtg-fitting";
    fitting.title = "Frames fitting with Rosa";
    fitting.startMs = now + 26 * 3600 * 1000LL;
    fitting.endMs = fitting.startMs + 1800 * 1000LL;
    fitting.location = "Workshop";
    search.meetings.push_back(std::move(fitting));
    client::ConversationWire::Hit own;
    own.id = "h-own";
    own.threadID = "t-rosa";
    own.sender = "Rosa Okafor";
    own.isFromUser = true;
    own.text = "Thanks Rosa, the new office then.\nSee you Thursday";
    own.snippet = "Thanks [b]Rosa[/b], the new office then.\nSee you Thursday";
    own.timestamp = now - 40 * 60 * 1000LL;
    search.results.push_back(std::move(own));
    return VornJSON::encode(search);
  };
}

constexpr const char* kPage = R"(
import QtQuick
import Vorn.Design
import Vorn.Ask
Rectangle {
    id: page
    required property AskBarViewModel bar
    width: 640
    height: 540
    color: "#1d1b22"
    AskBar { objectName: "askBar"; bar: page.bar; x: 20; y: 30 }
}
)";

TEST(AskRenderTest, DrawsTheBarsStates) {
  const char* output = std::getenv("VORN_RENDER_PNG");
  ASSERT_TRUE(output && *output) << "VORN_RENDER_PNG is not set";
  testing::AskTestRoot root;
  addSecondNumber(root);
  widenSearch(root);
  root.model->accounts->kick();  // the numbers load as at the panel's start
  QQmlEngine engine;
  engine.addImportPath(QStringLiteral(":/qt/qml"));
  QQuickWindow window;
  window.resize(640, 540);
  window.setColor(Qt::black);
  QQmlComponent component(&engine);
  component.setData(kPage, QUrl(QStringLiteral("file:///ask_render.qml")));
  std::unique_ptr<QObject> made(
      component.createWithInitialProperties({{QStringLiteral("bar"), QVariant::fromValue(&root.bar)}}));
  auto* page = qobject_cast<QQuickItem*>(made.get());
  ASSERT_TRUE(page) << component.errorString().toStdString();
  page->setParentItem(window.contentItem());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  auto turn = [&] {
    root.executor.runUntilIdle();
    EXPECT_TRUE(waitForRest(window));
    root.executor.runUntilIdle();
    EXPECT_TRUE(waitForRest(window));
  };
  std::vector<QImage> shots;
  auto shoot = [&] {
    turn();
    shots.push_back(window.grabWindow());
    ASSERT_FALSE(shots.back().isNull());
  };

  root.bar.setWidth(600);
  root.bar.setProminent(true);
  root.bar.setGlimmers(true);
  shoot();
  root.bar.setGlimmers(false);  // the prominent bar, empty, with its placeholder and the first hint

  root.bar.setProminent(false);
  root.ask.update("/person Rosa");
  shoot();  // a brief on Rosa being typed

  root.ask.choose(state::ChipMode::Case::message);
  root.clock.advance(1s);
  turn();
  root.ask.update("theo");
  ASSERT_FALSE(root.ask.people().empty());
  root.ask.pick(root.ask.people().front());
  std::string near(3640, 'a');
  for (std::size_t i = 7; i < near.size(); i += 8) near[i] = ' ';
  root.ask.update("Running late. " + near);
  shoot();  // a message to Theo near the limit: chip, token, counter, a scrolling field

  root.ask.choose(std::nullopt);
  root.ask.update("Tick off what is already done");
  root.bar.submit();
  turn();
  root.clock.advance(120ms);
  shoot();  // the stop button while the answer streams
  EXPECT_TRUE(root.bar.stops());

  // The pane under the bar: a brief's candidates, the find list, a message's sending line.
  root.clock.advance(2s);
  turn();
  root.bar.setShowsAccessory(true);
  root.ask.update("/person r");
  shoot();
  root.ask.update("");
  root.ask.choose(state::ChipMode::Case::find);
  root.ask.update("rosa");
  root.clock.advance(200ms);
  shoot();
  EXPECT_EQ(surfaces::findSections(root.ask.find->results, -1).size(), 4u);
  root.ask.choose(state::ChipMode::Case::message);
  root.ask.update("theo");
  root.ask.pick(root.ask.people().front());
  ASSERT_EQ(root.ask.fromNumbers().size(), 2u);
  EXPECT_TRUE(root.bar.pane()->showsSwitch());
  shoot();  // sending from the first number, the switch offering the second
  const auto before = root.ask.sendingFrom();
  root.bar.pane()->switchFrom();
  EXPECT_NE(root.ask.sendingFrom(), before);
  shoot();
  root.bar.markClicked();  // the burst in flight and the mark grown
  root.executor.runUntilIdle();
  // In flight: the burst's dots have begun to fade on their way out.
  std::function<QQuickItem*(QQuickItem*)> burstIn = [&](QQuickItem* item) -> QQuickItem* {
    if (QByteArray(item->metaObject()->className()).startsWith("ConfettiBurst")) return item;
    for (QQuickItem* child : item->childItems()) {
      if (QQuickItem* found = burstIn(child)) return found;
    }
    return nullptr;
  };
  QQuickItem* burst = burstIn(window.contentItem());
  ASSERT_TRUE(burst);
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        const auto dots = burst->childItems();
        return !dots.isEmpty() && dots.front()->opacity() < 0.9;
      },
      20000));
  shots.push_back(window.grabWindow());

  const int width = shots[0].width();
  const int height = shots[0].height();
  QImage sheet(width, height * static_cast<int>(shots.size()), QImage::Format_ARGB32);
  sheet.fill(Qt::black);
  QPainter painter(&sheet);
  for (std::size_t i = 0; i < shots.size(); ++i) painter.drawImage(0, static_cast<int>(i) * height, shots[i]);
  painter.end();
  ASSERT_TRUE(sheet.save(QString::fromUtf8(output), "PNG"));
  for (std::size_t i = 1; i < shots.size(); ++i) EXPECT_NE(shots[i - 1], shots[i]);
}

}  // namespace
}  // namespace vorn::ui
