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

// Sets the window up for the command line: with two sides it compares them
// at start-up. Prints help, version or the message for a wrong line and
// answers false when the program should not start.
bool ApplyCommandLine(TMainForm& window, const QStringList& arguments);

}  // namespace dbv::app
