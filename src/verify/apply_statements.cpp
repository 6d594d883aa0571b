// The statement dispatch of the application, session and transaction
// statements, permissions, name resolution and reporting.

#include <algorithm>
#include <array>

#include "verify/apply_session.h"

namespace dbv {
namespace {

// Counts the newlines before `offset` and adds one, giving a 1-based line within `text`; for
// example, an offset just after the second newline gives 3. The offset must not pass the end of
// `text`.
int LineOf(std::string_view text, std::size_t offset) {
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

// Takes the text from `offset` up to the next newline, or to the end when there is none (find
// gives npos and substr keeps all), and trims it. RunStatement reports this as the statement's
// head.
std::string FirstLineOf(std::string_view text, std::size_t offset) {
  std::string_view rest = text.substr(offset);
  rest = rest.substr(0, rest.find('\n'));
  return Trim(rest);
}

// Gives the largest CreateDate among triggers, modules, rules and defaults, or 0 when there are
// none. Tables themselves add no date.
double LatestCreateDate(const TSchemaCatalog& c) {
  double latest = 0;
  for (const TCatalogTable& t : c.Tables)
    for (const TCatalogTrigger& tr : t.Triggers) latest = std::max(latest, tr.Text.CreateDate);
  for (const TCatalogModule& m : c.Modules) latest = std::max(latest, m.Text.CreateDate);
  for (const TCatalogTextObject& r : c.Rules) latest = std::max(latest, r.Text.CreateDate);
  for (const TCatalogTextObject& d : c.Defaults) latest = std::max(latest, d.Text.CreateDate);
  return latest;
}

// Words that end the header of a begin ... end block's statement list.
bool IsBlockEnd(const TSqlToken& t) { return t.IsWord("end") || t.Kind == TSqlTokenKind::End; }

}  // namespace

// Initial keeps a copy of the catalog as it was before any batch runs. The user defaults to dbo
// when the reading names none. AnsiNulls and QuotedIdentifier come from single bits of the
// reading's user options; ANSI_PADDING always starts on.
TScriptApplier::Session::Session(TSchemaCatalog& catalog, const TSchemaCatalog* derived)
    : Catalog(catalog), Derived(derived), Initial(catalog) {
  LoginUser = CurrentUser = catalog.Server.CurrentUser.empty() ? "dbo" : catalog.Server.CurrentUser;
  AnsiNulls = (catalog.Server.UserOptions & 0x20) != 0;
  QuotedIdentifier = (catalog.Server.UserOptions & 0x10) != 0;
  AnsiPadding = true;
  // A reading without session options (an empty target) stands for a
  // connection with the driver's defaults, which switch both on.
  if (catalog.Server.UserOptions == 0) AnsiNulls = QuotedIdentifier = true;
  // New objects are dated one past the latest date in either catalog, so they sort after every
  // existing object; for example, a latest date of 40 here and 42 in the derived catalog gives 43.
  NextCreateDate = std::max(LatestCreateDate(catalog), Derived ? LatestCreateDate(*Derived) : 0.0) + 1;
  // Each grantee of an existing permission counts as a known role, lower-cased, so
  // IsKnownPrincipal accepts it even when it is not a user; public is always known.
  for (const TCatalogPermission& p : catalog.Permissions) Roles.insert(AnsiLower(p.Grantee));
  Roles.insert("public");
}

// Sets the batch context that RunStatement and the reporting methods read, then runs statements
// until the tokens run out. Only the first statement gets firstInBatch, which lets a bare
// procedure name be called without EXEC.
void TScriptApplier::Session::ApplyBatch(std::string_view batch, int batchNumber, int firstLine) {
  BatchNumber = batchNumber;
  FirstLine = firstLine;
  BatchTextView = batch;
  ++Result.Batches;
  TTokenCursor c(batch, TokenizeSql(batch));
  bool first = true;
  while (!c.AtEnd()) {
    // A stray semicolon is consumed on its own and does not clear `first`.
    if (c.TakeSymbol(";")) continue;
    // With NOEXEC on the server compiles the batch and runs nothing but SET NOEXEC.
    if (NoExec && !(c.Peek().IsWord("set") && c.Peek(1).IsWord("noexec"))) {
      // Skipped statements still count as the batch's first, so a later bare word is not taken as
      // a procedure call.
      SkipStatement(c);
      first = false;
      continue;
    }
    const bool refused = RunStatement(c, first);
    first = false;
    // With XACT_ABORT on, a refusal rolls back any open transaction and abandons the rest of the
    // batch, so later statements in it are not applied.
    if (refused && XactAbort) {
      if (TranCount > 0) RollbackTransaction();
      return;
    }
  }
}

bool TScriptApplier::Session::RunStatement(TTokenCursor& c, bool firstInBatch) {
  const TSqlToken& head = c.Peek();
  StatementLine = FirstLine + LineOf(BatchTextView, head.Start) - 1;
  StatementHead = FirstLineOf(BatchTextView, head.Start);
  const std::size_t before = c.Position();
  ++Result.Statements;
  bool refused = false;
  try {
    Statement(c, firstInBatch);
  } catch (const TRefusal& refusal) {
    // A refusal thrown before any token was taken skips the whole statement. One thrown mid-way
    // skips to the next token that starts a statement, so the remaining tokens are not read as
    // statements.
    refused = true;
    Result.Refused.push_back({BatchNumber, StatementLine, StatementHead, refusal.what()});
    // The rest of a statement refused half-way through is not a statement.
    if (c.Position() == before) SkipStatement(c);
    else c.SkipUntil([](const TSqlToken& t) { return StartsStatement(t); });
  } catch (const TNotSimulated& unknown) {
    // The partly parsed statement is rewound and skipped from its head, so nothing of it is
    // applied beyond what was changed before the throw.
    Result.NotSimulated.push_back({BatchNumber, StatementLine, StatementHead, unknown.what()});
    c.SetPosition(before);
    SkipStatement(c);
  }
  // At least one token is always consumed, so the loops in ApplyBatch and Begin cannot repeat on
  // the same position.
  if (c.Position() == before) c.Take();
  // @@error is 1 after a refused statement and 0 after any other, including one not simulated.
  LastError = refused ? 1 : 0;
  return refused;
}

// Moves past one statement without applying it. A BEGIN block (but not BEGIN TRAN, TRANSACTION or
// DISTRIBUTED) is skipped by matching its END. CASE also counts, since it closes with END: "begin
// select case x when 1 then 2 end end" gives depths 1, 2, 1, 0 and stops after the last END.
void TScriptApplier::Session::SkipStatement(TTokenCursor& c) {
  const bool insert = c.Peek().IsWord("insert");
  if (c.Peek().IsWord("begin") && !c.Peek(1).IsWord("tran") && !c.Peek(1).IsWord("transaction") &&
      !c.Peek(1).IsWord("distributed")) {
    int depth = 0;
    do {
      const TSqlToken& t = c.Take();
      if (t.IsWord("begin") || t.IsWord("case")) ++depth;
      if (t.IsWord("end")) --depth;
    } while (depth > 0 && !c.AtEnd());
    return;
  }
  // The head is taken first because it starts a statement itself and would otherwise stop the skip
  // at once.
  c.Take();
  bool selectSeen = false;
  c.SkipUntil([&](const TSqlToken& t) {
    // In INSERT ... SELECT the first SELECT belongs to the insert, so it is passed over once
    // rather than ending the skip.
    if (insert && !selectSeen && t.IsWord("select")) {
      selectSeen = true;
      return false;
    }
    return StartsStatement(t);
  });
}

// Dispatches on the statement's first token. Each handler consumes its own tokens and throws
// TRefusal or TNotSimulated for RunStatement to catch.
void TScriptApplier::Session::Statement(TTokenCursor& c, bool firstInBatch) {
  const TSqlToken& t = c.Peek();
  if (t.Kind != TSqlTokenKind::Word) {
    // A quoted name opening a batch is a procedure call without EXEC.
    if (t.Kind == TSqlTokenKind::QuotedName && firstInBatch) {
      CallProcedure(c.TakeName("procedure"), c);
      return;
    }
    throw TNotSimulated("statement not understood");
  }
  if (t.IsWord("create")) return Create(c, firstInBatch);
  if (t.IsWord("alter")) return Alter(c, firstInBatch);
  if (t.IsWord("drop")) return Drop(c);
  if (t.IsWord("exec") || t.IsWord("execute")) return Execute(c);
  if (t.IsWord("grant") || t.IsWord("deny") || t.IsWord("revoke")) return Permission(c, AsciiLower(c.Take().Text));
  if (t.IsWord("select")) return Select(c);
  if (t.IsWord("insert")) return Insert(c);
  if (t.IsWord("update")) return Update(c);
  if (t.IsWord("delete")) return Delete(c, false);
  if (t.IsWord("truncate")) return Delete(c, true);
  if (t.IsWord("set")) return Set(c);
  if (t.IsWord("if")) return If(c);
  if (t.IsWord("while")) return While(c);
  if (t.IsWord("begin")) return Begin(c);
  if (t.IsWord("commit")) return Commit(c);
  if (t.IsWord("rollback")) return Rollback(c);
  if (t.IsWord("use")) return Use(c);
  if (t.IsWord("setuser")) return SetUser(c);
  if (t.IsWord("reconfigure")) {
    c.Take();
    if (c.TakeWord("with")) c.ExpectWord("override");
    // RECONFIGURE is refused inside a transaction. Otherwise it installs any pending allow-updates
    // value into the server settings and clears it, so a second RECONFIGURE has no effect.
    RequireNoTransaction("RECONFIGURE");
    if (PendingAllowUpdates) Catalog.Server.AllowUpdates = *PendingAllowUpdates;
    PendingAllowUpdates.reset();
    return;
  }
  static constexpr std::array<std::string_view, 7> kHarmless = {"print", "declare", "save",   "checkpoint",
                                                                 "waitfor", "raiserror", "return"};
  // These statements change nothing the catalog keeps and are skipped without a note.
  for (std::string_view word : kHarmless)
    if (t.IsWord(word)) {
      SkipStatement(c);
      return;
    }
  if (t.IsWord("dbcc") || t.IsWord("goto") || t.IsWord("backup") || t.IsWord("restore") || t.IsWord("kill"))
    throw TNotSimulated(AsciiUpper(t.Text) + " is not simulated");
  // Any other word is a procedure name only at the start of a batch; elsewhere it is not
  // understood.
  if (firstInBatch) {
    CallProcedure(c.Take().Text, c);
    return;
  }
  throw TNotSimulated("statement not understood");
}

// Runs the body of an IF or WHILE. A BEGIN ... END body goes through Begin, which runs and reports
// each inner statement separately. A single-statement body's refusal propagates and refuses the
// enclosing IF or WHILE. Bare procedure names are not accepted here.
void TScriptApplier::Session::StatementOrBlock(TTokenCursor& c) {
  const std::size_t before = c.Position();
  Statement(c, false);
  if (c.Position() == before) c.Take();
}

// ---- session options --------------------------------------------------------

void TScriptApplier::Session::Set(TTokenCursor& c) {
  c.ExpectWord("set");
  // Assignments to variables are skipped, since variable values are not tracked.
  if (c.Peek().Kind == TSqlTokenKind::Word && StartsWith(c.Peek().Text, "@")) {
    c.Take();
    c.SkipUntil([](const TSqlToken& t) { return StartsStatement(t); });
    return;
  }
  // IDENTITY_INSERT needs a table with an identity column. ON is refused while another table
  // already has it on. OFF clears the setting.
  if (c.TakeWord("identity_insert")) {
    const TCatalogName name = TakeObjectName(c, "table");
    const bool on = c.TakeWord("on");
    if (!on) c.ExpectWord("off");
    TCatalogTable& table = RequireTable(name);
    const bool hasIdentity =
        std::any_of(table.Columns.begin(), table.Columns.end(), [](const TCatalogColumn& col) { return col.IsIdentity(); });
    if (!hasIdentity)
      Refuse("Table '" + table.Name.Name + "' does not have the identity property. Cannot perform SET operation.");
    if (on && !IdentityInsert.Empty() && !SameName(IdentityInsert, table.Name))
      Refuse("IDENTITY_INSERT is already ON for table '" + IdentityInsert.Text() + "'. Cannot perform SET operation for table '" +
             table.Name.Name + "'.");
    IdentityInsert = on ? table.Name : TCatalogName{};
    return;
  }
  // Collects a comma-separated option list and applies the following ON or OFF to each option in
  // it; unknown options are ignored.
  std::vector<std::string> options;
  while (c.Peek().Kind == TSqlTokenKind::Word) {
    options.push_back(AsciiLower(c.Take().Text));
    if (!c.TakeSymbol(",")) break;
  }
  // Read before the ON/OFF token is taken below.
  const bool on = c.Peek().IsWord("on");
  if (c.Peek().IsWord("on") || c.Peek().IsWord("off")) {
    c.Take();
    for (const std::string& option : options) {
      if (option == "ansi_nulls") AnsiNulls = on;
      if (option == "quoted_identifier") QuotedIdentifier = on;
      if (option == "ansi_padding") AnsiPadding = on;
      if (option == "xact_abort") XactAbort = on;
      if (option == "noexec") NoExec = on;
    }
    return;
  }
  // SET forms without ON or OFF, such as one with a value, are skipped whole.
  c.SkipUntil([](const TSqlToken& t) { return StartsStatement(t); });
}

// ---- control of flow ----------------------------------------------------------

void TScriptApplier::Session::If(TTokenCursor& c) {
  // A condition that cannot be evaluated is reported but treated as true, so the THEN branch is
  // applied and any ELSE branch is skipped.
  c.ExpectWord("if");
  const std::size_t conditionStart = c.Position();
  const std::optional<bool> condition = Condition(c);
  if (!condition)
    NoteNotSimulated("the condition " + c.TextSince(conditionStart) + " is not evaluated; the statement is applied as if it held");
  if (condition.value_or(true))
    StatementOrBlock(c);
  else
    SkipStatement(c);
  if (c.TakeWord("else")) {
    if (condition.value_or(true))
      SkipStatement(c);
    else
      StatementOrBlock(c);
  }
}

// Rewinds to the condition and re-evaluates it before each round, allowing at most 1000 rounds.
// Unlike IF, an unknown condition makes the whole loop not simulated. Changes made by rounds
// already run stay in the catalog.
void TScriptApplier::Session::While(TTokenCursor& c) {
  c.ExpectWord("while");
  const std::size_t conditionStart = c.Position();
  for (int round = 0; round < 1000; ++round) {
    c.SetPosition(conditionStart);
    const std::optional<bool> condition = Condition(c);
    if (!condition) throw TNotSimulated("the loop condition " + c.TextSince(conditionStart) + " is not evaluated");
    if (!*condition) {
      SkipStatement(c);
      return;
    }
    StatementOrBlock(c);
  }
  // Reached only when the condition still held after 1000 rounds.
  throw TNotSimulated("the loop does not end");
}

// Handles both BEGIN TRAN and BEGIN ... END blocks.
void TScriptApplier::Session::Begin(TTokenCursor& c) {
  c.ExpectWord("begin");
  if (c.TakeWord("distributed")) c.ExpectWord("tran");
  if (c.TakeWord("tran") || c.TakeWord("transaction")) {
    // An optional transaction name is taken unless that word starts the next statement.
    if (c.Peek().Kind == TSqlTokenKind::Word && !StartsStatement(c.Peek())) c.Take();
    // Only the outermost BEGIN TRAN saves the catalog and data notes; nested ones only raise the
    // count.
    if (TranCount++ == 0) {
      TransactionStart = Catalog;
      TransactionStartNotes = Result.Data;
    }
    return;
  }
  // Each statement of a block goes through RunStatement, so it is counted and reported separately,
  // and a refused one does not end the block.
  while (!IsBlockEnd(c.Peek())) {
    if (c.TakeSymbol(";")) continue;
    RunStatement(c, false);
  }
  c.ExpectWord("end");
}

void TScriptApplier::Session::Commit(TTokenCursor& c) {
  c.ExpectWord("commit");
  if (c.TakeWord("tran") || c.TakeWord("transaction") || c.TakeWord("work")) {
    if (c.Peek().Kind == TSqlTokenKind::Word && !StartsStatement(c.Peek())) c.Take();
  }
  // COMMIT is refused with no open transaction. A nested COMMIT only lowers the count; the
  // outermost one drops the saved state.
  if (TranCount == 0) Refuse("The COMMIT TRANSACTION request has no corresponding BEGIN TRANSACTION.");
  if (--TranCount == 0) TransactionStart.reset();
}

void TScriptApplier::Session::Rollback(TTokenCursor& c) {
  c.ExpectWord("rollback");
  if (c.TakeWord("tran") || c.TakeWord("transaction") || c.TakeWord("work")) {
    if (c.Peek().Kind == TSqlTokenKind::Word && !StartsStatement(c.Peek())) c.Take();
  }
  // ROLLBACK undoes every nesting level at once, not just one.
  if (TranCount == 0) Refuse("The ROLLBACK TRANSACTION request has no corresponding BEGIN TRANSACTION.");
  RollbackTransaction();
}

// Restores the catalog and data notes saved by the outermost BEGIN TRAN and clears
// IDENTITY_INSERT. Callers must ensure a transaction is open, since TransactionStart is
// dereferenced.
void TScriptApplier::Session::RollbackTransaction() {
  Catalog = *TransactionStart;
  Result.Data = TransactionStartNotes;
  TransactionStart.reset();
  TranCount = 0;
  IdentityInsert = {};
}

void TScriptApplier::Session::Use(TTokenCursor& c) {
  c.ExpectWord("use");
  const std::string database = c.TakeName("database");
  // USE of the simulated database itself changes nothing; the stored database name is unquoted
  // before comparing.
  if (!SameName(database, UnquoteName(Catalog.Server.DatabaseName)))
    throw TNotSimulated("the script moves to database " + QuoteName(database) + "; only " +
                        Catalog.Server.DatabaseName + " is simulated");
}

// SETUSER without a string, or with an empty one, returns to the login user. An unknown user is
// refused. Otherwise the current user takes the catalog's spelling of the name.
void TScriptApplier::Session::SetUser(TTokenCursor& c) {
  c.ExpectWord("setuser");
  if (c.Peek().Kind != TSqlTokenKind::String) {
    CurrentUser = LoginUser;
    return;
  }
  const std::string user = c.Take().Text;
  if (c.TakeWord("with")) c.ExpectWord("noreset");
  if (user.empty()) {
    CurrentUser = LoginUser;
    return;
  }
  if (!Catalog.User(user)) Refuse("Setuser failed: the database user '" + user + "' does not exist.");
  CurrentUser = Catalog.User(user)->Name;
}

// ---- permissions ----------------------------------------------------------------

namespace {

// Expands ALL: a procedure gets EXECUTE, a function whose FunctionType is "FN" gets EXECUTE and
// REFERENCES, and every other object gets the five table actions.
std::vector<std::string> AllActions(const TSchemaCatalog& catalog, const TCatalogName& object) {
  if (const TCatalogModule* m = catalog.Module(object)) {
    if (m->Kind == TModuleKind::Procedure) return {"EXECUTE"};
    if (m->Kind == TModuleKind::Function && m->FunctionType == "FN") return {"EXECUTE", "REFERENCES"};
  }
  return {"SELECT", "INSERT", "UPDATE", "DELETE", "REFERENCES"};
}

// Protect type is not compared, so a GRANT and a DENY of the same action, column and grantee are
// the same target.
bool SamePermissionTarget(const TCatalogPermission& p, const TCatalogName& object, const std::string& column,
                          const std::string& action, const std::string& grantee) {
  return SameName(p.Object, object) && SameName(p.Column, column) && p.Action == action && SameName(p.Grantee, grantee);
}

}  // namespace

// Applies GRANT, DENY or REVOKE to Catalog.Permissions. Columns listed after an action or after
// the object are gathered into one list that applies to every action. An empty list stands for the
// whole object. For example, GRANT SELECT, UPDATE ON t TO a, b writes 2 × 2 × 1 = 4 entries.
void TScriptApplier::Session::Permission(TTokenCursor& c, const std::string& verb) {
  bool grantOptionOnly = false;
  if (verb == "revoke" && c.TakeWord("grant")) {
    c.ExpectWord("option");
    c.ExpectWord("for");
    grantOptionOnly = true;
  }
  std::vector<std::string> actions;
  std::vector<std::string> columns;
  bool all = false;
  while (true) {
    if (c.TakeWord("all")) {
      c.TakeWord("privileges");
      all = true;
    } else if (c.Peek().IsWord("create") || c.Peek().IsWord("backup")) {
      // Statement permissions belong to no object the catalog keeps.
      c.SkipUntil([](const TSqlToken& t) { return StartsStatement(t); });
      return;
    } else {
      std::string action = AsciiUpper(c.TakeName("permission"));
      if (action == "EXEC") action = "EXECUTE";
      actions.push_back(action);
    }
    if (c.Peek().IsSymbol("(")) {
      c.Take();
      do columns.push_back(c.TakeName("column"));
      while (c.TakeSymbol(","));
      c.ExpectSymbol(")");
    }
    if (!c.TakeSymbol(",")) break;
  }
  c.ExpectWord("on");
  const TCatalogName object = TakeObjectName(c, "object");
  if (c.Peek().IsSymbol("(")) {
    c.Take();
    do columns.push_back(c.TakeName("column"));
    while (c.TakeSymbol(","));
    c.ExpectSymbol(")");
  }
  if (!c.TakeWord("to") && !c.TakeWord("from")) throw TNotSimulated("expected TO or FROM");
  std::vector<std::string> grantees;
  do grantees.push_back(c.TakeName("grantee"));
  while (c.TakeSymbol(","));
  bool withGrant = false;
  if (c.TakeWord("with")) {
    c.ExpectWord("grant");
    c.ExpectWord("option");
    withGrant = true;
  }
  const bool cascade = c.TakeWord("cascade");
  // The AS role is read but not used.
  if (c.TakeWord("as")) c.TakeName("role");

  TCatalogName resolved = object;
  // Tables are looked up before modules, each through the current-user-then-dbo rule.
  const TCatalogTable* table = FindTable(object);
  const TCatalogModule* module = table ? nullptr : FindModule(object);
  if (!table && !module) Refuse("Cannot find the object '" + object.Name + "', because it does not exist.");
  resolved = table ? table->Name : module->Name;
  for (const std::string& column : columns) {
    // Columns are checked against the table or, for a module, its result columns.
    const bool found = table ? table->Column(column) != nullptr
                             : std::any_of(module->Columns.begin(), module->Columns.end(),
                                           [&](const TCatalogColumn& col) { return SameName(col.Name, column); });
    if (!found) Refuse("Invalid column name '" + column + "'.");
  }
  for (const std::string& grantee : grantees)
    if (!IsKnownPrincipal(grantee)) Refuse("User or role '" + grantee + "' does not exist in this database.");
  if (all) actions = AllActions(Catalog, resolved);
  if (columns.empty()) columns.emplace_back();
  auto& list = Catalog.Permissions;
  // A permission given with grant option may have been passed on: the
  // server takes it back or denies it only with CASCADE.
  if (verb != "grant" && !cascade)
    for (const std::string& grantee : grantees)
      for (const std::string& action : actions)
        for (const std::string& column : columns)
          if (std::any_of(list.begin(), list.end(), [&](const TCatalogPermission& p) {
                return SamePermissionTarget(p, resolved, column, action, grantee) && p.ProtectType == "GRANT_W_GRANT";
              }))
            Refuse("To revoke or deny grantable privileges, specify the CASCADE option.");
  // Each target first loses any existing entry, so a DENY replaces a GRANT. REVOKE then leaves
  // none, while GRANT and DENY add exactly one.
  for (const std::string& grantee : grantees)
    for (const std::string& action : actions)
      for (const std::string& column : columns) {
        auto same = [&](const TCatalogPermission& p) { return SamePermissionTarget(p, resolved, column, action, grantee); };
        // GRANT OPTION FOR takes back only the grant option of a grantable
        // permission; any other is revoked as without it.
        const bool grantable = std::any_of(list.begin(), list.end(), [&](const TCatalogPermission& p) {
          return same(p) && p.ProtectType == "GRANT_W_GRANT";
        });
        // GRANT OPTION FOR on a grantable permission only lowers it to a plain GRANT.
        if (grantOptionOnly && grantable) {
          for (TCatalogPermission& p : list)
            if (same(p)) p.ProtectType = "GRANT";
          continue;
        }
        list.erase(std::remove_if(list.begin(), list.end(), same), list.end());
        if (verb == "revoke") continue;
        const std::string protect = verb == "deny" ? "DENY" : withGrant ? "GRANT_W_GRANT" : "GRANT";
        list.push_back({resolved, column, action, protect, grantee});
      }
}

// ---- names -------------------------------------------------------------------------

TCatalogName TScriptApplier::Session::ObjectName(const std::vector<std::string>& parts) {
  // Parts run server, database, owner, name. With three or four parts, a non-empty server part, or
  // a database part naming another database, is not simulated; empty parts are allowed. For
  // example, {"dbo", "t"} gives owner dbo and name t, and a single part leaves the owner empty for
  // ResolveOwner.
  if (parts.size() > 2) {
    const std::string& database = parts[parts.size() - 3];
    if (parts.size() == 4 && !parts[0].empty()) throw TNotSimulated("a name on another server is not simulated");
    if (!database.empty() && !SameName(database, UnquoteName(Catalog.Server.DatabaseName)))
      throw TNotSimulated("a name in database " + QuoteName(database) + " is not simulated");
  }
  if (parts.size() == 1) return {"", parts[0]};
  return {parts[parts.size() - 2], parts.back()};
}

TCatalogName TScriptApplier::Session::TakeObjectName(TTokenCursor& c, std::string_view what) {
  return ObjectName(c.TakeNameParts(what));
}

namespace {

template <typename Lookup>
auto ResolveOwner(const TCatalogName& name, const std::string& currentUser, Lookup lookup) -> decltype(lookup(name)) {
  if (!name.Owner.empty()) return lookup(name);
  if (auto* own = lookup({currentUser, name.Name})) return own;
  return lookup({"dbo", name.Name});
}

}  // namespace

TCatalogTable* TScriptApplier::Session::FindTable(const TCatalogName& name) {
  return ResolveOwner(name, CurrentUser, [this](const TCatalogName& n) { return Catalog.Table(n); });
}

TCatalogModule* TScriptApplier::Session::FindModule(const TCatalogName& name) {
  return ResolveOwner(name, CurrentUser, [this](const TCatalogName& n) { return Catalog.Module(n); });
}

TCatalogTable& TScriptApplier::Session::RequireTable(const TCatalogName& name) {
  TCatalogTable* table = FindTable(name);
  // The message shows the name as written, not as resolved.
  if (!table) Refuse("Invalid object name '" + (name.Owner.empty() ? name.Name : name.Owner + "." + name.Name) + "'.");
  return *table;
}

TCatalogTextObject* TScriptApplier::Session::FindTextObject(const TCatalogName& name, bool rule) {
  return ResolveOwner(name, CurrentUser,
                      [&](const TCatalogName& n) { return rule ? Catalog.Rule(n) : Catalog.Default(n); });
}

void TScriptApplier::Session::RequireFreeName(const TCatalogName& name) {
  // A non-empty kind from ObjectKindOf means the owner already has an object of that name.
  const std::string kind = Catalog.ObjectKindOf(name);
  if (!kind.empty())
    Refuse("There is already an object named '" + name.Name + "' in the database (a " + kind + " of " +
           name.Owner + ").");
}

void TScriptApplier::Session::RequireNoTransaction(const std::string& what) {
  if (TranCount > 0) Refuse(what + " is not allowed within a user transaction.");
}

void TScriptApplier::Session::RequireUser(const std::string& name) {
  if (!Catalog.User(name)) Refuse("User '" + name + "' does not exist in the current database.");
}

bool TScriptApplier::Session::IsKnownPrincipal(const std::string& name) const {
  // Role names are compared lower-cased against the set filled in the constructor.
  return Catalog.User(name) != nullptr || Roles.count(AnsiLower(name)) > 0;
}

// ---- reporting ----------------------------------------------------------------------

void TScriptApplier::Session::Refuse(const std::string& reason) { throw TRefusal(reason); }

// Records a gap but, unlike throwing TNotSimulated, lets the statement go on being applied.
void TScriptApplier::Session::NoteNotSimulated(const std::string& reason) {
  Result.NotSimulated.push_back({BatchNumber, StatementLine, StatementHead, reason});
}

void TScriptApplier::Session::NoteData(TDataEffect effect, const std::string& table, const std::string& column,
                                       const std::string& detail, std::int64_t cutAt, bool nullsFail) {
  // The note carries the current statement's position. RollbackTransaction discards notes added
  // since BEGIN TRAN.
  Result.Data.push_back({effect, table, column, detail, BatchNumber, false, StatementLine, StatementHead, cutAt, nullsFail});
}

void TScriptApplier::Session::NoteRowsDropped(const TCatalogTable& table) {
  // Keyed by the rows' origin, so a later drop replaces an earlier one. A table without known rows
  // is ignored.
  if (table.Rows) RowsDroppedAt[table.Rows->Origin] = {BatchNumber, StatementLine, StatementHead, ""};
}

// Gives a row source tagged with the statement being applied.
TRowSource TScriptApplier::Session::RowsPutHere(const std::string& origin) const {
  return {origin, {}, BatchNumber, StatementLine, StatementHead};
}

}  // namespace dbv
