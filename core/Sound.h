#pragma once
// The sound player: one sound buffer, replaced by every new sound, so any effect also ends the
// looping background tune. Mod_Resource (the fixed sound paths), Mod_Sound (device, play, stop,
// volume) and Mod_Music (which has nothing to stop). None of the routines reports an error to
// its caller; device errors clear the function-sound switch instead.

#include <QString>
#include <cstdint>
#include <memory>

#include "platform/sound/SoundSystem.h"

namespace tobrin::core {

struct SoundState {
  // Set by the owner: the program's folder. Sound files are opened only inside its parent
  // folder (the program's folder and its sibling "common").
  QString programDir;

  // Mod_Resource: g_strWavFile(1..6) (index 0 unused) and the quick-phrase voice folder, with a
  // trailing separator; filled by InitSoundPaths.
  QString g_strWavFile[7];
  QString g_strVoiceDir;

  // Mod_Sound. The root object: the owner may put a sound system here before InitDirectSound
  // (tests do); otherwise InitDirectSound creates the real one.
  std::unique_ptr<sound::SoundSystem> g_DX;
  std::unique_ptr<sound::SoundDevice> g_DS;
  std::unique_ptr<sound::SoundBuffer> g_DSBuffer;

  // The function-sound switch (settings row 2): true (-1) at start-up.
  int16_t g_bFuncSound = -1;
};

// Fills the six sound paths and the voice folder from the program's folder.
void InitSoundPaths(SoundState& s);

// Opens the system's default output. Without one, g_bFuncSound is cleared and every later call
// plays nothing.
void InitDirectSound(SoundState& s);

// Stops and drops the current buffer, then plays the file once or looping. file is a path of
// this system or one in the original's form (backslashes, ".."). A missing, unplayable or
// out-of-place file plays nothing.
void PlayWave(SoundState& s, const QString& file, bool looping);

// Stops the buffer and rewinds it; the buffer stays.
void StopWave(SoundState& s);

// For 0 <= level <= 3000 sets the volume to level - 3000 hundredths of a decibel; other values
// change nothing.
void SetWaveVolume(SoundState& s, int32_t level);

// No second music engine is ever started: nothing to stop.
void StopMusic(SoundState& s);

}  // namespace tobrin::core
