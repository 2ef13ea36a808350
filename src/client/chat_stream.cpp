/*
 * Asks the assistant a question and turns the streamed answer into typed events. ask starts a task
 * in which read passes lines through SSEParser, hands each complete message to frame and sends the
 * results to the receiver that ask returned. read stops at the first final event and adds a
 * failure of its own when the stream ends without one, unless the task was cancelled. Tasks are
 * kept by session in running_, guarded by mutex_, so that cancel can find the current one.
 */
#include "client/chat_stream.h"

#include <cmath>
#include <limits>

#include "api/wire/types.h"
#include "client/sse_parser.h"

namespace vorn::client {
namespace {

// The number truncated toward zero, when it has a sound 64-bit value.
std::optional<std::int64_t> truncated(const api::JSONValue* value) {
  if (!value || !value->isNumber()) return std::nullopt;
  double number = *value->asNumber();
  if (!std::isfinite(number)) return std::nullopt;
  double whole = std::trunc(number);
  // Casting a double outside the 64-bit range is undefined. The lower bound, -2^63, is itself a
  // valid value; the upper, 2^63, is one past the largest, hence >=. Within the range 7.9 gives 7
  // and -7.9 gives -7.
  if (whole < -9223372036854775808.0 || whole >= 9223372036854775808.0) return std::nullopt;
  return static_cast<std::int64_t>(whole);
}

// A missing member and one of another type look the same to the caller.
std::optional<std::string> stringMember(const api::JSONValue& object, std::string_view key) {
  const api::JSONValue* value = object.find(key);
  if (!value || !value->isString()) return std::nullopt;
  return *value->asString();
}

}  // namespace

APIRequest ChatStream::askRequest(const std::string& message, const std::optional<std::string>& loopID,
                                  const std::optional<std::string>& person, const std::optional<std::string>& askedAs,
                                  const std::string& sessionID) {
  api::AskBody body;
  body.message = message;
  body.sessionId = sessionID;
  body.loopId = loopID;
  body.person = person;
  body.askedAs = askedAs;
  // The time-out counts time without progress, so the default 10 s would end an answer that pauses
  // for longer between frames.
  return postJSON("/chat/stream", body).withTimeout(std::chrono::hours(24)).accepting("text/event-stream");
}

// Gives nothing for a frame that is malformed or of an unknown type. read skips those, so they do
// not end the answer.
std::optional<ChatStreamEvent> ChatStream::frame(std::string_view data) {
  api::JSONValue value;
  try {
    value = api::decode<api::JSONValue>(data);
  } catch (...) {
    return std::nullopt;
  }
  if (!value.isObject()) return std::nullopt;
  auto type = stringMember(value, "type");
  if (!type) return std::nullopt;
  if (*type == "delta") {
    auto text = stringMember(value, "text");
    if (!text) return std::nullopt;
    return ChatStreamEvent::delta(std::move(*text));
  }
  if (*type == "step") {
    auto id = truncated(value.find("id"));
    if (!id) return std::nullopt;
    ChatStep step;
    step.id = *id;
    step.text = stringMember(value, "text");
    // A step without a state compares unequal to "done" and counts as still running. Only the id
    // is required.
    step.isDone = stringMember(value, "state") == "done";
    return ChatStreamEvent::stepOf(std::move(step));
  }
  if (*type == "done") {
    try {
      // The answer's fields lie beside "type" in the same object, so the whole frame is decoded
      // again. If that fails, the caller gets a failure event instead of a silently dropped
      // answer.
      return ChatStreamEvent::done(VornJSON::decode<ChatResponse>(data));
    } catch (const VornClientError& error) {
      return ChatStreamEvent::failed(error);
    }
  }
  if (*type == "error") {
    // Stands when the status is missing, not a number or too large for an int; a status of 429
    // replaces it.
    int status = 502;
    if (auto number = truncated(value.find("status"));
        number && *number >= std::numeric_limits<int>::min() && *number <= std::numeric_limits<int>::max()) {
      status = static_cast<int>(*number);
    }
    return ChatStreamEvent::failed(VornClientError::http(status, stringMember(value, "detail")));
  }
  if (*type == "cancelled") return ChatStreamEvent::failed(VornClientError::cancelled());
  return std::nullopt;
}

Task<void> ChatStream::read(Receiver<std::string> lines, Sender<ChatStreamEvent> out) {
  SSEParser parser;
  std::optional<VornClientError> failure;
  try {
    while (auto line = co_await lines.next()) {
      auto item = parser.feed(*line);
      if (!item || !item->message) continue;
      auto event = frame(item->message->data);
      if (!event) continue;
      const bool final = event->isFinal();
      out.send(std::move(*event));
      if (final) co_return;
    }
  } catch (...) {
    // Stored and dealt with below, because a coroutine cannot co_await inside a catch handler.
    failure = VornClientError::from(std::current_exception());
  }
  auto context = co_await currentContext();
  if (failure) {
    // Cancelling is no failure to report: the stream just ends. The context is checked too, since
    // a cancelled task may surface as another kind of error.
    if (failure->is(VornClientError::Kind::cancelled) || context->isCancelled()) co_return;
    out.send(ChatStreamEvent::failed(*failure));
    co_return;
  }
  // A blank line completes an SSE message. If the stream closes before it, the last data lines are
  // still in the parser, so they are joined with newlines and read as one more frame.
  if (!parser.dataLines().empty()) {
    std::string data;
    for (std::size_t i = 0; i < parser.dataLines().size(); ++i) {
      if (i > 0) data.push_back('\n');
      data += parser.dataLines()[i];
    }
    if (auto event = frame(data)) {
      const bool final = event->isFinal();
      out.send(std::move(*event));
      if (final) co_return;
    }
  }
  if (context->isCancelled()) co_return;
  // The stream closed without a final event; reported with the same status as an error frame that
  // names none.
  out.send(ChatStreamEvent::failed(VornClientError::http(502)));
}

Receiver<ChatStreamEvent> ChatStream::ask(std::string message, std::optional<std::string> loopID,
                                          std::optional<std::string> person, std::optional<std::string> askedAs,
                                          std::string sessionID) {
  auto channel = makeChannel<ChatStreamEvent>(BufferPolicy::unbounded());
  APIRequest request = askRequest(message, loopID, person, askedAs, sessionID);
  // The lambda captures nothing on purpose: a coroutine's captures live in the closure, which is
  // gone once ask returns, while its parameters are kept in the coroutine's own frame.
  auto run = [](APIClient* client, APIRequest r, Sender<ChatStreamEvent> out) -> Task<void> {
    co_await read(client->lines(std::move(r)), out);
    out.finish();
  };
  // Finishes the caller's stream however the task ends (cancelled before it ran included).
  auto guarded = [](Task<void> inner, Sender<ChatStreamEvent> out) -> Task<void> {
    try {
      co_await std::move(inner);
    } catch (...) {
    }
    out.finish();
  };
  TaskHandle<void> task;
  {
    // Making the entry and starting its task under one lock keeps cancel from seeing the state
    // between them.
    std::lock_guard lock(mutex_);
    task = running_[sessionID].start(executor_, guarded(run(&client_, std::move(request), channel.sender),
                                                        channel.sender));
  }
  channel.sender.onTermination(executor_, [task](ChannelEnd end) {
    // Any other end needs no cancelling of the task.
    if (end == ChannelEnd::cancelled) task.cancel();
  });
  return std::move(channel.receiver);
}

// Notes the running task before the request is awaited, so a question asked in the same session
// meanwhile is not the one cancelled at the end. The mutex is never held across a co_await.
Task<void> ChatStream::cancel(std::string sessionID) {
  TaskHandle<void> noted;
  {
    std::lock_guard lock(mutex_);
    if (auto it = running_.find(sessionID); it != running_.end()) noted = it->second.current();
  }
  try {
    api::CancelBody body;
    body.sessionId = sessionID;
    (void)co_await client_.send(postJSON("/chat/cancel", body));
  } catch (...) {
    // The local answer stops all the same.
  }
  if (noted) {
    {
      std::lock_guard lock(mutex_);
      // Looked up afresh because the map may have changed while the request was out, which could
      // leave the earlier iterator dangling.
      if (auto it = running_.find(sessionID); it != running_.end() && it->second.release(noted)) running_.erase(it);
    }
    noted.cancel();
  }
}

std::size_t ChatStream::runningSessions() const {
  std::lock_guard lock(mutex_);
  return running_.size();
}

}  // namespace vorn::client
