#pragma once
// Joins identical requests: while a run for a key is in flight, later callers with the same key
// wait for its outcome instead of starting another.
//
//   SharedInFlight<Bytes> writes;
//   Bytes body = co_await writes.run(request.dedupeKey, [=] { return perform(request); });
//
// The run is a detached task of its own on the caller's executor: cancelling a caller neither
// cancels the run nor ends that caller's wait. The key is released when the run ends, so a call
// after that starts a new run. Values are copied to every caller. Thread-safe.

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

#include "runtime/task.h"

namespace vorn {

template <class T>
class SharedInFlight {
 public:
  SharedInFlight() : table_(std::make_shared<Table>()) {}

  // make: a callable returning Task<T>, called only when no run for key is in flight.
  template <class F>
  Task<T> run(std::string key, F make) {
    return runIn(table_, std::move(key), std::move(make));
  }

  std::size_t inFlight() const {
    std::lock_guard lock(table_->mutex);
    return table_->runs.size();
  }
  bool contains(const std::string& key) const {
    std::lock_guard lock(table_->mutex);
    return table_->runs.count(key) != 0;
  }

 private:
  struct Table {
    std::mutex mutex;
    std::unordered_map<std::string, TaskHandle<T>> runs;
  };

  template <class F>
  static Task<T> perform(std::shared_ptr<Table> table, std::string key, F make) {
    struct Release {
      Table& table;
      const std::string& key;
      ~Release() {
        std::lock_guard lock(table.mutex);
        table.runs.erase(key);
      }
    } release{*table, key};
    auto task = make();
    co_return co_await std::move(task);
  }

  template <class F>
  static Task<T> runIn(std::shared_ptr<Table> table, std::string key, F make) {
    auto context = co_await currentContext();
    TaskHandle<T> handle;
    {
      std::lock_guard lock(table->mutex);
      auto found = table->runs.find(key);
      if (found != table->runs.end()) {
        handle = found->second;
      } else {
        handle = spawn(*context->executor, perform(table, key, std::move(make)));
        table->runs.emplace(key, handle);
      }
    }
    co_return co_await handle;
  }

  std::shared_ptr<Table> table_;
};

}  // namespace vorn
