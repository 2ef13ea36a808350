#pragma once
// The attachment bubble's action and its words by the media state of the message, the
// voice-note bubble's time line, button and track, and the seams through which the history
// reaches the panel's media fetcher and voice player.
//
//   attachmentAction(attachment, true);                 // open for a PDF, save for a video
//   attachmentGlyph(AttachmentAction::save, {MediaStatus::Kind::saved});   // "folder"
//   voiceTimeLine(status, attachment.seconds);          // "1:05", "0:12" while playing
//
// Pure functions of their arguments.

#include <optional>
#include <string>

#include "api/wire/loops.h"
#include "runtime/signal.h"
#include "runtime/task.h"
#include "surfaces/history/bubble_rules.h"

namespace vorn::surfaces {

// ---- Attachments

// The media state of one message as the bubble shows it.
struct MediaStatus {
  enum class Kind { none, working, saved, opened, failed };
  Kind kind = Kind::none;
  std::string sentence;  // failed: what to show
  bool operator==(const MediaStatus&) const = default;
};

enum class AttachmentAction { open, save };
// None without a media fetcher, and for pictures, voice notes, stickers and unknown kinds.
std::optional<AttachmentAction> attachmentAction(const api::LoopAttachment& attachment, bool hasMedia);
std::optional<std::string> attachmentDetailLine(const api::LoopAttachment& attachment,
                                                std::optional<AttachmentAction> action, const MediaStatus& status);
std::string attachmentGlyph(AttachmentAction action, const MediaStatus& status);
std::string attachmentTooltip(AttachmentAction action, const MediaStatus& status);
// who, ", ", the time, ": ", the spoken attachment, and ", " and the caption when there is one.
std::string attachmentLabel(const BubbleSpot& spot, const api::LoopAttachment& attachment,
                            const std::optional<std::string>& caption);

// The panel's media fetcher as the history reaches it.
class HistoryMedia {
 public:
  virtual ~HistoryMedia() = default;
  virtual MediaStatus status(const std::string& messageID) const = 0;
  // Opens or saves the attachment; the outcome lands in status().
  virtual void open(const api::LoopMessage& message, const api::LoopAttachment& attachment) = 0;
  Signal<> changed;
};

// ---- Voice notes

struct VoiceStatus {
  enum class Phase { idle, loading, playing, paused, failed };
  Phase phase = Phase::idle;  // idle for any message that is not the current clip
  std::string failure;        // failed: the user text
  bool current = false;       // this message is the loaded clip
  double position = 0;        // seconds
  double duration = 0;        // seconds
  bool operator==(const VoiceStatus&) const = default;
};

// Position over duration, within 0 and 1, for the current clip with a duration; else 0.
double voiceProgress(const VoiceStatus& status);
std::string voiceTimeLine(const VoiceStatus& status, std::optional<long long> seconds);
std::string voiceSymbol(const VoiceStatus& status);
std::string voiceTooltip(const VoiceStatus& status);
std::string voiceButtonLabel(const VoiceStatus& status);
// The knob's move from the track's leading edge, held inside the track.
double voiceKnobOffset(double width, double progress);
// The fraction a press at x of a track width points to; none unless the clip is loaded.
std::optional<double> voiceSeekFraction(double x, double width, bool active);
// "50 percent".
std::string voicePositionValue(double progress);

// The panel's voice-note player as the history reaches it.
class HistoryVoice {
 public:
  virtual ~HistoryVoice() = default;
  virtual VoiceStatus status(const std::string& messageID) const = 0;
  virtual void toggle(const std::string& messageID, long long sentAtMs) = 0;
  virtual void seek(const std::string& messageID, double fraction) = 0;
  virtual void stop() = 0;
  Signal<> changed;
};

}  // namespace vorn::surfaces
