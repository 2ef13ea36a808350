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
// that makes it, read the same way. Main thread.

#include "runtime/observable.h"

namespace vorn {

namespace ui {
class ViewModelScope;
}

template <class T>
class Followed {
 public:
  Followed(Observable<T>& source) : source_(&source) {}  // NOLINT: the store's observable as an input

 private:
  friend class ui::ViewModelScope;
  Observable<T>* source_;
};

}  // namespace vorn
