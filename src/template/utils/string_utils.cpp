#include "template/utils/string_utils.h"

#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <locale>
#include <sstream>

namespace framework {
namespace {

// Abbreviation tiers above a million: a value beyond the threshold (either sign) is divided by
// 10^Exponent and shown with one decimal. From T up the threshold is a tenth of the divisor.
struct Tier {
  float Threshold;
  int Exponent;
  char Suffix;
};
constexpr Tier kTiers[] = {
    {1e35f, 36, 'W'}, {1e32f, 33, 'E'}, {1e29f, 30, 'Y'}, {1e26f, 27, 'Z'}, {1e23f, 24, 'L'},
    {1e20f, 21, 'A'}, {1e17f, 18, 'P'}, {1e14f, 15, 'Q'}, {1e11f, 12, 'T'}, {1e9f, 9, 'B'},
};

// 10^(Exponent - 1) for the tiers above, as exact double literals (pow may be off by an ulp).
double TenthOfDivisor(int exponent) {
  switch (exponent) {
    case 36:
      return 1e35;
    case 33:
      return 1e32;
    case 30:
      return 1e29;
    case 27:
      return 1e26;
    case 24:
      return 1e23;
    case 21:
      return 1e20;
    case 18:
      return 1e17;
    case 15:
      return 1e14;
    case 12:
      return 1e11;
    default:
      return 1e8;
  }
}

// The largest span the platform's time span holds, in whole milliseconds.
constexpr double kMaxSpanMilliseconds = 922337203685477.0;

std::int64_t ToMilliseconds(float seconds) {
  const double ms = static_cast<double>(seconds) * 1000.0;
  if (std::isnan(ms)) {
    return 0;
  }
  if (ms >= kMaxSpanMilliseconds) {
    return static_cast<std::int64_t>(kMaxSpanMilliseconds);
  }
  if (ms <= -kMaxSpanMilliseconds) {
    return -static_cast<std::int64_t>(kMaxSpanMilliseconds);
  }
  return static_cast<std::int64_t>(std::round(ms));
}

struct SpanParts {
  std::int64_t Hours;  // of the day: whole days are dropped
  std::int64_t Minutes;
  std::int64_t Seconds;
};

SpanParts Parts(float seconds) {
  const std::int64_t ms = ToMilliseconds(seconds);
  return {(ms / 3600000) % 24, (ms / 60000) % 60, (ms / 1000) % 60};
}

// "{0:00}": at least two digits, a minus sign in front of negative values.
std::string TwoDigits(std::int64_t value) {
  const std::int64_t magnitude = value < 0 ? -value : value;
  std::string digits = std::to_string(magnitude);
  if (digits.size() < 2) {
    digits.insert(0, 1, '0');
  }
  return value < 0 ? "-" + digits : digits;
}

std::string ClassicScientific(double value, int precision) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << std::scientific << std::setprecision(precision) << value;
  return out.str();
}

bool ReadsBackAs(const std::string& text, double value) {
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  double back = 0;
  in >> back;
  return back == value;
}

}  // namespace

std::string StringUtils::ToKMB(float num) {
  if (std::isnan(num)) {
    return "NaN";
  }
  if (std::isinf(num)) {
    return num > 0 ? "\u221E" : "-\u221E";
  }
  for (const Tier& tier : kTiers) {
    if (num > tier.Threshold || num < -tier.Threshold) {
      return OneDecimal(num, tier.Exponent, tier.Suffix);
    }
  }
  // The trimmed tiers are chosen by the rounded amount: 999.4 rounds to $999, which has no digit
  // to spare for the cut and would read "$9K".
  const double whole = std::round(static_cast<double>(num));
  if (whole > 999999 || whole < -999999) {
    return Trimmed(whole, 6, 'M');
  }
  if (whole > 999 || whole < -999) {
    return Trimmed(whole, 2, 'K');
  }
  // Minus first, as in every other tier; the amount is floored towards zero on both sides, so
  // -999.4 reads -$999 just as 999.4 reads $999.
  const auto magnitude = static_cast<std::int64_t>(std::floor(std::fabs(static_cast<double>(num))));
  return (magnitude > 0 && num < 0 ? std::string(1, _culture.NegativeSign) : std::string()) +
         _culture.CurrencySymbol + std::to_string(magnitude);
}

std::string StringUtils::ToKMB(std::int32_t num) {
  if (num < -999999999 || num > 999999999) {
    return OneDecimal(num, 9, 'B');
  }
  if (num < -999999 || num > 999999) {
    return Trimmed(num, 6, 'M');
  }
  if (num < -999 || num > 999) {
    return Trimmed(num, 2, 'K');
  }
  return (num < 0 ? std::string(1, _culture.NegativeSign) : std::string()) +
         _culture.CurrencySymbol + std::to_string(num < 0 ? -static_cast<std::int64_t>(num) : num);
}

std::string StringUtils::ToDateFromSecondsOneLine(float seconds) {
  const SpanParts p = Parts(seconds);
  return TwoDigits(p.Hours) + ":" + TwoDigits(p.Minutes);
}

std::string StringUtils::ToDateHourMinutes_Format1(float seconds) {
  const SpanParts p = Parts(seconds);
  return TwoDigits(p.Hours) + "H:" + TwoDigits(p.Minutes) + "m";
}

std::string StringUtils::ToDateMinutes_Format1(float seconds) {
  const double totalMinutes = static_cast<double>(ToMilliseconds(seconds)) / 60000.0;
  if (totalMinutes > 0 && totalMinutes < 1) {
    return "1 minute";
  }
  return ShortestDouble(totalMinutes) + " minutes";
}

std::string StringUtils::ToDateFromSecondsOneLineWithSeconds(float seconds) {
  const SpanParts p = Parts(seconds);
  return TwoDigits(p.Hours) + ":" + TwoDigits(p.Minutes) + ":" + TwoDigits(p.Seconds);
}

std::string StringUtils::ToDateFromSecondsTwoLines(float seconds) {
  const SpanParts p = Parts(seconds);
  return TwoDigits(p.Hours) + " Hours \n " + TwoDigits(p.Minutes) + " Minutes";
}

// "C0": sign, dollar, whole amount in comma-separated groups of three ("-$1,234").
std::string StringUtils::CurrencyC0(double wholeAmount) {
  const auto magnitude = static_cast<std::uint64_t>(std::fabs(wholeAmount));
  std::string text;
  if (wholeAmount < 0) {
    text += _culture.NegativeSign;
  }
  text += _culture.CurrencySymbol;
  return text + Grouped(magnitude);
}

// Cuts the currency text by `trim` characters: for 1,234 "$1,234" becomes "$1,2" + suffix.
std::string StringUtils::Trimmed(double wholeAmount, std::size_t trim, char suffix) {
  std::string text = CurrencyC0(wholeAmount);
  text.resize(text.size() - trim);
  return text + suffix;
}

// num / 10^divisorExponent with exactly one decimal, rounded half away from zero.
std::string StringUtils::OneDecimal(double num, int divisorExponent, char suffix) {
  const double tenths = std::round(std::fabs(num) / TenthOfDivisor(divisorExponent));
  const auto magnitude = static_cast<std::uint64_t>(tenths);
  std::string text;
  if (num < 0) {
    text += _culture.NegativeSign;
  }
  text += _culture.CurrencySymbol;
  text += std::to_string(magnitude / 10);
  text += _culture.DecimalMark;
  text += static_cast<char>('0' + magnitude % 10);
  return text + suffix;
}

std::string StringUtils::Grouped(std::uint64_t magnitude) {
  const std::string digits = std::to_string(magnitude);
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) {
      text += _culture.GroupSeparator;
    }
    text += digits[i];
  }
  return text;
}

// The platform's default double text: the shortest digits that read back as the same value, in
// plain notation for decimal exponents -4 to 14 and as "1.5E+15" outside them.
std::string StringUtils::ShortestDouble(double value) {
  if (value == 0) {
    return "0";
  }
  std::string scientific;
  for (int precision = 0; precision <= 16; ++precision) {
    scientific = ClassicScientific(value, precision);
    if (ReadsBackAs(scientific, value)) {
      break;
    }
  }
  // scientific is "[-]d[.ddd]e[+-]XX"
  const bool negative = scientific[0] == '-';
  const std::size_t ePos = scientific.find('e');
  std::string digits;
  for (std::size_t i = negative ? 1 : 0; i < ePos; ++i) {
    if (scientific[i] != '.') {
      digits += scientific[i];
    }
  }
  while (digits.size() > 1 && digits.back() == '0') {
    digits.pop_back();
  }
  const int exponent = std::atoi(scientific.c_str() + ePos + 1);

  std::string text = negative ? std::string(1, _culture.NegativeSign) : std::string();
  if (exponent >= 15 || exponent < -4) {
    text += digits[0];
    if (digits.size() > 1) {
      text += _culture.DecimalMark + digits.substr(1);
    }
    const int absExponent = exponent < 0 ? -exponent : exponent;
    text += exponent < 0 ? "E-" : "E+";
    text += TwoDigits(absExponent);
    return text;
  }
  if (exponent < 0) {
    return text + "0" + _culture.DecimalMark + std::string(-exponent - 1, '0') + digits;
  }
  const auto intDigits = static_cast<std::size_t>(exponent) + 1;
  if (digits.size() <= intDigits) {
    return text + digits + std::string(intDigits - digits.size(), '0');
  }
  return text + digits.substr(0, intDigits) + _culture.DecimalMark + digits.substr(intDigits);
}

}  // namespace framework
