/*
 * Chooses what the pane beside the ask bar shows. askPane picks one helper by the model's mode,
 * and each helper tests its cases in order of priority, so the first that holds decides the pane.
 * Lists of people and results are only announced through Shows, without their rows; hint and
 * sending lines carry finished text.
 */
#include "surfaces/ask/ask_pane_rules.h"

#include <algorithm>

#include "state/ask/ask_rules.h"

namespace vorn::surfaces {

namespace {

AskPane hintOf(AskPane::Part part, std::string text) { return AskPane{part, AskPane::Shows::hint, std::move(text), {}}; }

AskPane messagePart(const AskPaneState& s, const std::function<std::string(const std::string&)>& numberName) {
  using Part = AskPane::Part;
  // A chosen person wins over any matches still counted in `people`.
  if (s.personName) {
    const std::string first = state::ask::firstName(*s.personName);
    if (!s.sendingFrom) return hintOf(Part::message, "Return sends it to " + first + " on WhatsApp, as you wrote it.");
    // Only this branch calls numberName, so it must hold a callable once a person and a sending
    // number are set.
    AskPane pane{Part::message, AskPane::Shows::sending,
                 "Return sends it to " + first + " from " + numberName(*s.sendingFrom) + ", as you wrote it.", {}};
    if (s.fromNumbers.size() >= 2) {
      // Takes the first id in list order that differs: with A and B, sending from B offers A. If
      // the list merely repeats the current id, nothing is offered.
      auto other = std::find_if(s.fromNumbers.begin(), s.fromNumbers.end(),
                                [&](const std::string& id) { return id != *s.sendingFrom; });
      if (other != s.fromNumbers.end()) pane.switchTo = *other;
    }
    return pane;
  }
  if (s.people > 0) return AskPane{Part::message, AskPane::Shows::people, {}, {}};
  return hintOf(Part::message, s.text.empty() ? "Type a name" : "No one by that name in your contacts.");
}

AskPane briefPart(const AskPaneState& s) {
  using Part = AskPane::Part;
  if (s.briefPeople > 0) return AskPane{Part::brief, AskPane::Shows::people, {}, {}};
  // Trimmed first, so spaces alone count as nothing typed, and the quoted name has no stray
  // blanks.
  const std::string trimmed = state::ask::trimmed(s.text);
  if (trimmed.empty()) return hintOf(Part::brief, "Type a name");
  return hintOf(Part::brief, "No one fits that. Return asks Vorn for a brief on \u201C" + trimmed + "\u201D.");
}

AskPane findPart(const AskPaneState& s) {
  using Part = AskPane::Part;
  using Kind = state::AskModel::Find::Kind;
  switch (s.find) {
    case Kind::idle: return hintOf(Part::find, "Messages, meetings, items and people");
    case Kind::looking: return hintOf(Part::find, "Looking\u2026");
    case Kind::found:
      // A finished search without results becomes a hint, so an empty list is never announced.
      if (s.results > 0) return AskPane{Part::find, AskPane::Shows::results, {}, {}};
      return hintOf(Part::find, "Nothing matches that.");
  }
  return {};
}

}  // namespace

AskPane askPane(const AskPaneState& s, const std::function<std::string(const std::string&)>& numberName) {
  // The default pane has Part::none and shows nothing.
  if (!s.mode) return {};
  switch (s.mode->value()) {
    case state::ChipMode::Case::message: return messagePart(s, numberName);
    case state::ChipMode::Case::person: return briefPart(s);
    case state::ChipMode::Case::find: return findPart(s);
  }
  return {};
}

std::string switchTitle(const std::string& numberName) { return "Send from " + numberName; }

}  // namespace vorn::surfaces
