/*
 * Holds the tour's fixed script and picks from it. all() builds the list once, steps() filters it
 * by whether a loop exists, and words() chooses a step's text from the frames on screen. The name
 * functions translate between step ids and their text form.
 */
#include "state/guide/guide_step.h"

#include <array>

namespace vorn::state {

namespace {
using T = GuideTarget;
using E = GuideEdge;
// Same order as the ID enum, since name() and idFrom() convert by position.
constexpr std::array<std::string_view, 9> idNames = {"ask",      "loops",     "move",    "finish", "card",
                                                     "calendar", "reminders", "history", "corners"};
}  // namespace

// Built on the first call and shared afterwards, so the returned reference stays valid. The order
// of the push_back calls is the order in which the tour walks.
const std::vector<GuideStep>& GuideStep::all() {
  static const std::vector<GuideStep> steps = [] {
    std::vector<GuideStep> s;
    // The braces fill the fields by position: id, symbol, title, message, targets, alsoClear,
    // edge, whenAlsoShown. A field added in the middle of the struct shifts every entry.
    s.push_back({ID::ask, "text.bubble", "Ask Vorn anything",
                 "Questions, reminders or messages. Super+K opens Vorn from any app.", {T::askBar}, {}, E::bottom, {}});
    s.push_back({ID::loops, "checklist", "Your open loops", "Who owes what, most pressing first.",
                 {T::firstLoop, T::loops}, {}, E::bottom, {}});
    s.push_back({ID::move, "hand.tap", "Vorn's next step", "Vorn suggests the next move. One click does it.",
                 {T::loopMove}, {}, E::bottom, {}});
    // The only step with alternative words: they mention dismissing, so they are used only when
    // the loopDismiss part is showing.
    s.push_back({ID::finish, "checkmark.circle", "Done or later",
                 "Tick it off once it's handled, or snooze it for later.", {T::loopDone},
                 {T::loopLater, T::loopDismiss}, E::bottom,
                 AlsoShown{T::loopDismiss, "Done, dismiss or later",
                           "Tick it off, clear it if it's not needed, or snooze it."}});
    s.push_back({ID::card, "text.magnifyingglass", "The whole story",
                 "Click any loop to see the message and Vorn's draft.", {T::card}, {}, E::trailing, {}});
    s.push_back({ID::calendar, "calendar", "Today's calendar", "Click a meeting for its details.", {T::calendar}, {},
                 E::trailing, {}});
    s.push_back({ID::reminders, "bell", "Reminders", "What's coming up, day by day.", {T::reminders}, {},
                 E::leading, {}});
    s.push_back({ID::history, "bubble.left.and.bubble.right", "Your conversation",
                 "Everything you've asked Vorn, and what it said.", {T::history}, {}, E::bottom, {}});
    s.push_back({ID::corners, "person.2", "Contacts and Settings",
                 "Mark who matters, send feedback, and find this tour again.", {T::contacts},
                 {T::feedback, T::settings}, E::bottom, {}});
    return s;
  }();
  return steps;
}

// Without a loop, move, finish and card drop out and the other six keep their order. The loops
// step stays, as needsALoop() does not cover it.
std::vector<GuideStep> GuideStep::steps(bool hasALoop) {
  if (hasALoop) return all();
  std::vector<GuideStep> kept;
  for (const auto& step : all()) {
    if (!step.needsALoop()) kept.push_back(step);
  }
  return kept;
}

std::pair<std::string, std::string> GuideStep::words(const std::map<GuideTarget, design::Rect>& showing) const {
  if (whenAlsoShown) {
    auto it = showing.find(whenAlsoShown->target);
    // A reported frame with no area counts as not showing: 0 by 20 keeps the ordinary words, 24 by
    // 20 switches to the alternative ones.
    if (it != showing.end() && it->second.width > 0 && it->second.height > 0) {
      return {whenAlsoShown->title, whenAlsoShown->message};
    }
  }
  return {title, message};
}

std::string_view GuideStep::name(ID id) { return idNames[static_cast<std::size_t>(id)]; }

// Matches the exact lower-case name; other text, including the empty string, gives no id.
std::optional<GuideStep::ID> GuideStep::idFrom(std::string_view name) {
  for (std::size_t i = 0; i < idNames.size(); ++i) {
    if (idNames[i] == name) return static_cast<ID>(i);
  }
  return std::nullopt;
}

}  // namespace vorn::state
