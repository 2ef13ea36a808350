#pragma once
// What a history message holds and the words a media bubble says about its attachment.
//
//   MessageMedia media = MessageMedia::of(message);   // deleted, plain text or an attachment
//   attachmentTitle(*media.attachment);             // "Voice note"
//   MessageMedia::duration(65);                       // "1:05"
//
// Pure functions of their arguments.

#include <optional>
#include <string>
#include <string_view>

#include "api/wire/loops.h"

namespace vorn::surfaces {

struct MessageMedia {
  enum class Kind { attachment, plainText, deleted };
  Kind kind = Kind::plainText;
  std::optional<api::LoopAttachment> attachment;  // set for Kind::attachment
  std::optional<std::string> caption;

  bool operator==(const MessageMedia&) const = default;

  static MessageMedia of(const api::LoopMessage& message);
  // The caption a message text gives: none for an empty text or a bare marker.
  static std::optional<std::string> captionOf(std::string_view text);
  // Whole seconds as "m:ss", from an hour on "h:mm:ss"; a negative count counts as 0.
  static std::string duration(long long seconds);
  // The attachment kind a placeholder marker such as "[Photo]" stands for.
  static std::optional<api::LoopAttachment::Kind> marker(std::string_view text);
};

std::string attachmentTitle(const api::LoopAttachment& attachment);
std::optional<std::string> attachmentDetail(const api::LoopAttachment& attachment);
// The extension of the name in capitals, 1 to 5 letters or digits.
std::optional<std::string> attachmentFileType(const api::LoopAttachment& attachment);
std::string attachmentSpoken(const api::LoopAttachment& attachment);

}  // namespace vorn::surfaces
