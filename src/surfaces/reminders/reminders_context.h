#pragma once
// The services every reminder surface receives instead of the whole root model. A value: copies
// share the stores. Closures that need the root model hold it weakly; a closure whose store is
// still an empty slot gives its default.
//
//   auto context = RemindersContext::from(model);      // none without the reminder stores
//   context->closeCard(reminderID);                    // the upper card of it, and all above

#include <functional>
#include <optional>
#include <string>

#include "actions/item_actions.h"
#include "client/api_client.h"
#include "design/looks.h"
#include "runtime/clock.h"
#include "runtime/executor.h"
#include "runtime/followed.h"
#include "state/reminders/reminders_store.h"
#include "state/root/native_vorn.h"
#include "state/root/navigator.h"
#include "state/root/toast_queue.h"

namespace vorn::surfaces::reminders {

struct RemindersContext {
  struct Face {
    std::optional<std::string> photo;
    std::optional<std::string> contactID;
    bool operator==(const Face&) const = default;
  };
  struct Owner {
    std::string name = "You";
    std::optional<std::string> photo;
    bool operator==(const Owner&) const = default;
  };

  static constexpr double defaultPreviewDebounce = 0.25;

  client::APIClient* client = nullptr;
  state::RemindersStore* reminders = nullptr;
  actions::ItemActions* actions = nullptr;
  state::ToastQueue* toasts = nullptr;
  state::Navigator* navigator = nullptr;
  VornClock* clock = nullptr;
  Executor* executor = nullptr;
  std::function<std::string()> timeZone;
  double previewDebounce = defaultPreviewDebounce;
  // Read through the caller's reads, which follow what it reads.
  std::function<bool(const Reads&)> isStartingUp = [](const Reads&) { return false; };
  std::function<Face(const std::string& handle, const std::optional<std::string>& name)> face =
      [](const std::string&, const std::optional<std::string>&) { return Face{}; };
  std::function<void(const std::string& contactID)> openProfile = [](const std::string&) {};
  std::function<Owner()> owner = [] { return Owner{}; };
  // Follows what face and owner read (the contact book's faces, the owner's profile).
  std::function<void(const Reads&)> followFaces = [](const Reads&) {};
  std::function<std::optional<design::NumberTagLook>(const std::optional<std::string>& accountID)> numberTag =
      [](const std::optional<std::string>&) { return std::optional<design::NumberTagLook>(); };

  // From the root model: none while its reminders or actions slot holds no reminders store or
  // item actions.
  static std::optional<RemindersContext> from(state::NativeVorn& model, Executor& executor);

  // Closes the topmost card of the reminder, with every layer above it; nothing without one.
  void closeCard(const std::string& reminderID) const;
};

}  // namespace vorn::surfaces::reminders
