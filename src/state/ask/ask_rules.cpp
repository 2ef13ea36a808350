/*
 * Turns typed text into slash commands, ranked people and rows of the find list. Names are matched
 * in two ways: match and results test the lower-cased name by prefix through nameStartsWith, while
 * matchBrief breaks text and names into folded words and lets fit score them. Where rank is equal,
 * contacts keep the order of the book passed in. A query must be lower-cased before it reaches
 * nameStartsWith, and typed words must come from words before they reach fit.
 */
#include "state/ask/ask_rules.h"

#include <algorithm>
#include <cctype>

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "api/wire/whatsapp.h"
#include "state/contacts/people_text.h"
#include "text/text.h"

namespace vorn::state {

// The prefix keeps rows of different kinds apart when their records share an id: person 7 gives
// "p:7", message 7 gives "h:7". Kind's enumerators must stay in the order of the variant's
// alternatives, because kind() casts the index.
std::string AskFindResult::id() const {
  switch (kind()) {
    case Kind::person: return "p:" + std::get<0>(value).id;
    case Kind::item: return "i:" + std::get<1>(value).id;
    case Kind::meeting: return "m:" + std::get<2>(value).id;
    case Kind::message: return "h:" + std::get<3>(value).id;
  }
  return "";
}

namespace ask {
namespace {

using Entry = api::ContactBookEntry;

bool isASCII(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Lower-cased as ICU's root locale does; ASCII text (most names) without ICU.
std::vector<std::string> spaceSplit(std::string_view text) {
  std::vector<std::string> out;
  std::size_t at = 0;
  // Runs of spaces give no empty pieces. For "Ana  Li" with two spaces, the second space is found
  // at position 4, where the piece would start, so nothing is added and the next piece starts at
  // 5.
  while (at <= text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string_view::npos) end = text.size();
    if (end > at) out.emplace_back(text.substr(at, end - at));
    at = end + 1;
  }
  return out;
}

// The lower-cased name, or one of its words split at spaces, begins with the query.
bool nameStartsWith(const std::string& displayName, const std::string& query) {
  const std::string name = text::lowercased(displayName);
  const std::string_view all(name);
  if (all.starts_with(query)) return true;
  // The rest runs to the end of the name, not of the word, so a query may span words: "maria l"
  // finds "Ana Maria Lopez". An empty query has already matched above.
  for (std::size_t at = all.find(' '); at != std::string_view::npos; at = all.find(' ', at + 1)) {
    std::string_view rest = all.substr(at + 1);
    if (!rest.empty() && rest.front() != ' ' && rest.starts_with(query)) return true;
  }
  return false;
}

bool isImportant(const Entry& entry) { return entry.tier.rawValue() == "important"; }

// Lower ranks sort first; a tier that is neither of the two named ones falls between them.
int tierRank(const Entry& entry) {
  auto raw = entry.tier.rawValue();
  if (raw == "important") return 0;
  if (raw == "low") return 2;
  return 1;
}

std::string trimmedSpaces(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

}  // namespace

std::string cut(std::string_view text) { return text::graphemePrefix(text, askTextLimit); }

std::string trimmed(std::string_view text) { return std::string(text::trimWhitespace(text)); }

std::string firstName(std::string_view name) {
  auto pieces = spaceSplit(name);
  return pieces.empty() ? std::string(name) : pieces.front();
}

std::optional<std::string> feedbackText(std::string_view text) {
  constexpr std::string_view command = "/feedback";
  std::string lowered = text::lowercased(text);
  // The bare command passes and yields an empty string rather than nothing. Longer text needs a
  // space or line feed right after the command, so "/feedbacks" stays an ordinary question.
  if (lowered != command) {
    if (!lowered.starts_with(command) || lowered.size() == command.size()) return std::nullopt;
    char next = lowered[command.size()];
    if (next != ' ' && next != '\n') return std::nullopt;
  }
  // The command is ASCII, so its 9 characters are its first 9 bytes in any case.
  return trimmed(text.substr(command.size()));
}

std::optional<std::pair<ChipMode, std::string>> slashChip(std::string_view text) {
  if (text.empty() || text.front() != '/') return std::nullopt;
  std::size_t end = text.find_first_of(" \n");
  // Without a separator the word may still be in the middle of being typed, so no chip is made
  // yet. For "/person Ana" the separator is at 7, the word is the 6 bytes after the slash and the
  // rest starts at 8, untrimmed.
  if (end == std::string_view::npos) return std::nullopt;
  std::string word = text::lowercased(text.substr(1, end - 1));
  if (word != "person") return std::nullopt;
  return std::pair<ChipMode, std::string>(ChipMode::Case::person, std::string(text.substr(end + 1)));
}

std::vector<std::string> words(std::string_view text) {
  if (isASCII(text)) {
    // Folding changes ASCII only by case; its letters and digits are the alphanumerics.
    std::vector<std::string> out;
    std::string current;
    for (char c : text) {
      if (std::isalnum(static_cast<unsigned char>(c))) {
        current.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
      } else if (!current.empty()) {
        out.push_back(std::move(current));
        // A moved-from string has an unspecified value, so it is cleared before the next word is
        // collected.
        current.clear();
      }
    }
    if (!current.empty()) out.push_back(std::move(current));
    return out;
  }
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  icu::UnicodeString source = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  source.foldCase();
  // Decomposing parts a letter from its accent so that the loop can drop the accent: "José"
  // becomes "jose". If ICU reports a failure, the case-folded text is used and accented letters
  // stay as they are.
  icu::UnicodeString decomposed = U_SUCCESS(status) ? nfd->normalize(source, status) : source;
  if (U_FAILURE(status)) decomposed = source;
  decomposed.toLower(icu::Locale::getRoot());

  std::vector<std::string> out;
  icu::UnicodeString current;
  auto flush = [&] {
    if (current.isEmpty()) return;
    std::string utf8;
    current.toUTF8String(utf8);
    out.push_back(std::move(utf8));
    current.remove();
  };
  for (int32_t i = 0; i < decomposed.length();) {
    UChar32 c = decomposed.char32At(i);
    // The index counts UTF-16 units, so a character stored as a surrogate pair advances it by two.
    i += U16_LENGTH(c);
    const auto category = U_GET_GC_MASK(c);
    // Skipped without a flush, so an accent in the middle of a word does not split it.
    if ((category & U_GC_M_MASK) != 0) continue;  // marks left by the decomposition
    if ((category & (U_GC_L_MASK | U_GC_N_MASK)) != 0) {
      current.append(c);
    } else {
      flush();
    }
  }
  flush();
  return out;
}

std::vector<Entry> match(std::string_view text, const std::vector<Entry>& entries) {
  const std::string query = text::lowercased(text::trimWhitespace(text));
  std::vector<Entry> kept;
  for (const auto& entry : entries) {
    if (!entry.handle || api::whatsapp::isGroupHandle(*entry.handle) || entry.notRead) continue;
    if (!query.empty() && !nameStartsWith(entry.displayName, query)) continue;
    kept.push_back(entry);
  }
  // Partitioned before the cut to five, so an important contact far down the book still gets in.
  // The stable form keeps book order inside both groups.
  std::stable_partition(kept.begin(), kept.end(), isImportant);
  if (kept.size() > 5) kept.resize(5);
  return kept;
}

std::optional<int> fit(const std::vector<std::string>& names, const std::vector<std::string>& typed,
                       std::string_view query) {
  // With no words typed, everyone fits equally well and the later sort keys decide.
  if (typed.empty()) return 0;
  const std::string loweredQuery = text::lowercased(text::trimWhitespace(query));
  std::optional<int> best;
  for (const auto& name : names) {
    const auto nameWords = words(name);
    // Each typed word must begin some word of the name, in any order; two typed words may match
    // the same one.
    const bool all = std::all_of(typed.begin(), typed.end(), [&](const std::string& t) {
      return std::any_of(nameWords.begin(), nameWords.end(), [&](const std::string& w) { return w.starts_with(t); });
    });
    std::optional<int> score;
    if (all) {
      // For "Ana Lopez", "an lo" scores 0 because its first word begins the first name word, and
      // "lo an" scores 1. "pez" begins no word but occurs inside the name, so it scores 2 below.
      score = !nameWords.empty() && nameWords.front().starts_with(typed.front()) ? 0 : 1;
    } else if (text::lowercased(name).find(loweredQuery) != std::string::npos) {
      score = 2;
    }
    if (score && (!best || *score < *best)) best = score;
  }
  return best;
}

std::vector<AskBriefPick> matchBrief(std::string_view text, const std::vector<Entry>& entries, std::size_t limit) {
  struct Ranked {
    int score;
    int tier;
    std::int64_t lastSeen;
    AskBriefPick pick;
  };
  const auto typed = words(text);
  std::vector<Ranked> ranked;
  for (const auto& entry : entries) {
    if (!entry.handle || entry.notRead) continue;
    // A called name made only of spaces counts as absent. When it differs from the display name
    // both are searched, and the better score of the two counts.
    std::string name = entry.called && !trimmedSpaces(*entry.called).empty() ? *entry.called : entry.displayName;
    std::vector<std::string> names = {name};
    if (name != entry.displayName) names.push_back(entry.displayName);
    auto score = fit(names, typed, text);
    if (!score) continue;
    int tier = tierRank(entry);
    ranked.push_back({*score, tier, entry.lastSeen,
                      AskBriefPick{*entry.handle, trimmed(name), entry.displayName, entry.avatar, tier == 0}});
  }
  // Fit outweighs tier: a low-tier contact scoring 0 comes before an important one scoring 1.
  // lastSeen is compared the other way round, so the larger value wins.
  std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
    if (a.score != b.score) return a.score < b.score;
    if (a.tier != b.tier) return a.tier < b.tier;
    return a.lastSeen > b.lastSeen;
  });
  std::vector<AskBriefPick> out;
  for (auto& r : ranked) {
    if (out.size() == limit) break;
    out.push_back(std::move(r.pick));
  }
  return out;
}

std::vector<AskFindResult> results(std::string_view text, const client::ConversationWire::Search& search,
                                   const std::vector<Entry>& book) {
  const std::string query = text::lowercased(text);
  std::vector<AskFindResult> out;
  std::size_t people = 0;
  for (const auto& entry : book) {
    if (people == 3) break;
    if (!nameStartsWith(entry.displayName, query)) continue;
    out.push_back({entry});
    ++people;
  }
  auto take = [&](const auto& list, std::size_t count) {
    // The element's type selects the variant alternative, and with it the row's kind. Lists
    // shorter than the count are taken whole, so the find list has at most 3 + 3 + 3 + 6 = 15
    // rows.
    for (std::size_t i = 0; i < list.size() && i < count; ++i) out.push_back({list[i]});
  };
  take(search.tasks, 3);
  take(search.meetings, 3);
  take(search.results, 6);
  return out;
}

}  // namespace ask
}  // namespace vorn::state
