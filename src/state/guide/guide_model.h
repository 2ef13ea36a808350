#pragma once
// The guided tour: offers itself once per user on a calm home, walks through its steps, and
// stores its outcome under "vorn.guide.v1".
//
//   GuideModel guide(navigator, defaults, sources, clock, /*offersItself=*/true);
//   guide.consider({.shown = true, .onHome = true, .barEmpty = true, .ready = true, .loopsRead = true});
//   guide.forward();                      // offer -> step 0 ("started" stored)
//   guide.wantedTargets();                // what the marked views report while this step shows
//   guide.escape();                       // "ended", and the toast that says where the tour lives
//
// Main thread only; every "now" is the injected clock's.

#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "platform/user_defaults.h"
#include "runtime/clock.h"
#include "runtime/observable.h"
#include "state/guide/guide_step.h"
#include "state/home/home_sources.h"
#include "state/root/navigator.h"

namespace vorn::state {

// What the home looks like when the tour considers offering itself.
struct GuideMoment {
  bool shown = false;      // the panel is on screen
  bool onHome = false;     // no layer, no ask list, no confirm-Google sheet
  bool barEmpty = false;   // no text and no mode in the ask bar
  bool ready = false;      // GuideRules::isReady
  bool loopsRead = false;  // the loops are loaded
  bool operator==(const GuideMoment&) const = default;
};

namespace GuideRules {
// The service answered (or its start-up grace is over), no first read is under way on an old
// install, and the readiness store finished its first fetch.
bool isReady(const HomeSources& sources);
}  // namespace GuideRules

class GuideModel {
 public:
  static constexpr std::string_view answerKey = "vorn.guide.v1";
  static constexpr double toastSeconds = 8;

  enum class Answer { declined, started, finished, ended };

  struct Phase {
    enum class Kind { off, offer, step, closing };
    Kind kind = Kind::off;
    int index = 0;  // step only

    static Phase off() { return {}; }
    static Phase offer() { return {Kind::offer, 0}; }
    static Phase step(int i) { return {Kind::step, i}; }
    static Phase closing() { return {Kind::closing, 0}; }
    bool isOff() const { return kind == Kind::off; }
    bool operator==(const Phase& o) const { return kind == o.kind && (kind != Kind::step || index == o.index); }
  };

  GuideModel(Navigator& navigator, platform::UserDefaults& defaults, HomeSources sources, VornClock& clock,
             bool offersItself);
  GuideModel(const GuideModel&) = delete;
  GuideModel& operator=(const GuideModel&) = delete;

  Observable<Phase> phase;
  Observable<std::vector<GuideStep>> steps{GuideStep::all()};
  std::function<void()> onStop = [] {};

  bool offersItself() const { return offersItself_; }
  const std::optional<Layer>& openedCard() const { return openedCard_; }
  std::optional<int> index() const;
  const GuideStep* currentStep() const;
  std::set<GuideTarget> wantedTargets() const;
  bool wantsFirstLoop() const;
  std::optional<Answer> storedAnswer() const;

  void consider(const GuideMoment& moment);
  void start();
  void decline();
  void forward();
  void backward();
  void escape();
  void finish();
  void end();
  void layersChanged(const std::vector<Layer>& layers);

  static std::string_view name(Answer answer);

 private:
  std::optional<std::string> firstLoopID() const;
  void go(int index);
  void showCard(bool open);
  void close();
  void stop();
  void store(Answer answer);
  void sayWhereItLives();

  Navigator& navigator_;
  platform::UserDefaults& defaults_;
  HomeSources sources_;
  VornClock& clock_;
  bool offersItself_;
  std::optional<Layer> openedCard_;
};

}  // namespace vorn::state
