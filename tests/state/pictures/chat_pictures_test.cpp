// The chat picture loader on the manual executor and clock over a scripted client.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "actions/actions_parts.h"
#include "client/vorn_client_error.h"
#include "platform/user_defaults.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "runtime/thread_pool.h"
#include "state/pictures/chat_pictures.h"
#include "state/pictures/pictures_parts.h"
#include "state/root/feedback_log.h"
#include "state/root/native_vorn.h"
#include "state/root/store_parts.h"
#include "support/client_scripted_api.h"
#include "support/test_pictures.h"
#include "support/test_wiring.h"

namespace vorn::state {
namespace {

using namespace std::chrono_literals;
using client::VornClientError;

// Logs each request with its time and answers it from a script, so a test can state what the
// service says and then check what was asked and when. Work moves only when the test drains the
// executor or advances the clock. The handler set in the constructor captures this, so a Fixture
// must stay where it was built: a copy's client would still write to the original.
struct Fixture {
  ManualExecutor executor;
  ManualClock clock{executor};
  testing::ScriptedAPIClient client;
  std::vector<std::pair<std::string, double>> asked;  // path, seconds since the start
  std::vector<std::string> answers;                   // "429", "410", "junk" or "png:W:H", in order; then the last repeats
  std::size_t next = 0;
  std::chrono::steady_clock::time_point start = clock.monotonicNow();
  ChatPictures pictures{client, executor, clock, nullptr};

  Fixture() {
    client.onSend = [this](client::APIRequest request) -> Task<std::string> {
      asked.emplace_back(request.path, std::chrono::duration<double>(clock.monotonicNow() - start).count());
      // The index is capped at the last entry: with "429" and "png:20:20", the third and later
      // requests get the picture again. An empty script answers as junk.
      const std::string answer = answers.empty() ? "junk" : answers[std::min(next++, answers.size() - 1)];
      if (answer == "429") return testing::ScriptedAPIClient::failWith(VornClientError::http(429));
      if (answer == "410") return testing::ScriptedAPIClient::failWith(VornClientError::http(410));
      // Despite its label, this stands for a service that could not be reached, not for an HTTP
      // status.
      if (answer == "500") return testing::ScriptedAPIClient::failWith(VornClientError::unreachable());
      if (answer.starts_with("png:")) {
        // The search starts after the "png:" prefix. For "png:100:50" it finds the colon at 7, so
        // the width is the three characters from 4, "100", and the height is the rest, "50".
        const auto colon = answer.find(':', 4);
        return testing::ScriptedAPIClient::answer(
            testing::pngPicture(std::stoi(answer.substr(4, colon - 4)), std::stoi(answer.substr(colon + 1))));
      }
      return testing::ScriptedAPIClient::answer("not a picture");
    };
  }

  // The handle may be dropped, as many tests do: the load still runs when the executor is drained.
  TaskHandle<void> load(const std::string& id, std::string_view route = ChatPictures::photos) {
    return spawn(executor, pictures.load(id, std::string(route)));
  }
  PictureState kind(const std::string& id) const { return pictures.state(id).kind; }
};

TEST(ChatPictures, FinalStatesAreKeptAndAskedOnce) {
  struct Case {
    std::string answer;
    PictureState state;
    bool bytesHeld;
  };
  // The three failures and the ready picture are all final, so a second load sends nothing. Bytes
  // are held only for a picture that decoded. A new Fixture per case keeps one answer from
  // affecting the next.
  for (const Case& c : {Case{"410", PictureState::olderThanAWeek, false}, Case{"500", PictureState::unavailable, false},
                        Case{"junk", PictureState::unavailable, false}, Case{"png:40:30", PictureState::ready, true}}) {
    Fixture f;
    f.answers = {c.answer};
    f.load("m1");
    f.executor.runUntilIdle();
    EXPECT_EQ(f.kind("m1"), c.state) << c.answer;
    EXPECT_EQ(f.pictures.holdsBytes("m1"), c.bytesHeld) << c.answer;
    f.load("m1");
    f.executor.runUntilIdle();
    EXPECT_EQ(f.asked.size(), 1u) << c.answer << ": a final state is not asked again";
  }
}

TEST(ChatPictures, ABusyServiceIsAskedAgainAfter8_16And32Seconds) {
  Fixture f;
  f.answers = {"429"};
  auto handle = f.load("m1");
  f.executor.runUntilIdle();
  EXPECT_EQ(f.kind("m1"), PictureState::busy);
  // The waits add up from the previous request: 0, then 8, 8 + 16 = 24 and 24 + 32 = 56 seconds.
  // Advancing to 120 leaves ample time for a fifth request to show up. After the fourth the load
  // ends, and the picture stays busy rather than becoming unavailable, which is what lets a later
  // load ask again.
  f.clock.advance(120s);
  f.executor.runUntilIdle();
  ASSERT_EQ(f.asked.size(), 4u);
  std::vector<double> times;
  for (auto& [path, at] : f.asked) times.push_back(at);
  EXPECT_EQ(times, (std::vector<double>{0, 8, 24, 56}));
  EXPECT_EQ(f.kind("m1"), PictureState::busy);
  EXPECT_TRUE(handle.isDone());
  // A later load starts a new cycle.
  f.load("m1");
  f.executor.runUntilIdle();
  EXPECT_EQ(f.asked.size(), 5u);
}

TEST(ChatPictures, ABusyAnswerThenAPictureIsReadyAfterEightSeconds) {
  Fixture f;
  f.answers = {"429", "png:100:50"};
  f.load("m1");
  f.executor.runUntilIdle();
  EXPECT_EQ(f.kind("m1"), PictureState::busy);
  // Stops one second short of the retry to show that it does not come early; the next second
  // brings it.
  f.clock.advance(7s);
  f.executor.runUntilIdle();
  EXPECT_EQ(f.kind("m1"), PictureState::busy);
  f.clock.advance(1s);
  f.executor.runUntilIdle();
  ASSERT_EQ(f.kind("m1"), PictureState::ready);
  auto picture = f.pictures.state("m1").picture;
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->displayWidth, 100);
  EXPECT_EQ(picture->displayHeight, 50);
}

TEST(ChatPictures, CallersShareOneFetchAndACancelledCallerOnlyStopsWaiting) {
  Fixture f;
  f.answers = {"429", "png:20:20"};
  auto first = f.load("m1");
  auto second = f.load("m1");
  f.executor.runUntilIdle();
  // The fetch belongs to the loader, not to the caller that started it. Cancelling the first
  // caller ends its own wait, while the second keeps waiting for the shared result.
  first.cancel();
  f.executor.runUntilIdle();
  EXPECT_TRUE(first.isDone());
  EXPECT_FALSE(second.isDone());
  // A caller during the retry wait joins the running cycle instead of starting another.
  auto third = f.load("m1");
  f.clock.advance(8s);
  f.executor.runUntilIdle();
  // One request at the start and one retry at 8 seconds serve all three callers.
  EXPECT_EQ(f.asked.size(), 2u);
  EXPECT_EQ(f.kind("m1"), PictureState::ready);
  EXPECT_TRUE(second.isDone());
  EXPECT_TRUE(third.isDone());
  EXPECT_NO_THROW(second.result());
}

TEST(ChatPictures, RoutesAndEncodedIds) {
  Fixture f;
  f.answers = {"png:10:10"};
  // An id must stay one path segment. Unescaped, the slash in "a/b?c" would add a segment and the
  // question mark would begin a query; the # in "s#1" would begin a fragment, and ".." could be
  // resolved as the parent folder.
  f.load("a/b?c", ChatPictures::photos);
  f.load("s#1", ChatPictures::stickers);
  f.load("..", ChatPictures::photos);
  f.load("", ChatPictures::photos);
  f.executor.runUntilIdle();
  ASSERT_EQ(f.asked.size(), 3u) << "an id that names no segment is never sent";
  EXPECT_EQ(f.asked[0].first, "/pictures/a%2Fb%3Fc");
  EXPECT_EQ(f.asked[1].first, "/media/s%231");
  EXPECT_EQ(f.asked[2].first, "/pictures/%2E%2E");
  // An empty id ends as unavailable without a request, so its caller does not wait for anything.
  EXPECT_EQ(f.kind(""), PictureState::unavailable);
}

TEST(ChatPictures, TheOldestOfMoreThan24ReadyPicturesIsDropped) {
  Fixture f;
  f.answers = {"png:8:8"};
  // Loads p0 to p24, one more than the limit, so p0 loses both its state and its bytes.
  for (int i = 0; i < 25; ++i) f.load("p" + std::to_string(i));
  f.executor.runUntilIdle();
  EXPECT_FALSE(f.pictures.states()->contains("p0"));
  EXPECT_FALSE(f.pictures.holdsBytes("p0"));
  EXPECT_TRUE(f.pictures.holdsBytes("p1"));
  EXPECT_EQ(f.pictures.states()->size(), 24u);
  // Full size is decoded only from held bytes. For a dropped picture it gives null and does not
  // fetch, as the count of 26 below confirms: 25 first loads and one reload.
  auto gone = spawn(f.executor, f.pictures.full("p0"));
  f.executor.runUntilIdle();
  EXPECT_EQ(gone.result(), nullptr);
  // Loading it again fetches it and makes it the newest: p1 goes next.
  f.load("p0");
  f.executor.runUntilIdle();
  EXPECT_EQ(f.asked.size(), 26u);
  EXPECT_EQ(f.kind("p0"), PictureState::ready);
  EXPECT_FALSE(f.pictures.states()->contains("p1"));
}

TEST(ChatPictures, FullSizeComesFromTheHeldBytes) {
  Fixture f;
  f.answers = {"png:1600:1200"};
  f.load("big");
  f.executor.runUntilIdle();
  auto display = f.pictures.state("big").picture;
  ASSERT_TRUE(display);
  // The display size keeps the picture's own dimensions although the decoded copy is smaller.
  // Covering 640 × 520 from 1600 × 1200 needs a scale of 520 / 1200, about 693 × 520.
  EXPECT_EQ(display->displayWidth, 1600);
  EXPECT_LT(display->image->width, 1600) << "the display copy is decoded to cover 640 × 520";
  auto full = spawn(f.executor, f.pictures.full("big"));
  f.executor.runUntilIdle();
  ASSERT_TRUE(full.result());
  EXPECT_EQ(full.result()->image->width, 1600);
  EXPECT_EQ(f.asked.size(), 1u) << "full size makes no request";
}

TEST(ChatPictures, ADestroyedLoaderEndsItsWaitingCallers) {
  ManualExecutor executor;
  ManualClock clock{executor};
  testing::ScriptedAPIClient client;
  // A service that stays busy keeps the caller in the retry wait, which is the moment the loader
  // is destroyed.
  client.onSend = [](client::APIRequest) { return testing::ScriptedAPIClient::failWith(VornClientError::http(429)); };
  auto pictures = std::make_unique<ChatPictures>(client, executor, clock, nullptr);
  auto caller = spawn(executor, pictures->load("m1", std::string(ChatPictures::photos)));
  executor.runUntilIdle();
  pictures.reset();
  executor.runUntilIdle();
  // Goes past the whole retry schedule, whose last request would fall at 56 seconds, so a timer
  // left behind by the destroyed loader would fire here.
  clock.advance(60s);
  executor.runUntilIdle();
  EXPECT_TRUE(caller.isDone());
}

}  // namespace
}  // namespace vorn::state

// The root model's pictures slot holds one loader over the model's client.
namespace vorn::state {
namespace {

TEST(ChatPicturesSlot, StorePartsFillThePicturesSlot) {
  ManualExecutor executor;
  ManualClock clock{executor};
  ThreadPool pool{1};
  platform::MemoryUserDefaults defaults;
  FeedbackLog feedback{clock};
  testing::ScriptedAPIClient client;
  // The id "p/1" must arrive with its slash encoded, or this route does not match.
  client.on("GET /pictures/p%2F1", testing::pngPicture(30, 20));
  {
    NativeVorn model(NativeVorn::Context{.client = client,
                                         .clock = clock,
                                         .executor = executor,
                                         .pool = pool,
                                         .defaults = defaults,
                                         .isDemo = true,
                                         .services = nullptr,
                                         .visibilitySink = {},
                                         .isDisplayAwake = ::vorn::testing::none(Slot::sessionEvents)},
                     storeParts(actions::withItemActions(
                         {client, executor, clock, feedback, design::Calendar("UTC"), nullptr, {}, &defaults, &pool})));
    ChatPictures* pictures = &chatPictures(model);
    auto load = spawn(executor, pictures->load("p/1", std::string(ChatPictures::photos)));
    // The model is given a pool with a real thread, so wait for the load itself: an idle executor
    // does not prove that it has finished.
    executor.runUntil([&] { return load.isDone(); });
    EXPECT_EQ(pictures->state("p/1").kind, PictureState::ready);
    EXPECT_EQ(pictures->state("p/1").picture->displayWidth, 30);
  }
  // The model is gone by now, but the client, clock and pool are not; work still queued on the
  // executor runs here, without the model.
  executor.runUntilIdle();
}

}  // namespace
}  // namespace vorn::state
