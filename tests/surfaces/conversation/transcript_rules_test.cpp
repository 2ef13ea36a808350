/*
 * Checks which turns belong to the current conversation, which draft can be sent next, what the
 * welcome area says, and when the transcript keeps following new output. The transcript rules are
 * static functions fed with fixed instants, so no test reads a clock. The scroll tests run in two
 * stages: a stateful ScrollProbe turns raw positions and wheel times into a report, and
 * ScrollRules folds that report into a plain Scroll value. That value must be stored back after
 * each rule, because the next rule starts from it.
 */
#include "surfaces/conversation/transcript_rules.h"

#include <gtest/gtest.h>

namespace vorn::surfaces::conversation {
namespace {

using namespace std::chrono_literals;
using Scroll = state::ConversationScroll;
using Draft = state::ChatStore::Draft;

// Fixed base for the turn times below. The rules take the current time as an argument, so every
// gap is exact to the second.
const Instant t0 = Instant(std::chrono::seconds(1'780'000'000));

Turn turnAt(std::string id, Instant at) {
  Turn t;
  t.id = std::move(id);
  t.askedAt = at;
  return t;
}

// Fills in the id, kind and status that newestDraft is tested on; the other fields keep their
// defaults.
client::ChatConfirmation whatsapp(std::string id, std::string status) {
  client::ChatConfirmation c;
  c.id = std::move(id);
  c.kind = "whatsapp";
  c.status = std::move(status);
  return c;
}

TEST(TranscriptRulesTest, CurrentConversationBreaksAfterTwoHoursAndAtFreshFrom) {
  Instant now = t0 + 60s;
  {
    // A gap of exactly 7200 s still joins two turns, so the start is the older turn's own time and
    // both count as current. One second more, in the next block, splits them.
    std::vector<Turn> turns{turnAt("a", t0 - 7200s), turnAt("b", t0)};
    EXPECT_EQ(TranscriptRules::currentStart(turns, now, std::nullopt), t0 - 7200s);
    auto v = TranscriptRules::visible(turns, t0 - 7200s, true);
    EXPECT_EQ(v.earlier, 0);
    EXPECT_EQ(v.current, 2);
  }
  {
    std::vector<Turn> turns{turnAt("a", t0 - 7201s), turnAt("b", t0)};
    Instant start = TranscriptRules::currentStart(turns, now, std::nullopt);
    EXPECT_EQ(start, t0);
    auto v = TranscriptRules::visible(turns, start, true);
    EXPECT_EQ(v.earlier, 1);
    // The flag decides whether earlier turns are listed along with the current ones: 1 earlier + 1
    // current gives 2, and without the flag just the current one remains.
    EXPECT_EQ(v.turns.size(), 2u);
    EXPECT_EQ(TranscriptRules::visible(turns, start, false).turns.size(), 1u);
  }
  {
    std::vector<Turn> turns{turnAt("a", t0)};
    // The gap from the last turn to now is measured too. At 7201 s the start becomes now itself,
    // so the old turn falls before it; at 7200 s the turn still holds the conversation open.
    EXPECT_EQ(TranscriptRules::currentStart(turns, t0 + 7201s, std::nullopt), t0 + 7201s);
    EXPECT_EQ(TranscriptRules::currentStart(turns, t0 + 7200s, std::nullopt), t0);
    // The third argument is a lower bound that includes its own instant. A turn at t0 is cut off
    // by a bound of t0 + 1 s, which leaves now as the start, but it survives a bound of t0.
    EXPECT_EQ(TranscriptRules::currentStart(turns, now, t0 + 1s), now);
    EXPECT_EQ(TranscriptRules::currentStart(turns, now, t0), t0);
  }
}

TEST(TranscriptRulesTest, ShownKeepsTheNewest) {
  std::vector<Turn> turns;
  for (int i = 0; i < 45; ++i) turns.push_back(turnAt(std::to_string(i), t0 + std::chrono::seconds(i)));
  EXPECT_EQ(TranscriptRules::shown(turns, 20).size(), 20u);
  // Ids run from 0 to 44, so the newest 20 are 25 to 44, still in ascending order.
  EXPECT_EQ(TranscriptRules::shown(turns, 20).front().id, "25");
  EXPECT_EQ(TranscriptRules::shown(turns, 60).size(), 45u);
  // A negative count gives an empty list rather than wrapping to a huge size.
  EXPECT_TRUE(TranscriptRules::shown(turns, -3).empty());
}

TEST(TranscriptRulesTest, NewestDraftIsTheNewestSendableWhatsAppConfirmation) {
  Turn older = turnAt("old", t0);
  older.response = client::ChatResponse{};
  older.response->confirmations = {whatsapp("c0", "draft")};
  Turn newer = turnAt("new", t0 + 10s);
  newer.response = client::ChatResponse{};
  newer.response->confirmations = {whatsapp("c1", "draft"), whatsapp("c2", "sent")};
  // c2 comes later in the list but is already sent, so the search passes over it to c1.
  EXPECT_EQ(TranscriptRules::newestDraft({older, newer}), "c1");

  // The turn's local draft entry outranks the status in the response: c1 still says "draft" there,
  // yet its sending phase takes it out, and the search moves on to the older turn.
  newer.drafts["c1"] = Draft{Draft::Phase::sending, std::nullopt};
  EXPECT_EQ(TranscriptRules::newestDraft({older, newer}), "c0");
  newer.response->confirmations.push_back(whatsapp("c3", "uncertain"));
  EXPECT_EQ(TranscriptRules::newestDraft({older, newer}), "c3");
  // Newer than c3 and in draft status, but of another kind, so it must not win.
  auto email = whatsapp("c4", "draft");
  email.kind = "email";
  newer.response->confirmations.push_back(email);
  EXPECT_EQ(TranscriptRules::newestDraft({older, newer}), "c3");
  EXPECT_FALSE(TranscriptRules::newestDraft({turnAt("x", t0)}));
}

TEST(TranscriptRulesTest, WelcomeAndEarlierTurns) {
  using Kind = state::LoadPhase::Kind;
  state::LoadPhase loading{Kind::loading, {}};
  state::LoadPhase loaded{Kind::loaded, {}};
  state::LoadPhase failed{Kind::failed, client::VornClientError::unreachable()};
  EXPECT_EQ(TranscriptRules::welcomeText(loading), "Reading your conversation\u2026");
  EXPECT_FALSE(TranscriptRules::showsFirstQuestions(loading));
  EXPECT_EQ(TranscriptRules::welcomeText(loaded), "Ask about your chats, your calendar, or what to do next.");
  EXPECT_TRUE(TranscriptRules::showsFirstQuestions(loaded));
  // With a count of zero, a loaded phase leaves the transcript hidden while a failed one shows it.
  // A count above zero shows it even during loading.
  EXPECT_FALSE(TranscriptRules::showsTranscript(0, loaded));
  EXPECT_TRUE(TranscriptRules::showsTranscript(0, failed));
  EXPECT_TRUE(TranscriptRules::showsTranscript(2, loading));
  EXPECT_EQ(TranscriptRules::earlierOpacity(true, false), 0.5);
  EXPECT_EQ(TranscriptRules::earlierOpacity(true, true), 1);
  EXPECT_EQ(TranscriptRules::earlierOpacity(false, false), 1);
  EXPECT_EQ(TranscriptRules::earlierHint(true), "Earlier: Vorn no longer uses this in the conversation");
  EXPECT_EQ(TranscriptRules::earlierHint(false), "");
}

// A script of probe reports and wheel times, as the view would feed them on the manual clock.
TEST(ScrollRulesTest, FollowingStopsOnlyForTheUserAndResumesNearTheBottom) {
  ScrollProbe probe;
  Scroll scroll;
  // Bottom distance is document minus view height minus offset: 1400 - 400 - 1000 = 0.
  probe.attach({1000, 1400, 400, 0});  // at the bottom
  // Feeds one position through probe and rules and keeps the resulting scroll, so the calls below
  // form one sequence and can't be reordered.
  auto feed = [&](ProbeSeen seen, double at) {
    ProbeReport r = probe.boundsChanged(seen, at);
    scroll = ScrollRules::onScroll(scroll, r.nearBottom, r.userScrolling);
    return r;
  };
  // 0.4 pt up: never the user.
  EXPECT_FALSE(feed({999.6, 1400, 400, 0}, 10).userScrolling);
  // A re-layout: the offset falls while the document changes, no wheel, no live scroll.
  EXPECT_FALSE(feed({900, 1300, 400, 0}, 10).userScrolling);
  // 900 + 400 = 1300, so the view still sits at the bottom of the shortened document.
  EXPECT_TRUE(scroll.following);
  // A wheel up within 48 pt of the bottom keeps following; beyond it, following stops.
  probe.wheel(20);
  // 0.05 s after the wheel, so the move counts as the user's. The distance is 1300 - 400 - 870 =
  // 30.
  auto near = feed({870, 1300, 400, 0}, 20.05);
  EXPECT_TRUE(near.userScrolling);
  EXPECT_TRUE(near.nearBottom);
  EXPECT_TRUE(scroll.following);
  probe.wheel(20.1);
  // Now the distance is 1300 - 400 - 850 = 50, just past the limit.
  auto away = feed({850, 1300, 400, 0}, 20.2);
  EXPECT_FALSE(away.nearBottom);
  EXPECT_TRUE(away.userScrolling);
  EXPECT_FALSE(scroll.following);
  EXPECT_EQ(ScrollRules::pillTitle(scroll), "Latest");
  // New output while away: no scroll, the pill says so.
  auto step = ScrollRules::follow(scroll, false);
  EXPECT_FALSE(step.scrollsToBottom);
  // The waiting update lives in the returned scroll; without storing it the pill would keep its
  // old title.
  scroll = step.scroll;
  EXPECT_EQ(ScrollRules::pillTitle(scroll), "New response");
  // Back near the bottom: following again, updates cleared.
  feed({880, 1300, 400, 0}, 30);
  // The distance is 20 and the last wheel was almost ten seconds ago: being near the bottom is
  // enough to resume, whoever moved the view.
  EXPECT_TRUE(scroll.following);
  EXPECT_FALSE(scroll.hasUpdates);
  EXPECT_FALSE(ScrollRules::pillShown(scroll));
}

TEST(ScrollRulesTest, HoldingKeepsThePillUntilTheAnswerEnds) {
  // Dragging with the flag true stops following and also sets holding. With the flag false the
  // scroll comes back unchanged.
  Scroll scroll = ScrollRules::dragged(Scroll{}, true);
  EXPECT_FALSE(scroll.following);
  EXPECT_TRUE(scroll.holding);
  EXPECT_EQ(ScrollRules::dragged(Scroll{}, false), Scroll{});
  // While holding is set, even a report from near the bottom does not resume following.
  scroll = ScrollRules::onScroll(scroll, true, false);
  EXPECT_FALSE(scroll.following);
  // The end of the answer releases the hold. Here following comes back with the next report from
  // near the bottom, so the two calls need this order.
  auto ended = ScrollRules::answeringChanged(scroll, false);
  EXPECT_FALSE(ended.scroll.holding);
  scroll = ScrollRules::onScroll(ended.scroll, true, false);
  EXPECT_TRUE(scroll.following);
  EXPECT_TRUE(ScrollRules::follow(scroll, false).scrollsToBottom);
  // A true second argument scrolls down even for a scroll that is not following.
  EXPECT_TRUE(ScrollRules::follow(Scroll{false, false, false}, true).scrollsToBottom);
}

TEST(ScrollRulesTest, ContentShorterThanTheViewIsAlwaysNearTheBottomAndRevealNeedsAway) {
  EXPECT_TRUE(ScrollProbe::nearBottom({0, 200, 400, 0}));
  // A document as tall as the view has no distance left to scroll, so an offset of 300 still
  // counts as near.
  EXPECT_TRUE(ScrollProbe::nearBottom({300, 400, 400, 0}));
  Scroll away{false, false, false};
  // Revealing needs three things at once: an offset below 80, a scroll that is not following, and
  // fewer turns shown (20) than exist (45). The lines after this break one condition at a time.
  EXPECT_TRUE(ScrollRules::reveals(79, away, 20, 45));
  EXPECT_FALSE(ScrollRules::reveals(80, away, 20, 45));
  EXPECT_FALSE(ScrollRules::reveals(10, Scroll{}, 20, 45));
  EXPECT_FALSE(ScrollRules::reveals(10, away, 45, 45));
}

TEST(ScrollRulesTest, ResizesReachTheOwnerOnlyWithoutTheUser) {
  ScrollProbe probe;
  probe.attach({0, 500, 400, 0});
  // The document height is the same as at attach, so there is nothing to report.
  EXPECT_FALSE(probe.sizeChanged({0, 500, 400, 0}, 1));
  EXPECT_TRUE(probe.sizeChanged({0, 600, 400, 0}, 1));
  probe.wheel(2);
  EXPECT_FALSE(probe.sizeChanged({0, 700, 400, 0}, 2.1));
  probe.setOwnerScrolling(true);
  // Seven seconds after the wheel, the owner's own scrolling is what holds the report back.
  EXPECT_FALSE(probe.sizeChanged({0, 800, 400, 0}, 9));
  // The probe stores the new height even when it answers false.
  EXPECT_EQ(probe.last().document, 800);
}

}  // namespace
}  // namespace vorn::surfaces::conversation
