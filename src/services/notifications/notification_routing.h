#pragma once
// The one response handler and will-present hook of the notification centre: they only classify
// a notification and hand the work to its owner (reminders, bookings, attention) or to a fixed
// destination, queued on the main executor behind its current work.
//
//   NotificationRouter router(executor, ops);
//   centre.setResponseHandler([&](NotificationResponse r) { router.didReceive(r); });
//   centre.setWillPresent([&](NotificationRequest r) { return router.willPresent(std::move(r)); });

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/notification_center.h"
#include "runtime/executor.h"
#include "runtime/task.h"

namespace vorn::services::notifications {

enum class NotificationDestination { whatsAppRelink, delightCatch, attention, ready, daemonDead };

// Exact identifiers only; every other identifier has no destination.
std::optional<NotificationDestination> notificationDestination(std::string_view identifier);

// 1 to 128 characters, each an ASCII letter or digit or one of "-", "_", "." and ":".
bool validBookingID(std::string_view id);

struct BookingRoute {
  enum class Kind { undo, open } kind = Kind::open;
  std::string id;  // for undo
  bool operator==(const BookingRoute&) const = default;
};

class NotificationRouter {
 public:
  struct Ops {
    // The reminder notifier: true when the response is one of its routes (then it handles it).
    std::function<bool(const platform::NotificationResponse&)> reminder;
    // Whether a request is a reminder note, and how such a note is presented while frontmost.
    std::function<bool(const platform::NotificationRequest&)> isReminderNote;
    std::function<Task<platform::NotificationPresentation>(platform::NotificationRequest)> reminderPresentation;
    std::function<bool()> attentionCanPresent;
    std::function<void(BookingRoute)> booking;
    std::function<void(NotificationDestination)> open;
  };

  NotificationRouter(Executor& executor, Ops ops);

  Task<platform::NotificationPresentation> willPresent(platform::NotificationRequest request);
  void didReceive(const platform::NotificationResponse& response);

 private:
  Executor& executor_;
  Ops ops_;
};

}  // namespace vorn::services::notifications
