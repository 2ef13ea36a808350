// The agreed-meeting and calendar-change bodies and the recurrence and availability sections.
#include <gtest/gtest.h>

#include "surfaces/proposals/card_fixtures.h"

namespace vorn::surfaces {
namespace {

using namespace testing;
using Kind = CardRow::Kind;

// 2026-01-08 13:00 and 13:30 UTC.
constexpr std::int64_t kStart = 1767877200000;
constexpr std::int64_t kEnd = kStart + 1'800'000;

// The start goes into both day and at, and an empty end leaves until unset. Rows made from a
// preview look different; see currently().
CardRow timeRow(std::optional<std::int64_t> start, std::optional<std::int64_t> end) {
  CardRow row;
  row.kind = Kind::time;
  row.symbol = "calendar";
  row.day = start;
  row.at = start;
  row.until = end;
  return row;
}

// Same kind and symbol as timeRow(), but with words in place of instants, for a start that gives
// no exact time.
CardRow wordsRow(std::string text) {
  CardRow row;
  row.kind = Kind::time;
  row.symbol = "calendar";
  row.text = std::move(text);
  return row;
}

// An agreed_meeting object selects the meeting body even when it is empty, so Object{} is enough
// for a plain meeting. The times and guests are read from fields, not from the agreed object.
api::AssistantProposal meeting(Object agreed, Object fields = {}) {
  return proposal("calendar", "proposed", {{"agreed_meeting", std::move(agreed)}, {"fields", std::move(fields)}});
}

// ---- Agreed meeting ----

TEST(AgreedMeetingBody, RecipientGuestsAndTheClosingLine) {
  // The four attendees have four shapes, and only the object with a string email reaches the
  // invitation. The bare string, the object with just a name and the numeric email are passed over
  // without spoiling the row.
  const Object fields{{"start", dateTime("2026-01-08T13:00:00Z")},
                      {"end", dateTime("2026-01-08T13:30:00Z")},
                      {"attendees", Array{Object{{"email", "ana@example.com"}}, "bo@example.com",
                                          Object{{"name", "Cy"}}, Object{{"email", 7}}}}};
  // The agreed object names no recipient, so the person row falls back to "With them".
  const auto look = lookOf(card(meeting(Object{}, fields)));
  EXPECT_EQ(look.rows, (std::vector<CardRow>{timeRow(kStart, kEnd), CardRow::fact("person", "With them"),
                                             CardRow::fact("envelope", "Invitation to ana@example.com")}));
  EXPECT_FALSE(look.email.has_value());
  EXPECT_TRUE(look.placeRows.empty());
  EXPECT_EQ(look.meetingNote, "Creates the event on your calendar and sends the guest invitation.");

  const auto named = lookOf(card(meeting(Object{{"recipient", "Ana"}})));
  // Row 0 is still the time line. Without a start it holds words instead of instants, which keeps
  // the person row at index 1.
  EXPECT_EQ(named.rows[1], CardRow::fact("person", "With Ana"));
  EXPECT_EQ(named.rows.size(), 2u);  // no guests, no e-mail need: no invitation row
}

TEST(AgreedMeetingBody, OnlyTheBooleanTrueAsksForTheAddress) {
  const Object fields{{"attendees", Array{Object{{"email", "ana@example.com"}}}}};
  // The string "true" and the number 1 do not count as true. The address block then stays away and
  // the invitation row, built from the attendees, remains the last one.
  for (const auto& needs : {api::JSONValue("true"), api::JSONValue(1), api::JSONValue(false)}) {
    const auto look = lookOf(card(meeting(Object{{"needs_email", needs}}, fields)));
    EXPECT_FALSE(look.email.has_value()) << api::jsonText(needs);
    EXPECT_EQ(look.rows.back(), CardRow::fact("envelope", "Invitation to ana@example.com"));
  }
  auto state = card(meeting(Object{{"needs_email", true}}, fields));
  // The leading blank and the capital E show that the look neither trims nor lowercases what was
  // typed. Blanks around an address are tolerated later, in confirmDisabled.
  state.guestEmail = " ana@Example.com";
  const auto look = lookOf(state);
  ASSERT_TRUE(look.email.has_value());
  EXPECT_EQ(look.rows.size(), 2u);  // the block replaces the invitation row
  EXPECT_EQ(look.email->label, "Their email for the invitation");
  EXPECT_EQ(look.email->text, " ana@Example.com");  // as typed
  EXPECT_EQ(look.email->sentence, "Saved to them when you confirm.");
  EXPECT_TRUE(look.email->offersAsk);
  EXPECT_EQ(look.email->askTitle, "Ask for their email on WhatsApp");
  EXPECT_FALSE(look.email->askDisabled || look.email->fieldDisabled);
}

TEST(AgreedMeetingBody, TheFieldAndAskButtonFollowBusyExpiryAndStatus) {
  // Whichever of these operations is running, both the field and the button lock, not only while
  // emailing.
  for (auto busy : {Busy::confirming, Busy::refreshing, Busy::checking, Busy::emailing, Busy::scoping, Busy::rechecking}) {
    auto state = card(meeting(Object{{"needs_email", true}}));
    state.busy = busy;
    // The block is copied out of the temporary look, so it stays valid after this statement.
    const auto block = *lookOf(state).email;
    EXPECT_TRUE(block.fieldDisabled);
    EXPECT_TRUE(block.askDisabled);
  }
  auto expired = meeting(Object{{"needs_email", true}});
  // An expiry equal to now already counts as expired. That blocks only the asking: the button is
  // still offered but disabled, while the address can still be typed.
  expired.expiresAt = nowMs();
  const auto block = *lookOf(card(expired)).email;
  EXPECT_TRUE(block.offersAsk);
  EXPECT_TRUE(block.askDisabled);
  EXPECT_FALSE(block.fieldDisabled);
  auto verified = meeting(Object{{"needs_email", true}});
  // After verification the block itself remains, but the ask button is no longer offered at all,
  // which is different from offered and disabled.
  verified.status = "verified";
  EXPECT_FALSE(lookOf(card(verified)).email->offersAsk);
}

TEST(AgreedMeetingBody, TheTimeLineReadsWhatParses) {
  struct Case {
    const char* name;
    Object fields;
    CardRow row;
  };
  // Three spellings of the start give the same instant: 13:00Z, 14:00 with offset +01:00, and
  // 14:00 without a zone read as Berlin winter time. An end that does not parse costs only the
  // end, while a start that does not parse replaces the whole line with words. An all-day date is
  // copied as text, so the "(Thu)" suffix survives.
  const Case cases[] = {
      {"start and end", {{"start", dateTime("2026-01-08T13:00:00Z")}, {"end", dateTime("2026-01-08T13:30:00Z")}},
       timeRow(kStart, kEnd)},
      {"fractions and a zone", {{"start", dateTime("2026-01-08T14:00:00.000+01:00")}}, timeRow(kStart, std::nullopt)},
      {"no zone: the calendar's", {{"start", dateTime("2026-01-08T14:00:00")}}, timeRow(kStart, std::nullopt)},
      {"an end that does not parse", {{"start", dateTime("2026-01-08T13:00:00Z")}, {"end", dateTime("soon")}},
       timeRow(kStart, std::nullopt)},
      {"all day", {{"start", Object{{"date", "2026-01-08 (Thu)"}}}}, wordsRow("All day, 2026-01-08 (Thu)")},
      {"nothing", {}, wordsRow("The time needs a look")},
      {"an unreadable start", {{"start", dateTime("Thursday")}}, wordsRow("The time needs a look")},
  };
  // Calls the time line part directly, so the zone is an argument here and does not come from a
  // context.
  for (const auto& c : cases) EXPECT_EQ(ProposalCardParts::timeLine(meeting(Object{}, c.fields), "Europe/Berlin"), c.row) << c.name;
}

TEST(AgreedMeetingBody, ThePlaceRowNeedsTheBooksPlace) {
  auto ctx = context();
  // The default context has no targetPlace, and the proposal alone gives no place row.
  EXPECT_TRUE(lookOf(card(meeting(Object{})), ctx).placeRows.empty());
  // The look puts "On " before the label and carries the colour string unchanged into the row's
  // dot.
  ctx.targetPlace = state::TargetPlace{"Work \u00B7 ana@work.com", "#74C18E"};
  const auto rows = lookOf(card(meeting(Object{})), ctx).placeRows;
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].kind, Kind::place);
  EXPECT_EQ(rows[0].text, "On Work \u00B7 ana@work.com");
  EXPECT_EQ(rows[0].dot, "#74C18E");
}

// ---- Calendar change ----

std::vector<CardRow> change(Members payload, const ProposalCardLook::Context& ctx = context()) {
  // The payload has no agreed_meeting object, so the calendar-change body is chosen. The title
  // stays the fixture's "Lunch with Ana", which is what the summary is compared with.
  return lookOf(card(proposal("calendar", "proposed", std::move(payload))), ctx).rows;
}

// The row for a time taken from the preview: a single moment in at, with day and until unset. The
// lead word belongs to a patch; a cancel leaves it empty.
CardRow currently(bool patch) {
  CardRow row;
  row.kind = Kind::time;
  row.symbol = "calendar";
  row.lead = patch ? "Currently" : "";
  row.at = kStart;
  row.atStyle = design::WhenStyle::moment;
  return row;
}

TEST(CalendarChangeBody, ARenameShowsTheNewTitleAndWhenItIsNow) {
  // The preview holds the event as it stands, while fields holds what is asked for. A rename
  // therefore takes its summary from fields and its time from here.
  const Object preview{{"summary", "Lunch"}, {"start", dateTime("2026-01-08T13:00:00Z")}};
  EXPECT_EQ(change({{"operation", "patch"}, {"fields", Object{{"summary", "Team lunch"}}}, {"preview", preview}}),
            (std::vector<CardRow>{CardRow::fact("text.alignleft", "Team lunch"), currently(true)}));
  EXPECT_EQ(change({{"operation", "cancel"}, {"fields", Object{{"summary", "Team lunch"}}}, {"preview", preview}}),
            (std::vector<CardRow>{CardRow::fact("text.alignleft", "Team lunch"), currently(false)}));
  // The summary equal to the title is left out; the preview's summary stands in for a missing one.
  EXPECT_EQ(change({{"operation", "patch"}, {"fields", Object{{"summary", "Lunch with Ana"}}}, {"preview", preview}}),
            (std::vector<CardRow>{currently(true)}));
  // With no fields at all, the summary falls through to the preview's "Lunch", which differs from
  // the card's title and so is shown.
  EXPECT_EQ(change({{"operation", "patch"}, {"preview", preview}}),
            (std::vector<CardRow>{CardRow::fact("text.alignleft", "Lunch"), currently(true)}));
  // A create never shows a summary row.
  EXPECT_EQ(change({{"operation", "create"}, {"fields", Object{{"summary", "Team lunch"}, {"start", dateTime("2026-01-08T13:00:00Z")}}}}),
            (std::vector<CardRow>{timeRow(kStart, std::nullopt), CardRow::fact("person", "Only on your calendar: no one is invited")}));
}

TEST(CalendarChangeBody, TimesFallBackToThePreviewAndOtherwiseShowNothing) {
  // An unreadable start without a preview gives no row, unlike the meeting body, which would say
  // that the time needs a look.
  EXPECT_TRUE(change({{"operation", "patch"}, {"fields", Object{{"start", dateTime("later")}}}}).empty());
  // The same unreadable start with a preview falls through to the preview's time, and the row is
  // then marked as the current one.
  EXPECT_EQ(change({{"operation", "patch"},
                    {"fields", Object{{"start", dateTime("later")}}},
                    {"preview", Object{{"start", dateTime("2026-01-08T13:00:00Z")}}}}),
            (std::vector<CardRow>{currently(true)}));
  // An all-day create without a preview has no time row at all.
  EXPECT_EQ(change({{"operation", "create"}, {"fields", Object{{"start", Object{{"date", "2026-01-08"}}}}}}),
            (std::vector<CardRow>{CardRow::fact("person", "Only on your calendar: no one is invited")}));
}

TEST(CalendarChangeBody, FactsInTheirOrder) {
  const Object fields{{"location", "Harbour Caf\u00E9"}, {"description", "Bring the <b>plan</b>"}};
  // The expected order is location, description, answer, scope. Tags in the description are passed
  // on as literal text, neither stripped nor interpreted.
  EXPECT_EQ(change({{"operation", "rsvp"}, {"fields", fields}, {"response", "accepted"}, {"scope", "series"}}),
            (std::vector<CardRow>{CardRow::fact("mappin.and.ellipse", "Harbour Caf\u00E9"),
                                  CardRow::fact("text.alignleft", "Bring the <b>plan</b>"),
                                  CardRow::fact("checkmark.circle", "Your answer: Going"),
                                  CardRow::fact("repeat", "The whole series")}));
  // Known answers are matched by exact case. "Accepted" with a capital misses "accepted", so it
  // appears as that word and not as "Going".
  const std::pair<const char*, const char*> answers[] = {
      {"declined", "Your answer: Not going"}, {"tentative", "Your answer: Maybe"}, {"Accepted", "Your answer: Accepted"}};
  for (const auto& [response, words] : answers) {
    // Without an operation there is no guest row either, so the answer is the only row.
    EXPECT_EQ(change({{"response", response}}), (std::vector<CardRow>{CardRow::fact("checkmark.circle", words)}));
  }
  // Only the exact word "series" means the whole series. Other strings, the capitalised one
  // included, read as the single occurrence.
  for (const char* scope : {"occurrence", "Series", "anything"}) {
    EXPECT_EQ(change({{"scope", scope}}), (std::vector<CardRow>{CardRow::fact("repeat", "This occurrence only")}));
  }
  // A scope that is not a string gives no row, instead of falling back to the single occurrence.
  EXPECT_TRUE(change({{"scope", 2}}).empty());
}

TEST(CalendarChangeBody, GuestsKeepNoListApartFromAnEmptyOne) {
  const Array two{Object{{"email", "ana@example.com"}}, Object{{"email", "bo@example.com"}}};
  struct Case {
    const char* operation;
    std::optional<Array> attendees;
    std::vector<CardRow> rows;
  };
  // For a create, a missing list and an empty one read alike: no one is invited. For a patch they
  // differ. A missing list leaves the guests out of the card, while a list that is there but
  // yields no address says that no guests remain. The bare string in the fifth case is not an
  // object with an email, so it yields none.
  const Case cases[] = {
      {"create", std::nullopt, {CardRow::fact("person", "Only on your calendar: no one is invited")}},
      {"create", Array{}, {CardRow::fact("person", "Only on your calendar: no one is invited")}},
      {"create", two, {CardRow::fact("envelope", "Invitation to ana@example.com, bo@example.com")}},
      {"patch", std::nullopt, {}},
      {"patch", Array{"ana@example.com"}, {CardRow::fact("person.2", "No guests after the change")}},
      {"patch", two, {CardRow::fact("person.2", "Guests after the change: ana@example.com, bo@example.com")}},
  };
  for (const auto& c : cases) {
    Object fields;
    // The key is added only when the case has a list, so nullopt tests a missing key and not a
    // null or empty value.
    if (c.attendees) fields["attendees"] = *c.attendees;
    EXPECT_EQ(change({{"operation", c.operation}, {"fields", fields}}), c.rows) << c.operation;
  }
}

TEST(CalendarChangeBody, TheCalendarRowPrefersTheBooksPlace) {
  // The id "primary" gives no row, while another id is shown as it stands.
  EXPECT_TRUE(change({{"calendar_id", "primary"}}).empty());
  EXPECT_EQ(change({{"calendar_id", "team@group.calendar"}}),
            (std::vector<CardRow>{CardRow::fact("calendar", "On team@group.calendar")}));
  auto ctx = context();
  ctx.targetPlace = state::TargetPlace{"Team \u00B7 Work", "#6FA8F5"};
  const auto rows = change({{"calendar_id", "team@group.calendar"}}, ctx);
  // The book's place replaces the row with the raw id; it is not added beside it.
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].kind, Kind::place);
  EXPECT_EQ(rows[0].text, "On Team \u00B7 Work");
}

// ---- Recurrence and availability ----

TEST(RecurrenceSection, TheProviderLinkIsOfferedOnlyOnTheCalendarSite) {
  const std::pair<api::JSONValue, bool> cases[] = {
      {"https://calendar.google.com/calendar/event?eid=abc%20def", true},
      {"HTTPS://calendar.google.com/calendar/event?eid=abc", false},
      {"https://calendar.google.com.evil.example/x", false},
      {"https://evil.example/https://calendar.google.com/", false},
      {"https://calendar.google.com/calendar/event?eid=a b", false},
      {"https://calendar.google.com/%zz", false},
      {api::JSONValue(7), false},
  };
  for (const auto& [link, offered] : cases) {
    auto state = card(proposal("calendar", "proposed", {{"recurrence", true}, {"provider_link", link}}));
    const auto section = lookOf(state).recurrence;
    // The section depends on recurrence being true. A refused link removes the link and leaves the
    // question in place.
    ASSERT_TRUE(section.has_value());
    EXPECT_EQ(section->link.has_value(), offered) << api::jsonText(link);
  }
  // No provider_link here, yet linkTitle and linkSymbol are still filled in. Whether a link can be
  // shown is told by link alone.
  auto state = card(proposal("calendar", "proposed", {{"recurrence", true}}));
  auto section = *lookOf(state).recurrence;
  EXPECT_EQ(section.question, "This meeting repeats. Change which?");
  EXPECT_EQ(section.occurrenceTitle, "This occurrence");
  EXPECT_EQ(section.seriesTitle, "Whole series");
  EXPECT_EQ(section.linkTitle, "Other changes in Google Calendar");
  EXPECT_EQ(section.linkSymbol, "arrow.up.right");
  EXPECT_FALSE(section.disabled);
  state.busy = Busy::scoping;
  EXPECT_TRUE(lookOf(state).recurrence->disabled);
}

// Differs from timeRow() in three ways: the clock symbol, the moment style and an unset day.
CardRow option(std::int64_t start, std::optional<std::int64_t> end) {
  CardRow row;
  row.kind = Kind::time;
  row.symbol = "clock";
  row.at = start;
  row.atStyle = design::WhenStyle::moment;
  row.until = end;
  return row;
}

TEST(AvailabilitySection, OptionsWithAReadableStartAreListed) {
  // Three of the six options survive. The third has no zone, so 14:00 in Berlin becomes 13:00 UTC,
  // and its numeric end is dropped without losing the option. The last three fall out because one
  // has no start, one is a bare string and one has a start that does not parse.
  const Array options{Object{{"start", "2026-01-08T13:00:00Z"}, {"end", "2026-01-08T13:30:00Z"}},
                      Object{{"start", "2026-01-08T13:00:00Z"}},
                      Object{{"start", "2026-01-08T14:00:00"}, {"end", 5}},
                      Object{{"end", "2026-01-08T13:30:00Z"}},
                      "2026-01-08T13:00:00Z",
                      Object{{"start", "noon"}}};
  auto section = lookOf(card(proposal("calendar", "proposed",
                                      {{"availability", Object{{"question", "Which works?"}, {"options", options}}}})))
                     .availability;
  ASSERT_TRUE(section.has_value());
  EXPECT_EQ(section->question, "Which works?");
  EXPECT_EQ(section->rows, (std::vector<CardRow>{option(kStart, kEnd), option(kStart, std::nullopt),
                                                 option(kStart, std::nullopt)}));
  // Only unreadable options: the question alone, or nothing.
  section = lookOf(card(proposal("calendar", "proposed", {{"availability", Object{{"options", Array{1, "x", Object{}}}}}})))
                .availability;
  // The options list has entries, and that is enough for a section even though none can be read.
  // An empty options list gives no section at all.
  ASSERT_TRUE(section.has_value());
  EXPECT_FALSE(section->question.has_value());
  EXPECT_TRUE(section->rows.empty());
}

}  // namespace
}  // namespace vorn::surfaces
