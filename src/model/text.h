#pragma once
// Line lists and string helpers shared by the object model, the readers, the
// comparator and the script builder. Strings are UTF-8.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace dbv {

// A list of script lines. Its text form puts CR LF after every line, the last
// included; a list is set from a text by splitting at CR, LF or CR LF.
using Lines = std::vector<std::string>;

std::string LinesText(const Lines& lines);
Lines LinesFromText(std::string_view text);
void Append(Lines& to, const Lines& from);

// Case mapping. "Ascii" touches A-Z / a-z only; "Ansi" applies the Unicode
// simple case mapping to the UTF-8 text (bytes that are no valid UTF-8 stay).
std::string AsciiLower(std::string_view s);
std::string AsciiUpper(std::string_view s);
std::string AnsiLower(std::string_view s);
std::string AnsiUpper(std::string_view s);
bool SameTextAnsi(std::string_view a, std::string_view b);

// Removes characters with code 32 or less from both ends.
std::string Trim(std::string_view s);
std::string TrimRight(std::string_view s);

// Identifier character: ASCII letter or digit, '#', '$', '@' or '_'.
bool IsIdentChar(char c);
// An identifier character, a double quote or a single quote.
bool IsIdentOrQuote(char c);

// Sets the lines from text with every line break made CR LF, then deletes
// lines from the top and the bottom while they are empty after trimming.
void SplitLines(std::string_view text, Lines& lines);
// The lines joined with one blank between consecutive lines.
std::string JoinLines(const Lines& lines);
// Removes T-SQL comments (nested block comments, line comments); the list
// keeps its line structure.
void StripComments(Lines& lines);
// Tabs become blanks, runs of blanks one blank, no trailing blank, no blank
// lines.
void NormalizeBlanks(Lines& lines);
bool CompareLineLists(const Lines& a, const Lines& b, bool ignoreCase, bool ignoreComments,
                      bool ignoreWhiteSpaces);
// Every occurrence of token replaced, left to right; replacements are not
// searched again. An empty token changes nothing.
std::string ReplaceAll(std::string_view text, std::string_view token, std::string_view replacement);
void ReplaceInLines(Lines& lines, std::string_view token, std::string_view replacement);

// 1-based position of sub in text after both are upper-cased (ANSI); 0 when absent.
std::size_t PosNoCase(std::string_view sub, std::string_view text);
bool IsDigits(std::string_view s);
bool StartsWith(std::string_view s, std::string_view prefix);
bool Contains(std::string_view s, std::string_view part);
// "[" put in front unless s starts with "[", "]" appended unless it ends with
// "]"; an empty s stays empty.
std::string BracketName(std::string_view s);
// Removes the first "[" and then the first "]"; further brackets stay.
std::string StripBrackets(std::string_view s);
// The name inside a bracket-quoted identifier ("[a]]b]" -> "a]b"); a name
// not enclosed in brackets goes through StripBrackets.
std::string UnquoteName(std::string_view s);
std::string PadLineBreaks(std::string_view text);
std::string UnpadLineBreaks(std::string_view text);

// Identifiers and literals written into T-SQL text: "[" + name with "]"
// doubled + "]", and the text with "'" doubled (without the quotes around it).
std::string QuoteName(std::string_view name);
std::string QuoteNameBody(std::string_view name);
std::string EscapeLiteral(std::string_view text);

struct BaseType {
  std::string text;
  bool isIdentity = false;
};
// The type text of a column or user-defined type: [varchar](20),
// [decimal](10, 2), int (identity types stay bare), [uniqueidentifier] ROWGUIDCOL.
BaseType BaseTypeText(std::string_view typeName, long long length, long long precision, long long scale,
                      bool rowGuidCol);

// Fixed batch lines.
void AddGo(Lines& lines);
void AddCommitAll(Lines& lines);
void AddBeginTransaction(Lines& lines);

// The WITH ENCRYPTION clause inserted into the text of a view, procedure or
// function, and into the text of a trigger on table `tableName`.
std::string InsertWithEncryption(std::string_view text);
std::string InsertTriggerEncryption(std::string_view tableName, std::string_view text);

}  // namespace dbv
