/*
 * Plays a relink session against scripted replies, with time moved by hand. The session asks for a
 * fresh code, then reads the status every two seconds and passes what it learns to the service,
 * whose link state the tests inspect. Reaching the linked state ends the polls and calls the done
 * callback after a short delay, while stop ends them without calling it.
 */
#include "services/whatsapp_relink.h"

#include <gtest/gtest.h>

#include "runtime/testing/manual_clock.h"
#include "support/client_scripted_api.h"

namespace vorn::services {
namespace {

using namespace std::chrono_literals;
using Kind = WhatsAppLinkState::Kind;

struct RelinkTest : ::testing::Test {
  ManualExecutor executor;
  ManualClock clock{executor};
  vorn::testing::ScriptedAPIClient client;
  client::VornAPI api{client};
  WhatsAppService service{api};
  int done = 0;
  WhatsAppRelinkSession session{executor, clock, api, service, [this] { ++done; }};

  void SetUp() override {
    client.on("POST /whatsapp/link", R"({"ok":true})");
    client.on("POST /assistant/lifecycle", R"({"ok":true})");
    client.on("POST /whatsapp/reconnect", R"({"ok":true})");
    // Stays at qr until a test scripts another reply, so the session keeps polling.
    client.on("GET /whatsapp/status", R"({"state":"qr"})");
    client.on("GET /whatsapp/qr", R"({"qr":"CODE-1"})");
  }
  int statusReads() {
    int n = 0;
    for (auto& r : client.sent()) n += r.path == "/whatsapp/status";
    return n;
  }
};

TEST_F(RelinkTest, FollowsTheCodeUntilLinkedThenClosesAfterTheSuccessView) {
  session.start();
  session.start();  // one task only
  executor.runUntilIdle();
  // The fresh code first (its own status read), then a read every 2 s.
  EXPECT_EQ(statusReads(), 1);
  EXPECT_EQ(service.linkState().get(), WhatsAppLinkState::code("CODE-1"));
  clock.advance(2s);
  executor.runUntilIdle();
  EXPECT_EQ(statusReads(), 2);

  // Suspended time counts towards the 2 s; failed reads keep the last state.
  client.on("GET /whatsapp/status", "not json");
  clock.suspend(2s);
  executor.runUntilIdle();
  EXPECT_EQ(statusReads(), 3);
  EXPECT_EQ(service.linkState().get(), WhatsAppLinkState::code("CODE-1"));

  client.on("GET /whatsapp/status", R"({"state":"connected"})");
  client.on("GET /whatsapp/qr", R"({"qr":null})");
  clock.advance(2s);
  executor.runUntilIdle();
  EXPECT_EQ(service.linkState()->kind, Kind::linked);
  // The success view lasts 1500 ms: done is still 0 after 1400 ms and becomes 1 with the last 100
  // ms.
  clock.advance(1400ms);
  EXPECT_EQ(done, 0);
  clock.advance(100ms);
  executor.runUntilIdle();
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(session.running());
}

TEST_F(RelinkTest, LoggedOutIsWaitingAndStopEndsThePolls) {
  client.on("GET /whatsapp/status", R"({"state":"logged_out"})");
  client.on("GET /whatsapp/qr", R"({})");
  session.start();
  executor.runUntilIdle();
  clock.advance(2s);
  executor.runUntilIdle();
  EXPECT_EQ(service.linkState()->kind, Kind::loggedOut);
  session.stop();
  // Lets the stopped task finish before time moves on.
  executor.runUntilIdle();
  clock.advance(10s);
  executor.runUntilIdle();
  // One read at the start and one after 2 s. The 10 s after stop would have held five more.
  EXPECT_EQ(statusReads(), 2);
  EXPECT_EQ(done, 0);
}

}  // namespace
}  // namespace vorn::services
