/*
 * Flattens the items store's lists into one run of section headings, loop rows or a lone
 * placeholder, and turns clicks and keys on those rows into layers and item actions. Values read
 * through scope_ are followed: a change in them reaches schedule(), which queues one recompute()
 * for the next turn, and recompute() rebuilds the records, publishes them and then signals.
 * Keyboard focus is held as a loop id, so it survives a rebuild, and its index is worked out from
 * the records when asked. Row actions are spawned outside scope_, since they must outlive the
 * sheet.
 */
#include "ui/items/items_list_sheet_view_model.h"

#include <QKeyEvent>

#include "actions/item_actions.h"
#include "state/calendar/calendar_store.h"
#include "state/contacts/contacts_store.h"
#include "state/items/items_store.h"
#include "state/root/navigator.h"
#include "state/status/readiness_store.h"
#include "surfaces/home/home_model.h"
#include "surfaces/items/item_text.h"

namespace vorn::ui {

namespace items = surfaces::items;
using items::ItemRowAction;
using items::ItemsList;

namespace {

// The length is passed along because a string view need not end in a NUL.
QString sheetText(std::string_view words) { return QString::fromUtf8(words.data(), static_cast<qsizetype>(words.size())); }

// An unset, null or unreadable value gives none, which lets now() fall through to its next source.
std::optional<items::Instant> instantOf(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return std::nullopt;
  const QDateTime time = value.toDateTime();
  if (!time.isValid()) return std::nullopt;
  return items::wireTime(time.toMSecsSinceEpoch());
}

// The return after the switch is reached only by a value outside the three enumerators.
state::ListKind kindOf(ItemsList list) {
  switch (list) {
    case ItemsList::upToYou: return state::ListKind::upToYou;
    case ItemsList::waiting: return state::ListKind::waiting;
    case ItemsList::done: return state::ListKind::done;
  }
  return state::ListKind::upToYou;
}

QString sheetStyleName(design::WhenStyle style) { return QString::fromUtf8(design::whenStyleName(style).data()); }

// Absent text becomes an invalid QVariant, which QML sees as undefined and can tell from an empty
// string.
QVariant optionalText(const std::optional<std::string>& text) {
  if (!text) return {};
  return QString::fromStdString(*text);
}

// A getter may be asked about a heading or the placeholder too; that works because row() and
// look() then return empty objects instead of dereferencing a null item.
std::vector<ListRole<ItemSheetRecord>> roles() {
  using R = ItemSheetRecord;
  return {
      {"isHeading", [](const R& r) { return QVariant(r.heading); }},
      {"isRow", [](const R& r) { return QVariant(!r.heading && !r.placeholder); }},
      {"isEmpty", [](const R& r) { return QVariant(r.placeholder); }},
      {"headingTitle", [](const R& r) { return QVariant(QString::fromStdString(r.headingTitle)); }},
      {"headingCount", [](const R& r) { return QVariant(r.headingCount); }},
      {"loopID", [](const R& r) { return QVariant(QString::fromStdString(r.row().id)); }},
      {"title", [](const R& r) { return QVariant(QString::fromStdString(r.look().title)); }},
      {"subtitle", [](const R& r) { return optionalText(r.look().subtitle); }},
      {"tagName", [](const R& r) { return optionalText(r.tagName); }},
      {"tagTint", [](const R& r) { return QVariant(static_cast<int>(r.tagTint)); }},
      {"when",
       [](const R& r) {
         // No time gives an invalid value, not the epoch, so a row without a time can't show a
         // date in 1970.
         if (!r.look().time) return QVariant();
         auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(r.look().time->date.time_since_epoch());
         return QVariant(QDateTime::fromMSecsSinceEpoch(ms.count(), Qt::UTC));
       }},
      {"whenStyle", [](const R& r) { return QVariant(sheetStyleName(r.look().time ? r.look().time->style : design::WhenStyle::moment)); }},
      {"whenMeaning",
       [](const R& r) {
         if (!r.look().time || !r.look().time->meaning) return QVariant(QString());
         return QVariant(sheetText(design::rawValue(*r.look().time->meaning)));
       }},
      {"icon", [](const R& r) { return QVariant(r.look().checkmark ? QStringLiteral("checkmark") : QString()); }},
      {"iconMeaning", [](const R& r) { return QVariant(r.look().checkmark ? QStringLiteral("done") : QString()); }},
      {"avatarName",
       [](const R& r) { return r.look().checkmark ? QVariant() : QVariant(QString::fromStdString(r.avatarName)); }},
      {"avatarPhoto", [](const R& r) { return QVariant(QString::fromStdString(r.avatarPhoto)); }},
      {"actions",
       [](const R& r) {
         // Only titles go out. A title's position is the index act() takes back, so this order
         // must stay that of look().actions.
         QVariantList out;
         for (ItemRowAction action : r.look().actions) {
           out.push_back(QVariantMap{{QStringLiteral("title"), sheetText(items::ItemListRow::title(action))}});
         }
         return QVariant(out);
       }},
      {"dimmed", [](const R& r) { return QVariant(r.look().dimmed); }},
      {"emphasized", [](const R& r) { return QVariant(r.look().emphasised); }},
  };
}

}  // namespace

// The empty row is static so that the returned reference stays good after the call.
const api::CommitmentRow& ItemSheetRecord::row() const {
  static const api::CommitmentRow none;
  return item ? item->row : none;
}

const items::ItemRowLook& ItemSheetRecord::look() const {
  static const items::ItemRowLook none;
  return item ? item->look : none;
}

// Two headings both have a null item and pass the first test, so their key, title and count
// decide; a null against a set item is unequal.
bool ItemSheetRecord::operator==(const ItemSheetRecord& other) const {
  const bool sameItem = item == other.item || (item && other.item && *item == *other.item);
  return sameItem && key == other.key && heading == other.heading && placeholder == other.placeholder &&
         headingTitle == other.headingTitle && headingCount == other.headingCount && avatarName == other.avatarName &&
         avatarPhoto == other.avatarPhoto && tagName == other.tagName && tagTint == other.tagTint;
}

ItemsListSheetViewModel::ItemsListSheetViewModel(ItemsList list, surfaces::loops::LoopsSources sources,
                                                 Executor& executor, VornClock& clock, QObject* parent)
    : QObject(parent),
      list_(list),
      sources_(sources),
      executor_(executor),
      clock_(clock),
      rows_(roles(), [](const ItemSheetRecord& r) { return r.key; }) {
  // The follower is in place before the first recompute(), whose reads decide what is followed.
  // The lambdas capture this, which holds because scope_ is the last member and is destroyed
  // first.
  scope_.followWith([this] { schedule(); });
  if (sources_.navigator) scope_.observe(sources_.navigator->focus, [this](const auto&) { takeFocus(); });
  recompute();
  // A sheet that opens with the navigator's focus already on its list takes its first row here,
  // with no signal. publishedFocus_ stays -1, so the next recompute() that finds the row listed
  // emits focusChanged().
  if (sources_.navigator && scope_.read(sources_.navigator->focus) == state::Focus::listOf(kindOf(list_)) &&
      !order_.empty()) {
    focusedRow_ = order_.front();
    lastRow_ = focusedRow_;
  }
}

QString ItemsListSheetViewModel::title() const { return sheetText(items::ItemListSheet::title(list_)); }

QVariantList ItemsListSheetViewModel::order() const {
  QVariantList ids;
  for (const auto& id : order_) ids.push_back(QString::fromStdString(id));
  return ids;
}

QVariant ItemsListSheetViewModel::focusedRow() const {
  if (!focusedRow_) return {};
  return QString::fromStdString(*focusedRow_);
}

// The index counts headings as well: with a heading followed by loops a and b, b is at 2. It fits
// the published rows because records_ holds the same sequence.
int ItemsListSheetViewModel::indexOf(const QVariant& loopID) const {
  if (!loopID.isValid() || loopID.isNull()) return -1;
  const std::string id = loopID.toString().toStdString();
  for (std::size_t i = 0; i < records_.size(); ++i) {
    if (!records_[i].heading && !records_[i].placeholder && records_[i].row().id == id) return static_cast<int>(i);
  }
  return -1;
}

// Gives -1 while the focused loop is not listed, though focusedRow() still returns its id.
int ItemsListSheetViewModel::focusIndex() const { return indexOf(focusedRow()); }

bool ItemsListSheetViewModel::showsEmptyState() const {
  using Kind = items::ItemSheetEmpty::Kind;
  return empty_.kind != Kind::none && empty_.kind != Kind::skeleton;
}

void ItemsListSheetViewModel::setFixedNow(const QVariant& now) {
  if (now == fixedNow_) return;
  fixedNow_ = now;
  recompute();
}

void ItemsListSheetViewModel::setMinute(const QVariant& minute) {
  if (minute == minute_) return;
  minute_ = minute;
  recompute();
}

// Sets both values before the one recompute(); the two setters in turn would rebuild twice, the
// first time with a new now beside an old minute.
void ItemsListSheetViewModel::setTime(const QVariant& now, const QVariant& minute) {
  if (now == fixedNow_ && minute == minute_) return;
  fixedNow_ = now;
  minute_ = minute;
  recompute();
}

// The fixed now wins over the minute, and the clock is asked only when neither holds a valid time.
items::Instant ItemsListSheetViewModel::now() const {
  if (auto fixed = instantOf(fixedNow_)) return *fixed;
  if (auto minute = instantOf(minute_)) return *minute;
  return clock_.wallNow();
}

// Several changes in one turn share a single task: the first sets the flag and the others return
// at once.
void ItemsListSheetViewModel::schedule() {
  if (scheduled_) return;
  scheduled_ = true;
  scope_.spawn(executor_, [this]() -> Task<void> {
    // Cleared before the rebuild, so a change that arrives during recompute() can queue another
    // one.
    scheduled_ = false;
    recompute();
    co_return;
  });
}

void ItemsListSheetViewModel::recompute() {
  // Sections point into these lists, so the empty list used without a store has to outlive them
  // too.
  static const std::vector<api::CommitmentRow> none;
  // Taken once, so the sections and the time texts are worked out for the same instant.
  const items::Instant at = now();
  const auto& yours = sources_.items ? scope_.read(sources_.items->yours) : none;
  const auto& waiting = sources_.items ? scope_.read(sources_.items->waiting) : none;
  const auto& handled = sources_.items ? scope_.read(sources_.items->handledToday) : none;
  const items::ItemSheetRows lists{yours, waiting, handled};
  // The sections point into the store's lists; a loop's row is copied only into a look built
  // again, when the loop changed.
  const auto sections = items::ItemListSheet::placed(list_, lists, at);
  // Holds loop ids alone, without headings, so positions here differ from indexes in records_.
  order_ = items::ItemListSheet::order(sections);

  // This formatter serves only without a home formatter, which replaces it whole. The calendar is
  // then read from whichever was chosen, so looks and time texts agree on the day.
  design::WhenFormatter when{at, sources_.calendar ? sources_.calendar->calendar() : design::Calendar("UTC"), true};
  if (sources_.home && sources_.home->sources().formatter) when = sources_.home->sources().formatter(at);
  const design::Calendar calendar = when.calendar;
  looks_.begin(at, when, calendar);

  std::vector<ItemSheetRecord> records;
  // Starts at one for the placeholder, then adds each section's rows and heading. Sections of 3
  // and 2 rows reserve 1 + 4 + 3 = 8, an upper bound, as a section may have no heading.
  std::size_t shown = 1;
  for (const auto& section : sections) shown += section.rows.size() + 1;
  records.reserve(shown);
  for (const auto& section : sections) {
    if (auto heading = items::ItemListSheet::heading(list_, section.id)) {
      ItemSheetRecord title;
      // The prefix sets heading keys apart from the loop ids that key the rows in the same model.
      title.key = "section-" + std::string(items::rawValue(section.id));
      title.heading = true;
      title.headingTitle = std::string(*heading);
      title.headingCount = static_cast<int>(section.rows.size());
      records.push_back(std::move(title));
    }
    const auto place = items::ItemListRowPlace::sheet(list_, section.id);
    for (const auto* row : section.rows) {
      ItemSheetRecord record;
      record.key = row->id;
      record.item = looks_.row(*row, place);
      // The face and the number tag are handed scope_ for their reads, so what they look up can be
      // followed like the lists.
      state::LoopFace face = sources_.face(*row, scope_);
      record.avatarName = std::move(face.name);
      record.avatarPhoto = face.photo.value_or("");
      if (record.item->look.showsNumberTag) {
        if (auto tag = sources_.numberTag(*row, scope_)) {
          record.tagName = tag->name;
          record.tagTint = tag->tint;
        }
      }
      records.push_back(std::move(record));
    }
  }
  looks_.end();
  // Looks at the whole store, not this list: with only waiting loops, the done sheet can have no
  // sections while storeEmpty is false. Without a store it counts as empty and idle.
  const bool storeEmpty = !sources_.items || scope_.read(sources_.items->all).empty();
  const auto phase = sources_.items ? scope_.read(sources_.items->phase) : state::LoadPhase::idle();
  const bool reading =
      sources_.readiness && state::ReadinessStore::readUnderWay(scope_.read(sources_.readiness->progress()));
  empty_ = items::ItemListSheet::empty(list_, {phase, storeEmpty, reading, !sections.empty()});
  // Keeps one record in the model when nothing is listed, during the skeleton as well as the empty
  // state.
  if (sections.empty()) {
    ItemSheetRecord place;
    place.key = "empty";
    place.placeholder = true;
    records.push_back(std::move(place));
  }
  count_ = items::ItemListSheet::count(list_, lists);
  // The copy is stored before publishing, so code that reacts to the model's change and calls
  // indexOf() or find() already meets the new records.
  records_ = records;
  rows_.publish(std::move(records));
  Q_EMIT changed();
  // The focused id can stay while its index moves: if a row above it leaves, index 3 becomes 2 and
  // QML must hear of it.
  if (focusedRow_ && focusIndex() != publishedFocus_) {
    publishedFocus_ = focusIndex();
    Q_EMIT focusChanged();
  }
}

void ItemsListSheetViewModel::takeFocus() {
  // A layer closing gives the keyboard back to what opened it (the layer host's rule).
  if (!sources_.navigator || sources_.navigator->closing()) return;
  // A row that already has focus is left alone, so a repeated focus change can't move the
  // keyboard.
  if (scope_.read(sources_.navigator->focus) != state::Focus::listOf(kindOf(list_)) || focusedRow_) return;
  auto target = items::ItemListSheet::focusTarget(lastRow_, order_);
  if (!target) return;
  // The group reveals the row it focuses; the focus itself lands on the next turn.
  scope_.spawn(executor_, [this, id = *target]() -> Task<void> {
    // The id was copied into the task, since the local target is gone by the time it runs.
    setFocusedRow(QString::fromStdString(id));
    co_return;
  });
}

// An invalid, null or empty id clears the focused row but not lastRow_, from which takeFocus()
// later picks its target. Storing the index here keeps the next recompute() from signalling the
// same focus again.
void ItemsListSheetViewModel::setFocusedRow(const QVariant& id) {
  std::optional<std::string> next;
  if (id.isValid() && !id.isNull() && !id.toString().isEmpty()) next = id.toString().toStdString();
  if (next == focusedRow_) return;
  focusedRow_ = next;
  if (next) lastRow_ = next;
  publishedFocus_ = focusIndex();
  Q_EMIT focusChanged();
}

// The pointer leads into records_ and holds only until the next recompute().
const ItemSheetRecord* ItemsListSheetViewModel::find(const std::string& loopID) const {
  for (const auto& record : records_) {
    if (!record.heading && record.row().id == loopID) return &record;
  }
  return nullptr;
}

void ItemsListSheetViewModel::open(const QString& loopID) {
  if (!sources_.navigator || !find(loopID.toStdString())) return;
  sources_.navigator->show(state::Layer::itemCard(state::ItemRef::loop(loopID.toStdString()), state::CardIntent::view));
}

// Both the id and the index are checked, because a rebuild may have removed the row or changed its
// actions since QML drew them.
void ItemsListSheetViewModel::act(const QString& loopID, int index) {
  const ItemSheetRecord* record = find(loopID.toStdString());
  if (!record || index < 0 || index >= static_cast<int>(record->look().actions.size())) return;
  perform(record->row(), record->look().actions[static_cast<std::size_t>(index)]);
}

// A nudge only opens the loop's card to compose; the other actions change the item through a
// queued task.
void ItemsListSheetViewModel::perform(const api::CommitmentRow& row, ItemRowAction action) {
  if (action == ItemRowAction::nudge) {
    if (sources_.navigator) {
      sources_.navigator->show(state::Layer::itemCard(state::ItemRef::loop(row.id), state::CardIntent::compose));
    }
    return;
  }
  if (!sources_.actions || !sources_.items || !sources_.home) return;
  // Queued for the next turn: it starts only while the root model (and so the actions) lives.
  spawn(executor_, [](WeakOwner model, actions::ItemActions* actions, ItemRowAction kind,
                      std::vector<api::CommitmentRow> rows, std::string name, api::CommitmentRow loop) -> Task<void> {
    // The task gets its values as parameters, not captures: the lambda object is gone before the
    // body runs, while parameters are kept in the coroutine's frame.
    if (!model.alive()) co_return;
    if (kind == ItemRowAction::done) {
      co_await actions->done(std::move(rows), std::move(name));
    } else if (kind == ItemRowAction::later) {
      // Done and later act on all the parts the store gives for the row, reopen on the row itself.
      // No time is passed for later.
      co_await actions->later(std::move(rows), std::nullopt);
    } else if (kind == ItemRowAction::reopen) {
      co_await actions->reopen(std::move(loop));
    }
  }(sources_.home->model().weak(), sources_.actions, action, sources_.items->parts(row), items::ItemText::title(row), row));
}

// False means the loop is not listed or the key has no action for it, so the key press is still
// free for other use.
bool ItemsListSheetViewModel::key(const std::string& loopID, std::string_view text,
                                  items::ItemKeyModifiers modifiers) {
  const ItemSheetRecord* record = find(loopID);
  if (!record) return false;
  auto action = items::ItemListRow::key(text, modifiers, record->row());
  if (!action) return false;
  perform(record->row(), *action);
  return true;
}

bool ItemsListSheetViewModel::key(const QString& loopID, const QKeyEvent& event) {
  const auto mods = event.modifiers();
  // The order is control, alt, meta. Shift is not passed; it shows only in the text, as "D"
  // instead of "d".
  items::ItemKeyModifiers modifiers{(mods & Qt::ControlModifier) != 0, (mods & Qt::AltModifier) != 0,
                                    (mods & Qt::MetaModifier) != 0};
  return key(loopID.toStdString(), event.text().toStdString(), modifiers);
}

// Spawned outside scope_, so closing the sheet does not stop a reload; its outcome comes back
// through the store values that recompute() reads.
void ItemsListSheetViewModel::retry() {
  if (!sources_.items) return;
  spawn(executor_, [](state::ItemsStore* items) -> Task<void> { co_await items->reloader().run(); }(sources_.items));
}

void ItemsListSheetViewModel::close() {
  if (sources_.navigator) sources_.navigator->close(state::Layer::listSheet(kindOf(list_)));
}

}  // namespace vorn::ui
