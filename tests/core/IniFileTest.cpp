/*
 * Tests classIniFile, IniFileReadBatch and IniFileWriteBatch against real files, comparing exact
 * bytes on disk or values read back. SetUp points the shared instance at info.vezra in a scratch
 * folder before each test. Put seeds the file's bytes, and Disk reads them back or gives a marker
 * when the file cannot be opened. The later tests run writes in a forked child process, as the
 * user nobody when the tests run as root, inside folders locked for writing or under a file-size
 * limit. They check that a save that cannot finish leaves the old file in place and nothing beside
 * it.
 */
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <map>
#include <string>
#include <tuple>

#include "core/IniFile.h"
#include "tests/support/TestPaths.h"

namespace tobrin::core {
namespace {

struct IniFileTest : ::testing::Test {
  // Tests that expect the file to be missing at first rely on this folder holding no info.vezra
  // when the test begins.
  QString dir = test::ScratchDir("IniFileTest");
  QString path = dir + "/info.vezra";
  classIniFile ini;
  void SetUp() override { ini.SetINIFileName(path); }

  QByteArray Disk() const { return Disk(path); }
  // An empty file gives an empty array, so only a file that cannot be opened yields the marker.
  static QByteArray Disk(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  // WriteOnly truncates, so the file holds exactly these bytes. A failed ASSERT returns only from
  // Put, not from the calling test.
  void Put(const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
};

TEST_F(IniFileTest, WritesCreateTheFileAndLaterWritesReplace) {
  EXPECT_EQ(ini.INIFileName(), path);
  ini.WriteIniKey("juNum:1", "score", "10");
  // A file created from nothing ends its lines with CR LF.
  EXPECT_EQ(Disk(), "[juNum:1]\r\nscore=10\r\n");
  ini.WriteIniKey("juNum:1", "score", "20");
  ini.WriteIniKey("juNum:1", "name", "a");
  ini.WriteIniKey("juNum:2", "score", "30");
  // A replaced key keeps its place, a new key goes to the end of its section, and a new section
  // goes to the end of the file.
  EXPECT_EQ(Disk(), "[juNum:1]\r\nscore=20\r\nname=a\r\n[juNum:2]\r\nscore=30\r\n");
  EXPECT_EQ(ini.GetIniKey("juNum:1", "score"), "20");
  EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList{"info.vezra"}) << "no temporary left";
}

TEST_F(IniFileTest, MissingFileSectionOrKeyReadsEmpty) {
  EXPECT_EQ(ini.GetIniKey("s", "k"), "");
  // A read of a missing file must not create it.
  EXPECT_EQ(Disk(), "<missing>") << "reading creates nothing";
  ini.WriteIniKey("s", "k", "v");
  EXPECT_EQ(ini.GetIniKey("s", "other"), "");
  EXPECT_EQ(ini.GetIniKey("other", "k"), "");
  classIniFile unset;
  // An instance that was never given a file name reads empty.
  EXPECT_EQ(unset.GetIniKey("s", "k"), "");
}

TEST_F(IniFileTest, NamesMatchWithoutRegardToCaseAndValuesLoseTheirBlanks) {
  Put("; scores\n[Sec]\n  Key =   v w  \nplain line\n\n[next]\nKey=x\n");
  // Blanks around the name and the value are trimmed on reading, and the blank inside "v w" stays.
  EXPECT_EQ(ini.GetIniKey("sec", "KEY"), "v w");
  ini.WriteIniKey("SEC", "key", "  2");
  ini.WriteIniKey("sec", "new", "3");
  // The rewritten line keeps the file's spelling "Key" but drops the blanks around it. The value
  // is written as given, and the new key follows the section's last key, ahead of "plain line".
  // The lines keep LF because the first line ends in LF.
  EXPECT_EQ(Disk(), "; scores\n[Sec]\nKey=  2\nnew=3\nplain line\n\n[next]\nKey=x\n")
      << "comments, unknown lines and the file's line ends stay";
  // The stored "  2" reads back trimmed.
  EXPECT_EQ(ini.GetIniKey("Sec", "Key"), "2");
}

TEST_F(IniFileTest, ChineseTextIsStoredAsGbkAndComesBackUnchanged) {
  const QString nick = QStringLiteral("玩家一号");
  ini.WriteIniKey(QStringLiteral("局"), QStringLiteral("名字"), nick);
  // The disk must hold this exact byte sequence. On failure the whole file is printed in hex.
  EXPECT_TRUE(Disk().contains(QByteArray::fromHex("CDE6BCD2D2BBBAC5"))) << Disk().toHex().data();
  EXPECT_EQ(ini.GetIniKey(QStringLiteral("局"), QStringLiteral("名字")), nick);
}

TEST_F(IniFileTest, ReadsAreCutToTheirFirst1023Bytes) {
  const QString long1500(1500, u'x');
  ini.WriteIniKey("s", "k", long1500);
  EXPECT_TRUE(Disk().contains(long1500.toLatin1())) << "written whole";
  // 1500 bytes are written but only 1023 come back.
  EXPECT_EQ(ini.GetIniKey("s", "k"), long1500.left(1023));
  ini.WriteIniKey("s", "k", QString(1022, u'a') + QStringLiteral("中"));
  // 1022 single bytes plus one two-byte character make 1024 bytes. The cut at 1023 keeps only the
  // lead byte, which comes back as "?".
  EXPECT_EQ(ini.GetIniKey("s", "k"), QString(1022, u'a') + "?") << "half a character is left";
}

TEST_F(IniFileTest, DeletingKeysAndSections) {
  ini.WriteIniKey("a", "k1", "1");
  ini.WriteIniKey("a", "k2", "2");
  ini.WriteIniKey("b", "k1", "3");
  // Names match without regard to case here too.
  ini.DelIniKey("a", "K1");
  EXPECT_EQ(ini.GetIniKey("a", "k1"), "");
  EXPECT_EQ(ini.GetIniKey("a", "k2"), "2");
  ini.DelIniSec("A");
  EXPECT_EQ(ini.GetIniKey("a", "k2"), "");
  // A deleted section loses its header along with its keys.
  EXPECT_EQ(Disk(), "[b]\r\nk1=3\r\n");
  ini.DelIniSec("none");
  ini.DelIniKey("b", "none");
  // Deleting a section or key that does not exist leaves the file byte for byte the same.
  EXPECT_EQ(Disk(), "[b]\r\nk1=3\r\n");
}

// Of two equal keys in one section, reads, writes and deletes all take the first.
TEST_F(IniFileTest, TheFirstOfTwoEqualKeysIsTheOneReadWrittenAndDeleted) {
  // "Key" and "key" match each other, so the section holds the same key twice.
  const QByteArray start = "[s]\r\nKey=1\r\nother=x\r\nkey=2\r\n";
  const struct {
    const char* name;
    std::function<void(classIniFile&)> change;
    QByteArray after;
    QString readAfter;
  } cases[] = {
      {"read", [](classIniFile&) {}, start, "1"},
      {"write", [](classIniFile& ini) { ini.WriteIniKey("S", "KEY", "new"); },
       "[s]\r\nKey=new\r\nother=x\r\nkey=2\r\n", "new"},
      {"delete", [](classIniFile& ini) { ini.DelIniKey("s", "kEy"); },
       "[s]\r\nother=x\r\nkey=2\r\n", "2"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // Put re-seeds the file each round, so each case starts from the same bytes.
    Put(start);
    k.change(ini);
    EXPECT_EQ(Disk(), k.after);
    EXPECT_EQ(ini.GetIniKey("s", "key"), k.readAfter);
  }
}

TEST_F(IniFileTest, ValueCannotAddLinesOfItsOwn) {
  ini.WriteIniKey("s", "k", "a\r\n[x]\nb=c");
  ini.WriteIniKey("s", "z", QString("cut") + QChar(0) + "away");
  // CR and LF each become one space, so "\r\n" turns into two spaces. A NUL ends the value.
  EXPECT_EQ(Disk(), "[s]\r\nk=a  [x] b=c\r\nz=cut\r\n");
  // The value's "[x]" did not open a section.
  EXPECT_EQ(ini.GetIniKey("x", "b"), "");
}

TEST_F(IniFileTest, FailedWritesChangeNothingAndReportNothing) {
  ini.SetINIFileName(dir + "/no/such/folder/x.ini");
  // A folder that does not exist gives no file and no error.
  ini.WriteIniKey("s", "k", "v");
  EXPECT_FALSE(QFile::exists(ini.INIFileName()));
  // Writes and deletes aimed at a folder leave it a folder, and reads of it give empty.
  ini.SetINIFileName(dir);  // a folder: cannot be read, must not be replaced
  ini.WriteIniKey("s", "k", "v");
  ini.DelIniSec("s");
  EXPECT_TRUE(QFileInfo(dir).isDir());
  EXPECT_EQ(ini.GetIniKey("s", "k"), "");
}

TEST_F(IniFileTest, AReadBatchGivesWhatEachReadGives) {
  // The file covers a key before any section, a comment, a duplicate key, a line without '=', an
  // empty name and an empty value. It also has a repeated section, a header without ']' ending in
  // LF, a padded header with text after it, an empty section name, a GBK section, a long value and
  // a value cut mid-character.
  Put("k0=before any section\r\n; comment=no\r\n"
      "[Sec]\r\n  Key =   v w  \r\nkey=a second key of that name\r\nplain line\r\n"
      "=no name\r\nempty=\r\n"
      "[sec]\r\nkey=a second section of that name\r\nonly=here\r\n"
      "[unclosed\nk=a line that ends in LF\n"
      "[  spaced  ] behind\r\nk=in spaced\r\n"
      "[]\r\nk=in the section without a name\r\n" +
      QByteArray::fromHex("5BBED65D0D0A") +                    // [局]
      QByteArray::fromHex("C3FBD7D63DCDE6BCD2D2BBBAC50D0A") +  // 名字=玩家一号
      "long=" + QByteArray(1500, 'x') + "\r\nhalf=" + QByteArray(1022, 'a') +
      QByteArray::fromHex("D6D0") + "\r\n");
  const QString names[][2] = {
      {"sec", "key"},        {"SEC", "only"}, {"sec", ""},   {"sec", "empty"},
      {"sec", "plain line"}, {"sec", "k0"},   {"", "k0"},    {"sec", "; comment"},
      {"unclosed", "k"},     {"spaced", "k"}, {"", "k"},     {"局", "名字"},
      {"局", "long"},        {"局", "half"},  {"none", "k"}, {"sec", "none"}};
  // try_emplace builds one batch per section name on first use and reuses it for that section's
  // later keys.
  std::map<QString, IniFileReadBatch> batches;
  for (const auto& [section, key] : names) {
    const IniFileReadBatch& batch = batches.try_emplace(section, path, section).first->second;
    // Every batch read must equal the single read, whatever the line looks like.
    EXPECT_EQ(batch.GetIniKey(key), ini.GetIniKey(section, key))
        << section.toStdString() << " / " << key.toStdString();
  }
  const IniFileReadBatch sec(path, "SEC");
  EXPECT_EQ(sec.GetIniKey("key"), "v w");
  // The later "[sec]" is never searched, so "only" is not found.
  EXPECT_EQ(sec.GetIniKey("only"), "") << "the first of two sections is the one read";
  // "=no name" is a key with the empty name.
  EXPECT_EQ(sec.GetIniKey(""), "no name");
  // A header without ']' still opens the section "unclosed".
  EXPECT_EQ(IniFileReadBatch(path, "unclosed").GetIniKey("k"), "a line that ends in LF");
  // The name inside the brackets is trimmed, and the text after ']' is ignored.
  EXPECT_EQ(IniFileReadBatch(path, "spaced").GetIniKey("k"), "in spaced");
  const IniFileReadBatch chinese(path, "局");
  EXPECT_EQ(chinese.GetIniKey("名字"), QStringLiteral("玩家一号"));
  EXPECT_EQ(chinese.GetIniKey("half"), QString(1022, u'a') + "?");

  ini.WriteIniKey("sec", "key", "changed");
  // The batch keeps the bytes it read at construction, so later writes do not reach it.
  EXPECT_EQ(sec.GetIniKey("key"), "v w") << "the file as the batch read it";
  EXPECT_EQ(IniFileReadBatch(dir + "/none.ini", "s").GetIniKey("k"), "");
  // A folder reads as no file.
  EXPECT_EQ(IniFileReadBatch(dir, "s").GetIniKey("k"), "") << "a folder reads as no file";
}

// Files are read a piece at a time: lines that straddle two pieces, a CR LF cut between them
// and lines longer than a piece read and are rewritten as they are anywhere else.
TEST_F(IniFileTest, LinesAcrossTheReadsPiecesReadWhole) {
  // "; " plus filler-2 'x' makes the first line exactly filler bytes long. Each round therefore
  // shifts the CR LF and every line behind it by one byte through 20 positions.
  for (qsizetype filler = 65520; filler < 65540; ++filler) {
    // The 200000-byte value is longer than a piece. The last line has no line end.
    const QByteArray tail = "\r\n[s]\r\nk=v\r\nlong=" + QByteArray(200000, 'y') + "\r\nlast=z";
    Put("; " + QByteArray(filler - 2, 'x') + tail);
    const IniFileReadBatch batch(path, "s");
    EXPECT_EQ(batch.GetIniKey("k"), "v") << filler;
    EXPECT_EQ(batch.GetIniKey("long"), QString(1023, u'y')) << filler;
    EXPECT_EQ(batch.GetIniKey("last"), "z") << filler;
    // The shared instance rewrites the file Put just wrote.
    ini.WriteIniKey("s", "k", "w");
    // Only k changes. The line that had no end gets CR LF, because the first line ends that way.
    QByteArray want = "; " + QByteArray(filler - 2, 'x') + tail + "\r\n";
    want.replace("k=v", "k=w");
    EXPECT_EQ(Disk(), want) << filler;
  }
}

// Keys whose lines read as something else (a section header, another key) included: the batch
// keeps its view of the file's sections and keys as each write changes them.
TEST_F(IniFileTest, AWriteBatchGivesTheFileItsWritesGiveOneByOne) {
  // "[a]" and "[A]" name the same section. A blank line and a comment follow a's keys.
  const QByteArray start =
      "; head\r\n[a]\r\nk=1\r\n\r\n; behind the keys\r\n[b]\r\nk=2\r\n[A]\r\nk=3\r\n";
  // Section and key names hold '[', ']', '=', ';' and blanks, so some written lines read back as
  // headers or as other keys.
  const char* writes[][3] = {{"a", "k", "x"},      {"A", "new", "y"},   {"b", "[c]", "z"},
                             {"c]", "k", "w"},     {"b", "k", "after"}, {"c", "k", "in c"},
                             {"d", "k", "new"},    {"d", "k2", "v"},    {"a", " spaced ", "s"},
                             {"a", "spaced", "t"}, {"a", "p=q", "r"},   {"a", "p", "o"},
                             {"a", ";k", "c"},     {"[e", "k", "f"},    {"e", "k", "g"}};
  Put(start);
  // Writing one by one gives the reference bytes. The same writes then go through one batch and a
  // single Commit from the same start.
  for (const auto& [s, k, v] : writes) ini.WriteIniKey(s, k, v);
  const QByteArray oneByOne = Disk();
  Put(start);
  IniFileWriteBatch batch(path);
  for (const auto& [s, k, v] : writes) batch.WriteIniKey(s, k, v);
  batch.Commit();
  EXPECT_EQ(Disk(), oneByOne);
  // The "[c]" key written into section b becomes a header, and the later write to section "c"
  // lands under it.
  EXPECT_EQ(ini.GetIniKey("c", "k"), "in c") << "the key line that became a section header";
}

// A rewritten file ends every line as its first line ends, whatever the others did.
TEST_F(IniFileTest, ARewriteEndsEveryLineAsTheFirstLineEnds) {
  const struct {
    QByteArray before, after;
  } cases[] = {
      {"[a]\nk=1\r\n[b]\r\nx=2\r", "[a]\nk=1\n[b]\nx=2\n[c]\nk=3\n"},
      {"[a]\r\nk=1\n[b]\r\nx=2", "[a]\r\nk=1\r\n[b]\r\nx=2\r\n[c]\r\nk=3\r\n"},
      {"x=\r\r\n[b]\r\n", "x=\r\r\n[b]\r\n[c]\r\nk=3\r\n"},
      {"no line break", "no line break\r\n[c]\r\nk=3\r\n"},
  };
  for (const auto& [before, after] : cases) {
    Put(before);
    ini.WriteIniKey("c", "k", "3");
    EXPECT_EQ(Disk(), after) << before.toStdString();
  }
}

// kRan means the child exited with 0, and kFailed means any other exit or a signal. kCannot means
// the test cannot be run here and should be skipped.
enum class Child { kRan, kFailed, kCannot };

struct ChildRun {
  Child result;
  std::string why;  // why it cannot run
};

// Runs fn in a child process. Root may write any folder, so as root the child runs as the user
// nobody, for whom folder permissions hold; the child must be able to reach `folder`.
ChildRun RunInChild(const QString& folder, const std::function<void()>& fn) {
  // These exit codes differ from the 0 and 1 that the callbacks in this file exit with, so they
  // can be told apart from fn's own result.
  constexpr int kCannotSwitch = 77;
  constexpr int kCannotReach = 78;
  const bool root = geteuid() == 0;
  const passwd* nobody = root ? getpwnam("nobody") : nullptr;
  if (root && !nobody) return {Child::kCannot, "no user nobody"};
  const uid_t uid = nobody ? nobody->pw_uid : 0;
  const gid_t gid = nobody ? nobody->pw_gid : 0;
  // The path is encoded before the fork, so the child only has to call access.
  const QByteArray where = QFile::encodeName(folder);
  const pid_t pid = fork();
  if (pid < 0) return {Child::kCannot, "no child process"};
  if (pid == 0) {
    // Groups and gid are dropped before setuid, because after setuid the process may no longer
    // change them.
    if (root && (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0)) {
      _exit(kCannotSwitch);
    }
    // This checks the new user's search permission on the folder, so an unreachable path becomes a
    // skip, not a failure.
    if (access(where.constData(), X_OK) != 0) _exit(kCannotReach);
    // fn's own EXPECTs stay in the child. The parent sees only the exit code.
    fn();
    _exit(0);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return {Child::kCannot, "the child was lost"};
  // A child killed by a signal gets -1 and counts as kFailed.
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (code == kCannotSwitch) return {Child::kCannot, "cannot switch to the user nobody"};
  if (code == kCannotReach) {
    return {Child::kCannot, where.toStdString() + " cannot be reached by the child's user (" +
                                (root ? "nobody" : "this user") +
                                "): a folder above it is closed to that user"};
  }
  return {code == 0 ? Child::kRan : Child::kFailed, {}};
}

// Read and write for all, with no execute, for the files.
constexpr QFile::Permissions kAll = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                    QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
// Read and search for all, with no write, for the folders.
constexpr QFile::Permissions kEnter = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                      QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;

// Folders of the test's own that every user may enter, under the system's temporary folder: a
// build tree may lie where another user cannot reach, the temporary folder's parents are open to
// all. Removed with everything in them.
class FoldersForAll {
 public:
  // The child's user can enter the shared folder, and only the owner can add folders to it.
  FoldersForAll() { QFile::setPermissions(shared_.path(), kEnter | QFile::WriteOwner); }
  ~FoldersForAll() {
    // Owner write comes back on each made folder, so shared_, destroyed after this body, can
    // remove the files inside.
    for (const QString& folder : made_) QFile::setPermissions(folder, kEnter | QFile::WriteOwner);
  }
  bool Made() const { return shared_.isValid(); }

  // A folder holding the files, each with its bytes and permissions, where no one but root may
  // add a file; with `writable`, every user may.
  QString Folder(const QString& name, bool writable,
                 const std::vector<std::tuple<QString, QByteArray, QFile::Permissions>>& files) {
    // The files are written before the folder is locked, since kEnter takes away the owner's
    // write.
    const QString folder = shared_.path() + "/" + name;
    EXPECT_TRUE(QDir().mkpath(folder));
    for (const auto& [file, bytes, permissions] : files) {
      QFile f(folder + "/" + file);
      EXPECT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(bytes);
      f.close();
      QFile::setPermissions(f.fileName(), permissions);
    }
    // The folder is recorded before locking, so the destructor can unlock it even if a later step
    // fails.
    made_ << folder;
    QFile::setPermissions(
        folder,
        writable ? kEnter | QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther : kEnter);
    return folder;
  }

 private:
  // QTemporaryDir replaces the XXXXXX with unique characters and removes the folder with its
  // contents.
  QTemporaryDir shared_{QDir::tempPath() + "/IniFileTest-XXXXXX"};
  QStringList made_;
};

TEST_F(IniFileTest, AFileInAFolderThatCannotBeWrittenIsWrittenInPlace) {
  FoldersForAll folders;
  if (!folders.Made()) GTEST_SKIP() << "no folder of its own in " << QDir::tempPath().toStdString();
  const QByteArray before = "[s]\r\nk=old\r\n";
  const QString locked = folders.Folder(
      "locked", false,
      {{"open.ini", before, kAll},
       {"hidden.ini", before, QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther}});
  const QString open = locked + "/open.ini", hidden = locked + "/hidden.ini";
  const ChildRun ran = RunInChild(locked, [&] {
    // new.ini cannot be created, because the folder refuses new files.
    for (const QString& file : {open, hidden, locked + "/new.ini"}) {
      classIniFile one;
      one.SetINIFileName(file);
      one.WriteIniKey("s", "k", "new");
    }
  });
  if (ran.result == Child::kCannot) GTEST_SKIP() << ran.why;
  ASSERT_EQ(ran.result, Child::kRan) << "the writes did not finish";
  // Owner read is given back, so Disk can open hidden.ini.
  QFile::setPermissions(hidden, QFile::ReadOwner | QFile::WriteOwner);
  EXPECT_EQ(Disk(open), "[s]\r\nk=new\r\n") << "written in place";
  EXPECT_EQ(Disk(hidden), before) << "a file that cannot be read is never replaced";
  // QDir::Hidden also lists dot files, so a hidden temporary file left behind would show.
  EXPECT_EQ(QDir(locked).entryList(QDir::Files | QDir::Hidden, QDir::Name),
            (QStringList{"hidden.ini", "open.ini"}))
      << "nothing created, nothing left";
}

// A full disk, as a file-size limit gives it (the write that passes it fails, its signal ignored):
// the save that cannot be made whole leaves the file as it was, in place or not, and what is read
// afterwards is the old value.
TEST_F(IniFileTest, ASaveTheDiskCannotHoldLeavesTheFileAsItWas) {
  FoldersForAll folders;
  if (!folders.Made()) GTEST_SKIP() << "no folder of its own in " << QDir::tempPath().toStdString();
  QByteArray before;
  // Headers take 11 bytes for sections 0-9 and 12 for 10-19, 230 in all. Key lines take 68 bytes
  // for keys 0-9 and 69 for 10-14, 1025 per section. That makes old 20730 bytes.
  for (int s = 0; s < 20; ++s) {
    before += "[juNum:" + QByteArray::number(s) + "]\r\n";
    for (int k = 0; k < 15; ++k) {
      before += "line" + QByteArray::number(k) + "=" + QByteArray(60, char('a' + k)) + "\r\n";
    }
  }
  const qint64 old = before.size();
  const struct {
    const char* name;
    bool writable;  // the folder takes the temporary file
    qint64 limit;   // the largest file the child may write
    const char* section;
    int valueBytes;  // the value written to line0
    // The 500-byte value replaces 60 bytes, so the file grows by 440. That fits old+1000 but not
    // old+100. The 3-byte value shrinks the file, yet writing stops at old/2.
    bool saved;
  } cases[] = {
      // The new length cannot be reserved.
      {"a longer file than the disk holds, in place", false, old + 100, "juNum:19", 500, false},
      // Nothing to reserve: the write fails at the limit, inside the old length.
      {"a shorter file cut short inside the old one, in place", false, old / 2, "juNum:0", 3,
       false},
      {"a longer file than the disk holds, beside it", true, old + 100, "juNum:19", 500, false},
      {"a file the disk holds, in place", false, old + 1000, "juNum:19", 500, true},
  };
  int row = 0;
  for (const auto& k : cases) {
    const QString folder =
        folders.Folder(QString::number(row++), k.writable, {{"info.vezra", before, kAll}});
    const QString file = folder + "/info.vezra";
    const QString value(k.valueBytes, u'z');
    const ChildRun ran = RunInChild(folder, [&] {
      // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the
      // child.
      std::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{static_cast<rlim_t>(k.limit), static_cast<rlim_t>(k.limit)};
      // Exit 1 reads as kFailed, so the ASSERT below reports it.
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(1);
      classIniFile one;
      one.SetINIFileName(file);
      one.WriteIniKey(k.section, "line0", value);
    });
    if (ran.result == Child::kCannot) GTEST_SKIP() << ran.why;
    ASSERT_EQ(ran.result, Child::kRan) << k.name;
    // The same save without a limit.
    Put(before);
    // The reference save is made with no limit, in the fixture's own file.
    ini.WriteIniKey(k.section, "line0", value);
    const QByteArray want = k.saved ? Disk() : before, got = Disk(file);
    EXPECT_TRUE(got == want) << k.name << ": " << got.size() << " bytes, not the " << want.size()
                             << (k.saved ? " saved" : " old") << " ones";
    classIniFile saved;
    saved.SetINIFileName(file);
    // Each section's line0 holds 60 'a', since 'a'+0 is 'a'.
    EXPECT_TRUE(saved.GetIniKey(k.section, "line0") == (k.saved ? value : QString(60, u'a')))
        << k.name;
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"info.vezra"})
        << k.name << ": nothing left beside it";
  }
}

TEST(IniPathTest, JoinsWithExactlyOneSeparator) {
  // Repeated separators on both sides of the join collapse to one.
  EXPECT_EQ(JoinIniPath("/a//", "//b.ini"), "/a/b.ini");
  EXPECT_EQ(JoinIniPath("/a", "b.ini"), "/a/b.ini");
}

}  // namespace
}  // namespace tobrin::core
