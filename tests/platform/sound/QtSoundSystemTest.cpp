#include <gtest/gtest.h>

#include <QAudioDevice>
#include <QMediaDevices>
#include <QStringList>

#include "platform/sound/SoundSystem.h"

namespace tobrin::sound {
namespace {

// The cheap up-front test: without an output the system says so at once, so the client can run
// silent instead of waiting on sounds that never finish.
TEST(QtSoundSystemTest, OpensADeviceExactlyWhenTheSystemHasAnOutput) {
  auto system = CreateQtSoundSystem();
  auto device = system->OpenDefaultDevice();
  EXPECT_EQ(device != nullptr, !QMediaDevices::audioOutputs().isEmpty());
}

QStringList printed;
void Print(QtMsgType, const QMessageLogContext&, const QString& text) {
  printed << text;
}

// Without a sound server or device the one thing printed is one plain line, however often the
// device is asked for: not the audio library's complaints, which read as errors.
TEST(QtSoundSystemTest, WithoutAnOutputSaysOnceThatItRunsWithoutSound) {
  QtMessageHandler before = qInstallMessageHandler(&Print);
  auto system = CreateQtSoundSystem();
  bool opened = system->OpenDefaultDevice() != nullptr;
  opened = system->OpenDefaultDevice() != nullptr || opened;
  qInstallMessageHandler(before);
  if (opened) GTEST_SKIP() << "this machine has a sound output";
  ASSERT_EQ(printed.size(), 1) << printed.join('\n').toStdString();
  EXPECT_TRUE(printed[0].contains(QStringLiteral("without sound"))) << printed[0].toStdString();
}

}  // namespace
}  // namespace tobrin::sound
