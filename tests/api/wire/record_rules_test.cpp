/*
 * Checks the rules that turn decoded records into labels, numbers and yes-or-no answers. Nearly
 * every test is a table: a loop fills in just the fields a rule reads, calls one function and
 * compares the result, naming the inputs on failure in most cases. The tables put their weight on
 * boundaries, absent values and unfamiliar strings, since wire values may fall outside the known
 * set. The two tests on proposal status and result checks share a builder that fixes the expiry at
 * 1000.
 */
#include "api/wire/record_rules.h"
#include "api/wire/whatsapp.h"

#include <gtest/gtest.h>

#include <limits>

namespace vorn::api {
namespace {

TEST(RecordRules, ProgressLabels) {
  struct Case {
    std::string_view state;
    bool waitingForEmail;
    std::optional<std::string_view> label;
  };
  // States are matched exactly, so "Agreed" and the empty string have no label. Waiting for an
  // email is decided before the state is looked at: it replaces the label of "agreed" and gives
  // one even to "parked".
  const Case cases[] = {
      {"agreed", false, "Time agreed"},
      {"waiting_on_them", false, "Waiting on them"},
      {"needs_you", false, "Your move"},
      {"checking", false, "Checking latest messages"},
      {"claimed_done", false, "Reported done"},
      {"withdrawn", false, "Withdrawn"},
      {"expired", false, "Time passed"},
      {"Agreed", false, std::nullopt},
      {"", false, std::nullopt},
      {"parked", true, "Waiting for their email"},
      {"agreed", true, "Waiting for their email"},
  };
  for (const auto& c : cases) {
    const LoopProgress progress{.description = "", .state = std::string(c.state), .waitingForEmail = c.waitingForEmail};
    EXPECT_EQ(progressLabel(progress), c.label) << c.state;
  }
}

TEST(RecordRules, SecondsToMillisecondsRoundsHalvesAwayFromZero) {
  struct Case {
    double seconds;
    std::optional<std::int64_t> millis;
  };
  // 1.0004 s is 1000.4 ms and gives 1000, while 0.0005 s is half a millisecond and goes up to 1,
  // with negatives mirrored. 1e17 s would be 1e20 ms, past the 64-bit maximum of about 9.2e18, so
  // it yields nullopt just as infinity and NaN do.
  const Case cases[] = {
      {1.0004, 1000},
      {1.0006, 1001},
      {0.0005, 1},
      {-0.0005, -1},
      {-1.0006, -1001},
      {1767225600.123, 1767225600123},
      {0, 0},
      {std::numeric_limits<double>::infinity(), std::nullopt},
      {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
      {1e17, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(millisecondsFromSeconds(c.seconds), c.millis) << c.seconds;
}

TEST(RecordRules, SleepWindow) {
  struct Case {
    std::int64_t start, end, minute;
    bool asleep;
  };
  // Times are minutes of the day. When the start is later than the end the window wraps: from 1380
  // to 420, a minute is inside if it is at least 1380 or below 420. Otherwise it must meet both
  // bounds, so 180 lies within 60 to 360. Equal bounds mean no sleep at all, not a whole day of
  // it.
  const Case cases[] = {
      {23 * 60, 7 * 60, 23 * 60, true},      // start is inside
      {23 * 60, 7 * 60, 0, true},            // across midnight
      {23 * 60, 7 * 60, 7 * 60 - 1, true},
      {23 * 60, 7 * 60, 7 * 60, false},      // end is outside
      {23 * 60, 7 * 60, 12 * 60, false},
      {60, 6 * 60, 3 * 60, true},            // both after midnight
      {60, 6 * 60, 30, false},
      {60, 6 * 60, 23 * 60, false},
      {22 * 60, 22 * 60, 22 * 60, false},    // equal: empty
  };
  for (const auto& c : cases) {
    ReminderHoursResponse hours;
    hours.sleepStart = c.start;
    hours.sleepEnd = c.end;
    EXPECT_EQ(isInSleepWindow(hours, c.minute), c.asleep) << c.start << "-" << c.end << " at " << c.minute;
  }
}

TEST(RecordRules, AccountColourWrapsIntoThePalette) {
  struct Case {
    std::int64_t color;
    std::size_t palette, index;
  };
  // The remainder is never negative: -1 in a palette of 8 gives 7, where the % operator alone
  // would give -1. The 64-bit minimum is -2^63, a multiple of 8 and one below a multiple of 7 plus
  // 7, hence 0 and 6. An empty palette yields 0 without dividing, though no entry exists at that
  // index.
  const Case cases[] = {
      {0, 8, 0}, {7, 8, 7}, {8, 8, 0}, {17, 8, 1}, {-1, 8, 7}, {-3, 8, 5}, {-8, 8, 0}, {-9, 8, 7},
      {std::numeric_limits<std::int64_t>::min(), 8, 0}, {std::numeric_limits<std::int64_t>::min(), 7, 6},
      {std::numeric_limits<std::int64_t>::max(), 7, 0}, {5, 0, 0}, {5, 1, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(accountColorIndex(c.color, c.palette), c.index) << c.color << " % " << c.palette;
}

TEST(RecordRules, CalendarColourText) {
  struct Case {
    std::optional<std::string> text;
    std::optional<std::uint32_t> rgb;
  };
  // Exactly six hex digits in either case are accepted, after at most one #. The three-digit short
  // form and an eight-digit form with alpha are refused, not shortened or expanded.
  const Case cases[] = {
      {"#1a73E8", 0x1A73E8}, {"0b8043", 0x0B8043}, {"#fff", std::nullopt}, {"1a73e8ff", std::nullopt},
      {"##1a73e8", std::nullopt}, {"1a73g8", std::nullopt}, {"", std::nullopt}, {std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    CalendarItem calendar;
    calendar.color = c.text;
    EXPECT_EQ(calendarColorRgb(calendar), c.rgb) << c.text.value_or("(none)");
  }
}

AssistantProposal proposal(std::string action, std::string status, std::optional<std::int64_t> confirmedAt,
                           std::optional<JSONValue> operation) {
  AssistantProposal p;
  p.action = std::move(action);
  p.status = std::move(status);
  p.confirmedAt = confirmedAt;
  // Without an operation the key is left out of the payload altogether, which is a different case
  // from an operation of the wrong kind.
  if (operation) p.payload.emplace("operation", *operation);
  p.expiresAt = 1000;
  return p;
}

TEST(RecordRules, ProposalStatusGroups) {
  using G = ProposalStatusGroup;
  // Matching is case-sensitive and anything unknown falls into other. That includes "expired",
  // because expiry is worked out from the time by isExpired and is not one of the grouped
  // statuses.
  const std::pair<std::string_view, G> cases[] = {
      {"proposed", G::awaitingUser}, {"review", G::awaitingUser}, {"confirmed", G::underWay},
      {"running", G::underWay},      {"uncertain", G::underWay},  {"verified", G::result},
      {"failed", G::result},         {"conflict", G::result},     {"dismissed", G::setAside},
      {"superseded", G::setAside},   {"snoozed", G::setAside},    {"Proposed", G::other},
      {"expired", G::other},
  };
  for (const auto& [status, group] : cases) EXPECT_EQ(proposalStatusGroup(status), group) << status;

  // The expiry moment itself already counts as expired: with expiresAt at 1000, a now of 1000 is
  // too late and 999 is not.
  EXPECT_TRUE(isExpired(proposal("calendar", "proposed", {}, {}), 1000));
  EXPECT_TRUE(isExpired(proposal("calendar", "proposed", {}, {}), 1001));
  EXPECT_FALSE(isExpired(proposal("calendar", "proposed", {}, {}), 999));
  // The status matters as well as the clock: a proposal in review does not expire even long after
  // its time.
  EXPECT_FALSE(isExpired(proposal("calendar", "review", {}, {}), 5000));
}

TEST(RecordRules, CheckResultOfACalendarProposal) {
  struct Case {
    std::string action, status;
    std::optional<std::int64_t> confirmedAt;
    std::optional<JSONValue> operation;
    bool can;
  };
  // A result can be checked only for a calendar proposal that was confirmed, is not yet verified,
  // and whose operation is the string create or patch. The confirmation time counts by its
  // presence, so 0 is as good as 5. An operation that is a number, absent or "cancel" rules it
  // out.
  const Case cases[] = {
      {"calendar", "failed", 5, JSONValue("create"), true},
      {"calendar", "uncertain", 5, JSONValue("patch"), true},
      {"calendar", "running", 0, JSONValue("create"), true},
      {"calendar", "confirmed", 5, JSONValue("patch"), true},
      {"calendar", "verified", 5, JSONValue("create"), false},
      {"calendar", "failed", std::nullopt, JSONValue("create"), false},
      {"calendar", "failed", 5, JSONValue("cancel"), false},
      {"calendar", "failed", 5, JSONValue(1), false},
      {"calendar", "failed", 5, std::nullopt, false},
      {"whatsapp", "failed", 5, JSONValue("create"), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(canCheckResult(proposal(c.action, c.status, c.confirmedAt, c.operation)), c.can)
        << c.action << " " << c.status;
  }
}

TEST(RecordRules, WaitingForTitlesSkipEntriesWithout) {
  AssistantProposal p;
  EXPECT_TRUE(waitingForTitles(p).empty());
  // The entry that has only a kind is skipped, while the one with an empty title is kept as an
  // empty string: presence of the key decides, not its content.
  p.waitingFor = std::vector<std::map<std::string, std::string>>{{{"title", "Ana's email"}}, {{"kind", "email"}},
                                                                  {{"title", ""}}};
  EXPECT_EQ(waitingForTitles(p), (std::vector<std::string>{"Ana's email", ""}));
}

TEST(RecordRules, AskAndLearnedRuleWording) {
  ChatAttachment picture;
  picture.sender = "Ana";
  picture.pictureKind = ChatAttachment::PictureKind::Case::screenshot;
  EXPECT_EQ(pictureLabel(picture), "Screenshot from Ana");
  picture.pictureKind = ChatAttachment::PictureKind::Case::photo;
  EXPECT_EQ(pictureLabel(picture), "Photo from Ana");
  // A picture kind outside the known cases is worded as a photo, so a new value still gives a
  // usable label.
  picture.pictureKind = ChatAttachment::PictureKind("scan");
  EXPECT_EQ(pictureLabel(picture), "Photo from Ana");

  // Only exactly 1 takes the wording "one"; 0 uses the same plural form as 2.
  const std::pair<std::int64_t, std::string_view> rules[] = {
      {1, "From one of your corrections"}, {2, "From 2 of your corrections"}, {0, "From 0 of your corrections"}};
  for (const auto& [sources, text] : rules) {
    LearnedRule rule;
    rule.sources = sources;
    EXPECT_EQ(correctionsText(rule), text);
  }
}

TEST(RecordRules, RecipientCandidates) {
  const ChatPersonChoice ana{.askedAs = {}, .called = {}, .handle = "ana", .name = "Ana", .number = {}};
  const ChatPersonChoice bo{.askedAs = {}, .called = {}, .handle = "bo", .name = "Bo", .number = {}};
  RecipientResolutionResponse response;
  EXPECT_TRUE(recipientCandidates(response).empty());
  response.choose = std::vector{ana, bo};
  EXPECT_EQ(recipientCandidates(response), (std::vector{ana, bo}));
  // choose is still filled at this point, so the result shows that a resolved person outranks the
  // list of choices.
  response.person = bo;
  EXPECT_EQ(recipientCandidates(response), std::vector{bo});
}

TEST(RecordRules, SignedOut) {
  struct Case {
    bool authenticated, requiresGoogleSignIn;
    std::string_view status;
    bool signedOut;
  };
  // A required Google sign-in means signed out whatever the other fields say. Without it, an
  // unauthenticated user is signed out unless activation is pending, and an authenticated one only
  // for the three statuses that ask for sign-in. An unknown status such as "something_new" leaves
  // an authenticated user signed in.
  const Case cases[] = {
      {true, false, "active", false},
      {false, false, "active", true},
      {false, false, "activation_pending", false},
      {true, false, "pending_google", true},
      {true, false, "pending", true},
      {true, false, "sign_in_required", true},
      {true, false, "something_new", false},
      {true, true, "active", true},
      {false, true, "activation_pending", true},
  };
  for (const auto& c : cases) {
    ObservabilityConsent consent;
    consent.authenticated = c.authenticated;
    consent.requiresGoogleSignIn = c.requiresGoogleSignIn;
    consent.status = std::string(c.status);
    EXPECT_EQ(isSignedOut(consent), c.signedOut) << c.authenticated << c.requiresGoogleSignIn << " " << c.status;
  }
}

TEST(RecordRules, PersonAndGroupNamesOfALoop) {
  struct Case {
    std::optional<std::string> chatName, groupName, person, group;
  };
  using O = std::optional<std::string>;
  // Names are trimmed, and one that is blank afterwards counts as absent; a no-break space is
  // trimmed like an ordinary one. A missing group name falls back to the chat name, but the person
  // name never borrows from the group: with only " Family " set, the person stays empty.
  for (const auto& c : std::vector<Case>{{" Ana\t", O(), "Ana", "Ana"},
                                         {O(), " Family ", O(), "Family"},
                                         {"Ana", "\u00a0 ", "Ana", "Ana"},
                                         {" ", " ", O(), O()},
                                         {O(), O(), O(), O()},
                                         {"Ana\n", O(), "Ana\n", "Ana\n"}}) {  // only spaces and tabs go
    CommitmentRow row;
    row.chatName = c.chatName;
    row.groupName = c.groupName;
    EXPECT_EQ(personName(row), c.person);
    EXPECT_EQ(groupName(row), c.group);
  }
}

TEST(WhatsAppHandles, SuffixesAndThePersonHandleOfAPhone) {
  EXPECT_TRUE(whatsapp::isGroupHandle("120363@g.us"));
  EXPECT_FALSE(whatsapp::isGroupHandle("4915@s.whatsapp.net"));
  EXPECT_TRUE(whatsapp::isPersonHandle("4915@s.whatsapp.net"));
  // Everything but the digits is dropped before the suffix is added. Eight digits are enough, as
  // the next check shows, while the seven of "123 4567" are refused.
  EXPECT_EQ(whatsapp::personHandleOfPhone("+49 (151) 2345-6789"), "4915123456789@s.whatsapp.net");
  EXPECT_EQ(whatsapp::personHandleOfPhone("1234 5678"), "12345678@s.whatsapp.net");
  EXPECT_EQ(whatsapp::personHandleOfPhone("123 4567"), std::nullopt);
  EXPECT_EQ(whatsapp::personHandleOfPhone(""), std::nullopt);
  // The literal is split before b because a hex escape takes as many hex digits as follow it, and
  // b would be read as part of \xa3.
  EXPECT_EQ(whatsapp::numerals("a1\xd9\xa3" "b\xc2\xbd"), "1\xd9\xa3\xc2\xbd");  // Arabic-Indic three, one half
}

}  // namespace
}  // namespace vorn::api
