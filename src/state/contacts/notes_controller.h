#pragma once
// The notes the user keeps for the assistant, about themself or about one person: the saved
// notes, the service's suggestions, and the controller every view of that scope shares.
//
//   NotesController notes(OwnerNotesClient::Scope::person("491...@s.whatsapp.net"), client);
//   co_await notes.load();
//   bool saved = co_await notes.add("Prefers calls after six");
//   co_await notes.keep(suggestionID);   // moves it to the end of the saved notes
//   co_await notes.remove(noteID);       // gone at once, back in place if the service refuses
//
// Main thread. Observed fields notify on change only. Whatever ends an add or keep (answer,
// failure, cancellation), isSaving is cleared.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "api/wire/knowledge.h"
#include "client/api_client.h"
#include "runtime/observable.h"
#include "runtime/task.h"
#include "state/root/load_phase.h"

namespace vorn::state {

struct NotesList {
  std::vector<api::OwnerNote> notes;      // saved or kept
  std::vector<api::OwnerNote> suggested;  // proposed by the service, not kept
  bool operator==(const NotesList&) const = default;
};

class OwnerNotesClient {
 public:
  struct Scope {
    std::optional<std::string> handle;  // a person; none for the owner
    static Scope owner() { return {}; }
    static Scope person(std::string handle) { return {std::move(handle)}; }
    bool isOwner() const { return !handle; }
    bool operator==(const Scope&) const = default;
  };

  explicit OwnerNotesClient(client::APIClient& client) : client_(&client) {}

  // GET /notes/self, or GET /people/{handle} (the person's record).
  Task<NotesList> load(Scope scope) const;
  // PATCH /notes/{id} to "active": the kept note.
  Task<api::OwnerNote> keep(std::string id) const;
  Task<void> remove(std::string id) const;
  client::APIClient& client() const { return *client_; }

 private:
  client::APIClient* client_;
};

namespace NotesPageRules {
// Most recently updated first; equal times keep their order.
std::vector<api::OwnerNote> newestFirst(std::vector<api::OwnerNote> notes);
}  // namespace NotesPageRules

class NotesController {
 public:
  static constexpr const char* saveFailure = "Couldn't save your notes. Your text is still here. Try again.";

  NotesController(OwnerNotesClient::Scope scope, client::APIClient& client) : scope_(std::move(scope)), notes_(client) {}
  NotesController(const NotesController&) = delete;
  NotesController& operator=(const NotesController&) = delete;

  Observable<NotesList> list;
  Observable<LoadPhase> phase;
  Observable<bool> isSaving{false};
  Observable<std::optional<std::string>> error;
  // Called after a successful add, keep or remove.
  std::function<void()> onChange = [] {};

  const OwnerNotesClient::Scope& scope() const { return scope_; }

  Task<void> load();
  // True when the note was saved; false for an empty text, while saving, or on failure.
  Task<bool> add(std::string text);
  Task<void> keep(std::string id);
  Task<void> remove(std::string id);

  // The error text for a failed save: a 422's detail when it reads as a sentence, else saveFailure.
  static std::string failureText(const client::VornClientError& error);

 private:
  OwnerNotesClient::Scope scope_;
  OwnerNotesClient notes_;
};

}  // namespace vorn::state
