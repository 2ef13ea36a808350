// The ask model on the sample service in process: find over its search, and a direct message to
// a sample contact followed to the toast.

#include <gtest/gtest.h>

#include <memory>

#include "demo/demo_client.h"
#include "design/calendar_source.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "state/ask/ask_model.h"

namespace vorn::state {
namespace {

using namespace std::chrono_literals;

// Stands in for the conversation where only find and direct messages matter. It reports a question
// as asked but adds no turn, and nothing here fires changed, so observers stay silent.
struct NoConversation final : AskConversation {
  explicit NoConversation(VornClock& clock) : nav(clock, {}) {}
  Navigator nav;
  std::vector<ChatStore::Turn> list;
  Signal<> changed;
  ChatStore::AskOutcome ask(std::string_view, std::optional<std::string>, std::optional<std::string>) override {
    return ChatStore::AskOutcome::asked;
  }
  bool canGoBack() const override { return false; }
  void startAtLatest() override {}
  const std::vector<ChatStore::Turn>& turns() const override { return list; }
  Connection observeTurns(std::function<void()> f) override { return changed.connect(std::move(f)); }
  void loadIfNeeded() override {}
  Task<void> startNew() override { co_return; }
  void setEditRequest(std::function<void(const std::string&)>) override {}
  Navigator& navigator() override { return nav; }
};

// Members are built in declaration order and each uses ones above it, so the executor and clock
// must stay first and the model last. The model is then also the first to be destroyed.
struct AskOnSample : ::testing::Test {
  ManualExecutor executor;
  ManualClock clock{executor};
  std::shared_ptr<demo::DemoClient> sample = demo::makeSampleClient(
      clock, executor, std::make_shared<design::FixedCalendarSource>(design::Calendar("Europe/Berlin"), "en_US"));
  FeedbackLog feedback{clock};
  ContactsStore contacts{*sample, executor, clock, feedback};
  state::ToastQueue toasts{executor, clock};
  NoConversation conversation{clock};
  AskModel model{conversation, contacts, toasts, *sample, clock, executor};

  // Runs posted work, including work posted by that work, until none is left.
  void settle() { executor.runUntil([this] { return !executor.hasPostedWork(); }); }
};

TEST_F(AskOnSample, FindsTheSamplePeopleAndLoops) {
  model.choose(ChipMode::Case::find);
  clock.advance(1s);  // the contact book loads once a chip is chosen
  ASSERT_EQ(contacts.phase->kind, LoadPhase::Kind::loaded);
  model.update("rosa");
  // The typed text is not searched within update itself; time has to pass and the posted work has
  // to finish before the results are read.
  clock.advance(200ms);
  settle();
  ASSERT_EQ(model.find->kind, AskModel::Find::Kind::found);
  ASSERT_FALSE(model.find->results.empty());
  EXPECT_EQ(model.find->results.front().kind(), AskFindResult::Kind::person);
  // A person result carries its contact entry at index 0 of value, which is why the kind is
  // checked first.
  EXPECT_EQ(std::get<0>(model.find->results.front().value).displayName, "Rosa Okafor");
  bool loop = std::any_of(model.find->results.begin(), model.find->results.end(),
                          [](const AskFindResult& r) { return r.kind() == AskFindResult::Kind::item; });
  EXPECT_TRUE(loop);
}

TEST_F(AskOnSample, SendsADirectMessageToASampleContact) {
  model.choose(ChipMode::Case::message);
  clock.advance(1s);
  model.update("theo");
  ASSERT_FALSE(model.people().empty());
  // The same submit call does two jobs in turn: with "theo" typed it picks the person, and the
  // next call sends the text to the person picked.
  auto picked = spawn(executor, model.submit());
  executor.runUntil([&] { return picked.isDone(); });
  ASSERT_EQ(picked.result(), AskModel::Submitted::pickedPerson());
  model.update("Running ten minutes late");
  auto sent = spawn(executor, model.submit());
  executor.runUntil([&] { return sent.isDone(); });
  // On a mismatch the model's notice is printed, which gives the reason shown to the user.
  EXPECT_EQ(sent.result(), AskModel::Submitted::sent()) << model.notice->value_or("");
  ASSERT_TRUE(toasts.current.get());
  EXPECT_EQ(toasts.current.get()->title, "Sent to Theo");
  EXPECT_EQ(*model.text, "");
}

}  // namespace
}  // namespace vorn::state
