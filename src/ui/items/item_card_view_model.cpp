/*
 * Turns a Card into values a view can bind to, and passes presses, typed text and keys back to it.
 * The card holds the state: the getters read it afresh, and its change notice runs refresh(),
 * which updates the later menu and the history before telling the views. Buttons and rows go out
 * as maps; a press comes back as an index or id and is looked up in the card's current lists
 * before anything is performed. ItemCardKeys feeds the card the keys caught by an event filter.
 */
#include "ui/items/item_card_view_model.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <QKeyEvent>

#include "api/epoch_milliseconds.h"
#include "design/feedback.h"
#include "surfaces/history/history_rules.h"
#include "surfaces/items/item_flow.h"
#include "ui/design/component_looks.h"
#include "ui/design/design_context.h"

namespace vorn::ui {
namespace {

using namespace surfaces::items;
using Kind = ItemCardAction::Kind;

// The length is passed along because a string_view need not end in a null character.
QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
QString qt(const std::string& text) { return QString::fromStdString(text); }
// An absent text and an empty one both become an empty string. Where a view must tell them apart,
// the maps below carry a separate flag such as hasContext or hasStatus.
QString qt(const std::optional<std::string>& text) { return text ? qt(*text) : QString(); }
QDateTime dateOf(Instant at) { return QDateTime::fromMSecsSinceEpoch(epochMilliseconds(at), Qt::UTC); }

QString styleName(design::WhenStyle style) { return QString::fromUtf8(design::whenStyleName(style).data()); }

// Everything but delivered and sent, a missing state included, reads as "sending". Look at
// showsSent in status() before using this name.
QString sentName(const std::optional<SentState>& state) {
  if (state == SentState::delivered) return QStringLiteral("delivered");
  if (state == SentState::sent) return QStringLiteral("sent");
  return QStringLiteral("sending");
}

// Joins the kind's number and the label, so two actions of one kind stay apart as long as their
// labels differ: kind value 3 with label "Monday" gives "3:Monday". menu() hands the id out and
// more() builds it again to find the action, so both must use this function.
QString menuID(const ItemCardAction& action) {
  return QString::number(static_cast<int>(action.kind)) + QLatin1Char(':') + qt(action.label);
}

}  // namespace

ItemCardViewModel::ItemCardViewModel(std::unique_ptr<Card> card, Executor& executor, HistoryEntry* histories,
                                     design::DayClockReader* dayClock, QObject* parent)
    : QObject(parent), card_(std::move(card)), executor_(executor), histories_(histories), dayClock_(dayClock) {
  // Observing comes before shown(), so a change that shown() causes already reaches refresh(). The
  // two calls after it cover the case where shown() reports no change; both leave a part that is
  // up to date alone.
  scope_.observe(card_->changed, [this] { refresh(); });
  card_->shown();
  makeLater();
  makeHistory();
}

ItemCardViewModel::~ItemCardViewModel() {
  // The part models were built from the card's picker and data, so they are dropped here while
  // card_ is still alive, whatever the order of the members.
  later_.reset();
  history_.reset();
}

void ItemCardViewModel::refresh() {
  // The parts are brought up to date first, so bindings that run on changed() already find the
  // right later menu and history.
  makeLater();
  makeHistory();
  Q_EMIT changed();
}

// A replaced part view model goes only once the views were told of its successor: views still
// bound to it would otherwise see it turn null and evaluate their bindings over nothing.
void ItemCardViewModel::makeLater() {
  const auto& picker = card_->laterPicker();
  if (!picker || !dayClock_) {
    // Having a picker but no day clock makes no model; only a vanished picker takes an existing
    // one away.
    if (later_ && !picker) {
      // The move leaves later_ null when laterChanged() goes out, while the old model lives on in
      // previous until the end of this block.
      auto previous = std::move(later_);
      Q_EMIT laterChanged();
    }
    return;
  }
  // refresh() runs on every card change, so the model is kept while a picker remains; a new one
  // each time would drop what the user has open in the menu.
  if (later_) return;
  later_ = std::make_unique<LaterMenuModel>(picker, *dayClock_, executor_);
  // Cancelling only tells the card. The model itself goes in the refresh that finds the picker
  // gone.
  connect(later_.get(), &LaterMenuModel::cancelled, this, [this] { card_->cancelLater(); });
  Q_EMIT laterChanged();
}

// The loop's chat for a WhatsApp loop, from the shared reads' cache when it holds one.
void ItemCardViewModel::makeHistory() {
  if (!histories_ || gone() || !card_->isWhatsApp()) return;
  // One history serves a loop across refreshes; a new one is made only when the card's loop has
  // another id. If the last attempt gave null, the next refresh tries again.
  if (history_ && historyFor_ == card_->loop().id) return;
  historyFor_ = card_->loop().id;
  auto look = card_->historyChat();
  surfaces::HistoryChat chat{look.name, look.photo, look.isGroup};
  // The exchange puts the new model in place and keeps the old one in previous, which is destroyed
  // on return, after historyChanged() has been sent.
  auto previous = std::exchange(history_, histories_->makeHistory(historyFor_,
                                                                 surfaces::HistoryRules::fromEvidence(card_->loop()),
                                                                 chat, card_->mentionPeople()));
  Q_EMIT historyChanged();
}

// Once gone() is true the content getters that test it answer with an empty value and don't ask
// the card for its content.
QString ItemCardViewModel::title() const { return gone() ? QString() : qt(card_->title()); }

QString ItemCardViewModel::personName() const {
  if (gone()) return {};
  auto person = card_->person();
  return person ? qt(person->name) : QString();
}

QString ItemCardViewModel::personPhoto() const {
  if (gone()) return {};
  auto person = card_->person();
  return person ? qt(person->photo) : QString();
}

// Flattens the subtitle for the view. The flag and the number's place belong to one line only:
// with dueLine set they show on the due line, otherwise on the note, so the OnDue and OnNote
// entries of a pair are never both true.
QVariantMap ItemCardViewModel::subtitle() const {
  if (gone()) return {};
  const CardSubtitle s = card_->subtitle();
  const QString meaning = s.moment.meaning ? qt(design::rawValue(*s.moment.meaning)) : QString();
  QVariantMap out{{QStringLiteral("dueLine"), s.dueLine},
                  {QStringLiteral("when"), dateOf(s.moment.date)},
                  {QStringLiteral("whenStyle"), styleName(s.moment.style)},
                  {QStringLiteral("whenMeaning"), meaning},
                  {QStringLiteral("hasMeaning"), s.moment.meaning.has_value()},
                  {QStringLiteral("flagOnDue"), s.dueLine && s.flagged},
                  {QStringLiteral("flagOnNote"), !s.dueLine && s.flagged},
                  {QStringLiteral("placeOnDue"), s.dueLine && s.numberPlace.has_value()},
                  {QStringLiteral("placeOnNote"), !s.dueLine && s.numberPlace.has_value()},
                  {QStringLiteral("placeName"), s.numberPlace ? qt(s.numberPlace->name) : QString()},
                  {QStringLiteral("placeTint"), s.numberPlace ? s.numberPlace->tint : 0},
                  {QStringLiteral("placeNumber"), s.numberPlace ? qt(s.numberPlace->number.value_or("")) : QString()},
                  {QStringLiteral("note"), qt(s.note)},
                  {QStringLiteral("hasContext"), s.context.has_value()},
                  {QStringLiteral("context"), qt(s.context)},
                  {QStringLiteral("flagWords"), qt(s.flagWords)}};
  // One sentence for the whole subtitle. A due line with note "Pay rent" and context "from the
  // landlord" gives "Due, Pay rent, from the landlord". The flag's words and the place are not in
  // it.
  QString label;
  if (s.dueLine) label = QStringLiteral("Due, ");
  label += qt(s.note);
  if (s.context) label += QStringLiteral(", ") + qt(*s.context);
  out.insert(QStringLiteral("label"), label);
  return out;
}

QVariantList ItemCardViewModel::detailLines() const {
  QVariantList out;
  if (gone()) return out;
  for (const auto& line : card_->detailLines()) {
    out.push_back(QVariantMap{{QStringLiteral("text"), qt(line.text)}, {QStringLiteral("symbol"), qt(line.symbol)}});
  }
  return out;
}

QVariantList ItemCardViewModel::parts() const {
  QVariantList out;
  if (gone()) return out;
  for (const auto& line : card_->parts()) {
    out.push_back(QVariantMap{{QStringLiteral("id"), qt(line.id)},
                              {QStringLiteral("title"), qt(line.title)},
                              {QStringLiteral("statusLine"), qt(line.statusLine)},
                              {QStringLiteral("hasStatus"), line.statusLine.has_value()},
                              {QStringLiteral("done"), line.done},
                              {QStringLiteral("tickable"), line.tickable},
                              {QStringLiteral("open"), !line.done},
                              {QStringLiteral("checkLabel"), QStringLiteral("Done: ") + qt(line.title)}});
  }
  return out;
}

QString ItemCardViewModel::partsLabel() const { return gone() ? QString() : qt(BundleParts::label(card_->parts())); }

QVariantMap ItemCardViewModel::stage() const {
  // Every key is filled with an empty value of its final type first, so bindings find the same
  // keys whether or not a message is staged.
  QVariantMap out{{QStringLiteral("text"), QString()},   {QStringLiteral("mine"), false},
                  {QStringLiteral("name"), QString()},   {QStringLiteral("faceName"), QString()},
                  {QStringLiteral("photo"), QString()},  {QStringLiteral("time"), QDateTime()},
                  {QStringLiteral("group"), QString()},  {QStringLiteral("inGroup"), false},
                  {QStringLiteral("groupPhoto"), QString()}};
  if (gone()) return out;
  auto message = card_->staged();
  if (!message) return out;
  out[QStringLiteral("text")] = qt(message->text);
  out[QStringLiteral("mine")] = message->mine;
  out[QStringLiteral("name")] = qt(message->name);
  out[QStringLiteral("faceName")] = qt(message->faceName);
  out[QStringLiteral("photo")] = qt(message->photo);
  // A message without a time leaves the invalid QDateTime from above in place.
  if (message->time) out[QStringLiteral("time")] = dateOf(*message->time);
  out[QStringLiteral("group")] = qt(message->group);
  out[QStringLiteral("inGroup")] = message->inGroup;
  out[QStringLiteral("groupPhoto")] = qt(message->groupPhoto);
  return out;
}

QString ItemCardViewModel::sentText() const {
  // An item that is gone and a card with nothing outgoing take the same path and give an empty
  // text.
  auto entry = gone() ? std::nullopt : card_->outgoing();
  return entry ? qt(entry->text) : QString();
}

bool ItemCardViewModel::sentMarked() const {
  auto entry = gone() ? std::nullopt : card_->outgoing();
  // True only in the sent phase; an entry in another phase has a sentText() but no mark yet.
  return entry && entry->phase == Card::Outgoing::Phase::sent;
}

QString ItemCardViewModel::text() const { return gone() ? QString() : qt(card_->text()); }
void ItemCardViewModel::setText(const QString& text) { card_->setText(text.toStdString()); }
QString ItemCardViewModel::replyPlaceholder() const {
  return gone() ? QString() : QStringLiteral("Write to ") + qt(card_->replyName());
}
QString ItemCardViewModel::replyLabel() const { return gone() ? QString() : QStringLiteral("Reply to ") + qt(card_->replyName()); }
QString ItemCardViewModel::whose() const { return gone() ? QString() : qt(card_->whose()); }

// Folds the phases into the four names the view switches on. Idle counts as loading, so the view
// doesn't claim there are no times before a read has begun. A finished read splits by its result
// into "empty" or "loaded".
QString ItemCardViewModel::slotsState() const {
  switch (card_->slotsPhase()) {
    case SlotsPhase::idle:
    case SlotsPhase::loading: return QStringLiteral("loading");
    case SlotsPhase::failed: return QStringLiteral("failed");
    case SlotsPhase::loaded: return card_->slots().empty() ? QStringLiteral("empty") : QStringLiteral("loaded");
  }
  // Reached only by a value outside the phases listed above.
  return QStringLiteral("loading");
}

QVariantList ItemCardViewModel::chips() const {
  QVariantList out;
  const int chosen = chosenChip();
  for (const auto& chip : card_->chips()) {
    // out.size() is the index of the chip being added, since it is read before the push: 0 for the
    // first, 2 for the third. The -1 of chosenChip() becomes nullopt, because casting it to size_t
    // would give a huge index.
    const bool stop = design::choiceStop(chosen < 0 ? std::nullopt : std::optional<std::size_t>(chosen), static_cast<std::size_t>(out.size()));
    out.push_back(QVariantMap{{QStringLiteral("words"), qt(chip.words)}, {QStringLiteral("chosen"), chip.chosen}, {QStringLiteral("isStop"), stop}});
  }
  return out;
}

// Index of the first chosen chip, or -1 when none is chosen, which includes an empty list.
int ItemCardViewModel::chosenChip() const {
  const auto chips = card_->chips();
  const auto at = std::find_if(chips.begin(), chips.end(), [](const auto& chip) { return chip.chosen; });
  return at == chips.end() ? -1 : static_cast<int>(at - chips.begin());
}

QColor ItemCardViewModel::chipFill(bool chosen, bool hovered) const {
  return toQColor(surfaces::items::slotChipColours(chosen, hovered).fill);
}
// Text and font are asked for with hovered set to false, so hovering changes the fill alone.
QColor ItemCardViewModel::chipText(bool chosen) const { return toQColor(surfaces::items::slotChipColours(chosen, false).text); }
QFont ItemCardViewModel::chipFont(bool chosen) const {
  return kitFont(13, surfaces::items::slotChipColours(chosen, false).semibold ? QFont::DemiBold : QFont::Normal);
}

QString ItemCardViewModel::noSlotsText() const {
  // Every phase but failed gets the second text, loading too, so the view should go by
  // slotsState() before showing it.
  if (card_->slotsPhase() == SlotsPhase::failed) return QStringLiteral("Vorn couldn't read your calendar just now.");
  return QStringLiteral("No free times this week.");
}

// The failed case is tested first, so a failed read offers a retry even when the card could also
// ask for a time. An empty string means there is nothing to offer. noSlotsPressed() tests the same
// phase to choose the action; change both together or the label and the press will disagree.
QString ItemCardViewModel::noSlotsButton() const {
  if (card_->slotsPhase() == SlotsPhase::failed) return QStringLiteral("Try again");
  if (card_->offersFindTime()) return QStringLiteral("Ask Vorn to find one");
  return {};
}

QString ItemCardViewModel::proposalID() const { return gone() ? QString() : qt(card_->bookingCard()); }

// Only a failed booking gets the concerned mood and a retry. The mood reads "thinking" for every
// other kind, none included, so it means something only while shown is true.
QVariantMap ItemCardViewModel::bookingLine() const {
  const auto line = card_->bookingLine();
  return {{QStringLiteral("shown"), line.kind != CardBookingLine::Kind::none},
          {QStringLiteral("text"), qt(line.text)},
          {QStringLiteral("mood"), line.kind == CardBookingLine::Kind::failed ? QStringLiteral("concerned")
                                                                              : QStringLiteral("thinking")},
          {QStringLiteral("tryAgain"), line.kind == CardBookingLine::Kind::failed}};
}

QVariantMap ItemCardViewModel::status() const {
  const auto line = gone() ? CardStatusLine{} : card_->status();
  // Both are needed: the kind says a sent mark is due and the optional says which one. A sent kind
  // without a state shows neither the mark nor the line, as showsLine covers only uncertain and
  // failed.
  const bool sent = line.kind == CardStatusLine::Kind::sent && line.sent.has_value();
  return {{QStringLiteral("showsSent"), sent},
          {QStringLiteral("sentState"), sentName(line.sent)},
          {QStringLiteral("showsLine"),
           line.kind == CardStatusLine::Kind::uncertain || line.kind == CardStatusLine::Kind::failed},
          {QStringLiteral("text"), qt(line.text)},
          {QStringLiteral("tryAgain"), line.tryAgain}};
}

// The one shape for lead and quiet buttons. An empty tone falls back to "secondary" and an empty
// meaning to "vorn", so the view never gets an empty name for either. The index is what lead()
// expects back.
QVariantMap ItemCardViewModel::buttonMap(const CardButton& button, int index) const {
  return {{QStringLiteral("index"), index},
          {QStringLiteral("title"), qt(button.title)},
          {QStringLiteral("symbol"), qt(button.symbol)},
          {QStringLiteral("variant"), qt(button.variant)},
          {QStringLiteral("tone"), button.tone.empty() ? QStringLiteral("secondary") : qt(button.tone)},
          {QStringLiteral("meaning"), button.meaning.empty() ? QStringLiteral("vorn") : qt(button.meaning)},
          {QStringLiteral("enabled"), !button.disabled},
          {QStringLiteral("primary"), button.weight == CardWeight::primary},
          {QStringLiteral("submits"), button.answersCtrlReturn}};
}

QVariantList ItemCardViewModel::menu() const {
  QVariantList out;
  if (gone()) return out;
  std::vector<ItemCardAction> actions;
  // Only the action is kept, so the rows carry no enabled state; more() checks that when a row is
  // pressed.
  for (const auto& entry : card_->menuButtons()) actions.push_back(entry.action);
  const auto groups = ItemMoreMenu::groups(actions);
  // Marks at most one row with a divider, the first of the list it is given. An empty list adds no
  // rows and so no divider.
  auto add = [&](const std::vector<ItemCardAction>& list, bool dividerFirst) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      out.push_back(QVariantMap{{QStringLiteral("id"), menuID(list[i])},
                                {QStringLiteral("title"), qt(card_->title(list[i]))},
                                {QStringLiteral("systemImage"), qt(list[i].menuImage())},
                                {QStringLiteral("divider"), dividerFirst && i == 0}});
    }
  };
  add(groups.first, false);
  // The last group's first row carries the divider, and only when the grouping asks for one.
  add(groups.last, groups.divider);
  return out;
}

QVariantMap ItemCardViewModel::quiet() const {
  auto button = gone() ? std::nullopt : card_->quietButton();
  // Without a quiet button the map is built from a default CardButton, so the view still finds
  // every key. The index of 0 has no use here, as pressQuiet() takes none.
  if (!button) return buttonMap(CardButton{}, 0);
  return buttonMap(*button, 0);
}

QVariantList ItemCardViewModel::leads() const {
  QVariantList out;
  if (gone()) return out;
  int index = 0;
  // The index counts up in the order of leadButtons(), the same list lead() reads when the press
  // comes back.
  for (const auto& button : card_->leadButtons()) out.push_back(buttonMap(button, index++));
  return out;
}

QVariantMap ItemCardViewModel::words() const {
  return {{QStringLiteral("goneTitle"), QString::fromUtf8(Card::goneTitle)},
          {QStringLiteral("goneMessage"), QString::fromUtf8(Card::goneMessage)},
          {QStringLiteral("due"), QStringLiteral("Due")},
          {QStringLiteral("more"), QStringLiteral("More")},
          {QStringLiteral("moreActions"), QStringLiteral("More actions")},
          {QStringLiteral("report"), QStringLiteral("Report")},
          {QStringLiteral("slotsHeading"), QStringLiteral("Free in your calendar")},
          {QStringLiteral("findingTimes"), QStringLiteral("Finding free times\u2026")},
          {QStringLiteral("useVornsDraft"), QStringLiteral("Use Vorn's draft")},
          {QStringLiteral("tryAgain"), QStringLiteral("Try again")},
          {QStringLiteral("opensItem"), QStringLiteral("Opens the item")}};
}

// Fixed sizes and names for the view, none of them read from the card. The names ending in State
// must match what slotsState() returns, and "thinking" and "concerned" the moods from
// bookingLine(); a change on one side alone makes the view's comparisons fail silently.
QVariantMap ItemCardViewModel::metrics() const {
  return {{QStringLiteral("width"), 560},
          {QStringLiteral("goneHeight"), 140},
          {QStringLiteral("contentSpacing"), 16},
          // The zoom card's padding round its content.
          {QStringLiteral("cardPadding"), 24},
          {QStringLiteral("subtitleSpacing"), 4},
          {QStringLiteral("lineSpacing"), 6},
          {QStringLiteral("placeInset"), 8},
          {QStringLiteral("noteLines"), 3},
          {QStringLiteral("contextLines"), 2},
          {QStringLiteral("flagSize"), 10},
          {QStringLiteral("detailSymbolSize"), 11},
          {QStringLiteral("rowSpacing"), 8},
          {QStringLiteral("moreInset"), -4},
          {QStringLiteral("leastSpace"), 8},
          {QStringLiteral("reportDiameter"), 30},
          {QStringLiteral("stageSpacing"), 12},
          {QStringLiteral("pickerSpacing"), 8},
          {QStringLiteral("chipSpacing"), 6},
          {QStringLiteral("chipPadX"), 12},
          {QStringLiteral("chipPadY"), 6},
          {QStringLiteral("chipMotion"), QStringLiteral("quick")},
          {QStringLiteral("noSlotsHeight"), 30},
          {QStringLiteral("partsSpacing"), 10},
          {QStringLiteral("partsInsetX"), 14},
          {QStringLiteral("partsInsetY"), 12},
          {QStringLiteral("partsRadius"), 16},
          {QStringLiteral("partRowSpacing"), 12},
          {QStringLiteral("partTextSpacing"), 2},
          {QStringLiteral("checkSize"), 24},
          {QStringLiteral("checkSymbolSize"), 12},
          {QStringLiteral("replyInset"), -5},
          {QStringLiteral("markSize"), 16},
          {QStringLiteral("markFrame"), 26},
          {QStringLiteral("medium"), QStringLiteral("medium")},
          {QStringLiteral("semibold"), QStringLiteral("semibold")},
          {QStringLiteral("icon"), QStringLiteral("icon")},
          {QStringLiteral("quiet"), QStringLiteral("quiet")},
          {QStringLiteral("primary"), QStringLiteral("primary")},
          {QStringLiteral("idle"), QStringLiteral("idle")},
          {QStringLiteral("thinking"), QStringLiteral("thinking")},
          {QStringLiteral("snappy"), QStringLiteral("snappy")},
          {QStringLiteral("concerned"), QStringLiteral("concerned")},
          {QStringLiteral("secondary"), QStringLiteral("secondary")},
          {QStringLiteral("loadingState"), QStringLiteral("loading")},
          {QStringLiteral("failedState"), QStringLiteral("failed")},
          {QStringLiteral("emptyState"), QStringLiteral("empty")},
          {QStringLiteral("loadedState"), QStringLiteral("loaded")},
          {QStringLiteral("flagSymbol"), QStringLiteral("flag.fill")},
          {QStringLiteral("checkSymbol"), QStringLiteral("checkmark")},
          {QStringLiteral("reportSymbol"), QStringLiteral("exclamationmark.bubble")}};
}

void ItemCardViewModel::close() { card_->close(); }

void ItemCardViewModel::lead(int index) {
  // The card's buttons are read again, since they may have changed after the view was given its
  // index. An index out of range or a disabled button does nothing.
  const auto buttons = card_->leadButtons();
  if (index < 0 || index >= static_cast<int>(buttons.size())) return;
  if (buttons[static_cast<std::size_t>(index)].disabled) return;
  card_->perform(buttons[static_cast<std::size_t>(index)].action);
}

void ItemCardViewModel::pressQuiet() {
  auto button = card_->quietButton();
  if (button && !button->disabled) card_->perform(button->action);
}

// Finds the action by its id in the menu as it is now, so an entry that has left the menu since is
// ignored. The search stops at the first match even if that entry is disabled.
void ItemCardViewModel::more(const QString& id) {
  for (const auto& entry : card_->menuButtons()) {
    if (menuID(entry.action) == id) {
      if (!entry.disabled) card_->perform(entry.action);
      return;
    }
  }
}

void ItemCardViewModel::report() { card_->report(); }

void ItemCardViewModel::send() {
  // Can be called at any moment, so it tests for itself that a draft is showing and that sending
  // is enabled.
  if (!card_->showsDraft() || card_->isDisabled(ItemCardAction::of(Kind::send))) return;
  card_->perform(ItemCardAction::of(Kind::send));
}

void ItemCardViewModel::retry() { card_->retry(); }
void ItemCardViewModel::useVornsDraft() { card_->useVornsDraft(); }

void ItemCardViewModel::chooseSlot(int index) {
  const auto chips = card_->chips();
  if (index < 0 || index >= static_cast<int>(chips.size())) return;
  // The card is given the slot's start time and not the index, so the choice doesn't depend on the
  // position in the list.
  card_->chooseSlot(chips[static_cast<std::size_t>(index)].start);
}

void ItemCardViewModel::noSlotsPressed() {
  if (card_->slotsPhase() == SlotsPhase::failed) {
    card_->retrySlots();
  } else {
    card_->askToFindTime();
  }
}

void ItemCardViewModel::prepareBooking() { card_->prepareBooking(); }
void ItemCardViewModel::openFace() { card_->openFace(); }
void ItemCardViewModel::tick(const QString& partID) { card_->tick(partID.toStdString()); }

void ItemCardViewModel::editorFocused(bool focused) {
  if (focused) {
    card_->setFocus(CardFocus::draft);
  } else if (card_->focus() == CardFocus::draft) {
    card_->setFocus(CardFocus::card);
  }
}

bool ItemCardViewModel::escape() { return card_->escape(); }

bool ItemCardViewModel::key(const QKeyEvent& event) {
  const auto mods = event.modifiers();
  const bool returnKey = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
  // Ctrl with Return or the keypad's Enter goes to ctrlReturn() alone: if the card doesn't handle
  // it, the answer is false and key() is not tried. Return without Ctrl goes on below like other
  // keys.
  if (returnKey && (mods & Qt::ControlModifier)) return card_->ctrlReturn() == Card::KeyResult::handled;
  // Filled in the order control, alt, meta. Shift is left out, but it still shows in the text:
  // Shift with a arrives as "A". Keys that type nothing, such as the arrows, arrive as an empty
  // text.
  Card::KeyModifiers modifiers{(mods & Qt::ControlModifier) != 0, (mods & Qt::AltModifier) != 0,
                               (mods & Qt::MetaModifier) != 0};
  return card_->key(event.text().toStdString(), modifiers) == Card::KeyResult::handled;
}

void ItemCardKeys::setItem(QQuickItem* item) {
  // changed() is sent only when set() reports true, so a binding isn't run again for nothing.
  if (item_.set(item)) Q_EMIT changed();
}

bool ItemCardKeys::eventFilter(QObject* watched, QEvent* event) {
  // With no card set the lambda answers false, so the key is not claimed here.
  return item_.forwardKey(watched, event, [this](QKeyEvent& key) { return card_ && card_->key(key); });
}

}  // namespace vorn::ui
