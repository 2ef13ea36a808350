/*
 * Checks how a ProposalBook keeps one card per proposal, which copies it accepts, and how it
 * follows links from a proposal to its replacement. Proposals come in through adopt(), through
 * absorb() for whole lists, and from the desk's reloads; adopt() creates cards, while a list
 * mostly updates cards that exist. Lookups such as newestID(), currentIDs() and bookingUnderway()
 * then work on those cards and the successor links. Requests are answered from replies set up
 * beforehand, and their results are read after the fixture has run the pending work.
 */
#include "state/proposals/proposal_book.h"

#include "proposal_fixture.h"

namespace vorn::state::testing {
namespace {

// Takes a JSON value rather than a string so that a test can also pass a link of the wrong type.
Members followsUp(api::JSONValue id) {
  return {{"meeting_confirmation", api::JSONValue(Object{{"proposal_id", std::move(id)}})}};
}

client::AssistantResponse listed(std::vector<Proposal> proposals, bool available = true) {
  client::AssistantResponse response;
  response.available = available;
  response.proposals = std::move(proposals);
  return response;
}

TEST_F(BookFixture, AbsorbTakesFollowUpsAndOnlyKnownCards) {
  auto& b = make();
  b.adopt(proposal("known", "proposed", 100));
  int cardNotes = 0;
  auto watch = b.cards.observe([&](const auto&) { ++cardNotes; });
  // known has a card, so its newer copy is taken; stranger has none and is dropped. fu is still
  // proposed and links by string, so it gets a card and a link. fu-late is already in review and
  // fu-number links to the number 7, so neither gets in.
  b.absorb(listed({proposal("stranger", "proposed", 100), proposal("known", "review", 200),
                   proposal("fu", "proposed", 5, followsUp(api::JSONValue("known"))),
                   proposal("fu-late", "review", 5, followsUp(api::JSONValue("stranger"))),
                   proposal("fu-number", "proposed", 5, followsUp(api::JSONValue(7)))},
                  false));
  EXPECT_FALSE(b.available.get());
  EXPECT_EQ(b.followups.get(), (ProposalBook::Links{{"known", "fu"}}));
  EXPECT_EQ(cardOf("known").proposal.status, "review");
  EXPECT_EQ(cardOf("fu").proposal.id, "fu");
  EXPECT_EQ(b.card("stranger"), nullptr);
  EXPECT_EQ(b.card("fu-late"), nullptr);
  EXPECT_EQ(b.card("fu-number"), nullptr);
  EXPECT_EQ(b.cards->size(), 2u);
  // Only a lower bound: one change updates known and one adds fu, and further notifications are
  // allowed.
  EXPECT_GE(cardNotes, 2);

  // A list of strangers only changes availability; an equal flag does not notify.
  int availableNotes = 0;
  auto a = b.available.observe([&](bool) { ++availableNotes; });
  b.absorb(listed({proposal("other")}, false));
  EXPECT_EQ(availableNotes, 0);
  EXPECT_EQ(b.cards->size(), 2u);
  b.absorb(listed({}, true));
  EXPECT_TRUE(b.available.get());
  EXPECT_EQ(availableNotes, 1);
}

TEST_F(BookFixture, TheBookTakesWhatTheDeskHoldsAndEveryListItFetches) {
  // Set before make() because the book takes in the desk's list while it is being constructed.
  desk.assistant = listed({proposal("fu", "proposed", 5, followsUp(api::JSONValue("p1")))});
  auto& b = make();
  EXPECT_NE(b.card("fu"), nullptr);
  EXPECT_EQ(sent.size(), 0u);  // construction sends nothing

  // This copy is in review and carries no link, so it would not get in as a follow-up. It is
  // accepted because fu already has a card and 9 is newer than 5.
  on("GET /assistant", Reply{listOf({proposal("fu", "review", 9)}, false)});
  on("GET /memory/state", Reply{R"({"enabled":true,"preparing":false})"});
  desk.reloader().kick();
  settle();
  EXPECT_FALSE(b.available.get());
  EXPECT_EQ(cardOf("fu").proposal.status, "review");

  book.reset();  // the desk's callback no longer reaches it
  desk.reloader().kick();
  settle();
}

TEST_F(BookFixture, AdoptIgnoresOlderCopiesAndLetsEqualOnesReplace) {
  auto& b = make();
  b.adopt(proposal("p1", "proposed", 100));
  b.setGuestEmail("p1", "ana@example.com");
  // The update time decides: 99 is behind the card's 100 and is ignored, while an equal 100
  // replaces the proposal below.
  auto older = proposal("p1", "review", 99);
  b.adopt(older);
  EXPECT_EQ(cardOf("p1").proposal.status, "proposed");
  auto same = proposal("p1", "review", 100);
  same.title = "Lunch moved";
  b.adopt(same);
  EXPECT_EQ(cardOf("p1").proposal, same);
  EXPECT_EQ(cardOf("p1").guestEmail, "ana@example.com");  // the other fields stay
  // An older running copy starts no watch.
  b.adopt(proposal("p1", "running", 50));
  EXPECT_FALSE(b.watching("p1"));
}

TEST_F(BookFixture, NewestWalksSeventeenLinksAndCurrentIDsSixteen) {
  auto& b = make();
  // p0 -> p1 -> ... -> p20
  b.successors.modify([](ProposalBook::Links& links) {
    for (int i = 0; i < 20; ++i) links["p" + std::to_string(i)] = "p" + std::to_string(i + 1);
  });
  // currentIDs() drops ids without a card, so the whole chain needs cards.
  for (int i = 0; i <= 20; ++i) b.adopt(proposal("p" + std::to_string(i)));
  // The link limit also keeps a walk finite. From p0, 17 links end at p17; from p3, the same 17
  // just reach the end of the chain at p20.
  EXPECT_EQ(b.newestID("p0"), "p17");
  EXPECT_EQ(b.newestID("p3"), "p20");
  EXPECT_EQ(b.newestID("none"), "none");
  // One link fewer by default: p0 stops at p16 and p3 at p19, while p4 reaches p20. Passing
  // successorLimit gives the same reach as newestID().
  EXPECT_EQ(b.currentIDs({"p0", "p4"}), (std::vector<std::string>{"p16", "p20"}));
  EXPECT_EQ(b.currentIDs({"p3"}), (std::vector<std::string>{"p19"}));
  EXPECT_EQ(b.currentIDs({"p0"}, ProposalBook::successorLimit), (std::vector<std::string>{"p17"}));

  // Two ids with one successor give it once; ids without a card are dropped.
  b.successors.modify([](ProposalBook::Links& links) {
    links["a"] = "c";
    links["b"] = "c";
    links["x"] = "gone";
  });
  b.adopt(proposal("c"));
  // b, a and c all lead to c, which is listed once; x leads to gone, which has no card, and
  // unknown has none either.
  EXPECT_EQ(b.currentIDs({"b", "x", "a", "c", "unknown"}), (std::vector<std::string>{"c"}));
}

TEST_F(BookFixture, ProposalsMadeKeepsChatProposalsInsideTheWindowBoundsIncluded) {
  auto& b = make();
  const auto askedAt = clock.wallNow();
  clock.advance(30s);
  // The window runs from 5 s before the question to 5 s after now, 40 s in all here. Proposals
  // created exactly at from or to count; one millisecond outside does not.
  const std::int64_t from = msOf(askedAt) - 5000;
  const std::int64_t to = msOf(clock.wallNow()) + 5000;
  auto at = [](std::string id, std::int64_t created, std::string thread = "chat") {
    auto p = proposal(std::move(id));
    p.createdAt = created;
    p.threadId = std::move(thread);
    return p;
  };
  on("GET /assistant", Reply{listOf({at("early", from - 1), at("first", from), at("mid", from + 10),
                                     at("other", from + 10, "loop-7"), at("last", to), at("late", to + 1)})});
  auto made = run(b.proposalsMade(askedAt));
  std::vector<std::string> ids;
  for (const auto& p : made) ids.push_back(p.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"first", "mid", "last"}));
  EXPECT_EQ(routes(), (std::vector<std::string>{"GET /assistant?history=false"}));
  EXPECT_NE(b.card("mid"), nullptr);
  // In time but from another thread, so it is neither returned nor given a card.
  EXPECT_EQ(b.card("other"), nullptr);

  // Without any list at all there is nothing.
  replies.clear();
  desk.assistant = std::nullopt;
  fail("GET /assistant", Error::unreachable());
  EXPECT_TRUE(run(b.proposalsMade(askedAt)).empty());
}

TEST_F(BookFixture, BookingUnderwayPicksTheNewestLiveBookingOfTheLoop) {
  auto& b = make();
  auto booking = [](std::string id, std::string status, std::int64_t updated, bool confirmed = false,
                    std::string loop = "L1") {
    auto p = proposal(std::move(id), std::move(status), updated, agreedMeeting());
    p.loopId = std::move(loop);
    if (confirmed) p.confirmedAt = 50;
    return p;
  };
  // The oldest of these four, yet it wins: the others are a failed booking that was never
  // confirmed, one of another loop, and one without a meeting.
  b.adopt(booking("old-run", "running", 10));
  b.adopt(booking("failed-unconfirmed", "failed", 90));
  b.adopt(booking("other-loop", "running", 99, false, "L2"));
  auto plain = proposal("no-meeting", "running", 98);
  plain.loopId = "L1";
  b.adopt(plain);
  EXPECT_EQ(b.bookingUnderway("L1"), "old-run");
  // Confirmed and updated at 40, so it beats the run at 10.
  b.adopt(booking("stuck", "conflict", 40, true));
  EXPECT_EQ(b.bookingUnderway("L1"), "stuck");
  b.adopt(booking("replaced", "uncertain", 95));
  // At 95 replaced would be the newest, but a proposal with a successor is passed over.
  b.successors.modify([](ProposalBook::Links& links) { links["replaced"] = "stuck"; });
  EXPECT_EQ(b.bookingUnderway("L1"), "stuck");
  // Equal times fall in id order.
  b.adopt(booking("b-tie", "confirmed", 40));
  b.adopt(booking("a-tie", "confirmed", 40));
  EXPECT_EQ(b.bookingUnderway("L1"), "a-tie");
  EXPECT_EQ(b.bookingUnderway("L3"), std::nullopt);
}

TEST_F(BookFixture, PrepareBookingKeepsTheLoopIDInOneSegment) {
  auto& b = make();
  auto prepared = proposal("prep", "proposed", 100, agreedMeeting());
  // The loop id is encoded, so its slash and question mark stay inside one path segment.
  on("POST /assistant/loops/a%2Fb%3Fc/meeting/prepare", prepared);
  EXPECT_EQ(run(b.prepareBooking("a/b?c")), prepared);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].timeout, 45s);
  EXPECT_FALSE(sent[0].body.has_value());
  EXPECT_EQ(cardOf("prep").proposal, prepared);

  // A failure is thrown unchanged and changes nothing; an id that cannot be a segment sends nothing.
  fail("POST /assistant/loops/L9/meeting/prepare", Error::http(503, "The calendar is syncing."));
  // Started by hand rather than through run(), so the handle is kept and its error can be
  // examined.
  auto failed = start(b.prepareBooking("L9"));
  settle();
  EXPECT_THROW(
      {
        try {
          failed.result();
        } catch (const Error& e) {
          EXPECT_EQ(e, Error::http(503, "The calendar is syncing."));
          // Thrown again so that the surrounding EXPECT_THROW sees it; the inner catch is there to
          // compare the status and the message.
          throw;
        }
      },
      Error);
  auto refused = start(b.prepareBooking(""));
  settle();
  try {
    refused.result();
    ADD_FAILURE() << "an empty loop id was sent";
  } catch (const Error& e) {
    EXPECT_TRUE(e.is(Error::Kind::invalidResponse));
  }
  // The successful call and the one for L9; the empty id added none, and prep is still the only
  // card.
  EXPECT_EQ(sent.size(), 2u);
  EXPECT_EQ(b.cards->size(), 1u);
}

}  // namespace
}  // namespace vorn::state::testing
