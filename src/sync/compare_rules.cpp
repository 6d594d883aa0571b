/*
 * Decides, for pairs of schema objects from the two sides of a comparison, whether they are
 * counterparts and whether they differ, and records difference bits on tables, views, filegroups
 * and columns. The pair callbacks answer 0 equal, 1 different, 2 one side absent or 3 no match,
 * and leave absent sides to ComparePresence. The Classify functions find the same-named object in
 * the other model, compare columns or text, pair child lists through PairWithRule and store the
 * bits. CompareByDifferences only reads those stored bits, so classification has to run before it.
 * Every rule reads its options from the context it is handed.
 */
#include "sync/compare_rules.h"

#include <unordered_map>
#include <utility>

namespace dbv {
namespace {

using enum TCompareOption;

// An object without an owner gets an empty owner name, so two ownerless objects match on owner.
std::string OwnerName(const TCustomSQLObject& object) { return object.Owner ? object.Owner->Name : std::string(); }

bool IsSourceSide(const TComparisonContext& context, const TCustomSQLObject* object) {
  // With no Source in the context, no object counts as source side, and SourceFirst keeps the
  // argument order.
  return context.Source && object->Database == context.Source;
}

// The two objects of a pair, the source-side one first.
std::pair<TCustomSQLObject*, TCustomSQLObject*> SourceFirst(const TComparisonContext& context, TComparableObject* x,
                                                            TComparableObject* y) {
  auto* left = static_cast<TCustomSQLObject*>(x);
  auto* right = static_cast<TCustomSQLObject*>(y);
  // Swaps only when the right object alone is source side; when both or neither are, the order is
  // kept. For example (target, source) becomes (source, target).
  if (IsSourceSide(context, right) && !IsSourceSide(context, left)) std::swap(left, right);
  return {left, right};
}

bool EncryptionRequested(const TComparisonContext& context, const TCustomSQLObject& object) {
  // A kind with no encrypt option of its own never requests encryption.
  const auto& encrypt = OptionsOfKind(object.Kind()).encrypt;
  return encrypt && context.Has(*encrypt);
}

// Equal (0) or different (1) for two counterparts.
std::uint8_t CompareCounterparts(const TComparisonContext& context, TCustomSQLObject& left, TCustomSQLObject& right) {
  const bool requested = EncryptionRequested(context, left);
  // Plain source against an encrypted target counts as equal only when encryption is requested,
  // the schema versions match and the source was not created after the target. Example: same
  // SchemaVersion and an earlier left CreateDate give 0.
  if (!left.Encrypted && right.Encrypted) {
    bool different = !requested || left.SchemaVersion != right.SchemaVersion || left.CreateDate > right.CreateDate;
    return different ? 1 : 0;
  }
  // Both sides plain while encryption of this kind is requested is reported as different without
  // looking at the text.
  if (!left.Encrypted && !right.Encrypted && requested) return 1;
  // Every other case, including an encrypted source, compares the text line by line under the
  // case, comment and white-space options.
  bool equal = CompareLineLists(left.GetCompareText(), right.GetCompareText(), context.Has(coIgnoreCase),
                                context.Has(coIgnoreComments), context.Has(coIgnoreWhiteSpaces));
  return equal ? 0 : 1;
}

std::uint32_t DifferenceBits(const TCustomSQLObject& object) {
  // Only these three types carry Differences; any other kind reads 0, which CompareByDifferences
  // reports as equal.
  if (auto* table = dynamic_cast<const TSQLTable*>(&object)) return table->Differences;
  if (auto* view = dynamic_cast<const TView*>(&object)) return view->Differences;
  if (auto* group = dynamic_cast<const TFileGroup*>(&object)) return group->Differences;
  return 0;
}

// The first 255 characters (code points) of a UTF-8 text.
std::string Cut255(const std::string& text) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Continuation bytes (10xxxxxx) are skipped, so each character is counted once, at its lead
    // byte.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    // Cuts just before the 256th lead byte. Example: 300 ASCII characters are cut when i is 255,
    // which leaves 255 bytes; a text of at most 255 characters is returned whole.
    if (characters++ == 255) return text.substr(0, i);
  }
  return text;
}

struct FlagTest {
  std::uint32_t flag;
  bool (*differs)(const TSQLField& a, const TSQLField& b);
};

// ColumnDiffFlags ORs the flag of every entry whose test reports a difference, so the order of the
// entries does not change the result. Collation is tested outside the table because it also
// depends on the server version and an option.
constexpr FlagTest kFlagTests[] = {
    {fdDataType, [](const TSQLField& a, const TSQLField& b) { return a.DataType != b.DataType; }},
    {fdLength, [](const TSQLField& a, const TSQLField& b) { return a.Length != b.Length; }},
    {fdPrecision, [](const TSQLField& a, const TSQLField& b) { return a.Precision != b.Precision; }},
    {fdScale, [](const TSQLField& a, const TSQLField& b) { return a.Scale != b.Scale; }},
    {fdNullable, [](const TSQLField& a, const TSQLField& b) { return a.Nullable != b.Nullable; }},
    {fdDefaultText, [](const TSQLField& a, const TSQLField& b) { return a.DefaultText != b.DefaultText; }},
    {fdIdentity, [](const TSQLField& a, const TSQLField& b) { return a.IsIdentity() != b.IsIdentity(); }},
    {fdIdentitySeed, [](const TSQLField& a, const TSQLField& b) { return a.IdentitySeed != b.IdentitySeed; }},
    {fdIdentityIncrement,
     [](const TSQLField& a, const TSQLField& b) { return a.IdentityIncrement != b.IdentityIncrement; }},
    {fdRowGuidCol, [](const TSQLField& a, const TSQLField& b) { return a.IsRowGuidCol != b.IsRowGuidCol; }},
    {fdOrdinalPosition, [](const TSQLField& a, const TSQLField& b) { return a.OrdinalPosition != b.OrdinalPosition; }},
    {fdAnsiPadding, [](const TSQLField& a, const TSQLField& b) { return a.AnsiPadding != b.AnsiPadding; }},
};

// A child list of a table or view and the difference bit it sets.
template <typename Owner>
struct ChildList {
  // Returns the list by reference, so PairChildren can store the pairs on the very list it paired.
  TComparableObjectList& (*list)(Owner& owner);
  std::uint32_t bit;
};

// Three lists share tdConstraintsAndBindings, so pairs in any one of them set that bit.
const ChildList<TSQLTable> kTableChildren[] = {
    {[](TSQLTable& t) -> TComparableObjectList& { return t.Indexes; }, tdIndexes},
    {[](TSQLTable& t) -> TComparableObjectList& { return t.Triggers; }, tdTriggers},
    {[](TSQLTable& t) -> TComparableObjectList& { return t.ForeignKeys; }, tdForeignKeys},
    {[](TSQLTable& t) -> TComparableObjectList& { return t.ColumnDefaults; }, tdColumnDefaults},
    {[](TSQLTable& t) -> TComparableObjectList& { return t.CheckConstraints; }, tdConstraintsAndBindings},
    {[](TSQLTable& t) -> TComparableObjectList& { return t.BindRules; }, tdConstraintsAndBindings},
    {[](TSQLTable& t) -> TComparableObjectList& { return t.BindDefaults; }, tdConstraintsAndBindings},
    {[](TSQLTable& t) -> TComparableObjectList& { return t.FullTextColumns; }, tdFullTextColumns},
};

const ChildList<TView> kViewChildren[] = {
    {[](TView& v) -> TComparableObjectList& { return v.Indexes; }, vdIndexes},
    {[](TView& v) -> TComparableObjectList& { return v.Triggers; }, vdTriggers},
};

// Pairs every child list of `object` with the counterpart's (or with nothing),
// stores the pairs on the object's lists and returns the bits of the lists
// whose pairs are not empty.
template <typename Owner, std::size_t N>
std::uint32_t PairChildren(const TComparisonContext& context, const ChildList<Owner> (&lists)[N], Owner& object,
                           Owner* counterpart) {
  std::uint32_t bits = 0;
  // Each list is paired with CompareGeneral and the default LowerNameKey; with no counterpart, the
  // own list is paired against nothing.
  for (const ChildList<Owner>& child : lists) {
    TComparableObjectList& own = child.list(object);
    TComparableObjectPairs pairs;
    PairWithRule(context, &own, counterpart ? &child.list(*counterpart) : nullptr, CompareGeneral, pairs);
    if (!pairs.empty()) bits |= child.bit;
    // The new pairs replace whatever the list held before, even when they are empty.
    own.SetPairs(std::move(pairs));
  }
  return bits;
}

}  // namespace

// Lowercasing the name makes pairing ignore case.
std::string LowerNameKey(const TComparableObject* item) { return AnsiLower(item->Name); }

std::string ExtendedPropertyKey(const TComparableObject* item) {
  return static_cast<const TExtendedProperty*>(item)->Key;
}

std::uint8_t CompareGeneral(const TComparisonContext& context, TComparableObject* x, TComparableObject* y) {
  // Any answer other than 3 from ComparePresence is final; 3 lets the name checks run.
  if (std::uint8_t r = ComparePresence(x, y); r != 3) return r;
  auto [left, right] = SourceFirst(context, x, y);
  if (!SameTextAnsi(left->Name, right->Name)) return 3;
  // The owner is checked only when the source-side object has one, so an ownerless left object
  // still matches an owned right one.
  if (left->Owner && !SameTextAnsi(left->Owner->Name, OwnerName(*right))) return 3;
  return CompareCounterparts(context, *left, *right);
}

std::uint8_t CompareExtendedProperties(const TComparisonContext& context, TComparableObject* x,
                                       TComparableObject* y) {
  if (std::uint8_t r = ComparePresence(x, y); r != 3) return r;
  auto* a = static_cast<TExtendedProperty*>(x);
  auto* b = static_cast<TExtendedProperty*>(y);
  // Different keys give 2, not 3.
  if (a->Key != b->Key) return 2;
  bool equal = context.Has(coIgnoreCase) ? AnsiLower(a->Value) == AnsiLower(b->Value) : a->Value == b->Value;
  return equal ? 0 : 1;
}

std::uint8_t CompareByDifferences(const TComparisonContext& context, TComparableObject* x, TComparableObject* y) {
  if (std::uint8_t r = ComparePresence(x, y); r != 3) return r;
  auto [left, right] = SourceFirst(context, x, y);
  if (!SameTextAnsi(left->Name, right->Name)) return 3;
  // Unlike CompareGeneral, owners are compared whenever either side has one; two empty owners
  // match.
  if (!SameTextAnsi(OwnerName(*left), OwnerName(*right))) return 3;
  // Only the source-side object's bits decide the answer.
  return DifferenceBits(*left) != 0 ? 1 : 0;
}

std::uint32_t ColumnDiffFlags(const TComparisonContext& context, const TSQLField& a, const TSQLField& b) {
  std::uint32_t flags = 0;
  for (const FlagTest& test : kFlagTests)
    if (test.differs(a, b)) flags |= test.flag;
  // Collation counts only above server version 70 with coCollate set; the context's default of 70
  // leaves it out.
  if (context.ServerVersion > 70 && context.Has(coCollate) && a.CollationName() != b.CollationName())
    flags |= fdCollation;
  return flags;
}

// The first column of `table` whose name equals `name` as FieldByName
// compares them (trimmed, ASCII case-insensitive). Narrow tables are
// searched in place; wide ones once through a table of their names.
class ColumnFinder {
 public:
  // Keeps a reference to the table's fields, so the table has to outlive the finder and keep its
  // columns unchanged. try_emplace keeps the first of duplicate names, which matches the in-place
  // search returning the first hit.
  explicit ColumnFinder(const TSQLTable& table) : fields_(table.Fields) {
    if (fields_.size() <= kSearchedInPlace) return;
    for (TSQLField* field : fields_) byName_.try_emplace(AsciiLower(TrimmedName(*field)), field);
  }

  TSQLField* Find(std::string_view name) const {
    if (fields_.size() > kSearchedInPlace) {
      // The map lookup does not trim `name`; CompareColumns hands it an already trimmed name.
      auto found = byName_.find(AsciiLower(name));
      return found == byName_.end() ? nullptr : found->second;
    }
    for (TSQLField* field : fields_)
      if (SameAsciiNoCase(TrimmedName(*field), name)) return field;
    return nullptr;
  }

  // Strips bytes up to and including space from both ends, so " Id\t" becomes "Id".
  static std::string_view TrimmedName(const TSQLField& field) {
    std::string_view name = field.Name;
    while (!name.empty() && static_cast<unsigned char>(name.front()) <= ' ') name.remove_prefix(1);
    while (!name.empty() && static_cast<unsigned char>(name.back()) <= ' ') name.remove_suffix(1);
    return name;
  }

 private:
  static bool SameAsciiNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
  }
  // Only A to Z are lowered; every other byte has to match exactly.
  static char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

  // Tables with up to 32 columns are searched linearly; from 33 columns on, the map is built.
  static constexpr std::size_t kSearchedInPlace = 32;
  const TSQLFields& fields_;
  std::unordered_map<std::string, TSQLField*> byName_;
};

bool CompareColumns(const TComparisonContext& context, TSQLTable& t, TSQLTable& u) {
  const ColumnFinder columnsOfU(u);
  bool equal = true;
  for (TSQLField* field : t.Fields) {
    TSQLField* found = columnsOfU.Find(ColumnFinder::TrimmedName(*field));
    // A column of t with no match is marked one-side only and gets fdMissing alone; nothing is set
    // on u.
    if (found == nullptr) {
      field->SetStatus(osOneSideOnly);
      field->DiffFlags = fdMissing;
      equal = false;
      continue;
    }
    TSQLField& other = *found;
    std::uint32_t flags = ColumnDiffFlags(context, *field, other);
    // The second store below updates both columns again when the user-type bit is added.
    field->DiffFlags = other.DiffFlags = flags;  // the type texts read them
    // Different base type names whose rendered type texts match are marked fdUserTypeName.
    if (field->SqlTypeName != other.SqlTypeName && field->ColumnTypeText() == other.ColumnTypeText()) {
      flags |= fdUserTypeName;
      field->DiffFlags = other.DiffFlags = flags;
    }
    if (flags != 0) equal = false;
  }
  return equal;
}

void ClassifyTable(const TComparisonContext& context, TSQLTable& t, const TCustomSQLDatabase& other) {
  t.Differences = 0;
  TSQLTable* u = other.FindObject<TSQLTable>(t.Name, OwnerName(t));
  if (!u) {
    t.SetStatus(osOneSideOnly);
    // With no counterpart, tdConstraintsAndBindings is always set, plus the bits of child lists
    // that produced pairs against nothing.
    t.Differences = static_cast<std::uint16_t>(tdConstraintsAndBindings | PairChildren(context, kTableChildren, t, u));
    return;
  }
  // Both directions run, so u's columns that have no match are marked too, and each pair gets
  // flags from both sides.
  bool forward = CompareColumns(context, t, *u);
  bool backward = CompareColumns(context, *u, t);
  bool structure = !forward || !backward || (context.Has(coFileGroupAware) && t.FileGroup != u->FileGroup);
  // The counterpart gets tdStructure as well.
  if (structure) u->Differences |= tdStructure;
  t.Differences = static_cast<std::uint16_t>((structure ? tdStructure : 0) | PairChildren(context, kTableChildren, t, u));
  // A table whose status is still undecided and whose only bit is tdConstraintsAndBindings is set
  // equal with its bits cleared.
  if (t.Status == osUndecided && t.Differences == tdConstraintsAndBindings) {
    t.SetStatus(osEqual);
    t.Differences = 0;
  }
}

void ClassifyView(const TComparisonContext& context, TView& v, const TCustomSQLDatabase& other) {
  v.Differences = 0;
  TView* w = other.FindObject<TView>(v.Name, OwnerName(v));
  if (!w) {
    v.SetStatus(osOneSideOnly);
    // vdOneSide is always set for a view without a counterpart.
    v.Differences = static_cast<std::uint8_t>(vdOneSide | PairChildren(context, kViewChildren, v, w));
    return;
  }
  // Only answer 1 sets vdText; a name mismatch (3) sets no bit.
  std::uint32_t bits = CompareGeneral(context, &v, w) == 1 ? vdText : 0;
  v.Differences = static_cast<std::uint8_t>(bits | PairChildren(context, kViewChildren, v, w));
}

void ClassifyFileGroup(const TComparisonContext& context, TFileGroup& g, const TCustomSQLDatabase& other) {
  g.Differences = 0;
  // Filegroups are looked up with an empty owner.
  TFileGroup* h = other.FindObject<TFileGroup>(g.Name, "");
  TComparableObjectPairs pairs;
  if (!h) {
    g.SetStatus(osOneSideOnly);
    g.Differences = gdOneSide;
    PairWithRule(context, &g.Files, nullptr, CompareGeneral, pairs);
  } else {
    // Both names are cut to 255 characters before they are compared.
    std::string a = Cut255(g.Name), b = Cut255(h->Name);
    bool namesEqual = context.Has(coIgnoreCase) ? SameTextAnsi(a, b) : a == b;
    // Files are not paired when the names match and coFGNames is set, so gdFiles stays clear in
    // that case.
    if (!(namesEqual && context.Has(coFGNames))) PairWithRule(context, &g.Files, &h->Files, CompareGeneral, pairs);
  }
  if (!pairs.empty()) g.Differences |= gdFiles;
  g.Files.SetPairs(std::move(pairs));
}

void PairWithRule(const TComparisonContext& context, const TComparableObjectList* first,
                  const TComparableObjectList* second,
                  std::uint8_t (*rule)(const TComparisonContext&, TComparableObject*, TComparableObject*),
                  TComparableObjectPairs& pairs, const TPairKeyFunc& key) {
  // The lambda binds the context to the rule, so PairLists gets a callback that takes two objects.
  PairLists(
      first, second, [&context, rule](TComparableObject* x, TComparableObject* y) { return rule(context, x, y); },
      pairs, key);
}

}  // namespace dbv
