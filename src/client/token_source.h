#pragma once
// The token the live client sends, and the other tokens it may offer after a 401: the token
// the process started with, then what the token sources hold now (re-read at most once per
// interval). Thread-safe; the lock is never held across a re-read.

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "runtime/clock.h"
#include "runtime/task.h"
#include "runtime/thread_pool.h"

namespace vorn::client {

class TokenSource {
 public:
  using Reread = std::function<std::optional<std::string>()>;

  // With a pool, re-reads (which may wait on the keyring) run on it instead of the caller's
  // executor.
  TokenSource(std::optional<std::string> current, std::optional<std::string> launch, Reread reread,
              std::chrono::milliseconds rereadInterval, VornClock& clock, ThreadPool* pool = nullptr);

  static constexpr std::chrono::seconds liveRereadInterval{5};

  // Config::httpToken as current and launch token, re-read from the credential sources every
  // liveRereadInterval at most.
  static std::shared_ptr<TokenSource> live(VornClock& clock, ThreadPool* pool);

  std::optional<std::string> token() const;
  void setToken(std::optional<std::string> token);
  const std::optional<std::string>& launch() const { return launch_; }

  // The launch token, then the stored one; absent, empty, refused and repeated ones skipped.
  Task<std::vector<std::string>> alternatives(std::optional<std::string> refused);
  // The sources' token, reusing the last re-read for rereadInterval.
  Task<std::optional<std::string>> storedToken();

  int rereadCount() const;

 private:
  mutable std::mutex mutex_;
  std::optional<std::string> token_;
  const std::optional<std::string> launch_;
  Reread reread_;
  std::optional<std::chrono::steady_clock::time_point> lastReread_;
  std::optional<std::string> lastRereadValue_;
  std::chrono::milliseconds rereadInterval_;
  VornClock& clock_;
  ThreadPool* pool_;
  int rereads_ = 0;
};

}  // namespace vorn::client
