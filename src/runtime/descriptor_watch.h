#pragma once
// What an executor offers when its loop can wait on a file descriptor itself, so that work
// arriving there (a socket's answer) needs no other thread to wake the executor's thread:
//
//   if (auto* waits = dynamic_cast<DescriptorWaits*>(&executor)) {
//     watch = waits->watchReadable(fd, [] { ...read what is there... });   // executor's thread
//   }
//   watch.reset();                                                           // no more calls
//
// An executor without it gives nothing: the caller waits on a thread of its own.

#include <functional>
#include <memory>

namespace vorn {

// A wait on a descriptor in an executor's own loop; it ends when this is destroyed, on the
// executor's thread (before the descriptor is closed).
class ReadableWatch {
 public:
  ReadableWatch() = default;
  ReadableWatch(const ReadableWatch&) = delete;
  ReadableWatch& operator=(const ReadableWatch&) = delete;
  virtual ~ReadableWatch() = default;
};

class DescriptorWaits {
 public:
  // Calls ready on the executor while fd is readable (level-triggered: again on a later turn
  // of its loop until what is there has been read), until the watch is destroyed; once the
  // executor is gone, never. Executor's thread only. Null if the descriptor cannot be watched.
  virtual std::unique_ptr<ReadableWatch> watchReadable(int fd, std::function<void()> ready) = 0;

 protected:
  DescriptorWaits() = default;
  DescriptorWaits(const DescriptorWaits&) = default;
  DescriptorWaits& operator=(const DescriptorWaits&) = default;
  ~DescriptorWaits() = default;
};

}  // namespace vorn
