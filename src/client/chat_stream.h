#pragma once
// ChatStream asks the assistant one question (POST /chat/stream) and hands back the streamed
// answer as events: steps and text deltas, then at most one final event (done or failed).
// One answer runs per session: asking again in a session replaces the running answer.
//
//   ChatStream chat(client, executor);
//   Receiver<ChatStreamEvent> events = chat.ask("When is lunch?", {}, {}, {}, sessionID);
//   while (auto e = co_await events.next()) { ... }   // always ends
//   co_await chat.cancel(sessionID);                    // tells the service, then stops locally
//
// Thread-safe; the lock guards only the running answers and is never held across a wait.

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "client/api_client.h"
#include "client/chat_response.h"
#include "client/vorn_client_error.h"
#include "runtime/channel.h"
#include "runtime/task.h"
#include "runtime/task_slot.h"

namespace vorn::client {

struct ChatStep {
  std::int64_t id = 0;
  std::optional<std::string> text;
  bool isDone = false;
  bool operator==(const ChatStep&) const = default;
};

struct ChatStreamEvent {
  enum class Kind { delta, step, done, failed };
  Kind kind = Kind::delta;
  std::string text;                       // delta
  ChatStep step;                          // step
  std::optional<ChatResponse> response;   // done
  std::optional<VornClientError> error;   // failed

  static ChatStreamEvent delta(std::string text) { return {Kind::delta, std::move(text), {}, {}, {}}; }
  static ChatStreamEvent stepOf(ChatStep step) { return {Kind::step, {}, std::move(step), {}, {}}; }
  static ChatStreamEvent done(ChatResponse response) { return {Kind::done, {}, {}, std::move(response), {}}; }
  static ChatStreamEvent failed(VornClientError error) { return {Kind::failed, {}, {}, {}, std::move(error)}; }
  bool isFinal() const { return kind == Kind::done || kind == Kind::failed; }
  bool operator==(const ChatStreamEvent&) const = default;
};

class ChatStream {
 public:
  ChatStream(APIClient& client, Executor& executor) : client_(client), executor_(executor) {}
  ChatStream(const ChatStream&) = delete;
  ChatStream& operator=(const ChatStream&) = delete;

  Receiver<ChatStreamEvent> ask(std::string message, std::optional<std::string> loopID,
                                std::optional<std::string> person, std::optional<std::string> askedAs,
                                std::string sessionID);
  // Never fails; returns once the service answered (or the request failed) and the session's
  // answer was stopped.
  Task<void> cancel(std::string sessionID);

  // The request of one question.
  static APIRequest askRequest(const std::string& message, const std::optional<std::string>& loopID,
                               const std::optional<std::string>& person, const std::optional<std::string>& askedAs,
                               const std::string& sessionID);
  // One message's data as an event; nothing for frames that carry none.
  static std::optional<ChatStreamEvent> frame(std::string_view data);

  std::size_t runningSessions() const;

 private:
  static Task<void> read(Receiver<std::string> lines, Sender<ChatStreamEvent> out);

  APIClient& client_;
  Executor& executor_;
  mutable std::mutex mutex_;
  std::map<std::string, TaskSlot<void>> running_;  // by session
};

}  // namespace vorn::client
