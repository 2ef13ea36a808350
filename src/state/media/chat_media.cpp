/*
 * Fetches a message's media, decides from its leading bytes what it is, and either saves it under
 * a readable name or opens it as a PDF. opening() is the main path: it looks at the message's last
 * state, fetches, names the file through fileName(), writes it and records the outcome in states.
 * The message id serves both as the media id and as the key in states. The naming and wording
 * rules are static functions of their arguments, so they depend on no stored state.
 */
#include "state/media/chat_media.h"

#include <fmt/format.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <system_error>

#include "api/wire/path_segment.h"
#include "client/api_request.h"
#include "client/vorn_client_error.h"
#include "runtime/cancellation.h"
#include "runtime/log.h"
#include "text/ascii.h"
#include "text/text.h"

namespace vorn::state {

namespace {

using Kind = api::LoopAttachment::Kind;

const log::Logger& mediaLog() {
  static const log::Logger logger("com.vorn.app", "media");
  return logger;
}

constexpr std::string_view kSavedTitle = "Saved to Downloads";
constexpr std::string_view kShowChoice = "Show in file manager";
constexpr std::int64_t kWeekSeconds = 604800;

bool at(std::string_view head, std::size_t offset, std::string_view tag) {
  // The size is tested first, so a short or empty download simply fails to match instead of
  // reading past its end.
  return head.size() >= offset + tag.size() && head.substr(offset, tag.size()) == tag;
}

// The text after the last "." of a name, when the dot is not its first character.
std::string extensionOf(std::string_view name) {
  // "a.tar.gz" gives "gz", while ".profile" and "notes." give an empty string, which callers read
  // as no extension.
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size()) return {};
  return std::string(name.substr(dot + 1));
}

std::string withoutExtension(std::string_view name) {
  const auto extension = extensionOf(name);
  if (extension.empty()) return std::string(name);
  // The extra 1 is the dot: "report.pdf" keeps 10 - 3 - 1 = 6 characters, "report".
  return std::string(name.substr(0, name.size() - extension.size() - 1));
}

// Code points that are neither control nor format characters.
std::string withoutControls(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::int32_t i = 0;
  const auto length = static_cast<std::int32_t>(utf8.size());
  while (i < length) {
    const std::int32_t start = i;
    UChar32 c = 0;
    U8_NEXT(utf8.data(), i, length, c);
    // U8_NEXT gives a negative value for malformed bytes and has already moved past them, so they
    // are dropped and the loop still advances.
    if (c < 0) continue;
    const auto type = u_charType(c);
    // Format characters include the direction overrides, which can make a name display with its
    // extension in the wrong place. Zero width joiners go as well, so a joined emoji falls apart
    // into its members.
    if (type == U_CONTROL_CHAR || type == U_FORMAT_CHAR) continue;
    out.append(utf8.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
  }
  return out;
}

// Takes both arguments by value so that the coroutine frame owns them and does not depend on the
// closure that started it.
Task<void> revealing(platform::MediaPlaces::Action reveal, std::filesystem::path file) {
  if (reveal) reveal(file);
  co_return;
}

bool isRegularFile(const std::filesystem::path& file) {
  std::error_code error;
  // The overload with an error code turns a missing or unreadable path into false instead of an
  // exception.
  return !file.empty() && std::filesystem::is_regular_file(file, error);
}

}  // namespace

ChatMedia::ChatMedia(client::APIClient& client, Places places, Executor& executor, VornClock& clock,
                     design::Calendar calendar)
    : client_(client), places_(std::move(places)), executor_(executor), clock_(clock), calendar_(std::move(calendar)) {}

std::optional<ChatMedia::State> ChatMedia::state(const std::string& messageID) const {
  const auto found = states->find(messageID);
  if (found == states->end()) return std::nullopt;
  return found->second;
}

void ChatMedia::setState(const std::string& id, State state) {
  // Changes a copy and assigns the whole map, so the change goes through the observable rather
  // than around it.
  auto next = states.get();
  next[id] = std::move(state);
  states = std::move(next);
}

Task<std::string> ChatMedia::fetch(std::string mediaID) {
  const auto segment = api::encodePathSegment(mediaID);
  if (!segment) throw client::VornClientError::invalidResponse();
  client::APIRequest request = client::APIRequest::get("/media/" + *segment).withTimeout(requestTimeout).accepting("*/*");
  request.idempotent = false;
  request.joinsIdentical = true;
  co_return co_await client_.send(std::move(request));
}

TaskHandle<void> ChatMedia::open(api::LoopMessage message, api::LoopAttachment attachment) {
  return guard_.spawn(executor_, opening(std::move(message), std::move(attachment)));
}

Task<void> ChatMedia::opening(api::LoopMessage message, api::LoopAttachment attachment) {
  const std::string id = message.id;
  bool knownPDF = false;
  if (const auto current = state(id)) {
    switch (current->kind) {
      // A second open during the fetch does nothing. There is no suspension between this check and
      // the working state set below, so two opens on the main thread cannot both get through.
      case State::Kind::working:
        co_return;
      case State::Kind::saved:
        // If the saved file is still there it is shown again without a download; if it was moved
        // or deleted, the media is fetched anew.
        if (isRegularFile(current->file)) {
          if (places_.reveal) places_.reveal(current->file);
          co_return;
        }
        break;
      case State::Kind::opened:
        if (isRegularFile(current->file)) {
          if (places_.openInBrowser) places_.openInBrowser(current->file);
          co_return;
        }
        // The file is gone, but its earlier bytes were a PDF, so the new working state can already
        // say that it will open.
        knownPDF = true;
        break;
      case State::Kind::failed:
        break;
    }
  }
  setState(id, State::working(knownPDF));
  std::string bytes;
  std::exception_ptr failure;
  try {
    bytes = co_await fetch(id);
  } catch (const CancelledError&) {
    throw;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    // Turned into a sentence with the time after the fetch, since the message's age can change the
    // wording.
    setState(id, State::failed(words(failure, message.timestamp, clock_.wallNow())));
    co_return;
  }
  const Time sentAt{std::chrono::milliseconds(message.timestamp)};
  try {
    const std::string name = fileName(attachment, bytes, sentAt, calendar_);
    if (isPDF(attachment, bytes)) {
      // Old PDFs are cleared just before another one is written, so opening PDFs is what keeps the
      // folder small.
      sweepOpened();
      std::string pdfName = name;
      // The bytes have decided, so the name has to follow: "invoice.txt" becomes "invoice.pdf",
      // while "A.PDF" keeps its spelling.
      if (text::asciiLower(extensionOf(name)) != "pdf") pdfName = withoutExtension(name) + ".pdf";
      const auto file = platform::writeMediaFile(bytes, pdfName, places_.opened, true);
      if (places_.openInBrowser) places_.openInBrowser(file);
      setState(id, State::opened(file));
    } else {
      const auto file = platform::writeMediaFile(bytes, name, places_.downloads);
      if (places_.announce) places_.announce(file);
      // The state is set before the toast is raised, so the message already counts as saved when
      // the toast appears.
      setState(id, State::saved(file));
      saved(file);
    }
  } catch (const std::exception& error) {
    mediaLog().error(fmt::format("could not write media: {}", error.what()));
    setState(id, State::failed(words(std::current_exception(), message.timestamp, clock_.wallNow())));
  }
}

void ChatMedia::saved(const std::filesystem::path& file) {
  if (toasts == nullptr) return;
  // The choice holds copies of the action and the path, not this object, so it can still be used
  // after the object is gone.
  ToastChoice show{0, std::string(kShowChoice), [reveal = places_.reveal, file] { return revealing(reveal, file); }};
  toasts->show(ToastQueue::Tone::done, std::string(kSavedTitle),
               {.detail = file.filename().string(), .seconds = toastSeconds, .choices = {std::move(show)},
                .prompt = ToastPrompt::none()});
}

void ChatMedia::sweepOpened() { platform::sweepFolder(places_.opened, clock_.wallNow(), openedMaxAge); }

// Recognises a format by its signature and returns the extension to use, or nullopt if none
// matches. Sixteen bytes are enough, as the furthest test ends at byte 12.
std::optional<std::string> ChatMedia::fileType(std::string_view bytes) {
  const std::string_view head = bytes.substr(0, std::min<std::size_t>(bytes.size(), 16));
  if (at(head, 0, "%PDF")) return "pdf";
  if (at(head, 0, "OggS")) return "ogg";
  if (at(head, 0, "\xFF\xD8\xFF")) return "jpg";
  if (at(head, 0, "\x89PNG")) return "png";
  if (at(head, 0, "GIF8")) return "gif";
  // RIFF is a container shared by several formats; the tag at offset 8 tells them apart, and an
  // unlisted one stays unrecognised.
  if (at(head, 0, "RIFF") && at(head, 8, "WEBP")) return "webp";
  if (at(head, 0, "RIFF") && at(head, 8, "WAVE")) return "wav";
  // The first four bytes are the box size and vary, so the test starts at offset 4. A brand other
  // than the two listed counts as mp4.
  if (at(head, 4, "ftyp")) {
    if (at(head, 8, "M4A ")) return "m4a";
    if (at(head, 8, "qt  ")) return "mov";
    return "mp4";
  }
  if (at(head, 0, "ID3") || at(head, 0, "\xFF\xFB") || at(head, 0, "\xFF\xF3") || at(head, 0, "\xFF\xF2")) return "mp3";
  if (at(head, 0, "BEGIN:VCARD")) return "vcf";
  // Office documents such as docx are ZIP containers too, so one sent as "report" without an
  // extension is named "report.zip".
  if (at(head, 0, std::string_view("PK\x03\x04", 4))) return "zip";
  return std::nullopt;
}

// Makes a sender's name usable as a single file name. Separators are replaced before leading dots
// are stripped, so "../../etc" becomes "..-..-etc" and then "-..-etc". A name of only dots or
// blanks ends up empty, which fileName() handles.
std::string ChatMedia::sanitized(std::string_view name) {
  std::string text = text::sanitizeUTF8(name);
  std::replace(text.begin(), text.end(), '/', '-');
  std::replace(text.begin(), text.end(), ':', '-');
  text = withoutControls(text);
  text = std::string(text::trimWhitespace(text));
  const auto firstKept = text.find_first_not_of('.');
  text = firstKept == std::string::npos ? std::string() : text.substr(firstKept);
  // Lengths are counted in graphemes, so a cut does not split a visible character. The extension
  // is kept: 130 letters plus ".pdf" become 110 letters plus ".pdf".
  if (text::graphemeCount(text) > 120) {
    const std::string extension = extensionOf(text);
    if (!extension.empty()) {
      text = text::graphemePrefix(withoutExtension(text), 110) + "." + extension;
    } else {
      text = text::graphemePrefix(text, 120);
    }
  }
  return text;
}

// Only documents and contacts use the sender's name; other kinds get a label and the sending time,
// such as "WhatsApp Image 2024-03-05 at 09.07.02.jpg". Dots in the time keep colons out of the
// name.
std::string ChatMedia::fileName(const api::LoopAttachment& attachment, std::string_view bytes, Time sentAt,
                                const design::Calendar& calendar) {
  const auto parts = calendar.components(sentAt);
  const std::string stamp =
      fmt::format("{:04}-{:02}-{:02} at {:02}.{:02}.{:02}", parts.year, parts.month, parts.day, parts.hour, parts.minute, parts.second);
  const auto type = fileType(bytes);
  auto stamped = [&](std::string_view lead, std::string_view fallback) {
    // The detected type wins over the usual one for the kind: a photo whose bytes are PNG ends in
    // png, not jpg.
    return fmt::format("{} {}.{}", lead, stamp, type.value_or(std::string(fallback)));
  };
  const std::string name = sanitized(attachment.name.value_or(""));
  switch (attachment.kind.value()) {
    case Kind::Case::photo:
      return stamped("WhatsApp Image", "jpg");
    case Kind::Case::video:
      return stamped("WhatsApp Video", "mp4");
    case Kind::Case::document:
      if (name.empty()) return stamped("WhatsApp Document", "bin");
      // An extension the sender gave is kept even if the bytes say otherwise; the detected one is
      // added only when there is none, and without either the bare name stands.
      if (!extensionOf(name).empty()) return name;
      if (type) return name + "." + *type;
      return name;
    case Kind::Case::voice:
      return stamped("WhatsApp Audio", "ogg");
    case Kind::Case::sticker:
      return stamped("WhatsApp Sticker", "webp");
    case Kind::Case::contact:
      return (name.empty() ? std::string("Contact") : name) + ".vcf";
    case Kind::Case::unknown:
      break;
  }
  return stamped("WhatsApp File", "bin");
}

bool ChatMedia::isPDF(const api::LoopAttachment& attachment, std::string_view bytes) {
  // By the bytes alone: a name ending in .pdf proves nothing about what the browser is handed.
  return attachment.kind.rawValue() == "document" && fileType(bytes) == std::optional<std::string>("pdf");
}

// Picks the sentence in two steps: a file error is recognised by its own type first, then the rest
// is mapped to a client error and judged by HTTP status. The pointer must not be null, because
// rethrowing it is how its type is found.
std::string ChatMedia::words(std::exception_ptr error, std::int64_t sentAt, Time now) {
  try {
    std::rethrow_exception(error);
  } catch (const platform::MediaFileError& file) {
    using FileKind = platform::MediaFileError::Kind;
    if (file.kind() == FileKind::noPermission || file.kind() == FileKind::other) {
      return "Vorn can't save to Downloads. Check the folder's permissions.";
    }
    return "Couldn't get it. Try again.";
  } catch (...) {
  }
  const auto mapped = client::VornClientError::from(error);
  if (mapped.is(client::VornClientError::Kind::http)) {
    switch (mapped.status()) {
      case 429:
        return "WhatsApp is busy. Try again in a minute.";
      case 413:
        return "Too large for Vorn. It's on your phone.";
      case 410: {
        const auto age = now - Time(std::chrono::milliseconds(sentAt));
        // A message exactly 604800 seconds old already counts as older than a week; one sent six
        // days ago gets the shorter sentence.
        if (age >= std::chrono::seconds(kWeekSeconds)) return "Older than a week. It's on your phone.";
        return "It's on your phone.";
      }
      default:
        break;
    }
  }
  return "Couldn't get it. Try again.";
}

}  // namespace vorn::state
