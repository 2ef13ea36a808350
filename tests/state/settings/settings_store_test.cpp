/*
 * Checks the pure settings helpers on plain values, then SettingsStore against a scripted API
 * client with a manual clock and executor. The fixture scripts the replies, spawns the store's
 * coroutines and drains the executor; the tests then compare the store's observable values with
 * the requests sent, the feedback lines and the recorded machine calls. Nothing advances by
 * itself, so a test has to drain the executor after a step and move the clock before a delay can
 * end.
 */
#include "state/settings/settings_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "api/record.h"
#include "runtime/channel.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "support/client_scripted_api.h"

namespace vorn::state {
namespace {

using namespace std::chrono_literals;
using client::VornClientError;

api::ProfileResponse profileWith(std::optional<std::string> name, std::optional<std::string> email = std::nullopt) {
  api::ProfileResponse p;
  p.ownerName = std::move(name);
  p.email = std::move(email);
  return p;
}

api::ObservabilityConsent consent(bool authenticated) {
  api::ObservabilityConsent c;
  c.authenticated = authenticated;
  c.status = "active";
  return c;
}

TEST(SettingsValues, NamesLinesAndPhotos) {
  EXPECT_EQ(ownerNameOf(std::nullopt), "");
  EXPECT_EQ(ownerNameOf(profileWith(" Ana \n")), "Ana");
  auto withEmail = profileWith("Ana", " ana@example.com ");
  // With no consent the trimmed address stands in for it and counts as signed in. A known consent
  // decides: authenticated=false gives "Signed out" although the profile still has its address.
  EXPECT_EQ(accountLineOf(withEmail, std::nullopt), "ana@example.com");
  EXPECT_TRUE(isSignedInOf(withEmail, std::nullopt));
  EXPECT_EQ(accountLineOf(withEmail, consent(false)), "Signed out");
  EXPECT_FALSE(isSignedInOf(withEmail, consent(false)));
  EXPECT_EQ(accountLineOf(profileWith("Ana", "  "), consent(true)), "No account connected");
  EXPECT_TRUE(isSignedInOf(std::nullopt, consent(true)));
  EXPECT_FALSE(isSignedInOf(profileWith("Ana"), std::nullopt));
  auto photos = profileWith("Ana");
  photos.photo = "p.jpg";
  EXPECT_EQ(whatsAppPhotoOf(photos), "p.jpg");
  photos.whatsappPhoto = "wa.jpg";
  EXPECT_EQ(whatsAppPhotoOf(photos), "wa.jpg");
  EXPECT_EQ(whatsAppPhotoOf(std::nullopt), std::nullopt);
}

TEST(SettingsValues, NameEditCommit) {
  NameEdit idle{false, "x", "y"};
  EXPECT_EQ(idle.commit(), std::nullopt);
  // Both names are compared trimmed, so "  Ana " and " Ana" are equal and there is nothing to
  // save. The commit still closes the editor and leaves the cleaned text in the draft.
  NameEdit same{true, "  Ana ", " Ana"};
  EXPECT_EQ(same.commit(), std::nullopt);
  EXPECT_FALSE(same.isEditing);
  EXPECT_EQ(same.draft, "Ana");
  // The draft has 83 characters; the first 80 are 79 letters and a space, and the trim after the
  // cut drops that space.
  NameEdit longer{true, std::string(79, 'a') + " bcd", "Ana"};
  EXPECT_EQ(longer.commit(), std::string(79, 'a'));  // cut at 80, then trimmed
}

struct SettingsStoreTest : ::testing::Test {
  ManualExecutor executor;
  ManualClock clock{executor};
  testing::ScriptedAPIClient client;
  FeedbackLog feedback{clock};
  InertMachineServices services;
  int signedOut = 0;
  SettingsStore store{client, clock, executor, feedback, services, 2.0, 2.5};

  int restarts() const { return static_cast<int>(std::count(services.calls().begin(), services.calls().end(), "restartBackend")); }

  void SetUp() override {
    store.onSignedOut = [this] { ++signedOut; };
    client.on("GET /profile", api::encode(profileWith("Ana", "ana@example.com")));
    api::ObservabilitySummaryResponse summary;
    summary.consent = consent(true);
    client.on("GET /observability/summary", api::encode(summary));
    client.on("GET /notifications/reminders/settings", R"({"reminders_notify":true,"reminders_sound":false})");
  }
  void run(Task<void> task) {
    auto handle = spawn(executor, std::move(task));
    executor.runUntilIdle();
    // A task still waiting for a timer or a held reply fails here instead of blocking the test.
    ASSERT_TRUE(handle.isDone());
    handle.result();
  }
  // Uses EXPECT_TRUE where run asserts, because gtest's ASSERT macros need a function that returns
  // void.
  bool rename(std::string name) {
    auto handle = spawn(executor, store.renameOwner(std::move(name)));
    executor.runUntilIdle();
    EXPECT_TRUE(handle.isDone());
    return handle.result();
  }
  int sent(std::string_view route) const {
    int n = 0;
    for (const auto& r : client.sent()) n += (std::string(client::rawValue(r.method)) + " " + r.path) == route;
    return n;
  }
};

TEST_F(SettingsStoreTest, LoadsAndAFailedProfileStillReadsTheConsent) {
  store.resync();
  executor.runUntilIdle();
  EXPECT_EQ(sent("GET /profile"), 0);
  std::vector<LoadPhase::Kind> phases;
  auto c = store.phase.observe([&](const LoadPhase& p) { phases.push_back(p.kind); });
  run(store.reloader().run());
  EXPECT_EQ(store.ownerName(), "Ana");
  EXPECT_TRUE(store.isSignedIn());
  // Broken JSON fails the profile decode, while the consent in the same pass is still read and
  // taken.
  client.on("GET /profile", "{");
  api::ObservabilitySummaryResponse summary;
  summary.consent = consent(false);
  client.on("GET /observability/summary", api::encode(summary));
  store.resync();
  executor.runUntilIdle();
  // The resync adds failed but no second loading, and the name from the last good read stays.
  EXPECT_EQ(phases, (std::vector{LoadPhase::Kind::loading, LoadPhase::Kind::loaded, LoadPhase::Kind::failed}));
  EXPECT_EQ(store.ownerName(), "Ana");
  EXPECT_EQ(store.accountLine(), "Signed out");
  ASSERT_FALSE(feedback.lines().empty());
  EXPECT_NE(feedback.lines().back().find(" native profile: could not decode"), std::string::npos);
}

TEST_F(SettingsStoreTest, RenameOwner) {
  run(store.reloader().run());
  EXPECT_TRUE(rename("  Ana  "));
  EXPECT_EQ(sent("PUT /profile"), 0);

  std::optional<Sender<std::string>> held;
  client.onSend = [&](client::APIRequest request) -> Task<std::string> {
    EXPECT_EQ(request.path, "/profile");
    auto channel = makeChannel<std::string>();
    held = channel.sender;
    // The sender is kept outside so the test can look at the store between request and answer. The
    // coroutine takes the receiver as a parameter, not a capture: parameters live in the coroutine
    // frame, while the lambda object is gone once this statement ends.
    return [](Receiver<std::string> r) -> Task<std::string> {
      auto body = co_await r.next();
      if (!body) throw VornClientError::unreachable();
      co_return *body;
    }(std::move(channel.receiver));
  };
  // The 100 letters are cut to 80, shown before the answer, and rolled back to the old name when
  // the request fails.
  auto pending = spawn(executor, store.renameOwner(std::string(100, 'b')));
  executor.runUntilIdle();
  EXPECT_EQ(store.ownerName(), std::string(80, 'b'));  // shown at once
  EXPECT_EQ(*client.sent().back().body, R"({"owner_name":")" + std::string(80, 'b') + R"("})");
  held->fail(std::make_exception_ptr(VornClientError::http(500)));
  executor.runUntilIdle();
  EXPECT_FALSE(pending.result());
  EXPECT_EQ(store.ownerName(), "Ana");
  EXPECT_EQ(store.nameError.get(), "Couldn't save your name. Try again.");

  // Clearing the name is not shown early. Starting the request removes the earlier error, and the
  // answer without a name empties it.
  auto blank = spawn(executor, store.renameOwner("   "));
  executor.runUntilIdle();
  EXPECT_EQ(*client.sent().back().body, R"({"owner_name":""})");
  EXPECT_EQ(store.ownerName(), "Ana");  // kept until the answer
  EXPECT_EQ(store.nameError.get(), std::nullopt);
  held->send(api::encode(profileWith(std::nullopt)));
  executor.runUntilIdle();
  EXPECT_TRUE(blank.result());
  EXPECT_EQ(store.ownerName(), "");
}

TEST_F(SettingsStoreTest, SignOutFlow) {
  run(store.reloader().run());
  run(store.confirmSignOut());  // idle: nothing
  EXPECT_EQ(sent("POST /observability/revoke"), 0);
  store.cancelSignOut();
  EXPECT_EQ(store.signOut.get(), SignOutState::idle);
  store.askToSignOut();
  EXPECT_EQ(store.signOut.get(), SignOutState::confirming);
  run(store.confirmSignOut());  // the route is not scripted: refused with 404
  EXPECT_EQ(store.signOut.get(), SignOutState::failed);
  EXPECT_TRUE(store.isSignedIn());
  EXPECT_NE(feedback.lines().back().find(" native sign-out: "), std::string::npos);

  client.on("POST /observability/revoke", "{}");
  int profileReads = sent("GET /profile");
  // A failed sign-out can be confirmed again without asking first. The scripted summary still says
  // authenticated, so the signed-out state comes from the revoke itself and not from a new read.
  run(store.confirmSignOut());
  EXPECT_EQ(store.signOut.get(), SignOutState::idle);
  EXPECT_FALSE(store.isSignedIn());
  EXPECT_EQ(restarts(), 1);
  EXPECT_EQ(signedOut, 1);
  // The profile is read again 2 s after the sign-out: nothing at 1999 ms, one request at 2000.
  clock.advance(1999ms);
  executor.runUntilIdle();
  EXPECT_EQ(sent("GET /profile"), profileReads);
  clock.advance(1ms);
  executor.runUntilIdle();
  EXPECT_EQ(sent("GET /profile"), profileReads + 1);
}

}  // namespace
}  // namespace vorn::state
