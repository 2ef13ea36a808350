/*
 * Turns a reminder notification into the platform's request and reads one back. Going out,
 * request() gathers identifier(), thread() and userInfo(); coming back, parse() takes the role
 * from the identifier and the rest from the user info, so the two directions must agree on
 * prefixes and keys. Title and body are not in the user info and stay empty in a parsed note.
 */
#include "services/notifications/reminder_note.h"

#include "services/notifications/notification_categories.h"
#include "services/notifications/reminder_policy.h"

namespace vorn::services::notifications {

namespace {
// The pointer refers into info and lives only as long as it does. A missing key and a value of
// another type both give null.
const std::string* textIn(const platform::NotificationUserInfo& info, std::string_view key) {
  auto it = info.find(std::string(key));
  return it == info.end() ? nullptr : std::get_if<std::string>(&it->second);
}
}  // namespace

// parse() never reads this word back; it tells the role from the identifier alone.
std::string_view roleName(ReminderNote::Role role) {
  switch (role) {
    case ReminderNote::Role::banner: return "banner";
    case ReminderNote::Role::backstop: return "backstop";
    case ReminderNote::Role::summary: return "summary";
  }
  return "banner";
}

// A summary gives none even when it lists ids, so callers that act on a single reminder pass it
// by.
std::optional<std::string> ReminderNote::id() const {
  if (role == Role::summary || ids.empty()) return std::nullopt;
  return ids.front();
}

// Before :: the compiler looks up only namespaces and types, so ids::reminderPrefix is the
// constant although ids alone is the member.
std::string ReminderNote::identifier() const {
  const std::string first = ids.empty() ? std::string() : ids.front();
  switch (role) {
    case Role::banner: return std::string(ids::reminderPrefix) + first;
    case Role::backstop: return std::string(ids::backstopPrefix) + first;
    case Role::summary: return std::string(ids::reminderSummary);
  }
  return {};
}

std::string ReminderNote::thread() const {
  if (role == Role::summary) return std::string(ids::summaryThread);
  return reminderThread(kind);
}

platform::NotificationUserInfo ReminderNote::userInfo() const {
  platform::NotificationUserInfo info;
  info[std::string(keys::role)] = std::string(roleName(role));
  info[std::string(keys::reminderKind)] = kind;
  // A summary stores its whole list under reminderIds, the other roles one string under
  // reminderId; parse() expects the same split.
  if (role == Role::summary) {
    info[std::string(keys::reminderIds)] = ids;
  } else if (!ids.empty()) {
    info[std::string(keys::reminderId)] = ids.front();
  }
  if (fireAt) info[std::string(keys::fireAt)] = *fireAt;
  if (messageName) info[std::string(keys::messageName)] = *messageName;
  return info;
}

platform::NotificationRequest ReminderNote::request() const {
  platform::NotificationRequest r;
  r.identifier = identifier();
  r.title = title;
  r.body = body;
  r.sound = sound;
  r.interruption = platform::NotificationInterruption::active;
  r.category = category;
  r.thread = thread();
  r.userInfo = userInfo();
  // The centre schedules by calendar second: the instant's whole second.
  if (role == Role::backstop && at)
    r.at = std::chrono::floor<std::chrono::seconds>(*at);
  return r;
}

std::optional<ReminderNote> ReminderNote::parse(std::string_view identifier,
                                                const platform::NotificationUserInfo& userInfo) {
  // Applies to all three roles, so the summary identifier and the backstop prefix must begin with
  // reminderPrefix too.
  if (!identifier.starts_with(ids::reminderPrefix)) return std::nullopt;
  ReminderNote note;
  if (const std::string* kind = textIn(userInfo, keys::reminderKind)) note.kind = *kind;
  if (identifier == ids::reminderSummary) {
    note.role = Role::summary;
    auto it = userInfo.find(std::string(keys::reminderIds));
    // Bad ids are dropped one by one, and a summary left with none is still a summary, whereas a
    // banner or backstop with a bad id is rejected.
    if (it != userInfo.end())
      if (const auto* list = std::get_if<std::vector<std::string>>(&it->second))
        for (const auto& id : *list)
          if (ReminderPolicy::validID(id)) note.ids.push_back(id);
    return note;
  }
  const std::string* id = textIn(userInfo, keys::reminderId);
  if (!id || !ReminderPolicy::validID(*id)) return std::nullopt;
  if (auto it = userInfo.find(std::string(keys::fireAt)); it != userInfo.end())
    if (const auto* number = std::get_if<std::int64_t>(&it->second)) note.fireAt = *number;
  note.ids = {*id};
  // The identifier must be exactly prefix plus stored id, so user info that belongs to another
  // reminder does not parse.
  if (identifier == std::string(ids::reminderPrefix) + *id) {
    note.role = Role::banner;
    if (const std::string* name = textIn(userInfo, keys::messageName)) note.messageName = *name;
    return note;
  }
  if (identifier == std::string(ids::backstopPrefix) + *id) {
    note.role = Role::backstop;
    return note;
  }
  return std::nullopt;
}

std::optional<ReminderNote> ReminderNote::parse(const platform::NotificationRequest& request) {
  auto note = parse(request.identifier, request.userInfo);
  if (!note) return std::nullopt;
  note->category = request.category;
  note->sound = request.sound;
  // The request holds whole seconds, so a fraction in the original at does not come back.
  if (request.at) note->at = std::chrono::system_clock::time_point(*request.at);
  return note;
}

}  // namespace vorn::services::notifications
