#pragma once
// The sound system of the tests: no audio, but every operation is logged, the files are checked
// as the real backend checks them (a missing or unplayable file makes no buffer), and a test can
// take the output device away or make operations fail.

#include <QString>
#include <QStringList>
#include <memory>

#include "platform/sound/SoundSystem.h"

namespace tobrin::sound {

class RecordingSoundSystem : public SoundSystem {
 public:
  struct Record {
    bool hasDevice = true;
    // Operations that fail from now on (they are still logged).
    bool failPlay = false, failStop = false, failVolume = false;
    // "open", "no device", "create <path>", "refuse <path>", "play once", "play loop", "stop",
    // "volume <level>", "drop", in order.
    QStringList log;
    // The buffer that plays: its file (empty when none plays), looping, volume level.
    QString playing;
    bool looping = false;
    int volume = 0;
  };

  RecordingSoundSystem();
  std::unique_ptr<SoundDevice> OpenDefaultDevice() override;

  // Shared with the devices and buffers made here, and alive as long as any of them.
  Record& State() { return *record_; }
  std::shared_ptr<Record> Shared() const { return record_; }

 private:
  std::shared_ptr<Record> record_;
};

}  // namespace tobrin::sound
