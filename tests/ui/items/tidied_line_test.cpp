// The tidied line's view model over the real tidied store on a scripted service: the count,
// See and Hide, Undo closing the list once it has put the loops back, a failed put-back, and an
// undo that outlives the line.

#include <gtest/gtest.h>

#include "runtime/testing/manual_clock.h"
#include "state/items/tidied_store.h"
#include "support/client_scripted_api.h"
#include "ui/design/design_test_kit.h"
#include "ui/items/tidied_line_model.h"

namespace vorn::ui {
namespace {

using namespace std::chrono_literals;

// Runs the tidied line against a real store whose service answers are scripted and whose time
// moves only by hand. A test loads a body into the store, builds a line on it, acts, and runs the
// executor to let the request finish before reading the line's texts. The client, executor and
// clock are declared before the store because it is built on references to them.
struct TidiedLineTest : ::testing::Test {
  testing::DesignTestKit kit;
  ManualExecutor executor;
  ManualClock clock{executor};
  vorn::testing::ScriptedAPIClient client;
  state::TidiedStore store{client, executor, clock};

  // The answer is scripted before the refresh asks for it, and the executor then runs until the
  // body has reached the store.
  void load(const char* body) {
    client.on("GET /release-recheck", body);
    store.refreshIfStale();
    executor.runUntilIdle();
  }
};

TEST_F(TidiedLineTest, SeeUndoAndPutBack) {
  load(R"({"count":2,"items":[{"id":"a","title":"Send the deck","chat_name":"Mara"},{"id":"b","title":"Book the room"}],"visible":true})");
  TidiedLineModel line(store, executor);
  ASSERT_TRUE(line.visible());
  EXPECT_EQ(line.text(), QStringLiteral("Vorn tidied 2 items"));
  EXPECT_EQ(line.seeTitle(), QStringLiteral("See"));
  EXPECT_FALSE(line.showsList());
  line.toggleSeeing();
  EXPECT_EQ(line.seeTitle(), QStringLiteral("Hide"));
  ASSERT_TRUE(line.showsList());
  ASSERT_EQ(line.items().size(), 2);
  EXPECT_TRUE(line.items()[0].toMap().value(QStringLiteral("hasChatName")).toBool());
  EXPECT_FALSE(line.items()[1].toMap().value(QStringLiteral("hasChatName")).toBool());

  // The service reopens 1 of the 2 tidied loops, so the text after undo must come from its answer
  // and not from the number tidied.
  client.on("POST /release-recheck/undo", R"({"reopened":1})");
  line.undo();
  executor.runUntilIdle();
  EXPECT_EQ(line.text(), QStringLiteral("Put back 1 item"));
  EXPECT_FALSE(line.showsSeeAndUndo());
  EXPECT_FALSE(line.seeing());
  line.dismiss();
  EXPECT_FALSE(line.visible());
}

TEST_F(TidiedLineTest, AFailedPutBackShowsTheRefusalAndDisablesUndoWhileWorking) {
  load(R"({"count":1,"items":[],"visible":true})");
  TidiedLineModel line(store, executor);
  // The request waits one second on the manual clock before it fails. That holds the undo in
  // progress after the first executor run, long enough to see the button disabled and try a second
  // undo.
  client.onSend = [this](client::APIRequest) -> Task<std::string> {
    co_await clock.sleep(1s);
    throw client::VornClientError::unreachable();
  };
  line.undo();
  executor.runUntilIdle();
  EXPECT_FALSE(line.undoEnabled());
  line.undo();  // ignored while the first runs
  clock.advance(1s);
  executor.runUntilIdle();
  EXPECT_TRUE(line.undoEnabled());
  EXPECT_TRUE(line.showsRefusal());
  EXPECT_EQ(line.refusal(), QStringLiteral("Couldn't put those back. Try again."));
  EXPECT_EQ(line.text(), QStringLiteral("Vorn tidied 1 item"));
  std::size_t undos = 0;
  // The loading GET is among the sent requests as well, so only the undo path is counted; each
  // match adds 1.
  for (const auto& request : client.sent()) undos += request.path == "/release-recheck/undo";
  EXPECT_EQ(undos, 1u);
}

TEST_F(TidiedLineTest, TheLineGoingDuringUndoStillPutsTheLoopsBack) {
  load(R"({"count":1,"items":[],"visible":true})");
  auto line = std::make_unique<TidiedLineModel>(store, executor);
  client.on("POST /release-recheck/undo", R"({"reopened":1})");
  line->undo();
  // The line is destroyed before the executor runs, so the undo has to finish on the store alone,
  // which outlives it.
  line.reset();
  executor.runUntilIdle();
  EXPECT_EQ(store.putBack.get(), 1);
}

}  // namespace
}  // namespace vorn::ui
