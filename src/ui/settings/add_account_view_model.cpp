/*
 * Runs the add-account dialog as a single current step, which go replaces and announces; the
 * getters work out what is shown from that step and the stores. The number path goes from
 * makeNumber through scanningFor and linked to save, with a failed step that can lead back to
 * makeNumber. The Google path stays on one step and takes its screen from the sign-in phase and
 * the account list. Store calls run in coroutines that can outlast the dialog, so they hold copies
 * and check that it still lives before touching it. Closing and destruction both go through
 * abandon.
 */
#include "ui/settings/add_account_view_model.h"

#include "client/vorn_client_error.h"
#include "text/text.h"
#include "ui/bridge/page_view_model.h"

namespace vorn::ui {

namespace settings = surfaces::settings;
namespace T = settings::AddAccountTexts;
using Step = settings::AddStep;
using Screen = settings::GoogleScreen;

namespace {
// A string_view need not end in a null character, so the length is passed along.
QString accountText(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }
QVariantMap rowMap(const settings::AddServiceRowLook& row) {
  return {{QStringLiteral("mark"), QString::fromStdString(row.mark)},
          {QStringLiteral("title"), QString::fromStdString(row.title)},
          {QStringLiteral("text"), QString::fromStdString(row.text)},
          {QStringLiteral("enabled"), row.enabled}};
}
}  // namespace

AddAccountViewModel::AddAccountViewModel(SettingsDeps& deps, state::AddAccount start, std::function<void()> onClose,
                                         QObject* parent)
    : QObject(parent),
      deps_(deps),
      start_(start),
      onClose_(std::move(onClose)),
      step_(Step::start(start)),
      making_(surfaces::QRPhase::of(surfaces::QRPhase::Kind::preparing), QRLinkViewModel::Options{}) {
  scope_.followWith([this] { Q_EMIT changed(); });
  // A start at WhatsApp has nothing to choose, so the slot is asked for at once and the making
  // step replaces the one set above.
  if (start_ == state::AddAccount::whatsApp) makeNumber();
}

AddAccountViewModel::~AddAccountViewModel() { abandon(); }

settings::AddAccountSize AddAccountViewModel::size() const {
  return settings::AddAccountSize::of(step_, pressedGoogle_, scope_.read(deps_.stores.oauth->phase));
}

QString AddAccountViewModel::stepKey() const { return accountText(settings::stepKey(step_)); }

bool AddAccountViewModel::canGoBack() const {
  return settings::canGoBack(start_, step_, pressedGoogle_, scope_.read(deps_.stores.oauth->phase));
}

QVariantMap AddAccountViewModel::whatsAppRow() const {
  auto& a = *deps_.stores.accounts;
  return rowMap(settings::ChooseRows::whatsApp(scope_.read(a.numbers).size(), scope_.read(a.maxNumbers)));
}

QVariantMap AddAccountViewModel::googleRow() const {
  return rowMap(settings::ChooseRows::google(scope_.read(deps_.stores.accounts->canAddGoogle)));
}

QString AddAccountViewModel::failedButton() const { return accountText(step_.canRetry ? T::tryAgain : T::close); }

QVariant AddAccountViewModel::doneWaiting() const { return saving_ ? QVariant(accountText(T::saving)) : QVariant(); }

void AddAccountViewModel::setName(const QString& name) {
  if (name == name_) return;
  name_ = name;
  Q_EMIT changed();
}

state::OAuthPhase AddAccountViewModel::shownPhase() const {
  return settings::shownGooglePhase(pressedGoogle_, scope_.read(deps_.stores.oauth->phase));
}

// Compares the current accounts with the ids noted when the Google button was pressed, so
// knownGoogle_ has to be filled before the sign-in starts.
std::optional<std::string> AddAccountViewModel::added() const {
  return settings::addedGoogle(scope_.read(deps_.stores.accounts->google), knownGoogle_);
}

QVariantMap AddAccountViewModel::google() const {
  const auto screen = Screen::of(shownPhase(), scope_.read(deps_.stores.accounts->canAddGoogle), added());
  // The one button is split into flags for the view. For continueWithGoogle, showsStep and
  // withLogo are true and the width is 240; for done, showsStep is true without a logo at 200; for
  // none, both showsCancel and showsStep are false.
  return {{QStringLiteral("title"), QString::fromStdString(screen.title)},
          {QStringLiteral("showsLine"), screen.line.has_value()},
          {QStringLiteral("line"), QString::fromStdString(screen.line.value_or(""))},
          {QStringLiteral("dots"), screen.dots},
          {QStringLiteral("check"), screen.mark == Screen::Mark::check},
          {QStringLiteral("brand"), screen.mark == Screen::Mark::brand},
          {QStringLiteral("showsCancel"), screen.button == Screen::Button::cancel},
          {QStringLiteral("showsStep"), screen.button != Screen::Button::cancel && screen.button != Screen::Button::none},
          {QStringLiteral("withLogo"), screen.button == Screen::Button::continueWithGoogle},
          {QStringLiteral("buttonTitle"), QString::fromStdString(screen.buttonTitle)},
          {QStringLiteral("buttonImage"), screen.button == Screen::Button::continueWithGoogle ? accountText(T::googleLogo) : QString()},
          {QStringLiteral("buttonWidth"), screen.button == Screen::Button::continueWithGoogle ? 240.0 : 200.0}};
}

void AddAccountViewModel::go(Step step) {
  step_ = std::move(step);
  Q_EMIT changed();
}

void AddAccountViewModel::makeNumber() {
  go(Step::making());
  auto* accounts = deps_.stores.accounts;
  // The session is held by shared_ptr, so it can still be asked after the view model is gone; self
  // is a bare pointer and may be used only once weak is known to be alive.
  spawn(deps_.executor, [accounts, session = session_, weak = scope_.guard().weak(), self = this]() -> Task<void> {
    std::optional<std::string> id;
    std::optional<client::VornClientError> error;
    try {
      id = co_await accounts->addNumber();
    } catch (const CancelledError&) {
      // A cancelled task is passed on as it is, so that it does not turn into a failed step.
      throw;
    } catch (...) {
      error = client::VornClientError::from(std::current_exception());
    }
    // Asked before the view model's own check, because a slot made after the dialog was left still
    // has to be deleted. A failed creation has no id and so leaves nothing to delete.
    if (session->isGone()) {
      if (id) co_await accounts->cancelAdding(*id);
      co_return;
    }
    if (!weak.alive()) co_return;
    if (id) {
      // The session learns of the slot before the scanning step shows, so that leaving from then
      // on can find it in abandon.
      session->created(*id);
      self->go(Step::scanning(*id));
    } else if (error) {
      self->go(Step::failedMaking(*error));
    }
  });
}

QRLinkViewModel* AddAccountViewModel::scanningFor(QObject* page) {
  // Copied because step_ is replaced as the dialog moves on, while the linked handler below still
  // needs the id this page was made for.
  const std::string id = step_.id;
  // The dialog's close has the view stop reading (abandon) before the store drops its model.
  auto& link = deps_.stores.accounts->flow(id, *deps_.stores.mainLink);
  auto* view = ownedByPage(page, std::make_unique<QRLinkViewModel>(link, deps_.executor, deps_.clock,
                                                                   QRLinkViewModel::Options{.startsOnAppear = true}));
  QObject::connect(view, &QRLinkViewModel::linked, this, [this, id] { linked(id); });
  // The page owns the view; the QPointer kept here turns null if the page goes first, and abandon
  // then passes over it.
  scanning_.emplace_back(view);
  return view;
}

void AddAccountViewModel::linked(const std::string& id) {
  session_->linked();
  auto* accounts = deps_.stores.accounts;
  // The reload holds only the accounts store, so it runs to its end even if the dialog closes
  // meanwhile.
  spawn(deps_.executor, [accounts]() -> Task<void> { co_await accounts->reloader().run(); });
  go(Step::naming(id));
}

// Can run twice, from close and then from the destructor. The views are dropped after the first
// run, and the session decides whether anything is left to undo.
void AddAccountViewModel::abandon() {
  // The code views are drawn on through the dialog's leave; they stop reading the new number's
  // link before the slot and its link go.
  for (const QPointer<QRLinkViewModel>& view : scanning_) {
    if (QRLinkViewModel* scanning = view.data(); scanning != nullptr && scanning->following()) scanning->leave();
  }
  scanning_.clear();
  const auto& phase = scope_.read(deps_.stores.oauth->phase);
  // A sign-in counts as waiting here only if it was pressed in this dialog and is for a calendar
  // account. With pressedGoogle_ false, a waiting phase begun elsewhere gives false.
  const bool waiting = pressedGoogle_ && phase.kind == state::OAuthPhase::Kind::waiting &&
                       phase.service == state::OAuthService::gcalAccount;
  const auto left = session_->abandon(waiting);
  if (!left) return;
  if (left->deleteSlot) {
    auto* accounts = deps_.stores.accounts;
    // The id is copied into the task, since the deletion may finish after this object is
    // destroyed.
    spawn(deps_.executor, [accounts, id = *left->deleteSlot]() -> Task<void> { co_await accounts->cancelAdding(id); });
  }
  if (left->cancelSignIn) deps_.stores.oauth->cancel();
}

void AddAccountViewModel::back() {
  if (canGoBack()) go(Step::choose());
}

void AddAccountViewModel::close() {
  abandon();
  // Comes after abandon, so the unfinished work is settled before the owner hears of the close;
  // nothing here touches the object afterwards.
  if (onClose_) onClose_();
}

void AddAccountViewModel::chooseWhatsApp() {
  // Uses the row's own enabled flag, so a press obeys the same number limit that the row is drawn
  // with.
  if (whatsAppRow().value(QStringLiteral("enabled")).toBool()) makeNumber();
}

void AddAccountViewModel::chooseGoogle() {
  if (scope_.read(deps_.stores.accounts->canAddGoogle)) go(Step::google());
}

void AddAccountViewModel::failedAction() {
  // Follows the same flag as failedButton, so the action matches the title on the button.
  if (step_.canRetry) {
    makeNumber();
  } else {
    close();
  }
}

void AddAccountViewModel::suggest(const QString& word) { setName(word); }

void AddAccountViewModel::save() {
  // saving_ stays true until the rename ends, so a second press in that time does not start
  // another one.
  if (!showsNaming() || saving_) return;
  const std::string trimmed(text::trimWhitespace(name_.toStdString()));
  // A name of only spaces trims to nothing, and the dialog closes without a rename.
  if (trimmed.empty()) {
    close();
    return;
  }
  saving_ = true;
  Q_EMIT changed();
  auto* accounts = deps_.stores.accounts;
  auto* toasts = deps_.stores.toasts;
  spawn(deps_.executor, [accounts, toasts, id = step_.id, trimmed, weak = scope_.guard().weak(),
                         self = this]() -> Task<void> {
    bool failed = false;
    try {
      co_await accounts->rename(id, trimmed);
    } catch (const CancelledError&) {
      throw;
    } catch (...) {
      failed = true;
    }
    // Shown before the check for a living view model: the toast queue belongs to the stores, so a
    // failed rename is reported even when the dialog has gone.
    if (failed) {
      toasts->show(state::ToastQueue::Tone::info, std::string(T::nameFailed),
                   {.detail = std::string(T::nameFailedDetail), .seconds = 2.6,
                    .prompt = state::ToastPrompt::text(std::string(T::why))});
    }
    if (!weak.alive()) co_return;
    // The dialog closes after a failed rename too; the toast carries the failure.
    self->saving_ = false;
    self->close();
  });
}

void AddAccountViewModel::openGoogle() {
  // Taken afresh on each press, so a retry compares with the accounts of that moment. It must come
  // before connect, which is given the same set.
  knownGoogle_.clear();
  for (const auto& account : scope_.read(deps_.stores.accounts->google)) knownGoogle_.insert(account.id);
  pressedGoogle_ = true;
  deps_.stores.oauth->connect(state::OAuthService::gcalAccount, knownGoogle_, std::nullopt);
  Q_EMIT changed();
}

void AddAccountViewModel::googleAction() {
  const auto screen = Screen::of(shownPhase(), scope_.read(deps_.stores.accounts->canAddGoogle), added());
  // The screen is worked out from the same inputs as in google(), so the press does what the shown
  // button says. Cancel ends only the sign-in and leaves the dialog open.
  switch (screen.button) {
    case Screen::Button::cancel: deps_.stores.oauth->cancel(); break;
    case Screen::Button::done:
    case Screen::Button::close: close(); break;
    case Screen::Button::tryAgain:
    case Screen::Button::continueWithGoogle: openGoogle(); break;
    case Screen::Button::none: break;
  }
}

QVariantMap AddAccountViewModel::texts() const {
  return {{QStringLiteral("accessibilityName"), accountText(T::accessibilityName)}, {QStringLiteral("back"), accountText(T::back)},
          {QStringLiteral("chooseTitle"), accountText(T::chooseTitle)},             {QStringLiteral("scanTitle"), accountText(T::scanTitle)},
          {QStringLiteral("linkedTitle"), accountText(T::linkedTitle)},             {QStringLiteral("nameLine"), accountText(T::nameLine)},
          {QStringLiteral("nameLabel"), accountText(T::nameLabel)},                 {QStringLiteral("namePrompt"), accountText(T::namePrompt)},
          {QStringLiteral("work"), accountText(T::work)},                           {QStringLiteral("personal"), accountText(T::personal)},
          {QStringLiteral("done"), accountText(T::done)},                           {QStringLiteral("saving"), accountText(T::saving)},
          {QStringLiteral("failedTitle"), accountText(T::failedTitle)},             {QStringLiteral("whatsAppLogo"), accountText(T::whatsAppLogo)},
          {QStringLiteral("calendarLogo"), accountText(T::calendarLogo)},           {QStringLiteral("googleLogo"), accountText(T::googleLogo)}};
}

}  // namespace vorn::ui
