/*
 * Sends account requests to the demo client and checks the ids, flags and fallbacks that come
 * back. Requests within a test share one client, so later expectations build on earlier writes and
 * the order of the steps matters. Each test gets its own fixture and starts from the sample
 * accounts.
 */
#include "demo/demo_accounts.h"

#include <gtest/gtest.h>

#include "demo/demo_fixture.h"

namespace vorn::demo {
namespace {

using client::APIRequest;
using client::HTTPMethod;
using testing::DemoFixture;

// Builds a PUT whose body can be missing altogether. putBody takes a string, so a missing body
// goes in as an empty one and is then reset; without the reset the request would carry an empty
// text instead of none.
APIRequest put(std::string path, std::optional<std::string> body = std::nullopt) {
  APIRequest r = APIRequest::putBody(std::move(path), body.value_or(""));
  if (!body) r.body.reset();
  return r;
}

std::vector<std::string> numberIds(const api::WhatsAppAccountsResponse& r) {
  std::vector<std::string> ids;
  for (const auto& n : r.accounts) ids.push_back(n.id);
  return ids;
}

TEST_F(DemoFixture, AFreshClientListsTheSampleAccounts) {
  auto numbers = run(client->get<api::WhatsAppAccountsResponse>("/whatsapp/accounts"));
  ASSERT_EQ(numbers.accounts.size(), 1u);
  // The limit of 2 is reported but not applied when adding: the next test reaches four numbers.
  EXPECT_EQ(numbers.max, 2);
  EXPECT_EQ(numbers.accounts[0].id, "whatsapp:local");
  EXPECT_TRUE(numbers.accounts[0].isDefault);
  auto google = run(client->get<api::CalendarAccountsResponse>("/calendar/accounts"));
  ASSERT_EQ(google.accounts.size(), 1u);
  ASSERT_EQ(google.accounts[0].calendars.size(), 3u);
  EXPECT_TRUE(google.accounts[0].calendars[0].isDefault);
  EXPECT_FALSE(google.accounts[0].calendars[1].isDefault);
  ASSERT_TRUE(google.defaultTarget);
  EXPECT_EQ(google.defaultTarget->calendarName, std::string("Calendar"));
  EXPECT_TRUE(failure(APIRequest::post("/calendar/accounts")).has_value());
}

// New number ids never repeat, so a rename or delete never touches two numbers.
TEST_F(DemoFixture, NewNumberIdsKeepRisingAfterADelete) {
  const auto add = [&] { return run(client->post<api::WhatsAppAccountCreated>("/whatsapp/accounts")).id; };
  EXPECT_EQ(add(), "vorn_2");
  EXPECT_EQ(add(), "vorn_3");
  body(APIRequest::del("/whatsapp/accounts/vorn_2"));
  // Two accounts are left here, the local one and vorn_3, so an id made from the count plus one
  // would give vorn_3 a second time. The suffix has to go on from the last one handed out.
  EXPECT_EQ(add(), "vorn_4");
  EXPECT_EQ(add(), "vorn_5");
  auto numbers = run(client->get<api::WhatsAppAccountsResponse>("/whatsapp/accounts"));
  EXPECT_EQ(numberIds(numbers), (std::vector<std::string>{"whatsapp:local", "vorn_3", "vorn_4", "vorn_5"}));
  EXPECT_EQ(numbers.accounts[1].label, "Work");
  EXPECT_EQ(numbers.accounts[1].status, "qr");

  auto renamed = VornJSON::decode<api::WhatsAppAccount>(body(put("/whatsapp/accounts/vorn_4", R"({"label":"Shop"})")));
  EXPECT_EQ(renamed.label, "Shop");
  // With no body the rename still succeeds and leaves an empty label, replacing "Shop".
  EXPECT_EQ(VornJSON::decode<api::WhatsAppAccount>(body(put("/whatsapp/accounts/vorn_4"))).label, "");
  auto missing = failure(put("/whatsapp/accounts/nope", R"({"label":"x"})"));
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->status(), 404);

  // The default number stays.
  EXPECT_EQ(body(APIRequest::del("/whatsapp/accounts/whatsapp:local")), R"({"ok":true})");
  // The delete above answers ok like any other, so only the list shows that the number was kept.
  EXPECT_EQ(run(client->get<api::WhatsAppAccountsResponse>("/whatsapp/accounts")).accounts.front().id, "whatsapp:local");
  // The suffix of the one sample set starts at its count.
  EXPECT_EQ(DemoAccounts::one().lastNumberSuffix, 1);
}

TEST_F(DemoFixture, CalendarsChangeTheirReadFlagAndTheDefault) {
  auto holidays = VornJSON::decode<api::CalendarItem>(
      body(put("/calendar/accounts/composio_calendar/calendars/holidays", R"({"read":true})")));
  EXPECT_TRUE(holidays.read);
  auto unread = VornJSON::decode<api::CalendarItem>(
      body(put("/calendar/accounts/composio_calendar/calendars/family", R"({"read":false})")));
  EXPECT_FALSE(unread.read);
  // The family calendar was just set to unread, so the true here comes from this request: a
  // missing body counts as read.
  EXPECT_TRUE(VornJSON::decode<api::CalendarItem>(body(put("/calendar/accounts/composio_calendar/calendars/family"))).read);
  EXPECT_TRUE(failure(put("/calendar/accounts/other/calendars/family")).has_value());

  auto target = VornJSON::decode<api::CalendarTarget>(
      body(put("/calendar/default", R"({"account_id":"composio_calendar","calendar_id":"family"})")));
  EXPECT_EQ(target.calendarName, std::string("Family"));
  auto google = run(client->get<api::CalendarAccountsResponse>("/calendar/accounts"));
  // The default is one flag that moves: choosing family, at position 1, also has to clear it at
  // position 0.
  EXPECT_FALSE(google.accounts[0].calendars[0].isDefault);
  EXPECT_TRUE(google.accounts[0].calendars[1].isDefault);

  EXPECT_TRUE(failure(put("/calendar/default", R"({"account_id":"composio_calendar","calendar_id":"none"})")).has_value());
  EXPECT_TRUE(failure(put("/calendar/default")).has_value());
  // Both refused changes above must leave the earlier choice in place.
  EXPECT_EQ(run(client->get<api::CalendarAccountsResponse>("/calendar/accounts")).defaultTarget->calendarId, "family");

  EXPECT_EQ(body(APIRequest::del("/calendar/accounts/composio_calendar")), R"({"ok":true})");
  // As with the default number, the delete answers ok but the account stays listed.
  EXPECT_EQ(run(client->get<api::CalendarAccountsResponse>("/calendar/accounts")).accounts.size(), 1u);
}

}  // namespace
}  // namespace vorn::demo
