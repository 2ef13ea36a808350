/*
 * Keeps the WhatsApp numbers and Google accounts in step with the service, along with the number
 * filter and one linking model per additional number. A fetch asks for both lists at once and
 * accepts either alone; adding, cancelling and unlinking end in another run of the same reloader,
 * while a rename swaps in the single entry the service returns. The public operations wrap a
 * private pass in the owner guard, which the destructor resets. The filter is stored in the user
 * defaults and reported through onFilterChanged, and a fetch drops it once its number is gone.
 */
#include "state/accounts_store.h"

#include <algorithm>
#include <exception>

#include "api/record.h"
#include "api/wire/path_segment.h"
#include "client/vorn_client_error.h"
#include "state/account_names.h"
#include "text/text.h"

namespace vorn::state {

using client::VornClientError;

namespace {

// Outcome of one request of a fetch: the reply or the error.
template <class T>
struct Outcome {
  // capture fills exactly one of the two, so a missing value means that error holds the exception.
  std::optional<T> value;
  std::exception_ptr error;
};

// Turns a throw into a result, so one failed request does not end the fetch before the other has
// been awaited. The task is taken by value and therefore lives in this coroutine's frame.
template <class T>
Task<Outcome<T>> capture(Task<T> task) {
  Outcome<T> outcome;
  try {
    outcome.value = co_await std::move(task);
  } catch (...) {
    outcome.error = std::current_exception();
  }
  co_return outcome;
}

}  // namespace

AccountsStore::AccountsStore(client::APIClient& client, VornClock& clock, Executor& mainExecutor,
                             platform::UserDefaults& defaults, FeedbackLog& feedback)
    : client_(client), clock_(clock), executor_(mainExecutor), defaults_(defaults), feedback_(feedback) {
  // The stored id is not checked here because no numbers are loaded yet; the first fetch that gets
  // the number list does that.
  filter = defaults_.string(filterKey);
}

AccountsStore::~AccountsStore() {
  for (auto& [id, model] : flows_) model->stopPolling();
  guard_.reset();
}

Reloader& AccountsStore::reloader() {
  // Built on first use and not replaced afterwards, so the returned reference stays valid as long
  // as the store.
  if (!reloader_) reloader_.emplace(executor_, clock_, guard_.bindTask([this] { return fetch(); }));
  return *reloader_;
}

void AccountsStore::resync() {
  // While nothing has been loaded yet, an event causes no request; the first load has to come from
  // a direct run of the reloader.
  if (phase->kind != LoadPhase::Kind::idle) reloader().kick();
}

void AccountsStore::handle(const client::VornEvent& event) {
  auto topic = event.topic.value();
  if (topic == client::VornTopic::Case::whatsapp || topic == client::VornTopic::Case::connection) resync();
}

std::string AccountsStore::firstNumberID() const {
  for (const auto& entry : numbers.get()) {
    if (entry.isDefault) return entry.id;
  }
  // Also the answer before the first load, when the list is still empty.
  return std::string(localWhatsAppID);
}

std::optional<api::WhatsAppAccount> AccountsStore::number(const std::optional<std::string>& id) const {
  if (!id) return std::nullopt;
  for (const auto& entry : numbers.get()) {
    if (entry.id == *id) return entry;
  }
  return std::nullopt;
}

void AccountsStore::tellFilter() {
  // With fewer than two numbers the listener is told "no filter", yet the filter itself is kept.
  // With one number and filter "a" it hears nullopt; once a fetch brings a second number it hears
  // "a".
  if (onFilterChanged) onFilterChanged(numbers->size() >= 2 ? filter.get() : std::nullopt);
}

void AccountsStore::pick(std::optional<std::string> id) {
  filter = id;
  if (id) {
    defaults_.set(filterKey, *id);
  } else {
    // Clearing removes the key, so the next start reads no filter.
    defaults_.remove(filterKey);
  }
  tellFilter();
}

std::string AccountsStore::accountPath(const std::string& id) const {
  auto segment = api::encodePathSegment(id);
  // An id that cannot name one segment is never sent raw.
  if (!segment) throw VornClientError::invalidResponse();
  return "/whatsapp/accounts/" + *segment;
}

Task<void> AccountsStore::fetch() {
  // Only the first load shows as loading. Later ones leave the phase alone until they finish, so a
  // loaded page stays up during a reload.
  if (phase->kind == LoadPhase::Kind::idle) phase = LoadPhase::loading();
  // Both requests are spawned before the first await, so they overlap and the wait is that of the
  // slower one.
  auto numbersTask = spawn(executor_, capture(client_.get<api::WhatsAppAccountsResponse>("/whatsapp/accounts")));
  auto googleTask = spawn(executor_, capture(client_.get<api::CalendarAccountsResponse>("/calendar/accounts")));
  auto numberList = co_await numbersTask;
  auto googleList = co_await googleTask;
  if (numberList.value) {
    auto sorted = std::move(numberList.value->accounts);
    // Moves the default number to the front and keeps the service's order for the rest: b, c
    // (default), a becomes c, b, a.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const api::WhatsAppAccount& a, const api::WhatsAppAccount& b) {
                       return a.isDefault && !b.isDefault;
                     });
    numbers = std::move(sorted);
    maxNumbers = numberList.value->max;
    // Runs after the assignment because number() searches the new list. A failed number request
    // skips it, so an outage does not erase the filter.
    if (filter.get() && !number(filter.get())) pick(std::nullopt);
  }
  if (googleList.value) {
    google = std::move(googleList.value->accounts);
    defaultTarget = std::move(googleList.value->defaultTarget);
    canAddGoogle = googleList.value->multi;
  }
  // One list is enough to count as loaded; the other then keeps its previous values. When both
  // fail, the error of the number request is the one recorded.
  if (!numberList.value && !googleList.value) {
    auto error = VornClientError::from(numberList.error);
    feedback_.record("accounts", error);
    phase = LoadPhase::failed(std::move(error));
  } else {
    phase = LoadPhase::loaded();
  }
  tellFilter();
}

WhatsAppLinkModel& AccountsStore::flow(const std::string& id, WhatsAppLinkModel& first) {
  // The first number uses the caller's model. Other ids get one on demand, which stays at the same
  // address until dropFlow removes it.
  if (id == firstNumberID() || id == localWhatsAppID) return first;
  auto found = flows_.find(id);
  if (found != flows_.end()) return *found->second;
  auto made = std::make_unique<WhatsAppLinkModel>(client_, clock_, executor_, id, 2.0, 30.0);
  return *flows_.emplace(id, std::move(made)).first->second;
}

void AccountsStore::dropFlow(const std::string& id) {
  auto found = flows_.find(id);
  if (found == flows_.end()) return;
  found->second->stopPolling();
  flows_.erase(found);
}

Task<void> AccountsStore::connectionsChanged() { return guard_.guarded(connectionsPass()); }

Task<void> AccountsStore::connectionsPass() {
  // The ids are copied because flows_ can change during an await, which could invalidate an
  // iterator into it.
  std::vector<std::string> ids;
  for (const auto& [id, model] : flows_) ids.push_back(id);
  for (const auto& id : ids) {
    // A model dropped while an earlier one was asked is skipped.
    auto found = flows_.find(id);
    if (found != flows_.end()) co_await found->second->connectionsChanged();
  }
}

Task<std::string> AccountsStore::addNumber() { return guard_.guarded(addPass()); }

Task<std::string> AccountsStore::addPass() {
  auto created = co_await client_.post<api::WhatsAppAccountCreated>("/whatsapp/accounts");
  co_await reloader().run();
  co_return created.id;
}

Task<void> AccountsStore::cancelAdding(std::string id) { return guard_.guarded(cancelPass(std::move(id))); }

Task<void> AccountsStore::cancelPass(std::string id) {
  dropFlow(id);
  try {
    // The path is built inside the try, so an id that accountPath refuses is swallowed as well and
    // the reload still runs.
    co_await client_.send(client::APIRequest::del(accountPath(id)));
  } catch (...) {
    // Abandoning never fails; the reload below shows what the service kept.
  }
  co_await reloader().run();
}

Task<void> AccountsStore::rename(std::string id, std::string label) {
  return guard_.guarded(renamePass(std::move(id), std::move(label)));
}

Task<void> AccountsStore::renamePass(std::string id, std::string label) {
  api::AccountLabelBody body;
  // Trimmed before cutting, so leading blanks do not use up the limit, which counts graphemes
  // rather than bytes.
  body.label = text::graphemePrefix(text::trimWhitespace(label), labelLimit);
  auto path = accountPath(id);
  auto updated = co_await client_.decode<api::WhatsAppAccount>(
      client::APIRequest::putBody(std::move(path), api::encode(body)));
  // Read after the reply, since a reload may have replaced the list meanwhile. If the entry is
  // gone by then, nothing is changed.
  auto list = numbers.get();
  for (auto& entry : list) {
    if (entry.id == id) {
      entry = std::move(updated);
      numbers = std::move(list);
      co_return;
    }
  }
}

Task<void> AccountsStore::unlink(std::string id) { return guard_.guarded(unlinkPass(std::move(id))); }

Task<void> AccountsStore::unlinkPass(std::string id) {
  // The service goes first: if it refuses, the exception leaves the model, the filter and the list
  // untouched.
  co_await client_.send(client::APIRequest::del(accountPath(id)));
  dropFlow(id);
  if (filter.get() == id) pick(std::nullopt);
  auto list = numbers.get();
  // Removed locally too, so the number disappears even when the reload below fails.
  std::erase_if(list, [&](const api::WhatsAppAccount& entry) { return entry.id == id; });
  numbers = std::move(list);
  co_await reloader().run();
}

}  // namespace vorn::state
