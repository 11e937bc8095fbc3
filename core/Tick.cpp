// The tick: ten task slots advanced every 50 ms, each run with the timer switched off so that no
// run overlaps the next; and the keep-alive timer.
#include "core/Tick.h"

#include "core/Client.h"
#include "core/Commands.h"
#include "core/Connection.h"
#include "core/Leave.h"
#include "core/Lobby.h"
#include "core/Pictures.h"
#include "core/TableEvents.h"
#include "core/Ticker.h"
#include "core/Total.h"
#include "items/PropBridge.h"
#include "platform/app/App.h"
#include "platform/app/Checked.h"
#include "table/Cards.h"
#include "table/MainForm.h"
#include "table/TableProcedures.h"
#include "window/WindowProcedures.h"

namespace tobrin::core {

namespace {

// Ticks of 50 ms after which a slot is due; 0 for the slots that never run.
constexpr int kThreshold[kTaskSlots] = {1, 2, 4, 8, 0, 2, 20, 20, 0, 0};
// The order in which the slots are evaluated.
constexpr int kOrder[] = {TASK_SEND, TASK_RECV,  TASK_LOGIN,   TASK_BLINK,
                          TASK_TURN, TASK_READY, TASK_WATCHDOG};
// ReceiveSlot counts these only while g_bPlaying. A silent run comes every 2 ticks, so the 5000 in
// a row that push the count above 4999 take about 500 s.
constexpr int kSilentRuns = 4999;  // receive runs without a message that lose the table
// Command byte of the item messages that SendSlot may keep back instead of sending.
constexpr int kItemCommand = 45;
// Held player-left messages are bounded as the ring's unread messages are.
constexpr int kHeldMessagesMax = kRingSize / kMessageSize - 1;

// Sends at most one queued message per tick, since the send threshold is 1.
void SendSlot(Client& c) {
  // An empty ring switches the slot off; SendCommand arms it again with the next message.
  if (!c.total.g_bytSendRing.HasMessage()) {
    c.tick.g_vTaskOn[TASK_SEND] = false;
    return;
  }
  // The slot stays on, so the send is retried at the next tick.
  if (!Connected(c)) return;  // the message waits
  GameMessage m;
  TakeQueuedMessage(c, m);
  if (m[kCommandByte] == kItemCommand) {
    // The kind is bytes 8-9 read high byte first and divided by 8: bytes 4 and 8 give (1024 + 8) /
    // 8 = 129.
    int kind = (m[8] * 256 + m[9]) / 8;
    HandState& h = c.hand;
    // Each hold flag keeps back one message only: it is stored instead of sent, and the flag is
    // cleared so the next one of that kind goes out.
    if (kind == 129 && h.g_bHoldItem129) {
      h.g_bytHeldItem1 = m;
      h.g_bHoldItem129 = false;
      return;
    }
    if (kind == 386 && h.g_bHoldItem386) {
      h.g_bytHeldItem2 = m;
      h.g_bHoldItem386 = false;
      return;
    }
  }
  SendStraight(c, m);
  // A ready message with flag 0 leaves the table: the lobby comes back if FindLobby finds one, and
  // otherwise the application ends.
  if (m[kCommandByte] == CmdReady && m[kReadyFlagByte] == 0) {
    if (FindLobby(c) != 0) {
      c.MainForm().SetWindowState(forms::kStateMinimized);
      RestoreLobby(c);
    } else {
      c.App().End();
    }
  }
}

// Runs after the silent runs: the table window gives way to the lobby, and the table and the
// players are cleared.
void LoseSilentTable(Client& c) {
  if (FindLobby(c) == 0) c.App().End();
  SetTicker(c, 0, QStringLiteral("已经与服务器断开连接，请重新入座！"));
  c.MainForm().SetWindowState(forms::kStateMinimized);
  RestoreLobby(c);
  // Cleared so that the end of the next ready countdown in ReadySlot prepares the table again.
  c.session.g_bTablePrepared = false;
  ResetTable(c);
  table::ClearPlayers(c);
  table::InitTable(c);
}

// A player who leaves while a hand's results are shown is removed only after the sheet is
// built: the message waits aside, and the messages behind it (the other results among them) go on.
void HoldPlayerLeft(Client& c, const GameMessage& m) {
  std::deque<GameMessage>& held = c.total.heldPlayerLeft;
  // At the bound ReceiveOverflow is called, and the message is still appended afterwards.
  if (held.size() >= static_cast<size_t>(kHeldMessagesMax)) ReceiveOverflow(c);
  held.push_back(m);
}

// Dispatches at most one message per run: a held player-left first once g_bRoundOver is false, and
// otherwise the next message from the ring.
void ReceiveSlot(Client& c) {
  TickState& t = c.tick;
  TotalState& total = c.total;
  if (c.session.g_bPlaying) {
    t.g_lngNoMsgRuns = app::Add32(t.g_lngNoMsgRuns, 1);
    if (t.g_lngNoMsgRuns > kSilentRuns) {
      LoseSilentTable(c);
      t.g_lngNoMsgRuns = 0;
    }
  }
  MessageRing& ring = total.g_bytRecvRing;
  bool held = !total.heldPlayerLeft.empty();
  bool taken = false;
  // Held messages drain one per run, oldest first, before the ring is read again.
  if (held && !c.session.g_bRoundOver) {
    total.g_bytRecvMsg = total.heldPlayerLeft.front();
    total.heldPlayerLeft.pop_front();
    HandleServerMessage(c, total.g_bytRecvMsg);
  } else if (ring.HasMessage()) {
    taken = true;
    total.g_bytRecvMsg = ring.Take();
    // During the pause a player-left is set aside, and the messages behind it are still
    // dispatched.
    if (total.g_bytRecvMsg[kCommandByte] == CmdPlayerLeft && c.session.g_bRoundOver) {
      HoldPlayerLeft(c, total.g_bytRecvMsg);
    } else {
      HandleServerMessage(c, total.g_bytRecvMsg);
    }
  }
  // Any dispatched message restarts the silent count.
  if ((held || taken) && c.session.g_bPlaying) t.g_lngNoMsgRuns = 0;
  // The dispatcher may have reset the ring. Held messages keep the slot at every tick, so the
  // first run after the pause dispatches them.
  bool backlog = total.g_bytRecvRing.HasMessage() || !total.heldPlayerLeft.empty();
  // The tick leaves a counter of 1 alone, because receive is not zeroed after its run and 1 is
  // below its threshold 2. The next tick makes it 2, so a backlog drains one message per 50 ms,
  // while an empty ring is polled every 100 ms.
  t.g_vTaskTicks[TASK_RECV] = backlog ? 1 : 0;
}

// Posts LOBBY_RECONNECT on every run; until Connected holds, the slot stays on and retries every 4
// ticks (200 ms).
void LoginSlot(Client& c) {
  PostToLobby(c, LOBBY_RECONNECT);
  if (!Connected(c)) return;
  c.session.g_bLoginSent = true;
  PostToLobby(c, LOBBY_ASKLEAVE);
  // Once connected, the login buffer goes out directly, the watchdog starts with its full delay
  // and this slot stops.
  SendStraight(c, c.total.g_LoginBuf);
  ArmSlot(c, TASK_WATCHDOG);
  StopSlot(c, TASK_LOGIN);
  if (c.items.Prop_GameDllState > 0) items::Prop_rec_state(c, 3, true);
}

// Every 8 ticks (400 ms) the button flips between picture 2 (odd steps) and picture 3 (even
// steps). With 3 steps it shows 2, 3, 2, then at 0 it rests on picture 2 and the slot stops.
void BlinkSlot(Client& c) {
  TickState& t = c.tick;
  forms::Image& button = c.MainForm().AnNiu[1];
  if (t.g_nBlinkSteps < 1) {
    LoadGifById(button, c.images.g_strBtnGif[2]);
    t.g_vTaskOn[TASK_BLINK] = false;
    t.g_vTaskTicks[TASK_BLINK] = 0;
    return;
  }
  LoadGifById(button, c.images.g_strBtnGif[t.g_nBlinkSteps % 2 == 1 ? 2 : 3]);
  t.g_nBlinkSteps = app::Sub16(t.g_nBlinkSteps, 1);
}

// One second of a countdown: true while it still runs.
bool CountDown(Client& c, bool warn) {
  TickState& t = c.tick;
  table::MainForm& f = c.MainForm();
  // The value is decremented before it is shown, so from 10 the runs show 9 down to 0, and the
  // eleventh run returns false.
  if (t.g_nCountdown <= 0) return false;
  t.g_nCountdown = app::Sub16(t.g_nCountdown, 1);
  f.Number.SetCaption(QString::number(t.g_nCountdown));
  // The shown values 5 to 0 change the number's colour. When warn and g_bFuncSound hold, they also
  // play wave 6 each second.
  if (t.g_nCountdown < 6) {
    if (warn && c.sound.g_bFuncSound) {
      PlayWave(c.sound, c.sound.g_strWavFile[6], false);
      SetWaveVolume(c.sound, 3000);
    }
    f.Number.SetForeColor(0xFF);
  } else {
    f.Number.SetForeColor(0xFF00);
  }
  return true;
}

// The own turn ran out: the raised card (or the lowest one) is played or covered.
void PlayOnTimeout(Client& c) {
  TickState& t = c.tick;
  table::MainForm& f = c.MainForm();
  // A timeout is not counted while g_bBossKey is set. Once g_nMaxTimeouts (0 turns this off) is
  // reached, key 112 goes to Pic1_KeyDown at this and at every later timeout.
  if (!c.window.g_bBossKey) {
    t.g_nTimeoutCount = app::Add16(t.g_nTimeoutCount, 1);
    if (t.g_nMaxTimeouts > 0 && t.g_nTimeoutCount >= t.g_nMaxTimeouts) {
      int key = 112;
      window::Pic1_KeyDown(c, key, 0);
    }
  }
  table::SeatState& own = c.table.custom[0];
  if (own.CardCount < 1) return;
  int16_t top = c.table.g_nHandTop;
  // Every hand card, at most 13, is lowered back to the hand line, so only the chosen card ends up
  // raised.
  for (int i = 0; i < own.CardCount && i < 13; ++i) {
    forms::Image* image = table::HandImage(c, own.Cards[i]);
    if (image != nullptr && image->Top() < top) image->SetTop(top);
  }
  // The card is the image slot in g_bytPlayable[1]. When nothing is playable, it is the lowest
  // card's slot, or -1 if that index is outside 0..12.
  int image = c.table.g_bytPlayable[1];
  if (c.table.g_bNoPlayable) {
    int16_t lowest = table::LowestCardIndex(c);
    image = lowest >= 0 && lowest < 13 ? own.Cards[lowest].ImageSlot : -1;
  }
  if (f.cardImage0.Exists(image)) {
    // Raised by a fifth of the card height: a height of 95 puts the card 19 above the hand line.
    f.cardImage0[image].SetTop(top - f.cardImage0[0].Height() / 5);
  }
  table::PlaySelectedCards(c, 0);
}

// Runs each second (20 ticks) while logged in. When the countdown ends it hides the turn controls
// and plays on timeout if g_bTurnTimeout is set. It then refills the countdown from
// g_nCountdownReset for the next turn.
void TurnSlot(Client& c) {
  if (CountDown(c, true)) return;
  table::MainForm& f = c.MainForm();
  for (int i = 0; i < 3; ++i) f.Operation[i].SetVisible(false);
  if (c.tick.g_bTurnTimeout) PlayOnTimeout(c);
  c.tick.g_bMyTurn = false;
  f.Time_Img.SetVisible(false);
  f.Number.SetVisible(false);
  c.tick.g_nCountdown = c.tick.g_nCountdownReset;
  c.tick.g_vTaskOn[TASK_TURN] = false;
}

// A countdown without sound. At its end the table is prepared if g_bTablePrepared is false, and a
// ready message with flag true is queued.
void ReadySlot(Client& c) {
  if (CountDown(c, false)) return;
  table::MainForm& f = c.MainForm();
  f.Number.SetVisible(false);
  f.Time_Img.SetVisible(false);
  if (!c.session.g_bTablePrepared) {
    LoadGifById(f.AnNiu[2], c.images.g_strBtnGif[6]);
    c.window.g_bBtnLocked[2] = true;
    table::InitTable(c);
    table::InitPlayers(c);
    c.session.g_bTablePrepared = true;
  }
  GameMessage ready = BuildReady(c.table.custom[0].SeatBit, true);
  SendCommand(c, ready);
  // The pending seat shuffle is shown and cleared only when g_bSeatShuffle is also set; otherwise
  // it stays pending.
  if (c.window.g_bShufflePending && c.hand.g_bSeatShuffle) {
    ShowSeatShuffle(c);
    c.window.g_bShufflePending = false;
  }
  c.tick.g_vTaskOn[TASK_READY] = false;
}

// Armed by LoginSlot, it checks the connection every 2 ticks (100 ms) and does nothing while
// connected.
void WatchdogSlot(Client& c) {
  if (Connected(c)) return;
  if (c.items.Prop_GameDllState > 0) items::Prop_rec_state(c, 3, false);
  if (FindLobby(c) == 0) c.App().End();
  // Without g_bCanReconnect the slot stays on and the check repeats. With it, g_bLoggedIn is
  // cleared, which also holds the turn and ready slots in Due, the watchdog stops and the
  // reconnect window loads.
  if (!c.session.g_bCanReconnect) return;
  c.session.g_bLoggedIn = false;
  StopSlot(c, TASK_WATCHDOG);
  c.tick.g_vTaskTicks[TASK_WATCHDOG] = 0;
  c.frmReconnect().EnsureLoaded();
}

void RunSlot(Client& c, int slot) {
  switch (slot) {
    case TASK_SEND:
      SendSlot(c);
      break;
    case TASK_RECV:
      ReceiveSlot(c);
      break;
    case TASK_LOGIN:
      LoginSlot(c);
      break;
    case TASK_BLINK:
      BlinkSlot(c);
      break;
    case TASK_TURN:
      TurnSlot(c);
      break;
    case TASK_READY:
      ReadySlot(c);
      break;
    case TASK_WATCHDOG:
      WatchdogSlot(c);
      break;
    default:
      break;
  }
}

// A slot is due when it is on and its counter has reached its threshold; the turn and ready
// countdowns also wait for g_bLoggedIn.
bool Due(Client& c, int slot) {
  const TickState& t = c.tick;
  if (!t.g_vTaskOn[slot] || t.g_vTaskTicks[slot] < kThreshold[slot]) return false;
  if (slot == TASK_TURN || slot == TASK_READY) return c.session.g_bLoggedIn;
  return true;
}

}  // namespace

void ArmSlot(Client& c, int slot) {
  c.tick.g_vTaskOn[slot] = true;
  c.tick.g_vTaskTicks[slot] = 0;
}

void StopSlot(Client& c, int slot) {
  c.tick.g_vTaskOn[slot] = false;
}

void SwitchOnSlot(Client& c, int slot) {
  if (!c.tick.g_vTaskOn[slot]) ArmSlot(c, slot);
}

void StopAllSlots(Client& c) {
  c.tick.g_vTaskOn.fill(false);
  c.tick.g_vTaskTicks[TASK_WATCHDOG] = 0;
  c.tick.g_vTaskTicks[TASK_STOPWATCH] = 0;
}

void TimerBong_Timer(Client& c) {
  table::MainForm& f = c.MainForm();
  TickState& t = c.tick;
  f.TimerBong.SetEnabled(false);
  for (int slot = 0; slot < kTaskSlots; ++slot) {
    if (slot != TASK_STOPWATCH) ++t.g_vTaskTicks[slot];
  }
  // Send is evaluated before receive, so a message queued while receiving is armed with counter 0
  // and goes out at the next tick.
  for (int slot : kOrder) {
    if (Due(c, slot)) {
      RunSlot(c, slot);
      // After a run the counter restarts, except receive's, which ReceiveSlot has set itself.
      if (slot != TASK_RECV) t.g_vTaskTicks[slot] = 0;
    }
    // Listed slots that reached their threshold without running, being off or held by Due, go back
    // to 0, so their counters stay below the threshold.
    if (t.g_vTaskTicks[slot] >= kThreshold[slot]) t.g_vTaskTicks[slot] = 0;
  }
  if (c.items.Prop_bPolling) items::PropTickSection(c);
  f.TimerBong.SetEnabled(true);
}

// Goes through SendCommand, so the keep-alive queues behind any messages already waiting.
void TimerKeepAlive_Timer(Client& c) {
  GameMessage m = BuildKeepAlive(c.table.custom[0].SeatBit);
  SendCommand(c, m);
}

}  // namespace tobrin::core
