/*
 * Decodes and encodes response envelopes to pin which faults are tolerated and which refuse the
 * whole body. Lenient lists and flags fall back to their defaults, unreadable list items are
 * skipped and logged, and a missing required field throws. Round trips through api::encode and
 * VornJSON::decode check that both directions agree. The shared fixture catches log messages in
 * memory, and since refused bodies log too, a test that counts lines depends on everything it
 * decoded before.
 */
#include <gtest/gtest.h>

#include "client/chat_response.h"
#include "client/response_envelopes.h"
#include "client/vorn_json.h"
#include "runtime/log.h"

namespace vorn::client {
namespace {

template <class T>
std::string json(const T& value) {
  return api::encode(value);
}

// Just VornClientError counts as a refusal. Another exception escapes and fails the test instead
// of reading as false.
template <class T>
bool decodes(std::string_view body) {
  try {
    (void)VornJSON::decode<T>(body);
    return true;
  } catch (const VornClientError&) {
    return false;
  }
}

struct LogFixture : ::testing::Test {
  std::shared_ptr<log::MemorySink> sink = std::make_shared<log::MemorySink>();
  // Must stay below sink: members are initialised in declaration order, and this one is built from
  // the sink. It is also destroyed first.
  log::ScopedLogSink scope{sink};
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    for (const auto& e : sink->entries()) out.push_back(e.message);
    return out;
  }
};

using Envelopes = LogFixture;
using ChatEnvelopes = LogFixture;

TEST_F(Envelopes, EmptyObjects) {
  EXPECT_EQ(VornJSON::decode<CommitmentsSections>("{}"), CommitmentsSections{});
  EXPECT_EQ(VornJSON::decode<ReminderGroups>("{}"), ReminderGroups{});
  EXPECT_EQ(VornJSON::decode<ContactBookResponse>("{}"), ContactBookResponse{});
  EXPECT_EQ(VornJSON::decode<CalendarEventsResponse>("{}"), CalendarEventsResponse{});
  // These four hold at least one required field, so an empty object is refused, where the
  // envelopes above equal their defaults.
  EXPECT_FALSE(decodes<CommitmentsOverviewResponse>("{}"));
  EXPECT_FALSE(decodes<RemindersResponse>("{}"));
  EXPECT_FALSE(decodes<AssistantResponse>("{}"));
  EXPECT_FALSE(decodes<GoogleSignInStatus>("{}"));
  EXPECT_FALSE(decodes<ReminderGroups>("[]"));
  // The sections key is required but its content is not: an empty object passes, null does not.
  EXPECT_EQ(VornJSON::decode<CommitmentsOverviewResponse>(R"({"sections":{}})").sections, CommitmentsSections{});
  EXPECT_FALSE(decodes<CommitmentsOverviewResponse>(R"({"sections":null})"));
  // That this body throws is asserted above. Here the error must also equal one that names the
  // envelope type.
  try {
    (void)VornJSON::decode<RemindersResponse>("{}");
  } catch (const VornClientError& e) {
    EXPECT_EQ(e, VornClientError::decoding("RemindersResponse"));
  }
}

TEST_F(Envelopes, LenientListsAndFlags) {
  // Encoding a default item yields a readable one without spelling out its fields here.
  const std::string item = json(api::ReminderItem{});
  // Each list is judged on its own: the text in now and the null in soon do not cost today its
  // item.
  auto groups = VornJSON::decode<ReminderGroups>(R"({"now":"x","today":[)" + item + R"(],"soon":null})");
  EXPECT_TRUE(groups.now.empty());
  EXPECT_EQ(groups.today.size(), 1u);
  EXPECT_TRUE(groups.soon.empty());

  // The flag takes a JSON boolean and nothing looser, so 1, "yes" and null all read as false
  // without failing the body.
  for (const char* cached : {"1", "\"yes\"", "null"}) {
    EXPECT_FALSE(VornJSON::decode<CalendarEventsResponse>(std::string(R"({"cached":)") + cached + "}").cached);
  }
  EXPECT_TRUE(VornJSON::decode<CalendarEventsResponse>(R"({"cached":true})").cached);

  api::AssistantProposal a;
  a.id = "a";
  api::AssistantProposal b;
  b.id = "b";
  // The unreadable {"id":5} stands between two good proposals, so the result must keep both and
  // their order.
  auto body = R"({"available":true,"proposals":[)" + json(a) + R"(,{"id":5},)" + json(b) + "]}";
  auto assistant = VornJSON::decode<AssistantResponse>(body);
  ASSERT_EQ(assistant.proposals.size(), 2u);
  EXPECT_EQ(assistant.proposals[0].id, "a");
  EXPECT_EQ(assistant.proposals[1].id, "b");
  // One line, for the skipped proposal. The fallbacks earlier in this test logged nothing, so
  // adding a refused body above would change this count.
  EXPECT_EQ(lines().size(), 1u);
  // Searching backwards from position 0 can match just at the start, which makes this a prefix
  // test. The reason after the colon is left open.
  EXPECT_EQ(lines()[0].rfind("skipped an unreadable AssistantProposal: ", 0), 0u);
  // An optional flag is not a lenient one: a text refuses the body, while null reads as unset.
  EXPECT_FALSE(decodes<AssistantResponse>(R"({"available":true,"meeting_confirmation_drafts":"yes"})"));
  EXPECT_EQ(VornJSON::decode<AssistantResponse>(R"({"available":false,"meeting_confirmation_drafts":null})")
                .meetingConfirmationDrafts,
            std::nullopt);

  // Both bodies carry groups and holding, so generated_at alone decides between refusal and
  // success.
  EXPECT_FALSE(decodes<RemindersResponse>(R"({"groups":{},"holding":)" + json(api::RemindersHolding{}) + "}"));
  EXPECT_TRUE(decodes<RemindersResponse>(R"({"generated_at":1,"groups":{},"holding":)" + json(api::RemindersHolding{}) + "}"));
  EXPECT_FALSE(decodes<GoogleSignInStatus>(R"({"connected":true,"email":3})"));
  EXPECT_EQ(VornJSON::decode<GoogleSignInStatus>(R"({"connected":true,"name":"Ana"})").name, "Ana");
}

TEST_F(Envelopes, EncodingWritesWhatDecodingReads) {
  ReminderGroups groups;
  groups.today.push_back(api::ReminderItem{});
  const std::string text = json(groups);
  // Keys come out in alphabetical order and empty lists are written as [], not left out. The text
  // stops inside the first item to stay independent of its fields.
  EXPECT_EQ(text.rfind(R"({"done":[],"later":[],"missed":[],"now":[],"soon":[],"today":[{)", 0), 0u);
  EXPECT_EQ(VornJSON::decode<ReminderGroups>(text), groups);

  AssistantResponse assistant;
  assistant.available = true;
  EXPECT_EQ(json(assistant), R"({"available":true,"proposals":[]})");
  // Set to false rather than left unset, so the round trip fails if the encoder treats false as
  // absent.
  assistant.meetingConfirmationDrafts = false;
  EXPECT_EQ(VornJSON::decode<AssistantResponse>(json(assistant)), assistant);

  CommitmentsOverviewResponse overview;
  overview.sections.needsReview.push_back(api::CommitmentRow{});
  EXPECT_EQ(VornJSON::decode<CommitmentsOverviewResponse>(json(overview)), overview);
  RemindersResponse reminders;
  reminders.generatedAt = 42;
  EXPECT_EQ(VornJSON::decode<RemindersResponse>(json(reminders)), reminders);
  CalendarEventsResponse events;
  events.cached = true;
  events.events.push_back(api::CalendarEvent{});
  EXPECT_EQ(VornJSON::decode<CalendarEventsResponse>(json(events)), events);
}

TEST(EnvelopeRecords, NarrowingAndWidening) {
  api::CommitmentRow row;
  row.id = "L1";
  row.title = "Send the deck";
  row.accountId = "wa:1";
  row.accountLabel = "Work";
  row.bundleId = "B";
  row.bundleLead = true;
  row.bundleTitle = "Deck";
  row.groupName = "Team";
  row.personHandle = "ana";
  // An empty list still makes the optional hold a value, so the subItems check below would fail if
  // narrowing copied it.
  row.subItems = std::vector<api::LoopPart>{};
  row.whatClosesIt = "the deck";
  api::LoopRow loop = narrowToLoopRow(row);
  EXPECT_EQ(loop.id, "L1");
  EXPECT_EQ(loop.title, "Send the deck");
  EXPECT_FALSE(loop.accountId || loop.accountLabel || loop.bundleId || loop.bundleTitle || loop.groupName ||
               loop.personHandle || loop.subItems);
  EXPECT_FALSE(loop.bundleLead);
  // Widening cannot bring back what narrowing dropped. The result equals a fresh row with id and
  // title set, so even "the deck" is gone.
  api::CommitmentRow back = widenLoopRow(loop);
  api::CommitmentRow expected;
  expected.id = "L1";
  expected.title = "Send the deck";
  EXPECT_EQ(back, expected);
}

TEST(EnvelopeRecords, EnumsFromText) {
  // Unknown text is kept as it came and marked unknown, so a new value from the service does not
  // fail a decode.
  EXPECT_EQ(api::Speaker("bogus").rawValue(), "bogus");
  EXPECT_TRUE(api::Speaker("bogus").isUnknown());
  EXPECT_TRUE(api::PersonTier("nope").isUnknown());
  EXPECT_TRUE(api::ClosedBy("nope").isUnknown());
  EXPECT_TRUE(api::ReminderOrigin("nope").isUnknown());
  EXPECT_TRUE(api::ReminderKind("nope").isUnknown());
  EXPECT_EQ(api::AppEvent::Event("desk_opened"), api::AppEvent::Event(api::AppEvent::Event::Case::deskOpened));
}

TEST_F(ChatEnvelopes, LenientAnswer) {
  EXPECT_EQ(VornJSON::decode<ChatResponse>("{}"), ChatResponse{});
  EXPECT_FALSE(decodes<ChatResponse>("[]"));
  EXPECT_FALSE(decodes<ChatResponse>(R"("text")"));
  EXPECT_EQ(lines().size(), 2u);  // one decode line for each refusal
  // Drops the two refusal lines, so the next check sees just what the lenient body logs.
  sink->clear();
  // Each field has the wrong type or, for memory, too little content. All fall back to unset or
  // empty, and unlike a skipped list item none of them logs.
  auto odd = VornJSON::decode<ChatResponse>(R"({"text":5,"cites":"x","turn_id":"7","memory":{"consulted":true}})");
  EXPECT_EQ(odd, ChatResponse{});
  EXPECT_TRUE(lines().empty());

  // Element 0 stays. The number and the null cost one log line each, naming their place in the
  // original list: did.1 and did.2.
  auto did = VornJSON::decode<ChatResponse>(R"({"did":["Moved lunch",3,null]})");
  EXPECT_EQ(did.did, (std::vector<std::string>{"Moved lunch"}));
  ASSERT_EQ(lines().size(), 2u);
  EXPECT_EQ(lines()[0], "skipped an unreadable String: wrong type, wanted String at did.1");
  EXPECT_EQ(lines()[1].rfind("skipped an unreadable String: null, wanted String at did.2", 0), 0u);
}

TEST_F(ChatEnvelopes, AttachmentsLinksAndLoops) {
  api::ChatAttachment picture;
  picture.kind = "picture";
  picture.eventId = "e1";
  // The copies differ from picture in kind alone, so kind is what drops them. "Picture" shows that
  // the match is case-sensitive.
  api::ChatAttachment file = picture;
  file.kind = "file";
  api::ChatAttachment capital = picture;
  capital.kind = "Picture";
  api::ReminderItem reminder;
  std::string r1 = json(reminder);
  r1.pop_back();
  auto withContext = [&](const std::string& id, const std::string& context) {
    std::string r = json(reminder);
    // Removes the closing brace so that id and context can be appended as the last members.
    r.pop_back();
    return r + R"(,"id":")" + id + R"(","context":)" + context + "}";
  };
  api::LoopRow loop;
  loop.id = "L";
  loop.accountId = "wa";
  loop.bundleId = "b";
  std::string body = R"({"attachments":[)" + json(picture) + "," + json(file) + "," + json(capital) +
                     R"(],"reminders":[)" + withContext("r1", R"([{"label":""},{"label":"Ana"}])") + "," +
                     withContext("r2", R"([{"label":""}])") + "," + withContext("r3", R"([{"nolabel":1}])") + "," +
                     withContext("r4", "[]") + R"(],"loops":[)" + json(loop) + "]}";
  auto answer = VornJSON::decode<ChatResponse>(body);
  ASSERT_EQ(answer.attachments.size(), 1u);
  EXPECT_EQ(answer.attachments[0].kind, "picture");
  // r1 loses its empty label and keeps "Ana". r2, r3 and r4 are left without a label and get no
  // key at all, rather than an empty list.
  EXPECT_EQ(answer.reminderLinks, (std::map<std::string, std::vector<std::string>>{{"r1", {"Ana"}}}));
  ASSERT_EQ(answer.loops.size(), 1u);
  EXPECT_EQ(answer.loops[0].id, "L");
  // The body carried both ids, so their absence shows that loops in an answer are cut down as
  // narrowToLoopRow does.
  EXPECT_FALSE(answer.loops[0].accountId || answer.loops[0].bundleId);
  EXPECT_TRUE(answer.loops[0].evidence.empty());
  EXPECT_EQ(answer.loops[0].whatClosesIt, "");

  // Links take part in equality, which is why the round-trip test below has to clear them before
  // it compares.
  ChatResponse other = answer;
  other.reminderLinks.clear();
  EXPECT_NE(other, answer);
}

TEST_F(ChatEnvelopes, EncodingRoundTrip) {
  ChatResponse empty;
  // Empty lists are written, but the unset text, turn id and memory are left out.
  EXPECT_EQ(json(empty), R"({"attachments":[],"choose":[],"cites":[],"confirmations":[],"did":[],"loops":[],"reminders":[]})");
  ChatResponse full;
  full.text = "Done.";
  full.did = {"Moved lunch"};
  full.turnID = 9;
  full.memory = ChatMemoryNote{true, "full", std::nullopt, ChatMemoryProgress{1, 2}, std::nullopt};
  full.cites.push_back(ChatCite{"r", "chat", "Ana", std::nullopt, 5, ChatMeeting{1, 2, std::nullopt, "https://x"}});
  // The encoder does not write the links, so full equals the decoded copy only once they are
  // cleared again.
  full.reminderLinks["r"] = {"x"};
  auto back = VornJSON::decode<ChatResponse>(json(full));
  full.reminderLinks.clear();
  EXPECT_EQ(back, full);

  // Turn 2 is dropped for its null response while turn 1 stays. The texts in busy and current_from
  // read as false and unset.
  ChatHistoryResponse history = VornJSON::decode<ChatHistoryResponse>(
      R"({"turns":[{"id":1,"question":"q","response":{"text":"a"},"created_at":5},{"id":2,"question":"q","response":null,"created_at":5}],"busy":"x","current_from":"y"})");
  ASSERT_EQ(history.turns.size(), 1u);
  EXPECT_EQ(history.turns[0].response.text, "a");
  EXPECT_FALSE(history.busy);
  EXPECT_FALSE(history.currentFrom);
  EXPECT_EQ(VornJSON::decode<ChatHistoryResponse>(json(history)), history);
  EXPECT_EQ(VornJSON::decode<ChatHistoryResponse>("{}"), ChatHistoryResponse{});
}

}  // namespace
}  // namespace vorn::client
