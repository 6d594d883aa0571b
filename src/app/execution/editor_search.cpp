/*
 * Drives Scintilla's target search through SendScintilla. Run turns the dialog flags into
 * Scintilla search flags and works out the range and starting point from the selection. It then
 * either selects the first match or loops over matches, replacing them. Next searches once between
 * a position and the range end in the search direction, and FindFirst adds a single wrap-round
 * pass. All replacements made by one Run form a single undo action.
 */
#include "execution/editor_search.h"

#include <Qsci/qsciscintilla.h>

namespace dbv::app {

namespace {

// Scintilla's own flag values, passed unchanged with SCI_SETSEARCHFLAGS.
constexpr unsigned long kWholeWord = 2;      // SCFIND_WHOLEWORD
constexpr unsigned long kMatchCase = 4;      // SCFIND_MATCHCASE
constexpr unsigned long kRegExp = 0x200000;  // SCFIND_REGEXP
constexpr unsigned long kCxx11 = 0x800000;   // SCFIND_CXX11REGEX

long Send(QsciScintilla& editor, unsigned int message, unsigned long w = 0, long l = 0) {
  return editor.SendScintilla(message, w, l);
}

}  // namespace

bool TEditorSearch::Next(long from, const Range& range, bool backward, long& matchStart, long& matchEnd) {
  Send(editor_, QsciScintillaBase::SCI_SETTARGETSTART, static_cast<unsigned long>(from));
  // A target whose end lies before its start makes Scintilla search backward, so a backward search
  // ends the target at the range start.
  Send(editor_, QsciScintillaBase::SCI_SETTARGETEND, static_cast<unsigned long>(backward ? range.Start : range.End));
  // Positions are byte offsets in the UTF-8 text, hence the byte length of text_; a negative
  // result means no match.
  const long found = editor_.SendScintilla(QsciScintillaBase::SCI_SEARCHINTARGET,
                                           static_cast<unsigned long>(text_.size()), text_.constData());
  if (found < 0) return false;
  // The bounds are read back from the target, which Scintilla moves onto the match; with a regular
  // expression the match length can differ from text_.size().
  matchStart = Send(editor_, QsciScintillaBase::SCI_GETTARGETSTART);
  matchEnd = Send(editor_, QsciScintillaBase::SCI_GETTARGETEND);
  return true;
}

// From the caret the search wraps round once to the other end of the range.
bool TEditorSearch::FindFirst(long from, const Range& range, unsigned flags, long& matchStart, long& matchEnd) {
  const bool backward = (flags & sfBackward) != 0;
  if (Next(from, range, backward, matchStart, matchEnd)) return true;
  // With entire scope the first pass already covered the whole range, so there is nothing to wrap
  // to.
  if ((flags & sfEntireScope) != 0) return false;
  // The wrap pass covers what the first pass skipped. Forward from 10 in 0..100 first searches
  // 10..100, then 0..10. Backward from 10 it first searches 10 down to 0, then 100 down to 10.
  return Next(backward ? range.End : range.Start, Range{backward ? from : range.Start, backward ? range.End : from},
              backward, matchStart, matchEnd);
}

void TEditorSearch::Select(long start, long end) {
  Send(editor_, QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(start), end);
  Send(editor_, QsciScintillaBase::SCI_SCROLLCARET);
}

TSearchOutcome TEditorSearch::Run(const QString& text, const QString& replacement, unsigned flags,
                                  bool regularExpression, const Prompt& prompt) {
  TSearchOutcome outcome;
  // An empty search text finds nothing, and both counts stay 0.
  if (text.isEmpty()) return outcome;
  text_ = text.toUtf8();
  unsigned long searchFlags = 0;
  if ((flags & sfMatchCase) != 0) searchFlags |= kMatchCase;
  if ((flags & sfWholeWord) != 0) searchFlags |= kWholeWord;
  // Replacing always searches for the plain text, even when a regular expression was asked for.
  if (regularExpression && (flags & sfReplace) == 0) searchFlags |= kRegExp | kCxx11;
  Send(editor_, QsciScintillaBase::SCI_SETSEARCHFLAGS, searchFlags);

  const bool backward = (flags & sfBackward) != 0;
  const long selStart = Send(editor_, QsciScintillaBase::SCI_GETSELECTIONSTART);
  const long selEnd = Send(editor_, QsciScintillaBase::SCI_GETSELECTIONEND);
  Range range{0, Send(editor_, QsciScintillaBase::SCI_GETLENGTH)};
  // Selected-only narrows the range to the selection only when the selection is not empty;
  // otherwise the whole text stays the range.
  if ((flags & sfSelectedOnly) != 0 && selStart != selEnd) range = Range{selStart, selEnd};
  // Entire scope and selected-only start at the range end the search moves away from. Otherwise a
  // forward search starts after the selection and a backward one before it, so repeating Find
  // moves past the match just selected.
  long from = (flags & sfEntireScope) != 0 || (flags & sfSelectedOnly) != 0 ? (backward ? range.End : range.Start)
                                                                           : (backward ? selStart : selEnd);
  // This also keeps FindFirst from making its wrap pass.
  if ((flags & sfSelectedOnly) != 0) flags |= sfEntireScope;  // no wrapping round within a selection

  long start = 0;
  long end = 0;
  if ((flags & sfReplace) == 0) {
    if (!FindFirst(from, range, flags, start, end)) return outcome;
    Select(start, end);
    outcome.Found = 1;
    return outcome;
  }

  // In a read-only editor nothing is replaced, and no match is counted.
  if (editor_.isReadOnly()) return outcome;
  const QByteArray with = replacement.toUtf8();
  // Prompting happens only when a prompt was given; without one every match is replaced.
  bool ask = (flags & sfPromptOnReplace) != 0 && prompt;
  bool all = (flags & sfReplaceAll) != 0;
  editor_.beginUndoAction();
  // Replacing all never wraps round: each occurrence is met once.
  const unsigned firstFlags = all ? (flags | sfEntireScope) : flags;
  // Replace-all adds entire scope so FindFirst skips the wrap pass; a single replace may still
  // wrap.
  bool more = FindFirst(from, range, firstFlags, start, end);
  while (more) {
    ++outcome.Found;
    Select(start, end);
    TReplaceAnswer answer = ask ? prompt() : TReplaceAnswer::Replace;
    if (answer == TReplaceAnswer::Stop) break;
    // From this answer on, the loop replaces every remaining match without asking.
    if (answer == TReplaceAnswer::All) {
      ask = false;
      all = true;
    }
    // Where the next search starts if this match is skipped: past it going forward, before it
    // going backward.
    long next = backward ? start : end;
    if (answer != TReplaceAnswer::Skip) {
      Send(editor_, QsciScintillaBase::SCI_SETTARGETSTART, static_cast<unsigned long>(start));
      Send(editor_, QsciScintillaBase::SCI_SETTARGETEND, static_cast<unsigned long>(end));
      const long length = editor_.SendScintilla(QsciScintillaBase::SCI_REPLACETARGET,
                                                static_cast<unsigned long>(with.size()), with.constData());
      ++outcome.Replaced;
      // The range end follows the change in length: replacing 3 bytes with 5 in a range ending at
      // 100 moves the end to 102.
      range.End += length - (end - start);
      // Forward, the search goes on after the inserted text, so a replacement that contains the
      // search text is not matched again; backward, start is already before it.
      if (!backward) next = start + length;
      Select(start, start + length);
      // Without replace-all, one replacement ends the run and leaves the new text selected.
      if (!all) break;
    }
    // Skipped matches and replace-all go on within the range from next, with no wrapping.
    more = Next(next, range, backward, start, end);
  }
  // Reached also after Stop, so the undo group is always closed.
  editor_.endUndoAction();
  return outcome;
}

}  // namespace dbv::app
