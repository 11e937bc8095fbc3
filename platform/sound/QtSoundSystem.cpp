/*
 * Plays sound through QtMultimedia. The system first checks that any audio output exists. The
 * device it returns is bound to the default output and makes one QtSoundBuffer per file, once the
 * WAV check accepts it. Each buffer wraps a QSoundEffect and starts a deferred play when its file
 * finishes loading.
 */
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <cmath>

#include "platform/app/QuietMessages.h"
#include "platform/sound/SoundSystem.h"
#include "platform/sound/WavFile.h"

namespace tobrin::sound {

double LinearVolume(int hundredthsOfDecibel) {
  // The level in hundredths of a decibel, divided by 2000, is the power of ten: 0 gives 1, -2000
  // gives 0.1, and -10000 gives 0.00001.
  return std::pow(10.0, hundredthsOfDecibel / 2000.0);
}

namespace {

class QtSoundBuffer : public SoundBuffer {
 public:
  QtSoundBuffer(const QAudioDevice& device, const QString& path) {
    effect_.setAudioDevice(device);
    effect_.setSource(QUrl::fromLocalFile(path));
    // A play asked for while the file still loads starts once it is loaded.
    QObject::connect(&effect_, &QSoundEffect::statusChanged, &effect_, [this] {
      if (playWhenLoaded_ && effect_.status() == QSoundEffect::Ready) {
        playWhenLoaded_ = false;
        effect_.play();
      }
    });
  }

  bool Play(bool looping) override {
    if (effect_.status() == QSoundEffect::Error) return false;
    effect_.setLoopCount(looping ? QSoundEffect::Infinite : 1);
    // While the file still loads, play() alone might not start the sound, so the flag makes the
    // statusChanged handler play it once the status becomes Ready.
    playWhenLoaded_ = effect_.status() != QSoundEffect::Ready;
    effect_.play();
    return true;
  }

  bool Stop() override {
    playWhenLoaded_ = false;
    effect_.stop();  // a later play starts from the beginning
    return true;
  }

  bool SetVolume(int level) override {
    // The same range the interface documents; a refused level leaves the volume unchanged.
    if (level < -10000 || level > 0) return false;
    effect_.setVolume(static_cast<float>(LinearVolume(level)));
    return true;
  }

 private:
  QSoundEffect effect_;
  bool playWhenLoaded_ = false;
};

class QtSoundDevice : public SoundDevice {
 public:
  explicit QtSoundDevice(QAudioDevice device) : device_(std::move(device)) {}

  std::unique_ptr<SoundBuffer> CreateBuffer(const QString& path) override {
    if (!ReadWavFile(path)) return nullptr;
    return std::make_unique<QtSoundBuffer>(device_, path);
  }

 private:
  QAudioDevice device_;
};

class QtSoundSystem : public SoundSystem {
 public:
  std::unique_ptr<SoundDevice> OpenDefaultDevice() override {
    bool hasOutput;
    {
      // The audio library's complaint that it found no sound server: said below, plainly.
      app::QuietMessages quiet({QStringLiteral("PulseAudioService:")});
      // The braces end the QuietMessages scope right after the query, so later messages from the
      // audio library are shown again.
      hasOutput = !QMediaDevices::audioOutputs().isEmpty();
    }
    if (!hasOutput) {
      // toldNoOutput_ keeps this message to once per system object, however often a device is
      // asked for.
      if (!toldNoOutput_) qInfo("no sound server or output device: running without sound");
      toldNoOutput_ = true;
      return nullptr;
    }
    return std::make_unique<QtSoundDevice>(QMediaDevices::defaultAudioOutput());
  }

 private:
  bool toldNoOutput_ = false;
};

}  // namespace

std::unique_ptr<SoundSystem> CreateQtSoundSystem() {
  return std::make_unique<QtSoundSystem>();
}

}  // namespace tobrin::sound
