/*
 * Turns the onboarding model into one flat map of finished strings, flags and numbers for QML,
 * plus two list models for the people and the service rows. A change in the model or its link runs
 * rebuild, which first brings the QR view model and the step signal into line, then works out
 * every value afresh and emits changed only when the map differs from the last one. User actions
 * go the other way, to the model or to the link opener in the options, and their effect comes back
 * through a later rebuild. The error texts are the exception to working afresh: they are
 * remembered between rebuilds.
 */
#include "ui/onboarding/onboarding_view_model.h"

#include <QStringList>

#include <algorithm>

#include "runtime/log.h"
#include "state/status/readiness_words.h"
#include "ui/design/component_looks.h"

namespace vorn::ui {

namespace {

using surfaces::OnboardingStep;
using Step = surfaces::OnboardingStep;

QString q(const std::string& text) { return QString::fromStdString(text); }
// A view need not end in a null byte, so its length is passed along.
QString q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
// Needed for literals: without this overload a literal would convert equally well to std::string
// and std::string_view, and the call would be ambiguous.
QString q(const char* text) { return QString::fromUtf8(text); }

// The name functions here have no default case, so a compiler with switch warnings on points out a
// newly added value. The empty string after the switch is reached only by a value outside the
// enum.
QString phaseName(design::DotPhase phase) {
  switch (phase) {
    case design::DotPhase::idle: return QStringLiteral("idle");
    case design::DotPhase::working: return QStringLiteral("working");
    case design::DotPhase::done: return QStringLiteral("done");
  }
  return {};
}

QString moodName(design::ZuduviMood mood) {
  switch (mood) {
    case design::ZuduviMood::idle: return QStringLiteral("idle");
    case design::ZuduviMood::thinking: return QStringLiteral("thinking");
    case design::ZuduviMood::happy: return QStringLiteral("happy");
    case design::ZuduviMood::concerned: return QStringLiteral("concerned");
  }
  return {};
}

QString rowStateName(surfaces::OnboardingRowState state) {
  switch (state) {
    case surfaces::OnboardingRowState::act: return QStringLiteral("act");
    case surfaces::OnboardingRowState::wait: return QStringLiteral("wait");
    case surfaces::OnboardingRowState::ok: return QStringLiteral("ok");
  }
  return {};
}

// The trailing control a row shows: its state's, or none for an act row without a button.
QString controlName(const surfaces::OnboardingServiceRow& row) {
  // An act row normally shows its button, but with no action text there is nothing to press, so
  // the name becomes "none" instead of "act".
  if (row.state == surfaces::OnboardingRowState::act && !row.action) return QStringLiteral("none");
  return rowStateName(row.state);
}

// An error line's sentence: the current one, or the last one while the line fades out.
QString keptError(QString& kept, const std::optional<std::string>& error) {
  // `kept` is the caller's member and is overwritten only by a new error. After "No network" and
  // then no error, this still returns "No network" while the matching shows flag is already false;
  // before any error it returns an empty string.
  if (error) kept = QString::fromStdString(*error);
  return kept;
}

// Built on first use and then shared by all instances of the view model.
const log::Logger& logger() {
  static const log::Logger instance("onboarding", "view");
  return instance;
}

}  // namespace

// Each list model offers a record as a single role holding the whole map. The second function
// gives the record's key, a person's id or a service's mark, so those entries must stay in the
// maps that rebuild publishes.
OnboardingViewModel::OnboardingViewModel(surfaces::OnboardingModel& model, Executor& executor, VornClock& clock,
                                         Options options, QObject* parent)
    : QObject(parent),
      model_(model),
      executor_(executor),
      clock_(clock),
      options_(std::move(options)),
      people_(std::make_unique<RecordListModel<QVariantMap>>(
          std::vector<ListRole<QVariantMap>>{{"person", [](const QVariantMap& p) { return QVariant(p); }}},
          [](const QVariantMap& p) { return p.value(QStringLiteral("id")).toString().toStdString(); })),
      rows_(std::make_unique<RecordListModel<QVariantMap>>(
          std::vector<ListRole<QVariantMap>>{{"service", [](const QVariantMap& r) { return QVariant(r); }}},
          [](const QVariantMap& r) { return r.value(QStringLiteral("mark")).toString().toStdString(); })),
      shownStep_(Step::splash) {
  // The callback is set before the first rebuild, which is where the model's signal and the link's
  // state are followed.
  scope_.followWith([this] { rebuild(); });
  // Taking the model's step first keeps construction silent: a model already at the WhatsApp step
  // gets its QR view model from followStep, but no stepChanged, since shownStep_ equals the step
  // by then.
  shownStep_ = fields_.read(model_.step);  // rebuild follows it
  followStep();
  rebuild();
}

OnboardingViewModel::~OnboardingViewModel() = default;

void OnboardingViewModel::setOnScreen(bool on) {
  // A repeated value stops here, so onScreenChanged marks real changes only. The flag is not part
  // of the map and causes no rebuild.
  if (on == onScreen_) return;
  onScreen_ = on;
  Q_EMIT onScreenChanged();
}

void OnboardingViewModel::openPrivacyPolicy() {
  // The same check sets privacyOpens in rebuild, so the button's enabled state and this handler
  // agree on which addresses count as usable.
  auto url = surfaces::OnboardingCopy::privacyPolicyURL(options_.privacyPolicy);
  if (!url) {
    // Noted once per view model; later presses with an unusable address do nothing and leave no
    // further line in the log.
    if (!privacyRefusalLogged_) logger().notice("The privacy page setting is not an https address; nothing opened");
    privacyRefusalLogged_ = true;
    return;
  }
  options_.openLink(*url);
}

void OnboardingViewModel::rowAction(int index) {
  // The indexes are fixed numbers, not looked up from a row's mark, so they must be kept in step
  // with the order of the service rows. Any other index does nothing.
  if (index == 1) model_.linkWhatsApp();
  if (index == 2) model_.connectCalendar();
}

// Keeps two things in line with the model's step: the QR view model, which exists only during the
// WhatsApp step, and the stepChanged signal. It may be called any number of times, since with an
// unchanged step neither branch nor the signal applies.
void OnboardingViewModel::followStep() {
  const bool onWhatsApp = fields_.read(model_.step) == Step::whatsapp;
  if (onWhatsApp && !qr_) {
    // Designated initialisers must follow the order in which Options declares its fields, so a new
    // one has to go in its proper place.
    QRLinkViewModel::Options o{.isRelink = false,
                               .hasClose = false,
                               .startsOnAppear = false,
                               .hasRefresh = true,
                               .showsTitle = false,
                               .showsZuduvi = true,
                               .fixedNow = options_.fixedNow};
    // Works on the link owned by the onboarding model, the same one whose state rebuild follows.
    // Dropping this view model therefore leaves the link itself with the model.
    qr_ = std::make_unique<QRLinkViewModel>(model_.link(), executor_, clock_, o);
    // A refresh is asked of the onboarding model and not done by the QR view model. With `this` as
    // context, the connection ends when either object is destroyed.
    connect(qr_.get(), &QRLinkViewModel::refreshRequested, this, [this] { model_.refreshCode(); });
    // Told only once the object is connected, so a view that picks it up at once can already ask
    // for a refresh.
    Q_EMIT qrChanged();
  } else if (!onWhatsApp && qr_) {
    // The order matters. Moving the pointer out first means listeners to qrChanged already find
    // qr_ null and can let go of the old object. Releasing it to deleteLater then puts its
    // deletion off to the event loop, so it is not destroyed under QML code that is still running.
    auto gone = std::move(qr_);
    Q_EMIT qrChanged();
    gone.release()->deleteLater();
  }
  if (fields_.read(model_.step) != shownStep_) {
    // Stored before the signal, so a handler that leads back into this function finds no
    // difference and the step is not announced twice.
    shownStep_ = fields_.read(model_.step);
    Q_EMIT stepChanged(q(surfaces::rawValue(shownStep_)));
  }
}

void OnboardingViewModel::rebuild() {
  // Runs before the map is built, so on a step change stepChanged goes out while s_ still holds
  // the previous step's values; changed follows at the end.
  followStep();
  // The model's change signal is told after every change of a field (read through fields_) and
  // of what its getters read; the link's state feeds its phases.
  scope_.follow(model_.changed);
  // The link has its own state, separate from the model's signal. Without this follow, a move
  // between QR phases could leave the WhatsApp texts stale.
  scope_.follow(model_.link().state);
  auto& m = model_;
  const Step step = fields_.read(m.step);
  QVariantMap s;
  s[QStringLiteral("step")] = q(surfaces::rawValue(step));
  // Gives each step a flag of its own, named "on" plus the raw value with its first letter raised:
  // a raw value "people" would become "onPeople". Views bind to these names, so renaming a raw
  // value renames the flag as well.
  for (auto each : surfaces::allOnboardingSteps)
    s[QStringLiteral("on") + q(surfaces::rawValue(each)).left(1).toUpper() + q(surfaces::rawValue(each)).mid(1)] =
        each == step;

  // Chrome.
  auto chrome = surfaces::OnboardingChrome::of(step, {.folding = fields_.read(m.folding),
                                                      .calendarConnected = fields_.read(m.calendarConnected),
                                                      .calendarRow = m.calendarRow(),
                                                      .whatsAppStrip = m.whatsAppStrip(),
                                                      .saving = fields_.read(m.saving)});
  s[QStringLiteral("mood")] = moodName(m.mood());
  s[QStringLiteral("mascotX")] = chrome.mascot.x;
  s[QStringLiteral("mascotY")] = chrome.mascot.y;
  // A ratio, not a size: the mascot is laid out at mascotBase and scaled from there, so a size
  // equal to the base gives 1.
  s[QStringLiteral("mascotScale")] = chrome.mascot.size / surfaces::OnboardingChrome::mascotBase;
  s[QStringLiteral("mascotOpacity")] = chrome.mascotOpacity;
  s[QStringLiteral("mascotLabel")] = q("Vorn");
  s[QStringLiteral("leftX")] = chrome.left.x;
  s[QStringLiteral("leftScale")] = chrome.left.scale;
  s[QStringLiteral("leftOpacity")] = chrome.left.opacity;
  s[QStringLiteral("leftPhase")] = phaseName(chrome.left.phase);
  s[QStringLiteral("rightX")] = chrome.right.x;
  s[QStringLiteral("rightScale")] = chrome.right.scale;
  s[QStringLiteral("rightOpacity")] = chrome.right.opacity;
  s[QStringLiteral("rightPhase")] = phaseName(chrome.right.phase);
  s[QStringLiteral("rightShown")] = chrome.right.shown;
  s[QStringLiteral("logoScale")] = chrome.logoScale;
  s[QStringLiteral("logoOpacity")] = chrome.logoOpacity;
  s[QStringLiteral("showsBack")] = chrome.showsBack;
  s[QStringLiteral("backEnabled")] = chrome.backEnabled;
  s[QStringLiteral("backTitle")] = q("Back");
  s[QStringLiteral("showsProgress")] = chrome.progressStage.has_value();
  // The 0 only fills the gap when there is no stage; showsProgress is what tells whether the
  // number means anything.
  s[QStringLiteral("progressStage")] = chrome.progressStage.value_or(0);
  s[QStringLiteral("splashLabel")] = q("Vorn is starting");
  s[QStringLiteral("windowTitle")] = q("Vorn");
  s[QStringLiteral("closeTitle")] = q("Close");
  s[QStringLiteral("minimiseTitle")] = q("Minimise");

  // Welcome.
  const std::string welcomeTitle = m.welcomeTitle();
  s[QStringLiteral("welcomeTitle")] = q(welcomeTitle);
  // The logo depends on the exact title text, so rewording "Continue with Google" in the model
  // needs the same change here. While waiting, the logo is shown whatever the title says.
  s[QStringLiteral("welcomeImage")] =
      (welcomeTitle == "Continue with Google" || m.welcomeWaiting()) ? q("GoogleLogo") : QString();
  // An invalid QVariant reaches QML as undefined, which sets "not waiting" apart from a waiting
  // title that is merely empty. The other waiting titles below work the same way.
  s[QStringLiteral("welcomeWaitingTitle")] = m.welcomeWaiting() ? QVariant(q("Finish in your browser")) : QVariant();
  // The text outlives the error and the flag on the next line does not, so a view must use the
  // flag to decide whether the line is shown. The connect and people errors come in the same pair.
  s[QStringLiteral("welcomeError")] = keptError(welcomeError_, fields_.read(m.googleError));
  s[QStringLiteral("showsWelcomeError")] = fields_.read(m.googleError).has_value();
  s[QStringLiteral("meet")] = q("Meet");
  s[QStringLiteral("welcomeSubtitle")] = q("Your day, conversations and commitments,\nquietly handled just for you.");
  QVariantList ideas;
  // Builds one idea entry. The spoken text joins title and line, as in "Nothing slips Kept until
  // it’s done."; the title is made a std::string first because two character pointers cannot be
  // added.
  auto idea = [&](const char* symbol, const char* meaning, const char* title, const char* line) {
    ideas.push_back(QVariantMap{{QStringLiteral("symbol"), q(symbol)},
                                {QStringLiteral("meaning"), q(meaning)},
                                {QStringLiteral("title"), q(title)},
                                {QStringLiteral("line"), q(line)},
                                {QStringLiteral("a11y"), q(std::string(title) + " " + line)}});
  };
  idea("line.3.horizontal.decrease", "dueNow", "What needs you", "The rest can wait.");
  idea("ellipsis.bubble", "vorn", "Ready to send", "Sent on your yes.");
  idea("checkmark.circle", "done", "Nothing slips", "Kept until it\u2019s done.");
  s[QStringLiteral("ideas")] = ideas;
  s[QStringLiteral("privacyTitle")] = q("Privacy policy");
  // Without a usable address the button is disabled and promises no browser.
  const bool privacyOpens = surfaces::OnboardingCopy::privacyPolicyURL(options_.privacyPolicy).has_value();
  s[QStringLiteral("privacyOpens")] = privacyOpens;
  s[QStringLiteral("privacyHint")] = privacyOpens ? q("Opens in your browser") : QString();

  // Connect.
  s[QStringLiteral("connectTitle")] = q("Bring in your day");
  s[QStringLiteral("connectSubtitle")] = q("Vorn works from your chats and your calendar.");
  QVariantList rows;
  // The same records go out twice: as a plain list inside the map and, below, through the keyed
  // list model.
  std::vector<QVariantMap> serviceRows;
  for (const auto& row : surfaces::OnboardingServiceRow::rows(m)) {
    const QString state = rowStateName(row.state);
    serviceRows.push_back(QVariantMap{
        {QStringLiteral("mark"), q(row.mark)},
        {QStringLiteral("title"), q(row.title)},
        {QStringLiteral("text"), q(row.text)},
        {QStringLiteral("state"), state},
        {QStringLiteral("action"), q(row.action.value_or(""))},
        {QStringLiteral("actionLabel"), q(row.action.value_or("") + " " + row.title)},
        {QStringLiteral("showsAction"), row.state == surfaces::OnboardingRowState::act && row.action.has_value()},
        {QStringLiteral("showsWait"), row.state == surfaces::OnboardingRowState::wait},
        {QStringLiteral("showsOk"), row.state == surfaces::OnboardingRowState::ok},
        {QStringLiteral("control"), controlName(row)},
        {QStringLiteral("connectedLabel"), q("Connected")},
    });
    // Copied here because the vector is moved away after the loop. QVariantMap shares its data
    // until written to, so the copy is cheap.
    rows.push_back(serviceRows.back());
  }
  s[QStringLiteral("rows")] = rows;
  // Published on every rebuild, before the comparison at the end, so the list model is brought up
  // to date even when the map turns out equal. serviceRows is moved from and must not be read
  // after this.
  rows_->publish(std::move(serviceRows));
  s[QStringLiteral("connectedLabel")] = q("Connected");
  s[QStringLiteral("connectError")] = keptError(connectError_, fields_.read(m.connectError));
  s[QStringLiteral("showsConnectError")] = fields_.read(m.connectError).has_value();
  s[QStringLiteral("continueTitle")] = q("Continue");
  // Both services are required. A calendar state that is not known yet counts as not connected, so
  // the button stays off until the answer is in.
  s[QStringLiteral("canContinue")] = fields_.read(m.calendarConnected).value_or(false) && m.whatsAppLinked();
  s[QStringLiteral("connectOpacity")] = fields_.read(m.folding) ? 0.0 : 1.0;

  // WhatsApp.
  s[QStringLiteral("whatsAppTitle")] =
      m.qrPhase().kind == surfaces::OnboardingQRPhase::Kind::linked ? q("WhatsApp is linked") : q("Link WhatsApp");

  // People.
  auto pane = surfaces::PeopleTexts::paneContent(m);
  s[QStringLiteral("peopleTitle")] = q("Your people");
  s[QStringLiteral("peopleSubtitle")] =
      q("Important puts someone first.\nDon\u2019t read keeps Vorn out of their chats entirely.");
  // The three pane flags test one value against different cases, so no two of them can be true
  // together.
  s[QStringLiteral("paneList")] = pane == surfaces::PeopleTexts::PaneContent::list;
  s[QStringLiteral("panePlaceholders")] = pane == surfaces::PeopleTexts::PaneContent::placeholders;
  s[QStringLiteral("paneEmpty")] = pane == surfaces::PeopleTexts::PaneContent::empty;
  auto waiting = m.peopleWaiting();
  s[QStringLiteral("waitingLabel")] = waiting ? q(surfaces::PeopleTexts::waitingLabel(*waiting)) : QString();
  QVariantList widths;
  // A fixed five placeholder rows, with widths asked for places 0 to 4.
  for (int i = 0; i < 5; ++i) widths.push_back(surfaces::PeopleTexts::skeletonWidth(i));
  s[QStringLiteral("skeletonWidths")] = widths;
  QVariantList people;
  std::vector<QVariantMap> personRows;
  for (const auto& p : m.people()) {
    // Hidden wins over important: someone marked as both goes out with important false, hidden
    // true and shown false, so the two choices never appear switched on together.
    personRows.push_back(QVariantMap{{QStringLiteral("id"), q(p.id)},
                                 {QStringLiteral("name"), q(p.name)},
                                 {QStringLiteral("photo"), q(p.photo.value_or(""))},
                                 {QStringLiteral("important"), p.isImportant && !p.isHidden},
                                 {QStringLiteral("hidden"), p.isHidden},
                                 {QStringLiteral("shown"), !p.isHidden}});
    people.push_back(personRows.back());
  }
  s[QStringLiteral("people")] = people;
  people_->publish(std::move(personRows));
  s[QStringLiteral("contactsLabel")] = q("Your contacts");
  s[QStringLiteral("emptyTitle")] = q("No contacts yet");
  s[QStringLiteral("emptySymbol")] = q("person.2");
  s[QStringLiteral("importantTitle")] = q("Important");
  s[QStringLiteral("dontReadTitle")] = q("Don\u2019t read");
  s[QStringLiteral("notReadTitle")] = q("Not read");
  s[QStringLiteral("wontRead")] = q("Vorn won\u2019t read them");
  s[QStringLiteral("peopleCaption")] = q("You can change this any time in Contacts.");
  s[QStringLiteral("peopleError")] = keptError(peopleError_, fields_.read(m.peopleError));
  s[QStringLiteral("showsPeopleError")] = fields_.read(m.peopleError).has_value();
  s[QStringLiteral("saveWaitingTitle")] = fields_.read(m.saving) ? QVariant(q("Saving")) : QVariant();

  // Notify.
  s[QStringLiteral("notifyTitle")] = q("Turn on notifications");
  s[QStringLiteral("notifySubtitle")] =
      q("Vorn tells you when it\u2019s ready, when a reminder is due and when someone needs you.");
  s[QStringLiteral("sampleTitle")] = q("Vorn is ready");
  s[QStringLiteral("sampleTitleFont")] = kitFont(13, QFont::DemiBold);
  s[QStringLiteral("bellSymbol")] = q("bell");
  s[QStringLiteral("sampleNow")] = q("now");
  // The example is worded by the shared readiness words from the fixed counts 6 and 3, so a change
  // of wording there carries over to this sample.
  const std::string sampleBody = state::ReadinessWords::openSummary(6, 3);
  s[QStringLiteral("sampleBody")] = q(sampleBody);
  s[QStringLiteral("sampleLabel")] = q("An example notification: Vorn is ready. " + sampleBody);
  s[QStringLiteral("notifyWaitingTitle")] =
      fields_.read(m.askingNotifications) ? QVariant(q("Waiting for your desktop")) : QVariant();
  // Asking and idle are exact opposites, given as two flags so that QML can bind either one
  // directly.
  s[QStringLiteral("notifyAsking")] = fields_.read(m.askingNotifications);
  s[QStringLiteral("notifyIdle")] = !fields_.read(m.askingNotifications);
  s[QStringLiteral("notNowTitle")] = q("Not now");
  s[QStringLiteral("notifyFootnote")] = q("You can change this in your desktop's settings.");

  // Done.
  const auto& progress = fields_.read(m.progress);
  const auto readiness = m.readiness();
  // Taken once and used for both doneReady and donePreparing, so exactly one of the two pages is
  // on.
  const bool ready = surfaces::DoneTexts::ready(progress);
  s[QStringLiteral("doneReady")] = ready;
  s[QStringLiteral("donePreparing")] = !ready;
  s[QStringLiteral("preparingTitle")] = q("Getting Vorn ready for you");
  s[QStringLiteral("preparingSubtitle")] = q(surfaces::DoneTexts::preparingSubtitle(fields_.read(m.notificationsOn)));
  s[QStringLiteral("phaseLabel")] = q(surfaces::DoneTexts::phaseLabel(readiness));
  s[QStringLiteral("timeText")] = q(surfaces::DoneTexts::timeText(readiness, progress));
  s[QStringLiteral("countText")] = q(surfaces::DoneTexts::countText(readiness, fields_.read(m.stampFailed)));
  // One flag steers three things: when the stamp failed, the count text changes, takes the
  // secondary style, and the line saying it is safe to close the window is withheld.
  s[QStringLiteral("countSecondary")] = fields_.read(m.stampFailed);
  s[QStringLiteral("showsSafe")] = !fields_.read(m.stampFailed);
  s[QStringLiteral("safeText")] = q("Safe to close this window");
  s[QStringLiteral("fraction")] = m.preparedFraction();
  s[QStringLiteral("barLabel")] = q("How far Vorn has come");
  // Made from the same fraction the bar gets, so the spoken value and the drawn bar agree.
  s[QStringLiteral("barValue")] = q(surfaces::DoneTexts::percentText(m.preparedFraction()));
  s[QStringLiteral("todayTitle")] = q("On your calendar today");
  auto today = surfaces::DoneTexts::todayContent(m);
  s[QStringLiteral("showsMeetings")] = today == surfaces::DoneTexts::TodayContent::meetings;
  s[QStringLiteral("showsTodayWaiting")] = today == surfaces::DoneTexts::TodayContent::waiting;
  s[QStringLiteral("showsNothingToday")] = today == surfaces::DoneTexts::TodayContent::nothing;
  s[QStringLiteral("nothingToday")] = q("Nothing on your calendar today.");
  QVariantList meetings;
  const auto& list = fields_.read(m.meetings);
  // At most three meetings are listed, but the trailing text below is given the full count: with
  // five meetings there are three rows and todayTrailing receives 5.
  for (std::size_t i = 0; i < list.size() && i < 3; ++i)
    meetings.push_back(QVariantMap{{QStringLiteral("id"), q(list[i].id)},
                                   {QStringLiteral("time"), q(m.meetingTime(list[i].start))},
                                   {QStringLiteral("title"), q(list[i].title)}});
  s[QStringLiteral("meetings")] = meetings;
  auto todayTrailing = surfaces::DoneTexts::todayTrailing(list.size());
  s[QStringLiteral("todayTrailing")] = q(todayTrailing.value_or(""));
  s[QStringLiteral("peopleCardTitle")] = q("People you talk to most");
  auto who = m.whoIsWho();
  QVariantList faces;
  // At most seven faces, while the flags and the trailing text go by the whole list: nine people
  // give seven faces and peopleTrailing receives 9. An empty list shows the placeholders instead.
  for (std::size_t i = 0; i < who.size() && i < 7; ++i)
    faces.push_back(QVariantMap{{QStringLiteral("id"), q(who[i].id)},
                                {QStringLiteral("name"), q(who[i].name)},
                                {QStringLiteral("first"), q(surfaces::DoneTexts::firstName(who[i].name))},
                                {QStringLiteral("photo"), q(who[i].photo.value_or(""))}});
  s[QStringLiteral("faces")] = faces;
  s[QStringLiteral("showsFaces")] = !who.empty();
  s[QStringLiteral("showsFacePlaceholders")] = who.empty();
  s[QStringLiteral("findingText")] = q("Finding them in your chats");
  s[QStringLiteral("peopleTrailing")] = q(surfaces::DoneTexts::peopleTrailing(who.size()).value_or(""));
  s[QStringLiteral("readyTitle")] = q("Vorn is ready");
  s[QStringLiteral("readySubtitle")] = q("It read your last week of chats. Here\u2019s where things stand.");
  auto tiles = surfaces::DoneTexts::tiles(progress);
  // No tiles at all means nothing needs the user, so the sentence takes their place; the two flags
  // are opposites.
  s[QStringLiteral("showsTiles")] = tiles.has_value();
  s[QStringLiteral("showsNothingNeeds")] = !tiles.has_value();
  s[QStringLiteral("nothingNeeds")] = q("Nothing needs you right now.");
  QVariantList tileList;
  // Without tiles the list stays empty. A tile with no meaning still gets the name "vorn", so the
  // entry is never blank, and showsDot tells whether the dot is drawn.
  if (tiles)
    for (const auto& t : *tiles)
      tileList.push_back(QVariantMap{{QStringLiteral("count"), q(t.countText)},
                                     {QStringLiteral("a11y"), q(t.countText + " " + t.label)},
                                     {QStringLiteral("label"), q(t.label)},
                                     {QStringLiteral("showsDot"), t.meaning.has_value()},
                                     {QStringLiteral("meaning"), t.meaning ? q("dueNow") : q("vorn")}});
  s[QStringLiteral("tiles")] = tileList;
  // The two tiles by place, so a count that changes while shown rolls in the same tile.
  const QVariantMap noTile{{QStringLiteral("count"), QString()}, {QStringLiteral("a11y"), QString()},
                           {QStringLiteral("label"), QString()}, {QStringLiteral("showsDot"), false},
                           {QStringLiteral("meaning"), q("vorn")}};
  // A place without a tile gets noTile, whose entries have the same keys and types, so bindings to
  // its count or label still find a string and not undefined.
  s[QStringLiteral("needsTile")] = tileList.size() > 0 ? tileList[0] : noTile;
  s[QStringLiteral("waitingTile")] = tileList.size() > 1 ? tileList[1] : noTile;
  s[QStringLiteral("openTitle")] = q("Open Vorn");
  QStringList keys;
  // The key names depend on whether the shortcut works across the whole desktop or not, which the
  // options say.
  for (const auto& key : surfaces::DoneTexts::openKeys(options_.keyIsGlobal)) keys.push_back(q(key));
  s[QStringLiteral("openKeys")] = keys;
  auto openWaiting = surfaces::DoneTexts::openWaitingTitle(fields_.read(m.openingVorn), fields_.read(m.stamped));
  s[QStringLiteral("openWaitingTitle")] = openWaiting ? QVariant(q(*openWaiting)) : QVariant();

  // Maps compare by content, so a model change that alters nothing in the map ends here and no
  // binding is evaluated again.
  if (s == s_) return;
  // Replaced before the signal, so whoever reads the map in answer to changed gets the new values.
  s_ = std::move(s);
  Q_EMIT changed();
}

}  // namespace vorn::ui
