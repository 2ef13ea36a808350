/*
 * Checks how the state of the connections becomes what the settings section shows: the banner and
 * notes around the list, the WhatsApp number rows and the Google account rows. The row builders
 * take an Inputs value and a ConnectionsQuestions object, and return finished text and flags.
 * ConnectionsQuestions holds the open question, such as a rename, an unlink or a link code, and
 * its begin gives out a ticket that finish must hand back. That ticket is what keeps a slow answer
 * from landing in a question opened later.
 */
#include <gtest/gtest.h>

#include "surfaces/settings/connections_section.h"

namespace vorn::surfaces::settings {
namespace {

using namespace std::chrono_literals;
using client::VornClientError;
using state::LoadPhase;
using state::StatusKind;
using Link = state::WhatsAppLinkState;
using Tone = state::ConnectionRow::Tone;

TEST(ConnectionsBlocksTest, BannerNoteAndAddRow) {
  struct Row {
    LoadPhase phase;
    std::optional<StatusKind> line;
    bool banner;
    bool note;
  };
  // The banner and the note are decided separately, and the fifth row has both. An unauthorized
  // failure raises the banner with no status line at all, while a plain 500 gives only the note. A
  // refused service keeps the banner even after a successful load, but a WhatsApp problem doesn't
  // raise it.
  const Row rows[] = {
      {LoadPhase::idle(), std::nullopt, false, false},
      {LoadPhase::failed(VornClientError::unauthorized()), std::nullopt, true, false},
      {LoadPhase::failed(VornClientError::unreachable()), StatusKind::serviceRefused, true, false},
      {LoadPhase::failed(VornClientError::http(500)), std::nullopt, false, true},
      {LoadPhase::failed(VornClientError::http(500)), StatusKind::serviceDown, true, true},
      {LoadPhase::loaded(), StatusKind::serviceRefused, true, false},
      {LoadPhase::loaded(), StatusKind::whatsapp, false, false},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const auto blocks = ConnectionsBlocks::of({rows[i].phase, false, rows[i].line, LoadPhase::loaded(), 1, 2});
    // The streamed index names the table row that failed.
    EXPECT_EQ(blocks.banner.has_value(), rows[i].banner) << i;
    EXPECT_EQ(blocks.checkNote, rows[i].note) << i;
  }
  // The phase is idle in both calls, so the second field alone turns the checking state off.
  EXPECT_TRUE(ConnectionsBlocks::of({LoadPhase::idle(), false, {}, LoadPhase::loaded(), 1, 2}).checking);
  EXPECT_FALSE(ConnectionsBlocks::of({LoadPhase::idle(), true, {}, LoadPhase::loaded(), 1, 2}).checking);
  // The last two values are the count of numbers and the limit. The note needs a loaded list with
  // room left: 1 of 2 shows it, 2 of 2 doesn't, and 0 of 2 doesn't while the list is still
  // loading.
  EXPECT_EQ(ConnectionsBlocks::of({LoadPhase::loaded(), true, {}, LoadPhase::loaded(), 1, 2}).addNumberNote,
            "Up to 2 numbers");
  EXPECT_FALSE(ConnectionsBlocks::of({LoadPhase::loaded(), true, {}, LoadPhase::loaded(), 2, 2}).addNumberNote);
  EXPECT_FALSE(ConnectionsBlocks::of({LoadPhase::loaded(), true, {}, LoadPhase::loading(), 0, 2}).addNumberNote);
}

TEST(ConnectionsQuestionsTest, ALateOutcomeLandsOnlyInItsOwnQuestion) {
  ConnectionsQuestions q;
  q.openRename("n2", "Work");
  EXPECT_EQ(q.newName(), "Work");
  const auto rename = q.begin();
  ASSERT_TRUE(rename);
  // Closing the question doesn't stop the request already sent, so its ticket can still come back
  // later.
  q.endAsking();        // Cancel while saving
  q.openUnlink("n2");   // then the unlink strip
  const auto unlink = q.begin();
  ASSERT_TRUE(unlink);
  // The old ticket no longer matches, so neither the working mark nor the failure text of the
  // unlink is touched.
  q.finish(*rename, std::string(ConnectionTexts::renameFailed));  // the late rename failure
  EXPECT_TRUE(q.working()) << "the unlink still runs";
  EXPECT_EQ(q.failure(), std::nullopt);
  // begin refuses while work is running, which is what keeps a double press from sending the
  // request twice.
  EXPECT_FALSE(q.begin()) << "no second DELETE";
  q.finish(*unlink, std::string(ConnectionTexts::unlinkFailed));
  EXPECT_FALSE(q.working());
  EXPECT_EQ(q.failure(), ConnectionTexts::unlinkFailed);
  // Opening another question replaces the unlink and clears its failure, so the old message can't
  // show under the new strip.
  q.openRemove("g");
  EXPECT_EQ(q.unlinking(), std::nullopt);
  EXPECT_EQ(q.failure(), std::nullopt);
}

TEST(ConnectionsQuestionsTest, RelinkClosesOnlyItsOwnNumber) {
  ConnectionsQuestions q;
  // A fixed instant well after the epoch keeps the later subtraction of 100 s positive and the
  // test independent of the real time.
  const auto t0 = std::chrono::system_clock::time_point{} + 1000s;
  q.openLink("n1");
  q.linked("n1", t0);
  q.openLink("n2");  // opened within the 1.8 s
  // This is the delayed close that follows a successful link. It names its number, so it leaves
  // the code for n2 open.
  q.closeLinkAfter("n1");
  EXPECT_EQ(q.linking(), "n2");
  // Once a number is linked its code stays up for a short while: still there after 1.9 s, gone at
  // 2 s. The limit needs both the linked state and a known time, so a missing time, or an expired
  // link with a time 100 s old, still shows the code.
  EXPECT_TRUE(NumberRows::showsCode(Link::of(Link::Kind::linked), q.linkedAt(), t0 + 1900ms));
  EXPECT_FALSE(NumberRows::showsCode(Link::of(Link::Kind::linked), q.linkedAt(), t0 + 2s));
  EXPECT_TRUE(NumberRows::showsCode(Link::of(Link::Kind::linked), std::nullopt, t0));
  EXPECT_TRUE(NumberRows::showsCode(Link::of(Link::Kind::expired), t0 - 100s, t0));
}

api::WhatsAppAccount number(std::string id, std::string label, std::optional<std::string> phone, std::string status,
                            std::optional<long long> linkedAt = std::nullopt) {
  api::WhatsAppAccount n;
  n.id = std::move(id);
  n.label = std::move(label);
  n.number = std::move(phone);
  n.status = std::move(status);
  n.linkedAt = linkedAt;
  return n;
}

TEST(NumberRowsTest, PlaceholderOneAndTwoNumbers) {
  ConnectionsQuestions q;
  NumberRows::Inputs in;
  in.ownerName = "  Ana Ruiz ";
  in.ownerPhoto = "owner.jpg";
  // With no numbers known yet, one placeholder row stands in while the check runs. It takes the
  // owner's trimmed name and photo as its face.
  in.checking = true;
  auto rows = NumberRows::of(in, q);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].id, "whatsapp:local");
  EXPECT_EQ(rows[0].title, "Personal");
  EXPECT_EQ(rows[0].face, "Ana Ruiz");
  EXPECT_EQ(rows[0].photo, "owner.jpg");
  EXPECT_EQ(rows[0].detail, "Checking");
  EXPECT_TRUE(rows[0].isChecking);
  EXPECT_TRUE(rows[0].more.empty());

  in.checking = false;
  in.whatsapp = api::ConnectorHealth{};
  in.whatsapp->id = "whatsapp";
  in.whatsapp->status = "healthy";
  // The hyphen in the phone number is shown as a space. A lone number gets no menu.
  in.numbers = {number("n1", "Home", std::string("+91 98765-43210"), "connected")};
  rows = NumberRows::of(in, q);
  EXPECT_EQ(rows[0].title, "Home");
  EXPECT_EQ(rows[0].detail, "+91 98765 43210 \u00B7 Linked to your phone");
  EXPECT_TRUE(rows[0].more.empty());

  // The blank label makes the second row fall back to "Work", which then also appears in its menu
  // label, face and unlink message.
  in.numbers.push_back(number("n2", "  ", std::nullopt, "logged_out", 5));
  // The links are matched to the numbers by position. The first entry is empty because the first
  // row takes its link from in.main.
  in.links = {std::nullopt, NumberRows::Link{Link::of(Link::Kind::idle), true}};
  rows = NumberRows::of(in, q);
  // With two numbers both rows get a menu, but only the second can be unlinked.
  EXPECT_EQ(rows[0].more, std::vector<NumberAction>{NumberAction::rename});
  EXPECT_EQ(rows[1].more, (std::vector<NumberAction>{NumberAction::rename, NumberAction::unlink}));
  EXPECT_EQ(rows[1].title, "Work");
  EXPECT_EQ(rows[0].moreLabel, "More actions for Home");
  EXPECT_EQ(rows[1].moreLabel, "More actions for Work");
  EXPECT_EQ(rows[1].face, "Work");
  // The owner's photo belongs to the first row only.
  EXPECT_EQ(rows[1].photo, std::nullopt);
  EXPECT_EQ(rows[1].detail, "Your phone logged Vorn out");
  EXPECT_EQ(rows[1].fixTitle, "Re-link");
  EXPECT_FALSE(rows[1].fixEnabled) << "its model is polling";
  EXPECT_TRUE(rows[1].isRelink);
  EXPECT_TRUE(rows[1].divider);
  EXPECT_NE(rows[1].unlinkMessage.find("Vorn stops reading Work and removes"), std::string::npos);
  // Owner name of spaces only: the face is the title.
  EXPECT_EQ(NumberRows::names(in.numbers[0], true, "   ").face, "Home");
}

TEST(NumberRowsTest, TheMainLinkDecidesTheFirstRow) {
  ConnectionsQuestions q;
  NumberRows::Inputs in;
  in.numbers = {number("n1", "", std::nullopt, "connected")};
  // The link in progress wins over the "connected" status of the number itself, so the row shows
  // the linking text. The code is shown because the question for n1 is open.
  in.main = {Link::showing("CODE"), true};
  q.openLink("n1");
  auto rows = NumberRows::of(in, q);
  EXPECT_EQ(rows[0].detail, "Linking with your phone");
  EXPECT_EQ(rows[0].tone, Tone::working);
  EXPECT_TRUE(rows[0].showsCode);
  in.main = {Link::of(Link::Kind::expired), false};
  // Reconnecting wins over the expired link in the detail text.
  in.reconnecting = true;
  rows = NumberRows::of(in, q);
  EXPECT_EQ(rows[0].detail, "Reconnecting");
}

api::CalendarAccount account(std::string id, std::optional<std::string> label, int calendars, int read,
                             bool reconnect = false) {
  api::CalendarAccount a;
  a.id = std::move(id);
  a.label = std::move(label);
  for (int i = 0; i < calendars; ++i) {
    api::CalendarItem c;
    c.id = "c" + std::to_string(i);
    c.name = "Cal";
    // The first calendars are the ones being read: with 3 calendars and a read count of 2, c0 and
    // c1 are on and c2 is off.
    c.read = i < read;
    a.calendars.push_back(c);
  }
  a.status = reconnect ? api::CalendarAccount::Status::Case::reconnect : api::CalendarAccount::Status::Case::connected;
  return a;
}

TEST(GoogleRowsTest, OrderFirstRowAndControls) {
  ConnectionsQuestions q;
  GoogleRows::Inputs in;
  // Empty inputs still give one row, so the section has something to show before an account is
  // known.
  auto rows = GoogleRows::of(in, q);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].title, "Google Calendar");
  EXPECT_EQ(rows[0].detail, "Couldn't check your calendar just now");
  EXPECT_FALSE(rows[0].showsCalendars || rows[0].showsMore || rows[0].showsSpacer);

  // The connector's account is given last but must come out first, while Alpha and Beta keep their
  // order behind it.
  in.google = {account("A", "Alpha", 2, 2), account("B", "Beta", 1, 1), account("composio_calendar", "Me", 3, 2)};
  // These flags follow the order of the input, not of the rows: the first one is Alpha's, and
  // Alpha ends up in the second row.
  in.holdsDefault = {true, false, false};
  in.canAddGoogle = true;
  in.gcal = api::ConnectorHealth{};
  in.gcal->status = "healthy";
  rows = GoogleRows::of(in, q);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].id, "composio_calendar");
  EXPECT_TRUE(rows[0].showsSpacer);
  EXPECT_FALSE(rows[0].showsMore);
  // The count takes the "of" form only when some calendars are left out: 2 of 3 here, but plain "2
  // calendars" for Alpha, which reads both.
  EXPECT_EQ(rows[0].detail, "Connected \u00B7 Reads 2 of 3 calendars");
  EXPECT_TRUE(rows[1].showsMore);
  EXPECT_EQ(rows[1].moreLabel, "More actions for Alpha");
  EXPECT_EQ(rows[2].moreLabel, "More actions for Beta");
  EXPECT_EQ(rows[1].label, "Default");
  EXPECT_EQ(rows[1].detail, "Connected \u00B7 Reads 2 calendars");
  EXPECT_EQ(rows[2].detail, "Connected \u00B7 Reads 1 calendar");
  EXPECT_EQ(GoogleRows::readsLine(account("x", {}, 1, 0)), "Reads 0 of 1 calendars");

  // Two accounts, neither the connector: neither is first.
  in.google = {account("A", "Alpha", 0, 0), account("B", "Beta", 0, 0, true)};
  rows = GoogleRows::of(in, q);
  EXPECT_TRUE(rows[0].showsMore && rows[1].showsMore);
  EXPECT_EQ(rows[1].detail, "Needs a fresh sign-in to keep working");
  EXPECT_EQ(rows[1].fixTitle, "Reconnect");
  const auto sign = GoogleRows::signIn("B", in.google, true);
  EXPECT_EQ(sign.service, state::OAuthService::gcalAccount);
  EXPECT_EQ(sign.reconnecting, "B");
  // The ids present before the sign-in are passed along with it, the reconnecting one included.
  EXPECT_EQ(sign.known, (std::vector<std::string>{"A", "B"}));
  in.oauth = state::OAuthPhase::waiting(state::OAuthService::gcalAccount);
  // The waiting phase doesn't say which account it's for. This id ties it to Beta's row.
  in.reconnecting = "B";
  EXPECT_EQ(GoogleRows::of(in, q)[1].detail, "Finish in your browser");
  // The last argument picks the service: gcalAccount when true, the single gcal when false.
  EXPECT_EQ(GoogleRows::signIn("B", in.google, false).service, state::OAuthService::gcal);

  // One account only: first, no label, no menu, no spacer; reconnect ignored while one account is allowed.
  in = {};
  in.google = {account("A", "Alpha", 1, 1, true)};
  in.holdsDefault = {true};
  rows = GoogleRows::of(in, q);
  EXPECT_TRUE(rows[0].isFirst);
  EXPECT_FALSE(rows[0].label || rows[0].showsMore || rows[0].showsSpacer);
  EXPECT_EQ(rows[0].detail, "Couldn't check your calendar just now");
  q.openRemove("A");
  EXPECT_EQ(GoogleRows::of(in, q)[0].removeMessage, "Vorn stops reading the calendars of Alpha.");
}

}  // namespace
}  // namespace vorn::surfaces::settings
