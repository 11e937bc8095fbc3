#pragma once
// The audio output the client plays through: a system that opens the default output device, a
// device that makes sound buffers from WAV files, and buffers that play once or looping, stop
// (rewinding to the start) and take a volume in hundredths of a decibel. Backends: QtMultimedia
// (the program) and a recording one (tests).
//
// Every operation reports failure by its result; none throws.

#include <QString>
#include <memory>

namespace tobrin::sound {

class SoundBuffer {
 public:
  virtual ~SoundBuffer() = default;
  // Plays from the start, once or until stopped.
  virtual bool Play(bool looping) = 0;
  // Stops and rewinds: the next Play starts at the beginning.
  virtual bool Stop() = 0;
  // 0 is the file's own level, -10000 silence; other values are refused.
  virtual bool SetVolume(int hundredthsOfDecibel) = 0;
};

class SoundDevice {
 public:
  virtual ~SoundDevice() = default;
  // A buffer holding the file's sound; nullptr when the file is missing or not a PCM WAV file
  // we can play (mono or stereo, 8 or 16 bits).
  virtual std::unique_ptr<SoundBuffer> CreateBuffer(const QString& path) = 0;
};

class SoundSystem {
 public:
  virtual ~SoundSystem() = default;
  // The system's default output device; nullptr when there is none.
  virtual std::unique_ptr<SoundDevice> OpenDefaultDevice() = 0;
};

// Sound through QtMultimedia. Whether an output exists is known at once, when a device is opened.
std::unique_ptr<SoundSystem> CreateQtSoundSystem();

// The volume factor of a level in hundredths of a decibel (0 gives 1, -2000 gives 0.1).
double LinearVolume(int hundredthsOfDecibel);

}  // namespace tobrin::sound
