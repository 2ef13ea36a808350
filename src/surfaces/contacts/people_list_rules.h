#pragma once
// The rules of the people list: the state page by load phase, the sections in order with the
// space above each title, the values of a person's and a group's row, and the details switch.
//
//   auto page = PeopleList::statePage(store.phase.get(), nothingLoaded, sections);
//   for (const auto& title : PeopleList::titles(sections)) ...
//   auto row = PeopleList::personRow(entry, PeopleList::showsDetails(std::nullopt, masks));

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/wire/contacts.h"
#include "design/feedback.h"
#include "state/contacts/contacts_store.h"
#include "state/root/load_phase.h"

namespace vorn::surfaces::contacts {

namespace PeopleList {

inline constexpr std::string_view title = "Contacts";
inline constexpr std::string_view titleIcon = "person.2";
inline constexpr std::string_view hint = "Star who comes first.";
inline constexpr std::string_view searchLabel = "Find a person";
inline constexpr std::string_view searchSymbol = "magnifyingglass";
inline constexpr std::string_view groupDetail = "WhatsApp group";
inline constexpr std::string_view masksDetailsKey = "contacts.masksDetails";
inline constexpr double width = 520;
inline constexpr double height = 640;

// A page standing in for the sections.
struct StatePage {
  std::string title;
  std::string message;       // "" for none
  std::string systemImage;   // "" for none
  std::string mascot;        // "" for none
  std::string actionTitle;   // "" for none: "Try again" reloads
  double height = 0;
  bool operator==(const StatePage&) const = default;
};

// None while there are sections to show. nothingLoaded: the store holds no contacts and no
// groups (the phone's saved contacts do not count).
std::optional<StatePage> statePage(const state::LoadPhase& phase, bool nothingLoaded,
                                   const state::ContactsStore::Sections& sections);

enum class SectionKind { important, everyone, low, notRead, groups, onPhone };

struct SectionTitle {
  SectionKind kind = SectionKind::important;
  std::string title;
  int count = 0;
  double spaceAbove = 0;
  bool operator==(const SectionTitle&) const = default;
};

// The titles of the sections that have entries, in order.
std::vector<SectionTitle> titles(const state::ContactsStore::Sections& sections);

// Details show when the override says so, else when the stored flag does not mask them.
bool showsDetails(std::optional<bool> showsOverride, bool storedMasks);

struct PersonRow {
  std::string id;
  std::string name;    // the short name
  std::string photo;   // "" for none
  std::string detail;  // "" for no line
  design::PersonPriority priority = design::PersonPriority::normal;
  bool isImportant = false;
  bool stopsReading = false;
  bool hasStar = false;  // only entries with a handle
  bool operator==(const PersonRow&) const = default;
};

PersonRow personRow(const api::ContactBookEntry& entry, bool showsDetails);

struct GroupRow {
  std::string handle;
  std::string name;
  bool stopsReading = false;
  bool operator==(const GroupRow&) const = default;
};

GroupRow groupRow(const api::DontReadGroup& group);

// The details switch in the title line.
struct DetailsToggleLook {
  std::string symbol;  // "eye" / "eye.slash"
  std::string label;   // also the tooltip
  enum class Ink { violetInk, primary, tertiary } ink = Ink::tertiary;
  bool operator==(const DetailsToggleLook&) const = default;
};

DetailsToggleLook detailsToggle(bool isOn, bool hovering);

}  // namespace PeopleList

}  // namespace vorn::surfaces::contacts
