/*
 * Turns the state of an outgoing reply and of a tidied notice into plain values to draw. For a
 * reply, state() comes first and decides whether there is a line at all; text, spoken and ticks
 * then take the value it gives. For the notice, of() fills one look from the inputs, starting from
 * an invisible default and switching parts on.
 */
#include "surfaces/items/item_lines.h"

namespace vorn::surfaces::items {

using Phase = actions::ItemActions::Outgoing::Phase;

std::optional<SentState> SentOnWhatsApp::state(const actions::ItemActions::Outgoing& outgoing) {
  switch (outgoing.phase) {
    case Phase::holding:
    case Phase::sending: return SentState::sending;
    case Phase::sent: return outgoing.delivered ? SentState::delivered : SentState::sent;
    case Phase::failed:
    case Phase::uncertain: return std::nullopt;
  }
  return std::nullopt;
}

std::string_view SentOnWhatsApp::text(SentState state) {
  // Delivered reads the same as sent here; the difference shows in ticks() and spoken().
  return state == SentState::sending ? "Sending on WhatsApp" : "Sent on WhatsApp";
}

std::string_view SentOnWhatsApp::spoken(SentState state) {
  switch (state) {
    case SentState::sending: return "Sending on WhatsApp";
    case SentState::sent: return "Sent on WhatsApp";
    case SentState::delivered: return "Delivered on WhatsApp";
  }
  return {};
}

int SentOnWhatsApp::ticks(SentState state) {
  switch (state) {
    case SentState::sending: return 0;
    case SentState::sent: return 1;
    case SentState::delivered: return 2;
  }
  return 0;
}

std::string TidiedLine::countWords(std::int64_t n) {
  // Only exactly one is singular, so 0 gives "0 items".
  if (n == 1) return "1 item";
  return std::to_string(n) + " items";
}

std::optional<std::string> TidiedLine::chatName(const api::TidiedItem& item) {
  if (!item.chatName || item.chatName->empty()) return std::nullopt;
  return item.chatName;
}

TidiedLineLook TidiedLine::of(const TidiedInputs& inputs, bool seeing) {
  TidiedLineLook look;
  if (!inputs.shows) return look;
  look.visible = true;
  // A put-back count, even 0, replaces the tidied wording and leaves See and Undo off, as their
  // defaults are false.
  if (inputs.putBack) {
    look.text = "Put back " + countWords(*inputs.putBack);
  } else {
    look.text = "Vorn tidied " + countWords(inputs.tidied ? inputs.tidied->count : 0);
    look.showsSeeAndUndo = true;
    look.seeTitle = seeing ? "Hide" : "See";
    look.undoEnabled = !inputs.working;
  }
  // Outside the branches above, so the refusal can stand under either wording.
  if (inputs.undoFailed) look.refusal = "Couldn't put those back. Try again.";
  // An empty list is not shown even while seeing, though the button still reads "Hide".
  if (seeing && !inputs.putBack && inputs.tidied && !inputs.tidied->items.empty()) {
    look.showsList = true;
    look.items = inputs.tidied->items;
  }
  return look;
}

}  // namespace vorn::surfaces::items
