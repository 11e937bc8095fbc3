#pragma once
// The item plug-in bridge's state (module Mod_Prop): the plug-in object and its state, the
// outputs of its poll, the held result of a hand with the plug-in's score data, and the
// treasure-chest phase. The client core and the settlement read and write parts of it.

#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "core/GameMessage.h"
#include "platform/forms/Picture.h"
#include "platform/plugin/ItemPlugin.h"

namespace tobrin::items {

// The count-up of the prizes in LbProp.
struct PropTally {
  std::array<float, 4> step{};    // per display position, the amount added per count-up step
  std::array<double, 4> shown{};  // per display position, the amount shown
  int16_t nameWidth = 0;          // the widest name in cells
  int16_t digits = 0;             // the digits of the largest amount
};

struct PropState {
  // The plug-in and its life.
  int16_t Prop_swicth = 0;        // command-line field 14: 1 = the plug-in may be started
  int16_t Prop_nInitArg = 0;      // command-line field 15
  int16_t Prop_GameDllState = 0;  // -1 not at this table, 0 off, 1 running, 2 running with chests
  std::unique_ptr<plugin::ItemPlugin> Prop_Dll;  // created once, kept to the end of the process
  bool Prop_bPolling = false;                    // the tick runs the plug-in section
  bool Prop_bVideoAsked = false;                 // the own-items label asked for the video panel
  int16_t Prop_nVideoSeat = 0;                   // display position + 1 of the open video panel
  std::array<QString, 4> Prop_Names;             // names of the chest texts
  std::mt19937 random;                           // reseeded from the clock at every start
  int exits = 0;                                 // plug-in stops so far (a chest phase cut short)

  // The last output of the poll, kept between calls.
  QImage Prop_SendPic;
  QString Prop_SendText;
  std::vector<uint8_t> Prop_SendMsg;
  int16_t Prop_SendKind = -1;
  std::vector<int32_t> Prop_LabelBox;  // Width, Height, Left, Top of LbProp
  std::vector<int32_t>
      Prop_LabelStyle;  // timer interval, ticks shown, font size, colour, alignment
  bool Prop_bLabelTimed = false;
  int16_t Prop_nLabelTicks = 0;
  int16_t Prop_nLabelLife = 0;

  // The hand's end: the held last result and the plug-in's score data.
  int16_t Prop_nResultCount = 0;
  int16_t Prop_nEndShowState = 0;  // 1 from the hold to the sheet, 2 after the sheet
  bool Prop_bResultHeld = false;
  bool Prop_bScoreReady = false;  // command 46 arrived
  bool Prop_bExitAfterShow = false;
  core::GameMessage g_bytHeldResult{};
  std::array<double, 4> g_dblPropScoreAdj{};
  std::array<QString, 4> g_strPropScoreText;
  // [0][s] the name shown for display position s, [1][s] its prizes separated by "|".
  std::array<std::array<QString, 4>, 2> Prop_BaoInfo;
  QStringList g_strScoreParts;

  // The chest layout the plug-in gives at its start (pixels of the table surface).
  std::array<std::array<int32_t, 2>, 15> Prop_BaoPos{};  // chests 5k..5k+4 form group k
  std::array<int32_t, 2> Prop_BaoCenter{};
  std::array<std::array<int32_t, 2>, 4> Prop_SeatPos{};
  std::array<int32_t, 2> Prop_LabelPos{};
  std::array<int16_t, 2> Prop_CountUp{};  // interval in ms, steps
  forms::Picture Prop_BaoPic;
  forms::Picture Prop_BaoOpenPic;
  std::array<int32_t, 2> Prop_BaoSize{};
  std::array<int32_t, 2> Prop_BaoOpenSize{};

  // The choice and the count-up.
  std::array<int16_t, 4> Prop_BaoChs{-1, -1, -1, -1};  // chosen chest per display position
  bool Prop_bBaoChosen = false;
  bool Prop_bCountdown = false;
  int16_t Prop_nCountTicks = 0;
  int16_t Prop_nCountSecs = 0;
  bool Prop_bCounting = false;
  int16_t Prop_nStep = 0;
  int16_t Prop_nSteps = 0;
  PropTally Prop_Tally;

  void EraseBaoInfo() {
    for (auto& row : Prop_BaoInfo) row.fill(QString());
  }
};

}  // namespace tobrin::items
