/*
 * Creates random request ids and remembers the latest one for each item and text, so that asking
 * again for unchanged text yields the same id. The two body builders then place such an id into
 * the record to send.
 */
#include "api/wire/request_id.h"

#include <array>
#include <cstdint>
#include <random>

namespace vorn::api {

std::string makeRequestId() {
  thread_local std::random_device device;
  std::array<std::uint8_t, 16> bytes{};
  for (std::size_t i = 0; i < bytes.size(); i += 4) {
    const std::uint32_t word = device();
    // Splits each 32-bit word into four bytes, lowest first.
    for (std::size_t k = 0; k < 4; ++k) bytes[i + k] = static_cast<std::uint8_t>(word >> (8 * k));
  }
  // Keeps the low four random bits: 0xAB becomes 0x4B.
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  id.reserve(32);
  for (const std::uint8_t b : bytes) {
    id += kHex[b >> 4];
    id += kHex[b & 0x0F];
  }
  return id;
}

RequestIdMemory::RequestIdMemory(Generator generator) : generator_(std::move(generator)) {}

std::string RequestIdMemory::idFor(std::string_view itemId, std::string_view text) {
  const auto found = entries_.find(itemId);
  // Changed text gets a new id that replaces the old entry, so going back to the earlier text does
  // not bring its id back.
  if (found != entries_.end() && found->second.text == text) return found->second.requestId;
  std::string id = generator_();
  entries_.insert_or_assign(std::string(itemId), Entry{id, std::string(text)});
  return id;
}

void RequestIdMemory::forget(std::string_view itemId) {
  const auto found = entries_.find(itemId);
  if (found != entries_.end()) entries_.erase(found);
}

ReplyBody makeReplyBody(std::string requestId, std::string text, bool quoting) {
  ReplyBody body;
  body.id = std::move(requestId);
  // When quoting, quote keeps the default of ReplyBody; makeMessageBody sets it either way.
  if (!quoting) body.quote = false;
  body.text = std::move(text);
  return body;
}

MessageBody makeMessageBody(std::string requestId, std::string text, bool quoting) {
  MessageBody body;
  body.id = std::move(requestId);
  body.quote = quoting;
  body.text = std::move(text);
  return body;
}

}  // namespace vorn::api
