#pragma once
// The one error type of service calls. friendlyMessage is the only wording of service failures
// that the user sees. what() is a short diagnostic; it never carries the token or a body.

#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace vorn::client {

class VornClientError : public std::exception {
 public:
  enum class Kind { http, decoding, unauthorized, unreachable, timedOut, cancelled, invalidResponse };

  static VornClientError http(int status, std::optional<std::string> detail = std::nullopt);
  static VornClientError decoding(std::string typeName);
  static VornClientError unauthorized() { return VornClientError(Kind::unauthorized); }
  static VornClientError unreachable() { return VornClientError(Kind::unreachable); }
  static VornClientError timedOut() { return VornClientError(Kind::timedOut); }
  static VornClientError cancelled() { return VornClientError(Kind::cancelled); }
  static VornClientError invalidResponse() { return VornClientError(Kind::invalidResponse); }

  Kind kind() const { return kind_; }
  bool is(Kind kind) const { return kind_ == kind; }
  // http only.
  int status() const { return status_; }
  const std::optional<std::string>& detail() const { return detail_; }
  // decoding only: the plain name of the expected type.
  const std::string& typeName() const { return typeName_; }

  std::string friendlyMessage() const;
  const char* what() const noexcept override { return what_.c_str(); }

  // Any failure as a client error: client errors unchanged, cancellation as cancelled,
  // transport failures by their kind, anything else as invalidResponse. For a store that
  // caught a failure itself; the live client lets its caller's CancelledError through.
  static VornClientError from(std::exception_ptr error);
  // The showable part of an error body: a text "detail" member, dashes normalised, at most
  // 320 characters.
  static std::optional<std::string> detailFrom(std::string_view body);

  bool operator==(const VornClientError& other) const {
    return kind_ == other.kind_ && status_ == other.status_ && detail_ == other.detail_ &&
           typeName_ == other.typeName_;
  }

 private:
  explicit VornClientError(Kind kind);
  static std::optional<std::string> humanDetail(const std::optional<std::string>& detail);

  Kind kind_;
  int status_ = 0;
  std::optional<std::string> detail_;
  std::string typeName_;
  std::string what_;
};

std::string_view kindName(VornClientError::Kind kind);

}  // namespace vorn::client
