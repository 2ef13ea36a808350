/*
 * Turns the data behind an assistant's answer into short display text: a summary of changes,
 * memory caveats, source chips with their line, and the state of a booking. The functions share no
 * state, and the results depend only on the arguments. The chips from sourceChips are what
 * sourceLine takes, and it passes nearly every name through plainName. The caller supplies the
 * current time to scheduleLine.
 */
#include "state/conversation/answer_summaries.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "text/ascii.h"
#include "text/text.h"

namespace vorn::state {

namespace {

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The verb must be the whole line or be followed by a space: "Moved lunch" gives "Moved", while
// "Movedlunch" gives "Changed".
std::string_view verbOf(std::string_view line) {
  static constexpr std::array<std::string_view, 9> verbs = {"Ticked off", "Cancelled", "Moved",   "Created", "Sent",
                                                            "Reopened",   "Added",     "Updated", "Deleted"};
  for (auto verb : verbs) {
    if (line == verb || (startsWith(line, verb) && line.size() > verb.size() && line[verb.size()] == ' ')) return verb;
  }
  return "Changed";
}

}  // namespace

std::optional<AnswerChanges> answerChanges(const std::vector<std::string>& did) {
  std::vector<std::string> lines;
  for (const auto& line : did) {
    auto trimmed = text::trimWhitespace(line);
    if (!trimmed.empty()) lines.emplace_back(trimmed);
  }
  if (lines.empty()) return std::nullopt;
  AnswerChanges out;
  for (const auto& line : lines) {
    // Lines group only when their trimmed text is identical, and groups stay in order of first
    // appearance. "Sent A", "Sent A", "Moved B" gives counts 2 and 1, total 3 and the headline
    // "Changed 3 things".
    auto group = std::find_if(out.groups.begin(), out.groups.end(), [&](const auto& g) { return g.text == line; });
    if (group != out.groups.end()) {
      ++group->count;
    } else {
      out.groups.push_back({line, 1});
    }
  }
  out.total = static_cast<int>(lines.size());
  // One or two lines get no headline. Repeats count, so three identical lines do get one.
  if (lines.size() < 3) return out;
  std::string_view verb = verbOf(lines.front());
  for (const auto& line : lines) {
    // Once two verbs differ, the result stays "Changed", whatever the later lines say.
    if (verbOf(line) != verb) verb = "Changed";
  }
  std::string noun = "things";
  // The noun is chosen apart from the verb: two "Ticked off" lines and one "Reopened" give
  // "Changed 3 items".
  if (std::all_of(lines.begin(), lines.end(),
                  [](const auto& l) { return startsWith(l, "Ticked off") || startsWith(l, "Reopened"); })) {
    noun = "items";
  } else if (std::all_of(lines.begin(), lines.end(), [](const auto& l) {
               auto low = text::asciiLower(l);
               return low.find("meeting") != std::string::npos || low.find("event") != std::string::npos;
             })) {
    noun = "meetings";
  }
  out.headline = std::string(verb) + " " + std::to_string(out.total) + " " + noun;
  return out;
}

std::vector<std::string> memoryLines(const std::optional<client::ChatMemoryNote>& note) {
  std::vector<std::string> lines;
  if (!note || !note->consulted) return lines;
  // Unavailable memory takes precedence, so the note about unfinished history is not added as
  // well. An unlisted reason keeps the general wording.
  if (note->coverage == "unavailable") {
    std::string reason = "memory wasn't available";
    if (note->reason == "timeout") reason = "memory took too long";
    if (note->reason == "busy") reason = "Vorn was already looking something up";
    if (note->reason == "disabled") reason = "memory is off";
    lines.push_back("History wasn't checked: " + reason + ".");
  } else if (note->history && note->history->total >= 1 && note->history->done < note->history->total) {
    lines.emplace_back(note->coverage == "none"
                           ? "Vorn is still reading your history, so it may have missed something."
                           : "Vorn is still reading your history; older detail may be missing.");
  }
  // Independent of the checks above, so this line can follow either of them.
  if (note->identity == "ambiguous") lines.emplace_back("Two people match that name. Say which one you mean.");
  return lines;
}

std::vector<AnswerSource> sourceChips(const std::vector<client::ChatCite>& cites) {
  std::vector<AnswerSource> chips;
  for (const auto& cite : cites) {
    std::string label;
    if (cite.kind == "memory") {
      label = "memory";
    } else {
      // Keeps what stands before the first spaced middle dot: "Plans · Tuesday" becomes "Plans".
      // Without a dot, find gives npos and substr keeps the whole label.
      auto cut = cite.label.find(" \u00B7 ");
      label = cite.label.substr(0, cut);
    }
    // Kind and label must both match, so equal labels of different kinds stay separate chips.
    // Memory cites share one label and end up in a single chip.
    auto chip = std::find_if(chips.begin(), chips.end(),
                             [&](const auto& c) { return c.kind == cite.kind && c.label == label; });
    if (chip != chips.end()) {
      chip->cites.push_back(cite);
    } else {
      chips.push_back({cite.kind == "memory" ? "memory" : cite.ref, cite.kind, label, {cite}});
    }
  }
  return chips;
}

std::string sourceLine(const std::vector<AnswerSource>& chips) {
  std::vector<std::string> names;
  for (const auto& chip : chips) {
    std::string name;
    if (chip.kind == "memory") {
      name = chip.cites.size() == 1 ? "1 memory" : std::to_string(chip.cites.size()) + " memories";
    } else {
      name = chip.label;
    }
    // "You" is lowered because it stands mid-sentence after "From".
    name = name == "You" ? "you" : plainName(name);
    // A name made only of emoji comes back empty and is left out, so chips can exist and the line
    // still read "Sources".
    if (!name.empty()) names.push_back(std::move(name));
  }
  switch (names.size()) {
    case 0: return "Sources";
    case 1: return "From " + names[0];
    case 2: return "From " + names[0] + " and " + names[1];
    case 3: return "From " + names[0] + ", " + names[1] + " and " + names[2];
    // Two names are shown and the rest counted: five names end in "and 3 more".
    default: return "From " + names[0] + ", " + names[1] + " and " + std::to_string(names.size() - 2) + " more";
  }
}

std::string plainName(std::string_view text) {
  icu::UnicodeString source = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> characters(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  icu::UnicodeString kept;
  if (U_FAILURE(status)) {
    // Without a break iterator the emoji stay, and only the white space is tidied.
    kept = source;
  } else {
    characters->setText(source);
    int32_t start = characters->first();
    for (int32_t end = characters->next(); end != icu::BreakIterator::DONE; start = end, end = characters->next()) {
      UChar32 first = source.char32At(start);
      bool several = source.countChar32(start, end - start) >= 2;
      // Whole user-perceived characters are judged, so a joined emoji goes in one piece. Plain
      // digits also carry the Unicode emoji property, hence the second test: "7" stays, but the
      // keycap form, which adds code points to the digit, is dropped.
      bool emoji = u_hasBinaryProperty(first, UCHAR_EMOJI_PRESENTATION) ||
                   (u_hasBinaryProperty(first, UCHAR_EMOJI) && several);
      if (!emoji) kept.append(source, start, end - start);
    }
  }
  std::string out;
  std::string piece;
  // A space goes in only between two pieces, so runs of white space shrink to one and none is left
  // at either end.
  auto flush = [&] {
    if (piece.empty()) return;
    if (!out.empty()) out.push_back(' ');
    out += piece;
    piece.clear();
  };
  for (int32_t i = 0; i < kept.length();) {
    UChar32 c = kept.char32At(i);
    // Moves by code point, not by UTF-16 unit, so a surrogate pair is never split.
    int32_t next = kept.moveIndex32(i, 1);
    if (u_isUWhiteSpace(c)) {
      flush();
    } else {
      icu::UnicodeString(kept, i, next - i).toUTF8String(piece);
    }
    i = next;
  }
  // The last word has no white space after it to trigger the flush.
  flush();
  return out;
}

std::string scheduleLine(const std::optional<api::AssistantProposal>& proposal,
                         std::chrono::system_clock::time_point now) {
  if (!proposal) return "Getting it ready to book.";
  const std::string& s = proposal->status;
  if (s == "proposed") {
    auto nowMs = static_cast<std::int64_t>(
        std::llround(std::chrono::duration<double, std::milli>(now.time_since_epoch()).count()));
    // Expiry is compared in milliseconds and the exact moment counts as stale. It matters only
    // while the status is "proposed".
    if (proposal->expiresAt <= nowMs) return "This one went stale. Have a look before booking.";
    return "Ready to book. Nothing is on your calendar until you confirm.";
  }
  if (s == "verified") return "Booked. It's on your calendar.";
  if (s == "confirmed" || s == "running" || s == "uncertain") return "Booking it now.";
  if (s == "failed" || s == "conflict") return "That didn't book. Have a look below.";
  if (s == "dismissed" || s == "superseded" || s == "snoozed") return "Set aside. Nothing was booked.";
  // A status not listed above gets wording that claims neither success nor failure.
  return "Have a look below before booking.";
}

}  // namespace vorn::state
