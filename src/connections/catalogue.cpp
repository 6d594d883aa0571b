/*
 * Keeps one tree of folders, servers and databases that two sides, source and target, share, each
 * with its own selection, clipboard and cut marks. The tree's removal handler makes both sides
 * forget a removed node, so no selection or clipboard entry points to it. The tree is read from
 * and saved to a list of text records, which link nodes through their Parent and AbsoluteIndex
 * fields; a list that cannot be used gives way to a default tree. Readiness checks report to a
 * handler, and listing databases replaces a server's children with the rows that were fetched.
 */
#include "connections/catalogue.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <unordered_map>

#include "model/text.h"

namespace dbv {
namespace {

constexpr std::string_view kRootName = "MS SQL Servers";
constexpr std::string_view kNewFolderName = "New Folder";
constexpr std::string_view kNewServerName = "New Server";

void EraseNode(std::vector<TCatalogueNode*>& nodes, const TCatalogueNode& node) {
  std::erase(nodes, &node);
}

bool IsContainer(const TCatalogueNode* node) {
  return node != nullptr && (node->Kind() == TNodeKind::Root || node->Kind() == TNodeKind::Folder);
}

bool IsFolderOrServer(const TCatalogueNode& node) {
  return node.Kind() == TNodeKind::Folder || node.Kind() == TNodeKind::Server;
}

bool IsCatalogueRecord(const TNodeInfo& info) { return NodeKindOf(info) != TNodeKind::Other; }

template <typename T>
std::unique_ptr<TNodeInfo> Named(std::string_view name) {
  auto info = std::make_unique<T>();
  info->Name = name;
  return info;
}

}  // namespace

TCatalogue::TCatalogue() {
  // Set once for the shared tree, so a removal made by either side clears the pointers of both
  // sides.
  tree_.SetRemovalHandler([this](const TCatalogueNode& node) {
    source_.Forget(node);
    target_.Forget(node);
  });
}

TCatalogueSide::TCatalogueSide(TCatalogue& catalogue, bool isTarget) : catalogue_(catalogue), isTarget_(isTarget) {}

TCatalogueSide& TCatalogueSide::Partner() const {
  return isTarget_ ? catalogue_.Source() : catalogue_.Target();
}

TCatalogueTree& TCatalogueSide::Tree() const { return catalogue_.Tree(); }

void TCatalogueSide::Forget(const TCatalogueNode& node) {
  // Drops every reference this side keeps to the node: the primary selection, the selection list
  // and both clipboards.
  if (selected_ == &node) selected_ = nullptr;
  EraseNode(selections_, node);
  EraseNode(cutNodes_, node);
  EraseNode(copyNodes_, node);
}

void TCatalogueSide::Report(bool ready) const {
  if (readyHandler_) readyHandler_(ready);
}

// --- catalogue text ---------------------------------------------------------

void TCatalogueSide::BuildDefaultCatalogue() {
  // Builds root, then a folder, then two placeholder servers. This side selects the first server,
  // the partner side the last node added, and both expand the root.
  TCatalogueTree& tree = Tree();
  tree.Clear();
  pasteMode_ = kPasteNothing;
  TCatalogueNode* root = tree.Add(nullptr, Named<TRootInfo>(kRootName));
  TCatalogueNode* folder = tree.Add(root, Named<TFolderInfo>(kNewFolderName));
  TCatalogueNode* source = tree.Add(folder, Named<TServerInfo>("Please select source Server"));
  tree.Add(folder, Named<TServerInfo>("Please select target Server"));
  Select(source);
  SetExpanded(*root, true);
  Partner().Select(tree.LastNode());
  Partner().SetExpanded(*root, true);
}

void TCatalogueSide::ReadCatalogue(const std::vector<std::string>& lines) {
  TCatalogueTree& tree = Tree();
  tree.Clear();
  std::unordered_map<int, TCatalogueNode*> byIndex;
  // A parent must come before its children in the list: a Parent index that has not been seen,
  // like -1, gives a top-level node. E.g. records with AbsoluteIndex 0 (Parent -1) and 1 (Parent
  // 0) put the second under the first.
  for (const TRecordLines& record : SplitRecords(lines, 1)) {
    std::unique_ptr<TNodeInfo> info = CreateNodeInfo(record.Value("ClassName"));
    // Unknown class names and records whose kind is Other are skipped.
    if (!info || !IsCatalogueRecord(*info)) continue;
    info->LoadFromStrings(record);
    TCatalogueNode* parent = nullptr;
    if (info->Parent != -1) {
      auto found = byIndex.find(info->Parent);
      if (found != byIndex.end()) parent = found->second;
    }
    const int index = info->AbsoluteIndex;
    TCatalogueNode* node = tree.Add(parent, std::move(info));
    // emplace keeps the first node for a repeated index, so later children attach to that one.
    byIndex.emplace(index, node);
  }
}

void TCatalogueSide::ExpandMarkedNodes() {
  const auto nodes = Tree().Nodes();
  // Goes in reverse tree order, so children are expanded before their parents.
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    if ((*it)->Info().Expanded) SetExpanded(**it, true);
  }
}

std::optional<std::string> TCatalogueSide::LoadCatalogue() {
  static const std::vector<std::string> kNoLines;
  const std::vector<std::string>& lines = listStrings_ != nullptr ? *listStrings_ : kNoLines;
  std::optional<std::string> message;
  // A non-empty list with a different first line is not a connection list. Only the source side
  // reports this, and the tree is left as it was, then defaulted if it is empty.
  if (!lines.empty() && lines.front() != kConnectionListTitle) {
    if (!isTarget_) message = std::string(kNotConnectionListMessage);
  } else {
    try {
      ReadCatalogue(lines);
    } catch (const EListError& error) {
      message = std::string("Connection list: ") + error.what();
      // A tree that was only partly read is thrown away, so that the default catalogue replaces it
      // below.
      Tree().Clear();
    }
  }
  if (Tree().Empty()) BuildDefaultCatalogue();
  ExpandMarkedNodes();
  return message;
}

std::optional<std::string> TCatalogueSide::LoadExpansion() {
  // Without a valid list, only the Expanded flags already in the tree are applied.
  if (listStrings_ == nullptr || listStrings_->empty() || listStrings_->front() != kConnectionListTitle) {
    ExpandMarkedNodes();
    return std::nullopt;
  }
  std::optional<std::string> message;
  std::unordered_map<int, TCatalogueNode*> byIndex;
  // Existing nodes are found by their stored AbsoluteIndex; only their Expanded flags are updated
  // and the tree is not rebuilt.
  for (TCatalogueNode* node : Tree().Nodes()) byIndex.emplace(node->Info().AbsoluteIndex, node);
  try {
    for (const TRecordLines& record : SplitRecords(*listStrings_, 1)) {
      std::unique_ptr<TNodeInfo> info = CreateNodeInfo(record.Value("ClassName"));
      if (!info || !IsCatalogueRecord(*info)) continue;
      info->LoadFromStrings(record);
      auto node = byIndex.find(info->AbsoluteIndex);
      // Records with index -1, or with an index that no node has, are ignored.
      if (info->AbsoluteIndex != -1 && node != byIndex.end()) node->second->Info().Expanded = info->Expanded;
    }
  } catch (const EListError& error) {
    message = std::string("Connection list: ") + error.what();
  }
  ExpandMarkedNodes();
  return message;
}

void TCatalogueSide::SaveCatalogue(std::vector<std::string>& list) const {
  list.clear();
  list.emplace_back(kConnectionListTitle);
  const auto nodes = Tree().Nodes();
  std::unordered_map<const TCatalogueNode*, int> indexOf;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    // Saved is reset first because a node is written only when its parent was. Database nodes are
    // never written, so nothing under them is written either.
    nodes[i]->Info().Saved = false;
    indexOf.emplace(nodes[i], static_cast<int>(i));
  }
  // Tree order puts every parent before its children, so one pass writes all.
  for (TCatalogueNode* nodePointer : nodes) {
    TCatalogueNode& node = *nodePointer;
    TNodeInfo& info = node.Info();
    if (node.Kind() == TNodeKind::Database) continue;
    if (node.Parent() != nullptr && !node.Parent()->Info().Saved) continue;
    info.Expanded = IsExpanded(node);
    // Indices are the positions in the current tree order, not the ones loaded earlier. E.g. root
    // gets 0, and a folder under it gets 1 with Parent 0.
    info.Parent = node.Parent() != nullptr ? indexOf.at(node.Parent()) : -1;
    info.AbsoluteIndex = indexOf.at(&node);
    TRecordLines record;
    info.SaveToStrings(record);
    list.insert(list.end(), record.Lines().begin(), record.Lines().end());
    info.Saved = true;
  }
  list.emplace_back(kEndOfList);
}

// --- selection -----------------------------------------------------------------

void TCatalogueSide::SetSelections(std::vector<TCatalogueNode*> nodes) {
  // Null entries are dropped, and the first remaining node becomes the primary selection.
  std::erase(nodes, nullptr);
  selections_ = std::move(nodes);
  selected_ = selections_.empty() ? nullptr : selections_.front();
  if (selected_ == nullptr) return;
  for (TCatalogueNode* p = selected_->Parent(); p != nullptr; p = p->Parent()) SetExpanded(*p, true);
  if (selected_->Kind() == TNodeKind::Database) {
    // Selecting a database stores its name on its server as LastConnectedDB, which ListDatabases
    // uses to select it again after a new listing.
    if (auto* server = dynamic_cast<TServerInfo*>(selected_->Parent() ? &selected_->Parent()->Info() : nullptr)) {
      server->LastConnectedDB = selected_->Info().Name;
    }
  }
}

void TCatalogueSide::Select(TCatalogueNode* node) {
  SetSelections(node != nullptr ? std::vector<TCatalogueNode*>{node} : std::vector<TCatalogueNode*>{});
}

TCatalogueNode* TCatalogueSide::SelectionServerNode() const {
  if (selected_ == nullptr) return nullptr;
  if (selected_->Kind() == TNodeKind::Server) return selected_;
  TCatalogueNode* parent = selected_->Parent();
  // A selected database stands for its server, so the server settings and readiness checks work
  // from either.
  if (selected_->Kind() == TNodeKind::Database && parent != nullptr && parent->Kind() == TNodeKind::Server) {
    return parent;
  }
  return nullptr;
}

TServerInfo* TCatalogueSide::SelectionServer() const {
  TCatalogueNode* node = SelectionServerNode();
  // The static_cast holds because SelectionServerNode returns only server nodes or null.
  return node != nullptr ? static_cast<TServerInfo*>(&node->Info()) : nullptr;
}

std::unique_ptr<TServerInfo> TCatalogueSide::SelectedServer() const {
  // Never null: when no server is selected the result is a default TServerInfo. A copy is cut
  // loose from the tree by clearing Node.
  auto copy = std::make_unique<TServerInfo>();
  if (const TServerInfo* server = SelectionServer()) {
    copy->Assign(*server);
    copy->Node = nullptr;
    copy->LastConnectedDB = selected_->Info().Name;
  }
  return copy;
}

// --- readiness and panel ---------------------------------------------------------

bool TCatalogueSide::IsServerUsable() const {
  const TServerInfo* server = SelectionServer();
  // A server needs a name and either a user name or integrated security; the result also goes to
  // the ready handler.
  const bool usable =
      server != nullptr && !server->Name.empty() && (!server->UserName.empty() || server->IntegratedSecurity);
  Report(usable);
  return usable;
}

bool TCatalogueSide::IsSideReady() const {
  std::error_code error;
  // A side that uses a schema file is read from the file: a database still
  // selected in the disabled tree does not make it ready.
  const bool ready = UseSchemaFile
                         ? !SchemaFileName.empty() && std::filesystem::is_regular_file(SchemaFileName, error)
                         : IsServerUsable() && selected_->Kind() == TNodeKind::Database;
  Report(ready);
  return ready;
}

TSideButtons TCatalogueSide::UpdateButtons() const {
  // A schema-file side gets a default-constructed set of buttons.
  if (UseSchemaFile) return {};
  TSideButtons buttons;
  buttons.ListDatabases = IsServerUsable();
  buttons.CreateSchemaFile = IsSideReady();
  buttons.ScriptDatabase = buttons.CreateSchemaFile;
  return buttons;
}

TServerPanel TCatalogueSide::ShowServerSettings() {
  TServerPanel panel;
  TCatalogueNode* node = SelectionServerNode();
  if (node == nullptr) {
    shownServer_ = -1;
  } else {
    const auto& server = static_cast<const TServerInfo&>(node->Info());
    // The shown server is remembered by its tree index, not by a pointer; -1 means none.
    shownServer_ = Tree().AbsoluteIndexOf(*node);
    panel.HasServer = true;
    // Server names are stored in brackets; the panel shows them without, and SetServerName adds
    // them back.
    panel.ServerName = StripBrackets(server.Name);
    panel.UserName = server.UserName;
    panel.Password = server.Password;
    panel.IntegratedSecurity = server.IntegratedSecurity;
    panel.SavePassword = server.SavePassword;
    panel.CredentialsEnabled = !server.IntegratedSecurity;
  }
  UpdateButtons();
  return panel;
}

void TCatalogueSide::SetServerName(std::string_view text) {
  if (TServerInfo* server = SelectionServer()) server->Name = AddBrackets(text);
}

bool TCatalogueSide::RenameNode(TCatalogueNode& node, std::string_view text) {
  switch (node.Kind()) {
    case TNodeKind::Database:
      // Database nodes take their names from the server and cannot be renamed.
      return false;
    case TNodeKind::Server:
      node.Info().Name = AddBrackets(text);
      return true;
    default:
      node.Info().Name = text;
      return true;
  }
}

// --- commands --------------------------------------------------------------------

bool TCatalogueSide::IsCommandShown(TCatalogueCommand command, const TCatalogueNode& node) {
  const TNodeKind kind = node.Kind();
  const bool container = kind == TNodeKind::Root || kind == TNodeKind::Folder;
  const bool folderOrServer = kind == TNodeKind::Folder || kind == TNodeKind::Server;
  switch (command) {
    case TCatalogueCommand::RefreshDatabases: {
      const auto* server = dynamic_cast<const TServerInfo*>(&node.Info());
      // Refresh is offered once a server has been listed or already has children; List is offered
      // only before the first listing.
      return server != nullptr && (server->Listed || !node.Children().empty());
    }
    case TCatalogueCommand::ListDatabases: {
      const auto* server = dynamic_cast<const TServerInfo*>(&node.Info());
      return server != nullptr && !server->Listed;
    }
    case TCatalogueCommand::NewFolder:
    case TCatalogueCommand::NewServer:
    case TCatalogueCommand::Paste:
      return container;
    case TCatalogueCommand::Cut:
    case TCatalogueCommand::Copy:
    case TCatalogueCommand::Delete:
    case TCatalogueCommand::Rename:
      return folderOrServer;
    case TCatalogueCommand::ScriptDatabase:
    case TCatalogueCommand::CreateSchemaFile:
      return kind == TNodeKind::Database;
  }
  return false;
}

bool TCatalogueSide::IsCommandEnabled(TCatalogueCommand command) const {
  return command != TCatalogueCommand::Paste || pasteMode_ != kPasteNothing;
}

TCatalogueNode* TCatalogueSide::NewFolder() {
  if (!IsContainer(selected_)) return nullptr;
  // New folders go first among the container's children and new servers go to the default place;
  // each becomes the selection.
  TCatalogueNode* node = Tree().Add(selected_, Named<TFolderInfo>(kNewFolderName), TCatalogueTree::TPlace::First);
  Select(node);
  return node;
}

TCatalogueNode* TCatalogueSide::NewServer() {
  if (!IsContainer(selected_)) return nullptr;
  TCatalogueNode* node = Tree().Add(selected_, Named<TServerInfo>(kNewServerName));
  Select(node);
  return node;
}

void TCatalogueSide::ClearClipboard() {
  cutNodes_.clear();
  copyNodes_.clear();
  // Cut marks are kept per side through Index(), so the partner side's marks stay as they are.
  for (TCatalogueNode* node : Tree().Nodes()) node->SetCutMarked(Index(), false);
}

void TCatalogueSide::Cut() {
  // The root cannot be cut. A cut marks the selected nodes and makes the next paste a move.
  if (selected_ == nullptr || selected_->Kind() == TNodeKind::Root) return;
  ClearClipboard();
  for (TCatalogueNode* node : selections_) {
    node->SetCutMarked(Index(), true);
    cutNodes_.push_back(node);
  }
  pasteMode_ = kPasteMove;
}

void TCatalogueSide::Copy() {
  ClearClipboard();
  copyNodes_ = selections_;
  pasteMode_ = kPasteCopy;
}

void TCatalogueSide::Paste(TCatalogueNode* target) {
  if (target == nullptr) target = selected_;
  if (!IsContainer(target) || pasteMode_ == kPasteNothing) return;
  if (pasteMode_ == kPasteMove) {
    for (TCatalogueNode* node : cutNodes_) {
      // Paste mode is cleared after a move, so a cut is pasted once, while copied nodes can be
      // pasted again.
      if (node->Kind() != TNodeKind::Database) Tree().Move(*node, target);
    }
    pasteMode_ = kPasteNothing;
    return;
  }
  // Works on a snapshot of the list; database nodes and the target itself are not copied.
  for (TCatalogueNode* node : std::vector<TCatalogueNode*>(copyNodes_)) {
    if (node->Kind() != TNodeKind::Database && node != target) Tree().AddCopy(target, *node);
  }
}

bool TCatalogueSide::DragDrop(TCatalogueNode& target, bool ctrlHeld) {
  const bool dragsRoot = std::any_of(selections_.begin(), selections_.end(),
                                     [](const TCatalogueNode* n) { return n->Kind() == TNodeKind::Root; });
  if (selections_.empty() || dragsRoot) return false;
  // Ctrl copies and otherwise the drop moves; the cut marks of this side are then cleared.
  ctrlHeld ? Copy() : Cut();
  Paste(&target);
  for (TCatalogueNode* node : Tree().Nodes()) node->SetCutMarked(Index(), false);
  return true;
}

std::optional<std::string> TCatalogueSide::DeleteConfirmation(const TCatalogueNode& node) {
  // Only folders and servers can be deleted, so other nodes get no confirmation and DeleteNode
  // refuses them.
  if (!IsFolderOrServer(node)) return std::nullopt;
  return std::string("Are you sure you want to delete this ") +
         (node.Kind() == TNodeKind::Folder ? "folder" : "server") + "?";
}

bool TCatalogueSide::DeleteNode(TCatalogueNode& node) {
  if (!IsFolderOrServer(node)) return false;
  Tree().Delete(node);
  return true;
}

int TCatalogueSide::ImageIndex(const TCatalogueNode& node, bool expanded) {
  switch (node.Kind()) {
    case TNodeKind::Folder:
      return expanded ? 2 : 1;
    case TNodeKind::Server:
      return 3;
    case TNodeKind::Database:
      return 4;
    default:
      return 0;
  }
}

// --- listing databases ---------------------------------------------------------------

std::optional<std::string> TCatalogueSide::ListingRefused(bool checkCredentials) const {
  // An empty string means refuse quietly because no server is selected. A message means refuse and
  // show it, and nullopt means go ahead.
  if (selected_ == nullptr || selected_->Kind() != TNodeKind::Server) return std::string();
  const auto& server = static_cast<const TServerInfo&>(selected_->Info());
  if (checkCredentials && !server.IntegratedSecurity && Trim(server.UserName).empty()) {
    return std::string(kIncompleteCredentialsMessage);
  }
  return std::nullopt;
}

std::optional<std::string> TCatalogueSide::ListDatabases(const TDatabaseFetcher& fetch, bool checkCredentials) {
  if (std::optional<std::string> refused = ListingRefused(checkCredentials)) {
    // A quiet refusal becomes nullopt, so the caller sees a message only for incomplete
    // credentials.
    if (refused->empty()) return std::nullopt;
    return refused;
  }
  TCatalogueNode& serverNode = *selected_;
  auto& server = static_cast<TServerInfo&>(serverNode.Info());
  // Old database children are removed before the fetch, so a new listing replaces them.
  Tree().DeleteChildren(serverNode);
  const std::vector<TDatabaseRow> rows = fetch(server);
  TCatalogueNode* lastChosen = nullptr;
  for (const TDatabaseRow& row : rows) {
    if (!IsDatabaseListed(row)) continue;
    // The node's name is the quoted identifier the readers write into SQL.
    TCatalogueNode* node = Tree().Add(&serverNode, Named<TDatabaseInfo>(QuoteName(row.Name)));
    // Names are compared as quoted identifiers, the same form that SetSelections stored from a
    // node name.
    if (node->Info().Name == server.LastConnectedDB) lastChosen = node;
  }
  server.Listed = true;
  SetExpanded(serverNode, true);
  // The last used database is selected again only when SelectLastDatabase is set and it is still
  // listed.
  if (SelectLastDatabase && lastChosen != nullptr) Select(lastChosen);
  return std::nullopt;
}

}  // namespace dbv
