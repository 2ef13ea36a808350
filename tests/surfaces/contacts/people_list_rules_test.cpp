/*
 * Checks how the list of people is turned into display values: the page that replaces the list
 * when there is nothing to show, the section titles, the person and group rows, and the switch
 * that hides numbers and emails. The rules are free functions over store sections and book
 * entries, so each test fills those in directly and compares whole structs. The inputs chosen are
 * mostly those where two facts compete, such as a failed load with people already loaded, or an
 * important person who is not read.
 */
#include "surfaces/contacts/people_list_rules.h"

#include <gtest/gtest.h>

#include "surfaces/contacts/contact_presentation.h"

namespace vorn::surfaces::contacts::PeopleList {
namespace {

using state::ContactsStore;
using state::LoadPhase;
using Kind = SectionKind;

// The name carries a bracketed part so that a row test can see it removed. The default handle
// makes the person reachable; passing nullopt is how a test asks for one without a handle.
api::ContactBookEntry person(std::string id, std::string tier = "normal", bool notRead = false,
                             std::optional<std::string> handle = "4915100000001@s.whatsapp.net") {
  api::ContactBookEntry e;
  e.id = std::move(id);
  e.displayName = "Ana Ruiz (work)";
  e.handle = std::move(handle);
  e.tier = api::PersonTier(tier);
  e.notRead = notRead;
  e.phone = "+49 151 2345 6789";
  e.email = "ana@example.com";
  e.emailState = api::ContactBookEntry::EmailState("observed");
  return e;
}

TEST(PeopleList, StatePageByPhase) {
  ContactsStore::Sections none;
  ContactsStore::Sections some;
  some.onPhone.push_back(person("saved-1"));
  const auto failure = client::VornClientError::unreachable();
  struct Case {
    LoadPhase phase;
    bool nothingLoaded;
    ContactsStore::Sections sections;
    std::optional<StatePage> page;
  };
  // While idle or loading with nothing loaded, the reading page shows even if the sections hold
  // someone. A failure takes over the page only when nothing was loaded; otherwise nullopt leaves
  // the list in view. Once loaded, nothing loaded means no contacts at all, while loaded people
  // with empty sections mean that the search matched no one.
  for (const auto& c : std::vector<Case>{
           {LoadPhase::idle(), true, none, StatePage{"Reading your contacts", "", "", "thinking", "", 380}},
           {LoadPhase::loading(), true, some, StatePage{"Reading your contacts", "", "", "thinking", "", 380}},
           {LoadPhase::loaded(), true, some,
            StatePage{"No one yet", "Contacts will appear as Vorn receives conversations.", "person.2", "", "", 380}},
           {LoadPhase::failed(failure), true, none,
            StatePage{"Couldn't load contacts.", failure.friendlyMessage(), "person.2", "", "Try again", 380}},
           {LoadPhase::failed(failure), false, some, std::nullopt},
           {LoadPhase::loaded(), false, none,
            StatePage{"No one matches that", "Try part of a name, an email or a number.", "magnifyingglass", "", "", 320}},
           {LoadPhase::loaded(), false, some, std::nullopt},
       }) {
    EXPECT_EQ(statePage(c.phase, c.nothingLoaded, c.sections), c.page);
  }
}

TEST(PeopleList, SectionTitlesAndTheirSpace) {
  ContactsStore::Sections s;
  s.low = {person("l1")};
  s.notRead = {person("n1"), person("n2")};
  s.groups = {api::DontReadGroup{}};
  s.onPhone = {person("p1")};
  // Titles follow a fixed order of sections and skip the empty ones, and the number is the size of
  // the section. Low stands first here and gets no space above it.
  EXPECT_EQ(titles(s), (std::vector<SectionTitle>{{Kind::low, "Low priority", 1, 0},
                                                  {Kind::notRead, "Not read", 2, 4},
                                                  {Kind::groups, "Groups", 1, 4},
                                                  {Kind::onPhone, "On your phone", 1, 4}}));
  // Groups keeps its space of 4 even as the sole section, so the space cannot be worked out from
  // the position alone.
  ContactsStore::Sections groupsOnly;
  groupsOnly.groups = {api::DontReadGroup{}};
  EXPECT_EQ(titles(groupsOnly), (std::vector<SectionTitle>{{Kind::groups, "Groups", 1, 4}}));
  ContactsStore::Sections all = s;
  all.important = {person("i1")};
  all.everyone = {person("e1")};
  const auto t = titles(all);
  // The size is asserted because the lines below index into the list, and a short list would be
  // read past its end.
  ASSERT_EQ(t.size(), 6u);
  EXPECT_EQ(t[0].spaceAbove, 0);
  EXPECT_EQ(t[1].title, "Everyone else");
  EXPECT_EQ(t[1].spaceAbove, 4);
  EXPECT_TRUE(titles({}).empty());
}

TEST(PeopleList, RowValues) {
  // The badge and the star are decided separately: being not read hides the badge but leaves the
  // priority as important, so the star does not forget what was set.
  const auto notReadImportant = personRow(person("c1", "important", true), true);
  EXPECT_FALSE(notReadImportant.isImportant) << "no important badge for a person not read";
  EXPECT_EQ(notReadImportant.priority, design::PersonPriority::important) << "the star keeps its real state";
  EXPECT_TRUE(notReadImportant.stopsReading);
  EXPECT_TRUE(notReadImportant.hasStar);
  EXPECT_EQ(notReadImportant.name, "Ana Ruiz");

  const auto important = personRow(person("c2", "important"), true);
  EXPECT_TRUE(important.isImportant);
  EXPECT_EQ(important.detail, "+49 151 2345 6789 \u00b7 ana@example.com");
  // With details off the row shows the masked line. The expected value comes from a person of
  // normal tier, so masking must not depend on the tier.
  EXPECT_EQ(personRow(person("c2", "important"), false).detail, ContactPresentation::maskedSubline(person("c2")));

  EXPECT_FALSE(personRow(person("c3", "normal", false, std::nullopt), true).hasStar) << "no handle, no star";
  // A tier the rules do not know falls back to normal, so a new value from the service does not
  // break the row.
  EXPECT_EQ(personRow(person("c4", "vip"), true).priority, design::PersonPriority::normal);
  // The star moves between important and normal. A low person goes to important first, and another
  // press leads to normal, never back to low.
  const auto low = personRow(person("c5", "low"), true);
  EXPECT_EQ(design::starToggle(low.priority), design::PersonPriority::important) << "a low person's star asks for important";
  EXPECT_EQ(design::starToggle(important.priority), design::PersonPriority::normal);

  api::DontReadGroup g;
  g.handle = "1203@g.us";
  g.name = "Family";
  g.notRead = true;
  // A group has no contact id, so its handle identifies the row.
  EXPECT_EQ(groupRow(g), (GroupRow{"1203@g.us", "Family", true}));
}

TEST(PeopleList, DetailsSwitch) {
  // With no stored choice, the second flag decides and hides the details when it is true. A stored
  // choice wins over it in both directions.
  EXPECT_TRUE(showsDetails(std::nullopt, false));
  EXPECT_FALSE(showsDetails(std::nullopt, true));
  EXPECT_TRUE(showsDetails(true, true));
  EXPECT_FALSE(showsDetails(false, false));
  using Ink = DetailsToggleLook::Ink;
  // The icon shows the present state, while the words name what a click will do: an open eye goes
  // with "Hide". Hover brightens the ink while details are shown.
  EXPECT_EQ(detailsToggle(true, false), (DetailsToggleLook{"eye", "Hide numbers and emails", Ink::tertiary}));
  EXPECT_EQ(detailsToggle(true, true), (DetailsToggleLook{"eye", "Hide numbers and emails", Ink::primary}));
  EXPECT_EQ(detailsToggle(false, true), (DetailsToggleLook{"eye.slash", "Show numbers and emails", Ink::violetInk}));
}

}  // namespace
}  // namespace vorn::surfaces::contacts::PeopleList
