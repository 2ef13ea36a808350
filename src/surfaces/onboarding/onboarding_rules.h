#pragma once
// What the onboarding views draw, without Qt: the chrome that travels between steps, Back and
// the step progress, the rows of the connect step, the done step's texts and tiles, the
// placeholder widths, and the window's size clamp, resize generations and close reports.
//
//   auto chrome = OnboardingChrome::of(step, {.folding = f, .calendarConnected = c, ...});
//   auto tiles = DoneTexts::tiles(model.progress.get());
//   auto size = OnboardingWindowRules::clamped({500, 580}, screen.available);
//
// Sizes are points of the fixed 500 x 580 canvas, y from the top.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "design/color.h"
#include "design/containers.h"
#include "design/mascot.h"
#include "surfaces/onboarding/onboarding_model.h"

namespace vorn::surfaces {

inline constexpr double onboardingWidth = 500;
inline constexpr double onboardingHeight = 580;
inline constexpr double onboardingDragBand = 44;

struct OnboardingMascotSpot {
  double size = 0;
  double x = 0;
  double y = 0;
  bool operator==(const OnboardingMascotSpot&) const = default;
};

struct OnboardingChrome {
  struct Inputs {
    bool folding = false;
    std::optional<bool> calendarConnected;
    OnboardingRowState calendarRow = OnboardingRowState::act;
    design::DotPhase whatsAppStrip = design::DotPhase::idle;
    bool saving = false;
  };
  struct Strip {
    double x = 0;  // centre; y is stripY
    double scale = 1;
    double opacity = 1;
    int shown = 5;
    design::DotPhase phase = design::DotPhase::idle;
    bool operator==(const Strip&) const = default;
  };
  static constexpr double stripWidth = 58;
  static constexpr double stripY = 112;
  static constexpr int stripDots = 5;
  static constexpr double logoX = 292;
  static constexpr double logoY = 112;
  static constexpr double logoSize = 36;
  static constexpr double mascotBase = 88;
  static constexpr double shrunk = 0.12;
  static constexpr double logoHidden = 0.85;
  static constexpr double progressY = 554;
  static constexpr double backInsetX = 10;
  static constexpr double backInsetY = 46;

  OnboardingMascotSpot mascot;
  double mascotOpacity = 1;
  Strip left;
  Strip right;
  double logoScale = logoHidden;
  double logoOpacity = 0;
  bool showsBack = false;
  bool backEnabled = false;
  std::optional<int> progressStage;  // of 3; none on the splash

  static OnboardingMascotSpot spot(OnboardingStep step);
  static OnboardingChrome of(OnboardingStep step, const Inputs& inputs);
};

// One row of the connect step's pane.
struct OnboardingServiceRow {
  std::string mark;
  std::string title;
  std::string text;
  OnboardingRowState state = OnboardingRowState::act;
  std::optional<std::string> action;
  bool operator==(const OnboardingServiceRow&) const = default;

  // Google, WhatsApp, Calendar, in this order.
  static std::vector<OnboardingServiceRow> rows(const OnboardingModel& model);
};

struct DoneTile {
  std::int64_t count = 0;
  std::string countText;
  std::string label;
  std::optional<design::Meaning> meaning;
  bool operator==(const DoneTile&) const = default;
};

namespace DoneTexts {
bool ready(const std::optional<api::ReadinessProgress>& progress);
std::string preparingSubtitle(bool notificationsOn);
// None when both counts are below 1 (the step says "Nothing needs you right now." instead).
std::optional<std::vector<DoneTile>> tiles(const std::optional<api::ReadinessProgress>& progress);
std::string phaseLabel(const OnboardingReadiness& readiness);
std::string timeText(const OnboardingReadiness& readiness, const std::optional<api::ReadinessProgress>& progress);
std::string countText(const OnboardingReadiness& readiness, bool stampFailed);
// "13 percent" for 0.125.
std::string percentText(double fraction);
// "+1 more" for four meetings; none for three or fewer.
std::optional<std::string> todayTrailing(std::size_t meetings);
// "9 so far"; none for nobody.
std::optional<std::string> peopleTrailing(std::size_t people);
enum class TodayContent { meetings, waiting, nothing };
TodayContent todayContent(const OnboardingModel& model);
// "Open Vorn" key caps: "Super" "K" while the shell's key is global, else none.
std::vector<std::string> openKeys(bool keyIsGlobal);
std::optional<std::string> openWaitingTitle(bool openingVorn, bool stamped);
std::string firstName(const std::string& name);
}  // namespace DoneTexts

namespace PeopleTexts {
// 180 - 18 x index.
double skeletonWidth(int index);
std::string waitingLabel(PeopleWaiting waiting);
enum class PaneContent { list, placeholders, empty };
PaneContent paneContent(const OnboardingModel& model);
}  // namespace PeopleTexts

struct OnboardingSize {
  double width = 0;
  double height = 0;
  bool operator==(const OnboardingSize&) const = default;
};
struct OnboardingFrame {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  bool operator==(const OnboardingFrame&) const = default;
};

namespace OnboardingWindowRules {
inline constexpr double resizeSeconds = 0.4;
inline constexpr double curve[4] = {0.22, 1.0, 0.36, 1.0};
// The target within the screen's available area (unchanged without a screen).
OnboardingSize clamped(OnboardingSize target, const std::optional<OnboardingFrame>& available);
// The frame of that size about the current centre, kept inside the available area.
OnboardingFrame placed(const OnboardingFrame& current, OnboardingSize size,
                       const std::optional<OnboardingFrame>& available);
}  // namespace OnboardingWindowRules

// The window's bookkeeping: what the model's two reports and a close tell the coordinator, and
// which resize may fix the size limits.
class OnboardingWindowFlow {
 public:
  struct Hooks {
    std::function<void()> arm = [] {};
    std::function<void()> noteSetUp = [] {};
    std::function<void()> closeWindow = [] {};
    std::function<void()> stopModel = [] {};
    std::function<void()> cancelSignIn = [] {};
    std::function<void(bool)> setOnScreen = [](bool) {};
  };
  explicit OnboardingWindowFlow(Hooks hooks) : hooks_(std::move(hooks)) {}

  std::function<void()> onSetUp;
  std::function<void(bool)> onFinished;
  std::function<void()> onClosed;

  void modelSetUp();
  void modelComplete();
  void willClose();
  // A resize starts: its generation.
  int beginResize() { return ++resizeGeneration_; }
  // Whether the resize of that generation, now done, fixes the limits.
  bool resizeDone(int generation) const { return generation == resizeGeneration_; }

  bool finished() const { return finished_; }
  bool openVornOnClose() const { return openVornOnClose_; }

 private:
  Hooks hooks_;
  bool finished_ = false;
  bool openVornOnClose_ = false;
  int resizeGeneration_ = 0;
};

}  // namespace vorn::surfaces
