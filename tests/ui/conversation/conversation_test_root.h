#pragma once
// The transcript as the home makes it: the panel world of the graph builder on the sample
// service, not started, with the home's conversation model and the conversation entry at hand,
// on the design kit's manual executor and clock. Scripted turns replace the sample's history.

#include <memory>
#include <string>
#include <vector>

#include "state/conversation/conversation_model.h"
#include "state/home/home_adapters.h"
#include "ui/support/panel_world.h"
#include "ui/conversation/conversation_entry.h"

namespace vorn::ui::testing {

struct ConversationTestRoot : PanelWorld {
  ConversationTestRoot() : PanelWorld(Options{.start = false}) {}

  std::shared_ptr<demo::DemoClient>& client = world.sample;
  state::ConversationModel& conversation = graph->homeConversation().model();
  state::ChatStore& chat = conversation.chat;
  ConversationViewModel& transcript = *graph->conversation().transcript();

  void settle() { drain(); }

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
