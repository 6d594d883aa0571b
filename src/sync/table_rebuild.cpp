// The rebuild of tables with their data: the copy into a temporary table, the
// copy back column by column, and the columns that need values.

#include <string>

#include "sync/script_builder.h"
#include "sync/value_proposals.h"

namespace dbv {
namespace {

// The name of an int identity column added to a temporary copy. It is never in the copy-back
// column list, because that list comes from the new table's fields.
const char* const kCounterColumn = "TemporaryUniqueFieldName12345";

// Any line counts as a value, even a blank one.
bool HasValue(const TSQLField& field) { return !field.NewValue.empty(); }

// Strict form: the single line "<identity>", case and blanks exact. StartsWithIdentityValue below
// is looser: {" <IDENTITY>", "x"} passes it but not this one.
bool IsExactIdentityValue(const TSQLField& field) {
  return field.NewValue.size() == 1 && field.NewValue.front() == "<identity>";
}

bool StartsWithIdentityValue(const TSQLField& field) {
  return HasValue(field) && AnsiLower(Trim(field.NewValue.front())) == "<identity>";
}

// The column and value lists put a comma after every entry; this strips it from the last line
// only.
void DropLastComma(Lines& lines) {
  if (!lines.empty() && !lines.back().empty() && lines.back().back() == ',') lines.back().pop_back();
}

TSQLTable* TableNamed(const TCustomSQLDatabase& model, const TSQLTable& like) {
  // Looked up by name and owner name; a table without an owner is looked up with an empty owner
  // name.
  return model.FindObject<TSQLTable>(like.Name, like.Owner ? std::string_view(like.Owner->Name) : "");
}

bool IsPending(const TSQLTable& table) { return table.RebuildPending && !table.Rebuilt; }

}  // namespace

// The text both definition comparisons use, e.g. "int not null". A computed column gets no
// nullability suffix.
std::string FullDefinitionText(const TSQLField& field) {
  std::string text = field.ColumnTypeText();
  if (!field.IsComputed) text += field.Nullable ? " null" : " not null";
  return text;
}

// True only for a table column with default text whose table default, matched case-insensitively
// by constraint name, is not in the script. No matching constraint gives false.
bool DefaultLeftOut(const TSQLField& field) {
  const auto* table = dynamic_cast<const TSQLTable*>(field.Container);
  if (!table || field.DefaultText.empty()) return false;
  for (std::size_t i = 0; i < table->ColumnDefaults.Count(); ++i) {
    const auto* constraint = static_cast<const TCustomSQLObject*>(table->ColumnDefaults.At(i));
    if (SameTextAnsi(constraint->Name, field.DefaultConstraintName)) return !InScript(*constraint);
  }
  return false;
}

// A new column needs a value when it is a key column, or is not nullable and has no default that
// reaches the script, unless it already has a value. A changed column with an identical definition
// needs none. A char-to-char change that does not shorten needs none either: varchar(20) ->
// varchar(40) passes, varchar(40) -> varchar(20) does not. Any other change, e.g. int -> bigint or
// "int null" -> "int not null", needs a value unless one is given.
bool ValueRequired(const TSQLField& newField, const TSQLField* oldField) {
  if (!oldField) {
    const bool defaulted = !newField.DefaultText.empty() && !DefaultLeftOut(newField);
    return ((!newField.Nullable && !defaulted) || newField.PrimaryKeyOrdinal > 0) && !HasValue(newField);
  }
  if (FullDefinitionText(newField) == FullDefinitionText(*oldField)) return false;
  if (Contains(AsciiLower(newField.SqlTypeName), "char") && Contains(AsciiLower(oldField->SqlTypeName), "char") &&
      newField.Length >= oldField->Length)
    return false;
  return !HasValue(newField);
}

// Emits "select … into temp from table". Computed columns are left out, and user-type columns are
// converted to their base type.
void TScriptBuilder::CopyToTemporary(TSQLTable& table) {
  script_.emplace_back("select ");
  std::vector<const TSQLField*> columns;
  for (const TSQLField* field : table.Fields)
    if (!field->IsComputed) columns.push_back(field);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const TSQLField& field = *columns[i];
    std::string line = "  " + QuoteName(field.Name);
    if (field.IsUserType) line += " = Convert(" + field.BaseTypeText() + ", " + QuoteName(field.Name) + ")";
    if (i + 1 < columns.size()) line += ",";
    script_.push_back(line);
  }
  script_.push_back("into " + QuoteName(table.TempName));
  script_.push_back("from " + table.GetQualifiedName());
  AddGo(script_);
  // Marking the table copied and clearing tempsDropped_ makes DropTemporaryTables drop this copy
  // again, even if an earlier copy of the table was already dropped.
  copied_.insert(&table);
  tempsDropped_.erase(&table);
}

// Writes the copy back from the temporary table into the rebuilt table. Every column needing or
// having a value is also recorded in c_.NewFieldList for the new-fields dialog.
void TScriptBuilder::RestoreTable(TSQLTable& newTable, TSQLTable& oldTable) {
  if (oldTable.DroppedAsObsolete || !TablesScripted()) return;
  Lines names;
  Lines values;
  Lines losses;
  std::vector<const TSQLField*> counters;
  for (TSQLField* field : newTable.Fields) {
    if (field->IsComputed) continue;
    TSQLField* old = oldTable.FieldByName(field->Name);
    bool copied = false;
    bool recorded = true;
    if (old) {
      const bool required = ValueRequired(*field, old);
      // A matched column is copied unless it still needs a value, either plainly or through its
      // given value. It is recorded when it needs a value or has one.
      copied = !required;
      recorded = required || HasValue(*field);
    } else {
      // A column new to the table is copied only when it has a value. It is always recorded, since
      // recorded stays true.
      copied = HasValue(*field);
      // A new key column whose value starts with <identity> needs a numbering source in the
      // temporary table.
      if (field->PrimaryKeyOrdinal > 0 && StartsWithIdentityValue(*field)) counters.push_back(field);
    }
    if (copied) {
      const std::string name = "  " + QuoteName(field->Name);
      names.push_back(name + ",");
      // identitycol refers to the temporary table's identity column: the copied one or the counter
      // column added below.
      if (IsExactIdentityValue(*field)) {
        values.push_back(name + " = Convert(" + field->BaseTypeText() + ", identitycol),");
      } else if (HasValue(*field)) {
        // A multi-line value is indented line by line; only its last line takes the separating
        // comma.
        for (const std::string& line : field->NewValue) values.push_back("  " + line);
        values.back() += ",";
        // A possible conversion loss is noted only for a column that existed and gets a given
        // value.
        if (old)
          if (std::string loss = ConversionLossText(*field, *old); !loss.empty())
            losses.push_back("--   " + QuoteName(field->Name) + " " + FullDefinitionText(*old) + " -> " +
                             FullDefinitionText(*field) + ": " + loss);
      } else {
        // A column with no value is copied from the same-named column of the temporary table.
        values.push_back(name + ",");
      }
    }
    if (recorded) c_.NewFieldList.push_back({newTable.Name, field, old});
  }
  // The counter column is added only when the temporary table has no identity of its own; it
  // numbers the rows 1, 2, 3, ….
  if (!counters.empty() && !oldTable.HasIdentity()) {
    script_.push_back("alter table " + QuoteName(oldTable.TempName));
    script_.push_back("  add " + QuoteName(kCounterColumn) + " int identity(1, 1)");
    AddGo(script_);
  }
  const std::string qualified = newTable.GetQualifiedName();
  // Set ON so explicit values can go into the identity column. It is emitted even when no insert
  // follows.
  if (newTable.HasIdentity()) {
    script_.push_back("set IDENTITY_INSERT " + qualified + " ON");
    AddGo(script_);
  }
  // The insert is written only when at least one column is copied.
  if (!names.empty()) {
    DropLastComma(names);
    DropLastComma(values);
    if (!losses.empty()) {
      script_.push_back("-- Values this copy may lose:");
      Append(script_, losses);
    }
    script_.push_back("insert into " + qualified + " (");
    Append(script_, names);
    script_.emplace_back(")");
    script_.emplace_back("select");
    Append(script_, values);
    script_.push_back("from " + oldTable.TempName);
    AddGo(script_);
  }
  if (newTable.HasIdentity()) {
    script_.push_back("set IDENTITY_INSERT " + qualified + " OFF");
    AddGo(script_);
  }
}

// Marks the rebuilt target tables of ticked source tables as pending, then restores them in
// rounds. Each round restores tables whose referenced tables are back. When a round restores
// nothing, as with A and B referencing each other, one final pass restores the rest in the
// target's table order, ignoring references.
void TScriptBuilder::RestoreData(TCustomSQLDatabase& source, TCustomSQLDatabase& target) {
  for (TSQLTable* table : source.Tables) {
    if (!table->IsChecked()) continue;
    TSQLTable* old = TableNamed(target, *table);
    if (old && old->EverDropped && !old->Rebuilt) old->RebuildPending = true;
  }
  bool stalled = false;
  while (target.CountTablesRebuildPending() > 0) {
    const int before = target.CountTablesRebuildPending();
    RestorePendingTables(source, target, true);
    if (target.CountTablesRebuildPending() == before) {
      stalled = true;
      break;
    }
  }
  if (stalled) RestorePendingTables(source, target, false);
}

// One round: every pending table whose referenced tables are back (or all
// pending tables, in the target's table order, when references are ignored).
void TScriptBuilder::RestorePendingTables(TCustomSQLDatabase& source, TCustomSQLDatabase& target,
                                          bool checkReferences) {
  // Clearing the pending flag is what lowers the count RestoreData checks between rounds.
  const auto restore = [this](TSQLTable& from, TSQLTable& into) {
    RestoreTable(from, into);
    into.Rebuilt = true;
    into.RebuildPending = false;
  };
  if (checkReferences) {
    for (TSQLTable* table : source.Tables) {
      if (!table->IsChecked()) continue;
      TSQLTable* old = TableNamed(target, *table);
      // Flags change at once, so a table restored earlier in this round already counts as back for
      // tables later in the same round.
      if (old && IsPending(*old) && !old->ReferencedTablePending()) restore(*table, *old);
    }
    return;
  }
  for (TSQLTable* old : target.Tables) {
    if (!IsPending(*old)) continue;
    TSQLTable* table = TableNamed(source, *old);
    // A pending table with no source counterpart stays pending.
    if (table) restore(*table, *old);
  }
}

void TScriptBuilder::DropTemporaryTables(TCustomSQLDatabase& target) {
  for (TSQLTable* table : target.Tables) {
    // A rebuild on request (a changed user type, a collation change) copies a
    // table without a structural difference: its copy goes as well. Each copy
    // is dropped once, also when the collation change rebuilds it first.
    const bool changed = (table->Differences & tdStructure) != 0 && table->IsChecked() && table->EverDropped;
    // A table is dropped when it was changed and ticked or was copied, unless its copy is already
    // dropped. tempsDropped_ keeps the drop from being written twice.
    if ((!changed && !copied_.contains(table)) || tempsDropped_.contains(table)) continue;
    script_.push_back("drop table " + QuoteName(table->TempName));
    AddGo(script_);
    copied_.erase(table);
    tempsDropped_.insert(table);
  }
}

// A rebuilt table's children go with its drop; those that neither come back
// from the source nor from the target (their kind is not scripted, or they are
// unticked) are named in one warning above the drop phase.
void TScriptBuilder::WarnLostChildren() {
  Lines subject;
  const auto lose = [&](TCustomSQLObject& child, const TSQLTable& table) {
    // A child is lost only when neither it nor its source counterpart is in the script.
    const TCustomSQLObject* original = CounterpartIn(child, source_);
    if (InScript(child) || (original && InScript(*original))) return;
    subject.push_back("  " + child.KindCaption() + " " + QuoteName(child.Name) + " of " + table.GetQualifiedName());
    // Recorded as left out even when the warning below is not inserted.
    c_.LeftOut.push_back({&child, const_cast<TSQLTable*>(&table), "its rebuilt table loses it",
                          "lost with " + table.GetQualifiedName()});
  };
  for (TSQLTable* table : target_.Tables) {
    // Tables dropped as obsolete are never rebuilt, so nothing of theirs is reported here.
    if (!table->EverDropped || table->DroppedAsObsolete) continue;
    for (const TComparableObjectList* list : table->ChildLists())
      for (std::size_t i = 0; i < list->Count(); ++i) lose(*static_cast<TCustomSQLObject*>(list->At(i)), *table);
    // Extended properties are keyed by lowercased table name and must also name the table's owner
    // at level 0; an ownerless table gets none.
    const auto properties = tablePropertiesByName_.find(AnsiLower(table->Name));
    if (properties == tablePropertiesByName_.end()) continue;
    for (TExtendedProperty* property : properties->second)
      if (table->Owner && SameTextAnsi(property->Level0Name, table->Owner->Name)) lose(*property, *table);
  }
  // Without the opening-end marker there is nowhere to insert the warning, so it is skipped.
  if (subject.empty() || c_.FindMarker(kMarkerOpeningEnd) < 0) return;
  Lines comment{"/*", "  The rebuilt tables lose these objects (their kinds are not scripted or they are unticked):"};
  Append(comment, subject);
  comment.emplace_back("*/");
  c_.AddWarning(comment, "rebuilt tables lose objects");
  // The blank line is added after AddWarning, so only the inserted script copy carries it.
  comment.emplace_back();
  c_.InsertIntoSyncScript(comment, kMarkerOpeningEnd);
}

}  // namespace dbv
