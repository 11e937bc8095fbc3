/*
 * Checks the path helpers. ProgramPath joins a program folder with a Windows-style relative path,
 * turns backslashes into slashes and resolves "..". LocalPath converts a name the same way,
 * dropping a leading ".\\" and a trailing separator. ConfinedPath resolves a path and returns it
 * only when it lies inside the given root, and an empty string otherwise.
 */
#include <gtest/gtest.h>

#include <QString>
#include <vector>

#include "platform/app/Paths.h"

namespace tobrin::app {
namespace {

TEST(PathsTest, TheOriginalsPathsBecomePathsOfThisSystem) {
  const QString bin = QStringLiteral("/games/tobrin/bin");
  EXPECT_EQ(ProgramPath(bin, QStringLiteral("\\..\\common\\music\\majiang.wav")),
            QStringLiteral("/games/tobrin/common/music/majiang.wav"));
  EXPECT_EQ(ProgramPath(bin, QStringLiteral("\\chat.ini")),
            QStringLiteral("/games/tobrin/bin/chat.ini"));
  // A trailing slash on the folder does not produce a doubled separator.
  EXPECT_EQ(ProgramPath(bin + '/', QStringLiteral("chat.ini")),
            QStringLiteral("/games/tobrin/bin/chat.ini"));
  EXPECT_EQ(LocalPath(QStringLiteral(".\\plugin\\tools\\PropDll.dll")),
            QStringLiteral("plugin/tools/PropDll.dll"));
  EXPECT_EQ(LocalPath(bin + QStringLiteral("\\..\\common\\divazez\\")),
            QStringLiteral("/games/tobrin/common/divazez"));
}

TEST(PathsTest, NamesFromOutsideStayInsideTheirFolder) {
  // The root resolves to /games/tobrin, so anything under it, and the root itself, is accepted.
  const QString root = QStringLiteral("/games/tobrin/bin/..");
  const QString voices = QStringLiteral("/games/tobrin/bin/../common/divazez/");
  struct Case {
    QString path;
    QString confined;
  };
  const std::vector<Case> cases = {
      {voices + "v271013a5.wav", "/games/tobrin/common/divazez/v271013a5.wav"},
      {voices + "..\\..\\bin\\chat.ini", "/games/tobrin/bin/chat.ini"},
      {voices + "v27../../../../etc/passwd", "/games/tobrin/etc/passwd"},
      {voices + "v27../../../../../etc/passwd", ""},
      {voices + "..\\..\\..\\tobrin2\\x.wav", ""},  // a sibling whose name starts alike
      {"/games/tobrin", "/games/tobrin"},
      {"/etc/passwd", ""},
      {voices + QStringLiteral("v271013") + QChar(0) + "0.wav", ""},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ConfinedPath(c.path, root), c.confined) << c.path.toStdString();
}

}  // namespace
}  // namespace tobrin::app
