// The lines that name what a script leaves out.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/children.h"
#include "model/table.h"
#include "sync/script_omissions.h"

namespace dbv {
namespace {

// Seven tables share one reason, so they fold into a single line that names the first five and
// counts the other two. The foreign key has a different kind and reason, so it gets its own line
// and is named together with its parent table.
TEST(OmissionSummary, NamesTheFirstObjectsAndCountsTheRest) {
  std::vector<std::unique_ptr<TSQLTable>> tables;
  TOmissions omissions;
  for (const char* name : {"a", "b", "c", "d", "e", "f", "g"}) {
    tables.push_back(std::make_unique<TSQLTable>());
    tables.back()->Name = name;
    omissions.push_back({tables.back().get(), "drop option soDropNonExistingTables is clear", ""});
  }
  auto key = std::make_unique<TForeignKey>();
  key->Name = "FK_x";
  key->Parent = tables[0].get();
  omissions.push_back({key.get(), "unticked", "its table is unticked"});

  EXPECT_EQ(OmissionSummary(omissions),
            (std::vector<std::string>{"7 differing tables left out ([a], [b], [c], [d], [e] and 2 more): drop option "
                                      "soDropNonExistingTables is clear",
                                      "1 differing foreign key left out ([FK_x] on [a]): unticked"}));
  // A second argument of 7 names all seven tables instead of stopping after five.
  EXPECT_EQ(OmissionSummary(omissions, 7).front(),
            "7 differing tables left out ([a], [b], [c], [d], [e], [f], [g]): drop option soDropNonExistingTables is "
            "clear");
  // This entry has the same key and reason but an empty third field, and it still joins the
  // existing foreign key line, raising the count to 2. So the third field plays no part in
  // grouping.
  omissions.push_back({key.get(), "unticked", ""});
  EXPECT_EQ(OmissionSummary(omissions).back(), "2 differing foreign keys left out ([FK_x] on [a], [FK_x] on [a]): unticked");

  // OmissionLines gives one line per omission, nine in all. A non-empty third field is appended in
  // parentheses, as lines[7] shows.
  const std::vector<std::string> lines = OmissionLines(omissions);
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[0], "left out: Table [a]: drop option soDropNonExistingTables is clear");
  EXPECT_EQ(lines[7], "left out: Foreign Key [FK_x] on [a]: unticked (its table is unticked)");
}

}  // namespace
}  // namespace dbv
