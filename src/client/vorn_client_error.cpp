/*
 * Turns failures of service calls into one error value with a kind, a log text and a sentence for
 * people. Exceptions captured elsewhere are sorted into kinds by type, transport errors through a
 * second mapping of their own. For HTTP failures, the reply body is first reduced to a short
 * detail string, which is kept as it came. Whether that detail is fit to show is decided only when
 * the friendly message is built, so a detail can be stored and still never be displayed.
 */
#include "client/vorn_client_error.h"

#include <fmt/format.h>
#include <simdjson.h>

#include "text/text.h"
#include "platform/http_transport.h"
#include "runtime/cancellation.h"

namespace vorn::client {

// The views point at string literals, so they stay valid for the whole run.
std::string_view kindName(VornClientError::Kind kind) {
  switch (kind) {
    case VornClientError::Kind::http: return "http";
    case VornClientError::Kind::decoding: return "decoding";
    case VornClientError::Kind::unauthorized: return "unauthorized";
    case VornClientError::Kind::unreachable: return "unreachable";
    case VornClientError::Kind::timedOut: return "timedOut";
    case VornClientError::Kind::cancelled: return "cancelled";
    case VornClientError::Kind::invalidResponse: return "invalidResponse";
  }
  // Reached only by a value outside the enumerators; the switch has no default, so compilers can
  // warn when a new kind is not handled.
  return "invalidResponse";
}

VornClientError::VornClientError(Kind kind) : kind_(kind), what_(fmt::format("service call failed: {}", kindName(kind))) {}

VornClientError VornClientError::http(int status, std::optional<std::string> detail) {
  VornClientError e(Kind::http);
  e.status_ = status;
  e.detail_ = std::move(detail);
  e.what_ = fmt::format("service call failed: HTTP {}", status);
  return e;
}

VornClientError VornClientError::decoding(std::string typeName) {
  VornClientError e(Kind::decoding);
  // Formatted before the move below, which would leave typeName without its text.
  e.what_ = fmt::format("service call failed: could not decode {}", typeName);
  e.typeName_ = std::move(typeName);
  return e;
}

namespace {
// A reply that arrived but was malformed or too large counts as invalidResponse, while failures to
// get through count as unreachable.
VornClientError fromTransport(const platform::TransportError& error) {
  using K = platform::TransportError::Kind;
  switch (error.kind()) {
    case K::cancelled: return VornClientError::cancelled();
    case K::timedOut: return VornClientError::timedOut();
    case K::badResponse:
    case K::tooLarge: return VornClientError::invalidResponse();
    // A request the transport would not send (bad URL, unsupported scheme) counts with the
    // other failures to connect; the client's own URL check gives invalidResponse before it.
    case K::invalidRequest:
    case K::cannotConnect:
    case K::network: return VornClientError::unreachable();
  }
  return VornClientError::unreachable();
}
}  // namespace

VornClientError VornClientError::from(std::exception_ptr error) {
  // Rethrowing a null exception_ptr is undefined behaviour, so it is answered here.
  if (!error) return invalidResponse();
  try {
    // Rethrowing is the way to learn the type of a captured exception; the handlers below then
    // sort it.
    std::rethrow_exception(error);
  } catch (const VornClientError& e) {
    // Passed on as it is, so an HTTP status and detail survive.
    return e;
  } catch (const CancelledError&) {
    // The task's own cancellation becomes an ordinary client error here; a caller that must let
    // CancelledError through has to do so before calling this.
    return cancelled();
  } catch (const platform::TransportError& e) {
    return fromTransport(e);
  } catch (...) {
    return invalidResponse();
  }
}

// Gives nothing unless the body is a JSON object whose "detail" is a string; a list or a missing
// field counts as no detail, not as an error.
std::optional<std::string> VornClientError::detailFrom(std::string_view body) {
  if (body.empty()) return std::nullopt;
  simdjson::dom::parser parser;
  // simdjson reads past the end of its input, so the body is copied into a padded buffer.
  simdjson::padded_string padded(body);
  simdjson::dom::element root;
  if (parser.parse(padded).get(root) != simdjson::SUCCESS) return std::nullopt;
  simdjson::dom::object object;
  if (root.get_object().get(object) != simdjson::SUCCESS) return std::nullopt;
  std::string_view detail;
  // The view points into the parser's memory; the replacements below build strings that outlive
  // it.
  if (object["detail"].get_string().get(detail) != simdjson::SUCCESS) return std::nullopt;
  // Spaced dashes go first: "Failed — retry" becomes "Failed, retry" and "a—b" becomes "a-b". In
  // the other order the first would end up as "Failed - retry".
  std::string text = text::replaceAll(detail, " \u2014 ", ", ");
  text = text::replaceAll(text, "\u2014", "-");
  text = text::replaceAll(text, " \u2013 ", ", ");
  text = text::replaceAll(text, "\u2013", "-");
  return text::graphemePrefix(text, 320);
}

// Lets a detail through only if it reads like a sentence; braces and "Traceback" mark program
// output. The result is trimmed.
std::optional<std::string> VornClientError::humanDetail(const std::optional<std::string>& detail) {
  if (!detail) return std::nullopt;
  std::string_view trimmed = text::trimWhitespace(*detail);
  if (trimmed.empty()) return std::nullopt;
  if (text::graphemeCount(trimmed) > 320) return std::nullopt;
  if (!text::startsWithUppercaseLetter(trimmed)) return std::nullopt;
  if (trimmed.find('{') != std::string_view::npos) return std::nullopt;
  if (trimmed.find("Traceback") != std::string_view::npos) return std::nullopt;
  // A bare status phrase ("Not Found") is the web framework's, not a sentence for people.
  static constexpr std::string_view statusPhrases[] = {
      "Bad Request",        "Unauthorized",          "Forbidden",         "Not Found",
      "Method Not Allowed", "Not Acceptable",        "Request Timeout",   "Conflict",
      "Gone",               "Payload Too Large",     "Unprocessable Entity", "Unprocessable Content",
      "Too Many Requests",  "Internal Server Error", "Not Implemented",   "Bad Gateway",
      "Service Unavailable", "Gateway Timeout"};
  for (std::string_view phrase : statusPhrases) {
    // Only an exact match of the whole text is dropped: "Not Found" goes, "Not Found in this list"
    // stays.
    if (trimmed == phrase) return std::nullopt;
  }
  return std::string(trimmed);
}

std::string VornClientError::friendlyMessage() const {
  static constexpr std::string_view tryAgain = "That didn't go through. Try again.";
  switch (kind_) {
    case Kind::http: {
      // Tested before the detail, so whatever text a 500 carries is not shown.
      if (status_ == 500) return std::string(tryAgain);
      // A fit detail wins over the fixed texts below. A 404 with "Not Found" yields none here and
      // falls through to its own sentence.
      if (auto shown = humanDetail(detail_)) return *shown;
      if (status_ == 409) return "That changed in the meantime. Try again.";
      if (status_ == 404) return "Vorn couldn't find that any more.";
      return std::string(tryAgain);
    }
    case Kind::decoding: return std::string(tryAgain);
    case Kind::unauthorized: return "Vorn can't reach its service. Restarting it usually fixes this.";
    case Kind::unreachable: return "Vorn's service isn't answering. It may still be starting.";
    case Kind::timedOut: return "That took too long. Try again.";
    case Kind::cancelled: return "Stopped.";
    case Kind::invalidResponse: return std::string(tryAgain);
  }
  return std::string(tryAgain);
}

}  // namespace vorn::client
