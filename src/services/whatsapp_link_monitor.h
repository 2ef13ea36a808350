#pragma once
// Notices, without any window open, that the default WhatsApp number stays unlinked: the third
// unlinked poll in a row (awake, onboarded) confirms the outage and posts one notification per
// outage. Each poll first lets the wake handling resume a transport that is still parked. Every
// event is a line of the app log (tag "wa-relink").
//
//   WhatsAppLinkMonitor monitor(executor, behaviours);
//   monitor.start();
//   bool showRelink = monitor.outageConfirmed();

#include <functional>
#include <string>
#include <string_view>

#include "platform/system_notifications.h"
#include "runtime/clock.h"
#include "runtime/executor.h"
#include "runtime/owner_guard.h"
#include "runtime/task.h"

namespace vorn::services {

class WhatsAppLinkMonitor {
 public:
  struct Behaviours {
    std::function<Task<bool>()> isUnlinked;
    std::function<Task<bool>()> isOnboarded;
    std::function<bool()> isAsleep;
    std::function<Task<void>()> resumeParked;
    std::function<Task<void>()> postAlert;
    std::function<Task<void>()> sleepOnePoll;  // 60 s between polls, on the clock's shared beat
    // The notification settings as the platform's codes: the authorisation status and the
    // alert setting.
    std::function<Task<std::pair<int, int>>()> notificationSettings;
    std::function<void(std::string_view message, std::string_view tag)> log;
  };

  // The live wait between polls: 60 s on the continuous clock, ending on its shared beat, where
  // the other polls that run while nothing is shown wake too.
  static std::function<Task<void>()> sleepOnBeat(VornClock& clock);

  WhatsAppLinkMonitor(Executor& executor, Behaviours behaviours);
  ~WhatsAppLinkMonitor();
  WhatsAppLinkMonitor(const WhatsAppLinkMonitor&) = delete;
  WhatsAppLinkMonitor& operator=(const WhatsAppLinkMonitor&) = delete;

  void start();
  Task<void> poll();

  bool outageConfirmed() const { return outageConfirmed_; }
  int unlinkedPolls() const { return unlinkedPolls_; }

  static Task<void> postSystemNotification(platform::SystemNotifications& notifications,
                                           std::function<void(std::string_view message, std::string_view tag)> log);

 private:
  Task<void> loop();
  Task<void> logAuthorization();
  void write(std::string_view message) const;

  Executor& executor_;
  Behaviours b_;
  int unlinkedPolls_ = 0;
  bool alertedThisOutage_ = false;
  bool outageConfirmed_ = false;
  bool started_ = false;
  OwnerGuard guard_;
};

}  // namespace vorn::services
