/*
 * Turns the program's arguments into a TCommandLine and applies it to the main window. Each call
 * builds a fresh TArguments, which registers the script switch and the two positional sides with a
 * QCommandLineParser and then checks what was parsed. ParseCommandLine only hands back the
 * message. ReadCommandLine also prints the help, the version or the message. ApplyCommandLine
 * places a TPresetChooser in front of the window's database chooser when a source was given.
 */
#include "shell/command_line.h"

#include <QCommandLineParser>

#include <cstdio>

#include "selection/preset_chooser.h"
#include "shell/main_form.h"

namespace dbv::app {

namespace {

// The program's arguments, described once for parsing and for the help text.
struct TArguments {
  // The script option gets only a name and a description, so it is a plain switch that takes no
  // value.
  TArguments() : script(QStringLiteral("script"), QStringLiteral("Also build the synchronisation script")) {
    parser.setApplicationDescription(
        QStringLiteral("Compares the schemas of two SQL Server databases (live or schema files) and builds the "
                       "synchronisation script."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(script);
    // This text only shapes the help output; each side is actually checked by
    // TPresetChooser::SideError in Read.
    const QString side = QStringLiteral("a schema file (.sch) or mssql://[user@]host[:port]/database");
    parser.addPositionalArgument(QStringLiteral("SOURCE"), QStringLiteral("Source: ") + side);
    parser.addPositionalArgument(QStringLiteral("TARGET"), QStringLiteral("Target: ") + side);
  }

  // Returns nothing and fills error when the line cannot be used. The two count checks never both
  // apply. A side error is kept only if no count error came first. For example, `a.sch` alone gets
  // the both-or-neither message, and `--script` alone gets the SOURCE and TARGET message.
  std::optional<TCommandLine> Read(const QStringList& arguments, QString& error) {
    if (!parser.parse(arguments)) {
      error = parser.errorText();
      return std::nullopt;
    }
    const QStringList sides = parser.positionalArguments();
    TCommandLine line;
    line.BuildScript = parser.isSet(script);
    if (sides.size() == 1 || sides.size() > 2) error = QStringLiteral("Give both SOURCE and TARGET, or neither");
    if (line.BuildScript && sides.isEmpty()) error = QStringLiteral("--script needs SOURCE and TARGET");
    for (const QString& s : sides)
      if (std::optional<QString> wrong = TPresetChooser::SideError(s); wrong && error.isEmpty()) error = *wrong;
    // Every check runs before any side is stored, so a rejected line never yields a half-filled
    // TCommandLine.
    if (!error.isEmpty()) return std::nullopt;
    if (sides.size() == 2) {
      line.Source = sides[0];
      line.Target = sides[1];
    }
    return line;
  }

  QCommandLineParser parser;
  QCommandLineOption script;
};

}  // namespace

std::optional<TCommandLine> ParseCommandLine(const QStringList& arguments, QString& error) {
  TArguments described;
  return described.Read(arguments, error);
}

std::optional<TCommandLine> ReadCommandLine(const QStringList& arguments) {
  TArguments described;
  QString error;
  std::optional<TCommandLine> line = described.Read(arguments, error);
  // Help and version are looked at after Read, whatever it answered; showHelp and showVersion end
  // the process.
  if (described.parser.isSet(QStringLiteral("help"))) described.parser.showHelp(0);  // exits
  if (described.parser.isSet(QStringLiteral("version"))) described.parser.showVersion();  // exits
  if (!line) std::fprintf(stderr, "dbveltrix: %s\n\n%s", qPrintable(error), qPrintable(described.parser.helpText()));
  return line;
}

void ApplyCommandLine(TMainForm& window, const TCommandLine& line) {
  if (line.Source.isEmpty()) return;
  // Without a source nothing changes, since Read stores Source and Target only together.
  auto preset = std::make_unique<TPresetChooser>(line.Source, line.Target, nullptr);
  // The raw pointer is taken before ownership of preset moves to the window, so SetNext can still
  // reach the chooser.
  TPresetChooser* chooser = preset.get();
  chooser->SetNext(window.SetDatabaseChooser(std::move(preset)));
  if (line.BuildScript) window.BuildScriptAfterNextComparison();
}

}  // namespace dbv::app
