/*
 * Drives the sound routines against a recording sound system that logs each device call and can be
 * told to fail. The files live in a scratch folder whose bin directory is the program folder and
 * whose sibling common folder holds small generated WAV files. Each test starts up as the client
 * does (paths, device, stop, looping background tune, volume) and then checks the log, the playing
 * file and g_bFuncSound. That switch stays -1 while sound works and drops to 0 on a device error.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <vector>

#include "core/Sound.h"
#include "platform/sound/RecordingSoundSystem.h"
#include "platform/sound/WavFile.h"
#include "tests/support/TestPaths.h"

// Readable failure messages for the logs.
void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}

namespace tobrin::core {
namespace {

using sound::RecordingSoundSystem;

// A program folder "bin" with its sibling "common" holding a few small sound files.
struct SoundTest : ::testing::Test {
  QString root = test::ScratchDir(QStringLiteral("sound"));
  SoundState s;
  RecordingSoundSystem* system = nullptr;

  // Writes mono and stereo 22050 Hz files of 64 samples, plus one with a RIFF header and no usable
  // data. It then hands the recorder to the state, which owns it from then on, while a raw pointer
  // is kept for inspection.
  void SetUp() override {
    QDir().mkpath(root + "/bin");
    for (const char* f :
         {"music/majiang.wav", "music/tishi.wav", "pk/sys070.wav", "divazez/v271013a5.wav"}) {
      Write(QString::fromLatin1(f), sound::EncodeWav16(std::vector<int16_t>(64, 100), 1, 22050));
    }
    Write("pk/stereo.wav", sound::EncodeWav16(std::vector<int16_t>(64, 100), 2, 22050));
    Write("pk/broken.wav", "RIFF....WAVEjunk");
    s.programDir = root + "/bin";
    auto recording = std::make_unique<RecordingSoundSystem>();
    system = recording.get();
    s.g_DX = std::move(recording);
  }

  void Write(const QString& relative, const QByteArray& bytes) {
    QString path = root + "/common/" + relative;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  QString Common(const QString& relative) const { return root + "/common/" + relative; }
  RecordingSoundSystem::Record& rec() { return system->State(); }

  // What start-up does when the function sounds are on.
  void StartUp() {
    InitSoundPaths(s);
    InitDirectSound(s);
    StopWave(s);
    PlayWave(s, s.g_strWavFile[1], true);
    // 3000 is full volume: the device volume is the level minus 3000, so 0 here.
    SetWaveVolume(s, 3000);
  }
};

TEST_F(SoundTest, StartUpLoopsTheBackgroundTuneAtFullVolume) {
  StartUp();
  EXPECT_EQ(s.g_strWavFile[1], Common("music/majiang.wav"));
  EXPECT_EQ(s.g_strWavFile[6], Common("music/tishi.wav"));
  EXPECT_EQ(s.g_strVoiceDir, Common("divazez/"));
  EXPECT_EQ(rec().playing, Common("music/majiang.wav"));
  EXPECT_TRUE(rec().looping);
  EXPECT_EQ(rec().volume, 0);
  EXPECT_EQ(s.g_bFuncSound, -1);
  EXPECT_EQ(rec().log, (QStringList{"open", "create " + Common("music/majiang.wav"), "play loop",
                                    "volume 0"}));
}

TEST_F(SoundTest, AnEffectReplacesTheTuneWhichDoesNotComeBack) {
  StartUp();
  rec().log.clear();
  // The backslash path with .. resolves to the same file under common. The playing buffer is
  // stopped and dropped before the new one is created.
  PlayWave(s, s.programDir + "\\..\\common\\pk\\sys070.wav", false);
  SetWaveVolume(s, 3000);
  EXPECT_EQ(rec().log, (QStringList{"stop", "drop", "create " + Common("pk/sys070.wav"),
                                    "play once", "volume 0"}));
  EXPECT_EQ(rec().playing, Common("pk/sys070.wav"));
  EXPECT_FALSE(rec().looping);
}

TEST_F(SoundTest, AFileThatCannotPlayStopsTheSoundAndPlaysNothing) {
  StartUp();
  // Both a missing file and a malformed one end with no buffer, nothing playing and the switch
  // still on.
  for (const char* f : {"pk/missing.wav", "pk/broken.wav"}) {
    PlayWave(s, s.g_strWavFile[1], true);
    PlayWave(s, Common(QString::fromLatin1(f)), false);
    EXPECT_TRUE(rec().playing.isEmpty()) << f;
    EXPECT_EQ(s.g_DSBuffer, nullptr) << f;
    EXPECT_EQ(s.g_bFuncSound, -1) << f;
    // Nothing to stop or turn down now, and no error for it.
    StopWave(s);
    SetWaveVolume(s, 3000);
    EXPECT_EQ(s.g_bFuncSound, -1) << f;
  }
  // Stereo is fine here (no 3-D buffers).
  PlayWave(s, Common("pk/stereo.wav"), false);
  EXPECT_EQ(rec().playing, Common("pk/stereo.wav"));
}

TEST_F(SoundTest, VolumeIsLevelMinus3000HundredthsOfADecibelWithinItsRange) {
  StartUp();
  struct Case {
    int32_t level;
    int volume;
  };
  // Levels 0 to 3000 map to level minus 3000. After 1234 sets -1766, each out-of-range level
  // (3001, -1, INT32_MAX) leaves the volume where it was, and none of them counts as an error.
  for (Case c : std::vector<Case>{
           {3000, 0}, {0, -3000}, {1234, -1766}, {3001, -1766}, {-1, -1766}, {2147483647, -1766}}) {
    SetWaveVolume(s, c.level);
    EXPECT_EQ(rec().volume, c.volume) << c.level;
  }
  EXPECT_EQ(s.g_bFuncSound, -1);
}

TEST_F(SoundTest, StopRewindsAndKeepsTheBufferSoTheNextPlayStartsAtTheBeginning) {
  StartUp();
  StopWave(s);
  EXPECT_TRUE(rec().playing.isEmpty());
  // Stop rewinds but keeps the buffer, so the next play still logs stop and drop before recreating
  // it.
  EXPECT_NE(s.g_DSBuffer, nullptr);
  rec().log.clear();
  PlayWave(s, s.g_strWavFile[1], true);
  EXPECT_EQ(rec().log,
            (QStringList{"stop", "drop", "create " + Common("music/majiang.wav"), "play loop"}));
  EXPECT_EQ(rec().playing, Common("music/majiang.wav"));
  StopMusic(s);  // nothing to stop: the tune is the buffer
  EXPECT_EQ(rec().playing, Common("music/majiang.wav"));
}

TEST_F(SoundTest, WithoutADeviceTheSwitchIsClearedAndNothingPlays) {
  rec().hasDevice = false;
  StartUp();
  EXPECT_EQ(s.g_bFuncSound, 0);
  PlayWave(s, s.g_strWavFile[6], false);
  SetWaveVolume(s, 3000);
  StopWave(s);
  // Without a device only the failed open is logged, and every later call touches nothing.
  EXPECT_EQ(rec().log, QStringList{"no device"});
}

TEST_F(SoundTest, DeviceErrorsClearTheSwitchButAFailedStartDoesNot) {
  struct Case {
    const char* name;
    bool RecordingSoundSystem::Record::*fail;
    void (*step)(SoundState&);
    int16_t funcSound;
    bool warningCreated;
  };
  const std::vector<Case> cases = {
      {"stopping the old buffer", &RecordingSoundSystem::Record::failStop,
       [](SoundState& s) { PlayWave(s, s.g_strWavFile[6], false); }, 0, false},
      {"stop", &RecordingSoundSystem::Record::failStop, [](SoundState& s) { StopWave(s); }, 0,
       false},
      {"volume", &RecordingSoundSystem::Record::failVolume,
       [](SoundState& s) { SetWaveVolume(s, 3000); }, 0, false},
      {"starting the new buffer", &RecordingSoundSystem::Record::failPlay,
       [](SoundState& s) { PlayWave(s, s.g_strWavFile[6], false); }, -1, true},
  };
  for (const Case& c : cases) {
    s.g_bFuncSound = -1;
    // Each case resets the switch and the record so that a failure flag from the previous case
    // does not carry over.
    rec() = {};
    StartUp();
    rec().*c.fail = true;
    // A failing stop of the old buffer ends the play before the new buffer is created, while a
    // failing start comes after creation. Only the stop and volume errors clear the switch.
    c.step(s);
    EXPECT_EQ(s.g_bFuncSound, c.funcSound) << c.name;
    EXPECT_EQ(rec().log.contains("create " + Common("music/tishi.wav")), c.warningCreated)
        << c.name;
  }
}

TEST_F(SoundTest, VoiceNamesFromTheServerStayInTheVoiceFolders) {
  StartUp();
  PlayWave(s, s.g_strVoiceDir + "v271013a5.wav", false);
  EXPECT_EQ(rec().playing, Common("divazez/v271013a5.wav"));

  rec().log.clear();
  // A voice field of "../../../.." and a letter of code 0 (what a typed phrase carries).
  PlayWave(s, s.g_strVoiceDir + "v../../../../../etc/passwd" + "10130.wav", false);
  PlayWave(s, s.g_strVoiceDir + "v271013" + QChar(0) + "0.wav", false);
  EXPECT_EQ(rec().log, (QStringList{"stop", "drop"}));
  EXPECT_TRUE(rec().playing.isEmpty());
  EXPECT_EQ(s.g_bFuncSound, -1);
}

}  // namespace
}  // namespace tobrin::core
