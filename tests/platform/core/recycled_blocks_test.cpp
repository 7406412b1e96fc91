// Routine memory: blocks come back for the next request of their size class.
#include "platform/core/recycled_blocks.h"

#include <gtest/gtest.h>

namespace {

using engine::detail::AcquireBlock;
using engine::detail::ReleaseBlock;

TEST(RecycledBlocks, AReleasedBlockServesTheNextRequestOfItsClass) {
  struct Row {
    std::size_t First, Next;
    bool Same;
  };
  const Row rows[] = {{200, 200, true},      // the same size
                      {200, 250, true},      // the same 64-byte class
                      {200, 40, false},      // a smaller class
                      {4000, 4000, false}};  // too large to be kept
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.First << " then " << row.Next);
    void* a = AcquireBlock(row.First);
    ASSERT_NE(a, nullptr);
    ReleaseBlock(a, row.First);
    void* b = AcquireBlock(row.Next);
    if (row.Same) {
      EXPECT_EQ(a, b);
    }
    ReleaseBlock(b, row.Next);
  }
}

}  // namespace
