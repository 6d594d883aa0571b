/*
 * Renames the comparator's target before comparing. The target model becomes a catalog, the rename
 * statements are applied to it, and the renamed catalog is read back as the new target. A model of
 * the unrenamed catalog is returned, and the statements are stored on the comparator with
 * NeedsRecompare set.
 */
#include "verify/declared_renames.h"

#include <algorithm>
#include <stdexcept>

#include "verify/catalog_from_model.h"
#include "verify/catalog_model.h"
#include "verify/script_applier.h"

namespace dbv {

std::unique_ptr<TSQLDatabase> ApplyDeclaredRenames(TDatabaseComparator& comparator,
                                                   const std::vector<TDeclaredRename>& renames) {
  comparator.DeclaredRenames.clear();
  // With no renames, the target is left untouched and the result is null.
  if (renames.empty()) return nullptr;
  const std::string server = comparator.Target()->Server.Name;
  TSchemaCatalog catalog = CatalogOfModel(*comparator.Target());
  std::unique_ptr<TSQLDatabase> original = ModelOfCatalog(catalog, server);
  // Table renames come before column renames, and each group keeps its given order.
  std::vector<const TDeclaredRename*> ordered;
  for (const TDeclaredRename& r : renames)
    if (!r.Column) ordered.push_back(&r);
  for (const TDeclaredRename& r : renames)
    if (r.Column) ordered.push_back(&r);
  // Each rename is a batch of its own: a note's batch names its rename.
  Lines statements;
  for (const TDeclaredRename* r : ordered) Append(statements, RenameStatement(*r));
  TScriptApplier applier(catalog);
  applier.ApplyScript(LinesText(statements));
  const TApplyResult result = applier.Finish({});
  for (const std::vector<TApplyNote>* notes : {&result.Refused, &result.NotSimulated})
    if (!notes->empty()) {
      const TApplyNote& note = notes->front();
      // Each rename is one batch, so Batch - 1 indexes ordered. A batch of 0 maps to the first
      // rename, and the index is clamped to the last. Refused notes are checked before
      // NotSimulated ones, and only the first note is reported.
      const std::size_t index = note.Batch > 0 ? static_cast<std::size_t>(note.Batch - 1) : 0;
      throw std::runtime_error("rename " + ordered.at(std::min(index, ordered.size() - 1))->Text +
                               " cannot be applied to the target: " + note.Reason);
    }
  // The target is replaced only once no note was refused or left unsimulated.
  comparator.SetTarget(ModelOfCatalog(catalog, server));
  comparator.DeclaredRenames = statements;
  comparator.NeedsRecompare = true;
  return original;
}

}  // namespace dbv
