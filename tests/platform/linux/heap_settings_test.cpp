#include "platform/linux/heap_settings.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <vector>

#include <malloc.h>

namespace vorn::platform {
namespace {

// Bytes of freed small blocks the heap keeps apart, unmerged, after `count` blocks of `size` bytes
// are freed (more than the thread's cache holds, with a block after them so that none borders the
// heap's free top).
std::size_t unmergedAfterFreeing(std::size_t count, std::size_t size) {
  std::vector<void*> blocks;
  blocks.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    blocks.push_back(std::malloc(size));
    static_cast<volatile char*>(blocks.back())[0] = 1;
  }
  void* after = std::malloc(size);
  static_cast<volatile char*>(after)[0] = 1;
  for (void* block : blocks) std::free(block);
  const std::size_t unmerged = mallinfo2().fsmblks;
  std::free(after);
  return unmerged;
}

TEST(HeapSettings, FreedSmallBlocksAreMergedAtOnce) {
  // glibc's default: freed blocks of these sizes wait apart for a later bulk merge.
  EXPECT_GT(unmergedAfterFreeing(64, 40), 0U);
  ASSERT_TRUE(mergeFreedBlocksAtOnce());
  for (const std::size_t size : {std::size_t{16}, std::size_t{40}, std::size_t{100}}) {
    EXPECT_EQ(unmergedAfterFreeing(64, size), 0U) << size << " bytes";
  }
}

}  // namespace
}  // namespace vorn::platform
