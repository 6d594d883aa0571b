/*
 * Test helpers that drive the database selection dialog the way a user would, plus the TDS test
 * server fixture it lists databases from. ScriptedDialog builds a dialog whose prompts answer yes
 * and keeps a raw pointer to them for the test. TDrivenChooser shows a dialog, hands it to the
 * test's drive callback and then waits for it to close. The click and typing helpers find rows
 * with FindItem in the frame's tree model and act on them through QTest mouse and key events, so
 * the dialog's own event handling runs. ServerFixture takes a schema reading fixture, adds a fixed
 * login and puts a database list batch in front.
 */
#include "selection_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QLineEdit>
#include <QTest>

#include <nlohmann/json.hpp>

#include "model/text.h"
#include "selection/catalogue_tree_view.h"
#include "selection/frame_database.h"
#include "selection/server_name_box.h"
#include "support/reading_conversation.h"

namespace dbv::app::test {

// The pointer is taken before ownership moves into the dialog, so it stays valid only as long as
// the returned dialog lives; tests use it to queue answers and read recorded messages.
std::unique_ptr<TFormDatabases> ScriptedDialog(TScriptedPrompts*& prompts) {
  auto owned = std::make_unique<TScriptedPrompts>();
  owned->answer = true;
  prompts = owned.get();
  return std::make_unique<TFormDatabases>(nullptr, std::move(owned));
}

// Counts each call and returns Rejected without running drive if the window is never exposed.
// Otherwise it waits up to 60 seconds for drive to close the dialog and rejects it if it is still
// open, so the result is Accepted only when drive accepted it. The reference dynamic_cast throws
// std::bad_cast if the prompts are not TTestPrompts.
int TDrivenChooser::Exec(TFormDatabases& dialog, TUserPrompts& prompts) {
  ++calls;
  dialog.show();
  if (!QTest::qWaitForWindowExposed(&dialog)) return QDialog::Rejected;
  if (drive) drive(dialog, dynamic_cast<TTestPrompts&>(prompts));
  if (!QTest::qWaitFor([&dialog] { return !dialog.isVisible(); }, 60000)) dialog.reject();
  return dialog.result();
}

// match with hits -1 and MatchRecursive returns every exact, case-sensitive display match in the
// tree. The first match whose parent's text equals parent wins, so "[shop]" listed under two
// servers is told apart by the server's node text; an empty parent accepts the first match at any
// depth.
QModelIndex FindItem(const TFrameDatabase& frame, const QString& text, const QString& parent) {
  const QAbstractItemModel& model = *frame.Tree()->model();
  const QModelIndexList named = model.match(model.index(0, 0), Qt::DisplayRole, text, -1,
                                            Qt::MatchExactly | Qt::MatchCaseSensitive | Qt::MatchRecursive);
  for (const QModelIndex& index : named) {
    if (parent.isEmpty() || index.parent().data().toString() == parent) return index;
  }
  return {};
}

QModelIndex TopItem(const TFrameDatabase& frame) { return frame.Tree()->model()->index(0, 0); }

// An invalid parent gives an invalid index instead of dereferencing its null model.
QModelIndex Child(const QModelIndex& parent, int row) {
  return parent.isValid() ? parent.model()->index(row, 0, parent) : QModelIndex();
}

// A row with no FontRole data converts to a default QFont, which reads as not italic.
bool IsItalic(const QModelIndex& index) { return index.data(Qt::FontRole).value<QFont>().italic(); }

// The parent is expanded and the row scrolled to first so visualRect is non-empty and the click
// lands on it. Success is judged by the tree's current index afterwards, so a click the view
// ignores, for example on a disabled tree, returns false.
bool ClickNode(TFrameDatabase& frame, const QString& text, const QString& parent) {
  const QModelIndex index = FindItem(frame, text, parent);
  if (!index.isValid()) return false;
  if (index.parent().isValid()) frame.Tree()->expand(index.parent());
  frame.Tree()->scrollTo(index);
  QTest::mouseClick(frame.Tree()->viewport(), Qt::LeftButton, {}, frame.Tree()->visualRect(index).center());
  return frame.Tree()->currentIndex() == index;
}

// Clicks 8 pixels from the left edge at half height, where the indicator sits, rather than at the
// widget's centre, which QTest uses by default.
void ClickBox(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2)); }

// The old text is selected and erased with a Backspace key press, then the new text is typed key
// by key, so editing signals fire as they do for a user.
void TypeInto(QWidget* box, const QString& text) {
  QLineEdit* edit = qobject_cast<QLineEdit*>(box);
  if (auto* combo = qobject_cast<QComboBox*>(box)) edit = combo->lineEdit();
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, text);
}

// The node is clicked first so the boxes that follow edit that server's settings; if the node is
// not found, nothing is typed and the function returns false.
bool SetUpServer(TFrameDatabase& frame, const QString& node, const QString& address, const QString& user,
                 const QString& password) {
  if (!ClickNode(frame, node)) return false;
  TypeInto(frame.ServerBox(), address);
  TypeInto(frame.UserNameBox(), user);
  TypeInto(frame.PasswordBox(), password);
  return true;
}

// Polls Busy for up to 60 seconds and returns false on timeout.
bool WaitIdle(const TFormDatabases& dialog) {
  return QTest::qWaitFor([&dialog] { return !dialog.Busy(); }, 60000);
}

// The loop condition checks validity, so an invalid index yields an empty list.
QStringList ChildTexts(const QModelIndex& index) {
  QStringList texts;
  for (int i = 0; index.isValid() && i < index.model()->rowCount(index); ++i) texts << Child(index, i).data().toString();
  return texts;
}

// Columns are the name, nine state flags, HasDBAccess, status, category and status2: 1 + 13 values
// per row, matching the 14 values that row builds.
std::string ServerFixture(const dbv::testing::FxSchema& schema) {
  using nlohmann::json;
  json fixture = json::parse(dbv::testing::TdsSchemaFixture(schema, "7.1", StripBrackets(schema.databaseName)));
  fixture["login"] = {{"user", "sa"}, {"password", "secret"}};
  json columns = json::array({{{"name", "name"}, {"type", "nvarchar"}, {"length", 128}}});
  for (const char* c : {"IsDetached", "IsShutdown", "IsSuspect", "IsOffline", "IsInLoad", "IsInRecovery",
                        "IsNotRecovered", "IsEmergencyMode", "IsInStandBy", "HasDBAccess", "status", "category",
                        "status2"})
    columns.push_back({{"name", c}, {"type", "int"}});
  // name, the nine states, access, status, category, status2
  const auto row = [](const std::string& name, std::vector<int> states, int access) {
    json values = json::array({name});
    for (int s : states) values.push_back(s);
    for (int v : {access, 0, 0, 0}) values.push_back(v);
    return values;
  };
  const std::vector<int> fine(9, 0);
  std::vector<int> offline = fine;
  // Index 3 among the states is IsOffline, since IsDetached, IsShutdown and IsSuspect come first.
  offline[3] = 1;
  json rows = json::array({row("master", fine, 1), row("tempdb", fine, 1), row("model", fine, 1),
                           row(StripBrackets(schema.databaseName), fine, 1), row("Offline", offline, 1),
                           row("NoAccess", fine, 0)});
  // The list batch is inserted ahead of the schema reading's batches, so it is answered before
  // them; the "NoAccess" row has HasDBAccess 0.
  fixture["batches"].insert(fixture["batches"].begin(),
                            json{{"sql", dbv::testing::TranscribedText("database-list.sql")},
                                 {"replies", json::array({{{"columns", columns}, {"rows", rows}}})}});
  return fixture.dump();
}

}  // namespace dbv::app::test
