/*
 * Wraps each concrete store in the slot interface that the root model calls, mostly by forwarding
 * an override to the store's own member. A kick goes to the store's reloader and returns nothing,
 * while reload hands back the reloader's run as a task that the caller can await. Most adapters
 * hold their store by value, so it lives and dies with the slot. The link-model adapter differs:
 * it works through a pointer to a model that it either owns or borrows, and it can share the
 * default number's model with the accounts adapter.
 */
#pragma once
// The stores of accounts, connections and status behind the root model's slots: readiness,
// status, settings, connections, accounts, learned rules, the sign-in flow and the default
// number's link model.
//
//   NativeVornParts parts;
//   addStatusParts(parts, deps);   // fills those makers; the others are left as they are

#include <memory>

#include "state/accounts/accounts_store.h"
#include "state/accounts/connections_store.h"
#include "state/linking/whatsapp_link_model.h"
#include "state/root/store_parts.h"
#include "state/settings/learned_rules_store.h"
#include "state/settings/settings_store.h"
#include "state/signin/oauth_flow.h"
#include "state/status/readiness_store.h"
#include "state/status/status_store.h"

namespace vorn::state {

// What the adapters share: the default number's model, once made.
struct StatusPartsShared {
  // Owns nothing. It is null until a model is recorded, so readers must test it, and it must not
  // be used after the model's owner has destroyed the model.
  WhatsAppLinkModel* firstLink = nullptr;
};

class ReadinessStoreSlot final : public ReadinessSlot {
 public:
  ReadinessStoreSlot(const StoreDeps& deps, Seconds poll) : store(deps.client, deps.clock, deps.executor, poll) {}
  void kick() override { store.reloader().kick(); }
  Task<void> reload() override { return store.reloader().run(); }
  void setPanelVisible(bool visible) override { store.setPanelVisible(visible); }
  void updatePolling() override { store.updatePolling(); }
  ReadinessStore store;
};

// StatusStore asks its readiness pointer for a line each time line() runs, so a readiness store
// handed in here has to outlive this slot.
class StatusStoreSlot final : public StatusSlot {
 public:
  StatusStoreSlot(const StoreDeps& deps, ReadinessSlot* readiness, Seconds poll);
  void handle(const client::VornEvent& event) override { store.handle(event); }
  Task<void> refresh() override { return store.refresh(); }
  void resync() override { store.resync(); }
  void note(const client::VornClientError& error) override { store.note(error); }
  void noteSuccess() override { store.noteSuccess(); }
  void setServiceRefused(bool refused) override;
  void panelVisibilityChanged(bool visible) override { store.panelVisibilityChanged(visible); }
  StatusStore store;
};

class SettingsStoreSlot final : public SettingsSlot {
 public:
  SettingsStoreSlot(const StoreDeps& deps, MachineServices& services, Seconds settle, Seconds memoryPoll);
  void kick() override { store.reloader().kick(); }
  Task<void> reload() override { return store.reloader().run(); }
  void resync() override { store.resync(); }
  SettingsStore store;
};

class ConnectionsStoreSlot final : public ConnectionsSlot {
 public:
  explicit ConnectionsStoreSlot(const StoreDeps& deps) : store(deps.client, deps.clock, deps.executor, deps.feedback) {}
  void kick() override { store.reloader().kick(); }
  Task<void> reload() override { return store.reloader().run(); }
  void resync() override { store.resync(); }
  // The slot's caller gives only a topic, so the event is built with an empty type and empty data;
  // the store can act on the topic alone.
  void handle(const client::VornTopic& topic) override { store.handle(client::VornEvent{topic, {}, {}}); }
  ConnectionsStore store;
};

class WhatsAppLinkModelSlot final : public WhatsAppLinkSlot {
 public:
  // model: held elsewhere (an extra number's, kept by the accounts store); none: own model.
  WhatsAppLinkModelSlot(const StoreDeps& deps, Seconds poll, Seconds codeTimeout, std::shared_ptr<StatusPartsShared> shared);
  // Borrowing leaves own_ and shared_ empty, so destroying this slot frees no model. The model
  // must outlive the slot.
  explicit WhatsAppLinkModelSlot(WhatsAppLinkModel& model) : model_(&model) {}
  ~WhatsAppLinkModelSlot() override;
  void apply(std::optional<std::string> status, std::optional<std::string> qr) override { model_->apply(status, qr); }
  Task<void> connectionsChanged() override { return model_->connectionsChanged(); }
  Task<void> start() override { return model_->start(); }
  WhatsAppLinkModel& model() { return *model_; }

 private:
  std::unique_ptr<WhatsAppLinkModel> own_;
  // The forwarding overrides go through this pointer in both modes, so they need not know whether
  // own_ is filled.
  WhatsAppLinkModel* model_;
  std::shared_ptr<StatusPartsShared> shared_;
};

class AccountsStoreSlot final : public AccountsSlot {
 public:
  AccountsStoreSlot(const StoreDeps& deps, std::shared_ptr<StatusPartsShared> shared);
  void kick() override { store.reloader().kick(); }
  Task<void> reload() override { return store.reloader().run(); }
  void resync() override { store.resync(); }
  void handle(const client::VornTopic& topic) override { store.handle(client::VornEvent{topic, {}, {}}); }
  Task<void> connectionsChanged() override { return store.connectionsChanged(); }
  std::string firstNumberID() const override { return store.firstNumberID(); }
  WhatsAppLinkSlot* flow(const std::string& accountId) override;
  std::optional<TargetPlace> targetPlace(const std::optional<api::CalendarTarget>& target) const override;
  std::optional<std::string> numberName(const std::string& accountId) const override;
  AccountsStore store;

 private:
  // Shared ownership keeps the struct alive whichever of the adapters holding it is destroyed
  // first.
  std::shared_ptr<StatusPartsShared> shared_;
  // Owns its adapters, so a raw pointer to one stays good only until its entry is erased or this
  // slot is destroyed.
  std::map<std::string, std::unique_ptr<WhatsAppLinkModelSlot>> flows_;
};

class LearnedRulesSlot final : public LearnedSlot {
 public:
  explicit LearnedRulesSlot(const StoreDeps& deps);
  void refreshIfStale() override { store.refreshIfStale(); }
  Task<void> refresh() override { return store.refresh(); }
  LearnedRulesStore store;
};

class OAuthFlowSlot final : public OAuthSlot {
 public:
  OAuthFlowSlot(const StoreDeps& deps, MachineServices& services, int attempts, Seconds interval);
  void connect(Service service) override;
  OAuthFlow flow;
};

// "#RRGGBB" of an account's colour index.
std::string accountColour(long long index);

// Fills the readiness, status, settings, connections, accounts, learned, oauth and
// whatsAppLink makers.
void addStatusParts(NativeVornParts& parts, const StoreDeps& deps);

}  // namespace vorn::state
