#include <QRegularExpression>
#include <QTest>

#include "app/app_test.h"
#include "dbv/version.h"
#include "shell/version_text.h"

namespace {

class VersionTextTest : public QObject {
  Q_OBJECT

 private slots:
  // The caption reads "DBVeltrix 1.2.3  (Build 4)": two blanks before the
  // parenthesis, the dotted part equal to the project version.
  void CaptionHasProductNameAndBuild() {
    const QString caption = dbv::app::WindowCaption();
    const QRegularExpression form(QStringLiteral("^DBVeltrix (\\d+\\.\\d+\\.\\d+)  \\(Build \\d+\\)$"));
    const auto match = form.match(caption);
    QVERIFY2(match.hasMatch(), qPrintable(caption));
    QCOMPARE(match.captured(1), QString::fromUtf8(dbv::kVersion));
  }
};

}  // namespace

DBV_APP_TEST(VersionTextTest);

#include "version_text_test.moc"
