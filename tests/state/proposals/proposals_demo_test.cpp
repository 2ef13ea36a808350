// The proposal book end to end on the sample service.
#include <gtest/gtest.h>

#include "api/epoch_milliseconds.h"
#include "client/chat_stream.h"
#include "demo/demo_fixture.h"
#include "platform/user_defaults.h"
#include "state/proposals/proposal_book.h"
#include "state/proposals/proposal_rules.h"
#include "state/root/desk_store.h"
#include "state/root/toast_queue.h"

namespace vorn::state {
namespace {

using namespace std::chrono_literals;

// Puts a real desk store, toast queue and proposal book on the demo client. Declaration order
// matters: the book refers to the desk and the toasts, so both are built before it and destroyed
// after it.
struct ProposalsOnTheSampleService : demo::testing::DemoFixture {
  platform::MemoryUserDefaults defaults;
  DeskStore desk{*client, defaults, executor, clock};
  state::ToastQueue toasts{executor, clock};
  ProposalBook book{*client, desk, executor, clock, design::Calendar("Europe/Berlin"), 2.0};
  int changed = 0;

  ProposalsOnTheSampleService() {
    book.toasts = &toasts;
    book.onChanged = [this] { ++changed; };
  }

  // Asks to move a meeting in the chat and gives what the book takes as made during that turn.
  std::vector<api::AssistantProposal> askToMove() {
    // Taken before the request goes out, because `proposalsMade` looks for what was made from this
    // moment on; a later time could leave out the proposal made during the turn.
    const auto askedAt = clock.wallNow();
    demo::testing::LineReader answer(
        executor, client->lines(client::ChatStream::askRequest("move it", std::nullopt, std::nullopt, std::nullopt, "s1")));
    // Lets the answer's lines come in before the reader is stopped. The second `settle` finishes
    // what the stop leaves behind, and then the book is asked.
    settle();
    answer.stop();
    settle();
    return run(book.proposalsMade(askedAt));
  }
};

TEST_F(ProposalsOnTheSampleService, TheMoveAskedInTheChatIsAdoptedConfirmedAndAnnounced) {
  const auto made = askToMove();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].id, "demo-chat-move");
  // The test does not adopt anything itself: the card is there because `proposalsMade` put it in
  // the book.
  ASSERT_NE(book.card("demo-chat-move"), nullptr);
  EXPECT_EQ(book.currentIDs({"demo-chat-move"}), (std::vector<std::string>{"demo-chat-move"}));
  EXPECT_EQ(ProposalRules::confirmLabel(made[0]), "Confirm calendar change");

  const auto confirmed = run(book.confirm("demo-chat-move"));
  ASSERT_TRUE(confirmed.has_value());
  EXPECT_EQ(confirmed->status, "verified");
  EXPECT_EQ(book.card("demo-chat-move")->proposal.status, "verified");
  EXPECT_EQ(book.card("demo-chat-move")->error, std::nullopt);
  // The sample service answers the confirmation with the final status, so there is a single change
  // call and no watch is left running.
  EXPECT_EQ(changed, 1);
  const auto toast = toasts.current.get();
  ASSERT_TRUE(toast.has_value());
  EXPECT_EQ(toast->title, "Calendar updated");
  EXPECT_EQ(toast->detail, "Move the design review");
  EXPECT_FALSE(book.watching("demo-chat-move"));
}

// The sample data's own time stays where the app started; a move asked long after is still made
// during its turn, and is not already expired.
TEST_F(ProposalsOnTheSampleService, AMoveAskedLongAfterTheStartIsMadeDuringItsTurn) {
  clock.advance(3h);
  const auto askedAt = clock.wallNow();
  const auto made = askToMove();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].id, "demo-chat-move");
  // Both bounds are compared in epoch milliseconds. The start is read before the turn and the
  // expiry is checked against the time after it, so the proposal has to fit the moved clock at
  // both ends.
  EXPECT_GE(made[0].createdAt, epochMilliseconds(askedAt));
  EXPECT_GT(made[0].expiresAt, epochMilliseconds(clock.wallNow()));
  EXPECT_EQ(ProposalRules::confirmLabel(made[0]), "Confirm calendar change");
}

TEST_F(ProposalsOnTheSampleService, ASampleLoopPreparesAnAgreedMeeting) {
  const auto loops = client->data().loops();
  ASSERT_FALSE(loops.empty());
  const auto prepared = run(book.prepareBooking(loops.front().id));
  EXPECT_TRUE(ProposalRules::hasAgreedMeeting(prepared));
  EXPECT_EQ(prepared.loopId, loops.front().id);
  // Preparing a booking also adopts it, so its card can be looked up at once.
  ASSERT_NE(book.card(prepared.id), nullptr);
  EXPECT_EQ(ProposalRules::statusLabel(prepared, clock.wallNow(), false), "Ready to book");
}

TEST_F(ProposalsOnTheSampleService, TheDesksListsReachTheBook) {
  const auto sample = client->data().proposals();
  ASSERT_FALSE(sample.empty());
  auto older = sample.front();
  // One less than the sample's value is enough to make this copy the older one. The changed title
  // makes the comparison below fail if the book keeps it.
  older.updatedAt -= 1;
  older.title = "An older copy";
  book.adopt(older);
  // The refresh is asked of the desk and not of the book, so the newer copy can reach the card
  // only through the link between the two.
  run(desk.freshAssistant());
  EXPECT_EQ(book.card(older.id)->proposal, sample.front());
  EXPECT_TRUE(book.available.get());
}

}  // namespace
}  // namespace vorn::state
