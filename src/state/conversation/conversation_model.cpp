/*
 * Ties the chat store to the item, reminder, calendar and desk stores through three callbacks: a
 * chat change reloads those stores, a finished answer gets its proposals attached, and a loaded
 * history starts the restore of open proposals. Two static functions, turnItems and restored,
 * decide from their arguments alone what to show or restore, while the members calling them supply
 * store state and apply the result. The state of reminder cards sits in one map keyed by reminder
 * id, separate from the picker models. Callbacks and asynchronous passes go through guard_, so
 * they depend on the model still being alive.
 */
#include "state/conversation/conversation_model.h"

#include <algorithm>
#include <array>
#include <exception>
#include <string_view>

#include "api/epoch_milliseconds.h"
#include "api/wire/path_segment.h"
#include "state/items/item_rules.h"

namespace vorn::state {

using client::VornClientError;

namespace {

constexpr std::array<std::string_view, 7> kRestorable = {"proposed", "review",  "conflict", "failed",
                                                         "confirmed", "running", "uncertain"};
// Both limits are milliseconds around a turn's askedAt: a chat proposal belongs to a turn when
// created from 5 seconds before it to 10 minutes after it, ends included.
constexpr std::int64_t kBeforeAsked = 5'000;
constexpr std::int64_t kAfterAsked = 600'000;
constexpr std::string_view kLoopRef = "loop:";

bool restorable(const std::string& status) {
  return std::find(kRestorable.begin(), kRestorable.end(), status) != kRestorable.end();
}

// False for a missing key as well as for a value of another type.
bool holdsObject(const std::map<std::string, api::JSONValue>& payload, const std::string& key) {
  auto found = payload.find(key);
  return found != payload.end() && found->second.isObject();
}

bool holdsString(const std::map<std::string, api::JSONValue>& payload, const std::string& key,
                 std::string_view value) {
  auto found = payload.find(key);
  if (found == payload.end()) return false;
  const std::string* text = found->second.asString();
  return text && *text == value;
}

}  // namespace

ConversationModel::ConversationModel(Parts parts)
    : chat(parts.chat),
      items(parts.items),
      reminders(parts.reminders),
      calendar(parts.calendar),
      desk(parts.desk),
      navigator(parts.navigator),
      client(parts.client),
      clock(parts.clock),
      proposals(parts.proposals),
      pictures(parts.pictures),
      executor_(parts.executor),
      laterMenu_(std::move(parts.laterMenu)) {
  onOpenItem = guard_.bind([this](const api::CommitmentRow& row) {
    navigator.show(Layer::itemCard(ItemRef::loop(row.id), CardIntent::view));
  });
  // The callbacks must be in place before the load starts, or a history that arrives at once would
  // find no restore hooked up.
  wire();
  chat.loadIfNeeded();
}

// The chat store is held by reference and keeps the bound callbacks after this model is gone, so
// the guard is released before any member is destroyed.
ConversationModel::~ConversationModel() { guard_.reset(); }

void ConversationModel::wire() {
  chat.onChanged = guard_.bind([this] { storesMayHaveChanged(); });
  chat.onHistoryLoaded = guard_.bind([this] { guard_.spawn(executor_, restorePass()); });
  chat.onAnswered = guard_.bind([this](const ChatStore::Turn& turn) { guard_.spawn(executor_, attachMade(turn)); });
}

void ConversationModel::storesMayHaveChanged() {
  items.reloader().kick();
  reminders.reloader().kick();
  calendar.resync();
  desk.reloader().kick();
}

// Takes the turn by value because the coroutine outlives the callback whose reference it came
// from.
Task<void> ConversationModel::attachMade(ChatStore::Turn turn) {
  std::vector<api::AssistantProposal> made = co_await proposals.proposalsMade(turn);
  for (const auto& proposal : made) chat.attach(proposal.id, turn.id);
}

// True when there are turns to return to and no conversation layer is anywhere in the stack, not
// just on top.
bool ConversationModel::canGoBack() const {
  if (chat.turns->empty()) return false;
  const auto& layers = navigator.layers.get();
  return std::none_of(layers.begin(), layers.end(),
                      [](const Layer& layer) { return layer.kind == Layer::Kind::conversation; });
}

ChatStore::AskOutcome ConversationModel::ask(std::string_view question, std::optional<std::string> loopID,
                                             std::optional<std::string> person) {
  auto outcome = chat.ask(question, std::move(loopID), std::move(person), std::nullopt);
  // A refused question (empty, or asked during an answer) leaves scroll position and layers as
  // they were.
  if (outcome != ChatStore::AskOutcome::asked) return outcome;
  scroll = ConversationScroll{};
  chat.loadIfNeeded();
  startAtLatest();
  navigator.show(Layer::conversation());
  return outcome;
}

void ConversationModel::startAtLatest() {
  scroll.modify([](ConversationScroll& s) { s = ConversationScroll{}; });
  shownTurnCount = shownTurnsAtLatest;
}

std::vector<ConversationModel::ShownItem> ConversationModel::itemsFor(const ChatStore::Turn& turn) const {
  if (!turn.response) return {};
  auto live = [this](const std::string& id) { return items.item(id); };
  return turnItems(turn.response->loops, turn.response->cites, live,
                   items.phase->kind == LoadPhase::Kind::loaded);
}

std::vector<ConversationModel::ShownItem> ConversationModel::turnItems(const std::vector<api::CommitmentRow>& carried,
                                                                       const std::vector<client::ChatCite>& cites,
                                                                       const LiveRow& live, bool loaded) {
  std::vector<ShownItem> shown;
  for (const auto& row : carried) {
    // A live copy settles the matter: if it is closed or terminal the loop is left out, with no
    // fallback to the carried row. A row without a live copy appears only until the store has
    // loaded.
    if (auto current = live(row.id)) {
      if (current->status == "open" && !ItemRules::isTerminal(current->lifecycleState)) {
        shown.push_back({std::move(*current), true});
      }
    } else if (!loaded) {
      ShownItem stale{row, false};
      // The carried row may be out of date, so it is shown without actions that could act on an
      // old state.
      stale.loop.allowedActions.clear();
      shown.push_back(std::move(stale));
    }
  }
  auto isShown = [&](const std::string& id) {
    return std::any_of(shown.begin(), shown.end(), [&](const ShownItem& item) { return item.loop.id == id; });
  };
  for (const auto& cite : cites) {
    // The kind decides, and the length check keeps substr in range: "loop:42" gives "42". Unlike
    // returned loops, cited ones need a live copy but are not tested for being open.
    if (cite.kind != "loop" || cite.ref.size() < kLoopRef.size()) continue;
    std::string id = cite.ref.substr(kLoopRef.size());
    if (isShown(id)) continue;
    if (auto current = live(id)) shown.push_back({std::move(*current), true});
  }
  return shown;
}

ConversationModel::ReminderCard ConversationModel::stored(const std::string& reminderID) const {
  auto found = reminderCards->find(reminderID);
  return found == reminderCards->end() ? ReminderCard{} : found->second;
}

void ConversationModel::store(const std::string& reminderID, ReminderCard card) {
  auto cards = reminderCards.get();
  cards[reminderID] = std::move(card);
  reminderCards = std::move(cards);
}

void ConversationModel::setLaterMenu(const std::string& reminderID, std::shared_ptr<LaterMenuModel> menu) {
  if (menu) {
    laterMenus_[reminderID] = std::move(menu);
  } else {
    laterMenus_.erase(reminderID);
  }
  laterMenusChanged.emit();
}

ConversationModel::ReminderCard ConversationModel::reminderCard(const api::ReminderItem& reminder) const {
  ReminderCard card = stored(reminder.id);
  // The moved mark holds only while the reminder still fires at the time that was set. With
  // movedTo 1000 and fireAt 2000 the returned copy has no mark; the stored card is not changed.
  if (!(card.movedTo && reminder.fireAt && *card.movedTo == *reminder.fireAt)) card.movedTo.reset();
  return card;
}

void ConversationModel::toggleChangeTime(const api::ReminderItem& reminder) {
  ReminderCard card = stored(reminder.id);
  bool wasOpen = card.picking;
  card.picking = !wasOpen;
  card.error.reset();
  store(reminder.id, card);
  if (wasOpen) {
    setLaterMenu(reminder.id, nullptr);
    return;
  }
  // Puts the reminder in the store if it is absent, since moved() later looks up the new time
  // there by id.
  if (!reminders.reminder(reminder.id)) reminders.place(reminder);
  std::string id = reminder.id;
  auto finished = guard_.bind([this, id] { moved(id); });
  std::shared_ptr<LaterMenuModel> menu = laterMenu_ ? laterMenu_(id, std::move(finished)) : nullptr;
  // An empty model stands in when there is no maker or it returns null, so an open card still has
  // an entry in laterMenus_.
  if (!menu) menu = std::make_shared<LaterMenuModel>();
  setLaterMenu(id, std::move(menu));
  if (reminders.presets->empty()) reminders.reloader().kick();
}

void ConversationModel::moved(const std::string& reminderID) {
  ReminderCard card = stored(reminderID);
  card.picking = false;
  auto now = reminders.reminder(reminderID);
  card.movedTo = now ? now->fireAt : std::nullopt;
  store(reminderID, card);
  setLaterMenu(reminderID, nullptr);
}

Task<void> ConversationModel::undoReminder(api::ReminderItem reminder) {
  return guard_.guarded(undoPass(std::move(reminder)));
}

Task<void> ConversationModel::undoPass(api::ReminderItem reminder) {
  const std::string id = reminder.id;
  ReminderCard card = stored(id);
  // A second call while the first is waiting, or after it succeeded, sends nothing. A failure
  // clears busy, so the user can try again.
  if (card.busy || card.undone) co_return;
  card.busy = true;
  card.undone = false;
  store(id, card);

  std::exception_ptr failure;
  if (auto segment = api::encodePathSegment(id)) {
    try {
      co_await client.post("/reminders/" + *segment + "/not-needed", api::NotNeededBody{true});
    } catch (...) {
      failure = std::current_exception();
    }
  } else {
    // An id that cannot be encoded sends no request and takes the same error path as a failed
    // call.
    failure = std::make_exception_ptr(VornClientError::invalidResponse());
  }

  // Read again because the card can change during the wait, for example when its picker is
  // toggled; storing the earlier copy would lose that.
  card = stored(id);
  if (failure) {
    card.busy = false;
    card.undone = false;
    card.error = proposals.copy(VornClientError::from(failure));
    store(id, card);
    co_return;
  }
  setLaterMenu(id, nullptr);
  reminders.drop(id);
  reminders.reloader().kick();
  card.picking = false;
  card.busy = false;
  card.undone = true;
  store(id, card);
}

Task<void> ConversationModel::restoreProposals() { return guard_.guarded(restorePass()); }

Task<void> ConversationModel::restorePass() {
  if (restoredProposals_) co_return;
  std::optional<client::AssistantResponse> fresh = co_await desk.freshAssistant();
  if (!fresh) co_return;
  // Set only once the desk has answered, so a pass that got nothing leaves the next loaded history
  // free to try again.
  restoredProposals_ = true;

  std::set<std::string> shown;
  for (const auto& turn : chat.turns.get()) {
    for (const auto& id : turn.proposalIDs) {
      shown.insert(id);
      // Both ids count as shown: if a turn lists p1 and p2 has replaced it, p2 is not restored a
      // second time.
      shown.insert(proposals.newestID(id));
    }
  }
  std::vector<Restored> results = restored(fresh->proposals, chat.turns.get(), shown, clock.wallNow());
  for (const auto& result : results) {
    // The book gets the proposal before a turn refers to its id.
    proposals.adopt(result.proposal);
    if (result.kind == Restored::Kind::under) {
      chat.attach(result.proposal.id, result.turnID);
    } else {
      chat.addLocal(result.proposal.title, result.proposal.id,
                    clampedTimeFromEpochMilliseconds(result.proposal.createdAt));
    }
  }
}

std::vector<ConversationModel::Restored> ConversationModel::restored(
    const std::vector<api::AssistantProposal>& list, const std::vector<ChatStore::Turn>& turns,
    const std::set<std::string>& shown, Instant now) {
  const std::int64_t nowMs = epochMilliseconds(now);
  std::vector<Restored> results;
  for (const auto& p : list) {
    if (!restorable(p.status)) continue;
    if (p.muted && *p.muted != 0) continue;
    if (shown.contains(p.id)) continue;
    // Expiry matters only for "proposed", and a proposal expiring exactly now is out. One that
    // carries an agreed_meeting object is kept even when expired.
    if (p.status == "proposed" && p.expiresAt <= nowMs && !holdsObject(p.payload, "agreed_meeting")) continue;
    const std::int64_t created = p.createdAt;
    if (p.threadId == "chat") {
      // Walks from the newest turn back, which relies on turns being in time order. The first
      // non-local turn asked no later than 5 seconds after the creation decides alone. Asked at
      // 1,000,000: created at 996,000 goes under it; created at 1,700,000 is 700,000 later, over
      // the limit, and is dropped, as earlier turns would be further away still.
      for (auto turn = turns.rbegin(); turn != turns.rend(); ++turn) {
        if (turn->source.kind == ChatStore::Source::Kind::local) continue;
        const std::int64_t asked = epochMilliseconds(turn->askedAt);
        if (asked - kBeforeAsked > created) continue;
        if (created - asked <= kAfterAsked) results.push_back({Restored::Kind::under, turn->id, p});
        break;
      }
    } else if (p.threadId == "calendar-controls") {
      // From this thread only a "create" without a loop gets a turn of its own; proposals of other
      // threads are not restored.
      if (holdsString(p.payload, "operation", "create") && !p.loopId) {
        results.push_back({Restored::Kind::ownTurn, {}, p});
      }
    }
  }
  return results;
}

}  // namespace vorn::state
