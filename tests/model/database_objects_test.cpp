/*
 * Checks the scripts and helpers of database-level objects: users with their logins and roles,
 * permissions, file sizes, data files and filegroups, full-text catalogs and extended properties.
 * Most tests build a ModelPair, add one object to the source model, set its fields and compare the
 * Lines it produces. Names placed in string literals have their quotes doubled, and names placed
 * in brackets have ] doubled. The file scripts keep placeholders when they are made for comparing,
 * and fill in real target values when they are made for syncing.
 */
#include <gtest/gtest.h>

#include "support/table_builder.h"

namespace dbv {
namespace {

using testing::AddColumn;
using testing::AddTable;
using testing::ModelPair;

// The login is added with sp_addlogin, or with sp_grantlogin when IsNtName is set, and access is
// granted under the user name. Then comes one sp_addrolemember line per role, in the roles'
// element order whatever order the set was written in. The dbo user gets no role lines, and an
// empty login name gives an empty script.
TEST(UserCreateScript, LoginAccessAndRoles) {
  struct Case {
    const char* label;
    std::string name;
    std::string login;
    bool ntName;
    TDbRoles roles;
    Lines expected;
  };
  const Case cases[] = {
      {"sql login with two roles",
       "alice",
       "alice",
       false,
       {TDbRole::db_datawriter, TDbRole::db_datareader},
       {"if not exists (select * from master.dbo.syslogins where loginname = N'alice')",
        "  exec sp_addlogin N'alice'", "",
        "if not exists (select * from dbo.sysusers where name = N'alice'  and uid < 16382)",
        "  exec sp_grantdbaccess N'alice', N'alice'", "", "exec sp_addrolemember N'db_datareader', N'alice'",
        "exec sp_addrolemember N'db_datawriter', N'alice'"}},
      {"windows login, roles in element order",
       "bob",
       "DOM\\bob",
       true,
       {TDbRole::db_denydatawriter, TDbRole::db_owner, TDbRole::db_backupoperator},
       {"if not exists (select * from master.dbo.syslogins where loginname = N'DOM\\bob')",
        "  exec sp_grantlogin N'DOM\\bob'", "",
        "if not exists (select * from dbo.sysusers where name = N'bob'  and uid < 16382)",
        "  exec sp_grantdbaccess N'DOM\\bob', N'bob'", "", "exec sp_addrolemember N'db_owner', N'bob'",
        "exec sp_addrolemember N'db_backupoperator', N'bob'", "exec sp_addrolemember N'db_denydatawriter', N'bob'"}},
      {"dbo gets no role lines",
       "dbo",
       "sa",
       false,
       {TDbRole::db_owner},
       {"if not exists (select * from master.dbo.syslogins where loginname = N'sa')", "  exec sp_addlogin N'sa'",
        "", "if not exists (select * from dbo.sysusers where name = N'dbo'  and uid < 16382)",
        "  exec sp_grantdbaccess N'sa', N'dbo'", ""}},
      {"no login name", "guest", "", false, {TDbRole::db_datareader}, {}},
      {"quotes doubled",
       "o'neil",
       "o'neil",
       false,
       {TDbRole::db_ddladmin},
       {"if not exists (select * from master.dbo.syslogins where loginname = N'o''neil')",
        "  exec sp_addlogin N'o''neil'", "",
        "if not exists (select * from dbo.sysusers where name = N'o''neil'  and uid < 16382)",
        "  exec sp_grantdbaccess N'o''neil', N'o''neil'", "", "exec sp_addrolemember N'db_ddladmin', N'o''neil'"}},
  };
  for (const Case& c : cases) {
    ModelPair m;
    TUser* user = c.name == "dbo" ? ModelPair::User(*m.source, "dbo") : ModelPair::AddUser(*m.source, c.name);
    user->LoginName = c.login;
    user->IsNtName = c.ntName;
    user->DbRoles = c.roles;
    EXPECT_EQ(user->GetCreateScript(), c.expected) << c.label;
    // Asking again gives the same lines, so no lines pile up.
    EXPECT_EQ(user->GetCreateScript(), c.expected) << c.label << " (rebuilt)";
  }
}

// A TUser outside any model still gets its login lines and role lines, but no sp_grantdbaccess
// block.
TEST(UserCreateScript, UserOutsideAModelGetsNoAccessLines) {
  TUser user;
  user.Name = "carol";
  user.LoginName = "carol";
  user.DbRoles = {TDbRole::db_datareader};
  EXPECT_EQ(user.GetCreateScript(),
            (Lines{"if not exists (select * from master.dbo.syslogins where loginname = N'carol')",
                   "  exec sp_addlogin N'carol'", "", "exec sp_addrolemember N'db_datareader', N'carol'"}));
}

// The first line is the protect type with its trailing spaces trimmed, then the action with its
// padding kept. GRANT_W_GRANT becomes GRANT with ' with grant option' at the end. A column, when
// given, goes in brackets before ' on'. No drop script is built.
TEST(PermissionScript, ProtectTypeActionColumnAndGrantee) {
  struct Case {
    const char* label;
    std::string protect;
    std::string action;
    std::string column;
    std::string object;
    Lines expected;
  };
  const Case cases[] = {
      {"grant on the object", "GRANT        ", "SELECT          ", "", "Orders",
       {"GRANT SELECT          ", " on [dbo].[Orders] to [public]"}},
      {"deny on a column", "DENY         ", "UPDATE          ", "Price", "Orders",
       {"DENY UPDATE          ", "([Price]) on [dbo].[Orders] to [public]"}},
      {"grant with grant option", "GRANT_W_GRANT", "EXECUTE         ", "", "p",
       {"GRANT EXECUTE         ", " on [dbo].[p] to [public] with grant option"}},
      {"brackets doubled", "GRANT", "SELECT", "c]", "T]",
       {"GRANT SELECT", "([c]]]) on [dbo].[T]]] to [public]"}},
  };
  for (const Case& c : cases) {
    ModelPair m;
    auto* permission = ModelPair::Add<TPermission>(*m.source, m.source->Permissions, c.object);
    permission->ColumnName = c.column;
    permission->BuildCreateScript(c.protect, c.action, "dbo", "public");
    EXPECT_EQ(permission->CreateScript, c.expected) << c.label;
    EXPECT_TRUE(permission->DropScript.empty());
  }
}

// Sizes are counted in 8 KB pages and shown in the largest unit that divides them evenly. For
// example, 1280 pages are 10240 KB, which is 10MB; 100 pages are 800 KB, not a whole MB; and
// 131072 pages are 1GB. Zero shows as 0GB, and a percent value is printed as it is with %.
// 0x7fffffff pages give 17179869176 KB, which goes beyond 32 bits.
TEST(FileSizeText, PagesAsKbMbGbOrPercent) {
  struct Case {
    std::int64_t value;
    bool percent;
    std::string expected;
  } cases[] = {
      {1280, false, "10MB"}, {128, false, "1MB"},   {100, false, "800KB"}, {0, false, "0GB"},
      {131072, false, "1GB"}, {10, true, "10%"},    {1, false, "8KB"},     {393216, false, "3GB"},
      {0x7fffffff, false, "17179869176KB"},
  };
  for (const Case& c : cases) EXPECT_EQ(TSQLFile::SizeText(c.value, c.percent), c.expected) << c.value;
}

// Filegroup SECOND with one file in the source model [src]; the target is [tgt].
struct FileModel : ModelPair {
  // MaxSize -1 leaves out the MAXSIZE line. The source and target machine names differ, which
  // NeedsNewPath depends on.
  FileModel() {
    group = ModelPair::Add<TFileGroup>(*source, source->FileGroups, "SECOND", "");
    file = group->Files.Emplace();
    file->Name = "data2";
    file->SetDatabase(source);
    file->FileGroup = group;
    file->SetPhysicalName("C:\\data\\data2.ndf");
    file->Size = 1280;
    file->MaxSize = -1;
    file->Growth = 10;
    file->PercentGrowth = true;
    source->Server.MachineName = "ALPHA";
    target->Server.MachineName = "BETA";
  }
  TFileGroup* group;
  TSQLFile* file;
};

const Lines kFileCreate{
    "if not exists (select 0 from [<DatabaseName>].[dbo].sysfiles where name = '<logical_file_name>')",
    "begin",
    "  ALTER DATABASE [<DatabaseName>]",
    "  ADD FILE",
    "  (",
    "    NAME = [<logical_file_name>],",
    "    FILENAME = '<OSFileName>',",
    "    SIZE = <SIZE>,",
    "    FILEGROWTH = <FILEGROWTH>",
    "  )",
    "  to filegroup [SECOND]",
    "end",
};

// GetCreateScript keeps the placeholders whatever the file holds, and adds a MAXSIZE line before
// FILEGROWTH once MaxSize is given a size.
TEST(FileScripts, CreateScriptKeepsPlaceholders) {
  FileModel m;
  EXPECT_EQ(m.file->GetCreateScript(), kFileCreate);
  m.file->MaxSize = 2560;
  Lines withMax = kFileCreate;
  withMax.insert(withMax.begin() + 8, "    MAXSIZE = <MAXSIZE>,");
  EXPECT_EQ(m.file->GetCreateScript(), withMax);
}

// The sync script fills in the target database name, the file's own names and SizeText values,
// then adds go and a blank line. MaxSize 256 pages gives 2MB, and Growth 128 pages without percent
// gives 1MB.
TEST(FileScripts, SyncCreateScriptFillsThePlaceholdersForThePartner) {
  FileModel m;
  const Lines expected{
      "if not exists (select 0 from [tgt].[dbo].sysfiles where name = 'data2')",
      "begin",
      "  ALTER DATABASE [tgt]",
      "  ADD FILE",
      "  (",
      "    NAME = [data2],",
      "    FILENAME = 'C:\\data\\data2.ndf',",
      "    SIZE = 10MB,",
      "    FILEGROWTH = 10%",
      "  )",
      "  to filegroup [SECOND]",
      "end",
      "go",
      "",
  };
  EXPECT_EQ(m.file->GetSyncCreateScript(), expected);

  m.file->MaxSize = 256;
  m.file->PercentGrowth = false;
  m.file->Growth = 128;
  const Lines& sync = m.file->GetSyncCreateScript();
  EXPECT_EQ(sync[8], "    MAXSIZE = 2MB,");
  EXPECT_EQ(sync[9], "    FILEGROWTH = 1MB");
}

// The logical name has ' doubled in the literal and ] doubled in brackets, the physical name has '
// doubled, and the filegroup's ] is doubled.
TEST(FileScripts, NamesWithQuotesAndBracketsStayValidInTheSyncScript) {
  FileModel m;
  m.file->Name = "d'a]ta";
  m.file->PhysicalName = "C:\\it's\\d.ndf";
  m.group->Name = "G]";
  const Lines& sync = m.file->GetSyncCreateScript();
  EXPECT_EQ(sync[0], "if not exists (select 0 from [tgt].[dbo].sysfiles where name = 'd''a]ta')");
  EXPECT_EQ(sync[5], "    NAME = [d'a]]ta],");
  EXPECT_EQ(sync[6], "    FILENAME = 'C:\\it''s\\d.ndf',");
  EXPECT_EQ(sync[10], "  to filegroup [G]]]");
}

// The compare text is a two-line note followed by the create script with its placeholders. With
// coFGPhysicalNames the logical and physical names are filled in, in the note as well, while the
// sizes stay as placeholders.
TEST(FileScripts, CompareTextShowsFileNamesOnlyWithThePhysicalNamesOption) {
  FileModel m;
  Lines expected{
      "/* in script '[<DatabaseName>]', '<logical_file_name>' will be replaced with real db name and so on...",
      "   it is used for comparing purposes only*/"};
  Append(expected, kFileCreate);
  EXPECT_EQ(m.file->GetCompareText(), expected);

  m.comparator.Options.CompareOptions.Include(TCompareOption::coFGPhysicalNames);
  const Lines& text = m.file->GetCompareText();
  EXPECT_EQ(text[0], "/* in script '[<DatabaseName>]', 'data2' will be replaced with real db name and so on...");
  EXPECT_EQ(text[2], "if not exists (select 0 from [<DatabaseName>].[dbo].sysfiles where name = 'data2')");
  EXPECT_EQ(text[7], "    NAME = [data2],");
  EXPECT_EQ(text[8], "    FILENAME = 'C:\\data\\data2.ndf',");
  EXPECT_EQ(text[9], "    SIZE = <SIZE>,");
}

// A path is invalid when it is empty or holds [, |, < or a double quote. A file that is not equal
// needs a new path when its path is invalid. It also needs one when the target is on the same
// machine and PhysicalName still equals the value last given to SetPhysicalName. The equal file
// needs none, even with an empty path.
TEST(FilePaths, ValidityAndTheNeedForANewPath) {
  struct Case {
    const char* label;
    std::string path;
    bool sameMachine;
    bool renamed;
    TCompareStatus status;
    bool valid;
    bool needsNewPath;
  };
  const Case cases[] = {
      {"other machine, valid path", "C:\\d.ndf", false, false, osOneSideOnly, true, false},
      {"same machine, name as read", "C:\\d.ndf", true, false, osOneSideOnly, true, true},
      {"same machine, renamed", "C:\\d.ndf", true, true, osOneSideOnly, true, false},
      {"square bracket on another machine", "C:\\[x]\\d.ndf", false, false, osDifferent, false, true},
      {"vertical bar", "C:\\a|b.ndf", false, false, osOneSideOnly, false, true},
      {"less than", "C:\\a<b.ndf", false, false, osOneSideOnly, false, true},
      {"double quote", "C:\\a\"b.ndf", false, false, osOneSideOnly, false, true},
      {"empty", "", false, false, osOneSideOnly, false, true},
      {"equal file", "", true, false, osEqual, false, false},
  };
  for (const Case& c : cases) {
    FileModel m;
    // SetPhysicalName records one name and PhysicalName is then set directly, so the renamed case
    // makes the two differ.
    m.file->SetPhysicalName(c.renamed ? "C:\\old.ndf" : c.path);
    m.file->PhysicalName = c.path;
    m.file->Status = c.status;
    if (c.sameMachine) m.target->Server.MachineName = "ALPHA";
    EXPECT_EQ(m.file->IsPathValid(), c.valid) << c.label;
    EXPECT_EQ(m.file->NeedsNewPath(), c.needsNewPath) << c.label;
  }
  TSQLFile loose;
  loose.Status = osOneSideOnly;
  EXPECT_FALSE(loose.NeedsNewPath());  // no model, no partner
}

// The create text and the compare text match and keep <DatabaseName>; the sync script names the
// target and adds go and a blank line. The name has ' doubled in the groupname check and ] doubled
// in ALTER DATABASE.
TEST(FileGroupScripts, CreateSyncAndCompareTexts) {
  FileModel m;
  const Lines create{
      "if not exists (select 0 from [<DatabaseName>].[dbo].sysfilegroups where groupname = 'SECOND')",
      "  ALTER DATABASE [<DatabaseName>] ADD FILEGROUP [SECOND]"};
  EXPECT_EQ(m.group->GetCreateScript(), create);
  EXPECT_EQ(m.group->GetCompareText(), create);
  EXPECT_EQ(m.group->GetSyncCreateScript(),
            (Lines{"if not exists (select 0 from [tgt].[dbo].sysfilegroups where groupname = 'SECOND')",
                   "  ALTER DATABASE [tgt] ADD FILEGROUP [SECOND]", "go", ""}));
  m.group->Name = "it's]";
  EXPECT_EQ(m.group->GetCreateScript(),
            (Lines{"if not exists (select 0 from [<DatabaseName>].[dbo].sysfilegroups where groupname = 'it''s]')",
                   "  ALTER DATABASE [<DatabaseName>] ADD FILEGROUP [it's]]]"}));
}

// The path argument appears only when Path is set, and the drop script has no path in either case.
TEST(FullTextCatalogScripts, WithAndWithoutPath) {
  ModelPair m;
  auto* catalog = ModelPair::Add<TFullTextCatalog>(*m.source, m.source->FullTextCatalogs, "cat", "");
  catalog->BuildScripts();
  EXPECT_EQ(catalog->CreateScript, Lines{"sp_fulltext_catalog N'cat', N'create'"});
  EXPECT_EQ(catalog->DropScript, Lines{"sp_fulltext_catalog N'cat', N'drop'"});
  catalog->Name = "it's";
  catalog->Path = "D:\\o'ft";
  catalog->BuildScripts();
  EXPECT_EQ(catalog->CreateScript, Lines{"sp_fulltext_catalog N'it''s', N'create', N'D:\\o''ft'"});
  EXPECT_EQ(catalog->DropScript, Lines{"sp_fulltext_catalog N'it''s', N'drop'"});
}

// Fills in the levels USER dbo, then TABLE with level1 when level1 is not empty, then the given
// level 2. BuildKey is called only after every level is set, because the key is made from them,
// and BuildScripts runs once database, parent and owner are in place.
TExtendedProperty* AddProperty(TCustomSQLDatabase& db, TCustomSQLObject& parent, const std::string& name,
                               const std::string& value, const std::string& level1, const std::string& level2Type,
                               const std::string& level2) {
  TExtendedProperty* property = parent.ExtendedProperties().Emplace();
  property->Name = name;
  property->Value = value;
  property->Level0Type = "USER";
  property->Level0Name = "dbo";
  property->Level1Type = level1.empty() ? "" : "TABLE";
  property->Level1Name = level1;
  property->Level2Type = level2Type;
  property->Level2Name = level2;
  property->BuildKey();
  property->SetDatabase(&db);
  property->Parent = &parent;
  property->Owner = db.Users.FindUser("dbo");
  property->BuildScripts();
  return property;
}

// Each level pair is written as N'...' literals, or as NULL, NULL when its type is empty. The
// value is written as given, so an already doubled quote stays doubled, while the level 2 name
// it's gets its quote doubled.
TEST(ExtendedPropertyScripts, LevelsQuotedOrNull) {
  struct Case {
    const char* label;
    std::string level2Type;
    std::string level2;
    std::string value;
    Lines create;
    Lines drop;
  };
  const Case cases[] = {
      {"column",
       "COLUMN",
       "Qty",
       "Quantity",
       {"sp_addextendedproperty ", "  @name = N'MS_Description',", "  @value = N'Quantity',",
        "  @level0type = N'USER', @level0name = N'dbo',", "  @level1type = N'TABLE', @level1name = N'Lines',",
        "  @level2type = N'COLUMN', @level2name = N'Qty'"},
       {"sp_dropextendedproperty ", "  @name = N'MS_Description',", "  @level0type = N'USER', @level0name = N'dbo',",
        "  @level1type = N'TABLE', @level1name = N'Lines',", "  @level2type = N'COLUMN', @level2name = N'Qty'"}},
      {"table itself, value with a quote kept doubled",
       "",
       "",
       "Bob''s table",
       {"sp_addextendedproperty ", "  @name = N'MS_Description',", "  @value = N'Bob''s table',",
        "  @level0type = N'USER', @level0name = N'dbo',", "  @level1type = N'TABLE', @level1name = N'Lines',",
        "  @level2type = NULL, @level2name = NULL"},
       {"sp_dropextendedproperty ", "  @name = N'MS_Description',", "  @level0type = N'USER', @level0name = N'dbo',",
        "  @level1type = N'TABLE', @level1name = N'Lines',", "  @level2type = NULL, @level2name = NULL"}},
      {"column name with a quote",
       "COLUMN",
       "it's",
       "v",
       {"sp_addextendedproperty ", "  @name = N'MS_Description',", "  @value = N'v',",
        "  @level0type = N'USER', @level0name = N'dbo',", "  @level1type = N'TABLE', @level1name = N'Lines',",
        "  @level2type = N'COLUMN', @level2name = N'it''s'"},
       {"sp_dropextendedproperty ", "  @name = N'MS_Description',", "  @level0type = N'USER', @level0name = N'dbo',",
        "  @level1type = N'TABLE', @level1name = N'Lines',", "  @level2type = N'COLUMN', @level2name = N'it''s'"}},
  };
  for (const Case& c : cases) {
    ModelPair m;
    TSQLTable* table = AddTable(*m.source, "Lines");
    TExtendedProperty* property =
        AddProperty(*m.source, *table, "MS_Description", c.value, "Lines", c.level2Type, c.level2);
    EXPECT_EQ(property->CreateScript, c.create) << c.label;
    EXPECT_EQ(property->DropScript, c.drop) << c.label;
  }
}

// The key is the lower-cased property name followed by each level type and name as given.
// FindObject matches on that key, so the name alone does not find the property.
TEST(ExtendedPropertyKey, LowerCasedNameAndTheLevels) {
  ModelPair m;
  TSQLTable* table = AddTable(*m.source, "Lines");
  TExtendedProperty* property = AddProperty(*m.source, *table, "MS_Description", "x", "Lines", "COLUMN", "Qty");
  EXPECT_EQ(property->Key, "ms_descriptionUSERdboTABLELinesCOLUMNQty");
  EXPECT_EQ(m.source->FindObject<TExtendedProperty>("MS_Description", "dbo", property->Key), property);
  EXPECT_EQ(m.source->FindObject<TExtendedProperty>("MS_Description", "dbo", "ms_description"), nullptr);
}

// A one-sided property counts as checked only while the table it describes is checked. Clearing
// the table's Checked field makes IsChecked false, while the property's own Checked stays true.
TEST(ExtendedPropertyIsChecked, FollowsTheDescribedObject) {
  ModelPair m;
  TSQLTable* table = AddTable(*m.source, "Lines");
  table->Status = osOneSideOnly;
  TExtendedProperty* property = AddProperty(*m.source, *table, "p", "x", "Lines", "", "");
  property->Status = osOneSideOnly;
  EXPECT_TRUE(property->IsChecked());
  table->Checked = false;
  EXPECT_FALSE(property->IsChecked());
  EXPECT_TRUE(property->Checked);
}

}  // namespace
}  // namespace dbv
