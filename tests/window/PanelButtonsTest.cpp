// The panel buttons and the action buttons on the virtual clock against the fake server: hover
// pictures and their restore with the start/continue rule, the start press in its states, the
// send button, the windows the buttons toggle and the rules page.
#include <QDesktopServices>
#include <QUrl>
#include <functional>

#include "core/Commands.h"
#include "core/Leave.h"
#include "core/Tick.h"
#include "table/Hero.h"
#include "table/Score.h"
#include "tests/window/WindowKit.h"
#include "window/PanelButtons.h"
#include "window/Talk.h"
#include "window/VosSet.h"

namespace tobrin::test {
namespace {

using window::kStartButton;

class PanelButtonsTest : public ::testing::Test {
 protected:
  WindowClient wc;
  table::MainForm& f = wc.f();
  core::Client& c = wc.c();
};

TEST_F(PanelButtonsTest, HoverPicturesStayUntilTheBarOrTheTableRestoresThem) {
  // Before the first hand the start button uses the start pair.
  wc.Hover(f.AnNiu[kStartButton]);
  EXPECT_TRUE(wc.ShowsButton(kStartButton, 5));
  wc.Hover(f.AnNiu[3]);
  wc.Hover(f.AnNiu[0]);
  EXPECT_TRUE(wc.ShowsButton(3, 9));
  EXPECT_TRUE(wc.ShowsButton(0, 1));
  EXPECT_TRUE(wc.ShowsButton(kStartButton, 5)) << "a button that the mouse left keeps its hover";
  wc.Hover(f.imgDilan);
  EXPECT_TRUE(wc.ShowsButton(kStartButton, 4));
  EXPECT_TRUE(wc.ShowsButton(3, 8));
  EXPECT_TRUE(wc.ShowsButton(0, 0));

  // A refused press (the button locked) still switches the button to the continue pair.
  c.window.g_bBtnLocked[kStartButton] = true;
  wc.Click(f.AnNiu[kStartButton]);
  EXPECT_FALSE(c.session.g_bFirstStart);
  EXPECT_FALSE(f.OK[0].Visible());
  EXPECT_TRUE(wc.Received(core::CmdReady).empty());
  wc.Hover(f.AnNiu[kStartButton]);
  EXPECT_TRUE(wc.ShowsButton(kStartButton, 7));
  wc.Hover(f.Pic1, QPoint(500, 300));
  EXPECT_TRUE(wc.ShowsButton(kStartButton, 6));
  EXPECT_FALSE(c.table.g_vBtnHover[kStartButton]);
}

TEST_F(PanelButtonsTest, TheActionButtonsAndTheBankHaveHoverPicturesToo) {
  wc.Deal();
  wc.Deliver({TurnMessage(0, kOwnBit)});
  ASSERT_TRUE(f.Operation[0].Visible());
  wc.Hover(f.Operation[0]);
  EXPECT_TRUE(wc.Shows(f.Operation[0], c.images.g_strOpGif[1]));
  wc.Hover(f.Bank);
  EXPECT_TRUE(wc.Shows(f.Bank, 451));
  // The bottom bar restores the buttons but not the bank; the table restores the bank.
  wc.Hover(f.imgDilan);
  EXPECT_TRUE(wc.Shows(f.Operation[0], c.images.g_strOpGif[0]));
  EXPECT_TRUE(wc.Shows(f.Bank, 451));
  wc.Hover(f.imgLocation);
  EXPECT_TRUE(wc.Shows(f.Bank, 450));
}

TEST_F(PanelButtonsTest, StartBetweenHandsSendsReadyAndLocksTheButton) {
  c.tick.g_vTaskOn[core::TASK_READY] = true;
  f.Time_Img.SetVisible(true);
  f.Number.SetVisible(true);
  wc.Click(f.AnNiu[kStartButton]);
  EXPECT_TRUE(wc.ShowsButton(kStartButton, 6));
  EXPECT_TRUE(f.OK[0].Visible());
  EXPECT_TRUE(c.session.g_bReadyPressed);
  EXPECT_TRUE(c.window.g_bBtnLocked[kStartButton]);
  EXPECT_FALSE(c.tick.g_vTaskOn[core::TASK_READY]);
  EXPECT_FALSE(f.Time_Img.Visible());
  EXPECT_FALSE(f.Number.Visible());
  EXPECT_TRUE(c.session.g_bTablePrepared);
  const auto ready = wc.Received(core::CmdReady);
  ASSERT_EQ(ready.size(), 1u);
  EXPECT_EQ(ready[0], core::BuildReady(kOwnBit, true));

  // A second press finds the button locked.
  wc.Click(f.AnNiu[kStartButton]);
  EXPECT_EQ(wc.Received(core::CmdReady).size(), 1u);
}

TEST_F(PanelButtonsTest, StartDuringAHandLocksAndMarksButSendsNothing) {
  wc.Deal();
  ASSERT_TRUE(c.session.g_bPlaying);
  c.window.g_bBtnLocked[kStartButton] = false;
  wc.Click(f.AnNiu[kStartButton]);
  EXPECT_TRUE(c.window.g_bBtnLocked[kStartButton]);
  EXPECT_TRUE(f.OK[0].Visible());
  EXPECT_TRUE(wc.Received(core::CmdReady).empty());
}

TEST_F(PanelButtonsTest, StartAfterTheTableWasLeftResetsItAndTheReadyNeverLeaves) {
  // The table is lost for lack of coins; the player cancels the dialog and stays.
  c.frmOtherExit().Show();
  c.frmOtherExit().imgCancel_Click();
  ASSERT_TRUE(c.session.g_bLeaving);
  ASSERT_EQ(f.Nid[1].Caption(), QStringLiteral("[棋友] 左邻"));
  c.frmOtherExit().Show();
  c.window.g_bBtnLocked[kStartButton] = false;
  f.TimerBong.SetEnabled(true);

  wc.Click(f.AnNiu[kStartButton]);
  EXPECT_FALSE(c.session.g_bLeaving);
  EXPECT_FALSE(c.frmOtherExit().Loaded());
  EXPECT_FALSE(f.TimerBong.Enabled());
  EXPECT_EQ(f.Winsock1.State(), net::TcpSocket::kClosed);
  EXPECT_TRUE(f.Nid[1].Caption().isEmpty());
  EXPECT_TRUE(c.table.custom[1].name.isEmpty());
  EXPECT_TRUE(c.session.g_bTablePrepared);
  // The ready message waits in the send ring of a closed connection.
  EXPECT_EQ(c.total.g_bytSendRing.Pending(), core::kMessageSize);
  EXPECT_TRUE(wc.Received(core::CmdReady).empty());
}

TEST(PanelButtonsLoginTest, StartBeforeTheLoginOnlyChangesThePicturePair) {
  ClientHarness h;
  PlayerLine line(h.server.Port());
  core::Client& fresh = h.Start(line.Text());
  window::WireWindowEvents(fresh);
  fresh.window.g_bBtnLocked[kStartButton] = false;
  window::AnNiu_Click(fresh, kStartButton);
  EXPECT_FALSE(fresh.session.g_bFirstStart);
  EXPECT_FALSE(fresh.session.g_bReadyPressed);
  EXPECT_FALSE(fresh.window.g_bBtnLocked[kStartButton]);
  EXPECT_EQ(fresh.total.g_bytSendRing.Pending(), 0);
}

TEST_F(PanelButtonsTest, StartOpensTheSeatChangeShowWhenOneIsDue) {
  // The first table state after the login announces a random seat change, not at once.
  c.hand.g_strShuffleUrl = QStringLiteral("http://127.0.0.1:9/ad.gamead");
  wc.Deliver({TableState(true, false, 0)});
  ASSERT_TRUE(c.window.g_bShufflePending);
  ASSERT_FALSE(f.LblShuffle.Visible());
  QWidget* start = f.AnNiu[kStartButton].Widget();
  QTest::mouseClick(start, Qt::LeftButton, Qt::NoModifier, start->rect().center());
  EXPECT_TRUE(f.ImgShuffle.Visible());
  EXPECT_TRUE(f.LblShuffle.Visible());
  EXPECT_EQ(f.LblShuffle.Caption(), QStringLiteral("正在随机换座中.."));
  EXPECT_TRUE(f.TimerShuffle.Enabled());
  EXPECT_EQ(f.TimerShuffle.Interval(), 300);
  EXPECT_TRUE(f.WebBrowser2.Visible());
  EXPECT_EQ(f.WebBrowser2.LocationURL(), c.hand.g_strShuffleUrl);
  EXPECT_FALSE(c.window.g_bShufflePending);
  EXPECT_TRUE(c.window.g_bShuffleShown);
  // No page can show on the offscreen platform: the navigation fails and hides the panel.
  wc.h.Settle();
  EXPECT_FALSE(f.WebBrowser2.Visible());
  EXPECT_TRUE(c.window.g_bWeb2Failed);
  EXPECT_TRUE(f.LblShuffle.Visible());
}

TEST_F(PanelButtonsTest, TheSendButtonHasNoRateLimitAndIgnoresABarePrefix) {
  f.Chat.SetText(QStringLiteral("你好"));
  wc.Click(f.AnNiu[window::kSendButton]);
  f.Chat.SetText(QStringLiteral("再见"));
  wc.Click(f.AnNiu[window::kSendButton]);
  const auto chats = wc.Received(core::CmdChat);
  ASSERT_EQ(chats.size(), 2u);
  EXPECT_EQ(text::FromGbk(QByteArray(reinterpret_cast<const char*>(&chats[1][16]))),
            QStringLiteral("小明说道： 再见"));
  EXPECT_TRUE(f.Chat.Text().isEmpty());

  // Only the whisper prefix (and blanks): the box empties, nothing goes, the prefix stays.
  const QString prefix = QStringLiteral("你对左邻说 ：");
  c.window.g_strWhisperPrefix = prefix;
  f.Chat.SetText(prefix + QStringLiteral("  "));
  wc.Click(f.AnNiu[window::kSendButton]);
  EXPECT_TRUE(f.Chat.Text().isEmpty());
  EXPECT_EQ(c.window.g_strWhisperPrefix, prefix);
  EXPECT_EQ(wc.Received(core::CmdChat).size(), 2u);
}

// The windows the buttons show and hide, each placed relative to the table window.
struct ToggleCase {
  const char* name;
  int button;
  std::function<forms::Form&(core::Client&)> window;
  // The expected left and top once shown (twips), from the table window and the window.
  std::function<QPointF(const forms::Form& table, const forms::Form& w)> place;
};

TEST_F(PanelButtonsTest, EachWindowButtonShowsItsWindowInPlaceAndHidesItAgain) {
  const auto centred = [](const forms::Form& t, const forms::Form& w) {
    return QPointF(t.Left() + (t.Width() - w.Width()) / 2, t.Top() + (t.Height() - w.Height()) / 2);
  };
  const std::vector<ToggleCase> cases = {
      {"chat log", window::kChatButton,
       [](core::Client& cl) -> forms::Form& { return window::TalkWindow(cl); },
       [](const forms::Form& t, const forms::Form&) {
         return QPointF(t.Left() + 0.3 * t.Width(), t.Top() + 0.66 * t.Height());
       }},
      {"settings", window::kSettingsButton,
       [](core::Client& cl) -> forms::Form& { return window::VosSetWindow(cl); },
       [](const forms::Form& t, const forms::Form& w) {
         return QPointF(t.Left() + t.Width() - 1.1 * w.Width(),
                        t.Top() + t.Height() - 1.35 * w.Height());
       }},
      {"record", window::kRecordButton, [](core::Client& cl) -> forms::Form& { return cl.Score(); },
       centred},
      {"history", window::kHistoryButton,
       [](core::Client& cl) -> forms::Form& { return cl.Hero(); }, centred},
      {"exit", window::kExitButton, [](core::Client& cl) -> forms::Form& { return cl.frmExit(); },
       centred},
  };
  f.Move(300, 450);
  for (const ToggleCase& k : cases) {
    SCOPED_TRACE(k.name);
    wc.Click(f.AnNiu[k.button]);
    forms::Form& w = k.window(c);
    ASSERT_TRUE(w.Visible());
    const QPointF want = k.place(f, w);
    EXPECT_NEAR(w.Left(), want.x(), 1);
    EXPECT_NEAR(w.Top(), want.y(), 1);
    wc.Click(f.AnNiu[k.button]);
    EXPECT_FALSE(w.Visible());
  }
  EXPECT_TRUE(window::TalkWindow(c).TopMost());
}

TEST_F(PanelButtonsTest, TheLeaveDialogWarnsOnlyAPlayerDuringAHand) {
  wc.Click(f.AnNiu[window::kExitButton]);
  EXPECT_FALSE(c.frmExit().Label2.Visible());
  wc.Click(f.AnNiu[window::kExitButton]);
  c.session.g_bPlaying = true;
  wc.Click(f.AnNiu[window::kExitButton]);
  EXPECT_TRUE(c.frmExit().Label2.Visible());
  wc.Click(f.AnNiu[window::kExitButton]);
  c.session.g_bWatching = true;
  wc.Click(f.AnNiu[window::kExitButton]);
  EXPECT_FALSE(c.frmExit().Label2.Visible());
}

TEST_F(PanelButtonsTest, TheRecordButtonShowsTheLastFinishedHand) {
  // No hand finished yet: the sheet shows whatever it holds.
  c.Score().ID[1].SetCaption(QStringLiteral("旧名"));
  wc.Click(f.AnNiu[window::kRecordButton]);
  EXPECT_TRUE(c.Score().Visible());
  EXPECT_EQ(c.Score().ID[1].Caption(), QStringLiteral("旧名"));
}

class UrlRecorder : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> opened;
 public slots:
  void open(const QUrl& url) { opened << url; }
};

TEST_F(PanelButtonsTest, TheRulesButtonOpensTheRulesPageOfTheConfiguredHost) {
  UrlRecorder recorder;
  QDesktopServices::setUrlHandler(QStringLiteral("http"), &recorder, "open");
  c.window.rulesHost = QStringLiteral("http://games.example.org");
  wc.Click(f.AnNiu[window::kRulesButton]);
  QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
  ASSERT_EQ(recorder.opened.size(), 1);
  EXPECT_EQ(recorder.opened[0],
            QUrl(QStringLiteral("http://games.example.org/gameinfo/Tobrin/index.php")));
}

}  // namespace
}  // namespace tobrin::test

#include "PanelButtonsTest.moc"
