#pragma once
// The chooser for sides given on the command line: the first choice is the
// two given sides (a schema file path or an mssql:// address each; the
// password of a live side is asked in a dialog), every later one is asked of
// the next chooser.

#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "selection/database_choice.h"

namespace dbv::app {

class TPresetChooser : public TDatabaseChooser {
 public:
  // Asks for the password of the login ("user@server"); none when cancelled.
  // By default a password dialog shown through the context's prompts.
  using PasswordAsker = std::function<std::optional<QString>(QWidget* parent, const QString& login)>;

  TPresetChooser(QString source, QString target, std::unique_ptr<TDatabaseChooser> next,
                 PasswordAsker askPassword = {});

  bool Choose(const TChooserContext& context, TDatabaseChoice& choice) override;
  TDatabaseChooser* Next() const { return next_.get(); }
  void SetNext(std::unique_ptr<TDatabaseChooser> next) { next_ = std::move(next); }

  // Checks a side's text without asking anything; the message for a wrong one.
  static std::optional<QString> SideError(const QString& side);

 private:
  static std::optional<QString> AskInDialog(const TChooserContext& context, const QString& login);
  bool FillSide(const TChooserContext& context, const QString& text, bool source, TDatabaseChoice& choice);

  QString source_;
  QString target_;
  bool used_ = false;
  std::unique_ptr<TDatabaseChooser> next_;
  PasswordAsker askPassword_;
};

}  // namespace dbv::app
