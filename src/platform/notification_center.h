#pragma once
// The desktop's notification centre: what Vorn shows, what it has scheduled, its buttons and the
// answer to a click. Qt-free; the Linux implementation is FreedesktopNotifications.
//
//   co_await centre.setCategories({{"vorn-reminder", {{"vorn-reminder-done", "Done"}}, "A reminder from Vorn"}});
//   auto error = co_await centre.add(request);            // at once, or at request.at
//   auto shown = co_await centre.delivered();              // our own record of what is shown
//   co_await centre.removeDelivered({"vorn-reminder-r1"});
//   centre.setResponseHandler([](NotificationResponse r) { ... });   // on the main executor
//
// A repeated identifier replaces the notification shown or scheduled under it.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "runtime/task.h"

namespace vorn::platform {

// User-info values: texts, 64-bit integers and lists of texts.
using NotificationValue = std::variant<std::string, std::int64_t, std::vector<std::string>>;
using NotificationUserInfo = std::map<std::string, NotificationValue>;

enum class NotificationActionOption { none, foreground, authenticationRequired };

struct NotificationAction {
  std::string identifier;
  std::string title;
  NotificationActionOption option = NotificationActionOption::none;
  bool operator==(const NotificationAction&) const = default;
};

struct NotificationCategory {
  std::string identifier;
  std::vector<NotificationAction> actions;
  std::optional<std::string> hiddenPreviewPlaceholder;
  bool operator==(const NotificationCategory&) const = default;
};

enum class NotificationInterruption { passive, active };

struct NotificationRequest {
  std::string identifier;
  std::string title;
  std::string body;
  bool sound = true;  // the desktop's "message-new-instant" sound
  NotificationInterruption interruption = NotificationInterruption::active;
  std::string category;  // empty: no buttons
  std::string thread;
  NotificationUserInfo userInfo;
  // Scheduled for this instant (whole seconds) when present; shown at once otherwise.
  std::optional<std::chrono::sys_seconds> at;
};

// One entry of the record: what was posted (title and body of shown entries are not kept).
struct NotificationEntry {
  NotificationRequest request;
  std::uint32_t serverId = 0;                      // 0 while scheduled
  std::chrono::system_clock::time_point postedAt;  // when it was shown or scheduled
};

// The click on a notification itself.
inline constexpr const char* notificationDefaultAction = "default";

struct NotificationResponse {
  NotificationRequest request;  // identifier, category, thread, sound and user info
  std::string action;           // notificationDefaultAction for a click
};

// How a notification that arrives while Vorn is frontmost is shown.
struct NotificationPresentation {
  bool banner = false;
  bool list = false;
  bool sound = false;
  static NotificationPresentation none() { return {}; }
  static NotificationPresentation all() { return {true, true, true}; }
  bool operator==(const NotificationPresentation&) const = default;
};

struct NotificationCapabilities {
  bool available = false;   // a notification server answers
  bool actions = false;     // it shows buttons
  bool bodyMarkup = false;  // it reads markup in bodies
  bool persistence = false; // it keeps notifications in a list
  bool backstops = false;   // scheduled requests also show while Vorn is not running
  std::string server;       // its name, for the log
};

class NotificationCenter {
 public:
  using ResponseHandler = std::function<void(NotificationResponse)>;
  using WillPresent = std::function<Task<NotificationPresentation>(NotificationRequest)>;

  virtual ~NotificationCenter() = default;

  virtual Task<NotificationCapabilities> capabilities() = 0;
  // Empty when shown or scheduled; else why the desktop refused it.
  virtual Task<std::optional<std::string>> add(NotificationRequest request) = 0;
  virtual Task<std::vector<NotificationEntry>> delivered() = 0;
  virtual Task<std::vector<NotificationEntry>> pending() = 0;
  virtual Task<void> removeDelivered(std::vector<std::string> identifiers) = 0;
  virtual Task<void> removePending(std::vector<std::string> identifiers) = 0;
  // Replaces the whole set; categories() reports it back.
  virtual Task<void> setCategories(std::vector<NotificationCategory> categories) = 0;
  virtual Task<std::vector<NotificationCategory>> categories() = 0;

  // Called on the main executor for a click or a button press on one of our notifications.
  virtual void setResponseHandler(ResponseHandler handler) = 0;
  // Asked before each immediate post while frontmost() holds; none posts nothing.
  virtual void setWillPresent(WillPresent hook) = 0;
  virtual void setFrontmost(std::function<bool()> frontmost) = 0;
};

}  // namespace vorn::platform
