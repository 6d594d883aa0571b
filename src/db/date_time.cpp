/*
 * Converts between day counts since 1899-12-30 (the time as a fraction) and "YYYY-MM-DD..." text
 * in the proleptic Gregorian calendar. DaysFromCivil and CivilFromDays count days from 1970-01-01,
 * and kEpoch shifts those counts to the 1899-12-30 origin. Parsing checks each field with
 * ReadNumber, Expect, ReadFraction and DaysInMonth before building the day number and the
 * fraction.
 */
#include "db/date_time.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace dbv {
namespace {

constexpr std::int64_t kMsPerDay = 86400000;

// Years are counted from March so that the leap day ends the year, and 400-year eras keep the
// arithmetic exact for negative years. For 1970-01-01: y becomes 1969, era 4, yoe 369, doy 306,
// doe 135080, and 4·146097 + 135080 − 719468 = 0.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
  std::int64_t year;
  unsigned month;
  unsigned day;
};

Civil CivilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2), m, d};
}

// The 1970-based count of 1899-12-30, which is −25569. Stored day 0 is that date.
const std::int64_t kEpoch = DaysFromCivil(1899, 12, 30);

bool ReadNumber(std::string_view text, std::size_t& pos, std::size_t digits, unsigned& value) {
  if (pos + digits > text.size()) return false;
  value = 0;
  for (std::size_t i = 0; i < digits; ++i) {
    const char c = text[pos + i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  pos += digits;
  return true;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

unsigned DaysInMonth(std::int64_t year, unsigned month) {
  static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// Milliseconds of ".m", ".mm" or ".mmm" (scaled to thousandths).
bool ReadFraction(std::string_view text, std::size_t& pos, unsigned& ms) {
  ms = 0;
  if (pos == text.size()) return true;
  if (!Expect(text, pos, '.')) return false;
  std::size_t digits = 0;
  while (pos < text.size() && digits < 3 && text[pos] >= '0' && text[pos] <= '9') {
    ms = ms * 10 + static_cast<unsigned>(text[pos++] - '0');
    ++digits;
  }
  if (digits == 0) return false;
  // ".5" gives 500 and ".05" gives 50. At most three digits are taken, so in ".1234" the "4" is
  // left over and ParseDateTime rejects the text.
  for (; digits < 3; ++digits) ms *= 10;
  return true;
}

}  // namespace

std::string FormatDateTimeIso(double days) {
  // Non-finite values and values beyond a billion days give an empty string.
  if (!std::isfinite(days) || std::fabs(days) > 1e9) return {};
  const double whole = std::trunc(days);
  // The time always comes from the absolute value of the fraction. For −1.25, day −1 plus 6 hours
  // is written as 1899-12-29T06:00:00.000.
  std::int64_t ms = std::llround(std::fabs(days - whole) * static_cast<double>(kMsPerDay));
  std::int64_t day = static_cast<std::int64_t>(whole);
  // Rounding can reach a whole day. For example, 0.9999999999 rounds to 86400000 ms and is carried
  // into the next day's midnight.
  if (ms >= kMsPerDay) {
    ms -= kMsPerDay;
    ++day;
  }
  const Civil c = CivilFromDays(day + kEpoch);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04lld-%02u-%02uT%02lld:%02lld:%02lld.%03lld",
                static_cast<long long>(c.year), c.month, c.day, static_cast<long long>(ms / 3600000),
                static_cast<long long>(ms / 60000 % 60), static_cast<long long>(ms / 1000 % 60),
                static_cast<long long>(ms % 1000));
  return buffer;
}

std::optional<double> ParseDateTime(std::string_view text) {
  std::size_t pos = 0;
  unsigned year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, ms = 0;
  if (!ReadNumber(text, pos, 4, year) || !Expect(text, pos, '-') || !ReadNumber(text, pos, 2, month) ||
      !Expect(text, pos, '-') || !ReadNumber(text, pos, 2, day)) {
    return std::nullopt;
  }
  // Year 0 is rejected. DaysInMonth applies the Gregorian leap rule, so 2024-02-29 passes and
  // 1900-02-29 fails.
  if (year == 0 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
    return std::nullopt;
  }
  if (pos < text.size()) {
    // Either "T" or a blank may separate the date from the time. A date-only text leaves the time
    // at zero.
    if (text[pos] != 'T' && text[pos] != ' ') return std::nullopt;
    ++pos;
    if (!ReadNumber(text, pos, 2, hour) || !Expect(text, pos, ':') || !ReadNumber(text, pos, 2, minute) ||
        !Expect(text, pos, ':') || !ReadNumber(text, pos, 2, second) || !ReadFraction(text, pos, ms) ||
        pos != text.size()) {
      return std::nullopt;
    }
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
  }
  const std::int64_t dayNumber = DaysFromCivil(year, month, day) - kEpoch;
  const double fraction =
      static_cast<double>(((hour * 60 + minute) * 60 + second) * 1000 + ms) / static_cast<double>(kMsPerDay);
  // Before the origin the fraction is subtracted, so the formatter reads it back forward from that
  // day's start. 1899-12-29 12:00 gives dayNumber −1 and fraction 0.5, so −1.5, which
  // FormatDateTimeIso reads as day −1 at 12:00.
  return dayNumber >= 0 ? static_cast<double>(dayNumber) + fraction : static_cast<double>(dayNumber) - fraction;
}

}  // namespace dbv
