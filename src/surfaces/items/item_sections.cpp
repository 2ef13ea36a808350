/*
 * Sorts loop rows into the sections of a list and decides which actions a loop's card offers. Each
 * open row lands in exactly one section, rows closed today join the handled section when the tab
 * matches, and empty sections are dropped. Placement works with pointers into the caller's lists,
 * and a separate step turns them into copies. For a card, candidate actions are gathered in order
 * of preference, repeats are removed, and the first two become buttons. The pill and the menu are
 * both drawn from what is left.
 */
#include "surfaces/items/item_sections.h"

#include <algorithm>
#include <array>

#include "surfaces/items/item_text.h"

namespace vorn::surfaces::items {

namespace {

using state::ItemRules;
using Kind = ItemCardAction::Kind;

// Indexed by the numeric value of ItemSectionID, so the names must stand in the enum's order: low
// is 5 and reads "low". A new section has to be added to the enum, to kItemSectionIDs and here
// together.
constexpr std::array<std::string_view, 7> kSectionNames = {"current", "shared", "checkBack", "snoozed",
                                                           "earlier", "low",    "handled"};

// A row without an owner matches no name, so it counts as neither theirs nor shared.
bool owned(const api::CommitmentRow& row, std::string_view owner) {
  return row.owner && row.owner->rawValue() == owner;
}

// The comparison is strict: a snooze that ends exactly at now is already over.
bool snoozedAhead(const api::CommitmentRow& row, Instant now) {
  return row.snoozedUntil && *row.snoozedUntil > nowMilliseconds(now);
}

bool offersTime(const api::CommitmentRow& row) {
  return std::any_of(row.allowedActions.begin(), row.allowedActions.end(), [](const api::LoopAction& action) {
    return action.kind == api::LoopAction::Kind(api::LoopAction::Kind::Case::suggestTime);
  });
}

// Picks the leading action for a card that is not choosing a slot. The label of the attached
// action wins over the general one, and is dropped for kinds that carry none, such as send.
// Composing on a row they own becomes a nudge, and asking turns into done when the card cannot
// ask.
ItemCardAction firstOf(const api::CommitmentRow& row, bool canAsk) {
  ItemRules::Yes yes = ItemRules::yes(row);
  std::string label = yes.action ? yes.action->label : yes.label;
  switch (yes.kind) {
    case ItemRules::Yes::Kind::accept: return ItemCardAction::of(Kind::accept, label);
    case ItemRules::Yes::Kind::reply: return ItemCardAction::of(Kind::send);
    case ItemRules::Yes::Kind::suggest: return ItemCardAction::of(Kind::offer);
    case ItemRules::Yes::Kind::book: return ItemCardAction::of(Kind::book, label);
    case ItemRules::Yes::Kind::done: return ItemCardAction::of(Kind::doneLike, label);
    case ItemRules::Yes::Kind::compose:
      if (owned(row, "them")) return ItemCardAction::of(Kind::nudge);
      return ItemCardAction::of(Kind::write, label);
    case ItemRules::Yes::Kind::ask: return ItemCardAction::of(canAsk ? Kind::ask : Kind::done);
  }
  return ItemCardAction::of(Kind::done);
}

bool isDoneLike(const ItemCardAction& action) { return action.kind == Kind::doneLike || action.kind == Kind::done; }

bool goesLast(const ItemCardAction& action) {
  return action.kind == Kind::notNeeded || action.kind == Kind::notMine || action.kind == Kind::wrong;
}

}  // namespace

std::string_view rawValue(ItemSectionID id) { return kSectionNames[static_cast<std::size_t>(id)]; }

// The inverse of rawValue by exact match, so "Low" finds nothing.
std::optional<ItemSectionID> sectionID(std::string_view raw) {
  for (ItemSectionID id : kItemSectionIDs) {
    if (rawValue(id) == raw) return id;
  }
  return std::nullopt;
}

// The first match wins, so the order of the tests is the rule. A low row stays in low even when
// stale or snoozed, a stale row with a running snooze goes to earlier, and a shared row that is
// snoozed goes to snoozed. It never answers handled, which place fills from the rows closed today.
ItemSectionID ItemSections::section(const api::CommitmentRow& row, Instant now) {
  if (ItemRules::importance(row) == ItemRules::Importance::low) return ItemSectionID::low;
  if (ItemRules::isStale(row.timing.state)) return ItemSectionID::earlier;
  if (snoozedAhead(row, now)) return ItemSectionID::snoozed;
  if (ItemWhen::isCheckBack(row, now)) return ItemSectionID::checkBack;
  if (owned(row, "shared")) return ItemSectionID::shared;
  return ItemSectionID::current;
}

std::vector<ItemSection> ItemSections::build(const std::vector<api::CommitmentRow>& open,
                                             const std::vector<api::CommitmentRow>& closedToday,
                                             std::optional<ItemRules::Tab> tab, Instant now) {
  return copied(place(open, closedToday, tab, now));
}

// Reads through the stored pointers, so the lists the sections were placed from must still be
// alive and unchanged.
std::vector<ItemSection> ItemSections::copied(const std::vector<ItemSectionPlaces>& sections) {
  std::vector<ItemSection> out;
  out.reserve(sections.size());
  for (const auto& placed : sections) {
    ItemSection section{placed.id, {}};
    section.rows.reserve(placed.rows.size());
    for (const auto* row : placed.rows) section.rows.push_back(*row);
    out.push_back(std::move(section));
  }
  return out;
}

std::vector<ItemSectionPlaces> ItemSections::place(const std::vector<api::CommitmentRow>& open,
                                                   const std::vector<api::CommitmentRow>& closedToday,
                                                   std::optional<ItemRules::Tab> tab, Instant now) {
  std::array<std::vector<const api::CommitmentRow*>, std::size(kItemSectionIDs)> groups;
  for (const auto& row : open) groups[static_cast<std::size_t>(section(row, now))].push_back(&row);

  auto& low = groups[static_cast<std::size_t>(ItemSectionID::low)];
  // Low rows skip the stale and snoozed sections, so this order separates them inside their own:
  // active 0, snoozed 1, stale 2. Stale is tested first, so a row that is both ranks 2.
  auto rank = [now](const api::CommitmentRow* row) {
    if (ItemRules::isStale(row->timing.state)) return 2;
    return snoozedAhead(*row, now) ? 1 : 0;
  };
  // Stability keeps the order of `open` within a rank: rows A, B, C, D with ranks 2, 0, 1, 0 come
  // out as B, D, C, A.
  std::stable_sort(low.begin(), low.end(),
                   [&](const api::CommitmentRow* a, const api::CommitmentRow* b) { return rank(a) < rank(b); });

  auto& handled = groups[static_cast<std::size_t>(ItemSectionID::handled)];
  for (const auto& row : closedToday) {
    if (row.intent == "reminder" || !tab) continue;
    bool theirs = owned(row, "them");
    // Closed rows they owned show only under waiting. All others, including shared rows and rows
    // without an owner, show only under yours.
    if (theirs ? *tab == ItemRules::Tab::waiting : *tab == ItemRules::Tab::yours) handled.push_back(&row);
  }

  std::vector<ItemSectionPlaces> sections;
  for (ItemSectionID id : kItemSectionIDs) {
    auto& rows = groups[static_cast<std::size_t>(id)];
    if (!rows.empty()) sections.push_back({id, std::move(rows)});
  }
  return sections;
}

std::string_view ItemCardAction::systemImage() const {
  switch (kind) {
    case Kind::accept:
    case Kind::doneLike:
    case Kind::offer:
    case Kind::done: return "checkmark";
    case Kind::book: return "calendar.badge.plus";
    case Kind::write: return "arrowshape.turn.up.left";
    case Kind::send:
    case Kind::nudge: return "paperplane";
    case Kind::ask: return "text.bubble";
    case Kind::reopen: return "arrow.uturn.backward";
    default: return {};
  }
}

std::string_view ItemCardAction::menuImage() const {
  switch (kind) {
    case Kind::pickTime: return "calendar";
    case Kind::doneLike:
    case Kind::done: return "checkmark";
    case Kind::later: return "clock";
    case Kind::notNeeded: return "xmark";
    case Kind::notMine: return "person.crop.circle.badge.xmark";
    case Kind::wrong: return "exclamationmark.bubble";
    case Kind::ask: return "text.bubble";
    default: return {};
  }
}

// Equality includes the label, so two accepts with different labels are not repeats, while a
// doneLike labelled "Paid" and a plain done are.
bool ItemCardAction::repeats(const ItemCardAction& other) const {
  return *this == other || (isDoneLike(*this) && isDoneLike(other));
}

// The preference is pickTime, then either form of done, then later, wherever they stand in `rest`.
// With none of them there is no pill.
std::optional<ItemCardAction> ItemCardPlan::quiet() const {
  auto find = [&](auto pred) -> std::optional<ItemCardAction> {
    auto found = std::find_if(rest.begin(), rest.end(), pred);
    if (found == rest.end()) return std::nullopt;
    return *found;
  };
  if (auto pick = find([](const ItemCardAction& a) { return a.kind == Kind::pickTime; })) return pick;
  if (auto done = find(isDoneLike)) return done;
  return find([](const ItemCardAction& a) { return a.kind == Kind::later; });
}

// Both groups keep their order from `rest`. With pickTime, done, notNeeded, notMine, wrong, ask,
// the pill takes pickTime and the menu reads done, ask, notNeeded, notMine, wrong.
std::vector<ItemCardAction> ItemCardPlan::menu() const {
  std::optional<ItemCardAction> pill = quiet();
  std::vector<ItemCardAction> front;
  std::vector<ItemCardAction> back;
  bool skipped = false;
  for (const auto& action : rest) {
    if (!skipped && pill && action == *pill) {
      skipped = true;
      continue;
    }
    (goesLast(action) ? back : front).push_back(action);
  }
  front.insert(front.end(), back.begin(), back.end());
  return front;
}

// A suggested time outranks the compose intent, and a closed row starts normal whatever the
// intent. Picking starts here with fromAccept false, so make offers no cancelPicking for it.
ItemCardMode ItemCardPlan::initialMode(const api::CommitmentRow& row, CardIntent intent) {
  if (!ItemRules::isOpen(row)) return ItemCardMode::normal();
  if (ItemRules::yes(row).kind == ItemRules::Yes::Kind::suggest) return ItemCardMode::pickingSlot(false);
  if (intent == CardIntent::compose && row.source == "whatsapp") return ItemCardMode::composing();
  return ItemCardMode::normal();
}

ItemCardPlan ItemCardPlan::make(const api::CommitmentRow& row, ItemCardMode mode, bool canAsk) {
  // A closed row ignores the mode: it offers reopen if its closure allows that, else an empty
  // plan.
  if (!ItemRules::isOpen(row)) {
    if (row.closure && row.closure->canReopen) return {{ItemCardAction::of(Kind::reopen)}, {}};
    return {};
  }
  // Composing and booking replace the whole offer. Their `rest` is empty, so they have neither a
  // pill nor menu entries.
  if (mode.kind == ItemCardMode::Kind::composing) {
    return {{ItemCardAction::of(Kind::send), ItemCardAction::of(Kind::cancelCompose)}, {}};
  }
  if (mode.kind == ItemCardMode::Kind::booking) return {{ItemCardAction::of(Kind::cancelBooking)}, {}};

  bool picking = mode.kind == ItemCardMode::Kind::pickingSlot;
  std::vector<ItemCardAction> candidates;
  ItemCardAction first = picking ? ItemCardAction::of(Kind::offer) : firstOf(row, canAsk);
  candidates.push_back(first);
  // The second candidate usually becomes the second button, but not if it repeats the first. When
  // a row they own leads with doneLike, the done added here is dropped and the next distinct
  // candidate moves up.
  if (picking && mode.fromAccept) {
    candidates.push_back(ItemCardAction::of(Kind::cancelPicking));
  } else if (row.unsure) {
    candidates.push_back(ItemCardAction::of(Kind::notMine));
  } else {
    candidates.push_back(ItemCardAction::of(owned(row, "them") ? Kind::done : Kind::later));
  }
  // Left out when the first action is already an offer, which puts forward a time itself.
  if (offersTime(row) && first.kind != Kind::offer) {
    candidates.push_back(ItemCardAction::of(
        Kind::pickTime, first.kind == Kind::accept ? "Offer another time" : "Offer a time"));
  }
  // Added without checking what is already there, since the pass below removes repeats.
  for (Kind kind : {Kind::done, Kind::later, Kind::notNeeded, Kind::notMine, Kind::wrong}) {
    candidates.push_back(ItemCardAction::of(kind));
  }
  if (canAsk) candidates.push_back(ItemCardAction::of(Kind::ask));

  std::vector<ItemCardAction> kept;
  for (auto& action : candidates) {
    // The earliest copy survives with its place and label, so a labelled doneLike in front
    // swallows the plain done. The test must come before the move, because it reads the action.
    bool seen = std::any_of(kept.begin(), kept.end(), [&](const ItemCardAction& k) { return k.repeats(action); });
    if (!seen) kept.push_back(std::move(action));
  }
  ItemCardPlan plan;
  // For an accept row not owned by them, not unsure, with a time to offer and asking allowed, the
  // buttons are accept and later, and `rest` is pickTime, done, notNeeded, notMine, wrong, ask.
  std::size_t split = std::min<std::size_t>(2, kept.size());
  plan.buttons.assign(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(split));
  plan.rest.assign(kept.begin() + static_cast<std::ptrdiff_t>(split), kept.end());
  return plan;
}

}  // namespace vorn::surfaces::items
