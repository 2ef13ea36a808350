/*
 * Composes the what() text once, at construction, from the kind, type, key, detail and path, so
 * what() only hands out a stored string. pathText() joins the path anew on each call.
 */
#include "api/coding_error.h"

namespace vorn::api {

namespace {

// Names and positions join alike: {"rows", "2", "id"} gives "rows.2.id". An empty path gives "",
// which describe() words as "top level".
std::string joinPath(const std::vector<std::string>& path) {
  std::string text;
  for (const auto& key : path) {
    if (!text.empty()) text += '.';
    text += key;
  }
  return text;
}

std::string describe(DecodingError::Kind kind, const std::string& path, const std::string& type,
                     const std::string& key, const std::string& detail) {
  std::string text;
  switch (kind) {
    case DecodingError::Kind::typeMismatch:
      text = "type mismatch: wanted " + type;
      break;
    case DecodingError::Kind::valueNotFound:
      text = "value not found: null, wanted " + type;
      break;
    case DecodingError::Kind::keyNotFound:
      text = "key not found: " + key;
      break;
    case DecodingError::Kind::dataCorrupted:
      text = "data corrupted";
      break;
  }
  if (!detail.empty()) text += " (" + detail + ")";
  text += " at ";
  text += path.empty() ? std::string("top level") : path;
  return text;
}

}  // namespace

// message_ is built from the members, because the parameters have already been moved from. This
// relies on message_ being declared after every member it reads.
DecodingError::DecodingError(Kind kind, std::vector<std::string> path, std::string expectedType,
                             std::string missingKey, std::string detail)
    : kind_(kind),
      path_(std::move(path)),
      expectedType_(std::move(expectedType)),
      missingKey_(std::move(missingKey)),
      detail_(std::move(detail)),
      message_(describe(kind_, joinPath(path_), expectedType_, missingKey_, detail_)) {}

std::string DecodingError::pathText() const { return joinPath(path_); }

}  // namespace vorn::api
