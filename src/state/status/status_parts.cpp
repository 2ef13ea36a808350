/*
 * Wraps the status, settings, accounts, learned rules, link and sign-in stores in the slots that
 * the root model works with, and registers factories for them in addStatusParts(). Calls go from
 * slot to store; events come back through lambdas that look up the slot's own callback when they
 * fire, so it may be set late or left empty. Those lambdas hold the slot's address, so a slot must
 * stay where it was built. The link slot and the accounts slot meet only in the shared
 * StatusPartsShared, whose firstLink points to the current first link model.
 */
#include "state/status/status_parts.h"

#include <fmt/format.h>

#include "design/looks.h"
#include "state/accounts/account_names.h"

namespace vorn::state {

namespace {
// Slots and flow have separate enums for the same three services. This and slotServiceOf() must be
// changed together, as a value missing from a switch silently becomes google.
OAuthService serviceOf(OAuthSlot::Service service) {
  switch (service) {
    case OAuthSlot::Service::google: return OAuthService::google;
    case OAuthSlot::Service::gcal: return OAuthService::gcal;
    case OAuthSlot::Service::gcalAccount: return OAuthService::gcalAccount;
  }
  return OAuthService::google;
}

OAuthSlot::Service slotServiceOf(OAuthService service) {
  switch (service) {
    case OAuthService::google: return OAuthSlot::Service::google;
    case OAuthService::gcal: return OAuthSlot::Service::gcal;
    case OAuthService::gcalAccount: return OAuthSlot::Service::gcalAccount;
  }
  return OAuthSlot::Service::google;
}

// Gives null for a null slot and for any slot that isn't a ReadinessStoreSlot. The pointer is
// borrowed from the slot and is valid only as long as the slot lives.
ReadinessStore* readinessOf(ReadinessSlot* slot) {
  auto* ours = dynamic_cast<ReadinessStoreSlot*>(slot);
  return ours ? &ours->store : nullptr;
}

int channel(double value) { return static_cast<int>(value * 255.0 + 0.5); }

// Only the unowned defaults are left empty; a missing one is the caller's fault.
platform::UserDefaults& defaultsOf(const StoreDeps& deps) {
  // Called from the constructors' initializer lists, so the throw leaves no half-built slot and
  // reaches whoever called the accounts or learned factory.
  if (!deps.defaults) throw std::logic_error("store parts: the accounts and learned rules stores need user defaults");
  return *deps.defaults;
}
}  // namespace

std::string accountColour(long long index) {
  const auto colour = design::AccountTint::color(index);
  return fmt::format("#{:02X}{:02X}{:02X}", channel(colour.r), channel(colour.g), channel(colour.b));
}

StatusStoreSlot::StatusStoreSlot(const StoreDeps& deps, ReadinessSlot* readiness, Seconds poll)
    : store(deps.client, deps.clock, deps.executor,
            readinessOf(readiness), poll,
            icuShortTime(deps.locale, deps.calendar.timeZone())) {}

void StatusStoreSlot::setServiceRefused(bool refused) {
  if (refused) {
    // Refusal goes through the store's own method, while the way back only clears the flag.
    store.noteStreamRefused();
  } else {
    store.serviceRefused() = false;
  }
}

SettingsStoreSlot::SettingsStoreSlot(const StoreDeps& deps, MachineServices& services, Seconds settle, Seconds memoryPoll)
    : store(deps.client, deps.clock, deps.executor, deps.feedback, services, settle, memoryPoll, deps.pool) {
  // The root model sets the slot's callbacks after the store exists.
  store.onSignedOut = [this] {
    if (onSignedOut) onSignedOut();
  };
  store.aboutYou.onChange = [this] {
    if (onAboutYouChanged) onAboutYouChanged();
  };
}

WhatsAppLinkModelSlot::WhatsAppLinkModelSlot(const StoreDeps& deps, Seconds poll, Seconds codeTimeout,
                                             std::shared_ptr<StatusPartsShared> shared)
    : own_(std::make_unique<WhatsAppLinkModel>(deps.client, deps.clock, deps.executor, std::nullopt, poll, codeTimeout)),
      model_(own_.get()),
      shared_(std::move(shared)) {
  // From here on the accounts slot can hand out flows for further numbers; until a link slot
  // exists, its flow() returns null.
  if (shared_) shared_->firstLink = model_;
}

WhatsAppLinkModelSlot::~WhatsAppLinkModelSlot() {
  // Cleared only if it still points to this slot's model. If a newer link slot has taken the
  // place, its entry must survive the end of the older one.
  if (shared_ && shared_->firstLink == model_) shared_->firstLink = nullptr;
}

AccountsStoreSlot::AccountsStoreSlot(const StoreDeps& deps, std::shared_ptr<StatusPartsShared> shared)
    : store(deps.client, deps.clock, deps.executor, defaultsOf(deps), deps.feedback), shared_(std::move(shared)) {
  store.onFilterChanged = [this](const std::optional<std::string>& filter) {
    if (onFilterChanged) onFilterChanged(filter);
  };
}

WhatsAppLinkSlot* AccountsStoreSlot::flow(const std::string& accountId) {
  if (accountId == store.firstNumberID() || accountId == localWhatsAppID || !shared_ || !shared_->firstLink) return nullptr;
  // Only a flow the store has made; looking one up never makes one.
  if (!store.number(accountId) || !store.holdsFlow(accountId)) return nullptr;
  // Slots are kept per account, so repeated calls return the same pointer while the store keeps
  // the same model. When the model's address differs, the slot is rebuilt and the pointer returned
  // earlier is no longer valid.
  auto& slot = flows_[accountId];
  WhatsAppLinkModel& model = store.flow(accountId, *shared_->firstLink);
  if (!slot || &slot->model() != &model) slot = std::make_unique<WhatsAppLinkModelSlot>(model);
  return slot.get();
}

std::optional<TargetPlace> AccountsStoreSlot::targetPlace(const std::optional<api::CalendarTarget>& target) const {
  auto place = store.targetPlace(target);
  if (!place) return std::nullopt;
  // The store gives a colour index; callers of the slot get it as "#RRGGBB" text.
  return TargetPlace{place->words, accountColour(place->color)};
}

std::optional<std::string> AccountsStoreSlot::numberName(const std::string& accountId) const {
  auto place = state::numberPlace(store.numbers.get(), accountId);
  if (!place) return std::nullopt;
  return place->name;
}

LearnedRulesSlot::LearnedRulesSlot(const StoreDeps& deps) : store(deps.client, deps.clock, deps.executor, defaultsOf(deps)) {
  // With no callback set the answer is yes, so the slot works before the root model has wired it.
  store.canSay = [this] { return !canSay || canSay(); };
  store.onLearned = [this](const std::vector<api::LearnedRule>& rules) {
    if (onLearned) onLearned(rules);
  };
}

OAuthFlowSlot::OAuthFlowSlot(const StoreDeps& deps, MachineServices& services, int attempts, Seconds interval)
    : flow(deps.client, deps.clock, deps.executor, attempts, interval,
           [&services](OAuthFlowSink& sink) { return services.makeOAuthStarter(sink, {}); }) {
  flow.onConnected = [this](OAuthService service) {
    if (onConnected) onConnected(slotServiceOf(service));
  };
  flow.willPresent = [this] {
    if (willPresent) willPresent();
  };
  flow.didFinish = [this] {
    if (didFinish) didFinish();
  };
}

// The empty set and missing id matter only for gcalAccount; the checks for google and gcal read
// neither.
void OAuthFlowSlot::connect(Service service) { flow.connect(serviceOf(service), {}, std::nullopt); }

void addStatusParts(NativeVornParts& parts, const StoreDeps& deps) {
  // One instance per call, captured by both the accounts and the link factory. Separate instances
  // would leave the accounts slot without a first link. The deps are copied into each factory,
  // which may therefore run after the caller's own object is gone.
  auto shared = std::make_shared<StatusPartsShared>();
  parts.readiness = [deps](Seconds poll) { return std::make_unique<ReadinessStoreSlot>(deps, poll); };
  parts.status = [deps](ReadinessSlot* readiness, Seconds poll) {
    return std::make_unique<StatusStoreSlot>(deps, readiness, poll);
  };
  parts.settings = [deps](MachineServices& services, Seconds settle, Seconds memoryPoll) {
    return std::make_unique<SettingsStoreSlot>(deps, services, settle, memoryPoll);
  };
  parts.connections = [deps] { return std::make_unique<ConnectionsStoreSlot>(deps); };
  parts.accounts = [deps, shared] { return std::make_unique<AccountsStoreSlot>(deps, shared); };
  parts.learned = [deps] { return std::make_unique<LearnedRulesSlot>(deps); };
  parts.oauth = [deps](MachineServices& services, int attempts, Seconds interval) {
    return std::make_unique<OAuthFlowSlot>(deps, services, attempts, interval);
  };
  parts.whatsAppLink = [deps, shared](Seconds poll, Seconds codeTimeout) {
    return std::make_unique<WhatsAppLinkModelSlot>(deps, poll, codeTimeout, shared);
  };
}

}  // namespace vorn::state
