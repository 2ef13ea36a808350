/*
 * Turns the knowledge model's facts into row maps for QML and joins to each the local state of its
 * row: open, being corrected, and the words typed so far. Reads through scope_ are followed, so a
 * change in the model emits changed, which publishes the rows again; local edits emit the same
 * signal by hand. Removing and correcting run as coroutines that share ownership of the model, so
 * they can outlast the view.
 */
#include "ui/contacts/knowledge_view_model.h"

#include <QDateTime>
#include <QTimeZone>
#include <QVariantMap>

#include "design/color.h"
#include "design/type_scale.h"
#include "ui/design/design_context.h"

namespace vorn::ui {

namespace KnowledgeRules = surfaces::contacts::KnowledgeRules;

namespace {
QString factText(const std::string& s) { return QString::fromStdString(s); }

// The shared pointer and the fact are held by value in the coroutine's frame, which keeps both
// alive until the removal ends.
Task<void> removeHeld(std::shared_ptr<state::KnowledgeModel> model, api::KnowledgeFact fact) {
  co_await model->remove(std::move(fact));
}

Task<void> correctThenClose(std::shared_ptr<state::KnowledgeModel> model, api::KnowledgeFact fact, std::string words,
                            std::shared_ptr<state::NotesController> notes, std::function<void()> close) {
  const bool saved = co_await model->correct(std::move(fact), std::move(words), std::move(notes));
  // A correction that was not saved skips close, so the row stays in correction with the typed
  // words for another try.
  if (saved) close();
}

Task<void> loadHeld(std::shared_ptr<state::KnowledgeModel> model) { co_await model->load(); }
}  // namespace

KnowledgeViewModel::KnowledgeViewModel(std::shared_ptr<state::KnowledgeModel> model,
                                       std::shared_ptr<state::NotesController> notes, Executor& executor,
                                       std::string name, QObject* parent)
    : QObject(parent),
      rows_(std::make_unique<RecordListModel<QVariantMap>>(
          std::vector<ListRole<QVariantMap>>{{"fact", [](const QVariantMap& m) { return QVariant(m); }}},
          [](const QVariantMap& m) { return m.value(QStringLiteral("id")).toString().toStdString(); })),
      model_(std::move(model)),
      notes_(std::move(notes)),
      executor_(executor),
      name_(std::move(name)) {
  // Connected before the first publish, so from the start each emit of changed also renews the
  // rows, and no method has to publish them itself.
  connect(this, &KnowledgeViewModel::changed, this, [this] { publishRows(); });
  scope_.followWith([this] { Q_EMIT changed(); });
  // Fills the rows at once, and its reads through scope_ are what starts the following of busy and
  // facts.
  publishRows();
}

void KnowledgeViewModel::publishRows() {
  std::vector<QVariantMap> rows;
  for (const auto& f : facts()) rows.push_back(f.toMap());
  rows_->publish(std::move(rows));
}

KnowledgeViewModel::~KnowledgeViewModel() = default;

QString KnowledgeViewModel::title() const { return factText(KnowledgeRules::title); }
QString KnowledgeViewModel::zone() const { return factText(scope_.read(model_->zone).value_or(std::string())); }
QString KnowledgeViewModel::emptyText() const { return factText(KnowledgeRules::empty(name_)); }
QString KnowledgeViewModel::error() const { return factText(scope_.read(model_->error).value_or(std::string())); }
QString KnowledgeViewModel::removeTitle() const { return factText(KnowledgeRules::remove); }
QString KnowledgeViewModel::correctTitle() const { return factText(KnowledgeRules::correct); }
QString KnowledgeViewModel::cancelTitle() const { return factText(KnowledgeRules::cancel); }
QString KnowledgeViewModel::saveTitle() const { return factText(KnowledgeRules::save); }
QString KnowledgeViewModel::prompt() const { return factText(KnowledgeRules::prompt); }
QString KnowledgeViewModel::fieldLabel() const { return factText(KnowledgeRules::fieldLabel(name_)); }
QString KnowledgeViewModel::noSource() const { return factText(KnowledgeRules::noSource); }

QVariantList KnowledgeViewModel::facts() const {
  QVariantList out;
  // Read ahead of the loop, so the busy set is followed even when there are no facts.
  const auto& busy = scope_.read(model_->busy);
  bool first = true;
  for (const auto& f : scope_.read(model_->facts)) {
    const auto& row = state_.row(f.id);
    const bool open = state_.isOpen(f.id);
    QVariantMap m;
    m["id"] = factText(f.id);
    m["text"] = factText(f.fact);
    m["maybe"] = factText(f.known ? std::string() : std::string(KnowledgeRules::maybe));
    // "Maybe: " in tertiary, then the fact without a break, as plain runs.
    const qreal size = design::VornFont::body.size;
    QVariantList runs;
    // An unconfirmed fact gets two runs, the prefix and the text; a known one gets only the text,
    // and its "maybe" entry is empty.
    if (!f.known)
      runs.push_back(QVariantMap{{"text", factText(KnowledgeRules::maybe)}, {"size", size},
                                 {"color", toQColor(design::VornColor::tertiary)}});
    runs.push_back(QVariantMap{{"text", factText(f.fact)}, {"size", size}, {"color", toQColor(design::VornColor::primary)}});
    m["runs"] = runs;
    m["open"] = open;
    m["busy"] = busy.contains(f.id);
    m["hint"] = factText(open ? KnowledgeRules::hidesHint : KnowledgeRules::showsHint);
    m["hasSource"] = f.source.has_value();
    m["quote"] = factText(f.source ? KnowledgeRules::quote(f.source->text) : std::string());
    m["sender"] = factText(f.source ? KnowledgeRules::sender(f.source->sentBy) : std::string());
    // Without a source this is 0 ms, the start of 1970, and no real time; hasSource tells the two
    // apart. The value is in UTC, and the zone is exposed separately.
    m["at"] = QDateTime::fromMSecsSinceEpoch(f.source ? f.source->at : 0, QTimeZone::utc());
    m["fixing"] = row.fixing;
    m["words"] = factText(row.words);
    // Compares the typed words with the stored fact, so it is worked out again on each publish,
    // including after each change of the words.
    m["canSave"] = KnowledgeRules::canSave(row.words, f.fact);
    // True for the first fact only: three facts give true, false, false.
    m["first"] = first;
    first = false;
    out.push_back(m);
  }
  return out;
}

// Returns a copy, so the caller can move it into a coroutine that goes on after the model's list
// has changed.
std::optional<api::KnowledgeFact> KnowledgeViewModel::fact(const std::string& id) const {
  for (const auto& f : scope_.read(model_->facts)) {
    if (f.id == id) return f;
  }
  return std::nullopt;
}

// Started through scope_, unlike remove and save, which use the free spawn and so are not started
// under the view's scope.
void KnowledgeViewModel::appeared() { scope_.spawn(executor_, loadHeld(model_)); }

void KnowledgeViewModel::disappeared() {
  // The reset has to come before the emit: reads made by the emit follow the model anew, and a
  // later reset would drop them again.
  scope_.reset();
  // Closes all rows and discards words typed but not saved.
  state_ = {};
  // The reset dropped what the reads followed: the view and the rows read again, and follow again.
  Q_EMIT changed();
}

void KnowledgeViewModel::toggle(const QString& id) {
  state_.toggle(id.toStdString());
  Q_EMIT changed();
}

void KnowledgeViewModel::remove(const QString& id) {
  if (auto f = fact(id.toStdString())) spawn(executor_, removeHeld(model_, std::move(*f)));
}

void KnowledgeViewModel::beginCorrect(const QString& id) {
  if (auto f = fact(id.toStdString())) {
    state_.beginCorrect(*f);
    Q_EMIT changed();
  }
}

void KnowledgeViewModel::setWords(const QString& id, const QString& words) {
  // Indexing creates the row's state if there is none yet, so words can arrive for an id that was
  // not touched before.
  auto& row = state_.rows[id.toStdString()];
  // Equal text emits nothing, which ends the round trip when a field writes back the words it was
  // just given.
  if (row.words == words.toStdString()) return;
  row.words = words.toStdString();
  Q_EMIT changed();
}

bool KnowledgeViewModel::cancel(const QString& id) {
  state_.cancel(id.toStdString());
  Q_EMIT changed();
  return true;
}

void KnowledgeViewModel::save(const QString& id) {
  const auto key = id.toStdString();
  auto f = fact(key);
  // The fact may have left the model since the row was drawn; then nothing is sent and the row's
  // state is left alone.
  if (!f) return;
  // key is captured by value because the call happens after this method has returned. Cancelling
  // the row here ends the correction once it is saved.
  auto close = scope_.guard().bind([this, key] {
    state_.cancel(key);
    Q_EMIT changed();
  });
  // The words are copied into the coroutine at the call, so typing during the save does not alter
  // what is sent.
  spawn(executor_, correctThenClose(model_, std::move(*f), state_.row(key).words, notes_, std::move(close)));
}

}  // namespace vorn::ui
