#pragma once
// LossyList<T>: a list read leniently. An element that does not decode as T is skipped and
// logged at error level ("skipped an unreadable T: <reason>"); the others keep their order.
// Input that is not an array fails the enclosing decode. Decodable only. A record field that
// should never fail its record is declared api::lenient instead (see api/coder.h).
//
//   struct ChatResponse {
//     api::LossyList<API::ChatAttachment> attachments;   // a record field like any other
//     ...
//   };

#include <string>
#include <vector>

#include "api/coder.h"

namespace vorn::api {

template <class T>
struct LossyList {
  std::vector<T> elements;

  friend bool operator==(const LossyList&, const LossyList&) = default;
};

template <class T>
struct Coder<LossyList<T>> {
  static void decode(simdjson::dom::element value, const PathNode& at, LossyList<T>& out) {
    simdjson::dom::array array;
    if (value.get_array().get(array)) throwWrongType(value, typeName(), at);
    checkDepth(at);
    out.elements.clear();
    out.elements.reserve(array.size());
    std::size_t index = 0;
    for (simdjson::dom::element element : array) {
      T item{};
      try {
        Coder<T>::decode(element, at.element(index), item);
        out.elements.push_back(std::move(item));
      } catch (const DecodingError& error) {
        // The DOM already holds the whole element: moving past it needs no further reading.
        logSkippedElement(Coder<T>::typeName(), error);
      }
      ++index;
    }
  }
  static std::string typeName() { return "LossyList<" + Coder<T>::typeName() + ">"; }
};

}  // namespace vorn::api

template <class T>
struct std::hash<vorn::api::LossyList<T>> {
  std::size_t operator()(const vorn::api::LossyList<T>& value) const { return vorn::api::hashValue(value.elements); }
};
