/*
 * Releases at most once per hide, and restores only after a release.
 */
#include "surfaces/shell/hidden_release.h"

namespace vorn::surfaces {

void HiddenRelease::hidden() {
  if (hidden_) return;
  hidden_ = true;
  if (released_) return;
  std::chrono::nanoseconds wait = clock_.untilBeat(after);
  // A beat 10 s away is too soon, so the wait becomes 40 s, one beat later.
  if (wait < after) wait += after;
  timer_ = clock_.scheduleContinuous(wait, [this] {
    if (!hidden_ || released_) return;
    released_ = true;
    hooks_.release();
  });
}

void HiddenRelease::shown() {
  hidden_ = false;
  timer_.cancel();
  if (!released_) return;
  released_ = false;
  hooks_.restore();
}

}  // namespace vorn::surfaces
