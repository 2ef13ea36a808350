#pragma once
// HomeModel: the state and behaviour of one panel's home. It owns the ask bar, the
// conversation, the tour and the release-notes offer, keeps the home's small state (loops tab,
// today side, the Google-confirmation sheet flag, the content height) and answers the panel's
// keys, clicks on the glass and summons. It makes no service request of its own.
//
//   HomeModel home(model, homeParts(model));   // one per panel, right after the root model
//   home.summoned();                           // each time the panel shows
//   home.closeTop(/*escape=*/true);            // peels one thing: a handler, the list, a layer
//   home.showsToday();  home.toggleToday();
//
// Callbacks it installs elsewhere hold it through its OwnerGuard. Main thread only; every
// "now" is the root model's clock.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/followed.h"
#include "runtime/observable.h"
#include "runtime/owner_guard.h"
#include "runtime/signal.h"
#include "state/guide/guide_model.h"
#include "state/home/home_inputs.h"
#include "state/home/home_sources.h"
#include "state/home/today_away.h"
#include "state/root/native_vorn.h"
#include "state/whatsnew/whatsnew_model.h"

namespace vorn::surfaces {

enum class HomeLoopsTab { yours, waiting, later };

enum class GlassOutcome { escapeHandled, listDismissed, layerClosed, nothingToClose };

// What the home model is built from besides the root model.
struct HomeParts {
  state::HomeSources sources;
  std::unique_ptr<state::HomeAsk> ask;                    // none: PlainAsk
  std::unique_ptr<state::HomeConversation> conversation;  // none: QuietConversation
  std::optional<std::string> version;              // none: WhatsNewModel::bundleVersion()
  std::optional<std::vector<state::WhatsNewRelease>> releases;  // none: the notes built in
};

class HomeModel {
 public:
  static constexpr std::string_view loopsTabKey = "vorn.home.loopsTab";

  struct HandChoice {
    bool shown = false;
    int summon = 0;
    bool operator==(const HandChoice&) const = default;
  };
  struct ContentKey {
    int summon = 0;
    bool today = false;
    bool loaded = false;
    bool operator==(const ContentKey&) const = default;
  };

  HomeModel(state::NativeVorn& model, HomeParts parts = {});
  ~HomeModel();
  HomeModel(const HomeModel&) = delete;
  HomeModel& operator=(const HomeModel&) = delete;

  state::HomeConversation& conversation() { return *conversation_; }
  state::HomeAsk& ask() { return *ask_; }
  state::GuideModel& guide() { return *guide_; }
  const state::GuideModel& guide() const { return *guide_; }
  state::WhatsNewModel& whatsNew() { return *whatsNew_; }
  const state::WhatsNewModel& whatsNew() const { return *whatsNew_; }
  state::NativeVorn& model() { return model_; }
  const state::HomeSources& sources() const { return sources_; }

  Observable<bool> showsConfirmGoogle{false};
  Observable<bool> isHoveringZuduvi{false};
  bool confirmGoogleDismissed = false;

  HomeLoopsTab loopsTab() const { return loopsTab_.get(); }
  // Writes the tab under "vorn.home.loopsTab" on every assignment.
  void setLoopsTab(HomeLoopsTab tab);
  Connection observeLoopsTab(Signal<HomeLoopsTab>::Callback callback) { return loopsTab_.observe(std::move(callback)); }
  Followed<HomeLoopsTab> loopsTabInput() { return loopsTab_; }

  // Replaceable: whether some text field already holds the keyboard. Answers false until set.
  std::function<bool()> textFieldHasKeyboard = [] { return false; };

  void statusChanged();
  void summoned();
  bool chooseMode(state::HomeAsk::Mode mode);
  GlassOutcome closeTop(bool escape);
  void toggleConversation();
  bool barKey(const state::HomeAsk::Key& key);
  bool typed(const std::string& characters);
  void askAboutMeeting(const api::CalendarEvent& event);
  // Asks about a loop; while an earlier answer still streams, the running conversation comes
  // forward instead, so the user sees the answer under way.
  state::HomeConversation::AskOutcome askAboutLoop(const std::string& prompt, const std::string& loopID);
  double homeContentHeight();
  // The headline line for a time, over the root model's stores.
  std::string headline(std::chrono::system_clock::time_point now) const;

  // Today side.
  bool showsToday();
  void toggleToday();
  const std::optional<HandChoice>& todayByHand() const { return todayByHand_; }
  // Notifies on every assignment of todayByHand, equal or not.
  Connection observeTodayByHand(std::function<void()> callback) {
    return todayByHandChanged_.connect([cb = std::move(callback)] { cb(); });
  }
  Observable<std::optional<state::TodayAway>> todayAway;
  // Any input of showsToday() changed (phase, hand choice, snapshot, summon, meetings, reminders).
  Signal<> todayInputsChanged;
  // Any input of headline(), homeContentHeight() or showsToday() changed: those of the today
  // side and the items the cards and the headline are made from.
  Signal<> answersChanged;

  // The sending numbers rule over a list of numbers.
  static std::vector<state::DraftNumber> sendingNumbers(const std::vector<api::WhatsAppAccount>& numbers);
  static HomeLoopsTab loopsTabFrom(const std::optional<std::string>& stored);
  static std::string_view name(HomeLoopsTab tab);

 private:
  bool layerOpenBesidesConversation() const;
  void wireConversation();
  void wireToday();
  bool isOutgrown(const state::TodayAway& snapshot);
  state::TodayAway heldNow() const;
  client::ReminderGroups shownReminders() const;
  std::chrono::system_clock::time_point now() const { return model_.clock.wallNow(); }
  design::WhenFormatter formatter(std::chrono::system_clock::time_point at) const;

  state::NativeVorn& model_;
  state::HomeSources sources_;
  std::unique_ptr<state::HomeConversation> conversation_;
  std::unique_ptr<state::HomeAsk> ask_;
  std::unique_ptr<state::GuideModel> guide_;
  std::unique_ptr<state::WhatsNewModel> whatsNew_;
  Observable<HomeLoopsTab> loopsTab_{HomeLoopsTab::yours};
  std::optional<HandChoice> todayByHand_;
  Signal<> todayByHandChanged_;
  struct Outgrown {
    int summon = 0;
    bool result = false;
  };
  std::optional<Outgrown> outgrown_;
  struct Content {
    ContentKey key;
    double height = 0;
  };
  std::optional<Content> content_;
  std::vector<Connection> connections_;
  OwnerGuard guard_;
};

}  // namespace vorn::surfaces
