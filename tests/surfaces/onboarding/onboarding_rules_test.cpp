/*
 * Pins the rules behind the onboarding window as plain input and expected output: the chrome for a
 * step, the wording of the done and people panes, window size and placement, and the order of
 * calls when the window closes. Most tests call the rule directly on values built in the test. The
 * service row test uses the shared fixture instead and sets the model's observable fields by hand,
 * never starting the model. The window flow tests record each hook and callback into one list, so
 * order across both kinds is checked.
 */
#include "surfaces/onboarding/onboarding_rules.h"

#include <gtest/gtest.h>

#include <vector>

#include "api/vorn_json.h"
#include "onboarding_test_support.h"

namespace vorn::surfaces {
namespace {

using Step = OnboardingStep;
using design::DotPhase;

// Runs every listed step with default inputs. One column serves both showsBack and backEnabled
// because the two differ only once an input such as folding or saving is set. Splash and notify
// still have a mascot spot although its opacity is 0.
TEST(OnboardingChromeTest, PerStep) {
  struct Row {
    Step step;
    OnboardingMascotSpot spot;
    double mascotOpacity;
    bool back;
    std::optional<int> stage;
  };
  const Row rows[] = {
      {Step::splash, {64, 250, 250}, 0, false, std::nullopt}, {Step::welcome, {76, 250, 110}, 1, false, 0},
      {Step::connect, {52, 250, 112}, 1, true, 1},            {Step::whatsapp, {40, 206, 112}, 1, true, 1},
      {Step::people, {44, 250, 84}, 1, true, 1},              {Step::notify, {64, 250, 110}, 0, false, 1},
      {Step::done, {52, 250, 92}, 1, false, 2},
  };
  for (const auto& row : rows) {
    // Names the step in a failure message, since all rows share the same expectation lines.
    SCOPED_TRACE(std::string(rawValue(row.step)));
    auto chrome = OnboardingChrome::of(row.step, {});
    EXPECT_EQ(chrome.mascot, row.spot);
    EXPECT_EQ(chrome.mascotOpacity, row.mascotOpacity);
    EXPECT_EQ(chrome.showsBack, row.back);
    EXPECT_EQ(chrome.backEnabled, row.back);
    EXPECT_EQ(chrome.progressStage, row.stage);
  }
}

TEST(OnboardingChromeTest, ConnectToWhatsAppAndTheFold) {
  OnboardingChrome::Inputs waiting;
  waiting.calendarRow = OnboardingRowState::wait;
  auto connect = OnboardingChrome::of(Step::connect, waiting);
  // The strips sit symmetrically about the mascot: 250 is its x and 26 is half its size of 52,
  // which gives 181 on the left and 319 on the right.
  EXPECT_EQ(connect.left.x, 250 - 26 - 14 - 29);
  EXPECT_EQ(connect.right.x, 250 + 26 + 14 + 29);
  EXPECT_EQ(connect.left.phase, DotPhase::working);
  EXPECT_EQ(connect.left.opacity, 1);
  EXPECT_EQ(connect.right.shown, 5);
  EXPECT_EQ(connect.logoOpacity, 0);
  EXPECT_EQ(connect.logoScale, 0.85);

  // On the WhatsApp step the left strip is shrunk and hidden but still reports done from
  // calendarConnected, while the right strip takes its phase from whatsAppStrip. The mascot is now
  // 40 wide at x 206, so the right strip lands at 265.
  OnboardingChrome::Inputs linking;
  linking.calendarConnected = true;
  linking.whatsAppStrip = DotPhase::working;
  auto whatsapp = OnboardingChrome::of(Step::whatsapp, linking);
  EXPECT_EQ(whatsapp.mascot, (OnboardingMascotSpot{40, 206, 112}));
  EXPECT_EQ(whatsapp.left.opacity, 0);
  EXPECT_EQ(whatsapp.left.scale, 0.12);
  EXPECT_EQ(whatsapp.left.phase, DotPhase::done);
  EXPECT_EQ(whatsapp.right.opacity, 1);
  EXPECT_EQ(whatsapp.right.shown, 3);
  EXPECT_EQ(whatsapp.right.x, 206 + 20 + 10 + 29);
  EXPECT_EQ(whatsapp.right.phase, DotPhase::working);
  EXPECT_EQ(whatsapp.logoOpacity, 1);
  EXPECT_EQ(whatsapp.logoScale, 1);
  EXPECT_EQ(OnboardingChrome::logoX, 292);
  EXPECT_EQ(OnboardingChrome::logoY, 112);

  // Folding hides both strips and disables back, yet the button stays shown, so visibility and
  // enablement must remain separate values.
  OnboardingChrome::Inputs fold;
  fold.folding = true;
  auto folding = OnboardingChrome::of(Step::connect, fold);
  EXPECT_EQ(folding.left.opacity, 0);
  EXPECT_EQ(folding.right.opacity, 0);
  EXPECT_FALSE(folding.backEnabled);
  EXPECT_TRUE(folding.showsBack);
  OnboardingChrome::Inputs saving;
  saving.saving = true;
  auto people = OnboardingChrome::of(Step::people, saving);
  EXPECT_EQ(people.right.opacity, 0);
  EXPECT_FALSE(people.backEnabled);
}

TEST(DoneTextsTest, TilesAndLines) {
  // Starts from a ready phase with minutes and capped untouched, so each check below changes just
  // the field it is about.
  auto progress = [](std::int64_t needs, std::int64_t waiting) {
    api::ReadinessProgress p;
    p.phase = api::ReadinessProgress::Phase(api::ReadinessProgress::Phase::Case::ready);
    p.needsYou = needs;
    p.waitingOnOthers = waiting;
    return std::optional(p);
  };
  // Two zero counts give no tiles at all, the same result as having no progress.
  EXPECT_EQ(DoneTexts::tiles(progress(0, 0)), std::nullopt);
  EXPECT_EQ(DoneTexts::tiles(std::nullopt), std::nullopt);
  // The label follows the count: 1 reads "needs you", while 0 and 2 read "need you". The dueNow
  // meaning appears on that tile only when its count is above zero.
  auto one = *DoneTexts::tiles(progress(1, 0));
  EXPECT_EQ(one[0], (DoneTile{1, "1", "needs you", design::Meaning::dueNow}));
  EXPECT_EQ(one[1], (DoneTile{0, "0", "waiting on others", std::nullopt}));
  auto four = *DoneTexts::tiles(progress(0, 4));
  EXPECT_EQ(four[0], (DoneTile{0, "0", "need you", std::nullopt}));
  EXPECT_EQ((*DoneTexts::tiles(progress(2, 0)))[0].meaning, design::Meaning::dueNow);
  EXPECT_EQ((*DoneTexts::tiles(progress(2, 0)))[0].label, "need you");

  EXPECT_TRUE(DoneTexts::ready(progress(0, 0)));
  // Reading alone is not ready, but reading with capped set is; the phase by itself does not
  // decide readiness.
  auto capped = progress(0, 0);
  capped->phase = api::ReadinessProgress::Phase(api::ReadinessProgress::Phase::Case::reading);
  EXPECT_FALSE(DoneTexts::ready(capped));
  capped->capped = true;
  EXPECT_TRUE(DoneTexts::ready(capped));
  EXPECT_FALSE(DoneTexts::ready(std::nullopt));

  OnboardingReadiness receiving;
  EXPECT_EQ(DoneTexts::phaseLabel(receiving), "Getting your chats from your phone");
  EXPECT_EQ(DoneTexts::timeText(receiving, std::nullopt), "A few minutes");
  // With nothing to count the text is a single space, not an empty string.
  EXPECT_EQ(DoneTexts::countText(receiving, false), " ");
  EXPECT_EQ(DoneTexts::countText(receiving, true), "Couldn\u2019t finish setup yet. Vorn keeps trying.");
  OnboardingReadiness reading{OnboardingReadiness::Kind::reading, std::string("3 of 9 conversations read"), {}, 0.3, {}};
  EXPECT_EQ(DoneTexts::phaseLabel(reading), "Reading your chats");
  EXPECT_EQ(DoneTexts::countText(reading, false), "3 of 9 conversations read");
  // Zero minutes is a real estimate and differs from an unset one, which falls back to "A few
  // minutes".
  auto minutes = progress(0, 0);
  minutes->minutes = 0;
  EXPECT_EQ(DoneTexts::timeText(reading, minutes), "Less than a minute left");
  EXPECT_EQ(DoneTexts::timeText(reading, progress(0, 0)), "A few minutes");

  // 0.125 is exact in binary, so this is a true half: 12.5 must round up to 13, where truncation
  // or rounding to even would give 12.
  EXPECT_EQ(DoneTexts::percentText(0.125), "13 percent");
  EXPECT_EQ(DoneTexts::percentText(0.02), "2 percent");
  // Three entries are treated as already visible, so 4 leaves 1 more and 7 leaves 4 more.
  EXPECT_EQ(DoneTexts::todayTrailing(3), std::nullopt);
  EXPECT_EQ(DoneTexts::todayTrailing(4), std::optional<std::string>("+1 more"));
  EXPECT_EQ(DoneTexts::todayTrailing(7), std::optional<std::string>("+4 more"));
  EXPECT_EQ(DoneTexts::peopleTrailing(0), std::nullopt);
  EXPECT_EQ(DoneTexts::peopleTrailing(9), std::optional<std::string>("9 so far"));
  EXPECT_EQ(DoneTexts::peopleTrailing(1000), std::optional<std::string>("1,000 so far"));
  EXPECT_EQ(DoneTexts::preparingSubtitle(false),
            "Vorn is reading your last week of chats to find what needs you. It appears in your panel\u2019s tray "
            "when it\u2019s done.");
  EXPECT_EQ(DoneTexts::openKeys(true), (std::vector<std::string>{"Super", "K"}));
  EXPECT_TRUE(DoneTexts::openKeys(false).empty());
  EXPECT_EQ(DoneTexts::openWaitingTitle(true, false), std::optional<std::string>("Finishing setup"));
  EXPECT_EQ(DoneTexts::openWaitingTitle(true, true), std::nullopt);
  // A name is cut at its space, but a phone number containing one is kept whole.
  EXPECT_EQ(DoneTexts::firstName("Ada Lovelace"), "Ada");
  EXPECT_EQ(DoneTexts::firstName("+44 20"), "+44 20");
  EXPECT_EQ(DoneTexts::firstName(""), "");
}

TEST(PeopleTextsTest, SkeletonWidths) {
  std::vector<double> widths;
  for (int i = 0; i < 5; ++i) widths.push_back(PeopleTexts::skeletonWidth(i));
  // Each placeholder row is 18 narrower than the one before: 180 at index 0, down to 180 - 4 * 18
  // = 108 at index 4.
  EXPECT_EQ(widths, (std::vector<double>{180, 162, 144, 126, 108}));
  EXPECT_EQ(PeopleTexts::waitingLabel(PeopleWaiting::book), "Your contacts are on their way");
  EXPECT_EQ(PeopleTexts::waitingLabel(PeopleWaiting::order), "Finding who you talk to most");
}

struct RowsAndContent : testing::OnboardingFixture {};

TEST_F(RowsAndContent, ServiceRowsAndPanes) {
  auto rows = OnboardingServiceRow::rows(*model);
  // Stops the test here on a wrong count, before the indexing below could run past the end.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], (OnboardingServiceRow{"GoogleLogo", "Google account", "Signed in", OnboardingRowState::ok, {}}));
  EXPECT_EQ(rows[1].text, "Plans and promises from your chats.");
  EXPECT_EQ(rows[1].state, OnboardingRowState::act);
  model->whatsAppState.set(std::string("linked"));
  model->calendarConnected.set(true);
  // Rows hold the state from the moment they were built, so they are fetched again after the model
  // changes.
  rows = OnboardingServiceRow::rows(*model);
  EXPECT_EQ(rows[1].text, "Linked to your phone.");
  EXPECT_EQ(rows[1].state, OnboardingRowState::ok);
  EXPECT_EQ(rows[2].state, OnboardingRowState::ok);
  EXPECT_EQ(DoneTexts::todayContent(*model), DoneTexts::TodayContent::waiting);
  // An empty day counts as "nothing" only once meetings have loaded; until then the same empty
  // model reads as waiting. The people pane makes the same distinction through bookWaitOver.
  model->meetingsLoaded.set(true);
  EXPECT_EQ(DoneTexts::todayContent(*model), DoneTexts::TodayContent::nothing);
  EXPECT_EQ(PeopleTexts::paneContent(*model), PeopleTexts::PaneContent::placeholders);
  model->bookWaitOver.set(true);
  EXPECT_EQ(PeopleTexts::paneContent(*model), PeopleTexts::PaneContent::empty);
}

TEST(OnboardingWindowRulesTest, ClampAndPlace) {
  using R = std::optional<OnboardingFrame>;
  EXPECT_EQ(OnboardingWindowRules::clamped({500, 580}, std::nullopt), (OnboardingSize{500, 580}));
  EXPECT_EQ(OnboardingWindowRules::clamped({500, 580}, R({0, 0, 1920, 1080})), (OnboardingSize{500, 580}));
  auto small = R({0, 30, 480, 500});
  auto size = OnboardingWindowRules::clamped({500, 580}, small);
  EXPECT_EQ(size, (OnboardingSize{480, 500}));
  // Placement keeps the old centre, then pulls the window into the frame. The centre (240, 290)
  // puts the new origin at (0, 40), but its bottom would reach 540 in a frame ending at 530, so y
  // becomes 30.
  EXPECT_EQ(OnboardingWindowRules::placed({-10, 0, 500, 580}, size, small), (OnboardingFrame{0, 30, 480, 500}));
  // Without a screen frame only the centring applies: 100 + (500 - 400) / 2 = 150 and 100 + (580 -
  // 400) / 2 = 190.
  EXPECT_EQ(OnboardingWindowRules::placed({100, 100, 500, 580}, {400, 400}, std::nullopt),
            (OnboardingFrame{150, 190, 400, 400}));
}

TEST(OnboardingWindowFlowTest, ReportsAndCloseOrder) {
  struct Case {
    std::vector<std::string> reports;  // "setUp", "complete"
    std::vector<std::string> heard;
  };
  // Closing with no report skips onFinished entirely. A repeated setUp adds nothing, while
  // complete after setUp arms and notes again before it closes the window.
  const Case cases[] = {
      {{}, {"screen off", "stop", "cancel", "closed"}},
      {{"setUp", "setUp"}, {"arm", "note", "setUp", "screen off", "stop", "cancel", "closed", "finished false"}},
      {{"setUp", "complete"},
       {"arm", "note", "setUp", "arm", "note", "close", "screen off", "stop", "cancel", "closed", "finished true"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> heard;
    // Lets the closeWindow hook reach the flow it is passed to. It is captured by reference, so it
    // may stay null until the assignment below, which must come before any report.
    OnboardingWindowFlow* self = nullptr;
    OnboardingWindowFlow flow({
        .arm = [&] { heard.push_back("arm"); },
        .noteSetUp = [&] { heard.push_back("note"); },
        .closeWindow = [&] { heard.push_back("close"); self->willClose(); },
        .stopModel = [&] { heard.push_back("stop"); },
        .cancelSignIn = [&] { heard.push_back("cancel"); },
        .setOnScreen = [&](bool on) { heard.push_back(on ? "screen on" : "screen off"); },
    });
    self = &flow;
    flow.onSetUp = [&] { heard.push_back("setUp"); };
    flow.onClosed = [&] { heard.push_back("closed"); };
    flow.onFinished = [&](bool open) { heard.push_back(open ? "finished true" : "finished false"); };
    for (const auto& r : c.reports) r == "setUp" ? flow.modelSetUp() : flow.modelComplete();
    // A completed flow has already gone through willClose by way of closeWindow, so only the other
    // cases close here.
    if (!flow.openVornOnClose()) flow.willClose();
    EXPECT_EQ(heard, c.heard);
  }
}

// Each resize gets its own token. When a second begins before the first ends, the first one's
// completion returns false and only the latest returns true.
TEST(OnboardingWindowFlowTest, OnlyTheLastResizeFixesTheLimits) {
  OnboardingWindowFlow flow({});
  int first = flow.beginResize();
  int second = flow.beginResize();
  EXPECT_FALSE(flow.resizeDone(first));
  EXPECT_TRUE(flow.resizeDone(second));
}

}  // namespace
}  // namespace vorn::surfaces
