#pragma once
// Notices of meetings the assistant booked (and the service's other notices) as desktop
// notifications: Undo on undoable bookings, withdrawal of bookings no longer live, a report of
// each notice dealt with, and the undo itself with retries and a follow-up when it failed.
// No timer of its own: the reminder look calls poll() when its feed counts bookings.
//
//   BookingNotifier bookings(executor, std::move(deps));
//   co_await bookings.poll();
//   bookings.handle(BookingRoute{BookingRoute::Kind::undo, "b1"});

#include <array>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/notification_center.h"
#include "platform/notification_permission.h"
#include "platform/user_defaults.h"
#include "runtime/clock.h"
#include "runtime/executor.h"
#include "runtime/owner_guard.h"
#include "runtime/task.h"
#include "services/notifications/local_service.h"
#include "services/notifications/notification_routing.h"

namespace vorn::services::notifications {

struct BookingFeed {
  struct Notice {
    std::string id;
    std::string kind = "booked";
    std::string title;
    std::string body;
    bool undo = false;
    bool operator==(const Notice&) const = default;
  };
  std::vector<Notice> items;
  std::optional<std::vector<std::string>> live;
  bool operator==(const BookingFeed&) const = default;

  static std::optional<BookingFeed> decode(std::string_view json);
};

struct BookingStep {
  enum class Kind { shown, undo } kind = Kind::undo;
  std::string noticeKind;  // for shown
};

struct BookingSendResult {
  enum class Kind { refused, ok, gone, retry } kind = Kind::retry;
  std::optional<std::string> reason;  // for refused
  bool operator==(const BookingSendResult&) const = default;
};

struct BookingDelivered {
  std::string identifier;
  std::string id;
  std::string kind;
};

struct BookingPolicy {
  struct Plan {
    std::vector<BookingFeed::Notice> post, already, quiet;
  };
  static bool validID(std::string_view id) { return validBookingID(id); }
  static std::string postedKey(const BookingFeed::Notice& notice) { return notice.id + "|" + notice.kind; }
  static Plan plan(const std::vector<BookingFeed::Notice>& items, const std::set<std::string>& posted);
  static std::vector<std::string> withdrawals(const std::vector<BookingDelivered>& delivered,
                                              const std::optional<std::set<std::string>>& live);
  static platform::NotificationRequest content(const BookingFeed::Notice& notice);
};

struct BookingClient {
  static constexpr std::chrono::seconds timeout{20};
  static constexpr std::size_t feedCap = 256'000;
  static constexpr std::size_t refusalCap = 4'096;

  std::function<Task<std::optional<BookingFeed>>()> fetch;
  std::function<Task<BookingSendResult>(std::string id, BookingStep step)> send;

  static BookingClient live(LocalService service);
  static BookingSendResult result(int status, std::string_view body);
  // The trimmed "detail" text of a refusal (1 to 300 characters), else none.
  static std::optional<std::string> reason(std::string_view body);
};

// A wait on the monotonic clock that a cancellation ends early, without an error.
std::function<Task<void>(double seconds)> monotonicSleep(VornClock& clock);

class BookingNotifier {
 public:
  static constexpr std::string_view key = "vorn.bookingNotifications.v1";
  static constexpr std::size_t maxPosted = 200;
  static constexpr std::array<double, 10> actionRetryDelays = {2, 3, 5, 10, 20, 30, 30, 30, 30, 30};

  struct Deps {
    platform::UserDefaults* defaults = nullptr;
    BookingClient client;
    std::function<Task<std::optional<std::string>>(platform::NotificationRequest)> add;  // refusal, else none
    std::function<Task<std::vector<BookingDelivered>>()> delivered;
    std::function<Task<void>(std::vector<std::string>)> remove;
    std::function<Task<platform::NotificationAuthorization>()> authorization;
    std::function<Task<void>()> requestAuthorization;
    std::function<void()> openDesk;
    std::function<bool()> screenLocked;
    std::function<Task<void>(double seconds)> sleep;
    std::function<void(std::string line)> log;
  };

  BookingNotifier(Executor& executor, Deps deps);
  BookingNotifier(const BookingNotifier&) = delete;
  BookingNotifier& operator=(const BookingNotifier&) = delete;

  Task<void> poll();
  // An Undo needs an unlocked screen: one pressed while it is locked is kept for screenUnlocked.
  void handle(const BookingRoute& route);
  Task<BookingSendResult> undo(std::string id);
  // Carries out the Undos kept while the screen was locked (still locked: keeps them).
  void screenUnlocked();

  const std::vector<std::string>& posted() const { return posted_; }
  bool polling() const { return polling_; }

 private:
  void remember(const std::string& key);
  void startUndo(std::string id);

  Executor& executor_;
  Deps deps_;
  std::vector<std::string> posted_;
  bool polling_ = false;
  bool askedForPermission_ = false;
  std::vector<std::string> lockedUndos_;  // in the order pressed, once each
  OwnerGuard guard_;
};

// The live centre's side of the notifier's add, delivered and remove operations.
std::function<Task<std::vector<BookingDelivered>>()> bookingDelivered(platform::NotificationCenter& centre);

}  // namespace vorn::services::notifications
