/*
 * Installs two in-memory sinks, one inside the other, and checks that each entry goes to the
 * innermost one installed at that moment.
 */
#include "runtime/log.h"

#include <gtest/gtest.h>

namespace vorn::log {
namespace {

TEST(Logger, WritesStructuredEntriesToTheInstalledSinkAndRestoresThePreviousOne) {
  auto outer = std::make_shared<MemorySink>();
  ScopedLogSink outerScope(outer);
  {
    auto inner = std::make_shared<MemorySink>();
    ScopedLogSink innerScope(inner);
    Logger("com.vorn.app", "native").error("skipped an unreadable LoopRow: missing id at 2");
    auto entries = inner->entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].level, Level::error);
    EXPECT_EQ(entries[0].subsystem, "com.vorn.app");
    EXPECT_EQ(entries[0].category, "native");
    EXPECT_EQ(entries[0].message, "skipped an unreadable LoopRow: missing id at 2");
  }
  systemLog("Vorn: started");
  // Exactly one entry shows both that the inner block's error never reached this sink and that
  // leaving the block put this sink back in use.
  auto entries = outer->entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].message, "Vorn: started");
  EXPECT_TRUE(entries[0].subsystem.empty());
}

}  // namespace
}  // namespace vorn::log
