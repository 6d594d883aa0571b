#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/compare_fixture.h"
#include "sync/difference_ticks.h"

namespace dbv {
namespace {

using testing::ComparePair;

TSQLStoredProcedure* AddProcedure(TCustomSQLDatabase& db, const std::string& name, const std::string& body) {
  return ComparePair::AddScripted<TSQLStoredProcedure>(db, db.StoredProcedures, name,
                                                       {"create procedure " + name + " as " + body});
}

// Procedures p1 .. pN that differ between the sides, filled into a tree.
struct ProcedureRow : ComparePair {
  explicit ProcedureRow(int count) {
    for (int i = 1; i <= count; ++i) {
      std::string name = "p" + std::to_string(i);
      AddProcedure(*source, name, "select 1");
      AddProcedure(*target, name, "select 2");
    }
    comparator.Compare();
    tree.Fill(comparator);
  }
  std::vector<std::unique_ptr<TDifferenceNode>>& Nodes() const { return tree.Roots()[0]->Children; }
  TDifferenceNode& Node(int number) const { return *Nodes()[number - 1]; }
  // "1" for a ticked first object, "0" for an unticked one, in node order.
  std::string Ticks() const {
    std::string ticks;
    for (const auto& node : Nodes()) ticks += node->First->IsChecked() ? '1' : '0';
    return ticks;
  }
  void SetTicks(const std::string& ticks) {
    for (std::size_t i = 0; i < ticks.size(); ++i) Nodes()[i]->First->SetChecked(ticks[i] == '1');
  }
  TDifferenceTree tree;
};

TEST(DifferenceTicks, NodesKnowTheirRowAmongTheirSiblings) {
  ProcedureRow m(3);
  m.tree.AddRequiredUsers({{testing::ModelPair::User(*m.source, "sales"), nullptr}});
  int checked = 0;
  m.tree.ForEachNode([&](TDifferenceNode& node) {
    const auto& siblings = node.Parent ? node.Parent->Children : m.tree.Roots();
    ASSERT_LT(node.Row, static_cast<int>(siblings.size()));
    EXPECT_EQ(siblings[node.Row].get(), &node) << node.Text;
    ++checked;
  });
  EXPECT_EQ(checked, 7);  // procedures, p1..p3, summary, required users, sales
}

TEST(DifferenceTicks, ShiftClickUnticksTheLongerRunThatEndsAtAnUntickedSibling) {
  struct Case {
    const char* before;
    int clicked;
    const char* after;
    bool collected;
  } cases[] = {
      // An unticked sibling above and none below: from the clicked node up to it.
      {"01111", 4, "00001", true},
      // Runs of two each way: the forward run wins a tie.
      {"01110", 3, "01000", true},
      // Backward p3,p2 against forward p3,p4,p5: the forward run is longer.
      {"011110", 3, "010000", true},
      // Backward p4,p3,p2 against forward p4,p5: the backward run is longer.
      {"011110", 4, "000010", true},
      // No unticked sibling: both runs reach the ends and are discarded.
      {"1111", 2, "1111", false},
      // The clicked node is unticked: nothing is collected.
      {"1101", 3, "1101", false},
  };
  for (const Case& c : cases) {
    ProcedureRow m(static_cast<int>(std::string(c.before).size()));
    ASSERT_EQ(m.Node(1).Text, "p1");
    ASSERT_TRUE(m.Node(1).TextHidden);
    m.SetTicks(c.before);
    ASSERT_EQ(m.Ticks(), c.before);
    EXPECT_EQ(UntickRange(m.tree, m.Node(c.clicked)), c.collected) << c.before << " p" << c.clicked;
    EXPECT_EQ(m.Ticks(), c.after) << c.before << " p" << c.clicked;
  }
}

TEST(DifferenceTicks, ShiftRunPassesOverNodesWithoutAFirstObject) {
  ComparePair m;
  AddProcedure(*m.source, "a", "select 1");
  AddProcedure(*m.target, "a", "select 2");
  AddProcedure(*m.target, "b", "select 1");  // target only: no first object
  AddProcedure(*m.source, "c", "select 1");
  AddProcedure(*m.target, "c", "select 2");
  m.comparator.Compare();
  TDifferenceTree tree;
  tree.Fill(m.comparator);
  auto& nodes = tree.Roots()[0]->Children;
  // The target-only procedure comes after the pairs that exist on both sides.
  ASSERT_EQ(nodes.size(), 3u);
  ASSERT_EQ(nodes[2]->First, nullptr);
  nodes[0]->First->SetChecked(false);
  // Backward from the target-only b: it is passed over, c is collected, a ends the run.
  EXPECT_TRUE(UntickRange(tree, *nodes[2]));
  EXPECT_EQ(nodes[1]->Text, "c");
  EXPECT_TRUE(nodes[1]->TextHidden);
  EXPECT_FALSE(nodes[1]->First->IsChecked());
  EXPECT_TRUE(nodes[2]->Second->IsChecked());
}

TEST(DifferenceTicks, CtrlToggleRefusesEncryptedAndForbiddenObjects) {
  ComparePair m;
  TSQLStoredProcedure* hidden = AddProcedure(*m.source, "hidden", "select 1");
  hidden->Encrypted = true;
  TSQLStoredProcedure* hiddenTarget = AddProcedure(*m.target, "hidden", "select 2");
  TSQLStoredProcedure* plain = AddProcedure(*m.source, "plain", "select 1");
  TSQLStoredProcedure* plainTarget = AddProcedure(*m.target, "plain", "select 2");
  m.comparator.Compare();
  TDifferenceTree tree;
  tree.Fill(m.comparator);
  TDifferenceNode* hiddenNode = tree.FindObjectNode(*hidden);
  TDifferenceNode* plainNode = tree.FindObjectNode(*plain);
  ASSERT_TRUE(hiddenNode && plainNode);

  EXPECT_EQ(TickRefusalOf(hidden), TTickRefusal::Encrypted);
  EXPECT_EQ(TickRefusalText(TTickRefusal::Encrypted),
            "You are trying to select the object that cannot be created in the destination database.\r\n"
            " Reason: the object is encrypted and cannot be decrypted.");
  ToggleTicks(*hiddenNode);
  EXPECT_FALSE(hidden->IsChecked());       // cannot be ticked
  EXPECT_FALSE(hiddenTarget->IsChecked());  // toggled from its own tick
  ToggleTicks(*hiddenNode);
  EXPECT_FALSE(hidden->IsChecked());
  EXPECT_TRUE(hiddenTarget->IsChecked());

  EXPECT_EQ(TickRefusalOf(plain), TTickRefusal::None);
  EXPECT_EQ(TickRefusalOf(nullptr), TTickRefusal::None);
  ToggleTicks(*plainNode);
  EXPECT_FALSE(plain->IsChecked());
  EXPECT_FALSE(plainTarget->IsChecked());

  // A target login that is no administrator and not the owner may not create it.
  m.target->CurrentUser = testing::ModelPair::AddUser(*m.target, "clerk");
  EXPECT_EQ(TickRefusalOf(plain), TTickRefusal::NoPermission);
  EXPECT_EQ(TickRefusalText(TTickRefusal::NoPermission),
            "You are trying to select the object that cannot be created in the destination database.\r\n"
            " Reason: the database user has not permission to create the object on destination database.");
  EXPECT_EQ(TickRefusalText(TTickRefusal::None), "");
}

// A changed table with a changed index, and a new procedure.
struct TableWithIndex : ComparePair {
  TableWithIndex() {
    s = AddTable(*source, "T");
    t = AddTable(*target, "T");
    AddColumn(*s, "c", "int", 4);
    AddColumn(*t, "c", "int", 8);
    si = AddChild<TSQLIndex>(*s, s->Indexes, "ix", {"create index ix on T (c)"});
    AddChild<TSQLIndex>(*t, t->Indexes, "ix", {"create index ix on T (c) with fillfactor = 80"});
    si->FillFactor = 90;
    p = AddProcedure(*source, "p", "select 1");
    comparator.Compare();
    tree.Fill(comparator);
  }
  std::string Ticks() const { return std::string{s->IsChecked() ? '1' : '0', si->IsChecked() ? '1' : '0', p->IsChecked() ? '1' : '0'}; }
  TSQLTable* s;
  TSQLTable* t;
  TSQLIndex* si;
  TSQLStoredProcedure* p;
  TDifferenceTree tree;
};

TEST(DifferenceTicks, SelectUnselectAndInvertReachEveryFirstObject) {
  TableWithIndex m;
  ASSERT_EQ(m.tree.FindObjectNode(*m.si)->Parent, m.tree.FindObjectNode(*m.s));
  ASSERT_EQ(m.Ticks(), "111");
  EXPECT_FALSE(ApplyTicks(m.tree, TTickMode::Select));  // nothing to change
  EXPECT_TRUE(ApplyTicks(m.tree, TTickMode::Unselect));
  EXPECT_EQ(m.Ticks(), "000");
  EXPECT_TRUE(m.t->Checked);  // second objects are not touched
  // Every object ticked again, the index under its table included.
  EXPECT_TRUE(ApplyTicks(m.tree, TTickMode::Select));
  EXPECT_EQ(m.Ticks(), "111");
  EXPECT_TRUE(ApplyTicks(m.tree, TTickMode::Invert));
  EXPECT_EQ(m.Ticks(), "000");
  m.p->SetChecked(true);
  EXPECT_TRUE(ApplyTicks(m.tree, TTickMode::Invert));
  // The index, visited before its table, cannot be ticked under it.
  EXPECT_EQ(m.Ticks(), "100");
}

TEST(DifferenceTicks, InvertUnticksANewTableWithItsChildren) {
  ComparePair m;
  TSQLTable* s = ComparePair::AddTable(*m.source, "New");  // source only
  ComparePair::AddColumn(*s, "c");
  TTrigger* tr = ComparePair::AddChild<TTrigger>(*s, s->Triggers, "tr", {"create trigger tr on New for insert as return"});
  m.comparator.Compare();
  TDifferenceTree tree;
  tree.Fill(m.comparator);
  ASSERT_TRUE(s->IsChecked());
  ASSERT_TRUE(tr->IsChecked());
  // The trigger is unticked before its table: ticking a child of a new
  // table would tick the table again.
  EXPECT_TRUE(ApplyTicks(tree, TTickMode::Invert));
  EXPECT_FALSE(s->IsChecked());
  EXPECT_FALSE(tr->IsChecked());
  EXPECT_TRUE(ApplyTicks(tree, TTickMode::Select));
  EXPECT_TRUE(s->IsChecked());
  EXPECT_TRUE(tr->IsChecked());
}

}  // namespace
}  // namespace dbv
