/*
 * Drives the guided tour through its phases, from off or an offer through numbered steps to a
 * closing phase and back to off, and checks what each move stores, opens and announces. The guide
 * belongs to a home built by the shared fixture, so its moves show up in the navigator, the toast
 * queue and the stored defaults. Layer changes are reported to the guide by hand through
 * layersChanged(). The last tests cover the parts around it: when the home is ready, the table of
 * steps with their words, and the board that collects the frames of the targets.
 */
#include "state/guide/guide_model.h"

#include "state/guide/guide_anchor_board.h"
#include "surfaces/home/home_fixture.h"

namespace vorn::state {
namespace {

using namespace std::chrono;

using testing::HomeFixture;
using Phase = GuideModel::Phase;
using Answer = GuideModel::Answer;

// All five conditions hold; the partial moments in the first test switch off one each.
constexpr GuideMoment calm{true, true, true, true, true};

struct GuideTest : HomeFixture {
  // Borrowed from the home and valid only as long as that home exists.
  GuideModel* guide = nullptr;
  int stops = 0;

  void SetUp() override {
    build();
    guide = &home->guide();
    guide->onStop = [this] { ++stops; };
  }
  std::optional<std::string> stored() { return defaults.string(GuideModel::answerKey); }
  std::vector<GuideStep::ID> ids() {
    std::vector<GuideStep::ID> out;
    for (const auto& s : guide->steps.get()) out.push_back(s.id);
    return out;
  }
};

TEST_F(GuideTest, OffersItselfOnceOnACalmHome) {
  const GuideMoment partial[] = {{false, true, true, true, true}, {true, false, true, true, true},
                                 {true, true, false, true, true}, {true, true, true, false, true},
                                 {true, true, true, true, false}};
  for (const auto& m : partial) {
    guide->consider(m);
    EXPECT_EQ(guide->phase.get(), Phase::off());
  }
  // A stored text counts as an answer only if it matches a name exactly, so "Declined" with a
  // capital still leads to an offer.
  for (const char* junk : {"", "Declined", "done"}) {
    defaults.set(GuideModel::answerKey, junk);
    guide->consider(calm);
    EXPECT_EQ(guide->phase.get(), Phase::offer());
    // Put back by hand, as an offer left standing would make the next round pass without proving
    // anything.
    guide->phase = Phase::off();
  }
  for (Answer a : {Answer::declined, Answer::started, Answer::finished, Answer::ended}) {
    defaults.set(GuideModel::answerKey, std::string(GuideModel::name(a)));
    guide->consider(calm);
    EXPECT_EQ(guide->phase.get(), Phase::off());
  }
  // The Settings action starts a run whatever is stored, closing what is open first.
  nav().show(Layer::settings(SettingsSection::general));
  guide->start();
  EXPECT_EQ(guide->phase.get(), Phase::step(0));
  EXPECT_TRUE(nav().layers->empty());
  EXPECT_EQ(stored(), "started");
}

TEST_F(GuideTest, NoOfferInTheDemo) {
  // Dropping the home invalidates the pointer taken in SetUp, so the rest of this test goes
  // through home->guide(). No offer is made here, but a run can still be started.
  home.reset();
  model.reset();
  build(true, true);
  home->guide().consider(calm);
  EXPECT_EQ(home->guide().phase.get(), Phase::off());
  home->guide().start();
  EXPECT_EQ(home->guide().phase.get(), Phase::step(0));
}

TEST_F(GuideTest, DecliningStoresTheAnswerAndSaysWhereTheTourLives) {
  guide->consider(calm);
  // What Escape does depends on the phase: on an offer it declines, during a step it ends the run,
  // and in the closing phase it finishes it.
  guide->escape();
  EXPECT_EQ(guide->phase.get(), Phase::off());
  EXPECT_EQ(stored(), "declined");
  ASSERT_TRUE(toasts.current.get());
  const auto& toast = *toasts.current.get();
  EXPECT_EQ(toast.tone, state::ToastQueue::Tone::info);
  EXPECT_EQ(toast.title, "The tour is in Settings");
  EXPECT_EQ(toast.detail, "Under General, any time.");
  EXPECT_EQ(toast.prompt, "Why?");
  // Exact equality works because the manual clock hasn't moved since the toast was raised.
  // Advancing it by 9 s then passes the 8 s limit.
  EXPECT_EQ(toast.expiresAt, clock.wallNow() + seconds(8));
  EXPECT_FALSE(toast.hasUndo());
  EXPECT_EQ(stops, 0);  // declining the offer is not a stop
  clock.advance(seconds(9));
  EXPECT_FALSE(toasts.current.get());
}

TEST_F(GuideTest, WithoutALoopTheRunHasSixStepsAndOpensNoCard) {
  guide->start();
  using ID = GuideStep::ID;
  EXPECT_EQ(ids(), (std::vector<ID>{ID::ask, ID::loops, ID::calendar, ID::reminders, ID::history, ID::corners}));
  std::vector<bool> firstLoop;
  for (int i = 0; i < 6; ++i) {
    // Recorded before each move, so entry i belongs to step i; without a loop, only the second
    // step asks for the first loop.
    firstLoop.push_back(guide->wantsFirstLoop());
    EXPECT_TRUE(nav().layers->empty());
    guide->forward();
  }
  EXPECT_EQ(firstLoop, (std::vector<bool>{false, true, false, false, false, false}));
  EXPECT_EQ(guide->phase.get(), Phase::closing());
  EXPECT_TRUE(guide->wantedTargets().empty());
  // Going back from the closing phase returns to the last step, index 5 of six. The two moves
  // forward then lead to closing again and out of the tour, which counts as one stop.
  guide->backward();
  EXPECT_EQ(guide->phase.get(), Phase::step(5));
  guide->forward();
  guide->forward();
  EXPECT_EQ(guide->phase.get(), Phase::off());
  EXPECT_EQ(stored(), "finished");
  EXPECT_EQ(stops, 1);
  EXPECT_FALSE(toasts.current.get());
}

TEST_F(GuideTest, TheCardStepOpensTheFirstLoopsCardAndEveryOtherStepClosesIt) {
  // With at least one loop the run has nine steps, and the one at index 4 shows the card of the
  // first loop in the list.
  cards = {testing::card("first"), testing::card("second")};
  guide->start();
  ASSERT_EQ(guide->steps->size(), 9u);
  const Layer card = Layer::itemCard(ItemRef::loop("first"), CardIntent::view);
  for (int i = 0; i < 4; ++i) guide->forward();
  EXPECT_EQ(guide->phase.get(), Phase::step(4));
  EXPECT_EQ(nav().top(), card);
  EXPECT_EQ(guide->openedCard(), card);
  EXPECT_EQ(guide->wantedTargets(), (std::set<GuideTarget>{GuideTarget::card}));
  guide->layersChanged(nav().layers.get());  // its own card does not disturb it
  EXPECT_EQ(guide->phase.get(), Phase::step(4));
  guide->forward();
  EXPECT_TRUE(nav().layers->empty());
  // Going back onto the card step opens the card again, and leaving it backwards closes it just as
  // going forward did.
  guide->backward();
  EXPECT_EQ(nav().top(), card);
  guide->backward();
  EXPECT_TRUE(nav().layers->empty());
  EXPECT_EQ(guide->wantedTargets(),
            (std::set<GuideTarget>{GuideTarget::loopDone, GuideTarget::loopLater, GuideTarget::loopDismiss}));
  EXPECT_TRUE(guide->wantsFirstLoop());

  // Escape during a step: "ended", the toast, the card closed.
  guide->forward();
  guide->escape();
  EXPECT_EQ(guide->phase.get(), Phase::off());
  EXPECT_TRUE(nav().layers->empty());
  EXPECT_EQ(stored(), "ended");
  EXPECT_EQ(stops, 1);
  ASSERT_TRUE(toasts.current.get());
  EXPECT_EQ(toasts.current.get()->title, "The tour is in Settings");
}

TEST_F(GuideTest, OtherLayersWithdrawTheOfferOrEndTheRun) {
  guide->consider(calm);
  nav().show(Layer::contacts());
  // Another layer takes the offer away without storing an answer, so a later calm moment can bring
  // it up again.
  guide->layersChanged(nav().layers.get());
  EXPECT_EQ(guide->phase.get(), Phase::off());
  EXPECT_FALSE(stored());  // the offer comes back later
  nav().goHome();

  cards = {testing::card("first")};
  guide->start();
  for (int i = 0; i < 4; ++i) guide->forward();
  // Opened on top of the guide's own card, which makes two layers. The run ends, but the guide
  // gives up its claim to the card and leaves both layers open.
  nav().show(Layer::report(ItemRef::loop("first")));
  guide->layersChanged(nav().layers.get());
  EXPECT_EQ(guide->phase.get(), Phase::off());
  EXPECT_FALSE(guide->openedCard());
  EXPECT_EQ(nav().layers->size(), 2u);  // forgotten, not closed
  EXPECT_EQ(stored(), "ended");
  EXPECT_EQ(stops, 1);
  EXPECT_FALSE(toasts.current.get());
  nav().goHome();

  guide->start();
  // As many moves as there are steps: with nine, eight lead from index 0 to 8 and the ninth to the
  // closing phase.
  for (std::size_t i = 0; i < guide->steps->size(); ++i) guide->forward();
  EXPECT_EQ(guide->phase.get(), Phase::closing());
  nav().show(Layer::feedback());
  // By the closing phase the steps have been seen, so a new layer here stores "finished" where it
  // stored "ended" during a step.
  guide->layersChanged(nav().layers.get());
  EXPECT_EQ(stored(), "finished");
  EXPECT_EQ(stops, 2);
}

TEST_F(GuideTest, OperationsOutsideTheirPhaseDoNothing) {
  guide->forward();
  guide->escape();
  guide->backward();
  guide->finish();
  guide->end();
  guide->decline();
  EXPECT_EQ(guide->phase.get(), Phase::off());
  EXPECT_FALSE(stored());
  EXPECT_EQ(stops, 0);
  guide->start();
  // There is nothing before the first step, so the phase stays; decline() is ignored too, as it
  // acts on an offer and not on a run.
  guide->backward();
  EXPECT_EQ(guide->phase.get(), Phase::step(0));
  guide->decline();
  EXPECT_EQ(guide->phase.get(), Phase::step(0));
  // A step index beyond the list counts as no step.
  guide->phase = Phase::step(40);
  EXPECT_FALSE(guide->index());
  EXPECT_TRUE(guide->wantedTargets().empty());
  // Without a valid step there is no run to end, so both calls leave even this phase as it is.
  guide->escape();
  guide->end();
  EXPECT_EQ(guide->phase.get(), Phase::step(40));
  // Escape in the closing phase finishes without a toast.
  guide->phase = Phase::closing();
  guide->escape();
  EXPECT_EQ(stored(), "finished");
  EXPECT_FALSE(toasts.current.get());
}

TEST_F(GuideTest, StepsNotifyOnlyOnAChangeOfIdTitleOrMessage) {
  int notified = 0;
  auto c = guide->steps.observe([&](const std::vector<GuideStep>&) { ++notified; });
  cards = {testing::card("a")};
  // The list was made with the loop steps included, so a start with a card yields an equal list
  // and no notification. Without cards it shrinks to six, which is the one change counted.
  guide->start();  // nine, as at creation
  EXPECT_EQ(notified, 0);
  guide->end();
  cards.clear();
  guide->start();
  EXPECT_EQ(notified, 1);
}

TEST_F(GuideTest, IsReadyWaitsForTheServiceAndTheFirstRead) {
  // The sources refer to the fixture's stores, so the changes below are seen without building them
  // again.
  HomeSources s = sources();
  EXPECT_FALSE(GuideRules::isReady(s));   // never answered, grace running
  status.everAnswered() = true;
  EXPECT_FALSE(GuideRules::isReady(s));   // readiness still idle
  readiness.phase() = LoadPhase::loading();
  EXPECT_FALSE(GuideRules::isReady(s));
  // A failed first read counts as ready, since otherwise one error would hold the tour back.
  readiness.phase() = LoadPhase::failed(client::VornClientError::unreachable());
  EXPECT_TRUE(GuideRules::isReady(s));
  readiness.phase() = LoadPhase::loaded();
  api::ReadinessProgress progress;
  // The load is complete, but the service is still reading, which blocks the tour unless it is a
  // fresh start.
  progress.phase = api::ReadinessProgress::Phase(api::ReadinessProgress::Phase::Case::reading);
  readiness.progress() = progress;
  EXPECT_FALSE(GuideRules::isReady(s));
  progress.freshStart = true;
  readiness.progress() = progress;
  EXPECT_TRUE(GuideRules::isReady(s));
  progress.freshStart = false;
  progress.phase = api::ReadinessProgress::Phase(api::ReadinessProgress::Phase::Case::ready);
  readiness.progress() = progress;
  EXPECT_TRUE(GuideRules::isReady(s));
  // The end of the startup grace stands in for an answer from the service.
  status.everAnswered() = false;
  status.startupOver() = true;
  EXPECT_TRUE(GuideRules::isReady(s));
  EXPECT_FALSE(GuideRules::isReady(HomeSources{}));  // no stores yet
}

TEST(GuideStep, TableAndWords) {
  const auto& all = GuideStep::all();
  ASSERT_EQ(all.size(), 9u);
  EXPECT_EQ(all[0].message, "Questions, reminders or messages. Super+K opens Vorn from any app.");
  EXPECT_EQ(GuideStep::steps(true), all);
  EXPECT_EQ(GuideStep::steps(false).size(), 6u);

  const GuideStep& finish = all[3];
  using Frames = std::map<GuideTarget, design::Rect>;
  EXPECT_EQ(finish.words({}).first, "Done or later");
  // A frame without width doesn't count as visible, so the wording leaves out dismissing. At 20 by
  // 20 the target is there and the longer text is used.
  EXPECT_EQ(finish.words(Frames{{GuideTarget::loopDismiss, {10, 10, 0, 20}}}).first, "Done or later");
  EXPECT_EQ(finish.words(Frames{{GuideTarget::loopDismiss, {10, 10, 20, 20}}}),
            (std::pair<std::string, std::string>{"Done, dismiss or later",
                                                 "Tick it off, clear it if it's not needed, or snooze it."}));
  // The same frame changes nothing for the first step, whose words don't depend on it.
  EXPECT_EQ(all[0].words(Frames{{GuideTarget::loopDismiss, {10, 10, 20, 20}}}).first, "Ask Vorn anything");

  EXPECT_EQ(guideTargetFrom("firstLoop"), GuideTarget::firstLoop);
  EXPECT_FALSE(guideTargetFrom("first_loop"));
  EXPECT_FALSE(guideTargetFrom("FirstLoop"));
  EXPECT_EQ(ordinal(GuideTarget::settings), 19);
  // Runs up to the ordinal 19 checked above; a target added after that one needs a higher bound
  // here to be covered.
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(guideTargetFrom(guideTargetName(static_cast<GuideTarget>(i))), static_cast<GuideTarget>(i));
  }
  EXPECT_EQ(GuideStep::idFrom("corners"), GuideStep::ID::corners);
  EXPECT_FALSE(GuideStep::idFrom("Corners"));
}

TEST(GuideAnchorBoard, KeepsWantedFramesALaterReporterWinning) {
  GuideAnchorBoard board;
  // The order in which reporters are created decides who wins, not the order of their reports.
  const auto early = board.newReporter();
  const auto late = board.newReporter();
  board.report(GuideTarget::askBar, early, {1, 1, 10, 10});  // not wanted: dropped
  EXPECT_TRUE(board.frames->empty());

  board.setWanted({GuideTarget::askBar, GuideTarget::loops});
  board.report(GuideTarget::askBar, late, {2, 2, 20, 20});
  // Reported last but by the earlier reporter, so the other frame stays in front. The board still
  // keeps this one, and it comes forward once the later reporter withdraws.
  board.report(GuideTarget::askBar, early, {1, 1, 10, 10});
  EXPECT_EQ(board.frames->at(GuideTarget::askBar), (design::Rect{2, 2, 20, 20}));
  board.withdraw(GuideTarget::askBar, late);
  EXPECT_EQ(board.frames->at(GuideTarget::askBar), (design::Rect{1, 1, 10, 10}));

  board.report(GuideTarget::loops, late, {5, 5, 50, 50});
  // Narrowing the wanted set also removes frames already held: askBar disappears and loops stays.
  board.setWanted({GuideTarget::loops});
  EXPECT_EQ(board.frames.get(), (GuideAnchorBoard::Frames{{GuideTarget::loops, {5, 5, 50, 50}}}));
  // Without a target, the call withdraws whatever this reporter has on the board.
  board.withdraw(late);
  EXPECT_TRUE(board.frames->empty());
}

}  // namespace
}  // namespace vorn::state
