/*
 * Turns the contacts store's state into plain values for the people list. The state page is
 * decided first: a page replaces the list, and none means that the sections are shown with their
 * titles and rows. The details switch feeds into each person's row, where it picks the plain or
 * the masked line under the name. The functions keep nothing between calls.
 */
#include "surfaces/contacts/people_list_rules.h"

#include "design/short_name.h"
#include "surfaces/contacts/contact_presentation.h"

namespace vorn::surfaces::contacts::PeopleList {

std::optional<StatePage> statePage(const state::LoadPhase& phase, bool nothingLoaded,
                                   const state::ContactsStore::Sections& sections) {
  using Kind = state::LoadPhase::Kind;
  // The load phase counts only while nothing is loaded, so a failed reload leaves contacts already
  // held on screen.
  if (nothingLoaded) {
    switch (phase.kind) {
      case Kind::idle:
      case Kind::loading: return StatePage{"Reading your contacts", "", "", "thinking", "", 380};
      case Kind::loaded:
        return StatePage{"No one yet", "Contacts will appear as Vorn receives conversations.", "person.2", "", "", 380};
      case Kind::failed: {
        const std::string message = phase.error ? phase.error->friendlyMessage() : std::string();
        return StatePage{"Couldn't load contacts.", message, "person.2", "", "Try again", 380};
      }
    }
  }
  // Reached only with something loaded, so sections without entries are worded as a search that
  // found no one.
  if (sections == state::ContactsStore::Sections{}) {
    return StatePage{"No one matches that", "Try part of a name, an email or a number.", "magnifyingglass", "", "", 320};
  }
  return std::nullopt;
}

std::vector<SectionTitle> titles(const state::ContactsStore::Sections& sections) {
  std::vector<SectionTitle> out;
  auto add = [&](SectionKind kind, std::string_view title, std::size_t count, bool alwaysSpaced) {
    if (count == 0) return;
    // Depends on the order of the calls below: the first title shown gets 0 and later ones 4,
    // while groups and phone contacts get 4 even when they come first. Three people in everyone
    // and two groups give 0 and 4.
    const double space = alwaysSpaced || !out.empty() ? 4 : 0;
    out.push_back({kind, std::string(title), static_cast<int>(count), space});
  };
  add(SectionKind::important, "Important", sections.important.size(), false);
  add(SectionKind::everyone, "Everyone else", sections.everyone.size(), false);
  add(SectionKind::low, "Low priority", sections.low.size(), false);
  add(SectionKind::notRead, "Not read", sections.notRead.size(), false);
  add(SectionKind::groups, "Groups", sections.groups.size(), true);
  add(SectionKind::onPhone, "On your phone", sections.onPhone.size(), true);
  return out;
}

bool showsDetails(std::optional<bool> showsOverride, bool storedMasks) {
  // Tests whether the override is set, not its value, so an override of false hides details even
  // when the stored flag doesn't mask them.
  return showsOverride ? *showsOverride : !storedMasks;
}

PersonRow personRow(const api::ContactBookEntry& entry, bool details) {
  PersonRow row;
  row.id = entry.id;
  row.name = design::ShortName::of(entry.displayName);
  row.photo = entry.avatar.value_or("");
  row.detail = details ? ContactPresentation::subline(entry) : ContactPresentation::maskedSubline(entry);
  row.priority = ContactPresentation::of(entry).priority;
  row.stopsReading = static_cast<bool>(entry.notRead);
  // Needs both fields set above. Someone important who is not read keeps that priority in the row
  // but isn't flagged as important.
  row.isImportant = row.priority == design::PersonPriority::important && !row.stopsReading;
  row.hasStar = entry.handle.has_value();
  return row;
}

GroupRow groupRow(const api::DontReadGroup& group) {
  return {group.handle, group.name, static_cast<bool>(group.notRead)};
}

DetailsToggleLook detailsToggle(bool isOn, bool hovering) {
  using Ink = DetailsToggleLook::Ink;
  // The symbol shows the present state and the label the opposite action. Hovering changes the ink
  // only while details are on.
  if (!isOn) return {"eye.slash", "Show numbers and emails", Ink::violetInk};
  return {"eye", "Hide numbers and emails", hovering ? Ink::primary : Ink::tertiary};
}

}  // namespace vorn::surfaces::contacts::PeopleList
