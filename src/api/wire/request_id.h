#pragma once
// Request ids of the messages the application queues (replies on loops, messages from
// reminders), and the memory that sends the same id again for the same text.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "api/wire/loops.h"

namespace vorn::api {

// A new random UUID (version 4) as 32 lower-case hexadecimal digits, without hyphens.
std::string makeRequestId();

// For each loop or reminder id, the last request id made and the text it was made for.
// Sending the same text again reuses the id; any other text gets a new one, which replaces it.
class RequestIdMemory {
 public:
  using Generator = std::function<std::string()>;
  explicit RequestIdMemory(Generator generator = makeRequestId);

  std::string idFor(std::string_view itemId, std::string_view text);
  // Drops the remembered pair, once the outbox reports that message sent.
  void forget(std::string_view itemId);

 private:
  struct Entry {
    std::string requestId;
    std::string text;
  };
  Generator generator_;
  std::map<std::string, Entry, std::less<>> entries_;
};

// The body of a reply written on a loop card: "quote" false when quoting is off, no key when on.
ReplyBody makeReplyBody(std::string requestId, std::string text, bool quoting);
// The body of a message from a reminder card: "quote" always written.
MessageBody makeMessageBody(std::string requestId, std::string text, bool quoting);

}  // namespace vorn::api
