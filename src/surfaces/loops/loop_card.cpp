/*
 * Works out how a loop's card looks, what it speaks and which keys it answers from its inputs and
 * state alone, and runs the delayed done and dismiss leaves. A leave is marked and signalled at
 * once, then a task pauses, acts and settles it: failure drops the mark, success keeps it until
 * the card is shown again. The task checks an owner handle after each wait, before it touches the
 * actions or the leaves object.
 */
#include "surfaces/loops/loop_card.h"

#include "actions/item_actions.h"
#include "state/items/items_store.h"
#include "surfaces/items/item_text.h"
#include "surfaces/loops/loop_card_rules.h"

namespace vorn::surfaces::loops {

namespace ItemText = items::ItemText;

namespace {

std::string joined(const std::vector<std::string>& parts, std::string_view by) {
  std::string out;
  for (const auto& part : parts) {
    if (!out.empty()) out += by;
    out += part;
  }
  return out;
}

}  // namespace

bool LoopCardLook::nudges(const api::CommitmentRow& row) {
  return row.owner && row.owner->rawValue() == "them" && ItemText::isOpen(row) && row.source == "whatsapp";
}

std::optional<std::string> LoopCardLook::secondLineOf(const api::CommitmentRow& row, const state::LoopFace& face,
                                                      const design::WhenFormatter& formatter) {
  const std::optional<std::string> groupWho = face.who();
  if (ItemText::isOpen(row)) {
    if (auto back = items::ItemWhen::backLine(row, formatter)) return back;
    return ItemText::cardLine(row, groupWho);
  }
  // The name from the face wins over the row's short name; with neither, the line is just "Done".
  const std::optional<std::string> who = groupWho ? groupWho : ItemText::shortName(row);
  if (who) return *who + " \u00B7 Done";
  return std::string("Done");
}

LoopCardLook LoopCardLook::of(const LoopCardInputs& inputs, const LoopCardState& state, items::Instant now,
                              const design::WhenFormatter& formatter) {
  const api::CommitmentRow& row = inputs.row;
  const bool card = inputs.style == LoopCardStyle::card;
  LoopCardLook look;
  look.open = ItemText::isOpen(row);
  look.title = ItemText::title(row);
  look.titleStruck = state.leaving.has_value() || !look.open;
  look.titleColor = state.leaving ? design::VornColor::secondary : design::VornColor::primary;
  look.titleSize = card ? 16.5 : 14;
  look.titleMedium = card;
  look.secondLine = secondLineOf(row, inputs.face, formatter);
  if (look.open) look.numberTag = inputs.numberTag;

  if (card && look.open) {
    if (auto moment = LoopCardRules::due(row, now, formatter.calendar)) {
      // Needs the second line set above: a due time already told there or in the lead title is not
      // drawn again.
      if (!LoopCardRules::saysTheTime(moment->date, {look.secondLine, inputs.leadTitle}, formatter)) {
        look.dueLine = moment;
      }
    }
  }
  look.showsDueRow = card && (look.dueLine.has_value() || look.numberTag.has_value());

  look.fill = state.lifted ? design::VornColor::hoverFill : (card ? design::VornColor::paneFill : design::VornColor::clear);
  // An aside keeps 0.55 whether it is leaving or not; only the card style dims for a leave.
  look.opacity = card ? (state.leaving ? 0.75 : 1.0) : 0.55;
  // A busy card is disabled, except during its own leave.
  look.enabled = !(state.busy && !state.leaving);

  if (look.open) {
    look.leadTitle = inputs.leadTitle;
    look.showsNudge = !inputs.leadTitle && nudges(row);
    look.quickSpacing = inputs.leadTitle ? 6 : 0;
    // The tour can make the quick actions of the first card visible, but unless the card is lifted
    // or has a lead title they take no input.
    const bool quickVisible = !state.leaving && (inputs.leadTitle || state.lifted || (inputs.isFirst && state.tourWantsLater));
    look.quickOpacity = quickVisible ? 1 : 0;
    look.quickTakesInput = !state.leaving && (inputs.leadTitle || state.lifted);
    look.showsDismiss = true;
    // A dismissed card keeps its dismiss control visible while the other quick actions vanish.
    look.dismissOpacity = (quickVisible || state.leaving == Leaving::dismissed) ? 1 : 0;
    look.dismissTakesInput = look.quickTakesInput;
    look.showsDone = true;
    look.doneLabel = "Done: " + row.title;
    look.dismissLabel = "Dismiss: " + row.title;
    look.laterLabel = "Later: " + row.title;
  } else {
    look.showsReopen = row.closure && row.closure->canReopen && state.lifted;
  }

  std::vector<std::string> spoken{look.title};
  if (auto line = ItemText::cardLine(row, inputs.face.who())) spoken.push_back(*line);
  // Read from the inputs rather than the look, so a closed loop still speaks its number although
  // it draws no tag.
  if (inputs.numberTag) spoken.push_back("from " + inputs.numberTag->name);
  look.spoken = joined(spoken, ", ");
  if (look.open) {
    look.namedActions = {"Done", "Later", "Dismiss"};
    // Offered even when a lead title hides the drawn nudge.
    if (nudges(row)) look.namedActions.push_back("Nudge");
  } else if (row.closure && row.closure->canReopen) {
    // Unlike the drawn reopen control, the named action does not depend on the card being lifted.
    look.namedActions = {"Reopen"};
  }
  return look;
}

namespace LoopCardKeys {

Action of(std::string_view key, Modifiers modifiers, bool open) {
  // Tested before the modifiers and the open flag, so these keys also open a closed loop, and do
  // so with Ctrl held.
  if (key == "\r" || key == "\n" || key == " ") return Action::open;
  if (!open || modifiers.control || modifiers.alt || modifiers.super) return Action::none;
  if (key == "d" || key == "D") return Action::done;
  if (key == "l" || key == "L") return Action::later;
  return Action::none;
}

}  // namespace LoopCardKeys

LoopLeaves::LoopLeaves(Executor& executor, VornClock& clock, actions::ItemActions& actions, state::ItemsStore& items,
                       WeakOwner actionsOwner)
    : executor_(executor), clock_(clock), actions_(actions), items_(items), actionsOwner_(std::move(actionsOwner)) {}

// Dropping the guard first lets a task still under way find its owner gone and skip settling; its
// action still runs.
LoopLeaves::~LoopLeaves() { guard_.reset(); }

void LoopLeaves::leave(const api::CommitmentRow& row, Leaving kind) {
  // The mark outlasts a successful action, so a second leave is refused until the card has been
  // shown again.
  if (!ItemText::isOpen(row) || leaving_.contains(row.id)) return;
  leaving_[row.id] = kind;
  inFlight_.insert(row.id);
  // Both marks are set before the signal, so a listener that asks for the state finds the new one.
  changed.emit(row.id);
  // The parts, title and id are taken now, so the task needs neither the store nor the caller's
  // row after the pause.
  spawn(executor_, run(guard_.weak(), actionsOwner_, this, clock_, actions_, items_.parts(row), ItemText::title(row),
                       row.id, kind));
}

// Static, with the object passed as a plain pointer that is used only once its owner handle proves
// alive. The actions have their own handle, so losing this object does not stop the action.
Task<void> LoopLeaves::run(WeakOwner owner, WeakOwner actionsOwner, LoopLeaves* self, VornClock& clock,
                           actions::ItemActions& actions, std::vector<api::CommitmentRow> rows, std::string name,
                           std::string id, Leaving kind) {
  (void)co_await clock.sleepQuietly(pause);
  // The actions' owner (the root model) may have gone during the pause.
  if (!actionsOwner.alive()) co_return;
  actions::ItemActions::Result result;
  if (kind == Leaving::done) {
    result = co_await actions.done(std::move(rows), std::move(name));
  } else {
    result = co_await actions.notNeeded(std::move(rows), std::move(name));
  }
  if (owner.alive()) self->settle(id, result.kind == actions::ItemActions::Result::Kind::done);
}

void LoopLeaves::settle(const std::string& id, bool done) {
  // After success the mark stays, so the card keeps its leaving look until the list lets go of it.
  // After failure the loop can be left again.
  if (!done) leaving_.erase(id);
  inFlight_.erase(id);
  changed.emit(id);
}

void LoopLeaves::shown(const std::string& loopID) {
  // A card rebuilt during the action must keep its leaving look, so the mark is dropped only once
  // nothing is in flight.
  if (inFlight_.contains(loopID) || !leaving_.contains(loopID)) return;
  leaving_.erase(loopID);
  changed.emit(loopID);
}

void LoopLeaves::reopen(const api::CommitmentRow& row) {
  // The actions' owner (the root model) may already be gone, or go before the task runs.
  if (!actionsOwner_.alive() || actions_.busy.get().contains(row.id)) return;
  // The lambda captures nothing and takes all it needs as parameters, which live in the coroutine
  // frame. Captures would belong to the temporary lambda and be gone when the task resumes.
  spawn(executor_, [](WeakOwner actionsOwner, actions::ItemActions& actions, api::CommitmentRow loop) -> Task<void> {
    if (!actionsOwner.alive()) co_return;
    co_await actions.reopen(std::move(loop));
  }(actionsOwner_, actions_, row));
}

std::optional<Leaving> LoopLeaves::leaving(const std::string& loopID) const {
  auto found = leaving_.find(loopID);
  if (found == leaving_.end()) return std::nullopt;
  return found->second;
}

}  // namespace vorn::surfaces::loops
