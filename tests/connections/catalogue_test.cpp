/*
 * Exercises the connection catalogue, one tree of folders, servers and databases seen from a
 * source side and a target side. Each side keeps its own selection, expansion and cut marks, while
 * nodes added, renamed, moved or deleted through either side change the one shared tree. The sides
 * load and save through line lists set with SetListStrings: the source side loads the whole
 * catalogue, the target side only its expansion. Database nodes come from the callback given to
 * ListDatabases, and Shape and Find read the tree back in its Nodes order. Server-name merging and
 * the list file's on-disk form are tested too.
 */
#include "connections/catalogue.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "connections/list_file.h"
#include "connections/server_names.h"
#include "support/reading_conversation.h"

namespace dbv {
namespace {

using Lines = std::vector<std::string>;

// One line per node: depth, class and name, plus both sides' expansion.
Lines Shape(TCatalogue& catalogue, bool withExpansion = false) {
  Lines shape;
  for (TCatalogueNode* node : catalogue.Tree().Nodes()) {
    int depth = 0;
    // Depth is the count of ancestors, so the root has no indent and each level adds two spaces; a
    // server inside a folder under the root gets four.
    for (TCatalogueNode* p = node->Parent(); p != nullptr; p = p->Parent()) ++depth;
    std::string line = std::string(static_cast<std::size_t>(2 * depth), ' ') + node->Info().GetClassName() + " " +
                       node->Info().Name;
    if (withExpansion) {
      line += std::string(" ") + (node->IsExpanded(kSourceSide) ? "+" : "-") +
              (node->IsExpanded(kTargetSide) ? "+" : "-");
    }
    shape.push_back(line);
  }
  return shape;
}

// Returns the first node in tree order whose name matches exactly, or null; server and database
// names must be given with their brackets, such as "[db01]".
TCatalogueNode* Find(TCatalogue& catalogue, const std::string& name) {
  for (TCatalogueNode* node : catalogue.Tree().Nodes()) {
    if (node->Info().Name == name) return node;
  }
  return nullptr;
}

// Access 1 keeps the row in a listing; 0 makes the listing leave it out, as the "noaccess" row
// shows below.
TDatabaseRow Row(const std::string& name, int access = 1) {
  TDatabaseRow row;
  row.Name = name;
  row.HasDBAccess = access;
  return row;
}

class CatalogueTest : public ::testing::Test {
 protected:
  // Each side reads from and writes into its own line list in the fixture, so tests can fill or
  // inspect the stored text directly.
  void SetUp() override {
    Source().SetListStrings(&sourceLines);
    Target().SetListStrings(&targetLines);
  }
  TCatalogueSide& Source() { return catalogue.Source(); }
  TCatalogueSide& Target() { return catalogue.Target(); }

  // Root, two folders, servers with credentials, a nested folder and listed
  // databases under one server.
  void BuildSample() {
    // Commands act on the side's selection, so each Select decides where the next new folder or
    // server goes.
    Source().BuildDefaultCatalogue();
    TCatalogueNode* root = catalogue.Tree().TopLevel().front().get();
    Source().Select(root);
    TCatalogueNode* prod = Source().NewFolder();
    Source().RenameNode(*prod, "Production");
    Source().Select(prod);
    TCatalogueNode* server = Source().NewServer();
    // SetServerName acts on the selected server and brackets the name, which is why later lookups
    // use "[db01]".
    Source().SetServerName("db01");
    auto& info = static_cast<TServerInfo&>(server->Info());
    info.UserName = "sa";
    // The password holds an '=', the character that splits key from value in the stored lines, and
    // must still read back whole.
    info.Password = "pa=ss";
    info.SavePassword = true;
    info.LastConnectedDB = "[Sales]";
    Source().Select(prod);
    TCatalogueNode* nested = Source().NewFolder();
    Source().RenameNode(*nested, "Nested");
    Source().Select(nested);
    TCatalogueNode* second = Source().NewServer();
    Source().RenameNode(*second, "db02");
    static_cast<TServerInfo&>(second->Info()).IntegratedSecurity = true;
    Source().Select(server);
    // No message means the listing worked; [Sales] is added under the selected server.
    ASSERT_EQ(Source().ListDatabases([](const TServerInfo&) { return std::vector<TDatabaseRow>{Row("Sales")}; }),
              std::nullopt);
    // The target's expansion is set unlike the source's so that a reload can show each side's
    // expansion is restored.
    Target().SetExpanded(*prod, false);
    Target().SetExpanded(*nested, true);
  }

  TCatalogue catalogue;
  Lines sourceLines, targetLines;
};

// With nothing stored, loading builds the default tree: root and folder expanded on both sides,
// the two default servers collapsed, each side selecting its own server, and nothing to paste.
TEST_F(CatalogueTest, EmptyStoredListGivesTheDefaultCatalogue) {
  EXPECT_EQ(Source().LoadCatalogue(), std::nullopt);
  EXPECT_EQ(Target().LoadExpansion(), std::nullopt);
  EXPECT_EQ(Shape(catalogue, true), (Lines{"TRootInfo MS SQL Servers ++", "  TFolderInfo New Folder ++",
                                           "    TServerInfo Please select source Server --",
                                           "    TServerInfo Please select target Server --"}));
  EXPECT_EQ(Source().Selected()->Info().Name, "Please select source Server");
  EXPECT_EQ(Target().Selected()->Info().Name, "Please select target Server");
  EXPECT_EQ(Source().PasteMode(), kPasteNothing);
  EXPECT_FALSE(Source().IsCommandEnabled(TCatalogueCommand::Paste));
}

TEST_F(CatalogueTest, ListWrittenAndReadBackGivesTheSameTree) {
  BuildSample();
  const Lines before = Shape(catalogue, true);
  Source().SaveCatalogue(sourceLines);
  Target().SaveCatalogue(targetLines);
  // The saved list opens with the header and closes with the end marker, and it holds no
  // TDatabaseInfo record because listed databases are not stored.
  EXPECT_EQ(sourceLines.front(), "DB Veltrix 2.0 Connection List");
  EXPECT_EQ(sourceLines.back(), "End of List");
  EXPECT_EQ(std::count_if(sourceLines.begin(), sourceLines.end(),
                          [](const std::string& l) { return l == "ClassName=TDatabaseInfo"; }),
            0);

  TCatalogue reloaded;
  reloaded.Source().SetListStrings(&sourceLines);
  reloaded.Target().SetListStrings(&targetLines);
  ASSERT_EQ(reloaded.Source().LoadCatalogue(), std::nullopt);
  ASSERT_EQ(reloaded.Target().LoadExpansion(), std::nullopt);

  Lines expected;
  // The expected tree is the one built, less its database lines, which a reload cannot restore.
  std::copy_if(before.begin(), before.end(), std::back_inserter(expected),
               [](const std::string& l) { return l.find("TDatabaseInfo") == std::string::npos; });
  EXPECT_EQ(Shape(reloaded, true), expected);
  auto& server = static_cast<TServerInfo&>(Find(reloaded, "[db01]")->Info());
  EXPECT_EQ(server.UserName, "sa");
  EXPECT_EQ(server.Password, "pa=ss");
  EXPECT_EQ(server.LastConnectedDB, "[Sales]");
  // Listed reads back false, since the server's databases were not stored.
  EXPECT_FALSE(server.Listed);
  EXPECT_TRUE(static_cast<TServerInfo&>(Find(reloaded, "[db02]")->Info()).IntegratedSecurity);
}

TEST_F(CatalogueTest, RecordsInAnotherOrderRebuildTheTree) {
  // Records name their parent by that parent's AbsoluteIndex, not by position in the list: B
  // (index 3) comes before A (index 1), and a server refers to 3. The shape keeps the stored order
  // among siblings, B before A, and the record of an unknown class is skipped with its lines.
  sourceLines = {"DB Veltrix 2.0 Connection List",
                 "ClassName=TRootInfo", "Name=Root", "Expanded=True", "Parent=-1", "AbsoluteIndex=0",
                 "ClassName=TFolderInfo", "Name=B", "Expanded=False", "Parent=0", "AbsoluteIndex=3",
                 "ClassName=TFolderInfo", "Name=A", "Expanded=False", "Parent=0", "AbsoluteIndex=1",
                 "ClassName=TServerInfo", "Name=[under B]", "Expanded=False", "Parent=3", "AbsoluteIndex=4",
                 "IntegratedSecurity=True", "SavePassword=False",
                 "ClassName=TUnknownInfo", "Name=skipped",
                 "ClassName=TServerInfo", "Name=[under A]", "Expanded=False", "Parent=1", "AbsoluteIndex=2",
                 "IntegratedSecurity=False", "SavePassword=False",
                 "End of List"};
  ASSERT_EQ(Source().LoadCatalogue(), std::nullopt);
  EXPECT_EQ(Shape(catalogue), (Lines{"TRootInfo Root", "  TFolderInfo B", "    TServerInfo [under B]",
                                     "  TFolderInfo A", "    TServerInfo [under A]"}));
}

// The source side refuses a list with another header and keeps the tree; the target side, given
// the same lines, returns no message and leaves the tree alone. A fresh catalogue whose load fails
// still gets the four default nodes.
TEST_F(CatalogueTest, WrongFirstLineIsReportedOnTheSourceSideOnly) {
  BuildSample();
  const Lines before = Shape(catalogue, true);
  sourceLines = {"DB Veltrix 2.0 History List", "End of List"};
  EXPECT_EQ(Source().LoadCatalogue(), "List is not DB Veltrix 2.0 Connection List!");
  EXPECT_EQ(Shape(catalogue, true), before);
  targetLines = sourceLines;
  EXPECT_EQ(Target().LoadExpansion(), std::nullopt);
  EXPECT_EQ(Shape(catalogue, true), before);

  TCatalogue fresh;
  fresh.Source().SetListStrings(&sourceLines);
  EXPECT_TRUE(fresh.Source().LoadCatalogue().has_value());
  EXPECT_EQ(Shape(fresh).size(), 4u);  // the default catalogue
}

TEST_F(CatalogueTest, BrokenValueGivesTheDefaultCatalogueAndNamesTheLine) {
  BuildSample();
  Source().SaveCatalogue(sourceLines);
  auto broken = std::find(sourceLines.begin(), sourceLines.end(), "ClassName=TFolderInfo");
  ASSERT_NE(broken, sourceLines.end());
  broken[3] = "Parent=first";
  const auto lineNumber = std::to_string(broken - sourceLines.begin() + 4);
  auto message = Source().LoadCatalogue();
  ASSERT_TRUE(message.has_value());
  EXPECT_NE(message->find("Line " + lineNumber), std::string::npos) << *message;
  EXPECT_NE(message->find("first"), std::string::npos) << *message;
  // One value that does not parse drops the whole stored tree for the default one, and the message
  // names the line and the bad text.
  EXPECT_EQ(Shape(catalogue)[0], "TRootInfo MS SQL Servers");
  EXPECT_EQ(Shape(catalogue).size(), 4u);
}

TEST_F(CatalogueTest, AddedAndRenamedNodesShowOnBothSides) {
  Source().BuildDefaultCatalogue();
  // The new folder becomes the root's first child at absolute index 1, which pushes the rest down:
  // the old folder to 2, the source's default server to 3, the target's to 4.
  TCatalogueNode* root = catalogue.Tree().NodeAt(0);
  Source().Select(root);
  TCatalogueNode* folder = Source().NewFolder();
  EXPECT_EQ(catalogue.Tree().AbsoluteIndexOf(*folder), 1);  // first child, on both sides
  EXPECT_EQ(Target().Selected()->Info().Name, "Please select target Server");
  Target().Select(catalogue.Tree().NodeAt(3));  // "Please select source Server" now sits at 3
  EXPECT_EQ(Target().Selected()->Info().Name, "Please select source Server");
  // A rename through the target side changes the shared node, so the source side can find it as
  // [renamed].
  Target().SetServerName("renamed");
  Target().Select(Find(catalogue, "[renamed]"));
  // The source side's panel follows only its own selection, so it shows no server until the source
  // side selects the node itself.
  EXPECT_EQ(Source().ShowServerSettings().HasServer, false);
  Source().Select(Find(catalogue, "[renamed]"));
  const TServerPanel panel = Source().ShowServerSettings();
  EXPECT_EQ(panel.ServerName, "renamed");
  // ShownServer gives the absolute index of the server in the panel, 3 here.
  EXPECT_EQ(Source().ShownServer(), 3);
  EXPECT_TRUE(Source().RenameNode(*folder, "Folder [x"));
  EXPECT_EQ(folder->Info().Name, "Folder [x");  // only server names get brackets
}

// Cut marks show on the cutting side only. The server and folder move into New Folder after its
// two default servers, to positions 2 and 3, which empties Production. Paste mode then resets, so
// the same cut cannot be pasted twice.
TEST_F(CatalogueTest, CutAndPasteMovesAndThenDisablesPaste) {
  BuildSample();
  TCatalogueNode* target = Find(catalogue, "New Folder");
  TCatalogueNode* production = Find(catalogue, "Production");
  Source().SetSelections({Find(catalogue, "[db01]"), Find(catalogue, "Nested")});
  Source().Cut();
  EXPECT_TRUE(Find(catalogue, "[db01]")->IsCutMarked(kSourceSide));
  EXPECT_FALSE(Find(catalogue, "[db01]")->IsCutMarked(kTargetSide));
  Source().Paste(target);
  EXPECT_TRUE(production->Children().empty());
  ASSERT_EQ(target->Children().size(), 4u);
  EXPECT_EQ(target->Children()[2]->Info().Name, "[db01]");
  EXPECT_EQ(target->Children()[2]->Children().size(), 1u);  // its databases moved with it
  EXPECT_EQ(target->Children()[3]->Info().Name, "Nested");
  EXPECT_EQ(Source().PasteMode(), kPasteNothing);
  EXPECT_FALSE(Source().IsCommandEnabled(TCatalogueCommand::Paste));
}

TEST_F(CatalogueTest, FolderIsNotMovedIntoItself) {
  // Pasting a folder into its own sub-folder, or onto itself, is ignored and leaves the tree
  // unchanged.
  BuildSample();
  TCatalogueNode* production = Find(catalogue, "Production");
  TCatalogueNode* nested = Find(catalogue, "Nested");
  const Lines before = Shape(catalogue);
  Source().Select(production);
  Source().Cut();
  Source().Paste(nested);
  Source().Select(production);
  Source().Cut();
  Source().Paste(production);
  EXPECT_EQ(Shape(catalogue), before);
}

// Unlike a cut, a copy keeps paste mode after pasting, and the copied server keeps its
// credentials.
TEST_F(CatalogueTest, CopyAddsIndependentCopiesAndKeepsPasteMode) {
  BuildSample();
  TCatalogueNode* production = Find(catalogue, "Production");
  TCatalogueNode* nested = Find(catalogue, "Nested");
  Source().Select(production);
  Source().Copy();
  Source().Paste(nested);  // a copy of the folder into its own sub-folder
  EXPECT_EQ(Source().PasteMode(), kPasteCopy);
  ASSERT_EQ(nested->Children().size(), 2u);
  TCatalogueNode* copy = nested->Children()[1].get();
  EXPECT_EQ(copy->Info().Name, "Production");
  ASSERT_EQ(copy->Children().size(), 2u);
  EXPECT_EQ(copy->Children()[0]->Info().Name, "Nested");
  EXPECT_EQ(copy->Children()[0]->Children().size(), 1u);  // the copied "Nested" holds only its server
  ASSERT_EQ(copy->Children()[1]->Kind(), TNodeKind::Server);
  auto& copiedServer = static_cast<TServerInfo&>(copy->Children()[1]->Info());
  EXPECT_EQ(copiedServer.Password, "pa=ss");
  // Renaming the copy must leave the original [db01] in place, so the copy shares no info with it.
  copiedServer.Name = "[changed]";
  EXPECT_NE(Find(catalogue, "[db01]"), nullptr);
  // Pasting onto itself adds nothing.
  Source().Paste(production);
  EXPECT_EQ(production->Children().size(), 2u);
}

// Deleting a server clears each side's selection that pointed at it or at one of its databases. It
// also drops the server from the pending cut, so a later paste moves nothing. The root has no
// confirmation text and cannot be deleted.
TEST_F(CatalogueTest, DeletedNodesLeaveNoReferencesBehind) {
  BuildSample();
  TCatalogueNode* server = Find(catalogue, "[db01]");
  Target().Select(server->Children().front().get());
  Source().Select(server);
  Source().Cut();
  EXPECT_EQ(TCatalogueSide::DeleteConfirmation(*server), "Are you sure you want to delete this server?");
  EXPECT_EQ(TCatalogueSide::DeleteConfirmation(*Find(catalogue, "Nested")),
            "Are you sure you want to delete this folder?");
  EXPECT_EQ(TCatalogueSide::DeleteConfirmation(*catalogue.Tree().NodeAt(0)), std::nullopt);
  EXPECT_TRUE(Source().DeleteNode(*server));
  EXPECT_EQ(Source().Selected(), nullptr);
  EXPECT_EQ(Target().Selected(), nullptr);
  EXPECT_TRUE(Source().CutNodes().empty());
  Source().Paste(Find(catalogue, "New Folder"));  // nothing left to move
  EXPECT_EQ(Find(catalogue, "[db01]"), nullptr);
  EXPECT_FALSE(Source().DeleteNode(*catalogue.Tree().NodeAt(0)));
}

// A drag with the root selected is refused. With ctrl (true) the drag copies: [db02] stays in
// Nested, a copy becomes New Folder's last child, and nothing is marked as cut.
TEST_F(CatalogueTest, DragOfTheRootIsRefusedAndCtrlCopies) {
  BuildSample();
  TCatalogueNode* root = catalogue.Tree().NodeAt(0);
  Source().Select(root);
  EXPECT_FALSE(Source().DragDrop(*Find(catalogue, "New Folder"), false));
  Source().Select(Find(catalogue, "[db02]"));
  EXPECT_TRUE(Source().DragDrop(*Find(catalogue, "New Folder"), true));
  EXPECT_NE(Find(catalogue, "Nested")->Children().size(), 0u);
  EXPECT_EQ(Find(catalogue, "New Folder")->Children().back()->Info().Name, "[db02]");
  for (TCatalogueNode* node : catalogue.Tree().Nodes()) EXPECT_FALSE(node->IsCutMarked(kSourceSide));
}

TEST_F(CatalogueTest, ReadinessNeedsCredentialsAndADatabaseOrASchemaFile) {
  std::vector<bool> reports;
  // Every readiness change the side reports is recorded, so reports.back() holds the latest.
  Source().SetReadyHandler([&](bool ready) { reports.push_back(ready); });
  Source().BuildDefaultCatalogue();
  auto& server = static_cast<TServerInfo&>(Source().Selected()->Info());
  // A server is usable only with a user name or integrated security; until then, listing fails
  // with a message and never calls the callback.
  EXPECT_FALSE(Source().IsServerUsable());
  EXPECT_EQ(Source().ListDatabases([](const TServerInfo&) -> std::vector<TDatabaseRow> {
    ADD_FAILURE() << "no listing without credentials";
    return {};
  }),
            "Please enter user name and password, or check integrated security!");
  // A user name of blanks alone still counts as missing, so the empty callback is never reached.
  server.UserName = "  ";
  EXPECT_TRUE(Source().ListDatabases({}).has_value());
  server.UserName = "sa";
  EXPECT_TRUE(Source().IsServerUsable());
  EXPECT_FALSE(Source().IsSideReady());
  EXPECT_TRUE(Source().UpdateButtons().ListDatabases);
  EXPECT_FALSE(Source().UpdateButtons().CreateSchemaFile);
  server.LastConnectedDB = "[two]";
  // With SelectLastDatabase set, the listing selects the database named in LastConnectedDB, here
  // [two], which makes the side ready.
  Source().SelectLastDatabase = true;
  Source().ListDatabases(
      [](const TServerInfo&) { return std::vector<TDatabaseRow>{Row("one"), Row("x]; drop database y; --"), Row("two")}; });
  EXPECT_EQ(Source().Selected()->Info().Name, "[two]");
  // A ']' inside a database name is doubled when the name is put in brackets.
  EXPECT_EQ(Source().Selected()->Parent()->Children()[1]->Info().Name, "[x]]; drop database y; --]");
  EXPECT_TRUE(Source().IsSideReady());
  EXPECT_EQ(reports.back(), true);
  EXPECT_EQ(Source().SelectedServer()->LastConnectedDB, "[two]");
  EXPECT_EQ(Source().SelectedServer()->Node, nullptr);
  EXPECT_EQ(Source().SelectedServer()->UserName, "sa");

  // NodeAt(1) is the folder, so no server is selected and SelectedServer has an empty name.
  Source().Select(catalogue.Tree().NodeAt(1));
  EXPECT_FALSE(Source().IsSideReady());
  EXPECT_EQ(Source().SelectedServer()->Name, "");
  const auto file = std::filesystem::temp_directory_path() / ("dbv-ready-" + std::to_string(::getpid()) + ".sch");
  std::ofstream(file) << "x";
  Source().UseSchemaFile = true;
  Source().SchemaFileName = file.string();
  EXPECT_TRUE(Source().IsSideReady());
  EXPECT_FALSE(Source().UpdateButtons().CreateSchemaFile);  // the schema-file box disables the buttons
  std::filesystem::remove(file);
  EXPECT_FALSE(Source().IsSideReady());
  // A missing schema file is not made good by a database still selected in the tree.
  Source().Select(Source().Tree().NodeAt(3));
  // The listing placed [one], the odd name and [two] at 3 to 5 under the default server at 2, so
  // NodeAt(3) is [one].
  EXPECT_EQ(Source().Selected()->Info().Name, "[one]");
  EXPECT_FALSE(Source().IsSideReady());
  EXPECT_EQ(reports.back(), false);
  // Once the schema-file box is cleared, the selected database counts again.
  Source().UseSchemaFile = false;
  EXPECT_TRUE(Source().IsSideReady());
}

// Listing drops MASTER in any case, tempdb, Distribution, rows without access and each row with a
// state flag of 1 or -1. It keeps [Sales], [model] and [msdb] in the order returned.
// RefreshDatabases is shown only once the server is Listed.
TEST_F(CatalogueTest, ListingReplacesTheDatabasesAndFiltersRows) {
  Source().BuildDefaultCatalogue();
  TCatalogueNode* serverNode = Source().Selected();
  static_cast<TServerInfo&>(serverNode->Info()).IntegratedSecurity = true;
  EXPECT_TRUE(TCatalogueSide::IsCommandShown(TCatalogueCommand::ListDatabases, *serverNode));
  EXPECT_FALSE(TCatalogueSide::IsCommandShown(TCatalogueCommand::RefreshDatabases, *serverNode));
  std::vector<TDatabaseRow> rows = {Row("Sales"), Row("MASTER"), Row("tempdb"), Row("Distribution"),
                                    Row("model"), Row("msdb"),   Row("noaccess", 0)};
  for (std::size_t state = 0; state < kDatabaseStateColumns.size(); ++state) {
    rows.push_back(Row(std::string(kDatabaseStateColumns[state])));
    rows.back().States[state] = 1;
    rows.push_back(Row(std::string(kDatabaseStateColumns[state]) + "Unknown"));
    rows.back().States[state] = -1;
  }
  Source().ListDatabases([&](const TServerInfo&) { return rows; });
  Lines names;
  for (const auto& child : serverNode->Children()) names.push_back(child->Info().Name);
  EXPECT_EQ(names, (Lines{"[Sales]", "[model]", "[msdb]"}));
  EXPECT_TRUE(static_cast<TServerInfo&>(serverNode->Info()).Listed);
  EXPECT_TRUE(TCatalogueSide::IsCommandShown(TCatalogueCommand::RefreshDatabases, *serverNode));
  EXPECT_TRUE(Source().IsExpanded(*serverNode));

  Source().Select(serverNode);
  // A second listing replaces the server's databases instead of adding to them. Database nodes
  // cannot be renamed, and they give image 4 when called with false.
  Source().ListDatabases([](const TServerInfo&) { return std::vector<TDatabaseRow>{Row("Other")}; });
  ASSERT_EQ(serverNode->Children().size(), 1u);
  EXPECT_EQ(serverNode->Children()[0]->Info().Name, "[Other]");
  EXPECT_FALSE(Source().RenameNode(*serverNode->Children()[0], "x"));
  EXPECT_EQ(TCatalogueSide::ImageIndex(*serverNode->Children()[0], false), 4);
}

TEST(DatabaseList, QueryIsTheTranscribedTextByteForByte) {
  EXPECT_EQ(DatabaseListQuery(), testing::TranscribedText("database-list.sql"));
}

// Blank names are dropped, and names that differ only in case appear once, spelled as in the first
// list. The result sorts without regard to case.
TEST(ServerNames, MergedSortedWithoutDuplicatesOfAnyCase) {
  EXPECT_EQ(MergeServerNames({"beta", "ALPHA", "", "gamma"}, {"Alpha", "delta", "Beta"}),
            (Lines{"ALPHA", "beta", "delta", "gamma"}));
  EXPECT_TRUE(MergeServerNames({}, {}).empty());
}

// Writing replaces an existing file, whatever its mode, with one that only the owner can read and
// write. Every line ends in CRLF, the empty one and the last included, and reading strips the
// endings again. Reading a missing file and writing into a missing directory both throw.
TEST(ListFile, WritesOwnerOnlyWithCrLfAndReadsBack) {
  const auto path = std::filesystem::temp_directory_path() / ("dbv-list-" + std::to_string(::getpid()) + ".txt");
  std::ofstream(path) << "old";
  std::filesystem::permissions(path, std::filesystem::perms::all);
  const Lines lines = {"DB Veltrix 2.0 History List", "Name=[a]", "", "End of List"};
  WriteListFile(path.string(), lines);
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  std::ifstream in(path, std::ios::binary);
  const std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(raw, "DB Veltrix 2.0 History List\r\nName=[a]\r\n\r\nEnd of List\r\n");
  EXPECT_EQ(ReadListFile(path.string()), lines);
  std::filesystem::remove(path);
  EXPECT_THROW(ReadListFile(path.string()), std::runtime_error);
  EXPECT_THROW(WriteListFile("/nonexistent-dir/x.txt", lines), std::runtime_error);
}

}  // namespace
}  // namespace dbv
