/*
 * SavedScript writes the data-loss comment, a blank line, then the body, either guarded or plain.
 * It then moves each entry's line and batch to the saved text and rewrites the head with the
 * placed entries. UndoComparator applies the script to a copy of the target's catalog. It then
 * compares the catalog before the script, as source, with the catalog after it, as target.
 */
#include "verify/saved_script.h"

#include "exec/guarded_script.h"
#include "verify/catalog_from_model.h"
#include "verify/catalog_model.h"

namespace dbv {

TSavedScript SavedScript(const Lines& script, TDataLosses losses, bool guard) {
  // Re-splitting the script text numbers its lines the way DataLossFromLedger numbers the script
  // the entries refer to.
  const Lines plain = LinesFromText(LinesText(script));
  // The head's length depends only on the number of entries: the lines below
  // it are known before the entries are placed.
  const int head = static_cast<int>(DataLossComment(losses).size()) + 1;
  Lines body;
  std::function<int(int)> lineOf;
  TGuardedScript guarded;
  if (guard) {
    guarded = GuardScript(plain, head + 1);
    body = guarded.Text;
    // guarded is captured by reference; this is valid because PlaceDataLoss runs before the
    // function returns.
    lineOf = [&guarded, head](int line) {
      const int at = guarded.LineOf(line);
      return at > 0 ? at + head : 0;
    };
  } else {
    body = plain;
    lineOf = [head](int line) { return line + head; };
  }
  Lines text = DataLossComment(losses);
  text.emplace_back();
  Append(text, body);
  const std::vector<int> batches = BatchNumbers(text);
  PlaceDataLoss(losses, lineOf, [&batches](int line) {
    return line > 0 && static_cast<std::size_t>(line) <= batches.size() ? batches[static_cast<std::size_t>(line - 1)] : 0;
  });
  const Lines comment = DataLossComment(losses);
  // The placed comment has the same number of lines as the first one, so it overwrites the head
  // exactly.
  std::copy(comment.begin(), comment.end(), text.begin());
  return {std::move(text), std::move(losses)};
}

std::unique_ptr<TDatabaseComparator> UndoComparator(const TCustomSQLDatabase& source,
                                                    const TCustomSQLDatabase& target, std::string_view script,
                                                    const ComparisonOptions& options) {
  const TSchemaCatalog sourceCatalog = CatalogOfModel(source);
  const TSchemaCatalog before = CatalogOfModel(target);
  TSchemaCatalog after = before;
  TScriptApplier applier(after, &sourceCatalog);
  applier.ApplyScript(script);
  applier.Finish({});
  auto comparator = std::make_unique<TDatabaseComparator>();
  comparator->SetSource(ModelOfCatalog(before, target.Server.Name));
  comparator->SetTarget(ModelOfCatalog(after, target.Server.Name));
  comparator->SetOptions(options);
  comparator->Compare();
  return comparator;
}

}  // namespace dbv
