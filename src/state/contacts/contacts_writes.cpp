// The store's seven writes: tier, e-mail verdict, details, relation, and reading a person or a
// group. Each changes the local copy first, keeps its key busy while the request runs, and on
// failure (cancellation included) puts back what it changed.

#include "api/wire/knowledge.h"
#include "api/wire/path_segment.h"
#include "text/text.h"
#include "client/vorn_json.h"
#include "state/contacts/contacts_store.h"

namespace vorn::state {

using client::VornClientError;

namespace {

// Built here without a request when the store has no matching row, or the row lacks the handle or
// address the write needs. Callers get the same error shape as a 404 from the service.
VornClientError notFound() { return VornClientError::http(404); }

bool isNotFound(const VornClientError& error) { return error.is(VornClientError::Kind::http) && error.status() == 404; }

// Applies fn to the first element `matches` picks, publishing the list as one change; false when none.
template <class T, class Match, class F>
bool changeFirst(Observable<std::vector<T>>& list, Match&& matches, F&& fn) {
  // fn edits a copy, and the list is assigned only after a match, so a miss publishes nothing.
  // When two elements match, only the first changes.
  auto next = list.get();
  for (auto& element : next) {
    if (matches(element)) {
      fn(element);
      list = std::move(next);
      return true;
    }
  }
  return false;
}

}  // namespace

// The pointer leads into the vector that contacts holds, and a successful updateContact replaces
// that vector. Treat it as good only up to the next update: callers copy the handle, tier,
// relations or name out of it first.
const ContactsStore::Entry* ContactsStore::firstContact(std::string_view id) const {
  for (const auto& entry : contacts.get()) {
    if (entry.id == id) return &entry;
  }
  return nullptr;
}

template <class F>
bool ContactsStore::updateContact(std::string_view id, F&& fn) {
  return changeFirst(contacts, [&](const Entry& entry) { return entry.id == id; }, std::forward<F>(fn));
}

template <class F>
bool ContactsStore::updateGroup(std::string_view handle, F&& fn) {
  return changeFirst(groups, [&](const Group& group) { return group.handle == handle; }, std::forward<F>(fn));
}

void ContactsStore::beginWrite(const std::string& key) {
  busy.change([&](std::set<std::string>& keys) { keys.insert(key); });
}

// The counter grows by one for each finished write, failed ones included, and the new value is
// stamped on the key. If writes_ is 4, the next key to finish gets 5, so the stamps show the order
// in which writes ended.
void ContactsStore::endWrite(const std::string& key) {
  busy.change([&](std::set<std::string>& keys) { keys.erase(key); });
  ++writes_;
  settled_[key] = writes_;
}

// The row is found by the id inside the answer, not by the id the caller asked for. If no row has
// that id, nothing is added.
void ContactsStore::replace(const Entry& entry) {
  updateContact(entry.id, [&](Entry& current) { current = entry; });
}

// Turns whatever was thrown into a client error, records it under the area, and hands it back for
// the caller to return. Callers roll back first and call endWrite afterwards.
ContactsStore::Error ContactsStore::fail(std::string_view area, std::exception_ptr thrown) {
  auto error = VornClientError::from(std::move(thrown));
  feedback_.record(area, error);
  return error;
}

Task<ContactsStore::Error> ContactsStore::setPriority(design::PersonPriority priority, std::string id) {
  const Entry* entry = firstContact(id);
  // Rows are looked up by id, but the request path is built from the handle, so a person without
  // one can't be changed here.
  if (!entry || !entry->handle) co_return notFound();
  const api::PersonTier wanted(design::rawValue(priority));
  // Picking the tier already set counts as success, with no request, no busy key and no ranking
  // change.
  if (entry->tier == wanted) co_return std::nullopt;
  auto handle = api::encodePathSegment(*entry->handle);
  if (!handle) co_return VornClientError::invalidResponse();
  // Copied before updateContact, because entry may point into a replaced list after it.
  const api::PersonTier old = entry->tier;
  updateContact(id, [&](Entry& e) { e.tier = wanted; });
  beginWrite(id);
  std::optional<api::PersonTier> answered;
  std::exception_ptr thrown;
  try {
    api::TierEdit body;
    body.tier = api::TierEdit::Tier(design::rawValue(priority));
    auto reply = co_await client_.decode<api::PersonNotesResponse>(client::putJSON("/people/" + *handle + "/tier", body));
    answered = reply.tier;
  } catch (...) {
    thrown = std::current_exception();
  }
  if (answered) {
    // The service has the last word: if it answers with a tier other than the one asked for, that
    // one is shown. The key is still busy when onRankingChanged runs.
    updateContact(id, [&](Entry& e) { e.tier = *answered; });
    onRankingChanged();
    endWrite(id);
    co_return std::nullopt;
  }
  // Only the tier goes back, so other fields that changed during the request keep their new
  // values.
  updateContact(id, [&](Entry& e) { e.tier = old; });
  auto error = fail("priority", thrown);
  endWrite(id);
  co_return error;
}

// The row keeps its values until the service answers, and the answer then replaces it whole. A
// failure therefore has no local edit to undo, only the busy key to release.
Task<ContactsStore::Error> ContactsStore::reviewEmail(std::string id, bool use) {
  auto entry = contact(id);
  if (!entry || !entry->candidateEmail) co_return notFound();
  auto segment = api::encodePathSegment(id);
  if (!segment) co_return VornClientError::invalidResponse();
  beginWrite(id);
  std::optional<Entry> answered;
  std::exception_ptr thrown;
  try {
    api::EmailReview body;
    body.email = *entry->candidateEmail;
    // Both verdicts send the candidate address along, so the service is told which address was
    // judged.
    body.verdict = use ? api::EmailReview::Verdict::Case::use : api::EmailReview::Verdict::Case::notTheirs;
    answered = co_await client_.decode<Entry>(client::postJSON("/contacts/" + *segment + "/email", body));
  } catch (...) {
    thrown = std::current_exception();
  }
  if (answered) {
    replace(*answered);
    endWrite(id);
    co_return std::nullopt;
  }
  auto error = fail("email-review", thrown);
  endWrite(id);
  co_return error;
}

Task<ContactsStore::Error> ContactsStore::forgetRelation(std::string label, std::string id) {
  const Entry* entry = firstContact(id);
  if (!entry || !entry->handle) co_return notFound();
  auto handle = api::encodePathSegment(*entry->handle);
  auto segment = api::encodePathSegment(label);
  if (!handle || !segment) co_return VornClientError::invalidResponse();
  // The whole optional list is kept, so a rollback brings back the order too, and a person with no
  // list gets none.
  const auto old = entry->relations;
  updateContact(id, [&](Entry& e) {
    // Drops each relation with this label, not just the first. A missing list stays missing.
    if (e.relations) std::erase_if(*e.relations, [&](const api::ContactRelation& r) { return r.label == label; });
  });
  beginWrite(id);
  std::exception_ptr thrown;
  try {
    (void)co_await client_.send(client::APIRequest::del("/people/" + *handle + "/relations/" + *segment));
  } catch (...) {
    thrown = std::current_exception();
  }
  if (!thrown) {
    endWrite(id);
    co_return std::nullopt;
  }
  auto error = VornClientError::from(thrown);
  // A 404 leaves the local removal in place and counts as success. The error is converted by hand
  // because fail would already have recorded it before this check.
  if (isNotFound(error)) {  // already gone
    endWrite(id);
    co_return std::nullopt;
  }
  updateContact(id, [&](Entry& e) { e.relations = old; });
  feedback_.record("relation", error);
  endWrite(id);
  co_return error;
}

Task<ContactsStore::Error> ContactsStore::saveDetails(std::string id, std::string name, std::optional<std::string> email) {
  const Entry* entry = firstContact(id);
  if (!entry) co_return notFound();
  const std::string trimmedName(text::trimWhitespace(name));
  // A name of spaces only trims to empty and stops here, before any local change or request.
  if (trimmedName.empty()) co_return VornClientError::http(422, "Enter a name.");
  std::optional<std::string> address;
  // No address and an address of white space end the same way, with address unset, which also
  // clears the one shown locally.
  if (email) {
    std::string trimmed(text::trimWhitespace(*email));
    if (!trimmed.empty()) address = std::move(trimmed);
  }
  auto segment = api::encodePathSegment(id);
  if (!segment) co_return VornClientError::invalidResponse();
  // Only the name and address go back on failure: other writes may have landed meanwhile.
  const std::string oldName = entry->displayName;
  const std::optional<std::string> oldEmail = entry->email;
  updateContact(id, [&](Entry& e) { e.displayName = trimmedName; });
  updateContact(id, [&](Entry& e) { e.email = address; });
  beginWrite(id);
  std::optional<Entry> answered;
  std::exception_ptr thrown;
  try {
    api::ContactEdit body;
    body.displayName = trimmedName;
    body.email = address;
    answered = co_await client_.decode<Entry>(client::putJSON("/contacts/" + *segment, body));
  } catch (...) {
    thrown = std::current_exception();
  }
  if (answered) {
    // The answer replaces the whole row, so values the service adjusted win over the ones typed.
    replace(*answered);
    endWrite(id);
    co_return std::nullopt;
  }
  updateContact(id, [&](Entry& e) {
    e.displayName = oldName;
    e.email = oldEmail;
  });
  auto error = fail("contact-edit", thrown);
  endWrite(id);
  co_return error;
}

Task<ContactsStore::Error> ContactsStore::readAgain(std::string id) { return setReading(std::move(id), true); }

Task<ContactsStore::Error> ContactsStore::stopReading(std::string id) { return setReading(std::move(id), false); }

// The busy key is the contact's id, while the choice sent to the service carries the handle.
Task<ContactsStore::Error> ContactsStore::setReading(std::string id, bool read) {
  auto entry = contact(id);
  if (!entry || !entry->handle) co_return notFound();
  api::Choice choice;
  choice.handle = *entry->handle;
  choice.kind = api::Choice::Kind::Case::person;
  choice.label = entry->displayName;
  // id is captured by value because mark runs again if the request fails, after the wait. It also
  // holds this, so the store must outlive the task.
  std::function<void(bool)> mark = [this, id](bool notRead) {
    updateContact(id, [&](Entry& e) { e.notRead = api::DefaultFalse(notRead); });
  };
  auto write = writeReading(id, std::move(choice), read, std::move(mark));
  co_return co_await std::move(write);
}

// For a group the handle serves as lookup key, busy key and choice handle alike.
Task<ContactsStore::Error> ContactsStore::setGroupRead(bool read, std::string handle) {
  auto found = group(handle);
  if (!found) co_return notFound();
  api::Choice choice;
  choice.handle = handle;
  choice.kind = api::Choice::Kind::Case::group;
  choice.label = found->name;
  std::function<void(bool)> mark = [this, handle](bool notRead) {
    updateGroup(handle, [&](Group& g) { g.notRead = notRead; });
  };
  auto write = writeReading(handle, std::move(choice), read, std::move(mark));
  co_return co_await std::move(write);
}

// The service keeps a mark for what must not be read, so the sense is reversed: read true deletes
// the mark, read false posts the choice. With read true, markNotRead gets false at the start and
// true if the request fails.
Task<ContactsStore::Error> ContactsStore::writeReading(std::string key, api::Choice choice, bool read,
                                                       std::function<void(bool notRead)> markNotRead) {
  std::optional<std::string> segment;
  if (read) {
    // Only the delete puts the handle in its path; the post carries it in the body. A handle that
    // can't be encoded returns before anything is marked or busy.
    segment = api::encodePathSegment(choice.handle);
    if (!segment) co_return VornClientError::invalidResponse();
  }
  markNotRead(!read);
  beginWrite(key);
  std::exception_ptr thrown;
  try {
    if (read) {
      (void)co_await client_.send(client::APIRequest::del("/dont-read/" + *segment));
    } else {
      (void)co_await client_.send(client::postJSON("/dont-read", choice));
    }
  } catch (...) {
    thrown = std::current_exception();
  }
  if (!thrown) {
    // The callback and kick both run before endWrite, while the key is still busy.
    onRankingChanged();
    kick();
    endWrite(key);
    co_return std::nullopt;
  }
  auto error = VornClientError::from(thrown);
  // Only a delete may treat 404 as done. A post that gets 404 falls through to the rollback and is
  // recorded.
  if (read && isNotFound(error)) {  // the mark was already gone
    kick();
    endWrite(key);
    co_return std::nullopt;
  }
  markNotRead(read);
  feedback_.record("dont-read", error);
  endWrite(key);
  co_return error;
}

}  // namespace vorn::state
