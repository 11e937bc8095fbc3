#include "core/InPlaceWrite.h"

#include <gtest/gtest.h>

#include <QFile>
#include <cerrno>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "tests/support/TestPaths.h"

namespace tobrin::core {
namespace {

enum class Step { kReserve, kWrite, kCut, kSync };

struct Failure {
  Step step;
  int nth;  // counted from 1 among the calls of that step
  int error;
};

// The system's calls, but for the ones told to fail. A write told to fail writes the first half
// of its bytes (a short write) and the next write fails: the file has changed when it is seen.
class FailingCalls : public FileCalls {
 public:
  explicit FailingCalls(std::vector<Failure> failures) : failures_(std::move(failures)) {}

  int Open(const char* path, int flags) const override {
    ++opened;
    return FileCalls::Open(path, flags);
  }
  int Reserve(int fd, off_t length) const override {
    if (const int error = Fails(Step::kReserve)) return error;
    return FileCalls::Reserve(fd, length);
  }
  ssize_t WriteAt(int fd, const void* bytes, size_t count, off_t at) const override {
    if (failNextWrite_ != 0) {
      errno = std::exchange(failNextWrite_, 0);
      return -1;
    }
    if (const int error = Fails(Step::kWrite); error != 0 && count > 1) {
      failNextWrite_ = error;
      count /= 2;
    }
    return FileCalls::WriteAt(fd, bytes, count, at);
  }
  int Cut(int fd, off_t length) const override {
    if (const int error = Fails(Step::kCut)) return errno = error, -1;
    return FileCalls::Cut(fd, length);
  }
  int Sync(int fd) const override {
    if (const int error = Fails(Step::kSync)) return errno = error, -1;
    return FileCalls::Sync(fd);
  }
  int Close(int fd) const override {
    ++closed;
    return FileCalls::Close(fd);
  }

  mutable int opened = 0;
  mutable int closed = 0;

 private:
  // The error this call is to fail with, or 0.
  int Fails(Step step) const {
    const int nth = ++made_[step];
    for (const Failure& f : failures_) {
      if (f.step == step && f.nth == nth) return f.error;
    }
    return 0;
  }

  std::vector<Failure> failures_;
  mutable std::map<Step, int> made_;
  mutable int failNextWrite_ = 0;
};

QByteArray Disk(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Each step of a rewrite failing in turn, for a file that grows and one that shrinks: the file
// holds what the result says, byte for byte, and its descriptor is closed.
TEST(InPlaceWriteTest, AFailingStepLeavesTheOldBytesOrSaysItCouldNot) {
  const QByteArray old = "[juNum:1]\r\nscore=10\r\nname=first player\r\n[juNum:2]\r\nk=old\r\n";
  ASSERT_EQ(old.size(), 58);
  const QByteArray longer =
      old + "[juNum:3]\r\nscore=30\r\nname=a third hand, longer than before\r\n";
  const QByteArray shorter = "[s]\r\nk=x\r\n";
  using Expect = std::function<QByteArray(const QByteArray& now)>;
  const Expect asNew = [](const QByteArray& now) { return now; };
  const Expect asOld = [&](const QByteArray&) { return old; };
  // The write-back wrote half of the old bytes over what the file held, then stopped.
  const Expect halfWrittenBack = [&](const QByteArray& now) {
    return old.first(old.size() / 2) + now.mid(old.size() / 2);
  };
  const struct {
    const char* name;
    std::vector<Failure> failures;
    InPlaceResult result;
    Expect expect;
  } cases[] = {
      {"nothing fails", {}, InPlaceResult::kNew, asNew},
      {"the reservation is refused", {{Step::kReserve, 1, ENOSPC}}, InPlaceResult::kOld, asOld},
      {"no reservation, the write fails",
       {{Step::kReserve, 1, EOPNOTSUPP}, {Step::kWrite, 1, EFBIG}},
       InPlaceResult::kOld,
       asOld},
      {"the write fails", {{Step::kWrite, 1, ENOSPC}}, InPlaceResult::kOld, asOld},
      {"the cut fails", {{Step::kCut, 1, EIO}}, InPlaceResult::kOld, asOld},
      {"the sync fails", {{Step::kSync, 1, EIO}}, InPlaceResult::kOld, asOld},
      {"the sync fails, then the write-back's write",
       {{Step::kSync, 1, EIO}, {Step::kWrite, 2, EIO}},
       InPlaceResult::kNeither,
       halfWrittenBack},
      {"the sync fails, then the write-back's cut",
       {{Step::kSync, 1, EIO}, {Step::kCut, 2, EIO}},
       InPlaceResult::kNeither,
       [&](const QByteArray& now) { return now.size() > old.size() ? old + now.mid(58) : old; }},
  };
  const QString path = test::ScratchDir("InPlaceWriteTest") + "/info.vezra";
  for (const QByteArray& now : {longer, shorter}) {
    for (const auto& k : cases) {
      const bool grows = now.size() > old.size();
      if (!grows && !k.failures.empty() && k.failures[0].step == Step::kReserve) continue;
      const std::string row = std::string(grows ? "grows: " : "shrinks: ") + k.name;
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      file.write(old);
      file.close();
      const FailingCalls calls(k.failures);
      EXPECT_EQ(RewriteInPlace(path, old, now, calls), k.result) << row;
      const QByteArray want = k.expect(now), got = Disk(path);
      EXPECT_TRUE(got == want) << row << ": " << got.size() << " bytes\n"
                               << got.toStdString() << "\nnot " << want.size() << " bytes\n"
                               << want.toStdString();
      EXPECT_EQ(calls.closed, calls.opened) << row;
    }
  }
}

TEST(InPlaceWriteTest, AFileThatCannotBeOpenedIsLeftAsItWas) {
  const QString path = test::ScratchDir("InPlaceWriteTest") + "/absent.vezra";
  EXPECT_EQ(RewriteInPlace(path, "", "[s]\r\nk=v\r\n"), InPlaceResult::kOld);
  EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
}  // namespace tobrin::core
