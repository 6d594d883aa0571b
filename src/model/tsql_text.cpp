/*
 * Prepares T-SQL text for comparison and for generated scripts. StripComments and NormalizeBlanks
 * return at once when every line would come through unchanged. Otherwise they work on the text
 * joined by LinesText and split it back with LinesFromText. CompareLineLists runs them on copies,
 * comments first, before comparing. The quoting helpers and BaseTypeText build names, literals and
 * type texts, and the two encryption inserters scan a padded copy of a module's text for the place
 * where the clause goes.
 */
#include "model/tsql_text.h"

#include <algorithm>

namespace dbv {
namespace {

// Any byte up to the blank counts, so a control character is never visible.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

void RemoveNuls(std::string& s) { std::erase(s, '\0'); }

}  // namespace

bool IsIdentChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '#' || c == '$' ||
         c == '@' || c == '_';
}

bool IsIdentOrQuote(char c) { return IsIdentChar(c) || c == '"' || c == '\''; }

namespace {

// A line without comment markers, NULs and line breaks, which stripping
// comments leaves as it is (a list of such lines goes through unchanged).
bool KeptByStripComments(std::string_view line) {
  // previous restarts on each line because a marker split over two lines is separated by a line
  // break in the text StripComments scans.
  char previous = 0;
  for (const char c : line) {
    if (c == '\0' || c == '\r' || c == '\n') return false;
    if ((previous == '/' && c == '*') || (previous == '*' && c == '/') || (previous == '-' && c == '-')) return false;
    previous = c;
  }
  return true;
}

// A line with something visible and no tabs, line breaks, runs of blanks or
// trailing blank, which normalising blanks leaves as it is.
bool KeptByNormalizeBlanks(std::string_view line) {
  // An empty line is refused because NormalizeBlanks removes lines that trim to nothing.
  if (line.empty() || line.back() == ' ') return false;
  bool visible = false;
  char previous = 0;
  for (const char c : line) {
    if (c == '\t' || c == '\r' || c == '\n' || (c == ' ' && previous == ' ')) return false;
    visible = visible || !IsBlank(c);
    previous = c;
  }
  return visible;
}

}  // namespace

void StripComments(Lines& lines) {
  if (std::all_of(lines.begin(), lines.end(), KeptByStripComments)) return;
  // The window below emits each character two steps late, so the two appended blanks push the last
  // real characters out.
  std::string text = LinesText(lines) + "  ";
  std::string out;
  out.reserve(text.size());
  char w1 = 0, w2 = 0, w3 = 0;
  int depth = 0;
  bool inLine = false;
  for (char c : text) {
    if (c == '\n') {
      // Clearing the window at the end of a line comment drops the "--" still in it, but the line
      // break is kept and emitted two steps later.
      if (inLine) w1 = w2 = w3 = 0;
      inLine = false;
    }
    w1 = w2;
    w2 = w3;
    w3 = c;
    if (!inLine && depth == 0) out += w1;
    if (!inLine) {
      if (w2 == '/' && w3 == '*') {
        // Openers are not counted inside a line comment, and "--" is not taken inside a block
        // comment.
        ++depth;
      } else if (w2 == '*' && w3 == '/') {
        --depth;
        w1 = w2 = w3 = 0;
      }
    }
    if (depth == 0 && !inLine) inLine = w2 == '-' && w3 == '-';
  }
  // The cleared window emits zero bytes, and they are removed here along with any NUL of the
  // input, which is why the fast path refuses lines that hold one.
  RemoveNuls(out);
  lines = LinesFromText(out);
}

void NormalizeBlanks(Lines& lines) {
  if (std::all_of(lines.begin(), lines.end(), KeptByNormalizeBlanks)) return;
  // Going from the last line down lets a blank line be erased without shifting lines still to
  // visit.
  for (std::size_t k = lines.size(); k-- > 0;) {
    std::string line;
    line.reserve(lines[k].size());
    for (char c : lines[k]) {
      if (c == '\t') c = ' ';
      if (c == ' ' && !line.empty() && line.back() == ' ') continue;
      line += c;
    }
    if (Trim(line).empty()) {
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(k));
    } else {
      lines[k] = std::move(line);
    }
  }
  // A collapsed run can still leave one blank at a line's end. Replacing " \r" in the joined text
  // removes it wherever a carriage return follows.
  lines = LinesFromText(ReplaceAll(LinesText(lines), " \r", "\r"));
}

bool CompareLineLists(const Lines& a, const Lines& b, bool ignoreCase, bool ignoreComments, bool ignoreWhiteSpaces) {
  // Equal lists stay equal through the same preparation.
  if (a == b) return true;
  // The pointers switch to prepared copies only when comments or blanks are ignored, so a plain
  // comparison copies nothing.
  const Lines* left = &a;
  const Lines* right = &b;
  Lines ca, cb;
  if (ignoreComments || ignoreWhiteSpaces) {
    ca = a;
    cb = b;
    if (ignoreComments) {
      StripComments(ca);
      StripComments(cb);
    }
    if (ignoreWhiteSpaces) {
      NormalizeBlanks(ca);
      NormalizeBlanks(cb);
    }
    left = &ca;
    right = &cb;
  }
  // Lists of different lengths differ in any case, and this check spares building the lower-cased
  // texts.
  if (left->size() != right->size()) return false;
  if (!ignoreCase) return *left == *right;
  return AsciiLower(LinesText(*left)) == AsciiLower(LinesText(*right));
}

std::string BracketName(std::string_view s) {
  if (s.empty()) return {};
  std::string out(s);
  if (out.front() != '[') out.insert(out.begin(), '[');
  if (out.back() != ']') out += ']';
  return out;
}

std::string StripBrackets(std::string_view s) {
  std::string out(s);
  // Only the first bracket of each kind goes: "[a].[b]" gives "a.[b]".
  if (auto open = out.find('['); open != std::string::npos) out.erase(open, 1);
  if (auto close = out.find(']'); close != std::string::npos) out.erase(close, 1);
  return out;
}

std::string UnquoteName(std::string_view s) {
  if (s.size() >= 2 && s.front() == '[' && s.back() == ']') return ReplaceAll(s.substr(1, s.size() - 2), "]]", "]");
  return StripBrackets(s);
}

std::string QuoteNameBody(std::string_view name) { return ReplaceAll(name, "]", "]]"); }
std::string QuoteName(std::string_view name) { return "[" + QuoteNameBody(name) + "]"; }
std::string EscapeLiteral(std::string_view text) { return ReplaceAll(text, "'", "''"); }

BaseType BaseTypeText(std::string_view typeName, long long length, long long precision, long long scale,
                      bool rowGuidCol) {
  BaseType result;
  std::string t(typeName);
  // An identity type such as "int() identity" is cut before the keyword, stripped of "()" and
  // trimmed to "int", and it stays without brackets.
  auto identity = t.find("identity");
  result.isIdentity = identity != std::string::npos;
  if (result.isIdentity) {
    t = t.substr(0, identity);
    if (auto parens = t.find("()"); parens != std::string::npos) t.erase(parens, 2);
    t = Trim(t);
    result.text = t;
  } else {
    result.text = "[" + t + "]";
  }
  // A length goes to any type containing "char" or "binary": ("varchar", 20) gives
  // "[varchar](20)". ("decimal", precision 10, scale 2) gives "[decimal](10, 2)". ROWGUIDCOL is
  // added only to a type that took neither.
  if (Contains(t, "char") || Contains(t, "binary")) {
    result.text += "(" + std::to_string(length) + ")";
  } else if (t == "decimal" || t == "numeric") {
    result.text += "(" + std::to_string(precision) + ", " + std::to_string(scale) + ")";
  } else if (rowGuidCol) {
    result.text += " ROWGUIDCOL";
  }
  return result;
}

void AddGo(Lines& lines) {
  lines.emplace_back("go");
  lines.emplace_back();
}

void AddCommitAll(Lines& lines) {
  lines.emplace_back("while (@@trancount > 0) commit");
  AddGo(lines);
}

void AddBeginTransaction(Lines& lines) {
  // A transaction opens only when none is open, and setuser follows in its own batch.
  lines.emplace_back("if (@@trancount = 0) begin transaction");
  AddGo(lines);
  lines.emplace_back("setuser");
  AddGo(lines);
}

namespace {

constexpr std::size_t kScanLimit = 65536;
constexpr std::string_view kEncryptionLine = "\r\nWITH ENCRYPTION \r\n";
constexpr std::string_view kEncryptionOption = "ENCRYPTION, ";

bool EndsHeaderVariable(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == ')'; }

// 1-based position of the AS keyword that ends the header, or 1 when none.
std::size_t HeaderKeywordPosition(const std::string& s) {
  int depth = 0;
  bool afterVariable = false;
  // Each step looks at four characters from 1-based position k, or fewer near the end. Only the
  // first kScanLimit positions are scanned.
  for (std::size_t k = 1; k <= s.size() && k <= kScanLimit; ++k) {
    std::string_view window = std::string_view(s).substr(k - 1, 4);
    char f = window.front();
    char l = window.back();
    // Parentheses are counted on the first character, so an AS inside a parameter list is skipped.
    if (f == '(') ++depth;
    if (f == ')') --depth;
    if (depth == 0) {
      if (f == '@') afterVariable = true;
      // "as" must have non-identifier characters on both sides at depth 0, and the result is the
      // position of its 'a'. In "create view v as select" the window " as " starts at 14, so 15 is
      // returned.
      if (!IsIdentOrQuote(f) && !IsIdentOrQuote(l) && window.size() >= 3 && AsciiLower(window.substr(1, 2)) == "as" &&
          !afterVariable)
        return k + 1;
    }
    // afterVariable is cleared only after the check, so an AS one blank after a variable name, as
    // in "@p as int", is not taken.
    if (EndsHeaderVariable(f)) afterVariable = false;
  }
  return 1;
}

// 1-based position where the first whole-word occurrence of name starts.
std::size_t WholeWordPosition(const std::string& s, std::string_view name, std::size_t fallback) {
  const std::string lowerName = AnsiLower(name);
  const std::size_t width = name.size() + 2;
  // The window is the name plus one character on each side. Both neighbours must be non-identifier
  // characters, so brackets and blanks count as word edges.
  for (std::size_t k = 1; k + width - 1 <= s.size() && k <= kScanLimit; ++k) {
    std::string_view window = std::string_view(s).substr(k - 1, width);
    if (!IsIdentOrQuote(window.front()) && !IsIdentOrQuote(window.back()) &&
        AnsiLower(window.substr(1, name.size())) == lowerName)
      return k + 1;
  }
  return fallback;
}

bool SkippedAfterTableName(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == ')' || c == ']'; }

}  // namespace

std::string InsertWithEncryption(std::string_view text) {
  std::string s = PadLineBreaks(text);
  std::size_t keyword = HeaderKeywordPosition(s);
  std::size_t replication = PosNoCase(" for replication ", s);
  std::size_t with = PosNoCase(" with ", s);
  // PosNoCase positions are 1-based, with 0 for none found. A " for replication " before AS takes
  // the clause ahead of it.
  std::size_t insertAt = replication != 0 && replication < keyword ? replication : keyword;
  if (with != 0 && with < keyword) {
    // An option list before AS gets the option at its front: "with recompile" becomes "with
    // ENCRYPTION, recompile".
    s.insert(with - 1 + 6, kEncryptionOption);
  } else {
    s.insert(insertAt - 1, kEncryptionLine);
  }
  return UnpadLineBreaks(s);
}

std::string InsertTriggerEncryption(std::string_view tableName, std::string_view text) {
  std::string s = PadLineBreaks(text);
  std::size_t found = PosNoCase(tableName, s);
  // A text that never names the table is returned as given.
  if (found == 0) return std::string(text);
  // A whole-word occurrence is preferred, and the first plain occurrence serves without one.
  std::size_t start = WholeWordPosition(s, tableName, found);
  std::size_t p = start + tableName.size() + 1;  // 1-based, past the character that ends the name
  while (p <= s.size() && SkippedAfterTableName(s[p - 1])) ++p;
  if (p <= s.size() && AsciiLower(std::string_view(s).substr(p - 1, 5)) == "with ") {
    s.insert(p - 1 + 5, kEncryptionOption);
  } else {
    // With no WITH there, the clause goes before that word, or at the end when the scan ran past
    // the text.
    s.insert(std::min(p, s.size() + 1) - 1, kEncryptionLine);
  }
  return UnpadLineBreaks(s);
}

}  // namespace dbv
