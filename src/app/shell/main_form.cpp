#include "shell/main_form.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QSaveFile>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include <utility>

#include "dialogs/form_options.h"
#include "differences/frame_sql_differences.h"
#include "differences/frame_text_compare.h"
#include "execution/frame_sql_step_by_step.h"
#include "reader/database.h"
#include "selection/schema_file_chooser.h"
#include "shell/layout_rules.h"
#include "shell/progress_panel.h"
#include "shell/wait_cursor.h"
#include "sync/script_builder.h"
#include "sync/value_proposals.h"

namespace dbv::app {

namespace {

const QString kSection = QStringLiteral("MainForm");
const QString kGeometryKey = QStringLiteral("MainForm/Geometry");
const QString kSideBySideKey = QStringLiteral("MainForm/SideBySideVisible");
const QString kDifferenceAreaKey = QStringLiteral("MainForm/DifferenceArea");
constexpr int kCompareViewHeight = 197;

QString Text(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

TMainForm::TMainForm(QWidget* parent, ConnectionFactory connections)
    : TFormCustomVeltrix(parent, std::move(connections)), chooser_(std::make_unique<TSchemaFileChooser>()) {
  differences_ = new TFrameSQLDifferences(DifferenceArea());
  differences_->setObjectName(QStringLiteral("DifferencesView"));
  DifferenceArea()->addWidget(differences_);
  DifferenceArea()->setStretchFactor(1, 1);
  differences_->SetCompareView(CompareView());
  differences_->SetMessageSink([this](const QString& text) { ShowMessage(QMessageBox::Information, text); });
  BindCommands();
  resize(1000, 700);
  DifferenceArea()->setSizes({kCompareViewHeight, 400});
  RestoreSettings();
  setMinimumHeight(menuBar()->sizeHint().height() + CoolBar()->sizeHint().height() + kMinFreeHeight +
                   statusBar()->sizeHint().height());
  // Every key press in the window reaches the execution view's keys first;
  // the first paint opens the choice of databases.
  qApp->installEventFilter(this);
}

TMainForm::~TMainForm() {
  // The tree refers to the comparator's models: empty it first.
  differences_->ClearTree();
}

void TMainForm::BindCommands() {
  const std::vector<std::pair<TCommand, std::function<void()>>> handlers = {
      {TCommand::ConnectAndCompare, [this] { ActionConnectAndCompareExecute(); }},
      {TCommand::CompareAgain, [this] { CompareAgain(); }},
      {TCommand::SaveScript, [this] { SaveScript(); }},
      {TCommand::SaveDifferencesReport, [this] { SaveDifferencesReport(); }},
      {TCommand::Close, [this] { close(); }},
      {TCommand::Find, [this] { Find(false); }},
      {TCommand::Replace, [this] { Find(true); }},
      {TCommand::SideBySide, [this] { SetSideBySideVisible(CompareView()->isHidden()); }},
      {TCommand::ShowDifferences, [this] { ShowExecutionView(false); }},
      {TCommand::ShowScript, [this] { ShowExecutionView(true); }},
      {TCommand::NewFields, [this] { ActionViewNewFieldsExecute(); }},
      {TCommand::FileNames, [this] { ActionViewFileNamesExecute(); }},
      {TCommand::Options, [this] { ActionOptionsExecute(); }},
      {TCommand::SelectAll, [this] { differences_->SelectAll(); }},
      {TCommand::UnselectAll, [this] { differences_->UnselectAll(); }},
      {TCommand::InvertSelection, [this] { differences_->InvertSelection(); }},
      {TCommand::HelpContents, [this] { ShowHelpContents(); }},
      {TCommand::BuildScript, [this] { BuildScript(); }},
      {TCommand::Execute, [this] { ExecuteScript(); }},
      {TCommand::EditorFont, [this] { ChooseEditorFont(); }},
  };
  for (const auto& [command, handler] : handlers) connect(Action(command), &QAction::triggered, this, handler);
  for (bool pair : {false, true})
    connect(OptionSetButton(pair), &QRadioButton::clicked, this, [this, pair] { SelectOptionSet(pair); });
  connect(ExecutionView(), &TFrameSQLStepByStep::SaveRequested, this, &TMainForm::SaveScript);
  QList<QKeySequence> shortcuts;
  for (const TCommandInfo& info : CommandTable()) shortcuts << Action(info.Id)->shortcut();
  ExecutionView()->ReleaseKeys(shortcuts);
  QsciScintilla* editor = ExecutionView()->Editor();
  editor->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(editor, &QWidget::customContextMenuRequested, this, [this, editor](const QPoint& at) {
    std::unique_ptr<QMenu> menu(editor->createStandardContextMenu());
    menu->addSeparator();
    menu->addActions(editorMenu_->actions());
    menu->exec(editor->mapToGlobal(at));
  });
}

// ---- workflow ---------------------------------------------------------------

void TMainForm::ConnectAndCompare() {
  if (Reading()) return;
  if (!ChooseDatabases()) {
    UpdateCommands();
    return;
  }
  ReadDatabases([this] {
    CompareDatabases();
    Connected = true;
    UpdateCommands();
    if (ScriptOneDatabase || std::exchange(scriptAfterComparison_, false)) BuildScript();
  });
}

void TMainForm::ActionConnectAndCompareExecute() {
  if (ConfirmDiscardScript()) ConnectAndCompare();
}

void TMainForm::CompareAgain() {
  if (Reading() || !Connected || !ConfirmDiscardScript()) return;
  ReadDatabases([this] { CompareDatabases(); });
}

void TMainForm::CompareDatabases() {
  if (!Comparator) return;
  TWaitCursor cursor;
  NewFieldsAvailable = false;
  if (State() == TWindowState::WaitingForFileNames) SetState(TWindowState::Compared);
  Comparator->SetOptions(ActiveOptions());
  // The comparator clears coCollate when either server is SQL Server 7.0.
  const ComparisonOptions inForce = Comparator->GetOptions();
  if (!Comparator->Compare()) {
    UpdateCommands();
    return;
  }
  ProgressPanel()->hide();
  StatusPanel(3)->clear();
  ShowDifferences(inForce.CompareOptions.Contains(TCompareOption::coIgnoreCase));
  activateWindow();
  SetState(TWindowState::Compared);
  ShowExecutionView(false);
  StoreHistoryEntry();
}

bool TMainForm::ComparisonShown() const { return Comparator && (StateBit(State()) & kComparisonShown) != 0; }

// ---- shell hooks --------------------------------------------------------------

bool TMainForm::ChooseDatabases() {
  ExecuteBlocked = true;
  UpdateCommands();
  if (std::optional<std::string> error = LoadHistory(History, Settings.ConnectionsHystoryList))
    ShowMessage(QMessageBox::Warning, Text(*error));
  TChooserContext context{this, SourceConnection.get(), TargetConnection.get(), DefaultOptions, ConnectionOptions,
                          UseConnectionOptions, &History};
  TDatabaseChoice choice;
  if (!chooser_ || !chooser_->Choose(context, choice) || !choice.SourceServer || !choice.TargetServer) return false;
  SingleSide = choice.SingleSide;
  ScriptOneDatabase = choice.ScriptOneDatabase;
  CreateSchemaFile = choice.CreateSchemaFile;
  NewSchemaFileName = choice.NewSchemaFileName;
  SourceIsSchemaFile = choice.SourceIsSchemaFile;
  TargetIsSchemaFile = choice.TargetIsSchemaFile;
  SourceSchemaFileName = choice.SourceSchemaFileName;
  TargetSchemaFileName = choice.TargetSchemaFileName;
  SourceTdsVersion = choice.SourceTdsVersion;
  TargetTdsVersion = choice.TargetTdsVersion;
  DefaultOptions = choice.DefaultOptions;
  ConnectionOptions = choice.ConnectionOptions;
  // A new reading follows at once: the old comparison need not be redone
  // with the chosen option set.
  UseConnectionOptions = choice.UseConnectionOptions;
  SetOptionSetButtons(UseConnectionOptions);
  SourceServer = std::move(choice.SourceServer);
  TargetServer = std::move(choice.TargetServer);
  return true;
}

void TMainForm::ClearDifferences() { differences_->ClearTree(); }

void TMainForm::ShowDifferences(bool ignoreCase) {
  CompareView()->SetIgnoreCase(ignoreCase);
  differences_->SetComparator(Comparator.get());
  differences_->FillTree();
}

void TMainForm::ModelsRead(TSQLDatabase* sourceModel, TSQLDatabase* targetModel) {
  if (sourceModel == nullptr) differences_->SetComparator(nullptr);
  SourceModel = sourceModel;
  TargetModel = targetModel;
}

void TMainForm::StoreHistoryEntry() {
  if (!SourceServer || !TargetServer) return;
  TConnection* entry = History.FindConnection(SourceServer->Name, SourceServer->LastConnectedDB, TargetServer->Name,
                                              TargetServer->LastConnectedDB);
  if (entry == nullptr) entry = History.AddConnection(std::make_unique<TConnection>());
  entry->LastConnected->ConnectedTime = NowAsDateTime();
  entry->Source->Assign(*SourceServer);
  entry->Target->Assign(*TargetServer);
  entry->SavedOptions->Options = ActiveOptions();
  SaveHistory(History, Settings.ConnectionsHystoryList);
}

void TMainForm::AskFileNames() { ActionViewFileNamesExecute(); }

void TMainForm::AskNewFieldValues() { ActionViewNewFieldsExecute(); }

void TMainForm::RefreshRequiredUsers() { differences_->AddRequiredUsers(); }

void TMainForm::ShowWarnings() {
  QString text = tr("The script holds statements to look at before running it:");
  for (const TWarning& warning : Comparator->Warnings) text += QStringLiteral("\n\n") + Text(warning.Caption);
  ShowMessage(QMessageBox::Warning, text);
}

void TMainForm::ActionViewFileNamesExecute() {
  if (!Comparator) return;
  QString text = tr("These new database files need a physical file name on the target server:\n");
  for (const TSQLFile* file : Comparator->Files)
    text += QStringLiteral("\n%1 / %2: %3")
                .arg(Text(file->FileGroup ? file->FileGroup->Name : std::string()), Text(file->Name),
                     Text(file->PhysicalName));
  text += tr("\n\nThis version takes them on the command line: dbveltrix-cli script --file-path LOGICAL=PATH.");
  ShowMessage(QMessageBox::Information, text);
}

void TMainForm::ActionViewNewFieldsExecute() {
  if (!Comparator) return;
  QString text = tr("Columns of rebuilt tables and their values:\n");
  bool missing = false;
  for (const TTableNameFieldRec& record : Comparator->NewFieldList) {
    const bool needed = ValueRequired(*record.NewField, record.OldField) && record.NewField->NewValue.empty();
    missing = missing || needed;
    const Lines proposal = needed ? ProposeValue(record) : record.NewField->NewValue;
    text += QStringLiteral("\n%1.%2 %3 %4")
                .arg(Text(record.TableName), Text(record.NewField->Name), Text(FullDefinitionText(*record.NewField)),
                     needed ? tr("needs a value (proposed: %1)").arg(Text(JoinLines(proposal)))
                            : tr("= %1").arg(Text(JoinLines(proposal))));
  }
  if (!missing) {
    ShowMessage(QMessageBox::Information, text);
    return;
  }
  if (AskYesNo(text + tr("\n\nUse the proposed values? Build the script again afterwards.")))
    RecommendAllValues(Comparator->NewFieldList);
}

// ---- options -------------------------------------------------------------------

void TMainForm::ActionOptionsExecute() {
  TFormOptions dialog(this);
  dialog.SetPerConnection(UseConnectionOptions);
  const ComparisonOptions before = ActiveOptions();
  dialog.LoadOptions(before);
  if (ExecDialog(dialog) != QDialog::Accepted) return;
  (UseConnectionOptions ? ConnectionOptions : DefaultOptions) = dialog.Options();
  StoreHistoryEntry();
  const ComparisonOptions& now = ActiveOptions();
  const bool changed = !(now.CompareOptions == before.CompareOptions) || !(now.EncryptOptions == before.EncryptOptions);
  if (changed && ComparisonShown()) CompareDatabases();
}

void TMainForm::SelectOptionSet(bool useConnectionOptions) {
  if (useConnectionOptions == UseConnectionOptions) {
    SetOptionSetButtons(UseConnectionOptions);
    return;
  }
  UseConnectionOptions = useConnectionOptions;
  SetOptionSetButtons(useConnectionOptions);
  if (!ComparisonShown()) return;
  CompareDatabases();
  StoreHistoryEntry();
}

// ---- files ----------------------------------------------------------------------

QString TMainForm::AskSaveFileName(const QString& caption, const QString& filter, const QString& suffix) {
  QFileDialog dialog(this, caption, QString(), filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(suffix);
  if (ExecDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

bool TMainForm::WriteLines(const QString& path, const Lines& lines) {
  QSaveFile file(path);
  const std::string text = LinesText(lines);
  if (file.open(QIODevice::WriteOnly) &&
      file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size()) && file.commit())
    return true;
  ShowMessage(QMessageBox::Critical, tr("Cannot write %1: %2").arg(path, file.errorString()));
  return false;
}

void TMainForm::SaveScript() {
  const QString path = AskSaveFileName(tr("Save Script"), tr("Query Files (*.sql)"), QStringLiteral("sql"));
  if (!path.isEmpty() && WriteLines(path, ExecutionView()->TextLines())) ExecutionView()->SetModified(false);
}

void TMainForm::SaveDifferencesReport() {
  const QString path = AskSaveFileName(tr("Save Differences Report"), tr("Text Files (*.txt)"), QStringLiteral("txt"));
  if (!path.isEmpty()) WriteLines(path, differences_->GetReport());
}

std::unique_ptr<TDatabaseChooser> TMainForm::SetDatabaseChooser(std::unique_ptr<TDatabaseChooser> chooser) {
  return std::exchange(chooser_, std::move(chooser));
}

// ---- search, help, font ---------------------------------------------------------

void TMainForm::Find(bool replace) {
  ShowExecutionView(true);
  QsciScintilla* editor = ExecutionView()->Editor();
  bool ok = false;
  const QString text =
      QInputDialog::getText(this, replace ? tr("Replace") : tr("Find"), tr("Text to find:"), QLineEdit::Normal,
                            editor->selectedText(), &ok);
  if (!ok || text.isEmpty()) return;
  if (!replace) {
    if (!editor->findFirst(text, false, false, false, true))
      ShowMessage(QMessageBox::Information, tr("\"%1\" was not found.").arg(text));
    return;
  }
  const QString with = QInputDialog::getText(this, tr("Replace"), tr("Replace \"%1\" with:").arg(text),
                                             QLineEdit::Normal, QString(), &ok);
  if (!ok) return;
  QString all = editor->text();
  const int count = static_cast<int>(all.count(text, Qt::CaseInsensitive));
  if (count == 0) {
    ShowMessage(QMessageBox::Information, tr("\"%1\" was not found.").arg(text));
    return;
  }
  all.replace(text, with, Qt::CaseInsensitive);
  editor->beginUndoAction();
  editor->selectAll();
  editor->replaceSelectedText(all);
  editor->endUndoAction();
  ShowMessage(QMessageBox::Information, tr("%1 replacements made.").arg(count));
}

void TMainForm::ShowHelpContents() {
  const QString file = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("DBVeltrix.chm"));
  if (QFileInfo::exists(file) && QDesktopServices::openUrl(QUrl::fromLocalFile(file))) return;
  QString text = tr("Commands and their keys:\n");
  for (const TCommandInfo& info : CommandTable()) {
    QString caption = tr(info.Caption);
    caption.remove(QLatin1Char('&'));
    caption.remove(QStringLiteral("..."));
    text += QStringLiteral("\n%1%2").arg(caption, info.Shortcut[0] ? QStringLiteral("\t") + info.Shortcut : QString());
  }
  ShowMessage(QMessageBox::Information, text);
}

void TMainForm::ChooseEditorFont() {
  bool ok = false;
  const QFont font = QFontDialog::getFont(&ok, ExecutionView()->EditorFont(), this, tr("Editor Font"));
  if (ok) ExecutionView()->SetEditorFont(font);
}

// ---- window ---------------------------------------------------------------------

void TMainForm::RestoreSettings() {
  std::unique_ptr<QSettings> settings = OpenSettings();
  LoadMiscStorage(*settings, kSection, Settings);
  DefaultOptions = Settings.Options();
  if (settings->contains(kGeometryKey)) restoreGeometry(settings->value(kGeometryKey).toByteArray());
  if (settings->contains(kDifferenceAreaKey)) DifferenceArea()->restoreState(settings->value(kDifferenceAreaKey).toByteArray());
  SetSideBySideVisible(settings->value(kSideBySideKey, true).toBool());
}

void TMainForm::SaveSettings() {
  Settings.SetOptions(DefaultOptions);
  SaveHistory(History, Settings.ConnectionsHystoryList);
  const bool written = WriteSettings([this](QSettings& settings) {
    settings.setValue(kGeometryKey, saveGeometry());
    settings.setValue(kDifferenceAreaKey, DifferenceArea()->saveState());
    settings.setValue(kSideBySideKey, !CompareView()->isHidden());
    SaveMiscStorage(settings, kSection, Settings);
  });
  if (!written) StatusPanel(3)->setText(tr("The settings could not be written"));
}

void TMainForm::closeEvent(QCloseEvent* event) {
  if (!ConfirmDiscardScript()) {
    event->ignore();
    return;
  }
  CancelReading();
  SaveSettings();
  event->accept();
}

void TMainForm::resizeEvent(QResizeEvent* event) {
  TFormCustomVeltrix::resizeEvent(event);
  FitCompareView();
}

void TMainForm::FitCompareView() {
  if (!isVisible() || CompareView()->isHidden()) return;
  const QList<int> sizes = DifferenceArea()->sizes();
  const int free = DifferenceArea()->height();
  const TCompareViewFit fit = dbv::app::FitCompareView(free, sizes.value(0));
  if (fit.ViewHeight != sizes.value(0)) DifferenceArea()->setSizes({fit.ViewHeight, std::max(0, free - fit.ViewHeight)});
  if (fit.Grow > 0) resize(width(), height() + fit.Grow);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && watched->isWidgetType() && watched == QApplication::focusWidget() &&
      static_cast<QWidget*>(watched)->window() == this &&
      ExecutionView()->KeyHandler(static_cast<QKeyEvent*>(event)))
    return true;
  if (event->type() == QEvent::Paint && FirstPaint && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->window() == this) {
    // The choice opens over the painted window, once the paint is done.
    FirstPaint = false;
    QTimer::singleShot(0, this, &TMainForm::ActionConnectAndCompareExecute);
  }
  return TFormCustomVeltrix::eventFilter(watched, event);
}

}  // namespace dbv::app
