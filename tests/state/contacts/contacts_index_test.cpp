/*
 * Checks the static functions of ContactsStore that build lookup maps and a sorted list from plain
 * entries, with no client, clock or store object involved. photoIndex leads from a handle or name
 * to an avatar path, idIndex from the same kinds of key to an id. The tests mostly give both the
 * same people, to show where their rules agree and where they part.
 */
#include "contacts_fixture.h"

namespace vorn::state {
namespace {

using Map = ContactsStore::Map;

Entry withPhone(Entry e, std::string phone) {
  e.phone = std::move(phone);
  return e;
}

Entry unread(Entry e) {
  e.notRead = true;
  return e;
}

// Names are trimmed and lose their case before they become keys, so "Ana Ruiz" and "ana ruiz \n"
// both turn into "ana ruiz". Two people claim that key, so neither gets it, while "  Bo " is alone
// with "bo". The clash leaves the handle keys untouched.
TEST(ContactsIndex, NamesDifferingInCaseAndTrailingSpacesFindNoOneByName) {
  std::vector<Entry> people{person("a", "Ana Ruiz", "a@s.whatsapp.net", 0, "p/a"),
                            person("b", "ana ruiz \n", "b@s.whatsapp.net", 0, "p/b"),
                            person("c", "  Bo ", "c@s.whatsapp.net", 0, "p/c")};
  auto photos = ContactsStore::photoIndex(people);
  auto ids = ContactsStore::idIndex(people);
  EXPECT_EQ(photos.byName, (Map{{"bo", "p/c"}}));
  EXPECT_EQ(ids.byName, (Map{{"bo", "c"}}));
  EXPECT_EQ(photos.byHandle.at("b@s.whatsapp.net"), "p/b");
  EXPECT_EQ(ids.byHandle.at("a@s.whatsapp.net"), "a");
}

// Spaces, the plus sign and hyphens drop out and the digits are counted: "1234-5678" has eight and
// gives a key, "555 0123" has seven and gives none.
TEST(ContactsIndex, PhonesOfEightOrMoreNumeralsGiveAHandleKey) {
  struct Case {
    std::string phone;
    std::optional<std::string> key;
  };
  for (const auto& c : std::vector<Case>{{" +49 151 234 5678 ", "491512345678@s.whatsapp.net"},
                                         {"+1 415 555 0123", "14155550123@s.whatsapp.net"},
                                         {"1234-5678", "12345678@s.whatsapp.net"},
                                         {"555 0123", std::nullopt},
                                         {"", std::nullopt}}) {
    SCOPED_TRACE(c.phone);
    auto photos = ContactsStore::photoIndex({withPhone(person("a", "Ana", "a@s.whatsapp.net", 0, "p/a"), c.phone)});
    auto ids = ContactsStore::idIndex({withPhone(person("a", "Ana", "a@s.whatsapp.net", 0, "p/a"), c.phone)});
    // The entry's own handle is one key; a long enough phone adds the second.
    EXPECT_EQ(photos.byHandle.size(), c.key ? 2u : 1u);
    EXPECT_EQ(ids.byHandle.size(), c.key ? 2u : 1u);
    if (c.key) {
      EXPECT_EQ(photos.byHandle.at(*c.key), "p/a");
      EXPECT_EQ(ids.byHandle.at(*c.key), "a");
    }
  }
}

// Una has an avatar but is not read, Nox is read but has no avatar, and either reason keeps a
// person out of the photo maps. The id maps hold both, with Una's phone key as well.
TEST(ContactsIndex, UnreadAndAvatarLessEntriesHaveIdsButNoPhotos) {
  std::vector<Entry> people{unread(withPhone(person("u", "Una", "u@s.whatsapp.net", 0, "p/u"), "+1 415 555 0100")),
                            person("n", "Nox", "n@s.whatsapp.net")};
  auto photos = ContactsStore::photoIndex(people);
  auto ids = ContactsStore::idIndex(people);
  EXPECT_TRUE(photos.byHandle.empty());
  EXPECT_TRUE(photos.byName.empty());
  EXPECT_EQ(ids.byHandle, (Map{{"u@s.whatsapp.net", "u"}, {"14155550100@s.whatsapp.net", "u"}, {"n@s.whatsapp.net", "n"}}));
  EXPECT_EQ(ids.byName, (Map{{"una", "u"}, {"nox", "n"}}));
}

// Three people claim one key: Ana by handle, then Bo and Cy by phone. For ids the first claim
// stands, giving "a"; for photos a later phone overwrites, giving "p/c". The order of the list
// therefore matters.
TEST(ContactsIndex, APhoneKeyTakenByAHandleKeepsItsIdButTakesTheLaterPhoto) {
  // The first entry's handle is the second entry's phone key.
  std::vector<Entry> people{person("a", "Ana", "14155550123@s.whatsapp.net", 0, "p/a"),
                            withPhone(person("b", "Bo", std::nullopt, 0, "p/b"), "+1 415 555 0123"),
                            withPhone(person("c", "Cy", std::nullopt, 0, "p/c"), "14155550123")};
  EXPECT_EQ(ContactsStore::idIndex(people).byHandle.at("14155550123@s.whatsapp.net"), "a");
  EXPECT_EQ(ContactsStore::photoIndex(people).byHandle.at("14155550123@s.whatsapp.net"), "p/c");
}

// Last seen at 9, "2" comes first. The other three tie at 5 and go by name: "ana", "Item 2", "item
// 10", with case ignored and 2 placed before 10 as a number.
TEST(ContactsIndex, ByRecencyIsNewestFirstThenByNameInTheStandardOrder) {
  auto sorted = ContactsStore::byRecency({person("1", "item 10", std::nullopt, 5), person("2", "Bo", std::nullopt, 9),
                                          person("3", "Item 2", std::nullopt, 5), person("4", "ana", std::nullopt, 5)},
                                         rootOrder);
  std::vector<std::string> ids;
  for (const auto& e : sorted) ids.push_back(e.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"2", "4", "3", "1"}));
}

}  // namespace
}  // namespace vorn::state
