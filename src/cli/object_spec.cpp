#include "cli/object_spec.h"

#include <array>
#include <stdexcept>
#include <vector>

#include "model/programmable.h"
#include "model/table.h"
#include "model/text.h"

namespace dbv::cli {
namespace {

// The kinds one object pair can be shown for; their captions are the words.
constexpr std::array kShownKinds = {
    TObjectKind::Table,      TObjectKind::View,            TObjectKind::StoredProcedure,
    TObjectKind::Function,   TObjectKind::Trigger,         TObjectKind::Index,
    TObjectKind::ForeignKey, TObjectKind::CheckConstraint, TObjectKind::ColumnDefault,
    TObjectKind::Rule,       TObjectKind::Default,         TObjectKind::UserDefinedType,
};

struct KindAlias {
  std::string_view word;
  TObjectKind kind;
};
constexpr std::array kAliases = {
    KindAlias{"procedure", TObjectKind::StoredProcedure},
    KindAlias{"type", TObjectKind::UserDefinedType},
    KindAlias{"primary key", TObjectKind::Index},
    KindAlias{"unique key", TObjectKind::Index},
    KindAlias{"unique constraint", TObjectKind::Index},
};

// Lower case without blanks: "Stored Procedure" -> "storedprocedure".
std::string KindKey(std::string_view word) {
  std::string key;
  for (char c : word)
    if (c != ' ' && c != '\t') key += c;
  return AsciiLower(key);
}

// One part of a qualified name starting at `pos`; moves `pos` past it.
std::string ReadNamePart(std::string_view text, std::size_t& pos) {
  if (pos < text.size() && text[pos] == '[') {
    std::string part;
    for (++pos; pos < text.size(); ++pos) {
      if (text[pos] != ']') {
        part += text[pos];
      } else if (pos + 1 < text.size() && text[pos + 1] == ']') {
        part += ']';
        ++pos;
      } else {
        ++pos;
        return part;
      }
    }
    throw std::invalid_argument("missing \"]\" in the name \"" + std::string(text) + "\"");
  }
  std::size_t end = text.find('.', pos);
  if (end == std::string_view::npos) end = text.size();
  std::string part(text.substr(pos, end - pos));
  pos = end;
  return part;
}

std::vector<std::string> SplitQualifiedName(std::string_view text) {
  std::vector<std::string> parts;
  std::size_t pos = 0;
  while (true) {
    parts.push_back(ReadNamePart(text, pos));
    if (pos == text.size()) return parts;
    if (text[pos] != '.')
      throw std::invalid_argument("expected \".\" after a bracketed part of the name \"" + std::string(text) + "\"");
    ++pos;
  }
}

}  // namespace

std::optional<TObjectKind> ParseObjectKind(std::string_view word) {
  const std::string key = KindKey(word);
  if (key.empty()) return std::nullopt;
  for (TObjectKind kind : kShownKinds)
    if (KindKey(CaptionOfKind(kind)) == key) return kind;
  for (const KindAlias& alias : kAliases)
    if (KindKey(alias.word) == key) return alias.kind;
  return std::nullopt;
}

std::string ObjectKindWords() {
  std::string words;
  for (TObjectKind kind : kShownKinds) {
    if (!words.empty()) words += ", ";
    words += CaptionOfKind(kind);
  }
  for (const KindAlias& alias : kAliases) words += ", " + std::string(alias.word);
  return words;
}

ObjectSpec ParseObjectSpec(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos)
    throw std::invalid_argument("the object \"" + std::string(text) + "\" needs the form KIND:[owner].[name]");
  const std::string_view kindWord = text.substr(0, colon);
  const std::optional<TObjectKind> kind = ParseObjectKind(kindWord);
  if (!kind)
    throw std::invalid_argument("unknown kind \"" + std::string(kindWord) + "\"; known kinds: " +
                                ObjectKindWords());
  const std::string_view name = text.substr(colon + 1);
  const std::vector<std::string> parts = SplitQualifiedName(name);
  if (parts.size() > 2 || parts.back().empty() || (parts.size() == 2 && parts.front().empty()))
    throw std::invalid_argument("the object name \"" + std::string(name) + "\" is not of the form [owner].[name]");
  ObjectSpec wanted;
  wanted.Kind = *kind;
  wanted.Name = parts.back();
  if (parts.size() == 2) wanted.Owner = parts.front();
  return wanted;
}

std::string SpecQualifiedName(const ObjectSpec& wanted) {
  return (wanted.Owner.empty() ? std::string() : QuoteName(wanted.Owner) + ".") + QuoteName(wanted.Name);
}

TCustomSQLObject* FindSpecObject(const TCustomSQLDatabase& db, const ObjectSpec& wanted) {
  const TObjectKind kind = wanted.Kind;
  auto isOfKind = [kind](const TCustomSQLObject* object) { return object->Kind() == kind; };
  if (TCustomSQLObject* found = db.FindObjectIf(wanted.Name, wanted.Owner, {}, isOfKind)) return found;
  if (kind != TObjectKind::Index) return nullptr;
  // A plain index is only found together with its table or view.
  for (const TSQLTable* table : db.Tables)
    if (TCustomSQLObject* found = db.FindObjectIf(wanted.Name, wanted.Owner, table->Name, isOfKind)) return found;
  for (const TView* view : db.Views)
    if (TCustomSQLObject* found = db.FindObjectIf(wanted.Name, wanted.Owner, view->Name, isOfKind)) return found;
  return nullptr;
}

}  // namespace dbv::cli
