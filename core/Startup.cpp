// Start-up (MainForm.Form_Load) and shut-down (MainForm.Form_Unload).
#include "core/Startup.h"

#include <cstdio>

#include "core/Client.h"
#include "core/CommandLine.h"
#include "core/Commands.h"
#include "core/Leave.h"
#include "core/Lobby.h"
#include "core/Proxy.h"
#include "core/Ticker.h"
#include "core/Total.h"
#include "items/PropBridge.h"
#include "platform/app/App.h"
#include "platform/app/RuntimeError.h"
#include "platform/forms/Forms.h"
#include "platform/net/TcpSocket.h"
#include "platform/text/VbConvert.h"
#include "table/Hero.h"
#include "table/MainForm.h"
#include "table/Score.h"
#include "table/TableProcedures.h"
#include "window/Information.h"
#include "window/Talk.h"
#include "window/VosSet.h"
#include "window/WindowProcedures.h"
#include "window/huifu.h"

namespace tobrin::core {

namespace {

constexpr float kSmallScale = 0.78125f;
constexpr double kSkinHeightTwips = 11940;  // 796 pixels
constexpr double kSkinWidthTwips = 15600;   // 1040 pixels

const QString kWarning = QStringLiteral("警告");

void SmallLayout(Client& c) {
  table::MainForm& f = c.MainForm();
  float sy = c.display.g_sngScaleY;
  f.Pic1.SetPicture(forms::Picture());
  f.Pic1.PaintPicture(f.Pic2.GetPicture(), 0, 0, f.Pic2.Width(), f.Pic2.Height());
  f.Pic1.ZOrder(1);
  f.Sysmsg[0].SetFontSize(8);
  f.Sysmsg[1].SetFontSize(8);
  f.imgDilan.SetStretch(true);
  f.imgDilan.SetWidth(800);
  f.imgDilan.SetHeight(117 * sy);
  f.imgDinglan.SetStretch(true);
  f.imgDinglan.SetWidth(800);
  f.imgDinglan.SetHeight(96 * sy);
}

void ResetGameState(Client& c) {
  window::WindowState& w = c.window;
  c.session.g_bRoundOver = false;
  c.hand.g_bSeatShuffle = false;
  c.MainForm().WebBrowser2.SetVisible(false);
  w.g_bBossKeyActive = false;
  c.tick.g_nCountdownReset = 10;
  w.g_bAutoPlay = false;
  w.m_bBtnNormal = true;
}

void ResetConnectionState(Client& c) {
  window::WindowState& w = c.window;
  w.g_vWeb1Failed = false;
  w.g_bWeb2Failed = false;
  // Every task slot from 0 to 9 except 4 is stopped. The watchdog's tick count is also zeroed
  // separately.
  for (int slot : {0, 1, 2, 3, 5, 6, 7, 8, 9}) StopSlot(c, slot);
  c.tick.g_vTaskTicks[TASK_WATCHDOG] = 0;
  w.g_bChatReady = true;
  c.tick.g_bMyTurn = false;
  c.session.g_bLoginSent = false;
  w.g_bBossKey = false;
  w.g_bMusic = true;
  w.g_bCardSound = true;
  c.sound.g_bFuncSound = -1;
  w.g_bBlueTable = false;
  c.session.g_bFirstStart = true;
  w.m_bDropPrefix = false;
}

void StartSound(Client& c) {
  SoundState& s = c.sound;
  s.programDir = c.App().ProgramDir();
  // ResetConnectionState runs just before and sets g_bMusic and g_bFuncSound, so on start-up both
  // branches run.
  if (c.window.g_bMusic) InitSoundPaths(s);
  if (s.g_bFuncSound) {
    InitDirectSound(s);
    StopWave(s);
    // The first effect starts looping, and level 3000 sets it to full volume.
    PlayWave(s, s.g_strWavFile[1], true);
    SetWaveVolume(s, 3000);
  }
}

void ResetSeatShuffle(Client& c) {
  table::MainForm& f = c.MainForm();
  c.session.g_bCanReconnect = false;
  for (QString& name : c.hand.g_strOtherNames) name.clear();
  c.window.g_nShufflePos = 0;
  f.TimerShuffle.SetEnabled(false);
  f.LblShuffle.SetVisible(false);
  f.ImgShuffle.SetVisible(false);
  c.window.g_bShufflePending = false;
  for (int i = 0; i < 4; ++i) {
    // Entry i gets i + 1 extra dots, so the four texts grow from two to five trailing dots.
    c.window.g_strShuffleText[i] = QStringLiteral("正在随机换座中.") + QString(i + 1, '.');
  }
}

// Stores the parsed command line where the Parts keep its fields.
void ApplyCommandLine(Client& c, const CommandLine& line) {
  SessionState& s = c.session;
  table::MainForm& f = c.MainForm();
  s.g_bWatching = line.watching;
  s.g_strUserName = line.userName;
  c.table.custom[0].name = line.userName;
  s.g_strTicket = line.ticket;
  s.g_strServerHost = line.serverHost;
  s.g_nServerPort = line.serverPort;
  if (line.location) {
    f.Location.SetCaption(*line.location);
    // Font 10 is used on a small screen. A caption over 10 characters loses 2 points more: on a
    // small screen, a 12-character location ends at 8.
    if (c.display.g_sngScaleX < 1) f.Location.SetFontSize(10);
    if (line.location->size() > 10) f.Location.SetFontSize(f.Location.FontSize() - 2);
  }
  if (line.spectatorNumber) c.profiles.g_Players[0].Reserved5 = *line.spectatorNumber;
  s.g_nProxyType = line.proxyType;
  s.g_strProxyHost = line.proxyHost;
  s.g_nProxyPort = line.proxyPort;
  s.g_strProxyUser = line.proxyUser;
  s.g_bytProxyUserLen = line.proxyUserLen;
  s.g_strProxyPass = line.proxyPass;
  s.g_bytProxyPassLen = line.proxyPassLen;
  s.g_bLobbyCaption = line.lobbyCaption;
  s.g_strLobbyTitle = line.lobbyTitle;
  s.g_strGameCaption = line.gameCaption;
  c.items.Prop_swicth = line.propSwitch;
  c.items.Prop_nInitArg = line.propInitArg;
}

// The socket connects directly for proxy type 0, through the SOCKS5 path for type 5, and not at
// all otherwise. StartReconnect makes the same choice.
void Connect(Client& c) {
  table::MainForm& f = c.MainForm();
  switch (c.session.g_nProxyType) {
    case 0:
      f.Winsock1.SetRemoteHost(c.session.g_strServerHost);
      f.Winsock1.SetRemotePort(c.session.g_nServerPort);
      f.Winsock1.Connect();
      f.TimerBong.SetEnabled(true);
      ArmSlot(c, TASK_LOGIN);
      break;
    case 5:
      StopSlot(c, TASK_LOGIN);
      ConnectToSock5Server(c);
      break;
    default:
      break;
  }
}

void ReplaceWindowProcedure(Client& c) {
  // The replaced hook is kept in g_lOldWndProc, and hookInstalled tells MainForm_Unload to put it
  // back.
  c.session.g_lOldWndProc = c.Desktop().SetMessageHook(
      [&c](const desktop::WindowMessage& m) { return LobbyWndProc(c, m); });
  c.session.hookInstalled = true;
}

void StartUp(Client& c) {
  table::MainForm& f = c.MainForm();
  ResetRingBuffers(c);
  // The raised error is caught in MainForm_Load, which restores the lobby and ends the process.
  if (c.Options().previousInstance) {
    c.App().Boxes().Show(QStringLiteral("Tobrin已经运行！"), kWarning);
    app::Raise(app::ErrorKind::InvalidProcedureCall, "previous instance");
  }
  ResetGameState(c);
  SetWindowGeometry(c);
  ResetConnectionState(c);
  StartSound(c);
  c.tick.g_lngNoMsgRuns = 0;
  c.session.g_bTablePrepared = false;
  c.tick.g_nBlinkSteps = 0;
  c.session.g_nSeated = 0;
  c.session.g_nHandStarted = 0;
  InitGifIds(c.images, c.display.g_sngScaleX);
  table::InitSeatPanels(c);
  ResetSeatShuffle(c);
  c.session.g_nHandNo = 0;
  // The caption flag is cleared before parsing, so only a command line that sets it turns it on.
  c.session.g_bLobbyCaption = false;

  QString line = text::Trim(c.Options().commandLine);
  if (line.isEmpty()) {
    c.App().Boxes().Show(QStringLiteral("本游戏需从游戏大厅中启动！"), kWarning);
    c.App().End();
  }
  CommandLine parsed;
  try {
    ParseCommandLine(line, parsed);
  } catch (const app::RuntimeError&) {
    // The fields read before the bad one are applied before rethrowing, so that RestoreLobby in
    // MainForm_Load can use the lobby title.
    ApplyCommandLine(c, parsed);  // what was read before the bad field counts (the lobby title)
    throw;
  }
  ApplyCommandLine(c, parsed);

  SetTicker(c, 0, QStringLiteral("正在连接服务器..."));
  // TimerBong is stopped here; Connect turns it back on only on the direct path.
  f.TimerBong.SetEnabled(false);
  c.session.g_bGameStream = true;
  // The login message is built before connecting. StartReconnect later rewrites this same buffer
  // into the reconnect command.
  c.total.g_LoginBuf = BuildLogin(c.session.g_strUserName, c.session.g_strTicket);
  Connect(c);
  RestoreLobby(c);
  f.Show();
  if (c.session.g_bLobbyCaption) {
    f.SetCaption(c.session.g_strGameCaption);
    c.tick.g_nCountdownReset = 1;
    c.window.g_bBossKeyActive = false;
  } else {
    // Without the caption flag, the lobby title from the command line is replaced by this fixed
    // one.
    c.session.g_strLobbyTitle = QStringLiteral("Vezra山庄");
  }
  table::InitBoardLayout(c);
  c.table.custom[0].SeatBit = 0;
  c.session.g_bReconnected = false;
  ReplaceWindowProcedure(c);
}

}  // namespace

// A dimension over the skin size gets the fixed skin size with Pic1 inset; otherwise the window
// fills the screen. The scale test uses strict "less than", so a screen of exactly 1024 x 768
// fills the screen at scale 1.0.
void SetWindowGeometry(Client& c) {
  table::MainForm& f = c.MainForm();
  const forms::Screen& screen = c.Forms().Screen();
  int widthPx = screen.WidthPx();
  int heightPx = screen.HeightPx();
  if (heightPx > 768) {
    f.SetHeight(kSkinHeightTwips);
    f.SetTop(0);
    window::DrawFormSkin(c);
    f.Pic1.SetHeight(f.Height() - 420);
    f.Pic1.SetTop(300);
  } else {
    f.SetHeight(screen.Height());
    f.SetTop(0);
    f.Pic1.SetHeight(f.Height());
    f.Pic1.SetTop(0);
  }
  if (widthPx > 1024) {
    f.SetWidth(kSkinWidthTwips);
    f.SetLeft(0);
    window::DrawFormSkin(c);
    f.Pic1.SetWidth(f.Width() - 240);
    f.Pic1.SetLeft(120);
  } else {
    f.SetWidth(screen.Width());
    f.SetLeft(0);
    f.Pic1.SetWidth(f.Width());
    f.Pic1.SetLeft(0);
  }
  if (heightPx < 768 || widthPx < 1024) {
    c.display.g_sngScaleX = c.display.g_sngScaleY = kSmallScale;
    SmallLayout(c);
  } else {
    c.display.g_sngScaleX = c.display.g_sngScaleY = 1.0f;
  }
  // The bottom bar is placed only after Pic1's height is final, so it sits on Pic1's bottom edge.
  f.imgDilan.Move(0, f.Pic1.ScaleHeight() - f.imgDilan.Height());
  f.imgDinglan.Move(0, 0);
}

void MainForm_Load(Client& c) {
  try {
    // Only app::RuntimeError is caught here; other exceptions pass through.
    StartUp(c);
  } catch (const app::RuntimeError& e) {
    // No message box: the lobby comes back (when its title is known yet) and the process ends.
    std::fprintf(stderr, "tobrin: start-up failed: %s\n", e.what());
    RestoreLobby(c);
    c.App().End();
  }
}

void MainForm_Activate(Client& c) {
  try {
    // A focus failure is ignored.
    c.MainForm().Chat.SetFocus();
  } catch (const app::RuntimeError&) {
  }
}

void MainForm_Unload(Client& c) {
  // The original window procedure is restored first, before any window goes away.
  if (c.session.hookInstalled) {
    c.Desktop().SetMessageHook(c.session.g_lOldWndProc);
    c.session.hookInstalled = false;
  }
  if (c.window.g_bMusic) StopMusic(c.sound);
  if (c.sound.g_bFuncSound) StopWave(c.sound);
  if (c.items.Prop_GameDllState > 0) items::ExitGameDll(c, 1);
  c.items.Prop_Dll.reset();
  // The windows made at their first use exist only once they were used.
  auto unload = [](forms::Form* form) {
    if (form != nullptr) form->Unload();
  };
  unload(c.table.chuPai);
  unload(&c.frmExit());
  unload(&c.frmOtherExit());
  unload(&c.frmReconnect());
  unload(&c.Hero());
  unload(c.window.vosSet);
  unload(c.window.quickPhrases);
  unload(c.window.information);
  unload(&c.Score());
  unload(c.window.talk);
  // Any other loaded form with the caption "speakbox" is unloaded as well; the main form is
  // skipped.
  for (forms::Form* form : c.Forms().LoadedForms()) {
    if (form != &c.MainForm() && form->Caption() == QStringLiteral("speakbox")) form->Unload();
  }
  c.App().End();
}

}  // namespace tobrin::core
