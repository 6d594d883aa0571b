#pragma once
// Date-times as days since 1899-12-30 (time of day as fraction; before that
// date the fraction still counts forward from the day's start) and their
// text "YYYY-MM-DDTHH:MM:SS.mmm".

#include <optional>
#include <string>
#include <string_view>

namespace dbv {

// "YYYY-MM-DDTHH:MM:SS.mmm", the time rounded to the millisecond; years
// outside 1..9999 are written with their sign and digits as they come.
std::string FormatDateTimeIso(double days);

// Parses "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS" or "YYYY-MM-DDTHH:MM:SS" with an
// optional ".m", ".mm" or ".mmm". nullopt when the text is not such a date or
// names an impossible date or time.
std::optional<double> ParseDateTime(std::string_view text);

}  // namespace dbv
