/*
 * Decodes small local records through VornJSON::decode and checks both the outcome and the log. A
 * MemorySink installed by ScopedLogSink collects the lines written during the call. A failed
 * decode has to leave one error entry with the type and path, a good one none.
 */
#include "client/vorn_json.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "runtime/log.h"

namespace vorn::client {
namespace {

struct Item {
  std::string id;
  static constexpr std::string_view vornTypeName = "Item";
  static constexpr auto vornFields() { return std::tuple{api::field("id", &Item::id)}; }
};
struct Listing {
  std::vector<Item> items;
  std::optional<double> count;
  static constexpr std::string_view vornTypeName = "Listing";
  static constexpr auto vornFields() {
    return std::tuple{api::field("items", &Listing::items), api::field("count", &Listing::count)};
  }
};

TEST(VornJSONDecode, OneErrorLineWithThePathNeverTheValues) {
  struct Case {
    const char* body;
    const char* line;
  };
  // Array positions are path pieces counted from zero, so two good items before the bad one give
  // items.2.id. A missing key is reported at the object that lacks it, items.0.
  const Case cases[] = {
      {R"({"items":[{"id":"ok"},{"id":"ok"},{"id":731337}]})",
       "could not decode Listing: wrong type, wanted String at items.2.id"},
      {R"({"items":[{"name":"secret-name"}]})", "could not decode Listing: missing id at items.0"},
      {R"({"items":[],"count":"secret-count"})", "could not decode Listing: wrong type, wanted Double at count"},
      {"secret-body {", "could not decode Listing: unreadable at "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    auto sink = std::make_shared<log::MemorySink>();
    log::ScopedLogSink scope(sink);
    try {
      (void)VornJSON::decode<Listing>(c.body);
      ADD_FAILURE() << "decoded";
    } catch (const VornClientError& error) {
      EXPECT_EQ(error, VornClientError::decoding("Listing"));
    }
    auto entries = sink->entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].level, log::Level::error);
    // rfind from position 0 is a prefix test; it leaves open what follows "unreadable at ".
    EXPECT_EQ(entries[0].message.rfind(c.line, 0), 0u) << entries[0].message;
    // The bodies plant these texts as values, so finding one means input leaked into the log.
    for (const char* secret : {"731337", "secret"}) EXPECT_EQ(entries[0].message.find(secret), std::string::npos);
  }
}

TEST(VornJSONDecode, SuccessWritesNothing) {
  auto sink = std::make_shared<log::MemorySink>();
  log::ScopedLogSink scope(sink);
  EXPECT_EQ(VornJSON::decode<Item>(R"({"id":"7"})").id, "7");
  EXPECT_TRUE(sink->entries().empty());
}

}  // namespace
}  // namespace vorn::client
