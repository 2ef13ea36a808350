#pragma once
// Cryptographic helpers: HMAC-SHA256, SHA-256 and constant-time comparison over OpenSSL
// libcrypto, secure random bytes from the kernel, and the encodings around them.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::platform::crypto {

using Digest = std::array<std::uint8_t, 32>;

Digest hmacSha256(std::string_view key, std::string_view message);
Digest sha256(std::string_view data);

// Same-length inputs are compared in time independent of their contents; different lengths
// are unequal.
bool constantTimeEqual(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b);

// From the kernel's secure generator (getrandom); nothing when it fails.
std::optional<std::vector<std::uint8_t>> secureRandomBytes(std::size_t count);

// Lower-case hexadecimal digits (upper-case with `upper`).
std::string hexEncode(std::span<const std::uint8_t> bytes, bool upper = false);
// Two digits per byte, either letter case; nothing on an odd length or a non-hex digit.
std::optional<std::vector<std::uint8_t>> hexDecode(std::string_view hex);

// Base64 with "-" and "_" instead of "+" and "/", without "=" padding.
std::string base64URLNoPadding(std::span<const std::uint8_t> bytes);

// A random (version 4) UUID in upper-case canonical form, e.g. "1B4E28BA-2FA1-41D2-883F-0016D3CCA427".
// Uses the secure generator, falling back to std::random_device.
std::string randomUUID();

}  // namespace vorn::platform::crypto
