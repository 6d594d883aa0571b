/*
 * Colours T-SQL in the QScintilla editor one line at a time. styleText walks the lines of the
 * range the editor asks for, and StyleLine runs the line lexer over each line's text: comments,
 * strings and quoted or bracketed identifiers take whole spans, and code is split into words that
 * are looked up in a static table. Where the lexer stands at a line's end is packed into one int
 * and stored as the editor's line state, so styling can resume at any line from the state of the
 * line before. Style numbers index a table of names and colours. The font is the system fixed
 * font, bold for keywords.
 */
#include "execution/sql_highlighter.h"

#include <Qsci/qsciscintilla.h>

#include <QFontDatabase>

#include <array>
#include <cctype>
#include <string>
#include <unordered_map>

#include "exec/tsql_lexer.h"

namespace dbv::app {

namespace {

struct StyleInfo {
  const char* Name;
  QColor Colour;
};

// Entry i serves style number i in description and defaultColor, so the order here has to follow
// the values of the Style enumeration.
const std::array<StyleInfo, TSqlHighlighter::StyleCount>& Styles() {
  static const std::array<StyleInfo, TSqlHighlighter::StyleCount> styles = {{
      {"Default", QColor(0, 0, 0)},
      {"Comment", QColor(0, 128, 128)},
      {"Keyword", QColor(0, 0, 255)},
      {"Data type", QColor(0, 0, 255)},
      {"Function", QColor(255, 0, 255)},
      {"String", QColor(255, 0, 0)},
      {"Quoted identifier", QColor(0, 0, 0)},
      {"Bracketed identifier", QColor(0, 0, 0)},
      {"Number", QColor(0, 0, 0)},
  }};
  return styles;
}

// Words of the SQL Server 2000 dialect by the style they take.
const std::unordered_map<std::string, TSqlHighlighter::Style>& Words() {
  // The table is built once, on first use. emplace keeps the first style given to a word, so a
  // word in two lists keeps the earlier list's style. Keys are lower case because WordStyle lowers
  // each word before the lookup.
  static const std::unordered_map<std::string, TSqlHighlighter::Style> words = [] {
    std::unordered_map<std::string, TSqlHighlighter::Style> map;
    const auto add = [&map](TSqlHighlighter::Style style, std::initializer_list<const char*> list) {
      for (const char* w : list) map.emplace(w, style);
    };
    add(TSqlHighlighter::Keyword,
        {"add", "all", "alter", "and", "any", "as", "asc", "authorization", "backup", "begin", "between", "break",
         "browse", "bulk", "by", "cascade", "case", "check", "checkpoint", "close", "clustered", "collate", "column",
         "commit", "compute", "constraint", "contains", "containstable", "continue", "create", "cross", "current",
         "cursor", "database", "dbcc", "deallocate", "declare", "default", "delete", "deny", "desc", "disk", "distinct",
         "distributed", "double", "drop", "dump", "else", "encryption", "end", "errlvl", "escape", "except", "exec",
         "execute", "exists", "exit", "fetch", "file", "fillfactor", "for", "foreign", "freetext", "freetexttable",
         "from", "full", "function", "goto", "go", "grant", "group", "having", "holdlock", "identity",
         "identity_insert", "identitycol", "if", "in", "index", "inner", "insert", "intersect", "into", "is", "join",
         "key", "kill", "left", "like", "lineno", "load", "national", "nocheck", "nocount", "nonclustered", "not",
         "null", "of", "off", "offsets", "on", "open", "opendatasource", "openquery", "openrowset", "openxml",
         "option", "or", "order", "outer", "output", "over", "percent", "plan", "precision", "primary", "print",
         "proc", "procedure", "public", "raiserror", "read", "readtext", "reconfigure", "references", "replication",
         "restore", "restrict", "return", "returns", "revoke", "right", "rollback", "rowcount", "rowguidcol", "rule",
         "save", "schema", "schemabinding", "select", "set", "setuser", "shutdown", "some", "statistics", "then",
         "to", "top", "tran", "transaction", "trigger", "truncate", "tsequal", "union", "unique", "update",
         "updatetext", "use", "values", "varying", "view", "waitfor", "when", "where", "while", "with", "writetext",
         "nolock", "after", "instead", "recompile", "quoted_identifier", "ansi_nulls", "ansi_padding",
         "ansi_warnings", "arithabort", "concat_null_yields_null", "numeric_roundabort", "xact_abort"});
    add(TSqlHighlighter::DataType,
        {"bigint", "binary", "bit", "char", "datetime", "decimal", "float", "image", "int", "integer", "money",
         "nchar", "ntext", "numeric", "nvarchar", "real", "smalldatetime", "smallint", "smallmoney", "sql_variant",
         "sysname", "table", "text", "timestamp", "tinyint", "uniqueidentifier", "varbinary", "varchar"});
    add(TSqlHighlighter::Function,
        {"abs", "ascii", "avg", "cast", "ceiling", "charindex", "coalesce", "col_length", "col_name",
         "columnproperty", "convert", "count", "current_timestamp", "current_user", "datalength", "dateadd",
         "datediff", "datename", "datepart", "day", "db_id", "db_name", "difference", "exp", "floor", "formatmessage",
         "getdate", "getutcdate", "host_name", "ident_current", "isdate", "isnull", "isnumeric", "len", "lower",
         "ltrim", "max", "min", "month", "newid", "nullif", "object_id", "object_name", "objectproperty", "patindex",
         "quotename", "rand", "replace", "replicate", "reverse", "round", "rtrim", "scope_identity",
         "serverproperty", "session_user", "sign", "soundex", "space", "str", "stuff", "substring", "sum",
         "suser_sname", "system_user", "upper", "user_id", "user_name", "year", "@@error", "@@identity",
         "@@rowcount", "@@servername", "@@spid", "@@trancount", "@@version", "@@fetch_status"});
    return map;
  }();
  return words;
}

// Letters, digits, _, @, # and $ make up words, so @@rowcount and #temp stay whole. Any byte with
// the high bit set counts too, which keeps multi-byte UTF-8 characters inside a word. The cast
// keeps isalnum's argument in the unsigned char range.
bool IsWordChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '@' || c == '#' || c == '$' ||
         (static_cast<unsigned char>(c) & 0x80) != 0;
}

// Code maps to Default here, because StyleLine splits code into words itself.
TSqlHighlighter::Style SpanStyle(TSqlSpanKind kind) {
  switch (kind) {
    case TSqlSpanKind::Comment: return TSqlHighlighter::Comment;
    case TSqlSpanKind::String: return TSqlHighlighter::String;
    case TSqlSpanKind::QuotedIdentifier: return TSqlHighlighter::QuotedIdentifier;
    case TSqlSpanKind::BracketedIdentifier: return TSqlHighlighter::BracketedIdentifier;
    case TSqlSpanKind::Code: break;
  }
  return TSqlHighlighter::Default;
}

// The per-line state kept by the editor: where the next line starts.
int EncodeState(const TSqlLineLexer& lexer) { return static_cast<int>(lexer.State()) | lexer.CommentDepth() << 3; }
// The low three bits hold the lexer state and the rest hold the comment depth. For example, state
// 2 at depth 1 encodes as 2 | 8 = 10, and 10 decodes as 10 & 7 = 2 and 10 >> 3 = 1. The state must
// therefore fit in three bits.
TSqlLineLexer DecodeState(int state) { return {static_cast<TSqlLexState>(state & 7), state >> 3}; }

}  // namespace

TSqlHighlighter::TSqlHighlighter(QObject* parent) : QsciLexerCustom(parent) {}

QString TSqlHighlighter::description(int style) const {
  if (style < 0 || style >= StyleCount) return {};
  return QString::fromLatin1(Styles()[static_cast<std::size_t>(style)].Name);
}

QColor TSqlHighlighter::defaultColor(int style) const {
  if (style < 0 || style >= StyleCount) return QsciLexerCustom::defaultColor(style);
  return Styles()[static_cast<std::size_t>(style)].Colour;
}

QFont TSqlHighlighter::defaultFont(int style) const {
  QFont font = EditorFont();
  // Only keywords are bold; data types and functions differ from the default by colour alone.
  if (style == Keyword) font.setBold(true);
  return font;
}

QFont TSqlHighlighter::EditorFont() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPointSize(10);
  return font;
}

TSqlHighlighter::Style TSqlHighlighter::WordStyle(std::string_view word) {
  if (word.empty()) return Default;
  // A run that starts with a digit is a number whatever follows, so 10px is styled Number as a
  // whole.
  if (std::isdigit(static_cast<unsigned char>(word.front())) != 0) return Number;
  std::string lower(word);
  // The lookup ignores case: SELECT and Select both lower to select and find Keyword.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const auto found = Words().find(lower);
  return found == Words().end() ? Default : found->second;
}

void TSqlHighlighter::styleText(int start, int end) {
  QsciScintilla* ed = editor();
  if (ed == nullptr) return;
  const int first = static_cast<int>(ed->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, start));
  const int last = static_cast<int>(ed->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, end));
  int state = first > 0 ? static_cast<int>(ed->SendScintilla(QsciScintillaBase::SCI_GETLINESTATE, first - 1)) : 0;
  // The state is passed by reference, so each line starts where the line before it ended and
  // leaves its own end state for the next.
  for (int line = first; line <= last; ++line) StyleLine(line, state);
}

void TSqlHighlighter::StyleLine(int line, int& lineState) {
  QsciScintilla* ed = editor();
  const long begin = ed->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
  const long textEnd = ed->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, line);
  const long next = ed->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line + 1);
  // lineEnd takes in the line break. When next does not lie beyond textEnd, lineEnd equals textEnd
  // and no break is styled.
  const long lineEnd = next > textEnd ? next : textEnd;
  // One byte more for the terminating NUL that SCI_GETTEXTRANGE writes; the resize below drops it.
  std::string text(static_cast<std::size_t>(textEnd - begin) + 1, '\0');
  ed->SendScintilla(QsciScintillaBase::SCI_GETTEXTRANGE, begin, textEnd, text.data());
  text.resize(static_cast<std::size_t>(textEnd - begin));

  TSqlLineLexer lexer = DecodeState(lineState);
  // setStyling moves forward from this position. The spans below are styled one after another, so
  // they only line up with the text if Feed reports them in order and without gaps.
  startStyling(begin);
  lexer.Feed(text, [&](std::size_t runStart, std::size_t length, TSqlSpanKind kind) {
    if (kind != TSqlSpanKind::Code) {
      setStyling(static_cast<int>(length), SpanStyle(kind));
      return;
    }
    // Code: words take their own style, everything between them the default.
    std::size_t i = runStart;
    const std::size_t stop = runStart + length;
    // The code alternates between runs of word characters and runs of other characters, one
    // setStyling call per run. For example, "select  x" gives select (Keyword), two blanks
    // (Default) and x (Default).
    while (i < stop) {
      std::size_t j = i;
      if (IsWordChar(text[i])) {
        while (j < stop && IsWordChar(text[j])) ++j;
        setStyling(static_cast<int>(j - i), WordStyle(std::string_view(text).substr(i, j - i)));
      } else {
        while (j < stop && !IsWordChar(text[j])) ++j;
        setStyling(static_cast<int>(j - i), Default);
      }
      i = j;
    }
  });
  // The line break belongs to what stays open across it: the kind a blank
  // would have after the line.
  TSqlHighlighter::Style open = Default;
  // The blank is fed to a copy, so it does not change the state saved for the line. When a line
  // ends inside an open block comment, the blank comes back as Comment, and the line break is
  // coloured as a comment.
  TSqlLineLexer probe = lexer;
  probe.Feed(" ", [&open](std::size_t, std::size_t, TSqlSpanKind kind) { open = SpanStyle(kind); });
  if (lineEnd > textEnd) setStyling(static_cast<int>(lineEnd - textEnd), open);
  lineState = EncodeState(lexer);
  // The state is stored so that a later styleText that starts at the next line can resume from it.
  ed->SendScintilla(QsciScintillaBase::SCI_SETLINESTATE, static_cast<unsigned long>(line), static_cast<long>(lineState));
}

}  // namespace dbv::app
