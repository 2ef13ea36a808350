/*
 * Turns a shared card model and its reminder into the values and actions the QML card uses.
 * Getters read the card model, clock and faces through scope_, whose callback runs refresh(): it
 * looks the reminder up again, makes the history if it can, and emits changed(). Most wording and
 * visibility comes from the card rules, applied to reminder_ and the current mode. Actions either
 * switch the card's mode or spawn a task on the executor, and their effects come back through the
 * same refresh. A missing reminder is a normal state, so the getters have a value for it.
 */
#include "ui/reminders/reminder_card_view_model.h"

#include <QKeyEvent>

#include "api/epoch_milliseconds.h"
#include "design/color.h"
#include "ui/design/design_context.h"

namespace vorn::ui {
namespace {

using Rules = surfaces::reminders::ReminderCardRules;
using Close = surfaces::reminders::ReminderRules::Close;
using Mode = ReminderCardViewModel::Card::Mode;
using Result = actions::ItemActions::Result;

QString cardText(const std::string& text) { return QString::fromStdString(text); }
// An absent text becomes an invalid QVariant, which QML sees as undefined and can tell from an
// empty string.
QVariant optionalText(const std::optional<std::string>& text) { return text ? QVariant(cardText(*text)) : QVariant(); }
QDateTime dateOf(design::Instant at) { return QDateTime::fromMSecsSinceEpoch(epochMilliseconds(at)); }

// Every kind other than since is named moment, including the missed and closed note lines.
std::string styleName(Rules::WhenLine::Text text) {
  return text == Rules::WhenLine::Text::since ? "since" : "moment";
}

// Both hold the card model until the item actions answer; closing the card cancels neither.
Task<void> dismiss(std::shared_ptr<ReminderCardViewModel::Card> card, bool wrong) {
  // Looked up when the task runs, since the reminder may have left the store; then there is
  // nothing to dismiss and the card is left as it is.
  auto reminder = card->context.reminders->reminder(card->id);
  if (!reminder) co_return;
  auto& actions = *card->context.actions;
  Result result;
  if (wrong) {
    result = co_await actions.wrong(*reminder);
  } else {
    result = co_await actions.notNeeded(*reminder);
  }
  // Any other result leaves the card open, with its mode and draft flag unchanged.
  if (result.kind != Result::Kind::done) co_return;
  // Released here as well as in close(), because onFinished is bound to the view model's guard and
  // may no longer reach close() once the view model is gone.
  if (card->mode.get() == Mode::compose) card->context.navigator->setDraftOpen(false);
  // The callback closes the card, so a local copy keeps the function alive while it runs.
  auto finished = card->onFinished;
  if (finished) finished();
}

Task<void> reopening(std::shared_ptr<ReminderCardViewModel::Card> card) {
  auto reminder = card->context.reminders->reminder(card->id);
  if (!reminder) co_return;
  // The result is not looked at and the card is not closed; it stays open for whatever the store
  // shows next.
  co_await card->context.actions->reopen(*reminder);
}

}  // namespace

ReminderCardViewModel::ReminderCardViewModel(std::shared_ptr<Card> card, design::DayClockReader& clock,
                                             Executor& executor, std::function<void()> onClose,
                                             HistoryEntry* histories, QObject* parent)
    : QObject(parent),
      card_(std::move(card)),
      clock_(clock),
      executor_(executor),
      onClose_(std::move(onClose)),
      later_(card_, clock, executor),
      histories_(histories) {
  // Cancelling the later menu returns the card to its actions row.
  connect(&later_, &LaterMenuModel::cancelled, this, &ReminderCardViewModel::showActions);
  // The card's own change signal stands for its mode pickers and busy state; the reminder is
  // read again on each change of what it read.
  scope_.followWith([this] { refresh(); });
  scope_.follow(card_->changed);
  // Taken once, before any action can change the mode, because takesFocus is a CONSTANT property.
  startedInActions_ = scope_.read(card_->mode) == Mode::actions;
  // Must precede makeHistory(), which does nothing until a reminder with a quote is held.
  reminder_ = readReminder();
  // Card tasks can outlive this view model, so the callback goes through the scope's guard and not
  // through a bare this.
  card_->onFinished = scope_.guard().bind([this] { close(); });
  scope_.spawn(executor_, card_->load());
  makeHistory();
}

ReminderCardViewModel::~ReminderCardViewModel() = default;

std::optional<api::ReminderItem> ReminderCardViewModel::readReminder() const {
  // The lookup below goes by id and not through scope_, so the groups are followed by hand;
  // without this a change in the store would not refresh the card.
  scope_.follow(card_->context.reminders->groups);
  return card_->context.reminders->reminder(card_->id);
}

// The reminder is replaced before changed() is emitted, because the getters QML calls in response
// read reminder_.
void ReminderCardViewModel::refresh() {
  reminder_ = readReminder();
  makeHistory();
  Q_EMIT changed();
}

// The history of the quoted message's chat: no fallback, starting from the shared reads' cache.
void ReminderCardViewModel::makeHistory() {
  // An existing history is kept even if the reminder later changes. hasMessage() also proves that
  // reminder_ holds a value, which the dereference below relies on.
  if (history_ || !histories_ || !hasMessage()) return;
  std::optional<surfaces::HistoryChat> chat;
  if (auto held = Rules::historyChat(*reminder_, face())) chat = surfaces::HistoryChat{held->name, held->photo, held->isGroup};
  history_ = histories_->makeHistory(card_->id, {}, std::move(chat), mentionPeople());
  Q_EMIT historyChanged();
}

surfaces::items::MentionPeople ReminderCardViewModel::mentionPeople() const {
  const auto owner = card_->context.owner();
  surfaces::items::MentionPeople people{owner.name, owner.photo};
  // The lambda captures its own copy of the face lookup instead of this view model, so it does not
  // depend on the view model's lifetime. A mention without a handle gets no photo.
  people.photo = [face = card_->context.face](const std::optional<std::string>& handle,
                                              const std::optional<std::string>& name) -> std::optional<std::string> {
    if (!handle) return std::nullopt;
    return face(*handle, name).photo;
  };
  return people;
}

void ReminderCardViewModel::showSource(bool shows) {
  // Setting the same value again emits nothing, so QML bindings are not run for no change.
  if (shows == showsSource_) return;
  showsSource_ = shows;
  Q_EMIT changed();
}

// Without a reminder this is false for every tray, so the card shows neither actions nor an editor
// until one is found.
bool ReminderCardViewModel::tray(Rules::Tray which) const { return reminder_ && Rules::tray(mode(), *reminder_) == which; }

// The rules pick the empty state from two facts, whether a reminder is held and whether the load
// failed; title, message and symbol make the same choice and so stay in step.
QString ReminderCardViewModel::emptyTitle() const { return cardText(Rules::empty(Rules::body(loaded(), scope_.read(card_->loadFailed))).title); }
QString ReminderCardViewModel::emptyMessage() const {
  return cardText(Rules::empty(Rules::body(loaded(), scope_.read(card_->loadFailed))).message);
}
QString ReminderCardViewModel::emptySymbol() const {
  return cardText(Rules::empty(Rules::body(loaded(), scope_.read(card_->loadFailed))).symbol);
}
QString ReminderCardViewModel::title() const { return reminder_ ? cardText(reminder_->title) : QString(); }

QString ReminderCardViewModel::whenSymbol() const { return reminder_ ? cardText(Rules::whenLine(*reminder_).symbol) : QString(); }

// Only dueNow and missed have a colour of their own. Any other meaning, and a card without a
// reminder, gets the secondary colour.
QColor ReminderCardViewModel::whenIconColor() const {
  const auto meaning = reminder_ ? Rules::whenLine(*reminder_).iconMeaning : std::string();
  if (meaning == "dueNow") return toQColor(design::color(design::Meaning::dueNow));
  if (meaning == "missed") return toQColor(design::color(design::Meaning::missed));
  return toQColor(design::VornColor::secondary);
}

bool ReminderCardViewModel::showsNote() const {
  return reminder_ && Rules::whenLine(*reminder_).text == Rules::WhenLine::Text::closedNote;
}
QString ReminderCardViewModel::note() const { return reminder_ ? cardText(Rules::whenLine(*reminder_).note) : QString(); }
bool ReminderCardViewModel::showsMissedWords() const {
  return reminder_ && Rules::whenLine(*reminder_).text == Rules::WhenLine::Text::missed;
}
// A closed note takes the place of the time, even when the line carries one.
bool ReminderCardViewModel::showsWhenTime() const { return reminder_ && Rules::whenLine(*reminder_).time && !showsNote(); }
QDateTime ReminderCardViewModel::whenTime() const {
  if (!reminder_) return {};
  const auto time = Rules::whenLine(*reminder_).time;
  // Without a time this is an invalid QDateTime; showsWhenTime() is false in that case too.
  return time ? dateOf(*time) : QDateTime();
}
QString ReminderCardViewModel::whenStyle() const {
  return reminder_ ? cardText(styleName(Rules::whenLine(*reminder_).text)) : QStringLiteral("moment");
}
QString ReminderCardViewModel::whenMeaning() const { return reminder_ ? cardText(Rules::whenLine(*reminder_).meaning) : QString(); }
QString ReminderCardViewModel::secondLine() const { return reminder_ ? cardText(Rules::secondLine(*reminder_)) : QString(); }

// Joins the when block into one phrase in the order note or missed words, time, second line. A
// missed reminder with a time and no second line gives "You missed this, " followed by the
// formatted time.
QString ReminderCardViewModel::whenLabel() const {
  if (!reminder_) return {};
  const auto line = Rules::whenLine(*reminder_);
  QStringList parts;
  if (line.text == Rules::WhenLine::Text::closedNote) parts << cardText(line.note);
  if (line.text == Rules::WhenLine::Text::missed) parts << missedWords();
  if (line.time && line.text != Rules::WhenLine::Text::closedNote) {
    const auto style = line.text == Rules::WhenLine::Text::since ? design::WhenStyle::since : design::WhenStyle::moment;
    // The formatted time can depend on the current moment, so the label follows the clock and is
    // read again as it moves.
    scope_.follow(clock_.now());
    parts << cardText(clock_.formatter().string(*line.time, style));
  }
  parts << secondLine();
  // An empty note or second line would otherwise leave a stray comma in the phrase.
  parts.removeAll(QString());
  return parts.join(QStringLiteral(", "));
}

bool ReminderCardViewModel::showsStage() const { return reminder_ && Rules::showsStage(*reminder_, mode()); }
bool ReminderCardViewModel::hasMessage() const { return reminder_ && Rules::hasQuote(*reminder_); }

surfaces::reminders::RemindersContext::Face ReminderCardViewModel::face() const {
  // A reminder whose person has no handle has no face to look up, and an empty Face is returned
  // before faces are followed.
  if (!reminder_ || !reminder_->who.handle) return {};
  card_->context.followFaces(scope_);
  return card_->context.face(*reminder_->who.handle, reminder_->who.name);
}

QVariantMap ReminderCardViewModel::stage() const {
  // Carries the same six keys as the full map below, so a QML binding finds each of them with or
  // without a message.
  if (!hasMessage()) return {{QStringLiteral("text"), QString()}, {QStringLiteral("mine"), false},
                             {QStringLiteral("name"), QString()}, {QStringLiteral("faceName"), QVariant()},
                             {QStringLiteral("photo"), QVariant()}, {QStringLiteral("time"), QVariant()}};
  // face() follows nothing when the person has no handle, so the stage follows the faces itself.
  card_->context.followFaces(scope_);
  const auto message = Rules::stageMessage(*reminder_->source.quote, *reminder_, card_->context.owner(), face());
  return {{QStringLiteral("text"), cardText(message.text)},
          {QStringLiteral("mine"), message.mine},
          {QStringLiteral("name"), cardText(message.name)},
          {QStringLiteral("faceName"), optionalText(message.faceName)},
          {QStringLiteral("photo"), optionalText(message.photo)},
          {QStringLiteral("time"), message.time ? QVariant(dateOf(*message.time)) : QVariant()}};
}

bool ReminderCardViewModel::offersFace() const { return reminder_ && Rules::faceContact(*reminder_, face()).has_value(); }

// Agrees with escape(), which does nothing on decline; QML can then leave the key to others.
bool ReminderCardViewModel::escapeOffered() const { return Rules::escape(mode()) != Rules::Escape::decline; }

QVariantList ReminderCardViewModel::leads() const {
  QVariantList list;
  if (!reminder_) return list;
  const auto buttons = Rules::leadButtons(*reminder_);
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const auto& button = buttons[i];
    // The position in the rules' list is the button's identity: QML hands it back to lead(), which
    // computes the list again.
    list.push_back(QVariantMap{{QStringLiteral("index"), static_cast<int>(i)},
                               {QStringLiteral("title"), cardText(button.title)},
                               {QStringLiteral("symbol"), cardText(button.symbol)},
                               {QStringLiteral("variant"), cardText(button.variant)},
                               {QStringLiteral("meaning"), cardText(button.meaning.empty() ? "vorn" : button.meaning)},
                               {QStringLiteral("tone"), cardText(button.tone)},
                               {QStringLiteral("label"), cardText(button.accessibilityLabel)}});
  }
  return list;
}

QVariantList ReminderCardViewModel::moreItems() const {
  QVariantList list;
  for (const auto& item : Rules::moreItems()) {
    // The id is what more() receives when the item is chosen; an id it does not know has no
    // effect.
    list.push_back(QVariantMap{{QStringLiteral("id"), cardText(item.id)},
                               {QStringLiteral("title"), cardText(item.title)},
                               {QStringLiteral("systemImage"), cardText(item.symbol)},
                               {QStringLiteral("divider"), item.divider}});
  }
  return list;
}

QString ReminderCardViewModel::message() const { return cardText(scope_.read(card_->message)); }
// Only the card model is written. No signal is emitted here; it comes through the scope, which
// follows the message once the getter has read it.
void ReminderCardViewModel::setMessage(const QString& message) { card_->message = message.toStdString(); }
QString ReminderCardViewModel::replyPlaceholder() const {
  return reminder_ ? cardText(Rules::replyPlaceholder(*reminder_)) : QString();
}
QString ReminderCardViewModel::replyLabel() const { return reminder_ ? cardText(Rules::replyLabel(*reminder_)) : QString(); }
bool ReminderCardViewModel::showsReplyToggle() const { return reminder_ && Rules::showsReplyToggle(*reminder_); }

QString ReminderCardViewModel::editTitle() const { return cardText(scope_.read(card_->editTitle)); }
void ReminderCardViewModel::setEditTitle(const QString& title) { card_->editTitle = title.toStdString(); }
QString ReminderCardViewModel::editWords() const { return cardText(scope_.read(card_->editWhen.words)); }
void ReminderCardViewModel::setEditWords(const QString& words) { card_->editWhen.words = words.toStdString(); }
QString ReminderCardViewModel::editReading() const {
  // label() reads these values itself, outside the scope, so the words, the answer and the clock
  // are each followed by hand. With no label the reading is empty.
  scope_.follow(card_->editWhen.words);
  scope_.follow(card_->editWhen.answer);
  scope_.follow(clock_.now());
  return cardText(card_->editWhen.label(clock_.formatter()).value_or(""));
}
// True without a reminder, which keeps focusesWhen() false until the rules can decide.
bool ReminderCardViewModel::showsWhat() const { return !reminder_ || Rules::showsWhat(*reminder_); }
QString ReminderCardViewModel::refusal() const { return cardText(scope_.read(card_->refusal).value_or("")); }
bool ReminderCardViewModel::canSave() const {
  // All three values are read before the rules are asked, so a change of any one of them updates
  // the save button.
  return !Rules::editBlocked(scope_.read(card_->saving), scope_.read(card_->editWhen.words), scope_.read(card_->editWhen.answer));
}

QVariantMap ReminderCardViewModel::words() const {
  return {{QStringLiteral("more"), QStringLiteral("More")},
          {QStringLiteral("moreActions"), QStringLiteral("More actions")},
          {QStringLiteral("report"), QStringLiteral("Report")},
          {QStringLiteral("later"), QStringLiteral("Later")},
          {QStringLiteral("reopen"), QStringLiteral("Reopen")},
          {QStringLiteral("cancel"), QStringLiteral("Cancel")},
          {QStringLiteral("send"), QStringLiteral("Send")},
          {QStringLiteral("save"), QStringLiteral("Save")},
          {QStringLiteral("what"), QStringLiteral("What")},
          {QStringLiteral("when"), QStringLiteral("When")},
          {QStringLiteral("whenPrompt"), QStringLiteral("When, like Friday 4 PM")},
          {QStringLiteral("their"), QStringLiteral("their")}};
}

// Numbers and style names for the QML layout in one map, declared CONSTANT. A value that varied
// with the reminder or mode would not reach QML from here.
QVariantMap ReminderCardViewModel::metrics() const {
  return {{QStringLiteral("width"), Rules::width},
          {QStringLiteral("emptyHeight"), Rules::emptyHeight},
          {QStringLiteral("bodySpacing"), 16},
          {QStringLiteral("whenSpacing"), 4},
          {QStringLiteral("whenLineSpacing"), 6},
          {QStringLiteral("whenSymbolSize"), 12},
          {QStringLiteral("secondLineMax"), 3},
          {QStringLiteral("rowSpacing"), 4},
          {QStringLiteral("moreInset"), -6},
          {QStringLiteral("moreGap"), 2},
          {QStringLiteral("reportDiameter"), 30},
          {QStringLiteral("leastSpace"), 8},
          {QStringLiteral("formSpacing"), 8},
          {QStringLiteral("fieldHeight"), 34},
          {QStringLiteral("fieldMinHeight"), 64},
          {QStringLiteral("replyInset"), -5},
          {QStringLiteral("medium"), QStringLiteral("medium")},
          {QStringLiteral("icon"), QStringLiteral("icon")},
          {QStringLiteral("quiet"), QStringLiteral("quiet")},
          {QStringLiteral("primary"), QStringLiteral("primary")},
          {QStringLiteral("secondary"), QStringLiteral("secondary")},
          {QStringLiteral("vorn"), QStringLiteral("vorn")},
          {QStringLiteral("appear"), QStringLiteral("appear")},
          {QStringLiteral("snappy"), QStringLiteral("snappy")},
          {QStringLiteral("reportSymbol"), QStringLiteral("exclamationmark.bubble")},
          {QStringLiteral("reopenSymbol"), QStringLiteral("arrow.uturn.backward")},
          {QStringLiteral("sendSymbol"), QStringLiteral("paperplane")},
          {QStringLiteral("saveSymbol"), QStringLiteral("checkmark")},
          {QStringLiteral("clockSymbol"), QStringLiteral("clock")}};
}

void ReminderCardViewModel::close() {
  if (composing()) card_->context.navigator->setDraftOpen(false);
  // Closing the layer may destroy this view model and onClose_ with it, so a local copy is called
  // and no member is touched afterwards.
  auto onClose = onClose_;
  if (onClose) {
    onClose();
    return;
  }
  card_->context.closeCard(card_->id);
}

// Shared by lead() and key(), so a button and its letter close the reminder along the same path.
void ReminderCardViewModel::closeWith(Close close) { spawn(executor_, card_->close(close)); }

void ReminderCardViewModel::lead(int index) {
  if (!reminder_) return;
  // Computed again because the reminder may have changed since QML drew the buttons. The index is
  // checked against the new list: with two buttons, 0 and 1 are accepted, while -1 and 2 are
  // ignored.
  const auto buttons = Rules::leadButtons(*reminder_);
  if (index < 0 || static_cast<std::size_t>(index) >= buttons.size()) return;
  const auto& lead = buttons[static_cast<std::size_t>(index)].lead;
  // A message lead only opens the reply editor; nothing is sent until send(). Any other lead
  // closes the reminder at once.
  if (lead.kind == surfaces::reminders::ReminderRules::Lead::Kind::message) {
    card_->show(Mode::compose);
  } else {
    closeWith(lead.close);
  }
}

void ReminderCardViewModel::showLater() { card_->show(Mode::later); }
void ReminderCardViewModel::showActions() { card_->show(Mode::actions); }

void ReminderCardViewModel::more(const QString& id) {
  if (id == QStringLiteral("edit")) {
    card_->show(Mode::edit);
  } else if (id == QStringLiteral("notNeeded") || id == QStringLiteral("wrong")) {
    // Both ids share one task, and the flag selects the answer: "wrong" passes true, "notNeeded"
    // passes false.
    spawn(executor_, dismiss(card_, id == QStringLiteral("wrong")));
  }
}

void ReminderCardViewModel::report() {
  card_->context.navigator->show(state::Layer::report(state::ItemRef::reminder(card_->id)));
}

void ReminderCardViewModel::reopen() { spawn(executor_, reopening(card_)); }

void ReminderCardViewModel::openFace() {
  if (!reminder_) return;
  // Asks the same rule as offersFace(), so a face that is not offered opens no profile.
  if (auto contact = Rules::faceContact(*reminder_, face())) card_->context.openProfile(*contact);
}

void ReminderCardViewModel::send() { spawn(executor_, card_->send()); }

void ReminderCardViewModel::save() {
  // Checked here too, so a call that does not come from an enabled button cannot start a save the
  // rules block.
  if (!canSave()) return;
  spawn(executor_, card_->saveEdit());
}

void ReminderCardViewModel::escape() {
  // The rules choose the step back from the current mode, to the later menu or the actions row. On
  // decline the mode stays as it is.
  switch (Rules::escape(mode())) {
    case Rules::Escape::toLater: card_->show(Mode::later); break;
    case Rules::Escape::toActions: card_->show(Mode::actions); break;
    case Rules::Escape::decline: break;
  }
}

bool ReminderCardViewModel::key(const QKeyEvent& event) {
  // Ctrl+Return sends the reply from anywhere in the card, not only from its editor.
  const bool returnKey = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
  // Tested before the letters. When the card is not composing or cannot send, Return falls
  // through, matches no letter and is reported as not taken.
  if (returnKey && (event.modifiers() & Qt::ControlModifier) && mode() == Mode::compose && canSend()) {
    send();
    return true;
  }
  std::string text;
  // Compared by key code, so Shift or Caps Lock does not change the letter passed on.
  if (event.key() == Qt::Key_D) text = "d";
  if (event.key() == Qt::Key_L) text = "l";
  if (text.empty()) return false;
  const auto held = event.modifiers();
  // Modifiers are handed to the rules instead of being filtered here: Ctrl+D arrives as "d" with
  // control set, and the rules decide whether it counts.
  Rules::Modifiers modifiers{.shift = bool(held & Qt::ShiftModifier),
                             .control = bool(held & Qt::ControlModifier),
                             .alt = bool(held & Qt::AltModifier),
                             .super = bool(held & Qt::MetaModifier)};
  // The mode and the reminder go in as well, so the same letter can act in one step of the card
  // and be ignored in another.
  const auto key = Rules::letter(text, modifiers, mode(), reminder_);
  switch (key.action) {
    case Rules::Key::Action::close: closeWith(key.close); return true;
    case Rules::Key::Action::later: card_->show(Mode::later); return true;
    case Rules::Key::Action::none: break;
  }
  // Tells the caller that the key was not used, so that it can be handled elsewhere.
  return false;
}

}  // namespace vorn::ui
