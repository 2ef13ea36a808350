#pragma once
// StringEnum<Traits>: a wire enum whose first case, unknown, keeps any text it does not know.
//
// Traits holds vornTypeName, the Case enum (first case unknown) and the wire string of every
// other case:
//
//   struct CheckStateTraits {
//     static constexpr std::string_view vornTypeName = "CheckState";
//     enum class Case { unknown, pending, nudged, done };
//     static constexpr std::array wireStrings{api::wire(Case::pending, "pending"),
//                                             api::wire(Case::nudged, "nudged"),
//                                             api::wire(Case::done, "done")};
//   };
//   using CheckState = api::StringEnum<CheckStateTraits>;
//
// Construction from any raw text never fails. Equality and hash are those of rawValue(), so an
// unknown carrying a listed wire string equals that case. Test for unknown with isUnknown().

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace vorn::api {

template <class CaseT>
struct EnumWire {
  CaseT value;
  std::string_view text;
};

template <class CaseT>
constexpr EnumWire<CaseT> wire(CaseT value, std::string_view text) {
  return {value, text};
}

template <class TraitsT>
class StringEnum {
 public:
  using Traits = TraitsT;
  using Case = typename Traits::Case;
  static_assert(static_cast<int>(Case::unknown) == 0, "the first case must be unknown");

  // unknown carrying the empty text.
  StringEnum() = default;
  // A listed case; Case::unknown gives unknown with the empty text.
  StringEnum(Case value) : case_(value) {}  // NOLINT: implicit by design
  // The case whose wire string equals raw exactly, or unknown carrying raw.
  explicit StringEnum(std::string_view raw) : case_(caseFor(raw)) {
    if (case_ == Case::unknown) raw_.assign(raw);
  }
  // unknown carrying raw, even when raw is a listed wire string.
  static StringEnum unknown(std::string raw) {
    StringEnum result;
    result.raw_ = std::move(raw);
    return result;
  }

  Case value() const noexcept { return case_; }
  bool isUnknown() const noexcept { return case_ == Case::unknown; }
  std::string_view rawValue() const noexcept {
    return case_ == Case::unknown ? std::string_view(raw_) : wireString(case_);
  }

  static constexpr std::string_view wireString(Case value) {
    for (const auto& entry : Traits::wireStrings) {
      if (entry.value == value) return entry.text;
    }
    return {};
  }
  static constexpr Case caseFor(std::string_view raw) {
    for (const auto& entry : Traits::wireStrings) {
      if (entry.text == raw) return entry.value;
    }
    return Case::unknown;
  }

  friend bool operator==(const StringEnum& a, const StringEnum& b) noexcept {
    return a.rawValue() == b.rawValue();
  }

 private:
  Case case_ = Case::unknown;
  std::string raw_;  // only for unknown
};

template <class T>
inline constexpr bool isStringEnum = false;
template <class Traits>
inline constexpr bool isStringEnum<StringEnum<Traits>> = true;

}  // namespace vorn::api

template <class Traits>
struct std::hash<vorn::api::StringEnum<Traits>> {
  std::size_t operator()(const vorn::api::StringEnum<Traits>& value) const noexcept {
    return std::hash<std::string_view>{}(value.rawValue());
  }
};
