#pragma once
// What Vorn knows about one person, as the profile's knowledge section shows it: the facts of the
// person's KnowledgeModel, the one open row and each row's correction editor. It keeps only that
// view state; removes and corrections run on the main executor outside its scope, holding the
// model and the person's notes controller, and close the editor through a weak owner.
//
//   // QML: readonly property KnowledgeViewModel knowledge: page.contacts.knowledgeFor(page, handle, name)
//   knowledge.appeared();            // loads; again when the handle changes
//   knowledge.toggle(id); knowledge.beginCorrect(id); knowledge.setWords(id, "..."); knowledge.save(id);

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <string>

#include "runtime/executor.h"
#include "state/contacts/knowledge_model.h"
#include "surfaces/contacts/notes_rules.h"
#include "ui/bridge/record_list_model.h"
#include "ui/bridge/view_model_scope.h"

namespace vorn::ui {

class KnowledgeViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the contacts entry")
  Q_PROPERTY(bool shows READ shows NOTIFY changed)
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString zone READ zone NOTIFY changed)
  Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY changed)
  Q_PROPERTY(QString emptyText READ emptyText CONSTANT)
  Q_PROPERTY(QVariantList facts READ facts NOTIFY changed)
  // The same rows keyed by fact id, so a row's delegate lives on while its fact changes.
  Q_PROPERTY(vorn::ui::RecordListModelBase* factRows READ factRows CONSTANT)
  Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
  Q_PROPERTY(QString error READ error NOTIFY changed)
  Q_PROPERTY(QString removeTitle READ removeTitle CONSTANT)
  Q_PROPERTY(QString correctTitle READ correctTitle CONSTANT)
  Q_PROPERTY(QString cancelTitle READ cancelTitle CONSTANT)
  Q_PROPERTY(QString saveTitle READ saveTitle CONSTANT)
  Q_PROPERTY(QString prompt READ prompt CONSTANT)
  Q_PROPERTY(QString fieldLabel READ fieldLabel CONSTANT)
  Q_PROPERTY(QString noSource READ noSource CONSTANT)

 public:
  KnowledgeViewModel(std::shared_ptr<state::KnowledgeModel> model, std::shared_ptr<state::NotesController> notes,
                     Executor& executor, std::string name, QObject* parent = nullptr);
  ~KnowledgeViewModel() override;

  bool shows() const { return scope_.read(model_->loaded); }
  QString title() const;
  QString zone() const;
  bool isEmpty() const { return scope_.read(model_->facts).empty(); }
  QString emptyText() const;
  // One record per fact: {id, text, maybe, open, busy, hint, hasSource, quote, sender, at,
  // fixing, words, canSave, first}.
  QVariantList facts() const;
  RecordListModelBase* factRows() { return rows_.get(); }
  bool hasError() const { return scope_.read(model_->error).has_value(); }
  QString error() const;
  QString removeTitle() const;
  QString correctTitle() const;
  QString cancelTitle() const;
  QString saveTitle() const;
  QString prompt() const;
  QString fieldLabel() const;
  QString noSource() const;

  // The section came on screen, or its handle changed: one load in the section's scope.
  Q_INVOKABLE void appeared();
  // The section left the screen: the running load and the rows' state go.
  Q_INVOKABLE void disappeared();
  Q_INVOKABLE void toggle(const QString& id);
  Q_INVOKABLE void remove(const QString& id);
  Q_INVOKABLE void beginCorrect(const QString& id);
  Q_INVOKABLE void setWords(const QString& id, const QString& words);
  // Escape in the field and Cancel: the editor closes, the words stay.
  Q_INVOKABLE bool cancel(const QString& id);
  Q_INVOKABLE void save(const QString& id);

 Q_SIGNALS:
  void changed();

 private:
  std::optional<api::KnowledgeFact> fact(const std::string& id) const;
  void publishRows();

  std::unique_ptr<RecordListModel<QVariantMap>> rows_;
  std::shared_ptr<state::KnowledgeModel> model_;
  std::shared_ptr<state::NotesController> notes_;
  Executor& executor_;
  std::string name_;
  surfaces::contacts::KnowledgeRules::SectionState state_;
  ViewModelScope scope_;
};

}  // namespace vorn::ui
