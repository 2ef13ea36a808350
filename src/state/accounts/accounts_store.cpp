/*
 * Keeps the linked numbers and Google accounts in observable fields and sends changes to the
 * service. A fetch, run through the reloader, fills both lists and decides the load phase; adding,
 * cancelling, unlinking and removing an account end with such a reload. The public operations pass
 * their coroutine through guard_, which the destructor resets. Numbers other than the default get
 * a link model of their own in flows_, mirrored by flowIDs, and the two must change together. The
 * chosen filter is saved in the user defaults, but listeners hear of it only while at least two
 * numbers are linked.
 */
#include "state/accounts/accounts_store.h"

#include <algorithm>
#include <exception>

#include "api/record.h"
#include "api/wire/path_segment.h"
#include "client/vorn_client_error.h"
#include "state/accounts/account_names.h"
#include "text/text.h"

namespace vorn::state {

using client::VornClientError;

namespace {

// Outcome of one request of a fetch: the reply or the error.
template <class T>
struct Outcome {
  // After capture exactly one of the two is set, so testing value is enough to tell success from
  // failure.
  std::optional<T> value;
  std::exception_ptr error;
};

// Catches whatever the task throws, so awaiting the outcome does not throw the request's error and
// one failed request cannot cut a fetch short.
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

// The saved filter is restored before any number is known and without telling onFilterChanged. The
// first fetch that gets the number list checks it and drops it if its number is gone.
AccountsStore::AccountsStore(client::APIClient& client, VornClock& clock, Executor& mainExecutor,
                             platform::UserDefaults& defaults, FeedbackLog& feedback)
    : client_(client), clock_(clock), executor_(mainExecutor), defaults_(defaults), feedback_(feedback) {
  filter = defaults_.string(filterKey);
}

// Models are shared pointers and could outlive the map, so their polling is stopped explicitly.
// guard_ is declared before reloader_ and flows_, so plain member destruction would reach it after
// both; resetting it here happens while they still exist.
AccountsStore::~AccountsStore() {
  for (auto& [id, model] : flows_) model->stopPolling();
  guard_.reset();
}

// Built on first use. The fetch is bound through guard_ because it captures this.
Reloader& AccountsStore::reloader() {
  if (!reloader_) reloader_.emplace(executor_, clock_, guard_.bindTask([this] { return fetch(); }));
  return *reloader_;
}

void AccountsStore::resync() {
  // fetch is what moves the phase away from idle, so idle means that no load has begun.
  if (phase->kind != LoadPhase::Kind::idle) reloader().kick();
}

void AccountsStore::handle(const client::VornEvent& event) {
  auto topic = event.topic.value();
  if (topic == client::VornTopic::Case::whatsapp || topic == client::VornTopic::Case::connection) resync();
}

// Goes by the isDefault mark, not by position: when no entry is marked, the front entry is not
// taken for the default.
std::string AccountsStore::firstNumberID() const {
  for (const auto& entry : numbers.get()) {
    if (entry.isDefault) return entry.id;
  }
  return std::string(localWhatsAppID);
}

std::optional<api::WhatsAppAccount> AccountsStore::number(const std::optional<std::string>& id) const {
  if (!id) return std::nullopt;
  for (const auto& entry : numbers.get()) {
    if (entry.id == *id) return entry;
  }
  return std::nullopt;
}

// The stored filter is left alone. With filter "a" and "a" the only number, listeners hear none;
// once a second number has been fetched they hear "a" again.
void AccountsStore::tellFilter() {
  if (onFilterChanged) onFilterChanged(numbers->size() >= 2 ? filter.get() : std::nullopt);
}

// Does not check that the id is in numbers; the next successful fetch of the list does. Listeners
// are told last, when the field and the saved value already agree.
void AccountsStore::pick(std::optional<std::string> id) {
  filter = id;
  if (id) {
    defaults_.set(filterKey, *id);
  } else {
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

// The two requests overlap and are applied independently: a list whose request failed keeps its
// previous content. The phase turns to failed only if both fail, with the error of the numbers
// request. Reloads after the first leave the phase as it was until they finish.
Task<void> AccountsStore::fetch() {
  if (phase->kind == LoadPhase::Kind::idle) phase = LoadPhase::loading();
  auto numbersTask = spawn(executor_, capture(client_.get<api::WhatsAppAccountsResponse>("/whatsapp/accounts")));
  auto googleTask = spawn(executor_, capture(client_.get<api::CalendarAccountsResponse>("/calendar/accounts")));
  auto numberList = co_await numbersTask;
  auto googleList = co_await googleTask;
  if (numberList.value) {
    auto sorted = std::move(numberList.value->accounts);
    // A stable sort brings the default to the front and keeps the service's order for the rest: b,
    // c (default), a becomes c, b, a. Tints are positions in this list, so an unstable order could
    // swap colours between reloads.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const api::WhatsAppAccount& a, const api::WhatsAppAccount& b) {
                       return a.isDefault && !b.isDefault;
                     });
    numbers = std::move(sorted);
    maxNumbers = numberList.value->max;
    // Must follow the write to numbers, which number() reads. It sits inside this branch so that a
    // failed request does not throw away the user's choice.
    if (filter.get() && !number(filter.get())) pick(std::nullopt);
  }
  if (googleList.value) {
    google = std::move(googleList.value->accounts);
    defaultTarget = std::move(googleList.value->defaultTarget);
    canAddGoogle = googleList.value->multi;
  }
  if (!numberList.value && !googleList.value) {
    auto error = VornClientError::from(numberList.error);
    feedback_.record("accounts", error);
    phase = LoadPhase::failed(std::move(error));
  } else {
    phase = LoadPhase::loaded();
  }
  // Needed even when the filter is unchanged, because the number count may have crossed two and
  // changed what listeners should hear.
  tellFilter();
}

// The default number is served by the caller's model and gets no entry in flows_. The returned
// reference to a kept model must not be used after dropFlow, which releases the map's share of it.
WhatsAppLinkModel& AccountsStore::flow(const std::string& id, WhatsAppLinkModel& first) {
  if (id == firstNumberID() || id == localWhatsAppID) return first;
  auto found = flows_.find(id);
  if (found != flows_.end()) return *found->second;
  auto made = std::make_shared<WhatsAppLinkModel>(client_, clock_, executor_, id, 2.0, 30.0);
  auto& kept = *flows_.emplace(id, std::move(made)).first->second;
  // Announced after the model is in flows_, so an observer that reacts by calling holdsFlow finds
  // it.
  flowIDs.modify([&](std::set<std::string>& ids) { ids.insert(id); });
  return kept;
}

// Does nothing for an id without a model, so callers need not check first. Polling is stopped
// before the erase because another owner of the shared pointer could keep the model alive.
void AccountsStore::dropFlow(const std::string& id) {
  auto found = flows_.find(id);
  if (found == flows_.end()) return;
  found->second->stopPolling();
  flows_.erase(found);
  flowIDs.modify([&](std::set<std::string>& ids) { ids.erase(id); });
}

Task<void> AccountsStore::connectionsChanged() { return guard_.guarded(connectionsPass()); }

Task<void> AccountsStore::connectionsPass() {
  std::vector<std::string> ids;
  // The ids are copied because flows_ may change while a model is awaited, which could invalidate
  // an iterator over it. Models made during the pass are not asked.
  for (const auto& [id, model] : flows_) ids.push_back(id);
  for (const auto& id : ids) {
    // A model dropped while an earlier one was asked is skipped.
    auto found = flows_.find(id);
    if (found != flows_.end()) co_await found->second->connectionsChanged();
  }
}

Task<std::string> AccountsStore::addNumber() { return guard_.guarded(addPass()); }

// The new number comes into the list through the awaited reload, not by a local insert. The id is
// returned even if that reload could not fetch the list.
Task<std::string> AccountsStore::addPass() {
  auto created = co_await client_.post<api::WhatsAppAccountCreated>("/whatsapp/accounts");
  co_await reloader().run();
  co_return created.id;
}

Task<void> AccountsStore::cancelAdding(std::string id) { return guard_.guarded(cancelPass(std::move(id))); }

Task<void> AccountsStore::cancelPass(std::string id) {
  // Dropped before the service is asked, unlike in unlinkPass, so polling ends whatever the answer
  // is.
  dropFlow(id);
  try {
    // accountPath is called inside the try, so an id that cannot form a path is swallowed like a
    // failed request and the reload still runs.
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
  // Trimming comes first so that leading spaces do not use up the limit: 3 spaces and 42 letters
  // become 42, then 40.
  body.label = text::graphemePrefix(text::trimWhitespace(label), labelLimit);
  auto path = accountPath(id);
  auto updated = co_await client_.decode<api::WhatsAppAccount>(
      client::APIRequest::putBody(std::move(path), api::encode(body)));
  // Copied after the await, so changes made to the list during the request are kept. If the number
  // has gone meanwhile, nothing is written and observers are not woken.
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

// The request goes first: if it throws, the model, filter and list stay untouched. The entry is
// then removed locally, so it disappears even if the closing reload fails.
Task<void> AccountsStore::unlinkPass(std::string id) {
  co_await client_.send(client::APIRequest::del(accountPath(id)));
  dropFlow(id);
  if (filter.get() == id) pick(std::nullopt);
  auto list = numbers.get();
  std::erase_if(list, [&](const api::WhatsAppAccount& entry) { return entry.id == id; });
  numbers = std::move(list);
  co_await reloader().run();
}

// ---- Google accounts and calendars

namespace {

// Words that are equal are shown once: "Team" in "Home" gives "Team · Home", while "Home" in
// "Home" gives "Home".
std::string placeWords(const std::optional<std::string>& calendarName, const std::string& accountWords) {
  if (!calendarName || *calendarName == accountWords) return accountWords;
  return *calendarName + " \u00b7 " + accountWords;
}

std::optional<std::string> calendarNameIn(const api::CalendarAccount& account, const std::string& calendarId) {
  for (const auto& calendar : account.calendars) {
    if (calendar.id == calendarId) return calendar.name;
  }
  return std::nullopt;
}

// Applies accountPath's rule to one segment, so that callers can put several ids in a path. It
// throws before any request is sent.
std::string segmentOrThrow(const std::string& id) {
  auto segment = api::encodePathSegment(id);
  if (!segment) throw VornClientError::invalidResponse();
  return *segment;
}

}  // namespace

std::optional<api::CalendarAccount> AccountsStore::googleAccount(const std::optional<std::string>& id) const {
  if (!id) return std::nullopt;
  for (const auto& account : google.get()) {
    if (account.id == *id) return account;
  }
  return std::nullopt;
}

// A known defaultTarget overrides the calendars' own flags: if it names another account, the
// answer is false even when a calendar here is marked. The flags count only while there is no
// target.
bool AccountsStore::holdsDefault(const api::CalendarAccount& account) const {
  if (defaultTarget.get()) return defaultTarget.get()->accountId == account.id;
  return std::any_of(account.calendars.begin(), account.calendars.end(),
                     [](const api::CalendarItem& calendar) { return static_cast<bool>(calendar.isDefault); });
}

template <class Change>
void AccountsStore::changeCalendar(const std::string& accountId, const std::string& calendarId, Change change) {
  // Works on a copy and moves it back without suspending in between, so overlapping operations
  // cannot overwrite each other's changes. Only the first account with the id is searched, and
  // change runs at most once.
  auto list = google.get();
  for (auto& account : list) {
    if (account.id != accountId) continue;
    for (auto& calendar : account.calendars) {
      if (calendar.id != calendarId) continue;
      change(calendar);
      google = std::move(list);
      return;
    }
    return;
  }
}

Task<void> AccountsStore::setRead(bool read, std::string calendarId, std::string accountId) {
  return guard_.guarded(setReadPass(read, std::move(calendarId), std::move(accountId)));
}

Task<void> AccountsStore::setReadPass(bool read, std::string calendarId, std::string accountId) {
  // Stays empty if the calendar is not in the list. The request is still sent, but a failure then
  // has nothing to put back.
  std::optional<bool> before;
  changeCalendar(accountId, calendarId, [&](api::CalendarItem& calendar) {
    before = calendar.read;
    calendar.read = read;
  });
  std::exception_ptr failure;
  try {
    api::CalendarReadBody body;
    body.read = read;
    auto path = "/calendar/accounts/" + segmentOrThrow(accountId) + "/calendars/" + segmentOrThrow(calendarId);
    auto updated = co_await client_.decode<api::CalendarItem>(client::APIRequest::putBody(path, api::encode(body)));
    // The reply replaces the whole item, not just the flag, so the service has the last word on
    // all its fields.
    changeCalendar(accountId, calendarId, [&](api::CalendarItem& calendar) { calendar = updated; });
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    // Only this switch is undone: overlapping switches keep their own results.
    if (before) changeCalendar(accountId, calendarId, [&](api::CalendarItem& calendar) { calendar.read = *before; });
    std::rethrow_exception(failure);
  }
}

Task<void> AccountsStore::makeDefault(std::string calendarId, std::string accountId) {
  return guard_.guarded(makeDefaultPass(std::move(calendarId), std::move(accountId)));
}

// Nothing changes until the service has answered. The target comes from the reply, while the flags
// are set again on all calendars from the requested ids, which clears the previous default and
// keeps both sources of holdsDefault in step.
Task<void> AccountsStore::makeDefaultPass(std::string calendarId, std::string accountId) {
  api::CalendarDefaultBody body;
  body.accountId = accountId;
  body.calendarId = calendarId;
  auto target =
      co_await client_.decode<api::CalendarTarget>(client::APIRequest::putBody("/calendar/default", api::encode(body)));
  defaultTarget = std::move(target);
  auto list = google.get();
  for (auto& account : list) {
    for (auto& calendar : account.calendars) {
      calendar.isDefault = account.id == accountId && calendar.id == calendarId;
    }
  }
  google = std::move(list);
}

Task<void> AccountsStore::removeGoogle(std::string accountId) {
  return guard_.guarded(removeGooglePass(std::move(accountId)));
}

// Follows the order of unlinkPass: request, local removal, reload. defaultTarget is not touched
// here and is left to the reload.
Task<void> AccountsStore::removeGooglePass(std::string accountId) {
  co_await client_.send(client::APIRequest::del("/calendar/accounts/" + segmentOrThrow(accountId)));
  auto list = google.get();
  std::erase_if(list, [&](const api::CalendarAccount& account) { return account.id == accountId; });
  google = std::move(list);
  co_await reloader().run();
}

std::optional<CalendarPlace> AccountsStore::calendarPlace(const api::CalendarEvent& event) const {
  if (google->size() < 2) return std::nullopt;
  auto account = googleAccount(event.accountId);
  if (!account) return std::nullopt;
  std::optional<std::string> calendarName = event.calendarName;
  if (!calendarName) calendarName = calendarNameIn(*account, event.calendarId);
  // The address comes before the label here, the reverse of accountName, which is asked only when
  // there is no address.
  std::string accountWords = account->email ? *account->email : accountName(*account);
  return CalendarPlace{placeWords(calendarName, accountWords),
                       static_cast<long long>(event.accountColor.value_or(account->color))};
}

// Differs from calendarPlace in that the account may be unknown: a target carrying its own address
// still gets words, with colour 0. Without an address and without a known account there is no
// place.
std::optional<CalendarPlace> AccountsStore::targetPlace(const std::optional<api::CalendarTarget>& target) const {
  if (google->size() < 2 || !target) return std::nullopt;
  auto account = googleAccount(target->accountId);
  std::optional<std::string> calendarName = target->calendarName;
  if (!calendarName && account) calendarName = calendarNameIn(*account, target->calendarId);
  std::string accountWords;
  if (target->email) {
    accountWords = *target->email;
  } else if (account) {
    accountWords = account->email ? *account->email : accountName(*account);
  } else {
    return std::nullopt;
  }
  return CalendarPlace{placeWords(calendarName, accountWords), account ? static_cast<long long>(account->color) : 0};
}

}  // namespace vorn::state
