/*
 * Runs a DeskStore against a scripted client and a manual clock, and checks what it loads, keeps
 * and announces. The fixture's onSend lambda notes each request in paths and answers by path, with
 * assistantUp switching the assistant's answer between success and unreachable. A load takes two
 * steps, kick() on the reloader and then runUntilIdle(), and expectations are read after both.
 */
#include "state/root/desk_store.h"

#include <gtest/gtest.h>

#include "runtime/testing/manual_clock.h"
#include "support/client_scripted_api.h"

namespace vorn::state {
namespace {

using testing::ScriptedAPIClient;

struct DeskFixture : ::testing::Test {
  ManualExecutor executor;
  ManualClock clock{executor};
  ScriptedAPIClient client;
  platform::MemoryUserDefaults defaults;
  bool assistantUp = true;
  int assistantAnswers = 0;
  std::vector<std::string> paths;

  DeskFixture() {
    client.onSend = [this](client::APIRequest request) -> Task<std::string> {
      paths.push_back(request.pathAndQuery());
      if (request.path.starts_with("/assistant")) {
        if (!assistantUp) return ScriptedAPIClient::failWith(client::VornClientError::unreachable());
        ++assistantAnswers;
        return ScriptedAPIClient::answer(R"({"available": true, "proposals": []})");
      }
      return ScriptedAPIClient::answer(R"({"enabled": true, "preparing": false})");
    };
  }
};

TEST_F(DeskFixture, FirstLoadWithTheServiceDownFailsAndStillAsksForMemory) {
  assistantUp = false;
  DeskStore desk(client, defaults, executor, clock);
  std::vector<LoadPhase::Kind> phases;
  auto watch = desk.phase.observe([&](const LoadPhase& p) { phases.push_back(p.kind); });
  desk.reloader().kick();
  executor.runUntilIdle();
  EXPECT_EQ(phases, (std::vector{LoadPhase::Kind::loading, LoadPhase::Kind::failed}));
  EXPECT_FALSE(desk.assistant.get());
  // The assistant is asked for first, and its failure must not end the load: the memory request
  // still goes out and its answer is stored.
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_EQ(paths[0], "/assistant?history=false");
  EXPECT_EQ(paths[1], "/memory/state");
  EXPECT_EQ(desk.memory.get(), (api::MemoryState{true, false}));
}

TEST_F(DeskFixture, ReloadKeepsTheHeldAssistantAndNeverShowsLoading) {
  DeskStore desk(client, defaults, executor, clock);
  int told = 0;
  desk.onAssistant = [&](const client::AssistantResponse&) { ++told; };
  desk.reloader().kick();
  executor.runUntilIdle();
  int assistantNotes = 0;
  bool sawLoading = false;
  // Both observers are added after the first load has settled, so its own loading phase and first
  // value are not counted here.
  auto a = desk.assistant.observe([&](const auto&) { ++assistantNotes; });
  auto p = desk.phase.observe([&](const LoadPhase& phase) { sawLoading |= phase.kind == LoadPhase::Kind::loading; });
  desk.reloader().kick();  // the same answer: no notification, still told
  executor.runUntilIdle();
  EXPECT_EQ(assistantNotes, 0);
  // Two successful loads give two calls of onAssistant, while the observable stays silent because
  // the second answer equals the first.
  EXPECT_EQ(told, 2);
  assistantUp = false;
  desk.reloader().kick();
  executor.runUntilIdle();
  EXPECT_FALSE(sawLoading);
  EXPECT_EQ(desk.phase->kind, LoadPhase::Kind::failed);
  EXPECT_TRUE(desk.assistant.get());
  // The service is still down here, so the value can only come from an earlier load.
  auto fresh = spawn(executor, desk.freshAssistant());
  executor.runUntilIdle();
  EXPECT_TRUE(fresh.result().has_value());  // the held one
}

TEST_F(DeskFixture, MemoryOfferAnswerIsRestoredWrittenAndAnnouncedOnlyWhenNew) {
  defaults.set(DeskStore::memoryOfferKey, "no");
  DeskStore desk(client, defaults, executor, clock);
  EXPECT_EQ(desk.memoryOfferAnswer.get(), "no");
  std::vector<std::string> answered;
  desk.onMemoryOfferAnswered = [&](const std::string& a) { answered.push_back(a); };
  desk.setMemoryOfferAnswer("no");
  EXPECT_TRUE(answered.empty());
  desk.setMemoryOfferAnswer(std::nullopt);
  EXPECT_FALSE(defaults.value(DeskStore::memoryOfferKey));
  EXPECT_TRUE(answered.empty());

  // Migration: an answer already recorded wins; otherwise the migrated one is stored.
  struct Case {
    std::optional<std::string> current;
    std::optional<std::string> migrated;
    std::optional<std::string> after;
  };
  // A held yes beats a migrated no, but a held maybe does not count as an answer and is replaced
  // by the no. With nothing on either side the answer stays empty.
  for (const auto& c : {Case{"yes", "no", "yes"}, Case{std::nullopt, std::nullopt, std::nullopt},
                        Case{std::nullopt, "yes", "yes"}, Case{"maybe", "no", "no"}}) {
    desk.setMemoryOfferAnswer(c.current);
    // Setting the starting answer may itself announce one, so the record is emptied before the
    // migration.
    answered.clear();
    desk.memoryMigrationPending = true;
    desk.finishMemoryMigration(c.migrated);
    EXPECT_EQ(desk.memoryOfferAnswer.get(), c.after);
    EXPECT_EQ(defaults.string(DeskStore::memoryOfferKey), c.after);
    EXPECT_FALSE(desk.memoryMigrationPending.get());
    EXPECT_EQ(answered.size(), c.after != c.current ? 1u : 0u);
  }
}

}  // namespace
}  // namespace vorn::state
