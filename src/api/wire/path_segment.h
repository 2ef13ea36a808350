#pragma once
// One id or handle written into a request path as a single segment.

#include <optional>
#include <string>
#include <string_view>

namespace vorn::api {

// Percent-encodes every byte outside the characters a URL path allows, and "/", "?" and "#"
// as well (upper-case hex). A segment that would read "." or ".." is encoded whole ("%2E",
// "%2E%2E") so that it can never step through the path. Nothing when the text cannot name a
// segment: empty, or not valid UTF-8.
std::optional<std::string> encodePathSegment(std::string_view text);

}  // namespace vorn::api
