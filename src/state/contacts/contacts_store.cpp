/*
 * Keeps the contact book and the group list current, and answers who a loop or sender is from maps
 * built out of them. A load pass asks for the contacts, then the groups, and merges each answer
 * with the local list so that a write in flight, or one that ended during the pass, keeps its
 * local value. A merge that changes the contacts rebuilds the photo and id maps; one that changes
 * the groups rebuilds the group photos. Faces and sections read this state without suspending, so
 * they show whatever the last merge left.
 */
#include "state/contacts/contacts_store.h"

#include <algorithm>
#include <unordered_map>

#include "api/wire/record_rules.h"
#include "api/wire/whatsapp.h"
#include "client/records/envelopes.h"
#include "text/text.h"
#include "design/short_name.h"
#include "platform/collation.h"
#include "state/contacts/people_text.h"

namespace vorn::state {

using contacts::normalisedName;
namespace whatsapp = api::whatsapp;

namespace {

bool present(const std::optional<std::string>& text) { return text && !text->empty(); }

// Takes the full list, including entries that photoIndex skips: with two people named Ana and one
// avatar the count is 2, so the name key goes and the other Ana is not shown with that picture.
std::map<std::string, int> nameCounts(const std::vector<ContactsStore::Entry>& entries) {
  std::map<std::string, int> counts;
  for (const auto& entry : entries) ++counts[normalisedName(entry.displayName)];
  return counts;
}

void dropShared(ContactsStore::Map& byName, const std::map<std::string, int>& counts) {
  std::erase_if(byName, [&](const auto& item) {
    auto found = counts.find(item.first);
    return found != counts.end() && found->second > 1;
  });
}

}  // namespace

std::optional<std::string> LoopFace::who() const {
  if (!group) return std::nullopt;
  if (name == *group) return group;
  std::string_view rest = name;
  std::string_view first;
  // Takes the first non-empty piece between spaces: " Ana Silva" gives an empty piece, then "Ana".
  // A name that is empty or all spaces leaves first empty, and the whole name stands in.
  while (!rest.empty()) {
    auto space = rest.find(' ');
    auto piece = rest.substr(0, space);
    if (!piece.empty()) {
      first = piece;
      break;
    }
    if (space == std::string_view::npos) break;
    rest.remove_prefix(space + 1);
  }
  std::string word = first.empty() ? name : std::string(first);
  if (word == *group) return group;
  return word + " in " + *group;
}

std::optional<std::string> WhatsAppNumber::words(std::string_view handle) {
  if (!whatsapp::isPersonHandle(handle)) return std::nullopt;
  std::string_view piece;
  std::string_view rest = handle;
  while (!rest.empty()) {
    auto at = rest.find('@');
    auto part = rest.substr(0, at);
    if (!part.empty()) {
      piece = part;
      break;
    }
    if (at == std::string_view::npos) break;
    rest.remove_prefix(at + 1);
  }
  if (text::graphemeCount(piece) < 8) return std::nullopt;
  // One character that is not a numeral refuses the handle, so the "+" is put only before a pure
  // number.
  if (whatsapp::numerals(piece) != piece) return std::nullopt;
  return "+" + std::string(piece);
}

ContactsStore::ContactsStore(client::APIClient& client, Executor& mainExecutor, VornClock& clock,
                             FeedbackLog& feedback, Compare compare)
    : phase(LoadPhase::idle()),
      client_(client),
      executor_(mainExecutor),
      clock_(clock),
      feedback_(feedback),
      compare_(compare ? std::move(compare) : Compare([](std::string_view a, std::string_view b) {
        return platform::localizedStandardCompare(a, b);
      })) {}

// The reloader's task and each notes controller's onChange capture this, and a controller held
// elsewhere can outlive the store, so the guard they are bound to is reset first.
ContactsStore::~ContactsStore() { guard_.reset(); }

Reloader& ContactsStore::reloader() {
  if (!reloader_) reloader_.emplace(executor_, clock_, guard_.bindTask([this] { return fetch(); }));
  return *reloader_;
}

void ContactsStore::kick() { reloader().kick(); }

Task<void> ContactsStore::refreshIfNeeded() {
  // fetch moves the phase out of idle even when it fails, so after a failed first load the next
  // call kicks a pass and returns without waiting for it.
  if (phase->kind == LoadPhase::Kind::idle) {
    co_await reloader().run();
  } else {
    kick();
  }
}

void ContactsStore::resync() {
  if (phase->kind != LoadPhase::Kind::idle) kick();
}

bool ContactsStore::isProtected(const std::string& key, std::int64_t mark) const {
  if (busy->contains(key)) return true;
  auto found = settled_.find(key);
  // With mark 4, a key settled at 5 ended its write after the pass began, and the answer may hold
  // the older value, so the local one stays. A key settled at 4 or lower takes the received value.
  return found != settled_.end() && found->second > mark;
}

namespace {

// Membership and order come from the received list; protection only swaps in the local value. A
// protected key that the service no longer sends is not added back, and one without a local item
// keeps what was received.
template <class T, class Key>
std::vector<T> merged(std::vector<T> received, const std::vector<T>& local, Key key,
                      const std::function<bool(const std::string&)>& isProtected) {
  std::unordered_map<std::string, const T*> firstLocal;
  // The map points into the local list, which must not change before the loop below ends. For a
  // repeated key the first item wins, as in contact() and group().
  for (const auto& item : local) firstLocal.try_emplace(key(item), &item);
  for (auto& item : received) {
    const std::string& k = key(item);
    if (!isProtected(k)) continue;
    // k refers into item, so the lookup has to come before the assignment that overwrites it.
    if (auto found = firstLocal.find(k); found != firstLocal.end()) item = *found->second;
  }
  return received;
}

}  // namespace

void ContactsStore::mergeContacts(std::vector<Entry> received, std::int64_t mark) {
  auto next = merged(std::move(received), contacts.get(), [](const Entry& e) -> const std::string& { return e.id; },
                     [&](const std::string& k) { return isProtected(k, mark); });
  // Besides the rebuilding of the maps, this skips onLoaded, so an unchanged book does not ask for
  // its photos to be warmed again.
  if (next == contacts.get()) return;
  // Copied, not moved, since the two indexes and the recency sort below still read next.
  contacts = next;
  auto pictures = photoIndex(next);
  photos = std::move(pictures.byHandle);
  photosByName = std::move(pictures.byName);
  auto ids = idIndex(next);
  idsByHandle = std::move(ids.byHandle);
  idsByName = std::move(ids.byName);
  std::vector<std::string> paths;
  for (const auto& entry : byRecency(std::move(next))) {
    // Counts collected paths, not visited people: entries that are not read or have no avatar use
    // up none of the 48 places.
    if (paths.size() == warmedPhotos) break;
    if (!entry.notRead && entry.avatar) paths.push_back(*entry.avatar);
  }
  onLoaded(paths);
}

void ContactsStore::mergeGroups(std::vector<Group> received, std::int64_t mark) {
  auto next = merged(std::move(received), groups.get(), [](const Group& g) -> const std::string& { return g.handle; },
                     [&](const std::string& k) { return isProtected(k, mark); });
  if (next == groups.get()) return;
  Map pictures;
  // Runs before next is moved into groups, which would leave nothing to read.
  for (const auto& group : next) {
    if (group.avatar) pictures.try_emplace(group.handle, *group.avatar);
  }
  groups = std::move(next);
  groupPhotos = std::move(pictures);
}

Task<void> ContactsStore::fetch() {
  // Read before the first request and used for both merges, so a write that ends while either
  // answer is on its way keeps its value.
  const std::int64_t mark = writes_;
  // A reload with people already in the list keeps its earlier phase until the answer comes, so
  // the list need not give way to a loading state.
  if (contacts->empty()) phase = LoadPhase::loading();
  try {
    auto book = co_await client_.get<client::ContactBookResponse>("/contacts");
    mergeContacts(std::move(book.contacts), mark);
    // Set after the merge, so an observer that hears of the loaded phase finds the new contacts
    // and maps in place.
    phase = LoadPhase::loaded();
  } catch (...) {
    auto error = client::VornClientError::from(std::current_exception());
    phase = LoadPhase::failed(error);
    feedback_.record("contacts", error);
  }
  // A separate try, so the groups are asked for even when the contacts failed. The phase and the
  // feedback log tell of the contacts alone.
  try {
    auto answer = co_await client_.get<api::DontReadGroupsResponse>("/dont-read/groups");
    mergeGroups(std::move(answer.groups), mark);
  } catch (...) {
    // The groups keep their values.
  }
}

Task<void> ContactsStore::loadSaved() {
  client::ContactBookResponse answer;
  try {
    answer = co_await client_.get<client::ContactBookResponse>("/contacts/saved");
  } catch (...) {
    co_return;
  }
  // Holds views into the strings of contacts, so it is built after the await; nothing suspends
  // between here and its last use, and the list cannot change under it.
  std::set<std::string_view> known;
  for (const auto& entry : contacts.get()) known.insert(entry.id);
  std::vector<Entry> rest;
  for (auto& entry : answer.contacts) {
    if (!known.contains(entry.id)) rest.push_back(std::move(entry));
  }
  std::stable_sort(rest.begin(), rest.end(),
                   [&](const Entry& a, const Entry& b) { return compare_(a.displayName, b.displayName) < 0; });
  saved = std::move(rest);
}

std::shared_ptr<NotesController> ContactsStore::notes(const std::string& handle) {
  auto& slot = notesByHandle_[handle];
  if (!slot) {
    slot = std::make_shared<NotesController>(OwnerNotesClient::Scope::person(handle), client_);
    // The lambda reads onRankingChanged when it is called, so a callback that the root model sets
    // later still reaches controllers made earlier.
    slot->onChange = guard_.bind([this] { onRankingChanged(); });
  }
  return slot;
}

std::shared_ptr<KnowledgeModel> ContactsStore::knowledge(const std::string& handle) {
  auto& slot = knowledgeByHandle_[handle];
  if (!slot) slot = std::make_shared<KnowledgeModel>(handle, client_);
  return slot;
}

std::optional<ContactsStore::Entry> ContactsStore::contact(std::string_view id) const {
  for (const auto* list : {&contacts.get(), &saved.get()}) {
    for (const auto& entry : *list) {
      if (entry.id == id) return entry;
    }
  }
  return std::nullopt;
}

std::optional<ContactsStore::Group> ContactsStore::group(std::string_view handle) const {
  for (const auto& group : groups.get()) {
    if (group.handle == handle) return group;
  }
  return std::nullopt;
}

std::vector<ContactsStore::Entry> ContactsStore::byRecency(std::vector<Entry> entries) const {
  return byRecency(std::move(entries), compare_);
}

std::vector<ContactsStore::Entry> ContactsStore::byRecency(std::vector<Entry> entries, const Compare& compare) {
  std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
    if (a.lastSeen != b.lastSeen) return a.lastSeen > b.lastSeen;
    return compare(a.displayName, b.displayName) < 0;
  });
  return entries;
}

// A later entry's phone key can replace a picture set by an earlier entry's handle, unlike in
// idIndex, where a handle outranks a phone.
ContactsStore::Index ContactsStore::photoIndex(const std::vector<Entry>& entries) {
  auto counts = nameCounts(entries);
  Index index;
  for (const auto& entry : entries) {
    if (!entry.avatar || entry.notRead) continue;
    if (entry.handle) index.byHandle[*entry.handle] = *entry.avatar;
    if (auto key = whatsapp::personHandleOfPhone(entry.phone.value_or(""))) index.byHandle[*key] = *entry.avatar;
    index.byName[normalisedName(entry.displayName)] = *entry.avatar;
  }
  dropShared(index.byName, counts);
  return index;
}

ContactsStore::Index ContactsStore::idIndex(const std::vector<Entry>& entries) {
  auto counts = nameCounts(entries);
  Index index;
  for (const auto& entry : entries) {
    if (entry.handle) index.byHandle[*entry.handle] = entry.id;
    // If A has handle H and B's phone also gives H, H leads to A in either order: after A this
    // insert does nothing, and before A the handle assignment above replaces B.
    if (auto key = whatsapp::personHandleOfPhone(entry.phone.value_or(""))) index.byHandle.try_emplace(*key, entry.id);
    index.byName[normalisedName(entry.displayName)] = entry.id;
  }
  // The loop lets the last entry win a shared name, but this removes such names, so a name lookup
  // never picks between two people.
  dropShared(index.byName, counts);
  return index;
}

std::optional<std::string> ContactsStore::contactID(const std::optional<std::string>& handle) const {
  if (!present(handle) || whatsapp::isGroupHandle(*handle)) return std::nullopt;
  if (auto found = idsByHandle->find(*handle); found != idsByHandle->end()) return found->second;
  return std::nullopt;
}

std::optional<std::string> ContactsStore::photo(const std::optional<std::string>& handle,
                                                const std::optional<std::string>& name) const {
  if (present(handle)) {
    // The handle is tried first, among people and then groups; the name counts only when the
    // handle finds no picture.
    if (auto found = photos->find(*handle); found != photos->end()) return found->second;
    if (auto found = groupPhotos->find(*handle); found != groupPhotos->end()) return found->second;
  }
  if (!name) return std::nullopt;
  auto key = normalisedName(*name);
  // An entry whose name normalises to nothing can sit in the map under the empty key, and a blank
  // name must not borrow its photo.
  if (key.empty()) return std::nullopt;
  if (auto found = photosByName->find(key); found != photosByName->end()) return found->second;
  return std::nullopt;
}

// Must list each field that the face methods read. contacts and saved belong here because face()
// takes the display name from the entry itself, not from a map.
void ContactsStore::followFaces(const Reads& reads) {
  reads.follow(contacts);
  reads.follow(saved);
  reads.follow(photos);
  reads.follow(groupPhotos);
  reads.follow(photosByName);
  reads.follow(idsByHandle);
  reads.follow(idsByName);
}

LoopFace ContactsStore::face(const api::CommitmentRow& row) const {
  if (present(row.personHandle)) {
    const std::string& handle = *row.personHandle;
    auto cid = contactID(handle);
    auto entry = cid ? contact(*cid) : std::nullopt;
    LoopFace face;
    if (entry) {
      face.name = design::ShortName::of(entry->displayName);
    } else if (auto number = WhatsAppNumber::words(handle)) {
      face.name = *number;
    } else {
      face.name = api::personName(row).value_or(row.title);
    }
    face.group = api::groupName(row);
    // Looks up the full display name, since photosByName is keyed by that and not by the short
    // form in face.name. Without an entry only the handle is tried.
    face.photo = photo(handle, entry ? std::optional<std::string>(entry->displayName) : std::nullopt);
    face.contactID = cid;
    return face;
  }
  const bool inGroup = whatsapp::isGroupHandle(row.threadId);
  if (inGroup && !api::personName(row) && row.groupName && !text::trimSpacesAndTabs(*row.groupName).empty()) {
    // Name and group are the same text here, so who() gives the group alone and not "Family in
    // Family".
    return LoopFace{*row.groupName, row.groupName, photo(row.threadId, row.groupName), std::nullopt};
  }
  // In a group the thread and chat name belong to the group, not to the person, so neither may
  // supply this person's photo or contact id.
  std::optional<std::string> chatHandle = inGroup ? std::nullopt : std::optional<std::string>(row.threadId);
  std::optional<std::string> chatName = inGroup ? std::nullopt : row.chatName;
  LoopFace face;
  face.name = api::personName(row).value_or(row.title);
  face.photo = photo(chatHandle, chatName);
  face.contactID = contactID(chatHandle);
  // The chat name is a fallback for a thread handle the book does not know; a name that several
  // entries share has no key and gives no id.
  if (!face.contactID && chatName) {
    if (auto found = idsByName->find(normalisedName(*chatName)); found != idsByName->end()) face.contactID = found->second;
  }
  return face;
}

std::optional<LoopFace> ContactsStore::face(const std::optional<std::string>& senderHandle,
                                            const std::optional<std::string>& senderName) const {
  std::optional<std::string> handle = present(senderHandle) ? senderHandle : std::nullopt;
  std::optional<std::string> name;
  if (senderName) {
    auto trimmed = text::trimSpacesAndTabs(*senderName);
    if (!trimmed.empty()) name = std::string(trimmed);
  }
  if (!handle && !name) return std::nullopt;
  auto cid = contactID(handle);
  if (cid) {
    if (auto entry = contact(*cid)) {
      return LoopFace{design::ShortName::of(entry->displayName), std::nullopt, photo(handle, entry->displayName), cid};
    }
  }
  // Also reached when an id was found but its entry was not; the id is then kept beside the
  // sender's own name.
  if (name) return LoopFace{*name, std::nullopt, photo(handle, name), cid};
  if (handle) {
    if (auto number = WhatsAppNumber::words(*handle)) return LoopFace{*number, std::nullopt, photo(handle, std::nullopt), cid};
  }
  return std::nullopt;
}

bool ContactsStore::matches(const Entry& entry, std::string_view query) {
  // One string for all three fields, so a query may run from the name into the email. An empty
  // query matches everyone.
  std::string joined = text::lowercased(entry.displayName + " " + entry.email.value_or("") + " " + entry.phone.value_or(""));
  if (joined.find(query) != std::string::npos) return true;
  std::string wanted = whatsapp::numerals(query);
  // Fewer than three numerals would match too many phones. Longer ones match across punctuation:
  // "0151 23" becomes "015123" and is found in "0151-234".
  if (text::graphemeCount(wanted) < 3) return false;
  return whatsapp::numerals(entry.phone.value_or("")).find(wanted) != std::string::npos;
}

ContactsStore::Sections ContactsStore::sections(std::string_view search) const {
  const std::string query = text::lowercased(text::trimWhitespace(search));
  std::vector<Entry> people;
  for (const auto& entry : contacts.get()) {
    if (query.empty() || matches(entry, query)) people.push_back(entry);
  }
  Sections out;
  for (auto& entry : byRecency(std::move(people))) {
    // Tested before the tier, so an important person who is not read appears under notRead only.
    if (entry.notRead) {
      out.notRead.push_back(std::move(entry));
    } else if (entry.tier.rawValue() == "important") {
      out.important.push_back(std::move(entry));
    } else if (entry.tier.rawValue() == "low") {
      out.low.push_back(std::move(entry));
    } else {
      // Takes each tier value other than the two above, so an unfamiliar one still shows its
      // person.
      out.everyone.push_back(std::move(entry));
    }
  }
  if (query.empty()) {
    out.groups = groups.get();
    // Sorts the copy in out; the store's own groups keep the order they were received in. A search
    // leaves this section empty.
    std::stable_sort(out.groups.begin(), out.groups.end(),
                     [&](const Group& a, const Group& b) { return compare_(a.name, b.name) < 0; });
    out.onPhone = saved.get();
  } else {
    // saved was sorted by name when loaded, and filtering keeps that order.
    for (const auto& entry : saved.get()) {
      if (matches(entry, query)) out.onPhone.push_back(entry);
    }
  }
  return out;
}

}  // namespace vorn::state
