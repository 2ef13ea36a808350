// The list sheets on the sample service drawn on an X server (run under xvfb-run): "Up to you",
// "Waiting on them" and "Done today" side by side in the PNG named by VORN_RENDER_PNG.

#include <QImage>
#include <QPainter>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

#include "runtime/testing/manual_clock.h"
#include "state/items/item_rules.h"
#include "state/items/tidied_store.h"
#include "support/client_scripted_api.h"
#include "ui/design/design_test_kit.h"
#include "ui/items/tidied_line_model.h"
#include "ui/items/items_entry.h"
#include "ui/items/report_sheet_view_model.h"
#include "ui/items/items_list_sheet_view_model.h"
#include "ui/support/render_sheet.h"
#include "ui/loops/loops_sample_home.h"
#include "vorn_qml_plugins.h"
#include "ui/support/window_rest.h"

namespace vorn::ui {
namespace {

using vorn::ui::testing::waitForRest;

using surfaces::items::ItemsList;

// Loads the sheet into a fresh view and returns its pixels once queued work and the window have
// come to rest. The sheet is passed by bare pointer, so it must outlive the view, which is
// destroyed on return. ASSERT macros need a void function, so the checks here are EXPECT: a
// failure is recorded and the grab still goes ahead.
QImage drawSheet(ItemsListSheetViewModel& sheet, testing::SampleHome& sample) {
  QQuickView view;
  view.engine()->addImportPath(QStringLiteral(":/qt/qml"));
  view.setColor(QColor(QStringLiteral("#141418")));
  view.setResizeMode(QQuickView::SizeRootObjectToView);
  // Initial properties are applied while the root object is being created, so they have to be set
  // before setSource; bindings then see the sheet from their first evaluation.
  view.setInitialProperties({{QStringLiteral("sheet"), QVariant::fromValue(&sheet)}, {QStringLiteral("maxHeight"), 1000}});
  view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Vorn/Items/ItemsListSheet.qml")));
  EXPECT_EQ(view.status(), QQuickView::Ready);
  view.resize(440, 1000);
  view.show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
  // Settling comes after the load, so work queued while the QML started up is also run before the
  // picture is taken.
  sample.settle();
  EXPECT_TRUE(waitForRest(view));
  return view.grabWindow();
}

TEST(ItemsRenderTest, DrawsTheThreeListSheets) {
  const char* output = std::getenv("VORN_RENDER_PNG");
  // The pointer is tested before it is read, as getenv gives null for an unset name. Unset and
  // empty both fail the test instead of skipping it.
  ASSERT_TRUE(output && *output) << "VORN_RENDER_PNG is not set";
  testing::DesignTestKit kit;
  testing::SampleHome sample;
  auto sources = surfaces::loops::LoopsSources::from(*sample.home);

  std::vector<QImage> shots;
  for (ItemsList list : {ItemsList::upToYou, ItemsList::waiting, ItemsList::done}) {
    // Each sheet lives for one round and outlasts its view, which is gone when drawSheet returns;
    // the sources are shared by the three rounds.
    ItemsListSheetViewModel sheet(list, sources, sample.executor, sample.clock);
    shots.push_back(drawSheet(sheet, sample));
    ASSERT_FALSE(shots.back().isNull());
  }
  const int gap = 20;
  // The width starts with one gap and every image adds itself plus one gap. Three shots 440 wide
  // and 1000 high give 20 + 3 * 460 = 1400 across and 1000 + 2 * 20 = 1040 down.
  int width = gap;
  int height = 0;
  for (const auto& image : shots) {
    width += image.width() + gap;
    height = std::max(height, image.height());
  }
  QImage canvas(width, height + 2 * gap, QImage::Format_RGB32);
  // A new QImage starts with undefined pixels, so the gaps, and the space under a shorter image,
  // need this fill.
  canvas.fill(QColor(QStringLiteral("#0c0c10")));
  QPainter painter(&canvas);
  int x = gap;
  for (const auto& image : shots) {
    painter.drawImage(x, gap, image);
    x += image.width() + gap;
  }
  // The painter must let go of the canvas before the image is saved.
  painter.end();
  ASSERT_TRUE(canvas.save(QString::fromUtf8(output)));
}

// The sent line in its three states, one under the other, into the same name with "_sent".
TEST(ItemsRenderTest, DrawsTheSentLineInEachState) {
  const char* output = std::getenv("VORN_RENDER_PNG");
  ASSERT_TRUE(output && *output) << "VORN_RENDER_PNG is not set";
  testing::DesignTestKit kit;
  QQuickView view;
  view.engine()->addImportPath(QStringLiteral(":/qt/qml"));
  view.setColor(QColor(QStringLiteral("#1c1c20")));
  view.setResizeMode(QQuickView::SizeRootObjectToView);
  view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Vorn/Items/SentOnWhatsApp.qml")));
  ASSERT_EQ(view.status(), QQuickView::Ready);
  view.resize(320, 30);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  std::vector<QImage> shots;
  // One view serves all three states; only the property changes between grabs. It is looked up by
  // name at run time, so the string has to match the one in the QML. Waiting for rest keeps a
  // half-finished transition out of the picture.
  for (const char* state : {"sending", "sent", "delivered"}) {
    view.rootObject()->setProperty("sentState", QString::fromLatin1(state));
    EXPECT_TRUE(waitForRest(view));
    shots.push_back(view.grabWindow());
  }
  // This canvas is not filled, because three shots of 320 by 30 cover its 90 rows completely. A
  // new view size or a further state has to be carried over to these numbers and to the offset
  // below.
  QImage canvas(320, 30 * 3, QImage::Format_RGB32);
  QPainter painter(&canvas);
  for (std::size_t i = 0; i < shots.size(); ++i) painter.drawImage(0, static_cast<int>(i) * 30, shots[i]);
  painter.end();
  QString path = QString::fromUtf8(output);
  // "out/items.png" becomes "out/items_sent.png". The name has to contain ".png": without it the
  // path stays unchanged, and this picture goes to the same file as the list sheets.
  path.replace(QStringLiteral(".png"), QStringLiteral("_sent.png"));
  ASSERT_TRUE(canvas.save(path));
}

// The tidied line closed, open, failed and put back, one under the other, into "_tidied".
TEST(ItemsRenderTest, DrawsTheTidiedLine) {
  const char* output = std::getenv("VORN_RENDER_PNG");
  ASSERT_TRUE(output && *output) << "VORN_RENDER_PNG is not set";
  testing::DesignTestKit kit;
  // The order of declaration matters: the clock refers to the executor and the store to all three,
  // so the store is destroyed before the things it uses.
  ManualExecutor executor;
  ManualClock clock{executor};
  vorn::testing::ScriptedAPIClient client;
  state::TidiedStore store{client, executor, clock};
  // The answer is scripted before the refresh asks for it. One item has a chat name and the other
  // has none and a long title, so the open line shows both forms.
  client.on("GET /release-recheck",
            R"({"count":2,"items":[{"id":"a","title":"Send the deck","chat_name":"Mara"},)"
            R"({"id":"b","title":"Book a room for the offsite once the dates are agreed"}],"visible":true})");
  store.refreshIfStale();
  // The executor runs its work when told to, so draining it here completes the refresh and the
  // line is built over a filled store.
  executor.runUntilIdle();
  TidiedLineModel line(store, executor);

  QQuickView view;
  view.engine()->addImportPath(QStringLiteral(":/qt/qml"));
  view.setColor(QColor(QStringLiteral("#1c1c20")));
  view.setResizeMode(QQuickView::SizeRootObjectToView);
  view.setInitialProperties({{QStringLiteral("line"), QVariant::fromValue(&line)}});
  view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Vorn/Items/TidiedLine.qml")));
  ASSERT_EQ(view.status(), QQuickView::Ready);
  view.resize(380, 130);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  std::vector<QImage> shots;
  // Every shot first drains the executor, so whatever the preceding call queued has taken effect,
  // and then waits for the window. The calls below therefore need no draining of their own, and
  // their order is the order of the pictures.
  auto shoot = [&] {
    executor.runUntilIdle();
    EXPECT_TRUE(waitForRest(view));
    shots.push_back(view.grabWindow());
  };
  shoot();
  line.toggleSeeing();
  shoot();
  // With neither co_await nor co_return in its body, this lambda is an ordinary function: it
  // throws at the call itself, not when the returned task is awaited.
  client.onSend = [](client::APIRequest) -> Task<std::string> { throw client::VornClientError::unreachable(); };
  line.undo();
  shoot();
  // Clearing the hook lets the scripted route answer again. The second undo then starts from the
  // failed state of the same line, and its count of 2 agrees with the two items loaded above.
  client.onSend = nullptr;
  client.on("POST /release-recheck/undo", R"({"reopened":2})");
  line.undo();
  shoot();
  // The height follows the number of shots, here 4 * 130 = 520, so another call to shoot needs no
  // change at this point.
  QImage canvas(380, 130 * static_cast<int>(shots.size()), QImage::Format_RGB32);
  QPainter painter(&canvas);
  for (std::size_t i = 0; i < shots.size(); ++i) painter.drawImage(0, static_cast<int>(i) * 130, shots[i]);
  painter.end();
  QString path = QString::fromUtf8(output);
  path.replace(QStringLiteral(".png"), QStringLiteral("_tidied.png"));
  ASSERT_TRUE(canvas.save(path));
}

}  // namespace
}  // namespace vorn::ui

namespace vorn::ui {
namespace {

// A card of the sample service in each of its main states, side by side, into "_card".
QImage drawCard(ItemCardViewModel& card, testing::SampleHome& sample) {
  QQuickView view;
  view.engine()->addImportPath(QStringLiteral(":/qt/qml"));
  view.setColor(QColor(QStringLiteral("#141418")));
  view.setInitialProperties({{QStringLiteral("card"), QVariant::fromValue(&card)}});
  view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Vorn/Items/ItemCardView.qml")));
  EXPECT_EQ(view.status(), QQuickView::Ready);
  view.resize(600, 900);
  // The root object is null until a source has loaded, so the placement has to follow setSource.
  // An offset of 20 and a width of 560 leave 20 on the right of the 600 asked for.
  view.rootObject()->setWidth(560);
  view.rootObject()->setX(20);
  view.rootObject()->setY(20);
  view.show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
  sample.settle();
  EXPECT_TRUE(waitForRest(view));
  return view.grabWindow();
}

TEST(ItemsRenderTest, DrawsTheCardInEachState) {
  const char* output = std::getenv("VORN_RENDER_PNG");
  ASSERT_TRUE(output && *output) << "VORN_RENDER_PNG is not set";
  testing::DesignTestKit kit;
  testing::SampleHome sample;
  state::ItemReads reads;
  state::ItemDraftBook drafts;
  platform::NoClockFormatDefaults format;
  // The entry gets a function instead of a pointer, so it looks up the home at the time of each
  // call.
  ItemsEntry entry(sample.executor, sample.clock, [&] { return sample.home.get(); });
  entry.setCardSources({&reads, &drafts, {}, &sample.calendars, &format, {}});
  auto context = entry.cardContext();
  ASSERT_TRUE(context);
  const auto& yours = sample.home->sources().items->yours.get();
  // The first two rows are indexed below, so a shorter list has to stop the test here.
  ASSERT_GE(yours.size(), 2u);

  std::vector<QImage> shots;
  {
    auto open = entry.makeCard(*context, yours[0].id, state::CardIntent::view);
    shots.push_back(drawCard(*open, sample));
  }
  {
    auto drafting = entry.makeCard(*context, yours[1].id, state::CardIntent::compose);
    // The text is set before the view exists, so the card is drawn with the draft already in it.
    drafting->setText(QStringLiteral("Thanks! Thursday works for me, I'll bring the slides."));
    shots.push_back(drawCard(*drafting, sample));
  }
  {
    auto sending = entry.makeCard(*context, yours[1].id, state::CardIntent::view);
    // This is a copy of the map: it is changed and then assigned back whole. The card already
    // exists when the entry arrives, so this shot also depends on the card following a later
    // change.
    auto outgoing = context->actions->outgoing.get();
    outgoing[yours[1].id] = {actions::ItemActions::Outgoing::Phase::sending, "", "On my way, ten minutes.", {}, false};
    context->actions->outgoing = outgoing;
    shots.push_back(drawCard(*sending, sample));
    // The next card is for the same loop, so the entry is removed to keep this state from carrying
    // over.
    context->actions->outgoing = std::map<std::string, actions::ItemActions::Outgoing>{};
  }
  {
    // Here the failure is stored before the card is made, the reverse of the sending case, so the
    // card has to pick up an existing entry when it is built.
    auto outgoing = context->actions->outgoing.get();
    outgoing[yours[1].id] = {actions::ItemActions::Outgoing::Phase::failed, "Not sent", "On my way, ten minutes.", {}, false};
    context->actions->outgoing = outgoing;
    auto failed = entry.makeCard(*context, yours[1].id, state::CardIntent::view);
    shots.push_back(drawCard(*failed, sample));
    context->actions->outgoing = std::map<std::string, actions::ItemActions::Outgoing>{};
  }
  {
    // An id that matches no loop still has to yield a card that can be drawn.
    auto gone = entry.makeCard(*context, "no-such-loop", state::CardIntent::view);
    shots.push_back(drawCard(*gone, sample));
  }
  // A loop to find a time for and a bundle, when the sample holds them.
  std::vector<api::CommitmentRow> every = sample.home->sources().items->all.get();
  // Just the first match is drawn. A sample without one adds no shot and does not fail, so the
  // finished picture holds between five and seven cards.
  for (const auto& row : every) {
    if (state::ItemRules::isOpen(row) && state::ItemRules::yes(row).kind == state::ItemRules::Yes::Kind::suggest) {
      auto picking = entry.makeCard(*context, row.id, state::CardIntent::view);
      shots.push_back(drawCard(*picking, sample));
      break;
    }
  }
  for (const auto& row : every) {
    // The sub-items are optional, so their presence is tested before they are read; a lead with an
    // empty list is passed over.
    if (row.bundleLead && row.subItems && !row.subItems->empty()) {
      auto bundle = entry.makeCard(*context, row.id, state::CardIntent::view);
      shots.push_back(drawCard(*bundle, sample));
      break;
    }
  }
  QString path = QString::fromUtf8(output);
  path.replace(QStringLiteral(".png"), QStringLiteral("_card.png"));
  ASSERT_TRUE(sideBySide(shots).save(path));
}

}  // namespace
}  // namespace vorn::ui

namespace vorn::ui {
namespace {

// Compact rows of an answer: an open loop and a closed one, into "_compact".
TEST(ItemsRenderTest, DrawsCompactRows) {
  const char* output = std::getenv("VORN_RENDER_PNG");
  ASSERT_TRUE(output && *output) << "VORN_RENDER_PNG is not set";
  testing::DesignTestKit kit;
  testing::SampleHome sample;
  ItemsEntry entry(sample.executor, sample.clock, [&] { return sample.home.get(); });
  std::vector<QImage> shots;
  std::vector<api::CommitmentRow> rows;
  const auto& yours = sample.home->sources().items->yours.get();
  const auto& handled = sample.home->sources().items->handledToday.get();
  // Either list may be empty, which leaves one row in the picture; the test stops only when both
  // are.
  if (!yours.empty()) rows.push_back(yours.front());
  if (!handled.empty()) rows.push_back(handled.front());
  ASSERT_FALSE(rows.empty());
  for (const auto& loop : rows) {
    // The row is declared before the view and so destroyed after it, which keeps the bare pointer
    // given to the QML valid for the view's whole life.
    auto row = entry.makeCompactRow(loop);
    QQuickView view;
    view.engine()->addImportPath(QStringLiteral(":/qt/qml"));
    view.setColor(QColor(QStringLiteral("#1c1c20")));
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setInitialProperties({{QStringLiteral("item"), QVariant::fromValue(row.get())}});
    view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Vorn/Items/CompactItemRow.qml")));
    ASSERT_EQ(view.status(), QQuickView::Ready);
    view.resize(420, 56);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    EXPECT_TRUE(waitForRest(view));
    shots.push_back(view.grabWindow());
  }
  QString path = QString::fromUtf8(output);
  path.replace(QStringLiteral(".png"), QStringLiteral("_compact.png"));
  ASSERT_TRUE(sideBySide(shots).save(path));
}

}  // namespace
}  // namespace vorn::ui

namespace vorn::ui {
namespace {

// The report sheet while writing, after a failure and after a timeout, into "_report".
TEST(ItemsRenderTest, DrawsTheReportSheet) {
  const char* output = std::getenv("VORN_RENDER_PNG");
  ASSERT_TRUE(output && *output) << "VORN_RENDER_PNG is not set";
  testing::DesignTestKit kit;
  testing::SampleHome sample;
  const auto& yours = sample.home->sources().items->yours.get();
  ASSERT_FALSE(yours.empty());
  auto sources = surfaces::loops::LoopsSources::from(*sample.home);
  using Outcome = surfaces::items::ReportOutcome;
  std::vector<QImage> shots;
  // The empty optional stands for a report still being written; the other two are the results that
  // sending will give.
  for (auto outcome : {std::optional<Outcome>(), std::optional<Outcome>(Outcome{Outcome::Kind::failed, "Vorn couldn't send that. Try again."}),
                       std::optional<Outcome>(Outcome{Outcome::Kind::maybeSent, ""})}) {
    // The context is moved into the model at the end of its setup, so each round builds a new one.
    surfaces::items::ReportContext context;
    context.items = sources.items;
    context.reminders = sample.home->sources().reminders;
    context.actions = sources.actions;
    context.toasts = sample.model->toasts.get();
    context.navigator = &sample.model->navigator();
    context.defaults = &sample.defaults;
    context.executor = &sample.executor;
    context.modelOwner = sample.model->weak();
    context.face = [sources](const api::CommitmentRow& row) { return sources.face(row, PlainReads{}); };
    // The optional is dereferenced without a test, which holds because send is called only in
    // rounds that have an outcome. The captured value lives in the lambda and not in the
    // coroutine, so the lambda must last until the task ends.
    context.sendReport = [outcome](std::string, std::string, bool) -> Task<Outcome> { co_return *outcome; };
    ReportSheetViewModel sheet(std::make_unique<surfaces::items::ReportSheetModel>(
        std::move(context), state::ItemRef::loop(yours.front().id), [] {}));
    sheet.setWords(QStringLiteral("This was already settled on the call yesterday."));
    // Sending is finished before the view is created, so the sheet opens directly in its final
    // state.
    if (outcome) {
      sheet.send();
      sample.executor.runUntilIdle();
    }
    QQuickView view;
    view.engine()->addImportPath(QStringLiteral(":/qt/qml"));
    view.setColor(QColor(QStringLiteral("#141418")));
    view.setInitialProperties({{QStringLiteral("sheet"), QVariant::fromValue(&sheet)}});
    view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Vorn/Items/ReportSheet.qml")));
    ASSERT_EQ(view.status(), QQuickView::Ready);
    // No size is set here: by default a QQuickView takes the size of its root object, so the shots
    // may differ in height.
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    EXPECT_TRUE(waitForRest(view));
    shots.push_back(view.grabWindow());
  }
  QString path = QString::fromUtf8(output);
  path.replace(QStringLiteral(".png"), QStringLiteral("_report.png"));
  ASSERT_TRUE(sideBySide(shots).save(path));
}

}  // namespace
}  // namespace vorn::ui
