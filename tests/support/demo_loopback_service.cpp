/*
 * Sends requests of five HTTP methods through one handler, which answers the health check, then
 * checks the token, then either opens an event stream or runs a single send on the sample client.
 * The executor is manual, so the client's work advances only when a handler, a stream's polling or
 * the test runs it, in each case while holding drive_. Streamed lines cross from the reader task
 * to the connection's thread through a queue with a lock of its own.
 */
#include "support/demo_loopback_service.h"

#include <httplib.h>

#include <deque>
#include <stdexcept>

#include "api/json_value.h"
#include "api/vorn_json.h"
#include "client/service_identity.h"
#include "client/vorn_client_error.h"
#include "design/calendar_source.h"

namespace vorn::testing {
namespace {

using client::VornClientError;

// The error body: "Unauthorized" becomes {"detail":"Unauthorized"}.
std::string detailBody(const std::string& detail) {
  return VornJSON::encode(api::JSONValue(api::JSONValue::Object{{"detail", api::JSONValue(detail)}}));
}

std::optional<client::HTTPMethod> methodOf(const std::string& method) { return client::methodFromRaw(method); }

client::APIRequest requestOf(const httplib::Request& req) {
  client::APIRequest request;
  // A method the client does not know is passed on as GET.
  request.method = methodOf(req.method).value_or(client::HTTPMethod::get);
  // The target is the path as sent, with escapes still in place, whereas httplib decodes req.path.
  // "/a%2Fb?x=1" gives "/a%2Fb"; the query travels separately, from the parsed params.
  const std::string& target = req.target.empty() ? req.path : req.target;
  request.path = target.substr(0, target.find('?'));
  for (const auto& [name, value] : req.params) request.query.push_back({name, value});
  if (!req.body.empty()) request.body = req.body;
  return request;
}

// Lines a reader task hands to the connection's thread.
struct LineQueue {
  std::mutex mutex;
  std::deque<std::string> lines;
  bool ended = false;
};

}  // namespace

DemoLoopbackService::DemoLoopbackService(std::string token) : token_(std::move(token)) {
  // A fixed zone and locale, so the sample data does not depend on the machine's settings.
  auto source = std::make_shared<design::FixedCalendarSource>(design::Calendar("Europe/Berlin"), "en_US");
  client_ = demo::makeSampleClient(clock_, executor_, source);
  server_ = std::make_unique<httplib::Server>();

  // An open stream occupies a worker for as long as it lasts, so the pool needs room for streams
  // and ordinary requests side by side.
  server_->new_task_queue = [] { return new httplib::ThreadPool(16); };
  auto handler = [this](const httplib::Request& req, httplib::Response& res) {
    // Answered before the token check, so a caller can verify the service's identity without
    // having sent its token.
    if (req.method == "GET" && req.path == "/health") {
      const std::string challenge = req.get_header_value(std::string(client::service_identity::challengeHeader));
      res.set_header(std::string(client::service_identity::proofHeader),
                     client::service_identity::proofFor(token_, challenge, "1.0"));
      res.set_content(R"({"version":"1.0"})", "application/json");
      return;
    }
    if (req.get_header_value("x-vorn-token") != token_) {
      res.status = 401;
      res.set_content(detailBody("Unauthorized"), "application/json");
      return;
    }
    const client::APIRequest request = requestOf(req);
    const bool stream = (req.method == "GET" && request.path == "/events") ||
                        (req.method == "POST" && request.path == "/chat/stream");
    if (stream) {
      // Shared, because the handler returns before httplib starts calling the content provider,
      // and the reader task uses the queue as well.
      auto queue = std::make_shared<LineQueue>();
      auto reader = std::make_shared<TaskHandle<void>>();
      {
        std::lock_guard lock(drive_);
        // The receiver and queue are parameters, not captures: a coroutine keeps its parameters in
        // its own frame, while captures would go with the lambda at the end of this block.
        auto read = [](Receiver<std::string> rx, std::shared_ptr<LineQueue> out) -> Task<void> {
          try {
            while (auto line = co_await rx.next()) {
              std::lock_guard guard(out->mutex);
              // The newline goes back on; an empty line becomes a bare newline, which ends an
              // event in the stream.
              out->lines.push_back(*line + "\n");
            }
          } catch (...) {
          }
          // Reached after a failure as well as a normal end. Without it the provider would go on
          // polling a stream that has nothing more to give.
          std::lock_guard guard(out->mutex);
          out->ended = true;
        };
        *reader = spawn(executor_, read(client_->lines(request), queue));
        executor_.runUntilIdle();
      }
      // httplib calls this again and again until it returns false or the sink is done. Each round
      // drives the executor, takes what has arrived and writes it with no lock held, so a slow
      // connection does not block the others.
      res.set_chunked_content_provider("text/event-stream", [this, queue, reader](std::size_t, httplib::DataSink& sink) {
        {
          std::lock_guard lock(drive_);
          executor_.runUntilIdle();
        }
        std::deque<std::string> ready;
        bool ended = false;
        {
          std::lock_guard guard(queue->mutex);
          // Lines and end mark are taken under one lock, so an end seen here means the last lines
          // are in this batch.
          ready.swap(queue->lines);
          ended = queue->ended;
        }
        for (const std::string& line : ready) {
          if (!sink.write(line.data(), line.size())) {
            // The connection is gone: cancel the reader, then run the executor to give it its turn
            // to wind up.
            std::lock_guard lock(drive_);
            reader->cancel();
            executor_.runUntilIdle();
            return false;
          }
        }
        if (ended) {
          sink.done();
          return true;
        }
        // The short sleep keeps an idle stream from spinning. With nothing to write, asking the
        // sink is the way to notice that the connection has closed.
        if (ready.empty()) {
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
          if (!sink.is_writable()) {
            std::lock_guard lock(drive_);
            reader->cancel();
            executor_.runUntilIdle();
            return false;
          }
        }
        return true;
      });
      return;
    }

    // Held until the result is read, so no other thread drives the executor in between.
    std::lock_guard lock(drive_);
    auto sent = spawn(executor_, client_->send(request));
    executor_.runUntilIdle();
    try {
      res.set_content(sent.result(), "application/json");
    } catch (const VornClientError& error) {
      // The client's HTTP errors keep their status and detail; other failures become 500.
      if (error.is(VornClientError::Kind::http)) {
        res.status = error.status();
        res.set_content(detailBody(error.detail().value_or("")), "application/json");
      } else {
        res.status = 500;
        res.set_content(detailBody(error.friendlyMessage()), "application/json");
      }
    } catch (...) {
      res.status = 500;
      res.set_content(detailBody("Something went wrong."), "application/json");
    }
  };
  const std::string any = "/.*";
  server_->Get(any, handler);
  server_->Post(any, handler);
  server_->Put(any, handler);
  server_->Patch(any, handler);
  server_->Delete(any, handler);

  // Binding comes before the thread starts, so the port is known by the time baseURL() can be
  // called.
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("DemoLoopbackService: could not bind 127.0.0.1");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!server_->is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
}

// The server is stopped and its thread joined first, so no handler is left when the remaining
// tasks run, with the client still alive.
DemoLoopbackService::~DemoLoopbackService() {
  server_->stop();
  if (thread_.joinable()) thread_.join();
  std::lock_guard lock(drive_);
  executor_.runUntilIdle();
}

std::string DemoLoopbackService::baseURL() const { return "http://127.0.0.1:" + std::to_string(port_); }

void DemoLoopbackService::advance(std::chrono::nanoseconds delay) {
  std::lock_guard lock(drive_);
  clock_.advance(delay);
  // Runs what the new time made due; open streams pick up the resulting lines on their next poll.
  executor_.runUntilIdle();
}

// The lock is not recursive, so fn must not call advance() or with(), nor wait for a request to
// this service.
void DemoLoopbackService::with(const std::function<void(demo::DemoClient&)>& fn) {
  std::lock_guard lock(drive_);
  fn(*client_);
}

}  // namespace vorn::testing
