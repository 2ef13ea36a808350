// Any bytes as an event message's data: VornEvent::fromJSON never crashes or throws, and an event
// it reads has a topic that names itself back.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "client/event_stream.h"
#include "runtime/log.h"

namespace {

class NullSink final : public vorn::log::Sink {
 public:
  void write(const vorn::log::Entry&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto sink = [] {
    auto s = std::make_shared<NullSink>();
    vorn::log::installSink(s);
    return s;
  }();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto event = vorn::client::VornEvent::fromJSON(input);
  if (event && event->topic.value() == vorn::client::VornTopic::Case::other) {
    if (vorn::client::VornTopic::fromWire(event->topic.otherName()) != event->topic) {
      std::fprintf(stderr, "topic does not read back\n");
      std::abort();
    }
  }
  return 0;
}
