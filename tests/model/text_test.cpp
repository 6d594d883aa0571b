/*
 * Checks the text helpers of model/text.h with fixed inputs and hand-written expected results:
 * splitting and joining line lists, stripping comments, normalizing blanks, comparing line lists
 * under three flags, small string and name-quoting functions, case mapping and comparison, column
 * type text, batch lines, and the insertion of WITH ENCRYPTION into definitions. The table-driven
 * tests loop over a local Case array and stream the input with each failure, so a failing row can
 * be told from the others.
 */
#include <gtest/gtest.h>

#include "model/text.h"

namespace dbv {
namespace {

TEST(LinesText, SplitsAtAnyLineBreakAndJoinsWithCrLf) {
  // Lone CR, lone LF and CRLF each end a line, and a final break yields no empty last line, so
  // this text gives four lines, not five.
  EXPECT_EQ(LinesFromText("a\r\nb\nc\rd\r\n"), (Lines{"a", "b", "c", "d"}));
  EXPECT_EQ(LinesFromText(""), Lines{});
  // Only the final break is dropped: the empty line between the two CRLFs stays, and LinesText
  // writes CRLF after every line, so joining {"a", ""} gives the same text back.
  EXPECT_EQ(LinesFromText("a\r\n\r\n"), (Lines{"a", ""}));
  EXPECT_EQ(LinesText({"a", ""}), "a\r\n\r\n");
}

TEST(TextHelpers, SplitLinesDropsBlankOuterLinesOnly) {
  Lines lines;
  // Empty and whitespace-only lines are dropped only at the two ends: the leading "\r\n\n" and the
  // trailing "   \t" go, but the empty line between second and third stays.
  SplitLines("\r\n\nfirst\nsecond\r\n\r\nthird\r\n   \t", lines);
  EXPECT_EQ(lines, (Lines{"first", "second", "", "third"}));
}

// Block comments nest, so the first row's closer after y only ends the inner comment; the removed
// text is not replaced, which leaves the two spaces of "a  b".
TEST(TextHelpers, StripComments) {
  struct Case {
    Lines in;
    Lines out;
  } cases[] = {
      {{"a /* x /* y */ z */ b"}, {"a  b"}},
      {{"select 1 -- note", "select 2"}, {"select 1 ", "select 2"}},
      {{"/* -- still block */x"}, {"x"}},
      {{"-- /* line", "y"}, {"", "y"}},
      {{"a */ b /* c */ d"}, {"a /* c "}},  // a stray closer hides text up to the next opener
      {{"no comment"}, {"no comment"}},
  };
  for (auto& c : cases) {
    Lines lines = c.in;
    StripComments(lines);
    // Only the first input line goes into the message, which is enough because every row starts
    // with a different line.
    EXPECT_EQ(lines, c.out) << c.in[0];
  }
}

TEST(TextHelpers, NormalizeBlanks) {
  // The leading tab becomes one space rather than being removed, inner runs of blanks collapse to
  // one, trailing blanks go, and empty or blank-only lines are dropped.
  Lines lines{"\tselect  a ,\t b ", "", "   ", "from t"};
  NormalizeBlanks(lines);
  EXPECT_EQ(lines, (Lines{" select a , b", "from t"}));
}

TEST(TextHelpers, CompareLineLists) {
  Lines a{"select a", "from t"};
  Lines blankLine{"select a", "", "from t"};
  // The fifth flag lets the blank line be ignored; rows 112 and 113 differ only in the third flag,
  // which ignores case.
  EXPECT_TRUE(CompareLineLists(a, blankLine, false, false, true));
  EXPECT_FALSE(CompareLineLists(a, blankLine, false, false, false));
  EXPECT_TRUE(CompareLineLists(a, {"SELECT A", "FROM T"}, true, false, false));
  EXPECT_FALSE(CompareLineLists(a, {"SELECT A", "FROM T"}, false, false, false));
  // Stripping "-- x" leaves "select a " with a trailing space, so the line matches only when the
  // fifth flag also normalizes blanks, as row 115 shows.
  EXPECT_TRUE(CompareLineLists(a, {"select a -- x", "from t"}, false, true, true));
  EXPECT_FALSE(CompareLineLists(a, {"select a -- x", "from t"}, false, true, false));
}

// Equal lists are equal under every option, whatever their comments,
// blanks and case.
TEST(TextHelpers, EqualLineListsCompareEqualUnderEveryOption) {
  // The lists cover an empty list, one empty line, bare comment markers, mixed case, non-ASCII
  // text and a lone CR.
  const Lines lists[] = {{}, {""}, {"select A -- x", "", "/* c */ from\tT  "}, {"--", "*/", "/*"}, {"Zoë  ", "\r"}};
  // Bits 1, 2 and 4 of options drive the three flags, so the eight values try every combination on
  // a copy of each list.
  for (const Lines& lines : lists)
    for (int options = 0; options < 8; ++options)
      EXPECT_TRUE(CompareLineLists(lines, Lines(lines), options & 1, options & 2, options & 4))
          << "options " << options << ", " << lines.size() << " lines";
}

TEST(TextHelpers, SmallStringFunctions) {
  // Replaced text is not searched again: each of the three a's becomes aa once, giving six, with
  // no endless growth.
  EXPECT_EQ(ReplaceAll("aaa", "a", "aa"), "aaaaaa");
  EXPECT_EQ(ReplaceAll("x", "", "y"), "x");
  // Positions are 1-based: the o of orders is at zero-based index 14, so 15; 0 means not found.
  EXPECT_EQ(PosNoCase("ORD", "select * from orders"), 15u);
  EXPECT_EQ(PosNoCase("zz", "abc"), 0u);
  EXPECT_EQ(PosNoCase("ÄB", "xäb"), 2u);
  EXPECT_TRUE(IsDigits("0123"));
  EXPECT_FALSE(IsDigits(""));
  EXPECT_FALSE(IsDigits("1a"));
  // BracketName adds only the bracket that is missing and leaves an empty name empty.
  EXPECT_EQ(BracketName("[x"), "[x]");
  EXPECT_EQ(BracketName("x]"), "[x]");
  EXPECT_EQ(BracketName(""), "");
  // Only the leading bracketed part loses its brackets; the second part keeps them.
  EXPECT_EQ(StripBrackets("[a].[b]"), "a.[b]");
  EXPECT_EQ(StripBrackets("pubs"), "pubs");
  EXPECT_EQ(UnquoteName("[pubs]"), "pubs");
  // A doubled closing bracket inside the name becomes one, the inverse of QuoteName in row 148.
  EXPECT_EQ(UnquoteName("[a]]b]"), "a]b");
  EXPECT_EQ(UnquoteName(QuoteName("x]; drop database y; --")), "x]; drop database y; --");
  EXPECT_EQ(UnquoteName("pubs"), "pubs");
  EXPECT_EQ(UnpadLineBreaks(PadLineBreaks("a\r\nb")), "a\r\nb");
  // A space is put before and after each CRLF, and UnpadLineBreaks removes exactly those.
  EXPECT_EQ(PadLineBreaks("a\r\nb"), "a \r\n b");
  EXPECT_EQ(QuoteName("we]ird"), "[we]]ird]");
  EXPECT_EQ(EscapeLiteral("O'Brien"), "O''Brien");
}

TEST(TextHelpers, CaseMappingCoversNonAscii) {
  // AnsiLower lowers Latin, Greek and Cyrillic capitals of UTF-8 text, while AsciiLower below
  // changes only A to Z.
  EXPECT_EQ(AnsiLower("ÄÖÜ ΣΑΣ Ж Abc"), "äöü σασ ж abc");
  EXPECT_EQ(AsciiLower("ÄB"), "Äb");
  EXPECT_EQ(AsciiLower("SeLeCT Ü [X]"), "select Ü [x]");  // A-Z only
  EXPECT_EQ(AnsiLower(std::string("\xff" "A", 2)), std::string("\xff" "a", 2));  // invalid byte kept
}

TEST(TextHelpers, SameTextAnsiIgnoresCaseAlsoBeyondAscii) {
  EXPECT_TRUE(SameTextAnsi("PK_Orders", "pk_orders"));
  EXPECT_TRUE(SameTextAnsi("", ""));
  EXPECT_FALSE(SameTextAnsi("PK_Orders", "pk_order"));
  EXPECT_FALSE(SameTextAnsi("a[", "A{"));  // '[' and '{' are not one letter in two cases
  EXPECT_TRUE(SameTextAnsi("ÄÖÜ ΣΑΣ", "äöü σασ"));
  // No accent folding: Ä and A stay different letters.
  EXPECT_FALSE(SameTextAnsi("Ä", "A"));
  EXPECT_TRUE(SameTextAnsi("Straße", "STRAßE"));
}

// BaseTypeText brackets plain type names, appends length or precision and scale only for types
// that take them, strips an identity suffix into isIdentity, and adds ROWGUIDCOL for
// uniqueidentifier but not for varbinary.
TEST(TextHelpers, BaseTypeText) {
  struct Case {
    const char* type;
    int length, precision, scale;
    bool rowGuid;
    const char* text;
    bool identity;
  } cases[] = {
      {"varchar", 20, 0, 0, false, "[varchar](20)", false},
      {"decimal", 9, 10, 2, false, "[decimal](10, 2)", false},
      {"int identity", 4, 10, 0, false, "int", true},
      {"numeric() identity", 9, 18, 0, false, "numeric(18, 0)", true},
      {"uniqueidentifier", 16, 0, 0, true, "[uniqueidentifier] ROWGUIDCOL", false},
      {"text", 16, 0, 0, false, "[text]", false},
      {"varbinary", 8, 0, 0, true, "[varbinary](8)", false},
  };
  for (auto& c : cases) {
    auto r = BaseTypeText(c.type, c.length, c.precision, c.scale, c.rowGuid);
    EXPECT_EQ(r.text, c.text) << c.type;
    EXPECT_EQ(r.isIdentity, c.identity) << c.type;
  }
}

TEST(TextHelpers, BatchLines) {
  Lines lines;
  // Each helper appends its statement followed by "go" and an empty line, so the call order fixes
  // the line order.
  AddGo(lines);
  AddCommitAll(lines);
  AddBeginTransaction(lines);
  EXPECT_EQ(lines, (Lines{"go", "", "while (@@trancount > 0) commit", "go", "",
                          "if (@@trancount = 0) begin transaction", "go", "", "setuser", "go", ""}));
}

// The clause goes before the AS that begins the body, not the AS of a parameter, merges into an
// existing WITH, goes before FOR REPLICATION, and without any AS is put at the front.
TEST(TextHelpers, InsertWithEncryption) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"CREATE PROCEDURE p @a AS int = 1 AS SELECT @a",
       "CREATE PROCEDURE p @a AS int = 1 \r\nWITH ENCRYPTION \r\nAS SELECT @a"},
      {"CREATE VIEW v WITH SCHEMABINDING AS SELECT 1 AS x",
       "CREATE VIEW v WITH ENCRYPTION, SCHEMABINDING AS SELECT 1 AS x"},
      {"CREATE PROCEDURE p (@a int = (1)) FOR REPLICATION AS SELECT 1",
       "CREATE PROCEDURE p (@a int = (1))\r\nWITH ENCRYPTION\r\nFOR REPLICATION AS SELECT 1"},
      {"CREATE VIEW v\r\nAS\r\nSELECT 1", "CREATE VIEW v\r\n\r\nWITH ENCRYPTION \r\nAS\r\nSELECT 1"},
      {"select 1", "\r\nWITH ENCRYPTION \r\nselect 1"},
  };
  for (auto& c : cases) EXPECT_EQ(InsertWithEncryption(c.in), c.out) << c.in;
}

TEST(TextHelpers, InsertTriggerEncryption) {
  EXPECT_EQ(InsertTriggerEncryption("Orders", "CREATE TRIGGER t ON [dbo].[Orders] WITH APPEND FOR INSERT AS select 1"),
            "CREATE TRIGGER t ON [dbo].[Orders] WITH ENCRYPTION, APPEND FOR INSERT AS select 1");
  EXPECT_EQ(InsertTriggerEncryption("Orders", "CREATE TRIGGER t ON Orders FOR INSERT AS select 1"),
            "CREATE TRIGGER t ON Orders \r\nWITH ENCRYPTION \r\nFOR INSERT AS select 1");
  // The ON target must match the given table name; for another name the text is returned
  // unchanged.
  EXPECT_EQ(InsertTriggerEncryption("Lines", "CREATE TRIGGER t ON Orders FOR INSERT AS select 1"),
            "CREATE TRIGGER t ON Orders FOR INSERT AS select 1");
}

}  // namespace
}  // namespace dbv
