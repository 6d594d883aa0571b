/*
 * Answers the first choice from two side texts given up front and hands every later choice to the
 * next chooser. Each side is either a server address or a schema file path. An address is parsed
 * into a server record, and a password is asked for unless it uses integrated security. Any other
 * text is taken as a schema file path. SideError checks the texts without asking anything, while
 * Choose lets an exception from parsing pass to its caller.
 */
#include "selection/preset_chooser.h"

#include <QFileInfo>

#include "connections/server_url.h"
#include "dialogs/password_dialog.h"
#include "model/text.h"
#include "shell/user_prompts.h"

namespace dbv::app {

namespace {

}  // namespace

TPresetChooser::TPresetChooser(QString source, QString target, std::unique_ptr<TDatabaseChooser> next,
                               PasswordAsker askPassword)
    : source_(std::move(source)),
      target_(std::move(target)),
      next_(std::move(next)),
      askPassword_(std::move(askPassword)) {}

std::optional<QString> TPresetChooser::SideError(const QString& side) {
  const std::string text = side.toStdString();
  // A text that is not an address is a schema file path, which is not checked here, so it passes.
  if (!IsServerUrl(text)) return std::nullopt;
  try {
    if (ParseServerUrl(text).Database.empty())
      return QStringLiteral("%1 names no database (mssql://user@host[:port]/database)").arg(side);
  } catch (const std::exception& error) {
    // The parse failure's own message becomes the error.
    return QString::fromStdString(error.what());
  }
  return std::nullopt;
}

std::optional<QString> TPresetChooser::AskInDialog(const TChooserContext& context, const QString& login) {
  TPasswordDialog dialog(login, context.Parent);
  const int result = context.Prompts != nullptr ? context.Prompts->ExecDialog(dialog) : dialog.exec();
  if (result != QDialog::Accepted) return std::nullopt;
  return dialog.Password();
}

bool TPresetChooser::Choose(const TChooserContext& context, TDatabaseChoice& choice) {
  // Once the preset pair has been used, each call goes to the next chooser, or fails when there is
  // none.
  if (used_) return next_ && next_->Choose(context, choice);
  // Marked used before filling, so a cancelled password still spends the preset and the next call
  // goes to the next chooser.
  used_ = true;
  choice.DefaultOptions = context.DefaultOptions;
  choice.ConnectionOptions = context.ConnectionOptions;
  choice.UseConnectionOptions = context.UseConnectionOptions;
  // The source is filled first; when it fails, the target is not filled and its password is never
  // asked for.
  return FillSide(context, source_, true, choice) && FillSide(context, target_, false, choice);
}

bool TPresetChooser::FillSide(const TChooserContext& context, const QString& text, bool source,
                              TDatabaseChoice& choice) {
  std::unique_ptr<TServerInfo>& server = source ? choice.SourceServer : choice.TargetServer;
  if (!IsServerUrl(text.toStdString())) {
    // A relative path is made absolute against the current directory, so the choice still names
    // the same file later.
    const std::string path = QFileInfo(text).absoluteFilePath().toStdString();
    (source ? choice.SourceIsSchemaFile : choice.TargetIsSchemaFile) = true;
    (source ? choice.SourceSchemaFileName : choice.TargetSchemaFileName) = path;
    server = SchemaFileServer(path);
    return true;
  }
  const TServerUrl url = ParseServerUrl(text.toStdString());
  server = std::make_unique<TServerInfo>();
  server->Name = url.ServerName();
  server->LastConnectedDB = QuoteName(url.Database);
  server->UserName = url.UserName;
  server->IntegratedSecurity = url.IntegratedSecurity;
  (source ? choice.SourceTdsVersion : choice.TargetTdsVersion) = url.TdsVersion;
  // Integrated security needs no password, so no prompt is shown.
  if (url.IntegratedSecurity) return true;
  const QString login = QString::fromStdString(url.Label());
  // An injected asker replaces the dialog; without one, the dialog is shown through the context's
  // prompts when there are any.
  const std::optional<QString> password = askPassword_ ? askPassword_(context.Parent, login) : AskInDialog(context, login);
  // A cancelled prompt cancels the whole choice, leaving this side's server record filled except
  // for its password.
  if (!password) return false;
  server->Password = password->toStdString();
  return true;
}

}  // namespace dbv::app
