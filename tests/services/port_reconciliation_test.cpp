/*
 * Drives PortReconciler against fake processes, a fake HTTP transport and a manual clock. The
 * fixture hands the reconciler pointers and lambdas into itself, so a test can change occupancy,
 * token or expected build while a task is under way. start() runs a task until only the clock or a
 * missing reply holds it; the test then advances time and checks the final state, the signals each
 * fake process received and the logged lines.
 */
#include "services/port_reconciliation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client/service_identity.h"
#include "runtime/log.h"
#include "runtime/testing/manual_clock.h"
#include "support/fake_port_owners.h"
#include "support/fake_transport.h"

namespace vorn::services {
namespace {

using namespace std::chrono_literals;
using State = PortReconciler::State;
using vorn::testing::FakePortOwners;
using vorn::testing::FakeProcess;
using vorn::testing::FakeTransport;
namespace identity = client::service_identity;

struct PortReconcilerTest : ::testing::Test {
  // Declared first because the clock and transport below are constructed from it, and members
  // initialise in declaration order.
  ManualExecutor executor;
  ManualClock clock{executor};
  FakeTransport transport{executor};
  FakePortOwners owners;
  std::optional<std::string> expected = "77";
  std::string token = "tok";
  // Keeps the port reported as held even after the fake owners are gone.
  bool occupiedAlways = false;
  int probes = 0;
  std::shared_ptr<log::MemorySink> sink = std::make_shared<log::MemorySink>();
  log::ScopedLogSink scoped{sink};

  // The result holds pointers and `this` captures into the fixture, so it must not outlive the
  // test.
  PortReconciler reconciler() {
    return PortReconciler({&transport, &owners, &clock,
                           [this] {
                             ++probes;
                             return occupiedAlways || owners.occupied();
                           },
                           [this] { return expected; }, [this] { return token; }, nullptr, 47893});
  }
  template <class T>
  TaskHandle<T> start(Task<T> task) {
    // Work that needs no time has finished on return; a task waiting on the clock is still
    // pending.
    auto handle = spawn(executor, std::move(task));
    executor.runUntilIdle();
    return handle;
  }
  // /health answers with this version, the proof of that token.
  void answer(std::string version, std::string proofToken, int status = 200, std::string body = "") {
    FakeTransport::Reply computed;
    // Computed per request, because the proof covers the challenge header that the request itself
    // carries. Captures are copies, since the reply is used after answer() has returned.
    computed.compute = [=](const platform::HttpRequest& request) {
      auto challenge = request.headers.value(identity::challengeHeader).value_or("");
      // A given body replaces only the JSON; the proof is still computed over `version`, so a
      // malformed body arrives with a valid proof.
      FakeTransport::Reply reply = FakeTransport::json(status, body.empty() ? R"({"version":")" + version + "\"}" : body);
      reply.headers.add(std::string(identity::proofHeader), identity::proofFor(proofToken, challenge, version));
      return reply;
    };
    transport.reply("/health", computed);
  }
  std::vector<std::string> lines() {
    std::vector<std::string> out;
    for (auto& e : sink->entries()) out.push_back(e.message);
    return out;
  }
};

TEST_F(PortReconcilerTest, FreePortSendsNothing) {
  auto r = reconciler();
  auto handle = start(r.reconcilePort());
  EXPECT_EQ(handle.result(), State::free);
  EXPECT_EQ(transport.healthChecks(), 0u);
  EXPECT_EQ(owners.listings, 0);
}

TEST_F(PortReconcilerTest, ProvingServiceIsAdopted) {
  owners.processes.push_back(std::make_shared<FakeProcess>(500, true));
  answer("77", "tok");
  auto r = reconciler();
  auto handle = start(r.reconcilePort());
  EXPECT_EQ(handle.result(), State::adopted);
  EXPECT_THAT(lines(), ::testing::ElementsAre("BackendManager: adopting current Vorn backend already on :47893"));
  EXPECT_TRUE(owners.processes[0]->signals.empty());
}

TEST_F(PortReconcilerTest, EveryFailedProofReclaims) {
  struct Case {
    const char* name;
    std::function<void(PortReconcilerTest&)> setUp;
  };
  // Each case spoils one condition. In the last, both sides use the empty token, so the proofs
  // agree and the port must still be reclaimed.
  const Case cases[] = {
      {"older build", [](auto& t) { t.answer("76", "tok"); }},
      {"other token", [](auto& t) { t.answer("77", "other"); }},
      {"version is a number", [](auto& t) { t.answer("77", "tok", 200, R"({"version":77})"); }},
      {"body is an array", [](auto& t) { t.answer("77", "tok", 200, R"(["77"])"); }},
      {"status 503", [](auto& t) { t.answer("77", "tok", 503); }},
      {"no answer", [](auto& t) { t.transport.reply("/health", FakeTransport::hanging()); }},
      {"empty token", [](auto& t) {
         t.answer("77", "");
         t.token = "";
       }},
  };
  for (const Case& c : cases) {
    PortReconcilerTest& t = *this;
    // A new process per case, because signals pile up in the fake and the check wants exactly one
    // SIGTERM.
    owners.processes = {std::make_shared<FakeProcess>(500, true)};
    c.setUp(t);
    auto r = reconciler();
    auto handle = start(r.reconcilePort());
    // The hanging answer can end only by timeout, so time has to pass before that case finishes.
    clock.advance(2s);
    executor.runUntilIdle();
    ASSERT_TRUE(handle.isDone()) << c.name;
    EXPECT_EQ(handle.result(), State::reclaimed) << c.name;
    EXPECT_THAT(owners.processes[0]->signals, ::testing::ElementsAre(SIGTERM)) << c.name;
    // The answer is replaced by each case but the token is not, so it is restored here.
    token = "tok";
  }
}

TEST_F(PortReconcilerTest, ProcessIgnoringTermIsKilledAfterEightSeconds) {
  auto stubborn = std::make_shared<FakeProcess>(600, false);
  auto polite = std::make_shared<FakeProcess>(601, true);
  owners.processes = {stubborn, polite};
  auto r = reconciler();
  auto handle = start(r.reclaimPort());
  EXPECT_THAT(stubborn->signals, ::testing::ElementsAre(SIGTERM));
  // 7.9 s is just short of the limit; the next 100 ms reach 8 s, and only the process that
  // survived SIGTERM gets SIGKILL.
  clock.advance(7900ms);
  EXPECT_THAT(stubborn->signals, ::testing::ElementsAre(SIGTERM));
  clock.advance(100ms);
  EXPECT_THAT(stubborn->signals, ::testing::ElementsAre(SIGTERM, SIGKILL));
  EXPECT_THAT(polite->signals, ::testing::ElementsAre(SIGTERM));
  executor.runUntilIdle();
  EXPECT_TRUE(handle.isDone());
  // ElementsAre demands exactly these two lines, so the later SIGKILL must not log one of its own.
  EXPECT_THAT(lines(), ::testing::ElementsAre("BackendManager: terminating pid 600 holding :47893",
                                              "BackendManager: terminating pid 601 holding :47893"));
}

TEST_F(PortReconcilerTest, GoneAtOnceEndsWithoutSleepingAndLateListenersAreLeftAlone) {
  owners.processes = {std::make_shared<FakeProcess>(700, true)};
  auto r = reconciler();
  auto handle = start(r.reclaimPort());
  EXPECT_TRUE(handle.isDone());
  EXPECT_EQ(probes, 20);

  // A port still held by a newcomer: 20 probes 100 ms apart, and the newcomer is never signalled.
  auto first = std::make_shared<FakeProcess>(800, true);
  auto newcomer = std::make_shared<FakeProcess>(801, false);
  owners.processes = {first};
  occupiedAlways = true;
  probes = 0;
  handle = start(r.reclaimPort());
  // Added after the first round of signals went out; present earlier, it would have been a target
  // too.
  owners.processes.push_back(newcomer);
  // Twenty waits of 100 ms make 2000 ms, so at 1900 ms one wait is still to come.
  clock.advance(1900ms);
  EXPECT_FALSE(handle.isDone());
  clock.advance(100ms);
  EXPECT_TRUE(handle.isDone());
  EXPECT_EQ(probes, 20);
  EXPECT_TRUE(newcomer->signals.empty());
}

TEST(HealthAnswerTest, ValuesOnlyFromAnObjectWithStatus200) {
  std::optional<std::string> version, proof;
  platform::HttpResponse response{200, {{"X-Vorn-Health-Proof", "ab"}}, R"({"version":"9"})"};
  PortReconciler::readHealthAnswer(response, version, proof);
  EXPECT_EQ(version, "9");
  EXPECT_EQ(proof, "ab");
  // Both outputs still hold "9" and "ab" here, so this shows that a failing status clears old
  // values instead of leaving them.
  response.status = 500;
  PortReconciler::readHealthAnswer(response, version, proof);
  EXPECT_FALSE(version);
  EXPECT_FALSE(proof);
}

}  // namespace
}  // namespace vorn::services
