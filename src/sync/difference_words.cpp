/*
 * Turns comparison results into words for messages and reports. It covers the status word, the
 * words for the bits set in a table's, view's or filegroup's difference set or in a column's
 * flags, and a kind name that falls back when the kind caption is empty. It also builds an object
 * title naming the object it belongs to. Each word table pairs a bit with its word, and Words
 * keeps the table's order rather than the numeric order of the bits.
 */
#include "sync/difference_words.h"

#include <array>
#include <utility>

namespace dbv {
namespace {

using Word = std::pair<std::uint32_t, const char*>;

// Each bit is tested on its own, so several words can come back, e.g. tdIndexes|tdTriggers gives
// {"indexes", "triggers"}.
constexpr std::array<Word, 7> kTableWords = {{{tdStructure, "structure"},
                                              {tdForeignKeys, "foreign keys"},
                                              {tdIndexes, "indexes"},
                                              {tdTriggers, "triggers"},
                                              {tdColumnDefaults, "column defaults"},
                                              {tdFullTextColumns, "full-text columns"},
                                              {tdConstraintsAndBindings, "check constraints or bindings"}}};
constexpr std::array<Word, 4> kViewWords = {
    {{vdText, "text"}, {vdIndexes, "indexes"}, {vdTriggers, "triggers"}, {vdOneSide, "one side only"}}};
constexpr std::array<Word, 2> kFileGroupWords = {{{gdFiles, "files"}, {gdOneSide, "one side only"}}};
constexpr std::array<Word, 15> kColumnWords = {{{fdDataType, "data type"},
                                                {fdLength, "length"},
                                                {fdPrecision, "precision"},
                                                {fdScale, "scale"},
                                                {fdNullable, "nullability"},
                                                {fdDefaultText, "default"},
                                                {fdIdentity, "identity"},
                                                {fdIdentitySeed, "identity seed"},
                                                {fdIdentityIncrement, "identity increment"},
                                                {fdRowGuidCol, "rowguidcol"},
                                                {fdMissing, "missing"},
                                                {fdOrdinalPosition, "position"},
                                                {fdCollation, "collation"},
                                                {fdUserTypeName, "base type of user type"},
                                                {fdAnsiPadding, "ansi padding"}}};

template <std::size_t N>
std::vector<std::string> Words(std::uint32_t bits, const std::array<Word, N>& table) {
  std::vector<std::string> words;
  for (const auto& [bit, word] : table)
    if ((bits & bit) != 0) words.emplace_back(word);
  return words;
}

}  // namespace

std::string StatusWord(TCompareStatus status) {
  switch (status) {
    case osEqual: return "equal";
    case osDifferent: return "different";
    case osOneSideOnly: return "one side only";
    case osUndecided: break;
  }
  // osUndecided, and any value not listed in the switch, reads "undecided".
  return "undecided";
}

// Kinds other than tables, views and filegroups have no difference words.
std::vector<std::string> DifferenceWords(const TCustomSQLObject& object) {
  if (auto* table = dynamic_cast<const TSQLTable*>(&object)) return Words(table->Differences, kTableWords);
  if (auto* view = dynamic_cast<const TView*>(&object)) return Words(view->Differences, kViewWords);
  if (auto* group = dynamic_cast<const TFileGroup*>(&object)) return Words(group->Differences, kFileGroupWords);
  return {};
}

std::vector<std::string> ColumnFlagWords(std::uint32_t flags) { return Words(flags, kColumnWords); }

std::string KindName(const TCustomSQLObject& object) {
  std::string caption = object.KindCaption();
  // The object's own caption wins; the switch only covers kinds whose caption is empty, and any
  // other such kind reads "Object".
  if (!caption.empty()) return caption;
  switch (object.Kind()) {
    case TObjectKind::FullTextColumn: return "Full-Text Column";
    case TObjectKind::CollateScript: return "Collation";
    case TObjectKind::User: return "User";
    case TObjectKind::Permission: return "Permission";
    case TObjectKind::FullTextCatalog: return "Full-Text Catalog";
    default: return "Object";
  }
}

TCustomSQLObject* ParentOf(const TCustomSQLObject& object) {
  // Child objects give their Parent and bound defaults the object they are bound to; every other
  // object has none.
  if (const auto* child = dynamic_cast<const TCustomChieldObject*>(&object)) return child->Parent;
  if (const auto* binding = dynamic_cast<const TBindDefault*>(&object)) return binding->BoundTo;
  return nullptr;
}

std::string ObjectTitle(const TCustomSQLObject& object) {
  std::string title = KindName(object) + " " + object.GetQualifiedName();
  // With a parent the title is the kind name, the qualified name, " on " and the parent's
  // qualified name.
  if (const TCustomSQLObject* parent = ParentOf(object)) title += " on " + parent->GetQualifiedName();
  return title;
}

}  // namespace dbv
