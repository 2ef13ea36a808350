// State, modes and keys.
#include "state/ask/ask_model.h"

#include <algorithm>

#include "state/root/native_vorn.h"
#include "text/text.h"

namespace vorn::state {

namespace {

// Drops the value and passes on only that something changed. The signal is captured by reference,
// so the connection must not outlive it.
template <class T>
Connection forward(Observable<T>& field, Signal<>& changed) {
  return field.observe([&changed](const T&) { changed.emit(); });
}

}  // namespace

AskModel::AskModel(AskConversation& conversation, ContactsStore& contacts, ToastQueue& toasts,
                   client::APIClient& client, VornClock& clock, Executor& executor)
    : conversation_(conversation),
      contacts_(contacts),
      toasts_(toasts),
      client_(client),
      clock_(clock),
      executor_(executor) {
  forwards_.push_back(forward(text, changed));
  forwards_.push_back(forward(mode, changed));
  forwards_.push_back(forward(person, changed));
  forwards_.push_back(forward(fromChoice, changed));
  forwards_.push_back(forward(resolved, changed));
  forwards_.push_back(forward(find, changed));
  forwards_.push_back(forward(selection, changed));
  forwards_.push_back(forward(notice, changed));
  forwards_.push_back(forward(working, changed));
  forwards_.push_back(forward(focusRequest, changed));
  forwards_.push_back(forward(peopleDismissed, changed));
  // The people lists are matched against the contacts as they are now: the contacts arriving
  // or changing after a name was typed change what the lists show.
  forwards_.push_back(forward(contacts_.contacts, changed));
  forwards_.push_back(forward(contacts_.saved, changed));
  onOpenPerson = [this](const Entry&) { conversation_.navigator().show(Layer::contacts()); };
  // Both openers are defaults that the owner may replace after construction.
  onOpenItem = [this](const std::string& id) {
    conversation_.navigator().show(Layer::itemCard(ItemRef::loop(id), CardIntent::view));
  };
  // Bound through the guard because the conversation is a separate object that keeps this
  // callback.
  conversation_.setEditRequest(guard_.bind([this](const std::string& request) { edit(request); }));
}

AskModel::AskModel(NativeVorn& vorn, AskConversation& conversation, ContactsStore& contacts,
                   ToastQueue& toasts, AccountsStore* accountsStore)
    : AskModel(conversation, contacts, toasts, vorn.client, vorn.clock, vorn.executor()) {
  accounts = accountsStore;
  // Looks up vorn.accounts at each call, so a store that appears after construction is still used.
  // Without a store or a name, the id itself is shown.
  numberName = [&vorn](const std::string& id) {
    std::optional<std::string> name = vorn.accounts ? vorn.accounts->numberName(id) : std::nullopt;
    return name.value_or(id);
  };
}

// Reset in the body, before any member is destroyed, so work tied to the guard is released while
// the fields still exist.
AskModel::~AskModel() { guard_.reset(); }

std::vector<AskModel::Entry> AskModel::contactLists() const {
  std::vector<Entry> lists = contacts_.contacts.get();
  const auto& saved = contacts_.saved.get();
  lists.insert(lists.end(), saved.begin(), saved.end());
  return lists;
}

bool AskModel::anyAnswering() const {
  const auto& turns = conversation_.turns();
  return std::any_of(turns.begin(), turns.end(), [](const ChatStore::Turn& t) { return t.isAnswering; });
}

void AskModel::update(std::string_view newText) {
  std::string cutText = ask::cut(newText);
  // Compared after cutting, so typing past the limit changes nothing and starts no lookup.
  if (cutText == *text) return;
  text = cutText;
  notice = std::nullopt;
  // A slash command counts only while no chip is set. "/person Ana" sets person mode and leaves
  // "Ana" as the text; choose then does the follow-up work, hence the return.
  if (!mode.get()) {
    if (auto chip = ask::slashChip(cutText)) {
      text = chip->second;
      choose(chip->first);
      return;
    }
  }
  selection = 0;
  textChanged();
}

void AskModel::textChanged() {
  // Raised before anything is scheduled, so new lookups carry the new number and those already
  // running see that they are stale.
  ++generation_;
  recalled_.reset();
  peopleDismissed = false;
  messageID_.reset();
  if (mode.get() == ChipMode(ChipMode::Case::find)) scheduleFind();
  if (mode.get() == ChipMode(ChipMode::Case::message) && !person.get()) scheduleResolve();
}

void AskModel::choose(std::optional<ChipMode> wanted) {
  std::optional<ChipMode> next = wanted;
  // Choosing the active chip again turns it off.
  if (!wanted || (mode.get() && *mode.get() == *wanted)) next.reset();
  mode = next;
  person = std::nullopt;
  peopleDismissed = false;
  find = Find::idle();
  selection = 0;
  notice = std::nullopt;
  if (findTask_) findTask_->cancel();
  ++generation_;
  if (next) {
    if (contacts_.phase->kind == LoadPhase::Kind::idle) {
      // The store is a parameter, not a capture: a coroutine's parameters live in its frame, while
      // captures die with the temporary lambda.
      guard_.spawn(executor_, [](ContactsStore& store) -> Task<void> { co_await store.reloader().run(); }(contacts_));
    }
    // Find results are built from the contacts alone, so that mode does not need the saved list.
    if (*next != ChipMode(ChipMode::Case::find) && contacts_.saved->empty()) {
      guard_.spawn(executor_, [](ContactsStore& store) -> Task<void> { co_await store.loadSaved(); }(contacts_));
    }
  }
  // The text survives a change of chip, so this starts the lookup for words typed before the chip
  // was chosen.
  textChanged();
}

// Returns true when the key was used here; false leaves it to the caller, as with Enter while
// shift is held or an input method is composing.
bool AskModel::handle(const Key& key) {
  using Kind = Key::Kind;
  switch (key.kind) {
    case Kind::enter:
      if (key.shift || key.composing) return false;
      guard_.spawn(executor_, submitPass());
      return true;
    case Kind::tab:
      cycle(key.backward);
      return true;
    case Kind::backspaceOnEmpty:
      // Each press undoes one layer: first the recipient, then the chip.
      if (person.get()) {
        person = std::nullopt;
        return true;
      }
      if (mode.get()) {
        choose(std::nullopt);
        return true;
      }
      return false;
    case Kind::up:
    case Kind::down:
      // A visible list takes the arrows; without one they walk through earlier questions.
      if (listCount() >= 1) {
        moveSelection(key.kind == Kind::up ? -1 : 1);
        return true;
      }
      return recall(key.kind == Kind::up);
    case Kind::escape:
      return false;
  }
  return false;
}

void AskModel::moveSelection(int step) {
  // The inner max keeps the upper bound at 0 for an empty list, since clamp needs a low bound no
  // greater than the high one.
  selection = std::clamp(*selection + step, 0, std::max(0, listCount() - 1));
}

void AskModel::cycle(bool backward) {
  std::vector<std::optional<ChipMode>> order = {std::nullopt};
  for (ChipMode keyed : ChipMode::keyed()) order.emplace_back(keyed);
  std::size_t position = 0;
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (order[i] == mode.get()) position = i;
  }
  // Stepping back is written as size - 1 forward steps, which avoids going below zero in an
  // unsigned value. With four entries, back from position 0 gives (0 + 3) % 4 = 3.
  std::size_t step = backward ? order.size() - 1 : 1;
  choose(order[(position + step) % order.size()]);
}

// Lists the newest question first and skips local turns. Only neighbouring repeats are merged: a,
// b, b, a gives a, b, a.
std::vector<std::string> AskModel::askedBefore() const {
  std::vector<std::string> out;
  const auto& turns = conversation_.turns();
  for (auto turn = turns.rbegin(); turn != turns.rend(); ++turn) {
    if (turn->source.kind == ChatStore::Source::Kind::local) continue;
    std::string question = ask::trimmed(turn->question);
    if (question.empty()) continue;
    if (!out.empty() && out.back() == question) continue;
    out.push_back(std::move(question));
  }
  return out;
}

bool AskModel::recall(bool back) {
  if (mode.get() || person.get()) return false;
  const auto list = askedBefore();
  // Recalling lasts only while the field still shows the recalled question unchanged; an edit or a
  // shifted history ends it.
  const bool recalling = recalled_ && *recalled_ < list.size() && list[*recalled_] == *text;
  if (back) {
    // Text the user typed is not overwritten; going back starts from an empty field only.
    if (!recalling && !text->empty()) return false;
    std::size_t next = recalling ? *recalled_ + 1 : 0;
    // At the oldest question the key is still consumed and the text stays. With no history at all
    // it returns false.
    if (next >= list.size()) return recalling;
    bringBack(list[next], next);
    return true;
  }
  if (!recalling) return false;
  if (*recalled_ > 0) {
    std::size_t previous = *recalled_ - 1;
    bringBack(list[previous], previous);
  } else {
    // Going forward from the newest question, index 0, empties the field and ends the recall.
    bringBack("", std::nullopt);
  }
  return true;
}

void AskModel::bringBack(std::string question, std::optional<std::size_t> index) {
  text = std::move(question);
  notice = std::nullopt;
  selection = 0;
  textChanged();
  // Set last, because textChanged clears it.
  recalled_ = index;
}

void AskModel::edit(std::string_view request) {
  std::string current = ask::trimmed(*text);
  choose(std::nullopt);
  // Unsent text is kept above the request with a blank line between: "a" and "b" become "a\n\nb".
  // A request equal to the current text is not doubled.
  std::string next = !current.empty() && current != request ? current + "\n\n" + std::string(request)
                                                            : std::string(request);
  text = ask::cut(next);
  // A counter rather than a flag, so repeated requests each give a new value without anyone
  // resetting it.
  focusRequest = *focusRequest + 1;
}

void AskModel::typeElsewhere(std::string_view typed) {
  update(*text + std::string(typed));
  focusRequest = *focusRequest + 1;
}

void AskModel::fieldFocusChanged(bool focused) {
  fieldHasFocus_ = focused;
  auto& navigator = conversation_.navigator();
  // Written only when it differs. Losing focus does not touch the navigator, so whatever takes the
  // focus has to set it.
  if (focused && navigator.focus.get() != Focus::askBar()) navigator.focus = Focus::askBar();
}

bool AskModel::showsList() const {
  if (!mode.get()) return false;
  switch (mode.get()->value()) {
    case ChipMode::Case::message: return !people().empty();
    case ChipMode::Case::person: return !briefPeople().empty();
    case ChipMode::Case::find: return find->kind == Find::Kind::found && !find->results.empty();
  }
  return false;
}

int AskModel::listCount() const {
  if (!mode.get()) return 0;
  switch (mode.get()->value()) {
    case ChipMode::Case::message: return static_cast<int>(people().size());
    case ChipMode::Case::person: return static_cast<int>(briefPeople().size());
    case ChipMode::Case::find:
      return find->kind == Find::Kind::found ? static_cast<int>(find->results.size()) : 0;
  }
  return 0;
}

bool AskModel::dismissList() {
  if (!showsList()) return false;
  if (mode.get() == ChipMode(ChipMode::Case::find)) {
    // Cancelling and raising the generation stop a search in flight from bringing the list back.
    // The people lists are hidden by a flag instead, which the next text change clears.
    if (findTask_) findTask_->cancel();
    ++generation_;
    find = Find::idle();
  } else {
    peopleDismissed = true;
  }
  selection = 0;
  return true;
}

void AskModel::reset() {
  // Assigned directly rather than through update, so clearing the bar schedules no lookup.
  text = std::string();
  mode = std::nullopt;
  person = std::nullopt;
  pickedAs_.reset();
  resolved.modify([](std::optional<Resolved>& r) { r.reset(); });
  if (resolveTask_) resolveTask_->cancel();
  fromChoice = std::nullopt;
  messageID_.reset();
  recalled_.reset();
  find = Find::idle();
  selection = 0;
  // Makes passes still in flight stale; a running find ends at its next generation check.
  ++generation_;
}

std::string AskModel::placeholder() const {
  if (mode.get()) {
    switch (mode.get()->value()) {
      case ChipMode::Case::find: return "A number, an address, a person\u2026";
      case ChipMode::Case::person: return "Who is the brief about?";
      case ChipMode::Case::message:
        if (!person.get()) return "Who?";
        return "Message " + ask::firstName(person.get()->displayName);
    }
  }
  const auto& layers = conversation_.navigator().layers.get();
  // The follow-up wording needs both an open conversation layer and at least one turn.
  const bool open = std::any_of(layers.begin(), layers.end(),
                                [](const Layer& layer) { return layer.kind == Layer::Kind::conversation; });
  if (open && !conversation_.turns().empty()) return "Ask a follow up, or tell Vorn what to do";
  return "Ask Vorn anything";
}

bool AskModel::canSend() const {
  if (mode.get() == ChipMode(ChipMode::Case::find)) return false;
  if (*working) return false;
  if (ask::trimmed(*text).empty()) return false;
  // A direct message does not go through the conversation, so it may be sent while an answer is
  // still coming in; the remaining modes wait for that answer.
  if (mode.get() == ChipMode(ChipMode::Case::message)) return true;
  return !anyAnswering();
}

}  // namespace vorn::state
