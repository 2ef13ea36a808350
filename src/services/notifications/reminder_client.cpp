/*
 * Binds the reminder operations to the local service and the notification centre. Each record is
 * filled with small lambdas that start a coroutine and hand it what it needs. A step supplies its
 * own path word and body, and the reply's status is reduced to ok, gone or retry. Centre entries
 * that do not parse as reminder notes are left out of the lists.
 */
#include "services/notifications/reminder_client.h"

namespace vorn::services::notifications {

std::string_view ReminderStep::word() const {
  switch (kind) {
    case Kind::shown: return "shown";
    case Kind::later: return "later";
    case Kind::done: return "done";
    case Kind::arrived: return "arrived";
  }
  return "done";
}

std::vector<std::pair<std::string, std::string>> ReminderStep::body() const {
  if (kind == Kind::shown) return {{"via", std::string(viaName(via))}};
  if (kind == Kind::later) return {{"preset", preset}};
  return {};
}

ReminderSendResult sendResultFor(int status) {
  if (status >= 200 && status <= 299) return ReminderSendResult::ok;
  // Must come before the 4xx test, which would turn a timeout (408) or too many requests (429)
  // into gone. So 404 is gone, while 429 and 503 are retried.
  if (status == 408 || status == 429) return ReminderSendResult::retry;
  if (status >= 400 && status <= 499) return ReminderSendResult::gone;
  return ReminderSendResult::retry;
}

namespace {
// Coroutines of their own, so each call holds its own copy of what it needs.
Task<std::optional<ReminderFeed>> fetchFeed(LocalService service) {
  ServiceReply reply = co_await service.get("/notifications/reminders", ReminderClient::timeout, ReminderClient::feedCap);
  if (!reply.ok() || reply.status != 200) co_return std::nullopt;
  co_return ReminderFeed::decode(reply.body);
}

Task<ReminderSendResult> sendStep(LocalService service, std::string id, ReminderStep step) {
  auto encoded = pathSafe(id);
  // An id that cannot be encoded gives retry without any request being sent.
  if (!encoded) co_return ReminderSendResult::retry;
  // With the encoded id r1, a later step goes to "/reminders/r1/later".
  std::string path = "/reminders/" + *encoded + "/" + std::string(step.word());
  // The answer's body is not read.
  ServiceReply reply = co_await service.post(std::move(path), step.body(), ReminderClient::timeout);
  // Tested ahead of the general failure check so that a reply with too large a body is still
  // judged by its status: a 200 counts as ok, and the step is not reported again for the sake of
  // an unread body.
  if (reply.failure == ServiceReply::Failure::oversized) co_return sendResultFor(reply.status);
  if (!reply.ok()) co_return ReminderSendResult::retry;
  co_return sendResultFor(reply.status);
}

std::vector<ReminderNote> notesOf(const std::vector<platform::NotificationEntry>& entries) {
  std::vector<ReminderNote> notes;
  for (const auto& entry : entries)
    if (auto note = ReminderNote::parse(entry.request)) notes.push_back(std::move(*note));
  return notes;
}

Task<std::optional<std::string>> addNote(platform::NotificationCenter* center, ReminderNote note) {
  auto error = co_await center->add(note.request());
  co_return error;
}
Task<std::vector<ReminderNote>> deliveredNotes(platform::NotificationCenter* center) {
  auto entries = co_await center->delivered();
  co_return notesOf(entries);
}
Task<std::vector<ReminderNote>> pendingNotes(platform::NotificationCenter* center) {
  auto entries = co_await center->pending();
  co_return notesOf(entries);
}
Task<void> removeNotes(platform::NotificationCenter* center, std::vector<std::string> delivered,
                       std::vector<std::string> pending) {
  // Empty lists skip the call to the centre; delivered notes are removed before pending ones.
  if (!delivered.empty()) co_await center->removeDelivered(std::move(delivered));
  if (!pending.empty()) co_await center->removePending(std::move(pending));
}
}  // namespace

ReminderClient ReminderClient::live(LocalService service) {
  ReminderClient client;
  // A plain lambda that returns the coroutine's task. Were the lambda itself a coroutine, its
  // captures would stay in the closure and dangle if the client were destroyed during a call.
  client.fetch = [service] { return fetchFeed(service); };
  client.send = [service](std::string id, ReminderStep step) { return sendStep(service, std::move(id), std::move(step)); };
  return client;
}

ReminderCenter ReminderCenter::live(platform::NotificationCenter& centre) {
  ReminderCenter c;
  platform::NotificationCenter* center = &centre;
  c.add = [center](ReminderNote note) { return addNote(center, std::move(note)); };
  c.delivered = [center] { return deliveredNotes(center); };
  c.pending = [center] { return pendingNotes(center); };
  c.remove = [center](std::vector<std::string> d, std::vector<std::string> p) {
    return removeNotes(center, std::move(d), std::move(p));
  };
  // Hands the request to the centre as it is, without going through ReminderNote.
  c.notice = [center](platform::NotificationRequest request) { return center->add(std::move(request)); };
  return c;
}

}  // namespace vorn::services::notifications
