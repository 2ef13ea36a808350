#pragma once
// The find list under the ask bar: the results grouped by kind into titled sections, one row per
// result with its title, detail, leading symbol and time, and the selected row.
//
//   for (const FindSection& s : findSections(model.find->results, *model.selection)) draw(s);

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "state/ask/ask_rules.h"

namespace vorn::surfaces {

struct FindRow {
  std::string id;                      // the result's "p:", "i:", "m:" or "h:" id
  std::size_t index = 0;               // its place in the flat list (the keys move through it)
  bool selected = false;
  std::string title;
  std::optional<std::string> detail;
  std::optional<std::string> symbol;   // items, meetings and messages; people show their face
  std::string avatarName;              // people
  std::optional<std::string> avatarPhoto;
  bool important = false;
  bool stopsReading = false;
  std::optional<std::chrono::system_clock::time_point> when;  // meetings and messages
  std::optional<std::string> tooltip;  // messages
  bool operator==(const FindRow&) const = default;
};

struct FindSection {
  std::string id;     // "people", "items", "meetings", "messages"
  std::string title;  // "People" ...
  std::vector<FindRow> rows;
  bool operator==(const FindSection&) const = default;
};

// The non-empty sections in the order people, items, meetings, messages; the row at the flat
// place `selection` is selected (none for a place outside the list).
std::vector<FindSection> findSections(const std::vector<state::AskFindResult>& results, int selection);
// A message's words: the snippet (else the text) without its bold marks, line feeds as spaces.
std::string cleanedSnippet(const client::ConversationWire::Hit& hit);

}  // namespace vorn::surfaces
