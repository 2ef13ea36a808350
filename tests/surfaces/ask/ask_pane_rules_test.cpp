/*
 * Pins what the pane above or below the ask bar shows for a given state: which part, whether a
 * hint, people, results or the sending line, and the exact words. askPane() gets the state and a
 * function that names a number by its id, so the tests need neither a store nor a window.
 */
#include "surfaces/ask/ask_pane_rules.h"

#include <gtest/gtest.h>

namespace vorn::surfaces {
namespace {

using Part = AskPane::Part;
using Shows = AskPane::Shows;
using Kind = state::AskModel::Find::Kind;
using state::ChipMode;

// Every id other than "n1" is named "Personal", which is enough for tests with two numbers.
std::string named(const std::string& id) { return id == "n1" ? "Work" : "Personal"; }

AskPaneState in(ChipMode::Case mode) {
  AskPaneState s;
  s.mode = ChipMode(mode);
  return s;
}

TEST(AskPaneRules, EveryHintLine) {
  struct Case {
    AskPaneState state;
    AskPane pane;
  };
  // The states build on one another by copy, so a change to an early one carries over to those
  // made from it.
  AskPaneState typedName = in(ChipMode::Case::message);
  typedName.text = "zed";
  AskPaneState matches = typedName;
  matches.people = 2;
  AskPaneState briefTyped = in(ChipMode::Case::person);
  // The spaces and the line break around the name are there to be trimmed: the expected hint
  // quotes just the name.
  briefTyped.text = "  Zed Q \n";
  AskPaneState candidates = briefTyped;
  candidates.briefPeople = 1;
  AskPaneState looking = in(ChipMode::Case::find);
  looking.find = Kind::looking;
  AskPaneState empty = in(ChipMode::Case::find);
  // A finished search without results still gives a hint; only a result count above 0, as in the
  // next state, switches to the list.
  empty.find = Kind::found;
  AskPaneState found = empty;
  found.results = 3;
  const Case cases[] = {
      {AskPaneState{}, AskPane{}},
      {in(ChipMode::Case::message), {Part::message, Shows::hint, "Type a name", {}}},
      {typedName, {Part::message, Shows::hint, "No one by that name in your contacts.", {}}},
      {matches, {Part::message, Shows::people, "", {}}},
      {in(ChipMode::Case::person), {Part::brief, Shows::hint, "Type a name", {}}},
      {briefTyped, {Part::brief, Shows::hint, "No one fits that. Return asks Vorn for a brief on \u201CZed Q\u201D.", {}}},
      {candidates, {Part::brief, Shows::people, "", {}}},
      {in(ChipMode::Case::find), {Part::find, Shows::hint, "Messages, meetings, items and people", {}}},
      {looking, {Part::find, Shows::hint, "Looking\u2026", {}}},
      {empty, {Part::find, Shows::hint, "Nothing matches that.", {}}},
      {found, {Part::find, Shows::results, "", {}}},
  };
  for (const Case& c : cases) EXPECT_EQ(askPane(c.state, named), c.pane) << c.pane.hint;
}

TEST(AskPaneRules, TheSendingLineWithOneAndTwoNumbers) {
  AskPaneState s = in(ChipMode::Case::message);
  s.personName = "Theo Brandt";
  // Without a sending number the line names the service and stays a plain hint. The person appears
  // by first name only.
  EXPECT_EQ(askPane(s, named), (AskPane{Part::message, Shows::hint, "Return sends it to Theo on WhatsApp, as you wrote it.", {}}));
  s.sendingFrom = "n1";
  s.fromNumbers = {"n1"};
  EXPECT_EQ(askPane(s, named), (AskPane{Part::message, Shows::sending, "Return sends it to Theo from Work, as you wrote it.", {}}));
  // A second number brings the switch, which offers the one not in use: "n2" while sending from
  // "n1", and the reverse after switching.
  s.fromNumbers = {"n1", "n2"};
  EXPECT_EQ(askPane(s, named).switchTo, "n2");
  s.sendingFrom = "n2";  // switched: the line names the other number, the button the previous one
  EXPECT_EQ(askPane(s, named).hint, "Return sends it to Theo from Personal, as you wrote it.");
  EXPECT_EQ(askPane(s, named).switchTo, "n1");
  EXPECT_EQ(switchTitle(named("n1")), "Send from Work");
}

}  // namespace
}  // namespace vorn::surfaces
