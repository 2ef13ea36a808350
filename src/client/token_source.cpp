#include "client/token_source.h"

#include <algorithm>

#include "client/config.h"

namespace vorn::client {

TokenSource::TokenSource(std::optional<std::string> current, std::optional<std::string> launch, Reread reread,
                         std::chrono::milliseconds rereadInterval, VornClock& clock, ThreadPool* pool)
    : token_(std::move(current)),
      launch_(std::move(launch)),
      reread_(std::move(reread)),
      rereadInterval_(rereadInterval),
      clock_(clock),
      pool_(pool) {}

std::shared_ptr<TokenSource> TokenSource::live(VornClock& clock, ThreadPool* pool) {
  const auto& token = Config::httpToken();
  return std::make_shared<TokenSource>(token, token, [] { return Config::credential().reread(); }, liveRereadInterval, clock,
                                       pool);
}

std::optional<std::string> TokenSource::token() const {
  std::lock_guard lock(mutex_);
  return token_;
}

void TokenSource::setToken(std::optional<std::string> token) {
  std::lock_guard lock(mutex_);
  token_ = std::move(token);
}

int TokenSource::rereadCount() const {
  std::lock_guard lock(mutex_);
  return rereads_;
}

Task<std::optional<std::string>> TokenSource::storedToken() {
  const auto now = clock_.monotonicNow();
  {
    std::lock_guard lock(mutex_);
    if (lastReread_ && now - *lastReread_ < rereadInterval_) co_return lastRereadValue_;
  }
  std::optional<std::string> value;
  if (reread_) {
    if (pool_) {
      // A named awaiter: GCC 12 destroys captures of a temporary awaiter in a co_await twice.
      auto reading = pool_->run([reread = reread_] { return reread(); });
      value = co_await reading;
    } else {
      value = reread_();
    }
  }
  std::lock_guard lock(mutex_);
  lastReread_ = now;
  lastRereadValue_ = value;
  ++rereads_;
  co_return value;
}

Task<std::vector<std::string>> TokenSource::alternatives(std::optional<std::string> refused) {
  auto stored = co_await storedToken();
  std::vector<std::string> out;
  for (const auto& candidate : {launch_, stored}) {
    if (!candidate || candidate->empty()) continue;
    if (refused && *candidate == *refused) continue;
    if (std::find(out.begin(), out.end(), *candidate) != out.end()) continue;
    out.push_back(*candidate);
  }
  co_return out;
}

}  // namespace vorn::client
