/*
 * Builds the panel's stores in dependency order, wires them to one another through callbacks, and
 * then routes each stream signal to the stores it concerns. start() begins the stream, the first
 * loads and the sweep of hidden items; panelOpened() calls it, then refreshes what has gone stale.
 * Empty slots are checked at the point of use, so a model with few stores runs the same paths.
 * Callbacks and long-running tasks go through guard_, which ties them to the model's life.
 */
#include "state/root/native_vorn.h"

#include <fmt/format.h>

#include "client/api_request.h"
#include "client/vorn_json.h"
#include "runtime/log.h"
#include "state/root/root_stores.h"

namespace vorn::state {

namespace {
const log::Logger& nativeLog() {
  static const log::Logger logger("com.vorn.app", "native");
  return logger;
}

constexpr std::string_view kLearnedTitle = "Vorn learned from your corrections";
constexpr std::string_view kSeeChoice = "See";
constexpr double kLearnedToastSeconds = 8;
}  // namespace

// The order of the makers matters: status takes readiness, voice takes media, and actions takes
// items, reminders, the desk and toasts, so those must exist first. A slot left empty is passed on
// as a null pointer. Wiring comes last because it needs all the stores in place.
NativeVorn::NativeVorn(Context context, NativeVornParts parts)
    : client(context.client),
      clock(context.clock),
      isDemo(context.isDemo),
      defaults(context.defaults),
      executor_(context.executor),
      services_(std::move(context.services)),
      isDisplayAwake_(std::move(context.isDisplayAwake)) {
  if (!services_) services_ = std::make_unique<InertMachineServices>();
  // The sample service's stream is in this process and says nothing until something changes: it
  // cannot stall, and taking its silence for a stall would reconnect and reload every store
  // every 76 s, shown or hidden.
  events_ = client::EventStream::make(client, clock, executor_, isDemo ? client::EventStream::noWatchdog : watchdogTimeout);
  if (parts.items) items = parts.items();
  if (parts.reminders) reminders = parts.reminders();
  if (parts.calendar) calendar = parts.calendar();
  if (parts.readiness) readiness = parts.readiness(4.0);
  if (parts.status) status = parts.status(readiness.get(), 30.0);
  desk_ = std::make_unique<DeskStore>(client, defaults, executor_, clock);
  if (parts.chat) chat = parts.chat(0.5, 40);
  if (parts.proposals) proposals = parts.proposals(*desk_, 2.0);
  if (parts.contacts) contacts = parts.contacts();
  if (parts.settings) settings = parts.settings(*services_, 2.0, 2.5);
  if (parts.connections) connections = parts.connections();
  if (parts.accounts) accounts = parts.accounts();
  if (parts.pictures) pictures = parts.pictures();
  if (parts.media) media = parts.media(isDemo);
  if (parts.voice) voice = parts.voice(media.get());
  if (parts.tidied) tidied = parts.tidied();
  if (parts.learned) learned = parts.learned();
  if (parts.toasts) toasts = parts.toasts();
  if (parts.actions) actions = parts.actions(items.get(), reminders.get(), *desk_, toasts.get(), 1.5, 40);
  auto sink = std::move(context.visibilitySink);
  // The fallback looks up services_ when it is called and is bound to the guard, so the navigator
  // holds no strong claim on the model.
  if (!sink) sink = guard_.bind([this](bool visible) { services_->panelVisibilityChanged(visible); });
  navigator_ = std::make_unique<Navigator>(clock, std::move(sink));
  if (parts.oauth) oauth = parts.oauth(*services_, 6, 1.5);
  if (parts.whatsAppLink) whatsAppLink = parts.whatsAppLink(2.0, 30.0);
  photos_ = client::PhotoLoader::make(client, clock, executor_, context.pool, client::PhotoLoader::defaultCountLimit,
                                      client::PhotoLoader::defaultCostLimit);
  if (parts.stores) {
    // The makers fill the typed stores as they run, so the check can come only after the last
    // maker has been called.
    parts.stores->check();
    stores_ = std::move(parts.stores);
  }
  wire();
}

const RootStores& NativeVorn::stores() const {
  if (!stores_) throw std::logic_error("NativeVorn: built without the stores of storeParts");
  return *stores_;
}

NativeVorn::~NativeVorn() {
  // The guard goes first, so callbacks bound to it are cut off before the stream stops and before
  // the stores are destroyed.
  guard_.reset();
  events_->stop();
}

void NativeVorn::kickItems() {
  if (items) items->kick();
}

void NativeVorn::spawnGuarded(std::function<Task<void>()> work) { guard_.spawn(executor_, guard_.bindTask(std::move(work))()); }

// Runs once, at the end of construction. A callback is set only when its own store exists; the
// stores it reaches are mostly tested inside it, when it fires.
void NativeVorn::wire() {
  if (chat) chat->share(toasts.get(), clock, outbox());
  if (proposals) proposals->setToasts(toasts.get());
  if (media) media->setToasts(toasts.get());

  auto reloadItems = guard_.bind([this] { kickItems(); });
  if (tidied) tidied->onChanged = reloadItems;
  if (learned) {
    // The bound call gives an empty optional once the model is gone, which is read as "not
    // presented", so the store is told it cannot speak.
    learned->canSay = [weak = guard_.bind([this] { return navigator_->isPresented.get(); })]() mutable {
      return weak().value_or(false);
    };
    learned->onLearned = guard_.bind([this](const std::vector<api::LearnedRule>& rules) { sayLearned(rules); });
  }
  if (proposals) {
    if (accounts) {
      // Holds the accounts store, not the model.
      proposals->targetPlace = [store = accounts.get()](const api::AssistantProposal& p) { return store->targetPlace(p.target); };
    }
    // Two optionals are nested here: the outer is empty when the model is gone, the inner when
    // there is no accounts store or no name for the number. value_or flattens both to "no name".
    proposals->fromNumber = [weak = guard_.bind([this](const api::AssistantProposal& p) -> std::optional<std::string> {
                               return accounts ? accounts->numberName(p.accountId) : std::nullopt;
                             })](const api::AssistantProposal& p) mutable { return weak(p).value_or(std::nullopt); };
    // The change is not described, so the items, reminders, calendar and desk are all brought up
    // to date.
    proposals->onChanged = guard_.bind([this] {
      kickItems();
      if (reminders) reminders->kick();
      if (calendar) calendar->resync();
      desk_->reloader().kick();
    });
  }
  if (contacts) {
    contacts->onRankingChanged = reloadItems;
    contacts->onLoaded = guard_.bind([this](const std::vector<std::string>& paths) { photos_->warm(paths, 96); });
  }
  if (settings) {
    // The answer is stored as "yes" or "no", the same two words the web-storage migration accepts.
    settings->onMemoryAnswered = guard_.bind([this](bool on) { desk_->setMemoryOfferAnswer(std::string(on ? "yes" : "no")); });
    settings->onSignedOut = guard_.bind([this] {
      if (status) status->resync();
    });
    settings->onAboutYouChanged = reloadItems;
  }
  if (actions) {
    actions->onError = guard_.bind([this](const client::VornClientError& error) {
      if (status) status->note(error);
    });
    actions->onReminderSettled = guard_.bind([this](const std::string& id) { navigator_->clearRaised(id); });
  }
  navigator_->onSignIn = guard_.bind([this] {
    if (oauth) oauth->connect(OAuthSlot::Service::google);
  });
  navigator_->onLanding = guard_.bind([this](const Layer& layer) { landed(layer); });
  if (oauth) {
    oauth->onConnected = guard_.bind([this](OAuthSlot::Service) {
      if (connections) connections->resync();
      if (status) status->resync();
      if (accounts) spawnGuarded([this] { return accounts->reload(); });
    });
  }
  if (accounts) {
    // Both lists get the same filter, an empty one included, so they do not show different
    // accounts.
    accounts->onFilterChanged = guard_.bind([this](const std::optional<std::string>& filter) {
      if (items) items->setAccountFilter(filter);
      if (reminders) reminders->setAccountFilter(filter);
    });
  }
}

// Ends when the receiver yields nothing more. self is a bare pointer, so the task must be spawned
// through guard_, as start() does; the same holds for sweep.
Task<void> NativeVorn::consume(NativeVorn* self, Receiver<client::StreamSignal> signals) {
  while (auto signal = co_await signals.next()) self->route(*signal);
}

Task<void> NativeVorn::sweep(NativeVorn* self) {
  for (;;) {
    // GCC 12 miscompiles a co_await inside a negated condition: keep the result apart.
    const bool full = co_await self->clock.sleepContinuousQuietly(self->clock.untilBeat(fromSeconds(sweepInterval)));
    // A sleep that did not run its full length ends the sweep for good, so hidden items are not
    // expired on a cut-short wait.
    if (!full) co_return;
    if (self->items) self->items->expireHidden();
  }
}

void NativeVorn::start() {
  if (started_) return;
  // Set before anything is spawned, so a repeated call, such as the one each panelOpened makes,
  // returns at once and does not add a second consumer or sweep.
  started_ = true;
  // The signals are subscribed to before the first loads are spawned, so changes that arrive while
  // those loads run can still be routed.
  streamTask_ = guard_.spawn(executor_, consume(this, events_->signals()));
  if (items) spawnGuarded([this] { return items->reload(); });
  if (reminders) spawnGuarded([this] { return reminders->reload(); });
  if (contacts) spawnGuarded([this] { return contacts->refreshIfNeeded(); });
  if (calendar) spawnGuarded([this] { return calendar->refresh(); });
  if (readiness) spawnGuarded([this] { return readiness->reload(); });
  if (status) spawnGuarded([this] { return status->refresh(); });
  spawnGuarded([this] { return desk_->reloader().run(); });
  if (settings) spawnGuarded([this] { return settings->reload(); });
  if (accounts) spawnGuarded([this] { return accounts->reload(); });
  hiddenSweep_ = guard_.spawn(executor_, sweep(this));
}

void NativeVorn::noteWake() {
  if (!isDisplayAwake_ || isDisplayAwake_()) events_->noteWake();
}

// start() comes first so that a panel opened before anyone started the model still gets its stream
// and first loads. Later openings only refresh stores that are older than 60 s or judge themselves
// stale, and wake the pollers.
void NativeVorn::panelOpened() {
  start();
  desk_->summonCount = desk_->summonCount.get() + 1;
  if (items) items->refreshIfStale(staleAfter);
  if (reminders) reminders->refreshIfStale(staleAfter);
  if (tidied) tidied->refreshIfStale();
  if (learned) learned->refreshIfStale();
  if (calendar) calendar->refreshIfStale(staleAfter);
  if (readiness) {
    // The visible flag is set before updatePolling, here and in panelClosed, so polling is decided
    // from the new state.
    readiness->setPanelVisible(true);
    readiness->kick();
    readiness->updatePolling();
  }
  if (status) status->panelVisibilityChanged(true);
  if (auto* watch = outbox()) watch->visibilityChanged(true);
  if (actions) actions->readDeliveries();

  // Fire-and-forget requests hold the client, not the model.
  auto send = [](client::APIClient& api, client::APIRequest request) -> Task<void> {
    // Nobody waits for the answer, so a failure is dropped here instead of ending up in the
    // executor or on screen. The lambda captures nothing: the coroutine uses only its parameters
    // and does not depend on the local closure after panelOpened returns.
    try {
      co_await api.send(std::move(request));
    } catch (...) {
    }
  };
  spawn(executor_, send(client, client::postJSON("/observability/app-event", api::AppEvent{api::AppEvent::Event(api::AppEvent::EventTraits::Case::deskOpened)})));
  const auto now = clock.wallNow();
  if (!lastAssistantRefresh_ || now - *lastAssistantRefresh_ >= fromSeconds(assistantRefreshSpacing)) {
    // Noted before the request is sent, so a failed one also counts towards the spacing. Openings
    // at 0, 10 and 30 s send a refresh at 0 and 30.
    lastAssistantRefresh_ = now;
    spawn(executor_, send(client, client::APIRequest::post("/assistant/refresh")));
  }
}

// Only visibility and polling change. The stream and the sweep go on, so the stores keep following
// the service while the panel is hidden.
void NativeVorn::panelClosed() {
  if (readiness) {
    readiness->setPanelVisible(false);
    readiness->updatePolling();
  }
  if (status) status->panelVisibilityChanged(false);
  if (auto* watch = outbox()) watch->visibilityChanged(false);
}

void NativeVorn::raiseReminder(const std::string& reminderID) {
  navigator_->raise(reminderID);
  const auto& raised = navigator_->raised.get();
  // The navigator decides what is raised. If it shows nothing or another reminder after the call,
  // there is no card to fill and nothing is fetched.
  if (!raised || raised->id != reminderID) return;
  // A reminder already in the store needs no request; only an unknown one is fetched by itself.
  if (!reminders || reminders->holds(reminderID)) return;
  spawnGuarded([this, reminderID] { return reminders->fetchOne(reminderID); });
}

const std::function<bool()>& NativeVorn::restartService() {
  if (!restartService_) {
    // Made on first use and then kept, since a reference to it is returned. Copies may outlive the
    // model: the bound call then yields nothing and the caller gets false.
    auto restart = guard_.bind([this] { return services_->restartBackend(); });
    restartService_ = [restart]() mutable { return restart().value_or(false); };
  }
  return restartService_;
}

void NativeVorn::perform(StatusSlot::Fix fix) {
  switch (fix) {
    case StatusSlot::Fix::restartService:
      // The line clears only for a restart that was handed off; otherwise it stays and says so.
      if (restartService()()) {
        if (status) status->noteSuccess();
      } else if (toasts) {
        toasts->show(ToastQueue::Tone::error, std::string(restartNotCarriedOut), {.seconds = 4.0});
      }
      return;
    case StatusSlot::Fix::relinkWhatsApp:
      navigator_->open(External::connections);
      if (whatsAppLink) spawnGuarded([this] { return whatsAppLink->start(); });
      return;
    case StatusSlot::Fix::reconnectCalendar:
      if (oauth) oauth->connect(OAuthSlot::Service::gcal);
      return;
    case StatusSlot::Fix::signIn:
    case StatusSlot::Fix::confirmGoogle:
      if (oauth) oauth->connect(OAuthSlot::Service::google);
      return;
  }
}

// Refreshes the data behind the layer just shown. Lists are kicked, while the connections section
// and the contacts are reloaded at once; layers not named here need nothing loaded.
void NativeVorn::landed(const Layer& layer) {
  switch (layer.kind) {
    case Layer::Kind::listSheet:
      if (layer.list == ListKind::reminders) {
        if (reminders) reminders->kick();
      } else {
        kickItems();
      }
      return;
    case Layer::Kind::settings:
      // Only the connections section shows state that can change outside the panel's own settings
      // flow, so the other sections stop here.
      if (layer.section != SettingsSection::connections) return;
      if (connections) spawnGuarded([this] { return connections->reload(); });
      if (accounts) spawnGuarded([this] { return accounts->reload(); });
      if (status) status->resync();
      return;
    case Layer::Kind::itemCard:
      if (layer.item.kind == ItemRef::Kind::reminder) {
        if (!reminders) return;
        if (reminders->holds(layer.item.id)) {
          reminders->kick();
        } else {
          // The id is copied into the closure because layer is only a reference and the fetch runs
          // after this call has returned.
          spawnGuarded([this, id = layer.item.id] { return reminders->fetchOne(id); });
        }
      } else {
        kickItems();
      }
      return;
    case Layer::Kind::contacts:
      if (!contacts) return;
      contacts->resync();
      spawnGuarded([this] { return contacts->reload(); });
      return;
    default:
      return;
  }
}

void NativeVorn::sayLearned(const std::vector<api::LearnedRule>& rules) {
  if (rules.empty() || !toasts) return;
  ToastOptions options;
  // One rule is quoted in full; three rules give "3 new rules". The empty list has already
  // returned, so front() has an element.
  options.detail = rules.size() == 1 ? rules.front().text : fmt::format("{} new rules", rules.size());
  options.seconds = kLearnedToastSeconds;
  options.prompt = ToastPrompt::none();
  // Bound to the guard because the toast can be pressed later: once the model is gone, the choice
  // does nothing.
  options.choices.push_back({0, std::string(kSeeChoice), [weak = guard_.bind([this] {
                               navigator_->show(Layer::settings(SettingsSection::general));
                             })]() mutable -> Task<void> {
                               weak();
                               co_return;
                             }});
  toasts->show(ToastQueue::Tone::info, std::string(kLearnedTitle), std::move(options));
}

void NativeVorn::route(const client::StreamSignal& signal) {
  if (const auto* event = signal.event()) {
    routeEvent(*event);
  } else if (signal.resync()) {
    routeResync();
  } else if (const auto* state = signal.connection()) {
    routeConnection(*state);
  }
}

// The outbox, actions, items, status, connections and accounts are given the event whatever its
// topic and choose for themselves. The two switches serve stores that take no event, so the topic
// must be matched for them here.
void NativeVorn::routeEvent(const client::VornEvent& event) {
  using Topic = client::VornTopic::Case;
  const auto topic = event.topic.value();
  if (auto* watch = outbox()) watch->handle(event);
  if (actions) actions->outboxChanged(event);
  if (items) items->handle(event.topic, event.eventType);
  switch (topic) {
    // Both topics feed the one reminders store.
    case Topic::loop:
    case Topic::reminder:
      if (reminders) reminders->kick();
      break;
    case Topic::meeting:
      if (calendar) calendar->resync();
      break;
    case Topic::readiness:
      if (readiness) readiness->kick();
      break;
    default: break;
  }
  if (status) status->handle(event);
  // Either topic can change what the desk shows, so both go to its reloader.
  if (topic == Topic::assistant || topic == Topic::proposal) desk_->reloader().kick();
  if (connections) connections->handle(event.topic);
  if (accounts) accounts->handle(event.topic);
  switch (topic) {
    case Topic::whatsapp: applyWhatsAppState(event); break;
    case Topic::connection:
      if (whatsAppLink) spawnGuarded([this] { return whatsAppLink->connectionsChanged(); });
      if (accounts) spawnGuarded([this] { return accounts->connectionsChanged(); });
      break;
    case Topic::rules:
      if (learned) spawn(executor_, [](LearnedSlot* store) -> Task<void> { co_await store->refresh(); }(learned.get()));
      break;
    // A topic this build does not know is only logged; the stores that take every event have
    // already had it by now.
    case Topic::other: nativeLog().debug(fmt::format("unknown stream topic {}", event.topic.otherName())); break;
    default: break;
  }
}

void NativeVorn::applyWhatsAppState(const client::VornEvent& event) {
  std::optional<std::string> state;
  std::optional<std::string> account;
  if (event.data.isObject()) {
    // A missing or non-text field leaves its optional empty, and an empty state is still passed on
    // to the flow.
    if (const auto* value = event.data.find("state"); value && value->asString()) state = *value->asString();
    if (const auto* value = event.data.find("account_id"); value && value->asString()) account = *value->asString();
  }
  // Without an "account_id", with "whatsapp:local" or with the id of the first number, the event
  // belongs to the main link. Any other id goes to that account's own flow and is dropped when
  // there is none.
  const bool isDefault = !account || *account == "whatsapp:local" || (accounts && *account == accounts->firstNumberID());
  if (isDefault) {
    if (whatsAppLink) whatsAppLink->apply(state, std::nullopt);
    return;
  }
  if (!accounts) return;
  if (auto* flow = accounts->flow(*account)) flow->apply(state, std::nullopt);
}

// A resync names no topic, so nothing tells which store is behind and they are all asked to catch
// up, the outbox included.
void NativeVorn::routeResync() {
  kickItems();
  if (reminders) reminders->kick();
  if (calendar) calendar->resync();
  if (readiness) readiness->kick();
  if (status) status->resync();
  desk_->reloader().kick();
  if (contacts) contacts->resync();
  if (settings) settings->resync();
  if (connections) connections->resync();
  if (accounts) accounts->resync();
  if (auto* watch = outbox()) watch->readAll();
  if (learned) spawn(executor_, [](LearnedSlot* store) -> Task<void> { co_await store->refresh(); }(learned.get()));
}

void NativeVorn::routeConnection(const client::StreamConnectionState& state) {
  using Kind = client::StreamConnectionState::Kind;
  if (status) {
    if (state.kind == Kind::open) status->noteSuccess();
    if (state.kind == Kind::unauthorized) status->setServiceRefused(true);
  }
  auto* watch = outbox();
  if (!watch) return;
  const bool up = state.kind == Kind::open;
  // Goes on only when the stream changes between open and not open. Passing from one closed kind
  // to another stops here, so the outbox is not read again for each failed attempt.
  if (up == watch->streamUp()) return;
  // Set before rearm or readAll so that both run with the new state. Going down triggers a read
  // because no events will report deliveries until the stream is open again.
  watch->setStreamUp(up);
  if (up) {
    watch->rearm();
  } else {
    watch->readAll();
  }
}

}  // namespace vorn::state
