// The bubble tables: frame measures, pills, dispatch, lines and picture sizes.

#include <gtest/gtest.h>

#include "surfaces/history/bubble_rules.h"

namespace vorn::surfaces {
namespace {

// Builds a spot from the fields these tests vary. The defaults describe the plainest case: no
// sender name, a bubble that continues a run, and no reactions. Members not set here, such as the
// mentions, keep whatever BubbleSpot gives them.
BubbleSpot spot(bool fromMe, std::string time, std::optional<std::string> sender = std::nullopt, bool startsRun = false,
                std::vector<std::string> reactions = {}) {
  BubbleSpot s;
  s.fromMe = fromMe;
  s.time = std::move(time);
  s.sender = std::move(sender);
  s.startsRun = startsRun;
  s.reactions = std::move(reactions);
  return s;
}

TEST(BubbleRules, TheFrameGivesTheFirstBubbleOfARunItsTail) {
  // Two spots from the same side that differ in time and in startsRun, so the frame differences
  // checked below come from the start of the run.
  BubbleSpot first = spot(true, "9:41", std::nullopt, true);
  BubbleSpot next = spot(true, "9:42");
  BubbleFrame a = BubbleFrame::of(first, false), b = BubbleFrame::of(next, false);
  // The corner on the sender's own side narrows to 2 when a run starts, top right for mine and top
  // left for theirs. The opposite corner stays at 8, and the next bubble of the run has 8 there
  // too. The gap of 4 above also belongs to the run's first bubble.
  EXPECT_EQ(a.topRight, 2);
  EXPECT_EQ(a.topLeft, 8);
  EXPECT_EQ(a.above, 4);
  EXPECT_EQ(b.topRight, 8);
  EXPECT_EQ(b.above, 0);
  EXPECT_EQ(a.fill, WhatsAppLook::mine);
  // The reaction makes room under the bubble for the pill, 16 here. The pill's shift is mirrored
  // by side: 8 for theirs and -8 for mine, and mine carries it even without a reaction.
  BubbleSpot theirs = spot(false, "9:43", std::nullopt, true, {"👍"});
  BubbleFrame c = BubbleFrame::of(theirs, false);
  EXPECT_EQ(c.topLeft, 2);
  EXPECT_EQ(c.fill, WhatsAppLook::theirs);
  EXPECT_EQ(c.below, 16);
  EXPECT_EQ(c.pillShiftX, 8);
  EXPECT_EQ(a.pillShiftX, -8);
  // With the second argument true the bubble loses its fill (alpha 0) and its left inset and keeps
  // 2 above. The side is then told by trailingColumn, which follows fromMe.
  BubbleFrame plain = BubbleFrame::of(first, true);
  EXPECT_EQ(plain.insetLeft, 0);
  EXPECT_EQ(plain.insetTop, 2);
  EXPECT_EQ(plain.fill.a, 0);
  EXPECT_TRUE(plain.trailingColumn);
  EXPECT_FALSE(BubbleFrame::of(theirs, true).trailingColumn);
}

TEST(BubbleRules, ReactionPills) {
  struct Case {
    std::vector<std::string> reactions;
    std::string pill;
  };
  // A pill lists up to three different emoji in the order first seen, and adds the total when that
  // is more than the emoji listed. Two equal thumbs list one emoji for two reactions, hence "👍 2";
  // four different ones list three and add 4; three different ones need no number.
  for (const Case& c : {Case{{"👍"}, "👍"}, Case{{"👍", "👍"}, "👍 2"}, Case{{"👍", "❤️", "😂"}, "👍 ❤️ 😂"},
                        Case{{"👍", "❤️", "😂", "😮"}, "👍 ❤️ 😂 4"}, Case{{"👍", "❤️", "👍"}, "👍 ❤️ 3"}, Case{{}, ""}})
    EXPECT_EQ(bubblePill(c.reactions), c.pill);
  EXPECT_EQ(bubblePillLabel({"👍", "❤️"}), "Reactions: 👍 ❤️");
  // No reactions give an empty label, not a bare "Reactions:" prefix.
  EXPECT_EQ(bubblePillLabel({}), "");
}

TEST(BubbleRules, WhoAndLabels) {
  // fromMe is decided before the name, so a spot of mine that carries "Ana" still reads "You".
  // "Them" stands in when the other side has no name.
  EXPECT_EQ(bubbleLabel(spot(true, "9:41", "Ana"), "Hi"), "You, 9:41: Hi");
  EXPECT_EQ(bubbleLabel(spot(false, "9:41", "Ana"), "Hi"), "Ana, 9:41: Hi");
  EXPECT_EQ(bubbleLabel(spot(false, "9:41"), "Hi"), "Them, 9:41: Hi");
}

TEST(BubbleRules, EachMessageKindTakesItsBubble) {
  // An empty attachment string leaves the optional unset, which is what the deleted and plain text
  // rows want.
  auto media = [](MessageMedia::Kind kind, std::string attachment = "") {
    MessageMedia m;
    m.kind = kind;
    if (!attachment.empty()) {
      // The optional has to hold a value before its kind can be written through the arrow.
      m.attachment = api::LoopAttachment{};
      m.attachment->kind = api::LoopAttachment::Kind(attachment);
    }
    return m;
  };
  using K = MessageMedia::Kind;
  struct Case {
    MessageMedia media;
    bool pictures, voice;
    BubbleKind bubble;
  };
  // The two flags are gates: pictures for photos and stickers, voice for voice clips. With its
  // gate closed a kind falls back to the attachment bubble, whatever the other flag says. Video,
  // document and gif stay attachments with both open, and deleted or plain messages do not depend
  // on the flags in the rows tried.
  const Case cases[] = {
      {media(K::deleted), true, true, BubbleKind::deleted},
      {media(K::plainText), true, true, BubbleKind::text},
      {media(K::attachment, "photo"), true, false, BubbleKind::picture},
      {media(K::attachment, "photo"), false, true, BubbleKind::attachment},
      {media(K::attachment, "sticker"), true, false, BubbleKind::sticker},
      {media(K::attachment, "sticker"), false, false, BubbleKind::attachment},
      {media(K::attachment, "voice"), true, true, BubbleKind::voice},
      {media(K::attachment, "voice"), true, false, BubbleKind::attachment},
      {media(K::attachment, "video"), true, true, BubbleKind::attachment},
      {media(K::attachment, "document"), true, true, BubbleKind::attachment},
      {media(K::attachment, "gif"), true, true, BubbleKind::attachment},
  };
  for (const Case& c : cases) EXPECT_EQ(bubbleFor(c.media, c.pictures, c.voice), c.bubble);
}

TEST(BubbleRules, LinesWords) {
  // One message takes the singular and two the plural; the number is written out in both.
  EXPECT_EQ(skippedWords(1), "1 unrelated message skipped");
  EXPECT_EQ(skippedWords(2), "2 unrelated messages skipped");
  // My own reaction reads "You" even though a name is passed. A missing name becomes "They", where
  // bubbleLabel says "Them", because here it is the subject of the sentence.
  EXPECT_EQ(reactionWords("👍", true, "Ana"), "You reacted 👍");
  EXPECT_EQ(reactionWords("👍", false, "Ana"), "Ana reacted 👍");
  EXPECT_EQ(reactionWords("👍", false, std::nullopt), "They reacted 👍");
  EXPECT_EQ(deletedWords(true), "You deleted this message");
  EXPECT_EQ(deletedWords(false), "This message was deleted");
  // Dimming needs the first flag set and the second clear. Either of the other pairs tried gives
  // full opacity.
  EXPECT_EQ(contextOpacity(true, false), 0.6);
  EXPECT_EQ(contextOpacity(true, true), 1);
  EXPECT_EQ(contextOpacity(false, false), 1);
  EXPECT_EQ(contextHint(true), "Context: the conversation around this");
  EXPECT_EQ(contextHint(false), "");
}

TEST(BubbleRules, PictureBubbleSizes) {
  struct Case {
    design::Size in, out;
  };
  // Pictures shrink to fit 220 by 260 and are not enlarged: 1920x1080 scales by 220/1920, and
  // 123.75 rounds to 124. A width of 1080 would shrink to about 146 and is raised to 160. The 150
  // wide source gets no such floor and keeps 150 * 260/1500 = 26. A zero width has no usable ratio
  // and gives 160x110.
  for (const Case& c : {Case{{0, 100}, {160, 110}}, Case{{440, 520}, {220, 260}}, Case{{100, 100}, {100, 100}},
                        Case{{1920, 1080}, {220, 124}}, Case{{1080, 1920}, {160, 260}}, Case{{1000, 4000}, {160, 260}},
                        Case{{150, 1500}, {26, 260}}, Case{{200, 250}, {200, 250}}}) {
    EXPECT_EQ(pictureBubbleSize(c.in), c.out) << c.in.width << "x" << c.in.height;
  }
  // The caption follows the width of the picture bubble but does not go under 160, so a 100 wide
  // picture still has a caption of 160. Without a known size it takes the full 220.
  EXPECT_EQ(pictureCaptionWidth(PictureState::ready, design::Size{100, 100}), 160);
  EXPECT_EQ(pictureCaptionWidth(PictureState::ready, design::Size{1920, 1080}), 220);
  EXPECT_EQ(pictureCaptionWidth(PictureState::loading, std::nullopt), 220);
  EXPECT_EQ(pictureCaptionWidth(PictureState::unavailable, std::nullopt), 220);
}

TEST(BubbleRules, PictureNoticesAndLabels) {
  // Times are in milliseconds, and now is a fixed number, so the ages below do not depend on the
  // real clock.
  const long long day = 86'400'000;
  const long long now = 100 * day;
  // The state alone does not choose the sentence; the age is worked out again from the two times.
  // Exactly seven days already counts as older than a week, and one second less does not.
  EXPECT_EQ(pictureNotice(PictureState::olderThanAWeek, now - 6 * day, now), "It's on your phone.");
  EXPECT_EQ(pictureNotice(PictureState::olderThanAWeek, now - 8 * day, now), "Older than a week. It's on your phone.");
  EXPECT_EQ(pictureNotice(PictureState::olderThanAWeek, now - 7 * day, now), "Older than a week. It's on your phone.");
  EXPECT_EQ(pictureNotice(PictureState::olderThanAWeek, now - 7 * day + 1000, now), "It's on your phone.");
  // The time of 0 would be 100 days old, yet this state has one sentence whatever the age. Busy
  // and loading have no notice at all.
  EXPECT_EQ(pictureNotice(PictureState::unavailable, 0, now), "This picture can't be shown.");
  EXPECT_EQ(pictureNotice(PictureState::busy, 0, now), std::nullopt);
  EXPECT_EQ(pictureNotice(PictureState::loading, 0, now), std::nullopt);
  api::LoopMessage shot;
  // Neither message has an attachment set, so the marker at the start of the text is what picks
  // "Screenshot" or "Photo". The words after the marker stay out of the label.
  shot.text = "[Screenshot] the error";
  api::LoopMessage photo;
  photo.text = "[Photo]";
  EXPECT_EQ(pictureLabel(shot, spot(false, "9:41", "Ana")), "Screenshot from Ana");
  EXPECT_EQ(pictureLabel(photo, spot(true, "")), "Photo from You");
  EXPECT_EQ(picturePlaceholderLabel(shot), "Loading the screenshot");
  EXPECT_EQ(picturePlaceholderLabel(photo), "Loading the photo");
  // States that may still turn into a picture hold the placeholder, while unavailable and
  // olderThanAWeek fall back to the attachment look.
  EXPECT_EQ(stickerFace(PictureState::busy), StickerFace::placeholder);
  EXPECT_EQ(stickerFace(PictureState::loading), StickerFace::placeholder);
  EXPECT_EQ(stickerFace(PictureState::unavailable), StickerFace::attachment);
  EXPECT_EQ(stickerFace(PictureState::olderThanAWeek), StickerFace::attachment);
  EXPECT_EQ(stickerFace(PictureState::ready), StickerFace::image);
}

TEST(BubbleRules, PictureTilesAndRows) {
  struct Case {
    design::Size in, out;
  };
  // Tiles fit within 320 by 220: 4000x3000 scales by 220/3000 to 293 wide. The width floor is 160
  // or the source's own width, whichever is less, so 200x2000 gives 160 and 120x900 gives 120.
  // This differs from pictureBubbleSize, where a 150 wide source may end at 26. A zero width gives
  // the square 220.
  for (const Case& c : {Case{{100, 100}, {100, 100}}, Case{{4000, 3000}, {293, 220}}, Case{{3000, 1000}, {320, 107}},
                        Case{{200, 2000}, {160, 220}}, Case{{120, 900}, {120, 220}}, Case{{0, 50}, {220, 220}},
                        Case{{1170, 2532}, {160, 220}}})
    EXPECT_EQ(pictureTileFitted(c.in), c.out) << c.in.width << "x" << c.in.height;
  // The outer parentheses keep the macro from reading the comma inside the braces as an argument
  // separator.
  EXPECT_EQ(pictureTileWaitingBox("screenshot"), (design::Size{160, 220}));
  EXPECT_EQ(pictureTileWaitingBox("photo"), (design::Size{220, 220}));
  EXPECT_EQ(pictureTileWaitingBox("gif"), (design::Size{220, 220}));
  EXPECT_EQ(pictureTileSymbol("photo"), "photo");
  // A gif has its own symbol, yet it waits in the photo's box and is spoken as a photo.
  EXPECT_EQ(pictureTileSymbol("gif"), "rectangle.on.rectangle");
  EXPECT_EQ(pictureTileSpoken("gif", "Ana"), "Photo from Ana");
  EXPECT_EQ(pictureTileSpoken("screenshot", "Ana"), "Screenshot from Ana");
  // Indexed by the number of pictures, from 0 to 8. Zero still gives one column. Five and six use
  // three columns, so five falls as 3 and 2 where four columns would leave a single picture in the
  // second row.
  const int columns[] = {1, 1, 2, 3, 4, 3, 3, 4, 4};
  for (std::size_t n = 0; n < std::size(columns); ++n) EXPECT_EQ(pictureRowColumns(n), columns[n]) << n;
  // Busy has words on a tile, whereas pictureNotice returns nothing for the same state.
  EXPECT_EQ(pictureTileNote(PictureState::busy), "WhatsApp is busy. Trying again shortly.");
  EXPECT_EQ(pictureTileNote(PictureState::ready), std::nullopt);
}

TEST(BubbleRules, AttachmentSymbols) {
  struct Case {
    const char* kind;
    const char* symbol;
  };
  // "zip" stands for a kind without a symbol of its own, which falls back to the paperclip.
  for (const Case& c : {Case{"photo", "photo"}, Case{"video", "video"}, Case{"document", "doc"}, Case{"voice", "mic"},
                        Case{"sticker", "face.dashed"}, Case{"contact", "person"}, Case{"zip", "paperclip"}}) {
    api::LoopAttachment a;
    a.kind = api::LoopAttachment::Kind(c.kind);
    EXPECT_EQ(attachmentSymbol(a), c.symbol);
  }
}

}  // namespace
}  // namespace vorn::surfaces
