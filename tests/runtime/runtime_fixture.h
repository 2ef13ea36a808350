/*
 * Gives each test an executor, a manual clock built on it (hence declared second) and an event
 * log.
 */
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/task.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"

namespace vorn {

struct RuntimeFixture : ::testing::Test {
  ManualExecutor executor;
  ManualClock clock{executor};
  std::vector<std::string> events;
};

}  // namespace vorn
