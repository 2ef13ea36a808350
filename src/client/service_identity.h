#pragma once
// The local service's proof of identity: GET /health with a fresh challenge header; the
// service answers with its version in the body and, in a header, the HMAC-SHA256 keyed by
// the local token over label, NUL, challenge, NUL, version.

#include <optional>
#include <string>
#include <string_view>

namespace vorn::client::service_identity {

inline constexpr std::string_view challengeHeader = "x-vorn-health-challenge";
inline constexpr std::string_view proofHeader = "x-vorn-health-proof";
// Shared with the service; exactly 20 ASCII characters.
inline constexpr std::string_view proofLabel = "vorn-health-proof-v1";

// Two random UUIDs, hyphens removed, upper-case: 64 characters.
std::string makeChallenge();
// 32 to 128 characters of ASCII letters, digits, "_" and "-".
bool challengeIsValid(std::string_view challenge);
// The proof a service holding `token` gives: 64 lower-case hex digits.
std::string proofFor(std::string_view token, std::string_view challenge, std::string_view version);

// The challenge is valid, the token non-empty, a version reported and the proof its HMAC
// (64 hex digits of either case, compared in constant time).
bool proofIsValid(const std::optional<std::string>& reportedVersion, std::string_view challenge,
                  const std::optional<std::string>& proof, std::string_view token);
// The same, and the reported version equals the expected one.
bool authenticatedHealthResponseIsValid(const std::optional<std::string>& reportedVersion,
                                        const std::optional<std::string>& expectedVersion,
                                        std::string_view challenge, const std::optional<std::string>& proof,
                                        std::string_view token);

}  // namespace vorn::client::service_identity
