#include "platform/linux/secret_store_libsecret.h"
#include "support/process_environment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

namespace vorn::platform {
namespace {

// Far above what a refused or skipped call takes, so a loaded machine does not flake the bounds.
constexpr std::chrono::milliseconds callTimeout = std::chrono::seconds(60);

TEST(LibsecretSecretStore, UnavailableWithoutASessionBusAnswersAtOnce) {
  LibsecretSecretStore store(fixedEnvironment({}), callTimeout);
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(store.sessionBusConfigured());
  EXPECT_EQ(store.find("com.vorn.local-api", "http-token-v1"), std::nullopt);
  EXPECT_EQ(store.add("com.vorn.local-api", "http-token-v1", "label", "x"), SecretAddResult::refused);
  EXPECT_LT(std::chrono::steady_clock::now() - start, callTimeout / 2);  // no call was waited for
}

TEST(LibsecretSecretStore, DeadBusAddressFailsFast) {
  // libsecret reads the process environment itself, so the test points it at a dead socket.
  vorn::testing::setForProcess("DBUS_SESSION_BUS_ADDRESS", vorn::testing::kNoBus);
  LibsecretSecretStore store(processEnvironment(), callTimeout);
  EXPECT_TRUE(store.sessionBusConfigured());
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(store.find("com.vorn.local-api", "http-token-v1"), std::nullopt);
  EXPECT_EQ(store.add("com.vorn.local-api", "http-token-v1", "label", "x"), SecretAddResult::refused);
  EXPECT_LT(std::chrono::steady_clock::now() - start, callTimeout / 2);  // refused, not timed out
}

}  // namespace
}  // namespace vorn::platform
