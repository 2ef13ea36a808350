/*
 * Declares a page model that mixes two sources: group data read from the store by handle,
 * announced by changed, and the local confirmation flag, announced by askingChanged. QML opens the
 * confirmation with toggleAsking, then calls confirm or cancelAsking; leaving goes through the
 * callback given at construction.
 */
#pragma once
// One WhatsApp group's page: its hero and the band that stops or resumes its reading after a
// confirmation. It keeps only the handle and whether the confirmation is open.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <string>

#include "surfaces/contacts/people_writes.h"
#include "surfaces/contacts/profile_rules.h"
#include "ui/bridge/view_model_scope.h"
#include "ui/contacts/contacts_deps.h"

namespace vorn::ui {

class GroupProfileViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the contacts entry")
  Q_PROPERTY(bool exists READ exists NOTIFY changed)
  Q_PROPERTY(QString handle READ handle CONSTANT)
  Q_PROPERTY(QString name READ name NOTIFY changed)
  Q_PROPERTY(QString subtitle READ subtitle CONSTANT)
  Q_PROPERTY(bool stopsReading READ stopsReading NOTIFY changed)
  Q_PROPERTY(bool hasVoice READ stopsReading NOTIFY changed)
  Q_PROPERTY(QString voice READ voice NOTIFY changed)
  Q_PROPERTY(bool busy READ busy NOTIFY changed)
  Q_PROPERTY(QString bandTitle READ bandTitle CONSTANT)
  Q_PROPERTY(QString bandDetail READ bandDetail NOTIFY changed)
  Q_PROPERTY(bool asking READ asking NOTIFY askingChanged)
  Q_PROPERTY(QString confirmMessage READ confirmMessage NOTIFY changed)
  Q_PROPERTY(QString confirmTitle READ confirmTitle NOTIFY changed)
  Q_PROPERTY(QString workingTitle READ workingTitle CONSTANT)
  Q_PROPERTY(QString confirmMeaning READ confirmMeaning NOTIFY changed)
  Q_PROPERTY(QString backTitle READ backTitle CONSTANT)
  Q_PROPERTY(double spacing READ spacing CONSTANT)
  Q_PROPERTY(QString blockMotion READ blockMotion CONSTANT)

 public:
  // onBack: what the opener does on back (the list page).
  GroupProfileViewModel(ContactsDeps deps, std::string handle, std::function<void()> onBack, QObject* parent = nullptr);
  ~GroupProfileViewModel() override;

  // False once the store has no group for the handle; the other getters then fall back to empty or
  // false values instead of failing.
  bool exists() const { return deps_.store.group(handle_).has_value(); }
  QString handle() const { return QString::fromStdString(handle_); }
  QString name() const;
  QString subtitle() const;
  // Also serves the hasVoice property, so hasVoice is true exactly when voice() returns its text
  // and not an empty string.
  bool stopsReading() const;
  QString voice() const;
  // The busy set is keyed by handle, so a write on another group does not mark this page.
  bool busy() const { return deps_.store.busy->contains(handle_); }
  QString bandTitle() const;
  QString bandDetail() const;
  bool asking() const { return asking_; }
  QString confirmMessage() const;
  QString confirmTitle() const;
  QString workingTitle() const;
  QString confirmMeaning() const;
  QString backTitle() const;
  double spacing() const { return 24; }
  QString blockMotion() const { return QStringLiteral("snappy"); }

  Q_INVOKABLE void toggleAsking();
  Q_INVOKABLE void cancelAsking();
  Q_INVOKABLE void confirm();
  // The confirmation first, then back. Always takes the key.
  Q_INVOKABLE bool escape();
  Q_INVOKABLE void goBack();

 Q_SIGNALS:
  void changed();
  void askingChanged();

 private:
  // Built anew on each call from the group's current name and reading state, so it needs no
  // refresh when the store changes.
  surfaces::contacts::BandText band() const;
  // The one place that writes asking_ after construction; it emits only on a real change.
  void setAsking(bool asking);

  ContactsDeps deps_;
  std::function<void()> onBack_;
  // Must stay declared after deps_, since members are initialised in declaration order and this
  // one is made from the store and toasts in deps_.
  surfaces::contacts::PeopleWrites writes_;
  std::string handle_;
  bool asking_ = false;
  Connection busyWatch_;
  // Declared last, so it is destroyed first, while the members its callbacks use still exist.
  ViewModelScope scope_;
};

}  // namespace vorn::ui
