/*
 * Offers QML a single contact's page as read-only properties plus invokable actions; no property
 * has a WRITE accessor, so drafts and the confirmation state go back through the invokables. Three
 * signals carry the updates: changed() comes from the store observers, editorChanged() from
 * starting, typing in, saving or cancelling an edit, and askingChanged() from the confirmation
 * opening or closing. The block visibility flags are computed from the entry on each read rather
 * than stored, so they need no syncing when the contact changes or disappears.
 */
#pragma once
// One person's page: the hero, the priority choice, the e-mail review, the details with their
// editor and the "Called" row, the places of the notes and of what Vorn knows, and the
// stop-reading band with its confirmation. It keeps only the contact id and the page's view
// state (confirmation open, the editor); everything else is read from the store on each change.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <functional>
#include <string>

#include "surfaces/contacts/people_writes.h"
#include "surfaces/contacts/profile_rules.h"
#include "ui/bridge/view_model_scope.h"
#include "ui/contacts/contacts_deps.h"

namespace vorn::ui {

// Bound to one contact for its whole life: id_ is set in the constructor and not reassigned, which
// is why contactID can be CONSTANT. Showing another person takes another instance. deps_ holds
// references, so the store, toasts, executor and clock have to live longer than this object.
class ContactProfileViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the contacts entry")
  Q_PROPERTY(bool exists READ exists NOTIFY changed)
  Q_PROPERTY(QString contactID READ contactID CONSTANT)
  Q_PROPERTY(QString handle READ handle NOTIFY changed)
  Q_PROPERTY(QString name READ name NOTIFY changed)
  Q_PROPERTY(QString fullName READ fullName NOTIFY changed)
  Q_PROPERTY(QString photo READ photo NOTIFY changed)
  Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
  Q_PROPERTY(bool hasVoice READ hasVoice NOTIFY changed)
  Q_PROPERTY(QString voice READ voice NOTIFY changed)
  Q_PROPERTY(bool stopsReading READ stopsReading NOTIFY changed)
  Q_PROPERTY(QString presentationKey READ presentationKey NOTIFY changed)
  Q_PROPERTY(bool busy READ busy NOTIFY changed)
  Q_PROPERTY(bool showsPriority READ showsPriority NOTIFY changed)
  Q_PROPERTY(QString priority READ priority NOTIFY changed)
  Q_PROPERTY(bool showsMiddle READ showsMiddle NOTIFY changed)
  Q_PROPERTY(bool showsReview READ showsReview NOTIFY changed)
  Q_PROPERTY(QString reviewTitle READ reviewTitle CONSTANT)
  Q_PROPERTY(QString reviewExplanation READ reviewExplanation NOTIFY changed)
  Q_PROPERTY(QString reviewUseTitle READ reviewUseTitle NOTIFY changed)
  Q_PROPERTY(QString reviewNotTheirsTitle READ reviewNotTheirsTitle CONSTANT)
  Q_PROPERTY(QString nameLabel READ nameLabel CONSTANT)
  Q_PROPERTY(QString emailLabel READ emailLabel CONSTANT)
  Q_PROPERTY(QString nameValue READ nameValue NOTIFY changed)
  Q_PROPERTY(QString emailValue READ emailValue NOTIFY changed)
  Q_PROPERTY(bool nameEmpty READ nameEmpty NOTIFY changed)
  Q_PROPERTY(bool showsAddEmail READ showsAddEmail NOTIFY changed)
  Q_PROPERTY(bool editingName READ editingName NOTIFY editorChanged)
  Q_PROPERTY(bool editingEmail READ editingEmail NOTIFY editorChanged)
  Q_PROPERTY(QString nameDraft READ nameDraft NOTIFY editorChanged)
  Q_PROPERTY(QString emailDraft READ emailDraft NOTIFY editorChanged)
  Q_PROPERTY(bool canSaveName READ canSaveName NOTIFY editorChanged)
  Q_PROPERTY(QString nameFieldLabel READ nameFieldLabel CONSTANT)
  Q_PROPERTY(QString emailFieldLabel READ emailFieldLabel CONSTANT)
  Q_PROPERTY(QString emailPrompt READ emailPrompt CONSTANT)
  Q_PROPERTY(QString addEmailTitle READ addEmailTitle CONSTANT)
  Q_PROPERTY(QString editTitle READ editTitle CONSTANT)
  Q_PROPERTY(QString editNameLabel READ editNameLabel CONSTANT)
  Q_PROPERTY(QString editEmailLabel READ editEmailLabel CONSTANT)
  Q_PROPERTY(QString saveTitle READ saveTitle CONSTANT)
  Q_PROPERTY(QString emailHint READ emailHint CONSTANT)
  Q_PROPERTY(bool showsCalled READ showsCalled NOTIFY changed)
  Q_PROPERTY(QString calledLabel READ calledLabel CONSTANT)
  Q_PROPERTY(QStringList relations READ relations NOTIFY changed)
  Q_PROPERTY(bool showsNotes READ showsNotes NOTIFY changed)
  Q_PROPERTY(QString notesTitle READ notesTitle NOTIFY changed)
  Q_PROPERTY(QString notesPlaceholder READ notesPlaceholder CONSTANT)
  Q_PROPERTY(bool showsKnowledge READ showsKnowledge NOTIFY changed)
  Q_PROPERTY(bool showsBand READ showsBand NOTIFY changed)
  Q_PROPERTY(QString bandTitle READ bandTitle NOTIFY changed)
  Q_PROPERTY(QString bandDetail READ bandDetail NOTIFY changed)
  Q_PROPERTY(bool asking READ asking NOTIFY askingChanged)
  Q_PROPERTY(QString confirmMessage READ confirmMessage NOTIFY changed)
  Q_PROPERTY(QString confirmTitle READ confirmTitle NOTIFY changed)
  Q_PROPERTY(QString workingTitle READ workingTitle NOTIFY changed)
  Q_PROPERTY(QString confirmMeaning READ confirmMeaning NOTIFY changed)
  Q_PROPERTY(QString backTitle READ backTitle CONSTANT)
  Q_PROPERTY(double spacing READ spacing CONSTANT)
  Q_PROPERTY(double labelWidth READ labelWidth CONSTANT)
  Q_PROPERTY(double rowHeight READ rowHeight CONSTANT)
  Q_PROPERTY(QString blockMotion READ blockMotion CONSTANT)

 public:
  // onBack: what the opener does on back (the list page); onShowAllNotes: opens the person's
  // notes page (the notes editor's show-all action).
  ContactProfileViewModel(ContactsDeps deps, std::string contactID, std::function<void()> onBack,
                          std::function<void()> onShowAllNotes = {}, QObject* parent = nullptr);
  ~ContactProfileViewModel() override;

  // Turns false when the contact leaves the store while this object lives on; the getters then
  // give their fallbacks.
  bool exists() const { return entry().has_value(); }
  QString contactID() const { return QString::fromStdString(id_); }
  QString handle() const;
  QString name() const;
  QString fullName() const;
  QString photo() const;
  QString subtitle() const;
  bool hasVoice() const;
  QString voice() const;
  bool stopsReading() const;
  QString presentationKey() const;
  bool busy() const;
  // Each block flag below recomputes all blocks from a fresh lookup and picks one, so flags read
  // after the same change agree with each other.
  bool showsPriority() const { return blocks().priority; }
  QString priority() const;
  bool showsMiddle() const { return blocks().middle; }
  bool showsReview() const { return blocks().review; }
  QString reviewTitle() const;
  QString reviewExplanation() const;
  QString reviewUseTitle() const;
  QString reviewNotTheirsTitle() const;
  QString nameLabel() const;
  QString emailLabel() const;
  QString nameValue() const;
  QString emailValue() const;
  // Also true when the contact is gone, because nameValue() is empty then too.
  bool nameEmpty() const { return nameValue().isEmpty(); }
  bool showsAddEmail() const { return emailValue().isEmpty() && !editingEmail(); }
  // editing is a single optional, so at most one of the two flags is true; an empty optional
  // equals no field, which makes both false when nothing is being edited.
  bool editingName() const { return editor_.editing == surfaces::contacts::DetailField::name; }
  bool editingEmail() const { return editor_.editing == surfaces::contacts::DetailField::email; }
  // The name and the e-mail keep separate drafts, readable whether or not their field is open.
  QString nameDraft() const { return QString::fromStdString(editor_.nameEdit.draft); }
  QString emailDraft() const { return QString::fromStdString(editor_.emailEdit.draft); }
  bool canSaveName() const { return editor_.canSaveName(); }
  QString nameFieldLabel() const;
  QString emailFieldLabel() const;
  QString emailPrompt() const;
  QString addEmailTitle() const;
  QString editTitle() const;
  QString editNameLabel() const;
  QString editEmailLabel() const;
  QString saveTitle() const;
  QString emailHint() const;
  bool showsCalled() const { return blocks().called; }
  QString calledLabel() const;
  QStringList relations() const;
  // The notes group of the contact-notes work takes this place.
  bool showsNotes() const { return blocks().notes; }
  QString notesTitle() const;
  QString notesPlaceholder() const;
  // What Vorn knows about the person (the contact-notes work) takes this place.
  bool showsKnowledge() const { return blocks().knowledge; }
  bool showsBand() const { return blocks().band; }
  QString bandTitle() const;
  QString bandDetail() const;
  bool asking() const { return asking_; }
  QString confirmMessage() const;
  QString confirmTitle() const;
  QString workingTitle() const;
  QString confirmMeaning() const;
  QString backTitle() const;
  // Layout values declared CONSTANT: QML gets no notice of a change, so making one vary would need
  // a NOTIFY signal as well.
  double spacing() const { return 24; }
  double labelWidth() const { return 52; }
  double rowHeight() const { return 40; }
  QString blockMotion() const { return QStringLiteral("snappy"); }

  // Expects a raw value of the kind priority() returns, not a display title.
  Q_INVOKABLE void choosePriority(const QString& priority);
  // true takes the candidate address for the person, false says it is not theirs; without a
  // candidate nothing is sent.
  Q_INVOKABLE void review(bool use);
  Q_INVOKABLE QString dontCallLabel(const QString& label) const;
  Q_INVOKABLE void forget(const QString& label);
  Q_INVOKABLE void editName();
  Q_INVOKABLE void editEmail();
  Q_INVOKABLE void setNameDraft(const QString& text);
  Q_INVOKABLE void setEmailDraft(const QString& text);
  // Works on whichever field is open, with the drafts as last set, and does nothing if none is.
  Q_INVOKABLE void save();
  // Escape in a detail field: cancels the edit and takes the key.
  Q_INVOKABLE bool cancelEdit();
  Q_INVOKABLE void toggleAsking();
  Q_INVOKABLE void cancelAsking();
  // Takes no direction: whether reading stops or resumes follows from the contact's current
  // notRead state, which is handed to the write.
  Q_INVOKABLE void confirm();
  // The page's Escape: the editor, then the confirmation, then back. Always takes the key.
  Q_INVOKABLE bool escape();
  Q_INVOKABLE void goBack();
  Q_INVOKABLE void showAllNotes();

 Q_SIGNALS:
  // Says that some store data may have changed, not which; it also fires for changes to other
  // contacts.
  void changed();
  void editorChanged();
  // Emitted only when the value really changes.
  void askingChanged();

 private:
  // Returns the entry by value, or nothing for an unknown id. Methods that need several fields
  // keep one result in a local, so the fields come from the same state and the dereferences stay
  // valid.
  std::optional<api::ContactBookEntry> entry() const { return deps_.store.contact(id_); }
  surfaces::contacts::ProfileBlocks blocks() const;
  surfaces::contacts::BandText band() const;
  std::string shortName() const;
  void setAsking(bool asking);

  // Must stay ahead of writes_: members are initialised in declaration order, and writes_ takes
  // its store and toasts from here.
  ContactsDeps deps_;
  std::function<void()> onBack_;
  std::function<void()> onShowAllNotes_;
  surfaces::contacts::PeopleWrites writes_;
  std::string id_;
  bool asking_ = false;
  surfaces::contacts::DetailsEditor editor_;
  Connection busyWatch_;
  // Declared last and therefore destroyed first, so what it holds goes before the members that its
  // callbacks reach through this.
  ViewModelScope scope_;
};

}  // namespace vorn::ui
