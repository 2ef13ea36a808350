/*
 * Builds a whole NativeVorn root from storeParts and checks what lands in its media and voice
 * slots, once with sample data and once with folders the caller supplies. MediaRoot owns the
 * executor, clock, pool and defaults, and make() passes the same ones to the store dependencies
 * and to the model's context, so draining that one executor moves the model along. Audio and
 * places go in as raw pointers that may be null, and both tests keep the objects behind them alive
 * longer than the model.
 */
#include "state/media/media_parts.h"

#include <gtest/gtest.h>

#include "actions/actions_parts.h"
#include "demo/demo_client.h"
#include "design/calendar_source.h"
#include "platform/user_defaults.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "runtime/thread_pool.h"
#include "support/fake_audio_output.h"
#include "support/fake_media_places.h"
#include "support/test_wiring.h"

namespace vorn::state {
namespace {

struct MediaRoot : ::testing::Test {
  std::unique_ptr<NativeVorn> make(bool isDemo, platform::AudioOutput* audio, const platform::MediaPlaces* places) {
    // The braced values follow the field order of StoreDeps, so a field inserted there shifts
    // them; audio and places are set by name afterwards.
    StoreDeps deps{*sample, executor, clock, feedback, design::Calendar("Europe/Berlin"), nullptr, {}, &defaults, &pool, "en_US"};
    deps.audio = audio;
    deps.mediaPlaces = places;
    return std::make_unique<NativeVorn>(NativeVorn::Context{.client = *sample,
                                                            .clock = clock,
                                                            .executor = executor,
                                                            .pool = pool,
                                                            .defaults = defaults,
                                                            .isDemo = isDemo,
                                                            .services = nullptr,
                                                            .visibilitySink = {},
                                                            .isDisplayAwake = ::vorn::testing::none(Slot::sessionEvents)},
                                        storeParts(actions::withItemActions(deps)));
  }

  // Declaration order matters: clock is built on executor, feedback on clock, and sample on both,
  // so moving one above what it uses would hand out an object not yet constructed.
  ManualExecutor executor;
  ManualClock clock{executor};
  ThreadPool pool{1};
  platform::MemoryUserDefaults defaults;
  FeedbackLog feedback{clock};
  std::shared_ptr<demo::DemoClient> sample = demo::makeSampleClient(
      clock, executor, std::make_shared<design::FixedCalendarSource>(design::Calendar("Europe/Berlin"), "en_US"));
  testing::FakeAudioOutput audio;
};

TEST_F(MediaRoot, SampleDataFillsBothSlotsWithTheDemoPlaces) {
  auto model = make(true, &audio, nullptr);
  ChatMedia* media = &chatMediaOf(*model);
  EXPECT_EQ(media->places().downloads.parent_path().filename(), "Vorn Demo Media");
  EXPECT_EQ(media->places().opened.filename(), "Opened");
  EXPECT_EQ(media->toasts, model->toasts.get());
  VoicePlayer* voice = voicePlayerOf(*model);
  ASSERT_NE(voice, nullptr);
  // The player fetches through the same media: the sample service has no such clip.
  voice->toggle("nope", 0);
  // toggle() only starts the load; the failed phase appears once the executor has drained.
  executor.runUntilIdle();
  EXPECT_EQ(voice->phase.get(), VoicePlayer::Phase::failed("Couldn't get it. Try again."));
}

TEST_F(MediaRoot, LivePlacesComeFromTheRootAndNoAudioLeavesTheVoiceSlotEmpty) {
  testing::ScratchFolder scratch;
  testing::RecordingMediaPlaces recorded(scratch.path);
  const auto places = recorded.places();
  auto model = make(false, nullptr, &places);
  EXPECT_EQ(chatMediaOf(*model).places().downloads, recorded.downloads);
  // Without an audio output no player is made, so callers of voicePlayerOf() must expect null.
  EXPECT_EQ(model->voice, nullptr);
  EXPECT_EQ(voicePlayerOf(*model), nullptr);
}

}  // namespace
}  // namespace vorn::state
