#include "model/dependencies.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "model/comparator_base.h"
#include "model/database.h"

namespace dbv {
namespace {

constexpr std::size_t kQualifierReach = 131;

bool IsWordOfIdentOrQuote(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), IsIdentOrQuote);
}

// Every maximal run of identifier-or-quote characters of text.
std::unordered_set<std::string> WordsOf(std::string_view text) {
  std::unordered_set<std::string> words;
  std::size_t i = 0;
  while (i < text.size()) {
    if (!IsIdentOrQuote(text[i])) {
      ++i;
      continue;
    }
    std::size_t start = i;
    while (i < text.size() && IsIdentOrQuote(text[i])) ++i;
    words.emplace(text.substr(start, i - start));
  }
  return words;
}

const std::string& OwnerName(const TCustomSQLObject& object) {
  static const std::string none;
  return object.Owner ? object.Owner->Name : none;
}

bool UsesDependsAlgorithm(const TCustomSQLObject& object) {
  return object.HasCompareOption(TCompareOption::coUseDependsAlgorithm);
}

}  // namespace

// --- name search --------------------------------------------------------------------

std::string QualifierBefore(std::string_view t, std::size_t p) {
  const std::size_t tailStart = p > 3 ? p - 3 : 1;
  const std::string_view tail = tailStart - 1 < t.size() ? t.substr(tailStart - 1, 3) : std::string_view();
  if (!Contains(tail, ".")) return {};
  const bool bracketed = Contains(tail, "]");
  const char open = bracketed ? '[' : ' ';
  const char close = bracketed ? ']' : '.';
  std::string q;
  bool passed = false;
  for (std::size_t i = 1; i <= kQualifierReach && i < p; ++i) {
    const char c = t[p - i - 1];
    if (passed) {
      if (!q.empty() && c == open) break;
      q.insert(q.begin(), c);
    }
    if (c == close) passed = true;
  }
  return TrimRight(q);
}

bool FindLoweredNameOccurrences(std::string_view loweredText, std::string_view loweredName,
                                std::set<std::string>& qualifiers) {
  qualifiers.clear();
  if (loweredName.empty()) return false;
  bool result = false;
  const std::size_t w = loweredName.size() + 2;
  std::string_view t = loweredText;
  std::size_t found = t.find(loweredName);
  while (found != std::string_view::npos) {
    const std::size_t p = found + 1;  // 1-based position of the occurrence in t
    const std::string_view window = t.substr(p == 1 ? 0 : p - 2, w);
    if (!IsIdentOrQuote(window.front()) && !IsIdentOrQuote(window.back())) {
      result = true;
      qualifiers.insert(QualifierBefore(t, p));
    }
    const std::size_t next = p + w - 1;  // 0-based start of the rest of t
    if (next >= t.size()) break;
    t.remove_prefix(next);
    found = t.find(loweredName);
  }
  return result;
}

bool FindNameOccurrences(std::string_view text, std::string_view name, std::set<std::string>& qualifiers) {
  return FindLoweredNameOccurrences(AnsiLower(text) + " ", AnsiLower(name), qualifiers);
}

// --- recording ------------------------------------------------------------------------

void TCustomBoundedObject::RecordServerDependency(TCustomSQLObject* item, bool isSchemaBound) {
  DependsOn.Add(item, true);
  if (!isSchemaBound) return;
  if (auto* bounded = dynamic_cast<TCustomBoundedObject*>(item)) bounded->Dependents.Add(this, true);
}

void TCustomBoundedObject::RecordFoundDependency(TCustomSQLObject* item) {
  DependsOn.Add(item, false);
  if (!Database || Database->CompatibilityLevel() <= 70) return;
  if (auto* bounded = dynamic_cast<TCustomBoundedObject*>(item)) bounded->Dependents.Add(this, true);
}

const TNameSearchText& TCustomBoundedObject::SearchText() {
  const std::string& text = GetNormalizedDefinitionText();
  if (searchText_.Lowered.empty() || searchText_.Source != text) {
    searchText_.Source = text;
    searchText_.Lowered = AnsiLower(text) + " ";
    searchText_.Words = WordsOf(searchText_.Lowered);
  }
  return searchText_;
}

const std::string& TCustomBoundedObject::LoweredName() {
  if (loweredNameSource_ != Name) {
    loweredNameSource_ = Name;
    loweredName_ = AnsiLower(Name);
  }
  return loweredName_;
}

bool TCustomBoundedObject::ReferencesObject(TCustomSQLObject* other) {
  if (!other || other == this) return false;
  return ReferencesObjectIn(SearchText(), other);
}

// An unqualified name refers to an object of the dependent's own owner, or to
// one of dbo unless the dependent bears that name itself; a qualified name
// refers to the object of the owner it names. A column default has no owner
// and counts as dbo's.
bool TCustomBoundedObject::ReferencesObjectIn(const TNameSearchText& search, TCustomSQLObject* other) {
  if (!other || other == this) return false;
  auto* bounded = dynamic_cast<TCustomBoundedObject*>(other);
  std::string unboundedName;
  const std::string& otherName = bounded ? bounded->LoweredName() : (unboundedName = AnsiLower(other->Name));
  // A name made of word characters only can count solely as a whole word of
  // the text; one that is not among the words cannot occur as one.
  if (IsWordOfIdentOrQuote(otherName) && !search.Words.contains(otherName)) return false;
  std::set<std::string> qualifiers;
  if (!FindLoweredNameOccurrences(search.Lowered, otherName, qualifiers)) return false;
  const std::string own = Owner ? AnsiLower(Owner->Name) : std::string("dbo");
  const std::string theirs = AnsiLower(OwnerName(*other));
  const bool ownNameDiffers = LoweredName() != otherName;
  return std::any_of(qualifiers.begin(), qualifiers.end(), [&](const std::string& qualifier) {
    const std::string q = AnsiLower(qualifier);
    return q == theirs || (q.empty() && own == theirs) || (q.empty() && theirs == "dbo" && ownNameDiffers);
  });
}

void TCustomBoundedObject::RecordFoundDependencies(const std::vector<TCustomSQLObject*>& candidates) {
  const TNameSearchText& search = SearchText();
  for (TCustomSQLObject* candidate : candidates)
    if (ReferencesObjectIn(search, candidate) && !FindDependency(candidate)) RecordFoundDependency(candidate);
}

TCustomSQLObject* TCustomBoundedObject::FindDependency(const TCustomSQLObject* other) const {
  if (!other) return nullptr;
  const bool countFound = UsesDependsAlgorithm(*this);
  TCustomSQLObject* result = nullptr;
  for (const auto& holder : DependsOn) {
    const TCustomSQLObject* item = holder->Item;
    if (item && item->Owner == other->Owner && item->Name == other->Name && (holder->FromSysDepends || countFound))
      result = holder->Item;
  }
  return result;
}

// --- pending dependencies -------------------------------------------------------------

// A dependency on a source object that has a counterpart (its status is not
// one-side-only) waits for that counterpart in the partner model. When the
// partner holds no object of that name and owner, nothing guarantees that the
// object exists when the script reaches the dependent, so the dependency
// stays pending: the dependent is then reported as not created instead of
// being created where it cannot work.
bool TCustomBoundedObject::IsPending(TCustomSQLObject& item) const {
  const int side = item.GetSide();
  if (side != 0) return side != 1 || item.IsDropped() || item.DroppedForRecreate;
  if (item.Status == osOneSideOnly) return !item.Created;
  const TCustomSQLDatabase* partner = item.Database->Partner;
  auto* counterpart =
      partner ? partner->FindObject<TCustomBoundedObjectWithFields>(item.Name, OwnerName(item)) : nullptr;
  if (!counterpart) return true;
  return counterpart->IsDropped() || counterpart->DroppedForRecreate;
}

TBoundedObjList& TCustomBoundedObject::CollectPendingDependencies() {
  PendingDependencies.Clear();
  const bool countFound = UsesDependsAlgorithm(*this);
  const bool level70 = Database && Database->CompatibilityLevel() == 70;
  for (const auto& holder : DependsOn) {
    TCustomSQLObject* item = holder->Item;
    if (!item || (!holder->FromSysDepends && !countFound)) continue;
    if (level70 && item->Kind() == TObjectKind::Function) continue;
    if (IsPending(*item)) PendingDependencies.Add(item, false);
  }
  return PendingDependencies;
}

bool TCustomBoundedObject::HasPendingDependencies() { return CollectPendingDependencies().Count() > 0; }

// --- walk over dependents ---------------------------------------------------------------

// Iterative, so that a long chain of dependents cannot exhaust the stack.
void ForEachDependentDepthFirst(TCustomBoundedObject& object, const std::function<void(TCustomSQLObject&)>& visit) {
  std::unordered_set<const TCustomSQLObject*> reached{&object};
  // Each frame: an object whose dependents are being walked, the next entry to
  // look at, and whether it is visited when they are done.
  struct Frame {
    TCustomSQLObject* item;
    const TBoundedObjList* dependents;
    std::size_t next;
  };
  std::vector<Frame> stack{{&object, &object.Dependents, 0}};
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.dependents && top.next < top.dependents->Count()) {
      TCustomSQLObject* item = (*top.dependents)[top.next++]->Item;
      if (!item || !reached.insert(item).second) continue;
      auto* bounded = dynamic_cast<TCustomBoundedObject*>(item);
      stack.push_back({item, bounded ? &bounded->Dependents : nullptr, 0});
      continue;
    }
    TCustomSQLObject* done = top.item;
    stack.pop_back();
    if (done != &object) visit(*done);
  }
}

// --- the text-search step ------------------------------------------------------------------

namespace {

// The candidates of the step in their order, found by name: a candidate whose
// lower-cased name is one word can only be referred to by a text that has that
// word, so each dependent looks at the candidates of its own words and at
// those whose names are no single word; the others would fail the search.
class CandidateIndex {
 public:
  explicit CandidateIndex(const TCustomSQLDatabase& db) {
    AppendAll(db.Tables);
    AppendAll(db.Views);
    AppendAll(db.Functions);
    AppendAll(db.StoredProcedures);
  }

  // The candidates the dependent's text may refer to, in step order.
  std::vector<TCustomSQLObject*> For(TCustomBoundedObject& dependent) const {
    std::vector<std::size_t> positions = otherNames_;
    for (const std::string& word : dependent.SearchText().Words)
      if (auto named = byWord_.find(word); named != byWord_.end())
        positions.insert(positions.end(), named->second.begin(), named->second.end());
    std::sort(positions.begin(), positions.end());
    std::vector<TCustomSQLObject*> result;
    result.reserve(positions.size());
    for (std::size_t position : positions) result.push_back(candidates_[position]);
    return result;
  }

 private:
  template <typename List>
  void AppendAll(const List& list) {
    for (auto* item : list) {
      const std::string name = AnsiLower(item->Name);
      if (IsWordOfIdentOrQuote(name))
        byWord_[name].push_back(candidates_.size());
      else
        otherNames_.push_back(candidates_.size());
      candidates_.push_back(item);
    }
  }

  std::vector<TCustomSQLObject*> candidates_;
  std::unordered_map<std::string, std::vector<std::size_t>> byWord_;
  std::vector<std::size_t> otherNames_;
};

}  // namespace

void DetermineFoundDependencies(TCustomSQLDatabase& db) {
  const CandidateIndex index(db);
  // Each dependent's prepared text serves all its candidates and is freed
  // after its own search.
  const auto search = [&index](TCustomBoundedObject& dependent) {
    dependent.RecordFoundDependencies(index.For(dependent));
    dependent.ReleaseSearchText();
  };
  for (TView* view : db.Views) search(*view);
  for (TFunction* function : db.Functions) search(*function);
  for (TSQLTable* table : db.Tables)
    for (TColumnDefault* columnDefault : table->ColumnDefaults) search(*columnDefault);
}

}  // namespace dbv
