#pragma once
// The table window's own state that the client core reads and writes: panel buttons, boss key,
// chat readiness, the seat-change show and the web panels. The window subsystem extends this
// with the rest of its state.

#include <QString>
#include <array>
#include <cstdint>

namespace tobrin::window {

class Talk;
class huifu;
class Information;
class VosSet;

struct WindowState {
  std::array<bool, 9> g_bBtnLocked{};
  bool m_bBtnNormal = true;
  bool g_bBossKey = false;
  bool g_bBossKeyActive = false;
  bool g_bAutoPlay = false;
  bool g_bChatReady = true;
  bool m_bDropPrefix = false;
  bool g_bWord1Hover = false;
  bool g_bWord2Hover = false;
  // Settings of the run (the sound settings window).
  bool g_bMusic = true;
  bool g_bCardSound = true;
  bool g_bBlueTable = false;
  // Web panels.
  bool g_vWeb1Failed = false;
  bool g_bWeb2Failed = false;
  // The seat-change show.
  bool g_bShufflePending = false;
  bool g_bShuffleShown = false;
  int16_t g_nShufflePos = 0;
  std::array<QString, 4> g_strShuffleText;
  // Chat: the whisper standing in the chat box, the focus flag the hot keys read, and the
  // Alt-then-C state shared by the table's and the chat log's key handlers.
  QString g_strWhisperPrefix;
  int16_t g_nWhisperTo = 0;
  QString g_strWhisperRest;
  QString m_strChatSaved;
  bool g_bChatFocus = false;
  std::array<int16_t, 2> g_nHotKey{};
  // The chat log and quick-phrase windows, made at their first use (owned by the forms).
  Talk* talk = nullptr;
  huifu* quickPhrases = nullptr;
  // The bank button shows its hover picture.
  bool m_bBankHover = false;
  // The seat information card and the sound settings window, made at their first use and
  // made again after an unload (owned by the forms).
  Information* information = nullptr;
  VosSet* vosSet = nullptr;
  // The web host of the rules page (a setting; the page's path is fixed).
  QString rulesHost = QStringLiteral("http://www.vezra.com");
  // The table window's handlers of this subsystem are installed.
  bool eventsWired = false;
};

}  // namespace tobrin::window
