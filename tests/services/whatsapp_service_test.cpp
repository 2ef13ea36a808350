/*
 * Checks how WhatsAppService turns a status word and a pairing code into one link state. The two
 * inputs are first fed in directly, then through requests answered by a scripted client, where the
 * status is applied before the code. The tests look at the resulting state, at the stored code,
 * which can differ from the one shown, and at the requests sent, since a linked service should not
 * ask for a code.
 */
#include "services/whatsapp_service.h"

#include <gtest/gtest.h>

#include "runtime/testing/manual_executor.h"
#include "support/client_scripted_api.h"

namespace vorn::services {
namespace {

using Kind = WhatsAppLinkState::Kind;

struct WhatsAppServiceTest : ::testing::Test {
  ManualExecutor executor;
  vorn::testing::ScriptedAPIClient client;
  client::VornAPI api{client};
  WhatsAppService service{api};

  void run(Task<void> task) {
    auto handle = spawn(executor, std::move(task));
    executor.runUntilIdle();
    // Rethrows what the task threw, so an unexpected failure shows up in the test.
    handle.result();
  }
  std::vector<std::string> routes() {
    std::vector<std::string> out;
    for (auto& r : client.sent()) out.push_back(std::string(client::rawValue(r.method)) + " " + r.path);
    return out;
  }
};

TEST_F(WhatsAppServiceTest, StatusWordsAndCodes) {
  // The held code is applied first and the status word second; codeKept tells whether the code is
  // still stored afterwards.
  struct Case {
    const char* state;
    std::optional<std::string> held;
    WhatsAppLinkState expected;
    bool codeKept;
  };
  // A held code outlasts qr, connecting and closed, but connected and logged_out drop it. Words
  // are matched with their case: "Linked" counts as not linked, while "linked" further down is
  // accepted.
  const Case cases[] = {
      {"connected", "abc", WhatsAppLinkState::of(Kind::linked), false},
      {"open", std::nullopt, WhatsAppLinkState::of(Kind::linked), false},
      {"qr", std::nullopt, WhatsAppLinkState::of(Kind::linking), false},
      {"qr", "abc", WhatsAppLinkState::code("abc"), true},
      {"connecting", "abc", WhatsAppLinkState::code("abc"), true},
      {"logged_out", "abc", WhatsAppLinkState::of(Kind::loggedOut), false},
      {"Linked", std::nullopt, WhatsAppLinkState::of(Kind::notLinked), false},
      {"closed", "abc", WhatsAppLinkState::code("abc"), true},
  };
  for (const Case& c : cases) {
    // A new service for each row, so no code or state carries over from the row before.
    WhatsAppService s{api};
    s.applyQr(c.held);
    s.recompute(c.state);
    EXPECT_EQ(*s.linkState(), c.expected) << c.state;
    EXPECT_EQ(s.qrRef().get().has_value(), c.codeKept) << c.state;
  }

  // Blanks clear the code but leave a shown code in place; a code while linked is only stored.
  service.applyQr(" abc\n");
  // The code is trimmed before it is stored and shown: " abc\n" becomes "abc".
  EXPECT_EQ(*service.linkState(), WhatsAppLinkState::code("abc"));
  service.applyQr("  ");
  EXPECT_FALSE(service.qrRef().get());
  EXPECT_EQ(*service.linkState(), WhatsAppLinkState::code("abc"));
  service.recompute("linked");
  service.applyQr("def");
  EXPECT_EQ(service.qrRef().get(), "def");
  EXPECT_EQ(service.linkState()->kind, Kind::linked);
}

TEST_F(WhatsAppServiceTest, SeedAppliesStatusThenCodeAndKeepsStateOnFailure) {
  client.on("GET /whatsapp/status", R"({"state":"qr"})");
  client.on("GET /whatsapp/qr", R"({"qr":"code-1"})");
  run(service.seed());
  EXPECT_EQ(service.rawState(), "qr");
  EXPECT_EQ(*service.linkState(), WhatsAppLinkState::code("code-1"));

  // Nothing is scripted here, so both of the seed's requests fail.
  vorn::testing::ScriptedAPIClient refusing;
  client::VornAPI refusingAPI{refusing};
  WhatsAppService failing{refusingAPI};
  failing.applyQr("kept");
  spawn(executor, failing.seed());
  executor.runUntilIdle();
  // No status word arrived, so the raw state keeps its starting value and the code applied earlier
  // is still shown.
  EXPECT_EQ(failing.rawState(), "unknown");
  EXPECT_EQ(*failing.linkState(), WhatsAppLinkState::code("kept"));
}

// The monitor's poll asks for the code only while the status does not say linked.
TEST_F(WhatsAppServiceTest, TheLinkStatePollSkipsTheCodeWhileLinked) {
  struct Case {
    const char* status;  // the reply, or null: the status request fails
    std::vector<std::string> routes;
    Kind kind;
  };
  // The code is applied after the status, so even logged_out, or no status at all, ends as qr once
  // a code arrives.
  const Case cases[] = {
      {R"({"state":"connected"})", {"GET /whatsapp/status"}, Kind::linked},
      {R"({"state":"qr"})", {"GET /whatsapp/status", "GET /whatsapp/qr"}, Kind::qr},
      {R"({"state":"logged_out"})", {"GET /whatsapp/status", "GET /whatsapp/qr"}, Kind::qr},
      {nullptr, {"GET /whatsapp/status", "GET /whatsapp/qr"}, Kind::qr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status ? c.status : "no status");
    // A client of its own per row keeps the list of sent requests to that row.
    vorn::testing::ScriptedAPIClient scripted;
    client::VornAPI scriptedAPI{scripted};
    WhatsAppService s{scriptedAPI};
    if (c.status) scripted.on("GET /whatsapp/status", c.status);
    scripted.on("GET /whatsapp/qr", R"({"qr":"code-3"})");
    spawn(executor, s.seedLinkState());
    executor.runUntilIdle();
    std::vector<std::string> sent;
    for (auto& r : scripted.sent()) sent.push_back(std::string(client::rawValue(r.method)) + " " + r.path);
    EXPECT_EQ(sent, c.routes);
    EXPECT_EQ(s.linkState()->kind, c.kind);
  }
}

TEST_F(WhatsAppServiceTest, RefreshShowsLinkingAtOnceAndNothingWhileLinked) {
  // Already linked, so the refresh must return without sending anything.
  service.recompute("linked");
  run(service.refreshQr());
  EXPECT_TRUE(client.sent().empty());

  WhatsAppService fresh{api};
  std::vector<WhatsAppLinkState> seen;
  // Observers hear changes, not the current value, so the first entry is the first state the
  // refresh sets, before any code has arrived.
  Connection c = fresh.linkState().observe([&](const WhatsAppLinkState& s) { seen.push_back(s); });
  client.on("POST /whatsapp/link", "{}");
  client.on("POST /whatsapp/reconnect", "{}");
  client.on("GET /whatsapp/status", R"({"state":"qr"})");
  client.on("GET /whatsapp/qr", R"({"qr":"code-2"})");
  run(fresh.refreshQr());
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), WhatsAppLinkState::of(Kind::linking));
  EXPECT_EQ(*fresh.linkState(), WhatsAppLinkState::code("code-2"));
  EXPECT_EQ(routes().front(), "POST /whatsapp/link");
}

}  // namespace
}  // namespace vorn::services
