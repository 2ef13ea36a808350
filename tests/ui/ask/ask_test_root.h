#pragma once
// The ask bar as the home makes it: the panel world of the graph builder on the sample service,
// not started, with the home's ask model, the chat store and the ask entry at hand. Everything
// runs on the design kit's manual executor and clock.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "state/ask/ask_model.h"
#include "state/conversation/chat_store.h"
#include "state/home/home_adapters.h"
#include "ui/support/panel_world.h"
#include "ui/ask/ask_entry.h"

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

struct AskTestRoot : PanelWorld {
  AskTestRoot()
      : PanelWorld(Options{.client = [](demo::DemoClient& sample, VornClock&) -> std::shared_ptr<client::APIClient> {
                             return std::make_shared<RewritingClient>(sample);
                           },
                           .start = false}) {}

  RewritingClient& client = static_cast<RewritingClient&>(*service);
  state::AskModel& ask = graph->homeAsk().model();
  state::ChatStore& chat = stores().chat();
  AskBarViewModel& bar = *graph->ask().bar();

  // Lets the sample service load its contacts (the book loads once the bar is used).
  void settle() { drain(); }
};

}  // namespace vorn::ui::testing
