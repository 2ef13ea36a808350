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

#include <functional>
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

// Reads without following: for benchmarks and callers with nothing to refresh.
class PlainReads final : public Reads {
 public:
  void followBy(const void*, const Subscribe&) const override {}
};

}  // namespace vorn
