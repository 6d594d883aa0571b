/*
 * Fills a choice with two schema files picked in file dialogs, source then target, and copies the
 * option records from the context. A cancelled dialog ends the choice at once and returns false.
 * When the history knows the pair, its saved options replace the context's connection options.
 */
#include "selection/schema_file_chooser.h"

#include <QFileDialog>

#include "connections/history.h"

namespace dbv::app {

bool TSchemaFileChooser::Choose(const TChooserContext& context, TDatabaseChoice& choice) {
  const QString source = AskFile(context.Parent, QObject::tr("Source schema file"));
  // Cancelling the first dialog means the second one is never shown.
  if (source.isEmpty()) return false;
  const QString target = AskFile(context.Parent, QObject::tr("Target schema file"));
  if (target.isEmpty()) return false;
  choice.SourceIsSchemaFile = choice.TargetIsSchemaFile = true;
  choice.SourceSchemaFileName = source.toStdString();
  choice.TargetSchemaFileName = target.toStdString();
  choice.DefaultOptions = context.DefaultOptions;
  choice.ConnectionOptions = context.ConnectionOptions;
  choice.UseConnectionOptions = context.UseConnectionOptions;
  choice.SourceServer = SchemaFileServer(choice.SourceSchemaFileName);
  choice.TargetServer = SchemaFileServer(choice.TargetSchemaFileName);
  // A pair compared before brings the options last used with it.
  if (context.History != nullptr) {
    // Schema file sides are looked up with empty database names, under the server names
    // SchemaFileServer gave them.
    if (const TConnection* known = context.History->FindConnection(choice.SourceServer->Name, "",
                                                                   choice.TargetServer->Name, ""))
      choice.ConnectionOptions = known->SavedOptions->Options;
  }
  return true;
}

QString TSchemaFileChooser::AskFile(QWidget* parent, const QString& caption) {
  // With an empty start directory, the dialog chooses where it opens.
  return QFileDialog::getOpenFileName(parent, caption, QString(), QObject::tr("Schema Files (*.sch);;All Files (*)"));
}

}  // namespace dbv::app
