#pragma once
// Splits a script document into batches at its `go` lines by setting marks:
// a `go` mark on every counting `go` line, a batch-start mark on the first
// line of every batch, and breakpoints that no longer sit on a batch start
// turned into disabled ones. The mark lists of the document are rebuilt.

#include <functional>
#include <string_view>
#include <vector>

#include "exec/script_document.h"

namespace dbv {

// The line's text alone makes it a `go` line: its first character that is not
// a blank or tab is g/G followed by o/O, and its trimmed text is `go` in any case.
bool IsGoText(std::string_view line);

// The 1-based lines that split batches: `go` lines whose start is plain code,
// not inside a comment, string or identifier. Stops early (returning false)
// when `interrupted` says so.
bool FindGoLines(const Lines& lines, std::vector<int>& goLines, const std::function<bool()>& interrupted = {});

// Scans the document. When `interrupted` reports a newer request before the
// scan has read every line, the document is left as it was and false is returned.
bool ScanScript(TScriptDocument& document, const std::function<bool()>& interrupted = {});

}  // namespace dbv
