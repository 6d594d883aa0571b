#pragma once
// SQL colouring of the script editor (and of the dialogs that show script
// pieces): comments teal, keywords and data types blue, functions fuchsia,
// strings red. Which part of a line is comment, string or quoted name comes
// from the project's own T-SQL lexer, so nested block comments and
// bracketed names containing quotes colour right.

#include <Qsci/qscilexercustom.h>

#include <QFont>

namespace dbv::app {

class TSqlHighlighter : public QsciLexerCustom {
  Q_OBJECT

 public:
  enum Style {
    Default = 0,
    Comment,
    Keyword,
    DataType,
    Function,
    String,
    QuotedIdentifier,
    BracketedIdentifier,
    Number,
    StyleCount
  };

  explicit TSqlHighlighter(QObject* parent = nullptr);

  const char* language() const override { return "T-SQL"; }
  QString description(int style) const override;
  QColor defaultColor(int style) const override;
  QFont defaultFont(int style) const override;
  void styleText(int start, int end) override;

  // The style of a word of code (keyword, data type, function, number or default).
  static Style WordStyle(std::string_view word);
  // The editor font: the system's fixed-width font at 10 points.
  static QFont EditorFont();

 private:
  void StyleLine(int line, int& lineState);
};

}  // namespace dbv::app
