#include "platform/core/log.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using engine::Log;
using engine::LogLevel;

// Hours of play must not grow the log without bound: the newest lines stay readable, the counts
// stay exact.
TEST(LogHistory, KeepsTheNewestLinesAndCountsEveryLine) {
  Log::SetEcho(false);
  Log::Clear();
  const std::size_t total = Log::Capacity * 3 + 7;
  for (std::size_t i = 0; i < total; ++i) {
    Log::Write(i % 2 ? LogLevel::Error : LogLevel::Info, "line " + std::to_string(i));
  }
  const auto entries = Log::Entries();
  ASSERT_EQ(entries.size(), Log::Capacity);
  EXPECT_EQ(entries.front().Text, "line " + std::to_string(total - Log::Capacity));
  EXPECT_EQ(entries.back().Text, "line " + std::to_string(total - 1));
  EXPECT_EQ(Log::Count(LogLevel::Error) + Log::Count(LogLevel::Info), total);
  EXPECT_FALSE(Log::Contains(LogLevel::Info, "line 0"));
  Log::Clear();
  EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
  EXPECT_TRUE(Log::Entries().empty());
}

}  // namespace
