/*
 * Runs a table of argument lists through parseArguments and compares the whole Command that comes
 * back, pinning when a list means the self-test, one file to describe, or usage.
 */
#include "command_line.h"

#include <gtest/gtest.h>

namespace vorn::ocr {
namespace {

using K = Command::Kind;

struct ArgumentCase {
  std::vector<std::string> arguments;
  Command expected;
};
void PrintTo(const ArgumentCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.arguments); }

class ParseArgumentsTest : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(ParseArgumentsTest, Dispatches) { EXPECT_EQ(parseArguments(GetParam().arguments), GetParam().expected); }

// A leading dash alone does not make an option, so -x.png is a file name. After -- the next word
// is a file even if it reads --self-test; exactly one must follow, so neither -- alone nor -- with
// two names will do.
INSTANTIATE_TEST_SUITE_P(Cases, ParseArgumentsTest,
                         ::testing::Values(ArgumentCase{{"--self-test"}, {K::selfTest, ""}},
                                           ArgumentCase{{"photo.jpg"}, {K::describe, "photo.jpg"}},
                                           ArgumentCase{{"-x.png"}, {K::describe, "-x.png"}},
                                           ArgumentCase{{"--", "--odd.png"}, {K::describe, "--odd.png"}},
                                           ArgumentCase{{"--", "--self-test"}, {K::describe, "--self-test"}},
                                           ArgumentCase{{}, {K::usage, ""}},
                                           ArgumentCase{{"--help"}, {K::usage, ""}},
                                           ArgumentCase{{"--"}, {K::usage, ""}},
                                           ArgumentCase{{"a.png", "b.png"}, {K::usage, ""}},
                                           ArgumentCase{{"--self-test", "x"}, {K::usage, ""}},
                                           ArgumentCase{{"--", "a", "b"}, {K::usage, ""}}));

}  // namespace
}  // namespace vorn::ocr
