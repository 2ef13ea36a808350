#pragma once
// A panel's root model and home model over the sample service, on a manual executor and clock,
// loaded: what the loops column's tests and samples draw from.
//
//   SampleHome sample;                        // loaded; sample.home is the home model
//   LoopsColumnViewModel column(LoopsSources::from(sample.home), sample.executor, sample.clock);

#include <chrono>
#include <memory>

#include "support/sample_root_model.h"
#include "surfaces/home/home_model.h"
#include "surfaces/home/home_parts.h"

namespace vorn::ui::testing {

struct SampleHome : vorn::testing::SampleRootModel {
  std::unique_ptr<surfaces::HomeModel> home;

  SampleHome() {
    model->start();
    settle();
    home = std::make_unique<surfaces::HomeModel>(*model, surfaces::homeParts(*model));
    settle();
  }
  ~SampleHome() override {
    // Actions a test started run to their end while the stores they hold still exist.
    executor.runUntilIdle();
    home.reset();
  }
  void settle() {
    for (int i = 0; i < 4; ++i) {
      clock.advance(std::chrono::milliseconds(500));
      executor.runUntilIdle();
    }
  }
};

}  // namespace vorn::ui::testing
