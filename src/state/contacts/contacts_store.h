#pragma once
// ContactsStore: the one store of the people Vorn knows from the user's chats: the contact book,
// the WhatsApp groups with their read setting, the contacts saved on the phone, and the indexes
// every surface reads a face or photo from. Main thread; observed fields notify on change only.
//
//   ContactsStore store(client, executor, clock, feedback);
//   store.onLoaded = [weak](const std::vector<std::string>& paths) { ... warm at 96 points ... };
//   co_await store.refreshIfNeeded();                   // the first load
//   store.resync();                                     // stream resync: reload unless never loaded
//   LoopFace who = store.face(row);                     // synchronous, from the indexes
//   auto error = co_await store.setPriority(PersonPriority::important, contactID);
//
// Writes change the local copy first, mark their key busy while the request runs, and undo
// their own change on failure (cancellation included); a reload already under way never
// overwrites an entry whose write ended after the reload began. Start writes outside the view's
// scope, holding the store, so they outlive the view.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "api/wire/contacts.h"
#include "api/wire/loops.h"
#include "client/api_client.h"
#include "client/vorn_client_error.h"
#include "design/feedback.h"
#include "runtime/clock.h"
#include "runtime/executor.h"
#include "runtime/followed.h"
#include "runtime/observable.h"
#include "runtime/owner_guard.h"
#include "runtime/reloader.h"
#include "runtime/task.h"
#include "state/contacts/knowledge_model.h"
#include "state/contacts/notes_controller.h"
#include "state/root/feedback_log.h"
#include "state/root/load_phase.h"

namespace vorn::state {

// A value whose observers hear of every change made through change(), equal or not.
template <class T>
class Notified {
 public:
  const T& get() const { return value_; }
  const T& operator*() const { return value_; }
  const T* operator->() const { return &value_; }
  Connection observe(typename Signal<T>::Callback callback) { return changed_.connect(std::move(callback)); }

  template <class F>
  void change(F&& fn) {
    fn(value_);
    changed_.emit(value_);
  }

 private:
  T value_{};
  Signal<T> changed_;
};

// Who a loop or message is with, as every surface shows it.
struct LoopFace {
  std::string name;
  std::optional<std::string> group;
  std::optional<std::string> photo;      // an avatar path of the contact book or of a group
  std::optional<std::string> contactID;  // id of the contact book entry, when known

  // "Ana in Family" for a loop in a group; the group alone when the name or its first word is
  // the group; nothing outside a group.
  std::optional<std::string> who() const;
  bool operator==(const LoopFace&) const = default;
};

namespace WhatsAppNumber {
// "+4915123456789" for a person handle whose part before the "@" is 8 or more numerals.
std::optional<std::string> words(std::string_view handle);
}  // namespace WhatsAppNumber

class ContactsStore {
 public:
  using Entry = api::ContactBookEntry;
  using Group = api::DontReadGroup;
  using Error = std::optional<client::VornClientError>;
  // The order of names: negative, zero or positive.
  using Compare = std::function<int(std::string_view, std::string_view)>;
  using Map = std::map<std::string, std::string>;

  struct Index {
    Map byHandle;
    Map byName;  // normalised names that one entry alone has
    bool operator==(const Index&) const = default;
  };

  struct Sections {
    std::vector<Entry> important;
    std::vector<Entry> everyone;
    std::vector<Entry> low;
    std::vector<Entry> notRead;
    std::vector<Group> groups;
    std::vector<Entry> onPhone;
    bool operator==(const Sections&) const = default;
  };

  static constexpr std::size_t warmedPhotos = 48;

  // compare defaults to the user's localized standard order.
  ContactsStore(client::APIClient& client, Executor& mainExecutor, VornClock& clock, FeedbackLog& feedback,
                Compare compare = {});
  ContactsStore(const ContactsStore&) = delete;
  ContactsStore& operator=(const ContactsStore&) = delete;
  ~ContactsStore();

  // Observed state; written by the store (profileToOpen also by the surfaces).
  Observable<LoadPhase> phase;
  Observable<std::vector<Entry>> contacts;
  Observable<std::vector<Group>> groups;
  Observable<Map> groupPhotos;
  Observable<std::vector<Entry>> saved;
  Observable<Map> photos;
  Observable<Map> photosByName;
  Observable<Map> idsByHandle;
  Observable<Map> idsByName;
  Notified<std::set<std::string>> busy;  // contact ids and group handles whose write is in flight
  Observable<std::optional<std::string>> profileToOpen;

  // Set once by the root model; each holds its owner weakly.
  std::function<void()> onRankingChanged = [] {};
  std::function<void(const std::vector<std::string>&)> onLoaded = [](const std::vector<std::string>&) {};

  // Waits for the first load when never loaded; otherwise kicks a reload and returns.
  Task<void> refreshIfNeeded();
  // Kicks a reload unless the store was never loaded.
  void resync();
  // Single flight; its work is one load pass.
  Reloader& reloader();
  // The phone's saved contacts that the book does not hold, by name. Failures change nothing.
  Task<void> loadSaved();

  // The first entry with that id in contacts, else in saved.
  std::optional<Entry> contact(std::string_view id) const;
  std::optional<Group> group(std::string_view handle) const;

  // lastSeen descending, equal ones by displayName; stable.
  std::vector<Entry> byRecency(std::vector<Entry> entries) const;
  static std::vector<Entry> byRecency(std::vector<Entry> entries, const Compare& compare);
  // Handle and normalised name to avatar path, over read entries with an avatar; a phone of 8
  // or more numerals gives a key too (a later entry overwrites).
  static Index photoIndex(const std::vector<Entry>& entries);
  // Handle and normalised name to id, over all entries; a phone key never overwrites a key
  // already set.
  static Index idIndex(const std::vector<Entry>& entries);

  // The one notes controller and knowledge model of a person handle (exactly as given), made on
  // first use and kept for the store's life. A controller's successful change reaches
  // onRankingChanged while the store lives.
  std::shared_ptr<NotesController> notes(const std::string& handle);
  std::shared_ptr<KnowledgeModel> knowledge(const std::string& handle);

  // Faces: synchronous reads of the indexes; a reader follows them through followFaces.
  void followFaces(const Reads& reads);
  LoopFace face(const api::CommitmentRow& row) const;
  std::optional<LoopFace> face(const std::optional<std::string>& senderHandle,
                               const std::optional<std::string>& senderName) const;
  std::optional<std::string> photo(const std::optional<std::string>& handle,
                                   const std::optional<std::string>& name) const;
  std::optional<std::string> contactID(const std::optional<std::string>& handle) const;

  // The people list's six sections for a search text.
  Sections sections(std::string_view search) const;
  // The search rule; the query is already trimmed and lower-cased.
  static bool matches(const Entry& entry, std::string_view query);

  // Writes: nothing on success, else the error (also recorded in the feedback log).
  Task<Error> setPriority(design::PersonPriority priority, std::string id);
  Task<Error> reviewEmail(std::string id, bool use);
  Task<Error> forgetRelation(std::string label, std::string id);
  Task<Error> saveDetails(std::string id, std::string name, std::optional<std::string> email);
  Task<Error> readAgain(std::string id);
  Task<Error> stopReading(std::string id);
  Task<Error> setGroupRead(bool read, std::string handle);

 private:
  Task<void> fetch();
  void mergeContacts(std::vector<Entry> received, std::int64_t mark);
  void mergeGroups(std::vector<Group> received, std::int64_t mark);
  bool isProtected(const std::string& key, std::int64_t mark) const;
  void beginWrite(const std::string& key);
  void endWrite(const std::string& key);
  void kick();
  void replace(const Entry& entry);
  // Applies fn to the first contact with that id, as one change; false when none has it.
  template <class F>
  bool updateContact(std::string_view id, F&& fn);
  template <class F>
  bool updateGroup(std::string_view handle, F&& fn);
  const Entry* firstContact(std::string_view id) const;
  Error fail(std::string_view area, std::exception_ptr error);
  Task<Error> setReading(std::string id, bool read);
  // Marks `key` read or not with `markNotRead`, then tells the service about `choice`; the mark
  // goes back on failure, and a mark already gone when reading again counts as done.
  Task<Error> writeReading(std::string key, api::Choice choice, bool read,
                           std::function<void(bool notRead)> markNotRead);

  client::APIClient& client_;
  Executor& executor_;
  VornClock& clock_;
  FeedbackLog& feedback_;
  Compare compare_;
  std::int64_t writes_ = 0;
  std::map<std::string, std::int64_t> settled_;
  std::map<std::string, std::shared_ptr<NotesController>> notesByHandle_;
  std::map<std::string, std::shared_ptr<KnowledgeModel>> knowledgeByHandle_;
  OwnerGuard guard_;
  std::optional<Reloader> reloader_;
};

}  // namespace vorn::state
