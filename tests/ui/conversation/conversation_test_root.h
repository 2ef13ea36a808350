#pragma once
// The transcript as the home will make it: the root model on the sample service with its filled
// slots, the conversation model of RootConversation::from, and the conversation entry over it,
// on the design kit's manual executor and clock. Scripted turns replace the sample's history.

#include <memory>
#include <string>
#include <vector>

#include "demo/demo_client.h"
#include "design/calendar_source.h"
#include "platform/user_defaults.h"
#include "runtime/thread_pool.h"
#include "state/conversation/chat_parts.h"
#include "state/conversation/conversation_parts.h"
#include "state/native_vorn.h"
#include "state/proposals/proposals_parts.h"
#include "state/store_parts.h"
#include "design/day_clock_reader.h"
#include "platform/clock_format.h"
#include "surfaces/reminders/reminder_later_menu.h"
#include "ui/conversation/conversation_entry.h"
#include "ui/proposals/proposals_entry.h"
#include "ui/design/design_test_kit.h"

namespace vorn::ui::testing {

struct ConversationTestRoot {
  DesignTestKit kit;
  ManualExecutor& executor = kit.executor;
  ManualClock& clock = kit.clock;
  ThreadPool pool{1};
  platform::MemoryUserDefaults defaults;
  state::FeedbackLog feedback{clock};
  std::shared_ptr<demo::DemoClient> client = demo::makeSampleClient(
      clock, executor, std::make_shared<design::FixedCalendarSource>(design::Calendar("Europe/Berlin"), "en_US"));
  std::unique_ptr<state::NativeVorn> model = std::make_unique<state::NativeVorn>(
      state::NativeVorn::Context{*client, clock, executor, pool, defaults, true, nullptr, {}, {}},
      state::storeParts(
          {*client, executor, clock, feedback, design::Calendar("Europe/Berlin"), nullptr, {}, &defaults, &pool, "en_US"}));
  std::unique_ptr<state::RootConversation> root =
      state::RootConversation::from(*model, surfaces::reminders::reminderLaterMenus(*model, executor));
  design::FixedCalendarSource calendars{design::Calendar("Europe/Berlin"), "en_US"};
  platform::NoClockFormatDefaults desktop;
  design::DayClockReader dayClock{clock, calendars, desktop};
  state::ConversationModel& conversation = root->model;
  state::ChatStore& chat = conversation.chat;
  std::unique_ptr<ProposalsEntry> proposals = makeProposals();
  std::unique_ptr<ConversationEntry> entry = makeEntry();
  ConversationViewModel& transcript = *entry->transcript();

  std::unique_ptr<ProposalsEntry> makeProposals() {
    auto* book = dynamic_cast<state::ProposalBookSlot*>(model->proposals.get());
    if (!book) return nullptr;
    return std::make_unique<ProposalsEntry>(book->book(), nullptr, executor, clock);
  }
  std::unique_ptr<ConversationEntry> makeEntry() {
    ConversationContext context{conversation, executor, clock};
    if (proposals) context.proposalCards = proposals->proposals();
    context.dayClock = &dayClock;
    context.calendar = [] { return design::Calendar("Europe/Berlin"); };
    if (auto* book = dynamic_cast<state::ProposalBookSlot*>(model->proposals.get())) {
      ConversationEntry::readProposals(context, book->book());
    }
    return std::make_unique<ConversationEntry>(std::move(context));
  }
  void settle() { executor.runUntil([this] { return !executor.hasPostedWork(); }); }

  using Instant = std::chrono::system_clock::time_point;
  static state::ChatStore::Turn answered(std::string id, Instant at, std::string question, std::string text) {
    state::ChatStore::Turn t;
    t.id = std::move(id);
    t.askedAt = at;
    t.question = std::move(question);
    t.text = std::move(text);
    t.response = client::ChatResponse{};
    t.response->text = t.text;
    return t;
  }
  // The two people a "Message Sam" answer asks the user to choose between.
  static std::vector<api::ChatPersonChoice> twoSams() {
    api::ChatPersonChoice porter;
    porter.handle = "h1";
    porter.name = "Sam Porter";
    porter.number = "+44 7700 900123";
    api::ChatPersonChoice reed;
    reed.handle = "h2";
    reed.name = "Sam Reed";
    return {porter, reed};
  }
};

}  // namespace vorn::ui::testing
