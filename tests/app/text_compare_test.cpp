// The side-by-side view: rows, colours, difference jumps, scrolling both
// sides together, selecting and copying rows.
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "app/app_test.h"
#include "differences/frame_text_compare.h"
#include "differences/text_compare_pane.h"

namespace {

using dbv::Lines;
using dbv::app::TFrameTextCompare;
using dbv::app::TTextComparePane;

Lines Numbered(const std::string& prefix, int count) {
  Lines lines;
  for (int k = 0; k < count; ++k) lines.push_back(prefix + std::to_string(k));
  return lines;
}

struct View {
  explicit View(Lines left, Lines right, bool ignoreCase = false) {
    frame.resize(800, 400);
    frame.show();
    frame.SetIgnoreCase(ignoreCase);
    frame.SetTexts(std::move(left), std::move(right));
    frame.ShowComparison();
  }
  std::vector<int> Selected(const TTextComparePane& pane) const { return pane.SelectedRows(); }
  void ClickRow(TTextComparePane* pane, int row, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    QTest::mouseClick(pane->viewport(), Qt::LeftButton, keys, pane->RowRect(row).center());
  }
  TFrameTextCompare frame;
};

// Pixels of about that colour (text is drawn smoothed) in the area.
int CountPixels(const QImage& image, const QRect& area, const QColor& colour) {
  int count = 0;
  const QRect inside = area.intersected(image.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      count += std::abs(c.red() - colour.red()) < 40 && std::abs(c.green() - colour.green()) < 40 &&
                       std::abs(c.blue() - colour.blue()) < 40
                   ? 1
                   : 0;
    }
  return count;
}

class TextCompareTest : public QObject {
  Q_OBJECT

 private slots:
  // Equal texts: every row in the normal colours, no filler; the next
  // difference button finds nothing and selects row 0 on both sides.
  void EqualTexts() {
    View v(Numbered("line ", 5), Numbered("line ", 5));
    QCOMPARE(v.frame.LeftPane()->RowCount(), 5);
    QCOMPARE(v.frame.RightPane()->RowCount(), 5);
    const QImage image = v.frame.LeftPane()->viewport()->grab().toImage();
    QCOMPARE(CountPixels(image, image.rect(), Qt::blue), 0);
    QVERIFY(CountPixels(image, v.frame.LeftPane()->RowRect(4), Qt::black) > 20);  // the text is drawn
    v.frame.NextButton()->click();
    QCOMPARE(v.frame.Model().CurrentRow, 0);
    QCOMPARE(v.Selected(*v.frame.LeftPane()), std::vector<int>{0});
    QCOMPARE(v.Selected(*v.frame.RightPane()), std::vector<int>{0});
  }

  // Rows 0 and 3 changed: the search starts beside the current row, so row
  // 0 is never found going forward, and nothing lies before it.
  void DifferenceInRowZero() {
    View v({"a1", "b", "c", "d1", "e"}, {"a2", "b", "c", "d2", "e"});
    QCOMPARE(v.frame.Model().Comparator->Left.Lines[0].Difference.Kind, dbv::TDifferenceKind::dkChanged);
    v.frame.NextButton()->click();
    QCOMPARE(v.frame.Model().CurrentRow, 3);
    QCOMPARE(v.Selected(*v.frame.LeftPane()), std::vector<int>{3});
    QCOMPARE(v.Selected(*v.frame.RightPane()), std::vector<int>{3});
    v.frame.NextButton()->click();  // no further difference: stays
    QCOMPARE(v.frame.Model().CurrentRow, 3);
    v.frame.PreviousButton()->click();
    QCOMPARE(v.frame.Model().CurrentRow, 0);
    v.frame.PreviousButton()->click();
    QCOMPARE(v.frame.Model().CurrentRow, 0);
    v.frame.ShowComparison();  // a new comparison starts again at row 0
    v.frame.NextButton()->click();
    QCOMPARE(v.frame.Model().CurrentRow, 3);
  }

  // 9 lines against 12: the row count (12) sizes the numbers, "NN:".
  void NumberWidthFollowsTheRowCount() {
    View v(Numbered("x", 9), Numbered("x", 12));
    QCOMPARE(v.frame.LeftPane()->RowCount(), 12);
    QCOMPARE(v.frame.Model().NumberWidth, 3);
    QCOMPARE(QString::fromStdString(v.frame.Model().LineNumberText(5)), QStringLiteral(" 5:"));
    // The left side's three filler rows have no number: they and the right
    // side's extra lines are drawn in the difference colour.
    auto* left = v.frame.LeftPane();
    const QImage image = left->viewport()->grab().toImage();
    QCOMPARE(CountPixels(image, left->RowRect(8), Qt::blue), 0);
    auto* right = v.frame.RightPane();
    const QImage rightImage = right->viewport()->grab().toImage();
    QVERIFY(CountPixels(rightImage, right->RowRect(10), Qt::blue) > 20);
  }

  // Two lines without a common character keep the "same" kind, but the row
  // still differs and is drawn in the difference colour on both sides.
  void LinesWithoutACommonCharacterAreMarked() {
    View v({"keep", "abc", "keep too"}, {"keep", "xyz", "keep too"});
    for (TTextComparePane* pane : {v.frame.LeftPane(), v.frame.RightPane()}) {
      const QImage image = pane->viewport()->grab().toImage();
      QVERIFY(CountPixels(image, pane->RowRect(1), Qt::blue) > 10);
      QCOMPARE(CountPixels(image, pane->RowRect(0), Qt::blue), 0);
    }
  }

  void IgnoreCaseComparesLettersAlike() {
    View exact({"SELECT 1"}, {"select 1"});
    QVERIFY(!exact.frame.IgnoreCase());
    QCOMPARE(exact.frame.Model().Comparator->Left.Lines[0].Difference.Kind, dbv::TDifferenceKind::dkChanged);
    View ignoring({"SELECT 1"}, {"select 1"}, true);
    QVERIFY(ignoring.frame.IgnoreCase());
    QCOMPARE(ignoring.frame.Model().Comparator->Left.Lines[0].Difference.Kind, dbv::TDifferenceKind::dkSame);
    const QImage image = ignoring.frame.LeftPane()->viewport()->grab().toImage();
    QCOMPARE(CountPixels(image, image.rect(), Qt::blue), 0);
  }

  // Scrolling one side scrolls the other to the same top row and the same
  // horizontal position.
  void BothSidesScrollTogether() {
    Lines longLines;
    for (int k = 0; k < 300; ++k) longLines.push_back(std::to_string(k) + std::string(200, 'a'));
    View v(longLines, longLines);
    auto* left = v.frame.LeftPane();
    auto* right = v.frame.RightPane();
    QVERIFY(left->verticalScrollBar()->maximum() > 200);
    QVERIFY(left->horizontalScrollBar()->maximum() > 0);
    left->verticalScrollBar()->setValue(120);
    QCOMPARE(right->TopRow(), 120);
    right->verticalScrollBar()->setValue(7);
    QCOMPARE(left->TopRow(), 7);
    right->horizontalScrollBar()->setValue(55);
    QCOMPARE(left->horizontalScrollBar()->value(), 55);
    // A jump to a difference far down brings that row into sight on both sides.
    Lines changed = longLines;
    changed[250] += " changed";
    View far(longLines, changed);
    far.frame.NextButton()->click();
    const int row = far.frame.Model().CurrentRow;
    QCOMPARE(far.frame.Model().Comparator->Left.Lines[row].Text, longLines[250]);
    for (TTextComparePane* pane : {far.frame.LeftPane(), far.frame.RightPane()}) {
      QVERIFY(pane->TopRow() <= row && row < pane->TopRow() + pane->VisibleRows());
    }
  }

  // Rows 2 and 5 selected: two lines, each ended by CR LF; no line numbers.
  void CtrlCCopiesTheSelectedRows() {
    View v(Numbered("left ", 8), Numbered("left ", 8));
    auto* left = v.frame.LeftPane();
    v.ClickRow(left, 2);
    v.ClickRow(left, 5, Qt::ControlModifier);
    QCOMPARE(v.Selected(*left), (std::vector<int>{2, 5}));
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(left, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("left 2\r\nleft 5\r\n"));
    // Shift extends from the last clicked row; Ctrl+A selects every row.
    v.ClickRow(left, 4, Qt::ShiftModifier);
    QCOMPARE(v.Selected(*left), (std::vector<int>{4, 5}));
    QTest::keyClick(left, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(v.Selected(*left).size(), std::size_t{8});
    QVERIFY(v.Selected(*v.frame.RightPane()).empty());  // each side selects on its own
  }

  void FillerRowsCopyAsEmptyLines() {
    View v({"a", "c"}, {"a", "b", "c"});
    auto* left = v.frame.LeftPane();
    QTest::keyClick(left, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(left, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("a\r\n\r\nc\r\n"));
  }

  void ClearingEmptiesBothSides() {
    View v(Numbered("x", 4), Numbered("y", 4));
    v.frame.Clear();
    QCOMPARE(v.frame.LeftPane()->RowCount(), 0);
    QCOMPARE(v.frame.RightPane()->RowCount(), 0);
    v.frame.NextButton()->click();  // without a comparison: nothing
    QCOMPARE(v.frame.Model().CurrentRow, 0);
    QVERIFY(v.Selected(*v.frame.LeftPane()).empty());
  }
};

}  // namespace

DBV_APP_TEST(TextCompareTest);

#include "text_compare_test.moc"
