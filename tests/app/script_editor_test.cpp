// The script editor: its colouring follows T-SQL (nested comments,
// bracketed names holding quotes, strings), also after an edit; its text
// and modified flag as the workflow uses them.
#include <Qsci/qsciscintilla.h>

#include <QTest>

#include "app/app_test.h"
#include "execution/frame_sql_step_by_step.h"
#include "execution/sql_highlighter.h"

namespace {

using dbv::app::TSqlHighlighter;
using S = TSqlHighlighter::Style;

// Colours the whole document (0 to -1 means to the end) before reading, so the style reflects the
// current text, edits included. The line and index are turned into a document position whose style
// number is returned.
int StyleAt(QsciScintilla* editor, int line, int index) {
  editor->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
  const long position = editor->positionFromLineIndex(line, index);
  return static_cast<int>(editor->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(position)));
}

class ScriptEditorTest : public QObject {
  Q_OBJECT

 private slots:
  void ColoursFollowTSqlRules() {
    dbv::app::TFrameSQLStepByStep view;
    QsciScintilla* editor = view.Editor();
    view.SetText({
        "/* outer /* inner */",                    // 0
        "go",                                      // 1: still inside the outer comment
        "*/ select [it's], 'x' -- note",           // 2
        "declare @d int set @d = getdate()",       // 3
        "print 'a ''quoted'' word' + [b]]c] go",   // 4
    });
    // One expected style: a zero-based line, a column within that line, the style, and a label for
    // the failure message.
    struct Expect {
      int line, index, style;
      const char* what;
    };
    const Expect expected[] = {
        {0, 0, S::Comment, "comment start"},
        {0, 12, S::Comment, "nested comment"},
        {1, 0, S::Comment, "go inside the comment"},
        {2, 1, S::Comment, "closing the outer comment"},
        {2, 3, S::Keyword, "select"},
        {2, 10, S::BracketedIdentifier, "opening bracket"},
        {2, 13, S::BracketedIdentifier, "the quote inside the brackets"},
        {2, 15, S::BracketedIdentifier, "closing bracket"},
        {2, 16, S::Default, "comma after it"},
        {2, 18, S::String, "string"},
        {2, 22, S::Comment, "line comment"},
        {3, 0, S::Keyword, "declare"},
        {3, 11, S::DataType, "int"},
        {3, 24, S::Function, "getdate"},
        {3, 8, S::Default, "variable"},
        {4, 9, S::String, "doubled quote inside the string"},
        {4, 20, S::String, "after the doubled quotes"},
        {4, 32, S::BracketedIdentifier, "after the doubled bracket inside the name"},
        {4, 35, S::Keyword, "go after the name"},
    };
    // StyleAt is called again only to put the actual style into the failure message.
    for (const Expect& e : expected)
      QVERIFY2(StyleAt(editor, e.line, e.index) == e.style,
               qPrintable(QStringLiteral("%1 (line %2, column %3): style %4")
                              .arg(QString::fromLatin1(e.what))
                              .arg(e.line)
                              .arg(e.index)
                              .arg(StyleAt(editor, e.line, e.index))));

    // Closing the outer comment early turns the lines below back into code.
    editor->insertAt(QStringLiteral("*/"), 0, 20);
    QCOMPARE(StyleAt(editor, 1, 0), int(S::Keyword));
    QCOMPARE(StyleAt(editor, 2, 0), int(S::Default));
  }

  void TextAndModifiedFlagAsTheWorkflowUsesThem() {
    dbv::app::TFrameSQLStepByStep view;
    const dbv::Lines script = {"create table [t] (a int)", "go", "", "print 'done'", "go"};
    view.SetText(script);
    // Clears the flag so that only the later edit can set it.
    view.SetModified(false);
    QVERIFY(view.TextLines() == script);
    QVERIFY(!view.Modified());
    // Recomputes the document's batch marks; the script's two "go" lines give two marks.
    view.TextChanged();
    QCOMPARE(view.Document().BatchMarks.size(), std::size_t{2});
    // An edit made through the editor itself has to set the modified flag. Here it comments out
    // the print line.
    view.Editor()->insertAt(QStringLiteral("-- "), 3, 0);
    QVERIFY(view.Modified());
    view.ClearText();
    // After clearing, no lines remain, not even one empty line.
    QVERIFY(view.TextLines().empty());
  }
};

}  // namespace

DBV_APP_TEST(ScriptEditorTest);

#include "script_editor_test.moc"
