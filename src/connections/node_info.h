#pragma once
// Node records of the server catalogue and of the history: the records a
// catalogue tree shows (root, folders, servers, databases) and the two records
// a history entry adds (time of the last comparison, options used), each able
// to write itself as a record of "key=value" lines and to read itself back.

#include <memory>
#include <string>
#include <string_view>

#include "connections/record_lines.h"
#include "db/odbc_connection.h"
#include "model/options.h"

namespace dbv {

class TCatalogueNode;

class TNodeInfo {
 public:
  TNodeInfo() = default;
  TNodeInfo(const TNodeInfo&) = delete;
  TNodeInfo& operator=(const TNodeInfo&) = delete;
  virtual ~TNodeInfo() = default;

  // Copies every field of `source`, including the node reference; the fields
  // a subclass adds are copied when `source` is of the same class.
  virtual void Assign(const TNodeInfo& source);
  virtual std::string GetClassName() const { return "TNodeInfo"; }
  // Clears `list` and writes the record's lines.
  virtual void SaveToStrings(TRecordLines& list) const;
  // Sets the fields from the lines of one record. Throws EListError for a
  // value that cannot be converted.
  virtual void LoadFromStrings(const TRecordLines& list);

  // A new record of the same class with the same fields.
  std::unique_ptr<TNodeInfo> Clone() const;

  // The node of the tree being processed that shows this record (not owned).
  // Whoever writes a tree sets it together with Expanded, Parent and
  // AbsoluteIndex; a record without a node writes none of those three.
  const TCatalogueNode* Node = nullptr;
  bool Expanded = false;
  std::string Name;
  int Parent = -1;
  bool Saved = false;
  int AbsoluteIndex = -1;

 protected:
  virtual std::unique_ptr<TNodeInfo> NewSameClass() const = 0;
};

class TRootInfo : public TNodeInfo {
 public:
  std::string GetClassName() const override { return "TRootInfo"; }

 protected:
  std::unique_ptr<TNodeInfo> NewSameClass() const override { return std::make_unique<TRootInfo>(); }
};

class TFolderInfo : public TNodeInfo {
 public:
  std::string GetClassName() const override { return "TFolderInfo"; }

 protected:
  std::unique_ptr<TNodeInfo> NewSameClass() const override { return std::make_unique<TFolderInfo>(); }
};

class TServerInfo : public TNodeInfo {
 public:
  void Assign(const TNodeInfo& source) override;
  std::string GetClassName() const override { return "TServerInfo"; }
  // The password is written only with SavePassword, encoded under the key of
  // PasswordKeyText(); it is read only with SavePassword and is empty when it
  // does not decode.
  void SaveToStrings(TRecordLines& list) const override;
  void LoadFromStrings(const TRecordLines& list) override;

  std::string LastConnectedDB;
  bool Listed = false;
  bool IntegratedSecurity = false;
  std::string UserName;
  std::string Password;
  bool SavePassword = false;
  // The protocol version to log in with; written ("7.0", "7.1") only when
  // fixed, so lists without it read as the automatic choice.
  TTdsVersion TdsVersion = TTdsVersion::tvAuto;

 protected:
  std::unique_ptr<TNodeInfo> NewSameClass() const override { return std::make_unique<TServerInfo>(); }
};

class TDatabaseInfo : public TNodeInfo {
 public:
  std::string GetClassName() const override { return "TDatabaseInfo"; }

 protected:
  std::unique_ptr<TNodeInfo> NewSameClass() const override { return std::make_unique<TDatabaseInfo>(); }
};

class TLastConnectedInfo : public TNodeInfo {
 public:
  void Assign(const TNodeInfo& source) override;
  std::string GetClassName() const override { return "TLastConnectedInfo"; }
  void SaveToStrings(TRecordLines& list) const override;
  void LoadFromStrings(const TRecordLines& list) override;

  // Days since 30 December 1899, the time of day as fraction.
  double ConnectedTime = 0;

 protected:
  std::unique_ptr<TNodeInfo> NewSameClass() const override { return std::make_unique<TLastConnectedInfo>(); }
};

class TSavedCompareOptions : public TNodeInfo {
 public:
  void Assign(const TNodeInfo& source) override;
  std::string GetClassName() const override { return "TSavedCompareOptions"; }
  void SaveToStrings(TRecordLines& list) const override;
  void LoadFromStrings(const TRecordLines& list) override;

  bool UseDefaults = false;
  ComparisonOptions Options;

 protected:
  std::unique_ptr<TNodeInfo> NewSameClass() const override { return std::make_unique<TSavedCompareOptions>(); }
};

// "7.0", "7.1", or empty for the automatic choice, and back (anything else
// reads as automatic).
std::string TdsVersionText(TTdsVersion version);
TTdsVersion TdsVersionFromText(std::string_view text);

// A new record of the class named `className`, or none for an unknown name.
std::unique_ptr<TNodeInfo> CreateNodeInfo(std::string_view className);

// "[" in front unless the name starts with "[", "]" appended unless it ends
// with "]"; an empty name stays empty.
std::string AddBrackets(std::string_view name);

// A date-time value as days since 30 December 1899 for the local time now.
double NowAsDateTime();
// "dd.MMM.yyyy" with English month abbreviations, then a blank and the time
// "hh:mm:ss"; the time is left out when it is exactly midnight.
std::string DisplayedConnectedTime(double dateTime);

}  // namespace dbv
