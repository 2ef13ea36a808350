#include "services/notifications/reminder_policy.h"

#include <algorithm>
#include <map>

#include "services/notifications/notification_categories.h"

namespace vorn::services::notifications {

bool ReminderPolicy::validID(std::string_view id) {
  if (id.empty() || id.size() > 128 || id == "summary" || id.starts_with("backstop-")) return false;
  return std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == ':';
  });
}

std::pair<std::string, std::string> ReminderPolicy::summaryCopy(long long count) {
  if (count == 1) return {"More reminders", "One more reminder is due."};
  return {"More reminders", std::to_string(count) + " more reminders are due."};
}

std::vector<std::string> ReminderPolicy::summaryIDs(const std::vector<std::string>& previous,
                                                    const std::optional<std::set<std::string>>& live,
                                                    const std::vector<std::string>& fresh) {
  std::vector<std::string> result;
  std::set<std::string> seen;
  const std::set<std::string> freshSet(fresh.begin(), fresh.end());
  auto consider = [&](const std::string& id) {
    if (seen.count(id)) return;
    if (!live || live->count(id) || freshSet.count(id)) {
      seen.insert(id);
      result.push_back(id);
    }
  };
  for (const auto& id : previous) consider(id);
  for (const auto& id : fresh) consider(id);
  return result;
}

std::vector<std::string> ReminderPolicy::withdrawals(const std::vector<ReminderNote>& delivered,
                                                     const std::optional<std::set<std::string>>& live,
                                                     const std::set<std::string>& bannered, bool keepSummary) {
  std::vector<std::string> out;
  for (const auto& note : delivered) {
    switch (note.role) {
      case ReminderNote::Role::banner:
        if (!note.ids.empty() && live && !live->count(note.ids.front())) out.push_back(note.identifier());
        break;
      case ReminderNote::Role::backstop:
        if (note.ids.empty()) break;
        if (bannered.count(note.ids.front()) || (live && !live->count(note.ids.front())))
          out.push_back(note.identifier());
        break;
      case ReminderNote::Role::summary:
        if (keepSummary || !live) break;
        if (std::none_of(note.ids.begin(), note.ids.end(), [&](const std::string& id) { return live->count(id) > 0; }))
          out.push_back(note.identifier());
        break;
    }
  }
  return out;
}

ReminderPolicy::BackstopChange ReminderPolicy::reconcileBackstops(const std::vector<ReminderFeed::Upcoming>& upcoming,
                                                                  const std::vector<ReminderNote>& pending, bool enabled,
                                                                  const std::set<std::string>& pausedKinds, bool sound,
                                                                  std::chrono::system_clock::time_point now) {
  BackstopChange change;
  std::vector<ReminderNote> wanted;
  std::map<std::string, std::size_t> wantedById;
  if (enabled) {
    std::vector<ReminderFeed::Upcoming> sorted = upcoming;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
      return a.fireAt != b.fireAt ? a.fireAt < b.fireAt : a.id < b.id;
    });
    const double nowMs =
        std::chrono::duration<double>(now.time_since_epoch()).count() * 1000.0;
    for (const auto& entry : sorted) {
      if (wanted.size() >= maxBackstops) break;
      if (!validID(entry.id) || wantedById.count(entry.id)) continue;
      const std::string kind = entry.kind.value_or("");
      if (pausedKinds.count(kind)) continue;
      if (static_cast<double>(entry.fireAt) + 180000.0 <= nowMs) continue;
      ReminderNote note;
      note.role = ReminderNote::Role::backstop;
      note.ids = {entry.id};
      note.kind = kind;
      note.title = "A reminder from Vorn";
      note.body = "Open Vorn to see it.";
      note.sound = sound;
      note.fireAt = entry.fireAt;
      const double atSeconds = static_cast<double>(entry.fireAt) / 1000.0 + 180.0;
      note.at = std::chrono::system_clock::time_point(
          std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(atSeconds)));
      wantedById[entry.id] = wanted.size();
      wanted.push_back(std::move(note));
    }
  }
  std::map<std::string, const ReminderNote*> kept;
  for (const auto& note : pending) {
    if (note.role != ReminderNote::Role::backstop || note.ids.empty()) continue;
    const std::string& id = note.ids.front();
    if (wantedById.count(id) && !kept.count(id)) {
      kept[id] = &note;
    } else {
      change.remove.push_back(note.identifier());
    }
  }
  for (auto& note : wanted) {
    auto it = kept.find(note.ids.front());
    if (it != kept.end() && it->second->fireAt == note.fireAt && it->second->sound == note.sound) continue;
    change.add.push_back(std::move(note));
  }
  return change;
}

std::optional<ReminderRoute> ReminderPolicy::route(std::string_view identifier, std::string_view category,
                                                   std::string_view action,
                                                   const platform::NotificationUserInfo& userInfo) {
  auto note = ReminderNote::parse(identifier, userInfo);
  if (!note) return std::nullopt;
  const bool click = action == platform::notificationDefaultAction;
  auto id = note->id();
  if (note->role == ReminderNote::Role::summary || !id) {
    if (click) return ReminderRoute{ReminderRoute::Kind::reminders, {}, {}};
    return std::nullopt;
  }
  if (click) return ReminderRoute{ReminderRoute::Kind::open, *id, {}};
  if (note->role == ReminderNote::Role::backstop) return std::nullopt;
  const bool reminderCategory = category == categories::reminder;
  const bool checkBack = category == categories::reminderCheck || category.starts_with(categories::checkBackPrefix);
  auto act = [&](ReminderAction a) { return ReminderRoute{ReminderRoute::Kind::act, *id, std::move(a)}; };
  if (action == actions::done && reminderCategory) return act({ReminderAction::Kind::done, {}});
  if (action == actions::hour && reminderCategory)
    return act({ReminderAction::Kind::later, std::string(presetInAnHour)});
  if (action == actions::tomorrow && (reminderCategory || checkBack))
    return act({ReminderAction::Kind::later, std::string(presetTomorrow)});
  if (action == actions::arrived && checkBack) return act({ReminderAction::Kind::arrived, {}});
  if (action == actions::message && checkBack) return ReminderRoute{ReminderRoute::Kind::message, *id, {}};
  return std::nullopt;
}

}  // namespace vorn::services::notifications
