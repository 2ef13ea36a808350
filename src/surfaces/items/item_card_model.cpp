/*
 * Runs the card of one loop: it picks the row to show, holds the draft, mode, focus and time
 * slots, and turns buttons and keys into actions. Changes in the observed stores call recompute,
 * which resolves the row again and resets the per-loop state when another loop takes its place.
 * Most getters derive what is drawn from that state on each call. Slot and message reads belong to
 * scope_, which is replaced at each start; sends, closings and booking preparation run detached
 * and check weak owners before they touch the card.
 */
#include "surfaces/items/item_card_model.h"

#include <algorithm>

#include "api/epoch_milliseconds.h"
#include "state/items/item_rules.h"
#include "state/proposals/proposal_book.h"
#include "state/proposals/proposal_rules.h"
#include "surfaces/items/item_lines.h"
#include "text/text.h"

namespace vorn::surfaces::items {
namespace {

using Kind = ItemCardAction::Kind;
using Phase = actions::ItemActions::Outgoing::Phase;
using Result = actions::ItemActions::Result;
using state::ItemRules;


Instant fromMilliseconds(std::int64_t ms) { return wireTime(ms); }

// A detached action outside the card: starts only while the root model lives; `then` runs only
// while the card does.
Task<void> acting(WeakOwner model, WeakOwner card, actions::ItemActions* actions,
                  std::function<Task<Result>(actions::ItemActions&)> body, std::function<void(const Result&)> then) {
  // The actions pointer is used only after this check, so a task that starts late does nothing
  // once the model is gone.
  if (!model.alive()) co_return;
  // body is a by-value parameter, so the coroutine frame keeps the closure and its captures while
  // the task it returned runs.
  Task<Result> task = body(*actions);
  Result result = co_await std::move(task);
  // Both owners may have gone during the await. The callbacks usually hold the card's this, so
  // they must not run after its scope has ended.
  if (then && card.alive() && model.alive()) then(result);
}

}  // namespace

// LoopBundle and BundleParts.

api::CommitmentRow LoopBundle::shown(const api::CommitmentRow& opening, const std::vector<api::LoopPart>& parts,
                                     const state::ItemsStore& items) {
  // The opening row stays on show while the store has it open. After that the first open part
  // takes over: with the lead closed, part A closed and part B open, B is shown. With nothing open
  // the opening row remains.
  if (auto fresh = items.item(opening.id); fresh && ItemRules::isOpen(*fresh)) return *fresh;
  auto open = items.openParts(parts);
  if (open.empty()) return opening;
  return open.front();
}

std::vector<api::CommitmentRow> LoopBundle::targets(const api::CommitmentRow& row,
                                                    const std::vector<api::LoopPart>& parts,
                                                    const state::ItemsStore& items) {
  std::vector<api::CommitmentRow> out{row};
  for (auto& part : items.openParts(parts)) {
    // The shown row is already first in the list and may itself be a part, so it is left out here
    // to keep an action from running on it twice.
    if (part.id != row.id) out.push_back(std::move(part));
  }
  return out;
}

namespace BundleParts {

bool isDone(const api::LoopPart& part, const state::ItemsStore& items) {
  if (part.done) return true;
  auto row = items.item(part.id);
  // A part the store does not hold counts as done, just like one it holds closed.
  return !row || !ItemRules::isOpen(*row);
}

std::vector<Line> lines(const std::vector<api::LoopPart>& parts, const state::ItemsStore& items) {
  std::vector<Line> open;
  std::vector<Line> done;
  for (const auto& part : parts) {
    Line line;
    line.id = part.id;
    line.title = part.title;
    line.done = isDone(part, items);
    if (!line.done) {
      if (part.statusLine) {
        auto words = std::string(text::trimWhitespace(*part.statusLine));
        if (!words.empty()) line.statusLine = std::move(words);
      }
      line.tickable = items.item(part.id).has_value();
      open.push_back(std::move(line));
    } else {
      done.push_back(std::move(line));
    }
  }
  // Open parts come first and each group keeps its order: A done, B open, C done gives B, A, C.
  // label then reads "1 of 3 still to do".
  open.insert(open.end(), done.begin(), done.end());
  return open;
}

std::string label(const std::vector<Line>& lines) {
  const auto open = std::count_if(lines.begin(), lines.end(), [](const Line& l) { return !l.done; });
  return std::to_string(open) + " of " + std::to_string(lines.size()) + " still to do";
}

}  // namespace BundleParts

// The card.

ItemCardModel::ItemCardModel(ItemCardContext context, std::string id, state::CardIntent intent,
                             std::optional<api::CommitmentRow> fallback, ItemCardOpening opening,
                             std::function<void()> onClose)
    : context_(std::move(context)),
      id_(std::move(id)),
      intent_(intent),
      fallback_(std::move(fallback)),
      opening_(std::move(opening)),
      onClose_(std::move(onClose)) {
  // One generic callback serves every store, since the observed values differ in type. The
  // connections are kept in a member so that the destructor can drop them at a chosen moment.
  auto again = [this](const auto&) { recompute(); };
  connections_.push_back(context_.items->all.observe(again));
  connections_.push_back(context_.items->hidden.observe(again));
  connections_.push_back(context_.actions->busy.observe(again));
  connections_.push_back(context_.actions->outgoing.observe(again));
  connections_.push_back(context_.book->drafts.observe(again));
  if (context_.proposals) {
    connections_.push_back(context_.proposals->cards.observe(again));
    connections_.push_back(context_.proposals->successors.observe(again));
  }
  resolve();
}

ItemCardModel::~ItemCardModel() {
  // The order matters. Ending the scope first keeps its tasks and bound callbacks away from a card
  // being torn down; dropping the connections next keeps the draft saved below from calling
  // recompute on it.
  scope_.reset();
  reads_.clear();
  connections_.clear();
  // The book and the navigator are reached through plain pointers, so they are touched only while
  // the model lives.
  if (!context_.modelOwner.alive()) return;
  // Going away saves the draft, unless a closing action removed it.
  if (!dropped_ && loop_) saveDraft();
  if (isShown_) context_.navigator->setDraftOpen(false);
}

void ItemCardModel::resolve() {
  // The store's row wins, then the row handed in at opening, then the one the draft book knows.
  std::optional<api::CommitmentRow> row = context_.items->item(id_);
  if (!row) row = fallback_;
  if (!row) row = context_.book->knownLoop(id_);
  if (!row) {
    // started_ and shownID_ stay as they are, so if the same loop comes back its text and mode
    // carry on without a new start.
    loop_.reset();
    return;
  }
  // The parts are taken once, from the first lead row seen, and kept. The card can then move on to
  // the open parts after the lead itself has closed.
  if (!bundle_ && row->bundleLead && row->subItems && !row->subItems->empty()) {
    bundle_ = LoopBundle{ItemText::title(*row), *row->subItems};
  }
  loop_ = bundle_ ? LoopBundle::shown(*row, bundle_->parts, *context_.items) : *row;
  // Another id means the card has moved to a different loop, for example from a finished lead to
  // its next open part, and the draft and mode must not carry over.
  if (!started_ || loop_->id != shownID_) start();
}

// Resets everything that belongs to one loop and then rebuilds it from the cache, the draft book
// and the outgoing sends. loop_ must be set.
void ItemCardModel::start() {
  started_ = true;
  shownID_ = loop_->id;
  const auto& row = *loop_;
  laterPicker_.reset();
  showsSource_ = opening_.showsSource;
  chosenSlot_.reset();
  bookingFailure_.reset();
  localFailure_.reset();
  lastSend_.reset();
  focus_.reset();
  preparing_ = false;
  // A new guard cuts off the tasks and callbacks tied to the previous loop, so a slot list
  // arriving late cannot land on this one.
  scope_ = std::make_unique<OwnerGuard>();
  reads_.clear();

  if (auto cached = context_.reads ? context_.reads->cachedSlots(row.id) : std::nullopt) {
    slotsPhase_ = SlotsPhase::loaded;
    slots_ = *cached;
  } else {
    slotsPhase_ = SlotsPhase::idle;
    slots_.clear();
  }

  if (auto draft = context_.book->draft(row.id)) {
    text_ = draft->text;
    quote_ = draft->quote;
    // Marks text that came from the draft book; showsUseVornsDraft needs this to offer the way
    // back to the suggested words.
    recovered_ = true;
  } else {
    text_ = vornsDraft();
    quote_ = true;
    recovered_ = false;
  }
  mode_ = ItemCardPlan::initialMode(row, intent_);
  auto entry = outgoing();
  if (entry && entry->phase == Phase::failed) {
    // Words that failed to go out win over the saved draft, as they are what a retry has to send.
    text_ = entry->text;
    if (mode_.kind == ItemCardMode::Kind::normal && row.owner && row.owner->rawValue() == "them") {
      // Composing shows the draft whatever the row suggests, so the failed words stay visible on a
      // loop owned by "them".
      mode_ = ItemCardMode::composing();
    }
  }
  bookingID_.reset();
  if (open()) {
    // A booking named at opening comes before one already underway. Either overrides the mode
    // chosen above, but only on an open loop.
    bookingID_ = opening_.booking;
    if (!bookingID_ && context_.proposals) bookingID_ = context_.proposals->bookingUnderway(row.id);
    if (bookingID_) mode_ = ItemCardMode::booking();
  }
  choosingLater_ = intent_ == state::CardIntent::later && open();
  slotsPicking_ = mode_.kind == ItemCardMode::Kind::pickingSlot;
  // Recording the present phase keeps outgoingChanged from treating a send that was already there
  // as news.
  lastPhase_ = entry ? std::optional<Phase>(entry->phase) : std::nullopt;
  // The card is already on screen and has only changed loops. Clearing the flag lets shown pass
  // its own guard and load the new loop's messages and slots.
  if (isShown_) {
    isShown_ = false;
    shown();
  }
}

void ItemCardModel::shown() {
  // A second call does nothing until start clears the flag.
  if (gone() || isShown_) return;
  isShown_ = true;
  const bool composing = mode_.kind == ItemCardMode::Kind::composing || intent_ == state::CardIntent::compose;
  focus_ = composing ? CardFocus::draft : CardFocus::card;
  noteDraftOpen();
  if (auto entry = outgoing(); entry && entry->phase == Phase::sent) {
    auto drafts = context_.book->drafts.get();
    // The map is edited as a copy and assigned back only when a draft was removed, because this
    // card observes it and would recompute for nothing.
    if (drafts.erase(loop_->id) != 0) context_.book->drafts = std::move(drafts);
  }
  if (choosingLater_ && !laterPicker_) makeLaterPicker();
  // Without a picker there is nothing to choose from, so the request to open on Later is dropped.
  if (!laterPicker_) choosingLater_ = false;
  if (context_.reads && context_.client) {
    // The task captures what it needs by value and never touches the card; it only loads messages
    // through reads.
    scope_->spawn(*context_.executor,
                 [reads = context_.reads, client = context_.client, id = loop_->id]() -> Task<void> {
                   try {
                     (void)co_await reads->loadMessages(id, *client);
                   } catch (const CancelledError&) {
                     // Cancellation must go on up so that the scope can end the task. Other errors
                     // are dropped, since the card works without the messages.
                     throw;
                   } catch (...) {
                   }
                 });
  }
  loadSlots();
  changed.emit();
}

void ItemCardModel::recompute() {
  const std::string before = gone() ? std::string() : loop_->id;
  resolve();
  // After a change of loop, start has already taken in the new loop's outgoing entry, so only an
  // unchanged loop is checked for a new phase.
  if (!gone() && loop_->id == before) outgoingChanged();
  changed.emit();
}

bool ItemCardModel::open() const { return loop_ && ItemRules::isOpen(*loop_); }

Instant ItemCardModel::now() const {
  if (context_.fixedNow) return *context_.fixedNow;
  return context_.clock->wallNow();
}

design::WhenFormatter ItemCardModel::formatter() const {
  if (context_.formatter) return context_.formatter(now());
  // Without a formatter from the context, times are worded in UTC.
  return design::WhenFormatter{now(), design::Calendar("UTC"), true};
}

std::optional<ItemCardModel::Outgoing> ItemCardModel::outgoing() const {
  if (!loop_) return std::nullopt;
  const auto& sends = context_.actions->outgoing.get();
  auto found = sends.find(loop_->id);
  if (found == sends.end()) return std::nullopt;
  // Returns a copy, so callers can go on reading the entry after clearOutgoing has removed the
  // original.
  return found->second;
}

bool ItemCardModel::inFlight() const {
  auto entry = outgoing();
  // Every phase but failed counts, including sent and uncertain, so the shortcuts stay off and the
  // draft out of focus until the entry is cleared.
  return entry && entry->phase != Phase::failed;
}

std::optional<std::string> ItemCardModel::failure() const {
  // The outgoing entry's reason comes before the failure the card noted itself.
  if (auto entry = outgoing(); entry && entry->phase == Phase::failed) return entry->reason;
  return localFailure_;
}

bool ItemCardModel::busy() const { return loop_ && context_.actions->busy->contains(loop_->id); }

std::string ItemCardModel::title() const {
  // A bundle keeps its own title while the card moves from part to part.
  if (bundle_) return bundle_->title;
  return loop_ ? loop_->title : std::string();
}

std::optional<CardPerson> ItemCardModel::person() const {
  if (!loop_) return std::nullopt;
  if (!loop_->chatName && !loop_->personHandle) return std::nullopt;
  // A message from the other side already appears on the stage with its sender, so the header does
  // not name a person as well.
  if (auto message = ItemText::quoted(*loop_); message && !message->mine) return std::nullopt;
  const state::LoopFace face = context_.face(*loop_, reads_);
  CardPerson person;
  person.name = face.who().value_or(face.name);
  person.photo = face.photo;
  return person;
}

CardSubtitle ItemCardModel::subtitle() const {
  CardSubtitle out;
  if (!loop_) return out;
  const auto& row = *loop_;
  const Instant at = now();
  const auto when = formatter();
  out.moment = ItemWhen::row(row, at, when.calendar);
  std::optional<std::string> note = ItemText::ownerNote(row);
  if (!note) {
    auto why = ItemText::whyItMatters(row);
    // A reason that only repeats the title is no use as a note.
    if (why && *why != row.title) note = why;
  }
  if (open()) {
    const bool hasTarget = row.timing.targetAt.has_value() || row.targetAt.has_value();
    const bool snoozed = row.snoozedUntil && nowMilliseconds(at) < *row.snoozedUntil;
    const bool noteSaysDue = note && text::lowercased(*note).find("due") != std::string::npos;
    // The due line needs a target time, no snooze still running, and a note that does not say it
    // already: "Due Friday" as the note suppresses it.
    out.dueLine = hasTarget && !snoozed && !noteSaysDue;
    out.flagged = ItemRules::importance(row) == ItemRules::Importance::high;
    out.numberPlace = context_.numberPlace(row.accountId, reads_);
  }
  // With neither an owner note nor a reason, the status label fills the note, and the context
  // below is worked out against that final text.
  out.note = note ? *note : ItemText::statusLabel(row);
  out.context = ItemText::context(row, out.note);
  out.flagWords = ItemText::importance(row).value_or("Urgent");
  return out;
}

std::vector<CardDetailLine> ItemCardModel::detailLines() const {
  std::vector<CardDetailLine> lines;
  if (!loop_) return lines;
  const auto& row = *loop_;
  if (open() && row.unsure) {
    auto why = ItemText::whyItMatters(row);
    // A reason that itself begins with "not sure" would say the same thing twice.
    if (!why || !text::lowercased(*why).starts_with("not sure")) lines.push_back({"Not sure this one is yours.", "questionmark.circle"});
  }
  const auto when = formatter();
  if (auto back = ItemWhen::backLine(row, when)) lines.push_back({*back, "moon.zzz"});
  if (auto check = ItemWhen::checkBackLine(row, when)) lines.push_back({*check, "arrow.clockwise"});
  if (!open() && row.closure) lines.push_back({row.closure->reason, "checkmark"});
  return lines;
}

std::string ItemCardModel::vornsDraft() const {
  if (!loop_) return {};
  auto yes = ItemRules::yes(*loop_);
  // Only a suggested reply carries words. For other suggestions the draft starts empty.
  if (yes.kind == ItemRules::Yes::Kind::reply && yes.action && yes.action->text) return *yes.action->text;
  return {};
}

bool ItemCardModel::showsDraft() const {
  if (!open()) return false;
  switch (mode_.kind) {
    // In normal mode the draft appears only when the suggested answer is a reply; composing shows
    // it for any open loop.
    case ItemCardMode::Kind::normal: return ItemRules::yes(*loop_).kind == ItemRules::Yes::Kind::reply;
    case ItemCardMode::Kind::composing: return true;
    case ItemCardMode::Kind::pickingSlot:
    case ItemCardMode::Kind::booking: return false;
  }
  return false;
}

std::string ItemCardModel::replyName() const {
  if (!loop_) return "them";
  return ItemText::shortName(*loop_).value_or("them");
}

std::optional<std::string> ItemCardModel::whose() const {
  if (!loop_ || !loop_->replyTo) return std::nullopt;
  return std::string(loop_->replyTo->speaker.rawValue() == "you" ? "your" : "their");
}

bool ItemCardModel::showsUseVornsDraft() const {
  // Offered only for a recovered draft that differs from Vorn's words, and only when there are
  // such words to go back to.
  return recovered_ && !text::trimWhitespace(vornsDraft()).empty() && !state::ItemDraftStart::isVorns(text_, *loop_);
}

std::vector<BundleParts::Line> ItemCardModel::parts() const {
  if (!bundle_) return {};
  return BundleParts::lines(bundle_->parts, *context_.items);
}

// Actions.

ItemCardPlan ItemCardModel::plan() const {
  if (!loop_) return {};
  return ItemCardPlan::make(*loop_, mode_, canAsk());
}

std::string ItemCardModel::title(const ItemCardAction& action) const {
  switch (action.kind) {
    case Kind::accept:
    case Kind::pickTime:
    case Kind::book:
    case Kind::doneLike:
    case Kind::write: return action.label;
    case Kind::send: return failure() ? "Try again" : "Send";
    case Kind::offer: {
      // The label names the same time that perform will offer, as both ask chosenStart.
      auto start = chosenStart();
      if (!start) return "Offer this time";
      return "Offer " + formatter().sentence(*start);
    }
    case Kind::cancelPicking:
    case Kind::cancelBooking: return "Back";
    case Kind::cancelCompose: return "Cancel";
    case Kind::nudge: return "Nudge";
    case Kind::later: return "Later\u2026";
    case Kind::done: return "Done";
    case Kind::notNeeded: return "Not needed";
    case Kind::notMine: return "Not mine";
    case Kind::wrong: return "Vorn got it wrong";
    case Kind::ask: return "Ask Vorn about this";
    case Kind::reopen: return "Reopen";
  }
  return {};
}

bool ItemCardModel::isDisabled(const ItemCardAction& action) const {
  // While an action runs for this loop, every button is off, whatever its own rule below says.
  if (busy()) return true;
  if (action.kind == Kind::book) return preparing_;
  if (action.kind == Kind::offer) return !chosenStart().has_value();
  if (action.kind == Kind::send) return text::trimWhitespace(text_).empty();
  return false;
}

CardButton ItemCardModel::button(const ItemCardAction& action, CardWeight weight) const {
  CardButton out;
  out.action = action;
  out.weight = weight;
  out.title = title(action);
  out.disabled = isDisabled(action);
  out.answersCtrlReturn = action.kind == Kind::send;
  // Back and Reopen can be the leading button but never take the filled look. As primaries they
  // reach the last branch, which still gives them their symbol.
  const bool neverPrimary = action.kind == Kind::cancelBooking || action.kind == Kind::reopen;
  if (weight == CardWeight::primary && !neverPrimary) {
    out.variant = "primary";
    out.meaning = action.kind == Kind::done || action.kind == Kind::doneLike ? "done" : "vorn";
    out.symbol = std::string(action.systemImage());
  } else if (weight == CardWeight::quiet) {
    out.variant = "quiet";
    out.tone = "secondary";
    if (action.kind == Kind::pickTime) out.symbol = "calendar";
    if (action.kind == Kind::doneLike || action.kind == Kind::done) out.symbol = "checkmark";
    if (action.kind == Kind::later) out.symbol = "clock";
  } else {
    out.variant = "quiet";
    out.tone = "primary";
    if (weight == CardWeight::primary) out.symbol = std::string(action.systemImage());
  }
  return out;
}

std::vector<CardButton> ItemCardModel::leadButtons() const {
  const auto leads = plan().buttons;
  if (leads.empty()) return {};
  if (leads.size() == 1) return {button(leads[0], CardWeight::primary)};
  // The plan lists the main action first while the row draws it last: accept and pickTime come out
  // as pickTime secondary, then accept primary.
  return {button(leads[1], CardWeight::secondary), button(leads[0], CardWeight::primary)};
}

std::optional<CardButton> ItemCardModel::quietButton() const {
  auto quiet = plan().quiet();
  if (!quiet) return std::nullopt;
  return button(*quiet, CardWeight::quiet);
}

std::vector<CardButton> ItemCardModel::menuButtons() const {
  std::vector<CardButton> out;
  for (const auto& action : plan().menu()) {
    CardButton entry = button(action, CardWeight::quiet);
    // Replaces the symbol that button chose for the quiet weight, since the menu has its own
    // images.
    entry.symbol = std::string(action.menuImage());
    out.push_back(std::move(entry));
  }
  return out;
}

void ItemCardModel::act(std::function<Task<Result>(actions::ItemActions&)> body,
                        std::function<void(const Result&)> then) {
  // The task is detached, so it survives the card's closing. The weak handle of the present scope_
  // only decides whether the result is still reported.
  spawn(*context_.executor, acting(context_.modelOwner, scope_->weak(), context_.actions, std::move(body), std::move(then)));
}

std::vector<api::CommitmentRow> ItemCardModel::targets() const {
  if (bundle_) return LoopBundle::targets(*loop_, bundle_->parts, *context_.items);
  return {*loop_};
}

std::string ItemCardModel::closingName() const { return bundle_ ? bundle_->title : loop_->title; }

void ItemCardModel::closing(
    std::function<Task<Result>(actions::ItemActions&, std::vector<api::CommitmentRow>, std::string)> action) {
  if (gone()) return;
  // Rows and name are taken before the drafts change, because that write notifies this card and a
  // recompute could move loop_.
  auto rows = targets();
  auto name = closingName();
  auto drafts = context_.book->drafts.get();
  // Keeps the destructor from saving again the draft that is removed here.
  dropped_ = true;
  if (drafts.erase(loop_->id) != 0) context_.book->drafts = std::move(drafts);
  // Started before the card closes; the task begins on the executor's next turn.
  act([action = std::move(action), rows = std::move(rows), name = std::move(name)](actions::ItemActions& actions) {
    return action(actions, rows, name);
  });
  close();  // may destroy this card
}

void ItemCardModel::setMode(ItemCardMode mode) {
  mode_ = mode;
  const bool picking = mode_.kind == ItemCardMode::Kind::pickingSlot;
  // Slots are loaded when picking begins. The flag also changes when picking ends, but loadSlots
  // ignores every other mode.
  if (picking != slotsPicking_) {
    slotsPicking_ = picking;
    if (isShown_) loadSlots();
  }
}

void ItemCardModel::startAccept() {
  // Remembered so that retry repeats the same kind of send.
  lastSend_ = LastSend::accept;
  localFailure_.reset();
  act([row = *loop_](actions::ItemActions& actions) { return actions.acceptTime(row); },
      [this](const Result& result) {
        if (result.kind == Result::Kind::failed && result.error) {
          localFailure_ = result.error->friendlyMessage();
          changed.emit();
        }
      });
}

void ItemCardModel::startOffer(Instant start) {
  lastSend_ = LastSend::offer;
  localFailure_.reset();
  // The row and the time are copied into the closure, so the request does not depend on what the
  // card shows later.
  act([row = *loop_, start](actions::ItemActions& actions) { return actions.offerSlot(row, start); },
      [this](const Result& result) {
        if (result.kind == Result::Kind::failed && result.error) {
          localFailure_ = result.error->friendlyMessage();
          changed.emit();
        }
      });
}

// Cases that only change the card's state break and reach the notification at the end. The others
// return at once: they notify by themselves, leave it to the stores, or may already have destroyed
// the card.
void ItemCardModel::perform(const ItemCardAction& action) {
  if (gone()) return;
  switch (action.kind) {
    case Kind::accept: startAccept(); break;
    case Kind::pickTime: {
      // The plan is read before the mode changes, since the new mode has to record whether
      // accepting was the leading action.
      auto leads = ItemCardPlan::make(*loop_, mode_, canAsk()).buttons;
      setMode(ItemCardMode::pickingSlot(!leads.empty() && leads.front().kind == Kind::accept));
      break;
    }
    case Kind::book: prepareBooking(); return;
    case Kind::doneLike:
    case Kind::done:
      closing([](actions::ItemActions& a, std::vector<api::CommitmentRow> rows, std::string name) {
        return a.done(std::move(rows), std::move(name));
      });
      return;
    case Kind::write:
    case Kind::nudge:
      setMode(ItemCardMode::composing());
      setFocus(CardFocus::draft);
      break;
    case Kind::send: send(); return;
    case Kind::offer: {
      auto start = chosenStart();
      if (!start) return;
      // retry uses this time and not the selection, which may have changed since.
      lastSendOffer_ = *start;
      startOffer(*start);
      break;
    }
    case Kind::cancelPicking: setMode(ItemCardMode::normal()); break;
    case Kind::cancelBooking:
      setMode(ItemCardMode::normal());
      bookingID_.reset();
      bookingFailure_.reset();
      break;
    case Kind::cancelCompose:
      // Saved before the mode changes: once composing has ended the draft may no longer be shown,
      // and saveDraft would skip it.
      saveDraft();
      setMode(ItemCardMode::normal());
      setFocus(CardFocus::card);
      break;
    case Kind::later:
      if (!laterPicker_) makeLaterPicker();
      // Without a picker there is no menu to show: the service's later time at once.
      if (!laterPicker_) {
        later(std::nullopt);
        return;
      }
      choosingLater_ = true;
      break;
    case Kind::notNeeded:
      closing([](actions::ItemActions& a, std::vector<api::CommitmentRow> rows, std::string name) {
        return a.notNeeded(std::move(rows), std::move(name));
      });
      return;
    case Kind::notMine:
      closing([](actions::ItemActions& a, std::vector<api::CommitmentRow> rows, std::string) {
        return a.notMine(std::move(rows));
      });
      return;
    case Kind::wrong:
      closing([](actions::ItemActions& a, std::vector<api::CommitmentRow> rows, std::string) {
        return a.wrong(std::move(rows));
      });
      return;
    case Kind::ask:
      if (!context_.askVorn) return;
      context_.askVorn(state::AskVornRequest{loop_->id, ItemText::askPrompt(*loop_)});
      // Closing may destroy the card, so nothing of it is touched afterwards.
      close();
      return;
    case Kind::reopen:
      act([row = *loop_](actions::ItemActions& actions) { return actions.reopen(row); });
      return;
  }
  changed.emit();
}

void ItemCardModel::report() {
  if (gone() || busy() || !context_.modelOwner.alive()) return;
  context_.navigator->show(state::Layer::report(state::ItemRef::loop(loop_->id)));
}

void ItemCardModel::makeLaterPicker() {
  if (!context_.laterPicker || gone()) return;
  laterPicker_ = context_.laterPicker(loop_->id, guardedChoice());
}

std::function<void(Instant)> ItemCardModel::guardedChoice() {
  // The picker may outlive the loop it was made for; binding to the scope makes a late choice do
  // nothing.
  return scope_->bind([this](Instant at) { later(at); });
}

// No time means the service picks one. Like the other closing actions it covers the open parts of
// a bundle and closes the card.
void ItemCardModel::later(std::optional<Instant> until) {
  closing([until](actions::ItemActions& a, std::vector<api::CommitmentRow> rows, std::string) {
    return a.later(std::move(rows), until);
  });
}

void ItemCardModel::cancelLater() {
  choosingLater_ = false;
  changed.emit();
}

ItemCardModel::KeyResult ItemCardModel::key(std::string_view characters, KeyModifiers modifiers) {
  // Letters typed into a draft must not act on the loop. Shift is not among the refused modifiers,
  // which is why both letter cases are matched below.
  if (gone() || focus_ == CardFocus::draft || mode_.kind == ItemCardMode::Kind::composing || !open() || inFlight() ||
      modifiers.control || modifiers.alt || modifiers.super) {
    return KeyResult::ignored;
  }
  if (characters == "d" || characters == "D") {
    perform(ItemCardAction::of(Kind::done));
    return KeyResult::handled;
  }
  if (characters == "l" || characters == "L") {
    // Unlike the Later button, the key skips the picker and uses the service's time.
    later(std::nullopt);
    return KeyResult::handled;
  }
  return KeyResult::ignored;
}

ItemCardModel::KeyResult ItemCardModel::ctrlReturn() {
  if (!showsActionRow()) return KeyResult::ignored;
  for (const auto& button : leadButtons()) {
    // In practice this finds an enabled Send, the only action that button marks for this shortcut.
    if (!button.answersCtrlReturn || button.disabled) continue;
    perform(button.action);
    return KeyResult::handled;
  }
  return KeyResult::ignored;
}

void ItemCardModel::retry() {
  if (gone() || !lastSend_) return;
  // The failed entry goes first, so its old reason no longer shows while the new attempt runs.
  context_.actions->clearOutgoing(loop_->id);
  switch (*lastSend_) {
    case LastSend::reply: send(); return;
    case LastSend::offer: startOffer(lastSendOffer_); break;
    case LastSend::accept: startAccept(); break;
  }
  changed.emit();
}

std::optional<CardFocus> ItemCardModel::focus() const {
  // The stored focus can still say draft when the field is hidden or a send is under way. The card
  // is reported instead, and the stored wish stays.
  if (focus_ == CardFocus::draft && (inFlight() || !showsDraft())) return CardFocus::card;
  return focus_;
}

bool ItemCardModel::escape() {
  if (focus() != CardFocus::draft) return false;
  setFocus(CardFocus::card);
  // True means the key was used up by leaving the draft; a second Escape gets false, and the
  // caller can act on it.
  return true;
}

void ItemCardModel::close() {
  if (onClose_) {
    // Runs a copy, because the callback may destroy the card and onClose_ with it.
    auto run = onClose_;
    run();
    return;
  }
  if (!context_.modelOwner.alive()) return;
  auto& navigator = *context_.navigator;
  const auto layers = navigator.layers.get();
  // Searched from the top of a copied stack, so the uppermost card for this loop is the one
  // closed.
  for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
    if (it->kind == state::Layer::Kind::itemCard && it->item.kind == state::ItemRef::Kind::loop && it->item.id == id_) {
      navigator.close(*it);
      return;
    }
  }
}

// Reply.

void ItemCardModel::saveDraft() {
  if (gone()) return;
  // Composing is checked separately because showsDraft is false once the loop has closed, and
  // words typed until then should still be kept.
  if (!showsDraft() && mode_.kind != ItemCardMode::Kind::composing) return;
  context_.book->save(loop_->id, text_, quote_, vornsDraft());
}

void ItemCardModel::noteDraftOpen() {
  if (gone() || !context_.modelOwner.alive()) return;
  bool open = focus_ == CardFocus::draft;
  if (!open) {
    // Without focus the draft counts as open only when it has words that are not Vorn's own. An
    // untouched suggestion or a blank field does not.
    open = showsDraft() && !state::ItemDraftStart::isVorns(text_, *loop_) && !text::trimWhitespace(text_).empty();
  }
  context_.navigator->setDraftOpen(open);
}

void ItemCardModel::setText(std::string text) {
  if (gone() || text == text_) return;
  text_ = std::move(text);
  textChanged();
  changed.emit();
}

void ItemCardModel::textChanged() {
  saveDraft();
  auto entry = outgoing();
  // Editing after a failure withdraws the failed entry, as it no longer matches the words. While
  // the text is still the same the entry stays, and with it the failure.
  if (entry && entry->phase == Phase::failed && entry->text != text_) {
    localFailure_.reset();
    context_.actions->clearOutgoing(loop_->id);  // notifies: the card recomputes
  } else if (!entry) {
    localFailure_.reset();
  }
}

void ItemCardModel::setQuote(bool quote) {
  if (gone() || quote == quote_) return;
  quote_ = quote;
  saveDraft();
  changed.emit();
}

void ItemCardModel::setFocus(std::optional<CardFocus> focus) {
  if (focus == focus_) return;
  focus_ = focus;
  noteDraftOpen();
  changed.emit();
}

void ItemCardModel::useVornsDraft() {
  if (gone()) return;
  quote_ = true;
  recovered_ = false;
  const std::string words = vornsDraft();
  if (words != text_) {
    text_ = words;
    textChanged();
  } else {
    // The words are the same, but the quote setting may have changed and has to be saved too.
    saveDraft();
  }
  changed.emit();
}

void ItemCardModel::setShowsSource(bool shows) {
  if (shows == showsSource_) return;
  showsSource_ = shows;
  changed.emit();
}

void ItemCardModel::send() {
  if (gone() || text::trimWhitespace(text_).empty()) return;
  // Saved before anything goes out, so the words survive a failed send or a closed card.
  saveDraft();
  context_.actions->clearOutgoing(loop_->id);
  lastSend_ = LastSend::reply;
  localFailure_.reset();
  // The quote setting counts only when the row has a message to reply to; otherwise true is
  // passed.
  const bool quote = loop_->replyTo ? quote_ : true;
  act([row = *loop_, words = std::string(text::trimWhitespace(text_)), quote](actions::ItemActions& actions) {
        return actions.send(row, words, quote);
      },
      [this](const Result& result) {
        if (result.kind == Result::Kind::failed && result.error) {
          localFailure_ = result.error->friendlyMessage();
          changed.emit();
        }
      });
  changed.emit();
}

void ItemCardModel::outgoingChanged() {
  auto entry = outgoing();
  std::optional<Phase> phase = entry ? std::optional<Phase>(entry->phase) : std::nullopt;
  // Stores notify for many reasons; only a change of phase may touch the text or the saved draft.
  if (phase == lastPhase_) return;
  lastPhase_ = phase;
  if (!phase) return;
  if (*phase == Phase::failed) {
    if (showsDraft() && entry->text != text_) {
      text_ = entry->text;
      saveDraft();  // the words that did not go out; the entry stays
    }
  } else if (*phase == Phase::sent) {
    // The words have gone out, so the saved draft is removed. The text on the card stays.
    auto drafts = context_.book->drafts.get();
    if (drafts.erase(loop_->id) != 0) context_.book->drafts = std::move(drafts);
  }
}

// Slots and booking.

std::optional<Instant> ItemCardModel::chosenStart() const {
  if (slotsPhase_ != SlotsPhase::loaded) return std::nullopt;
  if (chosenSlot_) return fromMilliseconds(*chosenSlot_);
  if (slots_.empty()) return std::nullopt;
  // With nothing picked, the first slot stands as chosen. Before loading, or with an empty list,
  // there is no time to offer.
  return fromMilliseconds(slots_.front().start);
}

std::vector<SlotChipLook> ItemCardModel::chips() const {
  std::vector<SlotChipLook> out;
  if (slotsPhase_ != SlotsPhase::loaded) return out;
  const auto when = formatter();
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    const auto& slot = slots_[i];
    // Follows the same default as chosenStart: with slots at 9 and 10 and no pick, the 9 chip is
    // marked.
    const bool chosen = chosenSlot_ ? *chosenSlot_ == slot.start : i == 0;
    out.push_back({slot.start, when.moment(fromMilliseconds(slot.start)), chosen});
  }
  return out;
}

void ItemCardModel::chooseSlot(std::int64_t start) {
  chosenSlot_ = start;
  changed.emit();
}

void ItemCardModel::loadSlots() {
  if (gone() || mode_.kind != ItemCardMode::Kind::pickingSlot || !context_.reads || !context_.client) return;
  // A list already loaded stays visible while it is refreshed, and a failed refresh leaves it in
  // place.
  if (slotsPhase_ != SlotsPhase::loaded) slotsPhase_ = SlotsPhase::loading;
  scope_->spawn(*context_.executor, [this, reads = context_.reads, client = context_.client, id = loop_->id,
                                    zone = context_.timeZone()]() -> Task<void> {
    std::optional<std::vector<api::LoopSlot>> found;
    try {
      found = co_await reads->loadSlots(id, *client, zone);
    } catch (const CancelledError&) {
      throw;
    } catch (...) {
    }
    // An empty list is still a successful answer and counts as loaded, not failed.
    if (found) {
      slotsPhase_ = SlotsPhase::loaded;
      slots_ = std::move(*found);
    } else if (slotsPhase_ != SlotsPhase::loaded) {
      slotsPhase_ = SlotsPhase::failed;
    }
    changed.emit();
  });
}

void ItemCardModel::retrySlots() {
  slotsPhase_ = SlotsPhase::idle;
  changed.emit();
  // Loading starts in a task of its own, so the idle state is announced before loadSlots moves on
  // to loading.
  scope_->spawn(*context_.executor, [this]() -> Task<void> {
    loadSlots();
    co_return;
  });
}

void ItemCardModel::askToFindTime() {
  if (gone() || !context_.askVorn) return;
  const std::string prompt = "Find a time with " + replyName() + " for: " + loop_->title;
  context_.askVorn(state::AskVornRequest{loop_->id, prompt});
  close();
}

void ItemCardModel::prepareBooking() {
  // The flag turns away a second press while a proposal is being prepared.
  if (gone() || preparing_ || !context_.proposals) return;
  preparing_ = true;
  bookingFailure_.reset();
  changed.emit();
  // Outside the card: the book's preparation goes on; its outcome reaches a card still shown.
  spawn(*context_.executor, [](WeakOwner model, WeakOwner card, ItemCardModel* self, state::ProposalBook* book,
                               std::string loopID) -> Task<void> {
    if (!model.alive()) co_return;
    std::optional<std::string> prepared;
    std::optional<std::string> failed;
    try {
      auto proposal = co_await book->prepareBooking(loopID);
      prepared = proposal.id;
    } catch (const CancelledError&) {
      throw;
    } catch (...) {
      failed = state::ProposalRules::copy(client::VornClientError::from(std::current_exception()));
    }
    // self may dangle after the await, so it is used only below this check.
    if (!card.alive()) co_return;
    if (prepared) {
      self->bookingID_ = prepared;
      self->setMode(ItemCardMode::booking());
    } else {
      self->bookingFailure_ = failed;
    }
    self->preparing_ = false;
    self->changed.emit();
  }(context_.modelOwner, scope_->weak(), this, context_.proposals, loop_->id));
}

std::optional<std::string> ItemCardModel::bookingCard() const {
  if (mode_.kind != ItemCardMode::Kind::booking || !bookingID_ || !context_.proposals) return std::nullopt;
  // A proposal can be replaced by a successor. bookingID_ keeps the id it was given, and the
  // newest one is looked up on each call.
  auto id = context_.proposals->newestID(*bookingID_);
  if (!context_.proposals->card(id)) return std::nullopt;
  return id;
}

CardBookingLine ItemCardModel::bookingLine() const {
  // Preparation under way comes before an earlier failure.
  if (preparing_) return {CardBookingLine::Kind::preparing, "Vorn is preparing the meeting\u2026"};
  if (bookingFailure_) return {CardBookingLine::Kind::failed, *bookingFailure_};
  return {};
}

// Conversation and status.

std::optional<QuotedMessage> ItemCardModel::quoted() const {
  if (!loop_) return std::nullopt;
  return ItemText::quoted(*loop_);
}

bool ItemCardModel::isWhatsApp() const { return loop_ && (quoted().has_value() || loop_->source == "whatsapp"); }

bool ItemCardModel::replying() const {
  // A reply on its way keeps the reply area, even in a mode that shows no draft.
  if (inFlight()) return true;
  return showsDraft();
}

bool ItemCardModel::showsStage() const { return loop_ && (quoted().has_value() || isWhatsApp() || replying()); }

std::optional<design::StageMessage> ItemCardModel::staged() const {
  auto message = quoted();
  if (!message) return std::nullopt;
  const auto& row = *loop_;
  const MentionPeople people = mentionPeople();
  design::StageMessage out;
  out.text = message->text;
  out.time = message->at;
  out.mentions = ItemText::mentionFaces(message->mentions, people);
  // The owner's own message takes name and photo from the owner and returns early, without sender
  // or group details.
  if (message->mine) {
    out.mine = true;
    out.name = "You";
    out.faceName = people.ownerName.empty() ? std::string("You") : people.ownerName;
    out.photo = people.ownerPhoto;
    return out;
  }
  context_.followFaces(reads_);
  auto face = context_.senderFace(message->senderHandle, message->sender);
  // When the sender has no face of their own, the loop's face stands in.
  const state::LoopFace shown = face ? *face : context_.face(row, reads_);
  out.name = shown.name;
  out.photo = shown.photo;
  if (ItemText::isGroupThread(row)) {
    out.group = ItemText::groupName(row);
    out.inGroup = true;
    out.groupPhoto = context_.photo(row.threadId);
  }
  return out;
}

MentionPeople ItemCardModel::mentionPeople() const {
  MentionPeople people;
  people.ownerName = context_.ownerName(reads_);
  if (loop_) people.ownerPhoto = context_.ownerPhoto(loop_->accountId, reads_);
  // The function is copied instead of capturing this, so the returned value can be used after the
  // card has gone.
  auto photo = context_.photo;
  people.photo = [photo](const std::optional<std::string>& handle, const std::optional<std::string>&) {
    return photo(handle);
  };
  return people;
}

ItemCardModel::HistoryChatLook ItemCardModel::historyChat() const {
  HistoryChatLook chat;
  if (!loop_) return chat;
  if (ItemText::isGroupThread(*loop_)) {
    chat.name = ItemText::groupName(*loop_);
    context_.followFaces(reads_);
    chat.photo = context_.photo(loop_->threadId);
    chat.isGroup = true;
    return chat;
  }
  const state::LoopFace face = context_.face(*loop_, reads_);
  if (!face.name.empty()) chat.name = face.name;
  chat.photo = face.photo;
  return chat;
}

std::optional<std::string> ItemCardModel::faceContact() const {
  auto message = quoted();
  if (!message || message->mine) return std::nullopt;
  context_.followFaces(reads_);
  auto face = context_.senderFace(message->senderHandle, message->sender);
  // The same choice of face as in staged, so a click opens the profile of the person drawn there.
  const state::LoopFace shown = face ? *face : context_.face(*loop_, reads_);
  return shown.contactID;
}

void ItemCardModel::openFace() {
  if (auto contact = faceContact()) context_.openProfile(*contact);
}

CardStatusLine ItemCardModel::status() const {
  CardStatusLine out;
  auto entry = outgoing();
  if (entry && entry->phase != Phase::failed) {
    // An uncertain send gets its own words, because trying again could send the message twice.
    if (entry->phase == Phase::uncertain) {
      out.kind = CardStatusLine::Kind::uncertain;
      out.text = "Vorn couldn't confirm it went. Check WhatsApp before trying again.";
      return out;
    }
    out.kind = CardStatusLine::Kind::sent;
    out.sent = SentOnWhatsApp::state(*entry);
    if (out.sent) out.text = std::string(SentOnWhatsApp::spoken(*out.sent));
    return out;
  }
  if (!failure()) return out;
  out.kind = CardStatusLine::Kind::failed;
  const bool draft = showsDraft();
  out.text = draft ? "Couldn't send. Your draft is saved." : "Couldn't send.";
  // With the draft on show, Send itself reads "Try again", so a separate retry is offered only
  // without it.
  out.tryAgain = !draft && canRetry();
  return out;
}

void ItemCardModel::tick(const std::string& partID) {
  if (!bundle_) return;
  auto row = context_.items->item(partID);
  if (!row) return;
  // The parts are copied for the callback, which runs after the await and should not depend on the
  // card's bundle.
  auto parts = bundle_->parts;
  auto* items = context_.items;
  auto onEmptied = scope_->bind([this] { close(); });
  act([row = *row](actions::ItemActions& actions) { return actions.done({row}, row.title); },
      [parts, items, onEmptied](const Result& result) mutable {
        // Ticking the last open part closes the card. A result other than done, or a part still
        // open, leaves it in place.
        if (result.kind == Result::Kind::done && items->openParts(parts).empty()) onEmptied();
      });
}

SlotChipColours slotChipColours(bool chosen, bool hovered) {
  // A chosen chip looks the same with or without the pointer over it.
  if (chosen) return {design::VornColor::violet, design::Rgba::white(1), true};
  return {design::Rgba::white(hovered ? 0.14 : 0.10), design::VornColor::primary, false};
}

}  // namespace vorn::surfaces::items
