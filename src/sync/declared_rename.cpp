/*
 * Parses declared renames of tables and columns, written as bracket-quoted names on both sides of
 * an equals sign, into TDeclaredRename, and turns one into an sp_rename batch. ParseRename picks
 * the parser by kind. Both parsers use Sides, which splits at the first "=" outside brackets and
 * rejects empty name parts. Every parse error becomes an invalid_argument that quotes the expected
 * form. A missing owner defaults to "dbo".
 */
#include "sync/declared_rename.h"

#include <algorithm>
#include <stdexcept>

#include "model/strings.h"
#include "model/tsql_text.h"
#include "sync/object_filter.h"

namespace dbv {
namespace {

constexpr std::string_view kTableForm = "[owner].[old]=[owner].[new]";
constexpr std::string_view kColumnForm = "[owner].[table].[old]=[new]";

[[noreturn]] void WrongForm(std::string_view form, std::string_view text) {
  throw std::invalid_argument("expected " + std::string(form) + ", got \"" + std::string(text) + "\"");
}

// The name parts of each side of OLD=NEW, none empty.
std::pair<std::vector<std::string>, std::vector<std::string>> Sides(std::string_view text, std::string_view form) {
  // The "=" outside brackets splits the two sides.
  bool quoted = false;
  std::size_t equals = std::string_view::npos;
  for (std::size_t i = 0; i < text.size() && equals == std::string_view::npos; ++i) {
    // Inside brackets "]]" is an escaped bracket and is skipped as a pair. For example, in
    // "[a]]=b]=[c]" the first "=" is still quoted, so the split falls at index 7.
    if (text[i] == '[')
      quoted = true;
    else if (text[i] == ']' && i + 1 < text.size() && text[i + 1] == ']' && quoted)
      ++i;
    else if (text[i] == ']')
      quoted = false;
    else if (text[i] == '=' && !quoted)
      equals = i;
  }
  if (equals == std::string_view::npos) WrongForm(form, text);
  // Errors from QuotedNameParts and from the empty-part check are both rethrown through WrongForm,
  // so callers get one message shape.
  try {
    auto parts = [&](std::string_view side) {
      std::vector<std::string> result = QuotedNameParts(Trim(side));
      for (std::string& part : result)
        if (part.empty()) WrongForm(form, text);
      return result;
    };
    return {parts(text.substr(0, equals)), parts(text.substr(equals + 1))};
  } catch (const std::invalid_argument&) {
    WrongForm(form, text);
  }
}

}  // namespace

TDeclaredRename ParseTableRename(std::string_view text) {
  const auto [old, renamed] = Sides(text, kTableForm);
  if (old.size() > 2 || renamed.size() > 2) WrongForm(kTableForm, text);
  // The owner comes from the old side if it names one, else from the new side, else "dbo". For
  // example, "[x].[a]=[b]" gives owner x.
  const std::string owner = old.size() == 2 ? old[0] : renamed.size() == 2 ? renamed[0] : "dbo";
  if ((old.size() == 2 && !SameTextAnsi(old[0], owner)) || (renamed.size() == 2 && !SameTextAnsi(renamed[0], owner)))
    throw std::invalid_argument("a rename keeps the owner: \"" + std::string(text) + "\" names two");
  // For a table, the table name and the old name are both the old table name.
  return {false, owner, old.back(), old.back(), renamed.back(), Trim(text)};
}

TDeclaredRename ParseColumnRename(std::string_view text) {
  const auto [old, renamed] = Sides(text, kColumnForm);
  // The old side is [table].[old] or [owner].[table].[old]; the new side is the bare column name.
  if (old.size() < 2 || old.size() > 3 || renamed.size() != 1) WrongForm(kColumnForm, text);
  const std::string owner = old.size() == 3 ? old[0] : "dbo";
  return {true, owner, old[old.size() - 2], old.back(), renamed.back(), Trim(text)};
}

TDeclaredRename ParseRename(std::string_view kind, std::string_view text) {
  // The kind is trimmed and matched without regard to case.
  const std::string lower = AsciiLower(Trim(kind));
  if (lower == "table") return ParseTableRename(text);
  if (lower == "column") return ParseColumnRename(text);
  throw std::invalid_argument("a rename is of a table or a column, not \"" + std::string(kind) + "\"");
}

Lines RenameStatement(const TDeclaredRename& r) {
  const std::string table = QuoteName(r.Owner) + "." + QuoteName(r.Table);
  Lines lines;
  // A column rename passes the full owner.table.[old] path and N'COLUMN'; both names are escaped
  // as literals.
  if (r.Column)
    lines.push_back("exec sp_rename N'" + EscapeLiteral(table + "." + QuoteName(r.OldName)) + "', N'" +
                    EscapeLiteral(r.NewName) + "', N'COLUMN'");
  else
    lines.push_back("exec sp_rename N'" + EscapeLiteral(table) + "', N'" + EscapeLiteral(r.NewName) + "'");
  AddGo(lines);
  return lines;
}

}  // namespace dbv
