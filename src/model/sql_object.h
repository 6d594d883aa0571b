#pragma once
// The base of every schema object of a database model, and the intermediate
// classes several kinds share (bounded objects with dependency lists, child
// objects).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "model/comparable.h"
#include "model/fwd.h"
#include "model/options.h"
#include "model/text.h"

namespace dbv {

// The kind of a schema object; steers captions and the option gates.
enum class TObjectKind : std::uint8_t {
  Table,
  View,
  StoredProcedure,
  Function,
  Trigger,
  Index,
  ForeignKey,
  CheckConstraint,
  ColumnDefault,
  FullTextColumn,
  Rule,
  Default,
  BindRule,
  BindDefault,
  UserDefinedType,
  CollateScript,
  User,
  Permission,
  FileGroup,
  File,
  FullTextCatalog,
  ExtendedProperty,
};

// The script, drop and encrypt options that gate a kind; absent where the
// kind is always scripted, never dropped for lack of a counterpart, or never
// encrypted.
struct KindOptions {
  std::optional<TScriptOption> script;
  std::optional<TScriptOption> drop;
  std::optional<TScriptOption> alternativeDrop;
  std::optional<TEncryptOption> encrypt;
};
const KindOptions& OptionsOfKind(TObjectKind kind);
std::string_view CaptionOfKind(TObjectKind kind);

class TCustomSQLObject : public TComparableObject {
 public:
  TCustomSQLObject();
  ~TCustomSQLObject() override;

  virtual TObjectKind Kind() const = 0;

  // --- virtual operations ---
  bool HasChildDifferences() override;
  virtual bool IsDropped();
  virtual Lines& GetEncryptedCreateScript();
  virtual Lines& GetSyncCreateScript();
  virtual Lines& GetCreateScript();
  virtual Lines& GetCompareText();
  virtual std::string GetQualifiedName() const;
  virtual void SetDropped(bool b);
  virtual bool IsChecked();
  virtual void SetChecked(bool b);
  virtual bool DefinitionNamesOwner();
  // Display name of the kind ("Table", "Primary Key", ...).
  virtual std::string KindCaption() const;
  // The parent-name rule of the model's object lookup: whether the object
  // passes for the given parent name (empty: none was asked for).
  virtual bool MatchesParentName(std::string_view parentName) const;

  // --- script texts ---
  Lines& GetDropScript();
  Lines& GetSyncDropScript();
  Lines& GetNormalizedCreateScript();
  Lines& GetNormalizedDefinition();
  const std::string& GetNormalizedDefinitionText();
  void AddSetOptionLines();
  void AddSchemaVersionUpdate(Lines& list);
  void WrapWithSetUser(Lines& list);

  // --- naming and sides ---
  // 0 when the object belongs to the comparator's source model, 1 target, 2 otherwise.
  int GetSide() const;

  // --- selection and marks ---
  bool MayScript();
  bool NeedsSetUser() const;
  void SetDroppedForRecreate(bool b);
  void SetDroppedAsObsolete(bool b);
  bool IsOneSideOnlyNotDropped();
  bool IsPartnerUnchecked();
  void ResetMarks();

  // --- option gates ---
  bool IsKindScripted() const;
  bool IsKindDroppedWhenMissing() const;
  bool EncryptionRequested() const;
  // The options in force of the comparator this object's model belongs to
  // (empty sets when there is none).
  TCompareOptions CurrentCompareOptions() const;
  bool HasCompareOption(TCompareOption option) const { return CurrentCompareOptions().Contains(option); }

  // --- catalog status flags ---
  bool AnsiNullsOn() const;
  bool QuotedIdentifierOn() const;

  // Attaches the object to a model and registers it there.
  void SetDatabase(TCustomSQLDatabase* db);
  TExtendedProperties& ExtendedProperties() { return *ExtendedProperties_; }
  const TExtendedProperties& ExtendedProperties() const { return *ExtendedProperties_; }

  // Reports an object used without a model (the message a window shows).
  static std::function<void(const std::string&)>& MessageSink();

  Lines CreateScript;
  Lines CompareText;
  Lines DropScript;
  TUser* Owner = nullptr;
  bool Dropped = false;
  bool Checked = true;
  // Left out of the comparison by its filter: never paired, never scripted.
  bool Filtered = false;
  bool EverDropped = false;
  std::int32_t SysStatus = 0;
  TCustomSQLDatabase* Database = nullptr;
  bool DroppedForRecreate = false;
  bool Created = false;
  bool Rebuilt = false;
  Lines SyncCreateScript;
  Lines NormalizedCreateScript;
  Lines EncryptedCreateScript;
  Lines SyncDropScript;
  bool DroppedAsObsolete = false;
  std::string NormalizedDefinitionText;
  Lines NormalizedDefinition;
  Lines Definition;

 protected:
  // The base script of GetEncryptedCreateScript with the given insertion of
  // the encryption clause.
  Lines& BuildEncryptedCreateScript(const std::function<std::string(std::string_view)>& insert);
  const TCustomDatabaseComparator* Comparator() const;

 private:
  std::unique_ptr<TExtendedProperties> ExtendedProperties_;
};

// Sets the Checked field of every object of a list directly.
void SetCheckedOnList(const TComparableObjectList& list, bool b);

// One entry of a dependency list: the object named (not owned).
struct TCustomBoundedObjectHolder {
  bool FromSysDepends = false;
  TCustomSQLObject* Item = nullptr;
};

// An owning list of holders.
class TBoundedObjList {
 public:
  TCustomBoundedObjectHolder* Add(TCustomSQLObject* item, bool fromSysDepends);
  std::size_t Count() const { return items_.size(); }
  TCustomBoundedObjectHolder* operator[](std::size_t i) const { return items_.at(i).get(); }
  void Clear() { items_.clear(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<std::unique_ptr<TCustomBoundedObjectHolder>> items_;
};

// The dependent's side of the definition-text search, kept so that the text
// is lower-cased once however many candidates it is compared with.
struct TNameSearchText {
  std::string Source;   // the normalised definition text it was made from
  std::string Lowered;  // Source lower-cased, with one blank appended
  // Every maximal run of identifier-or-quote characters of Lowered.
  std::unordered_set<std::string> Words;
};

// An object that takes part in dependency tracking.
class TCustomBoundedObject : public TCustomSQLObject {
 public:
  // Records one row of the server's dependency records, this object being the dependent.
  void RecordServerDependency(TCustomSQLObject* item, bool isSchemaBound);
  // Records a dependency the text search found.
  void RecordFoundDependency(TCustomSQLObject* item);
  // Whether this object's definition text refers to other.
  bool ReferencesObject(TCustomSQLObject* other);
  // The object of a counting DependsOn entry for other, or null.
  TCustomSQLObject* FindDependency(const TCustomSQLObject* other) const;
  // Recomputes PendingDependencies from the marks of both models: the counting
  // entries of DependsOn that the script being built has not made available.
  TBoundedObjList& CollectPendingDependencies();
  bool HasPendingDependencies();
  // Records every candidate, in order, that the definition text refers to and
  // that has no counting entry yet (the text is prepared once for all).
  void RecordFoundDependencies(const std::vector<TCustomSQLObject*>& candidates);
  // The definition text prepared for the name search (rebuilt when the
  // normalised definition text has changed).
  const TNameSearchText& SearchText();
  // Frees the prepared text once the search is over (it is rebuilt when asked for again).
  void ReleaseSearchText() { searchText_ = TNameSearchText(); }

  bool IsSchemaBound = false;
  TBoundedObjList Dependents;
  TBoundedObjList DependsOn;
  TBoundedObjList PendingDependencies;

 private:
  const std::string& LoweredName();
  bool ReferencesObjectIn(const TNameSearchText& search, TCustomSQLObject* other);
  bool IsPending(TCustomSQLObject& item) const;

  TNameSearchText searchText_;
  std::string loweredName_;
  std::string loweredNameSource_;
};

// An object that has a parent object (not owned; the parent owns the child).
class TCustomChieldObject : public TCustomBoundedObject {
 public:
  TCustomSQLObject* GetParent() const { return Parent; }
  void SetParent(TCustomSQLObject* parent) { Parent = parent; }
  void SetChecked(bool b) override;

  TCustomSQLObject* Parent = nullptr;
};

// Parent is any SQL object.
class TChieldObject : public TCustomChieldObject {};

// Parent is a table, view or function.
class TCustomChieldOfBoundedObject : public TCustomChieldObject {
 public:
  TCustomBoundedObjectWithFields* BoundedParent() const;
  bool MatchesParentName(std::string_view parentName) const override;
};

}  // namespace dbv
