/*
 * Folds names for lookup, so " Ana " and "ANA" both give "ana".
 */
#include "state/contacts/people_text.h"

#include "text/text.h"

namespace vorn::state::contacts {

std::string normalisedName(std::string_view name) { return text::lowercased(text::trimWhitespace(name)); }

}  // namespace vorn::state::contacts
