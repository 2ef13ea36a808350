#pragma once
// The ask bar's rules without state: names, slash commands, word matching of people, the find
// list's merge. Pure functions, tested as tables.
//
//   auto rest = slashChip("/person Ana");           // (person, "Ana")
//   auto people = matchPeople("an", contacts);      // at most 5, important first

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "api/wire/contacts.h"
#include "client/conversation_wire.h"
#include "state/ask/chip_mode.h"

namespace vorn::state {

// The most text the bar holds, in user-perceived characters.
inline constexpr std::size_t askTextLimit = 4000;

// One candidate of a brief.
struct AskBriefPick {
  std::string handle;
  std::string called;
  std::string saved;
  std::optional<std::string> avatar;
  bool isImportant = false;
  bool operator==(const AskBriefPick&) const = default;
};

// One row of the find list.
struct AskFindResult {
  enum class Kind { person, item, meeting, message };
  std::variant<api::ContactBookEntry, client::ConversationWire::Item, client::ConversationWire::Meeting,
               client::ConversationWire::Hit>
      value;

  Kind kind() const { return static_cast<Kind>(value.index()); }
  // "p:", "i:", "m:" or "h:" and the record's id.
  std::string id() const;
  bool operator==(const AskFindResult&) const = default;
};

namespace ask {

// The text cut to the bar's limit (grapheme clusters).
std::string cut(std::string_view text);
// Trimmed of Unicode white space and line breaks.
std::string trimmed(std::string_view text);
// The first piece of the name split at spaces, or the whole name.
std::string firstName(std::string_view name);
// The text of a "/feedback" command (any case), trimmed; nothing for other text.
std::optional<std::string> feedbackText(std::string_view text);
// A chip command typed into the bar ("/person" and a space or line feed): the mode and the rest.
std::optional<std::pair<ChipMode, std::string>> slashChip(std::string_view text);
// The text folded for case and diacritics, split at every character that is not a letter or number.
std::vector<std::string> words(std::string_view text);
// The people a message can go to whose name starts with the text: handles only, no groups and
// nobody on the don't-read list, important first, at most 5.
std::vector<api::ContactBookEntry> match(std::string_view text, const std::vector<api::ContactBookEntry>& entries);
// How well one of the names fits the typed words (0 best); nothing when none fits.
std::optional<int> fit(const std::vector<std::string>& names, const std::vector<std::string>& typed,
                       std::string_view query);
// The candidates of a brief, best fit first, then tier, then the most recently seen.
std::vector<AskBriefPick> matchBrief(std::string_view text, const std::vector<api::ContactBookEntry>& entries,
                                     std::size_t limit);
// The find list: 3 people, 3 loops, 3 meetings, 6 messages.
std::vector<AskFindResult> results(std::string_view text, const client::ConversationWire::Search& search,
                                   const std::vector<api::ContactBookEntry>& contacts);

}  // namespace ask
}  // namespace vorn::state
