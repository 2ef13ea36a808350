#include "demo/demo_people.h"

#include <gtest/gtest.h>

#include "demo/demo_accounts.h"
#include "demo/demo_fixture.h"

namespace vorn::demo {
namespace {

using client::APIRequest;
using testing::DemoFixture;

TEST_F(DemoFixture, SignInLastsUntilARevoke) {
  auto status = run(client->get<api::GoogleStatusResponse>("/connect/google/status"));
  EXPECT_TRUE(status.connected);
  EXPECT_EQ(status.email, std::string(sampleOwnerEmail));
  EXPECT_EQ(body(APIRequest::post("/observability/revoke")), R"({"ok":true})");
  EXPECT_FALSE(run(client->get<api::GoogleStatusResponse>("/connect/google/status")).connected);
  auto summary = run(client->get<api::ObservabilitySummaryResponse>("/observability/summary"));
  EXPECT_FALSE(summary.consent.authenticated);
  EXPECT_TRUE(summary.consent.requiresGoogleSignIn);
  EXPECT_EQ(summary.consent.status, "signed_out");
}

TEST_F(DemoFixture, ProfileAndSettingsKeepWhatTheUserChanged) {
  const auto name = [&](std::optional<std::string> b) {
    APIRequest put = APIRequest::putBody("/profile", b.value_or(""));
    if (!b) put.body.reset();
    return VornJSON::decode<api::ProfileResponse>(body(put)).ownerName.value_or("");
  };
  EXPECT_EQ(name(R"({"owner_name":"  Sam Lee \n"})"), "Sam Lee");
  EXPECT_EQ(name(R"({"other":"x"})"), "Sam Lee");
  EXPECT_EQ(name(std::nullopt), "Sam Lee");
  EXPECT_EQ(name(R"({"owner_name":"   "})"), std::string(sampleOwnerName));
  EXPECT_TRUE(run(client->get<api::ProfileResponse>("/profile")).onboarded);

  EXPECT_EQ(body(APIRequest::post("/memory/consent")), R"({"enabled":false,"preparing":false})");
  EXPECT_EQ(body(APIRequest::postBody("/memory/consent", R"({"enabled":true})")), R"({"enabled":true,"preparing":false})");
  EXPECT_EQ(body(APIRequest::postBody("/notifications/reminders/settings", R"({"reminders_sound":true})")),
            R"({"reminders_notify":true,"reminders_sound":true})");

  // The stored choice of meeting drafts is what the assistant reports.
  EXPECT_TRUE(*run(client->get<client::AssistantResponse>("/assistant")).meetingConfirmationDrafts);
  body(APIRequest::postBody("/assistant/controls", R"({"meeting_confirmation_drafts":false})"));
  EXPECT_FALSE(*run(client->get<client::AssistantResponse>("/assistant")).meetingConfirmationDrafts);
  body(APIRequest::postBody("/assistant/controls", R"({"checked":true})"));
  EXPECT_FALSE(*run(client->get<client::AssistantResponse>("/assistant")).meetingConfirmationDrafts);
}

TEST_F(DemoFixture, ConnectorsAndLinkState) {
  auto health = run(client->get<api::ConnectorsHealthResponse>("/connectors/health"));
  ASSERT_EQ(health.connectors.size(), 2u);
  EXPECT_EQ(health.connectors[0].id, "whatsapp");
  EXPECT_EQ(health.connectors[0].eventCount, 1240);
  EXPECT_FALSE(health.connectors[0].canReauth);
  EXPECT_TRUE(health.connectors[1].canReauth);
  EXPECT_EQ(health.connectors[1].ledger, std::string("connected"));
  EXPECT_EQ(body(APIRequest::get("/connect/gcal/status")), R"({"connected":true})");
  for (const char* path : {"/whatsapp/status", "/whatsapp/qr"}) {
    auto e = failure(APIRequest::get(path));
    ASSERT_TRUE(e) << path;
    EXPECT_EQ(e->status(), 404);
  }
  EXPECT_EQ(body(APIRequest::postBody("/feedback", "\xff thanks")), R"({"ok":true})");
  EXPECT_EQ(body(APIRequest::post("/feedback")), R"({"ok":true})");
}

}  // namespace
}  // namespace vorn::demo
