#pragma once
// Connection and history lists as text files. Lists carry encoded passwords,
// so files are written readable and writable by their owner only.

#include <string>
#include <vector>

namespace dbv {

// Lines of a text file; CR LF and LF both end a line. Throws
// std::runtime_error naming the file when it cannot be read.
std::vector<std::string> ReadListFile(const std::string& path);

// Writes the lines, each ended by CR LF, to a new file with mode 0600 that
// then replaces `path`; an existing file is left as it was when writing
// fails. Throws std::runtime_error naming the file.
void WriteListFile(const std::string& path, const std::vector<std::string>& lines);

}  // namespace dbv
