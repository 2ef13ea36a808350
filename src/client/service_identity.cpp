/*
 * Makes and checks the HMAC proof that ties a health answer to the local token. proofFor() and
 * proofIsValid() both build their input with message(), so its layout must match the service's
 * byte for byte. authenticatedHealthResponseIsValid() compares versions before it checks the
 * proof. Missing input gives false, and no state is kept.
 */
#include "client/service_identity.h"

#include "platform/net/crypto.h"

namespace vorn::client::service_identity {
namespace crypto = platform::crypto;

namespace {
std::string message(std::string_view challenge, std::string_view version) {
  std::string m(proofLabel);
  // The NULs fix the field borders: without them "ab" plus "c" and "a" plus "bc" would give the
  // same input. A valid challenge cannot contain one.
  m.push_back('\0');
  m += challenge;
  m.push_back('\0');
  m += version;
  return m;
}
}  // namespace

std::string makeChallenge() {
  std::string challenge;
  for (int i = 0; i < 2; ++i) {
    for (char c : crypto::randomUUID()) {
      if (c != '-') challenge.push_back(c);
    }
  }
  return challenge;
}

bool challengeIsValid(std::string_view challenge) {
  if (challenge.size() < 32 || challenge.size() > 128) return false;
  for (char c : challenge) {
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

std::string proofFor(std::string_view token, std::string_view challenge, std::string_view version) {
  return crypto::hexEncode(crypto::hmacSha256(token, message(challenge, version)));
}

bool proofIsValid(const std::optional<std::string>& reportedVersion, std::string_view challenge,
                  const std::optional<std::string>& proof, std::string_view token) {
  if (token.empty() || !reportedVersion) return false;
  if (!challengeIsValid(challenge)) return false;
  if (!proof || proof->size() != 64) return false;
  auto given = crypto::hexDecode(*proof);
  if (!given || given->size() != 32) return false;
  // The reported version is part of the input, so a version altered in the answer no longer fits
  // its proof.
  auto expected = crypto::hmacSha256(token, message(challenge, *reportedVersion));
  return crypto::constantTimeEqual(expected, *given);
}

bool authenticatedHealthResponseIsValid(const std::optional<std::string>& reportedVersion,
                                        const std::optional<std::string>& expectedVersion,
                                        std::string_view challenge, const std::optional<std::string>& proof,
                                        std::string_view token) {
  // Two absent versions must not count as equal, and both are dereferenced next.
  if (token.empty() || !reportedVersion || !expectedVersion) return false;
  if (*reportedVersion != *expectedVersion) return false;
  return proofIsValid(reportedVersion, challenge, proof, token);
}

}  // namespace vorn::client::service_identity
