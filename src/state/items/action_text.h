#pragma once
// Small pieces the actions on loops, reminders and drafted messages share.

#include <cctype>
#include <optional>
#include <string>
#include <string_view>

#include "api/wire/path_segment.h"
#include "platform/net/crypto.h"
#include "text/text.h"

namespace vorn::state {

// The words a user typed, without white space and line breaks at either end: the same rule the
// card and the draft book use, so a prepared reply sent unchanged is recognised as such.
inline std::string trimmedWords(std::string_view text) { return std::string(text::trimWhitespace(text)); }

// A fresh key of a reply or message: a random UUID's 32 hexadecimal digits, lower-cased.
inline std::string randomMessageKey() {
  std::string key;
  for (char c : platform::crypto::randomUUID()) {
    if (c != '-') key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return key;
}

// An outbox item's path (with an action after it), or none when the id cannot be placed in a path.
inline std::optional<std::string> outboxPath(const std::string& id, std::string_view action = {}) {
  auto segment = api::encodePathSegment(id);
  if (!segment) return std::nullopt;
  std::string path = "/whatsapp/outbox/" + *segment;
  if (!action.empty()) {
    path += '/';
    path += action;
  }
  return path;
}

}  // namespace vorn::state
