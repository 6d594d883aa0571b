// Declared renames as written on the command line and in profiles, and the
// sp_rename batches they give.
#include <gtest/gtest.h>

#include <stdexcept>

#include "sync/declared_rename.h"

namespace dbv {
namespace {

struct RenameCase {
  const char* kind;
  const char* text;
  const char* statement;  // the first line of the batch
};

TEST(DeclaredRename, FormsAndTheirStatements) {
  const RenameCase cases[] = {
      {"table", "[dbo].[Clients]=[dbo].[Customers]", "exec sp_rename N'[dbo].[Clients]', N'Customers'"},
      {"Table", " Clients = Customers ", "exec sp_rename N'[dbo].[Clients]', N'Customers'"},
      {"table", "sales.Old=[New Name]", "exec sp_rename N'[sales].[Old]', N'New Name'"},
      {"table", "[dbo].[O'Hara]=[dbo].[Odd]]s]", "exec sp_rename N'[dbo].[O''Hara]', N'Odd]s'"},
      {"column", "[dbo].[Customers].[Nm]=[Name]", "exec sp_rename N'[dbo].[Customers].[Nm]', N'Name', N'COLUMN'"},
      {"column", "Customers.Nm=Name", "exec sp_rename N'[dbo].[Customers].[Nm]', N'Name', N'COLUMN'"},
      {"column", "[dbo].[a=b].[x]=[y]", "exec sp_rename N'[dbo].[a=b].[x]', N'y', N'COLUMN'"},
  };
  for (const RenameCase& c : cases) {
    const TDeclaredRename rename = ParseRename(c.kind, c.text);
    EXPECT_EQ(RenameStatement(rename), (Lines{c.statement, "go", ""})) << c.text;
  }
  const TDeclaredRename column = ParseColumnRename("[dbo].[Customers].[Nm]=[Name]");
  EXPECT_TRUE(column.Column);
  EXPECT_EQ(column.Table, "Customers");
  EXPECT_EQ(column.OldName, "Nm");
  EXPECT_EQ(column.NewName, "Name");
}

TEST(DeclaredRename, WrongFormsAreRefused) {
  const RenameCase cases[] = {
      {"table", "[dbo].[Clients]", "expected [owner].[old]=[owner].[new], got \"[dbo].[Clients]\""},
      {"table", "[dbo].[A]=[sales].[A]", "a rename keeps the owner: \"[dbo].[A]=[sales].[A]\" names two"},
      {"table", "a.b.c=d", "expected [owner].[old]=[owner].[new], got \"a.b.c=d\""},
      {"table", "[dbo].[A=", "expected [owner].[old]=[owner].[new], got \"[dbo].[A=\""},
      {"column", "[Nm]=[Name]", "expected [owner].[table].[old]=[new], got \"[Nm]=[Name]\""},
      {"column", "T.a=T.b", "expected [owner].[table].[old]=[new], got \"T.a=T.b\""},
      {"index", "a=b", "a rename is of a table or a column, not \"index\""},
  };
  for (const RenameCase& c : cases) {
    try {
      ParseRename(c.kind, c.text);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const std::invalid_argument& error) {
      EXPECT_EQ(std::string(error.what()), c.statement);
    }
  }
}

}  // namespace
}  // namespace dbv
