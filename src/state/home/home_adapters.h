#pragma once
// The home's ask bar and conversation over their models: ModelConversation over the
// conversation model, ModelAsk over the ask model. Both share one RootConversation, so either
// may go first; the callbacks the home sets on them reach the models.
//
//   auto shared = std::shared_ptr<RootConversation>(RootConversation::from(model));
//   parts.conversation = std::make_unique<ModelConversation>(shared);
//   parts.ask = std::make_unique<ModelAsk>(model, shared, contacts, toasts, accounts);

#include <memory>
#include <optional>
#include <string>

#include "state/accounts/accounts_store.h"
#include "state/ask/ask_model.h"
#include "state/ask/conversation_ask.h"
#include "state/contacts/contacts_store.h"
#include "state/conversation/conversation_parts.h"
#include "state/home/home_inputs.h"
#include "state/root/native_vorn.h"
#include "state/root/toast_queue.h"

namespace vorn::state {

class ModelConversation final : public HomeConversation {
 public:
  explicit ModelConversation(std::shared_ptr<RootConversation> root);
  ~ModelConversation() override;

  void loadIfNeeded() override { model().chat.loadIfNeeded(); }
  void startAtLatest() override { model().startAtLatest(); }
  AskOutcome ask(const std::string& text, std::optional<std::string> loopID) override;
  ConversationModel& model() { return root_->model; }

 private:
  std::shared_ptr<RootConversation> root_;
};

class ModelAsk final : public HomeAsk {
 public:
  ModelAsk(NativeVorn& vorn, std::shared_ptr<RootConversation> root, ContactsStore& contacts,
           ToastQueue& toasts, AccountsStore* accounts);

  const std::string& text() const override { return ask_.text.get(); }
  std::optional<Mode> mode() const override;
  bool showsList() const override { return ask_.showsList(); }
  bool fieldHasFocus() const override { return ask_.fieldHasFocus(); }
  Observable<int>& focusRequest() override { return ask_.focusRequest; }
  Signal<>& changes() override { return ask_.changed; }
  void choose(std::optional<Mode> mode) override;
  bool dismissList() override { return ask_.dismissList(); }
  void typeElsewhere(const std::string& characters) override { ask_.typeElsewhere(characters); }
  AskModel& model() { return ask_; }

 private:
  std::shared_ptr<RootConversation> root_;
  ConversationAsk reach_;
  AskModel ask_;
};

}  // namespace vorn::state
