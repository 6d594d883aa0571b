#pragma once
// The chooser of the main window: the selection dialog, shown modally over
// the window with its connections, option records and history; on OK the
// dialog's results become the choice.

#include <memory>

#include "selection/database_choice.h"

namespace dbv::app {

class TDialogPrompts;
class TFormDatabases;

class TSelectionDialogChooser : public TDatabaseChooser {
 public:
  bool Choose(const TChooserContext& context, TDatabaseChoice& choice) override;

 protected:
  // What the dialog asks the user besides its controls.
  virtual std::unique_ptr<TDialogPrompts> MakePrompts();
  // Shows the dialog; its result.
  virtual int Exec(TFormDatabases& dialog);
};

}  // namespace dbv::app
