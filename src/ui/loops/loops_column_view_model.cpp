/*
 * Turns the stores' loops into one lasting card object per loop id, and moves the keyboard between
 * those cards. Changes in the stores go through schedule() to recompute(), which builds the state,
 * places or retires cards, publishes both list models and then emits changed. The property getters
 * read what that pass left in state_ and a few copies, because the row lists in state_ are emptied
 * before it ends. Focus reports from the cards come back through cardFocus and stepFocus, and when
 * a focused card leaves the column, handOn passes the keyboard to the heir noted for it.
 */
#include "ui/loops/loops_column_view_model.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "actions/item_actions.h"
#include "state/calendar/calendar_store.h"
#include "state/contacts/contacts_store.h"
#include "state/items/items_store.h"
#include "state/root/navigator.h"
#include "state/status/readiness_store.h"
#include "state/status/status_store.h"
#include "surfaces/home/home_model.h"
#include "ui/design/design_context.h"
#include "ui/design/layer_focus.h"

namespace vorn::ui {

namespace loops = surfaces::loops;
using loops::AllClearTile;
using loops::HomeLoopsTab;

namespace {

// Unset, null or unparsable values all give nullopt, which lets now() fall through to its next
// source.
std::optional<surfaces::items::Instant> instantOf(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return std::nullopt;
  const QDateTime time = value.toDateTime();
  if (!time.isValid()) return std::nullopt;
  return surfaces::items::wireTime(time.toMSecsSinceEpoch());
}

// The card role hands out the card object itself, so a later update or refresh acts on the object
// a delegate already holds.
std::vector<ListRole<LoopListRow>> listRoles() {
  return {{"loopID", [](const LoopListRow& row) { return QVariant(QString::fromStdString(row.id)); }},
          {"card", [](const LoopListRow& row) { return QVariant::fromValue(row.card); }}};
}

// The length is passed on because a string_view need not end in a null character.
QString text(std::string_view words) { return QString::fromUtf8(words.data(), static_cast<int>(words.size())); }

}  // namespace

LoopsColumnViewModel::LoopsColumnViewModel(loops::LoopsSources sources, Executor& executor, VornClock& clock,
                                           QObject* parent)
    : QObject(parent),
      sources_(sources),
      executor_(executor),
      clock_(clock),
      cards_(listRoles(), [](const LoopListRow& row) { return row.id; }),
      boardCards_(listRoles(), [](const LoopListRow& row) { return row.id; }) {
  // Each source pointer may be null. Without these three there is no leaves_, and the cards are
  // handed a null pointer for it; moves_ below follows the same rule.
  if (sources_.items && sources_.actions && sources_.home) {
    leaves_ = std::make_unique<loops::LoopLeaves>(executor_, clock_, *sources_.actions, *sources_.items,
                                                  sources_.home->model().weak());
    // Only the card named is refreshed, with no full recompute; an id without a card is ignored.
    scope_.observe(leaves_->changed, [this](const std::string& id) {
      if (auto found = cardModels_.find(id); found != cardModels_.end()) found->second.card->refresh();
    });
  }
  if (sources_.actions && sources_.navigator) {
    moves_ = std::make_unique<loops::LeadMoves>(*sources_.actions, *sources_.navigator, sources_.conversation, executor_);
  }
  // Set up before the first recompute, so that changes to what it reads through scope_ end in a
  // scheduled pass.
  scope_.followWith([this] { schedule(); });
  if (sources_.navigator) {
    scope_.observe(sources_.navigator->focus, [this](const auto&) { takeFocus(); });
    scope_.observe(sources_.navigator->layers, [this](const auto&) { takeFocus(); });
  }
  if (sources_.home) {
    // When the guide reaches the step that wants the first loop, the list scrolls to its top card;
    // mode 0 is ListView.Beginning.
    scope_.observe(sources_.home->guide().phase, [this](const auto&) {
      if (sources_.home->guide().wantsFirstLoop() && !cardIds_.empty()) reveal(cardIds_.front(), 0);
    });
  }
  // Comes last because cards are given leaves_ and moves_ once, when they are made: a card made
  // earlier would keep null pointers.
  recompute();
}

// Cards have both a unique_ptr and this object as Qt parent. Members are destroyed before the
// QObject base, so each pointer deletes its card and the card leaves the child list first, which
// prevents a second delete.
LoopsColumnViewModel::~LoopsColumnViewModel() = default;

// Folds a burst of changes into one pass: three calls before the task runs cause one recompute.
// The flag is cleared before recompute, so a change that arrives during the pass can still queue
// another.
void LoopsColumnViewModel::schedule() {
  if (scheduled_) return;
  scheduled_ = true;
  scope_.spawn(executor_, [this]() -> Task<void> {
    scheduled_ = false;
    recompute();
    co_return;
  });
}

// A fixed time wins over the minute tick, and the tick over the clock. A fixed time of 09:00
// therefore holds however often the minute changes.
surfaces::items::Instant LoopsColumnViewModel::now() const {
  if (auto fixed = instantOf(fixedNow_)) return *fixed;
  if (auto minute = instantOf(minute_)) return *minute;
  return clock_.wallNow();
}

// Home's own formatter is preferred; otherwise one is built on the calendar store's calendar, or
// on UTC when there is no such store.
design::WhenFormatter LoopsColumnViewModel::formatter(surfaces::items::Instant at) const {
  if (sources_.home && sources_.home->sources().formatter) return sources_.home->sources().formatter(at);
  return design::WhenFormatter{at, sources_.calendar ? sources_.calendar->calendar() : design::Calendar("UTC"), true};
}

// Runs one whole pass, in an order that matters: place the cards, collect those not placed, note
// heirs, publish, copy what is needed later, then drop the row pointers and retire old cards.
void LoopsColumnViewModel::recompute() {
  const HomeLoopsTab tab = sources_.tab(scope_);
  const surfaces::items::Instant at = now();
  state_ = loops::LoopsColumn::state(sources_.inputs(tab, at, scope_));
  showsToday_ = sources_.showsToday(scope_);
  // The board forgets its open tile once it is not shown.
  if (!showsBoard()) showing_.reset();
  const design::WhenFormatter when = formatter(at);

  // A fresh number for each pass marks the cards it places. Any card still bearing an older number
  // afterwards is no longer listed.
  const std::uint64_t pass = ++pass_;
  // first: the column's first card, which the tour marks in either tab; lead: it also shows the
  // lead move (the "yours" tab's first card). A loop listed twice keeps its first place.
  // Returns the listed row: its id and card.
  auto place = [&](const api::CommitmentRow& row, LoopCardViewModel::Style style, bool first, bool lead) {
    // An existing entry is reused, so a loop that stays listed keeps its card object, and with it
    // whatever delegates and focus hold on to.
    auto [entry, made] = cardModels_.try_emplace(row.id);
    PlacedCard& placed = entry->second;
    std::unique_ptr<LoopCardViewModel>& card = placed.card;
    // A loop in both the column and the open tile is placed by the column first, so it keeps the
    // card style there, and the aside row shares the same object.
    if (placed.pass == pass) return LoopListRow{row.id, card.get()};
    placed.pass = pass;
    if (made) {
      LoopCardViewModel::Parts parts{&sources_, leaves_.get(), moves_.get(), {}, {}};
      parts.onFocus = [this](const std::string& id, bool focused) { cardFocus(id, focused); };
      parts.onStep = [this](const std::string& id, int delta) { return stepFocus(id, delta); };
      card = std::make_unique<LoopCardViewModel>(std::move(parts), this);
    }
    std::optional<loops::LeadMove> move = lead ? loops::LeadMove::of(row) : std::nullopt;
    // Without an items store the revision is always 0.
    const std::uint64_t revision = sources_.items ? sources_.items->revision(row) : 0;
    card->update(row, style, std::move(move), first, at, when, scope_, revision);
    return LoopListRow{row.id, card.get()};
  };
  const bool yoursTab = tab == HomeLoopsTab::yours;
  std::vector<LoopListRow> listed;
  listed.reserve(state_.cards.size());
  for (std::size_t i = 0; i < state_.cards.size(); ++i) {
    const api::CommitmentRow* row = state_.cards[i];
    // In the "yours" tab the card at index 0 is both first and lead; in the other tabs it is first
    // only.
    listed.push_back(place(*row, LoopCardViewModel::Style::card, i == 0, yoursTab && i == 0));
  }
  const loops::RowRefs* aside = nullptr;
  if (showsBoard() && showing_ == AllClearTile::Kind::done) aside = &state_.done;
  if (showsBoard() && showing_ == AllClearTile::Kind::putOff) aside = &state_.putOff;
  std::vector<LoopListRow> asideRows;
  if (aside) {
    for (const auto* row : *aside) asideRows.push_back(place(*row, LoopCardViewModel::Style::aside, false, false));
  }
  // Unplaced cards move here instead of being deleted, because the list models still hold plain
  // pointers to them until both publishes below are done.
  std::vector<std::unique_ptr<LoopCardViewModel>> gone;
  for (auto it = cardModels_.begin(); it != cardModels_.end();) {
    if (it->second.pass == pass) {
      ++it;
      continue;
    }
    gone.push_back(std::move(it->second.card));
    it = cardModels_.erase(it);
  }
  // What is read after this turn, taken out of the stores' lists before they change again.
  const std::vector<std::string> before = std::exchange(cardIds_, {});
  cardIds_.reserve(listed.size());
  for (const auto& row : listed) cardIds_.push_back(row.id);
  // Done before publishing, since removing rows can shift the keyboard, and handOn then needs the
  // heirs to be on record.
  followLeavers(before);
  cards_.publish(std::move(listed));
  boardCards_.publish(std::move(asideRows));
  // boardShowsList is read after the lists are emptied, so whether they had rows is kept apart.
  doneListed_ = !state_.done.empty();
  putOffListed_ = !state_.putOff.empty();
  // At most facesShown rows are copied, and fewer when the list is shorter. They are copies
  // because doneFaces reads them after the row pointers are gone.
  const auto faces = std::min(state_.done.size(), std::size_t(loops::AllClearBoard::facesShown));
  doneFaceRows_ = loops::LoopCardRules::copies({state_.done.begin(), state_.done.begin() + static_cast<long>(faces)});
  // These lists hold pointers to rows the stores own, so none is kept past this pass. Counts,
  // tiles and the tab stay in state_ for the getters.
  state_.cards.clear();
  state_.done.clear();
  state_.putOff.clear();
  // A removed row's delegate may outlive the publish (it goes on a later turn, or later still
  // while it holds the keyboard): retired cards are kept a while and go oldest first.
  for (auto& card : gone) retired_.push_back(std::move(card));
  if (retired_.size() > retiredLimit) {
    // Trims to half the limit, so trimming does not recur with each retired card: with a limit of
    // 10, the eleventh card drops 6 and leaves 5.
    const auto drop = retired_.size() - retiredLimit / 2;
    // release() comes first so that the erase below does not delete the card at once; deleteLater
    // leaves that to the event loop.
    for (std::size_t i = 0; i < drop; ++i) retired_[i].release()->deleteLater();
    retired_.erase(retired_.begin(), retired_.begin() + static_cast<long>(drop));
  }
  Q_EMIT changed();
}

// Empty while the cards are not shown, which also makes reveal and stepFocus do nothing then.
std::vector<std::string> LoopsColumnViewModel::ids() const {
  std::vector<std::string> out;
  if (!showsCards()) return out;
  return cardIds_;
}

void LoopsColumnViewModel::attachList(QObject* list) {
  list_ = list;
  followKeyboard();
  takeFocus();
}

// Follows the focus item of whichever window the list is in. Old connections are cut first, so
// attaching again does not leave two watchers.
void LoopsColumnViewModel::followKeyboard() {
  QObject::disconnect(windowChange_);
  QObject::disconnect(focusChange_);
  auto* view = qobject_cast<QQuickItem*>(list_.data());
  if (!view) return;
  const auto watch = [this](QQuickWindow* window) {
    QObject::disconnect(focusChange_);
    if (window) focusChange_ = connect(window, &QQuickWindow::activeFocusItemChanged, this, [this] { revealFocused(); });
  };
  windowChange_ = connect(view, &QQuickItem::windowChanged, this, watch);
  // windowChanged does not fire for a window the list already has, so that one is watched by hand.
  watch(view->window());
}

void LoopsColumnViewModel::revealFocused() {
  auto* view = qobject_cast<QQuickItem*>(list_.data());
  // A press gives the focus where the pointer already is: the list stays where the user put it.
  if (!view || !view->window() || QGuiApplication::mouseButtons() != Qt::NoButton) return;
  // The climb from the focused item stops at the direct child of the list's content item, which is
  // the delegate. Focus outside the list runs out of parents and ends with null; a missing content
  // item would stop it at the root, hence the second check below.
  auto* content = view->property("contentItem").value<QQuickItem*>();
  QQuickItem* card = view->window()->activeFocusItem();
  while (card && card->parentItem() != content) card = card->parentItem();
  if (!card || !content) return;
  // The list is asked for the index at a point one pixel inside the delegate, clear of its edge.
  // It stays -1 when no row is there.
  int index = -1;
  QMetaObject::invokeMethod(view, "indexAt", Q_RETURN_ARG(int, index), Q_ARG(qreal, card->x() + 1),
                            Q_ARG(qreal, card->y() + 1));
  constexpr int contain = 4;  // ListView.Contain
  if (index >= 0) QMetaObject::invokeMethod(view, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, contain));
}

// Scrolls by position in ids(), so the third id is index 2. An id that is not shown, or a missing
// list, changes nothing.
void LoopsColumnViewModel::reveal(const std::string& id, int mode) {
  if (!list_) return;
  const auto all = ids();
  auto at = std::find(all.begin(), all.end(), id);
  if (at == all.end()) return;
  QMetaObject::invokeMethod(list_.data(), "positionViewAtIndex", Q_ARG(int, static_cast<int>(at - all.begin())),
                            Q_ARG(int, mode));
}

void LoopsColumnViewModel::takeFocus() {
  // A layer closing gives the keyboard back to what opened it (the layer host's rule).
  if (!sources_.navigator || sources_.navigator->closing()) return;
  // LoopsFocus::target decides from four things: whether this list has the navigator's focus,
  // whether a layer is open, whether a card already has the keyboard, and which card had it last.
  const auto& focus = scope_.read(sources_.navigator->focus);
  const bool listFocused = focus && focus->kind == state::Focus::Kind::list && focus->list == state::ListKind::upToYou;
  const auto all = ids();
  const auto target = loops::LoopsFocus::target(listFocused, !scope_.read(sources_.navigator->layers).empty(),
                                                focusedRow_.has_value(), lastRow_, all);
  if (!target) return;
  constexpr int contain = 4;  // ListView.Contain
  reveal(*target, contain);
  // On the next turn, after the scroll placed the card.
  scope_.spawn(executor_, [this, id = *target]() -> Task<void> {
    // Looked up again by id, as the card may have been retired since the task was queued.
    if (auto* card = this->card(QString::fromStdString(id))) card->takeFocus();
    co_return;
  });
}

void LoopsColumnViewModel::followLeavers(const std::vector<std::string>& before) {
  // The common reload keeps every card: none left, and every heir noted is still unlisted.
  if (before == cardIds_) {
    // The map is bounded by being emptied whole once it outgrows the limit.
    if (heirs_.size() > retiredLimit) heirs_.clear();
    return;
  }
  // Holds views into cardIds_, which must not change while this set is in use.
  const std::unordered_set<std::string_view> listed(cardIds_.begin(), cardIds_.end());
  // A loop that is listed again must lose its heir. If A once left to B and came back, a card
  // handing on to A would otherwise hop past it to B.
  std::erase_if(heirs_, [&](const auto& entry) { return listed.contains(entry.first); });
  if (heirs_.size() > retiredLimit) heirs_.clear();
  for (auto& leaver : loops::LoopsFocus::leavers(before, listed)) {
    // Runs before the next line moves the id away; handOn keeps its own copy for the task, which
    // reads heirs_ when it runs.
    if (focusedRow_ == leaver.id) handOn(leaver.id);
    if (leaver.heir) heirs_[std::move(leaver.id)] = std::move(*leaver.heir);
  }
}

void LoopsColumnViewModel::handOn(const std::string& gone) {
  scope_.spawn(executor_, [this, gone]() -> Task<void> {
    // Only while the keyboard is still on the card that went, or was left on the list as its
    // card was taken out.
    auto* view = qobject_cast<QQuickItem*>(list_.data());
    QQuickItem* focused = view && view->window() ? view->window()->activeFocusItem() : nullptr;
    const bool leftOnTheList = focused && (focused == view || focused == view->property("contentItem").value<QQuickItem*>());
    if (focusedRow_ != gone && !leftOnTheList) co_return;
    std::string heir = gone;
    // An heir that went too hands on to its own.
    for (int hops = 0; hops < 8; ++hops) {
      auto found = heirs_.find(heir);
      if (found == heirs_.end()) break;
      heir = found->second;
    }
    // None left to take it: the layer host's rule places it.
    if (heir == gone || std::find(cardIds_.begin(), cardIds_.end(), heir) == cardIds_.end()) {
      LayerFocus::letGo(view);
      co_return;
    }
    constexpr int contain = 4;  // ListView.Contain
    reveal(heir, contain);
    if (auto* card = this->card(QString::fromStdString(heir))) card->takeFocus();
    co_return;
  });
}

void LoopsColumnViewModel::cardFocus(const std::string& id, bool focused) {
  if (!focused) {
    // Cleared only if this card is still the noted one: the next card may report its gain before
    // this one reports its loss.
    if (focusedRow_ == id) focusedRow_.reset();
    return;
  }
  focusedRow_ = id;
  // A card no longer listed was given the keyboard back (its open card closed on its Done).
  if (std::find(cardIds_.begin(), cardIds_.end(), id) == cardIds_.end()) handOn(id);
  // Unlike focusedRow_, this outlives the loss of focus, so takeFocus can come back to the same
  // card.
  lastRow_ = id;
  // With a layer open the navigator's focus is left alone. The assignment reaches takeFocus
  // through the observer, so focusedRow_ has to be set by then.
  if (sources_.navigator && scope_.read(sources_.navigator->layers).empty()) {
    sources_.navigator->focus = state::Focus::listOf(state::ListKind::upToYou);
  }
}

// Returns false, with nothing moved, when there is no card to step to in that direction.
bool LoopsColumnViewModel::stepFocus(const std::string& id, int delta) {
  const auto next = loops::LoopsFocus::step(id, delta, ids());
  if (!next) return false;
  constexpr int contain = 4;  // ListView.Contain
  reveal(*next, contain);
  // Takes the keyboard in the same turn, so the caller's true means the step has already been
  // tried.
  if (auto* target = card(QString::fromStdString(*next))) target->takeFocus();
  return true;
}

// Also finds the open tile's cards, not just the column's. The pointer is null for an id not
// placed in the last pass, and this object keeps ownership.
LoopCardViewModel* LoopsColumnViewModel::card(const QString& loopID) const {
  auto found = cardModels_.find(loopID.toStdString());
  return found == cardModels_.end() ? nullptr : found->second.card.get();
}

QVariantList LoopsColumnViewModel::tabs() const {
  QVariantList out;
  const std::pair<HomeLoopsTab, int> counts[] = {{HomeLoopsTab::yours, state_.yoursCount},
                                                 {HomeLoopsTab::waiting, state_.waitingCount},
                                                 {HomeLoopsTab::later, state_.laterCount}};
  for (const auto& [tab, count] : counts) {
    // The value is the raw tab text that chooseTab turns back into a tab.
    out.push_back(QVariantMap{{QStringLiteral("value"), text(loops::HomeLoopsTabs::raw(tab))},
                              {QStringLiteral("title"), QString::fromStdString(loops::LoopsColumn::tabTitle(tab, count))}});
  }
  return out;
}

QString LoopsColumnViewModel::tab() const { return text(loops::HomeLoopsTabs::raw(state_.tab)); }

QString LoopsColumnViewModel::doneSpoken() const {
  return QString::fromStdString(loops::LoopsColumn::doneTodaySpoken(state_.doneCount));
}
QString LoopsColumnViewModel::doneTooltip() const { return text(loops::LoopsColumn::doneTodayTooltip); }
QString LoopsColumnViewModel::todayTitle() const { return text(loops::LoopsColumn::todayTitle); }
QString LoopsColumnViewModel::tabsName() const { return text(loops::LoopsColumn::tabsName); }
QString LoopsColumnViewModel::todayTooltip() const {
  return QString::fromStdString(loops::LoopsColumn::todayTooltip(showsToday_));
}
QString LoopsColumnViewModel::sentence() const { return QString::fromStdString(loops::LoopsColumn::emptySentence(state_.tab)); }
bool LoopsColumnViewModel::quietSkeleton() const {
  return showsQuietLine() && state_.quiet.kind == loops::LoopsQuietLine::Line::Kind::skeleton;
}
QString LoopsColumnViewModel::retryTitle() const { return text(loops::LoopsQuietLine::retryTitle); }
QString LoopsColumnViewModel::markText() const { return text(loops::AllClearBoard::mark); }

bool LoopsColumnViewModel::boardShowsList() const {
  if (showing_ == AllClearTile::Kind::done) return doneListed_;
  if (showing_ == AllClearTile::Kind::putOff) return putOffListed_;
  return false;
}

// Built on each read with the current time, so the footers' wording follows now().
QVariantList LoopsColumnViewModel::tiles() const {
  const design::WhenFormatter when = formatter(now());
  QVariantList out;
  for (const auto& tile : state_.tiles) {
    const bool open = showing_ == tile.kind;
    const auto kind = tile.kind == AllClearTile::Kind::done     ? QStringLiteral("done")
                      : tile.kind == AllClearTile::Kind::putOff ? QStringLiteral("putOff")
                                                                : QStringLiteral("meetings");
    // The footer may be absent, and the done tile hides its own because it shows faces in that
    // place. A missing count likewise travels as "0" with hasCount false.
    const auto footer = tile.footer(when);
    out.push_back(QVariantMap{
        {QStringLiteral("kind"), kind},
        {QStringLiteral("hasCount"), tile.count.has_value()},
        {QStringLiteral("count"), tile.count ? QString::number(*tile.count) : QStringLiteral("0")},
        {QStringLiteral("label"), QString::fromStdString(tile.label)},
        {QStringLiteral("labelColor"), toQColor(tile.count ? design::VornColor::secondary : design::VornColor::primary)},
        {QStringLiteral("labelFont"), tile.count ? toQFont(design::VornFont::callout)
                                                 : toQFont({15, design::FontWeight::semibold})},
        {QStringLiteral("showsFaces"), tile.kind == AllClearTile::Kind::done},
        {QStringLiteral("showsFooter"), tile.kind != AllClearTile::Kind::done && footer.has_value()},
        {QStringLiteral("footer"), QString::fromStdString(footer.value_or(""))},
        {QStringLiteral("chevron"), open ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right")},
        {QStringLiteral("fill"), toQColor(open ? design::VornColor::hoverFill : design::VornColor::paneFill)},
        {QStringLiteral("open"), open},
        {QStringLiteral("spoken"), QString::fromStdString(tile.spoken())},
    });
  }
  return out;
}

QVariantList LoopsColumnViewModel::doneFaces() const {
  QVariantList out;
  for (const auto& row : doneFaceRows_) {
    // Faces are looked up at read time from the copied rows; a face without a photo gives an empty
    // string.
    const state::LoopFace face = sources_.face(row, scope_);
    out.push_back(QVariantMap{{QStringLiteral("name"), QString::fromStdString(face.name)},
                              {QStringLiteral("photo"), QString::fromStdString(face.photo.value_or(""))}});
  }
  return out;
}

int LoopsColumnViewModel::listDuration() const {
  return static_cast<int>(design::animation(design::VornMotion::gentle).duration * 1000);
}
QEasingCurve LoopsColumnViewModel::listEasing() const { return toEasing(design::animation(design::VornMotion::gentle)); }

void LoopsColumnViewModel::setFixedNow(const QVariant& now) {
  if (fixedNow_ == now) return;
  fixedNow_ = now;
  schedule();
}

void LoopsColumnViewModel::setMinute(const QVariant& minute) {
  if (minute_ == minute) return;
  minute_ = minute;
  schedule();
}

// Sets both times with one immediate recompute, where the two setters above would queue a pass for
// a later turn.
void LoopsColumnViewModel::setTime(const QVariant& now, const QVariant& minute) {
  if (fixedNow_ == now && minute_ == minute) return;
  fixedNow_ = now;
  minute_ = minute;
  recompute();
}

// Unknown text is ignored. The tab is not stored here: home keeps it, and recompute reads it back
// through sources_.
void LoopsColumnViewModel::chooseTab(const QVariant& value) {
  auto tab = loops::HomeLoopsTabs::from(value.toString().toStdString());
  if (!tab || !sources_.home) return;
  sources_.home->setLoopsTab(*tab);
}

void LoopsColumnViewModel::toggleToday() {
  if (sources_.home) sources_.home->toggleToday();
  schedule();
}

void LoopsColumnViewModel::openDoneToday() {
  if (sources_.navigator) sources_.navigator->show(state::Layer::listSheet(state::ListKind::done));
}

// The store is passed as a parameter, not captured: a coroutine's parameters live in its frame,
// while captures would die with the temporary lambda at the first suspension.
void LoopsColumnViewModel::retry() {
  if (!sources_.items) return;
  // Outside this view model's scope: the reload finishes even when the column goes.
  spawn(executor_, [](state::ItemsStore& items) -> Task<void> { co_await items.reloader().run(); }(*sources_.items));
}

void LoopsColumnViewModel::pressTile(const QString& kind) {
  // The meetings tile opens no list: it shows the first meeting left, or does nothing when none
  // is.
  if (kind == QLatin1String("meetings")) {
    if (!state_.meetingsLeft.empty() && sources_.navigator) {
      sources_.navigator->show(state::Layer::meetingCard(state_.meetingsLeft.front().id));
    }
    return;
  }
  const AllClearTile::Kind pressed = kind == QLatin1String("done") ? AllClearTile::Kind::done : AllClearTile::Kind::putOff;
  // Pressing the open tile closes it, and pressing the other one switches: done, then putOff,
  // leaves putOff open.
  showing_ = showing_ == pressed ? std::nullopt : std::optional(pressed);
  // Run at once, as the tile's rows get their cards only in a pass.
  recompute();
}

}  // namespace vorn::ui
