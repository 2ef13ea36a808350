#pragma once
// The compact card of one loop on the home: what it shows and which of its controls are
// visible, take input or are enabled, as functions of the loop and the card's state; its keys;
// and its leaves (done and dismiss after a short animation), kept by loop id so that a card
// rebuilt by its list finds its state again.
//
//   LoopCardLook look = LoopCardLook::of(inputs, state);
//   leaves.leave(row, Leaving::done);   // dims and strikes now, acts after 450 ms
//   LoopCardKeys::of("d", {}, look.open) == LoopCardKeys::Action::done;

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "api/wire/loops.h"
#include "design/color.h"
#include "design/looks.h"
#include "design/when_formatter.h"
#include "runtime/clock.h"
#include "runtime/executor.h"
#include "runtime/observable.h"
#include "runtime/owner_guard.h"
#include "runtime/signal.h"
#include "state/contacts/contacts_store.h"
#include "surfaces/items/item_when.h"

namespace vorn::actions {
class ItemActions;
}
namespace vorn::state {
class ItemsStore;
}

namespace vorn::surfaces::loops {

enum class LoopCardStyle { card, aside };
enum class Leaving { done, dismissed };

// Everything a card is drawn from besides its own state.
struct LoopCardInputs {
  api::CommitmentRow row;
  LoopCardStyle style = LoopCardStyle::card;
  std::optional<std::string> leadTitle;  // the lead move's title, on the column's leading card
  bool isFirst = false;                  // the tour's first loop
  state::LoopFace face;
  std::optional<design::NumberTagLook> numberTag;  // the loop's number, when several are linked
  bool operator==(const LoopCardInputs&) const = default;
};

struct LoopCardState {
  bool lifted = false;            // hovered, focused or forced
  std::optional<Leaving> leaving;
  bool busy = false;              // an action on the loop is in flight
  bool tourWantsLater = false;    // the tour points at "Later"
  bool operator==(const LoopCardState&) const = default;
};

struct LoopCardLook {
  bool open = false;
  std::string title;
  bool titleStruck = false;
  design::Rgba titleColor;
  double titleSize = 16.5;
  bool titleMedium = true;
  std::optional<std::string> secondLine;
  std::optional<items::ItemMoment> dueLine;
  std::optional<design::NumberTagLook> numberTag;  // none while closed
  bool showsDueRow = false;                        // card style: the due line or the tag
  design::Rgba fill;
  double opacity = 1;
  bool enabled = true;

  std::optional<std::string> leadTitle;
  bool showsNudge = false;
  double quickSpacing = 0;
  double quickOpacity = 0;
  bool quickTakesInput = false;
  double dismissOpacity = 0;
  bool dismissTakesInput = false;
  bool showsDone = false;  // open loops only
  bool showsDismiss = false;
  bool showsReopen = false;
  std::string doneLabel;
  std::string dismissLabel;
  std::string laterLabel;

  std::string spoken;
  std::vector<std::string> namedActions;

  static LoopCardLook of(const LoopCardInputs& inputs, const LoopCardState& state, items::Instant now,
                         const design::WhenFormatter& formatter);
  // The line under the title: the back line, else the card line; "Done" for a closed loop.
  static std::optional<std::string> secondLineOf(const api::CommitmentRow& row, const state::LoopFace& face,
                                                 const design::WhenFormatter& formatter);
  // The nudge: a "them" loop from WhatsApp that is still open.
  static bool nudges(const api::CommitmentRow& row);
};

namespace LoopCardKeys {
enum class Action { none, open, done, later };
struct Modifiers {
  bool control = false;
  bool alt = false;
  bool super = false;
};
// Return and Space open; d and l (either case) only while open and without Ctrl, Alt or Super.
Action of(std::string_view key, Modifiers modifiers, bool open);
}  // namespace LoopCardKeys

// The leaves of every card: one unguarded task per leave on the main executor (the card's
// going away never cancels the action); the outcome comes back through this object's guard.
class LoopLeaves {
 public:
  static constexpr std::chrono::milliseconds pause{450};
  // `actionsOwner`: alive while the actions and the store are (the root model's weak()).
  LoopLeaves(Executor& executor, VornClock& clock, actions::ItemActions& actions, state::ItemsStore& items,
             WeakOwner actionsOwner);
  ~LoopLeaves();
  LoopLeaves(const LoopLeaves&) = delete;
  LoopLeaves& operator=(const LoopLeaves&) = delete;

  // Nothing unless the loop is open and not already leaving.
  void leave(const api::CommitmentRow& row, Leaving kind);
  // The card was shown again: its leave is forgotten unless one is in flight.
  void shown(const std::string& loopID);
  // Reopens the loop unless it is busy; no leave.
  void reopen(const api::CommitmentRow& row);

  std::optional<Leaving> leaving(const std::string& loopID) const;
  bool inFlight(const std::string& loopID) const { return inFlight_.contains(loopID); }

  // Fires with the loop's id whenever its leaving or in-flight state changed.
  Signal<std::string> changed;

 private:
  static Task<void> run(WeakOwner owner, WeakOwner actionsOwner, LoopLeaves* self, VornClock& clock,
                        actions::ItemActions& actions, std::vector<api::CommitmentRow> rows, std::string name,
                        std::string id, Leaving kind);
  void settle(const std::string& id, bool done);

  Executor& executor_;
  VornClock& clock_;
  actions::ItemActions& actions_;
  state::ItemsStore& items_;
  WeakOwner actionsOwner_;
  std::map<std::string, Leaving> leaving_;
  std::set<std::string> inFlight_;
  OwnerGuard guard_;
};

}  // namespace vorn::surfaces::loops
