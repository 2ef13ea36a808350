#pragma once
// The picture loader's state of one picture id.

namespace vorn::state {

// loading also stands for no entry; ready holds the display copy.
enum class PictureState { loading, ready, olderThanAWeek, busy, unavailable };

}  // namespace vorn::state
