/*
 * Makes the view models of the people pages and passes each through ownedByPage together with the
 * page that asked for it. The factories take their data from the shared deps_, and the callbacks
 * they hand out steer list_, so going back or opening notes on a page ends up as a state change of
 * the list.
 */
#include "ui/contacts/contacts_entry.h"

#include <QJSEngine>

#include "ui/bridge/page_view_model.h"
#include "ui/contacts/contact_profile_view_model.h"
#include "ui/contacts/group_profile_view_model.h"
#include "surfaces/contacts/profile_rules.h"
#include "design/short_name.h"

namespace vorn::ui {

// deps is copied into both members rather than moved, because list_ still needs it after deps_ is
// made; both copies refer to the same store and services.
ContactsEntry::ContactsEntry(ContactsDeps deps, std::optional<design::AvatarPhotoLoader> photos, QObject* parent)
    : QObject(parent), deps_(deps), list_(deps) {
  if (photos) {
    photos_ = std::make_unique<AvatarPhotoLoaderHandle>(std::move(*photos));
    // photoLoaderOver hands it to QML from a call, which would give the collector an object
    // with no parent to take.
    QJSEngine::setObjectOwnership(photos_.get(), QJSEngine::CppOwnership);
  }
}

ContactsEntry::~ContactsEntry() = default;

// The callbacks capture this, so the entry has to outlive the view model.
ContactProfileViewModel* ContactsEntry::personFor(QObject* page, const QString& contactID) {
  return ownedByPage(page, std::make_unique<ContactProfileViewModel>(deps_, contactID.toStdString(), [this] { list_.back(); },
                                                              [this] { list_.openNotes(); }));
}

GroupProfileViewModel* ContactsEntry::groupFor(QObject* page, const QString& handle) {
  return ownedByPage(page, std::make_unique<GroupProfileViewModel>(deps_, handle.toStdString(), [this] { list_.back(); }));
}

NotesViewModel* ContactsEntry::notesEditorFor(QObject* page, const QString& handle) {
  // Only the placeholder is filled in here; the first two texts, which notesPageFor sets, stay
  // empty.
  NotesViewModel::Texts texts{{}, {}, std::string(surfaces::contacts::ProfileText::notesPlaceholder)};
  return ownedByPage(page, std::make_unique<NotesViewModel>(deps_.store.notes(handle.toStdString()), deps_.executor,
                                                            std::move(texts), true, [this] { list_.openNotes(); }));
}

NotesViewModel* ContactsEntry::notesPageFor(QObject* page, const QString& contactID) {
  // Notes are looked up by handle while the page is known by contact id, so the entry supplies the
  // translation. Name and handle are read once, when the view model is made.
  auto entry = deps_.store.contact(contactID.toStdString());
  const auto name = entry ? design::ShortName::of(entry->displayName) : std::string();
  const auto handle = entry ? entry->handle.value_or(std::string()) : std::string();
  NotesViewModel::Texts texts{surfaces::contacts::ProfileText::notesTitle(name), name,
                              std::string(surfaces::contacts::ProfileText::notesPlaceholder)};
  return ownedByPage(page, std::make_unique<NotesViewModel>(deps_.store.notes(handle), deps_.executor, std::move(texts),
                                                            false, [this] { list_.back(); }));
}

KnowledgeViewModel* ContactsEntry::knowledgeFor(QObject* page, const QString& handle, const QString& name) {
  const auto key = handle.toStdString();
  return ownedByPage(page, std::make_unique<KnowledgeViewModel>(deps_.store.knowledge(key), deps_.store.notes(key),
                                                                deps_.executor, name.toStdString()));
}

// Null when there is no outer loader and none was given to the constructor.
QObject* ContactsEntry::photoLoaderOver(QObject* outer) const {
  if (outer) return outer;
  return photos_.get();
}

}  // namespace vorn::ui
