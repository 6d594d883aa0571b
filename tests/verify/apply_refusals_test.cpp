// Hand-written scripts, each with the one statement SQL Server would refuse
// and the reason it gives; the refused statement changes nothing.
#include <gtest/gtest.h>

#include <string>

#include "apply_fixture.h"

namespace dbv::testing {
namespace {

// Applies hand-written scripts to the small catalog fixture and checks how the simulation reports
// the one statement the server would refuse. Each RefusalCase pairs a script with a fragment of
// the expected reason. The parameterized test needs exactly one refusal whose Reason contains that
// fragment, and no not-simulated notes. Two plain tests check that a refusal names its batch, line
// and statement and keeps the refused rule in the resulting catalog. They also check that dynamic
// SQL, DBCC and procedure calls are listed as not simulated rather than refused, and change
// nothing.
struct RefusalCase {
  // Becomes the test name once non-alphanumerics turn into underscores, so two names that differ
  // only in punctuation would collide as duplicate test names.
  const char* name;
  // Batches are separated by go lines, and some scripts first set up state in earlier statements
  // so that only the last one is refused.
  const char* script;
  // Matched with find, so only this fragment of the message has to appear.
  const char* reason;  // a part of the refusal's reason
  // Passed straight to SmallCatalog. Only the select into case sets it; the others keep the
  // default false.
  bool sqlServer7 = false;
};

// Each case runs against a freshly built SmallCatalog, so no case depends on another. Several
// scripts first clear the other obstacle: the schema-bound view case drops FK_Child_Parent so the
// refusal comes from vParent and not from the foreign key. The default case unbinds the column
// first, so only the user type binding remains.
const RefusalCase kCases[] = {
    {"drop of a missing table", "drop table dbo.Nothing\ngo\n", "Cannot drop the table 'Nothing'"},
    {"drop of a missing procedure", "drop procedure dbo.pNothing\ngo\n", "Cannot drop the procedure 'pNothing'"},
    {"create of an existing table", "create table dbo.Parent (a int null)\ngo\n",
     "There is already an object named 'Parent'"},
    {"constraint named like an existing object", "create table dbo.T (a int not null constraint pParent primary key)\ngo\n",
     "There is already an object named 'pParent'"},
    {"drop of a rule still bound to a column", "drop rule dbo.r_code\ngo\n",
     "cannot be dropped because it is bound to one or more columns"},
    {"drop of a default still bound to a user type", "exec sp_unbindefault '[Parent].[Kind]'\ngo\ndrop default dbo.d_zero\ngo\n",
     "cannot be dropped because it is bound to one or more user data types"},
    {"column of a missing user type", "create table dbo.T (a money_t null)\ngo\n", "Cannot find data type money_t"},
    {"not null column without default added to a table with rows", "alter table dbo.Parent add Note int not null\ngo\n",
     "ALTER TABLE only allows columns to be added that can contain nulls or have a DEFAULT"},
    {"grant on a missing object", "GRANT SELECT\n on [dbo].[vGone] to [sales]\ngo\n", "Cannot find the object 'vGone'"},
    {"grant to a missing user", "grant select on dbo.Parent to nobody\ngo\n", "User or role 'nobody' does not exist"},
    {"revoke of a grantable permission without cascade",
     "grant select on dbo.Parent to sales with grant option\ngo\nrevoke select on dbo.Parent from sales\ngo\n",
     "specify the CASCADE option"},
    {"revoke of the grant option without cascade",
     "grant select on dbo.Parent to sales with grant option\ngo\n"
     "revoke grant option for select on dbo.Parent from sales\ngo\n",
     "specify the CASCADE option"},
    {"deny of a grantable permission without cascade",
     "grant update (Name) on dbo.Parent to sales with grant option\ngo\ndeny update (Name) on dbo.Parent to sales\ngo\n",
     "specify the CASCADE option"},
    {"alter database inside a transaction",
     "begin transaction\ngo\nalter database [shop] add filegroup [NEWGROUP]\ngo\ncommit\ngo\n",
     "ALTER DATABASE is not allowed within a user transaction"},
    {"login created inside a transaction", "begin tran\nexec sp_addlogin N'ann'\ncommit\ngo\n",
     "The procedure 'sp_addlogin' is not allowed within a user transaction"},
    {"role member added inside a transaction", "begin tran\nexec sp_addrolemember N'db_datareader', N'sales'\ncommit\ngo\n",
     "The procedure 'sp_addrolemember' is not allowed within a user transaction"},
    {"drop of a table a foreign key refers to", "drop table [dbo].[Parent]\ngo\n",
     "is referenced by a FOREIGN KEY constraint"},
    {"drop of a table a schema-bound view names",
     "alter table dbo.Child drop constraint FK_Child_Parent\ngo\ndrop table dbo.Parent\ngo\n",
     "being referenced by object 'vParent'"},
    {"foreign key without a matching key",
     "alter table dbo.Child add constraint FK_Child_Name foreign key (ParentId) references dbo.Parent (Kind)\ngo\n",
     "There are no primary or candidate keys in the referenced table 'Parent'"},
    {"foreign key of another type", "create table dbo.T (p varchar(10) not null references dbo.Parent (Id))\ngo\n",
     "is not the same data type as referencing column"},
    {"insert that leaves a not null column empty",
     "select Id, Code into dbo.Work from dbo.Parent\ngo\nset identity_insert dbo.Parent on\ninsert into dbo.Parent (Id, Code) "
     "select Id, Code from dbo.Work\ngo\n",
     "Cannot insert the value NULL into column 'Name'"},
    {"insert into an identity column", "insert into dbo.Parent (Id, Name) values (1, 'a')\ngo\n",
     "IDENTITY_INSERT is set to OFF"},
    {"drop index of a primary key", "drop index Parent.PK_Parent\ngo\n", "explicit DROP INDEX is not allowed"},
    {"drop of a key a foreign key needs", "alter table dbo.Parent drop constraint PK_Parent\ngo\n",
     "is being referenced by table 'Child', foreign key constraint 'FK_Child_Parent'"},
    {"drop of a user type in use", "exec sp_droptype kind\ngo\n", "The data type is being used"},
    {"index on a missing column", "create index IX_Parent_Missing on dbo.Parent (Missing)\ngo\n",
     "Column name 'Missing' does not exist"},
    {"second clustered index", "create clustered index IX_Parent_Name on dbo.Parent (Name)\ngo\n",
     "Cannot create more than one clustered index"},
    {"default bound to a column with a default constraint",
     "alter table dbo.Child add constraint DF_Child_Id default (0) for Id\ngo\nexec sp_bindefault 'd_zero', '[Child].[Id]'\ngo\n",
     "already has a DEFAULT constraint"},
    {"view naming a missing table", "create view dbo.vGone as select * from dbo.Gone\ngo\n", "Invalid object name 'Gone'"},
    {"create view not first in its batch", "print 'x'\ncreate view dbo.vX as select 1 as a\ngo\n",
     "'CREATE VIEW' must be the first statement in a query batch"},
    {"select into an existing name", "select * into dbo.Child from dbo.Parent\ngo\n",
     "There is already an object named 'Child'"},
    {"commit without a transaction", "commit\ngo\n", "has no corresponding BEGIN TRANSACTION"},
    {"setuser of a missing user", "setuser N'nobody'\ngo\n", "the database user 'nobody' does not exist"},
    {"system table update without allow updates",
     "update syscolumns\nset typestat = 0\nwhere syscolumns.id = object_id('dbo.Parent') and\n  syscolumns.name in ('Code')\ngo\n",
     "Ad hoc updates to system catalogs are not enabled"},
    {"full-text index of a database not enabled for it",
     "sp_fulltext_catalog N'cat', N'create'\ngo\n", "Full-Text Search is not enabled"},
    {"select into on 7.0 without select into/bulkcopy", "select * into dbo.Work from dbo.Parent\ngo\n",
     "Cannot run SELECT INTO in this database", true},
    {"collation change under a check constraint",
     "alter table dbo.Child add constraint CK_Child check (Id > 0)\ngo\nalter database [shop] collate Latin1_General_CI_AS\ngo\n",
     "is dependent on database collation"},
    {"property on a missing object",
     "sp_addextendedproperty N'MS_Description', N'x', N'USER', N'dbo', N'TABLE', N'Gone', NULL, NULL\ngo\n",
     "Extended properties are not permitted on 'dbo.Gone'"},
    {"property added twice",
     "sp_addextendedproperty N'MS_Description', N'x', N'USER', N'dbo', N'TABLE', N'Parent', NULL, NULL\ngo\n",
     "Property 'MS_Description' already exists"},
    {"script ending inside a transaction", "begin transaction\ngo\ncreate table dbo.T (a int null)\ngo\n",
     "ends inside a transaction"},
};

// An empty fixture, needed only so TEST_P can take a RefusalCase parameter.
class ApplyRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ApplyRefusal, IsReportedWithItsReason) {
  const RefusalCase& c = GetParam();
  // ApplyTo returns the refusals and the not-simulated notes as separate lists.
  const TApplyResult result = ApplyTo(SmallCatalog(c.sqlServer7), c.script);
  // The lambda is evaluated only when the count is wrong, and then prints every note the simulator
  // produced. ASSERT stops the test before Refused[0] is indexed on an empty list.
  ASSERT_EQ(result.Refused.size(), 1u) << [&] {
    std::string all;
    for (const TApplyNote& note : result.Refused) all += NoteText(note) + "\n";
    for (const TApplyNote& note : result.NotSimulated) all += "not simulated: " + NoteText(note) + "\n";
    return all;
  }();
  // A substring search; on a mismatch the full reason is printed.
  EXPECT_NE(result.Refused[0].Reason.find(c.reason), std::string::npos) << result.Refused[0].Reason;
  // The message, and so front(), is evaluated only when the expectation fails, which means the
  // list is non-empty.
  EXPECT_TRUE(result.NotSimulated.empty()) << NoteText(result.NotSimulated.front());
}

// Builds each test name from the case name: for example "drop of a missing table" becomes
// drop_of_a_missing_table.
INSTANTIATE_TEST_SUITE_P(OnePerRule, ApplyRefusal, ::testing::ValuesIn(kCases), [](const auto& param) {
  std::string name = param.param.name;
  // The cast to unsigned char keeps isalnum away from negative char values, which are undefined
  // for it.
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
});

TEST(ApplyRefusal, ChangesNothingAndNamesItsBatchAndLine) {
  const TSchemaCatalog catalog = SmallCatalog();
  TSchemaCatalog after;
  const TApplyResult result = ApplyTo(catalog, "print 'one'\ngo\n\ndrop rule dbo.r_code\ngo\n", &after);
  ASSERT_EQ(result.Refused.size(), 1u);
  EXPECT_EQ(result.Refused[0].Batch, 2);
  EXPECT_EQ(result.Refused[0].Line, 4);
  EXPECT_EQ(result.Refused[0].Statement, "drop rule dbo.r_code");
  // The refused drop left rule r_code in the catalog that ApplyTo writes to after.
  EXPECT_NE(after.Rule({"dbo", "r_code"}), nullptr);
}

// Three statements, each outside the simulation, noted in script order: exec of a string, dbcc,
// and exec of a procedure.
TEST(ApplyRefusal, StatementsOutsideTheSimulationAreListedAndChangeNothing) {
  TSchemaCatalog after;
  const TApplyResult result =
      ApplyTo(SmallCatalog(), "exec ('drop table dbo.Child')\ngo\ndbcc checkdb\ngo\nexec dbo.pParent\ngo\n", &after);
  ASSERT_EQ(result.NotSimulated.size(), 3u);
  EXPECT_EQ(result.NotSimulated[0].Reason, "dynamic SQL is not simulated");
  EXPECT_EQ(result.NotSimulated[1].Reason, "DBCC is not simulated");
  EXPECT_EQ(result.NotSimulated[2].Reason, "the effects of procedure pParent are not simulated");
  EXPECT_TRUE(result.Refused.empty());
  // Child survives because the drop inside the exec string is not run.
  EXPECT_NE(after.Table({"dbo", "Child"}), nullptr);
}

}  // namespace
}  // namespace dbv::testing
