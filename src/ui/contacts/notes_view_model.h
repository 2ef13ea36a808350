#pragma once
// The notes of one scope (a person or the owner) as the notes editor or the notes page shows
// them. It reads the scope's shared NotesController on every change and keeps nothing but the
// typed text; adds, keeps, removes, "Keep all" and "Try again" run on the main executor outside
// its scope, holding the controller, so they finish after the view has gone.
//
//   // QML: readonly property NotesViewModel notes: page.contacts.notesEditorFor(page, handle)
//   notes.appeared();          // loads a controller that never started loading
//   notes.draft = "prefers voice notes"; notes.add();

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/executor.h"
#include "surfaces/contacts/notes_rules.h"
#include "ui/bridge/record_list_model.h"
#include "state/contacts/notes_controller.h"
#include "ui/bridge/view_model_scope.h"

namespace vorn::ui {

class NotesViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the contacts entry")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString backTitle READ backTitle CONSTANT)
  Q_PROPERTY(QString placeholder READ placeholder CONSTANT)
  Q_PROPERTY(QString draft READ draft WRITE setDraft NOTIFY draftChanged)
  Q_PROPERTY(bool hasWords READ hasWords NOTIFY draftChanged)
  Q_PROPERTY(bool isSaving READ isSaving NOTIFY changed)
  Q_PROPERTY(bool showsLoadNote READ showsLoadNote NOTIFY changed)
  Q_PROPERTY(QString loadNote READ loadNote CONSTANT)
  Q_PROPERTY(QString tryAgainTitle READ tryAgainTitle CONSTANT)
  Q_PROPERTY(bool showsSuggestionsLine READ showsSuggestionsLine NOTIFY changed)
  Q_PROPERTY(QString noticed READ noticed NOTIFY changed)
  Q_PROPERTY(QString reviewTitle READ reviewTitle CONSTANT)
  Q_PROPERTY(bool showsChips READ showsChips NOTIFY changed)
  Q_PROPERTY(QVariantList chips READ chips NOTIFY changed)
  // The same lists keyed by the note's id, for the views: a note that comes or goes is one row
  // inserted or removed, so the others keep their delegates and the row plays its transition.
  Q_PROPERTY(vorn::ui::RecordListModelBase* chipModel READ chipModel CONSTANT)
  Q_PROPERTY(vorn::ui::RecordListModelBase* rowModel READ rowModel CONSTANT)
  Q_PROPERTY(vorn::ui::RecordListModelBase* suggestionModel READ suggestionModel CONSTANT)
  Q_PROPERTY(bool showsAllChip READ showsAllChip NOTIFY changed)
  Q_PROPERTY(QString allTitle READ allTitle NOTIFY changed)
  Q_PROPERTY(QString allSpoken READ allSpoken NOTIFY changed)
  Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
  Q_PROPERTY(QVariantList suggestions READ suggestions NOTIFY changed)
  Q_PROPERTY(bool showsCard READ showsCard NOTIFY changed)
  Q_PROPERTY(QString count READ count NOTIFY changed)
  Q_PROPERTY(int savedCount READ savedCount NOTIFY changed)
  Q_PROPERTY(QString countNoun READ countNoun CONSTANT)
  Q_PROPERTY(QString keepAllTitle READ keepAllTitle CONSTANT)
  Q_PROPERTY(QString addTitle READ addTitle CONSTANT)
  Q_PROPERTY(QString keepItTitle READ keepItTitle CONSTANT)
  Q_PROPERTY(QString suggestTip READ suggestTip CONSTANT)
  Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
  Q_PROPERTY(QString error READ error NOTIFY changed)

 public:
  struct Texts {
    std::string title;      // the page's heading
    std::string backTitle;  // the page's back button
    std::string placeholder;
  };
  // summary: the editor's summary form, with onShowAll (the host's show-all, or the page's back).
  NotesViewModel(std::shared_ptr<state::NotesController> notes, Executor& executor, Texts texts, bool summary,
                 std::function<void()> onShowAll, QObject* parent = nullptr);
  ~NotesViewModel() override;

  QString title() const;
  QString backTitle() const;
  QString placeholder() const;
  QString draft() const { return draft_; }
  void setDraft(const QString& draft);
  bool hasWords() const;
  bool isSaving() const { return scope_.read(notes_->isSaving); }
  bool showsLoadNote() const;
  QString loadNote() const;
  QString tryAgainTitle() const;
  bool showsSuggestionsLine() const;
  QString noticed() const;
  QString reviewTitle() const;
  bool showsChips() const;
  // Chips of the editor: {id, text, suggested, spoken, removeName}; saved newest first, then
  // (full form) the suggestions in the controller's order.
  QVariantList chips() const;
  bool showsAllChip() const;
  QString allTitle() const;
  QString allSpoken() const;
  // The page's saved rows (newest first) and suggestion rows, with the same fields.
  QVariantList rows() const;
  QVariantList suggestions() const;
  RecordListModelBase* chipModel() { return &chipModel_; }
  RecordListModelBase* rowModel() { return &rowModel_; }
  RecordListModelBase* suggestionModel() { return &suggestionModel_; }
  bool showsCard() const { return !scope_.read(notes_->list).suggested.empty(); }
  QString count() const;
  int savedCount() const { return static_cast<int>(scope_.read(notes_->list).notes.size()); }
  QString countNoun() const;
  QString keepAllTitle() const;
  QString addTitle() const;
  QString keepItTitle() const;
  QString suggestTip() const;
  bool hasError() const { return scope_.read(notes_->error).has_value(); }
  QString error() const;

  // The view came on screen: loads only a controller whose phase is idle, in the view's scope.
  Q_INVOKABLE void appeared();
  // The view left the screen: the typed text and the running load go.
  Q_INVOKABLE void disappeared();
  Q_INVOKABLE void tryAgain();
  Q_INVOKABLE void add();
  // A suggestion's keep; while a save runs the editor offers none (the controller ignores it).
  Q_INVOKABLE void keep(const QString& id);
  Q_INVOKABLE void remove(const QString& id);
  // A named accessibility action of a chip or row: "Keep" (suggestions only), then the remove.
  Q_INVOKABLE void act(const QString& id, int index, bool suggested);
  Q_INVOKABLE void keepAll();
  // A chip that left the list played its leave: it goes from the chip model.
  Q_INVOKABLE void left(const QString& id);
  // The same for a row of the page, a saved note's or a suggestion's.
  Q_INVOKABLE void rowLeft(const QString& id, bool suggested);
  Q_INVOKABLE void showAll();
  // The page's back (its host's action).
  Q_INVOKABLE void back() { showAll(); }

  state::NotesController& controller() { return *notes_; }

 Q_SIGNALS:
  void changed();
  void draftChanged();

 private:
  QVariantList records(const std::vector<api::OwnerNote>& notes, bool suggested, bool row) const;
  void publishLists();

  using Keyed = RecordListModel<QVariantMap>;
  static Keyed keyed();

  std::shared_ptr<state::NotesController> notes_;
  Executor& executor_;
  Texts texts_;
  bool summary_;
  std::function<void()> onShowAll_;
  QString draft_;
  ViewModelScope scope_;
  // A list as last published, with what is gone from it but still plays its leave (marked
  // "leaving") at the place it had.
  struct Leaving {
    std::vector<QVariantMap> shown;
    surfaces::contacts::LeavingChips rule;
    std::vector<QVariantMap> arrange(const QVariantList& list);
    void clear();
  };
  Keyed chipModel_ = keyed();
  Leaving chips_;
  Keyed rowModel_ = keyed();
  Leaving rows_;
  Keyed suggestionModel_ = keyed();
  Leaving suggestions_;
};

}  // namespace vorn::ui
