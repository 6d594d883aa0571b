#pragma once
// Find and replace over a QScintilla editor, steered by the search flags of
// the find dialog: match case, whole word, backward, entire scope (else from
// the caret, wrapping round once), selected text only, replace, replace all
// and prompt on replace. The regular-expression engine (ECMAScript) takes
// the place of the plain one when asked.

#include <QString>

#include <functional>

class QsciScintilla;

namespace dbv::app {

enum TSearchFlag : unsigned {
  sfMatchCase = 1,
  sfWholeWord = 2,
  sfBackward = 4,
  sfEntireScope = 8,
  sfSelectedOnly = 16,
  sfReplace = 32,
  sfReplaceAll = 64,
  sfPromptOnReplace = 128,
};

// The answers to "Replace this occurrence?": OK, Cancel, Ignore, All.
enum class TReplaceAnswer { Replace, Stop, Skip, All };

struct TSearchOutcome {
  int Found = 0;
  int Replaced = 0;
};

class TEditorSearch {
 public:
  using Prompt = std::function<TReplaceAnswer()>;

  explicit TEditorSearch(QsciScintilla& editor) : editor_(editor) {}

  // Finds the next occurrence (selecting it) or, with sfReplace, replaces
  // occurrences; the prompt is asked before each replacement when
  // sfPromptOnReplace is set.
  TSearchOutcome Run(const QString& text, const QString& replacement, unsigned flags, bool regularExpression,
                     const Prompt& prompt = {});

 private:
  struct Range {
    long Start;
    long End;
  };
  // The next occurrence between `from` and the range's far end in the
  // search direction; false when none. The match is left in the target.
  bool Next(long from, const Range& range, bool backward, long& matchStart, long& matchEnd);
  bool FindFirst(long from, const Range& range, unsigned flags, long& matchStart, long& matchEnd);
  void Select(long start, long end);

  QsciScintilla& editor_;
  QByteArray text_;
};

}  // namespace dbv::app
