#pragma once
// The selection dialog under test: its questions answered by the test, a
// chooser that drives the dialog instead of the user, the TDS test server's
// fixture with a database list, and small helpers that click and type into
// the dialog's controls as a user does.

#include <QDialog>
#include <QLineEdit>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include <QModelIndex>

#include "selection/form_databases.h"
#include "selection/selection_dialog_chooser.h"
#include "support/schema_fixture.h"
#include "test_prompts.h"

class QCheckBox;

namespace dbv::app::test {

// The selection dialog's prompts (ScriptedDialog answers its questions Yes).
using TScriptedPrompts = TTestPrompts;

// A dialog whose prompts the test answers.
std::unique_ptr<TFormDatabases> ScriptedDialog(TScriptedPrompts*& prompts);

// The selection dialog as the window's chooser, driven by `drive` once it is
// shown (with the window's prompts); whatever `drive` leaves open is waited
// for, then cancelled.
class TDrivenChooser : public TSelectionDialogChooser {
 public:
  std::function<void(TFormDatabases&, TTestPrompts&)> drive;
  int calls = 0;

 protected:
  int Exec(TFormDatabases& dialog, TUserPrompts& prompts) override;
};

// ---- acting on the dialog as the user does ----
// The first row named `text` (under the row named `parent` when given);
// invalid when there is none.
QModelIndex FindItem(const TFrameDatabase& frame, const QString& text, const QString& parent = QString());
// The tree's first top-level row, and the child rows of a row.
QModelIndex TopItem(const TFrameDatabase& frame);
QModelIndex Child(const QModelIndex& parent, int row);
bool IsItalic(const QModelIndex& index);
// A click on the item of the node named `text` on that side, its parent
// expanded first.
bool ClickNode(TFrameDatabase& frame, const QString& text, const QString& parent = QString());
// A click on a check box's own box (a box stretched across the panel has no
// clickable middle).
void ClickBox(QCheckBox* box);
// Types into a line edit (or the server box), replacing its text.
void TypeInto(QWidget* box, const QString& text);
// Selects the server named `node`, gives it the address and the login.
bool SetUpServer(TFrameDatabase& frame, const QString& node, const QString& address, const QString& user,
                 const QString& password);
// Waits until no side reaches a server any more.
bool WaitIdle(const TFormDatabases& dialog);
// The texts of a row's children.
QStringList ChildTexts(const QModelIndex& index);

// ---- the TDS test server ----
// The schema's reading with the database list in front; logins other than
// sa / secret fail. The list holds master, tempdb, model, the schema's
// database and databases that are offline or out of reach.
std::string ServerFixture(const dbv::testing::FxSchema& schema);

}  // namespace dbv::app::test
