/*
 * Keeps desktop banners in step with the local service's bookings feed and carries out Undo. A
 * poll fetches and decodes the feed, has the policy functions sort its notices, adds and takes
 * down banners, then reports the notices it dealt with to the service. An undo takes its banner
 * down, sends the request with retries and puts up another banner when it fails. posted_ links one
 * poll to the next: it is loaded in the constructor, grows as banners are accepted and is saved
 * before the reports go out, which is how a later poll knows what was already shown.
 */
#include "services/notifications/booking_notifier.h"

#include <algorithm>
#include <utility>

#include "api/simdjson_dom.h"
#include "services/notifications/notification_categories.h"
#include "text/text.h"

namespace vorn::services::notifications {

using platform::NotificationAuthorization;

namespace {
using simdjson::SUCCESS;
using simdjson::dom::array;
using simdjson::dom::element;
using simdjson::dom::object;

// One parser per thread, kept so its buffers are reused. Parsed simdjson elements belong to the
// parser and become invalid at its next parse, so decode() and reason() copy out what they need
// and never suspend while holding one.
simdjson::dom::parser& bookingParser() {
  thread_local simdjson::dom::parser p;
  return p;
}

// A missing key and a value that is not a string both give none, as simdjson carries the lookup
// error through the chain. The copy is needed because the view points into the parser's memory.
std::optional<std::string> stringAt(object o, std::string_view key) {
  std::string_view value;
  if (o[key].get_string().get(value) != SUCCESS) return std::nullopt;
  return std::string(value);
}

// id and title must be strings but may be empty here: plan() drops an invalid id and sorts a blank
// title as quiet. The other fields fall back one by one, so a missing kind stays "booked" and an
// undo that is not a boolean stays false.
std::optional<BookingFeed::Notice> decodeNotice(element e) {
  object o;
  if (e.get_object().get(o) != SUCCESS) return std::nullopt;
  auto id = stringAt(o, "id");
  auto title = stringAt(o, "title");
  if (!id || !title) return std::nullopt;
  BookingFeed::Notice notice;
  notice.id = std::move(*id);
  notice.title = std::move(*title);
  if (auto kind = stringAt(o, "kind")) notice.kind = std::move(*kind);
  notice.body = stringAt(o, "body").value_or("");
  bool undo = false;
  if (o["undo"].get_bool().get(undo) == SUCCESS) notice.undo = undo;
  return notice;
}

Task<void> sleepMonotonic(VornClock* clock, double seconds) {
  try {
    co_await clock->sleep(fromSeconds(seconds));
  } catch (const CancelledError&) {
    // A cancelled wait ends early, quietly.
  }
}

// None means the feed could not be had, and poll() then changes nothing; a feed without items is
// still a value. Taking the service by value gives the coroutine frame its own copy across the
// wait.
Task<std::optional<BookingFeed>> fetchBookings(LocalService service) {
  ServiceReply reply = co_await service.get("/notifications/bookings", BookingClient::timeout, BookingClient::feedCap);
  if (!reply.ok() || reply.status != 200) co_return std::nullopt;
  co_return BookingFeed::decode(reply.body);
}

Task<BookingSendResult> sendBooking(LocalService service, std::string id, BookingStep step) {
  auto encoded = pathSafe(id);
  if (!encoded) co_return BookingSendResult{};
  std::vector<std::pair<std::string, std::string>> body;
  // An undo leaves the list empty, and post() then sends no JSON body at all.
  if (step.kind == BookingStep::Kind::shown) body.emplace_back("kind", step.noticeKind);
  std::string path = "/bookings/" + *encoded + (step.kind == BookingStep::Kind::shown ? "/shown" : "/undo");
  ServiceReply reply = co_await service.post(std::move(path), std::move(body), BookingClient::timeout,
                                             BookingClient::refusalCap);
  // The status arrives before the body, so it still counts when the body passes the cap: a 409
  // with 5,000 bytes is a refusal without a reason, and a 200 is still ok.
  if (reply.failure == ServiceReply::Failure::oversized) co_return BookingClient::result(reply.status, {});
  // With no status to judge by, the default result stands, whose kind is retry.
  if (!reply.ok()) co_return BookingSendResult{};
  co_return BookingClient::result(reply.status, reply.body);
}

const std::string* textIn(const platform::NotificationUserInfo& info, std::string_view key) {
  auto it = info.find(std::string(key));
  return it == info.end() ? nullptr : std::get_if<std::string>(&it->second);
}

// Reads back the id and kind that content() and undo() put into userInfo. A banner lacking either
// text is left out, so withdrawals() never sees it.
Task<std::vector<BookingDelivered>> listBookings(platform::NotificationCenter* centre) {
  std::vector<platform::NotificationEntry> entries = co_await centre->delivered();
  std::vector<BookingDelivered> out;
  for (const auto& entry : entries) {
    const auto& r = entry.request;
    if (!r.identifier.starts_with(ids::bookingPrefix)) continue;
    const std::string* id = textIn(r.userInfo, keys::bookingId);
    const std::string* kind = textIn(r.userInfo, keys::bookingKind);
    if (id && kind) out.push_back({r.identifier, *id, *kind});
  }
  co_return out;
}
}  // namespace

// None is kept for text that is not a JSON object. A missing or mistyped "items" gives an empty
// list, and an item that cannot be decoded is skipped without losing the others.
std::optional<BookingFeed> BookingFeed::decode(std::string_view json) {
  element root;
  if (bookingParser().parse(json.data(), json.size()).get(root) != SUCCESS) return std::nullopt;
  object o;
  if (root.get_object().get(o) != SUCCESS) return std::nullopt;
  BookingFeed feed;
  array items;
  if (o["items"].get_array().get(items) == SUCCESS)
    for (element item : items)
      if (auto notice = decodeNotice(item)) feed.items.push_back(std::move(*notice));
  array live;
  if (o["live"].get_array().get(live) == SUCCESS) {
    std::vector<std::string> ids;
    // The live list counts whole or not at all. Skipping one unreadable entry would make its
    // booking look gone and take its banner down, so a single non-text item leaves feed.live empty
    // of a value, which withdraws nothing.
    bool texts = true;
    for (element item : live) {
      std::string_view text;
      if (item.get_string().get(text) != SUCCESS) {
        texts = false;
        break;
      }
      ids.emplace_back(text);
    }
    if (texts) feed.live = std::move(ids);
  }
  return feed;
}

// Sorts each valid notice into one of three lists. With "b1|booked" in posted, a feed of b1, b2
// and a blank-titled b3, all of kind "booked", gives already = b1, post = b2 and quiet = b3.
BookingPolicy::Plan BookingPolicy::plan(const std::vector<BookingFeed::Notice>& items,
                                        const std::set<std::string>& posted) {
  Plan plan;
  std::set<std::string> seen;
  for (const auto& notice : items) {
    if (!validID(notice.id)) continue;
    const std::string key = postedKey(notice);
    // The first notice with a given id and kind wins; a repeat in the same feed would otherwise be
    // posted twice, because posted is not updated during the loop.
    if (!seen.insert(key).second) continue;
    if (posted.count(key)) plan.already.push_back(notice);
    else if (text::trimWhitespace(notice.title).empty()) plan.quiet.push_back(notice);
    else plan.post.push_back(notice);
  }
  return plan;
}

std::vector<std::string> BookingPolicy::withdrawals(const std::vector<BookingDelivered>& delivered,
                                                    const std::optional<std::set<std::string>>& live) {
  std::vector<std::string> out;
  // No live list means nothing is known, so nothing comes down. An empty list is different: it
  // says that no booking is live, and every delivered "booked" banner is withdrawn.
  if (!live) return out;
  for (const auto& d : delivered)
    if (d.kind == "booked" && !live->count(d.id)) out.push_back(d.identifier);
  return out;
}

platform::NotificationRequest BookingPolicy::content(const BookingFeed::Notice& notice) {
  platform::NotificationRequest r;
  // undo() builds this same identifier for kind "booked" to find the banner, so the two must
  // change together. Notice b1 of that kind gets the prefix followed by "booked-b1".
  r.identifier = std::string(ids::bookingPrefix) + notice.kind + "-" + notice.id;
  r.title = notice.title;
  r.body = notice.body;
  r.sound = true;
  r.interruption = platform::NotificationInterruption::active;
  // The category decides whether the banner has an Undo button, so both conditions must hold: a
  // notice of another kind gets none even when its undo flag is set.
  r.category = std::string(notice.kind == "booked" && notice.undo ? categories::booking : categories::bookingNote);
  r.thread = std::string(ids::bookingThread);
  r.userInfo[std::string(keys::bookingId)] = notice.id;
  r.userInfo[std::string(keys::bookingKind)] = notice.kind;
  return r;
}

// Both lambdas capture a copy of the service and hand another to the coroutine, so a running task
// depends neither on the caller's object nor on the lambda.
BookingClient BookingClient::live(LocalService service) {
  BookingClient client;
  client.fetch = [service] { return fetchBookings(service); };
  client.send = [service](std::string id, BookingStep step) { return sendBooking(service, std::move(id), std::move(step)); };
  return client;
}

// The order matters: 408, 429 and 409 must be picked out before the general 4xx test, which would
// turn them into gone. So 404 is gone and 409 is refused, while 500, a redirect or status 0 falls
// through to retry.
BookingSendResult BookingClient::result(int status, std::string_view body) {
  using Kind = BookingSendResult::Kind;
  if (status >= 200 && status <= 299) return {Kind::ok, std::nullopt};
  if (status == 408 || status == 429) return {Kind::retry, std::nullopt};
  if (status == 409) return {Kind::refused, reason(body)};
  if (status >= 400 && status <= 499) return {Kind::gone, std::nullopt};
  return {Kind::retry, std::nullopt};
}

std::optional<std::string> BookingClient::reason(std::string_view body) {
  if (body.empty() || body.size() > refusalCap) return std::nullopt;
  element root;
  if (bookingParser().parse(body.data(), body.size()).get(root) != SUCCESS) return std::nullopt;
  object o;
  if (root.get_object().get(o) != SUCCESS) return std::nullopt;
  auto detail = stringAt(o, "detail");
  if (!detail) return std::nullopt;
  std::string trimmed(text::trimWhitespace(text::sanitizeUTF8(*detail)));
  // A reason that is too long is dropped rather than cut, and undo() shows its own sentence
  // instead. The limit counts user-perceived characters, not bytes.
  if (trimmed.empty() || text::graphemeCount(trimmed) > 300) return std::nullopt;
  return trimmed;
}

// Holds the clock by pointer, so the clock must outlive the returned function and the waits it
// starts.
std::function<Task<void>(double)> monotonicSleep(VornClock& clock) {
  VornClock* c = &clock;
  return [c](double seconds) { return sleepMonotonic(c, seconds); };
}

std::function<Task<std::vector<BookingDelivered>>()> bookingDelivered(platform::NotificationCenter& centre) {
  platform::NotificationCenter* c = &centre;
  return [c] { return listBookings(c); };
}

// Restores the posted keys of an earlier run. Without a defaults store, or when the stored value
// is not a list, the notifier starts with none.
BookingNotifier::BookingNotifier(Executor& executor, Deps deps) : executor_(executor), deps_(std::move(deps)) {
  if (!deps_.defaults) return;
  if (auto value = deps_.defaults->value(key)) {
    if (const auto* list = std::get_if<platform::DefaultsArray>(&value->storage())) {
      std::vector<std::string> keys;
      for (const auto& item : *list) {
        const auto* text = std::get_if<std::string>(&item.storage());
        // A single item that is not text discards the whole stored list; posted_ is assigned after
        // the loop and so stays empty.
        if (!text) return;
        keys.push_back(*text);
      }
      posted_ = std::move(keys);
    }
  }
}

// Keeps the list ordered from oldest to newest without duplicates: a known key moves to the end.
// When the 201st key arrives, the one at the front is dropped.
void BookingNotifier::remember(const std::string& k) {
  std::erase(posted_, k);
  posted_.push_back(k);
  if (posted_.size() > maxPosted) posted_.erase(posted_.begin(), posted_.end() - maxPosted);
}

Task<void> BookingNotifier::poll() {
  // The coroutine suspends many times, and a second poll running in between would plan from the
  // same posted_ and show the same banners again. It returns at once instead.
  if (polling_) co_return;
  polling_ = true;
  std::optional<BookingFeed> fetched = co_await deps_.client.fetch();
  if (!fetched) {
    polling_ = false;
    co_return;
  }
  const BookingFeed feed = std::move(*fetched);
  NotificationAuthorization status = co_await deps_.authorization();
  // Permission is requested only when there is something to show, and at most once per notifier
  // object. The status is read again afterwards because the user's answer may have changed it.
  if (status == NotificationAuthorization::notDetermined && !feed.items.empty() && !askedForPermission_) {
    askedForPermission_ = true;
    co_await deps_.requestAuthorization();
    status = co_await deps_.authorization();
  }
  // The plan works on a snapshot of posted_, so the remember() calls below do not alter it.
  const BookingPolicy::Plan plan =
      BookingPolicy::plan(feed.items, std::set<std::string>(posted_.begin(), posted_.end()));
  // Notices shown earlier are reported again because an earlier report may not have arrived; quiet
  // ones are reported without ever having a banner.
  std::vector<BookingFeed::Notice> reports = plan.already;
  reports.insert(reports.end(), plan.quiet.begin(), plan.quiet.end());
  const bool allowed =
      status == NotificationAuthorization::authorized || status == NotificationAuthorization::provisional;
  for (const auto& notice : plan.post) {
    // Without permission the notice is reported but not remembered, so it can still get a banner
    // if a later feed lists it once permission is given.
    if (!allowed) {
      reports.push_back(notice);
      continue;
    }
    platform::NotificationRequest request = BookingPolicy::content(notice);
    std::optional<std::string> refused = co_await deps_.add(std::move(request));
    // A refused banner is neither remembered nor reported, which leaves it to be planned again as
    // new.
    if (refused) {
      deps_.log("the desktop refused a booking banner; the next look tries again");
      continue;
    }
    remember(BookingPolicy::postedKey(notice));
    reports.push_back(notice);
  }
  // Saved before the reports are sent: if the program ends during them, the next run finds these
  // notices under already and reports them without a second banner.
  if (deps_.defaults) {
    platform::DefaultsArray list(posted_.begin(), posted_.end());
    deps_.defaults->set(key, std::move(list));
  }
  std::vector<BookingDelivered> delivered = co_await deps_.delivered();
  std::optional<std::set<std::string>> live;
  // Carries over the difference between no live list and an empty one, on which withdrawals()
  // depends.
  if (feed.live) live.emplace(feed.live->begin(), feed.live->end());
  std::vector<std::string> withdrawn = BookingPolicy::withdrawals(delivered, live);
  if (!withdrawn.empty()) {
    // A copy is moved away because withdrawn is still needed for the log condition and count
    // below.
    std::vector<std::string> gone = withdrawn;
    co_await deps_.remove(std::move(gone));
  }
  // A failed report is not retried here. If the next feed still lists the notice, that poll sorts
  // it and reports it again.
  for (const auto& notice : reports) {
    BookingStep step{BookingStep::Kind::shown, notice.kind};
    BookingSendResult result = co_await deps_.client.send(notice.id, std::move(step));
    (void)result;
  }
  if (!plan.post.empty() || !withdrawn.empty())
    deps_.log("bookings, " + std::to_string(plan.post.size()) + " to tell, " + std::to_string(withdrawn.size()) +
              " taken down");
  polling_ = false;
}

void BookingNotifier::handle(const BookingRoute& route) {
  if (route.kind == BookingRoute::Kind::open) {
    if (deps_.openDesk) deps_.openDesk();
    return;
  }
  // Undo asks for an unlocked screen: a press that reaches us while locked waits for the unlock.
  if (deps_.screenLocked && deps_.screenLocked()) {
    // Pressing Undo twice for the same booking while locked queues it once, so the unlock starts
    // one request for it.
    if (std::find(lockedUndos_.begin(), lockedUndos_.end(), route.id) == lockedUndos_.end()) {
      lockedUndos_.push_back(route.id);
    }
    deps_.log("an Undo arrived while the screen was locked; it runs once the screen is unlocked");
    return;
  }
  startUndo(route.id);
}

void BookingNotifier::screenUnlocked() {
  if (lockedUndos_.empty() || (deps_.screenLocked && deps_.screenLocked())) return;
  // The queue is emptied before the first undo starts, so an id queued from then on goes into a
  // fresh list and not into the one being walked.
  for (auto& id : std::exchange(lockedUndos_, {})) startUndo(std::move(id));
}

// Lets the plain functions handle() and screenUnlocked() start the undo() coroutine without
// waiting for it. The task owns its copy of the id, as the route it came from may be gone by then.
void BookingNotifier::startUndo(std::string id) {
  // undo() tells the user itself when the meeting stays on the calendar.
  guard_.spawn(executor_, [this, id = std::move(id)]() -> Task<void> {
    BookingSendResult result = co_await undo(id);
    (void)result;
  });
}

Task<BookingSendResult> BookingNotifier::undo(std::string id) {
  using Kind = BookingSendResult::Kind;
  std::vector<std::string> banner{std::string(ids::bookingPrefix) + "booked-" + id};
  // The banner goes before the request is sent, so its Undo cannot be pressed again during the
  // retries.
  co_await deps_.remove(std::move(banner));
  BookingStep step{BookingStep::Kind::undo, {}};
  BookingSendResult result = co_await deps_.client.send(id, step);
  std::size_t retries = 0;
  // Only retry repeats; ok, refused and gone are final. Ten delays allow eleven sends, with 190
  // seconds of waiting in total besides the requests themselves.
  while (result.kind == Kind::retry && retries < actionRetryDelays.size()) {
    co_await deps_.sleep(actionRetryDelays[retries]);
    ++retries;
    result = co_await deps_.client.send(id, step);
  }
  if (result.kind == Kind::ok) co_return result;
  std::string text;
  switch (result.kind) {
    case Kind::refused:
      text = result.reason.value_or("Vorn couldn't take it off your calendar. Remove it in Google Calendar.");
      break;
    case Kind::gone: text = "Vorn no longer has that booking. Check your calendar."; break;
    // Since ok has returned above, what arrives here is a retry result with all delays used up.
    default:
      deps_.log("an Undo could not reach the backend after " + std::to_string(retries) + " retries");
      text = "Vorn couldn't reach its service. Remove it in Google Calendar if you want it gone.";
  }
  platform::NotificationRequest failure;
  // The "refused-" identifier and the kind "refused" keep this banner apart from the booking's
  // own: withdrawals() takes down kind "booked" alone, so a later poll leaves the message
  // standing.
  failure.identifier = std::string(ids::bookingPrefix) + "refused-" + id;
  failure.title = "Couldn't remove the meeting";
  failure.body = std::move(text);
  failure.sound = false;
  failure.category = std::string(categories::bookingNote);
  failure.thread = std::string(ids::bookingThread);
  failure.userInfo[std::string(keys::bookingId)] = id;
  failure.userInfo[std::string(keys::bookingKind)] = std::string("refused");
  std::optional<std::string> refused = co_await deps_.add(std::move(failure));
  (void)refused;
  co_return result;
}

}  // namespace vorn::services::notifications
