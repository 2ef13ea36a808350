// The ask model over the real conversation model, through its adapter.

#include "state/ask/conversation_ask.h"

#include <gtest/gtest.h>

#include "design/calendar_source.h"
#include "platform/user_defaults.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "state/ask/ask_model.h"
#include "support/client_scripted_api.h"

namespace vorn::state {
namespace {

// Supplies the proposal side with nothing to propose: no turn yields a proposal, adopting does
// nothing and each id counts as its own newest. The turns seen in the test therefore come from the
// question alone.
struct NoProposals final : ConversationProposals {
  Task<std::vector<api::AssistantProposal>> proposalsMade(ChatStore::Turn) override { co_return {}; }
  void adopt(const api::AssistantProposal&) override {}
  std::string newestID(const std::string& id) const override { return id; }
  std::string copy(const client::VornClientError& error) const override { return error.friendlyMessage(); }
};

TEST(ConversationAsk, TheAskBarReachesTheConversationModel) {
  ManualExecutor executor;
  ManualClock clock{executor};
  testing::ScriptedAPIClient client;
  // An empty history that is not busy means the single turn counted below can only be the one
  // asked here.
  client.on("GET /chat/history", R"({"turns":[],"busy":false})");
  design::FixedCalendarSource calendars{design::Calendar("Europe/Berlin"), "en_US"};
  platform::MemoryUserDefaults defaults;
  FeedbackLog feedback{clock};
  ChatStore chat{client, executor, clock};
  ItemsStore items{client, executor, clock, calendars};
  RemindersStore reminders{client, executor, clock, calendars};
  CalendarStore calendar{client, clock, executor, design::Calendar("Europe/Berlin")};
  DeskStore desk{client, defaults, executor, clock};
  Navigator navigator{clock, {}};
  NoProposals proposals;
  ConversationModel conversation({chat, items, reminders, calendar, desk, navigator, client, clock, executor,
                                  proposals, nullptr, {}});
  // The adapter wraps the conversation and the ask model wraps the adapter, so this order of
  // declaration also destroys them from the outside in.
  ConversationAsk reach(conversation);
  ContactsStore contacts{client, executor, clock, feedback};
  state::ToastQueue toasts{executor, clock};
  AskModel ask(reach, contacts, toasts, client, clock, executor);

  int turnChanges = 0;
  Connection c = reach.observeTurns([&] { ++turnChanges; });
  ask.update("What is left today?");
  auto submitted = spawn(executor, ask.submit());
  executor.runUntil([&] { return submitted.isDone(); });
  // The submit ends as asked without any scripted answer to the question; the test checks the
  // turn's question and not a reply.
  EXPECT_EQ(submitted.result(), AskModel::Submitted::asked());
  ASSERT_EQ(reach.turns().size(), 1u);
  EXPECT_EQ(reach.turns().front().question, "What is left today?");
  // At least one notice is required, not an exact number, since a turn may change more than once
  // while it is being asked.
  EXPECT_GE(turnChanges, 1);
  EXPECT_EQ(navigator.layers->back(), Layer::conversation());
  EXPECT_EQ(ask.placeholder(), "Ask a follow up, or tell Vorn what to do");

  // This goes the opposite way, from the conversation to the ask bar. The test never sets the
  // callback itself, so a changed text and a focus request raised to 1 show that the models were
  // connected when they were built.
  conversation.onEditRequest("What is left tomorrow?");
  EXPECT_EQ(*ask.text, "What is left tomorrow?");
  EXPECT_EQ(*ask.focusRequest, 1);
}

}  // namespace
}  // namespace vorn::state
