#pragma once
// Small pieces the actions on loops, reminders and drafted messages share.

#include <cctype>
#include <optional>
#include <string>
#include <string_view>

#include "api/wire/path_segment.h"
#include "platform/net/crypto.h"

namespace vorn::actions {

// The text without leading and trailing ASCII white space.
inline std::string trimmedASCII(std::string_view text) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return std::string(text);
}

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

}  // namespace vorn::actions
