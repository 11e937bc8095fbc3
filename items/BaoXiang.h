#pragma once
// The end of a hand while the plug-in runs: the held last result waits for the plug-in's score
// data; with chests on, every winner of a prize gets five closed chests, the local player picks
// one (or gets one after 5 s), the picked chests slide to the centre and open, the amounts count
// up in LbProp, the opened chests fly to their seats, and then the sheet is built.

#include <cstdint>

namespace tobrin::core {
class Client;
}

namespace tobrin::items {

// The tick's part while a result is held. False when the plug-in section ends for this tick.
bool HeldResultPart(core::Client& c);
// The tick's part while the choice counts down (20 ticks a second).
void ChestCountdown(core::Client& c);

// Starts the chest choice (always 0).
int16_t PlayBaoXiang(core::Client& c);
// Opens the chest chosen for the local player, or (index -1) the other players' chests.
void OpenBaoXiang(core::Client& c, int16_t index);
// open: the chest slides to the centre and vanishes; else the opened chest flies to the seat.
void MoveBao(core::Client& c, int16_t index, bool open, int16_t seat);
// Moves a chest in 5 steps with 37 ms pauses that pump events; True when done, False when the
// chest went meanwhile.
bool SlideControl(core::Client& c, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                  int16_t chestIndex);
// Pumps events until the clock has advanced n ms.
void PauseMs(core::Client& c, int16_t n);
// The count-up label: -1 sets it up, 1 .. steps-1 show a step, steps and more the final lines.
int16_t ShowBaoResult(core::Client& c, int16_t step);
// The chest images' click.
void ImgProp_Click(core::Client& c, int16_t index);
// TimerProp's count-up part (the timer has switched itself off).
void CountUpStep(core::Client& c);

// The chest images as the plug-in's stop leaves them: the loaded ones unloaded, element 0
// hidden and disabled.
void ClearChestImages(core::Client& c);

}  // namespace tobrin::items
