#include <gtest/gtest.h>

#include <QAudioDevice>
#include <QMediaDevices>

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

}  // namespace
}  // namespace tobrin::sound
