/*
 * Decides how a notification is presented and where a response to one leads. For a response, the
 * reminder hook is asked first, then the booking route is tried, and last the identifier is looked
 * up among the fixed destinations; the first match ends the search. Booking and destination work
 * is posted to the executor, while the reminder hook runs inside the call. Each hook in Ops may be
 * empty and is tested before it is called.
 */
#include "services/notifications/notification_routing.h"

#include "services/notifications/notification_categories.h"

namespace vorn::services::notifications {

using platform::NotificationPresentation;

std::optional<NotificationDestination> notificationDestination(std::string_view identifier) {
  if (identifier == ids::whatsAppRelink) return NotificationDestination::whatsAppRelink;
  if (identifier == ids::delightCatch) return NotificationDestination::delightCatch;
  if (identifier == ids::attention) return NotificationDestination::attention;
  if (identifier == ids::ready) return NotificationDestination::ready;
  if (identifier == ids::daemonDead) return NotificationDestination::daemonDead;
  return std::nullopt;
}

bool validBookingID(std::string_view id) {
  if (id.empty() || id.size() > 128) return false;
  for (char c : id) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                    c == '_' || c == '.' || c == ':';
    if (!ok) return false;
  }
  return true;
}

NotificationRouter::NotificationRouter(Executor& executor, Ops ops) : executor_(executor), ops_(std::move(ops)) {}

Task<NotificationPresentation> NotificationRouter::willPresent(platform::NotificationRequest request) {
  if (ops_.isReminderNote && ops_.isReminderNote(request) && ops_.reminderPresentation) {
    NotificationPresentation presentation = co_await ops_.reminderPresentation(std::move(request));
    co_return presentation;
  }
  // Without an attentionCanPresent hook the attention notification is not presented.
  if (request.identifier == ids::attention) {
    const bool can = ops_.attentionCanPresent && ops_.attentionCanPresent();
    co_return can ? NotificationPresentation{true, false, false} : NotificationPresentation::none();
  }
  co_return NotificationPresentation{true, false, true};
}

void NotificationRouter::didReceive(const platform::NotificationResponse& response) {
  const platform::NotificationRequest& request = response.request;
  // Runs at once rather than through the executor, because its answer decides whether routing goes
  // on.
  if (ops_.reminder && ops_.reminder(response)) return;
  if (request.identifier.starts_with(ids::bookingPrefix)) {
    auto it = request.userInfo.find(std::string(keys::bookingId));
    // A missing key and a value that is not a string both end as null here.
    const std::string* id = it == request.userInfo.end() ? nullptr : std::get_if<std::string>(&it->second);
    // Opening needs a valid id too, although that route does not carry it. A booking response
    // without a route falls through and ends below, since no fixed destination starts with the
    // booking prefix.
    if (id && validBookingID(*id)) {
      std::optional<BookingRoute> route;
      if (response.action == platform::notificationDefaultAction)
        route = BookingRoute{BookingRoute::Kind::open, {}};
      else if (response.action == actions::bookingUndo && request.category == categories::booking)
        route = BookingRoute{BookingRoute::Kind::undo, *id};
      if (route) {
        // Captures copies of the hook and the route, not the router, so the queued work does not
        // depend on the router's lifetime.
        executor_.post([booking = ops_.booking, route = *route] {
          if (booking) booking(route);
        });
        return;
      }
    }
  }
  auto destination = notificationDestination(request.identifier);
  if (!destination) return;
  executor_.post([open = ops_.open, d = *destination] {
    if (open) open(d);
  });
}

}  // namespace vorn::services::notifications
