/*
 * Follows a demo chat question from the choice of its answer to the lines a reader receives.
 * chatScenario turns the question and the sample data into an answer and the records it makes, and
 * chatFrames turns that into event lines. The fixture tests then stream those lines on a manual
 * clock and read the made drafts, reminders and proposals back through the ordinary routes. Time
 * moves only through clock.advance, and settle lets the waiting coroutines run before a result is
 * checked.
 */
#include <gtest/gtest.h>

#include "api/epoch_milliseconds.h"
#include "client/chat_stream.h"
#include "demo/demo_chat.h"
#include "demo/demo_fixture.h"

namespace vorn::demo {
namespace {

using namespace std::chrono_literals;
using client::APIRequest;
using testing::DemoFixture;
using testing::LineReader;

// Names the kind of a scenario by what it holds. Made records are tested before the answer's
// wording, so the text only decides when nothing was made and the brief step found no cites. A new
// kind with records of its own has to be placed above the text tests.
std::string kindOf(const ChatScenario& s) {
  if (!s.made.drafts.empty()) return "draft";
  if (!s.made.reminders.empty()) return "reminder";
  if (s.made.undoToken) return "tick";
  if (!s.made.proposals.empty()) return "move";
  if (s.done.contains("cites")) return "brief";
  if (s.answer.starts_with("Next is")) return "day";
  if (s.answer.find("number") != std::string::npos) return "number";
  return "none";
}

std::string textOf(const api::JSONValue& value) {
  const std::string* text = value.asString();
  return text ? *text : std::string("(not text)");
}
// Gives a marker text for an absent key and another for a value that is not text, so a failed
// comparison shows which of the two happened instead of following a null pointer.
std::string textAt(const api::JSONValue& object, std::string_view key) {
  const api::JSONValue* value = object.find(key);
  return value ? textOf(*value) : std::string("(absent)");
}

TEST(ChatScenarioTest, TheFirstTestThatHoldsChoosesTheAnswer) {
  const DemoData data = testing::sampleData();
  // Several questions fit more than one kind, so the rows fix the order of the tests. "remind me
  // to tell her the news" is a draft although it opens like a reminder. Words also count inside
  // longer ones: "closet" gives a tick and "freedom" the day.
  const std::pair<const char*, const char*> cases[] = {
      {"Draft a WhatsApp message to Theo", "draft"},
      {"MESSAGE rosa: thanks", "draft"},
      {"remind me to tell her the news", "draft"},
      {"remind me about the frames", "reminder"},
      {"tick those off", "tick"},
      {"clear the done ones", "tick"},
      {"what's in the closet", "tick"},
      {"remove the dentist", "move"},
      {"reschedule the review", "move"},
      {"what does maya want", "brief"},
      {"freedom", "day"},
      {"what's on today", "day"},
      {"am I busy", "day"},
      {"the printer number", "number"},
      {"their phone", "number"},
      {"", "none"},
  };
  for (const auto& [question, kind] : cases) EXPECT_EQ(kindOf(chatScenario(question, data, data.now())), kind) << question;
}

TEST(ChatScenarioTest, DraftsGoToTheNamedPersonWithThePolishedText) {
  const DemoData data = testing::sampleData();
  auto s = chatScenario("message rosa: can you send the invoice", data, data.now());
  ASSERT_EQ(s.made.drafts.size(), 1u);
  EXPECT_EQ(s.made.drafts[0].recipient, "Rosa Okafor");
  EXPECT_EQ(s.made.drafts[0].text, "Can you send the invoice.");
  EXPECT_EQ(s.answer, "Here's a draft for Rosa. Nothing sends until you confirm.");
  // The same question has to give the same id each time. The stopped reader test below relies on
  // this: it works out the id with a second call and looks the draft up by it.
  EXPECT_EQ(s.made.drafts[0].id, chatScenario("message rosa: can you send the invoice", data, data.now()).made.drafts[0].id);
  EXPECT_EQ(chatScenario("message someone: ok!", data, data.now()).made.drafts[0].text, "Ok!");
  // No known person is named and no text follows a colon, so the draft goes to a fallback
  // recipient with a ready sentence.
  auto nobody = chatScenario("tell them I'm late", data, data.now());
  EXPECT_EQ(nobody.made.drafts[0].recipient, "Maya Lindqvist");
  EXPECT_EQ(nobody.made.drafts[0].text, "Running ten minutes late, see you soon.");
  // The first letter takes more than one byte in UTF-8, so capitalising by byte would break it.
  // Outer blanks are dropped and a full stop is added, while "ok!" above keeps its own end mark.
  // Blank input stays empty and gets no stop.
  EXPECT_EQ(polished("  élan vital \n"), "Élan vital.");
  EXPECT_EQ(polished(" \n"), "");
}

TEST(ChatScenarioTest, TheMoveAnswerNamesTheDayItsProposalMovesTo) {
  // 4 March 2026 is a Wednesday; the move goes two days on, at 3 PM.
  struct Case {
    int day, hour;
    const char* weekday;
    const char* start;
  };
  // The late hour in the second row must not push the day on: 4 plus 2 is still Friday the 6th.
  // The last row lands on 29 March, when Berlin changes to summer time, so the offset has to be
  // that of the target day, +02:00, not the +01:00 of the day of asking.
  const Case cases[] = {
      {4, 10, "Friday", "2026-03-06T15:00:00+01:00"},
      {4, 23, "Friday", "2026-03-06T15:00:00+01:00"},
      {7, 9, "Monday", "2026-03-09T15:00:00+01:00"},
      {27, 12, "Sunday", "2026-03-29T15:00:00+02:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    const design::Instant now = *design::Calendar("Europe/Berlin").date(2026, 3, c.day, c.hour, 0);
    // The data and the scenario get the same instant, so the day in the answer and the date in the
    // proposal are counted from one now.
    const DemoData data = testing::sampleData(now);
    const ChatScenario s = chatScenario("move the design review", data, now);
    ASSERT_EQ(s.made.proposals.size(), 1u);
    EXPECT_EQ(s.answer, std::string(c.weekday) + " at 3 PM is free for both of you. The move is ready for your yes below.");
    const api::JSONValue* payload = s.made.proposals[0].find("payload");
    ASSERT_NE(payload, nullptr);
    const api::JSONValue* fields = payload->find("fields");
    ASSERT_NE(fields, nullptr);
    const api::JSONValue* start = fields->find("start");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(textAt(*start, "dateTime"), c.start);
  }
}

TEST(ChatScenarioTest, FramesAnnounceStepsThenFinishThemThenWordsThenTheRecord) {
  const DemoData data = testing::sampleData();
  auto tick = chatScenario("tick them off", data, data.now());
  auto lines = chatFrames(tick);
  // Each frame is a data line and an empty line, so 28 lines are 14 frames: two for the step,
  // eleven for the words and one for the final record. Frames therefore start at even positions,
  // and the record is at 26.
  ASSERT_EQ(lines.size(), 28u);
  EXPECT_EQ(lines[0], R"(data: {"id":1,"state":"active","text":"Checking what is done","type":"step"})");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], R"(data: {"id":1,"state":"done","text":"Checked 6 items","type":"step"})");
  EXPECT_EQ(lines[4], R"(data: {"text":"Four","type":"delta"})");
  EXPECT_EQ(lines[6], R"(data: {"text":" of","type":"delta"})");
  // The first six characters are the "data: " prefix; what follows is the JSON.
  const auto final = api::decode<api::JSONValue>(lines[26].substr(6));
  EXPECT_EQ(textAt(final, "undo_token"), *tick.made.undoToken);
  const api::JSONValue* did = final.find("did");
  const api::JSONValue::Array* ticked = did ? did->asArray() : nullptr;
  ASSERT_NE(ticked, nullptr);
  ASSERT_EQ(ticked->size(), 4u);
  EXPECT_EQ(textOf(ticked->at(0)), "Ticked off \u201cPay Theo's design invoice\u201d.");

  auto brief = chatScenario("maya?", data, data.now());
  auto briefLines = chatFrames(brief);
  // With two steps, both are announced before the first one is finished.
  EXPECT_NE(briefLines[0].find("\"id\":1,\"state\":\"active\""), std::string::npos);
  EXPECT_NE(briefLines[2].find("\"id\":2,\"state\":\"active\""), std::string::npos);
  EXPECT_NE(briefLines[4].find("\"id\":1,\"state\":\"done\""), std::string::npos);

  ChatScenario spaced;
  // Runs of blanks do not make empty words. Two word frames and the record give six lines, and the
  // second word carries a single leading space so that the pieces join into a readable text.
  spaced.answer = "  two  words ";
  auto spacedLines = chatFrames(spaced);
  ASSERT_EQ(spacedLines.size(), 6u);
  EXPECT_EQ(spacedLines[2], R"(data: {"text":" words","type":"delta"})");
  // The last line is the empty one that closes the frame, so the record is second from the end.
  const auto none = api::decode<api::JSONValue>(chatFrames(chatScenario("", data, data.now())).end()[-2].substr(6));
  ASSERT_TRUE(none.asObject());
  // The record has its nine keys even when the scenario made nothing.
  EXPECT_EQ(none.asObject()->size(), 9u);

  auto reminder = chatScenario("remind me", data, data.now());
  const auto record = api::decode<api::JSONValue>(chatFrames(reminder).end()[-2].substr(6));
  const api::JSONValue* reminders = record.find("reminders");
  const api::JSONValue::Array* made = reminders ? reminders->asArray() : nullptr;
  ASSERT_NE(made, nullptr);
  ASSERT_EQ(made->size(), 1u);
  EXPECT_TRUE(made->at(0).find("context"));
  EXPECT_EQ(reminder.made.reminders[0].origin.rawValue(), "chat");
}

TEST(ChatScenarioTest, DateTimeTextCarriesTheZoneOffset) {
  const design::Calendar berlin("Europe/Berlin");
  // The offset belongs to the date, not to the zone alone: Berlin gives +01:00 in March and +02:00
  // in July. A zero offset is written as Z.
  EXPECT_EQ(dateTimeText(*berlin.date(2026, 3, 4, 15, 0), berlin), "2026-03-04T15:00:00+01:00");
  EXPECT_EQ(dateTimeText(*berlin.date(2026, 7, 4, 15, 0), berlin), "2026-07-04T15:00:00+02:00");
  const design::Calendar utc("UTC");
  EXPECT_EQ(dateTimeText(*utc.date(2026, 3, 4, 15, 0, 5), utc), "2026-03-04T15:00:05Z");
  const design::Calendar newYork("America/New_York");
  EXPECT_EQ(dateTimeText(*newYork.date(2026, 1, 4, 9, 30), newYork), "2026-01-04T09:30:00-05:00");
}

APIRequest ask(std::string message) {
  return client::ChatStream::askRequest(message, std::nullopt, std::nullopt, std::nullopt, "s1");
}

TEST_F(DemoFixture, APacedAnswerStreamsEveryLineAfterItsPause) {
  LineReader reader(executor, client->lines(ask("tick them off")));
  settle();
  EXPECT_TRUE(reader.lines->empty());
  clock.advance(119ms);
  EXPECT_TRUE(reader.lines->empty());
  clock.advance(1ms);
  EXPECT_EQ(reader.lines->size(), 1u);
  // The pause is 120 ms a line, so 28 lines take 3360 ms. This step stops at 3359 ms, where 27
  // lines are out and the last is one millisecond away.
  clock.advance(3360ms - 120ms - 1ms);
  EXPECT_EQ(reader.lines->size(), 27u);
  clock.advance(1ms);
  settle();
  EXPECT_EQ(reader.lines->size(), 28u);
  EXPECT_TRUE(reader.task.isDone());
  EXPECT_FALSE(reader.error->has_value());
}

TEST_F(DemoFixture, AStoppedReaderGetsNoMoreButWhatTheAnswerMadeStays) {
  const auto request = ask("message theo: on my way");
  // The reader stops after one line, so ten more seconds on the clock must add nothing to it.
  LineReader reader(executor, client->lines(request), 1);
  const auto draftId = chatScenario("message theo: on my way", client->data(), client->data().now()).made.drafts[0].id;
  // The draft is there before the first line.
  EXPECT_EQ(VornJSON::decode<api::WhatsAppOutboxItem>(body(APIRequest::get("/whatsapp/outbox/" + draftId))).text,
            "On my way.");
  clock.advance(10s);
  settle();
  EXPECT_EQ(reader.lines->size(), 1u);
  EXPECT_EQ(body(APIRequest::post("/chat/cancel")), R"({"ok":true})");

  // A chat reminder is filed and announced.
  LineReader events(executor, client->lines(APIRequest::get("/events")));
  // The events reader has to be subscribed before the chat request is made, or it would miss the
  // event announcing the reminder.
  settle();
  LineReader chat(executor, client->lines(ask("remind me about the sizes")));
  settle();
  // Two lines of greeting and two for the event. The clock has not moved since the question, so
  // the reminder is filed before the answer's first pause ends.
  ASSERT_EQ(events.lines->size(), 4u);
  EXPECT_NE((*events.lines)[2].find(R"("reminder":true)"), std::string::npos);
  auto reminders = run(client->get<client::RemindersResponse>("/reminders"));
  bool filed = false;
  // The group depends on how far off the fire time is, so both near groups are searched.
  for (const auto& r : reminders.groups.today) filed |= r.id.starts_with("rem-chat-");
  for (const auto& r : reminders.groups.soon) filed |= r.id.starts_with("rem-chat-");
  EXPECT_TRUE(filed);
  events.stop();
  chat.stop();
  settle();

  // The move proposal is listed after the data set's own.
  LineReader move(executor, client->lines(ask("move it")));
  move.stop();
  settle();
  auto assistant = run(client->get<client::AssistantResponse>("/assistant"));
  ASSERT_EQ(assistant.proposals.size(), 4u);
  EXPECT_EQ(assistant.proposals[3].id, "demo-chat-move");
}

TEST_F(DemoFixture, AChatBodyThatDoesNotReadAsksTheEmptyQuestion) {
  APIRequest broken = APIRequest::postBody("/chat/stream", "{");
  LineReader reader(executor, client->lines(broken));
  // Longer than the whole paced answer, so the final record is among the lines.
  clock.advance(20s);
  settle();
  ASSERT_FALSE(reader.lines->empty());
  EXPECT_NE(reader.lines->end()[-2].find("Nothing in your chats"), std::string::npos);
}

TEST_F(DemoFixture, TheLandedChatStreamEndsInAResponseWithTheFiveCites) {
  client::ChatStream chat(*client, executor);
  auto events = std::make_shared<std::vector<client::ChatStreamEvent>>();
  // The lambda captures nothing and takes its inputs by value, because a coroutine keeps its
  // parameters in its own frame but not the captures of the lambda it came from.
  auto read = [](Receiver<client::ChatStreamEvent> rx, std::shared_ptr<std::vector<client::ChatStreamEvent>> out) -> Task<void> {
    while (auto e = co_await rx.next()) out->push_back(*e);
  };
  auto task = spawn(executor, read(chat.ask("What does Maya need?", std::nullopt, std::nullopt, std::nullopt, "s1"), events));
  clock.advance(30s);
  settle();
  ASSERT_TRUE(task.isDone());
  ASSERT_FALSE(events->empty());
  const auto& last = events->back();
  ASSERT_EQ(last.kind, client::ChatStreamEvent::Kind::done);
  ASSERT_TRUE(last.response);
  EXPECT_EQ(last.response->cites.size(), 5u);
  EXPECT_EQ(last.response->loops.size(), 1u);
}

}  // namespace
}  // namespace vorn::demo
