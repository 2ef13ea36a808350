/*
 * Builds the people list for QML and keeps track of which page is open in it. refresh() is the
 * centre: it reads the store with the current query, gets either a state page or the sections,
 * flattens the sections into rows and announces the result. Changes of the query, of the details
 * setting and of the store values followed through scope_ lead back to it. Opening a page only
 * sets opened_ and openedKey_; what shows is worked out from them and the store at each read, so
 * the list returns by itself when the opened contact or group disappears.
 */
#include "ui/contacts/contacts_list_view_model.h"

#include "design/short_name.h"
#include "surfaces/contacts/contact_presentation.h"
#include "ui/design/component_looks.h"

namespace vorn::ui {

namespace {

using surfaces::contacts::PeopleWrites;
namespace PeopleList = surfaces::contacts::PeopleList;
using Record = PeopleListRecord;

QString q(const std::string& text) { return QString::fromStdString(text); }
QString q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Titles, people and groups share one record type, so each role can be read on each row. The three
// kind flags tell which roles apply; contactID, for instance, is not filled in for a group.
std::vector<ListRole<Record>> roles() {
  using K = Record::Kind;
  return {
      {"key", [](const Record& r) { return QVariant(q(r.key)); }},
      {"isTitle", [](const Record& r) { return QVariant(r.kind == K::title); }},
      {"isPerson", [](const Record& r) { return QVariant(r.kind == K::person); }},
      {"isGroup", [](const Record& r) { return QVariant(r.kind == K::group); }},
      {"title", [](const Record& r) { return QVariant(q(r.title)); }},
      {"count", [](const Record& r) { return QVariant(r.count); }},
      {"spaceAbove", [](const Record& r) { return QVariant(r.spaceAbove); }},
      {"contactID", [](const Record& r) { return QVariant(q(r.person.id)); }},
      {"handle", [](const Record& r) { return QVariant(q(r.handle)); }},
      {"name", [](const Record& r) { return QVariant(q(r.person.name)); }},
      {"photo", [](const Record& r) { return QVariant(q(r.person.photo)); }},
      {"detail", [](const Record& r) { return QVariant(q(r.person.detail)); }},
      {"isImportant", [](const Record& r) { return QVariant(r.person.isImportant); }},
      {"stopsReading", [](const Record& r) { return QVariant(r.person.stopsReading); }},
      {"hasStar", [](const Record& r) { return QVariant(r.person.hasStar); }},
      {"starOn", [](const Record& r) { return QVariant(r.person.priority == design::PersonPriority::important); }},
      {"priority", [](const Record& r) { return QVariant(q(design::rawValue(r.person.priority))); }},
      {"busy", [](const Record& r) { return QVariant(r.busy); }},
  };
}

// Flattens the sections into one list, each heading followed by its rows: a heading with two
// people gives three records. PeopleList::titles decides which sections appear and in what order,
// so a section it leaves out contributes no rows.
std::vector<Record> recordsOf(const state::ContactsStore::Sections& sections, bool details,
                              const std::set<std::string>& busy) {
  std::vector<Record> out;
  auto people = [&](const std::vector<api::ContactBookEntry>& entries) {
    for (const auto& entry : entries) {
      Record r;
      r.kind = Record::Kind::person;
      // The prefix keeps keys of different kinds apart in the one list: a contact id and a group
      // handle that are both abc become person:abc and group:abc.
      r.key = "person:" + entry.id;
      r.person = PeopleList::personRow(entry, details);
      r.busy = busy.contains(entry.id);
      out.push_back(std::move(r));
    }
  };
  for (const auto& title : PeopleList::titles(sections)) {
    Record heading;
    heading.kind = Record::Kind::title;
    heading.key = "title:" + title.title;
    heading.title = title.title;
    heading.count = title.count;
    heading.spaceAbove = title.spaceAbove;
    out.push_back(std::move(heading));
    switch (title.kind) {
      case PeopleList::SectionKind::important: people(sections.important); break;
      case PeopleList::SectionKind::everyone: people(sections.everyone); break;
      case PeopleList::SectionKind::low: people(sections.low); break;
      case PeopleList::SectionKind::notRead: people(sections.notRead); break;
      case PeopleList::SectionKind::onPhone: people(sections.onPhone); break;
      case PeopleList::SectionKind::groups:
        for (const auto& group : sections.groups) {
          const auto row = PeopleList::groupRow(group);
          Record r;
          r.kind = Record::Kind::group;
          r.key = "group:" + row.handle;
          r.handle = row.handle;
          // Group rows borrow the person fields so that the name, detail and stopsReading roles
          // work for them too.
          r.person.name = row.name;
          r.person.detail = std::string(PeopleList::groupDetail);
          r.person.stopsReading = row.stopsReading;
          // The same busy set is asked by handle for groups and by contact id for people.
          r.busy = busy.contains(row.handle);
          out.push_back(std::move(r));
        }
        break;
    }
  }
  return out;
}

}  // namespace

ContactsListViewModel::ContactsListViewModel(ContactsDeps deps, QObject* parent)
    : QObject(parent),
      deps_(std::move(deps)),
      writes_{deps_.store, deps_.toasts},
      rows_(roles(), [](const Record& r) { return r.key; }) {
  // Set before the first refresh(), so that the store values it follows through scope_ have
  // something to call.
  scope_.followWith([this] { refresh(); });
  scope_.observeNow(deps_.store.profileToOpen, [this](const std::optional<std::string>& requested) {
    if (requested) openRequested(*requested);
  });
  refresh();
}

ContactsListViewModel::~ContactsListViewModel() = default;

void ContactsListViewModel::setQuery(const QString& query) {
  auto next = query.toStdString();
  if (next == query_) return;
  query_ = std::move(next);
  Q_EMIT queryChanged();
  refresh();
}

// Requires the contact to be in the store still. opened_ is not reset when the contact goes, so
// the person page would come back if the contact did.
bool ContactsListViewModel::showsPerson() const {
  return opened_ == Opened::person && deps_.store.contact(openedKey_).has_value();
}

bool ContactsListViewModel::showsGroup() const {
  return opened_ == Opened::group && deps_.store.group(openedKey_).has_value();
}

bool ContactsListViewModel::showsNotes() const {
  if (opened_ != Opened::notes) return false;
  auto entry = deps_.store.contact(openedKey_);
  // Notes are looked up by handle, so a person without one has no notes page.
  return entry && entry->handle;
}

bool ContactsListViewModel::showsList() const { return !showsPerson() && !showsGroup() && !showsNotes(); }

QString ContactsListViewModel::openedID() const {
  return opened_ == Opened::person || opened_ == Opened::notes ? q(openedKey_) : QString();
}

QString ContactsListViewModel::openedHandle() const { return opened_ == Opened::group ? q(openedKey_) : QString(); }

// Opening the notes of contact abc moves the key from person:abc to notes:abc, so the two pages of
// the same person count as different.
QString ContactsListViewModel::pageKey() const {
  if (showsPerson()) return QStringLiteral("person:") + q(openedKey_);
  if (showsGroup()) return QStringLiteral("group:") + q(openedKey_);
  if (showsNotes()) return QStringLiteral("notes:") + q(openedKey_);
  return QStringLiteral("list");
}

QString ContactsListViewModel::stateTitle() const { return page_ ? q(page_->title) : QString(); }
QString ContactsListViewModel::stateMessage() const { return page_ ? q(page_->message) : QString(); }
QString ContactsListViewModel::stateImage() const { return page_ ? q(page_->systemImage) : QString(); }
QString ContactsListViewModel::stateMascot() const { return page_ ? q(page_->mascot) : QString(); }
QString ContactsListViewModel::stateAction() const { return page_ ? q(page_->actionTitle) : QString(); }
bool ContactsListViewModel::offersStateAction() const { return page_ && !page_->actionTitle.empty(); }
double ContactsListViewModel::stateHeight() const { return page_ ? page_->height : 0; }

bool ContactsListViewModel::showsDetails() const {
  const bool masks = deps_.defaults.boolean(PeopleList::masksDetailsKey).value_or(false);
  return PeopleList::showsDetails(showsDetailsOverride_, masks);
}

QString ContactsListViewModel::detailsSymbol() const { return q(PeopleList::detailsToggle(showsDetails(), false).symbol); }
QString ContactsListViewModel::detailsLabel() const { return q(PeopleList::detailsToggle(showsDetails(), false).label); }

QColor ContactsListViewModel::detailsColor(bool hovering) const {
  using Ink = PeopleList::DetailsToggleLook::Ink;
  switch (PeopleList::detailsToggle(showsDetails(), hovering).ink) {
    case Ink::violetInk: return kitColor(design::VornColor::violetInk);
    case Ink::primary: return kitColor(design::VornColor::primary);
    case Ink::tertiary: break;
  }
  return kitColor(design::VornColor::tertiary);
}

QString ContactsListViewModel::title() const { return q(PeopleList::title); }
QString ContactsListViewModel::titleIcon() const { return q(PeopleList::titleIcon); }
QString ContactsListViewModel::hint() const { return q(PeopleList::hint); }
QString ContactsListViewModel::searchLabel() const { return q(PeopleList::searchLabel); }
QString ContactsListViewModel::searchSymbol() const { return q(PeopleList::searchSymbol); }

void ContactsListViewModel::appeared() {
  // A load still running is left alone, so appearing twice does not start it twice; once it is
  // done, another appearance starts a new one.
  if (load_ && !load_->isDone()) return;
  // The lambda captures nothing and gets the store as a parameter: parameters are copied into the
  // coroutine frame, while captures would die with the temporary closure.
  load_ = scope_.spawn(deps_.executor, [](state::ContactsStore* store) -> Task<void> {
    co_await store->refreshIfNeeded();
    co_await store->loadSaved();
  }(&deps_.store));
}

void ContactsListViewModel::closed() {
  if (load_) load_->cancel();
  // Dropping the handle lets the next appeared() start a new load without waiting for the
  // cancelled one to finish.
  load_.reset();
  // The surface is going: its pages change without their fade.
  closing_ = true;
  Q_EMIT closingChanged();
  setOpened(Opened::none, {});
  setQuery({});
  closing_ = false;
  Q_EMIT closingChanged();
}

void ContactsListViewModel::openPerson(const QString& id) { setOpened(Opened::person, id.toStdString()); }
void ContactsListViewModel::openGroup(const QString& handle) { setOpened(Opened::group, handle.toStdString()); }

void ContactsListViewModel::openNotes() {
  if (opened_ == Opened::person) setOpened(Opened::notes, openedKey_);
}

// Goes one level up: from the notes of abc to the person abc, and from a person or a group to the
// list.
void ContactsListViewModel::back() {
  if (opened_ == Opened::notes) {
    setOpened(Opened::person, openedKey_);
  } else {
    setOpened(Opened::none, {});
  }
}

// The rows carry the details in their records, so they are rebuilt after the setting flips. With
// nothing stored, the first toggle stores true.
void ContactsListViewModel::toggleDetails() {
  const bool masks = deps_.defaults.boolean(PeopleList::masksDetailsKey).value_or(false);
  deps_.defaults.set(PeopleList::masksDetailsKey, !masks);
  Q_EMIT detailsChanged();
  refresh();
}

// The next priority comes from the store's current entry, not from the row that was tapped. A
// contact without a handle is ignored.
void ContactsListViewModel::tapStar(const QString& id) {
  const auto entry = deps_.store.contact(id.toStdString());
  if (!entry || !entry->handle) return;
  const auto next = design::starToggle(surfaces::contacts::ContactPresentation::of(*entry).priority);
  spawn(deps_.executor, PeopleWrites::setPriority(writes_, next, entry->id, design::ShortName::of(entry->displayName)));
}

void ContactsListViewModel::tryAgain() { spawn(deps_.executor, PeopleWrites::reload(writes_)); }

bool ContactsListViewModel::cancelSearch() {
  // Recorded before setQuery() so that handlers of queryChanged see the new value. Both branches
  // emit that signal, the first one through setQuery(), as the query is not empty there.
  cancelTook_ = !query_.empty();
  if (cancelTook_) {
    setQuery({});
  } else {
    Q_EMIT queryChanged();
  }
  return cancelTook_;
}

void ContactsListViewModel::open(const QString& id, const QString& handle, bool isGroup) {
  if (isGroup) {
    openGroup(handle);
  } else {
    openPerson(id);
  }
}

// id is a copy because the caller's reference may belong to profileToOpen, which the first line
// clears. Clearing it before opening makes a request count once.
void ContactsListViewModel::openRequested(std::string id) {
  deps_.store.profileToOpen = std::nullopt;
  setOpened(Opened::person, std::move(id));
}

// Reading the set also follows it through scope_, so a later change leads to refresh(). The inner
// lambda adapts the two sides: the follower takes no argument, while the observer is given the
// set.
const std::set<std::string>& ContactsListViewModel::busy() const {
  auto& busy = deps_.store.busy;
  scope_.followBy(&busy, [&busy](std::function<void()> changed) {
    return busy.observe([changed = std::move(changed)](const std::set<std::string>&) { changed(); });
  });
  return *busy;
}

void ContactsListViewModel::setOpened(Opened kind, std::string key) {
  opened_ = kind;
  openedKey_ = std::move(key);
  Q_EMIT pageChanged();
}

void ContactsListViewModel::refresh() {
  auto& store = deps_.store;
  // The sections are made of the book, the groups and the phone's saved contacts.
  scope_.follow(store.saved);
  // True only if both the book and the groups are empty, whatever the query says, so statePage can
  // tell an empty book from a search without matches.
  const bool nothingLoaded = scope_.read(store.contacts).empty() && scope_.read(store.groups).empty();
  const auto sections = store.sections(query_);
  page_ = PeopleList::statePage(scope_.read(store.phase), nothingLoaded, sections);
  // Rows and a state page exclude each other: with a page set, an empty list is published and
  // neither the details setting nor busy is read.
  rows_.publish(page_ ? std::vector<Record>{} : recordsOf(sections, showsDetails(), busy()));
  Q_EMIT listChanged();
  // Page visibility depends on store contents, so it has to be read again even though opened_ did
  // not change.
  Q_EMIT pageChanged();
}

}  // namespace vorn::ui
