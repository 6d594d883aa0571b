/*
 * Builds the scripts that add a database file or a filegroup on the target, and the text used to
 * compare them. Create scripts are templates with placeholders for the database name, the logical
 * and physical file names, and the sizes. The sync create scripts first call the base
 * GetSyncCreateScript. They then replace the placeholders in SyncCreateScript with the partner
 * model's database name and this object's values. Compare texts keep the placeholders, except that
 * with coFGPhysicalNames the file names are filled in.
 */
#include "model/database.h"
#include "model/database_objects.h"

namespace dbv {
namespace {

constexpr std::string_view kDatabasePlaceholder = "[<DatabaseName>]";
constexpr std::string_view kLogicalNamePlaceholder = "<logical_file_name>";
constexpr std::string_view kOSFileNamePlaceholder = "<OSFileName>";

// The partner model's database name as that model holds it, or null.
const std::string* PartnerDatabaseName(const TCustomSQLObject& object) {
  // Without a database or a partner nothing is replaced, and the placeholder stays in the script.
  if (!object.Database || !object.Database->Partner) return nullptr;
  return &object.Database->Partner->DatabaseName;
}

void ReplaceDatabaseName(const TCustomSQLObject& object, Lines& lines) {
  if (const std::string* name = PartnerDatabaseName(object)) ReplaceInLines(lines, kDatabasePlaceholder, *name);
}

// Fills the file-name placeholders: quoted or bracketed as their place in
// the text requires, then any bare rest.
void ReplaceFileNames(const TSQLFile& file, Lines& lines) {
  const std::string logical(kLogicalNamePlaceholder);
  const std::string physical(kOSFileNamePlaceholder);
  // The quoted and bracketed forms are replaced before the bare ones; otherwise a bare replacement
  // would put an unescaped name inside the quotes or brackets.
  ReplaceInLines(lines, "'" + logical + "'", "'" + EscapeLiteral(file.Name) + "'");
  ReplaceInLines(lines, "[" + logical + "]", QuoteName(file.Name));
  ReplaceInLines(lines, "'" + physical + "'", "'" + EscapeLiteral(file.PhysicalName) + "'");
  ReplaceInLines(lines, logical, file.Name);
  ReplaceInLines(lines, physical, file.PhysicalName);
}

}  // namespace

// --- files --------------------------------------------------------------------

Lines& TSQLFile::GetCreateScript() {
  // Each call rebuilds the script from scratch, and the size values stay as placeholders until the
  // sync script fills them.
  CreateScript = {
      "if not exists (select 0 from [<DatabaseName>].[dbo].sysfiles where name = '<logical_file_name>')",
      "begin",
      "  ALTER DATABASE [<DatabaseName>]",
      "  ADD FILE",
      "  (",
      "    NAME = [<logical_file_name>],",
      "    FILENAME = '<OSFileName>',",
      "    SIZE = <SIZE>,",
  };
  // A MaxSize of zero or less leaves out the MAXSIZE line, so its placeholder never appears.
  if (MaxSize > 0) CreateScript.emplace_back("    MAXSIZE = <MAXSIZE>,");
  CreateScript.insert(CreateScript.end(), {"    FILEGROWTH = <FILEGROWTH>", "  )",
                                           "  to filegroup " + QuoteName(FileGroup ? FileGroup->Name : ""), "end"});
  return CreateScript;
}

Lines& TSQLFile::GetSyncCreateScript() {
  TCustomSQLObject::GetSyncCreateScript();
  ReplaceDatabaseName(*this, SyncCreateScript);
  ReplaceFileNames(*this, SyncCreateScript);
  ReplaceInLines(SyncCreateScript, "<MAXSIZE>", SizeText(MaxSize, false));
  ReplaceInLines(SyncCreateScript, "<SIZE>", SizeText(Size, false));
  // Growth is written as a percentage when PercentGrowth is set, and as a size otherwise.
  ReplaceInLines(SyncCreateScript, "<FILEGROWTH>", SizeText(Growth, PercentGrowth));
  return SyncCreateScript;
}

Lines& TSQLFile::GetCompareText() {
  CompareText = {
      "/* in script '[<DatabaseName>]', '<logical_file_name>' will be replaced with real db name and so on...",
      "   it is used for comparing purposes only*/"};
  Append(CompareText, GetCreateScript());
  // Without coFGPhysicalNames the names stay as placeholders, so files that differ only in logical
  // or physical name compare the same.
  if (HasCompareOption(TCompareOption::coFGPhysicalNames)) ReplaceFileNames(*this, CompareText);
  return CompareText;
}

std::string TSQLFile::SizeText(std::int64_t value, bool percent) {
  if (percent) return std::to_string(value) + "%";
  // The value is multiplied by 8 and taken as KB, and it is shown in MB or GB only when it divides
  // evenly. Example: 100 gives "800KB", 128 gives 1024 KB shown as "1MB", and 131072 gives "1GB".
  std::int64_t size = value * 8;
  const char* unit = "KB";
  if (size % 1024 == 0) {
    size /= 1024;
    unit = "MB";
    if (size % 1024 == 0) {
      size /= 1024;
      unit = "GB";
    }
  }
  return std::to_string(size) + unit;
}

bool TSQLFile::IsPathValid() const {
  // A path is invalid when it is empty or contains any of < > " [ ] |, so a placeholder such as
  // <OSFileName> that was never filled fails this test.
  return !PhysicalName.empty() && PhysicalName.find_first_of("<>\"[]|") == std::string::npos;
}

bool TSQLFile::NeedsNewPath() const {
  // Equal files, and files of a model with no partner, never need a new path.
  if (Status == osEqual || !Database || !Database->Partner) return false;
  const bool sameMachine = Database->Server.MachineName == Database->Partner->Server.MachineName;
  // On the same machine, a path still equal to InitialPhysicalName needs replacing; an invalid
  // path needs replacing on any machine.
  return (sameMachine && PhysicalName == InitialPhysicalName) || !IsPathValid();
}

// --- filegroups ---------------------------------------------------------------

Lines& TFileGroup::GetCreateScript() {
  // The filegroup name is escaped as a literal for the existence test and bracketed in the
  // statement.
  CreateScript = {"if not exists (select 0 from [<DatabaseName>].[dbo].sysfilegroups where groupname = '" +
                      EscapeLiteral(Name) + "')",
                  "  ALTER DATABASE [<DatabaseName>] ADD FILEGROUP " + QuoteName(Name)};
  return CreateScript;
}

Lines& TFileGroup::GetSyncCreateScript() {
  TCustomSQLObject::GetSyncCreateScript();
  ReplaceDatabaseName(*this, SyncCreateScript);
  return SyncCreateScript;
}

Lines& TFileGroup::GetCompareText() {
  // The compare text is the create script with its database placeholder left in place, so
  // filegroups compare by name alone.
  CompareText = GetCreateScript();
  return CompareText;
}

}  // namespace dbv
