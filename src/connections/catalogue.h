#pragma once
// The server catalogue without widgets: one tree of folders, servers and
// databases shown by two sides (source and target). Every node exists on both
// sides, so adding, moving and deleting act on both; selection, expansion,
// cut marks and the clipboard of cut or copied nodes belong to one side.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "connections/catalogue_tree.h"
#include "connections/database_list.h"
#include "connections/node_info.h"

namespace dbv {

inline constexpr std::string_view kConnectionListTitle = "DB Veltrix 2.0 Connection List";
inline constexpr std::string_view kNotConnectionListMessage = "List is not DB Veltrix 2.0 Connection List!";
inline constexpr std::string_view kIncompleteCredentialsMessage =
    "Please enter user name and password, or check integrated security!";

enum class TCatalogueCommand {
  RefreshDatabases,
  ListDatabases,
  NewFolder,
  NewServer,
  Cut,
  Copy,
  Paste,
  Delete,
  Rename,
  ScriptDatabase,
  CreateSchemaFile,
};

// What the settings panel shows for the server of the selection.
struct TServerPanel {
  bool HasServer = false;
  std::string ServerName;  // without brackets
  std::string UserName;
  std::string Password;
  bool IntegratedSecurity = false;
  bool SavePassword = false;
  bool CredentialsEnabled = false;  // user name, password and save-password boxes
};

struct TSideButtons {
  bool ListDatabases = false;
  bool CreateSchemaFile = false;
  bool ScriptDatabase = false;
};

inline constexpr int kPasteMove = 0;
inline constexpr int kPasteCopy = 1;
inline constexpr int kPasteNothing = 2;

class TCatalogue;

class TCatalogueSide {
 public:
  TCatalogueSide(TCatalogue& catalogue, bool isTarget);
  TCatalogueSide(const TCatalogueSide&) = delete;
  TCatalogueSide& operator=(const TCatalogueSide&) = delete;

  bool IsTarget() const { return isTarget_; }
  int Index() const { return isTarget_ ? kTargetSide : kSourceSide; }
  TCatalogueSide& Partner() const;
  TCatalogueTree& Tree() const;

  // Where this side's catalogue text lives between runs (not owned).
  void SetListStrings(std::vector<std::string>* list) { listStrings_ = list; }
  void SetReadyHandler(std::function<void(bool)> handler) { readyHandler_ = std::move(handler); }
  bool SelectLastDatabase = false;
  bool UseSchemaFile = false;
  std::string SchemaFileName;

  // --- catalogue text ---------------------------------------------------
  // Full load from the list strings. A wrong first line leaves the tree as
  // it is; a value that cannot be read gives the default catalogue; an empty
  // tree afterwards does too. Returns the message to show, if any (a wrong
  // first line is reported by the source side only).
  std::optional<std::string> LoadCatalogue();
  // Expansion states only, by absolute index; a wrong first line is ignored.
  std::optional<std::string> LoadExpansion();
  void SaveCatalogue(std::vector<std::string>& list) const;
  void BuildDefaultCatalogue();

  // --- selection and expansion ------------------------------------------
  TCatalogueNode* Selected() const { return selected_; }
  const std::vector<TCatalogueNode*>& Selections() const { return selections_; }
  // Selects one node and expands its ancestors on this side; selecting a
  // database makes it its server's last connected database.
  void Select(TCatalogueNode* node);
  // Several nodes; the first becomes the selected node.
  void SetSelections(std::vector<TCatalogueNode*> nodes);
  bool IsExpanded(const TCatalogueNode& node) const { return node.IsExpanded(Index()); }
  void SetExpanded(TCatalogueNode& node, bool expanded) { node.SetExpanded(Index(), expanded); }

  // The selected server, or the server above the selected database.
  TCatalogueNode* SelectionServerNode() const;
  TServerInfo* SelectionServer() const;
  // A copy of the selection's server without tree node whose LastConnectedDB is
  // the selected node's name; empty without a server.
  std::unique_ptr<TServerInfo> SelectedServer() const;

  // --- readiness and panel ----------------------------------------------
  bool IsServerUsable() const;
  // With UseSchemaFile: the named file exists; else a database is selected
  // under a usable server.
  bool IsSideReady() const;
  TSideButtons UpdateButtons() const;
  TServerPanel ShowServerSettings();
  int ShownServer() const { return shownServer_; }
  // Panel edit of the server name: stored with brackets.
  void SetServerName(std::string_view text);
  // Label edit; refused for databases; server names get brackets.
  bool RenameNode(TCatalogueNode& node, std::string_view text);

  // --- commands ---------------------------------------------------------
  static bool IsCommandShown(TCatalogueCommand command, const TCatalogueNode& node);
  bool IsCommandEnabled(TCatalogueCommand command) const;
  TCatalogueNode* NewFolder();
  TCatalogueNode* NewServer();
  void Cut();
  void Copy();
  void Paste(TCatalogueNode* target = nullptr);
  // Drag of the selection onto `target`: copy with Ctrl, else move; the root
  // cannot be dragged.
  bool DragDrop(TCatalogueNode& target, bool ctrlHeld);
  int PasteMode() const { return pasteMode_; }
  const std::vector<TCatalogueNode*>& CutNodes() const { return cutNodes_; }
  const std::vector<TCatalogueNode*>& CopyNodes() const { return copyNodes_; }
  // The question to ask before deleting `node`; none when it cannot be
  // deleted.
  static std::optional<std::string> DeleteConfirmation(const TCatalogueNode& node);
  // Deletes a folder or server with its children (after confirmation).
  bool DeleteNode(TCatalogueNode& node);
  static int ImageIndex(const TCatalogueNode& node, bool expanded);

  // --- listing databases ------------------------------------------------
  using TDatabaseFetcher = std::function<std::vector<TDatabaseRow>(const TServerInfo&)>;
  // Why the selection's databases cannot be listed now: the message for a
  // server without user name or integrated security (with
  // `checkCredentials`), an empty text when the selection is no server;
  // none when they can.
  std::optional<std::string> ListingRefused(bool checkCredentials) const;
  // Replaces the databases under the selected server by the listed rows that
  // `fetch` returns (it opens the server and runs DatabaseListQuery()). With
  // `checkCredentials`, a server without user name or integrated security
  // gives the message and nothing changes. Errors of `fetch` propagate.
  std::optional<std::string> ListDatabases(const TDatabaseFetcher& fetch, bool checkCredentials = true);

 private:
  friend class TCatalogue;
  void Forget(const TCatalogueNode& node);
  void Report(bool ready) const;
  void ReadCatalogue(const std::vector<std::string>& lines);
  void ExpandMarkedNodes();
  void ClearClipboard();

  TCatalogue& catalogue_;
  bool isTarget_;
  std::vector<std::string>* listStrings_ = nullptr;
  std::function<void(bool)> readyHandler_;
  TCatalogueNode* selected_ = nullptr;
  std::vector<TCatalogueNode*> selections_;
  std::vector<TCatalogueNode*> cutNodes_;
  std::vector<TCatalogueNode*> copyNodes_;
  int pasteMode_ = kPasteNothing;
  int shownServer_ = -1;
};

// The catalogue: owns the tree (and with it every record) and its two sides.
class TCatalogue {
 public:
  TCatalogue();
  TCatalogue(const TCatalogue&) = delete;
  TCatalogue& operator=(const TCatalogue&) = delete;

  TCatalogueTree& Tree() { return tree_; }
  TCatalogueSide& Source() { return source_; }
  TCatalogueSide& Target() { return target_; }

 private:
  TCatalogueTree tree_;
  TCatalogueSide source_{*this, false};
  TCatalogueSide target_{*this, true};
};

}  // namespace dbv
