/*
 * Covers what can be done with a card besides confirming it: rechecking, preparing its meeting
 * again, checking a result, asking for an e-mail, choosing a scope and moving to a follow-up.
 * Replies are taken into the card, and a reply with another id links the old card to the new one
 * through successors. Several tests script rising update times, since whether a copy is newer than
 * the one held decides what a recheck does.
 */
#include "proposal_fixture.h"

namespace vorn::state::testing {
namespace {

const std::string kFollowupRead = "GET /assistant/proposals/p1";
const std::string kFollowupUnsure = "Vorn couldn't tell whether that went through.";

TEST_F(BookFixture, RecheckForgetsOnlyThisIDsKeysWhenNothingMoved) {
  auto& b = make();
  b.adopt(proposal("p1"));
  // This id begins with the other one, so forgetting keys by a bare prefix "p1" would wrongly drop
  // its key as well.
  b.adopt(proposal("p1|x"));
  fail("POST /assistant/proposals/p1/confirm", Error::timedOut());
  // The bar in the id travels as %7C, and the script has to match that form.
  fail("POST /assistant/proposals/p1%7Cx/confirm", Error::timedOut());
  fail(kFollowupRead, Error::unreachable());
  fail("GET /assistant/proposals/p1%7Cx", Error::unreachable());
  run(b.confirm("p1"));
  run(b.confirm("p1|x"));
  // A time-out followed by a failed read leaves both keys held, which is the starting point for
  // the rechecks.
  ASSERT_TRUE(b.holdsConfirmation("p1", "h1"));
  ASSERT_TRUE(b.holdsConfirmation("p1|x", "h1"));

  // A newer copy keeps the guard.
  replies[kFollowupRead] = {Reply{answerOf(proposal("p1", "proposed", 101)), std::nullopt, 1s}};
  auto recheck = start(b.recheck("p1"));
  settle();
  EXPECT_EQ(cardOf("p1").busy, ProposalBook::Busy::rechecking);
  run(b.recheck("p1"));  // busy: nothing sent
  clock.advance(1s);
  EXPECT_TRUE(recheck.isDone());
  // The copy at 101 is newer than the held 100. Something moved, so the key stays even though the
  // status is still proposed.
  EXPECT_TRUE(b.holdsConfirmation("p1", "h1"));
  EXPECT_FALSE(cardOf("p1").unsure);
  EXPECT_EQ(cardOf("p1").proposal.updatedAt, 101);

  // The same proposed copy forgets the keys of p1 only, not those of "p1|x".
  replies[kFollowupRead] = {Reply{answerOf(proposal("p1", "proposed", 101)), std::nullopt, 0ms}};
  run(b.recheck("p1"));
  // Now the held copy is at 101 too, so the same answer means nothing moved and the key can go.
  EXPECT_FALSE(b.holdsConfirmation("p1", "h1"));
  EXPECT_TRUE(b.holdsConfirmation("p1|x", "h1"));
  // Neither recheck called onChanged, though the first took in a newer copy.
  EXPECT_EQ(changed, 0);
}

TEST_F(BookFixture, RecheckFailuresAndReplacements) {
  auto& b = make();
  b.adopt(proposal("p1"));
  fail(kFollowupRead, Error::http(404));
  run(b.recheck("p1"));
  // Any failed read leaves the outcome open, so a 404 gets the unsure wording, not a wording of
  // its own.
  EXPECT_EQ(cardOf("p1").error, kFollowupUnsure);
  EXPECT_EQ(cardOf("p1").busy, std::nullopt);
  EXPECT_EQ(cardOf("p1").proposal, proposal("p1"));

  replies[kFollowupRead] = {Reply{answerOf(proposal("p9", "proposed", 300)), std::nullopt, 0ms}};
  run(b.recheck("p1"));
  EXPECT_EQ(b.successors.get(), (ProposalBook::Links{{"p1", "p9"}}));
  EXPECT_NE(b.card("p9"), nullptr);
  // Finding the replacement also clears the error left by the failed recheck.
  EXPECT_EQ(cardOf("p1").error, std::nullopt);
}

TEST_F(BookFixture, RefreshMeetingPreparesTheLoopAgain) {
  auto& b = make();
  b.adopt(proposal("p1"));
  EXPECT_EQ(run(b.refreshMeeting("p1")), std::nullopt);  // no loop: nothing sent
  EXPECT_EQ(run(b.refreshMeeting("none")), std::nullopt);
  EXPECT_TRUE(sent.empty());

  auto looped = proposal("p1", "proposed", 100, agreedMeeting());
  looped.loopId = "loop/7";
  // This copy has the same time as the one held, 100, and must still replace it: the request below
  // depends on its loopId.
  b.adopt(looped);
  // The slash in the loop id goes out as %2F, so the id remains one path segment.
  on("POST /assistant/loops/loop%2F7/meeting/prepare", proposal("p2", "proposed", 200, agreedMeeting()));
  auto fresh = run(b.refreshMeeting("p1"));
  ASSERT_TRUE(fresh.has_value());
  EXPECT_EQ(fresh->id, "p2");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].timeout, 45s);
  EXPECT_EQ(b.successors.get(), (ProposalBook::Links{{"p1", "p2"}}));
  EXPECT_EQ(changed, 1);
}

TEST_F(BookFixture, CheckResultEmailAndScopeGoThroughTheWriteStep) {
  auto& b = make();
  const auto hashed = [](std::string status, std::int64_t updatedAt) {
    auto p = proposal("p1", std::move(status), updatedAt);
    // Differs from the fixture's usual h1, which shows that the hash sent below is read from the
    // card.
    p.stateHash = "h7";
    return p;
  };
  b.adopt(hashed("failed", 100));
  // Typed on purpose and absent from all four bodies below: none of these writes passes it on.
  b.setGuestEmail("p1", "ana@example.com");
  on("POST /assistant/proposals/p1/check-result", hashed("failed", 110));
  on("POST /assistant/proposals/p1/request-email", hashed("review", 120));
  on("POST /assistant/proposals/p1/scope", hashed("proposed", 130));
  run(b.checkResult("p1"));
  run(b.requestEmail("p1"));
  run(b.setScope("p1", false));
  run(b.setScope("p1", true));
  ASSERT_EQ(sent.size(), 4u);
  // No body at all, which is not the same as an empty object.
  EXPECT_EQ(sent[0].body, std::nullopt);
  EXPECT_EQ(sent[0].timeout, 45s);
  EXPECT_EQ(sent[1].body, R"({"state_hash":"h7"})");
  EXPECT_EQ(sent[1].timeout, 10s);
  EXPECT_EQ(sent[2].body, R"({"scope":"occurrence"})");
  EXPECT_EQ(sent[3].body, R"({"scope":"series"})");
  EXPECT_EQ(sent[3].timeout, 45s);
  // One call for each write. The second scope reply repeats the copy at 130 and is counted all the
  // same.
  EXPECT_EQ(changed, 4);
  EXPECT_EQ(cardOf("p1").proposal.updatedAt, 130);

  // A failed write leaves its wording; without a card nothing is sent.
  replies["POST /assistant/proposals/p1/scope"] = {Reply{"", Error::http(422, "That meeting does not repeat.")}};
  // A read after the failed write finds the copy already held, so the wording of the 422 stays on
  // the card.
  on(kFollowupRead, hashed("proposed", 130));
  run(b.setScope("p1", true));
  EXPECT_EQ(cardOf("p1").error, "That meeting does not repeat.");
  sent.clear();
  run(b.requestEmail("none"));
  run(b.checkResult("none"));
  EXPECT_TRUE(sent.empty());
}

TEST_F(BookFixture, FollowPointsTheCardAtItsFollowUpOnlyWhenThatHasACard) {
  auto& b = make();
  b.adopt(proposal("p1"));
  b.follow("p1");
  EXPECT_TRUE(b.successors->empty());
  // Set directly, without a request. The id is known now, but there is no card for it, so follow()
  // still does nothing.
  b.followups.modify([](ProposalBook::Links& links) { links["p1"] = "fu"; });
  b.follow("p1");
  EXPECT_TRUE(b.successors->empty());
  b.adopt(proposal("fu"));
  b.follow("p1");
  EXPECT_EQ(b.successors.get(), (ProposalBook::Links{{"p1", "fu"}}));
  EXPECT_EQ(b.currentIDs({"p1"}), (std::vector<std::string>{"fu"}));
  b.setGuestEmail("none", "x");  // no card: nothing
  // Just p1 and fu: typing an address for an unknown id must not create a card.
  EXPECT_EQ(b.cards->size(), 2u);
}

}  // namespace
}  // namespace vorn::state::testing
