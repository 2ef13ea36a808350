#pragma once
// What the ask bar uses of the conversation: asking, going back to it, its turns, a new
// conversation, the "Edit request" hook and the navigator. ConversationAsk adapts the
// conversation model; tests script it.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/signal.h"
#include "runtime/task.h"
#include "state/conversation/chat_store.h"
#include "state/root/navigator.h"

namespace vorn::state {

class AskConversation {
 public:
  virtual ~AskConversation() = default;
  virtual ChatStore::AskOutcome ask(std::string_view question, std::optional<std::string> loopID,
                                    std::optional<std::string> person) = 0;
  virtual bool canGoBack() const = 0;
  virtual void startAtLatest() = 0;
  virtual const std::vector<ChatStore::Turn>& turns() const = 0;
  // Runs after every change of the turns while the connection lives.
  virtual Connection observeTurns(std::function<void()> changed) = 0;
  virtual void loadIfNeeded() = 0;
  // Throws the client error when the service refuses.
  virtual Task<void> startNew() = 0;
  virtual void setEditRequest(std::function<void(const std::string&)> edit) = 0;
  virtual Navigator& navigator() = 0;
};

}  // namespace vorn::state
