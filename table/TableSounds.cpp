/*
 * Plays a card sound, given as a path after the program's folder, when the card-sound switch is
 * on, then sets the wave volume to 3000.
 */
#include "table/TableSounds.h"

#include "core/Client.h"
#include "core/Sound.h"
#include "platform/app/App.h"
#include "platform/app/Paths.h"

namespace tobrin::table {

void PlayCardSound(core::Client& c, const QString& file) {
  if (!c.window.g_bCardSound) return;
  core::PlayWave(c.sound, app::ProgramPath(c.App().ProgramDir(), file), false);
  core::SetWaveVolume(c.sound, 3000);
}

}  // namespace tobrin::table
