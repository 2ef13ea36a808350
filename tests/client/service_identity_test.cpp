/*
 * Checks the proof by which a service shows that it holds the shared token. The proof is derived
 * from token, challenge and version, and the test feeds the validator one good proof and then
 * variants of it that must fail.
 */
#include "client/service_identity.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace vorn::client {
namespace {

TEST(ServiceIdentity, ProofRules) {
  namespace si = service_identity;
  const std::string token = "secret-token";
  const std::string challenge = si::makeChallenge();
  EXPECT_EQ(challenge.size(), 64u);
  EXPECT_TRUE(si::challengeIsValid(challenge));
  EXPECT_EQ(si::proofLabel.size(), 20u);
  const std::string proof = si::proofFor(token, challenge, "1.2");
  std::string upper = proof;
  for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));

  EXPECT_TRUE(si::authenticatedHealthResponseIsValid("1.2", "1.2", challenge, proof, token));
  EXPECT_TRUE(si::authenticatedHealthResponseIsValid("1.2", "1.2", challenge, upper, token));
  // The proof is right for 1.1; it fails because the version is not the expected one.
  EXPECT_FALSE(si::authenticatedHealthResponseIsValid("1.1", "1.2", challenge, si::proofFor(token, challenge, "1.1"), token));
  EXPECT_FALSE(si::authenticatedHealthResponseIsValid("1.2", "1.2", challenge, si::proofFor("other", challenge, "1.2"), token));
  EXPECT_FALSE(si::authenticatedHealthResponseIsValid("1.2", "1.2", challenge, proof.substr(1), token));
  EXPECT_FALSE(si::authenticatedHealthResponseIsValid("1.2", "1.2", challenge, proof + "0", token));
  // Keeps the length, but "z" is no hexadecimal digit.
  EXPECT_FALSE(si::authenticatedHealthResponseIsValid("1.2", "1.2", challenge, "zz" + proof.substr(2), token));
  EXPECT_FALSE(si::authenticatedHealthResponseIsValid("1.2", "1.2", challenge, proof, ""));
  EXPECT_FALSE(si::authenticatedHealthResponseIsValid(std::nullopt, "1.2", challenge, proof, token));
  // Token, version and proof agree here, so the refusal comes from the malformed challenge.
  EXPECT_FALSE(si::authenticatedHealthResponseIsValid("1.2", "1.2", "short", si::proofFor(token, "short", "1.2"), token));
  // proofIsValid takes no expected version, so any version the proof was made for passes.
  EXPECT_TRUE(si::proofIsValid("9.9", challenge, si::proofFor(token, challenge, "9.9"), token));
}

}  // namespace
}  // namespace vorn::client
