#pragma once
// The title order of the stores' time-ordered lists: titles compared code point by code point
// after canonical composition (NFC), so that "é" typed as one or as two code points sorts the
// same. Case-sensitive; not the locale's collation.
//
//   std::stable_sort(events.begin(), events.end(), byStartThenTitle);   // see calendar_store.cpp
//   TitleKey key(title);  if (key < other) ...                          // compose once, compare often

#include <string>
#include <string_view>

namespace vorn::state {

// A title in composed form, for sorting many items without composing at each comparison.
class TitleKey {
 public:
  explicit TitleKey(std::string_view utf8);
  // UTF-8 byte order is code point order.
  friend bool operator<(const TitleKey& a, const TitleKey& b) { return a.composed_ < b.composed_; }
  friend bool operator==(const TitleKey& a, const TitleKey& b) { return a.composed_ == b.composed_; }
  const std::string& composed() const { return composed_; }

 private:
  std::string composed_;
};

// Whether title a sorts before title b.
bool titleBefore(std::string_view a, std::string_view b);

}  // namespace vorn::state
