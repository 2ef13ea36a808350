#pragma once
// The bubbles of a message history: where one sits (`BubbleSpot`), the history's colours
// (`WhatsAppLook`), the frame's measures, which bubble a message takes, and the words and
// sizes of the text, picture, sticker, attachment, deleted, reaction and skipped pieces.
//
//   BubbleSpot spot{.fromMe = true, .time = "09:41", .startsRun = true};
//   BubbleFrame::of(spot, false).topRight;                // 2: the tail
//   bubblePill({"👍", "❤️", "👍"});                        // "👍 ❤️ 3"
//   bubbleFor(MessageMedia::of(message), true, false);    // BubbleKind::picture
//
// Pure functions of their arguments.

#include <optional>
#include <string>
#include <vector>

#include "api/wire/loops.h"
#include "design/color.h"
#include "design/geometry.h"
#include "design/mention_text.h"
#include "state/pictures/picture_state.h"
#include "surfaces/history/message_media.h"

namespace vorn::surfaces {

struct BubbleSpot {
  bool fromMe = false;
  std::string time;
  std::optional<std::string> sender;  // only on the first bubble of a run from another person in a group
  bool startsRun = false;
  std::vector<std::string> reactions;  // emojis in arrival order
  std::vector<design::MentionFace> mentions;
  bool operator==(const BubbleSpot&) const = default;
};

namespace WhatsAppLook {
inline constexpr design::Rgba theirs = design::Rgba::white(0.11);
inline constexpr design::Rgba mine = design::Rgba::hex(0x005C4B);
inline constexpr design::Rgba text = design::Rgba::hex(0xE9EDEF);
inline constexpr design::Rgba time = design::Rgba::hex(0x8696A0);
inline constexpr design::Rgba dayPill = design::Rgba::white(0.07);
inline constexpr design::Rgba reactionPill = design::Rgba::hex(0x35323F);
inline constexpr design::Rgba inset = design::Rgba::black(0.18);
}  // namespace WhatsAppLook

// The measures of one bubble frame (points).
struct BubbleFrame {
  double farGap = 48;        // the least room kept to the far edge
  double above = 0;          // 4 before a run
  double below = 0;          // 16 under a bubble whose pill hangs below it
  double insetLeft = 9, insetRight = 9, insetTop = 6, insetBottom = 7;
  double topLeft = 8, topRight = 8, bottomLeft = 8, bottomRight = 8;  // corner radii
  design::Rgba fill;
  bool trailingColumn = false;  // the name and the content align to the trailing edge
  double pillShiftX = 0;        // the reaction pill's move from its corner
  double pillShiftY = 14;
  bool operator==(const BubbleFrame&) const = default;

  static BubbleFrame of(const BubbleSpot& spot, bool plain);
};

// Who a bubble is from, for spoken labels: "You", the printed sender, else "Them".
std::string bubbleWho(const BubbleSpot& spot);
// who, ", ", the time, ": " and what the message holds.
std::string bubbleLabel(const BubbleSpot& spot, const std::string& holds);
// The reaction pill: the first three distinct emojis, and the total when any repeats or more
// than three differ.
std::string bubblePill(const std::vector<std::string>& reactions);
// "Reactions: " and every emoji; empty without reactions.
std::string bubblePillLabel(const std::vector<std::string>& reactions);

enum class BubbleKind { deleted, text, picture, sticker, voice, attachment };
// The bubble of a classified message, given whether a picture loader and a voice player exist.
BubbleKind bubbleFor(const MessageMedia& media, bool hasPictures, bool hasVoice);

// ---- Deleted, reaction and skipped pieces

std::string deletedWords(bool fromMe);
std::string reactionWords(const std::string& emoji, bool fromMe, const std::optional<std::string>& sender);
std::string skippedWords(long long count);
// Context messages are dimmed while the pointer is away.
double contextOpacity(bool isContext, bool hovering);
std::string contextHint(bool isContext);

// ---- Picture and sticker bubbles

using state::PictureState;

// A picture's size inside its bubble: within 220 × 260, never enlarged, at least 160 wide when
// it was (then cropped).
design::Size pictureBubbleSize(design::Size picture);
inline constexpr design::Size kPicturePlaceholder{160, 110};
// "Screenshot" for a text beginning "[Screenshot]", else "Photo".
std::string pictureKindWord(const api::LoopMessage& message);
// The notice in place of a picture; none while it loads or shows.
std::optional<std::string> pictureNotice(PictureState state, long long sentAtMs, long long nowMs);
double pictureCaptionWidth(PictureState state, std::optional<design::Size> picture);
std::string pictureLabel(const api::LoopMessage& message, const BubbleSpot& spot);
std::string picturePlaceholderLabel(const api::LoopMessage& message);
// How long a picture bubble on screen waits before asking a busy service again (seconds).
inline constexpr double kPictureAskAgainSeconds = 60;

enum class StickerFace { image, placeholder, attachment };
StickerFace stickerFace(PictureState state);

// ---- Attachment bubble

std::string attachmentSymbol(const api::LoopAttachment& attachment);

// ---- Picture tiles and the picture row of an answer

design::Size pictureTileFitted(design::Size picture);
design::Size pictureTileWaitingBox(const std::string& pictureKind);
int pictureRowColumns(std::size_t count);
std::optional<std::string> pictureTileNote(PictureState state);
std::string pictureTileSymbol(const std::string& pictureKind);
std::string pictureTileSpoken(const std::string& pictureKind, const std::string& sender);

}  // namespace vorn::surfaces
