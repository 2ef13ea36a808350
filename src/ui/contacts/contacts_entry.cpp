#include "ui/contacts/contacts_entry.h"

#include "ui/bridge/page_view_model.h"
#include "ui/contacts/contact_profile_view_model.h"
#include "ui/contacts/group_profile_view_model.h"

namespace vorn::ui {

ContactsEntry::ContactsEntry(ContactsDeps deps, std::optional<design::AvatarPhotoLoader> photos, QObject* parent)
    : QObject(parent), deps_(deps), list_(deps) {
  if (photos) photos_ = std::make_unique<AvatarPhotoLoaderHandle>(std::move(*photos));
}

ContactsEntry::~ContactsEntry() = default;

ContactProfileViewModel* ContactsEntry::personFor(QObject* page, const QString& contactID) {
  return ownedByPage(page, std::make_unique<ContactProfileViewModel>(deps_, contactID.toStdString(), [this] { list_.back(); },
                                                              [this] { list_.openNotes(); }));
}

GroupProfileViewModel* ContactsEntry::groupFor(QObject* page, const QString& handle) {
  return ownedByPage(page, std::make_unique<GroupProfileViewModel>(deps_, handle.toStdString(), [this] { list_.back(); }));
}

QObject* ContactsEntry::photoLoaderOver(QObject* outer) const {
  if (outer) return outer;
  return photos_.get();
}

}  // namespace vorn::ui
