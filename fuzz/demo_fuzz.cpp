// Any request: the sample service answers or fails with a client error, never crashes.
// Input: one byte of method, then lines of path, query ("name=value&..."), body (the rest).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "client/vorn_client_error.h"
#include "demo/demo_client.h"
#include "design/calendar_source.h"
#include "runtime/log.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"

namespace {

using namespace vorn;

// Cuts the first line off `input` and drops its newline: "a\nb" returns "a" and leaves "b".
// Without a newline the whole rest is the line and `input` becomes empty, so later calls return
// empty lines.
std::string_view takeLine(std::string_view& input) {
  const std::size_t end = input.find('\n');
  std::string_view line = input.substr(0, end);
  input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
  return line;
}

client::APIRequest requestOf(std::string_view input) {
  client::APIRequest request;
  if (!input.empty()) {
    // The remainder keeps the method between 0 and 4 for any byte. The cast to unsigned char comes
    // first because a plain char may be negative: 0xFF counts as 255 and gives 0.
    request.method = static_cast<client::HTTPMethod>(static_cast<unsigned char>(input.front()) % 5);
    input.remove_prefix(1);
  }
  request.path = std::string(takeLine(input));
  std::string_view query = takeLine(input);
  while (!query.empty()) {
    std::size_t end = query.find('&');
    std::string_view item = query.substr(0, end);
    query.remove_prefix(end == std::string_view::npos ? query.size() : end + 1);
    // Splits at the first equals sign only: "a=b=c" is the name "a" with the value "b=c". "a=" has
    // an empty value, while "a" has none at all.
    const std::size_t equals = item.find('=');
    if (equals == std::string_view::npos) {
      request.query.push_back({std::string(item), std::nullopt});
    } else {
      request.query.push_back({std::string(item.substr(0, equals)), std::string(item.substr(equals + 1))});
    }
  }
  if (!input.empty()) request.body = std::string(input);
  return request;
}

// Reads at most four lines of a stream.
Task<void> readSome(Receiver<std::string> rx) {
  // The bound ends the reader even on a stream that keeps sending; an empty result ends it sooner.
  for (int i = 0; i < 4; ++i) {
    if (!co_await rx.next()) break;
  }
}

void fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The executor is declared before the clock that is built on it, so it is also destroyed after
  // it.
  static ManualExecutor executor;
  static ManualClock clock(executor);
  static const auto source = std::make_shared<design::FixedCalendarSource>(design::Calendar("Europe/Berlin"), "en_US");
  // A fresh client each time, so that one input's changes do not hide another's failure.
  auto client = demo::makeSampleClient(clock, executor, source);
  const client::APIRequest request = requestOf(std::string_view(reinterpret_cast<const char*>(data), size));

  // The same request goes both ways, as a single answer and as a stream of lines.
  auto sent = spawn(executor, client->send(request));
  auto stream = client->lines(request);
  auto reader = spawn(executor, readSome(std::move(stream)));
  executor.runUntilIdle();
  // Brings waits of up to five seconds due; the run after it lets the tasks they wake go on.
  clock.advance(std::chrono::seconds(5));
  executor.runUntilIdle();
  if (!sent.isDone()) fail("send did not finish");
  try {
    (void)sent.result();
  } catch (const client::VornClientError&) {
  } catch (...) {
    fail("send failed with another error");
  }
  // Unlike the send, the reader may rightly still be waiting for a line. It is cancelled so that
  // it finishes before its result is asked for, which is why CancelledError is accepted below.
  reader.cancel();
  executor.runUntilIdle();
  try {
    reader.result();
  } catch (const client::VornClientError&) {
  } catch (const CancelledError&) {
  } catch (...) {
    fail("lines failed with another error");
  }
  return 0;
}
