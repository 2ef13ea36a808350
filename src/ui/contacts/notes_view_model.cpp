/*
 * Turns the notes controller's state into display strings, record lists and keyed list models, and
 * starts its operations as tasks. The changed signal is the hub: the scope emits it when something
 * it read changes, and the constructor connects it to publishLists, which rebuilds the models.
 * Reads go through scope_ so that they are followed, which is why disappeared has to emit changed
 * after resetting the scope. Beside each model stands a Leaving that keeps vanished records in
 * place until left or rowLeft reports them gone.
 */
#include "ui/contacts/notes_view_model.h"

#include <QStringList>
#include <QVariantMap>

#include <map>

#include "surfaces/contacts/notes_rules.h"

namespace vorn::ui {

using surfaces::contacts::NotesRules::EditorForm;
namespace NotesRules = surfaces::contacts::NotesRules;

namespace {
QString noteText(const std::string& s) { return QString::fromStdString(s); }

// Clears after a successful save only, so a failed add leaves the typed words in the editor. The
// text is passed to add unmoved because clear needs it afterwards.
Task<void> addThenClear(std::shared_ptr<state::NotesController> notes, std::string text,
                        std::function<void(std::string)> clear) {
  const bool saved = co_await notes->add(text);
  if (saved) clear(std::move(text));
}

// The controller's operations, holding the controller until they end.
Task<void> loadHeld(std::shared_ptr<state::NotesController> notes) { co_await notes->load(); }
Task<void> keepHeld(std::shared_ptr<state::NotesController> notes, std::string id) { co_await notes->keep(std::move(id)); }
Task<void> removeHeld(std::shared_ptr<state::NotesController> notes, std::string id) {
  co_await notes->remove(std::move(id));
}
}  // namespace

NotesViewModel::NotesViewModel(std::shared_ptr<state::NotesController> notes, Executor& executor, Texts texts,
                               bool summary, std::function<void()> onShowAll, QObject* parent)
    : QObject(parent),
      notes_(std::move(notes)),
      executor_(executor),
      texts_(std::move(texts)),
      summary_(summary),
      onShowAll_(std::move(onShowAll)) {
  connect(this, &NotesViewModel::changed, this, [this] { publishLists(); });
  // Set before the first publishLists, whose reads tell the scope what to watch.
  scope_.followWith([this] { Q_EMIT changed(); });
  publishLists();
}

NotesViewModel::~NotesViewModel() = default;

NotesViewModel::Keyed NotesViewModel::keyed() {
  return Keyed({{"modelData", [](const QVariantMap& m) { return QVariant(m); }}},
               [](const QVariantMap& m) { return m.value(QStringLiteral("id")).toString().toStdString(); });
}

// Merges the new list with the one last published, in the order the rule returns. If shown holds
// a, b, c and the list now holds a, c, the rule gets all three as was and a, c as nextIds; if it
// returns b as leaving, b's record comes from before, because now has none.
std::vector<QVariantMap> NotesViewModel::Leaving::arrange(const QVariantList& list) {
  // What is gone from the list stays, marked, until its leave has played (left()).
  auto idOf = [](const QVariantMap& m) { return m.value(QStringLiteral("id")).toString().toStdString(); };
  std::map<std::string, QVariantMap> now, before;
  std::vector<std::string> nextIds;
  for (const auto& v : list) {
    QVariantMap m = v.toMap();
    nextIds.push_back(idOf(m));
    now.emplace(nextIds.back(), std::move(m));
  }
  std::vector<surfaces::contacts::LeavingChips::Shown> was;
  for (const auto& m : shown) {
    was.push_back({idOf(m), m.value(QStringLiteral("leaving")).toBool()});
    before.emplace(was.back().id, m);
  }
  std::vector<QVariantMap> next;
  for (const auto& entry : rule.arrange(was, nextIds)) {
    QVariantMap m = entry.leaving ? before[entry.id] : now[entry.id];
    m[QStringLiteral("leaving")] = entry.leaving;
    next.push_back(std::move(m));
  }
  // The marked result becomes the next baseline, so a record already leaving is passed to the rule
  // as such.
  shown = next;
  return next;
}

// Resets the rule alone; shown stays, as the next arrange compares with it.
void NotesViewModel::Leaving::clear() {
  rule.clear();
}

void NotesViewModel::publishLists() {
  chipModel_.publish(chips_.arrange(chips()));
  rowModel_.publish(rows_.arrange(rows()));
  suggestionModel_.publish(suggestions_.arrange(suggestions()));
}

QString NotesViewModel::title() const { return noteText(texts_.title); }
QString NotesViewModel::backTitle() const { return noteText(texts_.backTitle); }
QString NotesViewModel::placeholder() const { return noteText(texts_.placeholder); }

void NotesViewModel::setDraft(const QString& draft) {
  if (draft == draft_) return;
  draft_ = draft;
  Q_EMIT draftChanged();
}

bool NotesViewModel::hasWords() const { return NotesRules::hasWords(draft_.toStdString()); }
bool NotesViewModel::showsLoadNote() const {
  return NotesRules::showsLoadNote(scope_.read(notes_->phase), scope_.read(notes_->list));
}
QString NotesViewModel::loadNote() const { return noteText(NotesRules::loadFailure); }
QString NotesViewModel::tryAgainTitle() const { return noteText(NotesRules::tryAgain); }
bool NotesViewModel::showsSuggestionsLine() const {
  return NotesRules::editor(scope_.read(notes_->list), summary_).showsSuggestionsLine;
}
QString NotesViewModel::noticed() const { return noteText(NotesRules::noticed(scope_.read(notes_->list).suggested.size())); }
QString NotesViewModel::reviewTitle() const { return noteText(NotesRules::review); }
bool NotesViewModel::showsChips() const { return NotesRules::editor(scope_.read(notes_->list), summary_).showsChips; }

QVariantList NotesViewModel::records(const std::vector<api::OwnerNote>& notes, bool suggested, bool row) const {
  QVariantList out;
  for (const auto& n : notes) {
    QVariantMap m;
    m["id"] = noteText(n.id);
    m["text"] = noteText(n.line);
    m["suggested"] = suggested;
    m["spoken"] = noteText(row ? NotesRules::rowSpoken(n.line, suggested) : NotesRules::chipSpoken(n.line, suggested));
    m["removeName"] = noteText(NotesRules::removeName(suggested));
    m["tip"] = noteText(row ? std::string() : NotesRules::chipTip(suggested));
    // act() reads this order back by index: a suggestion has keep at 0 and remove at 1, a saved
    // note has just remove at 0.
    QStringList actions;
    if (suggested) actions << noteText(NotesRules::keep);
    actions << noteText(NotesRules::removeName(suggested));
    m["actions"] = actions;
    out.push_back(m);
  }
  return out;
}

QVariantList NotesViewModel::chips() const {
  auto form = NotesRules::editor(scope_.read(notes_->list), summary_);
  return records(form.saved, false, false) + records(form.suggested, true, false);
}

bool NotesViewModel::showsAllChip() const { return NotesRules::editor(scope_.read(notes_->list), summary_).showsAllChip; }
QString NotesViewModel::allTitle() const { return noteText(NotesRules::allChip(scope_.read(notes_->list).notes.size())); }
QString NotesViewModel::allSpoken() const { return noteText(NotesRules::allChipSpoken(scope_.read(notes_->list).notes.size())); }

QVariantList NotesViewModel::rows() const {
  return records(state::NotesPageRules::newestFirst(scope_.read(notes_->list).notes), false, true);
}
QVariantList NotesViewModel::suggestions() const { return records(scope_.read(notes_->list).suggested, true, true); }
QString NotesViewModel::count() const { return noteText(NotesRules::headerCount(scope_.read(notes_->list).notes.size())); }
QString NotesViewModel::countNoun() const { return noteText(NotesRules::countNoun); }
QString NotesViewModel::keepAllTitle() const { return noteText(NotesRules::keepAllTitle); }
QString NotesViewModel::addTitle() const { return noteText(NotesRules::add); }
QString NotesViewModel::keepItTitle() const { return noteText(NotesRules::keepIt); }
QString NotesViewModel::suggestTip() const { return noteText(NotesRules::suggestTip); }
QString NotesViewModel::error() const { return noteText(scope_.read(notes_->error).value_or(std::string())); }

void NotesViewModel::appeared() {
  if (!NotesRules::loadsOnAppear(scope_.read(notes_->phase))) return;
  scope_.spawn(executor_, loadHeld(notes_));
}

void NotesViewModel::left(const QString& id) {
  if (!chips_.rule.left(id.toStdString())) return;
  publishLists();
}

// Saved rows and suggestions track their leaves separately, so the flag must name the list that
// the id went from.
void NotesViewModel::rowLeft(const QString& id, bool suggested) {
  auto& leaving = suggested ? suggestions_ : rows_;
  if (!leaving.rule.left(id.toStdString())) return;
  publishLists();
}

void NotesViewModel::disappeared() {
  scope_.reset();
  chips_.clear();
  rows_.clear();
  suggestions_.clear();
  // Goes through the setter, so draftChanged is emitted if there was any text to drop.
  setDraft({});
  // The reset dropped what the reads followed: the view reads again, and follows again.
  Q_EMIT changed();
}

// Unlike appeared, this does not ask the phase first, and its load is not tied to the scope.
void NotesViewModel::tryAgain() { spawn(executor_, loadHeld(notes_)); }

void NotesViewModel::add() {
  auto submitted = draft_.toStdString();
  // Bound to the scope's guard because the task can outlive this object. When the save ends, the
  // rule gets the draft of that moment and the submitted text, so words typed meanwhile are taken
  // into account.
  auto clear = scope_.guard().bind([this](std::string text) {
    if (NotesRules::clearsDraft(draft_.toStdString(), text)) setDraft({});
  });
  spawn(executor_, addThenClear(notes_, std::move(submitted), std::move(clear)));
}

void NotesViewModel::keep(const QString& id) {
  // A keep asked for during a save is dropped, not queued; remove has no such check.
  if (scope_.read(notes_->isSaving)) return;
  spawn(executor_, keepHeld(notes_, id.toStdString()));
}

void NotesViewModel::remove(const QString& id) { spawn(executor_, removeHeld(notes_, id.toStdString())); }

void NotesViewModel::act(const QString& id, int index, bool suggested) {
  if (suggested && index == 0) {
    keep(id);
  } else {
    remove(id);
  }
}

void NotesViewModel::keepAll() {
  if (scope_.read(notes_->isSaving)) return;
  // The ids are copied before the task starts, so it works on the suggestions as they were at the
  // call, whatever the list does while it runs.
  std::vector<std::string> ids;
  for (const auto& n : scope_.read(notes_->list).suggested) ids.push_back(n.id);
  spawn(executor_, NotesRules::keepAll(notes_, std::move(ids)));
}

void NotesViewModel::showAll() {
  if (onShowAll_) onShowAll_();
}

}  // namespace vorn::ui
