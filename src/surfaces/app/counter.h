#pragma once
// The placeholder window's counter: how often its button was pressed, within bounds, and how
// the window words and draws it.

#include <string>

namespace vorn::surfaces {

class Counter {
 public:
  static constexpr int kMaximum = 99;

  Counter() = default;
  // A counter at `count`, clamped to 0...kMaximum.
  static Counter at(int count);

  int count() const { return count_; }
  bool canPress() const { return count_ < kMaximum; }
  // One press later; at the maximum the count stays.
  Counter pressed() const;

  // "Not pressed yet", "Pressed once", "Pressed 3 times".
  std::string label() const;

  friend bool operator==(const Counter&, const Counter&) = default;

 private:
  int count_ = 0;
};

// The placeholder window's words and colours (#rrggbb) until the design system exists.
struct PlaceholderLook {
  static constexpr const char* kTitle = "Vorn";
  static constexpr const char* kActionTitle = "Press";
  static constexpr const char* kBackground = "#1e1f24";
  static constexpr const char* kText = "#e6e7eb";
};

}  // namespace vorn::surfaces
