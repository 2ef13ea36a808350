#pragma once
// The stores and action objects the root model owns, as the root model uses them. Each is
// filled in by the issue that builds the store; until then the slot is empty and the root
// model skips it.
//
// A reload request is kick(); awaiting a store's reloader is reload().

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "api/wire/types.h"
#include "client/event_stream.h"
#include "client/vorn_client_error.h"
#include "runtime/task.h"
#include "state/root/outbox_watch.h"
#include "state/root/toast_queue.h"

namespace vorn::actions {
class ItemActions;
}

namespace vorn::state {

using Seconds = double;

class ReloadableSlot {
 public:
  virtual ~ReloadableSlot() = default;
  virtual void kick() = 0;
  virtual Task<void> reload() = 0;
};

class OutboxSlot {
 public:
  virtual ~OutboxSlot() = default;
  virtual void handle(const client::VornEvent& event) = 0;
  virtual void readAll() = 0;
  virtual void rearm() = 0;
  virtual void visibilityChanged(bool visible) = 0;
  virtual bool streamUp() const = 0;
  virtual void setStreamUp(bool up) = 0;
  // The one watch behind the slot, for the conversation store to share; none in fakes.
  virtual OutboxWatch* watch() { return nullptr; }
};

// The app-wide toast queue is itself the toasts slot.
using ToastsSlot = ToastQueue;

class ItemsSlot : public ReloadableSlot {
 public:
  virtual void handle(const client::VornTopic& topic, const std::string& eventType) = 0;
  virtual void refreshIfStale(Seconds maxAge) = 0;
  virtual void expireHidden() = 0;
  virtual void setAccountFilter(std::optional<std::string> accountId) = 0;
};

class RemindersSlot : public ReloadableSlot {
 public:
  virtual void refreshIfStale(Seconds maxAge) = 0;
  virtual bool holds(const std::string& reminderID) const = 0;  // reminder(_:) found it
  virtual Task<void> fetchOne(std::string reminderID) = 0;
  virtual void setAccountFilter(std::optional<std::string> accountId) = 0;
};

class CalendarSlot {
 public:
  virtual ~CalendarSlot() = default;
  virtual Task<void> refresh() = 0;
  virtual void refreshIfStale(Seconds maxAge) = 0;
  virtual void resync() = 0;
};

class ReadinessSlot : public ReloadableSlot {
 public:
  virtual void setPanelVisible(bool visible) = 0;
  virtual void updatePolling() = 0;
};

class StatusSlot {
 public:
  enum class Fix { restartService, relinkWhatsApp, reconnectCalendar, signIn, confirmGoogle };
  virtual ~StatusSlot() = default;
  virtual void handle(const client::VornEvent& event) = 0;
  virtual Task<void> refresh() = 0;
  virtual void resync() = 0;
  virtual void note(const client::VornClientError& error) = 0;
  virtual void noteSuccess() = 0;
  virtual void setServiceRefused(bool refused) = 0;
  virtual void panelVisibilityChanged(bool visible) = 0;
};

class ChatSlot {
 public:
  virtual ~ChatSlot() = default;
  virtual void share(ToastsSlot* toasts, VornClock& clock, OutboxSlot* outbox) = 0;
};

// Words and colour naming a proposal's account and calendar.
struct TargetPlace {
  std::string words;
  std::string colour;
};

class ProposalsSlot {
 public:
  virtual ~ProposalsSlot() = default;
  virtual void setToasts(ToastsSlot* toasts) = 0;
  std::function<std::optional<TargetPlace>(const api::AssistantProposal&)> targetPlace;
  std::function<std::optional<std::string>(const api::AssistantProposal&)> fromNumber;
  std::function<void()> onChanged;
};

class ContactsSlot : public ReloadableSlot {
 public:
  virtual Task<void> refreshIfNeeded() = 0;
  virtual void resync() = 0;
  std::function<void()> onRankingChanged;
  std::function<void(const std::vector<std::string>&)> onLoaded;
};

class SettingsSlot : public ReloadableSlot {
 public:
  virtual void resync() = 0;
  std::function<void(bool)> onMemoryAnswered;
  std::function<void()> onSignedOut;
  std::function<void()> onAboutYouChanged;  // the owner's notes changed
};

class ConnectionsSlot : public ReloadableSlot {
 public:
  virtual void resync() = 0;
  virtual void handle(const client::VornTopic& topic) = 0;
};

class WhatsAppLinkSlot {
 public:
  virtual ~WhatsAppLinkSlot() = default;
  virtual void apply(std::optional<std::string> status, std::optional<std::string> qr) = 0;
  virtual Task<void> connectionsChanged() = 0;
  virtual Task<void> start() = 0;
};

class AccountsSlot : public ReloadableSlot {
 public:
  virtual void resync() = 0;
  virtual void handle(const client::VornTopic& topic) = 0;
  virtual Task<void> connectionsChanged() = 0;
  virtual std::string firstNumberID() const = 0;
  // The link flow of an extra number, when the store has made one (never makes one).
  virtual WhatsAppLinkSlot* flow(const std::string& accountId) = 0;
  virtual std::optional<TargetPlace> targetPlace(const std::optional<api::CalendarTarget>& target) const = 0;
  // The name part of the number's place, when several numbers are linked.
  virtual std::optional<std::string> numberName(const std::string& accountId) const = 0;
  std::function<void(std::optional<std::string>)> onFilterChanged;
};

class TidiedSlot {
 public:
  virtual ~TidiedSlot() = default;
  virtual void refreshIfStale() = 0;
  std::function<void()> onChanged;
};

class LearnedSlot {
 public:
  virtual ~LearnedSlot() = default;
  virtual void refreshIfStale() = 0;
  virtual Task<void> refresh() = 0;
  std::function<bool()> canSay;
  std::function<void(const std::vector<api::LearnedRule>&)> onLearned;
};

class ActionsSlot {
 public:
  virtual ~ActionsSlot() = default;
  virtual OutboxSlot& outbox() = 0;
  virtual void outboxChanged(const client::VornEvent& event) = 0;
  virtual void readDeliveries() = 0;
  virtual bool hasSendHolds() const = 0;
  virtual Task<bool> waitForSends(Seconds timeout) = 0;
  // The item actions behind the slot (the actions layer makes them); none in fakes.
  virtual actions::ItemActions* itemActions() { return nullptr; }
  std::function<void(const client::VornClientError&)> onError;
  std::function<void(const std::string&)> onReminderSettled;
};

class OAuthSlot {
 public:
  enum class Service { google, gcal, gcalAccount };
  virtual ~OAuthSlot() = default;
  virtual void connect(Service service) = 0;  // no known accounts, none being reconnected
  std::function<void(Service)> onConnected;
  std::function<void()> willPresent;
  std::function<void()> didFinish;
};

class PicturesSlot {
 public:
  virtual ~PicturesSlot() = default;
};

class MediaSlot {
 public:
  virtual ~MediaSlot() = default;
  virtual void setToasts(ToastsSlot* toasts) = 0;
};

class VoiceSlot {
 public:
  virtual ~VoiceSlot() = default;
};

}  // namespace vorn::state
