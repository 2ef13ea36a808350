// The history's seams over the real media fetcher and voice player, with fake places and audio.

#include "surfaces/history/history_media.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "client/vorn_client_error.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "support/client_scripted_api.h"
#include "support/fake_audio_output.h"
#include "support/fake_media_places.h"

namespace vorn::surfaces {
namespace {

using Phase = VoiceStatus::Phase;

// The real fetcher and player wired to fakes. Members are built in the order written, and many
// take references to earlier ones: the media needs the client, places, executor and clock, the
// player needs the media, and the seams need both. Moving a member above something it uses would
// hand it an object not yet built.
struct Seams {
  ManualExecutor executor;
  ManualClock clock{executor};
  testing::ScriptedAPIClient client;
  testing::ScratchFolder scratch;
  testing::RecordingMediaPlaces places{scratch.path};
  state::ChatMedia media{client, places.places(), executor, clock, design::Calendar("UTC", "en_US_POSIX")};
  testing::FakeAudioOutput audio;
  state::VoicePlayer player{media, audio, executor, clock};
  ChatMediaHistory mediaSeam{media};
  VoicePlayerHistory voiceSeam{player};
  int mediaChanges = 0;
  int voiceChanges = 0;
  // The connections come after the counters their handlers add to, and are destroyed before them.
  // The handlers capture this, so a Seams has to stay where it was built.
  Connection a = mediaSeam.changed.connect([this] { ++mediaChanges; });
  Connection b = voiceSeam.changed.connect([this] { ++voiceChanges; });
};

TEST(VoicePlayerHistory, TheCurrentClipCarriesPhaseAndTimesAndOthersStayIdle) {
  Seams s;
  s.client.on("GET /media/v1", "plain audio");
  EXPECT_EQ(s.voiceSeam.status("v1"), VoiceStatus{});
  // The toggle is followed by a drain of the manual executor, which runs the queued work that
  // takes the clip to playing.
  s.voiceSeam.toggle("v1", 0);
  s.executor.runUntilIdle();
  EXPECT_GT(s.voiceChanges, 0);
  VoiceStatus playing = s.voiceSeam.status("v1");
  EXPECT_EQ(playing.phase, Phase::playing);
  EXPECT_TRUE(playing.current);
  EXPECT_EQ(playing.duration, 4.0);
  EXPECT_EQ(s.voiceSeam.status("v2"), VoiceStatus{}) << "another message is idle and not current";

  // Nothing moves by itself here: the test sets the output's time, then advances the clock by 250
  // ms and drains the executor before it expects the new position.
  s.audio.last().time = 2.0;
  s.clock.advance(std::chrono::milliseconds(250));
  s.executor.runUntilIdle();
  EXPECT_EQ(s.voiceSeam.status("v1").position, 2.0);
  // Seek takes a fraction of the clip: 0.25 of 4.0 seconds is 1.0. The position is read without
  // another drain, so it has to change within the call.
  s.voiceSeam.seek("v1", 0.25);
  EXPECT_EQ(s.voiceSeam.status("v1").position, 1.0);
  // A toggle on the clip that is already playing pauses it.
  s.voiceSeam.toggle("v1", 0);
  s.executor.runUntilIdle();
  EXPECT_EQ(s.voiceSeam.status("v1").phase, Phase::paused);
  // Stop puts the clip back to the default status at once, again with no drain in between.
  s.voiceSeam.stop();
  EXPECT_EQ(s.voiceSeam.status("v1"), VoiceStatus{});
}

TEST(VoicePlayerHistory, AFailedClipShowsItsSentence) {
  Seams s;
  // With onSend set, the fetch gets a 410 and no route needs to be scripted.
  s.client.onSend = [](client::APIRequest) {
    return testing::ScriptedAPIClient::failWith(client::VornClientError::http(410));
  };
  s.voiceSeam.toggle("v1", 0);
  s.executor.runUntilIdle();
  const VoiceStatus failed = s.voiceSeam.status("v1");
  EXPECT_EQ(failed.phase, Phase::failed);
  // Compared with the player's own text and not a literal, so the wording can change freely. The
  // next check rules out two empty strings passing as equal.
  EXPECT_EQ(failed.failure, s.player.phase.get().text);
  EXPECT_FALSE(failed.failure.empty());
}

TEST(ChatMediaHistory, TheFetchersStatesReachTheBubble) {
  Seams s;
  s.client.onSend = [](client::APIRequest) {
    return testing::ScriptedAPIClient::failWith(client::VornClientError::unreachable());
  };
  api::LoopMessage message;
  // The id is the key for the status, so each open below is looked up by the id its message had.
  message.id = "d1";
  api::LoopAttachment video;
  video.kind = api::LoopAttachment::Kind("video");
  message.attachment = video;
  EXPECT_EQ(s.mediaSeam.status("d1"), MediaStatus{});
  s.mediaSeam.open(message, video);
  s.executor.runUntilIdle();
  EXPECT_GT(s.mediaChanges, 0);
  const MediaStatus failed = s.mediaSeam.status("d1");
  EXPECT_EQ(failed.kind, MediaStatus::Kind::failed);
  EXPECT_EQ(failed.sentence, s.media.state("d1")->words);
  EXPECT_FALSE(failed.sentence.empty());

  // Clearing onSend lets the scripted route answer again; otherwise d2 would fail as d1 did.
  s.client.onSend = nullptr;
  s.client.on("GET /media/d2", "video bytes");
  message.id = "d2";
  s.mediaSeam.open(message, video);
  s.executor.runUntilIdle();
  // A fetched video ends as saved, not opened.
  EXPECT_EQ(s.mediaSeam.status("d2").kind, MediaStatus::Kind::saved);
}

// The bubble's words through one open, as each state reaches it: an open reads "Opening…" at
// once, and its end says what the bytes made of it.
TEST(ChatMediaHistory, TheEndStateSaysWhatTheBytesMadeOfAnOpen) {
  Seams s;
  api::LoopAttachment named;
  named.kind = api::LoopAttachment::Kind("document");
  named.name = "x.pdf";
  api::LoopMessage message;
  message.id = "x1";
  message.attachment = named;
  // The offer is made before any bytes arrive, so it rests on the attachment. It is asserted
  // because the words collected below are built from this action.
  const auto action = attachmentAction(named, true);
  ASSERT_EQ(action, AttachmentAction::open) << "offered as the name says";
  std::vector<std::string> words;
  // Adds one entry per change signal, so the exact comparisons below also fail on a repeated or
  // missing signal. It reads message.id when the signal comes, which lets the same watch follow p1
  // later.
  Connection watch = s.mediaSeam.changed.connect(
      [&] { words.push_back(attachmentDetailLine(named, action, s.mediaSeam.status(message.id)).value_or("")); });

  // The name says .pdf, but the bytes do not begin with the %PDF mark, so the open ends in
  // Downloads and not in the browser.
  s.client.on("GET /media/x1", std::string("PK\x03\x04 not a pdf"));
  s.mediaSeam.open(message, named);
  s.executor.runUntilIdle();
  EXPECT_EQ(words, (std::vector<std::string>{"Opening\u2026", "Saved to Downloads"}));

  // A real PDF goes to the browser, the first press and a fetch again once its file is gone alike.
  words.clear();
  message.id = "p1";
  s.client.on("GET /media/p1", std::string("%PDF-1.7 body"));
  s.mediaSeam.open(message, named);
  s.executor.runUntilIdle();
  EXPECT_EQ(words, (std::vector<std::string>{"Opening\u2026", "Opened in your browser"}));
  // Asserted because the next line needs the file this state points to.
  ASSERT_EQ(s.media.state("p1")->kind, state::ChatMedia::State::Kind::opened);
  // Removing the file means the second open cannot reuse it and has to pass through "Opening…"
  // again.
  std::filesystem::remove(s.media.state("p1")->file);
  words.clear();
  s.mediaSeam.open(message, named);
  s.executor.runUntilIdle();
  EXPECT_EQ(words, (std::vector<std::string>{"Opening\u2026", "Opened in your browser"}));
}

}  // namespace
}  // namespace vorn::surfaces
