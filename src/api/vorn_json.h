#pragma once
// VornJSON: the one shared encoder of request bodies, the reason text of decoding failures, and
// the client-side structured logger.
//
// encode writes compact JSON with every object's keys in ascending order (identical values give
// identical bytes), leaves absent optionals out and escapes as JsonWriter documents; an
// EncodingError passes to the caller unchanged. Decoding is api::decode<T>, which throws
// api::DecodingError.

#include <exception>
#include <string>

#include "api/record.h"
#include "runtime/log.h"

namespace vorn::VornJSON {

template <class T>
std::string encode(const T& value) {
  return api::encode(value);
}

// "wrong type, wanted String at items.2.id", "null, wanted Int at count", "missing id at items.2",
// "unreadable at payload"; for any other error the unqualified name of its type.
std::string reason(const std::exception& error);

// Subsystem "com.vorn.app", category "native".
const log::Logger& log();

}  // namespace vorn::VornJSON
