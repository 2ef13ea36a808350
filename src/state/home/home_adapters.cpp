/*
 * Connects the home's ask bar and conversation interfaces to the real models. Calls from the home
 * go down to the models with enums translated by case, and callbacks from the models come back up
 * through lambdas to the functions the home has set. Both adapters hold the same RootConversation
 * by shared pointer, so it lives as long as either of them.
 */
#include "state/home/home_adapters.h"

#include <utility>
#include <vector>

namespace vorn::state {

ModelConversation::ModelConversation(std::shared_ptr<RootConversation> root) : root_(std::move(root)) {
  ConversationModel& m = model();
  // The lambdas capture this and look up the home's function at each call, so the home may set or
  // replace it after construction. While it is unset, the model gets an empty result instead of a
  // call on an empty std::function, which would throw.
  m.onOpenMeeting = [this](const std::string& eventID) {
    if (onOpenMeeting) onOpenMeeting(eventID);
  };
  m.facePhoto = [this](const std::optional<std::string>& handle, const std::optional<std::string>& name) {
    return facePhoto ? facePhoto(handle, name) : std::nullopt;
  };
  m.ownerFace = [this] {
    return ownerFace ? ownerFace() : std::pair<std::string, std::optional<std::string>>();
  };
  m.loopFace = [this](const api::CommitmentRow& row) { return loopFace ? loopFace(row) : std::nullopt; };
  m.sendingNumbers = [this] {
    std::vector<SendingNumber> numbers;
    if (!sendingNumbers) return numbers;
    // Converts DraftNumber to the model's SendingNumber. The vector is a temporary that lives for
    // the whole loop, so its strings can be moved out.
    for (auto& number : sendingNumbers()) numbers.push_back({std::move(number.id), std::move(number.name)});
    return numbers;
  };
}

// The model may outlive this adapter (the ask bar shares it): its callbacks stop reaching here.
ModelConversation::~ModelConversation() {
  ConversationModel& m = model();
  m.onOpenMeeting = [](const std::string&) {};
  m.facePhoto = [](const std::optional<std::string>&, const std::optional<std::string>&) {
    return std::optional<std::string>();
  };
  m.ownerFace = [] { return std::pair<std::string, std::optional<std::string>>(); };
  m.loopFace = [](const api::CommitmentRow&) { return std::optional<LoopFace>(); };
  m.sendingNumbers = [] { return std::vector<SendingNumber>(); };
}

HomeConversation::AskOutcome ModelConversation::ask(const std::string& text, std::optional<std::string> loopID) {
  switch (model().ask(text, std::move(loopID))) {
    case ChatStore::AskOutcome::asked: return AskOutcome::asked;
    case ChatStore::AskOutcome::empty: return AskOutcome::empty;
    case ChatStore::AskOutcome::stillAnswering: return AskOutcome::stillAnswering;
  }
  // Reached only for a value outside the three cases.
  return AskOutcome::empty;
}

// Initialisation follows the declaration order root_, reach_, ask_. The parameter root is empty
// once moved, so reach_ has to read the model through root_, and ask_ needs reach_ already built.
ModelAsk::ModelAsk(NativeVorn& vorn, std::shared_ptr<RootConversation> root, ContactsStore& contacts,
                   ToastQueue& toasts, AccountsStore* accounts)
    : root_(std::move(root)), reach_(root_->model), ask_(vorn, reach_, contacts, toasts, accounts) {
  ask_.onFeedback = [this](const std::string& text) {
    if (onFeedback) onFeedback(text);
  };
  // The capture takes the model's own handler before the assignment replaces it. A handler set by
  // the home comes first, and the model's own one runs only while the home has none.
  ask_.onOpenPerson = [this, fallback = std::move(ask_.onOpenPerson)](const api::ContactBookEntry& entry) {
    if (onOpenPerson) {
      onOpenPerson(entry);
    } else if (fallback) {
      fallback(entry);
    }
  };
  ask_.onOpenMeeting = [this](const std::string& eventID) {
    if (onOpenMeeting) onOpenMeeting(eventID);
  };
}

// No value means the bar has no mode. The cases are mapped by name, so the two enums need not
// share an order.
std::optional<HomeAsk::Mode> ModelAsk::mode() const {
  const auto& current = ask_.mode.get();
  if (!current) return std::nullopt;
  switch (current->value()) {
    case ChipMode::Case::message: return Mode::message;
    case ChipMode::Case::person: return Mode::person;
    case ChipMode::Case::find: return Mode::find;
  }
  return std::nullopt;
}

void ModelAsk::choose(std::optional<Mode> mode) {
  if (!mode) {
    // An empty mode is passed on as a call too, so that the model clears its current one.
    ask_.choose(std::nullopt);
    return;
  }
  switch (*mode) {
    case Mode::message: ask_.choose(ChipMode::Case::message); return;
    case Mode::person: ask_.choose(ChipMode::Case::person); return;
    case Mode::find: ask_.choose(ChipMode::Case::find); return;
  }
}

}  // namespace vorn::state
