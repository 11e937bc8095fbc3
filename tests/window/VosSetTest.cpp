// The sound settings window: its rows' toggles, OK and Cancel, the table colour at both scales,
// and what an unload forgets.
#include "core/Sound.h"
#include "platform/sound/RecordingSoundSystem.h"
#include "tests/window/WindowKit.h"
#include "window/PanelButtons.h"
#include "window/VosSet.h"

namespace tobrin::test {
namespace {

using window::kCardSoundRow;
using window::kFuncSoundRow;
using window::kMusicRow;
using window::kTableColourRow;

// Pictures of g_strDlgGif: 4 关闭, 5 开启, 6 蓝底, 7 绿底.
constexpr int kOff = 4;
constexpr int kOn = 5;
constexpr int kBlue = 6;
constexpr int kGreen = 7;

// The constructor clicks the settings panel button, so every test starts with the window open.
class VosSetTest : public ::testing::Test {
 protected:
  VosSetTest() { OpenSettings(); }

  void OpenSettings() { wc.Click(wc.f().AnNiu[window::kSettingsButton]); }

  window::VosSet& w() { return window::VosSetWindow(c); }
  // A row's state is read from its button picture, compared with the g_strDlgGif picture at that
  // index.
  bool RowShows(int row, int picture) {
    return WindowClient::Shows(w().Command2[row], c.images.g_strDlgGif[picture]);
  }
  void Toggle(int row) { wc.Click(w().Command2[row]); }
  void Ok() { wc.Click(w().Command1[0]); }
  void Cancel() { wc.Click(w().Command1[1]); }
  // The cast assumes the client's sound system is a RecordingSoundSystem; its log lists each sound
  // action.
  sound::RecordingSoundSystem::Record& Sound() {
    return static_cast<sound::RecordingSoundSystem*>(c.sound.g_DX.get())->State();
  }
  // Whether the table surface shows the green (pic3) or the blue (pic4) table.
  bool TableIs(const forms::PictureBox& colour) {
    // Compares only the pixel at (512, 300) of the table surface with the same pixel of pic3 or
    // pic4.
    table::MainForm& f = wc.f();
    return f.Pic1.SurfaceImage().Image().pixel(512, 300) ==
           colour.GetPicture().Image().pixel(512, 300);
  }

  WindowClient wc;
  core::Client& c = wc.c();
};

// The three sound rows open on the Off picture and the colour row on Green. Command2[2] sits at
// (127, 155), and Cancel's Left is 119. After an unload, a profile Voice of "00" starts the colour
// row on Blue.
TEST_F(VosSetTest, TheWindowOpensWithItsStartPicturesInItsPlace) {
  ASSERT_TRUE(w().Visible());
  for (int row : {kMusicRow, kCardSoundRow, kFuncSoundRow}) EXPECT_TRUE(RowShows(row, kOff));
  EXPECT_TRUE(RowShows(kTableColourRow, kGreen));
  EXPECT_EQ(w().Command2[2].Left(), 127);
  EXPECT_EQ(w().Command2[2].Top(), 155);
  EXPECT_EQ(w().Command1[1].Left(), 119);
  EXPECT_TRUE(WindowClient::Shows(w().Command1[0], c.images.g_strDlgGif[0]));
  EXPECT_TRUE(WindowClient::Shows(w().Command1[1], c.images.g_strDlgGif[2]));

  // A local profile whose voice is "00" starts the colour row on the blue picture.
  w().Unload();
  c.profiles.g_Players[0].Voice = QStringLiteral("00");
  OpenSettings();
  EXPECT_TRUE(RowShows(kTableColourRow, kBlue));
}

// Toggles take effect at once: card sound goes false and g_bFuncSound becomes 0. A second card
// toggle restores it. Cancel puts g_bFuncSound back to -1 and every picture back to Off. After OK,
// the next Cancel leaves the card setting false.
TEST_F(VosSetTest, TogglesActAtOnceAndTwoClicksThenCancelChangeNothing) {
  Toggle(kCardSoundRow);
  EXPECT_FALSE(c.window.g_bCardSound);
  EXPECT_TRUE(RowShows(kCardSoundRow, kOn));
  Toggle(kFuncSoundRow);
  EXPECT_EQ(c.sound.g_bFuncSound, 0);
  Toggle(kCardSoundRow);
  EXPECT_TRUE(c.window.g_bCardSound);
  Cancel();
  EXPECT_FALSE(w().Visible());
  EXPECT_TRUE(c.window.g_bCardSound);
  EXPECT_TRUE(RowShows(kCardSoundRow, kOff));
  EXPECT_EQ(c.sound.g_bFuncSound, -1) << "the pending row goes back";
  EXPECT_TRUE(RowShows(kFuncSoundRow, kOff));

  // OK keeps a change; a later Cancel has nothing pending.
  wc.Click(wc.f().AnNiu[window::kSettingsButton]);
  Toggle(kCardSoundRow);
  Ok();
  wc.Click(wc.f().AnNiu[window::kSettingsButton]);
  Cancel();
  EXPECT_FALSE(c.window.g_bCardSound);
}

// Cancel turns the music back on and logs a new buffer. Its last entry must end in
// music/majiang.wav.
TEST_F(VosSetTest, MusicOffThenCancelStartsTheTuneAgainFromItsBeginning) {
  Toggle(kMusicRow);
  EXPECT_FALSE(c.window.g_bMusic);
  EXPECT_TRUE(RowShows(kMusicRow, kOn));
  const int before = Sound().log.size();
  Cancel();
  EXPECT_TRUE(c.window.g_bMusic);
  EXPECT_TRUE(RowShows(kMusicRow, kOff));
  // A new buffer for the tune (the test's program folder has no sound files to play).
  const QStringList log = Sound().log.mid(before);
  ASSERT_FALSE(log.isEmpty());
  EXPECT_TRUE(log.last().endsWith(QStringLiteral("music/majiang.wav")))
      << log.join('|').toStdString();
}

// The toggle sets g_bBlueTable and paints pic4, yet the row picture stays Green. Cancel clears the
// flag and repaints pic3.
TEST_F(VosSetTest, TheColourRowPaintsTheTableAndCancelPaintsItBack) {
  table::MainForm& f = wc.f();
  ASSERT_TRUE(TableIs(f.pic3));
  Toggle(kTableColourRow);
  EXPECT_TRUE(c.window.g_bBlueTable);
  EXPECT_TRUE(TableIs(f.pic4));
  EXPECT_TRUE(RowShows(kTableColourRow, kGreen));
  Cancel();
  EXPECT_FALSE(c.window.g_bBlueTable);
  EXPECT_TRUE(TableIs(f.pic3));
  EXPECT_TRUE(RowShows(kTableColourRow, kGreen));
}

// F1 unloads the window while music is off. Reopened, the row shows Off, and a toggle turns the
// music on with the picture still Off. The pictures restart from their start state and do not
// follow the setting.
TEST_F(VosSetTest, AnUnloadForgetsThePicturesButNotTheSettings) {
  Toggle(kMusicRow);
  wc.Key(wc.f().Pic1, Qt::Key_F1);
  ASSERT_EQ(c.window.vosSet, nullptr);
  wc.f().SetWindowState(forms::kStateNormal);
  wc.Click(wc.f().AnNiu[window::kSettingsButton]);
  EXPECT_TRUE(RowShows(kMusicRow, kOff)) << "the start picture, whatever the setting";
  Toggle(kMusicRow);
  EXPECT_TRUE(c.window.g_bMusic);
  EXPECT_TRUE(RowShows(kMusicRow, kOff));
}

// At 800 x 600 neither the colour toggle nor Cancel changes the flag, the row picture or a single
// pixel of the table surface.
TEST(VosSetSmallTest, TheColourRowDoesNothingInTheSmallLayout) {
  WindowClient wc(QSize(800, 600));
  core::Client& c = wc.c();
  wc.Click(wc.f().AnNiu[window::kSettingsButton]);
  window::VosSet& w = window::VosSetWindow(c);
  const QImage before = wc.f().Pic1.SurfaceImage().Image();
  wc.Click(w.Command2[kTableColourRow]);
  EXPECT_FALSE(c.window.g_bBlueTable);
  EXPECT_TRUE(WindowClient::Shows(w.Command2[kTableColourRow], c.images.g_strDlgGif[kGreen]));
  wc.Click(w.Command1[1]);
  EXPECT_FALSE(c.window.g_bBlueTable);
  EXPECT_EQ(wc.f().Pic1.SurfaceImage().Image(), before);
}

}  // namespace
}  // namespace tobrin::test
