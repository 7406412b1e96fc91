/*
 * Checks how money amounts and durations become text while the process runs under a locale with a
 * decimal comma. The suite installs that locale once, a first test proves it is active, and the
 * rest compare exact strings. The commas expected in the K and M tiers belong to the format
 * itself, whereas the B tier and above must keep a full stop under any locale.
 */
#include "template/utils/string_utils.h"

#include <clocale>
#include <cstdint>
#include <iostream>
#include <limits>
#include <locale>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

using framework::StringUtils;

// A decimal comma and full-stop groups, for machines without a generated German locale.
class CommaNumpunct : public std::numpunct<char> {
 protected:
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The string holds the byte value 3, meaning groups of three digits; the character '3' would ask
  // for a far larger group.
  std::string do_grouping() const override { return "\3"; }
};

// Every case runs under a process locale with a decimal comma, so output that leaks the locale
// shows up as "1,5" where "1.5" is due.
class StringUtilsTest : public ::testing::Test {
 protected:
  // Both locales are saved before anything changes. Calling setlocale with a null name only
  // queries, and its result is copied because later calls may overwrite that buffer.
  static void SetUpTestSuite() {
    _previousGlobal = std::locale();
    _previousC = std::setlocale(LC_ALL, nullptr);
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE"}) {
      // The locale constructor throws when a name is not installed, and the loop then tries the
      // next one.
      try {
        std::locale::global(std::locale(name));  // sets the C locale as well
        return;
      } catch (const std::runtime_error&) {
      }
    }
    std::cout << "[ note     ] no comma-decimal system locale installed; using a custom numpunct "
                 "as the global C++ locale\n";
    // The locale owns the facet, so nothing deletes it here. A locale built this way has no name,
    // so the C locale stays as it was: on this path only output through C++ streams shows a leak.
    std::locale::global(std::locale(std::locale::classic(), new CommaNumpunct));
  }
  static void TearDownTestSuite() {
    std::locale::global(_previousGlobal);
    // Comes second because setting a named C++ global locale also changes the C locale, and the
    // saved C setting must have the last word.
    std::setlocale(LC_ALL, _previousC.c_str());
  }

  static std::locale _previousGlobal;
  static std::string _previousC;
};

std::locale StringUtilsTest::_previousGlobal;
std::string StringUtilsTest::_previousC;

// A stream takes the global locale when it is constructed. If this fails, the other tests no
// longer prove that the output is independent of the locale.
TEST_F(StringUtilsTest, TheProcessLocaleReallyUsesADecimalComma) {
  std::ostringstream out;
  out << 1.5;
  EXPECT_EQ(out.str(), "1,5");
}

struct FloatCase {
  float Amount;
  const char* Expected;
};

// K and M results read like grouped digits with the tail cut off, not rounded: 123456 is
// "123,456", which loses two characters to give "123,4K". Likewise 1e9 as "1,000,000,000" loses
// six and gives "1,000,0M". From B upwards the amount is divided and rounded to one decimal, and a
// tier can start below its own unit, as 5e11 giving "$0.5T" shows.
TEST_F(StringUtilsTest, FloatToKMBTiers) {
  const FloatCase cases[] = {
      {0.0f, "$0"},
      {999.0f, "$999"},
      {998.7f, "$998"},  // the plain tier floors
      {999.5f, "$1,0K"},
      {1234.0f, "$1,2K"},
      {123456.0f, "$123,4K"},
      {999999.0f, "$999,9K"},
      {1000000.0f, "$1,0M"},
      {1234567.0f, "$1,2M"},
      {12345678.0f, "$12,3M"},
      {1e9f, "$1,000,0M"},  // the B tier starts strictly above its threshold
      {1.5e9f, "$1.5B"},
      {1.05e9f, "$1.1B"},  // half away from zero
      {1e11f, "$100.0B"},
      {5e11f, "$0.5T"},
      {2.5e13f, "$25.0T"},
      {2e14f, "$0.2Q"},
      {3e17f, "$0.3P"},
      {4e20f, "$0.4A"},
      {5e23f, "$0.5L"},
      {6e26f, "$0.6Z"},
      {7e29f, "$0.7Y"},
      {8e32f, "$0.8E"},
      {2e36f, "$2.0W"},
      {std::numeric_limits<float>::max(), "$340.3W"},
  };
  for (const FloatCase& c : cases) {
    EXPECT_EQ(StringUtils::ToKMB(c.Amount), c.Expected) << "amount " << c.Amount;
  }
}

// Flooring works on the size of the amount, so -5.5 gives 5 and not 6. An amount that floors to
// zero, such as -0.4, loses its minus.
TEST_F(StringUtilsTest, FloatToKMBNegativeAmounts) {
  const FloatCase cases[] = {
      {-5.5f, "-$5"},  // minus first in every tier, the plain one included
      {-0.4f, "$0"},       {-5000.0f, "-$5,0K"}, {-1234567.0f, "-$1,2M"},
      {-1.5e9f, "-$1.5B"}, {-5e11f, "-$0.5T"},
  };
  for (const FloatCase& c : cases) {
    EXPECT_EQ(StringUtils::ToKMB(c.Amount), c.Expected) << "amount " << c.Amount;
  }
}

// Just above a trimmed tier's threshold the amount rounds back below it; cutting that text would
// drop real digits ("$999" -> "$9K").
TEST_F(StringUtilsTest, FloatToKMBAmountsThatRoundBelowATierKeepTheirDigits) {
  // 999.4 rounds to 999 and must stay in the plain tier, while 999.5 in the tier table rounds to
  // 1000 and becomes "$1,0K".
  const FloatCase cases[] = {
      {999.4f, "$999"},
      {-999.4f, "-$999"},  // floored towards zero, minus first
      {999999.25f, "$999,9K"},
      {-999999.25f, "-$999,9K"},
  };
  for (const FloatCase& c : cases) {
    EXPECT_EQ(StringUtils::ToKMB(c.Amount), c.Expected) << "amount " << c.Amount;
  }
}

// These amounts fit no tier and carry no dollar sign; only infinity keeps its minus.
TEST_F(StringUtilsTest, FloatToKMBNonFiniteAmounts) {
  EXPECT_EQ(StringUtils::ToKMB(std::numeric_limits<float>::quiet_NaN()), "NaN");
  EXPECT_EQ(StringUtils::ToKMB(std::numeric_limits<float>::infinity()), "\u221E");
  EXPECT_EQ(StringUtils::ToKMB(-std::numeric_limits<float>::infinity()), "-\u221E");
}

struct IntCase {
  std::int32_t Amount;
  const char* Expected;
};

// The int32 argument selects the integer overload, whose B tier includes 1000000000 itself, unlike
// the float one. The smallest int32 has no positive counterpart in its own type, so its size
// cannot be found by negating it there.
TEST_F(StringUtilsTest, IntegerToKMBTiers) {
  const IntCase cases[] = {
      {0, "$0"},
      {999, "$999"},
      {-999, "-$999"},  // minus first here too
      {1000, "$1,0K"},
      {-1000, "-$1,0K"},
      {-5000, "-$5,0K"},
      {999999, "$999,9K"},
      {1000000, "$1,0M"},
      {-1000000, "-$1,0M"},
      {999999999, "$999,9M"},
      {1000000000, "$1.0B"},
      {1050000000, "$1.1B"},
      {std::numeric_limits<std::int32_t>::max(), "$2.1B"},
      {std::numeric_limits<std::int32_t>::min(), "-$2.1B"},
  };
  for (const IntCase& c : cases) {
    EXPECT_EQ(StringUtils::ToKMB(c.Amount), c.Expected) << "amount " << c.Amount;
  }
}

struct DurationCase {
  float Seconds;
  const char* OneLine;
  const char* HourMinutes;
  const char* WithSeconds;
  const char* TwoLines;
};

// 3725 s is 1 h, 2 min and 5 s. A negative duration puts a minus on each part, and NaN counts as
// zero.
TEST_F(StringUtilsTest, ClockDurations) {
  const DurationCase cases[] = {
      {3725.0f, "01:02", "01H:02m", "01:02:05", "01 Hours \n 02 Minutes"},
      {0.0f, "00:00", "00H:00m", "00:00:00", "00 Hours \n 00 Minutes"},
      {59.9996f, "00:01", "00H:01m", "00:01:00", "00 Hours \n 01 Minutes"},  // rounds to 60 s
      {90000.0f, "01:00", "01H:00m", "01:00:00", "01 Hours \n 00 Minutes"},  // 25 h: days dropped
      {-3725.0f, "-01:-02", "-01H:-02m", "-01:-02:-05", "-01 Hours \n -02 Minutes"},
      {std::numeric_limits<float>::quiet_NaN(), "00:00", "00H:00m", "00:00:00",
       "00 Hours \n 00 Minutes"},
  };
  for (const DurationCase& c : cases) {
    EXPECT_EQ(StringUtils::ToDateFromSecondsOneLine(c.Seconds), c.OneLine) << c.Seconds;
    EXPECT_EQ(StringUtils::ToDateHourMinutes_Format1(c.Seconds), c.HourMinutes) << c.Seconds;
    EXPECT_EQ(StringUtils::ToDateFromSecondsOneLineWithSeconds(c.Seconds), c.WithSeconds)
        << c.Seconds;
    EXPECT_EQ(StringUtils::ToDateFromSecondsTwoLines(c.Seconds), c.TwoLines) << c.Seconds;
  }
}

// Inputs outside the range take its nearest end, and with the days dropped only that end's clock
// time is left.
TEST_F(StringUtilsTest, ClockDurationsBeyondTheSpanRangeAreClamped) {
  // The largest span is 10675199 days 02:48:05.477.
  EXPECT_EQ(StringUtils::ToDateFromSecondsOneLineWithSeconds(1e30f), "02:48:05");
  EXPECT_EQ(StringUtils::ToDateFromSecondsOneLineWithSeconds(-1e30f), "-02:-48:-05");
}

// Anything above zero and below a minute reads "1 minute"; everything else is a number with the
// plural, so 60 s gives "1 minutes". Seconds are rounded to whole milliseconds first: -0.0006 s
// becomes -0.001 s, which divided by 60 gives -1.6666666666666667E-05.
TEST_F(StringUtilsTest, TotalMinutes) {
  const struct {
    float Seconds;
    const char* Expected;
  } cases[] = {
      {30.0f, "1 minute"},
      {0.001f, "1 minute"},
      {0.0f, "0 minutes"},
      {60.0f, "1 minutes"},
      {90.0f, "1.5 minutes"},
      {3725.0f, "62.083333333333336 minutes"},
      {61.0f, "1.0166666666666666 minutes"},
      {-30.0f, "-0.5 minutes"},
      {-0.06f, "-0.001 minutes"},
      {-0.006f, "-0.0001 minutes"},                   // plain notation down to 10^-4
      {-0.0006f, "-1.6666666666666667E-05 minutes"},  // -1 ms
      {6e9f, "100000000 minutes"},
      {1e30f, "15372286728.091284 minutes"},  // clamped to the largest span
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StringUtils::ToDateMinutes_Format1(c.Seconds), c.Expected) << c.Seconds;
  }
}

}  // namespace
