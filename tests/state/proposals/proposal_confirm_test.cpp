/*
 * Confirms proposals against scripted replies and checks three things together: what was sent,
 * what the card shows afterwards, and whether the book still holds the key that blocks a repeat
 * for the same state hash. A confirm that went out but failed is followed by a read of the same
 * proposal, and that read decides the outcome: an unchanged copy releases the key, a moved one is
 * taken in, and another id becomes a link. If the read fails as well, the kind of the first error
 * decides whether the card is left unsure.
 */
#include "proposal_fixture.h"

namespace vorn::state::testing {
namespace {

const std::string kUnsure = "Vorn couldn't tell whether that went through.";

TEST_F(BookFixture, AnAcceptedConfirmationSendsTheStateHashOnceAndTakesTheReply) {
  auto& b = make();
  b.adopt(proposal("p1"));
  b.setGuestEmail("p1", "someone@example.com");  // not needed: left out
  // The one-second reply keeps the first confirm in flight, so the second one meets a busy card
  // and has to give up without sending.
  on(kConfirm, proposal("p1", "running", 200), 1s);
  auto first = start(b.confirm("p1"));
  auto second = start(b.confirm("p1"));
  // Runs everything that can run without time passing. The first confirm is now asleep in its
  // reply, which is the moment to see the busy mark.
  settle();
  EXPECT_EQ(cardOf("p1").busy, ProposalBook::Busy::confirming);
  clock.advance(1s);
  EXPECT_EQ(first.result()->status, "running");
  EXPECT_EQ(second.result(), std::nullopt);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body, R"({"state_hash":"h1"})");
  EXPECT_EQ(sent[0].timeout, 45s);
  EXPECT_FALSE(sent[0].idempotent);
  const auto& card = cardOf("p1");
  EXPECT_EQ(card.busy, std::nullopt);
  EXPECT_EQ(card.error, std::nullopt);
  EXPECT_EQ(card.proposal.status, "running");
  EXPECT_EQ(changed, 1);
  EXPECT_TRUE(b.wasConfirmedHere("p1"));
  EXPECT_TRUE(b.watching("p1"));
  // Once the service holds the state, it is not confirmed again.
  b.adopt(proposal("p1", "proposed", 300));
  // The copy at 300 is newer than the reply's 200 and is proposed again, still with hash h1, so
  // the status alone would allow this confirm. The key held for p1 and h1 refuses it.
  EXPECT_EQ(run(b.confirm("p1")), std::nullopt);
  EXPECT_EQ(sent.size(), 1u);
}

TEST_F(BookFixture, EachRefusalGuardSendsNothing) {
  struct Case {
    std::string name;
    std::function<void(ProposalBook&)> arrange;
  };
  const std::vector<Case> cases = {
      {"not proposed", [](ProposalBook& b) { b.adopt(proposal("p1", "review")); }},
      {"unavailable",
       [](ProposalBook& b) {
         b.adopt(proposal("p1"));
         b.available = false;
       }},
      {"waiting for something",
       [](ProposalBook& b) {
         auto p = proposal("p1");
         // One open entry is enough to refuse, whatever it asks for.
         p.waitingFor = std::vector<std::map<std::string, std::string>>{{{"title", "Ana's address"}}};
         b.adopt(p);
       }},
      {"expired at this millisecond",
       [this](ProposalBook& b) {
         auto p = proposal("p1");
         // The manual clock stands still until a test advances it, so the expiry still equals the
         // present when confirm looks: equal already counts as expired.
         p.expiresAt = msOf(clock.wallNow());
         b.adopt(p);
       }},
      {"guest e-mail needed, none typed", [](ProposalBook& b) { b.adopt(proposal("p1", "proposed", 100, agreedMeeting(true))); }},
      {"guest e-mail needed, not an address",
       [](ProposalBook& b) {
         b.adopt(proposal("p1", "proposed", 100, agreedMeeting(true)));
         b.setGuestEmail("p1", "ana at example.com");
       }},
      {"no card", [](ProposalBook&) {}},
  };
  for (const Case& c : cases) {
    // A new book for each case, but the fixture's list of sent requests carries on. It must stay
    // empty through the whole loop, and since a request is recorded before its reply is looked up,
    // even one with no script would show.
    make();
    c.arrange(*book);
    // A copy, not a reference, so the comparison below catches a busy mark, an error or any other
    // trace that a refusal leaves on a card.
    const auto before = book->cards.get();
    EXPECT_EQ(run(book->confirm("p1")), std::nullopt) << c.name;
    EXPECT_TRUE(sent.empty()) << c.name;
    EXPECT_EQ(book->cards.get(), before) << c.name;
    // A refusal must leave no key behind, or the same state could not be confirmed once the
    // obstacle is gone.
    EXPECT_FALSE(book->holdsConfirmation("p1", "h1")) << c.name;
  }
}

TEST_F(BookFixture, ANeededGuestEmailGoesTrimmed) {
  auto& b = make();
  b.adopt(proposal("p1", "proposed", 100, agreedMeeting(true)));
  b.setGuestEmail("p1", "  ana@example.com \n");
  // Trimming happens when the request is built. The card keeps the spaces and the line break, so
  // the field does not change under the person typing.
  EXPECT_EQ(cardOf("p1").guestEmail, "  ana@example.com \n");  // kept as typed
  on(kConfirm, proposal("p1", "confirmed", 200));
  run(b.confirm("p1"));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body, R"({"guest_email":"ana@example.com","state_hash":"h1"})");
}

TEST_F(BookFixture, AConflictOnAnAgreedMeetingAsksForAFreshLookAndAllowsASecondConfirm) {
  auto& b = make();
  b.adopt(proposal("p1", "proposed", 100, agreedMeeting()));
  fail(kConfirm, Error::http(409));
  // The read gives back the copy already held (proposed, time 100). Nothing moved, so the error is
  // shown and the key is released.
  on(kRead, proposal("p1", "proposed", 100, agreedMeeting()));
  EXPECT_EQ(run(b.confirm("p1")), std::nullopt);
  EXPECT_EQ(routes(), (std::vector<std::string>{kConfirm, kRead}));
  const auto& card = cardOf("p1");
  EXPECT_EQ(card.error, "This needs a fresh look. Check the details before confirming.");
  EXPECT_TRUE(card.needsRefresh);
  EXPECT_FALSE(card.unsure);
  EXPECT_EQ(card.busy, std::nullopt);
  EXPECT_FALSE(b.holdsConfirmation("p1", "h1"));
  EXPECT_EQ(changed, 0);

  // The second confirm goes out and clears the marks while it runs.
  replies[kConfirm] = {Reply{answerOf(proposal("p1", "running", 200, agreedMeeting())), std::nullopt, 1s}};
  // The reply above replaces the queue instead of joining it. Appended with on(), it would wait
  // behind the 409, and this confirm would get the 409 once more.
  auto again = start(b.confirm("p1"));
  settle();
  EXPECT_EQ(cardOf("p1").error, std::nullopt);
  EXPECT_FALSE(cardOf("p1").needsRefresh);
  clock.advance(1s);
  EXPECT_TRUE(again.result().has_value());
  // Confirm, read, confirm: the successful second attempt needs no read.
  EXPECT_EQ(sent.size(), 3u);

  // A readable 409 detail is shown; a 409 on a plain proposal needs no refresh.
  make();
  // make() gives a new book but leaves the recorded requests and scripted replies of the first
  // half in place.
  sent.clear();
  book->adopt(proposal("p1"));
  replies[kConfirm] = {Reply{"", Error::http(409, "The slot was just taken."), 0ms}};
  replies[kRead] = {Reply{answerOf(proposal("p1")), std::nullopt, 0ms}};
  run(book->confirm("p1"));
  EXPECT_EQ(cardOf("p1").error, "The slot was just taken.");
  EXPECT_FALSE(cardOf("p1").needsRefresh);
}

TEST_F(BookFixture, ATimeOutWithAFailedReadLeavesTheCardUnsureUntilARecheck) {
  auto& b = make();
  b.adopt(proposal("p1"));
  fail(kConfirm, Error::timedOut());
  fail(kRead, Error::unreachable());
  EXPECT_EQ(run(b.confirm("p1")), std::nullopt);
  EXPECT_EQ(cardOf("p1").error, kUnsure);
  EXPECT_TRUE(cardOf("p1").unsure);
  // After a time-out the service may have acted, so the key stays until a read can tell.
  EXPECT_TRUE(b.holdsConfirmation("p1", "h1"));
  // Refused while unsure.
  EXPECT_EQ(run(b.confirm("p1")), std::nullopt);
  // Still the confirm and its failed read; the refused attempt added nothing.
  EXPECT_EQ(sent.size(), 2u);

  // A recheck that finds the same proposed copy forgets the key and the mark.
  replies[kRead] = {Reply{answerOf(proposal("p1")), std::nullopt, 0ms}};
  run(b.recheck("p1"));
  EXPECT_FALSE(cardOf("p1").unsure);
  EXPECT_EQ(cardOf("p1").error, std::nullopt);
  EXPECT_FALSE(b.holdsConfirmation("p1", "h1"));
  replies[kConfirm] = {Reply{answerOf(proposal("p1", "confirmed", 200)), std::nullopt, 0ms}};
  EXPECT_TRUE(run(b.confirm("p1")).has_value());
}

TEST_F(BookFixture, ATimeOutWhoseReadShowsItRunningTakesItIn) {
  auto& b = make();
  b.adopt(proposal("p1"));
  fail(kConfirm, Error::timedOut());
  on(kRead, proposal("p1", "running", 100));  // same time, another status
  // Empty although the confirmation did take effect: the running copy came from the read, not from
  // the confirm's own reply. Callers must look at the card to learn the outcome.
  EXPECT_EQ(run(b.confirm("p1")), std::nullopt);
  const auto& card = cardOf("p1");
  EXPECT_EQ(card.proposal.status, "running");
  EXPECT_EQ(card.error, std::nullopt);
  EXPECT_FALSE(card.unsure);
  EXPECT_TRUE(b.watching("p1"));
  EXPECT_EQ(changed, 1);
  // The service has moved on with this state, so the key stays, unlike after a read that finds the
  // copy unchanged.
  EXPECT_TRUE(b.holdsConfirmation("p1", "h1"));
}

TEST_F(BookFixture, AReplyThatDoesNotDecodeIsRereadAndAnUnchangedCopyShowsTheError) {
  auto& b = make();
  b.adopt(proposal("p1"));
  // Valid JSON without a proposal in it. It counts as a failed confirm, so the read follows here
  // too.
  on(kConfirm, Reply{R"({"nothing":1})"});
  on(kRead, proposal("p1"));
  run(b.confirm("p1"));
  EXPECT_EQ(cardOf("p1").error, "That didn't go through. Try again.");
  EXPECT_FALSE(cardOf("p1").unsure);
  EXPECT_FALSE(b.holdsConfirmation("p1", "h1"));

  // A service error whose read fails too shows the service error, never the read's.
  replies.clear();
  fail(kConfirm, Error::http(500));
  fail(kRead, Error::timedOut());
  // This attempt can go out because the one above released the key.
  run(b.confirm("p1"));
  EXPECT_EQ(cardOf("p1").error, "Vorn couldn't reach the service. Try again in a moment.");
  // A 500 is an answer, so even with a failed read the card is not marked unsure, as it is after a
  // time-out.
  EXPECT_FALSE(cardOf("p1").unsure);
}

TEST_F(BookFixture, AReplacedProposalIsLinkedAndCarriesTheConfirmation) {
  auto& b = make();
  b.adopt(proposal("p1"));
  fail(kConfirm, Error::http(409));
  // The read of p1 answers with p2. The differing id is what makes it a replacement, and the 409
  // is then no longer shown on p1.
  on(kRead, proposal("p2", "proposed", 150));
  EXPECT_EQ(run(b.confirm("p1")), std::nullopt);
  EXPECT_EQ(b.successors.get(), (ProposalBook::Links{{"p1", "p2"}}));
  EXPECT_TRUE(b.wasConfirmedHere("p2"));
  EXPECT_EQ(cardOf("p1").error, std::nullopt);
  EXPECT_EQ(b.currentIDs({"p1"}), (std::vector<std::string>{"p2"}));
}

TEST_F(BookFixture, AnIDThatCannotBeASegmentFailsBeforeAnyRequest) {
  auto& b = make();
  // The byte 0xff cannot occur in valid UTF-8, so no path segment can be made from this id.
  auto bad = proposal("bad\xff");
  b.adopt(bad);
  EXPECT_EQ(run(b.confirm(bad.id)), std::nullopt);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(cardOf(bad.id).error, "That didn't go through. Try again.");
  EXPECT_EQ(cardOf(bad.id).busy, std::nullopt);
  // The failure comes after the confirm has begun, so the busy mark and the key both have to be
  // undone.
  EXPECT_FALSE(b.holdsConfirmation(bad.id, "h1"));
}

TEST_F(BookFixture, DotIDsAreEncodedWhole) {
  auto& b = make();
  b.adopt(proposal(".."));
  // Percent-encoding normally leaves dots alone, but a bare ".." segment means the parent path.
  // The script has to name the encoded form, since replies are looked up by the path as sent.
  on("POST /assistant/proposals/%2E%2E/confirm", proposal("..", "verified", 200));
  run(b.confirm(".."));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].path, "/assistant/proposals/%2E%2E/confirm");
}

}  // namespace
}  // namespace vorn::state::testing
