/*
 * Turns errors into short log text and holds the logger that skipped list elements are reported
 * to. logSkippedElement builds its line from reason, which describes a DecodingError by its kind
 * and names any other error through plainTypeName.
 */
#include "api/vorn_json.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "api/coder.h"

namespace vorn::VornJSON {

namespace {

// Demangled name without namespaces or template arguments' qualification of the outer name.
std::string plainTypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates with malloc, hence std::free as the deleter. When demangling fails,
  // the mangled name is used instead.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
  // Drop the qualification of the outermost name ("vorn::api::EncodingError" to "EncodingError").
  std::size_t depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c == '<' || c == '(') ++depth;
    if ((c == '>' || c == ')') && depth > 0) --depth;
    // Only a "::" outside brackets moves start, so "vorn::api::LossyList<vorn::api::X>" becomes
    // "LossyList<vorn::api::X>".
    if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') start = i + 2;
  }
  return name.substr(start);
}

}  // namespace

std::string reason(const std::exception& error) {
  const auto* decoding = dynamic_cast<const api::DecodingError*>(&error);
  // typeid on a reference to a polymorphic object gives its dynamic type, so the derived error is
  // named rather than std::exception.
  if (decoding == nullptr) return plainTypeName(typeid(error));
  const std::string path = decoding->pathText();
  switch (decoding->kind()) {
    case api::DecodingError::Kind::typeMismatch:
      return "wrong type, wanted " + decoding->expectedType() + " at " + path;
    case api::DecodingError::Kind::valueNotFound:
      return "null, wanted " + decoding->expectedType() + " at " + path;
    case api::DecodingError::Kind::keyNotFound:
      return "missing " + decoding->missingKey() + " at " + path;
    case api::DecodingError::Kind::dataCorrupted:
      return "unreadable at " + path;
  }
  // Reached only by a kind outside the cases above.
  return plainTypeName(typeid(error));
}

const log::Logger& log() {
  // Built once, on the first call; the language makes this initialisation thread-safe.
  static const log::Logger logger("com.vorn.app", "native");
  return logger;
}

}  // namespace vorn::VornJSON

namespace vorn::api {

void logSkippedElement(const std::string& typeName, const DecodingError& error) {
  VornJSON::log().error("skipped an unreadable " + typeName + ": " + VornJSON::reason(error));
}

}  // namespace vorn::api
