#pragma once
// The signature published beside a release archive (at its URL with ".sig" appended to the path),
// at most 4,096 bytes:
//
//   line 1: {"architecture":"x86_64","build":"42","key_id":"…","sha256":"…","size":123,"version":"1.2.0"}
//   line 2: base64 of the Ed25519 signature of line 1's bytes
//
// key_id is the first 16 hex digits of the SHA-256 of the raw 32-byte public key.
//
//   auto file = ReleaseSignature::parse(bytes);            // none: not a signature file
//   if (file && ReleaseSignature::verify(*file, key)) { file->statement.sha256 ... }

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorn::services::update {

inline constexpr std::size_t kMaxSignatureFileBytes = 4096;

struct ReleaseStatement {
  std::string architecture;
  std::string build;
  std::string keyId;
  std::string sha256;  // lower case
  std::int64_t size = 0;
  std::string version;
};

struct ReleaseSignature {
  ReleaseStatement statement;
  std::string signedText;  // line 1, exactly as published
  std::string signature;   // 64 raw bytes

  // None when the text is too long, lacks either line, or line 1 is not a complete statement.
  static std::optional<ReleaseSignature> parse(std::string_view text);
  // The Ed25519 signature over line 1 checks out against the raw public key.
  static bool verify(const ReleaseSignature& file, const std::array<std::uint8_t, 32>& publicKey);
};

// The 32 raw bytes of a base64 Ed25519 public key; none when it is not one.
std::optional<std::array<std::uint8_t, 32>> decodePublicKey(std::string_view base64);
// First 16 lower-case hex digits of the key's SHA-256.
std::string keyIdOf(const std::array<std::uint8_t, 32>& publicKey);
// Standard base64 (with padding, surrounding white space ignored); none when malformed.
std::optional<std::string> decodeBase64(std::string_view text);

}  // namespace vorn::services::update
