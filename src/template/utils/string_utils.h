#pragma once
// Money and duration texts for screens. Every text is "en-US" whatever the process locale: the
// digits are laid out by hand, so a device with a comma decimal mark still shows "$1.5B".
#include <cstdint>
#include <string>

namespace framework {

class StringUtils {
 public:
  // Abbreviated money: "$999", "$1,2K", "$12,3M", "$1.5B", "$0.5T" ... "$340.3W". In the K and
  // M tiers the surviving group separator stands where a decimal mark would ("$1,2K": 1.2 K).
  // NaN gives "NaN", infinities "∞" / "-∞".
  static std::string ToKMB(float num);
  static std::string ToKMB(std::int32_t num);

  // Durations in seconds, rounded to whole milliseconds. Hours are hours of the day (0-23);
  // negative durations show negative components ("-01:-02"). NaN counts as 0 and values beyond
  // the time span's range are clamped to it.
  static std::string ToDateFromSecondsOneLine(float seconds);             // "01:02"
  static std::string ToDateHourMinutes_Format1(float seconds);            // "01H:02m"
  static std::string ToDateMinutes_Format1(float seconds);                // "1.5 minutes"
  static std::string ToDateFromSecondsOneLineWithSeconds(float seconds);  // "01:02:05"
  // "01 Hours \n 02 Minutes"
  static std::string ToDateFromSecondsTwoLines(float seconds);

 private:
  // The one culture every text uses: "en-US".
  struct Culture {
    char CurrencySymbol;
    char GroupSeparator;
    char DecimalMark;
    char NegativeSign;
  };
  static constexpr Culture _culture{'$', ',', '.', '-'};

  static std::string CurrencyC0(double wholeAmount);
  static std::string Trimmed(double wholeAmount, std::size_t trim, char suffix);
  static std::string OneDecimal(double num, int divisorExponent, char suffix);
  static std::string Grouped(std::uint64_t magnitude);
  static std::string ShortestDouble(double value);
};

}  // namespace framework
