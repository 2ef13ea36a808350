#pragma once
// The agents' environment property lists: an XML or binary property list whose root is a dictionary of
// texts (one environment variable per pair).
//
//   auto pairs = readStringPropertyList(file);      // nothing when it does not read or parse
//   std::string xml = encodeStringPropertyList(pairs);
//
// Values that are not texts (numbers, arrays, nested dictionaries ...) are skipped on reading.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vorn::services {

using StringPairs = std::map<std::string, std::string, std::less<>>;

std::optional<StringPairs> parseStringPropertyList(std::string_view xml);
std::optional<StringPairs> readStringPropertyList(const std::filesystem::path& file);
std::string encodeStringPropertyList(const StringPairs& pairs);

}  // namespace vorn::services
