#pragma once
// Decoding of service answers for the client: any failure becomes the client error
// `decoding` naming the expected type ("ChatResponse"), after one error line that says where
// the answer drifted ("could not decode ChatResponse: missing id at loops.2"): key paths only,
// never a value or the body.
//
//   auto overview = VornJSON::decode<CommitmentsOverviewResponse>(body);

#include <exception>
#include <string>
#include <string_view>

#include "api/coder.h"
#include "api/vorn_json.h"
#include "client/api_request.h"
#include "client/vorn_client_error.h"

namespace vorn::VornJSON {

inline void logDecodingFailure(const std::string& typeName, const std::exception* error) {
  log().error("could not decode " + typeName + ": " + (error ? reason(*error) : std::string("unknown error")));
}

template <class T>
T decode(std::string_view bytes) {
  try {
    return api::decode<T>(bytes);
  } catch (const std::exception& error) {
    logDecodingFailure(api::typeName<T>(), &error);
  } catch (...) {
    logDecodingFailure(api::typeName<T>(), nullptr);
  }
  throw client::VornClientError::decoding(api::typeName<T>());
}

}  // namespace vorn::VornJSON

namespace vorn::client {

// The shared encoder for request bodies; a value JSON cannot hold (a number that is not
// finite) fails as invalidResponse instead of being sent without its body.
template <class T>
std::string encodeBody(const T& value) {
  try {
    return VornJSON::encode(value);
  } catch (const api::EncodingError&) {
    throw VornClientError::invalidResponse();
  }
}

// POST and PUT with an encodable value as JSON body (keys sorted).
template <class T>
APIRequest postJSON(std::string path, const T& value) {
  return APIRequest::postBody(std::move(path), encodeBody(value));
}
template <class T>
APIRequest putJSON(std::string path, const T& value) {
  return APIRequest::putBody(std::move(path), encodeBody(value));
}

}  // namespace vorn::client
