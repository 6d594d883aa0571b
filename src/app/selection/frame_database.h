#pragma once
// One side of the selection dialog: the catalogue tree of that side, the
// settings panel of the selected server (name, protocol version, login or
// integrated security, password, save-password), the schema file box that
// replaces a live database, and the two single-database actions. The
// catalogue, its rules and its commands are TCatalogueSide's; the frame
// shows them and turns the user's actions into its calls. Servers are
// reached off the user-interface thread; a frame that goes meanwhile does not
// wait: the late answer is dropped.

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "connections/catalogue.h"
#include "connections/freetds_conf.h"
#include "session/background_work.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace dbv {
class TDbConnection;
}

namespace dbv::app {

class TCatalogueTreeView;
class TUserPrompts;
class TServerNameBox;

class TFrameDatabase : public QWidget {
  Q_OBJECT

 public:
  TFrameDatabase(TCatalogueSide& side, TUserPrompts& prompts, QWidget* parent = nullptr);
  ~TFrameDatabase() override;

  TCatalogueSide& Side() const { return side_; }
  bool IsTarget() const { return side_.IsTarget(); }
  // The main window's connection of this side, shared with the work that
  // reaches the server through it.
  void SetConnection(std::shared_ptr<TDbConnection> connection) { connection_ = std::move(connection); }
  TDbConnection* Connection() const { return connection_.get(); }
  // The servers of the client's configuration files (not owned) and the
  // further names the server name box offers (the history's servers).
  void SetAliases(const std::vector<TFreeTdsServer>* aliases) { aliases_ = aliases; }
  void SetOfferedServerNames(std::vector<std::string> names) { offeredNames_ = std::move(names); }

  bool UseSchemaFile() const { return side_.UseSchemaFile; }
  std::string SchemaFileName() const { return side_.SchemaFileName; }
  // A copy of the selection's server (see TCatalogueSide::SelectedServer).
  std::unique_ptr<TServerInfo> SelectedServer() const { return side_.SelectedServer(); }
  // The protocol version for a server record, its alias's when it fixes none.
  TTdsVersion TdsVersionFor(const TServerInfo& server) const;
  // Opens the connection on `server`'s database off the user-interface
  // thread; `done` gets the error message, empty on success.
  void OpenServer(const TServerInfo& server, std::function<void(const QString& error)> done);

  // The tree in line with the catalogue after a change on either side, the
  // panel and the buttons with it.
  void Refresh();
  // The tree alone (names, pictures and cut marks after a rename, a cut or a
  // copy).
  void RefreshTree();
  void ShowServerSettings();
  void UpdateButtons();
  // Enables the controls the user may touch while no server is being reached.
  void SetInteractive(bool interactive);

  // Runs a command of the context menu on the selection.
  void RunCommand(TCatalogueCommand command);
  // The list-databases button and the refresh command: with the credential
  // check; the list command without.
  void ListDatabases(bool checkCredentials);
  bool Busy() const { return busy_; }
  // A drop of the selection onto `target` (a copy with Ctrl held).
  bool DropOn(TCatalogueNode* target, bool ctrlHeld);

  // The controls, for the dialog and its tests.
  TCatalogueTreeView* Tree() const { return tree_; }
  QLabel* Caption() const { return caption_; }
  TServerNameBox* ServerBox() const { return serverBox_; }
  QComboBox* TdsVersionBox() const { return tdsBox_; }
  QLineEdit* UserNameBox() const { return userBox_; }
  QLineEdit* PasswordBox() const { return passwordBox_; }
  QCheckBox* IntegratedSecurityBox() const { return integratedBox_; }
  QCheckBox* SavePasswordBox() const { return savePasswordBox_; }
  QCheckBox* SchemaFileBox() const { return schemaFileBox_; }
  QLineEdit* SchemaFileNameBox() const { return schemaFileNameBox_; }
  QToolButton* BrowseButton() const { return browseButton_; }
  QPushButton* ListButton() const { return listButton_; }
  QPushButton* ScriptButton() const { return scriptButton_; }
  QPushButton* CreateSchemaFileButton() const { return createFileButton_; }
  QLabel* BusyLabel() const { return busyLabel_; }

 signals:
  // Nodes were added, moved or deleted: the other side refreshes its tree.
  void CatalogueChanged();
  // A name changed: the other side repaints its texts.
  void NamesChanged();
  void ScriptDatabaseRequested();
  void CreateSchemaFileRequested();
  // A server is being reached (or no longer).
  void BusyChanged(bool busy);

 private:
  QWidget* BuildPanel();
  QWidget* BuildSchemaFilePanel();
  QWidget* BuildActions();
  void BuildCommands();
  void BindPanel();
  void ShowContextMenu(const QPoint& at);
  void StructureChanged();
  void EditServer(const std::function<void(TServerInfo&)>& edit);
  void ServerNameEdited(const QString& text);
  void FillServerNames();
  void UseSchemaFileClicked(bool checked);
  void Browse();
  void Renamed(TCatalogueNode* node, const QString& text);
  void DeleteSelection();
  void StartEditing(const TCatalogueNode* node);
  void SetBusy(bool busy);
  void ApplyTdsVersion(const TServerInfo& server);
  // Opens the connection on `server`'s LastConnectedDB and runs `work` on it,
  // both on the task's thread; `done` runs here afterwards.
  void RunOnServer(const TServerInfo& server, std::function<void(TDbConnection&)> work,
                   std::function<void(const QString& error)> done);
  void EnableServerControls();

  TCatalogueSide& side_;
  TUserPrompts& prompts_;
  std::shared_ptr<TDbConnection> connection_;
  const std::vector<TFreeTdsServer>* aliases_ = nullptr;
  std::vector<std::string> offeredNames_;
  TBackgroundWork work_;
  bool busy_ = false;
  bool interactive_ = true;

  QLabel* caption_ = nullptr;
  TCatalogueTreeView* tree_ = nullptr;
  TServerNameBox* serverBox_ = nullptr;
  QComboBox* tdsBox_ = nullptr;
  QLineEdit* userBox_ = nullptr;
  QLineEdit* passwordBox_ = nullptr;
  QCheckBox* integratedBox_ = nullptr;
  QCheckBox* savePasswordBox_ = nullptr;
  QCheckBox* schemaFileBox_ = nullptr;
  QLineEdit* schemaFileNameBox_ = nullptr;
  QToolButton* browseButton_ = nullptr;
  QPushButton* listButton_ = nullptr;
  QPushButton* scriptButton_ = nullptr;
  QPushButton* createFileButton_ = nullptr;
  QLabel* busyLabel_ = nullptr;
  QWidget* panel_ = nullptr;
};

}  // namespace dbv::app
