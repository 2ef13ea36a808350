/*
 * Runs the writes of the people views against the contacts store and reports how they went as
 * toasts. Each write awaits the store, which hands back an optional error; an empty one means
 * success. Failures show a title with the error's friendly message, while only the email review
 * and a person's reading switch confirm success too. The coroutines take their PeopleWrites by
 * value, so each has its own copy after it resumes.
 */
#include "surfaces/contacts/people_writes.h"

namespace vorn::surfaces::contacts {

void PeopleWrites::failed(std::string title, const client::VornClientError& error) const {
  toasts.show(state::ToastQueue::Tone::error, std::move(title),
              {.detail = error.friendlyMessage(), .seconds = ToastText::failureSeconds});
}

void PeopleWrites::done(std::string title) const {
  toasts.show(state::ToastQueue::Tone::done, std::move(title), {.seconds = ToastText::doneSeconds});
}

Task<void> PeopleWrites::setPriority(PeopleWrites self, design::PersonPriority priority, std::string id, std::string name) {
  // The id is moved away because nothing later needs it; the name stays intact for the failure
  // toast.
  auto error = co_await self.store.setPriority(priority, std::move(id));
  if (error) self.failed(ToastText::priorityFailed(name), *error);
}

Task<void> PeopleWrites::review(PeopleWrites self, std::string id, bool use, std::string candidate, std::string name) {
  auto error = co_await self.store.reviewEmail(std::move(id), use);
  if (error) {
    self.failed(std::string(ToastText::saveFailed), *error);
  } else {
    self.done(ReviewText::done(use, candidate, name));
  }
}

Task<void> PeopleWrites::forgetRelation(PeopleWrites self, std::string label, std::string id, std::string name) {
  auto error = co_await self.store.forgetRelation(std::move(label), std::move(id));
  if (error) self.failed(ToastText::relationFailed(name), *error);
}

Task<void> PeopleWrites::saveDetails(PeopleWrites self, std::string id, DetailsSend send, std::string name) {
  // Empties send, so the toast uses the separate name argument and not send.name.
  auto error = co_await self.store.saveDetails(std::move(id), std::move(send.name), std::move(send.email));
  if (error) self.failed(ToastText::detailsFailed(name), *error);
}

Task<void> PeopleWrites::flipPerson(PeopleWrites self, std::string id, std::string name, bool stopped) {
  std::optional<client::VornClientError> error;
  // stopped is the state before the flip: true starts reading again, false stops it. The success
  // wording below takes the same old value, so callers must not pass the new state.
  if (stopped) {
    error = co_await self.store.readAgain(std::move(id));
  } else {
    error = co_await self.store.stopReading(std::move(id));
  }
  if (error) {
    self.failed(std::string(ToastText::saveFailed), *error);
  } else {
    self.done(ToastText::readingDone(name, stopped));
  }
}

Task<void> PeopleWrites::flipGroup(PeopleWrites self, std::string handle, bool notRead) {
  // One store call serves both directions, with notRead handed on unchanged, and success shows no
  // toast.
  auto error = co_await self.store.setGroupRead(notRead, std::move(handle));
  if (error) self.failed(std::string(ToastText::saveFailed), *error);
}

// Shows no toast for the reload, whatever its outcome.
Task<void> PeopleWrites::reload(PeopleWrites self) { co_await self.store.reloader().run(); }

}  // namespace vorn::surfaces::contacts
