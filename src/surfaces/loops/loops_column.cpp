/*
 * Turns the stores' current values into what the loops column shows. LoopsSources takes store
 * pointers from the home model, and its inputs() reads them through a Reads into one ColumnInputs.
 * LoopsColumn::state() then works from that value alone, so the same inputs and the same now give
 * the same counts, cards and board. LoopsFocus is separate: it works on lists of card ids to say
 * where the keyboard goes when cards are stepped through or leave the list.
 */
#include "surfaces/loops/loops_column.h"

#include <algorithm>
#include <iterator>

#include "actions/item_actions.h"
#include "state/accounts/account_names.h"
#include "state/accounts/accounts_store.h"
#include "state/calendar/calendar_store.h"
#include "state/contacts/contacts_store.h"
#include "state/items/items_store.h"
#include "state/root/root_stores.h"
#include "state/status/readiness_store.h"
#include "state/status/status_store.h"
#include "surfaces/home/home_model.h"

namespace vorn::surfaces::loops {

namespace LoopsColumn {

// The order of steps matters: the cards are picked first, content() is decided from whether they
// are empty, and the quiet line or the board is filled in from that decision.
ColumnState state(const ColumnInputs& in) {
  ColumnState out;
  out.tab = in.tab;
  const Rows& yours = *in.yours;
  const Rows& waiting = *in.waiting;
  // Counts without copies; only the shown tab's list is made, of references.
  auto count = [](const Rows& rows, auto test) { return static_cast<int>(std::count_if(rows.begin(), rows.end(), test)); };
  const auto shown = [&](const api::CommitmentRow& row) { return LoopCardRules::shown(row, in.now); };
  // One test joined by "or", so a row that is both snoozed past now and in the later group counts
  // once.
  const auto later = [&](const api::CommitmentRow& row) {
    return LoopCardRules::snoozedPast(row, in.now) || LoopCardRules::inLaterGroup(row);
  };
  out.yoursCount = count(yours, shown);
  out.waitingCount = count(waiting, shown);
  out.laterCount = count(yours, later) + count(waiting, later);
  out.doneCount = static_cast<int>(in.handledToday->size());
  switch (in.tab) {
    case HomeLoopsTab::yours: out.cards = LoopCardRules::cardRefs(yours, in.now); break;
    case HomeLoopsTab::waiting: out.cards = LoopCardRules::cardRefs(waiting, in.now); break;
    case HomeLoopsTab::later: out.cards = LoopCardRules::laterRefs(yours, waiting, in.now); break;
  }
  out.content = content(in.tab, out.cards.empty(), LoopsQuietLine::allClear(in.quiet));
  out.showsQuietLine = out.content == Content::cards && out.cards.empty();
  if (out.showsQuietLine) out.quiet = LoopsQuietLine::line(in.quiet);
  if (out.content == Content::board) {
    // Filled in for the board alone; with other content, done, putOff, meetingsLeft and tiles stay
    // empty. The loop takes rows by reference so that &row points into the store's list and not at
    // a copy.
    out.done.reserve(in.handledToday->size());
    for (const auto& row : *in.handledToday) out.done.push_back(&row);
    out.putOff = LoopCardRules::bySnoozeEnd(LoopCardRules::putOffRefs(yours, waiting, in.now));
    out.meetingsLeft = AllClearBoard::meetingsLeft(in.today, in.now);
    // Comes last because the tiles are made from the put-off rows and meetings gathered just
    // above.
    out.tiles = AllClearTile::tiles(out.doneCount, out.putOff, out.meetingsLeft, in.now);
  }
  return out;
}

}  // namespace LoopsColumn

namespace LoopsFocus {

std::optional<std::string> target(bool listFocused, bool layersOpen, bool cardFocused,
                                  const std::optional<std::string>& lastRow, const std::vector<std::string>& ids) {
  if (!listFocused || layersOpen || cardFocused || ids.empty()) return std::nullopt;
  if (lastRow && std::find(ids.begin(), ids.end(), *lastRow) != ids.end()) return lastRow;
  return ids.front();
}

std::optional<std::string> step(const std::string& from, int delta, const std::vector<std::string>& ids) {
  auto at = std::find(ids.begin(), ids.end(), from);
  if (at == ids.end()) return std::nullopt;
  // Signed arithmetic lets Up from the first card give -1, which the range test refuses; an
  // unsigned index would wrap round to a huge number.
  const auto index = static_cast<long>(at - ids.begin()) + delta;
  if (index < 0 || index >= static_cast<long>(ids.size())) return std::nullopt;
  return ids[static_cast<std::size_t>(index)];
}

// Two passes over the cards. With before = a, b, c, d and a and d listed, the forward pass gives b
// and c the heir a, then the backward pass replaces both with d. With just a listed, the backward
// pass meets no later card and a stays the heir.
std::vector<Leaver> leavers(const std::vector<std::string>& before, const std::unordered_set<std::string_view>& listed) {
  std::vector<Leaver> out;
  const auto isListed = [&](const std::string& id) { return listed.contains(id); };
  // The nearest listed card before each leaver, then, walking back, the first listed after it.
  const std::string* earlier = nullptr;
  for (const auto& id : before) {
    if (isListed(id)) earlier = &id;
    else out.push_back({id, earlier ? std::optional<std::string>(*earlier) : std::nullopt});
  }
  const std::string* later = nullptr;
  auto leaver = out.rbegin();
  // The leavers stand in the order of `before`, so walking both backwards and moving `leaver` once
  // per unlisted id keeps the two in step.
  for (auto it = before.rbegin(); it != before.rend() && leaver != out.rend(); ++it) {
    if (isListed(*it)) later = &*it;
    else if (later) (leaver++)->heir = *later;
    else ++leaver;
  }
  return out;
}

}  // namespace LoopsFocus

LoopsSources LoopsSources::from(surfaces::HomeModel& home) {
  LoopsSources sources;
  sources.home = &home;
  state::NativeVorn& model = home.model();
  sources.navigator = &model.navigator();
  const state::HomeSources& from = home.sources();
  sources.items = from.items;
  sources.contacts = from.contacts;
  sources.readiness = from.readiness;
  sources.status = from.status;
  sources.calendar = from.calendar;
  sources.accounts = from.accounts;
  sources.actions = &model.stores().actions();
  sources.conversation = &home.conversation();
  return sources;
}

HomeLoopsTab LoopsSources::tab(const Reads& reads) const {
  return home ? reads.read(home->loopsTabInput()) : HomeLoopsTab::yours;
}

bool LoopsSources::showsToday(const Reads& reads) const {
  if (!home) return false;
  // showsToday() is a plain call and not a value read through the reader, so its change signal is
  // followed separately; without this the view would not hear of a change.
  reads.follow(home->todayInputsChanged);
  return home->showsToday();
}

// A null store leaves its defaults in place. The row lists then point at noRows, which is why
// state() can dereference them unchecked.
ColumnInputs LoopsSources::inputs(HomeLoopsTab tab, Instant now, const Reads& reads) const {
  ColumnInputs in;
  in.tab = tab;
  in.now = now;
  if (items) {
    in.yours = &reads.read(items->yours);
    in.waiting = &reads.read(items->waiting);
    in.handledToday = &reads.read(items->handledToday);
    in.quiet.hasLoops = !reads.read(items->all).empty();
    in.quiet.phase = reads.read(items->phase);
  }
  if (readiness) in.quiet.progress = reads.read(readiness->progress());
  if (status) {
    in.quiet.everAnswered = reads.read(status->everAnswered());
    in.quiet.startupOver = reads.read(status->startupOver());
  }
  if (calendar) {
    state::CalendarStore* store = calendar;
    // The observer holds the store pointer and not `this`, so it does not depend on this
    // LoopsSources staying alive. It drops the day it is told of, so a change to another day also
    // counts as a change.
    reads.followBy(&store->days(), [store](std::function<void()> changed) {
      return store->observeDays([changed = std::move(changed)](const Instant&) { changed(); });
    });
    in.today = store->state(store->calendar().startOfDay(now)).events;
  }
  return in;
}

void LoopsSources::followFaces(const Reads& reads) const {
  if (contacts) contacts->followFaces(reads);
}

state::LoopFace LoopsSources::face(const api::CommitmentRow& row, const Reads& reads) const {
  if (contacts) {
    followFaces(reads);
    return contacts->face(row);
  }
  state::LoopFace face;
  // Without contacts the name is the chat name, else the group name, else empty. A chat name that
  // is present but empty is kept, since value_or replaces a missing value alone.
  face.name = row.chatName.value_or(row.groupName.value_or(""));
  return face;
}

std::optional<std::string> LoopsSources::groupPhoto(const api::CommitmentRow& row, const Reads& reads) const {
  if (!contacts) return std::nullopt;
  followFaces(reads);
  return contacts->photo(row.threadId, std::nullopt);
}

std::optional<design::NumberTagLook> LoopsSources::numberTag(const api::CommitmentRow& row, const Reads& reads) const {
  if (!accounts) return std::nullopt;
  return state::numberTag(reads.read(accounts->numbers), reads.read(accounts->filter), row.accountId);
}

}  // namespace vorn::surfaces::loops
