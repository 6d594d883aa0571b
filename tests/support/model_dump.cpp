/*
 * Renders a whole database model as plain text so that two models can be compared as strings.
 * DumpModel writes one header line for the database, then walks db.Objects in their stored order.
 * For each object it writes a common line and then one block for every model class the object can
 * be cast to. The file-local helpers format the shared pieces: script lines, fields, dependency
 * holders, and possibly-null object references. The output follows the order of db.Objects and is
 * never sorted, so two models dump equally only when their objects are registered in the same
 * order.
 */
#include "model_dump.h"

#include <sstream>

#include "model/programmable.h"

namespace dbv::testing {

namespace {

// Writes nothing at all for an empty list, not even the caption. A missing script and an empty
// script therefore dump the same way. Each line gets a leading "|" so that leading spaces inside
// it stay visible.
void DumpLines(std::ostringstream& out, const char* caption, const Lines& lines) {
  if (lines.empty()) return;
  out << "  " << caption << ":\n";
  for (const auto& line : lines) out << "    |" << line << "\n";
}

// A null reference prints as "-", so a missing rule, default, owner or parent still leaves a token
// in its place on the line.
std::string NameOf(const TCustomSQLObject* o) { return o ? o->GetQualifiedName() : "-"; }

void DumpField(std::ostringstream& out, const TSQLField& f) {
  out << "  field " << f.Name << " type=" << f.TypeName << "/" << f.SqlTypeName << " len=" << f.Length
      << " prec=" << f.Precision << " scale=" << f.Scale << " ord=" << f.OrdinalPosition << " null=" << f.Nullable
      << " pk=" << f.PrimaryKeyOrdinal << " dt=" << f.DataType << " coll=" << f.Collation << "/" << f.CollationId
      << " def=" << f.DefaultConstraintName << ":" << f.DefaultText << " comp=" << f.IsComputed << ":"
      << f.ComputedText << " udt=" << f.IsUserType << " ident=" << f.IdentitySeed << "," << f.IdentityIncrement
      << " guid=" << f.IsRowGuidCol << " ft=" << f.FullTextIndexed << " pad=" << f.AnsiPadding
      << " rule=" << NameOf(f.Rule)
      << " default=" << NameOf(f.Default) << "\n";
}

// One line per holder in list order, naming the held object and whether the link came from
// sysdepends. Unlike DumpLines, an empty list writes no caption.
void DumpHolders(std::ostringstream& out, const char* caption, const TBoundedObjList& list) {
  for (const auto& h : list) out << "  " << caption << " " << NameOf(h->Item) << " sys=" << h->FromSysDepends << "\n";
}

}  // namespace

std::string DumpModel(const TCustomSQLDatabase& db) {
  std::ostringstream out;
  out << "db " << db.DatabaseName << " level=" << db.CompatibilityLevelValue << " coll=" << db.Collation
      << " version=" << db.Server.Version.Text << " machine=" << db.Server.MachineName
      << " options=" << int(db.UserOptions) << " bulk=" << db.SelectIntoBulkCopyOn
      << " current=" << NameOf(db.CurrentUser) << " ft=" << db.IsFullTextEnabled << "\n";
  // Objects are dumped in registration order, so a reader that registers the same objects in a
  // different order produces a different dump.
  for (const TCustomSQLObject* o : db.Objects) {
    out << o->KindCaption() << " " << o->GetQualifiedName() << " owner=" << NameOf(o->Owner)
        << " status=" << o->SysStatus << " enc=" << o->Encrypted << " ver=" << o->SchemaVersion
        << " date=" << o->CreateDate << "\n";
    // These casts are independent ifs, not an else-chain. An object of a class deriving from
    // several of these bases gets each matching block in turn, in the order written here.
    if (auto* child = dynamic_cast<const TCustomChieldObject*>(o)) out << "  parent " << NameOf(child->Parent) << "\n";
    if (auto* withFields = dynamic_cast<const TCustomObjectWithFields*>(o))
      for (const TSQLField* f : withFields->Fields) DumpField(out, *f);
    if (auto* index = dynamic_cast<const TSQLIndex*>(o)) {
      out << "  kind=" << int(index->IndexKind) << " clustered=" << index->Clustered << " fill=" << index->FillFactor
          << " pad=" << index->PadIndex << " fg=" << index->FileGroup << " cat=" << index->FullTextCatalog << "\n";
      for (const TSQLField* f : index->Columns) out << "  column " << f->Name << "\n";
    }
    if (auto* key = dynamic_cast<const TForeignKey*>(o)) {
      // Prints the negation of NotTrusted, so a trusted key shows trusted=1.
      out << "  ref " << NameOf(key->RefTable) << " del=" << key->DeleteCascade << " upd=" << key->UpdateCascade
          << " repl=" << key->NotForReplication << " trusted=" << !key->NotTrusted << "\n";
      // Pairs Columns[i] with RefColumns[i]. RefColumns must hold at least as many entries as
      // Columns.
      for (std::size_t i = 0; i < key->Columns.size(); ++i)
        out << "  pair " << key->Columns[i]->Name << "=" << key->RefColumns[i]->Name << "\n";
    }
    if (auto* type = dynamic_cast<const TUserDefinedType*>(o)) {
      out << "  base=" << type->BaseTypeName << " args=" << type->AddTypeArgs
          << " rule=" << NameOf(type->Rule) << " default=" << NameOf(type->Default) << "\n";
      for (auto* v : type->UsedByTables) out << "  usedby " << NameOf(v) << "\n";
      for (auto* v : type->UsedByViews) out << "  usedby " << NameOf(v) << "\n";
      for (auto* v : type->UsedByFunctions) out << "  usedby " << NameOf(v) << "\n";
    }
    if (auto* user = dynamic_cast<const TUser*>(o))
      out << "  login=" << user->LoginName << " nt=" << user->IsNtName << " db=" << user->DbRoles.Bits()
          << " srv=" << int(user->ServerRoles.Bits()) << " owns=" << user->OwnedObjects.size() << "\n";
    if (auto* file = dynamic_cast<const TSQLFile*>(o))
      out << "  " << file->PhysicalName << " " << file->Size << " " << file->MaxSize << " " << file->Growth << " "
          << file->PercentGrowth << "\n";
    if (auto* table = dynamic_cast<const TSQLTable*>(o))
      out << "  fg=" << table->FileGroup << " tmp=" << table->TempName << " ftactive=" << table->FullTextActive
          << " ftindex=" << table->HasFullTextIndex << "\n";
    if (auto* bounded = dynamic_cast<const TCustomBoundedObject*>(o)) {
      out << "  schemabound=" << bounded->IsSchemaBound << "\n";
      DumpHolders(out, "dependson", bounded->DependsOn);
      DumpHolders(out, "dependent", bounded->Dependents);
    }
    // The three script lists come last for every object, after all the kind-specific blocks.
    DumpLines(out, "create", o->CreateScript);
    DumpLines(out, "drop", o->DropScript);
    DumpLines(out, "definition", o->Definition);
  }
  return out.str();
}

}  // namespace dbv::testing
