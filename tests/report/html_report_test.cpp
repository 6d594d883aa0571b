/*
 * Checks the HTML differences report: EscapeHtml's handling of markup characters, control
 * characters and malformed UTF-8, and the page DifferencesReportHtml builds for a compared pair of
 * databases. Each test fills the databases through ComparePair, runs the comparator, fills a
 * TDifferenceTree from it, renders the tree together with the comparator, and then looks for exact
 * fragments of the page. These fragments pin down the side-by-side text rows and their classes,
 * the summary counts per kind, each pair's state name, the escaping of object names, and that
 * nothing is loaded from elsewhere.
 */
#include "report/html_report.h"

#include <gtest/gtest.h>

#include <string>

#include "support/compare_fixture.h"

namespace dbv {
namespace {

using testing::ComparePair;

// &, <, >, double quotes and apostrophes become references, and an existing reference is escaped
// again. Control characters, tab included, become "?", valid UTF-8 passes unchanged, and a
// malformed byte becomes the replacement character.
TEST(EscapeHtml, WritesMarkupCharactersAsReferencesAndReplacesWhatCannotBeShown) {
  struct Case {
    std::string text, expected;
  };
  const Case cases[] = {
      {"plain [dbo].[t]", "plain [dbo].[t]"},
      {"<script>alert('x')</script>", "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;"},
      {"a & b \"q\"", "a &amp; b &quot;q&quot;"},
      {"&amp;", "&amp;amp;"},
      {"tab\there\x01", "tab?here?"},
      {"caf\xc3\xa9", "caf\xc3\xa9"},              // é stays
      {"bad \xff byte", "bad \xef\xbf\xbd byte"},  // a malformed byte becomes U+FFFD
  };
  for (const Case& c : cases) EXPECT_EQ(EscapeHtml(c.text), c.expected) << c.text;
}

// Source and target with one procedure whose texts differ in one line and by
// one line, a table on each side alone, and one in both with different columns.
struct ReportPair : ComparePair {
  // Builds both sides, then runs Compare, fills the tree from the comparator and renders, in that
  // order, keeping the page in html.
  ReportPair() {
    AddScripted<TSQLStoredProcedure>(*source, source->StoredProcedures, "p",
                                     {"create procedure p as", "select a, b", "from t", "where a > 0"});
    AddScripted<TSQLStoredProcedure>(*target, target->StoredProcedures, "p",
                                     {"create procedure p as", "select a", "from t"});
    // "both" differs in its column's type and size, so it is the one changed table; the other two
    // tables exist on one side each, and one of them has markup in its name.
    AddColumn(*AddTable(*source, "both"), "c", "int", 4);
    AddColumn(*AddTable(*target, "both"), "c", "bigint", 8);
    AddColumn(*AddTable(*source, "<b>src</b>"), "c");
    AddColumn(*AddTable(*target, "tgt_only"), "c");
    comparator.Compare();
    tree.Fill(comparator);
    html = DifferencesReportHtml(tree, comparator);
  }
  TDifferenceTree tree;
  std::string html;
};

TEST(DifferencesReportHtml, ShowsAChangedTextSideBySideColouredAsTheView) {
  ReportPair pair;
  // Four rows, so numbers are two wide ("2:"). Row 2: "select a" is common,
  // ", b" differs on the left only. Row 4: a line on the left, a filler on
  // the right, both differing as a whole.
  EXPECT_NE(pair.html.find("<tr><td class=\"number\">1:</td><td class=\"text\">create procedure p as</td>"
                           "<td class=\"number\">1:</td><td class=\"text\">create procedure p as</td></tr>"),
            std::string::npos)
      << pair.html;
  EXPECT_NE(pair.html.find("<tr class=\"row-differs\"><td class=\"number differs\">2:</td><td class=\"text\">select "
                           "a<span class=\"differs\">, b</span></td><td class=\"number differs\">2:</td>"
                           "<td class=\"text\">select a</td></tr>"),
            std::string::npos);
  EXPECT_NE(pair.html.find("<tr class=\"row-differs\"><td class=\"number differs\">4:</td><td class=\"text\"><span "
                           "class=\"differs\">where a &gt; 0</span></td><td class=\"number differs\"></td>"
                           "<td class=\"text\"></td></tr>"),
            std::string::npos);
  // The heading row names each side's database.
  EXPECT_NE(pair.html.find("<th colspan=\"2\">SRC.src (ver.8.00.194)</th><th colspan=\"2\">TGT.tgt (ver.8.00.194)</th>"),
            std::string::npos);
}

TEST(DifferencesReportHtml, SummarisesEachKindAndListsTheTreeWithItsColours) {
  ReportPair pair;
  // Tables: three pairs, one changed and one alone on each side. Stored procedures: one pair,
  // which is changed.
  EXPECT_NE(pair.html.find("<tr><td>Tables</td><td class=\"count\">3</td><td class=\"count\">1</td>"
                           "<td class=\"count\">1</td><td class=\"count\">1</td></tr>"),
            std::string::npos)
      << pair.html;
  EXPECT_NE(pair.html.find("<tr><td>Stored Procedures</td><td class=\"count\">1</td><td class=\"count\">1</td>"
                           "<td class=\"count\">0</td><td class=\"count\">0</td></tr>"),
            std::string::npos);
  // Each pair as the differences report names it, with its state.
  EXPECT_NE(pair.html.find("<span class=\"one-side\">Table: [dbo].[tgt_only] (target only)</span>"), std::string::npos);
  EXPECT_NE(pair.html.find("<span class=\"changed\">Table: [dbo].[both] (different structure)</span>"),
            std::string::npos);
  // The changed procedure, with its state, links to its texts; the page names both databases.
  EXPECT_NE(pair.html.find("Stored Procedure: [dbo].[p] (different text)</span> <a href=\"#text-"), std::string::npos);
  EXPECT_NE(pair.html.find("<h3 class=\"changed\">Stored Procedure: [dbo].[p] (different text)</h3>"),
            std::string::npos);
  EXPECT_NE(pair.html.find("<tr><th>Source</th><td>SRC.src (ver.8.00.194)</td></tr>"), std::string::npos);
}

TEST(DifferencesReportHtml, EscapesNamesAndLoadsNothingFromElsewhere) {
  ReportPair pair;
  // The markup in a table name appears only as references, and no raw "<b>" occurs anywhere in the
  // page.
  EXPECT_NE(pair.html.find("[dbo].[&lt;b&gt;src&lt;/b&gt;]"), std::string::npos);
  EXPECT_EQ(pair.html.find("<b>"), std::string::npos);
  // The page must not load scripts, stylesheets, images or anything by URL, and its
  // Content-Security-Policy meta allows only inline styles.
  for (const char* loading : {"<script", "<link", "<img", "src=", "url(", "@import", "http:", "https:"})
    EXPECT_EQ(pair.html.find(loading), std::string::npos) << loading;
  EXPECT_NE(pair.html.find("Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'\""),
            std::string::npos);
}

TEST(DifferencesReportHtml, EqualDatabasesSayNothingDiffers) {
  // The same one-line procedure on both sides leaves nothing to report, so the page holds the
  // no-differences sentence and neither the summary nor the changed-texts section.
  ComparePair pair;
  ComparePair::AddScripted<TSQLStoredProcedure>(*pair.source, pair.source->StoredProcedures, "p", {"select 1"});
  ComparePair::AddScripted<TSQLStoredProcedure>(*pair.target, pair.target->StoredProcedures, "p", {"select 1"});
  pair.comparator.Compare();
  TDifferenceTree tree;
  tree.Fill(pair.comparator);
  const std::string html = DifferencesReportHtml(tree, pair.comparator);
  EXPECT_NE(html.find("<p>No differences were found between the two databases.</p>"), std::string::npos);
  EXPECT_EQ(html.find("Summary"), std::string::npos);
  EXPECT_EQ(html.find("Changed texts"), std::string::npos);
}

TEST(DifferencesReportHtml, IgnoreCaseOfTheComparisonKeepsCaseOnlyLinesPlain) {
  ComparePair pair;
  pair.SetOptions(TCompareOptions{TCompareOption::coIgnoreCase});
  ComparePair::AddScripted<TSQLStoredProcedure>(*pair.source, pair.source->StoredProcedures, "p",
                                                {"SELECT 1", "from a"});
  ComparePair::AddScripted<TSQLStoredProcedure>(*pair.target, pair.target->StoredProcedures, "p",
                                                {"select 1", "from b"});
  pair.comparator.Compare();
  TDifferenceTree tree;
  tree.Fill(pair.comparator);
  const std::string html = DifferencesReportHtml(tree, pair.comparator);
  EXPECT_NE(html.find("<tr><td class=\"number\">1:</td><td class=\"text\">SELECT 1</td>"
                      "<td class=\"number\">1:</td><td class=\"text\">select 1</td></tr>"),
            std::string::npos)
      << html;
  EXPECT_NE(html.find("<td class=\"text\">from <span class=\"differs\">a</span></td>"), std::string::npos);
}

}  // namespace
}  // namespace dbv
