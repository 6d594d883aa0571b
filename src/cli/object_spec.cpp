/*
 * Parses the KIND:[owner].[name] object argument and finds that object in a model. ParseObjectSpec
 * splits off the kind word at the first colon and looks it up in the kind table. It then cuts an
 * optional parent at an unbracketed " on " and splits each side into owner and name, honouring
 * brackets. FindSpecObject walks the model's objects and returns the first whose kind, name, owner
 * and parent match, comparing names without regard to case. ObjectKindWords and SpecQualifiedName
 * give the text forms for help and messages.
 */
#include "cli/object_spec.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "model/programmable.h"
#include "model/table.h"
#include "model/text.h"
#include "sync/difference_words.h"

namespace dbv::cli {
namespace {

struct KindWord {
  std::string_view word;
  TObjectKind kind;
};
// Every kind the program prints, by the word it prints (the captions, and
// the names of the kinds without one), then the other words.
constexpr std::array kKindWords = {
    KindWord{"Table", TObjectKind::Table},
    KindWord{"View", TObjectKind::View},
    KindWord{"Stored Procedure", TObjectKind::StoredProcedure},
    KindWord{"Function", TObjectKind::Function},
    KindWord{"Trigger", TObjectKind::Trigger},
    KindWord{"Index", TObjectKind::Index},
    KindWord{"Foreign Key", TObjectKind::ForeignKey},
    KindWord{"Check Constraint", TObjectKind::CheckConstraint},
    KindWord{"Column Default", TObjectKind::ColumnDefault},
    KindWord{"Full-Text Column", TObjectKind::FullTextColumn},
    KindWord{"Rule", TObjectKind::Rule},
    KindWord{"Default", TObjectKind::Default},
    KindWord{"Bind Rule", TObjectKind::BindRule},
    KindWord{"Bind Default", TObjectKind::BindDefault},
    KindWord{"User Defined Type", TObjectKind::UserDefinedType},
    KindWord{"Collation", TObjectKind::CollateScript},
    KindWord{"User", TObjectKind::User},
    KindWord{"Permission", TObjectKind::Permission},
    KindWord{"File Group", TObjectKind::FileGroup},
    KindWord{"File", TObjectKind::File},
    KindWord{"Full-Text Catalog", TObjectKind::FullTextCatalog},
    KindWord{"Extended Property", TObjectKind::ExtendedProperty},
    KindWord{"Primary Key", TObjectKind::Index},
    KindWord{"Unique Key", TObjectKind::Index},
    KindWord{"Unique Constraint", TObjectKind::Index},
    KindWord{"procedure", TObjectKind::StoredProcedure},
    KindWord{"type", TObjectKind::UserDefinedType},
};

// Lower case without blanks and dashes: "Full-Text Column" -> "fulltextcolumn".
std::string KindKey(std::string_view word) {
  // For example, "Stored Procedure" gives "storedprocedure", so "stored-procedure" and
  // "STOREDPROCEDURE" match it too.
  std::string key;
  for (char c : word)
    if (c != ' ' && c != '\t' && c != '-') key += c;
  return AsciiLower(key);
}

// One part of a qualified name starting at `pos`; moves `pos` past it.
std::string ReadNamePart(std::string_view text, std::size_t& pos) {
  // Inside brackets "]]" is one "]", and the part ends at the first single "]", so "[a]]b]" reads
  // as "a]b".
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
    // Reached only when the text ends before the closing bracket.
    throw std::invalid_argument("missing \"]\" in the name \"" + std::string(text) + "\"");
  }
  // An unbracketed part runs to the next dot, so it cannot hold one and may be empty, as the first
  // part of ".x" is.
  std::size_t end = text.find('.', pos);
  if (end == std::string_view::npos) end = text.size();
  std::string part(text.substr(pos, end - pos));
  pos = end;
  return part;
}

// For example, "[dbo].[a.b]" gives {"dbo", "a.b"} and "dbo.T" gives {"dbo", "T"}; "[dbo]x" throws
// because only a dot or the end may follow a bracketed part.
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

// The position of " on " outside brackets, or npos.
std::size_t ParentSeparator(std::string_view text) {
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '[') quoted = true;
    if (text[i] == ']') quoted = false;
    // Matches " on " in any case. In "[IX] ON [dbo].[T]" it returns 4; the first match outside
    // brackets is taken.
    if (!quoted && i + 4 <= text.size() && AsciiLower(std::string(text.substr(i, 4))) == " on ") return i;
  }
  return std::string_view::npos;
}

// [owner].[name] or name: the owner (empty for a one-part name) and the name.
std::pair<std::string, std::string> OwnerAndName(std::string_view text) {
  const std::vector<std::string> parts = SplitQualifiedName(text);
  // Accepts one part, or two parts with a non-empty owner; the name must not be empty, and "a.b.c"
  // is rejected.
  if (parts.size() > 2 || parts.back().empty() || (parts.size() == 2 && parts.front().empty()))
    throw std::invalid_argument("the object name \"" + std::string(text) + "\" is not of the form [owner].[name]");
  return {parts.size() == 2 ? parts.front() : std::string(), parts.back()};
}

bool SameName(const std::string& a, const std::string& b) { return AnsiLower(a) == AnsiLower(b); }

bool OwnerMatches(const TCustomSQLObject& object, const std::string& owner) {
  // An empty owner matches any object, including one with no owner.
  return owner.empty() || (object.Owner && SameName(object.Owner->Name, owner));
}

bool Matches(const TCustomSQLObject& object, const ObjectSpec& wanted) {
  if (object.Kind() != wanted.Kind || !SameName(object.Name, wanted.Name) || !OwnerMatches(object, wanted.Owner))
    return false;
  // The parent is checked only when the spec names one; an object without a parent then fails.
  if (wanted.ParentName.empty()) return true;
  const TCustomSQLObject* parent = ParentOf(object);
  return parent && SameName(parent->Name, wanted.ParentName) && OwnerMatches(*parent, wanted.ParentOwner);
}

}  // namespace

std::optional<TObjectKind> ParseObjectKind(std::string_view word) {
  const std::string key = KindKey(word);
  if (key.empty()) return std::nullopt;
  for (const KindWord& kind : kKindWords)
    if (KindKey(kind.word) == key) return kind.kind;
  return std::nullopt;
}

std::string ObjectKindWords() {
  std::vector<std::string> words;
  for (const KindWord& kind : kKindWords) words.emplace_back(kind.word);
  // Sorted ignoring case, so "procedure" and "type" fall among the capitalised words.
  std::sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) {
    return AsciiLower(a) < AsciiLower(b);
  });
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : ", ") + word;
  return text;
}

ObjectSpec ParseObjectSpec(std::string_view text) {
  // The kind is everything before the first colon.
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos)
    throw std::invalid_argument("the object \"" + std::string(text) + "\" needs the form KIND:[owner].[name]");
  const std::string_view kindWord = text.substr(0, colon);
  const std::optional<TObjectKind> kind = ParseObjectKind(kindWord);
  if (!kind)
    throw std::invalid_argument("unknown kind \"" + std::string(kindWord) + "\"; known kinds: " +
                                ObjectKindWords());
  std::string_view name = text.substr(colon + 1);
  ObjectSpec wanted;
  wanted.Kind = *kind;
  // The parent is split off first, skipping the four characters of " on ", and the name keeps only
  // what came before it.
  if (const std::size_t on = ParentSeparator(name); on != std::string_view::npos) {
    std::tie(wanted.ParentOwner, wanted.ParentName) = OwnerAndName(name.substr(on + 4));
    name = name.substr(0, on);
  }
  std::tie(wanted.Owner, wanted.Name) = OwnerAndName(name);
  return wanted;
}

std::string SpecQualifiedName(const ObjectSpec& wanted) {
  const auto qualified = [](const std::string& owner, const std::string& name) {
    // Owner and dot appear only when an owner was given.
    return (owner.empty() ? std::string() : QuoteName(owner) + ".") + QuoteName(name);
  };
  const std::string name = qualified(wanted.Owner, wanted.Name);
  return wanted.ParentName.empty() ? name : name + " on " + qualified(wanted.ParentOwner, wanted.ParentName);
}

TCustomSQLObject* FindSpecObject(const TCustomSQLDatabase& db, const ObjectSpec& wanted) {
  // A linear scan; among several matches, the order of db.Objects decides which is returned.
  for (TCustomSQLObject* object : db.Objects)
    if (Matches(*object, wanted)) return object;
  return nullptr;
}

}  // namespace dbv::cli
