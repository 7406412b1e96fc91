/*
 * Checks that a broken invariant aborts with its message and condition text, that a held one
 * evaluates its condition once, and that the costly variant runs in validating builds only.
 */
#include "platform/core/check.h"

#include <gtest/gtest.h>

namespace {

// The check must hold in optimised builds too: the default build defines NDEBUG.
TEST(CheckDeathTest, BrokenInvariantAbortsWithItsMessageInEveryBuild) {
  // The threadsafe style starts the test binary afresh for the dying child instead of continuing
  // from a bare fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const int segments = 1;
  EXPECT_DEATH(BUOY_CHECK(segments >= 2, "a rope needs two path points or more"),
               "check failed: a rope needs two path points or more \\(segments >= 2\\)");
}

TEST(CheckDeathTest, HeldInvariantDoesNothing) {
  int evaluated = 0;
  BUOY_CHECK(++evaluated == 1, "evaluated once");
  EXPECT_EQ(evaluated, 1);
}

TEST(CheckDeathTest, ValidationCompilesItsConditionButRunsOnlyWhenAskedFor) {
  int evaluated = 0;
  BUOY_VALIDATE(++evaluated == 1, "costly check");
#ifdef BUOYLINE_VALIDATE
  EXPECT_EQ(evaluated, 1);
#else
  EXPECT_EQ(evaluated, 0);
#endif
}

}  // namespace
