#pragma once
// Errors of the JSON coder.
//
// DecodingError carries its kind, the coding path (member names, and array positions as decimal
// text, from the outermost value inwards), the plain name of the type that was expected and, for
// keyNotFound, the missing key. EncodingError is thrown for a value JSON cannot hold (a number
// that is not finite).

#include <stdexcept>
#include <string>
#include <vector>

namespace vorn::api {

class DecodingError : public std::exception {
 public:
  enum class Kind {
    typeMismatch,   // a value of another JSON type than the one wanted
    valueNotFound,  // null where a value was required
    keyNotFound,    // a required key is absent; path is that of the object lacking it
    dataCorrupted,  // not JSON at all, nested too deep, or a number out of range
  };

  DecodingError(Kind kind, std::vector<std::string> path, std::string expectedType, std::string missingKey,
                std::string detail);

  Kind kind() const noexcept { return kind_; }
  const std::vector<std::string>& path() const noexcept { return path_; }
  // The path joined with ".", "" at the top level.
  std::string pathText() const;
  // Plain name of the type wanted at the failing value ("String", "Int", "LoopRow").
  const std::string& expectedType() const noexcept { return expectedType_; }
  const std::string& missingKey() const noexcept { return missingKey_; }
  const std::string& detail() const noexcept { return detail_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  Kind kind_;
  std::vector<std::string> path_;
  std::string expectedType_;
  std::string missingKey_;
  std::string detail_;
  std::string message_;
};

class EncodingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace vorn::api
