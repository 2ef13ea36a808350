/*
 * Turns the flat list of find results into titled sections of display rows. Each result becomes a
 * row by its kind, then joins the section of that kind, and empty sections are dropped at the end.
 * Rows keep their place in the flat list, which is what the selection refers to.
 */
#include "surfaces/ask/find_results.h"

#include <algorithm>
#include <array>

namespace vorn::surfaces {

namespace {

void removeAll(std::string& text, std::string_view mark) {
  // The search resumes at the cut, where the following text has moved up. The mark must not be
  // empty, or the loop would not end.
  for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) text.erase(at, mark.size());
}

std::chrono::system_clock::time_point fromMilliseconds(std::int64_t ms) {
  return std::chrono::system_clock::time_point(std::chrono::milliseconds(ms));
}

// The kind must agree with the alternative held in `value`, otherwise std::get throws.
FindRow rowOf(const state::AskFindResult& result) {
  FindRow row;
  row.id = result.id();
  switch (result.kind()) {
    case state::AskFindResult::Kind::person: {
      const auto& person = std::get<api::ContactBookEntry>(result.value);
      row.title = person.displayName;
      row.avatarName = person.displayName;
      row.avatarPhoto = person.avatar;
      row.important = person.tier.rawValue() == "important";
      row.stopsReading = static_cast<bool>(person.notRead);
      break;
    }
    case state::AskFindResult::Kind::item: {
      const auto& item = std::get<client::ConversationWire::Item>(result.value);
      row.title = item.title;
      row.detail = item.chatName;
      row.symbol = "checklist";
      break;
    }
    case state::AskFindResult::Kind::meeting: {
      const auto& meeting = std::get<client::ConversationWire::Meeting>(result.value);
      row.title = meeting.title;
      row.detail = meeting.location;
      row.symbol = "calendar";
      row.when = fromMilliseconds(meeting.startMs);
      break;
    }
    case state::AskFindResult::Kind::message: {
      const auto& hit = std::get<client::ConversationWire::Hit>(result.value);
      row.title = cleanedSnippet(hit);
      row.detail = hit.isFromUser ? std::string("You") : hit.sender;
      row.symbol = "text.bubble";
      row.when = fromMilliseconds(hit.timestamp);
      row.tooltip = "Ask Vorn about this message";
      break;
    }
  }
  return row;
}

}  // namespace

std::string cleanedSnippet(const client::ConversationWire::Hit& hit) {
  // Falls back to the full text when the hit has no snippet.
  std::string text = hit.snippet.empty() ? hit.text : hit.snippet;
  removeAll(text, "[b]");
  removeAll(text, "[/b]");
  // Line feeds become spaces to keep the title on one line.
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

std::vector<FindSection> findSections(const std::vector<state::AskFindResult>& results, int selection) {
  std::array<FindSection, 4> sections{FindSection{"people", "People", {}}, FindSection{"items", "Items", {}},
                                      FindSection{"meetings", "Meetings", {}},
                                      FindSection{"messages", "Messages", {}}};
  for (std::size_t i = 0; i < results.size(); ++i) {
    FindRow row = rowOf(results[i]);
    row.index = i;
    // A negative selection, or one past the end, marks no row.
    row.selected = selection >= 0 && static_cast<std::size_t>(selection) == i;
    // The kind's numeric value is the index, so the array above must stay in the order of the Kind
    // values: person, item, meeting, message.
    sections[static_cast<std::size_t>(results[i].kind())].rows.push_back(std::move(row));
  }
  std::vector<FindSection> shown;
  // Sections keep their fixed order whatever came first: a message followed by a person still
  // shows People above Messages, with indices 1 and 0.
  for (auto& section : sections) {
    if (!section.rows.empty()) shown.push_back(std::move(section));
  }
  return shown;
}

}  // namespace vorn::surfaces
