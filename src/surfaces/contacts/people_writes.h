#pragma once
// The people surfaces' writes: each awaits one store operation and reports the outcome as a
// toast of the app's queue (a failure for 7 s, a change in how Vorn treats someone for 2.6 s).
// The store and the queue live as long as the app, so a write started from a page still shows
// its toast after the page closed. Main executor.
//
//   PeopleWrites writes{store, toasts};
//   spawn(executor, PeopleWrites::flipPerson(writes, id, "Ana", false));
//
// The tasks take the writes by value, so they never reach back into the view model that
// started them.

#include <optional>
#include <string>

#include "design/feedback.h"
#include "runtime/task.h"
#include "state/contacts/contacts_store.h"
#include "state/root/toast_queue.h"
#include "surfaces/contacts/profile_rules.h"

namespace vorn::surfaces::contacts {

struct PeopleWrites {
  state::ContactsStore& store;
  state::ToastQueue& toasts;

  // name: the short name the toast gives the person.
  static Task<void> setPriority(PeopleWrites self, design::PersonPriority priority, std::string id, std::string name);
  static Task<void> review(PeopleWrites self, std::string id, bool use, std::string candidate, std::string name);
  static Task<void> forgetRelation(PeopleWrites self, std::string label, std::string id, std::string name);
  static Task<void> saveDetails(PeopleWrites self, std::string id, DetailsSend send, std::string name);
  // stopped: the state the band had when drawn.
  static Task<void> flipPerson(PeopleWrites self, std::string id, std::string name, bool stopped);
  static Task<void> flipGroup(PeopleWrites self, std::string handle, bool notRead);
  // "Try again": the store's reload.
  static Task<void> reload(PeopleWrites self);

  void failed(std::string title, const client::VornClientError& error) const;
  void done(std::string title) const;
};

}  // namespace vorn::surfaces::contacts
