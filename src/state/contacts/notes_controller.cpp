/*
 * Reads and edits the notes of one scope and keeps the shown list in step with the service.
 * OwnerNotesClient makes the requests for load, keep and remove; NotesController holds the
 * observed state and turns failures into text. Adding and keeping wait for the answer before they
 * touch the list, and share isSaving so that only one of them runs at a time. Removing changes the
 * list first and restores it on failure, without looking at isSaving. After each wait the list is
 * read afresh, so changes made meanwhile are kept.
 */
#include "state/contacts/notes_controller.h"

#include <algorithm>
#include <numeric>

#include "api/wire/path_segment.h"
#include "text/text.h"
#include "client/vorn_json.h"

namespace vorn::state {

using client::VornClientError;

namespace {

// Throws instead of returning empty, so an id that can't be encoded reaches the controller's catch
// just as a failed request does.
std::string segmentOrThrow(std::string_view value) {
  auto segment = api::encodePathSegment(value);
  if (!segment) throw VornClientError::invalidResponse();
  return *segment;
}

void eraseID(std::vector<api::OwnerNote>& notes, const std::string& id) {
  std::erase_if(notes, [&](const api::OwnerNote& n) { return n.id == id; });
}

bool holds(const std::vector<api::OwnerNote>& notes, const std::string& id) {
  return std::any_of(notes.begin(), notes.end(), [&](const api::OwnerNote& n) { return n.id == id; });
}

}  // namespace

Task<NotesList> OwnerNotesClient::load(Scope scope) const {
  if (scope.isOwner()) {
    auto reply = co_await client_->get<api::NotesResponse>("/notes/self");
    co_return NotesList{std::move(reply.notes), std::move(reply.suggested)};
  }
  // The handle is set here, since isOwner is true exactly when it is missing.
  auto reply = co_await client_->get<api::PersonNotesResponse>("/people/" + segmentOrThrow(*scope.handle));
  co_return NotesList{std::move(reply.notes), std::move(reply.suggested)};
}

Task<api::OwnerNote> OwnerNotesClient::keep(std::string id) const {
  api::NoteEdit edit;
  edit.status = api::NoteEdit::Status::Case::active;
  co_return co_await client_->decode<api::OwnerNote>(client::patchJSON("/notes/" + segmentOrThrow(id), edit));
}

Task<void> OwnerNotesClient::remove(std::string id) const {
  (void)co_await client_->send(client::APIRequest::del("/notes/" + segmentOrThrow(id)));
}

std::vector<api::OwnerNote> NotesPageRules::newestFirst(std::vector<api::OwnerNote> notes) {
  std::stable_sort(notes.begin(), notes.end(),
                   [](const api::OwnerNote& a, const api::OwnerNote& b) { return a.updatedAt > b.updatedAt; });
  return notes;
}

std::string NotesController::failureText(const VornClientError& error) {
  // Only a detail that starts with a capital is shown: "Enter a shorter note." passes, "value too
  // long" gives saveFailure.
  if (error.is(VornClientError::Kind::http) && error.status() == 422 && error.detail() &&
      text::startsWithUppercaseLetter(*error.detail())) {
    return *error.detail();
  }
  return saveFailure;
}

Task<void> NotesController::load() {
  // The loading phase shows only when there is nothing on display. A reload over existing notes
  // keeps the current phase until it ends, and a failed one leaves the list alone.
  if (list->notes.empty() && list->suggested.empty()) phase = LoadPhase::loading();
  try {
    auto loaded = co_await notes_.load(scope_);
    list = std::move(loaded);
    phase = LoadPhase::loaded();
  } catch (...) {
    phase = LoadPhase::failed(VornClientError::from(std::current_exception()));
  }
}

Task<bool> NotesController::add(std::string text) {
  const std::string line(text::trimWhitespace(text));
  // Checked and set before the first wait, so a second call during a save returns false and posts
  // nothing.
  if (line.empty() || isSaving.get()) co_return false;
  isSaving = true;
  std::optional<api::OwnerNote> saved;
  std::optional<VornClientError> failure;
  try {
    api::NewNote body;
    body.line = line;
    body.scope = api::NewNote::Scope(scope_.isOwner() ? "self" : "person");
    body.subject = scope_.handle.value_or("");
    saved = co_await notes_.client().decode<api::OwnerNote>(client::postJSON("/notes", body));
  } catch (...) {
    failure = VornClientError::from(std::current_exception());
  }
  if (!saved) {
    error = failureText(*failure);
    isSaving = false;
    co_return false;
  }
  auto next = list.get();
  // If the answer carries an id already listed, that note moves to the end instead of appearing
  // twice. With a, b, c and an answer for b, observers see a, c and then a, c, b.
  eraseID(next.notes, saved->id);
  list = next;
  next.notes.push_back(*saved);
  list = std::move(next);
  error = std::nullopt;
  onChange();
  isSaving = false;
  co_return true;
}

Task<void> NotesController::keep(std::string id) {
  if (isSaving.get()) co_return;
  isSaving = true;
  std::optional<api::OwnerNote> kept;
  std::optional<VornClientError> failure;
  try {
    kept = co_await notes_.keep(id);
  } catch (...) {
    failure = VornClientError::from(std::current_exception());
  }
  if (!kept) {
    error = failureText(*failure);
    isSaving = false;
    co_return;
  }
  auto next = list.get();
  eraseID(next.suggested, id);
  list = next;
  // The id may already be among the saved notes, for instance after a load during the request, so
  // it is erased there too before the answer is appended.
  eraseID(next.notes, id);
  list = next;
  next.notes.push_back(*kept);
  list = std::move(next);
  error = std::nullopt;
  onChange();
  isSaving = false;
}

Task<void> NotesController::remove(std::string id) {
  // Checked before the list changes, so a bad id never makes the note vanish and come back.
  if (!api::encodePathSegment(id)) {
    error = failureText(VornClientError::invalidResponse());
    co_return;
  }
  // What this remove takes away, with the places it took it from.
  struct Taken {
    bool suggested;
    std::size_t place;
    api::OwnerNote note;
  };
  std::vector<Taken> taken;
  auto next = list.get();
  // Places are counted in the untouched list, in rising order, so putting the notes back in the
  // same order lands each at its old index.
  for (std::size_t i = 0; i < next.notes.size(); ++i) {
    if (next.notes[i].id == id) taken.push_back({false, i, next.notes[i]});
  }
  for (std::size_t i = 0; i < next.suggested.size(); ++i) {
    if (next.suggested[i].id == id) taken.push_back({true, i, next.suggested[i]});
  }
  eraseID(next.notes, id);
  list = next;
  eraseID(next.suggested, id);
  list = next;
  std::optional<VornClientError> failure;
  try {
    co_await notes_.remove(id);
  } catch (...) {
    failure = VornClientError::from(std::current_exception());
  }
  if (!failure) {
    error = std::nullopt;
    onChange();
    co_return;
  }
  // Put back what this remove took, unless a load brought it back meanwhile; notes added or
  // kept during the request stay.
  auto restored = list.get();
  // Both answers are taken before the first insert. Checked inside the loop, the first note put
  // back would make a second one with the same id look already present.
  const bool backInNotes = holds(restored.notes, id);
  const bool backInSuggested = holds(restored.suggested, id);
  for (const auto& t : taken) {
    auto& target = t.suggested ? restored.suggested : restored.notes;
    if (t.suggested ? backInSuggested : backInNotes) continue;
    // The place is capped because the list may have shrunk: a note from place 3 goes to the end of
    // a list that now holds 2.
    target.insert(target.begin() + static_cast<std::ptrdiff_t>(std::min(t.place, target.size())), t.note);
  }
  list = std::move(restored);
  error = failureText(*failure);
}

}  // namespace vorn::state
