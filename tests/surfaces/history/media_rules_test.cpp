// The attachment bubble's action and words by media state, and the voice bubble's rules.

#include <gtest/gtest.h>

#include "surfaces/history/media_rules.h"

namespace vorn::surfaces {
namespace {

// The kind is passed as raw text, so rows can name any kind, "gif" included. Name and length are
// optional because the rules under test give different words when they are missing.
api::LoopAttachment mediaAttachment(std::string kind, std::optional<std::string> name = std::nullopt,
                               std::optional<long long> seconds = std::nullopt) {
  api::LoopAttachment a;
  a.kind = api::LoopAttachment::Kind(kind);
  a.name = std::move(name);
  // Assigned only when given, so an attachment without a length stays distinct from one of 0
  // seconds.
  if (seconds) a.seconds = *seconds;
  return a;
}

// The sentence matters for a failed state, where it is shown as it stands; the other states here
// leave it empty.
MediaStatus status(MediaStatus::Kind kind, std::string sentence = "") { return MediaStatus{kind, std::move(sentence)}; }

// A document whose name ends in .pdf, in either case, is opened; other documents, videos and
// contacts are saved. Voice, photo, sticker and gif get no action, and neither does a PDF when the
// media flag is false.
TEST(MediaRules, AttachmentActions) {
  using A = AttachmentAction;
  struct Case {
    api::LoopAttachment attachment;
    bool media;
    // No value means that the bubble offers nothing to press.
    std::optional<A> action;
  };
  const Case cases[] = {
      {mediaAttachment("document", "contract.pdf"), true, A::open},   {mediaAttachment("document", "notes"), true, A::save},
      {mediaAttachment("document", "deck.PDF"), true, A::open},       {mediaAttachment("document"), true, A::save},
      {mediaAttachment("video"), true, A::save},                      {mediaAttachment("contact", "Ana"), true, A::save},
      {mediaAttachment("voice"), true, std::nullopt},                 {mediaAttachment("photo"), true, std::nullopt},
      {mediaAttachment("sticker"), true, std::nullopt},               {mediaAttachment("gif"), true, std::nullopt},
      {mediaAttachment("document", "contract.pdf"), false, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(attachmentAction(c.attachment, c.media), c.action) << c.attachment.kind.rawValue();
}

// The media state outranks the attachment's own detail: a 42 second video reads "0:42" at rest,
// then the saving, saved or failure words in its place.
TEST(MediaRules, AttachmentWordsFollowTheMediaState) {
  using K = MediaStatus::Kind;
  const auto pdf = mediaAttachment("document", "contract.pdf");
  const auto video = mediaAttachment("video", std::nullopt, 42);
  EXPECT_EQ(attachmentTooltip(AttachmentAction::open, status(K::none)), "Open in your browser");
  EXPECT_EQ(attachmentGlyph(AttachmentAction::open, status(K::none)), "arrow.up.right");
  // While working, by the action offered: the first press of an open reads "Opening…".
  EXPECT_EQ(attachmentDetailLine(pdf, AttachmentAction::open, status(K::working)), "Opening\u2026");
  // A file named .pdf whose bytes are none ends saved, and says so.
  EXPECT_EQ(attachmentDetailLine(pdf, AttachmentAction::open, status(K::saved)), "Saved to Downloads");
  EXPECT_EQ(attachmentDetailLine(pdf, AttachmentAction::open, status(K::opened)), "Opened in your browser");
  EXPECT_EQ(attachmentGlyph(AttachmentAction::open, status(K::opened)), "arrow.up.right");
  EXPECT_EQ(attachmentDetailLine(video, AttachmentAction::save, status(K::none)), "0:42");
  EXPECT_EQ(attachmentTooltip(AttachmentAction::save, status(K::none)), "Save to Downloads");
  EXPECT_EQ(attachmentGlyph(AttachmentAction::save, status(K::none)), "arrow.down.to.line");
  EXPECT_EQ(attachmentDetailLine(video, AttachmentAction::save, status(K::working)), "Saving to Downloads\u2026");
  // With no action to go by, the working words fall back to those of a save.
  EXPECT_EQ(attachmentDetailLine(video, std::nullopt, status(K::working)), "Saving to Downloads\u2026");
  EXPECT_EQ(attachmentDetailLine(video, AttachmentAction::save, status(K::saved)), "Saved to Downloads");
  // The action passed is still save, but once the file is saved the glyph and the tooltip turn to
  // showing it in its folder.
  EXPECT_EQ(attachmentGlyph(AttachmentAction::save, status(K::saved)), "folder");
  EXPECT_EQ(attachmentTooltip(AttachmentAction::save, status(K::saved)), "Show in file manager");
  // The status's own sentence replaces "0:42" word for word.
  EXPECT_EQ(attachmentDetailLine(video, AttachmentAction::save, status(K::failed, "Couldn't get it. Try again.")),
            "Couldn't get it. Try again.");
  BubbleSpot mine;
  mine.fromMe = true;
  mine.time = "9:41";
  // The label joins sender and time, then title, detail and caption with commas. Here the title is
  // the contact's name, the detail is "Contact", and no caption follows.
  EXPECT_EQ(attachmentLabel(mine, mediaAttachment("contact", "Ana"), std::nullopt), "You, 9:41: Ana, Contact");
  BubbleSpot theirs;
  theirs.time = "9:42";
  // fromMe was left unset, which reads as "Them". The last part is the caption given as third
  // argument.
  EXPECT_EQ(attachmentLabel(theirs, video, "Last year"), "Them, 9:42: Video, 0:42, Last year");
}

// At rest the line shows the note's length, and once playback has moved on it shows the position.
// Button, tooltip and label depend on the phase, while progress also needs the note to be the
// current one.
TEST(MediaRules, VoiceTimeLinesAndButton) {
  using P = VoiceStatus::Phase;
  auto voice = [](P phase, bool current, double position, double duration) {
    VoiceStatus s;
    s.phase = phase;
    s.current = current;
    s.position = position;
    s.duration = duration;
    return s;
  };
  struct Case {
    VoiceStatus status;
    std::optional<long long> seconds;
    const char* line;
  };
  // The message's own length comes first, then the player's duration, then "Voice note" if neither
  // is known. A length rounds up (41.5 gives 0:42) but a position is cut (12.9 gives 0:12), so the
  // clock doesn't run ahead. Paused at 0 shows the full 1:00 again.
  const Case cases[] = {
      {voice(P::idle, false, 0, 0), 65, "1:05"},          {voice(P::idle, false, 0, 0), std::nullopt, "Voice note"},
      {voice(P::idle, true, 0, 41.5), std::nullopt, "0:42"}, {voice(P::playing, true, 12.9, 60), 60, "0:12"},
      {voice(P::paused, true, 0, 60), 60, "1:00"},        {voice(P::paused, true, 3, 60), 60, "0:03"},
      {voice(P::idle, false, 0, 0), 3725, "1:02:05"},
  };
  for (const Case& c : cases) EXPECT_EQ(voiceTimeLine(c.status, c.seconds), c.line);
  EXPECT_EQ(voiceSymbol(voice(P::playing, true, 1, 2)), "pause");
  EXPECT_EQ(voiceSymbol(voice(P::loading, true, 0, 0)), "ellipsis");
  // A failed note shows the play symbol again, not one of its own.
  EXPECT_EQ(voiceSymbol(voice(P::failed, true, 0, 0)), "play");
  EXPECT_EQ(voiceTooltip(voice(P::playing, true, 1, 2)), "Pause");
  EXPECT_EQ(voiceTooltip(voice(P::paused, true, 1, 2)), "Play");
  EXPECT_EQ(voiceButtonLabel(voice(P::playing, true, 1, 2)), "Pause the voice note");
  EXPECT_EQ(voiceButtonLabel(voice(P::idle, false, 0, 0)), "Play the voice note");
  EXPECT_EQ(voiceProgress(voice(P::playing, true, 30, 60)), 0.5);
  // 90 of 60 seconds would be 1.5, so progress is capped at 1.
  EXPECT_EQ(voiceProgress(voice(P::playing, true, 90, 60)), 1);
  // A note that isn't current shows no progress, even with 30 of 60 seconds in its status.
  EXPECT_EQ(voiceProgress(voice(P::idle, false, 30, 60)), 0);
  // An unknown duration of 0 gives 0 instead of a division by zero.
  EXPECT_EQ(voiceProgress(voice(P::playing, true, 30, 0)), 0);
}

// The knob is 10 wide and centred on the played point: on a track of 168, half way is 84 - 5 = 79.
// At the ends it is held inside the track, so full progress gives 158, not 163.
TEST(MediaRules, VoiceTrack) {
  EXPECT_EQ(voiceKnobOffset(168, 0), 0) << "not -5";
  EXPECT_EQ(voiceKnobOffset(168, 1), 158);
  EXPECT_EQ(voiceKnobOffset(168, 0.5), 79);
  EXPECT_EQ(voiceSeekFraction(84, 168, true), 0.5);
  // Points beyond either end of the track are pulled to 0 or 1, so a drag may leave the track.
  EXPECT_EQ(voiceSeekFraction(-4, 168, true), 0);
  EXPECT_EQ(voiceSeekFraction(500, 168, true), 1);
  // No value means no seek at all, which differs from seeking to 0. It comes back when the third
  // argument is false and when the track has no width to divide by.
  EXPECT_EQ(voiceSeekFraction(84, 168, false), std::nullopt);
  EXPECT_EQ(voiceSeekFraction(84, 0, true), std::nullopt);
  EXPECT_EQ(voicePositionValue(0), "0 percent");
  EXPECT_EQ(voicePositionValue(0.5), "50 percent");
  // 12.5 percent rounds up to a whole number.
  EXPECT_EQ(voicePositionValue(0.125), "13 percent");
}

}  // namespace
}  // namespace vorn::surfaces
