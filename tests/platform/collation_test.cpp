/*
 * Checks how names are sorted for people: which locale the environment selects, and that comparing
 * under it gives a total order. An empty locale name stands for the root order.
 */
#include "platform/collation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace vorn::platform {
namespace {

TEST(Collation, LocaleComesFromLcAllThenLcCollateThenLang) {
  struct Case {
    std::map<std::string, std::string, std::less<>> env;
    std::string locale;
  };
  // Encoding and modifier are cut off, so sv_SE.UTF-8 gives sv_SE. An empty LC_ALL counts as unset
  // and the search goes on to LANG, while C and POSIX give the empty name.
  for (const auto& c : std::vector<Case>{{{{"LC_ALL", "sv_SE.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "sv_SE"},
                                         {{{"LC_COLLATE", "de_DE@euro"}, {"LANG", "fr_FR"}}, "de_DE"},
                                         {{{"LC_ALL", ""}, {"LANG", "fr_FR.UTF-8"}}, "fr_FR"},
                                         {{{"LANG", "C.UTF-8"}}, ""},
                                         {{{"LC_ALL", "POSIX"}}, ""},
                                         {{}, ""}}) {
    EXPECT_EQ(collationLocale(fixedEnvironment(c.env)), c.locale);
  }
}

TEST(Collation, IgnoresCaseCountsAccentsOrdersNumbersAndIsTotal) {
  // std::sort needs a strict ordering, so equal names must not count as less.
  auto less = [](std::string_view a, std::string_view b) { return localizedStandardCompare(a, b, "") < 0; };
  std::vector<std::string> names{"item 10", "Zoe", "émile", "Item 2", "emile", "ana", "Ana", "Bo"};
  std::sort(names.begin(), names.end(), less);
  // Digits compare as numbers, which puts 2 before 10. Ana and ana differ only in case, so code
  // points decide: A is 65, a is 97.
  EXPECT_EQ(names, (std::vector<std::string>{"Ana", "ana", "Bo", "emile", "émile", "Item 2", "item 10", "Zoe"}));
  EXPECT_EQ(localizedStandardCompare("a", "a", ""), 0);
  EXPECT_LT(localizedStandardCompare("Ana", "ana", ""), 0);  // ties by code points
  EXPECT_GT(localizedStandardCompare("ana", "Ana", ""), 0);
}

TEST(Collation, TheLocaleChangesTheOrderAndAnUnknownOneFallsBack) {
  // Swedish puts "ö" after "z"; the root order puts it with "o".
  EXPECT_LT(localizedStandardCompare("öl", "zebra", ""), 0);
  EXPECT_GT(localizedStandardCompare("öl", "zebra", "sv_SE"), 0);
  EXPECT_LT(localizedStandardCompare("a", "b", "xx_not_a_locale"), 0);
  EXPECT_NE(localizedStandardCompare("\xff", "\xfe", ""), 0);  // not UTF-8: still a total order
}

}  // namespace
}  // namespace vorn::platform
