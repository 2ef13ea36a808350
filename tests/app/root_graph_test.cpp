// The root model as the graph builder makes it, on the sample service: what each seam of the
// model is handed, seen through the stores a run reads.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "api/json_value.h"
#include "client/event_stream.h"
#include "services/live_machine_services.h"
#include "state/accounts/accounts_store.h"
#include "state/proposals/proposal_book.h"
#include "state/root/desk_store.h"
#include "state/root/root_stores.h"
#include "state/settings/settings_store.h"
#include "state/status/status_store.h"
#include "support/sample_root_model.h"
#include "surfaces/reminders/reminders_context.h"

namespace vorn::app {
namespace {

using namespace std::chrono_literals;

// An agent that records what reaches it and answers the restart as told.
struct RecordingAgent final : services::ServiceAgent {
  std::vector<std::string> calls;
  bool handsOff = true;
  bool restart() override {
    calls.emplace_back("restart");
    return handsOff;
  }
  void setMemoryEnabled(bool enabled) override { calls.emplace_back(enabled ? "memory on" : "memory off"); }
};

// A live run's root model on the sample service, with a recording agent behind its machine
// services and everything else of the machine left empty.
struct LiveRoot : ::testing::Test {
  ManualExecutor executor;
  ManualClock clock{executor};
  testing::SampleWorld world{executor, clock};
  std::shared_ptr<RecordingAgent> agent = std::make_shared<RecordingAgent>();
  std::unique_ptr<state::NativeVorn> model = world.makeModel(
      *world.sample, false,
      std::make_unique<services::LiveMachineServices>(
          services::LiveMachineServices::Parts{
              .agent = agent,
              .notifiers = world.wiring.none(Slot::notifiers, "a test world"),
              .update = world.wiring.none(Slot::selfUpdate, "a test world"),
              .signIn = world.wiring.none(Slot::signIn, "a test world"),
              .openNotificationSettings = world.wiring.none(Slot::notificationGuide, "a test world")},
          "1.4", ""));
  const state::RootStores& stores = model->stores();

  ~LiveRoot() override {
    model.reset();
    executor.runUntilIdle();
  }
  void settle() {
    for (int i = 0; i < 4; ++i) {
      clock.advance(500ms);
      executor.runUntilIdle();
    }
  }
  // A second number on the sample service, loaded into the accounts store; its id.
  std::string secondNumber() {
    auto added = spawn(executor, stores.accounts().addNumber());
    settle();
    EXPECT_TRUE(added.isDone());
    auto reload = spawn(executor, stores.accounts().reloader().run());
    settle();
    EXPECT_EQ(stores.accounts().numbers.get().size(), 2u);
    return added.result();
  }
  std::optional<std::string> toastTitle() const {
    const auto& current = stores.toasts().current.get();
    if (!current) return std::nullopt;
    return current->title;
  }
};

// The status line's "Restart": only a restart the agent took clears the line; one it could not
// take (a build without a service runtime, an install step that cannot run) says so.
TEST_F(LiveRoot, TheStatusLinesRestartClearsTheLineOnlyWhenTheAgentTookIt) {
  agent->handsOff = false;
  model->perform(state::StatusSlot::Fix::restartService);
  EXPECT_EQ(agent->calls, std::vector<std::string>{"restart"});
  EXPECT_FALSE(stores.status().everAnswered().get()) << "a restart that did not happen answered nothing";
  EXPECT_EQ(toastTitle(), "Vorn couldn't restart its service.");

  agent->handsOff = true;
  model->perform(state::StatusSlot::Fix::restartService);
  EXPECT_EQ(agent->calls.size(), 2u);
  EXPECT_TRUE(stores.status().everAnswered().get());
}

// The memory offer's answer is the service's memory switch; sign-out restarts the service.
TEST_F(LiveRoot, TheMemoryAnswerAndTheSignOutReachTheAgent) {
  model->desk().setMemoryOfferAnswer(std::string("no"));
  model->desk().setMemoryOfferAnswer(std::string("yes"));
  model->desk().setMemoryOfferAnswer(std::string("yes"));  // no new answer, nothing sent
  EXPECT_EQ(agent->calls, (std::vector<std::string>{"memory off", "memory on"}));

  model->start();
  settle();
  state::SettingsStore& settings = stores.settings();
  settings.askToSignOut();
  auto signedOut = spawn(executor, settings.confirmSignOut());
  settle();
  ASSERT_TRUE(signedOut.isDone());
  EXPECT_EQ(agent->calls.back(), "restart");
}

// A WhatsApp event for a number whose link flow was never made touches no flow and makes none;
// one for a number with a flow reaches it.
TEST_F(LiveRoot, AWhatsAppEventForANumberWithoutALinkFlowMakesNone) {
  model->start();
  settle();
  const std::string id = secondNumber();
  auto event = client::VornEvent::fromJSON(R"({"topic":"whatsapp","event_type":"state","data":{"state":"connected","account_id":")" +
                                           id + R"("}})");
  ASSERT_TRUE(event);
  model->route(client::StreamSignal{*event});
  EXPECT_FALSE(stores.accounts().holdsFlow(id));

  state::WhatsAppLinkModel& flow = stores.accounts().flow(id, stores.whatsAppLink());
  model->route(client::StreamSignal{*event});
  EXPECT_EQ(flow.state->kind, state::WhatsAppLinkState::Kind::linked);
}

// A proposal names its number ("Vorn's reply, from Work") only while several are linked, with
// the place's name, also under a number filter.
TEST_F(LiveRoot, AProposalNamesItsNumberOnlyWhileSeveralAreLinked) {
  model->start();
  settle();
  api::AssistantProposal proposal;
  proposal.accountId = stores.accounts().firstNumberID();
  EXPECT_EQ(stores.proposals().fromNumber(proposal), std::nullopt) << "one number: no place to name";

  const std::string id = secondNumber();
  EXPECT_EQ(stores.proposals().fromNumber(proposal), "Personal");
  proposal.accountId = id;
  stores.accounts().pick(id);
  EXPECT_EQ(stores.proposals().fromNumber(proposal), "Work");
}

// The reminder surfaces' context: starting up until the service first answers, the owner's name
// and WhatsApp photo, and the number's tag while several are linked and none is chosen.
TEST_F(LiveRoot, TheRemindersContextFollowsTheStatusTheOwnerAndTheNumbers) {
  auto context = surfaces::reminders::RemindersContext::from(*model, executor);
  ASSERT_TRUE(context);
  int changes = 0;
  Follows reads([&] { ++changes; });
  EXPECT_TRUE(context->isStartingUp(reads)) << "before the first answer a failed read is the start-up's";
  EXPECT_EQ(context->owner().name, "You");
  stores.status().startupOver() = true;
  EXPECT_EQ(changes, 1) << "the start-up period's end reaches whoever read it, without waiting for a tick";
  EXPECT_FALSE(context->isStartingUp(reads));

  model->start();
  settle();
  EXPECT_FALSE(context->isStartingUp(reads));
  const auto owner = context->owner();
  EXPECT_EQ(owner.name, stores.settings().ownerName());
  EXPECT_NE(owner.name, "You");
  EXPECT_EQ(owner.photo, stores.settings().whatsAppPhoto());

  const std::string first = stores.accounts().firstNumberID();
  EXPECT_EQ(context->numberTag(first), std::nullopt) << "one number: no tag";
  const std::string id = secondNumber();
  ASSERT_TRUE(context->numberTag(id));
  EXPECT_EQ(context->numberTag(id)->name, "Work");
  EXPECT_EQ(context->numberTag(id)->tint, 1);
  stores.accounts().pick(id);
  EXPECT_EQ(context->numberTag(id), std::nullopt) << "one number shown: no tag";
}

}  // namespace
}  // namespace vorn::app
