#include "services/launch_connection_check.h"

#include <gtest/gtest.h>

#include "runtime/testing/manual_clock.h"
#include "support/client_scripted_api.h"

namespace vorn::services {
namespace {

using namespace std::chrono_literals;

// One poll's answers: the sign-in flag ("" = the request fails) and the connectors
// ("" = the request fails), each a JSON fragment.
struct PollAnswers {
  std::string signedIn;
  std::string connectors;
};

std::string connector(const char* id, const char* status) {
  return std::string(R"({"id":")") + id + R"(","status":")" + status + R"("})";
}

struct CheckOutcome {
  bool reported = false;
  std::optional<bool> signedIn;
  std::vector<std::string> disconnected;
  int polls = 0;
};

CheckOutcome runCheck(const std::vector<PollAnswers>& answers) {
  ManualExecutor executor;
  ManualClock clock(executor);
  vorn::testing::ScriptedAPIClient client;
  int signIns = 0, healths = 0;
  client.onSend = [&](client::APIRequest request) -> Task<std::string> {
    const bool signIn = request.path == "/connect/google/status";
    int& index = signIn ? signIns : healths;
    const PollAnswers& poll = answers.at(static_cast<std::size_t>(std::min<int>(index, static_cast<int>(answers.size()) - 1)));
    ++index;
    std::string body = signIn ? (poll.signedIn.empty() ? "" : R"({"connected":)" + poll.signedIn + "}")
                              : (poll.connectors.empty() ? "" : R"({"connectors":[)" + poll.connectors + "]}");
    if (body.empty()) throw client::VornClientError::unreachable();
    co_return body;
  };
  LaunchConnectionCheck check(executor, clock, client);
  CheckOutcome outcome;
  check.start([&](const LaunchConnectionState& state) {
    outcome.reported = true;
    outcome.signedIn = state.signedIn;
    outcome.disconnected = state.disconnected();
  });
  check.start([&](const LaunchConnectionState&) { ADD_FAILURE() << "second check"; });
  for (int i = 0; i < 10; ++i) {
    executor.runUntilIdle();
    clock.advance(3s);
  }
  executor.runUntilIdle();
  outcome.polls = check.polls();
  return outcome;
}

TEST(LaunchConnectionCheckTest, ReportsOnlyConfirmedProblems) {
  const std::string healthy = connector("gcal", "healthy") + "," + connector("whatsapp", "healthy");
  const std::string starting = connector("gcal", "healthy") + "," + connector("whatsapp", "starting");
  const std::string waQr = connector("gcal", "healthy") + "," + connector("whatsapp", "qr");
  const std::string gcalDown = connector("gcal", "disconnected") + "," + connector("whatsapp", "healthy");
  const std::string waOut = connector("gcal", "healthy") + "," + connector("whatsapp", "logged_out");
  const std::string other = connector("slack", "disconnected") + "," + connector("gcal", "healthy");
  struct Case {
    const char* name;
    std::vector<PollAnswers> polls;
    bool reported;
    std::optional<bool> signedIn;
    std::vector<std::string> disconnected;
    int polls_;
  };
  const Case cases[] = {
      {"all well at once", {{"true", healthy}}, false, {}, {}, 1},
      {"still starting", {{"true", starting}}, false, {}, {}, 3},
      {"qr twice", {{"true", waQr}, {"true", waQr}}, true, true, {"WhatsApp"}, 2},
      {"calendar blip", {{"true", gcalDown}, {"true", healthy}}, false, {}, {}, 2},
      {"different names, then confirmed on the last", {{"true", gcalDown}, {"true", waOut}, {"true", waOut}}, true, true,
       {"WhatsApp"}, 3},
      {"first seen on poll 3", {{"true", starting}, {"true", starting}, {"true", waOut}}, true, true, {"WhatsApp"}, 3},
      {"signed out twice", {{"false", healthy}, {"false", healthy}}, true, false, {}, 2},
      {"signed out, then in", {{"false", healthy}, {"true", healthy}}, false, {}, {}, 2},
      {"nothing answers", {{"", ""}}, false, {}, {}, 3},
      {"unknown connector is settled and never listed", {{"true", other}}, false, {}, {}, 1},
  };
  for (const auto& c : cases) {
    CheckOutcome outcome = runCheck(c.polls);
    EXPECT_EQ(outcome.reported, c.reported) << c.name;
    EXPECT_EQ(outcome.signedIn, c.signedIn) << c.name;
    EXPECT_EQ(outcome.disconnected, c.disconnected) << c.name;
    EXPECT_EQ(outcome.polls, c.polls_) << c.name;
  }
}

TEST(LaunchConnectionCheckTest, WaitsThreeSecondsBeforeTheFirstPoll) {
  ManualExecutor executor;
  ManualClock clock(executor);
  vorn::testing::ScriptedAPIClient client;
  client.on("GET /connect/google/status", R"({"connected":true})");
  client.on("GET /connectors/health", R"({"connectors":[{"id":"gcal","status":"healthy"}]})");
  LaunchConnectionCheck check(executor, clock, client);
  check.start(nullptr);
  EXPECT_TRUE(check.started());
  executor.runUntilIdle();
  clock.advance(2900ms);
  executor.runUntilIdle();
  EXPECT_TRUE(client.sent().empty());
  clock.advance(100ms);
  executor.runUntilIdle();
  EXPECT_EQ(client.sent().size(), 2u);
  EXPECT_EQ(check.polls(), 1);
}

}  // namespace
}  // namespace vorn::services
