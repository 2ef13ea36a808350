#pragma once
// One link model over a scripted service, on the design kit's manual executor and clock.

#include <string>

#include "state/linking/whatsapp_link_model.h"
#include "support/client_scripted_api.h"
#include "ui/design/design_test_kit.h"

namespace vorn::ui::testing {

struct LinkWorld {
  DesignTestKit kit;
  vorn::testing::ScriptedAPIClient client;
  state::WhatsAppLinkModel link{client, kit.clock, kit.executor, std::nullopt};

  LinkWorld() { answer("pending", ""); }
  ~LinkWorld() { link.stopPolling(); }

  // What the service answers from now on.
  void answer(const std::string& status, const std::string& qr) {
    client.on("POST /whatsapp/link", "{}");
    client.on("POST /whatsapp/reconnect", "{}");
    client.on("GET /whatsapp/status", R"({"state":")" + status + R"("})");
    client.on("GET /whatsapp/qr", qr.empty() ? std::string(R"({"qr":null})") : R"({"qr":")" + qr + R"("})");
  }
  // Puts the model in a state as the stream and the rules would.
  void reach(const state::WhatsAppLinkState& target) {
    using Kind = state::WhatsAppLinkState::Kind;
    link.stopPolling();
    if (target.kind == Kind::idle) {
      link.apply("connected", std::nullopt);
      link.apply("logged_out", std::nullopt);
      return;
    }
    if (target.kind == Kind::linked) {
      link.apply("connected", std::nullopt);
      return;
    }
    link.apply("connected", std::nullopt);
    link.apply("logged_out", std::nullopt);
    answer("pending", target.kind == Kind::showing ? target.text : "CODE");
    auto handle = spawn(kit.executor, link.start());
    kit.executor.runUntilIdle();
    link.stopPolling();
    if (target.kind == Kind::preparing) link.state = target;
    if (target.kind == Kind::linking) link.apply("connecting", std::nullopt);
    if (target.kind == Kind::expired) link.apply("pending", "");
    if (target.kind == Kind::failed) link.state = target;
  }
};

}  // namespace vorn::ui::testing
