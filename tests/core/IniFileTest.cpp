#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/IniFile.h"
#include "tests/support/TestPaths.h"

namespace tobrin::core {
namespace {

struct IniFileTest : ::testing::Test {
  QString dir = test::ScratchDir("IniFileTest");
  QString path = dir + "/info.vezra";
  classIniFile ini;
  void SetUp() override { ini.SetINIFileName(path); }

  QByteArray Disk() const {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  void Put(const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
};

TEST_F(IniFileTest, WritesCreateTheFileAndLaterWritesReplace) {
  EXPECT_EQ(ini.INIFileName(), path);
  ini.WriteIniKey("juNum:1", "score", "10");
  EXPECT_EQ(Disk(), "[juNum:1]\r\nscore=10\r\n");
  ini.WriteIniKey("juNum:1", "score", "20");
  ini.WriteIniKey("juNum:1", "name", "a");
  ini.WriteIniKey("juNum:2", "score", "30");
  EXPECT_EQ(Disk(), "[juNum:1]\r\nscore=20\r\nname=a\r\n[juNum:2]\r\nscore=30\r\n");
  EXPECT_EQ(ini.GetIniKey("juNum:1", "score"), "20");
  EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList{"info.vezra"}) << "no temporary left";
}

TEST_F(IniFileTest, MissingFileSectionOrKeyReadsEmpty) {
  EXPECT_EQ(ini.GetIniKey("s", "k"), "");
  EXPECT_EQ(Disk(), "<missing>") << "reading creates nothing";
  ini.WriteIniKey("s", "k", "v");
  EXPECT_EQ(ini.GetIniKey("s", "other"), "");
  EXPECT_EQ(ini.GetIniKey("other", "k"), "");
  classIniFile unset;
  EXPECT_EQ(unset.GetIniKey("s", "k"), "");
}

TEST_F(IniFileTest, NamesMatchWithoutRegardToCaseAndValuesLoseTheirBlanks) {
  Put("; scores\n[Sec]\n  Key =   v w  \nplain line\n\n[next]\nKey=x\n");
  EXPECT_EQ(ini.GetIniKey("sec", "KEY"), "v w");
  ini.WriteIniKey("SEC", "key", "  2");
  ini.WriteIniKey("sec", "new", "3");
  EXPECT_EQ(Disk(), "; scores\n[Sec]\nKey=  2\nnew=3\nplain line\n\n[next]\nKey=x\n")
      << "comments, unknown lines and the file's line ends stay";
  EXPECT_EQ(ini.GetIniKey("Sec", "Key"), "2");
}

TEST_F(IniFileTest, ChineseTextIsStoredAsGbkAndComesBackUnchanged) {
  const QString nick = QStringLiteral("玩家一号");
  ini.WriteIniKey(QStringLiteral("局"), QStringLiteral("名字"), nick);
  EXPECT_TRUE(Disk().contains(QByteArray::fromHex("CDE6BCD2D2BBBAC5"))) << Disk().toHex().data();
  EXPECT_EQ(ini.GetIniKey(QStringLiteral("局"), QStringLiteral("名字")), nick);
}

TEST_F(IniFileTest, ReadsAreCutToTheirFirst1023Bytes) {
  const QString long1500(1500, u'x');
  ini.WriteIniKey("s", "k", long1500);
  EXPECT_TRUE(Disk().contains(long1500.toLatin1())) << "written whole";
  EXPECT_EQ(ini.GetIniKey("s", "k"), long1500.left(1023));
  ini.WriteIniKey("s", "k", QString(1022, u'a') + QStringLiteral("中"));
  EXPECT_EQ(ini.GetIniKey("s", "k"), QString(1022, u'a') + "?") << "half a character is left";
}

TEST_F(IniFileTest, DeletingKeysAndSections) {
  ini.WriteIniKey("a", "k1", "1");
  ini.WriteIniKey("a", "k2", "2");
  ini.WriteIniKey("b", "k1", "3");
  ini.DelIniKey("a", "K1");
  EXPECT_EQ(ini.GetIniKey("a", "k1"), "");
  EXPECT_EQ(ini.GetIniKey("a", "k2"), "2");
  ini.DelIniSec("A");
  EXPECT_EQ(ini.GetIniKey("a", "k2"), "");
  EXPECT_EQ(Disk(), "[b]\r\nk1=3\r\n");
  ini.DelIniSec("none");
  ini.DelIniKey("b", "none");
  EXPECT_EQ(Disk(), "[b]\r\nk1=3\r\n");
}

TEST_F(IniFileTest, ValueCannotAddLinesOfItsOwn) {
  ini.WriteIniKey("s", "k", "a\r\n[x]\nb=c");
  ini.WriteIniKey("s", "z", QString("cut") + QChar(0) + "away");
  EXPECT_EQ(Disk(), "[s]\r\nk=a  [x] b=c\r\nz=cut\r\n");
  EXPECT_EQ(ini.GetIniKey("x", "b"), "");
}

TEST_F(IniFileTest, FailedWritesChangeNothingAndReportNothing) {
  ini.SetINIFileName(dir + "/no/such/folder/x.ini");
  ini.WriteIniKey("s", "k", "v");
  EXPECT_FALSE(QFile::exists(ini.INIFileName()));
  ini.SetINIFileName(dir);  // a folder: cannot be read, must not be replaced
  ini.WriteIniKey("s", "k", "v");
  ini.DelIniSec("s");
  EXPECT_TRUE(QFileInfo(dir).isDir());
  EXPECT_EQ(ini.GetIniKey("s", "k"), "");
}

TEST(IniPathTest, JoinsWithExactlyOneSeparator) {
  EXPECT_EQ(JoinIniPath("/a//", "//b.ini"), "/a/b.ini");
  EXPECT_EQ(JoinIniPath("/a", "b.ini"), "/a/b.ini");
}

}  // namespace
}  // namespace tobrin::core
