/*
 * Drives a real onboarding model without network or real time. SetUp routes the client's sends
 * into reply, which looks up the script, and then builds the model on the shared clock and
 * executor. Work moves only when a test runs the executor, so a test scripts its routes, starts
 * the model or calls reach, then uses settle or advance before checking state or the recorded
 * requests.
 */
#pragma once
// A first-run model on the manual clock with a scripted service: each route answers a body, an
// error, or either after a delay on the clock. Unscripted routes answer 404.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/vorn_client_error.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "state/linking/whatsapp_link_model.h"
#include "state/signin/oauth_flow.h"
#include "support/client_scripted_api.h"
#include "surfaces/onboarding/onboarding_model.h"

namespace vorn::testing {

// Records sign-in calls instead of opening anything. The list is borrowed and must outlive the
// starter.
struct NullStarter final : state::OAuthStarting {
  std::vector<std::string>* calls;
  explicit NullStarter(std::vector<std::string>* c) : calls(c) {}
  void open(const std::string& service) override { calls->push_back("open " + service); }
  void cancel() override { calls->push_back("cancel"); }
};

// Read when the ask coroutines run, so a test can change the answer after the model is built.
struct FakeAsk {
  std::optional<bool> status;
  int requests = 0;
  double answerAfter = 0;   // seconds on the clock
  bool answer = true;
  bool fails = false;
};

// The delay comes first in either case, and a set error wins over the body.
struct Reply {
  std::string body;
  std::optional<client::VornClientError> error;
  double delay = 0;
};

// The email is inserted without escaping, so pass one free of quotes and backslashes. An empty one
// leaves the key out.
inline std::string profileJSON(bool onboarded, const std::string& email = "") {
  std::string out = R"({"onboarded":)" + std::string(onboarded ? "true" : "false") + R"(,"onboarding_generation":1)";
  if (!email.empty()) out += R"(,"email":")" + email + R"(")";
  return out + "}";
}

struct OnboardingFixture : ::testing::Test {
  using Step = surfaces::OnboardingStep;
  using Model = surfaces::OnboardingModel;

  // Declaration order matters: the clock is built from the executor, and the link and sign-in
  // flows from both. Destruction runs in reverse, so the model goes before everything it was
  // given.
  ManualExecutor executor;
  ManualClock clock{executor};
  ScriptedAPIClient client;
  std::map<std::string, Reply> script;
  std::vector<std::string> starterCalls;
  state::OAuthFlow oauth{client, clock, executor, 6, 1.5,
                         [this](state::OAuthFlowSink&) { return std::make_unique<NullStarter>(&starterCalls); }};
  state::WhatsAppLinkModel link{client, clock, executor, std::nullopt};
  FakeAsk ask;
  int setUps = 0;
  int completes = 0;
  std::unique_ptr<Model> model;

  void SetUp() override {
    client.onSend = [this](client::APIRequest request) { return reply(std::move(request)); };
    // A fixed zone keeps day boundaries the same on every machine.
    model = makeModel(design::Calendar("UTC"));
  }

  // Can be called again for a model with another calendar or timing; it shares the client, clock
  // and counters with the first.
  std::unique_ptr<Model> makeModel(design::Calendar calendar, surfaces::OnboardingTiming timing = {}) {
    surfaces::NotificationAsk notifications;
    // The lambda only forwards to a static coroutine. Were it a coroutine itself, its capture
    // would live in the lambda object and could be gone on resume, whereas a parameter is kept in
    // the coroutine frame.
    notifications.status = [this]() -> Task<std::optional<bool>> { return askStatus(this); };
    notifications.request = [this]() -> Task<bool> { return askRequest(this); };
    auto made = std::make_unique<Model>(
        Model::Deps{client, clock, executor, oauth, link, timing, std::move(calendar), [] { return true; },
                    std::move(notifications)});
    made->onSetUp = [this] { ++setUps; };
    made->onComplete = [this] { ++completes; };
    return made;
  }

  static Task<std::optional<bool>> askStatus(OnboardingFixture* self) { co_return self->ask.status; }
  static Task<bool> askRequest(OnboardingFixture* self) {
    // Counted before the wait, so an ask still pending already shows up.
    ++self->ask.requests;
    if (self->ask.answerAfter > 0) co_await self->clock.sleep(fromSeconds(self->ask.answerAfter));
    if (self->ask.fails) throw std::runtime_error("no centre");
    co_return self->ask.answer;
  }

  Task<std::string> reply(client::APIRequest request) {
    std::string route = std::string(client::rawValue(request.method)) + " " + request.path;
    auto found = script.find(route);
    if (found == script.end()) throw client::VornClientError::http(404);
    // Copied before any suspension, so rescripting the route does not alter an answer already
    // under way.
    Reply r = found->second;
    if (r.delay > 0) co_await clock.sleep(fromSeconds(r.delay));
    if (r.error) throw *r.error;
    co_return r.body;
  }

  void on(const std::string& route, std::string body, double delay = 0) { script[route] = {std::move(body), {}, delay}; }
  void fail(const std::string& route, client::VornClientError error, double delay = 0) {
    script[route] = {{}, error, delay};
  }
  // The whatsapp text goes in as the raw state value. Calling this replaces earlier entries for
  // these four routes.
  void basics(bool google, bool calendar, const std::string& whatsapp, bool onboarded = false) {
    on("GET /profile", profileJSON(onboarded));
    on("GET /connect/google/status", std::string(R"({"connected":)") + (google ? "true" : "false") + "}");
    on("GET /connect/gcal/status", std::string(R"({"connected":)") + (calendar ? "true" : "false") + "}");
    on("GET /whatsapp/status", R"({"state":")" + whatsapp + R"("})");
  }

  // Does not move the clock, so a reply with a delay of 2 stays pending until advance(2).
  void settle() { executor.runUntilIdle(); }
  void advance(double seconds) {
    clock.advance(fromSeconds(seconds));
    executor.runUntilIdle();
  }
  // "GET /profile" for each request sent, in order; the query is left out.
  std::vector<std::string> routes() const {
    std::vector<std::string> out;
    for (const auto& r : client.sent()) out.push_back(std::string(client::rawValue(r.method)) + " " + r.path);
    return out;
  }
  std::size_t count(const std::string& route) const {
    std::size_t n = 0;
    for (const auto& r : routes()) n += r == route;
    return n;
  }
  // Only marks a position; routes and count still cover every request.
  void clearSent() { sentBefore_ = client.sent().size(); }
  std::vector<std::string> routesSince() const {
    auto all = routes();
    return {all.begin() + static_cast<long>(std::min(sentBefore_, all.size())), all.end()};
  }
  // Reaches a step through the first load (the profile and basics say so).
  void reach(Step target) {
    if (target == Step::welcome) basics(false, false, "idle");
    if (target == Step::connect) basics(true, false, "idle");
    if (target == Step::people || target == Step::done || target == Step::notify) basics(true, true, "open");
    model->start();
    settle();
    // These two steps are entered by hand, after the first load has settled on its own step.
    if (target == Step::done || target == Step::notify) model->go(target);
    settle();
    // A fatal failure returns from this helper only; the calling test carries on.
    ASSERT_EQ(model->step.get(), target);
  }

  std::size_t sentBefore_ = 0;
};

}  // namespace vorn::testing
