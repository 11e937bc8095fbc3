/*
 * Resolves the fixed effect files and the voice folder from the program folder, then plays through
 * one device and one buffer. Each PlayWave stops and discards the previous buffer before creating
 * the next. Device and buffer failures clear g_bFuncSound and are not reported to the caller.
 */
#include "core/Sound.h"

#include "platform/app/Paths.h"

namespace tobrin::core {

namespace {
constexpr const char* kWavFiles[7] = {
    nullptr,
    "\\..\\common\\music\\majiang.wav",
    "\\..\\common\\music\\dapai.wav",
    "\\..\\common\\music\\qupai.wav",
    "\\..\\common\\music\\xipai.wav",
    "\\..\\common\\music\\zhise.wav",
    "\\..\\common\\music\\tishi.wav",
};
constexpr const char* kVoiceDir = "\\..\\common\\divazez\\";
}  // namespace

void InitSoundPaths(SoundState& s) {
  // Index 0 is left empty; entries 1 to 6 follow kWavFiles.
  for (int i = 1; i <= 6; ++i) {
    s.g_strWavFile[i] = app::ProgramPath(s.programDir, QString::fromLatin1(kWavFiles[i]));
  }
  s.g_strVoiceDir = app::ProgramPath(s.programDir, QString::fromLatin1(kVoiceDir)) + '/';
}

void InitDirectSound(SoundState& s) {
  // A sound system supplied by the owner is kept; one is created only when none is present.
  if (!s.g_DX) s.g_DX = sound::CreateQtSoundSystem();
  s.g_DS = s.g_DX->OpenDefaultDevice();
  if (!s.g_DS) s.g_bFuncSound = 0;
}

void PlayWave(SoundState& s, const QString& file, bool looping) {
  // If the old buffer cannot be stopped, the function sound is switched off and the new file is
  // not played.
  if (s.g_DSBuffer && !s.g_DSBuffer->Stop()) {
    s.g_bFuncSound = 0;
    return;
  }
  s.g_DSBuffer.reset();
  if (!s.g_DS) return;
  // Voice names are built from what the server sends: nothing outside our folders is opened.
  QString path = app::ConfinedPath(file, s.programDir + QStringLiteral("/.."));
  // ConfinedPath gives an empty path for a file outside the parent folder, and then nothing plays.
  if (path.isEmpty()) return;
  s.g_DSBuffer = s.g_DS->CreateBuffer(path);
  if (s.g_DSBuffer) s.g_DSBuffer->Play(looping);
}

void StopWave(SoundState& s) {
  if (s.g_DSBuffer && !s.g_DSBuffer->Stop()) s.g_bFuncSound = 0;
}

void SetWaveVolume(SoundState& s, int32_t level) {
  if (level < 0 || level > 3000 || !s.g_DSBuffer) return;
  // Full level 3000 gives 0 attenuation; level 0 gives -3000.
  if (!s.g_DSBuffer->SetVolume(level - 3000)) s.g_bFuncSound = 0;
}

void StopMusic(SoundState&) {}

}  // namespace tobrin::core
