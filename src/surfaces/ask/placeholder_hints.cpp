/*
 * Builds the example list once, on the first call, and hands each caller a reference to that same
 * vector.
 */
#include "surfaces/ask/placeholder_hints.h"

namespace vorn::surfaces {

const std::vector<std::string>& hints() {
  static const std::vector<std::string> list = {
      "/person to pick someone for a brief",
      "Try: remind me to call the bank at 6",
      "Try: put lunch on my calendar Friday at 1",
      "Try: what did they say about the rent?",
  };
  return list;
}

}  // namespace vorn::surfaces
