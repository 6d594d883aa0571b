#pragma once
// The selection dialog: the server catalogue twice (source side left, target
// side right) on the manager page, the pairs compared before on the history
// page, the two single-database actions, and the import and export of the
// catalogue and the history as text files. The main window lends it its
// prompts, connections, option records and history for one choice and reads
// the result after OK.

#include <QDialog>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "connections/catalogue.h"
#include "connections/freetds_conf.h"
#include "connections/history.h"
#include "model/options.h"
#include "selection/database_choice.h"
#include "shell/user_prompts.h"

class QAction;
class QPushButton;
class QTabWidget;

namespace dbv::app {

class TUserPrompts;
class TFrame2Buttons;
class TFrameDatabase;
class TStringGridObj;
class THistoryModel;

class TFormDatabases : public QDialog {
  Q_OBJECT

 public:
  // `prompts` shows the dialog's questions and messages (by default boxes of its own).
  explicit TFormDatabases(QWidget* parent = nullptr, std::unique_ptr<TUserPrompts> prompts = {});
  TFormDatabases(QWidget* parent, TUserPrompts& prompts);
  ~TFormDatabases() override;

  // ---- set by the main window before showing ----
  void SetConnections(std::shared_ptr<TDbConnection> source, std::shared_ptr<TDbConnection> target);
  void SetOptions(const ComparisonOptions& defaults, const ComparisonOptions& connection);
  // The window's history (not owned): deletions, loads and the choices of
  // the option set change it at once. Fills the grid.
  void SetHistory(TConnections* history);

  // ---- read after OK ----
  // The chosen server records (new, owned by the caller): the catalogue's
  // selection on the manager page, the current history row's on the history
  // page.
  std::unique_ptr<TServerInfo> SourceSelection() const;
  std::unique_ptr<TServerInfo> TargetSelection() const;
  // Everything the window takes over from the dialog.
  void FillChoice(TDatabaseChoice& choice) const;
  bool ScriptOneDatabase() const { return scriptOneDatabase_; }
  bool CreateSchemaFile() const { return createSchemaFile_; }
  int SingleSide() const { return singleSide_; }
  const std::string& NewSchemaFileName() const { return newSchemaFileName_; }
  const ComparisonOptions& DefaultOptions() const { return defaultOptions_; }
  const ComparisonOptions& ConnectionOptions() const { return connectionOptions_; }
  bool UseConnectionOptions() const { return useConnectionOptions_; }

  // ---- commands ----
  // OK (the button, a double click on the history grid): a pair of two
  // different sides whose servers can be reached closes the dialog.
  void Ok();
  void ScriptOneDatabaseOf(TFrameDatabase& side);
  void CreateSchemaFileOf(TFrameDatabase& side);
  void SaveCatalogueFile();
  void LoadCatalogueFile();
  void NewCatalogue();
  void SaveHistoryFile();
  void LoadHistoryFile();
  void ClearHistory();
  void EditEntryOptions();
  void DeleteHistoryRow(int row);

  // ---- parts, for the window's tests ----
  TCatalogue& Catalogue() { return catalogue_; }
  TFrameDatabase* SourceFrame() const { return sourceFrame_; }
  TFrameDatabase* TargetFrame() const { return targetFrame_; }
  TStringGridObj* HistoryGrid() const { return grid_; }
  THistoryModel* HistoryRows() const { return historyRows_; }
  QTabWidget* Pages() const { return pages_; }
  QPushButton* OkButton() const { return okButton_; }
  bool HistoryPageShown() const;
  void ShowHistoryPage(bool history);
  bool Busy() const { return busy_; }
  TUserPrompts& Prompts() const { return *prompts_; }
  // The history entry of a grid row, or none.
  TConnection* EntryOfRow(int row) const;
  const std::vector<std::string>& SourceListLines() const { return sourceListLines_; }
  const std::vector<std::string>& TargetListLines() const { return targetListLines_; }

 protected:
  // Before the dialog closes each side writes its catalogue text, and the
  // stored settings are written.
  void done(int result) override;

 private:
  // One side as chosen: a live server record, or a schema file.
  struct TChosenSide {
    std::unique_ptr<TServerInfo> Server;
    bool SchemaFile = false;
    std::string FileName;
  };

  void Build();
  void BuildMenus(QWidget* bar);
  QWidget* BuildManagerPage();
  QWidget* BuildHistoryPage();
  void BindSide(TFrameDatabase& frame);
  void RestoreSettings();
  void StoreSettings() const;
  void LoadSides();
  void RefreshSides();

  TFrameDatabase& Frame(bool target) const { return target ? *targetFrame_ : *sourceFrame_; }
  TChosenSide ChosenSide(bool target) const;
  bool SameSides() const;
  void SetReady(bool target, bool ready);
  void UpdateOK();
  void SetBusy(bool busy);
  // Opens the connections of the given sides one after the other, then
  // closes the dialog with OK; an error keeps it open.
  void OpenThenAccept(std::vector<bool> targets);
  bool SingleDatabaseReady(TFrameDatabase& side);

  void FillGrid();
  void AddRowControls();
  void SetEntryUsesDefaults(bool current, TFrame2Buttons* frame);
  bool RowSaysCurrent(int row) const;
  TConnection* CurrentEntry() const;
  void ShowGridMenu(const QPoint& at);
  std::optional<std::vector<std::string>> ReadFile(const QString& caption);
  void WriteFile(const QString& caption, const std::vector<std::string>& lines);

  std::unique_ptr<TUserPrompts> ownPrompts_;
  TUserPrompts* prompts_;
  TCatalogue catalogue_;
  std::vector<TFreeTdsServer> aliases_;
  std::vector<std::string> sourceListLines_;
  std::vector<std::string> targetListLines_;
  TConnections* history_ = nullptr;
  ComparisonOptions defaultOptions_ = DefaultComparisonOptions();
  ComparisonOptions connectionOptions_ = DefaultComparisonOptions();
  bool useConnectionOptions_ = false;
  bool scriptOneDatabase_ = false;
  bool createSchemaFile_ = false;
  int singleSide_ = 0;
  std::string newSchemaFileName_;
  bool sourceReady_ = false;
  bool targetReady_ = false;
  bool busy_ = false;

  QTabWidget* pages_ = nullptr;
  TFrameDatabase* sourceFrame_ = nullptr;
  TFrameDatabase* targetFrame_ = nullptr;
  TStringGridObj* grid_ = nullptr;
  THistoryModel* historyRows_ = nullptr;
  QPushButton* okButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
  QWidget* menuBar_ = nullptr;
};

}  // namespace dbv::app
