#include "state/contacts/people_text.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "client/text.h"

namespace vorn::state::contacts {

std::string lowerCased(std::string_view utf8) {
  auto text = icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  text.toLower(icu::Locale::getRoot());
  std::string out;
  text.toUTF8String(out);
  return out;
}

std::string normalisedName(std::string_view name) { return lowerCased(client::text::trimWhitespace(name)); }

}  // namespace vorn::state::contacts
