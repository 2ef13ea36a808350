/*
 * Answers the person page's reads from the contacts store and turns its actions into writes there.
 * Getters for contact data look the contact up by id at the time of the call and fall back to an
 * empty or default value when it is gone, so the page can outlive its contact. The store observers
 * emit changed(), which makes QML read again. Actions that write check first that the contact
 * still exists, then spawn a PeopleWrites coroutine on the executor. Name and e-mail edits stay in
 * editor_ until save() turns them into such a write.
 */
#include "ui/contacts/contact_profile_view_model.h"

#include <functional>

#include "design/short_name.h"
#include "surfaces/contacts/contact_presentation.h"

namespace vorn::ui {

namespace {

using namespace surfaces::contacts;

QString profileText(const std::string& text) { return QString::fromStdString(text); }
// A view carries its own length and need not end in a zero byte, so the size is passed along.
QString profileText(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The write, then the page's confirmation closes (a no-op once the page is gone).
Task<void> flipThenClose(PeopleWrites writes, std::string id, std::string name, bool stopped, std::function<void()> close) {
  // The parameters are taken by value, so the coroutine keeps its own copies across the wait.
  // close() is reached only once the flip has finished without throwing.
  co_await PeopleWrites::flipPerson(writes, std::move(id), std::move(name), stopped);
  close();
}

}  // namespace

// writes_ is built from deps_, not from the parameter, which has already been moved from at that
// point. This relies on deps_ being declared before writes_ in the class.
ContactProfileViewModel::ContactProfileViewModel(ContactsDeps deps, std::string contactID, std::function<void()> onBack,
                                                 std::function<void()> onShowAllNotes, QObject* parent)
    : QObject(parent),
      deps_(std::move(deps)),
      onBack_(std::move(onBack)),
      onShowAllNotes_(std::move(onShowAllNotes)), writes_{deps_.store, deps_.toasts}, id_(std::move(contactID)) {
  auto& store = deps_.store;
  auto again = [this](const auto&) { Q_EMIT changed(); };
  scope_.observe(store.contacts, again);
  scope_.observe(store.saved, again);
  // Fires for a change of the set as a whole, so a write to another contact also makes this page
  // read again; busy() then narrows it to id_.
  busyWatch_ = store.busy.observe([this](const std::set<std::string>&) { Q_EMIT changed(); });
}

ContactProfileViewModel::~ContactProfileViewModel() = default;

ProfileBlocks ContactProfileViewModel::blocks() const {
  auto e = entry();
  return e ? ProfileBlocks::of(*e) : ProfileBlocks{};
}

std::string ContactProfileViewModel::shortName() const {
  auto e = entry();
  return e ? design::ShortName::of(e->displayName) : std::string();
}

// Computed afresh for each of the band texts below, so title, detail and confirmation wording
// follow the same notRead state and switch together once it flips.
BandText ContactProfileViewModel::band() const { return BandText::person(shortName(), stopsReading()); }

QString ContactProfileViewModel::handle() const {
  auto e = entry();
  return e && e->handle ? profileText(*e->handle) : QString();
}

QString ContactProfileViewModel::name() const { return profileText(shortName()); }

QString ContactProfileViewModel::fullName() const {
  auto e = entry();
  return e ? profileText(e->displayName) : QString();
}

QString ContactProfileViewModel::photo() const {
  auto e = entry();
  return e ? profileText(e->avatar.value_or("")) : QString();
}

QString ContactProfileViewModel::subtitle() const {
  auto e = entry();
  return e ? profileText(ProfileText::subtitle(*e)) : QString();
}

// Depends on the wall clock and the user's calendar at the moment of the read as well as on the
// entry. It builds the same text as voice() and reports only whether there is one.
bool ContactProfileViewModel::hasVoice() const {
  auto e = entry();
  return e && ProfileText::voice(*e, deps_.clock.wallNow(), deps_.calendar()).has_value();
}

QString ContactProfileViewModel::voice() const {
  auto e = entry();
  if (!e) return {};
  return profileText(ProfileText::voice(*e, deps_.clock.wallNow(), deps_.calendar()).value_or(""));
}

bool ContactProfileViewModel::stopsReading() const {
  auto e = entry();
  return e && e->notRead;
}

// Changes when either the priority or the reading state does: a priority with raw value normal on
// a contact that is still read gives normal:read, and normal:stopped once reading stops. A missing
// contact gives an empty key.
QString ContactProfileViewModel::presentationKey() const {
  auto e = entry();
  if (!e) return {};
  const auto p = ContactPresentation::of(*e);
  return profileText(design::rawValue(p.priority)) + (p.stopsReading ? QStringLiteral(":stopped") : QStringLiteral(":read"));
}

bool ContactProfileViewModel::busy() const { return deps_.store.busy->contains(id_); }

QString ContactProfileViewModel::priority() const {
  auto e = entry();
  return e ? profileText(design::rawValue(ContactPresentation::of(*e).priority)) : QStringLiteral("normal");
}

QString ContactProfileViewModel::reviewTitle() const { return profileText(ReviewText::title); }

// Needs a candidate address; review() has the same condition, so no answer is sent where there is
// nothing to explain.
QString ContactProfileViewModel::reviewExplanation() const {
  auto e = entry();
  if (!e || !e->candidateEmail) return {};
  return profileText(ReviewText::explanation(*e->candidateEmail, shortName(), e->candidateReason));
}

QString ContactProfileViewModel::reviewUseTitle() const { return profileText(ReviewText::use(shortName())); }
QString ContactProfileViewModel::reviewNotTheirsTitle() const { return profileText(ReviewText::notTheirs); }
QString ContactProfileViewModel::nameLabel() const { return profileText(DetailsText::nameLabel); }
QString ContactProfileViewModel::emailLabel() const { return profileText(DetailsText::emailLabel); }

QString ContactProfileViewModel::nameValue() const {
  auto e = entry();
  return e ? profileText(e->displayName) : QString();
}

QString ContactProfileViewModel::emailValue() const {
  auto e = entry();
  return e ? profileText(e->email.value_or("")) : QString();
}

QString ContactProfileViewModel::nameFieldLabel() const { return profileText(DetailsText::nameField); }
QString ContactProfileViewModel::emailFieldLabel() const { return profileText(DetailsText::emailField); }
QString ContactProfileViewModel::emailPrompt() const { return profileText(DetailsText::emailPrompt); }
QString ContactProfileViewModel::addEmailTitle() const { return profileText(DetailsText::addEmail); }
QString ContactProfileViewModel::editTitle() const { return profileText(DetailsText::edit); }
QString ContactProfileViewModel::editNameLabel() const { return profileText(DetailsText::editLabel(DetailField::name)); }
QString ContactProfileViewModel::editEmailLabel() const { return profileText(DetailsText::editLabel(DetailField::email)); }
QString ContactProfileViewModel::saveTitle() const { return profileText(DetailsText::save); }
QString ContactProfileViewModel::emailHint() const { return profileText(DetailsText::emailHint); }
QString ContactProfileViewModel::calledLabel() const { return profileText(ProfileText::calledLabel); }

QStringList ContactProfileViewModel::relations() const {
  QStringList out;
  auto e = entry();
  if (e && e->relations) {
    for (const auto& relation : *e->relations) out.push_back(profileText(relation.label));
  }
  return out;
}

QString ContactProfileViewModel::notesTitle() const { return profileText(ProfileText::notesTitle(shortName())); }
QString ContactProfileViewModel::notesPlaceholder() const { return profileText(ProfileText::notesPlaceholder); }
QString ContactProfileViewModel::bandTitle() const { return profileText(band().title); }
QString ContactProfileViewModel::bandDetail() const { return profileText(band().detail); }
QString ContactProfileViewModel::confirmMessage() const { return profileText(band().message); }
QString ContactProfileViewModel::confirmTitle() const { return profileText(band().confirmTitle); }
QString ContactProfileViewModel::workingTitle() const { return profileText(band().workingTitle); }
QString ContactProfileViewModel::confirmMeaning() const { return profileText(band().meaning); }
QString ContactProfileViewModel::backTitle() const { return profileText(ProfileText::backTitle); }

// Text that priorityFromRaw does not recognise is dropped without a write or a signal.
void ContactProfileViewModel::choosePriority(const QString& raw) {
  auto e = entry();
  auto chosen = design::priorityFromRaw(raw.toStdString());
  if (!e || !chosen) return;
  spawn(deps_.executor, PeopleWrites::setPriority(writes_, *chosen, id_, shortName()));
}

// Both answers, use or not, carry the candidate address as it stands at the time of the call.
void ContactProfileViewModel::review(bool use) {
  auto e = entry();
  if (!e || !e->candidateEmail) return;
  spawn(deps_.executor, PeopleWrites::review(writes_, id_, use, *e->candidateEmail, shortName()));
}

QString ContactProfileViewModel::dontCallLabel(const QString& label) const {
  return profileText(ProfileText::dontCall(shortName(), label.toStdString()));
}

void ContactProfileViewModel::forget(const QString& label) {
  if (!entry()) return;
  spawn(deps_.executor, PeopleWrites::forgetRelation(writes_, label.toStdString(), id_, shortName()));
}

void ContactProfileViewModel::editName() {
  auto e = entry();
  if (!e) return;
  editor_.begin(DetailField::name, *e);
  Q_EMIT editorChanged();
}

void ContactProfileViewModel::editEmail() {
  auto e = entry();
  if (!e) return;
  editor_.begin(DetailField::email, *e);
  Q_EMIT editorChanged();
}

// Stored as typed, without trimming or checking; the signal makes canSaveName be read again with
// the new draft.
void ContactProfileViewModel::setNameDraft(const QString& text) {
  editor_.nameEdit.draft = text.toStdString();
  Q_EMIT editorChanged();
}

void ContactProfileViewModel::setEmailDraft(const QString& text) {
  editor_.emailEdit.draft = text.toStdString();
  Q_EMIT editorChanged();
}

void ContactProfileViewModel::save() {
  auto e = entry();
  if (!e || !editor_.editing) return;
  // The toast names the person as they were called when Save was pressed.
  const std::string name = shortName();
  // An empty result means there is nothing to write. The signal goes out either way, since the
  // editor's state can change even when no write follows.
  auto send = editor_.save(*e);
  Q_EMIT editorChanged();
  if (send) spawn(deps_.executor, PeopleWrites::saveDetails(writes_, id_, std::move(*send), name));
}

bool ContactProfileViewModel::cancelEdit() {
  editor_.cancel();
  Q_EMIT editorChanged();
  return true;
}

// Setting the value it already has emits nothing, so the late close from confirm() is silent if
// the user cancelled in the meantime.
void ContactProfileViewModel::setAsking(bool asking) {
  if (asking_ == asking) return;
  asking_ = asking;
  Q_EMIT askingChanged();
}

void ContactProfileViewModel::toggleAsking() { setAsking(!asking_); }
void ContactProfileViewModel::cancelAsking() { setAsking(false); }

// Takes the reading state and the short name at the moment of the press, so a store change while
// the write waits does not alter what was asked for. The confirmation is closed by the bound
// callback after the write, not here.
void ContactProfileViewModel::confirm() {
  auto e = entry();
  if (!e) return;
  auto close = scope_.guard().bind([this] { setAsking(false); });
  spawn(deps_.executor, flipThenClose(writes_, id_, shortName(), static_cast<bool>(e->notRead), std::move(close)));
}

// One call takes one step, picked by personEscape from two facts: whether a field is being edited
// and whether the confirmation is open.
bool ContactProfileViewModel::escape() {
  switch (personEscape(editor_.editing.has_value(), asking_)) {
    case EscapeStep::cancelEdit: cancelEdit(); break;
    case EscapeStep::closeConfirmation: setAsking(false); break;
    case EscapeStep::back: goBack(); break;
  }
  return true;
}

// Calling an empty std::function throws, so an absent callback is checked for and makes this do
// nothing.
void ContactProfileViewModel::goBack() {
  if (onBack_) onBack_();
}

void ContactProfileViewModel::showAllNotes() {
  if (onShowAllNotes_) onShowAllNotes_();
}

}  // namespace vorn::ui
