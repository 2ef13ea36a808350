/*
 * Checks how a WhatsApp link state becomes what the QR screen shows. The state goes into a scan
 * window, which adds the time left and the last code and yields a phase; the phase then gives the
 * status line and, together with the options, the title, buttons and code area. Time comes from a
 * hand-driven clock, so nothing waits and limits are hit exactly. In the window tests, note
 * records a state while content only reads, so each expectation depends on what was noted before
 * it.
 */
#include "surfaces/linking/qr_link.h"

#include <gtest/gtest.h>

#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"

namespace vorn::surfaces {
namespace {

using namespace std::chrono_literals;
using Kind = QRPhase::Kind;
using Link = state::WhatsAppLinkState;
using LinkKind = Link::Kind;

TEST(QRLinkPresenterTest, Clock) {
  // Minutes are not padded and do not roll over into hours at this range (600 gives 10:00),
  // seconds take two digits, and a negative rest is held at 0:00.
  const std::pair<int, const char*> rows[] = {{160, "2:40"}, {65, "1:05"}, {9, "0:09"}, {0, "0:00"},
                                              {59, "0:59"},  {60, "1:00"}, {-5, "0:00"}, {600, "10:00"}};
  for (const auto& [seconds, text] : rows) EXPECT_EQ(QRLinkPresenter::clock(seconds), text) << seconds;
}

struct ScanWindowTest : ::testing::Test {
  // The clock is built from the executor, and members are initialised in the order they are
  // declared, so the executor has to stay first.
  ManualExecutor executor;
  ManualClock clock{executor};
  QRScanWindow window;
  QRPhase shown(const Link& state) { return window.content(state, clock.wallNow()); }
};

TEST_F(ScanWindowTest, TheWindowRunsFromTheFirstCodeOfAnAttempt) {
  window.note(Link::showing("A"), clock.wallNow());
  EXPECT_EQ(shown(Link::showing("A")), QRPhase::showing("A", 160));
  EXPECT_EQ(QRLinkTexts::statusLine(shown(Link::showing("A")), false), "Waiting for your phone. 2:40 left to scan.");
  clock.advance(100s);
  window.note(Link::showing("B"), clock.wallNow());  // a new code keeps the window
  EXPECT_EQ(shown(Link::showing("B")), QRPhase::showing("B", 60));
  // With 0.8 s left the phase still says 1: the rest is rounded up, so 0:00 is not shown while the
  // code can be scanned.
  clock.advance(59200ms);  // 159.2 s
  EXPECT_EQ(shown(Link::showing("B")), QRPhase::showing("B", 1));
  EXPECT_EQ(QRLinkTexts::statusLine(shown(Link::showing("B")), false), "Waiting for your phone. 0:01 left to scan.");
  // At exactly 160 s the window is over. The link state still says showing, so the expiry comes
  // from the window and not from the link.
  clock.advance(800ms);  // 160 s
  EXPECT_EQ(shown(Link::showing("B")), QRPhase::withLast(Kind::expired, "B"));
  // A restart clears the window; the last code stays for the veil.
  window.note(Link::of(LinkKind::preparing), clock.wallNow());
  EXPECT_FALSE(window.firstCodeAt());
  EXPECT_EQ(window.lastCode(), "B");
  EXPECT_EQ(shown(Link::of(LinkKind::preparing)), QRPhase::of(Kind::preparing));
  clock.advance(30s);
  // After a restart the next code opens a full window again: 160, with nothing taken off for the
  // time before it.
  window.note(Link::showing("C"), clock.wallNow());
  EXPECT_EQ(shown(Link::showing("C")), QRPhase::showing("C", 160));
}

TEST_F(ScanWindowTest, PhaseOfEachLinkState) {
  // Before any code: no window (the code counts from now), no last code under the badges.
  EXPECT_EQ(shown(Link::showing("A")), QRPhase::showing("A", 160));
  // The read just above left no trace: A was passed to content but never noted, so there is no
  // last code to put under the badge.
  EXPECT_EQ(shown(Link::of(LinkKind::linking)), QRPhase::withLast(Kind::linking, std::nullopt));
  EXPECT_EQ(shown(Link::of(LinkKind::expired)), QRPhase::withLast(Kind::expired, std::nullopt));
  // Idle has no phase of its own and reads as preparing.
  EXPECT_EQ(shown(Link::of(LinkKind::idle)), QRPhase::of(Kind::preparing));
  EXPECT_EQ(shown(Link::of(LinkKind::linked)), QRPhase::of(Kind::linked));
  // The phase drops the link's own message; the words people see for a failure come from the texts
  // of the phase.
  EXPECT_EQ(shown(Link::failed("Couldn't prepare a code. Try again.")), QRPhase::of(Kind::failed));
  window.note(Link::showing("A"), clock.wallNow());
  // These kinds follow a code within the same attempt, so the window has to survive them.
  for (auto kind : {LinkKind::linking, LinkKind::expired, LinkKind::linked, LinkKind::failed}) {
    window.note(Link::of(kind), clock.wallNow());  // nothing changes
    EXPECT_TRUE(window.firstCodeAt());
  }
  EXPECT_EQ(shown(Link::of(LinkKind::linking)), QRPhase::withLast(Kind::linking, "A"));
  EXPECT_EQ(shown(Link::of(LinkKind::expired)), QRPhase::withLast(Kind::expired, "A"));
  // Idle ends the attempt and clears the start time, as preparing does.
  window.note(Link::of(LinkKind::idle), clock.wallNow());
  EXPECT_FALSE(window.firstCodeAt());
}

TEST(QRLinkTextsTest, BoldRuns) {
  using R = std::vector<TextRun>;
  EXPECT_EQ(boldRuns("Open **WhatsApp** on your phone."),
            (R{{"Open ", false}, {"WhatsApp", true}, {" on your phone.", false}}));
  EXPECT_EQ(boldRuns("**All**"), (R{{"All", true}}));
  EXPECT_EQ(boldRuns("plain"), (R{{"plain", false}}));
  // A marker without its partner stays in the text as typed, in one plain run.
  EXPECT_EQ(boldRuns("an **open end"), (R{{"an **open end", false}}));
  // Empty text gives no runs at all, not one empty run.
  EXPECT_EQ(boldRuns(""), R{});
}

TEST(QRLinkContentTest, TextsButtonsAndCodeAreaOfEachPhase) {
  using C = QRLinkContent;
  // All four flags are on here and all are off in a row with {}, so the table compares the two
  // extremes and not the effect of a single flag.
  const QRLinkContent::Options relinkWithClose{.isRelink = true, .showsTitle = true, .showsZuduvi = true, .hasClose = true};
  struct Row {
    QRPhase phase;
    C::Options options;
    const char* title;
    const char* status;
    bool steps, refresh, notNow, pulled, image, veiled, box;
    C::Mark mark;
    const char* badge;
  };
  // The box stands in wherever there is no image, so image and box are opposite in each row. The
  // veil belongs to linking and expired, even when no code is left to cover. Not now is pulled
  // only where it appears without a refresh button: preparing and linking, but not expired or
  // failed.
  const Row rows[] = {
      {QRPhase::showing("A", 65), {}, "Link WhatsApp", "Waiting for your phone. 1:05 left to scan.", true, false, false,
       false, true, false, false, C::Mark::none, ""},
      {QRPhase::of(Kind::preparing), relinkWithClose, "Re-link WhatsApp", "Asking WhatsApp for a code.", true, false,
       true, true, false, false, true, C::Mark::waiting, "Preparing a code"},
      {QRPhase::withLast(Kind::linking, "A"), relinkWithClose, "Re-link WhatsApp",
       "Linking. Keep WhatsApp open on your phone.", false, false, true, true, true, true, false, C::Mark::waiting,
       "Linking"},
      {QRPhase::withLast(Kind::linking, std::nullopt), {}, "Link WhatsApp", "Linking. Keep WhatsApp open on your phone.",
       false, false, false, false, false, true, true, C::Mark::waiting, "Linking"},
      {QRPhase::withLast(Kind::expired, "A"), relinkWithClose, "Re-link WhatsApp",
       "This code ran out before it was scanned.", false, true, true, false, true, true, false, C::Mark::ranOut,
       "Code ran out"},
      {QRPhase::withLast(Kind::expired, std::nullopt), {}, "Link WhatsApp", "This code ran out before it was scanned.",
       false, true, false, false, false, true, true, C::Mark::ranOut, "Code ran out"},
      {QRPhase::of(Kind::linked), relinkWithClose, "WhatsApp is linked", "Vorn is reading your chats again.", false,
       false, false, false, false, false, true, C::Mark::linked, "Linked"},
      {QRPhase::of(Kind::linked), {}, "WhatsApp is linked", "Vorn can read your chats now.", false, false, false, false,
       false, false, true, C::Mark::linked, "Linked"},
      {QRPhase::of(Kind::failed), relinkWithClose, "Re-link WhatsApp",
       "WhatsApp didn't send a code. Check this computer is online, then try again.", false, true, true, false, false,
       false, true, C::Mark::noCode, "No code yet"},
  };
  int index = 0;
  for (const auto& row : rows) {
    // Rows have no names, so a failure is traced by its index, counted from 0.
    SCOPED_TRACE(index++);
    const auto c = C::of(row.phase, row.options);
    EXPECT_EQ(c.showsTitle, row.options.showsTitle);
    EXPECT_EQ(c.title, row.title);
    EXPECT_EQ(c.statusLine, row.status);
    EXPECT_EQ(c.showsSteps, row.steps);
    EXPECT_EQ(c.steps.size(), row.steps ? 3u : 0u);
    EXPECT_EQ(c.showsRefresh, row.refresh);
    EXPECT_EQ(c.showsNotNow, row.notNow);
    EXPECT_EQ(c.notNowPulled, row.pulled);
    EXPECT_EQ(c.showsImage, row.image);
    EXPECT_EQ(c.veiled, row.veiled);
    EXPECT_EQ(c.showsBox, row.box);
    EXPECT_EQ(c.mark, row.mark);
    EXPECT_EQ(c.badge, row.badge);
    EXPECT_EQ(c.zuduvi, row.options.showsZuduvi);
    // The payload is compared only when an image is drawn; the other rows make no promise about
    // it.
    if (row.image) {
      EXPECT_EQ(c.payload, "A");
    }
  }
  // The same button has two titles: a failure offers another try, while a code that ran out is
  // refreshed.
  EXPECT_EQ(C::of(QRPhase::of(Kind::failed), {}).refreshTitle, "Try again");
  EXPECT_EQ(C::of(QRPhase::withLast(Kind::expired, {}), {}).refreshTitle, "Refresh");
  EXPECT_EQ(C::of(QRPhase::of(Kind::preparing), {}).steps[2],
            (std::vector<TextRun>{{"Tap ", false}, {"Link a device", true}, {" and point it at this code.", false}}));
}

}  // namespace
}  // namespace vorn::surfaces
