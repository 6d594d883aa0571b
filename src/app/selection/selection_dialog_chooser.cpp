/*
 * Runs the selection dialog seeded from the context's connections, option records and history, and
 * fills the choice from the dialog only when it is accepted.
 */
#include "selection/selection_dialog_chooser.h"

#include "selection/form_databases.h"
#include "shell/user_prompts.h"

namespace dbv::app {

bool TSelectionDialogChooser::Choose(const TChooserContext& context, TDatabaseChoice& choice) {
  TUserPrompts fallback;
  // Without shared prompts, a local one serves this call; it is declared before the dialog, so it
  // outlives it.
  TUserPrompts& prompts = context.Prompts != nullptr ? *context.Prompts : fallback;
  TFormDatabases dialog(context.Parent, prompts);
  dialog.SetConnections(context.SourceConnection, context.TargetConnection);
  dialog.SetOptions(context.DefaultOptions, context.ConnectionOptions);
  dialog.SetHistory(context.History);
  if (Exec(dialog, prompts) != QDialog::Accepted) return false;
  dialog.FillChoice(choice);
  return true;
}

int TSelectionDialogChooser::Exec(TFormDatabases& dialog, TUserPrompts& prompts) { return prompts.ExecDialog(dialog); }

}  // namespace dbv::app
