/*
 * Builds the HTML differences report in two passes. The first pass walks the tree and compares
 * each paired object's two compare texts. It keeps only comparisons with a differing row and
 * numbers them from 1. The second pass writes the page head, the database table, the summary and
 * the tree, whose pair lines link to those numbers. It then writes one side-by-side table per kept
 * comparison. Every text placed in the page passes through Escape, which works on decoded code
 * points. The style sheet is embedded because the security policy allows nothing but inline
 * styles.
 */
#include "report/html_report.h"

#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include "sync/difference_report.h"
#include "sync/difference_words.h"
#include "textdiff/side_by_side.h"
#include "textdiff/text_case.h"
#include "textdiff/text_comparator.h"

namespace dbv {
namespace {

// Colours of the side-by-side view (differing characters blue) and of the
// tree's cells (changed blue, one side only red).
constexpr std::string_view kStyle = R"(
body { font-family: sans-serif; margin: 1.5em; color: #000; background: #fff; }
h1 { font-size: 1.5em; } h2 { font-size: 1.2em; margin-top: 1.5em; } h3 { font-size: 1em; }
table { border-collapse: collapse; }
.databases th, .summary th, .summary td { text-align: left; padding: 0.2em 0.8em 0.2em 0; }
.summary td.count { text-align: right; }
.tree, .tree ul { list-style: none; padding-left: 1.4em; }
.tree { padding-left: 0; }
.category { font-weight: bold; }
.changed { color: #0000ff; }
.one-side { color: #ff0000; }
.plain { color: #000; }
.sbs { font-family: monospace; width: 100%; table-layout: fixed; }
.sbs th { text-align: left; background: #eee; padding: 0.2em; border-bottom: 1px solid #c8c8c8; }
.sbs col.number { width: 3.5em; }
.sbs td { white-space: pre-wrap; overflow-wrap: anywhere; padding: 0 0.3em; vertical-align: top; }
.sbs td.number { text-align: right; padding-right: 0.5em; }
.sbs td.text + td.number { border-left: 1px solid #c8c8c8; }
.sbs .differs { color: #0000ff; }
)";

// default-src 'none' blocks every fetched resource. style-src 'unsafe-inline' then allows only the
// embedded style element.
constexpr std::string_view kSecurityPolicy = "default-src 'none'; style-src 'unsafe-inline'";

// The five markup characters become references first. Code points that IsEscapedByte reports
// become U+FFFD, which lies outside the control ranges tested next and so survives. C0 controls,
// DEL and the C1 range become '?'. This means tabs and newlines in a text also come out as "?".
void AppendEscaped(std::string& out, char32_t c) {
  switch (c) {
    case U'&': out += "&amp;"; return;
    case U'<': out += "&lt;"; return;
    case U'>': out += "&gt;"; return;
    case U'"': out += "&quot;"; return;
    case U'\'': out += "&#39;"; return;
    default: break;
  }
  if (IsEscapedByte(c)) c = U'\uFFFD';
  if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) c = U'?';
  out += EncodeUtf8(std::u32string_view(&c, 1));
}

std::string Escape(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) AppendEscaped(out, c);
  return out;
}

std::string DatabaseText(const TCustomSQLDatabase* db) {
  if (!db) return {};
  return db->Server.Name + "." + db->DatabaseName + " (ver." + db->Server.Version.Text + ")";
}

// Maps the tree's cell colour to the class names defined in kStyle. Plain, and any value not
// listed, fall back to "plain".
const char* ColourClass(const TCustomSQLObject& object) {
  switch (TDifferenceTree::CellColour(object)) {
    case TCellColour::Changed: return "changed";
    case TCellColour::OneSideOnly: return "one-side";
    case TCellColour::Plain: break;
  }
  return "plain";
}

// --- texts side by side --------------------------------------------------------

bool RowDiffers(const TTextComparator& comparator, std::size_t row) {
  // This same test decides both which rows get the row-differs class and whether CompareTexts
  // keeps a comparison at all.
  return comparator.Left.Lines[row].Difference.Kind != TDifferenceKind::dkSame ||
         comparator.Right.Lines[row].Difference.Kind != TDifferenceKind::dkSame ||
         IsUnmarkedChange(comparator, row);
}

// Number and text cells of one row side, the differing stretches marked.
void WriteRowSide(std::ostream& out, const TCompareRow& line, int numberWidth, bool unmarked) {
  // The line number is marked when this side is flagged or when the whole row is an unmarked
  // change.
  const bool numberDiffers = unmarked || line.Difference.Kind != TDifferenceKind::dkSame;
  out << "<td class=\"number" << (numberDiffers ? " differs" : "") << "\">"
      << EscapeHtml(LineNumberText(line.Difference.LineNumber, numberWidth)) << "</td><td class=\"text\">";
  // Runs are computed over the decoded code points, so run Start and Length count code points, not
  // bytes. Each run is escaped on its own.
  const std::u32string text = DecodeUtf8(line.Text);
  for (const TTextRun& run : RowRuns(line.Difference, static_cast<int>(text.size()), unmarked)) {
    std::string piece = Escape(std::u32string_view(text).substr(static_cast<std::size_t>(run.Start),
                                                                static_cast<std::size_t>(run.Length)));
    if (run.Differs) {
      out << "<span class=\"differs\">" << piece << "</span>";
    } else {
      out << piece;
    }
  }
  out << "</td>";
}

// The line of a pair as the differences report reads: kind, qualified name
// and state ("Stored Procedure: [dbo].[p] (different text)").
std::string PairLine(const TDifferenceNode& node, const TDatabaseComparator& comparator) {
  return KindName(*node.Object()) + ": " + node.Object()->GetQualifiedName() + " (" + PairState(node, comparator) + ")";
}

void WriteTexts(std::ostream& out, const TTextComparator& comparator, const TDifferenceNode& node, int id,
                const TDatabaseComparator& databases) {
  // The id "text-N" matches the anchor that WriteNode links to. First and Second are both set here
  // because CompareTexts keeps only pairs that have both sides.
  out << "<section id=\"text-" << id << "\"><h3 class=\"changed\">" << EscapeHtml(PairLine(node, databases))
      << "</h3>\n<table class=\"sbs\"><colgroup><col class=\"number\"><col><col class=\"number\"><col></colgroup>"
      << "<thead><tr><th colspan=\"2\">" << EscapeHtml(DatabaseText(node.First->Database))
      << "</th><th colspan=\"2\">" << EscapeHtml(DatabaseText(node.Second->Database)) << "</th></tr></thead><tbody>\n";
  // The row count is taken from the left side, and the right side is read at the same index.
  const std::size_t rows = comparator.Left.Lines.size();
  const int numberWidth = NumberWidthForRows(static_cast<int>(rows));
  for (std::size_t row = 0; row < rows; ++row) {
    const bool unmarked = IsUnmarkedChange(comparator, row);
    out << (RowDiffers(comparator, row) ? "<tr class=\"row-differs\">" : "<tr>");
    WriteRowSide(out, comparator.Left.Lines[row], numberWidth, unmarked);
    WriteRowSide(out, comparator.Right.Lines[row], numberWidth, unmarked);
    out << "</tr>\n";
  }
  out << "</tbody></table></section>\n";
}

// The comparison of a pair's two compare texts, or none when the pair has
// one side only or its texts do not differ.
std::unique_ptr<TTextComparator> CompareTexts(const TDifferenceNode& node, bool ignoreCase) {
  // Category nodes, and pairs with an object on one side only, have nothing to compare.
  if (!node.HasPair || !node.First || !node.Second) return nullptr;
  auto comparator = std::make_unique<TTextComparator>();
  comparator->Left.Source = node.First->GetCompareText();
  comparator->Right.Source = node.Second->GetCompareText();
  comparator->SetIgnoreCase(ignoreCase);
  comparator->Compare();
  // A single differing row is enough to keep the comparison. A comparison with none is dropped, so
  // no section is written for it.
  for (std::size_t row = 0; row < comparator->Left.Lines.size(); ++row)
    if (RowDiffers(*comparator, row)) return comparator;
  return nullptr;
}

// Node points into the tree, so a ChangedText is only valid while the tree lives.
struct ChangedText {
  const TDifferenceNode* Node;
  std::unique_ptr<TTextComparator> Comparison;
};

// --- summary and tree ----------------------------------------------------------

struct KindCounts {
  // For each category, Objects equals InBoth plus SourceOnly plus TargetOnly.
  int Objects = 0, InBoth = 0, SourceOnly = 0, TargetOnly = 0;
};

// Only the category's direct children that are pairs with an object are counted; deeper
// descendants are not. A one-sided pair counts as TargetOnly when its object belongs to the
// comparator's target database, and as SourceOnly otherwise.
KindCounts CountPairs(const TDifferenceNode& category, const TDatabaseComparator& comparator) {
  KindCounts counts;
  for (const auto& child : category.Children) {
    if (!child->HasPair || !child->Object()) continue;
    ++counts.Objects;
    if (child->First && child->Second) {
      ++counts.InBoth;
    } else {
      ++(child->Object()->Database == comparator.Target() ? counts.TargetOnly : counts.SourceOnly);
    }
  }
  return counts;
}

void WriteSummary(std::ostream& out, const TDifferenceTree& tree, const TDatabaseComparator& comparator) {
  out << "<h2>Summary</h2>\n<table class=\"summary\"><thead><tr><th>Kind</th><th>Objects</th><th>In both</th>"
         "<th>Source only</th><th>Target only</th></tr></thead><tbody>\n";
  for (const auto& root : tree.Roots()) {
    const KindCounts counts = CountPairs(*root, comparator);
    out << "<tr><td>" << EscapeHtml(root->Text) << "</td>";
    for (int count : {counts.Objects, counts.InBoth, counts.SourceOnly, counts.TargetOnly})
      out << "<td class=\"count\">" << count << "</td>";
    out << "</tr>\n";
  }
  out << "</tbody></table>\n";
}

// Recurses through the children. A category node shows its text in bold and a pair node shows its
// coloured pair line. A pair without an object writes an empty item apart from its children. The
// "texts" link appears only for nodes that kept a comparison in the first pass.
void WriteNode(std::ostream& out, const TDifferenceNode& node, const std::map<const TDifferenceNode*, int>& textIds,
               const TDatabaseComparator& comparator) {
  out << "<li>";
  if (!node.HasPair) {
    out << "<span class=\"category\">" << EscapeHtml(node.Text) << "</span>";
  } else if (node.Object()) {
    out << "<span class=\"" << ColourClass(*node.Object()) << "\">" << EscapeHtml(PairLine(node, comparator))
        << "</span>";
    if (auto found = textIds.find(&node); found != textIds.end())
      out << " <a href=\"#text-" << found->second << "\">texts</a>";
  }
  if (!node.Children.empty()) {
    out << "\n<ul>\n";
    for (const auto& child : node.Children) WriteNode(out, *child, textIds, comparator);
    out << "</ul>";
  }
  out << "</li>\n";
}

}  // namespace

std::string EscapeHtml(std::string_view text) { return Escape(DecodeUtf8(text)); }

std::string DifferencesReportHtml(const TDifferenceTree& tree, const TDatabaseComparator& comparator) {
  // One option value governs every comparison made for this page.
  const bool ignoreCase = comparator.Options.CompareOptions.Contains(TCompareOption::coIgnoreCase);
  std::vector<ChangedText> texts;
  std::map<const TDifferenceNode*, int> textIds;
  tree.ForEachNode([&](TDifferenceNode& node) {
    if (auto comparison = CompareTexts(node, ignoreCase)) {
      // Ids follow the tree's visit order, starting at 1. For example, the third kept text gets id
      // 3 and is linked as "#text-3".
      textIds[&node] = static_cast<int>(texts.size()) + 1;
      texts.push_back({&node, std::move(comparison)});
    }
  });

  const std::string source = DatabaseText(comparator.Source());
  const std::string target = DatabaseText(comparator.Target());
  std::ostringstream out;
  out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      << "<meta http-equiv=\"Content-Security-Policy\" content=\"" << kSecurityPolicy << "\">\n"
      << "<title>Differences: " << EscapeHtml(source) << " and " << EscapeHtml(target) << "</title>\n<style>"
      << kStyle << "</style>\n</head>\n<body>\n<h1>Differences report</h1>\n"
      << "<table class=\"databases\"><tr><th>Source</th><td>" << EscapeHtml(source) << "</td></tr><tr><th>Target</th><td>"
      << EscapeHtml(target) << "</td></tr></table>\n";
  // The changed-texts section below is written whenever any comparison was kept, independently of
  // this test.
  if (tree.ShowsNoDifferences()) {
    out << "<p>No differences were found between the two databases.</p>\n";
  } else {
    WriteSummary(out, tree, comparator);
    out << "<h2>Differences</h2>\n<ul class=\"tree\">\n";
    for (const auto& root : tree.Roots()) WriteNode(out, *root, textIds, comparator);
    out << "</ul>\n";
  }
  if (!texts.empty()) {
    out << "<h2>Changed texts</h2>\n";
    for (const ChangedText& text : texts)
      WriteTexts(out, *text.Comparison, *text.Node, textIds[text.Node], comparator);
  }
  out << "</body>\n</html>\n";
  return out.str();
}

}  // namespace dbv
