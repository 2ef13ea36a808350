/*
 * Orders version strings by walking both at once, digit run against digit run and otherwise byte
 * against byte, and builds the newer-than test on that order.
 */
#include "state/whatsnew/whatsnew_rules.h"

namespace vorn::state::WhatsNewRules {

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The digit run starting at i, without leading zeros; i moves past it.
std::string_view digitRun(std::string_view s, std::size_t& i) {
  const std::size_t start = i;
  while (i < s.size() && isDigit(s[i])) ++i;
  // Stripping stops at one digit, so "000" gives "0" and not an empty run.
  std::string_view run = s.substr(start, i - start);
  while (run.size() > 1 && run.front() == '0') run.remove_prefix(1);
  return run;
}
}  // namespace

int compareNumeric(std::string_view a, std::string_view b) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    if (isDigit(a[i]) && isDigit(b[j])) {
      const std::string_view x = digitRun(a, i);
      const std::string_view y = digitRun(b, j);
      // With leading zeros gone the longer run is the larger number: 10 beats 9 by length alone,
      // and without a conversion no run is long enough to overflow.
      if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
      if (const int c = x.compare(y); c != 0) return c < 0 ? -1 : 1;
      continue;
    }
    const auto ca = static_cast<unsigned char>(a[i]);
    const auto cb = static_cast<unsigned char>(b[j]);
    if (ca != cb) return ca < cb ? -1 : 1;
    ++i;
    ++j;
  }
  const bool aLeft = i < a.size();
  const bool bLeft = j < b.size();
  // At most one side has text left here; "2.9" against "2.9.9" gives -1.
  if (aLeft == bLeft) return 0;
  return aLeft ? 1 : -1;
}

bool isNewer(std::string_view candidate, const std::optional<std::string>& reference) {
  if (candidate.empty()) return false;
  if (!reference || reference->empty()) return true;
  return compareNumeric(candidate, *reference) > 0;
}

}  // namespace vorn::state::WhatsNewRules
