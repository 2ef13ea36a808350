#pragma once
// An input handed to a view model: a store's observable without a getter. The view model reads
// it only through its scope, which follows it from the first read on, so a view model cannot
// read a value it does not follow.
//
//   struct Inputs { Followed<LoadPhase> phase; Followed<std::vector<Row>> rows; };
//   Inputs inputs{store.phase, store.rows};
//   // in the view model:  scope_.read(inputs.rows)   (ui/bridge/view_model_scope.h)
//
// An input that appears later (a model made on first use) is itself an observable of the store
// that makes it, read the same way.
//
// A rule shared by view models and benchmarks reads the stores through a `const Reads&`: a view
// model hands its scope, which follows what the rule reads; a benchmark hands `PlainReads`.
//
//   ColumnInputs inputs(const Reads& reads) const { return {reads.read(items->yours)}; }
//
// Main thread.

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <utility>

#include "runtime/observable.h"
#include "runtime/signal.h"

namespace vorn {

class Reads;

template <class T>
class Followed {
 public:
  Followed(Observable<T>& source) : source_(&source) {}  // NOLINT: the store's observable as an input

 private:
  friend class Reads;
  Observable<T>* source_;
};

// Reading follows: each read or follow subscribes the reader once per input.
class Reads {
 public:
  // Subscribes a change callback; the reader keeps the connection.
  using Subscribe = std::function<Connection(std::function<void()>)>;

  template <class T>
  const T& read(Observable<T>& observable) const {
    follow(observable);
    return observable.get();
  }
  template <class T>
  const T& read(const Followed<T>& input) const {
    return read(*input.source_);
  }
  template <class T>
  void follow(Observable<T>& observable) const {
    followBy(&observable, [&observable](std::function<void()> changed) {
      return observable.observe([changed = std::move(changed)](const T&) { changed(); });
    });
  }
  // A change signal of a model whose getters are its reads (an ask model, a card model).
  template <class... Args>
  void follow(Signal<Args...>& changes) const {
    followBy(&changes, [&changes](std::function<void()> changed) {
      return changes.connect([changed = std::move(changed)](const Args&...) { changed(); });
    });
  }
  // An input with no observable of its own (a store's `observeDays`), known by its address.
  virtual void followBy(const void* input, const Subscribe& subscribe) const = 0;

 protected:
  Reads() = default;
  Reads(const Reads&) = default;
  Reads& operator=(const Reads&) = default;
  ~Reads() = default;
};

// Reads that follow with one callback: each input once, however often it is read, and afresh for
// one made where a gone one was. Dropped with the object or by clear(). For a Qt-free model whose
// getters read the stores (a card model: the callback is its own change signal).
class Follows final : public Reads {
 public:
  explicit Follows(std::function<void()> onChange = {}) : onChange_(std::move(onChange)) {}
  Follows(const Follows&) = delete;
  Follows& operator=(const Follows&) = delete;
  ~Follows() { followed_.clear(); }

  void followWith(std::function<void()> onChange) { onChange_ = std::move(onChange); }
  bool hasFollower() const { return static_cast<bool>(onChange_); }
  void followBy(const void* input, const Subscribe& subscribe) const override {
    if (following(input)) return;
    followed_[input] = subscribe([this] {
      if (onChange_) onChange_();
    });
  }
  // How many inputs are followed.
  std::size_t count() const {
    std::size_t n = 0;
    for (const auto& [input, connection] : followed_) n += connection.connected() ? 1 : 0;
    return n;
  }
  void clear() { followed_.clear(); }

 private:
  bool following(const void* input) const {
    auto found = followed_.find(input);
    return found != followed_.end() && found->second.connected();
  }

  mutable std::unordered_map<const void*, Connection> followed_;
  std::function<void()> onChange_;
};

// Reads without following: for benchmarks and callers with nothing to refresh.
class PlainReads final : public Reads {
 public:
  void followBy(const void*, const Subscribe&) const override {}
};

}  // namespace vorn
