#include "selection/selection_dialog_chooser.h"

#include "selection/dialog_prompts.h"
#include "selection/form_databases.h"

namespace dbv::app {

bool TSelectionDialogChooser::Choose(const TChooserContext& context, TDatabaseChoice& choice) {
  TFormDatabases dialog(context.Parent, MakePrompts());
  dialog.SetConnections(context.SourceConnection, context.TargetConnection);
  dialog.SetOptions(context.DefaultOptions, context.ConnectionOptions);
  dialog.SetHistory(context.History);
  if (Exec(dialog) != QDialog::Accepted) return false;
  dialog.FillChoice(choice);
  return true;
}

std::unique_ptr<TDialogPrompts> TSelectionDialogChooser::MakePrompts() { return std::make_unique<TDialogPrompts>(); }

int TSelectionDialogChooser::Exec(TFormDatabases& dialog) { return dialog.exec(); }

}  // namespace dbv::app
