/*
 * Runs the four-row sound settings window. Design lays out the caption pictures and the first
 * toggle. Form_Load loads toggles 1 to 3, positions them and sets their pictures. A toggle click
 * flips the setting at once through FlipRow and flips that row's m_nPending flag. OK or Cancel
 * hides the window; Cancel first runs FlipRow again on every pending row to restore it. Both clear
 * the pending flags. The settings themselves live in the client's window and sound state.
 */
#include "window/VosSet.h"

#include "core/Client.h"
#include "core/Leave.h"
#include "core/Pictures.h"
#include "core/Sound.h"
#include "platform/forms/Forms.h"
#include "resources/PictureManifest.h"
#include "table/MainForm.h"
#include "window/WindowForms.h"

namespace tobrin::window {

namespace {

// Pictures of g_strDlgGif.
constexpr int kOkPicture = 0;
// These are indices into the client's g_strDlgGif picture list.
constexpr int kCancelPicture = 2;
constexpr int kTurnOffPicture = 4;  // 关闭
constexpr int kTurnOnPicture = 5;   // 开启
constexpr int kBluePicture = 6;     // 蓝底
constexpr int kGreenPicture = 7;    // 绿底

constexpr int kButtonWidth = 65;
constexpr int kButtonHeight = 30;
constexpr int kTuneVolume = 3000;

const std::string_view kCaptionPictures[kSettingsRows] = {
    resources::layout::kVosSetImage1_0, resources::layout::kVosSetImage1_1,
    resources::layout::kVosSetImage1_2, resources::layout::kVosSetImage1_3};

// A setting that is on shows the "turn off" picture, so each toggle shows the action its next
// click takes.
int OnOffPicture(bool on) {
  return on ? kTurnOffPicture : kTurnOnPicture;
}

// The tune is g_strWavFile[1], played with the flag true and set to volume 3000.
void StartTune(core::SoundState& s) {
  core::PlayWave(s, s.g_strWavFile[1], true);
  core::SetWaveVolume(s, kTuneVolume);
}

}  // namespace

VosSet::VosSet(forms::Forms& forms, core::Client& client)
    : Form(forms, QStringLiteral("VosSet")),
      Image1(*this, QStringLiteral("Image1"), kSettingsRows),
      Command2(*this, QStringLiteral("Command2")),
      Command1(*this, QStringLiteral("Command1"), 2),
      c_(client) {
  Form_Load = [this] { Form_Load_(); };
  Command2.Click = [this](int index) { Command2_Click(index); };
  Command1.Click = [this](int index) { Command1_Click(index); };
}

void VosSet::Design() {
  SetCaption(QStringLiteral("音效设置"));
  SetBorderStyle(forms::kBorderNone);
  SetShowInTaskbar(false);
  SetScaleMode(forms::kScalePixels);
  Move(0, 0, 220 * forms::kTwipsPerPixel, 330 * forms::kTwipsPerPixel);
  SetPicture(core::LayoutPicture(Registry(), resources::layout::kVosSetPicture));
  for (int row = 0; row < kSettingsRows; ++row) {
    Image1[row].SetPicture(core::LayoutPicture(Registry(), kCaptionPictures[row]));
    // The rows sit 56 pixels apart (y 40, 96, 152, 208); pixel units apply because SetScaleMode
    // came first.
    Image1[row].Move(16, 40 + 56 * row, 91, 35);
  }
  Command2[0].SetStretch(true);
  // Only element 0 of the toggle array exists at design time; elements 1 to 3 are loaded in
  // Form_Load.
  Command2[0].Move(127, 43, kButtonWidth, kButtonHeight);
  table::UseTablePointer(Command2[0]);
  for (int i = 0; i < 2; ++i) {
    Command1[i].SetStretch(true);
    table::UseTablePointer(Command1[i]);
  }
}

void VosSet::ShowToggle(int row, int dialogPicture) {
  core::LoadGifById(Command2[row], c_.images.g_strDlgGif[dialogPicture]);
}

void VosSet::Form_Load_() {
  core::SetUpDialog(*this);
  forms::Image& ok = Command1[0];
  forms::Image& cancel = Command1[1];
  ok.Move(28, 264, kButtonWidth, kButtonHeight);
  core::LoadGifById(ok, c_.images.g_strDlgGif[kOkPicture]);
  // Cancel sits 1.4 button widths right of OK: 28 + 1.4 * 65 = 119, on the same top of 264.
  cancel.Move(ok.Left() + 1.4 * ok.Width(), ok.Top(), kButtonWidth, kButtonHeight);
  core::LoadGifById(cancel, c_.images.g_strDlgGif[kCancelPicture]);
  for (int row = 1; row < kSettingsRows; ++row) {
    // Each loaded element has to be made visible explicitly.
    Command2.Load(row);
    Command2[row].SetVisible(true);
  }
  for (int row = 0; row < kSettingsRows; ++row) {
    m_nPending[row] = false;
    forms::Image& caption = Image1[row];
    // Each toggle sits 20 px right of its caption: 16 + 91 + 20 = 127, and 3 px lower, matching
    // element 0's design position of (127, 43).
    Command2[row].Move(caption.Left() + caption.Width() + 20, caption.Top() + 3, kButtonWidth,
                       kButtonHeight);
    // The first three rows start on the "turn off" picture, whatever their current value.
    if (row < kTableColourRow) {
      ShowToggle(row, kTurnOffPicture);
    } else {
      // The colour row shows blue when the first player's Voice is "00", and green otherwise.
      const bool blue = c_.profiles.g_Players[0].Voice == QStringLiteral("00");
      ShowToggle(row, blue ? kBluePicture : kGreenPicture);
    }
  }
}

void VosSet::FlipRow(int row, bool showColourInPlace) {
  window::WindowState& w = c_.window;
  core::SoundState& s = c_.sound;
  switch (row) {
    case kMusicRow:
      w.g_bMusic = !w.g_bMusic;
      if (w.g_bMusic) {
        StartTune(s);
      } else {
        core::StopWave(s);
      }
      ShowToggle(row, OnOffPicture(w.g_bMusic));
      break;
    case kCardSoundRow:
      w.g_bCardSound = !w.g_bCardSound;
      ShowToggle(row, OnOffPicture(w.g_bCardSound));
      break;
    case kFuncSoundRow:
      // The function-sound flag is an integer that alternates between 0 and -1.
      s.g_bFuncSound = s.g_bFuncSound ? 0 : -1;
      ShowToggle(row, OnOffPicture(s.g_bFuncSound != 0));
      break;
    default:
      // At a horizontal scale below 1 the colour row changes neither the table nor its picture.
      if (c_.display.g_sngScaleX < 1) break;
      w.g_bBlueTable = !w.g_bBlueTable;
      PaintTableColour(c_, w.g_bBlueTable);
      // After a click (false) the picture shows the other colour: blue now with false gives the
      // green picture. On Cancel (true) it shows the colour now painted.
      ShowToggle(row, w.g_bBlueTable == showColourInPlace ? kBluePicture : kGreenPicture);
      break;
  }
}

void VosSet::Command2_Click(int index) {
  if (index < 0 || index >= kSettingsRows) return;
  // Two clicks on the same row cancel out, so Cancel leaves that row alone.
  m_nPending[index] = !m_nPending[index];
  // The colour row then shows the colour its next click selects.
  FlipRow(index, false);
}

void VosSet::Command1_Click(int index) {
  Hide();
  if (index == 1) {
    // Cancel undoes the pending rows; the colour row shows the colour now in place.
    for (int row = 0; row < kSettingsRows; ++row) {
      // Flipping again restores the value; the music row also restarts or stops the tune.
      if (m_nPending[row]) FlipRow(row, true);
    }
  }
  // OK and Cancel both start the next opening with no pending rows.
  m_nPending.fill(false);
}

VosSet& VosSetWindow(core::Client& c) {
  // The window is made at its first use and made again after an unload clears the slot.
  return MadeAtFirstUse(c, c.window.vosSet, c.Forms(), c);
}

void PaintTableColour(core::Client& c, bool blue) {
  table::MainForm& f = c.MainForm();
  // pic4 holds the blue table and pic3 the green one. Pic1 is cleared before the new surface is
  // painted at its origin.
  const forms::Picture& table = (blue ? f.pic4 : f.pic3).GetPicture();
  f.Pic1.SetPicture(forms::Picture());
  f.Pic1.PaintPicture(table, 0, 0);
  f.Pic1.ZOrder(1);
}

}  // namespace tobrin::window
