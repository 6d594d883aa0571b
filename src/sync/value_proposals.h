#pragma once
// Values proposed for the columns of a table rebuild that need one, as the
// new-fields dialog offers them.

#include "model/text.h"
#include "sync/script_types.h"

namespace dbv {

// The proposal for the record's column: NewId() for a uniqueidentifier, a
// conversion of the old column, <identity> for a key column, a lookup through
// the first foreign key that has the column, a conversion of 0; or nothing.
Lines ProposeValue(const TTableNameFieldRec& record);

// Removes the column's value when it has one; otherwise sets it to the
// proposal (possibly empty). Returns the column's new value.
const Lines& SetRecomended(TTableNameFieldRec& record);

// SetRecomended on every record whose column still needs a value.
void RecommendAllValues(TTableNameFieldArr& records);

// [owner].[table].[column] of the record's column.
std::string QualifiedColumnName(const TTableNameFieldRec& record);
// "new column, DEFINITION" or "changed column, OLD DEFINITION -> NEW DEFINITION",
// with the primary-key position of a key column.
std::string ColumnChangeText(const TTableNameFieldRec& record);
// What a value given to the column does to the rows the rebuild copies.
std::string ValueEffectText(const TTableNameFieldRec& record);

// What converting a column's existing values to its new type may lose
// ("values longer than 40 characters are cut"); empty when nothing.
std::string ConversionLossText(const TSQLField& newField, const TSQLField& oldField);

// The value as the dialog's editor leaves it: lines empty after trimming dropped.
Lines CleanValueLines(const Lines& lines);

}  // namespace dbv
