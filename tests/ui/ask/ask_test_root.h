#pragma once
// The ask bar as the home will make it: the root model on the sample service with its filled
// slots, the home's ask adapter over the real ask model, and the ask entry over that model and
// the chat store. Everything runs on the design kit's manual executor and clock.

#include <functional>
#include <map>
#include <memory>
#include <string>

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

// The sample client with some of its GET answers rewritten by the test: a rewrite takes the
// sample's body for a path ("/contacts") and returns the body the stores read. Set them before
// the executor first runs.
class RewritingClient final : public client::APIClient {
 public:
  explicit RewritingClient(client::APIClient& inner) : inner_(inner) {}

  std::map<std::string, std::function<std::string(std::string)>> rewrites;

  Task<std::string> send(client::APIRequest request) override {
    const auto rewrite = request.method == client::HTTPMethod::get ? rewrites.find(request.path) : rewrites.end();
    std::string body = co_await inner_.send(std::move(request));
    if (rewrite == rewrites.end()) co_return body;
    co_return rewrite->second(std::move(body));
  }
  Receiver<std::string> lines(client::APIRequest request) override { return inner_.lines(std::move(request)); }

 private:
  client::APIClient& inner_;
};

struct AskTestRoot {
  DesignTestKit kit;
  ManualExecutor& executor = kit.executor;
  ManualClock& clock = kit.clock;
  ThreadPool pool{1};
  platform::MemoryUserDefaults defaults;
  state::FeedbackLog feedback{clock};
  std::shared_ptr<demo::DemoClient> sample = demo::makeSampleClient(
      clock, executor, std::make_shared<design::FixedCalendarSource>(design::Calendar("Europe/Berlin"), "en_US"));
  RewritingClient client{*sample};
  std::unique_ptr<state::NativeVorn> model = std::make_unique<state::NativeVorn>(
      state::NativeVorn::Context{client, clock, executor, pool, defaults, true, nullptr, {}, {}},
      state::storeParts(
          {client, executor, clock, feedback, design::Calendar("Europe/Berlin"), nullptr, {}, &defaults, &pool, "en_US"}));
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
