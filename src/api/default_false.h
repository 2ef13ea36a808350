#pragma once
// A Boolean record field that reads an absent or null key as false.

#include <cstddef>
#include <functional>

namespace vorn::api {

struct DefaultFalse {
  bool wrappedValue = false;

  constexpr DefaultFalse() noexcept = default;
  constexpr DefaultFalse(bool value) noexcept : wrappedValue(value) {}  // NOLINT: implicit by design
  constexpr operator bool() const noexcept { return wrappedValue; }     // NOLINT: implicit by design

  friend constexpr bool operator==(DefaultFalse a, DefaultFalse b) noexcept {
    return a.wrappedValue == b.wrappedValue;
  }
};

}  // namespace vorn::api

template <>
struct std::hash<vorn::api::DefaultFalse> {
  std::size_t operator()(vorn::api::DefaultFalse value) const noexcept {
    return std::hash<bool>{}(value.wrappedValue);
  }
};
