/*
 * Turns the shared stores into rows, texts and flags for QML, and turns clicks back into store
 * calls. Getters read the stores through scope_, so a change in a value they read leads to
 * changed, which republishes both row models and then retires link views whose code area has
 * closed. Questions such as rename, unlink, remove and the open link live in questions_, which the
 * row builders take as an input, so a method that alters them emits changed itself. Work that must
 * outlast the tab is spawned on the executor with plain store pointers, and touches this object
 * again only after its weak guard proves alive.
 */
#include "ui/settings/connections_view_model.h"

#include <algorithm>
#include <memory>

#include "state/accounts/account_names.h"
#include "ui/bridge/page_view_model.h"
#include "ui/linking/qr_link_view_model.h"

namespace vorn::ui {

namespace settings = surfaces::settings;
namespace ConnectionWords = settings::ConnectionTexts;
using Kind = state::WhatsAppLinkState::Kind;
using namespace std::chrono_literals;

namespace {
// The length is passed along because a string_view need not end in a null character.
QString connectionText(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }
QString connectionText(const std::string& text) { return QString::fromStdString(text); }
// True from preparing the code until the link is being completed. Idle and finished kinds give
// false, so they never open the link area through followMain.
bool isLinkingState(const state::WhatsAppLinkState& s) {
  return s.kind == Kind::showing || s.kind == Kind::preparing || s.kind == Kind::linking;
}
// These strings are what the view receives in a row's "tone" entry, so renaming one means changing
// the view too. The switch has no default, which lets the compiler warn when a tone is added; a
// value outside the enum gives an empty string.
QString toneName(state::ConnectionRow::Tone tone) {
  switch (tone) {
    case state::ConnectionRow::Tone::quiet: return QStringLiteral("fine");
    case state::ConnectionRow::Tone::working: return QStringLiteral("progress");
    case state::ConnectionRow::Tone::attention: return QStringLiteral("problem");
    case state::ConnectionRow::Tone::checking: return QStringLiteral("checking");
  }
  return {};
}
}  // namespace

ConnectionsSettingsViewModel::ConnectionsSettingsViewModel(SettingsDeps& deps, QObject* parent)
    : QObject(parent), deps_(deps) {
  const auto& s = deps_.stores;
  // Everything shown follows what it reads, each number's own link model too from when its
  // "Link" or "Re-link" makes it; the main link's progress also opens its number's code.
  scope_.followWith([this] { Q_EMIT changed(); });
  // The observer handles later states. The direct call below it handles a link that is already in
  // progress when the tab is made, so its code opens at once.
  scope_.observe(s.mainLink->state, [this](const state::WhatsAppLinkState& state) { followMain(state); });
  followMain(scope_.read(s.mainLink->state));
  // Rows are published before the link views are checked, and both work from the same stores and
  // questions. Since this runs on every changed, each part has to tolerate being run again with
  // nothing new.
  const auto publishRows = [this] {
    numberRows_.publish(numbers());
    googleRows_.publish(google());
    leaveClosedLinkViews();
  };
  connect(this, &ConnectionsSettingsViewModel::changed, this, publishRows);
  // The connection only acts on a later signal, so this call fills the models for the first
  // display.
  publishRows();
  auto* accounts = s.accounts;
  scope_.spawn(deps_.executor, [accounts]() -> Task<void> { co_await accounts->reloader().run(); });
}

ConnectionsSettingsViewModel::~ConnectionsSettingsViewModel() = default;

// Only opens the link area and never closes it: a state that is not linking leaves the questions
// as they are. Closing goes through the view's closed signal or the delayed close in linked.
void ConnectionsSettingsViewModel::followMain(const state::WhatsAppLinkState& state) {
  if (isLinkingState(state)) questions_.openLink(deps_.stores.accounts->firstNumberID());
}

// The main link is handed in because the accounts store picks the model for an id, and the main
// one is not stored there. Callers use this when a link is really wanted; numberRows looks at
// flowIDs first.
state::WhatsAppLinkModel& ConnectionsSettingsViewModel::linkOf(const std::string& id) {
  return deps_.stores.accounts->flow(id, *deps_.stores.mainLink);
}

// Whether any connector is already known counts along with the phase, so a first load and a reload
// over existing data can be told apart.
bool ConnectionsSettingsViewModel::checking() const {
  const auto& s = deps_.stores;
  return settings::ConnectionsBlocks::isChecking(scope_.read(s.connections->phase),
                                                 !scope_.read(s.connections->connectors).empty());
}

// The lookup by id does not go through scope_, so follow registers the dependency by hand. Without
// it, rows built from this result would not refresh when the connectors change.
std::optional<api::ConnectorHealth> ConnectionsSettingsViewModel::connector(std::string_view id) const {
  scope_.follow(deps_.stores.connections->connectors);
  return deps_.stores.connections->connector(id);
}

// Computed afresh on each call from the current stores, so the banner, the add row and the check
// note cannot drift apart. The inputs are positional: the first flag means that connectors are
// known, and the numbers' count comes just before their maximum. Only the kind of the status line
// is passed on, and it stays empty when no line shows.
settings::ConnectionsBlocks ConnectionsSettingsViewModel::blocks() const {
  const auto& s = deps_.stores;
  std::optional<state::StatusKind> line;
  if (auto shown = s.status->line(scope_)) line = shown->kind;
  return settings::ConnectionsBlocks::of({scope_.read(s.connections->phase),
                                          !scope_.read(s.connections->connectors).empty(), line,
                                          scope_.read(s.accounts->phase), scope_.read(s.accounts->numbers).size(),
                                          scope_.read(s.accounts->maxNumbers)});
}

// Empty when there is no banner; showsBanner is what tells the view whether to draw one.
QString ConnectionsSettingsViewModel::bannerTitle() const {
  const auto banner = blocks().banner;
  return banner ? connectionText(banner->title) : QString();
}
QString ConnectionsSettingsViewModel::bannerDetail() const {
  const auto banner = blocks().banner;
  return banner ? connectionText(banner->detail) : QString();
}
// An absent note and an empty one both read as an empty string here. showsAddNumber tests for
// presence instead, so the add row can show without a note.
QString ConnectionsSettingsViewModel::addNumberNote() const { return connectionText(blocks().addNumberNote.value_or("")); }

// Gathers everything a number's row depends on and leaves the decisions to NumberRows::of. It is
// also the lookup behind numberFix, linkViewFor and leaveClosedLinkViews, so clicks are judged by
// the same rules as the display.
std::vector<settings::NumberRow> ConnectionsSettingsViewModel::numberRows() const {
  const auto& s = deps_.stores;
  settings::NumberRows::Inputs in;
  in.numbers = scope_.read(s.accounts->numbers);
  in.whatsapp = connector("whatsapp");
  in.main = {scope_.read(s.mainLink->state), s.mainLink->polling()};
  const auto& flows = scope_.read(s.accounts->flowIDs);
  // links must stay parallel to numbers, one entry each in the same order. With three numbers of
  // which only the second has a flow, the result is empty, Link, empty; leaving out the empty
  // entries would pair the link with the wrong number.
  for (const auto& number : in.numbers) {
    // Only ids already listed in flowIDs are asked for their flow, so merely drawing the rows does
    // not request a link model for every number.
    if (flows.contains(number.id)) {
      auto& link = s.accounts->flow(number.id, *s.mainLink);
      in.links.push_back(settings::NumberRows::Link{scope_.read(link.state), link.polling()});
    } else {
      in.links.push_back(std::nullopt);
    }
  }
  in.reconnecting = scope_.read(s.connections->reconnecting);
  in.checking = checking();
  in.ownerName = state::ownerNameOf(scope_.read(s.settings->profile));
  in.ownerPhoto = state::whatsAppPhotoOf(scope_.read(s.settings->profile));
  // The time is taken once for the whole set, so all rows are judged at the same moment. linked
  // records its time from the same clock.
  in.now = deps_.clock.wallNow();
  return settings::NumberRows::of(in, questions_);
}

// The keys are the contract with the QML delegate. Optional values become empty strings, and the
// fix itself is not exported, only its presence and title; numberFix finds it again by id.
QVariantList ConnectionsSettingsViewModel::numbers() const {
  QVariantList list;
  for (const auto& row : numberRows()) {
    QVariantList more;
    // Two entries are known here, and an action other than rename is shown as unlink. A new
    // NumberAction therefore needs its own case here and in numberMenu, which compares against
    // these same id strings.
    for (auto action : row.more) {
      const bool rename = action == settings::NumberAction::rename;
      more.push_back(QVariantMap{{QStringLiteral("id"), rename ? QStringLiteral("rename") : QStringLiteral("unlink")},
                                 {QStringLiteral("title"), connectionText(rename ? ConnectionWords::rename : ConnectionWords::unlink)},
                                 {QStringLiteral("systemImage"), connectionText(rename ? ConnectionWords::renameSymbol : ConnectionWords::removeSymbol)},
                                 {QStringLiteral("divider"), false}});
    }
    list.push_back(QVariantMap{{QStringLiteral("id"), connectionText(row.id)},
                               {QStringLiteral("title"), connectionText(row.title)},
                               {QStringLiteral("face"), connectionText(row.face)},
                               {QStringLiteral("photo"), connectionText(row.photo.value_or(""))},
                               {QStringLiteral("detail"), connectionText(row.detail)},
                               {QStringLiteral("tone"), toneName(row.tone)},
                               {QStringLiteral("isChecking"), row.isChecking},
                               {QStringLiteral("showsFix"), row.fix.has_value()},
                               {QStringLiteral("fixTitle"), connectionText(row.fixTitle)},
                               {QStringLiteral("fixEnabled"), row.fixEnabled},
                               {QStringLiteral("more"), more},
                               {QStringLiteral("showsMore"), !more.isEmpty()},
                               {QStringLiteral("moreLabel"), connectionText(row.moreLabel)},
                               {QStringLiteral("divider"), row.divider},
                               {QStringLiteral("showsCode"), row.showsCode},
                               {QStringLiteral("showsRename"), row.showsRename},
                               {QStringLiteral("showsUnlink"), row.showsUnlink},
                               {QStringLiteral("unlinkMessage"), connectionText(row.unlinkMessage)}});
  }
  return list;
}

// Same scheme as numberRows: collect the inputs, then let GoogleRows::of decide. google and
// googleFix both use it, so a fix acts on the row as it stands at the click.
std::vector<settings::GoogleRow> ConnectionsSettingsViewModel::googleRows() const {
  const auto& s = deps_.stores;
  settings::GoogleRows::Inputs in;
  in.google = scope_.read(s.accounts->google);
  // holdsDefault reads the default target outside scope_, so it is followed explicitly to refresh
  // the rows when the default moves. The answers are pushed in the order of in.google, one per
  // account.
  scope_.follow(s.accounts->defaultTarget);
  for (const auto& account : in.google) in.holdsDefault.push_back(s.accounts->holdsDefault(account));
  in.canAddGoogle = scope_.read(s.accounts->canAddGoogle);
  in.gcal = connector("gcal");
  in.oauth = scope_.read(s.oauth->phase);
  in.reconnecting = s.oauth->reconnecting();
  in.checking = checking();
  return settings::GoogleRows::of(in, questions_);
}

QVariantList ConnectionsSettingsViewModel::google() const {
  QVariantList list;
  // Every account has the same single menu entry, so the list is built once and shared. Whether a
  // row offers it is decided by its showsMore.
  const QVariantList more{QVariantMap{{QStringLiteral("id"), QStringLiteral("remove")},
                                      {QStringLiteral("title"), connectionText(ConnectionWords::remove)},
                                      {QStringLiteral("systemImage"), connectionText(ConnectionWords::removeSymbol)},
                                      {QStringLiteral("divider"), false}}};
  for (const auto& row : googleRows()) {
    list.push_back(QVariantMap{{QStringLiteral("id"), connectionText(row.id)},
                               {QStringLiteral("title"), connectionText(row.title)},
                               {QStringLiteral("label"), connectionText(row.label.value_or(""))},
                               {QStringLiteral("detail"), connectionText(row.detail)},
                               {QStringLiteral("tone"), toneName(row.tone)},
                               {QStringLiteral("isChecking"), row.isChecking},
                               {QStringLiteral("showsFix"), row.fix.has_value()},
                               {QStringLiteral("fixTitle"), connectionText(row.fixTitle)},
                               {QStringLiteral("showsCalendars"), row.showsCalendars},
                               {QStringLiteral("showsMore"), row.showsMore},
                               {QStringLiteral("moreLabel"), connectionText(row.moreLabel)},
                               {QStringLiteral("more"), more},
                               {QStringLiteral("showsSpacer"), row.showsSpacer},
                               {QStringLiteral("divider"), row.divider},
                               {QStringLiteral("showsRemove"), row.showsRemove},
                               {QStringLiteral("removeMessage"), connectionText(row.removeMessage)}});
  }
  return list;
}

void ConnectionsSettingsViewModel::setNewName(const QString& name) {
  // Stops the echo of a two-way binding: the field writes, changed makes it read back, and writing
  // the same text again ends here without another signal.
  if (name.toStdString() == questions_.newName()) return;
  questions_.setNewName(name.toStdString());
  Q_EMIT changed();
}

void ConnectionsSettingsViewModel::restartService() {
  auto& s = deps_.stores;
  // Only a restart that was handed off clears the line and says it is under way.
  if (!s.settings->services().restartBackend()) {
    // A refused restart leaves the status line untouched, so the problem stays visible beside the
    // error toast.
    s.toasts->show(state::ToastQueue::Tone::error, std::string(state::restartNotCarriedOut), {.seconds = 4.0});
    Q_EMIT changed();
    return;
  }
  s.status->noteSuccess();
  s.toasts->show(state::ToastQueue::Tone::info, std::string(ConnectionWords::restartToast),
                 {.detail = std::string(ConnectionWords::restartToastDetail), .seconds = 4.0});
  // The stores and the clock are copied out as pointers so that the coroutine does not use this
  // object. The resync then still happens if the tab is closed during the wait.
  auto* clock = &deps_.clock;
  auto* connections = s.connections;
  auto* status = s.status;
  spawn(deps_.executor, [clock, connections, status]() -> Task<void> {
    // The wait gives the service time to come back before connections and status are asked again;
    // an immediate resync could meet it while it is still restarting.
    co_await clock->sleepQuietly(ConnectionWords::restartResync);
    connections->resync();
    status->resync();
  });
  Q_EMIT changed();
}

void ConnectionsSettingsViewModel::retryCheck() {
  auto* connections = deps_.stores.connections;
  auto* accounts = deps_.stores.accounts;
  // The reloads run one after the other: accounts are read only once the connections reload has
  // ended. Nothing is emitted here, since the getters follow both stores.
  spawn(deps_.executor, [connections, accounts]() -> Task<void> {
    co_await connections->reloader().run();
    co_await accounts->reloader().run();
  });
}

// The view sends only the id, and the fix is looked up in freshly built rows. If the row has gone
// or its problem was solved before the click arrived, there is no fix and nothing happens.
void ConnectionsSettingsViewModel::numberFix(const QString& qid) {
  const std::string id = qid.toStdString();
  std::optional<state::ConnectionFix> fix;
  for (const auto& row : numberRows()) {
    if (row.id == id) fix = row.fix;
  }
  if (!fix) return;
  using FixKind = state::ConnectionFix::Kind;
  switch (fix->kind) {
    case FixKind::relink: {
      // Opening the question makes the row show its code area, for which the view then asks
      // linkViewFor.
      questions_.openLink(id);
      auto& link = linkOf(id);
      // An idle model is not started here, because linkViewFor creates its view with
      // startsOnAppear set. A model in another kind, for example one left over from an earlier
      // attempt, is started afresh.
      if (scope_.read(link.state).kind != Kind::idle) {
        spawn(deps_.executor, [link = &link]() -> Task<void> { co_await link->start(); });
      }
      break;
    }
    case FixKind::google: deps_.stores.oauth->connect(state::OAuthService::gcal, {}, std::nullopt); break;
    case FixKind::reconnect: {
      auto* connections = deps_.stores.connections;
      spawn(deps_.executor, [connections]() -> Task<void> { co_await connections->reconnectWhatsApp(); });
      break;
    }
    // Returns instead of breaking, because restartService emits changed on both of its paths.
    case FixKind::restartService: restartService(); return;
  }
  Q_EMIT changed();
}

// Acts on the first row that matches and has a fix. Restart and Google sign-in are handled and
// other kinds are ignored. No changed is needed after the sign-in starts, since googleRows reads
// the OAuth phase through scope_.
void ConnectionsSettingsViewModel::googleFix(const QString& qid) {
  const std::string id = qid.toStdString();
  for (const auto& row : googleRows()) {
    if (row.id != id || !row.fix) continue;
    if (row.fix->kind == state::ConnectionFix::Kind::restartService) {
      restartService();
      return;
    }
    if (row.fix->kind != state::ConnectionFix::Kind::google) return;
    // The service, the already known accounts and the account being reconnected are worked out
    // from the current list, then passed to the sign-in together.
    const auto sign =
        settings::GoogleRows::signIn(id, scope_.read(deps_.stores.accounts->google),
                                     scope_.read(deps_.stores.accounts->canAddGoogle));
    deps_.stores.oauth->connect(sign.service, std::set<std::string>(sign.known.begin(), sign.known.end()),
                                sign.reconnecting);
    return;
  }
}

void ConnectionsSettingsViewModel::numberMenu(const QString& qid, const QString& action) {
  const std::string id = qid.toStdString();
  if (action == QStringLiteral("rename")) {
    // The rename field starts with the number's present label, or empty if the id is no longer in
    // the list.
    std::string label;
    for (const auto& n : scope_.read(deps_.stores.accounts->numbers)) {
      if (n.id == id) label = n.label;
    }
    questions_.openRename(id, label);
  } else if (action == QStringLiteral("unlink")) {
    questions_.openUnlink(id);
  }
  Q_EMIT changed();
}

// Shared path of rename, unlink and remove: take a ticket, show the working state, run the call,
// then report the outcome under that ticket. Run returns the task to await, and failure is the
// text shown if it throws.
template <class Request>
void ConnectionsSettingsViewModel::request(Request run, std::string failure) {
  // Without a ticket the call is not made at all. The ticket is later given to finish, which ties
  // the result to the question it belongs to, even if another has been opened meanwhile.
  const auto ticket = questions_.begin();
  if (!ticket) return;
  // Emitted before the spawn so that the view can show the request as under way from the start.
  Q_EMIT changed();
  // The callable and the failure text are moved into the coroutine's lambda, as the caller's
  // copies are gone by the time it resumes. It holds self as a plain pointer, which is why weak
  // travels with it.
  spawn(deps_.executor, [run = std::move(run), failure = std::move(failure), ticket = *ticket,
                         weak = scope_.guard().weak(), self = this]() -> Task<void> {
    bool failed = false;
    try {
      co_await run();
    } catch (const CancelledError&) {
      throw;
    } catch (...) {
      failed = true;
    }
    // The tab may have been closed during the await. The store call has run by then, so only the
    // report is dropped; self must not be used before this check.
    if (!weak.alive()) co_return;
    self->questions_.finish(ticket, failed ? std::optional<std::string>(failure) : std::nullopt);
    Q_EMIT self->changed();
  });
}

void ConnectionsSettingsViewModel::rename(const QString& qid) {
  auto* accounts = deps_.stores.accounts;
  // The name is copied at the click, so typing on while the request runs does not alter what is
  // sent. Id and name belong to the callable, which request keeps for the whole await.
  request([accounts, id = qid.toStdString(), name = questions_.newName()]() { return accounts->rename(id, name); },
          std::string(ConnectionWords::renameFailed));
}

void ConnectionsSettingsViewModel::unlink(const QString& qid) {
  auto* accounts = deps_.stores.accounts;
  request([accounts, id = qid.toStdString()]() { return accounts->unlink(id); }, std::string(ConnectionWords::unlinkFailed));
}

// Only opens the confirmation; the account is removed when remove is called.
void ConnectionsSettingsViewModel::askRemove(const QString& id) {
  questions_.openRemove(id.toStdString());
  Q_EMIT changed();
}

void ConnectionsSettingsViewModel::remove(const QString& qid) {
  auto* accounts = deps_.stores.accounts;
  request([accounts, id = qid.toStdString()]() { return accounts->removeGoogle(id); }, std::string(ConnectionWords::removeFailed));
}

// Closes the question without cancelling a coroutine that request has already spawned.
void ConnectionsSettingsViewModel::endAsking() {
  questions_.endAsking();
  Q_EMIT changed();
}

void ConnectionsSettingsViewModel::addNumber() {
  deps_.stores.navigator->show(state::Layer::addAccount(state::AddAccount::whatsApp));
}

void ConnectionsSettingsViewModel::addGoogle() {
  deps_.stores.navigator->show(state::Layer::addAccount(state::AddAccount::google));
}

void ConnectionsSettingsViewModel::showCalendars(const QString& id) { Q_EMIT calendarsRequested(id); }

// Runs when a link view reports success. The success is noted with its time first, then
// connections, status and accounts are refreshed, and the code area stays open for a moment before
// it closes.
void ConnectionsSettingsViewModel::linked(const std::string& id) {
  const auto& s = deps_.stores;
  questions_.linked(id, deps_.clock.wallNow());
  s.connections->resync();
  s.status->resync();
  auto* accounts = s.accounts;
  spawn(deps_.executor, [accounts]() -> Task<void> { co_await accounts->reloader().run(); });
  auto* clock = &deps_.clock;
  // The id goes with the delayed close so that it applies to the link that succeeded, not simply
  // to whichever is open when the wait ends. The guard is checked after the sleep, because the tab
  // may have gone in between.
  spawn(deps_.executor, [clock, id, weak = scope_.guard().weak(), self = this]() -> Task<void> {
    co_await clock->sleepQuietly(settings::ConnectionsQuestions::linkedCloses);
    if (!weak.alive()) co_return;
    self->questions_.closeLinkAfter(id);
    Q_EMIT self->changed();
  });
  Q_EMIT changed();
}

void ConnectionsSettingsViewModel::leaveClosedLinkViews() {
  const auto rows = numberRows();
  // Returning true drops the entry. It goes when its page has destroyed the view, or when a closed
  // view's row shows its code again. Example: a row closes, its entry is marked closed and kept
  // while the view fades; the row opens again, the entry is dropped and linkViewFor makes a new
  // view.
  std::erase_if(linkViews_, [&](LinkView& v) {
    QRLinkViewModel* view = v.view.data();
    if (!view) return true;
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.id == v.id; });
    // A number that has left the list counts as closed, so its view is told to leave as well.
    const bool shows = row != rows.end() && row->showsCode;
    if (shows) return v.closed;  // opened again: this one only finishes its leave
    v.closed = true;
    // This runs on every changed, so leave is called only on a view that is still following its
    // model.
    if (view->following()) view->leave();
    return false;
  });
}

// Returns the page's existing view where it can and otherwise makes one. An id without a row gets
// the defaults: no code shown and not a relink.
QRLinkViewModel* ConnectionsSettingsViewModel::linkViewFor(QObject* page, const QString& qid) {
  const std::string id = qid.toStdString();
  bool showsCode = false;
  bool isRelink = false;
  for (const auto& row : numberRows()) {
    if (row.id != id) continue;
    showsCode = row.showsCode;
    isRelink = row.isRelink;
  }
  // The view's binding reruns on every change of its row: the page keeps its view, unless the
  // area it left opens again.
  for (const auto& v : linkViews_) {
    QRLinkViewModel* view = v.view.data();
    // All conditions are needed: the view is alive, belongs to this page and is for this number. A
    // closed view is still returned while its area stays closed, so the fade-out keeps its
    // content; once the row shows its code again it is passed over.
    if (view && view->parent() == page && v.id == id && !(v.closed && showsCode)) return view;
  }
  QRLinkViewModel::Options options{.isRelink = isRelink, .hasClose = true, .startsOnAppear = true,
                                   .showsTitle = true, .showsZuduvi = true};
  // The page owns the view, and linkViews_ holds only a QPointer, which turns null when the page
  // destroys it. The parent set here is what the reuse test above compares.
  auto* view = ownedByPage(page, std::make_unique<QRLinkViewModel>(linkOf(id), deps_.executor, deps_.clock, options));
  // The id is captured by value because the signal arrives long after this call. With this as the
  // context object, Qt drops both connections when the view model is destroyed.
  QObject::connect(view, &QRLinkViewModel::linked, this, [this, id] { linked(id); });
  // Emitting changed after closeLink rebuilds the rows, and leaveClosedLinkViews then retires the
  // view in the same pass.
  QObject::connect(view, &QRLinkViewModel::closed, this, [this] {
    questions_.closeLink();
    Q_EMIT changed();
  });
  if (view) linkViews_.push_back({id, view});
  return view;
}

// Exposed as a CONSTANT property, so the view is not told of later changes; only fixed words
// belong here, nothing read from a store.
QVariantMap ConnectionsSettingsViewModel::texts() const {
  return {{QStringLiteral("restart"), connectionText(ConnectionWords::restart)},         {QStringLiteral("whatsAppTitle"), connectionText(ConnectionWords::whatsAppTitle)},
          {QStringLiteral("calendarsTitle"), connectionText(ConnectionWords::calendarsTitle)}, {QStringLiteral("addNumber"), connectionText(ConnectionWords::addNumber)},
          {QStringLiteral("addGoogle"), connectionText(ConnectionWords::addGoogle)},     {QStringLiteral("checkFailed"), connectionText(ConnectionWords::checkFailed)},
          {QStringLiteral("tryAgain"), connectionText(ConnectionWords::tryAgain)},       {QStringLiteral("nameLabel"), connectionText(ConnectionWords::nameLabel)},
          {QStringLiteral("namePrompt"), connectionText(ConnectionWords::namePrompt)},   {QStringLiteral("cancel"), connectionText(ConnectionWords::cancel)},
          {QStringLiteral("save"), connectionText(ConnectionWords::save)},               {QStringLiteral("saving"), connectionText(ConnectionWords::saving)},
          {QStringLiteral("unlinkTitle"), connectionText(ConnectionWords::unlinkTitle)}, {QStringLiteral("unlinkWorking"), connectionText(ConnectionWords::unlinkWorking)},
          {QStringLiteral("removeTitle"), connectionText(ConnectionWords::removeTitle)}, {QStringLiteral("removeWorking"), connectionText(ConnectionWords::removeWorking)},
          {QStringLiteral("calendars"), connectionText(ConnectionWords::calendarsButton)}, {QStringLiteral("more"), QStringLiteral("More")},
          {QStringLiteral("calendarLogo"), QStringLiteral("GoogleCalendarLogo")}};
}

}  // namespace vorn::ui
