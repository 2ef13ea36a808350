// Any bytes: decoding never crashes, and whatever decodes is written and read back unchanged.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "api/coder_example.h"
#include "api/lossy_list.h"
#include "api/vorn_json.h"
#include "runtime/log.h"

namespace {

using namespace vorn::api;

// Drops the log entries, which broken input could otherwise produce by the thousand.
class NullSink final : public vorn::log::Sink {
 public:
  void write(const vorn::log::Entry&) override {}
};

void check(bool condition, int line) {
  if (!condition) {
    std::fprintf(stderr, "round trip broken at line %d\n", line);
    std::abort();
  }
}
#define require(condition) check(condition, __LINE__)

// Only the first decode may fail, and then with a reason to show. A DecodingError from reading
// back the encoder's own text is not caught here, so it stops the fuzzer as a finding.
template <class T>
void roundTrip(std::string_view input) {
  T value;
  try {
    value = decode<T>(input);
  } catch (const DecodingError& error) {
    require(!vorn::VornJSON::reason(error).empty());
    return;
  }
  const std::string text = vorn::VornJSON::encode(value);
  const T back = decode<T>(text);
  require(back == value);
  // Equal values must hash alike, including pairs that are equal but written differently, such as
  // -0 and 0.
  require(hashValue(back) == hashValue(value));
  // The text is stable from the second writing on (-0 reads back as 0, equal but written "0").
  const std::string again = vorn::VornJSON::encode(back);
  require(vorn::VornJSON::encode(decode<T>(again)) == again);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Installed on the first input and kept for the whole process.
  static const auto sink = [] {
    auto s = std::make_shared<NullSink>();
    vorn::log::installSink(s);
    return s;
  }();
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  try {
    const JSONValue value = decode<JSONValue>(input);
    const std::string text = jsonText(value);
    require(!text.empty());
    const JSONValue back = decode<JSONValue>(text);
    require(back == value);
    require(hashValue(back) == hashValue(value));
    // Compares the second and third writings, since the first may differ from them though the
    // values are equal.
    const std::string again = jsonText(back);
    require(jsonText(decode<JSONValue>(again)) == again);
  } catch (const DecodingError&) {
  }
  // The same bytes are tried as several root types, since one input can't be both an array and an
  // object. Most inputs are therefore turned down by some of these calls, which counts as a pass.
  roundTrip<std::vector<example::LoopRow>>(input);
  roundTrip<example::LoopRow>(input);
  roundTrip<std::map<std::string, example::CheckState>>(input);
  roundTrip<example::LenientAnswer>(input);
  try {
    (void)decode<LossyList<example::LoopPart>>(input);
  } catch (const DecodingError&) {
  }
  return 0;
}
