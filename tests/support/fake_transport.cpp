/*
 * Plays scripted HTTP exchanges: send() and stream() take the next reply queued for the request's
 * path and post the outcome to the executor. next() does the choosing and recording under the
 * transport's mutex. A streamed reply may carry a StreamControl, which buffers what the test
 * pushes until stream() attaches the callbacks and from then on posts directly. The order in which
 * a client sees head, data and end is the order of posting.
 */
#include "support/fake_transport.h"

#include "client/service_identity.h"

namespace vorn::testing {

using platform::HttpHead;
using platform::HttpResult;
using platform::TransportError;

void FakeTransport::StreamControl::push(std::string bytes) {
  std::lock_guard lock(mutex);
  if (ended) return;
  // No callbacks exist yet, so the bytes wait in `early` until stream() posts them behind the
  // head.
  if (!started) {
    early.push_back(std::move(bytes));
    return;
  }
  // Callbacks and bytes are copied into the task, which therefore does not depend on the control
  // still existing when it runs.
  executor->post([callbacks = callbacks, bytes = std::move(bytes)] {
    if (callbacks.onData) callbacks.onData(bytes);
  });
}

void FakeTransport::StreamControl::end(std::optional<TransportError> error) {
  std::lock_guard lock(mutex);
  if (ended) return;
  if (!started) {
    // The outer optional says that end() was called, the inner one carries the error: a plain
    // end() stores an engaged value holding nullopt, which differs from never having ended.
    earlyEnd = error;
    return;
  }
  ended = true;
  executor->post([callbacks = callbacks, error] {
    if (callbacks.onEnd) callbacks.onEnd(error);
  });
}

bool FakeTransport::StreamControl::opened() const {
  std::lock_guard lock(mutex);
  return started;
}

std::string FakeTransport::pathOf(const std::string& url) {
  auto scheme = url.find("://");
  auto start = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
  if (start == std::string::npos) return "/";
  auto end = url.find('?', start);
  return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

void FakeTransport::reply(const std::string& path, Reply reply) {
  std::lock_guard lock(mutex_);
  replies_[path].push_back(std::move(reply));
}

// The queued reply and the caller share the control, so the test may push or end before the
// request arrives.
std::shared_ptr<FakeTransport::StreamControl> FakeTransport::replyStream(const std::string& path, int status) {
  auto control = std::make_shared<StreamControl>();
  Reply r;
  r.status = status;
  r.control = control;
  reply(path, std::move(r));
  return control;
}

void FakeTransport::serveHealth(std::string token, std::string version) {
  Reply r;
  // Computed for each request because the proof depends on the challenge in its header; a missing
  // challenge counts as an empty string.
  r.compute = [token, version](const platform::HttpRequest& request) {
    Reply answer;
    auto challenge = request.headers.value(client::service_identity::challengeHeader).value_or("");
    answer.status = 200;
    answer.body = R"({"version":")" + version + R"("})";
    answer.headers.add(std::string(client::service_identity::proofHeader),
                       client::service_identity::proofFor(token, challenge, version));
    return answer;
  };
  std::lock_guard lock(mutex_);
  // Earlier replies are dropped so that this one answers the next check. Being the only one, it is
  // also never popped and goes on answering.
  replies_["/health"].clear();
  replies_["/health"].push_back(std::move(r));
}

// The proof is well formed but made from a different token, so a client that compares it with its
// own must reject it.
void FakeTransport::serveForeignHealth() { serveHealth("someone-elses-token"); }

std::vector<FakeTransport::Recorded> FakeTransport::requests() const {
  std::lock_guard lock(mutex_);
  return recorded_;
}

std::vector<FakeTransport::Recorded> FakeTransport::requests(const std::string& path) const {
  std::lock_guard lock(mutex_);
  std::vector<Recorded> out;
  for (const auto& r : recorded_) {
    if (r.path == path) out.push_back(r);
  }
  return out;
}

std::size_t FakeTransport::healthChecks() const {
  std::lock_guard lock(mutex_);
  return healthChecks_;
}

// Requests are recorded before a reply is chosen, so those that hang, fail or get the 404 for an
// unscripted path show up in requests() too. Health checks are only counted.
FakeTransport::Reply FakeTransport::next(const platform::HttpRequest& request, const std::string& path, bool streamed) {
  Reply reply;
  {
    std::lock_guard lock(mutex_);
    if (path == "/health") {
      ++healthChecks_;
    } else {
      recorded_.push_back(Recorded{request, path, streamed});
    }
    auto it = replies_.find(path);
    if (it == replies_.end() || it->second.empty()) {
      reply = json(404, R"({"detail":"No such path."})");
    } else if (it->second.size() == 1) {
      // The last reply is copied and stays queued: with replies A and B, three requests get A, B,
      // B.
      reply = it->second.front();
    } else {
      reply = std::move(it->second.front());
      it->second.pop_front();
    }
  }
  // Runs after the lock is released, so a compute function may call reply() or requests() on this
  // transport without deadlocking. Its result replaces the scripted reply entirely.
  if (reply.compute) reply = reply.compute(request);
  return reply;
}

platform::HttpRequestHandle FakeTransport::send(platform::HttpRequest request,
                                                std::function<void(HttpResult)> completion) {
  HttpResult result;
  if (request.beforeSending && !request.beforeSending(platform::HttpConnection{})) {
    // Held back on its connection: nothing was sent, so nothing is recorded.
    result.error = TransportError(platform::TransportError::Kind::cannotConnect, "held back");
    executor_.post([completion = std::move(completion), result = std::move(result)]() mutable {
      completion(std::move(result));
    });
    return {};
  }
  auto path = pathOf(request.url);
  Reply reply = next(request, path, false);
  // Neither posts nor keeps the completion, so it is never called; the request has already been
  // recorded.
  if (reply.hang) return {};
  if (reply.error) {
    result.error = TransportError(*reply.error, "scripted failure");
  } else {
    result.response.status = reply.status;
    result.response.headers = reply.headers;
    result.response.body = reply.body;
    for (const auto& c : reply.chunks) result.response.body += c;
    // A limit of 0 means none, and a body of exactly the limit passes: with a limit of 4, four
    // bytes arrive and five fail. The failure replaces the whole result, status and headers
    // included.
    if (request.maxBodyBytes > 0 && result.response.body.size() > request.maxBodyBytes) {
      result = HttpResult{TransportError(platform::TransportError::Kind::tooLarge, "scripted"), {}};
    }
  }
  executor_.post([completion = std::move(completion), result = std::move(result)]() mutable {
    completion(std::move(result));
  });
  return {};
}

platform::HttpRequestHandle FakeTransport::stream(platform::HttpRequest request,
                                                  platform::HttpStreamCallbacks callbacks) {
  if (request.beforeSending && !request.beforeSending(platform::HttpConnection{})) {
    executor_.post([callbacks] {
      callbacks.onEnd(TransportError(platform::TransportError::Kind::cannotConnect, "held back"));
    });
    return {};
  }
  auto path = pathOf(request.url);
  Reply reply = next(request, path, true);
  if (reply.hang) return {};
  if (reply.error) {
    // A scripted failure ends the stream without onResponse, as no head ever came.
    executor_.post([callbacks, kind = *reply.error] { callbacks.onEnd(TransportError(kind, "scripted failure")); });
    return {};
  }
  HttpHead head{reply.status, reply.headers};
  executor_.post([callbacks, head] {
    if (callbacks.onResponse) callbacks.onResponse(head);
  });
  if (reply.control) {
    auto& control = *reply.control;
    // Held until the early bytes and the early end are posted, so a push() from another thread
    // cannot slip in ahead of them.
    std::lock_guard lock(control.mutex);
    control.executor = &executor_;
    control.callbacks = callbacks;
    control.started = true;
    for (auto& bytes : control.early) {
      executor_.post([callbacks, bytes] { callbacks.onData(bytes); });
    }
    control.early.clear();
    if (control.earlyEnd) {
      // From here on push() and end() do nothing, which keeps onEnd from being called twice.
      control.ended = true;
      executor_.post([callbacks, error = *control.earlyEnd] { callbacks.onEnd(error); });
    }
    return {};
  }
  std::vector<std::string> pieces = reply.chunks;
  // A body without chunks goes out as a single piece; with neither, onEnd follows the head
  // directly.
  if (pieces.empty() && !reply.body.empty()) pieces.push_back(reply.body);
  for (auto& piece : pieces) {
    executor_.post([callbacks, piece] { callbacks.onData(piece); });
  }
  executor_.post([callbacks] { callbacks.onEnd(std::nullopt); });
  return {};
}

}  // namespace vorn::testing
