/*
 * Builds the onboarding view model over real model objects, with the client scripted and sign-in
 * replaced by a starter that does nothing. Helpers write straight to the model's fields and then
 * emit its change signal once, so listeners see a finished state. Time and queued work come from
 * the one kit all parts share.
 */
#pragma once
// A first-run model with its view over a scripted service, on the design kit's manual clock,
// and helpers that put the model in a step's states as the service and the user would.

#include <memory>
#include <string>

#include "api/vorn_json.h"
#include "state/linking/whatsapp_link_model.h"
#include "state/signin/oauth_flow.h"
#include "support/client_scripted_api.h"
#include "surfaces/onboarding/onboarding_model.h"
#include "ui/design/design_test_kit.h"
#include "ui/onboarding/onboarding_view_model.h"

namespace vorn::ui::testing {

// Lets an OAuth flow start and be cancelled without opening a browser.
struct QuietStarter final : state::OAuthStarting {
  void open(const std::string&) override {}
  void cancel() override {}
};

inline api::DontReadPerson samplePerson(const std::string& handle, const std::string& name, std::int64_t last = 1) {
  api::DontReadPerson p;
  p.handle = handle;
  p.name = name;
  p.lastMs = last;
  p.photoKey = "key-" + handle;
  return p;
}

// Member order matters: each part holds references to those above it, so they must be built first
// and destroyed last.
struct OnboardingWorld {
  DesignTestKit kit;
  vorn::testing::ScriptedAPIClient client;
  state::OAuthFlow oauth{client, kit.clock, kit.executor, 6, 1.5,
                         [](state::OAuthFlowSink&) { return std::make_unique<QuietStarter>(); }};
  state::WhatsAppLinkModel link{client, kit.clock, kit.executor, std::nullopt};
  surfaces::OnboardingModel model{{client, kit.clock, kit.executor, oauth, link, {}, design::Calendar("UTC"),
                                   [] { return true; }, surfaces::NotificationAsk::live(nullptr)}};
  OnboardingViewModel view{model, kit.executor, kit.clock, {}};

  // Stops the model and the link's polling while the client, clock and executor still exist.
  ~OnboardingWorld() {
    model.stop();
    link.stopPolling();
  }

  void refresh() { model.changed.emit(); }
  void at(surfaces::OnboardingStep step) {
    model.step.set(step);
    refresh();
  }
  // Five people in ranked order, with Grace marked important and Alan hidden, so ordinary,
  // important and hidden entries all occur.
  void somePeople() {
    model.book.set({samplePerson("ada", "Ada Lovelace"), samplePerson("grace", "Grace Hopper"),
                    samplePerson("alan", "Alan Turing"), samplePerson("kat", "Katherine Johnson"),
                    samplePerson("linus", "Linus")});
    model.ranked.set(true);
    model.order.set(surfaces::PeopleOrder{{"ada", "grace", "alan", "kat", "linus"}, true});
    model.important.set({"grace"});
    model.hidden.set({"alan"});
    refresh();
  }
};

}  // namespace vorn::ui::testing
