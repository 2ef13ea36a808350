/*
 * Lets the ask bar drive a ConversationModel through the AskConversation interface. Calls are
 * forwarded to the model itself, its chat or its navigator, and the adapter keeps no state besides
 * a reference, so the model must outlive it.
 */
#pragma once
// The conversation model as the ask bar reaches it.
//
//   ConversationAsk reach(conversationModel);
//   AskModel ask(reach, contacts, toasts, client, clock, executor);

#include "state/ask/ask_conversation.h"
#include "state/conversation/conversation_model.h"

namespace vorn::state {

class ConversationAsk final : public AskConversation {
 public:
  explicit ConversationAsk(ConversationModel& model) : model_(model) {}

  ChatStore::AskOutcome ask(std::string_view question, std::optional<std::string> loopID,
                            std::optional<std::string> person) override {
    return model_.ask(question, std::move(loopID), std::move(person));
  }
  bool canGoBack() const override { return model_.canGoBack(); }
  void startAtLatest() override { model_.startAtLatest(); }
  const std::vector<ChatStore::Turn>& turns() const override { return model_.chat.turns.get(); }
  Connection observeTurns(std::function<void()> changed) override {
    // The observer gets no list; it has to read turns() for the new value.
    return model_.chat.turns.observe([changed = std::move(changed)](const std::vector<ChatStore::Turn>&) { changed(); });
  }
  void loadIfNeeded() override { model_.chat.loadIfNeeded(); }
  Task<void> startNew() override { return model_.chat.startNew(); }
  // Assigns the model's single handler, so a later call replaces the earlier one.
  void setEditRequest(std::function<void(const std::string&)> edit) override { model_.onEditRequest = std::move(edit); }
  Navigator& navigator() override { return model_.navigator; }

 private:
  ConversationModel& model_;
};

}  // namespace vorn::state
