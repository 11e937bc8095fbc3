#pragma once
// Reconnection after a lost connection: the driver frmReconnect (loaded hidden, never shown)
// with its two timers, and StartReconnect, which turns the login buffer into CmdReconnect and
// opens the connection again.

#include <cstdint>

#include "core/GameMessage.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/Timer.h"

namespace tobrin::core {

class Client;

struct ReconnectState {
  int16_t g_nReconnectTries = 0;  // attempts in this episode
  int16_t g_nReconnectWait = 0;   // TimerReconnect's countdown
};

// Attempts after which the driver gives the table up.
inline constexpr int kMaxReconnectTries = 20;

class frmReconnect : public forms::Form {
 public:
  frmReconnect(forms::Forms& forms, Client& client);

  forms::Label lbTime;
  forms::Timer TimerReconnect;
  forms::Timer TimerCount;

 protected:
  void Design() override;

 private:
  void Form_Load_();
  void TimerReconnect_Timer();
  void TimerCount_Timer();

  Client& c_;
};

void StartReconnect(Client& c, GameMessage& loginBuf);

}  // namespace tobrin::core
