// What a history message holds and the words of its attachment.

#include <gtest/gtest.h>

#include "surfaces/history/message_media.h"

namespace vorn::surfaces {
namespace {

using Kind = api::LoopAttachment::Kind;

// By default neither an attachment nor the deleted flag is set, so a case that passes text alone
// is classified by that text.
api::LoopMessage message(std::string text, std::optional<api::LoopAttachment> attachment = std::nullopt,
                         bool deleted = false) {
  api::LoopMessage m;
  m.id = "m";
  m.text = std::move(text);
  m.attachment = std::move(attachment);
  m.deleted = deleted;
  return m;
}

// Count, pages and seconds are set only when given, because a 0 has words of its own: 0 pages
// reads "0 pages", while no page count gives no detail.
api::LoopAttachment attachment(std::string kind, std::optional<std::string> name = std::nullopt,
                               std::optional<long long> count = std::nullopt, std::optional<long long> pages = std::nullopt,
                               std::optional<long long> seconds = std::nullopt) {
  api::LoopAttachment a;
  a.kind = Kind(kind);
  a.name = std::move(name);
  if (count) a.count = *count;
  if (pages) a.pages = *pages;
  if (seconds) a.seconds = *seconds;
  return a;
}

// The rules apply in order: the deleted flag, the revoked marker, a real attachment, a marker that
// stands for an attachment, and then plain text.
TEST(MessageMedia, ClassifiesDeletedMarkersAttachmentsAndText) {
  // The flag wins even though both a photo and its marker are present.
  EXPECT_EQ(MessageMedia::of(message("[Photo]", attachment("photo"), true)).kind, MessageMedia::Kind::deleted);
  // Blanks and line breaks around the marker are ignored, but its letter case counts, as the next
  // check shows.
  EXPECT_EQ(MessageMedia::of(message("  [Message revoked]\n")).kind, MessageMedia::Kind::deleted);
  EXPECT_EQ(MessageMedia::of(message("[message revoked]")).kind, MessageMedia::Kind::plainText);

  // With a real attachment the marker adds nothing: the attachment keeps its own name, and
  // "[Photo]" is dropped instead of being shown as a caption.
  MessageMedia marked = MessageMedia::of(message("[Photo]", attachment("photo", "x.jpg")));
  EXPECT_EQ(marked.kind, MessageMedia::Kind::attachment);
  EXPECT_EQ(marked.attachment->name, "x.jpg");
  EXPECT_EQ(marked.caption, std::nullopt);
  EXPECT_EQ(MessageMedia::of(message("Look at this", attachment("photo"))).caption, "Look at this");

  struct Case {
    std::string text;
    std::string kind;
    std::optional<std::string> caption;
  };
  // No attachment is passed here, so the marker alone yields one of the matching kind. Several
  // markers share a kind: "[Image]" and "[Screenshot]" give photo, "[Audio]" and "[Voice note]"
  // give voice. Text after "[Screenshot]" becomes the caption.
  for (const Case& c : {Case{"[Screenshot] the error", "photo", "the error"}, Case{"[Screenshot]", "photo", std::nullopt},
                        Case{" [Voice note] ", "voice", std::nullopt}, Case{"[Audio]", "voice", std::nullopt},
                        Case{"[Image]", "photo", std::nullopt}, Case{"[Shared contact]", "contact", std::nullopt},
                        Case{"[Sticker]", "sticker", std::nullopt}, Case{"[Document]", "document", std::nullopt},
                        Case{"[Video]", "video", std::nullopt}}) {
    MessageMedia media = MessageMedia::of(message(c.text));
    // Stops the test on a wrong kind, since the next line reads through the attachment.
    ASSERT_EQ(media.kind, MessageMedia::Kind::attachment) << c.text;
    EXPECT_EQ(media.attachment->kind.rawValue(), c.kind) << c.text;
    EXPECT_EQ(media.caption, c.caption) << c.text;
  }
  // Unlike "[Screenshot]", "[Photo]" followed by other words is taken as something a person typed.
  EXPECT_EQ(MessageMedia::of(message("[Photo] of us")).kind, MessageMedia::Kind::plainText);
  // What is left after the marker is only blanks, and that counts as no caption, not as an empty
  // one.
  EXPECT_EQ(MessageMedia::captionOf("[Screenshot]  \t "), std::nullopt);
  EXPECT_EQ(MessageMedia::captionOf("   "), std::nullopt);
}

// Hours appear from 3600 seconds on, and only then do minutes take two digits: 3725 is 1 h, 2 min
// and 5 s, so "1:02:05". A negative length reads as 0:00.
TEST(MessageMedia, DurationsAsClockTexts) {
  struct Case {
    long long seconds;
    const char* text;
  };
  for (const Case& c : {Case{0, "0:00"}, Case{5, "0:05"}, Case{65, "1:05"}, Case{75, "1:15"}, Case{3599, "59:59"},
                        Case{3600, "1:00:00"}, Case{3725, "1:02:05"}, Case{-4, "0:00"}})
    EXPECT_EQ(MessageMedia::duration(c.seconds), c.text) << c.seconds;
}

TEST(MessageMedia, FileTypes) {
  struct Case {
    std::optional<std::string> name;
    std::optional<std::string> type;
  };
  // The type is what follows the last dot, in capitals, so "archive.tar.gz" gives GZ. Nothing is
  // given for a name that merely starts or ends with a dot, for a six-letter ending or for one
  // with a hyphen. Letters beyond ASCII count and are capitalised too: "ärz" gives ÄRZ.
  for (const Case& c : {Case{"report.final.pdf", "PDF"}, Case{"notes", std::nullopt}, Case{".env", std::nullopt},
                        Case{"archive.tar.gz", "GZ"}, Case{"photo.jpeg", "JPEG"}, Case{"x.abcdef", std::nullopt},
                        Case{"a.b-c", std::nullopt}, Case{"end.", std::nullopt}, Case{"Grüße.ärz", "ÄRZ"},
                        Case{std::nullopt, std::nullopt}})
    EXPECT_EQ(attachmentFileType(attachment("document", c.name)), c.type) << c.name.value_or("(none)");
}

// A name serves as the title if there is one, otherwise a word for the kind does, and "Attachment"
// covers a kind without a word.
TEST(MessageMedia, TitlesDetailsAndSpokenTexts) {
  struct Case {
    api::LoopAttachment attachment;
    std::string title;
    std::optional<std::string> detail;
  };
  // A named contact counts as one of the total, so 5 reads "Ana and 4 more". Without a name the
  // count moves into the title and leaves no detail. For documents the file type comes before the
  // pages, and 1 page is singular.
  const Case cases[] = {
      {attachment("photo"), "Photo", std::nullopt},
      {attachment("video", std::nullopt, std::nullopt, std::nullopt, 0), "Video", "0:00"},
      {attachment("video"), "Video", std::nullopt},
      {attachment("voice", std::nullopt, std::nullopt, std::nullopt, 65), "Voice note", "1:05"},
      {attachment("sticker"), "Sticker", std::nullopt},
      {attachment("document"), "Document", std::nullopt},
      {attachment("document", std::nullopt, std::nullopt, 0), "Document", "0 pages"},
      {attachment("document", "Plan.pdf", std::nullopt, 1), "Plan.pdf", "PDF \u00B7 1 page"},
      {attachment("document", "notes", std::nullopt, 12), "notes", "12 pages"},
      {attachment("document", "deck.key"), "deck.key", "KEY"},
      {attachment("contact", "Ana", 1), "Ana", "Contact"},
      {attachment("contact", "Ana", 5), "Ana and 4 more", "Contacts"},
      {attachment("contact", std::nullopt, 3), "3 contacts", std::nullopt},
      {attachment("contact"), "Contact", std::nullopt},
      {attachment("gif"), "Attachment", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(attachmentTitle(c.attachment), c.title);
    EXPECT_EQ(attachmentDetail(c.attachment), c.detail) << c.title;
  }
  // Title and detail are joined by a comma; a photo has no detail, so no comma follows it.
  EXPECT_EQ(attachmentSpoken(attachment("voice", std::nullopt, std::nullopt, std::nullopt, 65)), "Voice note, 1:05");
  EXPECT_EQ(attachmentSpoken(attachment("photo")), "Photo");
}

}  // namespace
}  // namespace vorn::surfaces
