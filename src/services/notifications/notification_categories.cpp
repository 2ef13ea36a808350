/*
 * Builds the categories that give notifications their buttons and registers them as one complete
 * set through apply_. A button that names a person needs a category of its own, so the registry
 * keeps the names in use in names_ and derives each identifier from the name. registerAtStart()
 * collects the names of notifications already delivered, and checkBackCategory() adds a new name
 * and applies the set again before it returns the identifier. registered_ records that a set has
 * been handed over.
 */
#include "services/notifications/notification_categories.h"

#include <algorithm>

#include "platform/net/crypto.h"
#include "text/text.h"

namespace vorn::services::notifications {

namespace {

using platform::NotificationAction;
using platform::NotificationActionOption;
using platform::NotificationCategory;

constexpr const char* reminderPlaceholder = "A reminder from Vorn";
constexpr const char* bookingPlaceholder = "A meeting Vorn booked";

// Length in bytes of the line break at the front of text, 0 when there is none:
// LF, VT, FF, CR (CR LF counts as one), NEL, LINE SEPARATOR, PARAGRAPH SEPARATOR.
std::size_t lineBreakAt(std::string_view text) {
  if (text.empty()) return 0;
  const auto c = static_cast<unsigned char>(text[0]);
  // CR LF is measured as two bytes so that the pair is consumed as one break.
  if (c == '\r') return text.size() > 1 && text[1] == '\n' ? 2 : 1;
  if (c >= 0x0A && c <= 0x0C) return 1;
  if (text.substr(0, 2) == "\xC2\x85") return 2;
  if (text.substr(0, 3) == "\xE2\x80\xA8" || text.substr(0, 3) == "\xE2\x80\xA9") return 3;
  return 0;
}

std::string std_string(std::string_view v) { return std::string(v); }

}  // namespace

// An empty kind shares the thread of "note": both give "vorn-reminder.note".
std::string reminderThread(std::string_view kind) {
  return "vorn-reminder." + (kind.empty() ? std::string("note") : std::string(kind));
}

NotificationCategory VornNotificationCategory::reminderCategory() {
  return {std_string(categories::reminder),
          {{std_string(actions::done), "Done"},
           {std_string(actions::hour), "In an hour"},
           {std_string(actions::tomorrow), "Tomorrow"}},
          reminderPlaceholder};
}

// The first 6 bytes of the hash give 12 hex digits, so the same name yields the same identifier in
// every run. Pass a name that displayName() has cleaned; otherwise two spellings that look alike
// would get different categories.
std::string VornNotificationCategory::checkBack(std::string_view displayName) {
  const auto digest = platform::crypto::sha256(displayName);
  return std_string(categories::checkBackPrefix) +
         platform::crypto::hexEncode(std::span<const std::uint8_t>(digest.data(), 6));
}

// Without a name there is nobody to message, so that button is missing and one fixed identifier is
// enough. With a name the button title contains it, hence a category for each name.
NotificationCategory VornNotificationCategory::checkBackCategory(const std::optional<std::string>& name) {
  if (!name)
    return {std_string(categories::reminderCheck),
            {{std_string(actions::arrived), "It came"}, {std_string(actions::tomorrow), "Tomorrow"}},
            reminderPlaceholder};
  return {checkBack(*name),
          {{std_string(actions::arrived), "It came"},
           {std_string(actions::message), "Message " + *name, NotificationActionOption::foreground},
           {std_string(actions::tomorrow), "Tomorrow"}},
          reminderPlaceholder};
}

// Both functions must be set, as they are called without a check for empty.
NotificationCategoryRegistry::NotificationCategoryRegistry(Apply apply, DeliveredNames deliveredNames)
    : apply_(std::move(apply)), deliveredNames_(std::move(deliveredNames)) {}

// Turns a raw name into one line fit for a button, or none when nothing visible is left. The UTF-8
// repair comes first because the scan below compares byte sequences.
std::optional<std::string> NotificationCategoryRegistry::displayName(const std::optional<std::string>& name) {
  if (!name) return std::nullopt;
  const std::string repaired = text::sanitizeUTF8(*name);
  std::string joined;
  std::string_view rest = repaired;
  bool inBreak = false;
  while (!rest.empty()) {
    if (std::size_t n = lineBreakAt(rest)) {
      // A run of breaks gives one space: "Ann", CR LF, LF, "Lee" becomes "Ann Lee". A break at
      // either end leaves a space that the trim removes.
      if (!inBreak) joined += ' ';
      inBreak = true;
      rest.remove_prefix(n);
      continue;
    }
    inBreak = false;
    // Copying byte by byte keeps longer characters whole, since a break sequence starts with a
    // byte that cannot occur inside another character in valid UTF-8.
    joined += rest.front();
    rest.remove_prefix(1);
  }
  std::string trimmed(text::trimWhitespace(joined));
  if (trimmed.empty()) return std::nullopt;
  // Cuts to one character below the limit to leave room for the ellipsis.
  if (text::graphemeCount(trimmed) > maxDisplayName) trimmed = text::graphemePrefix(trimmed, maxDisplayName - 1) + "\u2026";
  return trimmed;
}

// Newest names sit at the end, and a repeated name moves there instead of appearing twice. Past
// maxNames the oldest are dropped and will be missing from the next set handed to apply_.
void NotificationCategoryRegistry::remember(const std::vector<std::string>& names) {
  for (const auto& name : names) {
    auto display = displayName(name);
    if (!display) continue;
    names_.erase(std::remove(names_.begin(), names_.end(), *display), names_.end());
    names_.push_back(std::move(*display));
  }
  if (names_.size() > maxNames) names_.erase(names_.begin(), names_.end() - maxNames);
}

std::vector<NotificationCategory> NotificationCategoryRegistry::categories(const std::vector<std::string>& messageNames) {
  std::vector<NotificationCategory> set{
      {std_string(categories::ready), {{std_string(actions::readyOpen), "Open Vorn", NotificationActionOption::foreground}}, {}},
      VornNotificationCategory::reminderCategory(),
      VornNotificationCategory::checkBackCategory(std::nullopt),
      {std_string(categories::booking),
       {{std_string(actions::bookingUndo), "Undo", NotificationActionOption::authenticationRequired}},
       bookingPlaceholder},
      {std_string(categories::bookingNote), {}, bookingPlaceholder},
  };
  // The fixed categories are already in the set, so a name whose identifier is taken adds nothing
  // and the earlier entry stays.
  for (const auto& name : messageNames) {
    auto category = VornNotificationCategory::checkBackCategory(name);
    // A set: one category per identifier.
    if (std::none_of(set.begin(), set.end(), [&](const auto& c) { return c.identifier == category.identifier; }))
      set.push_back(std::move(category));
  }
  return set;
}

Task<void> NotificationCategoryRegistry::registerAtStart() {
  std::vector<std::string> delivered = co_await deliveredNames_();
  // Merges into names_ rather than replacing it, so a name added while the delivered ones were
  // being fetched is kept.
  remember(delivered);
  // Set before the wait on apply_, so ensureRegistered() called in the meantime does not register
  // a second time.
  registered_ = true;
  co_await apply_(categories(names_));
}

Task<void> NotificationCategoryRegistry::ensureRegistered() {
  if (registered_) co_return;
  co_await registerAtStart();
}

Task<std::string> NotificationCategoryRegistry::checkBackCategory(std::optional<std::string> name) {
  std::optional<std::string> display = displayName(name);
  if (!display) {
    co_await ensureRegistered();
    co_return std_string(categories::reminderCheck);
  }
  std::string identifier = VornNotificationCategory::checkBack(*display);
  // A known name in a registered set needs no new apply_, so repeated reminders about one person
  // cost nothing here.
  if (registered_ && std::find(names_.begin(), names_.end(), *display) != names_.end()) co_return identifier;
  remember({*display});
  registered_ = true;
  // Awaited before the identifier is returned, so the caller does not get one whose category has
  // yet to be handed over.
  co_await apply_(categories(names_));
  co_return identifier;
}

}  // namespace vorn::services::notifications
