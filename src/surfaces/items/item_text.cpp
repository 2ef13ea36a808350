/*
 * Turns the raw fields of a loop's row into the words shown for it. Small helpers trim a field and
 * report a blank one as missing, so the functions can chain fallbacks by testing for a value.
 * Owners and progress states are matched as raw strings, and an unknown one falls through to a
 * default or to nothing. The one-line summaries at the end combine the counts, labels, first
 * sentences and short names produced further up.
 */
#include "surfaces/items/item_text.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>

#include "api/wire/whatsapp.h"
#include "design/short_name.h"
#include "state/items/item_rules.h"
#include "surfaces/items/item_when.h"
#include "text/text.h"

namespace vorn::surfaces::items {

namespace {

constexpr std::string_view dot = " \u00B7 ";

std::optional<std::string> nonEmpty(std::string_view text) {
  if (text.empty()) return std::nullopt;
  return std::string(text);
}

std::optional<std::string> trimmedSpaces(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  return nonEmpty(text::trimSpacesAndTabs(*text));
}

std::optional<std::string> trimmedWhitespace(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  return nonEmpty(text::trimWhitespace(*text));
}

// Decodes one whole UTF-8 code point, so an accented first letter counts as a letter. Malformed
// bytes decode to a negative value and count as none.
bool startsWithLetter(std::string_view text) {
  if (text.empty()) return false;
  int32_t offset = 0;
  UChar32 c = 0;
  U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), offset, int32_t(text.size()), c);
  return c >= 0 && u_isalpha(c);
}

// A missing owner reads as an empty view, which equals none of the owner names compared in this
// code.
std::string_view ownerRaw(const api::CommitmentRow& row) {
  return row.owner ? row.owner->rawValue() : std::string_view();
}

std::string ownerWords(const api::CommitmentRow& row) {
  const std::string_view owner = ownerRaw(row);
  if (owner == "you") return "Your move";
  if (owner == "them") return "Waiting on them";
  if (owner == "shared") return "Shared";
  return "Vorn isn't sure yet";
}

// The text already begins with the name and a space or an apostrophe.
bool leadsWith(std::string_view text, std::string_view name) {
  // The character after the name decides: "Anabel called" does not lead with "Ana", but "Ana's
  // invoice" does.
  if (!text.starts_with(name) || text.size() == name.size()) return false;
  const std::string_view rest = text.substr(name.size());
  return rest.starts_with(" ") || rest.starts_with("'");
}

}  // namespace

namespace ItemText {

bool isOpen(const api::CommitmentRow& row) { return state::ItemRules::isOpen(row); }

bool isGroupThread(const api::CommitmentRow& row) { return api::whatsapp::isGroupHandle(row.threadId); }

std::string title(const api::CommitmentRow& row) {
  // Only a lead uses the bundle title, and a blank one falls back to the row's own title, which is
  // returned untrimmed.
  if (row.bundleLead) {
    if (auto bundle = trimmedSpaces(row.bundleTitle)) return *bundle;
  }
  return row.title;
}

std::optional<std::string> person(const api::CommitmentRow& row) { return trimmedSpaces(row.chatName); }

// Prefers the group's name over the chat's; shortName tries them the other way round.
std::optional<std::string> groupName(const api::CommitmentRow& row) {
  if (auto group = trimmedSpaces(row.groupName)) return group;
  return trimmedSpaces(row.chatName);
}

std::optional<std::string> shortName(const api::CommitmentRow& row) {
  if (auto name = trimmedSpaces(row.chatName)) {
    // Group chat names, and names that start with something other than a letter, such as "+12
    // 345", stay whole, since their first word alone would not identify anyone. Otherwise the
    // first word is used: "Ana Maria" gives "Ana".
    if (isGroupThread(row) || !startsWithLetter(*name)) return name;
    std::size_t start = 0;
    while (start < name->size()) {
      const std::size_t end = name->find(' ', start);
      const std::size_t length = (end == std::string::npos ? name->size() : end) - start;
      if (length > 0) return name->substr(start, length);
      if (end == std::string::npos) break;
      start = end + 1;
    }
    return name;
  }
  return trimmedSpaces(row.groupName);
}

std::optional<std::string> progressLabel(const api::CommitmentRow& row) {
  if (!row.progress) return std::nullopt;
  // Waiting for an email wins over any state. An unknown state gives nothing, which lets callers
  // go on to their next fallback.
  if (row.progress->waitingForEmail) return "Waiting for their email";
  const std::string& state = row.progress->state;
  if (state == "agreed") return "Time agreed";
  if (state == "waiting_on_them") return "Waiting on them";
  if (state == "needs_you") return "Your move";
  if (state == "checking") return "Checking latest messages";
  if (state == "claimed_done") return "Reported done";
  if (state == "withdrawn") return "Withdrawn";
  if (state == "expired") return "Time passed";
  return std::nullopt;
}

std::string statusLabel(const api::CommitmentRow& row) {
  // Tested first, so a closed loop reads "Closed" even if its progress still says "agreed".
  if (!isOpen(row)) return "Closed";
  if (auto label = progressLabel(row)) return *label;
  return ownerWords(row);
}

std::optional<std::string> ownerNote(const api::CommitmentRow& row) {
  // Only the latest correction is looked at, so a progress note followed by a correction of
  // another kind is no longer shown.
  if (!row.latestCorrection || row.latestCorrection->correction != "progress") return std::nullopt;
  return trimmedWhitespace(row.latestCorrection->note);
}

std::optional<std::string> whyItMatters(const api::CommitmentRow& row) { return trimmedWhitespace(row.statusLine); }

std::optional<std::string> firstSentence(const std::optional<std::string>& text) {
  const std::optional<std::string> trimmed = trimmedWhitespace(text);
  if (!trimmed) return std::nullopt;
  std::string_view whole = *trimmed;
  // Split once at the first full stop, empty pieces dropped: leading stops are skipped.
  const std::size_t start = whole.find_first_not_of('.');
  // A text made only of full stops has no sentence to cut, so it comes back as it is: "..." stays
  // "...".
  if (start == std::string_view::npos) return std::string(text::trimSpacesAndTabs(whole));
  // Leading stops are gone by now: "..Call Ana. Then pay" gives "Call Ana".
  std::string_view first = whole.substr(start);
  first = first.substr(0, first.find('.'));
  return std::string(text::trimSpacesAndTabs(first));
}

// Only the first sentence is compared, ignoring case, but the whole text is returned. With the
// title "Send the deck to Ana", the reason "Send the deck. She presents Monday." yields nothing,
// because "send the deck" is already in the title.
std::optional<std::string> context(const api::CommitmentRow& row, const std::optional<std::string>& besides) {
  std::optional<std::string> candidate = trimmedWhitespace(row.reason);
  if (!candidate) candidate = trimmedWhitespace(row.importanceWhy);
  if (!candidate) return std::nullopt;
  const std::optional<std::string> sentence = firstSentence(candidate);
  const std::string needle = text::lowercased(sentence ? *sentence : *candidate);
  if (besides && text::lowercased(*besides).find(needle) != std::string::npos) return std::nullopt;
  if (text::lowercased(row.title).find(needle) != std::string::npos) return std::nullopt;
  return candidate;
}

std::optional<std::string> importance(const api::CommitmentRow& row) {
  std::optional<std::string> label;
  const std::string_view raw = row.importance ? row.importance->rawValue() : std::string_view();
  // Importance and priority must agree. Priority 0 is the urgent end and 2 or more the low end, so
  // "high" with priority 1 gets no label.
  if (raw == "high" && row.priority == 0) label = "Urgent";
  if (raw == "low" && row.priority >= 2) label = "Low priority";
  if (!label) return std::nullopt;
  if (auto why = trimmedWhitespace(row.importanceWhy)) return *label + ": " + *why;
  return label;
}

std::optional<QuotedMessage> quoted(const api::CommitmentRow& row) {
  // A reply target counts only when they wrote it and it has text; otherwise the evidence is
  // searched.
  if (row.replyTo && row.replyTo->speaker.rawValue() == "them" && !row.replyTo->text.empty()) {
    const auto& reply = *row.replyTo;
    return QuotedMessage{reply.text,   false, wireTime(reply.timestamp), reply.sender, reply.senderHandle,
                         reply.mentions.value_or(std::vector<api::LoopMention>{})};
  }
  const api::LoopEvidence* chosen = nullptr;
  const api::LoopEvidence* last = nullptr;
  // One pass remembers the last entry with text and the last such entry from them. If they ask
  // "Can you send it?" and you answer "Tomorrow", their question is quoted. The last entry of all
  // serves only when they wrote none, and that is how `mine` can be true.
  for (const auto& entry : row.evidence) {
    if (entry.text.empty()) continue;
    last = &entry;
    if (entry.speaker.rawValue() == "them") chosen = &entry;
  }
  if (!last) return std::nullopt;
  if (!chosen) chosen = last;
  return QuotedMessage{chosen->text,
                       chosen->speaker.rawValue() == "you",
                       wireTime(chosen->timestamp),
                       chosen->sender,
                       chosen->senderHandle,
                       chosen->mentions.value_or(std::vector<api::LoopMention>{})};
}

std::vector<design::MentionFace> mentionFaces(const std::optional<std::vector<api::LoopMention>>& mentions,
                                              const MentionPeople& people) {
  std::vector<design::MentionFace> faces;
  if (!mentions) return faces;
  for (const auto& mention : *mentions) {
    if (mention.token.empty()) continue;
    // A face starts with the token alone and is kept even if no name is found; only a mention with
    // an empty token is dropped.
    design::MentionFace face{mention.token, std::nullopt, std::nullopt};
    if (mention.owner) {
      // The user's own name is tried before the one in the mention. A blank or "you" is passed
      // over, and if both fail the face gets no photo either.
      for (std::string_view candidate : {std::string_view(people.ownerName),
                                         mention.name ? std::string_view(*mention.name) : std::string_view()}) {
        const std::string_view trimmed = text::trimWhitespace(candidate);
        if (trimmed.empty() || text::lowercased(trimmed) == "you") continue;
        face.name = design::ShortName::of(trimmed);
        face.photo = people.ownerPhoto;
        break;
      }
    } else {
      const std::string shortName = design::ShortName::of(mention.name.value_or(""));
      if (!shortName.empty()) {
        face.name = shortName;
        // The lookup runs only once a short name exists. `people.photo` must hold a callable, as
        // calling an empty std::function throws.
        face.photo = people.photo(mention.handle, mention.name);
      }
    }
    faces.push_back(std::move(face));
  }
  return faces;
}

// Uses the row's own title, even for the lead of a bundle.
std::string askPrompt(const api::CommitmentRow& row) {
  return std::string(ownerRaw(row) == "them" ? "Help me follow up on" : "Help me with") + ": " + row.title;
}

std::optional<std::string> bundleCount(const api::CommitmentRow& row) {
  if (!row.bundleLead || !row.subItems || row.subItems->empty()) return std::nullopt;
  // Counts the parts still open: three parts with two done give "1 thing", and a list with every
  // part done gives "0 things" rather than nothing.
  const auto open = std::count_if(row.subItems->begin(), row.subItems->end(), [](const auto& part) { return !part.done; });
  if (open == 1) return "1 thing";
  return std::to_string(open) + " things";
}

// The owner words always supply a text, so a value is always returned. The base "Time agreed" for
// Ana becomes "Ana · Time agreed", while "Ana's invoice is due" is left alone.
std::optional<std::string> rowSubtitle(const api::CommitmentRow& row) {
  std::optional<std::string> base = bundleCount(row);
  if (!base) base = progressLabel(row);
  if (!base) base = firstSentence(row.reason);
  if (!base) base = ownerWords(row);
  const std::optional<std::string> name = shortName(row);
  if (!name || leadsWith(*base, *name)) return base;
  return *name + std::string(dot) + *base;
}

std::optional<std::string> cardLine(const api::CommitmentRow& row, const std::optional<std::string>& who) {
  std::optional<std::string> label = progressLabel(row);
  // These two labels only say whose move it is. Dropping them lets the first sentence of the
  // reason take their place, and avoids "Waiting on Ana · Waiting on them".
  if (label && (*label == "Your move" || *label == "Waiting on them")) label.reset();
  std::optional<std::string> text = bundleCount(row);
  if (!text) text = ownerNote(row);
  if (!text) text = label ? label : firstSentence(row.reason);
  // A name handed in by the caller wins over the row's short name.
  const std::optional<std::string> name = who ? who : shortName(row);
  // Rows they own always give a line: "Waiting on Ana · Time agreed" with a name and a text, plain
  // "Waiting on them" with neither.
  if (ownerRaw(row) == "them") {
    std::string line = "Waiting on " + name.value_or("them");
    if (text) line += std::string(dot) + *text;
    return line;
  }
  // Without a text the name stands alone, and with neither the result is nothing.
  if (!text) return name;
  if (!name || leadsWith(*text, *name)) return text;
  return *name + std::string(dot) + *text;
}

}  // namespace ItemText

}  // namespace vorn::surfaces::items
