#pragma once
// The ask bar as the home will make it: the root model on the sample service with its filled
// slots, the home's ask adapter over the real ask model, and the ask entry over that model and
// the chat store. Everything runs on the design kit's manual executor and clock.

#include <memory>

#include "demo/demo_client.h"
#include "design/calendar_source.h"
#include "platform/user_defaults.h"
#include "runtime/thread_pool.h"
#include "state/conversation/chat_parts.h"
#include "state/home/home_adapters.h"
#include "state/home/home_parts.h"
#include "state/native_vorn.h"
#include "state/store_parts.h"
#include "ui/ask/ask_entry.h"
#include "ui/design/design_test_kit.h"

namespace vorn::ui::testing {

struct AskTestRoot {
  DesignTestKit kit;
  ManualExecutor& executor = kit.executor;
  ManualClock& clock = kit.clock;
  ThreadPool pool{1};
  platform::MemoryUserDefaults defaults;
  state::FeedbackLog feedback{clock};
  std::shared_ptr<demo::DemoClient> sample = demo::makeSampleClient(
      clock, executor, std::make_shared<design::FixedCalendarSource>(design::Calendar("Europe/Berlin"), "en_US"));
  std::unique_ptr<state::NativeVorn> model = std::make_unique<state::NativeVorn>(
      state::NativeVorn::Context{*sample, clock, executor, pool, defaults, true, nullptr, {}, {}},
      state::storeParts(
          {*sample, executor, clock, feedback, design::Calendar("Europe/Berlin"), nullptr, {}, &defaults, &pool, "en_US"}));
  state::HomeParts parts = state::homeParts(*model);
  state::ModelAsk& home = dynamic_cast<state::ModelAsk&>(*parts.ask);
  state::AskModel& ask = home.model();
  state::ChatStore& chat = dynamic_cast<state::ChatStoreSlot&>(*model->chat).store();
  AskEntry entry{AskBarSources{ask, chat, model->navigator(), executor, clock}};
  AskBarViewModel& bar = *entry.bar();

  // Lets the sample service load its contacts (the book loads once the bar is used).
  void settle() { executor.runUntil([this] { return !executor.hasPostedWork(); }); }
};

}  // namespace vorn::ui::testing
