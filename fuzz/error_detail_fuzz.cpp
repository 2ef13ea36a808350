// Any bytes as an error response's body: the detail is read without crashing, stays within 320
// user-perceived characters, and every status gives a non-empty message to show.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "client/vorn_client_error.h"
#include "text/text.h"
#include "fuzz_require.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using vorn::client::VornClientError;
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  const auto detail = VornClientError::detailFrom(body);
  if (detail) {
    require(vorn::text::graphemeCount(*detail) <= 320);
    require(vorn::text::sanitizeUTF8(*detail) == *detail);
  }
  for (int status : {400, 404, 409, 422, 500, 503}) {
    require(!VornClientError::http(status, detail).friendlyMessage().empty());
  }
  return 0;
}
