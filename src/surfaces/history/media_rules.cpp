/*
 * Decides what an attachment or voice-note bubble offers and says, given its current state. For
 * attachments, attachmentAction picks open or save first, and that choice is then passed with the
 * media status to the detail line, glyph and tooltip, so the three agree. For voice notes, the
 * functions derive the time line, button and track geometry from a VoiceStatus, with progress as a
 * fraction from 0 to 1 feeding the knob and the spoken percentage.
 */
#include "surfaces/history/media_rules.h"

#include <algorithm>
#include <cmath>

#include "surfaces/history/message_media.h"

namespace vorn::surfaces {

std::optional<AttachmentAction> attachmentAction(const api::LoopAttachment& attachment, bool hasMedia) {
  if (!hasMedia) return std::nullopt;
  const std::string_view kind = attachment.kind.rawValue();
  if (kind == "video" || kind == "contact") return AttachmentAction::save;
  // The type comes from the file name alone: "report.pdf" opens, while "report.docx" or a document
  // without a name is saved.
  if (kind == "document") return attachmentFileType(attachment) == "PDF" ? AttachmentAction::open : AttachmentAction::save;
  return std::nullopt;
}

std::optional<std::string> attachmentDetailLine(const api::LoopAttachment& attachment,
                                                std::optional<AttachmentAction> action, const MediaStatus& status) {
  switch (status.kind) {
    case MediaStatus::Kind::none:
      return attachmentDetail(attachment);
    case MediaStatus::Kind::working:
      // By the action offered; a file named .pdf whose bytes are none is saved, and its end state says so.
      return action == AttachmentAction::open ? "Opening\u2026" : "Saving to Downloads\u2026";
    case MediaStatus::Kind::saved:
      return "Saved to Downloads";
    case MediaStatus::Kind::opened:
      return "Opened in your browser";
    case MediaStatus::Kind::failed:
      return status.sentence;
  }
  // Reached only by a value outside the enumerators; with no default case, a compiler can warn
  // when a new kind is left out.
  return std::nullopt;
}

std::string attachmentGlyph(AttachmentAction action, const MediaStatus& status) {
  // The saved state outranks the action, here and in the tooltip, so the button then leads to the
  // file.
  if (status.kind == MediaStatus::Kind::saved) return "folder";
  return action == AttachmentAction::open ? "arrow.up.right" : "arrow.down.to.line";
}

std::string attachmentTooltip(AttachmentAction action, const MediaStatus& status) {
  if (status.kind == MediaStatus::Kind::saved) return "Show in file manager";
  return action == AttachmentAction::open ? "Open in your browser" : "Save to Downloads";
}

std::string attachmentLabel(const BubbleSpot& spot, const api::LoopAttachment& attachment,
                            const std::optional<std::string>& caption) {
  std::string holds = attachmentSpoken(attachment);
  if (caption) holds.append(", ").append(*caption);
  return bubbleLabel(spot, holds);
}

double voiceProgress(const VoiceStatus& status) {
  // The duration test also prevents a division by zero.
  if (!status.current || status.duration <= 0) return 0;
  return std::clamp(status.position / status.duration, 0.0, 1.0);
}

// Order matters. Playing shows elapsed time even at 0, a clip paused at 0 falls through to its
// full length, and the attachment's own seconds beat the player's duration. Elapsed time is
// floored, so 12.9 reads "0:12".
std::string voiceTimeLine(const VoiceStatus& status, std::optional<long long> seconds) {
  using P = VoiceStatus::Phase;
  const auto elapsed = static_cast<long long>(std::floor(std::max(0.0, status.position)));
  if (status.phase == P::playing) return MessageMedia::duration(elapsed);
  if (status.phase == P::paused && status.position > 0) return MessageMedia::duration(elapsed);
  if (seconds) return MessageMedia::duration(*seconds);
  if (status.current && status.duration > 0) return MessageMedia::duration(std::llround(status.duration));
  return "Voice note";
}

std::string voiceSymbol(const VoiceStatus& status) {
  switch (status.phase) {
    case VoiceStatus::Phase::playing:
      return "pause";
    case VoiceStatus::Phase::loading:
      return "ellipsis";
    default:
      return "play";
  }
}

std::string voiceTooltip(const VoiceStatus& status) { return status.phase == VoiceStatus::Phase::playing ? "Pause" : "Play"; }

std::string voiceButtonLabel(const VoiceStatus& status) {
  return status.phase == VoiceStatus::Phase::playing ? "Pause the voice note" : "Play the voice note";
}

// With width 100, progress 0.5 gives 45 and progress 1 gives 90. The inner max keeps the upper
// bound from dropping below 0 on a narrow track, where std::clamp would be undefined.
double voiceKnobOffset(double width, double progress) { return std::clamp(width * progress - 5, 0.0, std::max(0.0, width - 10)); }

std::optional<double> voiceSeekFraction(double x, double width, bool active) {
  if (!active || width <= 0) return std::nullopt;
  // A press beyond either end lands on that end: x of -4 gives 0.
  return std::clamp(x / width, 0.0, 1.0);
}

std::string voicePositionValue(double progress) { return std::to_string(std::llround(progress * 100)) + " percent"; }

}  // namespace vorn::surfaces
