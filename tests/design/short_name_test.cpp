/*
 * Checks that ShortName::of trims a name and drops the note that follows it.
 */
#include "design/short_name.h"

#include <gtest/gtest.h>

namespace vorn::design {
namespace {

TEST(ShortNameTest, CutsTheNoteAfterTheName) {
  struct Case {
    const char* in;
    const char* out;
  };
  // A hyphen cuts only with spaces around it, so Mary-Jane survives. When a cut would leave
  // nothing, as in "(neighbour)", the text stays whole.
  for (auto c : {Case{"Ana Ruiz // work", "Ana Ruiz"}, Case{"Ana Ruiz//work", "Ana Ruiz"},
                 Case{"Ana | Studio", "Ana"}, Case{"Ana (neighbour)", "Ana"}, Case{"Ana [gym]", "Ana"},
                 Case{"Ruiz, Ana", "Ruiz"}, Case{"Ana - plumber", "Ana"}, Case{"Mary-Jane Watson", "Mary-Jane Watson"},
                 Case{"(neighbour)", "(neighbour)"}, Case{", Ana", ", Ana"}, Case{"  \n Ana \t", "Ana"},
                 Case{"", ""}, Case{" \n ", ""}, Case{"Zoë\u00A0 (Paris)", "Zoë"}}) {
    EXPECT_EQ(ShortName::of(c.in), c.out) << c.in;
  }
}

}  // namespace
}  // namespace vorn::design
