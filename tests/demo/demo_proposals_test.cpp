/*
 * Follows proposals of the sample service from preparation to confirmation, and checks what a
 * confirmation leaves behind in the calendar or the outbox. Preparing returns a proposal with an
 * id, and the later steps address it by that id, so each test has to prepare before it confirms,
 * rescopes or reads. The small helpers read loosely typed JSON without failing on a missing key,
 * which leaves the reporting to the expectations.
 */
#include <gtest/gtest.h>

#include "client/chat_stream.h"
#include "demo/demo_fixture.h"

namespace vorn::demo {
namespace {

using namespace std::chrono_literals;
using client::APIRequest;
using testing::DemoFixture;
using testing::LineReader;

// An empty optional sends no body at all, which the service must tell apart from an empty text.
APIRequest proposalPost(std::string path, std::optional<std::string> body) {
  APIRequest r = APIRequest::postBody(std::move(path), body.value_or(""));
  if (!body) r.body.reset();
  return r;
}

// The proposal of a {"proposal": ...} answer.
api::JSONValue proposalOf(const std::string& answer) {
  const api::JSONValue value = api::decode<api::JSONValue>(answer);
  const api::JSONValue* proposal = value.find("proposal");
  return proposal ? *proposal : api::JSONValue();
}

// A missing key and a value that is not a string both give "(none)", so a failed comparison shows
// a readable word and no null pointer is followed.
std::string text(const api::JSONValue& object, std::string_view key) {
  const api::JSONValue* value = object.find(key);
  const std::string* s = value ? value->asString() : nullptr;
  return s ? *s : "(none)";
}

// Returns a reference into the given object, so that object must outlive the result. The static
// value gives a missing key something lasting to refer to.
const api::JSONValue& member(const api::JSONValue& object, std::string_view key) {
  static const api::JSONValue none;
  const api::JSONValue* value = object.find(key);
  return value ? *value : none;
}

TEST_F(DemoFixture, CalendarPreparesMakeHeldProposals) {
  // With no body the defaults apply: a "create" operation with empty fields and a general title.
  auto plain = proposalOf(body(proposalPost("/assistant/calendar/prepare", std::nullopt)));
  EXPECT_EQ(text(plain, "title"), "Calendar change");
  EXPECT_EQ(text(plain, "status"), "proposed");
  EXPECT_EQ(member(plain, "payload"),
            api::JSONValue(api::JSONValue::Object{{"operation", "create"}, {"fields", api::JSONValue::Object{}}}));
  EXPECT_TRUE(text(plain, "id").starts_with("demo-cal-"));
  // The prefix has 9 characters and 8 more follow, so the id is 17 long.
  EXPECT_EQ(text(plain, "id").size(), std::string("demo-cal-").size() + 8);

  // The standup repeats and the request names no scope, so the proposal waits in "review" with the
  // recurrence flag set. The answer "accepted" is filled in, as none was sent.
  auto repeating = proposalOf(body(proposalPost("/assistant/calendar/prepare", R"({"operation":"rsvp","meeting_id":"mtg-standup"})")));
  EXPECT_EQ(text(repeating, "status"), "review");
  EXPECT_EQ(member(member(repeating, "payload"), "recurrence"), api::JSONValue(true));
  EXPECT_EQ(text(member(repeating, "payload"), "response"), "accepted");
  auto scoped = proposalOf(
      body(proposalPost("/assistant/calendar/prepare", R"({"operation":"rsvp","meeting_id":"mtg-standup","scope":null})")));
  // A scope key that is present counts as a choice even when its value is null: the proposal skips
  // the review and carries no recurrence flag.
  EXPECT_EQ(text(scoped, "status"), "proposed");
  EXPECT_FALSE(member(scoped, "payload").find("recurrence"));
  EXPECT_NE(text(plain, "id"), text(repeating, "id"));

  // Confirm: verified, the invitation answer recorded; a second confirm keeps confirmed_at.
  const std::string id = text(scoped, "id");
  auto confirmed = proposalOf(body(APIRequest::post("/assistant/proposals/" + id + "/confirm")));
  EXPECT_EQ(text(confirmed, "status"), "verified");
  const api::JSONValue confirmedAt = member(confirmed, "confirmed_at");
  // Time has to move between the two confirms. Without it, an unchanged confirmed_at would prove
  // nothing and updated_at could not differ.
  clock.advance(5s);
  auto again = proposalOf(body(APIRequest::post("/assistant/proposals/" + id + "/confirm")));
  EXPECT_EQ(member(again, "confirmed_at"), confirmedAt);
  EXPECT_NE(member(again, "updated_at"), member(confirmed, "updated_at"));
  auto standup = VornJSON::decode<api::CalendarEvent>(body(APIRequest::get("/calendar/events/mtg-standup")));
  // Confirming also wrote the answer into the event itself, on its first attendee.
  EXPECT_EQ(standup.attendees[0].response, std::string("accepted"));
  // Choosing a scope sends a verified proposal back to "proposed", yet the time of the earlier
  // confirmation stays.
  auto rescoped = proposalOf(body(proposalPost("/assistant/proposals/" + id + "/scope", R"({"scope":"series"})")));
  EXPECT_EQ(text(rescoped, "status"), "proposed");
  EXPECT_EQ(text(member(rescoped, "payload"), "scope"), "series");
  EXPECT_EQ(member(rescoped, "confirmed_at"), confirmedAt);
  EXPECT_EQ(text(proposalOf(body(APIRequest::post("/assistant/proposals/" + id + "/request-email"))), "status"), "review");
  // Reading the proposal again shows that the new status was stored and not merely returned.
  EXPECT_EQ(text(proposalOf(body(APIRequest::get("/assistant/proposals/" + id))), "status"), "review");

  // The ready-made prop-maya can be confirmed, as a later test does, but these three steps do not
  // find it.
  for (const char* step : {"scope", "check-result", "request-email"}) {
    auto e = failure(APIRequest::post(std::string("/assistant/proposals/prop-maya/") + step));
    ASSERT_TRUE(e) << step;
    EXPECT_EQ(e->status(), 404);
  }
  EXPECT_TRUE(failure(APIRequest::get("/assistant/proposals/none")).has_value());
  EXPECT_TRUE(failure(APIRequest::post("/assistant/proposals/none/confirm")).has_value());
}

TEST_F(DemoFixture, ConfirmingAFixedReplyQueuesItsMessage) {
  auto answer = run(client->decode<api::AssistantActionResponse>(APIRequest::confirmSend("/assistant/proposals/prop-theo/confirm")));
  EXPECT_EQ(answer.proposal.status, "ready");
  // The queued message is filed under the id of the proposal that produced it.
  auto message = VornJSON::decode<api::WhatsAppOutboxItem>(body(APIRequest::get("/whatsapp/outbox/prop-theo")));
  EXPECT_EQ(message.status, api::OutboxStatus::Case::sent);
  EXPECT_EQ(message.recipient, "Theo Brandt");
  body(APIRequest::post("/assistant/proposals/prop-rosa/confirm"));
  EXPECT_EQ(VornJSON::decode<api::WhatsAppOutboxItem>(body(APIRequest::get("/whatsapp/outbox/prop-rosa"))).status,
            api::OutboxStatus::Case::pending);
  // A calendar proposal has no message.
  body(APIRequest::post("/assistant/proposals/prop-maya/confirm"));
  EXPECT_TRUE(failure(APIRequest::get("/whatsapp/outbox/prop-maya")).has_value());
}

TEST_F(DemoFixture, AMeetingPreparedTwiceIsHeldOnceAndListedLast) {
  auto first = proposalOf(body(APIRequest::post("/assistant/loops/loop-jonas-call/meeting/prepare")));
  // The id is made from the loop's own id, so preparing the same loop again leads to the same
  // proposal instead of a second one.
  EXPECT_EQ(text(first, "id"), "demo-meet-loop-jonas-call");
  EXPECT_EQ(text(first, "why"), "Jonas agreed to this time.");
  // A calendar proposal is prepared between the two meeting requests. The meeting must still come
  // last, and a duplicate would make the list six long instead of five.
  body(proposalPost("/assistant/calendar/prepare", std::nullopt));
  body(APIRequest::post("/assistant/loops/loop-jonas-call/meeting/prepare"));
  auto assistant = run(client->get<client::AssistantResponse>("/assistant"));
  ASSERT_EQ(assistant.proposals.size(), 5u);
  EXPECT_EQ(assistant.proposals.back().id, "demo-meet-loop-jonas-call");
  // An unknown loop is not refused: the title falls back to "Meeting" and "them" takes the place
  // of the name.
  auto nobody = proposalOf(body(APIRequest::post("/assistant/loops/none/meeting/prepare")));
  EXPECT_EQ(text(nobody, "title"), "Meeting");
  EXPECT_EQ(text(nobody, "why"), "them agreed to this time.");
  auto history = VornJSON::decode<api::JSONValue>(body(APIRequest::get("/chat/history")));
  const api::JSONValue* turns = history.find("turns");
  ASSERT_TRUE(turns && turns->asArray());
  EXPECT_EQ(turns->asArray()->size(), 3u);
}

}  // namespace
}  // namespace vorn::demo
