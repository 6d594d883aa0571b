/*
 * Decides which database objects a comparison keeps. Rule texts such as "table:[dbo].[Cust*]" are
 * parsed into a kind, an owner pattern and a name pattern. Those patterns are matched byte by byte
 * after lowercasing, with * and ? as wildcards. Keeps first maps a child to its topmost parent and
 * a permission to the object it is given on, then applies include rules before exclude rules. Mark
 * writes the result into each object's Filtered flag, so every rule must be added before Mark
 * runs.
 */
#include "sync/object_filter.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "model/database.h"
#include "model/strings.h"

namespace dbv {
namespace {

struct FilterKind {
  std::string_view word;
  TObjectKind kind;
};
// One table serves FilterKindOf, Filterable and KindWords, so a new entry changes parsing, error
// text and which kinds Keeps filters.
constexpr std::array kFilterKinds = {
    FilterKind{"table", TObjectKind::Table},
    FilterKind{"view", TObjectKind::View},
    FilterKind{"procedure", TObjectKind::StoredProcedure},
    FilterKind{"function", TObjectKind::Function},
    FilterKind{"rule", TObjectKind::Rule},
    FilterKind{"default", TObjectKind::Default},
    FilterKind{"type", TObjectKind::UserDefinedType},
};

// The word is trimmed and ASCII-lowercased, so " Table " finds the table kind; an unknown word
// gives nullopt.
std::optional<TObjectKind> FilterKindOf(std::string_view word) {
  const std::string lower = AsciiLower(Trim(word));
  for (const FilterKind& entry : kFilterKinds)
    if (entry.word == lower) return entry.kind;
  return std::nullopt;
}

// Objects whose kind is not in the table are always kept by Keeps.
bool Filterable(TObjectKind kind) {
  return std::any_of(kFilterKinds.begin(), kFilterKinds.end(), [kind](const FilterKind& e) { return e.kind == kind; });
}

}  // namespace

// Parsing starts with one empty part, so text without a dot yields one part and "" yields one
// empty part. Brackets are dropped and a dot inside them stays, so "[a.b].c" gives "a.b" and "c".
std::vector<std::string> QuotedNameParts(std::string_view text) {
  std::vector<std::string> parts(1);
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Inside brackets "]]" stands for one "]", and the second bracket is skipped.
    if (quoted && c == ']' && i + 1 < text.size() && text[i + 1] == ']') {
      parts.back() += ']';
      ++i;
    } else if (quoted && c == ']') {
      quoted = false;
    } else if (!quoted && c == '[') {
      quoted = true;
    } else if (!quoted && c == '.') {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  if (quoted) throw std::invalid_argument("missing \"]\" in \"" + std::string(text) + "\"");
  return parts;
}

namespace {

// The object a child belongs to, followed up to the top.
const TCustomSQLObject& TopObject(const TCustomSQLObject& object) {
  const TCustomSQLObject* top = &object;
  // Parent links are followed while the object is a child; a child with a null Parent is its own
  // top.
  while (const auto* child = dynamic_cast<const TCustomChieldObject*>(top)) {
    if (!child->Parent) break;
    top = child->Parent;
  }
  return *top;
}

// The table, view, procedure or function a permission is given on.
const TCustomSQLObject* PermissionObject(const TCustomSQLObject& permission) {
  // With no database or no match the result is null, and Keeps keeps the permission.
  if (!permission.Database) return nullptr;
  return permission.Database->FindObjectIf(
      permission.Name, permission.Owner ? permission.Owner->Name : "", {}, [](const TCustomSQLObject* o) {
        const TObjectKind kind = o->Kind();
        return kind == TObjectKind::Table || kind == TObjectKind::View || kind == TObjectKind::StoredProcedure ||
               kind == TObjectKind::Function;
      });
}

// Moves past one UTF-8 character.
std::size_t NextChar(std::string_view text, std::size_t at) {
  // The index is moved one byte and then past any UTF-8 continuation bytes (10xxxxxx), so ?
  // consumes a whole character.
  ++at;
  while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  return at;
}

// When a character does not match after a *, that * absorbs one more name character and matching
// resumes. For pattern "a*c" and name "abbc": "c" fails against both "b"s, resume moves to 2 and
// then 3, "c" matches, and the result is true.
bool MatchLowered(std::string_view pattern, std::string_view name) {
  // Iterative wildcard match with one back-track point for the last *.
  std::size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (p < pattern.size() && pattern[p] == '?') {
      p = NextChar(pattern, p);
      n = NextChar(name, n);
    } else if (p < pattern.size() && pattern[p] == name[n]) {
      ++p;
      ++n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = resume = NextChar(name, resume);
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

bool MatchesNamePattern(std::string_view pattern, std::string_view name) {
  return MatchLowered(AnsiLower(pattern), AnsiLower(name));
}

bool TFilterRule::Matches(const TCustomSQLObject& object) const {
  // An object with no owner is tested against an empty owner name.
  if (Kind && object.Kind() != *Kind) return false;
  if (!OwnerPattern.empty() && !MatchesNamePattern(OwnerPattern, object.Owner ? object.Owner->Name : "")) return false;
  return NamePattern.empty() || MatchesNamePattern(NamePattern, object.Name);
}

TFilterRule TObjectFilter::ParseRule(std::string_view text, bool include) {
  TFilterRule rule;
  rule.Include = include;
  rule.Text = Trim(text);
  std::string_view rest = rule.Text;
  if (rest.empty()) throw std::invalid_argument("an empty filter");
  const std::size_t colon = rest.find(':');
  const std::string_view head = colon == std::string_view::npos ? rest : rest.substr(0, colon);
  // The head is the text before the first colon. A head holding "[" is not treated as a kind, so
  // "[a:b]" stays a name, and a plain "name" without a colon is a name for any owner.
  if (std::optional<TObjectKind> kind = FilterKindOf(head)) {
    rule.Kind = kind;
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
  } else if (colon != std::string_view::npos && head.find('[') == std::string_view::npos) {
    throw std::invalid_argument("unknown kind \"" + std::string(head) + "\" in the filter \"" + rule.Text +
                                "\" (kinds: " + KindWords() + ")");
  }
  if (rest.empty()) {
    if (!rule.Kind) throw std::invalid_argument("an empty filter");
    return rule;
  }
  std::vector<std::string> parts = QuotedNameParts(rest);
  // Three parts ("a.b.c") are rejected, and so is any empty part, as in "a.", ".b" or "[]".
  if (parts.size() > 2 || std::any_of(parts.begin(), parts.end(), [](const std::string& p) { return p.empty(); }))
    throw std::invalid_argument("the filter \"" + rule.Text + "\" is not [owner].[name] (with * and ?)");
  rule.NamePattern = parts.back();
  if (parts.size() == 2) rule.OwnerPattern = parts.front();
  return rule;
}

std::string TObjectFilter::KindWords() {
  std::string words;
  for (const FilterKind& entry : kFilterKinds) words += (words.empty() ? "" : ", ") + std::string(entry.word);
  return words;
}

std::vector<std::string> TObjectFilter::Texts(bool include) const {
  std::vector<std::string> texts;
  for (const TFilterRule& rule : rules_)
    if (rule.Include == include) texts.push_back(rule.Text);
  return texts;
}

bool TObjectFilter::Keeps(const TCustomSQLObject& object) const {
  const TCustomSQLObject* subject = &TopObject(object);
  if (subject->Kind() == TObjectKind::Permission) subject = PermissionObject(*subject);
  if (!subject || !Filterable(subject->Kind())) return true;
  const auto matching = [subject](bool include) {
    return [subject, include](const TFilterRule& r) { return r.Include == include && r.Matches(*subject); };
  };
  // Without include rules every object starts out kept; with them, at least one must match. An
  // exclude match then drops the object either way.
  const bool hasIncludes = std::any_of(rules_.begin(), rules_.end(), [](const TFilterRule& r) { return r.Include; });
  if (hasIncludes && std::none_of(rules_.begin(), rules_.end(), matching(true))) return false;
  return std::none_of(rules_.begin(), rules_.end(), matching(false));
}

void TObjectFilter::Mark(TCustomSQLDatabase& db) const {
  // With no rules, every object's Filtered flag is cleared.
  for (TCustomSQLObject* object : db.Objects) object->Filtered = !Empty() && !Keeps(*object);
}

}  // namespace dbv
