/*
 * Runs a proposal book on a manual clock with scripted replies, and checks what follows a
 * confirmation: repeated reads, a toast, a change callback. In the watch tests, `confirmed` seeds
 * p1 and confirms it, the reply to later reads is scripted, and advancing the clock sends them.
 * Results are then read from the log of sent requests, `watching`, the current toast and the
 * `changed` counter. The script for a read has to be in place before the clock reaches the next
 * two-second mark.
 */
#include "proposal_fixture.h"

namespace vorn::state::testing {
namespace {

// The operation in the payload picks the wording of the outcome: "create" leads to "Booked" or
// "Not booked", while "patch" leads to "Calendar updated" or "Not changed".
Members creation() { return {{"operation", api::JSONValue("create")}}; }
Members change() { return {{"operation", api::JSONValue("patch")}}; }

struct WatchFixture : BookFixture {
  // Confirms p1 here; the service answers with `answer`.
  void confirmed(const Proposal& answer, Members payload = change()) {
    make();
    // The seed carries 100 and the tests' confirmation answers carry 200, so the answer is the
    // newer copy.
    book->adopt(proposal("p1", "proposed", 100, payload));
    // Assigning replaces the whole list for this route, so a second call within one test gets its
    // own answer and not what the first call left.
    replies[kConfirm] = {Reply{answerOf(answer)}};
    run(book->confirm("p1"));
  }
  // Counts over the whole log. Method and exact path must both match, which keeps out the
  // confirmation POST, the desk's list request and reads of p2.
  std::size_t reads() const {
    std::size_t n = 0;
    for (const auto& r : sent) n += r.method == client::HTTPMethod::get && r.path == "/assistant/proposals/p1";
    return n;
  }
};

TEST_F(WatchFixture, AProposalStillRunningIsReadSixtyTimesTwoSecondsApartThenLeftQuietly) {
  confirmed(proposal("p1", "running", 200, change()));
  on(kRead, proposal("p1", "running", 200, change()));
  ASSERT_TRUE(book->watching("p1"));
  clock.advance(1999ms);
  EXPECT_EQ(reads(), 0u);
  clock.advance(1ms);
  EXPECT_EQ(reads(), 1u);
  // One read has already happened, so step 59 of this loop makes the sixtieth; the other 11 steps
  // show that no further read follows.
  for (int i = 0; i < 70; ++i) clock.advance(2s);
  EXPECT_EQ(reads(), 60u);
  EXPECT_FALSE(book->watching("p1"));
  EXPECT_FALSE(toasts.current.get().has_value());
  EXPECT_EQ(changed, 1);  // the confirmation only
}

TEST_F(WatchFixture, FailedReadsCountLikeRunningAnswers) {
  confirmed(proposal("p1", "confirmed", 200, change()));
  // Thirty failures use up half of the sixty reads. If they were not counted, the total below
  // would reach 70, one for each step.
  for (int i = 0; i < 30; ++i) fail(kRead, Error::unreachable());
  on(kRead, proposal("p1", "running", 200, change()));
  for (int i = 0; i < 70; ++i) clock.advance(2s);
  EXPECT_EQ(reads(), 60u);
  EXPECT_FALSE(book->watching("p1"));
}

TEST_F(WatchFixture, AnUncertainProposalIsAnnouncedOnceWhenTheWatchGivesUp) {
  struct Case {
    Members payload;
    std::string title;
  };
  for (const Case& c : {Case{creation(), "Booking not confirmed"}, Case{change(), "Change not confirmed"}}) {
    // Drops the replies scripted for the previous case, whose payload has the other operation.
    replies.clear();
    confirmed(proposal("p1", "uncertain", 200, c.payload), c.payload);
    on(kRead, proposal("p1", "uncertain", 200, c.payload));
    // 59 steps make 118 seconds and 59 uncertain reads, still without a toast; the step to 120
    // seconds makes the last read and brings it.
    for (int i = 0; i < 59; ++i) clock.advance(2s);
    EXPECT_FALSE(toasts.current.get().has_value());
    clock.advance(2s);
    const auto toast = toasts.current.get();
    ASSERT_TRUE(toast.has_value()) << c.title;
    EXPECT_EQ(toast->title, c.title);
    EXPECT_EQ(toast->tone, state::ToastQueue::Tone::error);
    EXPECT_EQ(toast->detail, "Check your calendar before trying again");
    EXPECT_EQ(toast->prompt, "Why?");
    EXPECT_FALSE(toast->hasUndo());
    // Exact equality works because the manual clock has not moved since the toast appeared.
    EXPECT_EQ(toast->expiresAt, clock.wallNow() + 7s);
    // The same outcome adopted again is not announced again.
    toasts.dismiss(toast->id);
    book->adopt(proposal("p1", "uncertain", 300, c.payload));
    for (int i = 0; i < 70; ++i) clock.advance(2s);
    EXPECT_FALSE(toasts.current.get().has_value());
  }
}

TEST_F(WatchFixture, AVerifiedCreationShowsBookedOnceAndCallsOnChanged) {
  confirmed(proposal("p1", "running", 200, creation()), creation());
  on(kRead, proposal("p1", "verified", 300, creation()));
  on("GET /assistant", Reply{listOf({proposal("p1", "verified", 300, creation())})});
  clock.advance(2s);
  EXPECT_FALSE(book->watching("p1"));
  // One call came from the confirmation and one from the verified read.
  EXPECT_EQ(changed, 2);
  const auto toast = toasts.current.get();
  ASSERT_TRUE(toast.has_value());
  EXPECT_EQ(toast->title, "Booked");
  EXPECT_EQ(toast->detail, "Lunch with Ana");
  EXPECT_EQ(toast->tone, state::ToastQueue::Tone::done);
  EXPECT_EQ(toast->prompt, "Why?");
  EXPECT_EQ(toast->expiresAt, clock.wallNow() + 2600ms);
  // The verified answer refreshes the desk's list once.
  EXPECT_EQ(routes().back(), "GET /assistant?history=false");
  // However often it is adopted, one announcement.
  const auto id = toast->id;
  toasts.dismiss(id);
  book->adopt(proposal("p1", "verified", 400, creation()));
  book->adopt(proposal("p1", "verified", 500, creation()));
  EXPECT_FALSE(toasts.current.get().has_value());
  clock.advance(10s);
  EXPECT_EQ(reads(), 1u);
}

TEST_F(WatchFixture, FailedOutcomesSayWhatTheServiceSaid) {
  auto failed = proposal("p1", "failed", 200, change());
  // The confirmation's own answer is already final here, so the toast appears without advancing
  // the clock. No reason is set, hence the general advice as detail.
  confirmed(failed);
  ASSERT_TRUE(toasts.current.get().has_value());
  EXPECT_EQ(toasts.current.get()->title, "Not changed");
  EXPECT_EQ(toasts.current.get()->detail, "Look at your calendar before trying again");

  auto conflict = proposal("p1", "conflict", 200, creation());
  // The detail is taken from the outcome's reason, with the spaced dash turned into a comma.
  conflict.outcome = Members{{"reason", api::JSONValue("The room is taken \u2014 pick another time")}};
  confirmed(conflict, creation());
  EXPECT_EQ(toasts.current.get()->title, "Not booked");
  EXPECT_EQ(toasts.current.get()->detail, "The room is taken, pick another time");
}

TEST_F(BookFixture, NothingIsAnnouncedWithoutAConfirmationHereOrForAnotherAction) {
  auto& b = make();
  b.adopt(proposal("p1", "verified", 100));  // confirmed elsewhere
  auto reply = proposal("w1", "proposed", 100);
  reply.action = "whatsapp";
  b.adopt(reply);
  // The lambda is called on the spot and hands over a verified copy, so `reply` itself stays
  // proposed.
  on("POST /assistant/proposals/w1/confirm", [&] {
    auto sentReply = reply;
    sentReply.status = "verified";
    sentReply.updatedAt = 200;
    return sentReply;
  }());
  run(b.confirm("w1"));
  EXPECT_EQ(cardOf("w1").proposal.status, "verified");
  EXPECT_FALSE(toasts.current.get().has_value());

  // Without a toast queue the outcome is marked as announced all the same.
  b.toasts = nullptr;
  b.adopt(proposal("p2"));
  on("POST /assistant/proposals/p2/confirm", proposal("p2", "verified", 200));
  run(b.confirm("p2"));
  b.toasts = &toasts;
  // With the queue back in place, a newer verified copy would show a toast if p2 had not been
  // marked earlier.
  b.adopt(proposal("p2", "verified", 300));
  EXPECT_FALSE(toasts.current.get().has_value());
}

TEST_F(WatchFixture, AReplyWithAnotherIDStopsTheOldWatchAfterOneRead) {
  confirmed(proposal("p1", "running", 200, change()));
  auto next = proposal("p2", "running", 250, change());
  on(kRead, next);
  on("GET /assistant/proposals/p2", proposal("p2", "verified", 300, change()));
  on("GET /assistant", Reply{listOf({})});
  clock.advance(2s);
  EXPECT_EQ(reads(), 1u);
  EXPECT_FALSE(book->watching("p1"));
  EXPECT_TRUE(book->watching("p2"));
  EXPECT_EQ(book->successors.get(), (ProposalBook::Links{{"p1", "p2"}}));
  // The mark of a confirmation made here passes from p1 to p2. Without it p2's outcome would stay
  // silent, like that of a proposal confirmed elsewhere.
  EXPECT_TRUE(book->wasConfirmedHere("p2"));
  clock.advance(2s);
  EXPECT_FALSE(book->watching("p2"));
  ASSERT_TRUE(toasts.current.get().has_value());
  EXPECT_EQ(toasts.current.get()->title, "Calendar updated");
  clock.advance(20s);
  EXPECT_EQ(reads(), 1u);
}

TEST_F(WatchFixture, DestroyingTheBookEndsItsWatches) {
  confirmed(proposal("p1", "running", 200, change()));
  // The reply takes 500ms, so at the two-second mark the read has been sent but not answered. The
  // book is destroyed in that gap, and the reply falls due during the later steps.
  on(kRead, proposal("p1", "running", 200, change()), 500ms);
  clock.advance(2s);  // a read is under way
  EXPECT_EQ(reads(), 1u);
  book.reset();
  for (int i = 0; i < 10; ++i) clock.advance(2s);
  EXPECT_EQ(reads(), 1u);
  EXPECT_FALSE(toasts.current.get().has_value());
}

}  // namespace
}  // namespace vorn::state::testing
