#pragma once
// KnowledgeModel: what the assistant remembers about one person, and the user's two ways to
// change it: take a fact away, or correct it (the words are saved as a note first, then the old
// fact is deleted). One per handle, kept by the contacts store. Main thread; observed fields
// notify on change only. Whatever ends a remove or correct, its id leaves busy.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "api/wire/knowledge.h"
#include "client/api_client.h"
#include "runtime/observable.h"
#include "runtime/task.h"
#include "state/contacts/notes_controller.h"

namespace vorn::state {

class KnowledgeModel {
 public:
  static constexpr const char* changeFailure = "Couldn't change that. Try again.";
  static constexpr const char* keptAsNote = "Your words are kept as a note. Remove the old one to finish.";

  KnowledgeModel(std::string handle, client::APIClient& client) : handle_(std::move(handle)), client_(client) {}
  KnowledgeModel(const KnowledgeModel&) = delete;
  KnowledgeModel& operator=(const KnowledgeModel&) = delete;

  Observable<std::vector<api::KnowledgeFact>> facts;
  Observable<std::optional<std::string>> zone;  // never blank
  Observable<bool> loaded{false};
  Observable<std::set<std::string>> busy;  // ids of facts with a remove or correct in flight
  Observable<std::optional<std::string>> error;

  const std::string& handle() const { return handle_; }

  // A failed load changes nothing.
  Task<void> load();
  Task<void> remove(api::KnowledgeFact fact);
  // True when the words were saved as a note, whether or not the old fact could be deleted.
  Task<bool> correct(api::KnowledgeFact fact, std::string words, std::shared_ptr<NotesController> notes);

 private:
  std::optional<std::string> knowledgePath() const;
  std::optional<std::string> factPath(const std::string& id) const;
  void setBusy(const std::string& id, bool on);
  void dropFact(const std::string& id);

  std::string handle_;
  client::APIClient& client_;
};

}  // namespace vorn::state
