#pragma once
// The chooser of the main window: the selection dialog, shown modally over
// the window with its prompts, connections, option records and history; on
// OK the dialog's results become the choice.

#include <memory>

#include "selection/database_choice.h"

namespace dbv::app {

class TFormDatabases;
class TUserPrompts;

class TSelectionDialogChooser : public TDatabaseChooser {
 public:
  bool Choose(const TChooserContext& context, TDatabaseChoice& choice) override;

 protected:
  // Shows the dialog; its result.
  virtual int Exec(TFormDatabases& dialog, TUserPrompts& prompts);
};

}  // namespace dbv::app
