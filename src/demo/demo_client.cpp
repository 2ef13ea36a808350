/*
 * Answers the app's API requests in-process from sample data. send() logs a request and hands it
 * to respond(), which asks people_ first and then walks three route tables until a handler returns
 * text; a thrown VornClientError is the failed reply. Handlers read fixed samples from data_ and
 * keep their changes in members guarded by mutex_. lines() serves two streams: the event stream,
 * fed by publish() after changes, and the chat stream, whose scripted answer is first filed
 * through remember() so that later requests find what it made. mutex_ has to be released before
 * calling helpers that lock it themselves, such as publish(), replaceReminder() and meeting().
 */
#include "demo/demo_client.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <utility>

#include "api/epoch_milliseconds.h"
#include "api/vorn_json.h"
#include "client/vorn_client_error.h"
#include "demo/demo_chat.h"
#include "design/when_formatter.h"
#include "platform/net/crypto.h"
#include "runtime/channel.h"
#include "state/items/item_rules.h"

namespace vorn::demo {

using client::APIRequest;
using client::HTTPMethod;
using client::VornClientError;
using Object = api::JSONValue::Object;

namespace {

using namespace std::chrono_literals;

template <class T>
std::string encoded(const T& value) {
  return VornJSON::encode(value);
}

std::string acknowledgement() { return encoded(api::JSONValue(Object{{"ok", true}})); }

// Also the answer when a route cannot work without a body that failed to decode, as in
// sendDirectRoute and the accept action of loopWriteRoute.
VornClientError notFound() { return VornClientError::http(404, "Not Found"); }

// A signed decimal integer within 64 bits: an optional sign, then digits only.
std::optional<std::int64_t> parseMs(std::string_view text) {
  // Sign and digits are checked by hand because std::from_chars refuses a leading plus and would
  // stop quietly at trailing text. "+7" gives 7, while "12a", "--5" and "" give nothing.
  if (text.empty()) return std::nullopt;
  bool negative = false;
  if (text.front() == '+' || text.front() == '-') {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // A sign with no digits after it is no number.
  if (text.empty()) return std::nullopt;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  // Parse with the sign so that the lowest value fits.
  std::string signedText = (negative ? "-" : "") + std::string(text);
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(signedText.data(), signedText.data() + signedText.size(), value);
  // Digits alone can still overflow: "9223372036854775808" is one above the 64-bit maximum,
  // from_chars reports out of range, and the result is nothing rather than a wrapped value.
  if (error != std::errc() || end != signedText.data() + signedText.size()) return std::nullopt;
  return value;
}

// The close reason of a closing reminder action; nothing for another action.
std::optional<std::string_view> closeReason(std::string_view action) {
  if (action == "done") return "You marked it done.";
  if (action == "arrived") return "It came.";
  if (action == "not-needed") return "Not needed.";
  if (action == "wrong") return "Vorn got it wrong.";
  return std::nullopt;
}

}  // namespace

// The client has to be owned by a shared_ptr: eventStream and chatStream call weak_from_this(),
// and without a shared owner that pointer is empty, so chat frames would stop at once and ended
// subscribers would stay registered.
std::shared_ptr<DemoClient> DemoClient::make(DemoData data, double holdSeconds, DemoAccounts accounts,
                                             VornClock& clock, Executor& executor) {
  return std::make_shared<DemoClient>(std::move(data), holdSeconds, std::move(accounts), clock, executor);
}

DemoClient::DemoClient(DemoData data, double holdSeconds, DemoAccounts accounts, VornClock& clock, Executor& executor)
    : data_(std::move(data)),
      holdSeconds_(holdSeconds),
      clock_(clock),
      executor_(executor),
      accounts_(std::move(accounts)),
      people_(clock) {
  // Loops and reminders are taken out of the sample data once. Later writes change these members
  // and leave data_ as it was, so fixed answers built from data_ do not reflect them.
  loops_ = data_.loops();
  reminders_ = data_.reminders();
  api::LearnedRule rule;
  // 93600 seconds is 26 hours, so the rule reads as learned the day before the sample time or
  // slightly earlier.
  rule.createdAt = vorn::epochMilliseconds(data_.now() - 93600s);
  rule.id = "rule-shared-links";
  rule.sources = 4;
  rule.text = "Don't treat a shared link as something to do unless someone asks for it.";
  learnedRules_.push_back(std::move(rule));
}

// The running clock, as opposed to data_.now(), which is the sample data's own time. Send holds,
// closing times and reminder grouping use this one; comparing a value from one clock with the
// other would shift it by however long the app has run.
std::int64_t DemoClient::nowMs() const { return vorn::epochMilliseconds(clock_.wallNow()); }

Task<std::string> DemoClient::send(APIRequest request) {
  {
    std::lock_guard lock(mutex_);
    ++requestCount_;
    // The log is a ring once it is full: logStart_ marks the oldest entry, which is overwritten
    // before the mark moves on. With a limit of 3 and requests A, B, C, D, the array holds D, B, C
    // and logStart_ is 1. The count above keeps growing regardless.
    if (log_.size() < logLimit) {
      log_.push_back(request);
    } else {
      log_[logStart_] = request;
      logStart_ = (logStart_ + 1) % logLimit;
    }
  }
  // Checked after logging, so requests made while the client is down still show up in the log and
  // the count.
  if (down_) throw VornClientError::unreachable();
  std::string answer;
  try {
    // Handlers report failures by throwing. Client errors pass through unchanged to keep their
    // status, such as 404 or 409; anything else is turned into a client error, so callers have one
    // error type to handle.
    answer = respond(request);
  } catch (const VornClientError&) {
    throw;
  } catch (...) {
    throw VornClientError::from(std::current_exception());
  }
  co_return answer;
}

// Returns the log oldest first by joining the part from logStart_ to the end with the part before
// it. An array D, B, C with logStart_ at 1 comes back as B, C, D. Until the ring is full,
// logStart_ stays put and the second part is empty if it started at 0.
std::vector<APIRequest> DemoClient::requestLog() const {
  std::lock_guard lock(mutex_);
  std::vector<APIRequest> ordered(log_.begin() + static_cast<std::ptrdiff_t>(logStart_), log_.end());
  ordered.insert(ordered.end(), log_.begin(), log_.begin() + static_cast<std::ptrdiff_t>(logStart_));
  return ordered;
}

std::size_t DemoClient::requestCount() const {
  std::lock_guard lock(mutex_);
  return requestCount_;
}

std::size_t DemoClient::subscriberCount() const {
  std::lock_guard lock(mutex_);
  return subscribers_.size();
}

// ---- Streams

Receiver<std::string> DemoClient::lines(APIRequest request) {
  if (request.path == "/events") return eventStream();
  if (request.path == "/chat/stream") return chatStream(request);
  // An unknown stream path does not throw here; the channel is failed with a 404, so the reader
  // meets the error while receiving.
  auto [tx, rx] = makeChannel<std::string>(BufferPolicy::unbounded());
  tx.fail(std::make_exception_ptr(VornClientError::http(404)));
  // A structured binding is not moved implicitly on return, so the std::move is needed to hand
  // over the receiver.
  return std::move(rx);
}

// Registers a new subscriber under a random key and returns its reading end. The copy of the
// sender in subscribers_ is what publish() writes to, and it stays there until the termination
// handler takes it out.
Receiver<std::string> DemoClient::eventStream() {
  auto [tx, rx] = makeChannel<std::string>(BufferPolicy::unbounded());
  const std::string key = platform::crypto::randomUUID();
  {
    std::lock_guard lock(mutex_);
    subscribers_.emplace(key, tx);
  }
  // A line starting with a colon is a comment in the server-sent events format, and the empty line
  // closes it. The reader sees that the stream is open before any change has been published.
  tx.send(": connected");
  tx.send("");
  // The handler may run after the client is gone, so it holds a weak pointer; a strong one would
  // keep the client alive for as long as a stream is open.
  tx.onTermination(executor_, [weak = weak_from_this(), key](ChannelEnd) {
    auto self = weak.lock();
    if (!self) return;
    // Declared outside the locked block so that the sender is destroyed after mutex_ is released.
    // Dropping a sender can touch the channel, and that should not happen while the lock is held.
    Sender<std::string> leaving;
    {
      std::lock_guard lock(self->mutex_);
      auto it = self->subscribers_.find(key);
      if (it == self->subscribers_.end()) return;
      leaving = std::move(it->second);
      self->subscribers_.erase(it);
    }
  });
  return std::move(rx);
}

Receiver<std::string> DemoClient::chatStream(const APIRequest& request) {
  // A body that does not decode counts as an empty question, so the stream still opens and gives
  // the scenario for that text.
  auto ask = decodedBody<api::AskBody>(request);
  const ChatScenario scenario = chatScenario(ask ? ask->message : std::string(), data_, data_.now());
  // Filed before the first frame is sent, so that a request following a frame already finds the
  // drafts, proposals, reminders and undo token the answer talks about.
  remember(scenario.made);
  auto [tx, rx] = makeChannel<std::string>(BufferPolicy::unbounded());
  // The lambda captures nothing on purpose. A coroutine keeps its parameters in its own frame, but
  // captures would live in the lambda object, which is gone once chatStream returns while the
  // frames are still being sent.
  auto pace = [](std::weak_ptr<DemoClient> weak, VornClock& clock, Sender<std::string> out,
                 std::vector<std::string> frames) -> Task<void> {
    for (std::string& frame : frames) {
      // One pause of chatPace comes before each frame, the first included; that is what makes the
      // answer appear to be typed out.
      try {
        (void)co_await clock.sleepQuietly(chatPace);
      } catch (const CancelledError&) {
        break;
      }
      // Checked again after the pause, because cancellation or the end of the client may have come
      // during it. The weak pointer is only tested, so a running stream does not keep the client
      // alive.
      if (co_await cancellationRequested() || weak.expired()) break;
      out.send(std::move(frame));
    }
    // Reached on the breaks as well as after the last frame, so the reader gets an end of stream
    // instead of waiting for more lines.
    out.finish();
  };
  auto task = spawn(executor_, pace(weak_from_this(), clock_, tx, chatFrames(scenario)));
  tx.onTermination(executor_, [task](ChannelEnd end) {
    // Only a reader that goes away stops the pacing task. When the task itself finishes the
    // channel there is nothing left to cancel.
    if (end == ChannelEnd::cancelled) task.cancel();
  });
  return std::move(rx);
}

// Stores what a scripted answer made so the ordinary routes can serve it: drafts go to the outbox,
// proposals to chatProposals_, the undo token to undoTokens_ and reminders into their groups.
void DemoClient::remember(const ChatMade& made) {
  // The scripted proposals carry the sample data's time, which stays where the app started; they
  // are filed as made now, keeping their lifetime, so an answer long after the start still finds
  // its own proposals as made during it.
  std::vector<api::JSONValue> proposals = made.proposals;
  const std::int64_t now = nowMs();
  for (api::JSONValue& proposal : proposals) {
    Object* object = proposal.asObject();
    const api::JSONValue* created = proposal.find("created_at");
    // A proposal without a numeric created_at has no base to shift from and is filed with its
    // times as they are.
    if (!object || !created || !created->asNumber()) continue;
    // Taken as a plain number before the loop, since the loop overwrites created_at itself.
    // Example: created_at 100000, expires_at 7300000 and a present time of 400000 give a shift of
    // 300000, so the two become 400000 and 7600000 and the lifetime stays 7200000.
    const double shift = static_cast<double>(now) - *created->asNumber();
    for (const char* key : {"created_at", "updated_at", "expires_at"}) {
      auto it = object->find(key);
      if (it != object->end() && it->second.asNumber()) it->second = api::JSONValue(*it->second.asNumber() + shift);
    }
  }
  {
    std::lock_guard lock(mutex_);
    for (const api::WhatsAppOutboxItem& draft : made.drafts) outbox_[draft.id] = draft;
    chatProposals_.insert(chatProposals_.end(), proposals.begin(), proposals.end());
    if (made.undoToken) undoTokens_.insert(*made.undoToken);
  }
  // Outside the locked block, because replaceReminder takes mutex_ itself and also publishes an
  // event for each reminder.
  for (const api::ReminderItem& reminder : made.reminders) replaceReminder(reminder);
}

// Sends one event to the open event streams as a data line followed by the empty line that ends
// it. The caller must not hold mutex_, which is taken here to read the subscribers.
void DemoClient::publish(std::string_view topic, std::string_view eventType, Object data) {
  std::string line;
  try {
    line = "data: " + encoded(api::JSONValue(Object{{"data", api::JSONValue(std::move(data))},
                                                    {"event_type", api::JSONValue(eventType)},
                                                    {"topic", api::JSONValue(topic)}}));
  } catch (...) {
    // An event that cannot be encoded is dropped without an error, so the write that caused it
    // still succeeds.
    return;
  }
  // The senders are copied under the lock and used after it. Sending may take time or end a
  // channel, and the termination handler from eventStream needs the same mutex.
  std::vector<Sender<std::string>> open;
  {
    std::lock_guard lock(mutex_);
    open.reserve(subscribers_.size());
    for (const auto& [key, sender] : subscribers_) open.push_back(sender);
  }
  for (const Sender<std::string>& sender : open) {
    sender.send(line);
    sender.send("");
  }
}

// ---- Router

std::span<const DemoClient::Row> DemoClient::routes() {
  using M = HTTPMethod;
  // Order matters, since respond() takes the first row that answers. "reminders/presets" stands
  // before "reminders/:id", or "presets" would be looked up as a reminder id and give 404. The
  // confirm pattern appears twice on purpose: the chat handler returns nothing for an id it does
  // not hold, and the next row then tries the fixed proposals.
  static const Row table[] = {
      {M::get, "commitments/overview", &DemoClient::overviewRoute},
      {M::get, "loops/:id", &DemoClient::loopRoute},
      {M::get, "loops/:id/proposal", &DemoClient::loopSlotsRoute},
      {M::get, "loops/:id/messages", &DemoClient::loopMessagesRoute},
      {M::post, "loops/:id/proposal/:draft/confirm", &DemoClient::loopDraftConfirmRoute},
      {M::post, "loops/:id/:action", &DemoClient::loopWriteRoute},
      {M::get, "reminders", &DemoClient::remindersRoute},
      {M::get, "reminders/presets", &DemoClient::presetsRoute},
      {M::get, "reminders/:id", &DemoClient::reminderRoute},
      {M::post, "reminders/:id/later/undo", &DemoClient::reminderUndoLaterRoute},
      {M::post, "reminders/:id/:action", &DemoClient::reminderWriteRoute},
      {M::get, "whatsapp/outbox/:id", &DemoClient::outboxRowRoute},
      {M::post, "whatsapp/outbox/:id/confirm", &DemoClient::outboxConfirmRoute},
      {M::post, "whatsapp/outbox/:id/cancel", &DemoClient::outboxCancelRoute},
      {M::post, "whatsapp/send", &DemoClient::sendDirectRoute},
      {M::get, "calendar/events/:id", &DemoClient::meetingRoute},
      {M::post, "calendar/events/:id/rsvp", &DemoClient::rsvpRoute},
      {M::get, "calendar/events", &DemoClient::dayEventsRoute},
      {M::get, "onboarding/progress", &DemoClient::progressRoute},
      {M::post, "whatsapp/link", &DemoClient::okRoute},
      {M::post, "whatsapp/reconnect", &DemoClient::okRoute},
      {M::get, "connect/gcal/attention", &DemoClient::calendarAttentionRoute},
      {M::post, "observability/app-event", &DemoClient::okRoute},
      {M::get, "assistant", &DemoClient::assistantRoute},
      {M::post, "assistant/refresh", &DemoClient::assistantRefreshRoute},
      {M::post, "assistant/proposals/:id/confirm", &DemoClient::confirmChatProposalRoute},
      {M::post, "assistant/proposals/:id/confirm", &DemoClient::confirmProposalRoute},
      {M::post, "assistant/proposals/:id/adjust", &DemoClient::okRoute},
      {M::post, "assistant/loops/:id/meeting/prepare", &DemoClient::meetingPrepareRoute},
      {M::get, "chat/history", &DemoClient::chatHistoryRoute},
      {M::post, "chat/cancel", &DemoClient::okRoute},
      {M::get, "learned-rules", &DemoClient::learnedRulesRoute},
      {M::del, "learned-rules/:id", &DemoClient::deleteLearnedRuleRoute},
      {M::get, "reading/last", &DemoClient::lastReadRoute},
      {M::get, "release-recheck", &DemoClient::releaseRecheckRoute},
      {M::post, "chat/new", &DemoClient::chatNewRoute},
  };
  return table;
}

std::span<const DemoClient::Row> DemoClient::conversationRoutes() {
  using M = HTTPMethod;
  // Reached when no row of routes() has answered. A new pattern here that also fits a row there is
  // shadowed by it unless that handler returns nothing.
  static const Row table[] = {
      {M::post, "chat/undo", &DemoClient::chatUndoRoute},
      {M::del, "whatsapp/outbox/:id", &DemoClient::discardDraftRoute},
      {M::post, "reminders/preview", &DemoClient::reminderPreviewRoute},
      {M::post, "reminders", &DemoClient::createReminderRoute},
      {M::post, "loops", &DemoClient::createLoopRoute},
      {M::get, "search", &DemoClient::searchRoute},
      {M::post, "assistant/availability", &DemoClient::availabilityRoute},
      {M::post, "assistant/calendar/prepare", &DemoClient::calendarPrepareRoute},
      {M::get, "assistant/proposals/:id/evidence", &DemoClient::evidenceRoute},
      {M::get, "assistant/proposals/:id", &DemoClient::readProposalRoute},
      {M::post, "assistant/proposals/:id/scope", &DemoClient::scopeRoute},
      {M::post, "assistant/proposals/:id/check-result", &DemoClient::checkResultRoute},
      {M::post, "assistant/proposals/:id/request-email", &DemoClient::requestEmailRoute},
      {M::get, "assistant/notes", &DemoClient::readNoteRoute},
      {M::post, "assistant/notes", &DemoClient::writeNoteRoute},
  };
  return table;
}

std::span<const DemoClient::Row> DemoClient::accountRoutes() {
  using M = HTTPMethod;
  // The last table tried. In the calendar row the first capture is the account id and the second
  // the calendar id, the order calendarReadRoute relies on.
  static const Row table[] = {
      {M::get, "whatsapp/accounts", &DemoClient::numbersRoute},
      {M::post, "whatsapp/accounts", &DemoClient::addNumberRoute},
      {M::put, "whatsapp/accounts/:id", &DemoClient::renameNumberRoute},
      {M::del, "whatsapp/accounts/:id", &DemoClient::removeNumberRoute},
      {M::get, "calendar/accounts", &DemoClient::googleRoute},
      {M::put, "calendar/accounts/:id/calendars/:calendar", &DemoClient::calendarReadRoute},
      {M::put, "calendar/default", &DemoClient::calendarDefaultRoute},
      {M::del, "calendar/accounts/:id", &DemoClient::removeGoogleRoute},
  };
  return table;
}

// Finds the answer for one request. A handler has three ways out: text ends the search, nothing
// lets the following rows try, and a thrown error ends it with that error. A handler that knows
// the id is wrong must therefore throw and not return nothing, unless a later row should have its
// turn.
std::string DemoClient::respond(const APIRequest& request) {
  // people_ sees the request before the tables do, so a path it answers never reaches a row below.
  if (auto answer = people_.respond(request)) return std::move(*answer);
  const Route route = Route::of(request);
  for (std::span<const Row> table : {routes(), conversationRoutes(), accountRoutes()}) {
    for (const Row& row : table) {
      auto captures = route.match(row.method, row.pattern);
      if (!captures) continue;
      if (auto answer = (this->*row.handler)(*captures, request)) return std::move(*answer);
    }
  }
  throw notFound();
}

std::optional<std::string> DemoClient::okRoute(const Captures&, const APIRequest&) { return acknowledgement(); }

// ---- Loops

client::CommitmentsOverviewResponse DemoClient::overview() const {
  // Worked on as a copy, so the rows can be moved into the sections without touching loops_ and
  // the lock is held just for the copying.
  std::vector<api::CommitmentRow> rows;
  {
    std::lock_guard lock(mutex_);
    rows = loops_;
  }
  client::CommitmentsOverviewResponse response;
  auto& s = response.sections;
  for (api::CommitmentRow& row : rows) {
    // Both fields must agree: a row whose status is "open" but whose lifecycle state is terminal
    // still counts as closed. Writers such as loopWriteRoute therefore set the two together.
    const bool open = row.status == "open" && !state::ItemRules::isTerminal(row.lifecycleState);
    const std::string_view owner = row.owner ? row.owner->rawValue() : std::string_view();
    // The order of these tests decides the section. Ownership by others or shared ownership comes
    // before doubt, so an unsure row owned by "them" is listed as waiting, while an unsure row
    // owned by "you" goes to review and not to your moves.
    if (!open) {
      s.recentlyClosed.push_back(std::move(row));
    } else if (owner == "them") {
      s.waitingOnOthers.push_back(std::move(row));
    } else if (owner == "shared") {
      s.sharedCoordination.push_back(std::move(row));
    } else if (row.unsure) {
      s.needsReview.push_back(std::move(row));
    } else if (owner == "you") {
      s.yourMoves.push_back(std::move(row));
    }
  }
  return response;
}

// Returns a copy, so the caller can read it after the lock is gone; changes to it do not reach
// loops_. Writes go through updateLoop.
std::optional<api::CommitmentRow> DemoClient::loopWithId(const std::string& id) const {
  std::lock_guard lock(mutex_);
  for (const api::CommitmentRow& row : loops_) {
    if (row.id == id) return row;
  }
  return std::nullopt;
}

// Applies a change to the stored row, stamps its update time and returns a copy, or throws 404 for
// an unknown id. The change runs while mutex_ is held, so it must not call anything that locks it,
// such as publish() or loopWithId().
api::CommitmentRow DemoClient::updateLoop(const std::string& id,
                                          const std::function<void(api::CommitmentRow&)>& change) {
  const std::int64_t now = nowMs();
  std::lock_guard lock(mutex_);
  for (api::CommitmentRow& row : loops_) {
    if (row.id != id) continue;
    change(row);
    row.updatedAt = now;
    return row;
  }
  throw notFound();
}

std::optional<std::string> DemoClient::overviewRoute(const Captures&, const APIRequest&) { return encoded(overview()); }

std::optional<std::string> DemoClient::loopRoute(const Captures& c, const APIRequest&) {
  auto row = loopWithId(c[0]);
  if (!row) throw notFound();
  return encoded(client::narrowToLoopRow(*row));
}

std::optional<std::string> DemoClient::loopSlotsRoute(const Captures& c, const APIRequest&) {
  // The id only has to exist; the slots themselves are the same for each loop.
  if (!loopWithId(c[0])) throw notFound();
  return encoded(data_.slots());
}

std::optional<std::string> DemoClient::loopMessagesRoute(const Captures& c, const APIRequest&) {
  auto row = loopWithId(c[0]);
  if (!row) throw notFound();
  api::LoopMessagesResponse response = data_.messages(*row);
  {
    std::lock_guard lock(mutex_);
    // Messages held for this loop go in front of the sample ones, which keeps the list in time
    // order as long as the held ones are older and already in order.
    if (auto earlier = earlierMessages_.find(c[0]); earlier != earlierMessages_.end())
      response.messages.insert(response.messages.begin(), earlier->second.begin(), earlier->second.end());
  }
  return encoded(response);
}

void DemoClient::holdEarlierMessages(const std::string& loopId, std::vector<api::LoopMessage> earlier) {
  std::lock_guard lock(mutex_);
  // Replaces what was held for the loop before; it does not add to it.
  earlierMessages_[loopId] = std::move(earlier);
}

std::optional<std::string> DemoClient::loopDraftConfirmRoute(const Captures& c, const APIRequest& request) {
  // The second capture is the draft's id. The loop id in the path plays no part, since outbox rows
  // are found by their own id alone.
  return confirmDraft(c[1], request);
}

// Carries out one action on a loop. State changes go through updateLoop, which throws 404 for an
// unknown id before anything is published, and then tell the event streams; the message actions
// leave the loop alone and return a new draft.
std::optional<std::string> DemoClient::loopWriteRoute(const Captures& c, const APIRequest& request) {
  const std::string& id = c[0];
  const std::string& action = c[1];
  const std::int64_t now = nowMs();
  const auto closure = [now](std::string reason) {
    api::LoopClosure value;
    value.actor = "user";
    value.canReopen = true;
    value.createdAt = now;
    value.reason = std::move(reason);
    return value;
  };
  // Called after updateLoop has returned and released mutex_, because publish() takes it. The
  // answer argument is already built by then and passes through unchanged.
  const auto changed = [&](std::string_view eventType, std::string answer) {
    publish("loop", eventType, Object{{"id", api::JSONValue(id)}});
    return answer;
  };
  if (action == "done" || action == "dismiss") {
    const bool done = action == "done";
    updateLoop(id, [&](api::CommitmentRow& row) {
      // Status and lifecycle state change together so that overview() moves the row to the
      // recently closed section.
      row.status = done ? "done" : "dismissed";
      row.lifecycleState = done ? "completed" : "dismissed";
      row.closure = closure(done ? "You marked it done." : "Not needed.");
    });
    return changed("closed", acknowledgement());
  }
  if (action == "reopen") {
    updateLoop(id, [](api::CommitmentRow& row) {
      row.status = "open";
      row.lifecycleState = "open";
      // The closure is cleared as well, or the open row would still carry the reason it was closed
      // for.
      row.closure.reset();
    });
    return changed("updated", acknowledgement());
  }
  if (action == "snooze") {
    auto body = decodedBody<api::SnoozeLoopBody>(request);
    // Without a usable time the loop sleeps for 10800000 ms, which is 3 hours from now. Status and
    // lifecycle state are untouched, so a snoozed loop keeps its section in overview().
    const std::int64_t until = body && body->until ? *body->until : now + 10'800'000;
    updateLoop(id, [until](api::CommitmentRow& row) { row.snoozedUntil = until; });
    api::LoopSnoozeResponse answer;
    answer.id = id;
    answer.ok = true;
    answer.snoozedUntil = until;
    return changed("updated", encoded(answer));
  }
  if (action == "unsnooze") {
    updateLoop(id, [](api::CommitmentRow& row) { row.snoozedUntil.reset(); });
    return changed("updated", acknowledgement());
  }
  if (action == "correct") {
    updateLoop(id, [](api::CommitmentRow& row) {
      row.status = "dismissed";
      row.lifecycleState = "dismissed";
    });
    return changed("closed", acknowledgement());
  }
  // The reason is accepted and not stored; the loop is not looked up either.
  if (action == "dismiss-reason") return acknowledgement();
  if (action == "reply" || action == "accept" || action == "proposal") {
    auto row = loopWithId(id);
    if (!row) throw notFound();
    // A loop without a chat name still gets a draft, addressed to "them".
    std::string recipient = row->chatName.value_or("them");
    std::string text;
    if (action == "reply") {
      auto body = decodedBody<api::ReplyBody>(request);
      text = body ? body->text : "";
    } else {
      auto body = decodedBody<api::ProposalBody>(request);
      // A reply can start out empty, but accept and proposal are built around a time and cannot do
      // without the body.
      if (!body) throw notFound();
      const design::WhenFormatter when{data_.now(), data_.currentCalendar(), data_.desktopUses24Hour()};
      const std::string moment = when.moment(instantOfMs(body->start));
      // Both actions name the same start time and differ in wording: accept states that it works,
      // proposal asks about it.
      text = action == "accept" ? moment + " works for me." : "How about " + moment + "?";
    }
    // Nothing goes out yet. The draft waits in the outbox until loopDraftConfirmRoute or
    // outboxConfirmRoute confirms it by its id.
    return encoded(draft(std::move(recipient), std::move(text)));
  }
  throw notFound();
}

// Creates an outbox item in draft state, stores it and returns a copy. The number is raised and
// used under the same lock, so two drafts made at once cannot share an id; with the counter at 4
// the next id is "demo-out-5".
api::WhatsAppOutboxItem DemoClient::draft(std::string to, std::string text) {
  std::lock_guard lock(mutex_);
  ++nextOutbox_;
  api::WhatsAppOutboxItem item;
  item.id = "demo-out-" + std::to_string(nextOutbox_);
  item.recipient = std::move(to);
  item.text = std::move(text);
  item.status = api::OutboxStatus::Case::draft;
  item.attempts = 0;
  item.createdAt = 0;
  outbox_[item.id] = item;
  return item;
}

// Moves an outbox item to pending with the time at which it counts as sent. No timer is started:
// outboxRowRoute compares that time with the clock when the item is next read, and until then
// outboxCancelRoute can stop it.
std::string DemoClient::confirmDraft(const std::string& id, const APIRequest& request) {
  const bool noHold = request.queryValue("hold") == std::optional<std::string>("false");
  // Seconds become whole milliseconds: a hold of 3.0 gives 3000. With hold=false the send time is
  // the present, so the next read already finds the item sent.
  const std::int64_t hold = noHold ? 0 : static_cast<std::int64_t>(std::llround(holdSeconds_ * 1000.0));
  const std::int64_t now = nowMs();
  return changedDraft(id, [&](api::WhatsAppOutboxItem& m) {
    m.status = api::OutboxStatus::Case::pending;
    m.sendAt = now + hold;
  });
}

// Edits a stored outbox item in place and returns its JSON, or throws 404. The change runs under
// mutex_ and must not lock it again. If it throws before altering the item, as the cancel check
// does, the stored item stays as it was.
std::string DemoClient::changedDraft(const std::string& id,
                                     const std::function<void(api::WhatsAppOutboxItem&)>& change) {
  api::WhatsAppOutboxItem item;
  {
    std::lock_guard lock(mutex_);
    auto it = outbox_.find(id);
    if (it == outbox_.end()) throw notFound();
    change(it->second);
    item = it->second;
  }
  return encoded(item);
}

// Reading an item is also what moves it along from pending to sent to delivered, judged by the
// clock at that moment.
std::optional<std::string> DemoClient::outboxRowRoute(const Captures& c, const APIRequest&) {
  const std::int64_t now = nowMs();
  return changedDraft(c[0], [&](api::WhatsAppOutboxItem& m) {
    // The planned time is recorded as the sent time, not the time of the read, so the result does
    // not depend on how often the app polls. Confirmed at 10000 with a 3000 ms hold, an item reads
    // as pending at 12999 and as sent, with sentAt 13000, at 13000.
    if (m.status == api::OutboxStatus::Case::pending && m.sendAt && *m.sendAt <= now) {
      m.status = api::OutboxStatus::Case::sent;
      m.sentAt = m.sendAt;
      m.sendAt.reset();
    }
    // Delivery follows 2000 ms after sending. A separate test and not an else, so one late read
    // can do both steps: first read at 20000, the item above gets sentAt 13000 and deliveredAt
    // 15000 together.
    if (m.status == api::OutboxStatus::Case::sent && !m.deliveredAt && m.sentAt && *m.sentAt + 2000 <= now) {
      m.deliveredAt = *m.sentAt + 2000;
    }
  });
}

std::optional<std::string> DemoClient::outboxConfirmRoute(const Captures& c, const APIRequest& request) {
  return confirmDraft(c[0], request);
}

std::optional<std::string> DemoClient::outboxCancelRoute(const Captures& c, const APIRequest&) {
  const std::int64_t now = nowMs();
  return changedDraft(c[0], [&](api::WhatsAppOutboxItem& m) {
    // Uses the same boundary as outboxRowRoute: once the send time is reached the item counts as
    // gone, even if no read has marked it sent yet. An item that was never confirmed is not
    // pending and is refused too.
    if (m.status != api::OutboxStatus::Case::pending || m.sendAt.value_or(0) <= now) {
      throw VornClientError::http(409, "It has already gone out.");
    }
    m.status = api::OutboxStatus::Case::cancelled;
    m.sendAt.reset();
  });
}

// Stores a message as sent at once, with no draft or hold. The id comes from the caller, which
// makes a repeated request harmless.
std::optional<std::string> DemoClient::sendDirectRoute(const Captures&, const APIRequest& request) {
  auto body = decodedBody<api::DirectMessageBody>(request);
  if (!body) throw notFound();
  api::WhatsAppOutboxItem item;
  {
    std::lock_guard lock(mutex_);
    auto it = outbox_.find(body->id);
    if (it != outbox_.end()) {
      // The same id again returns the stored item and ignores the new recipient and text, so a
      // retry does not create a second message.
      item = it->second;
    } else {
      item.id = body->id;
      item.recipient = body->recipient;
      item.text = body->text;
      item.status = api::OutboxStatus::Case::sent;
      item.attempts = 1;
      item.createdAt = 0;
      outbox_[item.id] = item;
    }
  }
  return encoded(item);
}

// ---- Reminders

std::optional<api::ReminderItem> DemoClient::reminderLocked(const std::string& id) const {
  // The caller must hold mutex_. The result is a copy, so editing it has no effect until
  // replaceReminder() files it again.
  const auto& g = reminders_.groups;
  for (const auto* group : {&g.now, &g.missed, &g.today, &g.soon, &g.later, &g.done}) {
    for (const api::ReminderItem& item : *group) {
      if (item.id == id) return item;
    }
  }
  return std::nullopt;
}

// Files a reminder in the group that fits its state and fire time, replacing an earlier version
// with the same id, and announces the change. Call it without mutex_, and pass a copy: a reference
// into one of the groups would be destroyed by the erasing below.
void DemoClient::replaceReminder(const api::ReminderItem& reminder) {
  const std::int64_t now = nowMs();
  {
    std::lock_guard lock(mutex_);
    auto& g = reminders_.groups;
    for (auto* group : {&g.now, &g.today, &g.soon, &g.later, &g.missed, &g.done}) {
      // Removed from each group first, since the old version may sit in a different one from where
      // the new version belongs; otherwise the reminder would be listed twice.
      std::erase_if(*group, [&](const api::ReminderItem& item) { return item.id == reminder.id; });
    }
    const std::string_view state = reminder.state.rawValue();
    // Newly closed reminders go to the front, so the done list starts with the latest. The other
    // groups grow at the end.
    if (state == "done") {
      g.done.insert(g.done.begin(), reminder);
    } else if (state == "missed") {
      g.missed.push_back(reminder);
    } else if (state == "due") {
      g.now.push_back(reminder);
    } else {
      // A missing fire time counts as 0, long in the past, so the difference is negative and the
      // reminder lands in today.
      const std::int64_t fireAt = reminder.fireAt.value_or(0);
      // Saturating difference: fire times near the 64-bit limits stay in range.
      const std::int64_t d = fireAt >= 0 ? (now < fireAt - INT64_MAX ? INT64_MAX : fireAt - now)
                                         : (now > fireAt - INT64_MIN ? INT64_MIN : fireAt - now);
      // The limits are 64800000 ms, or 18 hours, and 604800000 ms, or 7 days. A reminder due in 10
      // hours (36000000) goes to today, one in 2 days (172800000) to soon, and one exactly 7 days
      // ahead to later. An overdue one that is still scheduled also stays in today.
      if (d < 64'800'000) {
        g.today.push_back(reminder);
      } else if (d >= 604'800'000) {
        g.later.push_back(reminder);
      } else {
        g.soon.push_back(reminder);
      }
    }
  }
  // Sent after the lock is released. Reminders share the "loop" topic, and the reminder flag in
  // the data is what tells them apart from loops.
  publish("loop", "updated", Object{{"id", api::JSONValue(reminder.id)}, {"reminder", true}});
}

std::optional<std::string> DemoClient::remindersRoute(const Captures&, const APIRequest&) {
  client::RemindersResponse copy;
  {
    std::lock_guard lock(mutex_);
    copy = reminders_;
  }
  return encoded(copy);
}

std::optional<std::string> DemoClient::presetsRoute(const Captures&, const APIRequest&) {
  return encoded(data_.presets());
}

std::optional<std::string> DemoClient::reminderRoute(const Captures& c, const APIRequest&) {
  std::optional<api::ReminderItem> item;
  {
    std::lock_guard lock(mutex_);
    item = reminderLocked(c[0]);
  }
  if (!item) throw notFound();
  return encoded(*item);
}

// Takes back the last "later" by restoring the copy that reminderWriteRoute kept.
std::optional<std::string> DemoClient::reminderUndoLaterRoute(const Captures& c, const APIRequest&) {
  const std::string& id = c[0];
  std::optional<api::ReminderItem> saved;
  {
    std::lock_guard lock(mutex_);
    auto it = laterBefore_.find(id);
    if (it != laterBefore_.end()) {
      // The saved copy is used up, so an undo works once per "later". A second call changes
      // nothing and falls to the branch below.
      saved = std::move(it->second);
      laterBefore_.erase(it);
    }
  }
  api::ReminderActionResponse answer;
  answer.id = id;
  answer.ok = true;
  if (saved) {
    replaceReminder(*saved);
    answer.changed = true;
    answer.reminder = std::move(saved);
  } else {
    // With nothing to undo the answer is still ok, but changed is false and it carries the
    // reminder as it stands, or none if the id is unknown. This branch can take the lock because
    // the first block has already released it.
    std::lock_guard lock(mutex_);
    answer.changed = false;
    answer.reminder = reminderLocked(id);
  }
  return encoded(answer);
}

// Works on a copy of the reminder: each action edits the copy and hands it to replaceReminder(),
// which regroups it and publishes the change. An error thrown halfway therefore leaves the stored
// reminder as it was.
std::optional<std::string> DemoClient::reminderWriteRoute(const Captures& c, const APIRequest& request) {
  const std::string& id = c[0];
  const std::string& action = c[1];
  std::optional<api::ReminderItem> found;
  {
    std::lock_guard lock(mutex_);
    found = reminderLocked(id);
  }
  if (!found) throw notFound();
  api::ReminderItem item = std::move(*found);
  const std::int64_t now = nowMs();
  const auto actionAnswer = [&](std::optional<api::ReminderItem> reminder) {
    api::ReminderActionResponse answer;
    answer.changed = true;
    answer.id = id;
    answer.ok = true;
    answer.reminder = std::move(reminder);
    return encoded(answer);
  };

  // A reason exists just for the four closing actions, so this lookup also decides whether the
  // action closes the reminder.
  if (auto reason = closeReason(action)) {
    auto body = decodedBody<api::NotNeededBody>(request);
    // With undo set, the reminder is taken out of all groups instead of being moved to done, and
    // the answer has no reminder in it.
    if (body && body->undo == true) {
      std::lock_guard lock(mutex_);
      auto& g = reminders_.groups;
      for (auto* group : {&g.now, &g.today, &g.soon, &g.later, &g.missed, &g.done}) {
        std::erase_if(*group, [&](const api::ReminderItem& r) { return r.id == id; });
      }
      return actionAnswer(std::nullopt);
    }
    item.state = api::ReminderState::Case::done;
    item.closedAt = now;
    item.closedBy = api::ClosedBy::Case::you;
    item.closeReason = std::string(*reason);
    replaceReminder(item);
    return actionAnswer(item);
  }
  if (action == "reopen") {
    // A reminder whose time has passed, or that has none, comes back as due and so lands in the
    // now group; one with a time still ahead is scheduled again.
    const bool due = !item.fireAt || *item.fireAt <= now;
    item.state = due ? api::ReminderState::Case::due : api::ReminderState::Case::scheduled;
    item.closedAt.reset();
    item.closedBy.reset();
    item.closeReason.reset();
    replaceReminder(item);
    return actionAnswer(item);
  }
  if (action == "later") {
    auto body = decodedBody<api::LaterBody>(request);
    std::optional<std::int64_t> fireAt;
    // An exact time wins over a preset. A preset key that matches none of the sample presets
    // leaves fireAt empty, just like a missing body.
    if (body && body->until) {
      fireAt = body->until;
    } else if (body && body->preset) {
      for (const api::ReminderPreset& preset : data_.presets().presets) {
        if (preset.key == *body->preset) {
          fireAt = preset.fireAt;
          break;
        }
      }
    }
    // The fallback is 3600000 ms, one hour from now.
    const std::int64_t target = fireAt.value_or(now + 3'600'000);
    {
      std::lock_guard lock(mutex_);
      // Saved before the edits below, so that reminderUndoLaterRoute can restore the state as well
      // as the time. One copy is kept per reminder: moved from 17:00 to 18:00 and then to 20:00,
      // an undo goes back to 18:00.
      laterBefore_[id] = item;
    }
    const std::optional<std::int64_t> previous = item.fireAt;
    item.state = api::ReminderState::Case::scheduled;
    item.fireAt = target;
    // The marks of the earlier firing are cleared because the reminder is waiting to fire again.
    item.firedAt.reset();
    item.missedAt.reset();
    replaceReminder(item);
    api::ReminderLaterResponse answer;
    answer.changed = true;
    answer.fireAt = target;
    answer.id = id;
    answer.movedForSleep = false;
    answer.ok = true;
    answer.previousFireAt = previous;
    answer.reminder = item;
    return encoded(answer);
  }
  if (action == "message") {
    // Makes a draft for the person the reminder is about; the reminder itself does not change.
    auto body = decodedBody<api::MessageBody>(request);
    return encoded(draft(item.who.name.value_or("them"), body ? body->text : ""));
  }
  if (action == "edit") {
    if (auto body = decodedBody<api::EditBody>(request)) {
      if (body->when) {
        // Typed time words go through the same parser as reminderPreviewRoute, so an edit gives
        // the time the preview showed for the same text.
        const api::ReminderPreviewResponse preview =
            previewReminder(*body->when, data_.now(), data_.currentCalendar(), data_.uses24Hour());
        // A defaulted result means the text held no time. Refusing it here keeps the old time, and
        // since nothing has been filed yet, a title sent along is not applied either.
        if (preview.defaulted) throw VornClientError::http(422, "Vorn couldn't find a time in that.");
        item.fireAt = preview.fireAt;
        item.state = api::ReminderState::Case::scheduled;
        item.firedAt.reset();
        item.missedAt.reset();
      }
      // Title and time are independent: a body may carry either, both or neither.
      if (body->title) item.title = *body->title;
    }
    item.ownerEdited = true;
    replaceReminder(item);
    return actionAnswer(item);
  }
  throw notFound();
}

// ---- Calendar

api::CalendarEvent DemoClient::answered(api::CalendarEvent event) const {
  // Answers to invitations are kept apart from the events, by event id, and laid over them on each
  // read, because the events come from data_. This takes mutex_, so callers must not hold it.
  std::optional<std::string> word;
  {
    std::lock_guard lock(mutex_);
    auto it = rsvps_.find(event.id);
    if (it != rsvps_.end()) word = it->second;
  }
  if (!word) return event;
  for (api::CalendarAttendee& attendee : event.attendees) {
    // The answer belongs to the owner of the calendar; the other attendees keep their sample
    // responses.
    if (attendee.isSelf) attendee.response = *word;
  }
  return event;
}

// Finds a meeting by building the sample days around the data's time and comparing ids, then lays
// a given answer over it.
api::CalendarEvent DemoClient::meeting(const std::string& id) const {
  const design::Calendar calendar = data_.calendar();
  // Covers yesterday up to three days ahead. A meeting outside these five days gives 404 even if
  // dayEventsRoute can list it for its own day.
  for (int offset : {-1, 0, 1, 2, 3}) {
    for (api::CalendarEvent& event : data_.events(calendar.addingDays(data_.now(), offset))) {
      if (event.id == id) return answered(std::move(event));
    }
  }
  throw notFound();
}

std::optional<std::string> DemoClient::meetingRoute(const Captures& c, const APIRequest&) {
  return encoded(meeting(c[0]));
}

std::optional<std::string> DemoClient::rsvpRoute(const Captures& c, const APIRequest& request) {
  auto body = decodedBody<api::RsvpBody>(request);
  // A body that does not decode counts as an acceptance.
  std::string word = body ? std::string(body->response.rawValue()) : "accepted";
  {
    std::lock_guard lock(mutex_);
    rsvps_[c[0]] = std::move(word);
  }
  // Read back after the block above has released mutex_, since meeting() locks it again through
  // answered(). The reply therefore already shows the new response.
  return encoded(meeting(c[0]));
}

std::optional<std::string> DemoClient::dayEventsRoute(const Captures&, const APIRequest& request) {
  const std::optional<std::string> raw = request.queryValue("start_ms");
  const std::optional<std::int64_t> startMs = raw ? parseMs(*raw) : std::nullopt;
  // A missing or malformed start_ms gives the sample data's own day and no error.
  const Instant day = startMs ? instantOfMs(*startMs) : data_.now();
  client::CalendarEventsResponse response;
  for (api::CalendarEvent& event : data_.events(day)) response.events.push_back(answered(std::move(event)));
  response.cached = true;
  return encoded(response);
}

// ---- Fixed answers

std::optional<std::string> DemoClient::progressRoute(const Captures&, const APIRequest&) {
  api::ReadinessProgress progress;
  progress.capped = false;
  progress.chatsRead = 30;
  progress.chatsTotal = 30;
  // 259200 seconds is 3 days before the sample time.
  progress.epoch = vorn::epochMilliseconds(data_.now() - 259200s);
  progress.freshStart = false;
  progress.messages = 1240;
  progress.needsYou = 7;
  progress.phase = api::ReadinessProgress::Phase::Case::ready;
  progress.waitingOnOthers = 3;
  return encoded(progress);
}

std::optional<std::string> DemoClient::calendarAttentionRoute(const Captures&, const APIRequest&) {
  return encoded(api::CalendarAttentionResponse{.reconnect = false});
}

std::optional<std::string> DemoClient::assistantRoute(const Captures&, const APIRequest&) {
  api::JSONValue::Array list;
  try {
    // The fixed proposals are typed while the chat ones are raw JSON. Encoding and decoding brings
    // them to the same raw form so both fit in one array.
    api::JSONValue fixed = api::decode<api::JSONValue>(encoded(data_.proposals()));
    if (auto* array = fixed.asArray()) list = std::move(*array);
  } catch (...) {
    // If the conversion fails, the answer still lists the proposals made in chat.
    list.clear();
  }
  std::vector<api::JSONValue> made;
  {
    std::lock_guard lock(mutex_);
    made = chatProposals_;
  }
  // Fixed proposals come first, then the chat ones in the order they were kept.
  list.insert(list.end(), made.begin(), made.end());
  const bool drafts = people_.meetingDrafts();
  return encoded(api::JSONValue(Object{
      {"available", true}, {"meeting_confirmation_drafts", drafts}, {"proposals", api::JSONValue(std::move(list))}}));
}

std::optional<std::string> DemoClient::assistantRefreshRoute(const Captures&, const APIRequest&) {
  api::AssistantRefreshResponse answer;
  answer.calendarSyncRequested = false;
  answer.status = api::AssistantRefreshResponse::Status::Case::checking;
  return encoded(answer);
}

// First of the two handlers for the confirm path. It settles proposals kept in chatProposals_ and
// leaves other ids to confirmProposalRoute.
std::optional<std::string> DemoClient::confirmChatProposalRoute(const Captures& c, const APIRequest&) {
  auto settled = settleChatProposal(c[0], "verified", {});
  // Returning nothing, rather than throwing 404, is what lets respond() go on to the next row with
  // the same pattern.
  if (!settled) return std::nullopt;
  // Confirming an invitation answer also has to record it in rsvps_, or the meeting would go on
  // showing the old response. Other operations have no such effect, and a payload lacking one of
  // the three strings is left alone.
  if (const api::JSONValue* payload = settled->find("payload"); payload && payload->isObject()) {
    const api::JSONValue* operation = payload->find("operation");
    const api::JSONValue* meeting = payload->find("meeting_id");
    const api::JSONValue* response = payload->find("response");
    if (operation && operation->asString() && *operation->asString() == "rsvp" && meeting && meeting->asString() &&
        response && response->asString()) {
      std::lock_guard lock(mutex_);
      rsvps_[*meeting->asString()] = *response->asString();
    }
  }
  return encoded(api::JSONValue(Object{{"proposal", std::move(*settled)}}));
}

// Confirms one of the fixed proposals. One that carries a text becomes a pending outbox message;
// the others are just returned.
std::optional<std::string> DemoClient::confirmProposalRoute(const Captures& c, const APIRequest& request) {
  for (const api::AssistantProposal& proposal : data_.proposals()) {
    if (proposal.id != c[0]) continue;
    auto text = proposal.payload.find("text");
    if (text != proposal.payload.end() && text->second.isString()) {
      const bool noHold = request.queryValue("hold") == std::optional<std::string>("false");
      const std::int64_t hold = noHold ? 0 : static_cast<std::int64_t>(std::llround(holdSeconds_ * 1000.0));
      const std::int64_t now = nowMs();
      std::lock_guard lock(mutex_);
      // Looked up in loops_ directly because mutex_ is already held here, and loopWithId() would
      // lock it again. Without a matching loop or a chat name the message goes to "them".
      std::string recipient = "them";
      for (const api::CommitmentRow& row : loops_) {
        if (proposal.loopId && row.id == *proposal.loopId) {
          recipient = row.chatName.value_or("them");
          break;
        }
      }
      api::WhatsAppOutboxItem item;
      // The message takes the proposal's id, so the app can follow or cancel it through the outbox
      // routes with the id it already knows. Confirming again overwrites the item and starts the
      // hold anew.
      item.id = proposal.id;
      item.recipient = std::move(recipient);
      item.text = *text->second.asString();
      item.status = api::OutboxStatus::Case::pending;
      item.sendAt = now + hold;
      outbox_[item.id] = std::move(item);
    }
    api::AssistantActionResponse answer;
    answer.proposal = proposal;
    return encoded(answer);
  }
  throw notFound();
}

// Returns a copy of a proposal kept from chat or calendar work. Entries whose id is missing or not
// a string are passed over.
std::optional<api::JSONValue> DemoClient::chatProposal(const std::string& id) const {
  std::lock_guard lock(mutex_);
  for (const api::JSONValue& p : chatProposals_) {
    const api::JSONValue* key = p.find("id");
    if (key && key->asString() && *key->asString() == id) return p;
  }
  return std::nullopt;
}

// Sets the status of a kept proposal, merges values into its payload and returns a copy; nothing
// is returned if the id is not held. Callers choose what that means: a 404, or a turn for the next
// route.
std::optional<api::JSONValue> DemoClient::settleChatProposal(const std::string& id, const std::string& status,
                                                             const Object& payload) {
  const std::int64_t now = nowMs();
  std::lock_guard lock(mutex_);
  for (api::JSONValue& p : chatProposals_) {
    const api::JSONValue* key = p.find("id");
    if (!key || !key->asString() || *key->asString() != id) continue;
    Object* object = p.asObject();
    if (!object) continue;
    const api::JSONValue* current = p.find("status");
    // The status and confirmed_at are written only when the status really changes. Confirmed at
    // 1000 and again at 5000, a proposal keeps confirmed_at 1000 while updated_at moves to 5000.
    if (!current || !current->asString() || *current->asString() != status) {
      (*object)["status"] = status;
      if (status == "verified") (*object)["confirmed_at"] = now;
    }
    if (auto it = object->find("payload"); it != object->end()) {
      if (Object* stored = it->second.asObject()) {
        // Merged key by key: given names are overwritten and the rest of the payload stays.
        // Setting a scope thus keeps the operation and meeting id. A payload that is not an object
        // is left alone.
        for (const auto& [name, value] : payload) (*stored)[name] = value;
      }
    }
    (*object)["updated_at"] = now;
    return p;
  }
  return std::nullopt;
}

// Adds a proposal at the end after dropping one with the same id, so preparing the same thing
// again does not list it twice. The caller must hold mutex_.
void DemoClient::keepChatProposalLocked(api::JSONValue proposal) {
  const auto keyOf = [](const api::JSONValue& value) -> std::optional<api::JSONValue> {
    if (const api::JSONValue* key = value.find("id")) return *key;
    return std::nullopt;
  };
  const std::optional<api::JSONValue> key = keyOf(proposal);
  // Two entries without an id compare equal here, so a new one without an id replaces an older one
  // of that kind.
  std::erase_if(chatProposals_, [&](const api::JSONValue& held) { return keyOf(held) == key; });
  chatProposals_.push_back(std::move(proposal));
}

// Prepares a meeting proposal for a loop. An unknown loop is no error: the proposal is then titled
// "Meeting" and made with "them".
std::optional<std::string> DemoClient::meetingPrepareRoute(const Captures& c, const APIRequest&) {
  const std::optional<api::CommitmentRow> row = loopWithId(c[0]);
  const auto slots = data_.slots().slots;
  // The first free slot is suggested; with no slots the sample time stands in, which also avoids
  // reading the front of an empty list.
  const Instant start = slots.empty() ? data_.now() : instantOfMs(slots.front().start);
  api::JSONValue proposal = agreedMeeting(c[0], row ? row->title : "Meeting", row && row->chatName ? *row->chatName : "them",
                                          start, data_.now(), false, data_.currentCalendar());
  {
    std::lock_guard lock(mutex_);
    keepChatProposalLocked(proposal);
  }
  return encoded(api::JSONValue(Object{{"proposal", std::move(proposal)}}));
}

std::optional<std::string> DemoClient::chatHistoryRoute(const Captures&, const APIRequest&) {
  return encoded(chatHistory(data_.now()));
}

// Turns a change from the calendar controls into a proposal and keeps it, so the confirm, scope
// and read routes find it by its id. A missing or non-object body yields a "create" with empty
// fields.
std::optional<std::string> DemoClient::calendarPrepareRoute(const Captures&, const APIRequest& request) {
  const api::JSONValue body = decodedBody<api::JSONValue>(request).value_or(api::JSONValue(Object{}));
  const bool isObject = body.isObject();
  // Returns pointers into body, which lives to the end of the function. A body that is not an
  // object makes each lookup come back null, so the defaults below apply.
  const auto member = [&](std::string_view key) -> const api::JSONValue* { return isObject ? body.find(key) : nullptr; };
  Object payload;
  payload["operation"] = member("operation") ? *member("operation") : api::JSONValue("create");
  payload["fields"] = member("fields") ? *member("fields") : api::JSONValue(Object{});
  std::string status = "proposed";
  const api::JSONValue* operation = member("operation");
  const api::JSONValue* meeting = member("meeting_id");
  const std::string* meetingId = meeting ? meeting->asString() : nullptr;
  // An invitation answer counts only with a string meeting_id. These payload names are the ones
  // confirmChatProposalRoute reads when it records the response.
  if (operation && operation->asString() && *operation->asString() == "rsvp" && meetingId) {
    payload["meeting_id"] = *meeting;
    payload["response"] = member("response") ? *member("response") : api::JSONValue("accepted");
    // A repeating meeting needs to know whether one occurrence or more is meant. Until a scope is
    // given the proposal waits in "review"; scopeRoute then stores the scope and moves it to
    // "proposed".
    if (DemoData::isRepeating(*meetingId) && !member("scope")) {
      payload["recurrence"] = true;
      status = "review";
    }
  }
  const std::string id = "demo-cal-" + platform::crypto::randomUUID().substr(0, 8);
  const api::JSONValue* title = member("title");
  // One reading serves the created, updated and expiry times, so they agree. The expiry adds
  // 7200000 ms, which is 2 hours.
  const std::int64_t now = data_.nowMs();
  api::JSONValue proposal(Object{{"id", id},
                                 {"account_id", "owner"},
                                 {"thread_id", "calendar-controls"},
                                 {"loop_id", api::JSONValue()},
                                 {"title", title && title->asString() ? *title : api::JSONValue("Calendar change")},
                                 {"why", "Prepared from your calendar controls."},
                                 {"action", "calendar"},
                                 {"payload", std::move(payload)},
                                 {"state_hash", "hash-" + id},
                                 {"evidence", Object{}},
                                 {"status", status},
                                 {"priority", 50},
                                 {"snoozed_until", 0},
                                 {"created_at", now},
                                 {"expires_at", now + 7'200'000},
                                 {"confirmed_at", api::JSONValue()},
                                 {"outcome", api::JSONValue()},
                                 {"updated_at", now},
                                 {"muted", 0},
                                 {"waiting_for", api::JSONValue::Array{}}});
  {
    std::lock_guard lock(mutex_);
    // A copy is kept and the original is moved into the answer, so this has to come before the
    // return. The id is freshly made, so nothing is replaced here.
    chatProposals_.push_back(proposal);
  }
  return encoded(api::JSONValue(Object{{"proposal", std::move(proposal)}}));
}

std::optional<std::string> DemoClient::readProposalRoute(const Captures& c, const APIRequest&) {
  // Kept proposals are tried before the fixed ones and carry their latest status; the fixed ones
  // are returned as the sample data has them.
  if (auto held = chatProposal(c[0])) return encoded(api::JSONValue(Object{{"proposal", std::move(*held)}}));
  for (const api::AssistantProposal& proposal : data_.proposals()) {
    if (proposal.id == c[0]) {
      api::AssistantActionResponse answer;
      answer.proposal = proposal;
      return encoded(answer);
    }
  }
  throw notFound();
}

std::optional<std::string> DemoClient::scopeRoute(const Captures& c, const APIRequest& request) {
  const auto body = decodedBody<std::map<std::string, std::string>>(request);
  // The narrower choice is the default: without a scope in the body, just the one occurrence is
  // meant.
  std::string scope = "occurrence";
  if (body) {
    if (auto it = body->find("scope"); it != body->end()) scope = it->second;
  }
  // Going back to "proposed" ends the review that calendarPrepareRoute set for a repeating
  // meeting. Fixed proposals are not held in chatProposals_ and give 404.
  auto settled = settleChatProposal(c[0], "proposed", Object{{"scope", api::JSONValue(scope)}});
  if (!settled) throw notFound();
  return encoded(api::JSONValue(Object{{"proposal", std::move(*settled)}}));
}

std::optional<std::string> DemoClient::checkResultRoute(const Captures& c, const APIRequest&) {
  // Uses the same settling step as a confirmation, so a proposal already verified keeps its first
  // confirmed_at.
  auto settled = settleChatProposal(c[0], "verified", {});
  if (!settled) throw notFound();
  return encoded(api::JSONValue(Object{{"proposal", std::move(*settled)}}));
}

std::optional<std::string> DemoClient::requestEmailRoute(const Captures& c, const APIRequest&) {
  auto settled = settleChatProposal(c[0], "review", {});
  if (!settled) throw notFound();
  return encoded(api::JSONValue(Object{{"proposal", std::move(*settled)}}));
}

std::optional<std::string> DemoClient::learnedRulesRoute(const Captures&, const APIRequest&) {
  api::LearnedRulesResponse answer;
  {
    std::lock_guard lock(mutex_);
    answer.rules = learnedRules_;
  }
  return encoded(answer);
}

std::optional<std::string> DemoClient::deleteLearnedRuleRoute(const Captures& c, const APIRequest&) {
  {
    std::lock_guard lock(mutex_);
    // An id that is not there removes nothing and still gets an ok, so a repeated delete does not
    // fail.
    std::erase_if(learnedRules_, [&](const api::LearnedRule& rule) { return rule.id == c[0]; });
  }
  return encoded(api::JSONValue(Object{{"id", api::JSONValue(c[0])}, {"ok", true}}));
}

std::optional<std::string> DemoClient::lastReadRoute(const Captures&, const APIRequest&) {
  // Five minutes before the sample time, whatever the running clock says.
  return encoded(api::LastReadResponse{.lastReadAt = vorn::epochMilliseconds(data_.now() - 300s)});
}

std::optional<std::string> DemoClient::releaseRecheckRoute(const Captures&, const APIRequest&) {
  api::TidiedResponse answer;
  answer.count = 0;
  answer.visible = false;
  return encoded(answer);
}

std::optional<std::string> DemoClient::chatNewRoute(const Captures&, const APIRequest&) {
  return encoded(api::ChatNewResponse{.currentFrom = nowMs()});
}

// ---- Conversation routes

namespace {

std::string textValue(const std::optional<std::map<std::string, std::string>>& body, const std::string& key,
                      std::string fallback = "") {
  // The fallback covers an undecodable body and a missing key. A key that is present with an empty
  // text is returned as that empty text.
  if (!body) return fallback;
  auto it = body->find(key);
  return it == body->end() ? fallback : it->second;
}

// The first six characters of a new random UUID.
std::string shortId() { return platform::crypto::randomUUID().substr(0, 6); }

}  // namespace

std::optional<std::string> DemoClient::chatUndoRoute(const Captures&, const APIRequest& request) {
  const std::string token = textValue(decodedBody<std::map<std::string, std::string>>(request), "token");
  bool spent = false;
  {
    std::lock_guard lock(mutex_);
    // Looking up and removing are one step under the lock, so of two undo requests with the same
    // token one succeeds and the other gets 409. The tokens come from remember().
    spent = undoTokens_.erase(token) > 0;
  }
  if (!spent) throw VornClientError::http(409, "too late to undo that");
  return acknowledgement();
}

std::optional<std::string> DemoClient::discardDraftRoute(const Captures& c, const APIRequest&) {
  std::lock_guard lock(mutex_);
  auto it = outbox_.find(c[0]);
  if (it == outbox_.end()) throw notFound();
  const std::string_view status = it->second.status.rawValue();
  // Only drafts and cancelled messages can go. A pending one must first be cancelled through
  // outboxCancelRoute, which checks that its send time has not come.
  if (status != "draft" && status != "cancelled") {
    throw VornClientError::http(409, "A confirmed WhatsApp message cannot be discarded.");
  }
  // Comes after the last use of status, which may be a view into the item being erased.
  outbox_.erase(it);
  // Success has an empty body. It still counts as an answer for respond(), unlike an empty
  // optional.
  return std::string();
}

std::optional<std::string> DemoClient::reminderPreviewRoute(const Captures&, const APIRequest& request) {
  const std::string text = textValue(decodedBody<std::map<std::string, std::string>>(request), "text");
  // Stores nothing. A text without a time gets the default time here, whereas the edit action of
  // reminderWriteRoute refuses it.
  return encoded(previewReminder(text, data_.now(), data_.currentCalendar(), data_.uses24Hour()));
}

std::optional<std::string> DemoClient::createReminderRoute(const Captures&, const APIRequest& request) {
  const auto body = decodedBody<api::JSONValue>(request);
  std::string title = "Reminder";
  // One hour after the sample time, used when the body gives no usable fire_at.
  std::int64_t fireAt = data_.nowMs() + 3'600'000;
  if (body && body->isObject()) {
    if (const api::JSONValue* what = body->find("what"); what && what->isString()) title = *what->asString();
    // A number beyond the 64-bit millisecond range keeps the default.
    if (const api::JSONValue* at = body->find("fire_at"); at && at->isNumber()) {
      const double value = std::trunc(*at->asNumber());
      // Converting a double outside the 64-bit range is undefined in C++, so the value is checked
      // first; the limits lie just inside the real ones of about 9.22e18. 1700000000000.9 becomes
      // 1700000000000, while 1e19 keeps the default.
      if (std::isfinite(value) && value >= -9.2e18 && value <= 9.2e18) fireAt = static_cast<std::int64_t>(value);
    }
  }
  SampleReminder spec;
  spec.id = "rem-desk-" + shortId();
  spec.title = title;
  spec.kind = "note";
  spec.state = "scheduled";
  api::ReminderItem reminder = data_.reminder(spec);
  // Set on the finished item because the fire time is known here in milliseconds.
  // replaceReminder() then picks the group from it.
  reminder.fireAt = fireAt;
  reminder.origin = api::ReminderOrigin("desk");
  replaceReminder(reminder);
  return encoded(reminder);
}

// Adds a loop typed in by hand. Most fields are fixed; the title comes from the body and falls
// back to "Something to do".
std::optional<std::string> DemoClient::createLoopRoute(const Captures&, const APIRequest& request) {
  api::CommitmentRow row;
  row.id = "loop-manual-" + shortId();
  row.title = textValue(decodedBody<std::map<std::string, std::string>>(request), "title", "Something to do");
  const SamplePerson* you = DemoData::personNamed("You");
  // The conversation with oneself is used as the thread when the roster has such an entry;
  // otherwise a thread id is derived from the new loop's id, so it stays distinct.
  row.threadId = you ? std::string(you->userId) : "thread-" + row.id + "@g.us";
  row.chatName = "You";
  row.beneficiary = "owner";
  row.owner = api::LoopOwner::Case::you;
  row.intent = "commitment";
  row.source = "whatsapp";
  row.status = "open";
  row.lifecycleState = "open";
  row.closeCondition = "explicit_or_receipt";
  row.evidenceIntegrity = "verified";
  row.confidence = 0.92;
  row.priority = 1;
  row.importance = api::Importance::Case::normal;
  api::LoopAction done;
  done.kind = api::LoopAction::Kind::Case::done;
  done.label = "Done";
  row.allowedActions = {done};
  row.timing.ageDays = 0;
  row.timing.state = "current";
  row.basisTs = row.createdAt = row.updatedAt = data_.nowMs();
  row.whatClosesIt = "";
  row.whyNowText = "";
  {
    std::lock_guard lock(mutex_);
    // Put at the front, so it comes first in its section, since overview() keeps the order of
    // loops_.
    loops_.insert(loops_.begin(), row);
  }
  // Published after the lock is released, as publish() takes it, and after the row is stored, so a
  // subscriber that reloads on the event finds it.
  publish("loop", "created", Object{{"id", api::JSONValue(row.id)}});
  return encoded(client::narrowToLoopRow(row));
}

std::optional<std::string> DemoClient::searchRoute(const Captures&, const APIRequest& request) {
  std::vector<api::CommitmentRow> rows;
  {
    std::lock_guard lock(mutex_);
    rows = loops_;
  }
  // Searches a copy of the current loops, so closed, snoozed and newly created ones appear in
  // their present state. A missing q counts as an empty query.
  return encoded(chatSearch(request.queryValue("q").value_or(""), data_, rows));
}

std::optional<std::string> DemoClient::availabilityRoute(const Captures&, const APIRequest&) {
  return encoded(availability(data_.now(), data_.currentCalendar()));
}

std::optional<std::string> DemoClient::evidenceRoute(const Captures& c, const APIRequest&) {
  return encoded(evidence(c[0], data_.now()));
}

std::optional<std::string> DemoClient::readNoteRoute(const Captures&, const APIRequest&) {
  api::AssistantNoteResponse answer;
  {
    std::lock_guard lock(mutex_);
    answer.text = note_;
  }
  answer.updatedAt = data_.nowMs();
  return encoded(answer);
}

std::optional<std::string> DemoClient::writeNoteRoute(const Captures&, const APIRequest& request) {
  api::AssistantNoteResponse answer;
  // A body without a text gives an empty note, which then replaces the stored one.
  answer.text = textValue(decodedBody<std::map<std::string, std::string>>(request), "text");
  {
    std::lock_guard lock(mutex_);
    note_ = answer.text;
  }
  answer.updatedAt = data_.nowMs();
  return encoded(answer);
}

// ---- Accounts

std::optional<std::string> DemoClient::numbersRoute(const Captures&, const APIRequest&) {
  api::WhatsAppAccountsResponse answer;
  {
    std::lock_guard lock(mutex_);
    answer.accounts = accounts_.numbers;
  }
  answer.max = 2;
  return encoded(answer);
}

std::optional<std::string> DemoClient::addNumberRoute(const Captures&, const APIRequest&) {
  api::WhatsAppAccountCreated answer;
  {
    std::lock_guard lock(mutex_);
    answer.id = accounts_.addNumber();
  }
  return encoded(answer);
}

std::optional<std::string> DemoClient::renameNumberRoute(const Captures& c, const APIRequest& request) {
  auto body = decodedBody<api::AccountLabelBody>(request);
  std::optional<api::WhatsAppAccount> changed;
  {
    std::lock_guard lock(mutex_);
    // An undecodable body is passed on as an empty label. The account lookup happens inside
    // rename(), and no result means 404.
    changed = accounts_.rename(c[0], body ? body->label : std::string());
  }
  if (!changed) throw notFound();
  return encoded(*changed);
}

std::optional<std::string> DemoClient::removeNumberRoute(const Captures& c, const APIRequest&) {
  {
    std::lock_guard lock(mutex_);
    accounts_.removeNumber(c[0]);
  }
  // Acknowledged without looking at whether an account was removed.
  return acknowledgement();
}

std::optional<std::string> DemoClient::googleRoute(const Captures&, const APIRequest&) {
  api::CalendarAccountsResponse answer;
  {
    std::lock_guard lock(mutex_);
    answer.accounts = accounts_.google;
    answer.defaultTarget = accounts_.defaultTarget;
    answer.multi = accounts_.multi;
  }
  return encoded(answer);
}

std::optional<std::string> DemoClient::calendarReadRoute(const Captures& c, const APIRequest& request) {
  auto body = decodedBody<api::CalendarReadBody>(request);
  std::optional<api::CalendarItem> changed;
  {
    std::lock_guard lock(mutex_);
    // A missing body counts as switching reading on for that calendar.
    changed = accounts_.setRead(body ? body->read : true, c[0], c[1]);
  }
  if (!changed) throw notFound();
  return encoded(*changed);
}

std::optional<std::string> DemoClient::calendarDefaultRoute(const Captures&, const APIRequest& request) {
  auto body = decodedBody<api::CalendarDefaultBody>(request);
  // There is no sensible default target, so a missing body is refused here, unlike in the routes
  // above.
  if (!body) throw notFound();
  std::optional<api::CalendarTarget> target;
  {
    std::lock_guard lock(mutex_);
    target = accounts_.makeDefault(body->accountId, body->calendarId);
  }
  if (!target) throw notFound();
  return encoded(*target);
}

std::optional<std::string> DemoClient::removeGoogleRoute(const Captures& c, const APIRequest&) {
  {
    std::lock_guard lock(mutex_);
    accounts_.removeGoogle(c[0]);
  }
  return acknowledgement();
}

std::shared_ptr<DemoClient> makeSampleClient(VornClock& clock, Executor& executor,
                                             std::shared_ptr<const design::CalendarSource> calendar,
                                             std::shared_ptr<const platform::ClockFormatDefaults> clockFormat) {
  // Taken in its own statement before calendar is moved below. Inside the call the order of the
  // arguments is not fixed, and the pointer might already be empty when it is used.
  design::Calendar current = calendar->currentCalendar();
  // The sample time is set from the clock once, here. Confirmed messages are held for 3.0 seconds,
  // the window in which they can still be cancelled.
  return DemoClient::make(DemoData(clock.wallNow(), std::move(current), std::move(calendar), std::move(clockFormat)),
                          3.0, DemoAccounts::one(), clock, executor);
}

}  // namespace vorn::demo
