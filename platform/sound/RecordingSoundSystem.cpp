/*
 * Stands in for audio in tests. The system, its devices and its buffers all share one Record
 * through shared_ptr. Every operation first appends its log line and then checks the matching fail
 * flag, so a failed operation is still logged. The Record's playing, looping and volume fields
 * reflect the buffer that last played.
 */
#include "platform/sound/RecordingSoundSystem.h"

#include "platform/sound/WavFile.h"

namespace tobrin::sound {

namespace {

class RecordingBuffer : public SoundBuffer {
 public:
  RecordingBuffer(std::shared_ptr<RecordingSoundSystem::Record> record, QString path)
      : record_(std::move(record)), path_(std::move(path)) {}

  ~RecordingBuffer() override {
    record_->log << QStringLiteral("drop");
    // Clears the shared playing file when this buffer had played and was not stopped.
    if (playing_) record_->playing.clear();
  }

  bool Play(bool looping) override {
    record_->log << (looping ? QStringLiteral("play loop") : QStringLiteral("play once"));
    if (record_->failPlay) return false;
    playing_ = true;
    record_->playing = path_;
    record_->looping = looping;
    // The volume set before Play takes effect here, as the buffer's remembered level.
    record_->volume = volume_;
    return true;
  }

  bool Stop() override {
    record_->log << QStringLiteral("stop");
    // A failed stop leaves playing_ and the record unchanged, so the buffer still counts as
    // playing.
    if (record_->failStop) return false;
    if (playing_) record_->playing.clear();
    playing_ = false;
    return true;
  }

  bool SetVolume(int level) override {
    record_->log << QStringLiteral("volume %1").arg(level);
    // Out-of-range levels are refused the way the Qt backend refuses them, after being logged.
    if (record_->failVolume || level < -10000 || level > 0) return false;
    volume_ = level;
    // Without a Play, the level is only remembered in volume_ for the next Play.
    if (playing_) record_->volume = level;
    return true;
  }

 private:
  std::shared_ptr<RecordingSoundSystem::Record> record_;
  QString path_;
  bool playing_ = false;
  int volume_ = 0;
};

class RecordingDevice : public SoundDevice {
 public:
  explicit RecordingDevice(std::shared_ptr<RecordingSoundSystem::Record> record)
      : record_(std::move(record)) {}

  std::unique_ptr<SoundBuffer> CreateBuffer(const QString& path) override {
    // The same WAV check as the real device, so a missing or unplayable file is refused here too.
    if (!ReadWavFile(path)) {
      record_->log << QStringLiteral("refuse ") + path;
      return nullptr;
    }
    record_->log << QStringLiteral("create ") + path;
    return std::make_unique<RecordingBuffer>(record_, path);
  }

 private:
  std::shared_ptr<RecordingSoundSystem::Record> record_;
};

}  // namespace

RecordingSoundSystem::RecordingSoundSystem() : record_(std::make_shared<Record>()) {}

std::unique_ptr<SoundDevice> RecordingSoundSystem::OpenDefaultDevice() {
  if (!record_->hasDevice) {
    record_->log << QStringLiteral("no device");
    return nullptr;
  }
  record_->log << QStringLiteral("open");
  return std::make_unique<RecordingDevice>(record_);
}

}  // namespace tobrin::sound
