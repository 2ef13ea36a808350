/*
 * Decides how the pieces of a message history look and read, without drawing them: measures,
 * colours, bubble kinds, picture sizes and spoken labels. No state is kept, so the functions can
 * be called in any order. Some build on others, so that related pieces agree: bubbleWho() names
 * the sender in both bubble and picture labels, pictureKindWord() supplies the noun for the
 * picture labels, and pictureBubbleSize() also sets the caption's width.
 */
#include "surfaces/history/bubble_rules.h"

#include <algorithm>
#include <cmath>

namespace vorn::surfaces {

namespace {

double rounded(double value) { return std::round(value); }  // halves away from zero

}  // namespace

BubbleFrame BubbleFrame::of(const BubbleSpot& spot, bool plain) {
  BubbleFrame frame;
  frame.above = spot.startsRun ? 4 : 0;
  frame.below = spot.reactions.empty() ? 0 : 16;
  // A plain bubble has no fill and no side insets, so its content reaches the frame's left and
  // right edges.
  if (plain) {
    frame.insetLeft = frame.insetRight = 0;
    frame.insetTop = frame.insetBottom = 2;
    frame.fill = design::Rgba{0, 0, 0, 0};
  } else {
    frame.fill = spot.fromMe ? WhatsAppLook::mine : WhatsAppLook::theirs;
  }
  // Only the first bubble of a run gets the tight corner of 2, on the sender's side; 8 equals the
  // other corners, so later bubbles show no tail.
  const double tail = spot.startsRun ? 2 : 8;
  if (spot.fromMe)
    frame.topRight = tail;
  else
    frame.topLeft = tail;
  frame.trailingColumn = spot.fromMe && plain;
  frame.pillShiftX = spot.fromMe ? -8 : 8;
  return frame;
}

// fromMe wins over a sender that is also set.
std::string bubbleWho(const BubbleSpot& spot) {
  if (spot.fromMe) return "You";
  if (spot.sender) return *spot.sender;
  return "Them";
}

std::string bubbleLabel(const BubbleSpot& spot, const std::string& holds) {
  return bubbleWho(spot) + ", " + spot.time + ": " + holds;
}

// Distinct emojis keep the order of their first arrival.
std::string bubblePill(const std::vector<std::string>& reactions) {
  std::vector<std::string> distinct;
  for (const std::string& emoji : reactions)
    if (std::find(distinct.begin(), distinct.end(), emoji) == distinct.end()) distinct.push_back(emoji);
  std::string pill;
  for (std::size_t i = 0; i < distinct.size() && i < 3; ++i) {
    if (i > 0) pill += " ";
    pill += distinct[i];
  }
  // The number counts all reactions, not the distinct ones. A, B, C gives "A B C" with no number,
  // A, B, C, D gives "A B C 4", and A, A gives "A 2".
  if (distinct.size() < reactions.size() || distinct.size() > 3) {
    pill += ' ';
    pill += std::to_string(reactions.size());
  }
  return pill;
}

// Unlike the pill, this keeps repeats and has no limit of three.
std::string bubblePillLabel(const std::vector<std::string>& reactions) {
  if (reactions.empty()) return {};
  std::string label = "Reactions:";
  for (const std::string& emoji : reactions) label += " " + emoji;
  return label;
}

BubbleKind bubbleFor(const MessageMedia& media, bool hasPictures, bool hasVoice) {
  switch (media.kind) {
    case MessageMedia::Kind::deleted:
      return BubbleKind::deleted;
    case MessageMedia::Kind::plainText:
      return BubbleKind::text;
    case MessageMedia::Kind::attachment:
      break;
  }
  // Without an attachment the kind is an empty string, which matches none of the names below and
  // ends as a plain attachment bubble. So does a photo, sticker or voice message whose loader or
  // player is absent.
  const std::string kind = media.attachment ? std::string(media.attachment->kind.rawValue()) : std::string();
  if (kind == "photo" && hasPictures) return BubbleKind::picture;
  if (kind == "sticker" && hasPictures) return BubbleKind::sticker;
  if (kind == "voice" && hasVoice) return BubbleKind::voice;
  return BubbleKind::attachment;
}

std::string deletedWords(bool fromMe) { return fromMe ? "You deleted this message" : "This message was deleted"; }

std::string reactionWords(const std::string& emoji, bool fromMe, const std::optional<std::string>& sender) {
  if (fromMe) return std::string("You reacted ").append(emoji);
  return sender.value_or("They") + " reacted " + emoji;
}

std::string skippedWords(long long count) {
  if (count == 1) return "1 unrelated message skipped";
  return std::to_string(count) + " unrelated messages skipped";
}

double contextOpacity(bool isContext, bool hovering) { return isContext && !hovering ? 0.6 : 1; }

std::string contextHint(bool isContext) { return isContext ? "Context: the conversation around this" : ""; }

design::Size pictureBubbleSize(design::Size picture) {
  const double w = picture.width, h = picture.height;
  if (w <= 0 || h <= 0) return kPicturePlaceholder;
  const double scale = std::min({220 / w, 260 / h, 1.0});
  double width = rounded(w * scale), height = rounded(h * scale);
  // Scaling can make a tall picture too narrow, so its width is put back to 160 and the height is
  // capped again. 400 × 1000 scales by 0.26 to 104 × 260 and becomes 160 × 260, no longer in the
  // picture's proportions. A picture under 160 wide to begin with is left narrow.
  if (w >= 160 && width < 160) {
    width = 160;
    height = std::min(260.0, rounded(h * 160 / w));
  }
  return {width, height};
}

std::string pictureKindWord(const api::LoopMessage& message) {
  return message.text.starts_with("[Screenshot]") ? "Screenshot" : "Photo";
}

std::optional<std::string> pictureNotice(PictureState state, long long sentAtMs, long long nowMs) {
  switch (state) {
    // The state alone does not decide the words: below a week by the given clock, age is not
    // mentioned. At exactly a week the longer sentence is used.
    case PictureState::olderThanAWeek:
      // Ages in whole milliseconds: a week is 604,800 s.
      if (nowMs - sentAtMs < 604'800'000LL) return "It's on your phone.";
      return "Older than a week. It's on your phone.";
    case PictureState::unavailable:
      return "This picture can't be shown.";
    default:
      return std::nullopt;
  }
}

double pictureCaptionWidth(PictureState state, std::optional<design::Size> picture) {
  // The caption keeps at least 160 even under a narrower picture. A ready state without a size
  // gets 220, like the states that show no picture.
  if (state == PictureState::ready && picture) return std::max(160.0, pictureBubbleSize(*picture).width);
  return 220;
}

std::string pictureLabel(const api::LoopMessage& message, const BubbleSpot& spot) {
  return pictureKindWord(message) + " from " + bubbleWho(spot);
}

std::string picturePlaceholderLabel(const api::LoopMessage& message) {
  std::string word = pictureKindWord(message);
  // The arithmetic works only on an ASCII capital, which both results of pictureKindWord() begin
  // with.
  word[0] = static_cast<char>(word[0] - 'A' + 'a');
  return std::string("Loading the ").append(word);
}

StickerFace stickerFace(PictureState state) {
  switch (state) {
    case PictureState::ready:
      return StickerFace::image;
    case PictureState::olderThanAWeek:
    case PictureState::unavailable:
      return StickerFace::attachment;
    // States not named above, such as busy, keep the placeholder.
    default:
      return StickerFace::placeholder;
  }
}

std::string attachmentSymbol(const api::LoopAttachment& attachment) {
  const std::string_view kind = attachment.kind.rawValue();
  if (kind == "photo") return "photo";
  if (kind == "video") return "video";
  if (kind == "document") return "doc";
  if (kind == "voice") return "mic";
  if (kind == "sticker") return "face.dashed";
  if (kind == "contact") return "person";
  return "paperclip";
}

design::Size pictureTileFitted(design::Size picture) {
  const double w = picture.width, h = picture.height;
  if (w <= 0 || h <= 0) return {220, 220};
  const double s = std::min(320 / w, 220 / h);
  double width = 0;
  // A picture that fits with room to spare, or is under 160 wide, keeps its own width; others
  // shrink, but not below 160. 1600 × 900 scales by 0.2 to 320 × 180. 400 × 1000 would be 88 wide,
  // so it gets 160, and its height of 400 is cut to 220.
  if (s > 1 || w < 160)
    width = w;
  else
    width = std::max(w * s, 160.0);
  const double height = std::min(h * width / w, 220.0);
  return {rounded(width), rounded(height)};
}

design::Size pictureTileWaitingBox(const std::string& pictureKind) {
  if (pictureKind == "screenshot") return {160, 220};
  return {220, 220};
}

// Up to four pictures share one row, five or six go in threes, and more go in fours. A count of 0
// still gives one column.
int pictureRowColumns(std::size_t count) {
  if (count <= 1) return 1;
  if (count <= 4) return static_cast<int>(count);
  if (count <= 6) return 3;
  return 4;
}

std::optional<std::string> pictureTileNote(PictureState state) {
  switch (state) {
    case PictureState::olderThanAWeek:
      return "Older than a week. It's on your phone.";
    // Only tiles explain a busy service; pictureNotice() returns nothing for that state.
    case PictureState::busy:
      return "WhatsApp is busy. Trying again shortly.";
    case PictureState::unavailable:
      return "This picture can't be shown.";
    default:
      return std::nullopt;
  }
}

std::string pictureTileSymbol(const std::string& pictureKind) {
  return pictureKind == "photo" ? "photo" : "rectangle.on.rectangle";
}

std::string pictureTileSpoken(const std::string& pictureKind, const std::string& sender) {
  return std::string(pictureKind == "screenshot" ? "Screenshot from " : "Photo from ").append(sender);
}

}  // namespace vorn::surfaces
