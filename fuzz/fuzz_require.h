#pragma once
// require(condition): a fuzz target's invariant; a broken one aborts with its line, which the
// fuzzer reports as a crash with the input that broke it.

#include <cstdio>
#include <cstdlib>

namespace vorn::fuzz {

inline void check(bool condition, int line) {
  if (!condition) {
    std::fprintf(stderr, "invariant broken at line %d\n", line);
    std::abort();
  }
}

}  // namespace vorn::fuzz

#define require(condition) ::vorn::fuzz::check(condition, __LINE__)
