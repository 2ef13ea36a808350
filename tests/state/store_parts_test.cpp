/*
 * Runs the root model against the sample service with the real stores in its slots, to check that
 * starting, resyncing, routing and navigating reach the right store. Each test acts on the model,
 * lets the manual clock advance where loading is involved, and then looks inside a slot or counts
 * logged requests. The model and its stores share one client, executor and clock, so one advance
 * moves them all.
 */
#include "state/store_parts.h"

#include <gtest/gtest.h>

#include "demo/demo_client.h"
#include "design/calendar_source.h"
#include "platform/user_defaults.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "runtime/thread_pool.h"
#include "state/status_parts.h"

namespace vorn::state {
namespace {

using namespace std::chrono_literals;

// The root model on the sample service, with the stores that fill its slots.
struct SampleRoot : ::testing::Test {
  ManualExecutor executor;
  ManualClock clock{executor};
  ThreadPool pool{1};
  platform::MemoryUserDefaults defaults;
  FeedbackLog feedback{clock};
  // The zone and locale are fixed here and again in the store parts below, so which day counts as
  // today does not depend on the host.
  std::shared_ptr<demo::DemoClient> sample = demo::makeSampleClient(
      clock, executor, std::make_shared<design::FixedCalendarSource>(design::Calendar("Europe/Berlin"), "en_US"));
  std::unique_ptr<NativeVorn> model = std::make_unique<NativeVorn>(
      NativeVorn::Context{*sample, clock, executor, pool, defaults, true, nullptr, {}, {}},
      storeParts({*sample, executor, clock, feedback, design::Calendar("Europe/Berlin"), &defaults, &pool, "en_US"}));

  // These accessors cast to a reference, so a slot filled with another type throws std::bad_cast
  // and fails the test instead of handing back a null pointer.
  CalendarStore& calendar() { return dynamic_cast<CalendarStoreSlot&>(*model->calendar).store(); }
  ContactsStore& contacts() { return dynamic_cast<ContactsStoreSlot&>(*model->contacts).store(); }
  ReadinessStore& readiness() { return dynamic_cast<ReadinessStoreSlot&>(*model->readiness).store; }
  StatusStore& status() { return dynamic_cast<StatusStoreSlot&>(*model->status).store; }
  SettingsStore& settings() { return dynamic_cast<SettingsStoreSlot&>(*model->settings).store; }
  ConnectionsStore& connections() { return dynamic_cast<ConnectionsStoreSlot&>(*model->connections).store; }
  AccountsStore& accounts() { return dynamic_cast<AccountsStoreSlot&>(*model->accounts).store; }
  LearnedRulesStore& learned() { return dynamic_cast<LearnedRulesSlot&>(*model->learned).store; }
  OAuthFlow& oauth() { return dynamic_cast<OAuthFlowSlot&>(*model->oauth).flow; }
  std::size_t asked(std::string_view path) const {
    std::size_t n = 0;
    for (const auto& r : sample->requestLog()) n += r.path == path;
    return n;
  }

  // The model goes first, while the client, clock and executor it refers to still exist. The
  // executor then runs whatever work the teardown left queued, before those members are destroyed
  // too.
  ~SampleRoot() override {
    model.reset();
    executor.runUntilIdle();
  }
};

TEST_F(SampleRoot, StartLoadsTodaysMeetingsAndThePeople) {
  ASSERT_NE(model->calendar, nullptr);
  ASSERT_NE(model->contacts, nullptr);
  model->start();
  clock.advance(1s);
  DayState today = calendar().state(clock.wallNow());
  EXPECT_EQ(today.phase, LoadPhase::loaded());
  EXPECT_FALSE(today.events.empty());
  EXPECT_EQ(contacts().phase.get(), LoadPhase::loaded());
  EXPECT_FALSE(contacts().contacts.get().empty());
}

TEST_F(SampleRoot, AResyncLoadsTheCalendarAndThePeopleAgain) {
  model->start();
  clock.advance(1s);
  auto loadedAt = calendar().state(clock.wallNow()).loadedAt;
  ASSERT_TRUE(loadedAt.has_value());
  // The phase is already loaded, so it cannot reveal a second load. Moving time on gives a reload
  // a strictly later stamp to compare.
  clock.advance(2s);
  model->route(client::StreamSignal{client::ResyncReason::reconnected});
  clock.advance(1s);
  // An empty optional compares less than any value, so a reload that lost its stamp would fail
  // here as well.
  EXPECT_GT(calendar().state(clock.wallNow()).loadedAt, loadedAt);
  EXPECT_EQ(contacts().phase.get(), LoadPhase::loaded());
}

TEST_F(SampleRoot, TheAccountAndStatusStoresLoadFromTheSampleService) {
  model->start();
  model->panelOpened();
  clock.advance(1s);
  EXPECT_EQ(readiness().currentPhase(), LoadPhase::loaded());
  EXPECT_TRUE(readiness().currentProgress().has_value());
  EXPECT_TRUE(status().everAnswered().get());
  EXPECT_EQ(settings().phase.get(), LoadPhase::loaded());
  EXPECT_FALSE(settings().ownerName().empty());
  EXPECT_TRUE(settings().consent.get().has_value());
  EXPECT_TRUE(settings().reminderSettings.get().has_value());
  EXPECT_TRUE(settings().notice.get().has_value());
  EXPECT_EQ(accounts().phase.get(), LoadPhase::loaded());
  EXPECT_FALSE(accounts().numbers.get().empty());
  EXPECT_FALSE(accounts().google.get().empty());
  // A lower bound, since the test only needs the rules to have been requested, not a fixed number
  // of times.
  EXPECT_GE(asked("/learned-rules"), 1u);

  // The settings page loads the connections; a resync reads everything once more.
  model->landed(Layer::settings(SettingsSection::connections));
  clock.advance(1s);
  EXPECT_EQ(connections().phase.get(), LoadPhase::loaded());
  EXPECT_FALSE(connections().connectors.get().empty());
  // Starting and opening the panel have already caused requests, so the counts are taken here and
  // only their growth after the resync is checked.
  const auto profiles = asked("/profile");
  const auto numbers = asked("/whatsapp/accounts");
  const auto health = asked("/connectors/health");
  const auto progress = asked("/onboarding/progress");
  model->route(client::StreamSignal{client::ResyncReason::reconnected});
  clock.advance(1s);
  EXPECT_GT(asked("/profile"), profiles);
  EXPECT_GT(asked("/whatsapp/accounts"), numbers);
  EXPECT_GT(asked("/connectors/health"), health);
  EXPECT_GT(asked("/onboarding/progress"), progress);
}

TEST_F(SampleRoot, WhatsAppStatesReachTheDefaultNumbersModel) {
  EXPECT_EQ(accountColour(0), "#7986CB");
  EXPECT_EQ(accountColour(9), "#33B679");
  model->start();
  clock.advance(1s);
  auto& link = dynamic_cast<WhatsAppLinkModelSlot&>(*model->whatsAppLink).model();
  auto event = client::VornEvent::fromJSON(R"({"topic":"whatsapp","event_type":"state","data":{"state":"connected"}})");
  ASSERT_TRUE(event);
  model->route(client::StreamSignal{*event});
  // No clock step comes in between: routing the event updates the link model before route returns.
  EXPECT_EQ(link.state->kind, WhatsAppLinkState::Kind::linked);
  EXPECT_EQ(model->accounts->flow("nobody"), nullptr);
  // The first number gives null just like an unknown id. Its linking state is read through the
  // whatsAppLink slot instead.
  EXPECT_EQ(model->accounts->flow(model->accounts->firstNumberID()), nullptr);
}

TEST_F(SampleRoot, SignInWithSampleDataFailsWithItsSentence) {
  int connected = 0;
  model->oauth->onConnected = [&](OAuthSlot::Service) { ++connected; };
  model->perform(StatusSlot::Fix::signIn);
  // The failure is already set when perform returns, so the test needs no clock step.
  EXPECT_EQ(oauth().phase.get(), OAuthPhase::failed(OAuthService::google, "Sign-in isn't available with sample data."));
  EXPECT_EQ(oauth().failureCount.get(), 1);
  EXPECT_EQ(connected, 0);
  auto& inert = dynamic_cast<InertMachineServices&>(model->services());
  // The request did get as far as the machine services, which recorded it. The failure is
  // therefore the outcome of an attempt, not of a sign-in that never started.
  EXPECT_EQ(inert.calls().back(), "oauth(google)");
}

}  // namespace
}  // namespace vorn::state
