/*
 * Turns store state into the values the General settings page binds to, and its clicks into store
 * calls. Getters read the stores through scope_, whose follow callback emits the change signals,
 * so state kept here is limited to the name edit, the forget question, the update check, the rule
 * rows and a few times. The page's own reads run in scope_, while changes the user asks for are
 * spawned on the executor and can outlive the page. Those tasks capture store pointers by value
 * and touch the view model only after its weak guard reports it alive.
 */
#include "ui/settings/general_view_model.h"

#include <QDateTime>
#include <QVariantMap>

#include "client/vorn_client_error.h"
#include "design/item_when.h"
#include "surfaces/settings/settings_page.h"
#include "ui/design/when_wording.h"

namespace vorn::ui {

namespace settings = surfaces::settings;
using namespace std::chrono_literals;

namespace {
// Passes the length explicitly because a string_view need not end in a null byte.
QString generalText(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }
QString generalText(const std::string& text) { return QString::fromStdString(text); }

// Builds the formatter from the installed clock, calendars and defaults; with no sources installed
// it falls back to a UTC calendar, so wording still works but in UTC days and hours.
design::WhenFormatter formatterAt(std::chrono::system_clock::time_point now) {
  if (auto* sources = WhenSources::installed()) {
    return design::ItemWhen::formatter(now, {sources->clock(), sources->calendars(), sources->defaults()});
  }
  return design::WhenFormatter{now, design::Calendar("UTC"), false};
}
}  // namespace

GeneralSettingsViewModel::GeneralSettingsViewModel(SettingsDeps& deps, QObject* parent)
    : QObject(parent), deps_(deps) {
  // One callback serves every value the getters follow, so it emits all four signals without
  // knowing which value moved. editChanged is left out because the name edit lives here and the
  // methods that change it emit it themselves.
  scope_.followWith([this] {
    Q_EMIT headerChanged();
    Q_EMIT linesChanged();
    Q_EMIT tidiedChanged();
    Q_EMIT rulesChanged();
  });
  auto& learned = *deps_.stores.learned;
  // The question hears of the new list before rulesChanged goes out, so the rows rebuilt by that
  // signal combine the new rules with an up-to-date question. Rules that arrive while the page is
  // open are marked seen at once.
  scope_.observe(learned.rules, [this](const std::vector<api::LearnedRule>& rules) {
    question_.rulesChanged(rules);
    if (!rules.empty()) deps_.stores.learned->markSeen();
    Q_EMIT rulesChanged();
  });
  // Handles rules the store already holds when the page opens; an empty list leaves the seen mark
  // alone.
  if (!scope_.read(learned.rules).empty()) learned.markSeen();
  // Every rulesChanged republishes the keyed rows, whether the list or just the question changed.
  // A new method that alters question_ must therefore emit it, or the Repeater keeps showing the
  // old strip. The direct publish below fills the model for the first time, before any signal.
  connect(this, &GeneralSettingsViewModel::rulesChanged, this, [this] { ruleRows_.publish(rules()); });
  ruleRows_.publish(rules());
  // Without this source nothing here can report an answer, and a running check ends through its
  // fallback timer.
  if (deps_.updateMessages) {
    scope_.observe(*deps_.updateMessages, [this](const std::string& text) { updateMessage(text); });
  }
  // On show: the rules when stale and the last read once; the view's minute words it after.
  learned.refreshIfStale();
  scope_.spawn(deps_.executor, [this]() -> Task<void> { co_await readLastRead(); });
}

// scope_ is declared last, so it is destroyed first, while the question, check and dates its
// callbacks use still exist.
GeneralSettingsViewModel::~GeneralSettingsViewModel() = default;

// Rebuilt on each getter call rather than cached. Reading all three values through scope_ is what
// ties each header property to the profile, the consent and the name error together.
settings::AccountHeaderLook GeneralSettingsViewModel::header() const {
  auto& s = *deps_.stores.settings;
  return settings::AccountHeaderLook::of(scope_.read(s.profile), scope_.read(s.consent), scope_.read(s.nameError));
}

QString GeneralSettingsViewModel::avatarName() const { return generalText(header().avatarName); }
QString GeneralSettingsViewModel::photo() const { return generalText(header().photo.value_or("")); }
QString GeneralSettingsViewModel::name() const { return generalText(header().name); }
QString GeneralSettingsViewModel::accountLine() const { return generalText(header().accountLine); }
bool GeneralSettingsViewModel::signInHint() const {
  return settings::signInFace(scope_.read(deps_.stores.oauth->phase)) == settings::SignInFace::hint;
}
QString GeneralSettingsViewModel::nameError() const { return generalText(header().nameError.value_or("")); }

// The equality test stops a text field bound both ways from echoing its own text back as another
// change signal.
void GeneralSettingsViewModel::setDraft(const QString& draft) {
  if (draft.toStdString() == edit_.edit().draft) return;
  edit_.setDraft(draft.toStdString());
  Q_EMIT editChanged();
}

// Starts from the owner's name in the profile, not from header().name, which may be a placeholder
// that should not become the draft.
void GeneralSettingsViewModel::editName() {
  edit_.begin(state::ownerNameOf(scope_.read(deps_.stores.settings->profile)));
  Q_EMIT editChanged();
}

// editChanged goes out whether or not commit() yields a name, so the field follows the edit state
// either way. With no name there is nothing to save. The rename captures the store and a copy of
// the name, never this, so leaving the page does not stop it.
void GeneralSettingsViewModel::commitName() {
  auto name = edit_.commit();
  Q_EMIT editChanged();
  if (!name) return;
  auto* store = deps_.stores.settings;
  spawn(deps_.executor, [store, name = *name]() -> Task<void> { co_await store->renameOwner(name); });
}

void GeneralSettingsViewModel::cancelName() {
  edit_.cancel();
  Q_EMIT editChanged();
}

void GeneralSettingsViewModel::signIn() { deps_.stores.oauth->connect(state::OAuthService::google, {}, std::nullopt); }

bool GeneralSettingsViewModel::showsLearned() const { return !scope_.read(deps_.stores.learned->rules).empty(); }

// Builds one map per row, with "id" doubling as the row's identity in KeyedMaps. An absent count
// is sent as an empty string with showsCount false, so the view should test the flag and not the
// text.
QVariantList GeneralSettingsViewModel::rules() const {
  QVariantList list;
  for (const auto& row : settings::LearnedRuleRows::of(scope_.read(deps_.stores.learned->rules), question_)) {
    list.push_back(QVariantMap{{QStringLiteral("id"), generalText(row.id)},
                               {QStringLiteral("text"), generalText(row.text)},
                               {QStringLiteral("count"), generalText(row.count.value_or(""))},
                               {QStringLiteral("showsCount"), row.count.has_value()},
                               {QStringLiteral("divider"), row.divider},
                               {QStringLiteral("showsForget"), row.showsForget},
                               {QStringLiteral("forgetEnabled"), row.forgetEnabled},
                               {QStringLiteral("showsConfirm"), row.showsConfirm}});
  }
  return list;
}

QString GeneralSettingsViewModel::forgetFailure() const { return generalText(question_.failure().value_or("")); }

// Ignored while a forget is running, so the question that the running task will finish cannot be
// swapped for another rule; cancelForget keeps the same rule.
void GeneralSettingsViewModel::askForget(const QString& id) {
  if (question_.working()) return;
  question_.ask(id.toStdString());
  Q_EMIT rulesChanged();
}

void GeneralSettingsViewModel::cancelForget() {
  if (question_.working()) return;
  question_.endAsking();
  Q_EMIT rulesChanged();
}

// Takes a ticket, finds the rule asked about and forgets it in the store, then closes the question
// with that ticket and any failure text.
void GeneralSettingsViewModel::confirmForget() {
  // Copied before begin(), which may change the question's state. Without a ticket or an asked id
  // nothing is started.
  const auto asking = question_.asking();
  const auto ticket = question_.begin();
  if (!ticket || !asking) return;
  Q_EMIT rulesChanged();
  std::optional<api::LearnedRule> rule;
  for (const auto& r : scope_.read(deps_.stores.learned->rules)) {
    if (r.id == *asking) rule = r;
  }
  // The rule may have left the list since the question opened. If "a" was asked about and the list
  // now holds just "b", no store call is made and the ticket finishes without a failure, which
  // frees the question again.
  if (!rule) {
    question_.finish(*ticket, std::nullopt);
    Q_EMIT rulesChanged();
    return;
  }
  auto* store = deps_.stores.learned;
  // Rule and ticket are captured by value because the list and the locals may be gone when the
  // task resumes. self is a plain pointer, valid only behind the weak check.
  spawn(deps_.executor, [store, rule = *rule, ticket = *ticket, weak = scope_.guard().weak(), self = this]() -> Task<void> {
    std::optional<std::string> failure;
    try {
      co_await store->forget(rule);
    } catch (...) {
      failure = client::VornClientError::from(std::current_exception()).friendlyMessage();
    }
    // The page may have closed during the forget; the store's work stands and just the result for
    // the question is dropped.
    if (!weak.alive()) co_return;
    self->question_.finish(ticket, failure);
    Q_EMIT self->rulesChanged();
  });
}

void GeneralSettingsViewModel::takeTour() {
  if (deps_.takeTheTour) deps_.takeTheTour();
}

// The tidied store is optional, and without it the block stays hidden. shows() is computed inside
// the store, so the three values are followed explicitly to have tidiedChanged emitted when they
// change.
bool GeneralSettingsViewModel::showsTidied() const {
  auto* tidied = deps_.stores.tidied;
  if (!tidied) return false;
  scope_.follow(tidied->tidied);
  scope_.follow(tidied->gone);
  scope_.follow(tidied->putBack);
  return tidied->shows();
}

// Takes the time once, so the line and its formatter agree on the instant even across midnight.
settings::LastReadLine::Shown GeneralSettingsViewModel::lastReadShown() const {
  const auto at = now();
  return settings::LastReadLine::of(scope_.read(deps_.stores.status->whatsappState), lastRead_, at, formatterAt(at));
}

QString GeneralSettingsViewModel::lastRead() const { return generalText(lastReadShown().text); }
bool GeneralSettingsViewModel::lastReadAmber() const {
  return lastReadShown().tone == settings::LastReadLine::Tone::amber;
}
bool GeneralSettingsViewModel::showsLastRead() const {
  return lastReadShown().tone != settings::LastReadLine::Tone::none;
}

Task<void> GeneralSettingsViewModel::readLastRead() {
  std::optional<std::chrono::system_clock::time_point> date;
  try {
    auto answer = co_await deps_.stores.client->get<api::LastReadResponse>(std::string(settings::LastReadLine::path));
    date = settings::LastReadLine::dateOf(answer);
  } catch (const CancelledError&) {
    // Cancellation is passed on, so a stopped read neither sets lastRead_ nor emits. Any other
    // failure counts as having no date.
    throw;
  } catch (...) {
    date.reset();
  }
  lastRead_ = date;
  Q_EMIT linesChanged();
}

// The fixed time wins over the minute, and the minute over the clock: with 10:00 fixed and a
// minute of 10:05, the line is worded at 10:00.
std::chrono::system_clock::time_point GeneralSettingsViewModel::now() const {
  if (fixedNow_) return *fixedNow_;
  if (minute_) return *minute_;
  return deps_.clock.wallNow();
}

void GeneralSettingsViewModel::setTime(const QVariant& now, const QVariant& minute) {
  auto dateOf = [](const QVariant& value) -> std::optional<std::chrono::system_clock::time_point> {
    // An invalid, null or non-date value means "not set", so passing nothing clears an earlier
    // time.
    if (!value.isValid() || value.isNull() || !value.toDateTime().isValid()) return std::nullopt;
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(value.toDateTime().toMSecsSinceEpoch()));
  };
  auto fixed = dateOf(now);
  auto shown = dateOf(minute);
  // Compared after conversion to milliseconds; an unchanged pair emits nothing and spares the
  // bindings a re-read.
  if (fixed == fixedNow_ && shown == minute_) return;
  fixedNow_ = fixed;
  minute_ = shown;
  Q_EMIT linesChanged();
}

settings::SignOutRow GeneralSettingsViewModel::signOutRow() const {
  auto& s = *deps_.stores.settings;
  const auto& profile = scope_.read(s.profile);
  const auto& consent = scope_.read(s.consent);
  return settings::SignOutRow::of(state::isSignedInOf(profile, consent), state::accountLineOf(profile, consent),
                                  scope_.read(s.signOut));
}

QString GeneralSettingsViewModel::signOutFailure() const { return generalText(signOutRow().failure.value_or("")); }
QString GeneralSettingsViewModel::signedInAs() const { return generalText(signOutRow().signedInAs.value_or("")); }

QString GeneralSettingsViewModel::version() const {
  return generalText(settings::VersionCheck::versionText(deps_.stores.settings->services().appVersion()));
}

void GeneralSettingsViewModel::askToSignOut() { deps_.stores.settings->askToSignOut(); }
void GeneralSettingsViewModel::cancelSignOut() { deps_.stores.settings->cancelSignOut(); }

// Captures just the store, so a confirmed sign-out carries on after the page closes; progress and
// failure come back through the store's signOut value.
void GeneralSettingsViewModel::confirmSignOut() {
  auto* store = deps_.stores.settings;
  spawn(deps_.executor, [store]() -> Task<void> { co_await store->confirmSignOut(); });
}

// Does nothing when begin() gives no check. Otherwise linesChanged goes out before the request, so
// the page shows the check as running, and a timer ends it if no message arrives.
void GeneralSettingsViewModel::checkForUpdates() {
  const auto check = check_.begin();
  if (!check) return;
  Q_EMIT linesChanged();
  deps_.stores.settings->services().checkForUpdates();
  auto* clock = &deps_.clock;
  spawn(deps_.executor, [clock, check = *check, weak = scope_.guard().weak(), self = this]() -> Task<void> {
    co_await clock->sleepQuietly(settings::VersionCheck::fallback);
    if (!weak.alive()) co_return;
    // Hands back the check this timer was started for, so VersionCheck can tell it from a later
    // one.
    self->check_.timedOut(check);
    Q_EMIT self->linesChanged();
  });
}

// Empty text is no answer and leaves the check running. Other text ends the check and is shown as
// a toast for 4 seconds, even if no check was started from this page.
void GeneralSettingsViewModel::updateMessage(const std::string& text) {
  if (text.empty()) return;
  check_.answered();
  deps_.stores.toasts->show(actions::ToastQueue::Tone::info, text, {.seconds = 4.0});
  Q_EMIT linesChanged();
}

// Exposed as a CONSTANT property, so bindings get no signal to read it again; text that can change
// while the page is open needs a property with a NOTIFY signal instead.
QVariantMap GeneralSettingsViewModel::texts() const {
  using namespace settings;
  return {{QStringLiteral("aboutYouTitle"), generalText(GeneralTexts::aboutYouTitle)},
          {QStringLiteral("aboutYouDetail"), generalText(GeneralTexts::aboutYouDetail)},
          {QStringLiteral("tourTitle"), generalText(GeneralTexts::tourTitle)},
          {QStringLiteral("tourButton"), generalText(GeneralTexts::tourButton)},
          {QStringLiteral("tourSymbol"), generalText(GeneralTexts::tourSymbol)},
          {QStringLiteral("learnedTitle"), generalText(LearnedRuleRows::title)},
          {QStringLiteral("learnedDetail"), generalText(LearnedRuleRows::detail)},
          {QStringLiteral("forget"), generalText(LearnedRuleRows::forget)},
          {QStringLiteral("forgetting"), generalText(LearnedRuleRows::forgetting)},
          {QStringLiteral("forgetMessage"), generalText(LearnedRuleRows::confirmMessage)},
          {QStringLiteral("signOutMessage"), generalText(SignOutRow::message)},
          {QStringLiteral("signOutConfirm"), generalText(SignOutRow::confirmTitle)},
          {QStringLiteral("signOutWorking"), generalText(SignOutRow::workingTitle)},
          {QStringLiteral("signOut"), generalText(SignOutRow::button)},
          {QStringLiteral("checkTooltip"), generalText(VersionCheck::tooltip)},
          {QStringLiteral("checkSymbol"), generalText(VersionCheck::symbol)},
          {QStringLiteral("edit"), generalText(AccountHeaderTexts::edit)},
          {QStringLiteral("editLabel"), generalText(AccountHeaderTexts::editLabel)},
          {QStringLiteral("editSymbol"), generalText(AccountHeaderTexts::editSymbol)},
          {QStringLiteral("yourName"), generalText(AccountHeaderTexts::yourName)},
          {QStringLiteral("signIn"), generalText(AccountHeaderTexts::signIn)},
          {QStringLiteral("confirmTitle"), generalText(AccountHeaderTexts::confirmTitle)},
          {QStringLiteral("confirmDetail"), generalText(AccountHeaderTexts::confirmDetail)},
          {QStringLiteral("continueTitle"), generalText(AccountHeaderTexts::continueTitle)},
          {QStringLiteral("hint"), generalText(AccountHeaderTexts::hint)},
          {QStringLiteral("googleLogo"), QStringLiteral("GoogleLogo")}};
}

}  // namespace vorn::ui
