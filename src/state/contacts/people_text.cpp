#include "state/contacts/people_text.h"

#include <algorithm>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "text/text.h"

namespace vorn::state::contacts {

std::string lowerCased(std::string_view utf8) {
  if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    std::string out(utf8);
    for (char& c : out) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
  }
  auto text = icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  text.toLower(icu::Locale::getRoot());
  std::string out;
  text.toUTF8String(out);
  return out;
}

std::string normalisedName(std::string_view name) { return lowerCased(text::trimWhitespace(name)); }

}  // namespace vorn::state::contacts
