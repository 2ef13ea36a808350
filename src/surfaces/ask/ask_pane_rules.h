#pragma once
// The pane beside the ask bar: which part shows for the model's mode, its hint lines, and in
// message mode the sending line with the number to switch to.
//
//   AskPane pane = askPane(state);
//   if (pane.part == AskPane::Part::message) show(pane.hint, pane.sending, pane.switchTitle);

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "state/ask/ask_model.h"

namespace vorn::surfaces {

// What the pane reads of the ask model.
struct AskPaneState {
  std::optional<state::ChipMode> mode;
  std::string text;
  std::optional<std::string> personName;  // the chosen person's display name
  std::size_t people = 0;                 // message mode's matches
  std::size_t briefPeople = 0;            // person mode's candidates
  state::AskModel::Find::Kind find = state::AskModel::Find::Kind::idle;
  std::size_t results = 0;                // found
  std::optional<std::string> sendingFrom;  // number id
  std::vector<std::string> fromNumbers;    // number ids that can send
};

struct AskPane {
  enum class Part { none, message, brief, find };
  enum class Shows { nothing, hint, people, sending, results };
  Part part = Part::none;
  Shows shows = Shows::nothing;
  std::string hint;                        // hint and sending lines
  std::optional<std::string> switchTo;     // the number id the switch button offers
  bool operator==(const AskPane&) const = default;
};

// The pane of the state; `numberName` words a number id.
AskPane askPane(const AskPaneState& state, const std::function<std::string(const std::string&)>& numberName);
// "Send from " and the number's name.
std::string switchTitle(const std::string& numberName);

}  // namespace vorn::surfaces
