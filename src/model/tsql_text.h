#pragma once
// Helpers for T-SQL text: identifier characters, comments and blanks as the
// comparison ignores them, bracket-quoted names and quoted literals, column
// type texts, the fixed batch lines of a script, and the encryption clause.

#include <string>
#include <string_view>

#include "model/strings.h"

namespace dbv {

// Identifier character: ASCII letter or digit, '#', '$', '@' or '_'.
bool IsIdentChar(char c);
// An identifier character, a double quote or a single quote.
bool IsIdentOrQuote(char c);

// Removes T-SQL comments (nested block comments, line comments); the list
// keeps its line structure.
void StripComments(Lines& lines);
// Tabs become blanks, runs of blanks one blank, no trailing blank, no blank
// lines.
void NormalizeBlanks(Lines& lines);
bool CompareLineLists(const Lines& a, const Lines& b, bool ignoreCase, bool ignoreComments,
                      bool ignoreWhiteSpaces);
// "[" put in front unless s starts with "[", "]" appended unless it ends with
// "]"; an empty s stays empty.
std::string BracketName(std::string_view s);
// Removes the first "[" and then the first "]"; further brackets stay.
std::string StripBrackets(std::string_view s);
// The name inside a bracket-quoted identifier ("[a]]b]" -> "a]b"); a name
// not enclosed in brackets goes through StripBrackets.
std::string UnquoteName(std::string_view s);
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
