#pragma once
// The chooser that asks for two schema files with file dialogs, the source
// first; the option records pass through unchanged.

#include <QString>

#include "selection/database_choice.h"

namespace dbv::app {

class TSchemaFileChooser : public TDatabaseChooser {
 public:
  bool Choose(const TChooserContext& context, TDatabaseChoice& choice) override;

 protected:
  // The path of an existing schema file, or empty when the user cancels.
  virtual QString AskFile(QWidget* parent, const QString& caption);
};

}  // namespace dbv::app
