#pragma once
// The 50 ms tick TimerBong and its ten task slots, and the keep-alive timer.

#include <array>
#include <cstdint>

namespace tobrin::core {

class Client;

enum TaskSlot : int {
  TASK_SEND = 0,
  TASK_RECV = 1,
  TASK_LOGIN = 2,
  TASK_BLINK = 3,
  TASK_SLOT4 = 4,
  TASK_WATCHDOG = 5,
  TASK_TURN = 6,
  TASK_READY = 7,
  TASK_STOPWATCH = 8,
  TASK_BUBBLE = 9,
};
inline constexpr int kTaskSlots = 10;

struct TickState {
  std::array<bool, kTaskSlots> g_vTaskOn{};
  std::array<int64_t, kTaskSlots> g_vTaskTicks{};
  int32_t g_lngNoMsgRuns = 0;  // receive runs without a message while a hand runs

  // Countdowns shared with the hand and button handlers.
  int16_t g_nCountdown = 0;
  int16_t g_nCountdownReset = 10;
  bool g_bTurnTimeout = false;
  bool g_bMyTurn = false;
  int16_t g_nTimeoutCount = 0;
  int16_t g_nMaxTimeouts = 0;
  int16_t g_nBlinkSteps = 0;
};

// Switches a slot on with its counter zeroed (the full delay), or off.
void ArmSlot(Client& c, int slot);
void StopSlot(Client& c, int slot);
// Switches a slot on; a slot already on keeps its counter, so a run that is already due is not
// pushed back. (A slot that was off gets the full delay.)
void SwitchOnSlot(Client& c, int slot);
// Every slot off; the counters of the watchdog and the stopwatch to 0.
void StopAllSlots(Client& c);

// MainForm.TimerBong_Timer: one run of the tick.
void TimerBong_Timer(Client& c);
// MainForm.TimerKeepAlive_Timer: queues one CmdKeepAlive.
void TimerKeepAlive_Timer(Client& c);

}  // namespace tobrin::core
