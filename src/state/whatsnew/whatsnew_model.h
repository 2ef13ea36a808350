#pragma once
// The release-notes offer: after an update, the notes of the running version show once, on a
// calm home, never while the tour is around, and each version's notes only once per user
// ("vorn.whatsNew.seen", which only grows).
//
//   WhatsNewModel notes(navigator, defaults, WhatsNewModel::bundleVersion(), /*offersItself=*/true);
//   notes.consider(moment);          // may record the version and push the whatsNew layer
//   WhatsNewModel::markSeen(WhatsNewModel::bundleVersion(), defaults);   // first-run set-up
//
// Main thread only.

#include <optional>
#include <string>
#include <string_view>

#include "platform/user_defaults.h"
#include "runtime/observable.h"
#include "state/root/navigator.h"
#include "state/whatsnew/whatsnew_notes.h"

namespace vorn::state {

struct WhatsNewMoment {
  bool shown = false;
  bool onHome = false;
  bool barEmpty = false;
  bool ready = false;
  bool tourUp = false;
  bool tourWaiting = false;
  int summon = 0;
  bool operator==(const WhatsNewMoment&) const = default;
};

class WhatsNewModel {
 public:
  static constexpr std::string_view seenKey = "vorn.whatsNew.seen";

  // releases: the notes built in (WhatsNewNotes::releases()) unless given.
  WhatsNewModel(Navigator& navigator, platform::UserDefaults& defaults, std::string version, bool offersItself,
                std::vector<WhatsNewRelease> releases = WhatsNewNotes::releases());
  WhatsNewModel(const WhatsNewModel&) = delete;
  WhatsNewModel& operator=(const WhatsNewModel&) = delete;

  // The release this panel showed; set once.
  Observable<std::optional<WhatsNewRelease>> release;

  const std::string& version() const { return version_; }
  bool offersItself() const { return offersItself_; }
  std::optional<int> tourSummon() const { return tourSummon_; }

  bool isWaiting() const;
  // The top layer is whatsNew.
  bool isShowing() const;
  void consider(const WhatsNewMoment& moment);

  // The application's short version (the project version, without a build suffix).
  static std::string bundleVersion();
  // Stores the version under the seen key when it is newer than what is stored.
  static void markSeen(const std::string& version, platform::UserDefaults& defaults);

 private:
  Navigator& navigator_;
  platform::UserDefaults& defaults_;
  std::string version_;
  bool offersItself_;
  std::vector<WhatsNewRelease> releases_;
  std::optional<int> tourSummon_;
};

}  // namespace vorn::state
