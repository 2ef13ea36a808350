#include "services/property_list.h"

#include <cstdlib>
#include <limits>
#include <memory>
#include <plist/plist.h>

#include "services/file_io.h"

namespace vorn::services {

namespace {

struct PlistFree {
  void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using Node = std::unique_ptr<void, PlistFree>;

}  // namespace

std::optional<StringPairs> parseStringPropertyList(std::string_view bytes) {
  if (bytes.empty() || bytes.size() > std::numeric_limits<std::uint32_t>::max() / 2) return std::nullopt;
  plist_t raw = nullptr;
  plist_from_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &raw);
  Node root(raw);
  if (!raw || plist_get_node_type(raw) != PLIST_DICT) return std::nullopt;
  StringPairs pairs;
  plist_dict_iter iter = nullptr;
  plist_dict_new_iter(raw, &iter);
  if (!iter) return std::nullopt;
  while (true) {
    char* key = nullptr;
    plist_t value = nullptr;
    plist_dict_next_item(raw, iter, &key, &value);
    if (!value) {
      std::free(key);
      break;
    }
    if (key && plist_get_node_type(value) == PLIST_STRING) {
      std::uint64_t length = 0;
      const char* text = plist_get_string_ptr(value, &length);
      if (text) pairs.insert_or_assign(key, std::string(text, static_cast<std::size_t>(length)));
    }
    std::free(key);
  }
  std::free(iter);
  return pairs;
}

std::optional<StringPairs> readStringPropertyList(const std::filesystem::path& file) {
  auto bytes = readWholeFile(file);
  if (!bytes) return std::nullopt;
  return parseStringPropertyList(*bytes);
}

std::string encodeStringPropertyList(const StringPairs& pairs) {
  Node root(plist_new_dict());
  for (const auto& [key, value] : pairs) plist_dict_set_item(static_cast<plist_t>(root.get()), key.c_str(), plist_new_string(value.c_str()));
  char* xml = nullptr;
  std::uint32_t length = 0;
  plist_to_xml(static_cast<plist_t>(root.get()), &xml, &length);
  std::string out = xml ? std::string(xml, length) : std::string();
  std::free(xml);
  return out;
}

}  // namespace vorn::services
