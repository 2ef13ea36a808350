/*
 * Classifies a message as deleted, attachment or plain text, and words the attachment for display
 * and speech. MessageMedia::of makes the choice, using marker and captionOf to read placeholder
 * texts that stand in for media. The free functions then work on the attachment alone:
 * attachmentTitle names it, attachmentDetail adds length, type or pages, and attachmentSpoken
 * joins the two. They compare raw kind strings, so an unknown kind gets the general title and no
 * detail.
 */
#include "surfaces/history/message_media.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <array>
#include <utility>

#include "text/text.h"

namespace vorn::surfaces {

namespace {

using AttachmentKind = api::LoopAttachment::Kind;

constexpr std::string_view kRevoked = "[Message revoked]";
// The trailing space separates this from the bare "[Screenshot]" marker: trimmed text that starts
// with it has more words after it.
constexpr std::string_view kScreenshotPrefix = "[Screenshot] ";

// Keep the size equal to the entries. A larger size would leave entries with empty words, and
// marker would then match an empty text.
constexpr std::array<std::pair<std::string_view, AttachmentKind::Case>, 9> kMarkers{{
    {"[Photo]", AttachmentKind::Case::photo},
    {"[Image]", AttachmentKind::Case::photo},
    {"[Screenshot]", AttachmentKind::Case::photo},
    {"[Video]", AttachmentKind::Case::video},
    {"[Document]", AttachmentKind::Case::document},
    {"[Voice note]", AttachmentKind::Case::voice},
    {"[Audio]", AttachmentKind::Case::voice},
    {"[Sticker]", AttachmentKind::Case::sticker},
    {"[Shared contact]", AttachmentKind::Case::contact},
}};

api::LoopAttachment bare(AttachmentKind kind) {
  api::LoopAttachment attachment;
  attachment.kind = std::move(kind);
  return attachment;
}

std::string twoDigits(long long value) {
  std::string text = std::to_string(value);
  if (value < 10) text.insert(text.begin(), '0');
  return text;
}

}  // namespace

// The match is exact and case-sensitive, so callers trim first.
std::optional<AttachmentKind> MessageMedia::marker(std::string_view text) {
  for (const auto& [words, kind] : kMarkers)
    if (words == text) return AttachmentKind(kind);
  return std::nullopt;
}

// The order is the rule: deletion hides even a real attachment, and a real attachment beats
// whatever kind the text's marker suggests. Markers matter only when no attachment came with the
// message.
MessageMedia MessageMedia::of(const api::LoopMessage& message) {
  const std::string_view trimmed = text::trimWhitespace(message.text);
  if (message.deleted || trimmed == kRevoked) return {MessageMedia::Kind::deleted, std::nullopt, std::nullopt};
  if (message.attachment) return {MessageMedia::Kind::attachment, *message.attachment, captionOf(trimmed)};
  if (auto kind = marker(trimmed)) return {MessageMedia::Kind::attachment, bare(*kind), std::nullopt};
  if (trimmed.starts_with(kScreenshotPrefix)) return {MessageMedia::Kind::attachment, bare(AttachmentKind::Case::photo), captionOf(trimmed)};
  return {};
}

std::optional<std::string> MessageMedia::captionOf(std::string_view text) {
  const std::string_view trimmed = text::trimWhitespace(text);
  if (trimmed.empty() || marker(trimmed)) return std::nullopt;
  // "[Screenshot] Receipt" gives the caption "Receipt".
  if (trimmed.starts_with(kScreenshotPrefix)) {
    const std::string_view rest = text::trimSpacesAndTabs(trimmed.substr(kScreenshotPrefix.size()));
    if (rest.empty()) return std::nullopt;
    return std::string(rest);
  }
  return std::string(trimmed);
}

std::string MessageMedia::duration(long long seconds) {
  const long long s = seconds < 0 ? 0 : seconds;
  // 3599 gives "59:59" and 3725 gives "1:02:05"; minutes are padded only once hours are shown.
  if (s < 3600) return std::to_string(s % 3600 / 60) + ":" + twoDigits(s % 60);
  return std::to_string(s / 3600) + ":" + twoDigits(s % 3600 / 60) + ":" + twoDigits(s % 60);
}

std::string attachmentTitle(const api::LoopAttachment& attachment) {
  const std::string_view kind = attachment.kind.rawValue();
  if (kind == "photo") return "Photo";
  if (kind == "video") return "Video";
  if (kind == "document") return attachment.name.value_or("Document");
  if (kind == "voice") return "Voice note";
  if (kind == "sticker") return "Sticker";
  if (kind == "contact") {
    // A missing count or one below 2 is treated as a single contact. With a count of 3, a named
    // contact reads "Ana and 2 more" and a nameless one "3 contacts".
    const bool several = attachment.count && *attachment.count >= 2;
    if (attachment.name) {
      if (!several) return *attachment.name;
      return *attachment.name + " and " + std::to_string(*attachment.count - 1) + " more";
    }
    if (!several) return "Contact";
    return std::to_string(*attachment.count) + " contacts";
  }
  return "Attachment";
}

std::optional<std::string> attachmentDetail(const api::LoopAttachment& attachment) {
  const std::string_view kind = attachment.kind.rawValue();
  if (kind == "video" || kind == "voice") {
    if (!attachment.seconds) return std::nullopt;
    return MessageMedia::duration(*attachment.seconds);
  }
  if (kind == "document") {
    std::optional<std::string> type = attachmentFileType(attachment);
    std::optional<std::string> pages;
    if (attachment.pages) pages = *attachment.pages == 1 ? "1 page" : std::to_string(*attachment.pages) + " pages";
    if (type && pages) return *type + " \u00B7 " + *pages;
    if (type) return type;
    return pages;
  }
  if (kind == "contact") {
    // Without a name the title already says contact, so a detail would repeat it.
    if (!attachment.name) return std::nullopt;
    return attachment.count && *attachment.count >= 2 ? "Contacts" : "Contact";
  }
  return std::nullopt;
}

// Only the part after the last dot counts: "archive.tar.gz" gives "GZ". A name whose only dot
// comes first, such as ".profile", or one ending in a dot gives none.
std::optional<std::string> attachmentFileType(const api::LoopAttachment& attachment) {
  if (!attachment.name) return std::nullopt;
  const std::string& name = *attachment.name;
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return std::nullopt;
  const std::string_view rest = std::string_view(name).substr(dot + 1);
  std::string upper;
  int count = 0;
  std::int32_t at = 0;
  const auto length = static_cast<std::int32_t>(rest.size());
  while (at < length) {
    UChar32 c = 0;
    // Moves at past one whole code point and sets c negative on malformed UTF-8, hence the c < 0
    // test before the character checks.
    U8_NEXT(rest.data(), at, length, c);
    if (c < 0 || !(u_isalpha(c) || u_isdigit(c) || u_getNumericValue(c) != U_NO_NUMERIC_VALUE)) return std::nullopt;
    // Counts code points, not bytes, so accented letters count once each.
    if (++count > 5) return std::nullopt;
    // This maps one code point to one code point, and four bytes hold any code point in UTF-8. The
    // capital may take a different number of bytes, so written is used for the length.
    const UChar32 big = u_toupper(c);
    char buffer[4];
    std::int32_t written = 0;
    UBool error = false;
    U8_APPEND(buffer, written, 4, big, error);
    if (error) return std::nullopt;
    upper.append(buffer, static_cast<std::size_t>(written));
  }
  if (count == 0) return std::nullopt;
  return upper;
}

// A three-page "report.pdf" is spoken as its name, a comma, then the type and pages; without a
// detail the title stands alone.
std::string attachmentSpoken(const api::LoopAttachment& attachment) {
  std::string spoken = attachmentTitle(attachment);
  if (auto detail = attachmentDetail(attachment)) spoken += ", " + *detail;
  return spoken;
}

}  // namespace vorn::surfaces
