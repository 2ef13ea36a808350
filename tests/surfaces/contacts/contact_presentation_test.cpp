/*
 * Checks how a contact book entry is turned into display values: its priority, the sentence on
 * when the user last talked to the person, and the line of phone and email in plain and masked
 * form. Entries come from one helper, and times are built in a Berlin calendar and passed as epoch
 * milliseconds, with the present given explicitly. The mask functions are also tested directly, as
 * the masked line shows their effect only in combination.
 */
#include "surfaces/contacts/contact_presentation.h"

#include <gtest/gtest.h>

namespace vorn::surfaces::contacts {
namespace {

using namespace std::chrono;
using design::PersonPriority;

// The defaults describe an ordinary entry that is read and whose email needs no confirming, so a
// test names only what differs.
api::ContactBookEntry entry(std::optional<std::string> phone, std::optional<std::string> email,
                            std::string emailState = "observed", bool notRead = false) {
  api::ContactBookEntry e;
  e.phone = std::move(phone);
  e.email = std::move(email);
  e.emailState = api::ContactBookEntry::EmailState(emailState);
  e.notRead = notRead;
  return e;
}

std::int64_t ms(system_clock::time_point t) { return duration_cast<milliseconds>(t.time_since_epoch()).count(); }

TEST(ContactPresentation, PriorityAndReadingOfAnEntry) {
  struct Case {
    std::string tier;
    PersonPriority priority;
  };
  // A tier that isn't recognised, here "vip", falls back to normal priority.
  for (const auto& c : std::vector<Case>{{"important", PersonPriority::important},
                                         {"low", PersonPriority::low},
                                         {"normal", PersonPriority::normal},
                                         {"vip", PersonPriority::normal}}) {
    auto e = entry(std::nullopt, std::nullopt);
    e.tier = api::PersonTier(c.tier);
    e.notRead = c.tier == "low";
    EXPECT_EQ(ContactPresentation::of(e), (ContactPresentation{c.priority, c.tier == "low"}));
  }
}

TEST(ContactPresentation, LastTalkedByCalendarDays) {
  const design::Calendar berlin("Europe/Berlin");
  // One minute past midnight, so that calendar days and elapsed hours disagree: 12 June at 9:00 is
  // under 72 hours back, yet counts as 3 days.
  const auto now = *berlin.date(2026, 6, 15, 0, 1);
  struct Case {
    std::string name;
    std::optional<system_clock::time_point> seen;
    std::optional<std::string> sentence;
  };
  // Days from 7 to 29 are rounded to whole weeks: 10 days is 1.43 weeks and gives "a week", 11
  // days is 1.57 and gives 2. From 30 days the month is named, and from 365 the sentence no longer
  // names one. A time 30 s ahead passes as today, but one 2 minutes ahead gives no sentence.
  for (const auto& c : std::vector<Case>{
           {"two minutes earlier, yesterday at 23:59", berlin.date(2026, 6, 14, 23, 59), "You last talked yesterday."},
           {"30 s ahead", now + seconds(30), "You last talked today."},
           {"2 minutes ahead", now + minutes(2), std::nullopt},
           {"3 days", berlin.date(2026, 6, 12, 9), "You last talked 3 days ago."},
           {"6 days", berlin.date(2026, 6, 9, 9), "You last talked 6 days ago."},
           {"10 days", berlin.date(2026, 6, 5, 9), "You last talked a week ago."},
           {"11 days", berlin.date(2026, 6, 4, 9), "You last talked 2 weeks ago."},
           {"29 days", berlin.date(2026, 5, 17, 9), "You last talked 4 weeks ago."},
           {"30 days", berlin.date(2026, 5, 16, 9), "You last talked in May."},
           {"364 days", berlin.date(2025, 6, 16, 9), "You last talked in June."},
           {"365 days", berlin.date(2025, 6, 15, 9), "You last talked over a year ago."}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ContactPresentation::lastTalked(ms(*c.seen), now, berlin), c.sentence);
  }
  // Zero and negative timestamps mean no known conversation, not a date around 1970.
  EXPECT_EQ(ContactPresentation::lastTalked(0, now, berlin), std::nullopt);
  EXPECT_EQ(ContactPresentation::lastTalked(-5, now, berlin), std::nullopt);
}

TEST(ContactPresentation, ADayWithAClockChangeIsOneDay) {
  const design::Calendar berlin("Europe/Berlin");  // clocks go forward on 2026-03-29
  auto seen = *berlin.date(2026, 3, 28, 12);
  auto now = *berlin.date(2026, 3, 29, 11);
  // Guards the premise: noon to 11:00 is 23 hours on the wall clock but 22 in fact, since one hour
  // is skipped. Dividing by 24 hours would give 0 days.
  ASSERT_LT(now - seen, hours(24));
  EXPECT_EQ(ContactPresentation::lastTalked(ms(seen), now, berlin), "You last talked yesterday.");
  // The month is the date's month in the calendar's zone: 31 Jan 23:30 in Berlin is in January.
  auto lateJanuary = *berlin.date(2026, 1, 31, 23, 30);
  // This lies 57 days back, well past the 30-day limit, so the month is named.
  EXPECT_EQ(ContactPresentation::lastTalked(ms(lateJanuary), now, berlin), "You last talked in January.");
}

TEST(ContactPresentation, Sublines) {
  struct Case {
    api::ContactBookEntry e;
    std::string plain, masked;
  };
  // The notRead sentence wins over any details. Otherwise trimmed phone and email are joined by a
  // dot, and the request to confirm the email shows only when both are blank, even if the state is
  // "needs_review". Masking changes the details but not the sentences.
  for (const auto& c : std::vector<Case>{
           {entry("+12 345 678 901", "ana@mail.example", "observed", true), "Vorn doesn't read them", "Vorn doesn't read them"},
           {entry(" +12 345 678 901\t", "ana@mail.example"), "+12 345 678 901 \u00b7 ana@mail.example",
            "+12 \u2022\u2022\u2022 \u2022\u2022\u2022 901 \u00b7 an\u2022\u2022\u2022@mail.example"},
           {entry("   ", "", "needs_review"), "Confirm their email", "Confirm their email"},
           {entry("123", "a@b.example", "needs_review"), "123 \u00b7 a@b.example", "123 \u00b7 a\u2022\u2022\u2022@b.example"},
           {entry(std::nullopt, std::nullopt), "", ""}}) {
    EXPECT_EQ(ContactPresentation::subline(c.e), c.plain);
    EXPECT_EQ(ContactPresentation::maskedSubline(c.e), c.masked);
  }
}

TEST(DetailMask, Phones) {
  struct Case {
    std::string in, out;
  };
  // The last three digits stay and separators are kept. After a plus up to two leading digits stay
  // too, but they give way so that at least one digit is hidden: "+12345" keeps just the 1, and
  // "+1234" keeps none. Three digits or fewer are left as they are. The last row shows that
  // non-ASCII digits count, so the mask works on characters, not bytes.
  for (const auto& c : std::vector<Case>{{"+12 345 678 901", "+12 \u2022\u2022\u2022 \u2022\u2022\u2022 901"},
                                         {"012 345 678", "\u2022\u2022\u2022 \u2022\u2022\u2022 678"},
                                         {"+12345", "+1\u2022345"},
                                         {"+1234", "+\u2022234"},
                                         {"123", "123"},
                                         {"+49 (151) 2345-6789", "+49 (\u2022\u2022\u2022) \u2022\u2022\u2022\u2022-\u2022789"},
                                         {"\u0661\u0662\u0663\u0664\u0665", "\u2022\u2022\u0663\u0664\u0665"}}) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(DetailMask::phone(c.in), c.out);
  }
}

// At most two characters before the "@" stay, and only one of a two-letter name. There are three
// bullets whatever the length, so they don't reveal it; text without an "@" is masked as a name
// with no domain.
TEST(DetailMask, Addresses) {
  EXPECT_EQ(DetailMask::email("anna@mail.example"), "an\u2022\u2022\u2022@mail.example");
  EXPECT_EQ(DetailMask::email("an@mail.example"), "a\u2022\u2022\u2022@mail.example");
  EXPECT_EQ(DetailMask::email("@mail.example"), "\u2022\u2022\u2022@mail.example");
  EXPECT_EQ(DetailMask::email("anna"), "an\u2022\u2022\u2022");
  EXPECT_EQ(DetailMask::email("a"), "a\u2022\u2022\u2022");
  // A letter with its combining accent counts as one character, so two visible letters remain and
  // the accent isn't split off.
  EXPECT_EQ(DetailMask::email("\u00e9\u0301mile@x"), "\u00e9\u0301m\u2022\u2022\u2022@x");
}

}  // namespace
}  // namespace vorn::surfaces::contacts
