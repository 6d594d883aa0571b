/*
 * Stores the window's three default option sets and its connection history in the program's INI
 * settings file, and reads them back. OpenSettings names the file. WriteSettings prepares the file
 * with owner-only permissions, runs the caller's writer, syncs, and applies the permissions again.
 * LoadMiscStorage and SaveMiscStorage move a TMiscStorage to and from one section: each option set
 * as one member-list string, and the history as a group holding a count and numbered items. On
 * loading, a missing option set falls back to its default, and a missing count gives an empty
 * history.
 */
#include "shell/misc_storage.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QSettings>

namespace dbv::app {

namespace {

// Read and write for the owner only, with no group or other bits, so setting it also clears any
// bits those classes had.
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadUser | QFileDevice::WriteUser;

// QSettings treats the slash as a group separator, so section "S" and name "CompareOptions" give
// the key "S/CompareOptions" inside group "S".
QString Key(const QString& section, const char* name) { return section + QLatin1Char('/') + QLatin1String(name); }

// A missing key yields `fallback` untouched; a present value goes to `parse` as text, with nullptr
// as the parser's second argument.
template <typename Set>
Set LoadSet(QSettings& settings, const QString& key, Set fallback, Set (*parse)(std::string_view, std::vector<std::string>*)) {
  const QVariant value = settings.value(key);
  if (!value.isValid()) return fallback;
  return parse(value.toString().toStdString(), nullptr);
}

// An existing file keeps its permissions when QSettings replaces it, so the
// file is made owner-only before the first value reaches it.
bool PrepareFile(const QString& path) {
  QFileInfo info(path);
  // mkpath also succeeds when the folder already exists, and fails only when it cannot be made.
  if (!QDir().mkpath(info.absolutePath())) return false;
  if (!info.exists()) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
  }
  return QFile::setPermissions(path, kOwnerOnly);
}

}  // namespace

// Only the three option sets are copied; the history list keeps its entries.
void TMiscStorage::SetOptions(const ComparisonOptions& options) {
  CompareOptions = options.CompareOptions;
  ScriptOptions = options.ScriptOptions;
  EncryptOptions = options.EncryptOptions;
}

std::unique_ptr<QSettings> OpenSettings() {
  return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("DBVeltrix"),
                                     QStringLiteral("dbveltrix"));
}

bool WriteSettings(const std::function<void(QSettings&)>& write) {
  std::unique_ptr<QSettings> settings = OpenSettings();
  // When the folder or file cannot be prepared, `write` never runs and nothing reaches the file.
  if (!PrepareFile(settings->fileName())) return false;
  write(*settings);
  settings->sync();
  // The status is read after sync, so it covers the actual write. The permissions are applied
  // again because QSettings may have replaced the file while syncing.
  return settings->status() == QSettings::NoError && QFile::setPermissions(settings->fileName(), kOwnerOnly);
}

void LoadMiscStorage(QSettings& settings, const QString& section, TMiscStorage& storage) {
  storage.CompareOptions =
      LoadSet(settings, Key(section, "CompareOptions"), DefaultCompareOptions(), &ParseCompareOptions);
  storage.ScriptOptions = LoadSet(settings, Key(section, "ScriptOptions"), DefaultScriptOptions(), &ParseScriptOptions);
  storage.EncryptOptions =
      LoadSet(settings, Key(section, "EncryptOptions"), DefaultEncryptOptions(), &ParseEncryptOptions);
  // Cleared first so that loading replaces the history instead of appending to it.
  storage.ConnectionsHystoryList.clear();
  settings.beginGroup(Key(section, "ConnectionsHystoryList"));
  // With no "Count" the loop runs zero times; an "ItemN" missing below the count loads as an empty
  // string. A count of 2, for example, reads Item0 and Item1.
  const int count = settings.value(QStringLiteral("Count"), 0).toInt();
  for (int i = 0; i < count; ++i)
    storage.ConnectionsHystoryList.push_back(settings.value(QStringLiteral("Item%1").arg(i)).toString().toStdString());
  settings.endGroup();
}

void SaveMiscStorage(QSettings& settings, const QString& section, const TMiscStorage& storage) {
  settings.setValue(Key(section, "CompareOptions"), QString::fromStdString(ToMemberList(storage.CompareOptions)));
  settings.setValue(Key(section, "ScriptOptions"), QString::fromStdString(ToMemberList(storage.ScriptOptions)));
  settings.setValue(Key(section, "EncryptOptions"), QString::fromStdString(ToMemberList(storage.EncryptOptions)));
  // The whole group is removed first; otherwise a list shrinking from five items to two would
  // leave Item2 to Item4 behind.
  settings.remove(Key(section, "ConnectionsHystoryList"));
  settings.beginGroup(Key(section, "ConnectionsHystoryList"));
  const auto& list = storage.ConnectionsHystoryList;
  settings.setValue(QStringLiteral("Count"), static_cast<int>(list.size()));
  for (std::size_t i = 0; i < list.size(); ++i)
    settings.setValue(QStringLiteral("Item%1").arg(i), QString::fromStdString(list[i]));
  settings.endGroup();
}

}  // namespace dbv::app
