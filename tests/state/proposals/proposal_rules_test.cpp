/*
 * Pins down the wording and the yes-or-no answers that ProposalRules derives from a proposal, an
 * error or a typed address, along with the typed lookups in a payload. No book, client or clock is
 * involved: the present time is passed in, and small builders fill in just the fields a rule looks
 * at. Most rules are checked as tables whose failure message names the row. The sentences are
 * compared whole, so a change of wording in the rules needs the same change here.
 */
#include "state/proposals/proposal_rules.h"

#include <gtest/gtest.h>

#include "api/epoch_milliseconds.h"
#include "state/proposals/payload_reads.h"

namespace vorn::state {
namespace {

using Object = api::JSONValue::Object;
using Members = std::map<std::string, api::JSONValue>;
using Time = ProposalRules::Time;
using Error = client::VornClientError;

// A fixed present, in milliseconds since the epoch. Expiries are set relative to it, so the
// results do not depend on the day the tests run.
constexpr std::int64_t kNowMs = 1'767'600'000'000;
const Time kNow = Time(std::chrono::milliseconds(kNowMs));

api::AssistantProposal proposal(std::string status, Members payload = {}, std::string action = "calendar") {
  api::AssistantProposal p;
  p.id = "p1";
  p.status = std::move(status);
  p.action = std::move(action);
  p.payload = std::move(payload);
  // One minute ahead, so a proposal is unexpired unless a test overrides this.
  p.expiresAt = kNowMs + 60'000;
  return p;
}

Members agreed(api::JSONValue needsEmail = api::JSONValue()) {
  Object meeting;
  // A null argument leaves the member out, while false is written. The default therefore gives an
  // empty meeting object, which still counts as an agreed meeting.
  if (!needsEmail.isNull()) meeting["needs_email"] = needsEmail;
  return {{"agreed_meeting", api::JSONValue(meeting)}};
}

Members op(std::string operation) { return {{"operation", api::JSONValue(operation)}}; }

TEST(PayloadReads, OnlyTheAskedTypeCountsAndNothingIsConverted) {
  const Members m{{"flag", api::JSONValue(true)},
                  {"one", api::JSONValue(1)},
                  {"text", api::JSONValue("true")},
                  {"list", api::JSONValue(api::JSONValue::Array{})},
                  {"outer", api::JSONValue(Object{{"inner", api::JSONValue(Object{{"name", api::JSONValue("x")}})}})}};
  EXPECT_EQ(payload::boolAt(m, {"flag"}), true);
  // The number 1 is not taken for true. Empty means missing or of another type, so a real false
  // can still be told apart from both.
  EXPECT_EQ(payload::boolAt(m, {"one"}), std::nullopt);
  EXPECT_EQ(payload::boolAt(m, {"text"}), std::nullopt);
  EXPECT_EQ(payload::stringAt(m, {"one"}), nullptr);
  EXPECT_EQ(*payload::stringAt(m, {"outer", "inner", "name"}), "x");
  // The path goes on past a string. That gives null, not the last value reached.
  EXPECT_EQ(payload::stringAt(m, {"outer", "inner", "name", "deeper"}), nullptr);
  EXPECT_EQ(payload::objectAt(m, {"list"}), nullptr);
  EXPECT_NE(payload::arrayAt(m, {"list"}), nullptr);
  EXPECT_EQ(payload::arrayAt(m, {"outer"}), nullptr);
  EXPECT_EQ(payload::valueAt(m, {"missing", "name"}), nullptr);
  // A payload that is absent altogether reads like one without the member.
  EXPECT_EQ(payload::valueAt(std::optional<Members>(), {"flag"}), nullptr);
  EXPECT_TRUE(payload::stringIs(m, {"text"}, "true"));
}

TEST(ProposalRules, StatusLabelTable) {
  struct Row {
    std::string status;
    Members payload;
    std::int64_t expiresAt;
    bool refreshing;
    std::string label;
  };
  // The smallest step ahead of the present that is still unexpired.
  const std::int64_t later = kNowMs + 1;
  // Expiry is weighed before the meeting: an expired agreed meeting reads as updating or as
  // needing review, depending on the refreshing flag, while an unexpired one ignores the flag. The
  // agreed meeting has to be an object, so the text "yes" gives the plain wording. Statuses the
  // rules do not know, the empty one included, fall back to "For review".
  const std::vector<Row> rows = {
      {"proposed", agreed(), kNowMs, true, "Updating meeting\u2026"},  // expires at this very millisecond
      {"proposed", agreed(), kNowMs, false, "Needs review"},
      {"proposed", {}, kNowMs - 1, false, "Needs review"},
      {"proposed", agreed(), later, false, "Ready to book"},
      {"proposed", agreed(), later, true, "Ready to book"},
      {"proposed", {{"agreed_meeting", api::JSONValue("yes")}}, later, false, "Ready for you"},
      {"proposed", {}, later, false, "Ready for you"},
      {"review", {}, kNowMs - 1, false, "For review"},  // only a proposed one expires
      {"verified", {}, later, false, "Completed"},
      {"conflict", {}, later, false, "Needs a fresh look"},
      {"failed", {}, later, false, "Needs attention"},
      {"uncertain", {}, later, false, "Checking the result"},
      {"confirmed", {}, later, false, "On its way"},
      {"running", {}, later, false, "On its way"},
      {"dismissed", {}, later, false, "Set aside"},
      {"superseded", {}, later, false, "Set aside"},
      {"snoozed", {}, later, false, "Set aside"},
      {"brand-new", {}, later, false, "For review"},
      {"", {}, later, false, "For review"},
  };
  for (const Row& row : rows) {
    auto p = proposal(row.status, row.payload);
    p.expiresAt = row.expiresAt;
    EXPECT_EQ(ProposalRules::statusLabel(p, kNow, row.refreshing), row.label) << row.status << " " << row.expiresAt;
  }
  // Half a millisecond before the expiry rounds up to it.
  auto p = proposal("proposed");
  p.expiresAt = kNowMs + 1;
  // The present is rounded to the nearest millisecond. 500 microseconds become 1 ms, which equals
  // the expiry and so counts as expired; 499 become 0, one millisecond short of it.
  EXPECT_EQ(ProposalRules::statusLabel(p, kNow + std::chrono::microseconds(500), false), "Needs review");
  EXPECT_EQ(ProposalRules::statusLabel(p, kNow + std::chrono::microseconds(499), false), "Ready for you");
}

TEST(ProposalRules, ConfirmAndCheckLabels) {
  // An agreed meeting decides the label before the action is looked at, so the same action without
  // one gives the sending label below.
  EXPECT_EQ(ProposalRules::confirmLabel(proposal("proposed", agreed(), "whatsapp")), "Create meeting and send invite");
  EXPECT_EQ(ProposalRules::confirmLabel(proposal("proposed", {}, "whatsapp")), "Confirm and send");
  EXPECT_EQ(ProposalRules::confirmLabel(proposal("proposed", op("create"))), "Book it");
  EXPECT_EQ(ProposalRules::confirmLabel(proposal("proposed", op("cancel"))), "Cancel the meeting");
  EXPECT_EQ(ProposalRules::confirmLabel(proposal("proposed", op("rsvp"))), "Send my response");
  EXPECT_EQ(ProposalRules::confirmLabel(proposal("proposed", op("patch"))), "Confirm calendar change");
  // An operation that is not text reads as no operation and gets the general calendar wording.
  EXPECT_EQ(ProposalRules::confirmLabel(proposal("proposed", {{"operation", api::JSONValue(1)}})),
            "Confirm calendar change");

  // The failed status is weighed before the operation. The same patch gets its own wording when it
  // is uncertain.
  EXPECT_EQ(ProposalRules::checkLabel(proposal("failed", op("patch"))), "Check and try again");
  EXPECT_EQ(ProposalRules::checkLabel(proposal("uncertain", op("patch"))), "Check the move");
  EXPECT_EQ(ProposalRules::checkLabel(proposal("uncertain", op("create"))), "Check the booking");
  // With no operation at all the booking wording is used, as for a create.
  EXPECT_EQ(ProposalRules::checkLabel(proposal("running")), "Check the booking");
}

TEST(ProposalRules, CanCheckResultOnlyForAConfirmedCalendarCreateOrPatchUnderWayOrFailed) {
  struct Row {
    std::string status;
    std::string operation;
    std::string action;
    bool confirmed;
    bool can;
  };
  // Each refused row differs from an allowed one in a single column: the status, the operation,
  // the missing confirmation or the action. A failing row therefore points to the condition that
  // broke.
  const std::vector<Row> rows = {
      {"failed", "create", "calendar", true, true},     {"uncertain", "patch", "calendar", true, true},
      {"running", "create", "calendar", true, true},    {"confirmed", "patch", "calendar", true, true},
      {"verified", "create", "calendar", true, false},  {"conflict", "create", "calendar", true, false},
      {"proposed", "create", "calendar", true, false},  {"failed", "cancel", "calendar", true, false},
      {"failed", "rsvp", "calendar", true, false},      {"failed", "create", "calendar", false, false},
      {"failed", "create", "whatsapp", true, false},
  };
  for (const Row& row : rows) {
    auto p = proposal(row.status, op(row.operation), row.action);
    // What counts as confirmed is this time being set, not the status "confirmed".
    if (row.confirmed) p.confirmedAt = kNowMs;
    EXPECT_EQ(ProposalRules::canCheckResult(p), row.can) << row.status << " " << row.operation << " " << row.action;
  }
}

TEST(ProposalRules, DoneWordsAndOutcomeLine) {
  EXPECT_EQ(ProposalRules::doneWords(proposal("verified", op("create"))), "Meeting created");
  EXPECT_EQ(ProposalRules::doneWords(proposal("verified", op("cancel"))), "Meeting cancelled");
  EXPECT_EQ(ProposalRules::doneWords(proposal("verified", op("rsvp"))), "Response saved");
  EXPECT_EQ(ProposalRules::doneWords(proposal("verified", op("patch"))), "Calendar updated");
  EXPECT_EQ(ProposalRules::doneWords(proposal("verified")), "Calendar updated");

  // For a verified calendar proposal the line is the done words plus a fixed second sentence; a
  // sent message has a sentence of its own.
  EXPECT_EQ(ProposalRules::outcomeLine(proposal("verified", op("create"))), "Meeting created. Verified in Calendar.");
  EXPECT_EQ(ProposalRules::outcomeLine(proposal("verified", {}, "whatsapp")), "Message sent.");
  EXPECT_EQ(ProposalRules::outcomeLine(proposal("proposed")), std::nullopt);

  const auto withOutcome = [](std::string status, Members outcome) {
    auto p = proposal(std::move(status));
    p.outcome = std::move(outcome);
    return ProposalRules::outcomeLine(p);
  };
  // One capital and 199 small letters make exactly 200 characters, the longest text accepted. One
  // more and the text is dropped whole, not cut.
  const std::string at200 = "A" + std::string(199, 'b');
  EXPECT_EQ(withOutcome("failed", {{"reason", api::JSONValue(at200)}}), at200);
  EXPECT_EQ(withOutcome("failed", {{"reason", api::JSONValue(at200 + "c")}}), std::nullopt);
  // 200 characters counted as a reader sees them, not as bytes.
  const std::string accented = "\u00c9" + std::string() + [] {
    std::string s;
    for (int i = 0; i < 199; ++i) s += "\u00e9";
    return s;
  }();
  // In UTF-8 each of these letters takes two bytes, so the text is 400 bytes long and would fail a
  // limit counted in bytes. It also shows that an accented capital is a valid first letter.
  EXPECT_EQ(withOutcome("failed", {{"reason", api::JSONValue(accented)}}), accented);
  // The first character must be a capital letter: a small letter here and a digit below are both
  // refused.
  EXPECT_EQ(withOutcome("failed", {{"reason", api::JSONValue("calendar refused")}}), std::nullopt);
  EXPECT_EQ(withOutcome("failed", {{"reason", api::JSONValue("9 attendees")}}), std::nullopt);
  // Otherwise well formed; the braces are what rule it out.
  EXPECT_EQ(withOutcome("failed", {{"reason", api::JSONValue("Refused {code}")}}), std::nullopt);
  // A reason that fails the test is not replaced by the stage; a running one says it is saved.
  EXPECT_EQ(withOutcome("running", {{"reason", api::JSONValue("lower")}, {"stage", api::JSONValue("Writing")}}),
            "Checking the result. Your action is saved.");
  // A reason that is not text counts as missing, so the stage is used. That differs from a text
  // reason that fails the test, which blocks the stage.
  EXPECT_EQ(withOutcome("failed", {{"reason", api::JSONValue(3)}, {"stage", api::JSONValue("Writing the event")}}),
            "Writing the event");
  EXPECT_EQ(withOutcome("failed", {{"reason", api::JSONValue("Busy \u2014 try later \u2014x \u2013 then \u2013y")}}),
            "Busy, try later -x, then -y");
  // With no outcome to quote, a status still under way says the action is saved; a conflict gives
  // no line.
  EXPECT_EQ(withOutcome("uncertain", {}), "Checking the result. Your action is saved.");
  EXPECT_EQ(withOutcome("confirmed", {}), "Checking the result. Your action is saved.");
  EXPECT_EQ(withOutcome("conflict", {}), std::nullopt);
}

TEST(ProposalRules, CopyForEveryError) {
  const std::string freshLook = "This needs a fresh look. Check the details before confirming.";
  const std::string unfinished = "Vorn couldn't finish this step. Try again.";
  const std::string unreached = "Vorn couldn't reach the service. Try again in a moment.";
  const std::string again = "That didn't go through. Try again.";
  struct Row {
    Error error;
    std::string text;
  };
  // The service's own detail is shown for 409, 422 and 503, and there only if it says more than a
  // generic sentence. For 500 and 400 it stays hidden even when readable. 503 is thus treated
  // apart from 500 and 502, which share the wording of 429.
  const std::vector<Row> rows = {
      {Error::unauthorized(), "Vorn can't reach its service. Restarting it usually fixes this."},
      {Error::unreachable(), "Vorn's service isn't answering. It may still be starting."},
      {Error::timedOut(), "That took too long. Try again."},
      {Error::cancelled(), "Stopped."},
      {Error::invalidResponse(), again},
      {Error::decoding("AssistantActionResponse"), again},
      {Error::http(409), freshLook},                                          // "That changed in the meantime."
      {Error::http(409, "That didn't go through. Try again."), freshLook},    // the other generic sentence
      {Error::http(409, "The slot was taken by another meeting."), "The slot was taken by another meeting."},
      {Error::http(422), again},
      {Error::http(422, "The guest address is not valid."), "The guest address is not valid."},
      {Error::http(503), again},
      {Error::http(503, "The calendar is being synced."), "The calendar is being synced."},
      {Error::http(429), unreached},
      {Error::http(500, "Readable but hidden."), unreached},
      {Error::http(502), unreached},
      {Error::http(404), unfinished},
      {Error::http(400, "Bad."), unfinished},
  };
  // The error's own text names the failing row, as the rows have no names.
  for (const Row& row : rows) EXPECT_EQ(ProposalRules::copy(row.error), row.text) << row.error.what();
}

TEST(ProposalRules, NeedsEmailAndIsEmail) {
  EXPECT_TRUE(ProposalRules::needsEmail(proposal("proposed", agreed(api::JSONValue(true)))));
  EXPECT_FALSE(ProposalRules::needsEmail(proposal("proposed", agreed(api::JSONValue(false)))));
  // Only a real true counts: the text "true" and the number 1 both mean no address is needed.
  EXPECT_FALSE(ProposalRules::needsEmail(proposal("proposed", agreed(api::JSONValue("true")))));
  EXPECT_FALSE(ProposalRules::needsEmail(proposal("proposed", agreed(api::JSONValue(1)))));
  EXPECT_FALSE(ProposalRules::needsEmail(proposal("proposed", agreed())));
  // The flag counts inside the agreed meeting, not at the top level of the payload.
  EXPECT_FALSE(ProposalRules::needsEmail(proposal("proposed", {{"needs_email", api::JSONValue(true)}})));

  // Accepted are addresses with one @, something before it, and a domain of at least two parts,
  // none of them empty; capitals, a plus sign and one-letter parts are fine. Spaces are refused
  // even at the end, so typed text has to be trimmed before it is tested here.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"ana@example.com", true},  {"A.N+1@Mail.Example.CO", true}, {"x@a.b", true},
      {"ana.example.com", false}, {"ana@b@example.com", false},    {"@example.com", false},
      {"ana@localhost", false},   {"ana@.example.com", false},     {"ana@example.com.", false},
      {"ana@example..com", false}, {"ana @example.com", false},    {"ana@example.com ", false},
      {"", false},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ProposalRules::isEmail(text), expected) << text;
}

}  // namespace
}  // namespace vorn::state
