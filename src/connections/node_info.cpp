/*
 * Lets the catalogue and history records copy themselves and turn into and out of record lines,
 * and holds the class-name factory and date-time helpers. Each subclass's SaveToStrings first
 * calls the base, which clears the list and writes ClassName and Name, then appends its own keys;
 * LoadFromStrings reads the base fields first the same way. Clone gets an empty record of the
 * right class from NewSameClass and fills it through the virtual Assign, so subclass fields come
 * along. Date-times are doubles counting days from 30 December 1899, the time of day as fraction.
 */
#include "connections/node_info.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>

#include "connections/password_cipher.h"
#include "model/text.h"

namespace dbv {

void TNodeInfo::Assign(const TNodeInfo& source) {
  Node = source.Node;
  Expanded = source.Expanded;
  Name = source.Name;
  Parent = source.Parent;
  Saved = source.Saved;
  AbsoluteIndex = source.AbsoluteIndex;
}

// ClassName comes first because SplitRecords starts a record at each line beginning with
// ClassName, and CreateNodeInfo turns that name back into a record. Empty values, such as an empty
// Name, write no line.
void TNodeInfo::SaveToStrings(TRecordLines& list) const {
  list.Clear();
  list.Add("ClassName", GetClassName());
  list.Add("Name", Name);
  // On reading, the missing Expanded line makes LoadFromStrings reset Expanded to false and Parent
  // and AbsoluteIndex to -1.
  if (Node == nullptr) return;
  list.AddBool("Expanded", Expanded);
  list.AddInt("Parent", Parent);
  list.AddInt("AbsoluteIndex", AbsoluteIndex);
}

void TNodeInfo::LoadFromStrings(const TRecordLines& list) {
  // With Expanded present, Parent and AbsoluteIndex must be present too, or ReadInt throws.
  if (!list.Has("Expanded")) {
    Expanded = false;
    Parent = -1;
    AbsoluteIndex = -1;
  } else {
    Expanded = list.ReadBool("Expanded");
    Parent = list.ReadInt("Parent");
    AbsoluteIndex = list.ReadInt("AbsoluteIndex");
  }
  Name = list.Value("Name");
}

std::unique_ptr<TNodeInfo> TNodeInfo::Clone() const {
  auto copy = NewSameClass();
  copy->Assign(*this);
  return copy;
}

// Base fields are copied from any record. Listed is copied here but neither written nor read as
// lines.
void TServerInfo::Assign(const TNodeInfo& source) {
  TNodeInfo::Assign(source);
  const auto* server = dynamic_cast<const TServerInfo*>(&source);
  if (server == nullptr) return;
  LastConnectedDB = server->LastConnectedDB;
  Listed = server->Listed;
  IntegratedSecurity = server->IntegratedSecurity;
  UserName = server->UserName;
  Password = server->Password;
  SavePassword = server->SavePassword;
  TdsVersion = server->TdsVersion;
}

void TServerInfo::SaveToStrings(TRecordLines& list) const {
  TNodeInfo::SaveToStrings(list);
  list.Add("LastConnectedDB", LastConnectedDB);
  list.AddBool("IntegratedSecurity", IntegratedSecurity);
  list.Add("UserName", UserName);
  list.AddBool("SavePassword", SavePassword);
  // The server name goes into the encoded text and letter case is picked at random, so saving one
  // password twice gives different text.
  if (SavePassword) list.Add("Password", EncodePassword(Name, Password, PasswordKeyText()));
  list.Add("TdsVersion", TdsVersionText(TdsVersion));
}

void TServerInfo::LoadFromStrings(const TRecordLines& list) {
  // Runs first so Name is set before the password is decoded with it. IntegratedSecurity and
  // SavePassword must be present or reading throws.
  TNodeInfo::LoadFromStrings(list);
  LastConnectedDB = list.Value("LastConnectedDB");
  IntegratedSecurity = list.ReadBool("IntegratedSecurity");
  UserName = list.Value("UserName");
  SavePassword = list.ReadBool("SavePassword");
  Password = SavePassword ? DecodePassword(Name, list.Value("Password"), PasswordKeyText()) : std::string();
  TdsVersion = TdsVersionFromText(list.Value("TdsVersion"));
}

std::string TdsVersionText(TTdsVersion version) {
  switch (version) {
    case TTdsVersion::tv70: return "7.0";
    case TTdsVersion::tv71: return "7.1";
    case TTdsVersion::tvAuto: break;
  }
  return {};
}

TTdsVersion TdsVersionFromText(std::string_view text) {
  if (text == "7.0") return TTdsVersion::tv70;
  if (text == "7.1") return TTdsVersion::tv71;
  return TTdsVersion::tvAuto;
}

void TLastConnectedInfo::Assign(const TNodeInfo& source) {
  TNodeInfo::Assign(source);
  if (const auto* info = dynamic_cast<const TLastConnectedInfo*>(&source)) ConnectedTime = info->ConnectedTime;
}

void TLastConnectedInfo::SaveToStrings(TRecordLines& list) const {
  TNodeInfo::SaveToStrings(list);
  list.Add("ConnectedTime", FormatFloat(ConnectedTime));
}

void TLastConnectedInfo::LoadFromStrings(const TRecordLines& list) {
  TNodeInfo::LoadFromStrings(list);
  ConnectedTime = list.ReadFloat("ConnectedTime");
}

void TSavedCompareOptions::Assign(const TNodeInfo& source) {
  TNodeInfo::Assign(source);
  if (const auto* saved = dynamic_cast<const TSavedCompareOptions*>(&source)) {
    UseDefaults = saved->UseDefaults;
    Options = saved->Options;
  }
}

void TSavedCompareOptions::SaveToStrings(TRecordLines& list) const {
  TNodeInfo::SaveToStrings(list);
  list.Add("CompareOptions", ToDigits(Options.CompareOptions));
  list.Add("ScriptOptions", ToDigits(Options.ScriptOptions));
  list.Add("EncryptOptions", ToDigits(Options.EncryptOptions));
  list.AddBool("UseDefaults", UseDefaults);
}

void TSavedCompareOptions::LoadFromStrings(const TRecordLines& list) {
  TNodeInfo::LoadFromStrings(list);
  Options.CompareOptions = CompareOptionsFromDigits(list.Value("CompareOptions"));
  Options.ScriptOptions = ScriptOptionsFromDigits(list.Value("ScriptOptions"));
  Options.EncryptOptions = EncryptOptionsFromDigits(list.Value("EncryptOptions"));
  UseDefaults = list.ReadBool("UseDefaults");
}

namespace {

template <typename T>
std::unique_ptr<TNodeInfo> Make() {
  return std::make_unique<T>();
}

struct NodeClass {
  std::string_view name;
  std::unique_ptr<TNodeInfo> (*create)();
};

// The names equal the GetClassName texts, so a written ClassName line finds its class again. The
// abstract TNodeInfo has no entry.
constexpr std::array<NodeClass, 6> kNodeClasses = {{
    {"TRootInfo", &Make<TRootInfo>},
    {"TFolderInfo", &Make<TFolderInfo>},
    {"TServerInfo", &Make<TServerInfo>},
    {"TDatabaseInfo", &Make<TDatabaseInfo>},
    {"TLastConnectedInfo", &Make<TLastConnectedInfo>},
    {"TSavedCompareOptions", &Make<TSavedCompareOptions>},
}};

constexpr std::array<const char*, 12> kShortMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr long long kMillisecondsPerDay = 86'400'000;
constexpr long long kUnixEpochDay = 25'569;  // 1 January 1970 counted from 30 December 1899

struct CivilDate {
  long long year;
  unsigned month;
  unsigned day;
};

// Proleptic Gregorian date of a day counted from 1 January 1970.
CivilDate CivilFromDays(long long z) {
  // Counts days in eras of 400 years whose years begin in March, so the leap day ends a year;
  // months 1 and 2 then move into the next civil year. Day 0 gives 1 January 1970.
  z += 719'468;
  const long long era = (z >= 0 ? z : z - 146'096) / 146'097;
  const auto doe = static_cast<unsigned>(z - era * 146'097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<long long>(yoe) + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

}  // namespace

std::unique_ptr<TNodeInfo> CreateNodeInfo(std::string_view className) {
  for (const NodeClass& c : kNodeClasses) {
    if (c.name == className) return c.create();
  }
  return nullptr;
}

std::string AddBrackets(std::string_view name) { return BracketName(name); }

// Adds the local offset from UTC that localtime_r reports to the Unix seconds, then the
// milliseconds of the same instant. Unix time 0 at an offset of one hour gives 25569 + 3600/86400,
// about 25569.0417.
double NowAsDateTime() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  const double localSeconds = static_cast<double>(seconds) + static_cast<double>(local.tm_gmtoff);
  return static_cast<double>(kUnixEpochDay) + (localSeconds + static_cast<double>(millis) / 1000.0) / 86'400.0;
}

// 25569.5 gives "01.Jan.1970 12:00:00". The fraction is taken without sign, so -1.25 is
// "29.Dec.1899 06:00:00". Non-finite values and values beyond ten million days give empty text.
std::string DisplayedConnectedTime(double dateTime) {
  if (!std::isfinite(dateTime) || std::fabs(dateTime) > 1e7) return {};
  long long day = static_cast<long long>(std::trunc(dateTime));
  long long millis = std::llround(std::fabs(dateTime - std::trunc(dateTime)) * kMillisecondsPerDay);
  // A fraction that rounds to a whole day moves on a day: 25569.999999999 rounds to 86 400 000 ms
  // and shows as "02.Jan.1970" with no time.
  if (millis >= kMillisecondsPerDay) {
    millis -= kMillisecondsPerDay;
    day += dateTime < 0 ? -1 : 1;
  }
  const CivilDate date = CivilFromDays(day - kUnixEpochDay);
  char buffer[64];
  int length = std::snprintf(buffer, sizeof buffer, "%02u.%s.%04lld", date.day, kShortMonthNames[date.month - 1],
                             date.year);
  const long long seconds = millis / 1000;
  // Any remaining milliseconds show the time, so a value under a second past midnight prints
  // 00:00:00.
  if (millis != 0) {
    std::snprintf(buffer + length, sizeof buffer - static_cast<std::size_t>(length), " %02lld:%02lld:%02lld",
                  seconds / 3600, seconds / 60 % 60, seconds % 60);
  }
  return buffer;
}

}  // namespace dbv
