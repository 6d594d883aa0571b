/*
 * Scripts indexes and the primary-key and unique constraints that carry one, producing the create,
 * drop and sync create scripts. An index on a view or on a computed column needs a set of session
 * options. The create script switches those options on before the statement. After the base class
 * has filled the sync script, each option that the partner model's UserOptions have off is set
 * back. With coIgnoreFillFactorAndPad, fill factor and pad index are left out of the script.
 */
#include <array>

#include "model/children.h"
#include "model/database.h"

namespace dbv {
namespace {

// "[owner].[table]" of the index's parent.
std::string ParentQualifiedName(const TSQLIndex& index) {
  const TCustomSQLObject* parent = index.Parent;
  // A missing parent is still written as two empty bracketed names.
  if (!parent) return QuoteName("") + "." + QuoteName("");
  return QuoteName(parent->Owner ? parent->Owner->Name : std::string()) + "." + QuoteName(parent->Name);
}

std::string IndexLine(const TSQLIndex& index) {
  std::string line = "create";
  // Only ikUniqueKey writes unique on this plain index line.
  if (index.IndexKind == ikUniqueKey) line += " unique";
  if (index.Clustered) line += " clustered";
  // Example: a unique clustered index ix on dbo.t(a, b) gives "create unique clustered index [ix]
  // on [dbo].[t]([a],[b])".
  line += " index " + QuoteName(index.Name) + " on " + ParentQualifiedName(index) + "(";
  for (std::size_t i = 0; i < index.Columns.size(); ++i) {
    if (i) line += ",";
    line += QuoteName(index.Columns[i]->Name);
  }
  return line + ")";
}

void AddConstraintLines(const TSQLIndex& index, Lines& lines) {
  lines.push_back("alter table " + ParentQualifiedName(index) + " with nocheck add");
  lines.push_back("  constraint " + QuoteName(index.Name) + " " +
                  (index.IndexKind == ikPrimaryKey ? "primary key" : "unique") +
                  (index.Clustered ? " clustered" : " nonclustered"));
  lines.emplace_back("  (");
  for (std::size_t i = 0; i < index.Columns.size(); ++i)
    lines.push_back("    " + QuoteName(index.Columns[i]->Name) + (i + 1 < index.Columns.size() ? "," : ""));
  lines.emplace_back("  )");
}

// "with pad_index, fillfactor = N" of an index; a key constraint added with
// alter table takes only the fill factor, so its line never names pad_index.
std::string OptionsLine(const TSQLIndex& index) {
  std::string options;
  if (index.EffectivePadIndex() && !index.IsConstraint()) options = "pad_index";
  // A fill factor of 0 writes nothing. Example: a plain index with pad index and fill factor 80
  // gives "with pad_index, fillfactor = 80".
  if (std::int32_t fillFactor = index.EffectiveFillFactor(); fillFactor != 0) {
    if (!options.empty()) options += ", ";
    options += "fillfactor = " + std::to_string(fillFactor);
  }
  return options.empty() ? options : "with " + options;
}

struct RestoredOption {
  TUserOption bit;
  const char* line;
};

// The options an index on a computed column or a view needs switched on, in
// the order they are put back when the target connection has them off.
constexpr std::array<RestoredOption, 6> kRestoredOptions = {{
    {uoAnsiPadding, "set ansi_padding OFF"},
    {uoAnsiWarnings, "set ansi_warnings OFF"},
    {uoConcatNullYieldsNull, "set concat_null_yields_null OFF"},
    {uoArithAbort, "set arithabort OFF"},
    {uoQuotedIdentifier, "set quoted_identifier OFF"},
    {uoAnsiNulls, "set ansi_nulls OFF"},
}};

}  // namespace

bool TSQLIndex::NeedsSetOptions() const {
  // An index on a view always needs the options, even when none of its columns is computed.
  if (Parent && Parent->Kind() == TObjectKind::View) return true;
  for (const TSQLField* column : Columns)
    if (column->IsComputed) return true;
  return false;
}

std::int32_t TSQLIndex::EffectiveFillFactor() const {
  // With coIgnoreFillFactorAndPad the fill factor reads as 0, which OptionsLine treats as none.
  return HasCompareOption(TCompareOption::coIgnoreFillFactorAndPad) ? 0 : FillFactor;
}

bool TSQLIndex::EffectivePadIndex() const {
  return !HasCompareOption(TCompareOption::coIgnoreFillFactorAndPad) && PadIndex;
}

Lines& TSQLIndex::GetCreateScript() {
  // The script is rebuilt on each call.
  CreateScript.clear();
  if (NeedsSetOptions()) {
    CreateScript.emplace_back(
        "set ansi_padding, ansi_warnings, concat_null_yields_null, arithabort, quoted_identifier, ansi_nulls ON");
    // numeric_roundabort is switched off while the other six are switched on; the sync script
    // restores them in the opposite direction.
    CreateScript.emplace_back("set numeric_roundabort OFF");
    AddGo(CreateScript);
  }
  if (IsConstraint()) {
    AddConstraintLines(*this, CreateScript);
  } else {
    CreateScript.push_back(IndexLine(*this));
  }
  if (std::string options = OptionsLine(*this); !options.empty()) CreateScript.push_back(options);
  // With coFileGroupAware the index is placed on its filegroup, which is held here as a name.
  if (HasCompareOption(TCompareOption::coFileGroupAware)) CreateScript.push_back("on " + QuoteName(FileGroup));
  return CreateScript;
}

Lines& TSQLIndex::GetSyncCreateScript() {
  TCustomSQLObject::GetSyncCreateScript();
  // Nothing to put back when the index is not scripted at all.
  if (SyncCreateScript.empty() || !NeedsSetOptions()) return SyncCreateScript;
  // Without a partner every option counts as off, so all six are set back to OFF and
  // numeric_roundabort is left off.
  const std::uint8_t targetOptions = Database && Database->Partner ? Database->Partner->UserOptions : 0;
  // numeric_roundabort is turned back on only when the target has it on, because the create script
  // turned it off.
  if ((targetOptions & uoNumericRoundAbort) != 0) SyncCreateScript.emplace_back("set numeric_roundabort ON");
  for (const RestoredOption& option : kRestoredOptions)
    if ((targetOptions & option.bit) == 0) SyncCreateScript.emplace_back(option.line);
  AddGo(SyncCreateScript);
  return SyncCreateScript;
}

void TSQLIndex::BuildDropScript(std::string_view tableName, std::string_view ownerName) {
  // The drop statement uses the table and owner names passed in, not the index's Parent.
  const std::string table = QuoteName(ownerName) + "." + QuoteName(tableName);
  if (IsConstraint()) {
    DropScript = {"alter table " + table, "  drop constraint " + QuoteName(Name)};
  } else {
    // A plain index is dropped as table.index, while a constraint has to be dropped through alter
    // table.
    DropScript = {"drop index " + table + "." + QuoteName(Name)};
  }
}

}  // namespace dbv
