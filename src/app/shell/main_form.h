#pragma once
// The main window: the frame and workflow of TFormCustomVeltrix with the
// difference tree, the bound commands, the options and the history, the
// saved settings and the start-up that asks for the databases once the
// window has painted.

#include <memory>

#include "connections/history.h"
#include "selection/database_choice.h"
#include "shell/form_custom_veltrix.h"

namespace dbv::app {

class TFrameSQLDifferences;

class TMainForm : public TFormCustomVeltrix {
  Q_OBJECT

 public:
  explicit TMainForm(QWidget* parent = nullptr, ConnectionFactory connections = {});
  ~TMainForm() override;

  void CompareDatabases() override;
  void ConnectAndCompare() override;

  // The commands.
  void ActionConnectAndCompareExecute();
  void CompareAgain();
  void ActionOptionsExecute();
  void ActionViewNewFieldsExecute();
  void ActionViewFileNamesExecute();
  void SelectOptionSet(bool useConnectionOptions);
  void SaveScript();
  void SaveDifferencesReport();

  // Replaces how databases are chosen (the selection dialog plugs in here);
  // answers the chooser it replaced.
  std::unique_ptr<TDatabaseChooser> SetDatabaseChooser(std::unique_ptr<TDatabaseChooser> chooser);
  TDatabaseChooser* DatabaseChooser() const { return chooser_.get(); }
  // Builds the script as soon as the next successful comparison is shown.
  void BuildScriptAfterNextComparison() { scriptAfterComparison_ = true; }
  // Writes the placement, the default options and the history to the settings file.
  void SaveSettings();

  TFrameSQLDifferences* DifferencesView() const { return differences_; }
  const TConnections& HistoryList() const { return History; }
  TSQLDatabase* SourceSideModel() const { return SourceModel; }
  TSQLDatabase* TargetSideModel() const { return TargetModel; }
  // A comparator exists and its script may be built.
  bool ComparisonShown() const;

 protected:
  bool ChooseDatabases() override;
  void ClearDifferences() override;
  void ShowDifferences(bool ignoreCase) override;
  void StoreHistoryEntry() override;
  void AskFileNames() override;
  void AskNewFieldValues() override;
  void RefreshRequiredUsers() override;
  void ShowWarnings() override;
  void ModelsRead(TSQLDatabase* sourceModel, TSQLDatabase* targetModel) override;

  // The path to save into, or empty when the user cancels.
  virtual QString AskSaveFileName(const QString& caption, const QString& filter, const QString& suffix);

  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BindCommands();
  void RestoreSettings();
  void FitCompareView();
  void Find(bool replace);
  void ShowHelpContents();
  void ChooseEditorFont();
  bool WriteLines(const QString& path, const dbv::Lines& lines);

  TFrameSQLDifferences* differences_ = nullptr;
  TConnections History;
  std::unique_ptr<TDatabaseChooser> chooser_;
  // The models of the current comparison, owned by the comparator.
  TSQLDatabase* SourceModel = nullptr;
  TSQLDatabase* TargetModel = nullptr;
  bool FirstPaint = true;
  bool scriptAfterComparison_ = false;
};

}  // namespace dbv::app
