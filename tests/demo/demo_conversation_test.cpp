/*
 * Sends requests through the client to the demo service and checks the answer bodies, the failure
 * statuses and a line of the event stream. The helpers turn a missing body, a path that leads
 * nowhere and a request that did not fail into plain values, so the tests compare instead of
 * branching. Within a test the order of requests matters, since later ones act on what earlier
 * ones made or changed.
 */
#include <gtest/gtest.h>

#include <variant>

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

// An absent body and an empty one are different requests. The factory takes a string, so a missing
// body goes in as "" and is then reset.
APIRequest postBody(std::string path, std::optional<std::string> body) {
  APIRequest r = APIRequest::postBody(std::move(path), body.value_or(""));
  if (!body) r.body.reset();
  return r;
}

// The text at a path of object keys and array indices; "(none)" when the path leads nowhere.
std::string textAt(const api::JSONValue& root, std::initializer_list<std::variant<std::string_view, std::size_t>> path) {
  const api::JSONValue* at = &root;
  for (const auto& step : path) {
    if (const auto* key = std::get_if<std::string_view>(&step)) {
      at = at->find(*key);
    } else {
      const api::JSONValue::Array* array = at->asArray();
      // The index is checked before use: with three entries, index 2 is reached and index 3 gives
      // null, as does a value that is no array. The null ends the walk at the check below.
      at = array && std::get<std::size_t>(step) < array->size() ? &(*array)[std::get<std::size_t>(step)] : nullptr;
    }
    if (!at) return "(none)";
  }
  // A number, object or null at the end of the path also gives "(none)", so this result does not
  // prove that the key is absent.
  const std::string* text = at->asString();
  return text ? *text : "(none)";
}

std::size_t lengthAt(const api::JSONValue& root, std::string_view key) {
  const api::JSONValue* list = root.find(key);
  const api::JSONValue::Array* array = list ? list->asArray() : nullptr;
  return array ? array->size() : 0;
}

// Without an error the result is nullopt, which equals no number, so a request that unexpectedly
// succeeds fails the comparison instead of dereferencing an empty optional.
std::optional<int> statusOf(const std::optional<client::VornClientError>& e) {
  if (!e) return std::nullopt;
  return e->status();
}

TEST_F(DemoFixture, AnUndoTokenIsSpentOnce) {
  LineReader chat(executor, client->lines(client::ChatStream::askRequest("tick them off", std::nullopt, std::nullopt, std::nullopt, "s1")));
  chat.stop();
  settle();
  // The token is not read from the stream but worked out again from the same question, data and
  // time. The question must therefore stay identical to the one asked above.
  const std::string token = *chatScenario("tick them off", client->data(), client->data().now()).made.undoToken;
  const std::string undo = R"({"token":")" + token + R"("})";
  EXPECT_EQ(body(postBody("/chat/undo", undo)), R"({"ok":true})");
  // The very same body is sent again: the first post spent the token, so the answer changes from
  // ok to 409.
  auto again = failure(postBody("/chat/undo", undo));
  ASSERT_TRUE(again);
  EXPECT_EQ(again->status(), 409);
  EXPECT_EQ(again->detail(), std::string("too late to undo that"));
  EXPECT_EQ(statusOf(failure(postBody("/chat/undo", std::nullopt))), 409);
}

TEST_F(DemoFixture, OnlyDraftsAndCancelledMessagesAreDiscarded) {
  // Two replies to one loop make two separate outbox rows, numbered in order. The first stays a
  // draft and the second is confirmed, so that both sides of the rule can be tried.
  body(APIRequest::post("/loops/loop-theo-outline/reply"));
  body(APIRequest::post("/loops/loop-theo-outline/reply"));
  body(APIRequest::post("/whatsapp/outbox/demo-out-2/confirm"));
  EXPECT_EQ(body(APIRequest::del("/whatsapp/outbox/demo-out-1")), "");
  EXPECT_EQ(statusOf(failure(APIRequest::get("/whatsapp/outbox/demo-out-1"))), 404);
  auto pending = failure(APIRequest::del("/whatsapp/outbox/demo-out-2"));
  ASSERT_TRUE(pending);
  EXPECT_EQ(pending->status(), 409);
  EXPECT_EQ(pending->detail(), std::string("A confirmed WhatsApp message cannot be discarded."));
  // Cancelling makes the refused message discardable: its state at the time of the delete decides,
  // not that it was once confirmed.
  body(APIRequest::post("/whatsapp/outbox/demo-out-2/cancel"));
  EXPECT_EQ(body(APIRequest::del("/whatsapp/outbox/demo-out-2")), "");
  EXPECT_EQ(statusOf(failure(APIRequest::del("/whatsapp/outbox/none"))), 404);
}

TEST_F(DemoFixture, RemindersAndLoopsMadeByHand) {
  LineReader events(executor, client->lines(APIRequest::get("/events")));
  settle();
  const std::int64_t dataNow = client->data().nowMs();
  const auto made = [&](std::optional<std::string> b) {
    return VornJSON::decode<api::ReminderItem>(body(postBody("/reminders", std::move(b))));
  };
  auto plain = made("{}");
  EXPECT_EQ(plain.title, "Reminder");
  EXPECT_EQ(plain.fireAt, dataNow + 3'600'000);
  EXPECT_EQ(plain.origin.rawValue(), "desk");
  EXPECT_TRUE(plain.id.starts_with("rem-desk-"));
  EXPECT_EQ(plain.id.size(), std::string("rem-desk-").size() + 6);
  // The fraction is cut off, not rounded; rounding would end in 124.
  EXPECT_EQ(made(R"({"what":"Water plants","fire_at":1767700000123.9})").fireAt, 1767700000123);
  EXPECT_EQ(made(R"({"fire_at":"soon"})").fireAt, dataNow + 3'600'000);
  // 1e300 is valid JSON but far beyond 64 bits, where a plain conversion to an integer is
  // undefined in C++. The expected answer is one hour from now, as for the text "soon".
  EXPECT_EQ(made(R"({"fire_at":1e300})").fireAt, dataNow + 3'600'000);
  EXPECT_EQ(made(std::nullopt).title, "Reminder");

  auto first = VornJSON::decode<api::LoopRow>(body(postBody("/loops", std::nullopt)));
  EXPECT_EQ(first.title, "Something to do");
  EXPECT_EQ(first.threadId, "thread-" + first.id + "@g.us");
  auto second = VornJSON::decode<api::LoopRow>(body(postBody("/loops", R"({"title":"Call the bank"})")));
  auto overview = run(client->get<client::CommitmentsOverviewResponse>("/commitments/overview"));
  // The newest loop comes first, which the next test also relies on when it takes the front row.
  EXPECT_EQ(overview.sections.yourMoves[0].id, second.id);
  EXPECT_EQ(overview.sections.yourMoves[1].id, first.id);
  settle();
  const std::string created = R"(data: {"data":{"id":")" + second.id + R"("},"event_type":"created","topic":"loop"})";
  // The last line but one, because an event stream closes each event with a blank line after its
  // data. The whole text is compared, so the order of the JSON keys counts too.
  EXPECT_EQ(events.lines->end()[-2], created);
  events.stop();
  settle();
}

// The loop made by hand, key by key as the service answers it: the loop row of the answer and the
// commitment row of the overview.
TEST_F(DemoFixture, ALoopMadeByHandIsAnsweredKeyByKeyAsTheTableSays) {
  using api::JSONValue;
  const std::int64_t t = vorn::epochMilliseconds(client->data().now());
  const JSONValue answer = VornJSON::decode<JSONValue>(body(postBody("/loops", R"({"title":"Call the bank"})")));
  ASSERT_TRUE(answer.isObject());
  const std::string id = textAt(answer, {"id"});
  EXPECT_TRUE(id.starts_with("loop-manual-")) << id;
  EXPECT_EQ(id.size(), std::string("loop-manual-").size() + 6);
  JSONValue::Object action{{"kind", "done"}, {"label", "Done"}};
  JSONValue::Object timing{{"age_days", 0}, {"state", "current"}};
  const JSONValue::Object shared = {
      {"id", id},
      {"title", "Call the bank"},
      {"thread_id", "thread-" + id + "@g.us"},
      {"chat_name", "You"},
      {"beneficiary", "owner"},
      {"owner", "you"},
      {"intent", "commitment"},
      {"source", "whatsapp"},
      {"status", "open"},
      {"lifecycle_state", "open"},
      {"close_condition", "explicit_or_receipt"},
      {"evidence_integrity", "verified"},
      {"confidence", 0.92},
      {"priority", 1},
      {"importance", "normal"},
      {"allowed_actions", JSONValue::Array{action}},
      {"timing", timing},
      {"basis_ts", t},
      {"created_at", t},
      {"updated_at", t},
      {"why_now_text", ""},
      {"attention_boosted", false},
      {"bundle_lead", false},
      {"unsure", false},
  };
  // Keys that the overview row must have and a loop row must not, even as null.
  const JSONValue::Object commitmentOnly = {
      {"evidence", JSONValue::Array{}},
      {"receipts", JSONValue::Array{}},
      {"transitions", JSONValue::Array{}},
      {"what_closes_it", ""},
  };
  // Each of these may be left out or be null; a value, even an empty string, fails the check.
  const char* unset[] = {"account_id", "account_label", "attention_group", "attention_reasons", "attention_score",
                         "attention_visibility", "bundle_id", "bundle_title", "check_state", "closure", "completed_at",
                         "fire_at", "group_name", "importance_why", "latest_correction", "person_handle", "progress",
                         "reason", "reply_to", "snoozed_until", "stakes", "status_line", "sub_items", "target_at",
                         "verified_contact", "why_now"};
  const auto check = [&](const JSONValue& row, bool commitment) {
    for (const auto& [key, value] : shared) {
      const JSONValue* got = row.find(key);
      EXPECT_TRUE(got && *got == value) << key << ": " << (got ? api::jsonText(*got) : "(absent)");
    }
    for (const auto& [key, value] : commitmentOnly) {
      const JSONValue* got = row.find(key);
      if (commitment) {
        EXPECT_TRUE(got && *got == value) << key << ": " << (got ? api::jsonText(*got) : "(absent)");
      } else {
        EXPECT_FALSE(got) << key << " is no key of a loop row";
      }
    }
    for (const char* key : unset) {
      const JSONValue* got = row.find(key);
      // The message is evaluated only on failure, and then the key is present, so got is not null
      // there.
      EXPECT_TRUE(!got || got->isNull()) << key << ": " << api::jsonText(*got);
    }
  };
  check(answer, false);
  const JSONValue overview = VornJSON::decode<JSONValue>(body(APIRequest::get("/commitments/overview")));
  const JSONValue* moves = overview.find("sections") ? overview.find("sections")->find("your_moves") : nullptr;
  ASSERT_TRUE(moves && moves->asArray() && !moves->asArray()->empty());
  check(moves->asArray()->front(), true);
  check(VornJSON::decode<JSONValue>(body(APIRequest::get("/loops/" + id))), false);
}

TEST_F(DemoFixture, SearchFindsMessagesMeetingsAndAtMostThreeOpenLoops) {
  const auto search = [&](std::optional<std::string> q) {
    client::QueryMap query;
    // With nullopt the request carries no q; the expectations below then want three tasks, the
    // most a search lists.
    if (q) query["q"] = *q;
    return run(client->get<api::JSONValue>("/search", query));
  };
  const auto count = [](const api::JSONValue& answer, std::string_view key) { return lengthAt(answer, key); };
  auto maya = search("MAYA");
  EXPECT_EQ(textAt(maya, {"query"}), "MAYA");
  EXPECT_EQ(count(maya, "results"), 1u);
  EXPECT_EQ(count(maya, "tasks"), 1u);  // the notes loop with her is closed
  EXPECT_EQ(count(search("design"), "meetings"), 1u);
  EXPECT_EQ(count(search(std::nullopt), "tasks"), 3u);
  EXPECT_EQ(count(search(std::nullopt), "results"), 4u);
  body(APIRequest::post("/loops/loop-maya-review/done"));
  EXPECT_EQ(count(search("maya"), "tasks"), 0u);
}

TEST_F(DemoFixture, NotesAvailabilityAndEvidence) {
  const std::int64_t dataNow = client->data().nowMs();
  EXPECT_EQ(body(APIRequest::get("/assistant/notes")), R"({"text":"","updated_at":)" + std::to_string(dataNow) + "}");
  body(postBody("/assistant/notes", R"({"text":"Be brief"})"));
  clock.advance(1h);
  // Read an hour later, the note still has its earlier time, so the stamp does not follow the
  // moment of reading.
  EXPECT_EQ(body(APIRequest::get("/assistant/notes")), R"({"text":"Be brief","updated_at":)" + std::to_string(dataNow) + "}");
  // A post without a body clears the note rather than leaving it as it was.
  body(postBody("/assistant/notes", std::nullopt));
  EXPECT_EQ(run(client->get<api::AssistantNoteResponse>("/assistant/notes")).text, "");

  auto free = VornJSON::decode<api::JSONValue>(body(APIRequest::post("/assistant/availability")));
  EXPECT_EQ(lengthAt(free, "options"), 3u);
  EXPECT_EQ(textAt(free, {"options", std::size_t{0}, "start"}), "2026-01-06T15:00:00+01:00");
  auto proof = VornJSON::decode<api::JSONValue>(body(APIRequest::get("/assistant/proposals/p7/evidence")));
  EXPECT_EQ(textAt(proof, {"evidence", std::size_t{1}, "thread_id"}), "t-p7");

  auto preview = VornJSON::decode<api::ReminderPreviewResponse>(
      body(postBody("/reminders/preview", R"({"text":"remind me to call mom tomorrow at 5pm"})")));
  EXPECT_EQ(preview.title, "Call mom");
  EXPECT_EQ(preview.label, "Tomorrow 5 PM");
}

}  // namespace
}  // namespace vorn::demo
