#pragma once
// The windowed program's command line: `dbveltrix [--script] [SOURCE TARGET]`.
// Each side is a schema file or an mssql:// address as the command-line
// program takes them. With two sides the window compares them at once,
// without asking which databases to compare; --script also builds the
// synchronisation script.

#include <QString>
#include <QStringList>

#include <optional>

namespace dbv::app {

class TMainForm;

struct TCommandLine {
  QString Source;
  QString Target;
  bool BuildScript = false;
};

// The sides and switches of the arguments (the program name first), or the
// message for a line that cannot be used.
std::optional<TCommandLine> ParseCommandLine(const QStringList& arguments, QString& error);

// The program's command line: prints the help or the version and ends the
// program when asked for them; prints the message and the help for a line
// that cannot be used and answers none.
std::optional<TCommandLine> ReadCommandLine(const QStringList& arguments);

// Sets the window up for the command line: with two sides it compares them
// at start-up (and builds the script with --script).
void ApplyCommandLine(TMainForm& window, const TCommandLine& line);

}  // namespace dbv::app
