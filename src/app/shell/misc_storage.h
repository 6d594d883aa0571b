#pragma once
// What the main window keeps between runs besides its placement: the three
// default option sets and the history list, and the settings file they live
// in (INI format, readable and writable by its user only, since the history
// holds encoded passwords).

#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/options.h"

class QSettings;

namespace dbv::app {

struct TMiscStorage {
  TCompareOptions CompareOptions = DefaultCompareOptions();
  TScriptOptions ScriptOptions = DefaultScriptOptions();
  TEncryptOptions EncryptOptions = DefaultEncryptOptions();
  std::vector<std::string> ConnectionsHystoryList;

  ComparisonOptions Options() const { return {CompareOptions, ScriptOptions, EncryptOptions}; }
  void SetOptions(const ComparisonOptions& options);
};

// The program's settings file.
std::unique_ptr<QSettings> OpenSettings();

// Runs `write` on the settings file and writes it out. The file is made
// before anything is written into it and kept readable by its user only.
// False when the file could not be written.
bool WriteSettings(const std::function<void(QSettings&)>& write);

// The four values under `section`: each option set as its bracketed member
// list (the defaults when a value is missing), the history list as a
// sub-section holding "Count" and "Item0", "Item1", ...
void LoadMiscStorage(QSettings& settings, const QString& section, TMiscStorage& storage);
void SaveMiscStorage(QSettings& settings, const QString& section, const TMiscStorage& storage);

}  // namespace dbv::app
