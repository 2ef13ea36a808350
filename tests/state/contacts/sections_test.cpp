/*
 * Checks how the store divides contacts into sections and how a search narrows them. The fixture
 * loads people and groups directly and then the saved phone book through a request, after which
 * the tests ask for sections with different search texts. In these tests each contact lands in one
 * section. The last test calls the matching rule itself, without a store.
 */
#include "contacts_fixture.h"

namespace vorn::state {
namespace {

// The entry is taken by value and returned, so calls can wrap person() inside the load list.
Entry with(Entry e, std::string tier, bool notRead = false, std::optional<std::string> phone = std::nullopt,
           std::optional<std::string> email = std::nullopt) {
  e.tier = api::PersonTier(tier);
  e.notRead = notRead;
  e.phone = std::move(phone);
  e.email = std::move(email);
  return e;
}

std::vector<std::string> ids(const std::vector<Entry>& entries) {
  std::vector<std::string> out;
  for (const auto& e : entries) out.push_back(e.id);
  return out;
}

using Ids = std::vector<std::string>;

struct Sections : ContactsFixture {
  Sections() {
    load({with(person("imp", "Ines", std::nullopt, 5), "important"),
          with(person("imp-off", "Igor", std::nullopt, 9), "important", true),
          with(person("n2", "Bo", std::nullopt, 3), "normal", false, "+1 (415) 555-0199"),
          with(person("n1", "Al", std::nullopt, 3), "normal", false, std::nullopt, "al@work.example"),
          with(person("odd", "Zed", std::nullopt, 1), "vip"),
          with(person("lo", "Lu", std::nullopt, 2), "low", false, "12-34 5")},
         {chatGroup("b@g.us", "beta"), chatGroup("a@g.us", "Alpha")});
    replies["GET /contacts/saved"] = {bookBody({with(person("s1", "Sam", std::nullopt, 0), "normal", false, "555 777")}),
                                      std::nullopt, 0ms};
    finish(store->loadSaved());
  }
};

TEST_F(Sections, AnEmptySearchListsEveryoneOnceInRecencyOrder) {
  // A search of nothing but whitespace counts as no search.
  for (const std::string search : {"", "  \n"}) {
    auto s = store->sections(search);
    EXPECT_EQ(ids(s.important), Ids{"imp"});
    // Al and Bo have the same recency, 3, and Bo was loaded first, so ties are not left in load
    // order. The tier vip is listed together with normal.
    EXPECT_EQ(ids(s.everyone), (Ids{"n1", "n2", "odd"}));
    EXPECT_EQ(ids(s.low), Ids{"lo"});
    // Being not read outweighs the tier: Igor is important and the most recent, at 9, yet appears
    // only here.
    EXPECT_EQ(ids(s.notRead), Ids{"imp-off"});
    ASSERT_EQ(s.groups.size(), 2u);
    EXPECT_EQ(s.groups[0].name, "Alpha");
    EXPECT_EQ(ids(s.onPhone), Ids{"s1"});
  }
}

TEST_F(Sections, SearchMatchesNameAddressAndPhoneDigits) {
  struct Case {
    std::string search;
    Ids people;  // all sections but groups and phone, in section order
    Ids onPhone;
  };
  // Phones are compared by digits alone: +1 (415) 555-0199 becomes 14155550199, which contains
  // 4155. The search is reduced the same way, so "tel 415-555" looks for 415555. Two digits are
  // too few for this, so 23 misses 12-34 5 while 234 finds it.
  for (const auto& c : std::vector<Case>{{"  BO ", {"n2"}, {}},
                                         {"@work", {"n1"}, {}},
                                         {"4155", {"n2"}, {}},
                                         {"555", {"n2"}, {"s1"}},
                                         {"tel 415-555", {"n2"}, {}},
                                         {"23", {}, {}},       // "2" and "3" split by a dash in Lu's phone
                                         {"234", {"lo"}, {}},  // three digits across the separator
                                         {"i", {"imp", "imp-off"}, {}},
                                         {"nobody", {}, {}}}) {
    SCOPED_TRACE(c.search);
    auto s = store->sections(c.search);
    Ids people;
    for (const auto* list : {&s.important, &s.everyone, &s.low, &s.notRead}) {
      for (const auto& id : ids(*list)) people.push_back(id);
    }
    EXPECT_EQ(people, c.people);
    EXPECT_EQ(ids(s.onPhone), c.onPhone);
    EXPECT_TRUE(s.groups.empty());
  }
}

TEST(SearchRule, LowerCasesFullyAndFoldsNoAccents) {
  auto e = person("x", "ÉMILE Straße");
  // The capital É has to be lowered as well, which a conversion limited to ASCII would miss.
  EXPECT_TRUE(ContactsStore::matches(e, "émile"));
  EXPECT_FALSE(ContactsStore::matches(e, "emile"));
  EXPECT_TRUE(ContactsStore::matches(e, "straße"));
  e.phone = "٠١٢٣٤٥";  // Arabic-Indic digits are numerals too
  // The leading x keeps this from matching as plain text, so the digits must make the match.
  EXPECT_TRUE(ContactsStore::matches(e, "x ١٢٣"));
}

}  // namespace
}  // namespace vorn::state
