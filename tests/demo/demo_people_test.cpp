/*
 * Checks the account, settings, connector, contact, reading and note routes of the sample service
 * through the same client calls an app would make. A test usually changes something with one
 * request and reads it back with another, so it covers the stored state as well as the direct
 * answer. The fixture is built anew for each test, so changes last within a test and the order of
 * its requests matters. Refusals are compared by status and detail.
 */
#include "demo/demo_people.h"

#include <gtest/gtest.h>

#include "demo/demo_accounts.h"
#include "demo/demo_fixture.h"
#include "api/epoch_milliseconds.h"

namespace vorn::demo {
namespace {

using client::APIRequest;
using testing::DemoFixture;

TEST_F(DemoFixture, SignInLastsUntilARevoke) {
  auto status = run(client->get<api::GoogleStatusResponse>("/connect/google/status"));
  EXPECT_TRUE(status.connected);
  EXPECT_EQ(status.email, std::string(sampleOwnerEmail));
  EXPECT_EQ(body(APIRequest::post("/observability/revoke")), R"({"ok":true})");
  // The same route is asked again after the revoke, and the summary must agree with it: both read
  // the sign-in state that the revoke changed.
  EXPECT_FALSE(run(client->get<api::GoogleStatusResponse>("/connect/google/status")).connected);
  auto summary = run(client->get<api::ObservabilitySummaryResponse>("/observability/summary"));
  EXPECT_FALSE(summary.consent.authenticated);
  EXPECT_TRUE(summary.consent.requiresGoogleSignIn);
  EXPECT_EQ(summary.consent.status, "signed_out");
}

TEST_F(DemoFixture, ProfileAndSettingsKeepWhatTheUserChanged) {
  // Sends one profile change and returns the owner name from the answer. An empty optional means a
  // request with no body at all, which differs from an empty string; putBody needs some text, so
  // the body is removed afterwards.
  const auto name = [&](std::optional<std::string> b) {
    APIRequest put = APIRequest::putBody("/profile", b.value_or(""));
    if (!b) put.body.reset();
    return VornJSON::decode<api::ProfileResponse>(body(put)).ownerName.value_or("");
  };
  // Inside the raw string, \n is a JSON escape, so the decoded name ends in a real newline. It is
  // trimmed together with the spaces.
  EXPECT_EQ(name(R"({"owner_name":"  Sam Lee \n"})"), "Sam Lee");
  // A missing key or a missing body leaves the stored name alone, while a blank name on the last
  // of these lines brings back the sample name.
  EXPECT_EQ(name(R"({"other":"x"})"), "Sam Lee");
  EXPECT_EQ(name(std::nullopt), "Sam Lee");
  EXPECT_EQ(name(R"({"owner_name":"   "})"), std::string(sampleOwnerName));
  EXPECT_TRUE(run(client->get<api::ProfileResponse>("/profile")).onboarded);

  // Without a body, consent is answered as not enabled; nothing is refused.
  EXPECT_EQ(body(APIRequest::post("/memory/consent")), R"({"enabled":false,"preparing":false})");
  EXPECT_EQ(body(APIRequest::postBody("/memory/consent", R"({"enabled":true})")), R"({"enabled":true,"preparing":false})");
  // Only the sound key is sent, yet the answer holds both: the notify setting keeps its value.
  EXPECT_EQ(body(APIRequest::postBody("/notifications/reminders/settings", R"({"reminders_sound":true})")),
            R"({"reminders_notify":true,"reminders_sound":true})");

  // The stored choice of meeting drafts is what the assistant reports.
  EXPECT_TRUE(*run(client->get<client::AssistantResponse>("/assistant")).meetingConfirmationDrafts);
  body(APIRequest::postBody("/assistant/controls", R"({"meeting_confirmation_drafts":false})"));
  EXPECT_FALSE(*run(client->get<client::AssistantResponse>("/assistant")).meetingConfirmationDrafts);
  // A body without the drafts key must not reset the choice, so the false stored two lines earlier
  // is still reported.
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
  // Never answered with sample data, also for a number being added (its accountId).
  for (const char* path : {"/whatsapp/status", "/whatsapp/qr"}) {
    for (const auto& query : {client::QueryMap{}, client::QueryMap{{"accountId", "wa-new"}}}) {
      auto e = failure(APIRequest::get(path, query));
      ASSERT_TRUE(e) << path;
      EXPECT_EQ(e->status(), 404);
    }
  }
  // The byte 0xff cannot occur in UTF-8, so this body is not valid JSON text. Feedback is accepted
  // anyway, as it is with no body. The space after ff also ends the hex escape.
  EXPECT_EQ(body(APIRequest::postBody("/feedback", "\xff thanks")), R"({"ok":true})");
  EXPECT_EQ(body(APIRequest::post("/feedback")), R"({"ok":true})");
}

}  // namespace
}  // namespace vorn::demo

namespace vorn::demo {
namespace {

using client::APIRequest;
using client::HTTPMethod;
using testing::DemoFixture;

// Builds a request field by field, so that any method can be combined with a present or an absent
// body.
APIRequest with(HTTPMethod method, std::string path, std::optional<std::string> body = std::nullopt) {
  APIRequest r;
  r.method = method;
  r.path = std::move(path);
  r.body = std::move(body);
  return r;
}

// Turns a failure into a comparable pair. A request that succeeded gives nothing, so comparing it
// with an expected pair fails; a missing detail becomes an empty string.
std::optional<std::pair<int, std::string>> refusal(const std::optional<client::VornClientError>& e) {
  if (!e) return std::nullopt;
  return std::pair{e->status(), e->detail().value_or("")};
}

TEST_F(DemoFixture, TheContactBookStartsFromTheRoster) {
  auto book = run(client->get<api::ContactBookResponse>("/contacts"));
  ASSERT_EQ(book.contacts.size(), 12u);
  // 10,800,000 ms is three hours, and each further contact was seen one day (86,400,000 ms)
  // earlier. Contact 2 was thus last seen 3 + 48 = 51 hours ago. The match is exact because the
  // manual clock stands still during the request.
  const std::int64_t base = vorn::epochMilliseconds(clock.wallNow()) - 10'800'000;
  for (std::size_t i = 0; i < book.contacts.size(); ++i) {
    const auto& c = book.contacts[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(c.id, "contact-" + std::to_string(i));
    EXPECT_EQ(c.lastSeen, base - static_cast<std::int64_t>(i) * 86'400'000);
    // Contacts 1, 4, 7 and 10 have no avatar.
    EXPECT_EQ(c.avatar.has_value(), i % 3 != 1);
    EXPECT_EQ(bool(c.notRead), i == 7);
  }
  EXPECT_EQ(book.contacts[0].tier.rawValue(), "important");
  EXPECT_EQ(book.contacts[8].tier.rawValue(), "low");
  EXPECT_EQ(book.contacts[2].emailState.rawValue(), "needs_review");
  EXPECT_EQ(book.contacts[0].phone, std::string("+4915112340101"));
  EXPECT_EQ(run(client->get<api::ContactBookResponse>("/contacts/saved")).contacts.size(), 2u);
  // The contact's entry names an avatar, yet the avatar route itself answers 404.
  EXPECT_EQ(refusal(failure(APIRequest::get("/contacts/contact-0/avatar"))), (std::pair<int, std::string>{404, "Not Found"}));
}

TEST_F(DemoFixture, ContactEditsAndEmailReviews) {
  // A name of spaces is empty once trimmed and is refused.
  EXPECT_EQ(refusal(failure(with(HTTPMethod::put, "/contacts/contact-0", R"({"display_name":"  "})"))),
            (std::pair<int, std::string>{422, "Enter a name and one complete email address"}));
  // The edit states the whole entry: as the body has no email, the contact ends with none and its
  // state is "missing".
  auto edited = VornJSON::decode<api::ContactBookEntry>(body(with(HTTPMethod::put, "/contacts/contact-0", R"({"display_name":" Maya L "})")));
  EXPECT_EQ(edited.displayName, "Maya L");
  EXPECT_FALSE(edited.email);
  EXPECT_EQ(edited.emailState.rawValue(), "missing");
  EXPECT_TRUE(failure(with(HTTPMethod::put, "/contacts/contact-0")).has_value());
  // Contact 2 begins as "needs_review". Rejecting the address blocks it and also drops the
  // candidate.
  auto blocked = VornJSON::decode<api::ContactBookEntry>(
      body(with(HTTPMethod::post, "/contacts/contact-2/email", R"({"email":"x@y.example","verdict":"not_theirs"})")));
  EXPECT_EQ(blocked.emailState.rawValue(), "blocked");
  EXPECT_FALSE(blocked.candidateEmail);
  // Accepting stores the posted address as the contact's email and marks it as set by hand.
  auto used = VornJSON::decode<api::ContactBookEntry>(
      body(with(HTTPMethod::post, "/contacts/contact-3/email", R"({"email":"x@y.example","verdict":"use"})")));
  EXPECT_EQ(used.email, std::string("x@y.example"));
  EXPECT_EQ(used.emailState.rawValue(), "manual");
}

TEST_F(DemoFixture, DontReadDropsAPersonsNotesAndUnmarkingWorksOnce) {
  const std::string maya(DemoData::person(1).userId);
  EXPECT_EQ(run(client->get<api::PersonNotesResponse>("/people/" + maya)).notes.size(), 1u);
  // The mark empties both note lists but leaves the tier as it was.
  body(with(HTTPMethod::post, "/dont-read", R"({"handle":")" + maya + R"(","kind":"person"})"));
  auto page = run(client->get<api::PersonNotesResponse>("/people/" + maya));
  EXPECT_TRUE(page.notes.empty());
  EXPECT_TRUE(page.suggested.empty());
  EXPECT_EQ(page.tier.rawValue(), "important");
  const std::string group = "120363001000000003@g.us";
  // The first call writes the @ as %40 and the second writes it plainly. Both must reach the same
  // entry, so the second finds it already removed and gets a 404.
  EXPECT_EQ(body(APIRequest::del("/dont-read/120363001000000003%40g.us")), R"({"ok":true})");
  EXPECT_EQ(refusal(failure(APIRequest::del("/dont-read/" + group))),
            (std::pair<int, std::string>{404, "Vorn already reads them"}));
  auto tier = VornJSON::decode<api::PersonNotesResponse>(body(with(HTTPMethod::put, "/people/" + maya + "/tier", R"({"tier":"low"})")));
  EXPECT_EQ(tier.tier.rawValue(), "low");
  // An unknown person is not an error: the answer is a page with the normal tier.
  EXPECT_EQ(run(client->get<api::PersonNotesResponse>("/people/nobody")).tier.rawValue(), "normal");
}

TEST_F(DemoFixture, NotesAreMadeAcceptedAndRemoved) {
  auto made = VornJSON::decode<api::OwnerNote>(body(with(HTTPMethod::post, "/notes", R"({"line":"Hi","scope":"person"})")));
  EXPECT_EQ(made.id, "n-demo-1");
  EXPECT_EQ(made.subject, "");
  EXPECT_EQ(made.scope.rawValue(), "person");
  auto self = run(client->get<api::NotesResponse>("/notes/self"));
  // The note just made has the scope "person", so it does not add to the owner's own three.
  EXPECT_EQ(self.notes.size(), 3u);
  auto accepted = VornJSON::decode<api::OwnerNote>(body(with(HTTPMethod::patch, "/notes/n-self-3")));
  EXPECT_EQ(accepted.status.rawValue(), "active");
  // Only a note still waiting as a suggestion can be accepted. One accepted already and one that
  // is active from the start get the same 404.
  EXPECT_EQ(refusal(failure(with(HTTPMethod::patch, "/notes/n-self-3"))), (std::pair<int, std::string>{404, "No such note"}));
  EXPECT_EQ(refusal(failure(with(HTTPMethod::patch, "/notes/n-self-1"))), (std::pair<int, std::string>{404, "No such note"}));
  EXPECT_EQ(body(APIRequest::del("/notes/none")), R"({"ok":true})");
  body(APIRequest::del("/notes/n-self-3"));
  // The count was three before n-self-3 was accepted and is three again after its removal. Had the
  // suggestion been counted from the start, two would be left.
  EXPECT_EQ(run(client->get<api::NotesResponse>("/notes/self")).notes.size(), 3u);
  EXPECT_TRUE(run(client->get<api::NotesResponse>("/notes/self")).suggested.empty());
}

}  // namespace
}  // namespace vorn::demo
