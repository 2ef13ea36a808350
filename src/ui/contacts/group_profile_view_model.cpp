/*
 * Shows one group by looking it up in the store at each read, so no copy of the group can go
 * stale. Changes to the groups or to the busy set emit changed, which makes QML read the texts
 * again. A confirmed flip runs as a coroutine and closes the confirmation once the write has
 * finished.
 */
#include "ui/contacts/group_profile_view_model.h"

#include <functional>

namespace vorn::ui {

namespace {

using namespace surfaces::contacts;

QString groupText(const std::string& text) { return QString::fromStdString(text); }
// A string_view need not end in a null character, so the length is passed along; fromUtf8 takes a
// signed size, hence the cast.
QString groupText(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Everything is taken by value, because the coroutine's frame must own it across the suspension.
// close runs after the await, so the confirmation stays open while the write is under way.
Task<void> flipThenClose(PeopleWrites writes, std::string handle, bool notRead, std::function<void()> close) {
  co_await PeopleWrites::flipGroup(writes, std::move(handle), notRead);
  close();
}

}  // namespace

// writes_ is built from deps_ and not from the parameter, which has been moved from by then.
GroupProfileViewModel::GroupProfileViewModel(ContactsDeps deps, std::string handle, std::function<void()> onBack, QObject* parent)
    : QObject(parent), deps_(std::move(deps)), onBack_(std::move(onBack)), writes_{deps_.store, deps_.toasts}, handle_(std::move(handle)) {
  scope_.observe(deps_.store.groups, [this](const auto&) { Q_EMIT changed(); });
  busyWatch_ = deps_.store.busy.observe([this](const std::set<std::string>&) { Q_EMIT changed(); });
}

GroupProfileViewModel::~GroupProfileViewModel() = default;

QString GroupProfileViewModel::name() const {
  auto group = deps_.store.group(handle_);
  return group ? groupText(group->name) : QString();
}

QString GroupProfileViewModel::subtitle() const { return groupText(GroupText::subtitle); }

bool GroupProfileViewModel::stopsReading() const {
  auto group = deps_.store.group(handle_);
  return group && group->notRead;
}

QString GroupProfileViewModel::voice() const { return stopsReading() ? groupText(GroupText::voice) : QString(); }

// A handle the store does not know gives a band with an empty name and reading not stopped.
BandText GroupProfileViewModel::band() const {
  auto group = deps_.store.group(handle_);
  return BandText::group(group ? group->name : std::string(), stopsReading());
}

QString GroupProfileViewModel::bandTitle() const { return groupText(band().title); }
QString GroupProfileViewModel::bandDetail() const { return groupText(band().detail); }
QString GroupProfileViewModel::confirmMessage() const { return groupText(band().message); }
QString GroupProfileViewModel::confirmTitle() const { return groupText(band().confirmTitle); }
QString GroupProfileViewModel::workingTitle() const { return groupText(band().workingTitle); }
QString GroupProfileViewModel::confirmMeaning() const { return groupText(band().meaning); }
QString GroupProfileViewModel::backTitle() const { return groupText(ProfileText::backTitle); }

void GroupProfileViewModel::setAsking(bool asking) {
  if (asking_ == asking) return;
  asking_ = asking;
  Q_EMIT askingChanged();
}

void GroupProfileViewModel::toggleAsking() { setAsking(!asking_); }
void GroupProfileViewModel::cancelAsking() { setAsking(false); }

// Passes notRead as it stands now, not the wanted value: a group that is being read passes false.
void GroupProfileViewModel::confirm() {
  auto group = deps_.store.group(handle_);
  if (!group) return;
  // The closure captures this and runs only after the write, when the page may be gone, so it is
  // bound through the scope's guard.
  auto close = scope_.guard().bind([this] { setAsking(false); });
  spawn(deps_.executor, flipThenClose(writes_, handle_, static_cast<bool>(group->notRead), std::move(close)));
}

bool GroupProfileViewModel::escape() {
  if (groupEscape(asking_) == EscapeStep::closeConfirmation) {
    setAsking(false);
  } else {
    goBack();
  }
  return true;
}

void GroupProfileViewModel::goBack() {
  // Calling an empty std::function throws, so a page made without a callback simply stays.
  if (onBack_) onBack_();
}

}  // namespace vorn::ui
