/*
 * Drives a VoicePlayer through fetching, converting, playing, seeking, caching and failing without
 * real sound or network. Bytes travel from the scripted client through ChatMedia to the player,
 * which turns Ogg Opus into a wave and hands the result to the fake audio output, where the tests
 * inspect it. Time moves only when a test advances the manual clock, and queued work runs only
 * when the executor is drained, so tests do both before reading a tick's result. The last test
 * adds a thread pool, where the conversion leaves the manual executor.
 */
#include "state/media/voice_player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "support/client_scripted_api.h"
#include "support/fake_audio_output.h"
#include "support/fake_media_places.h"
#include "support/held_replies.h"
#include "support/ogg_opus_writer.h"

namespace vorn::state {
namespace {

using client::VornClientError;
using Phase = VoicePlayer::Phase;
using testing::ScriptedAPIClient;

class VoicePlayerTest : public ::testing::Test {
 protected:
  // The default bytes do not start like an Ogg file, so they reach the audio output unconverted.
  void clip(const std::string& id, std::string bytes = "plain audio") { client.on("GET /media/" + id, std::move(bytes)); }
  void toggle(const std::string& id, std::int64_t sentAt = 0) {
    voice.toggle(id, sentAt);
    executor.runUntilIdle();
  }
  // Counts all requests sent, whatever the path, so an unchanged count after a toggle shows that
  // the cached bytes were used.
  std::size_t fetches() const { return client.sent().size(); }

  ManualExecutor executor;
  ManualClock clock{executor};
  ScriptedAPIClient client;
  testing::ScratchFolder scratch;
  testing::RecordingMediaPlaces recorded{scratch.path};
  ChatMedia media{client, recorded.places(), executor, clock, design::Calendar("UTC", "en_US_POSIX")};
  testing::FakeAudioOutput audio;
  // Declared last so it is destroyed first, while the media, audio output, executor and clock it
  // was given still exist.
  VoicePlayer voice{media, audio, executor, clock};
};

TEST_F(VoicePlayerTest, PlaysPausesResumesAndTicks) {
  clip("a");
  toggle("a");
  EXPECT_EQ(voice.current.get(), "a");
  EXPECT_EQ(voice.phase.get(), Phase::playing());
  EXPECT_EQ(voice.duration.get(), 4.0);
  ASSERT_EQ(audio.opened, std::vector<std::string>{"plain audio"});  // not Ogg: played as fetched
  auto& playing = audio.last();

  // The fake's time does not run by itself; the player reads it at the next tick. One second of
  // the four-second clip gives a progress of 0.25.
  playing.time = 1.0;
  clock.advance(std::chrono::milliseconds(250));
  executor.runUntilIdle();
  EXPECT_EQ(voice.position.get(), 1.0);
  EXPECT_DOUBLE_EQ(voice.progressOf("a"), 0.25);
  EXPECT_EQ(voice.progressOf("b"), 0);
  EXPECT_EQ(voice.phaseOf("b"), Phase::idle());

  toggle("a");
  EXPECT_EQ(voice.phase.get(), Phase::paused());
  EXPECT_FALSE(playing.playing);
  // Moving the time while paused shows whether a tick still reads it: the position stays at 1.0,
  // and the first tick after resuming picks up 2.0.
  playing.time = 2.0;
  clock.advance(std::chrono::seconds(1));
  executor.runUntilIdle();
  EXPECT_EQ(voice.position.get(), 1.0);  // no ticks while paused

  toggle("a");
  EXPECT_EQ(voice.phase.get(), Phase::playing());
  clock.advance(std::chrono::milliseconds(250));
  executor.runUntilIdle();
  EXPECT_EQ(voice.position.get(), 2.0);
  EXPECT_EQ(fetches(), 1u);
}

TEST_F(VoicePlayerTest, OggOpusIsPlayedAsA24kWave) {
  clip("v", testing::opusTone({.seconds = 0.3}));
  toggle("v");
  EXPECT_EQ(voice.phase.get(), Phase::playing());
  ASSERT_EQ(audio.opened.size(), 1u);
  EXPECT_EQ(audio.opened[0].substr(0, 4), "RIFF");
  // 0.3 s at 24,000 samples a second is 7200 mono samples of two bytes each, plus the 44-byte wave
  // header: 14,444 bytes.
  EXPECT_EQ(audio.opened[0].size(), 44u + 2 * 7200);
}

TEST_F(VoicePlayerTest, AnotherClipStopsTheFirst) {
  clip("a");
  // Holds back the answer for b alone, so the test can look at the player between stopping a and
  // starting b; a is answered at once.
  testing::HeldReplies held(
      client, [](const client::APIRequest& r) { return r.path == "/media/b"; },
      [](client::APIRequest) { return ScriptedAPIClient::answer("plain audio"); });
  toggle("a");
  auto& first = audio.last();
  first.time = 1.0;
  clock.advance(std::chrono::milliseconds(250));
  executor.runUntilIdle();
  voice.toggle("b", 0);
  executor.runUntilIdle();
  EXPECT_TRUE(audio.live.empty());  // the first player was stopped and released
  EXPECT_EQ(audio.stops, 1);
  // Position and duration return to zero while b loads, so the 1.0 of 4.0 seconds left from a is
  // not shown under b.
  EXPECT_EQ(voice.position.get(), 0.0);
  EXPECT_EQ(voice.duration.get(), 0.0);
  EXPECT_EQ(voice.phaseOf("b"), Phase::loading());
  EXPECT_EQ(voice.phaseOf("a"), Phase::idle());
  held.reply(0, "bee");
  executor.runUntilIdle();
  EXPECT_EQ(voice.phaseOf("b"), Phase::playing());
}

TEST_F(VoicePlayerTest, LoadsThatFinishLateFollowTheClipInHand) {
  testing::HeldReplies held(client);
  // The same clip toggled while loading: both loads finish, the later one replaces the player.
  toggle("a");
  toggle("a");
  ASSERT_EQ(held.size(), 2u);
  // Replies are numbered in the order the requests were sent: 0 and 1 are both for a, then 2 for
  // b, 3 for c and 4 for d.
  held.reply(0, "one");
  executor.runUntilIdle();
  EXPECT_EQ(voice.phase.get(), Phase::playing());
  held.reply(1, "two");
  executor.runUntilIdle();
  ASSERT_EQ(audio.live.size(), 1u);  // the first player was stopped and released
  EXPECT_EQ(audio.stops, 1);
  EXPECT_EQ(audio.last().bytes, "two");
  EXPECT_EQ(audio.opened, (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(voice.phase.get(), Phase::playing());

  // Another clip while one loads: the first's bytes are kept, not played; its error changes nothing.
  toggle("b");
  toggle("c");
  toggle("d");
  ASSERT_EQ(held.size(), 5u);
  held.reply(2, "bee");
  held.held()[3].reply.fail(std::make_exception_ptr(VornClientError::http(429)));
  executor.runUntilIdle();
  EXPECT_EQ(voice.current.get(), "d");
  EXPECT_EQ(voice.phase.get(), Phase::loading());
  // Still the two opens made for a: the bytes for b arrived while d was in hand, so they went to
  // the cache without reaching the audio output.
  EXPECT_EQ(audio.opened.size(), 2u);
  held.reply(4, "dee");
  executor.runUntilIdle();
  EXPECT_EQ(voice.phase.get(), Phase::playing());
  toggle("b");  // from the cache
  EXPECT_EQ(held.size(), 5u);
  EXPECT_EQ(audio.opened.back(), "bee");
}

TEST_F(VoicePlayerTest, PlayedToTheEndRewindsAndPlaysAgain) {
  clip("a");
  toggle("a");
  auto& playing = audio.last();
  // The phase is checked with no executor run in between, so the end of a clip is handled inside
  // this call. The open player is rewound and kept, which is why the next toggle raises its play
  // count to 2 and sends no request.
  playing.finish();
  EXPECT_EQ(voice.phase.get(), Phase::paused());
  EXPECT_EQ(voice.position.get(), 0.0);
  EXPECT_EQ(voice.progressOf("a"), 0);
  EXPECT_EQ(playing.time, 0.0);
  EXPECT_EQ(voice.duration.get(), 4.0);
  toggle("a");
  EXPECT_EQ(voice.phase.get(), Phase::playing());
  EXPECT_EQ(playing.plays, 2);
  EXPECT_EQ(fetches(), 1u);
}

TEST_F(VoicePlayerTest, SeekHoldsTheFractionAndNeedsTheClipInHand) {
  clip("a");
  voice.seek("a", 0.5);  // nothing in hand
  toggle("a");
  auto& playing = audio.last();
  struct Case {
    double fraction;
    double position;
  };
  // Fractions are held to 0..1 and multiplied by the 4.0 s duration: 0.5 gives 2.0, 1.5 counts as
  // 1 and gives 4.0, and -0.2 gives 0. NaN compares false with everything, so plain range checks
  // would let it through; it has to end up as 0.
  for (const Case& c : {Case{0.5, 2.0}, Case{1.5, 4.0}, Case{-0.2, 0.0}, Case{std::numeric_limits<double>::quiet_NaN(), 0.0}}) {
    voice.seek("a", c.fraction);
    EXPECT_EQ(playing.time, c.position) << c.fraction;
    EXPECT_EQ(voice.position.get(), c.position) << c.fraction;
  }
  // An id other than the current clip's is ignored; the time stays at the 0.0 the last case left.
  voice.seek("b", 0.5);
  EXPECT_EQ(playing.time, 0.0);
  toggle("a");
  voice.seek("a", 0.25);
  EXPECT_EQ(voice.phase.get(), Phase::paused());  // a paused clip stays paused
  EXPECT_EQ(voice.position.get(), 1.0);
}

TEST_F(VoicePlayerTest, SixClipsStayPreparedAndStopKeepsThem) {
  for (const char* id : {"1", "2", "3", "4", "5", "6", "7"}) clip(id);
  for (const char* id : {"1", "2", "3", "4", "5", "6"}) toggle(id);
  toggle("1");  // from the cache: no fetch, and not made newer
  EXPECT_EQ(fetches(), 6u);
  // The seventh clip pushes out "1" although it was played a moment ago: the cache drops by order
  // of arrival, not by last use.
  toggle("7");
  EXPECT_EQ(voice.cachedIDs(), (std::deque<std::string>{"2", "3", "4", "5", "6", "7"}));
  toggle("1");
  // Seven first fetches plus one more for the dropped "1".
  EXPECT_EQ(fetches(), 8u);

  voice.stop();
  EXPECT_EQ(voice.current.get(), std::nullopt);
  EXPECT_EQ(voice.phase.get(), Phase::idle());
  toggle("7");
  EXPECT_EQ(fetches(), 8u);
  EXPECT_EQ(voice.phase.get(), Phase::playing());
}

TEST_F(VoicePlayerTest, FailuresAreWordedAndRetried) {
  // Message times are in milliseconds. Taking now from the test clock makes the ages below exact.
  const std::int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(clock.wallNow().time_since_epoch()).count();
  client.onSend = [&](client::APIRequest request) -> Task<std::string> {
    if (request.path == "/media/gone") return ScriptedAPIClient::failWith(VornClientError::http(410));
    // The leading OggS sends these bytes to the converter, which fails on them; without it they
    // would be played as fetched.
    if (request.path == "/media/broken") return ScriptedAPIClient::answer("OggS but not really an Ogg file at all");
    return ScriptedAPIClient::answer("audio");
  };
  toggle("gone", now - 8LL * 86400 * 1000);
  EXPECT_EQ(voice.phase.get(), Phase::failed("Older than a week. It's on your phone."));
  // The same 410 answer is worded by the message's age: eight days old mentions the week, one hour
  // old does not.
  toggle("gone", now - 3600 * 1000);
  EXPECT_EQ(voice.phase.get(), Phase::failed("It's on your phone."));
  toggle("broken");
  EXPECT_EQ(voice.phase.get(), Phase::failed("Vorn can't play this one. It's on your phone."));
  EXPECT_TRUE(voice.cachedIDs().empty());  // nothing kept for a failed conversion

  // A refused open and a refused play are worded differently. The bytes are cached before either
  // happens, so both retries of x work without a new request.
  audio.refuseOpen = true;
  toggle("x");
  EXPECT_EQ(voice.phase.get(), Phase::failed("Couldn't get it. Try again."));
  audio.refuseOpen = false;
  audio.refusePlay = true;
  toggle("x");  // retried from the cache
  EXPECT_EQ(voice.phase.get(), Phase::failed("Vorn can't play this one. It's on your phone."));
  audio.refusePlay = false;
  toggle("x");
  EXPECT_EQ(voice.phase.get(), Phase::playing());
  // Two requests for gone, since a failed fetch is not kept, one for broken and one for x.
  EXPECT_EQ(client.sent().size(), 4u);
}

}  // namespace
}  // namespace vorn::state

namespace vorn::state {
namespace {

TEST(VoicePlayerPool, ConvertsOnThePoolAndPlaysOnTheMainExecutor) {
  ManualExecutor executor;
  ManualClock clock{executor};
  ScriptedAPIClient client;
  client.on("GET /media/v", testing::opusTone({.seconds = 0.2, .channels = 2}));
  testing::ScratchFolder scratch;
  testing::RecordingMediaPlaces recorded{scratch.path};
  ChatMedia media{client, recorded.places(), executor, clock, design::Calendar("UTC", "en_US_POSIX")};
  testing::FakeAudioOutput audio;
  ThreadPool pool(1);
  VoicePlayer voice{media, audio, executor, clock, &pool};
  voice.toggle("v", 0);
  // The conversion runs on a real thread, so the executor can be idle before the result comes
  // back; waiting for the phase itself avoids that race.
  ASSERT_TRUE(executor.runUntil([&] { return voice.phase.get() == Phase::playing(); }));
  ASSERT_EQ(audio.opened.size(), 1u);
  // 0.2 s at 24,000 samples a second is 4800 samples. Left unmixed, two channels would double the
  // data after the header.
  EXPECT_EQ(audio.opened[0].size(), 44u + 2 * 4800);  // two channels mixed into one
}

}  // namespace
}  // namespace vorn::state
