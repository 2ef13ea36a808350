/*
 * Gives the card tests a world without network or real time. Store and card both send through the
 * scripted client, whose handler serves day lists from the stored events and other routes from the
 * script, recording the latter requests. A toast observer notes what is shown and for how long. A
 * test scripts its replies and fills the store first, then makes a card, spawns its task and calls
 * run to let work and time proceed.
 */
#pragma once
// A meeting card over the real calendar store and toast queue, on the manual clock, with a
// client answering each route from a queue of scripted replies (the last one repeats).

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "api/vorn_json.h"
#include "client/vorn_client_error.h"
#include "runtime/testing/manual_clock.h"
#include "support/client_scripted_api.h"
#include "surfaces/calendar/meeting_card_model.h"

namespace vorn::surfaces::calendar::testing {

using namespace std::chrono_literals;
using Scripted = vorn::testing::ScriptedAPIClient;
using Error = client::VornClientError;
using Reply = std::variant<std::string, Error>;

// A response of nullopt stands for a guest who has not answered. Every guest gets the same email,
// so the owner is told apart by the self flag.
inline api::CalendarAttendee guest(std::string name, std::optional<std::string> response, bool self = false) {
  api::CalendarAttendee attendee;
  attendee.name = std::move(name);
  attendee.email = "guest@example.com";
  attendee.response = std::move(response);
  attendee.isSelf = self;
  return attendee;
}

// The owner is the guest at index 1 and has accepted. Tests change that entry by index, so the
// order of the guests must stay.
inline api::CalendarEvent meeting(std::string id, std::int64_t startMs, std::int64_t endMs) {
  api::CalendarEvent event;
  event.id = std::move(id);
  event.title = "Design review";
  event.startMs = startMs;
  event.endMs = endMs;
  event.status = "confirmed";
  event.kind = "meeting";
  event.calendarId = "primary";
  event.attendees = {guest("Ana Lima", "accepted"), guest("Me", "accepted", true), guest("Bo", std::nullopt)};
  event.attendeeCount = 3;
  event.attendeesLoaded = true;
  return event;
}

// The extra text goes unescaped into the payload object, so it must be finished JSON members such
// as "recurrence":true. The hash follows the status: "running" gives "h-running", which shows
// later which reply a confirm was built from.
inline std::string proposal(std::string status, std::string extra = "", std::string id = "p1") {
  return R"({"proposal":{"id":")" + id + R"(","account_id":"owner","action":"calendar","created_at":1,"evidence":{},)" +
         R"("expires_at":2,"payload":{)" + extra + R"(},"priority":50,"snoozed_until":0,"state_hash":"h-)" + status +
         R"(","status":")" + status + R"(","thread_id":"t","title":"Respond","updated_at":1,"why":"w"}})";
}

inline std::string failedProposal(std::string reason) {
  std::string body = proposal("failed");
  api::JSONValue quoted(reason);
  // The last "}}" closes the proposal and then the outer object. Inserting before it puts the
  // outcome inside the proposal, and encoding the reason first keeps quotes or dashes in it valid
  // JSON.
  body.insert(body.rfind("}}"), R"(,"outcome":{"reason":)" + api::encode(quoted) + "}");
  return body;
}

struct ToastSeen {
  state::ToastQueue::Tone tone;
  std::string title;
  std::string detail;
  // Time left at the moment the toast was shown, or -1 for a toast that does not expire.
  double seconds;
  bool undo;
};

struct MeetingCardFixture : ::testing::Test {
  ManualExecutor executor;
  ManualClock clock{executor};
  const std::int64_t nowMs =
      std::chrono::duration_cast<std::chrono::milliseconds>(clock.wallNow().time_since_epoch()).count();
  Scripted client;
  state::CalendarStore calendar{client, clock, executor, design::Calendar("UTC")};
  state::ToastQueue toasts{executor, clock};
  std::vector<std::string> pasted;
  // Keyed by method and path, as in "GET /calendar/events/ev1", with no query or body.
  std::map<std::string, std::deque<Reply>> script;
  std::vector<std::string> requests;  // "POST /path {body}"
  std::vector<ToastSeen> seen;
  // What the service would list for a day. Changing it does not reach the store until the store
  // reads again.
  std::vector<api::CalendarEvent> stored;
  api::CalendarEvent event;
  Connection toastWatch;

  // The event starts one hour from now and ends two hours from now, so it is neither running nor
  // over when a test begins.
  MeetingCardFixture() : event(meeting("ev1", nowMs + 3'600'000, nowMs + 7'200'000)) {
    client.onSend = [this](client::APIRequest request) { return answer(std::move(request)); };
    toastWatch = toasts.current.observe([this](const std::optional<state::ToastQueue::Toast>& toast) {
      if (!toast) return;
      const double left =
          toast->expiresAt ? std::chrono::duration<double>(*toast->expiresAt - clock.wallNow()).count() : -1;
      seen.push_back({toast->tone, toast->title, toast->detail.value_or(""), left, toast->hasUndo()});
    });
  }

  // The stored events that start within the asked day.
  std::string events(const client::APIRequest& request) const {
    // The window is half open, so an event starting exactly at the end belongs to the next day. A
    // missing bound counts as 0.
    const auto from = std::stoll(request.queryValue("start_ms").value_or("0"));
    const auto to = std::stoll(request.queryValue("end_ms").value_or("0"));
    std::string list;
    for (const auto& e : stored) {
      if (e.startMs >= from && e.startMs < to) list += (list.empty() ? "" : ",") + api::encode(e);
    }
    return R"({"cached":false,"events":[)" + list + "]}";
  }

  // Day lists are answered before the recording step, so the store's own reads never show up among
  // the requests. A route without a script gets a 404, which tests use on purpose.
  Task<std::string> answer(client::APIRequest request) {
    const std::string route = std::string(client::rawValue(request.method)) + " " + request.path;
    if (route == "GET /calendar/events") return Scripted::answer(events(request));
    requests.push_back(route + (request.body ? " " + *request.body : ""));
    auto found = script.find(route);
    if (found == script.end() || found->second.empty()) return Scripted::failWith(Error::http(404));
    Reply reply = found->second.front();
    // The last reply is never removed. A script of a failure and then "verified" fails once and
    // says "verified" from then on.
    if (found->second.size() > 1) found->second.pop_front();
    if (auto* error = std::get_if<Error>(&reply)) return Scripted::failWith(*error);
    return Scripted::answer(std::get<std::string>(reply));
  }

  // Replaces whatever was left of the route's script rather than adding to it.
  void on(const std::string& route, std::vector<Reply> replies) {
    script[route] = std::deque<Reply>(replies.begin(), replies.end());
  }

  // Loads the store's days around now, so the card finds its event there.
  void fillStore() {
    // Takes the event as it is now, so a test must change the event before this call.
    stored = {event};
    spawn(executor, calendar.select(clock.wallNow()));
    executor.runUntilIdle();
    requests.clear();
  }

  std::shared_ptr<MeetingCardModel> card(std::string id = "ev1") {
    MeetingCardModel::Deps deps;
    deps.client = &client;
    deps.calendar = &calendar;
    deps.toasts = &toasts;
    deps.clock = &clock;
    deps.executor = &executor;
    deps.pasteboard = [this](std::string text) { pasted.push_back(std::move(text)); };
    return MeetingCardModel::make(std::move(id), std::move(deps));
  }

  std::vector<std::string> paths() const {
    std::vector<std::string> out;
    // Cuts at the second space, which drops the body. Without a body there is no second space,
    // find gives npos, and the entire string is kept.
    for (const auto& r : requests) out.push_back(r.substr(0, r.find(' ', r.find(' ') + 1)));
    return out;
  }

  static std::optional<std::string> myResponse(const MeetingCardModel& card) {
    if (!card.detail.get()) return std::nullopt;
    const auto* mine = me(*card.detail.get());
    return mine ? mine->response : std::nullopt;
  }

  void run(double seconds = 0) {
    // Started work must reach its sleep before the clock moves, or its timer would begin after the
    // advance. The second run finishes what the advance woke.
    executor.runUntilIdle();
    if (seconds > 0) clock.advance(fromSeconds(seconds));
    executor.runUntilIdle();
  }
};

}  // namespace vorn::surfaces::calendar::testing
