#pragma once
// Vorn.Contacts' entry object: the people surface's list view model, the factories of a
// person's and a group's page, and the avatar photo loader the surface installs unless an
// outer one is in force.
//
//   ContactsEntry contacts(ContactsDeps{store, toasts, executor, clock, defaults, calendar}, photos);
//   // QML: readonly property ContactProfileViewModel person: contacts.personFor(page, id)

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

#include "design/avatar_photos.h"
#include "ui/contacts/contacts_deps.h"
#include "ui/contacts/contact_profile_view_model.h"
#include "ui/contacts/contacts_list_view_model.h"
#include "ui/contacts/group_profile_view_model.h"
#include "ui/contacts/knowledge_view_model.h"
#include "ui/contacts/notes_view_model.h"
#include "ui/design/avatar_photos.h"

namespace vorn::ui {


class ContactsEntry : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("ContactsEntry is made by the composition root.")
  Q_PROPERTY(vorn::ui::ContactsListViewModel* list READ list CONSTANT)

 public:
  // photos: none leaves avatars on the loader of an outer surface (or initials).
  ContactsEntry(ContactsDeps deps, std::optional<design::AvatarPhotoLoader> photos, QObject* parent = nullptr);
  ~ContactsEntry() override;

  ContactsListViewModel* list() { return &list_; }

  Q_INVOKABLE vorn::ui::ContactProfileViewModel* personFor(QObject* page, const QString& contactID);
  Q_INVOKABLE vorn::ui::GroupProfileViewModel* groupFor(QObject* page, const QString& handle);
  // The profile's notes editor for a person's handle (summary form; its show-all opens the page).
  Q_INVOKABLE vorn::ui::NotesViewModel* notesEditorFor(QObject* page, const QString& handle);
  // The notes page of the person with that contact id; its back returns to the person.
  Q_INVOKABLE vorn::ui::NotesViewModel* notesPageFor(QObject* page, const QString& contactID);
  // What Vorn knows about the person with that handle, named as the profile names them.
  Q_INVOKABLE vorn::ui::KnowledgeViewModel* knowledgeFor(QObject* page, const QString& handle, const QString& name);
  // The loader the surface sets on its environment: an outer one in force wins.
  Q_INVOKABLE QObject* photoLoaderOver(QObject* outer) const;

 private:
  ContactsDeps deps_;
  std::unique_ptr<AvatarPhotoLoaderHandle> photos_;
  ContactsListViewModel list_;
};

}  // namespace vorn::ui
