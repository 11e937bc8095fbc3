// The tick's countdown, blink and send slots on the virtual clock.
#include <gtest/gtest.h>

#include "core/Client.h"
#include "core/ImageResource.h"
#include "core/Total.h"
#include "resources/Resources.h"
#include "table/MainForm.h"
#include "tests/support/ClientHarness.h"
#include "tests/support/ServerMessages.h"

namespace tobrin::core {
namespace {

using namespace tobrin::test;

// Each test starts from the same state: the client is logged in and its own profile has been fed,
// and the server's received list is then emptied so that h.server.Messages() holds only what the
// test itself causes.
struct TickTest : ::testing::Test {
  void SetUp() override {
    c = &h.Start(PlayerLine(h.server.Port()).Text());
    ASSERT_TRUE(h.AcceptLogin());
    h.Ticks(2);
    Profile own;
    Feed(UserInfo(own));
    h.server.ClearReceived();
  }
  // Feed settles the harness so the client reads the bytes, then runs two ticks so the message is
  // dispatched before the test checks anything.
  void Feed(const GameMessage& m) {
    h.server.Send(m);
    h.Settle();
    h.Ticks(2);
  }
  ClientHarness h;
  Client* c = nullptr;
};

// Twenty ticks make one second. The counter shows 15 at once and 14 after 20 ticks. After 20 + 180
// ticks it shows 5 and turns 0xFF, and after 300 it shows 0. The next run, the sixteenth, hides
// the image, clears the slot and restores the reset value.
TEST_F(TickTest, TurnCountdownStepsEverySecondAndEndsOnItsSixteenthRun) {
  Feed(Turn(2, 1, 15));  // another seat's turn
  table::MainForm& f = c->MainForm();
  EXPECT_EQ(f.Number.Caption(), "15");
  h.Ticks(20);
  EXPECT_EQ(f.Number.Caption(), "14");
  EXPECT_EQ(f.Number.ForeColor(), 0xFF00u);
  h.Ticks(20 * 9);
  EXPECT_EQ(f.Number.Caption(), "5");
  EXPECT_EQ(f.Number.ForeColor(), 0xFFu) << "red below 6";
  h.Ticks(20 * 5);
  EXPECT_EQ(f.Number.Caption(), "0");
  EXPECT_TRUE(f.Time_Img.Visible());
  h.Ticks(20);
  EXPECT_FALSE(f.Time_Img.Visible()) << "the run after 0 ends it";
  EXPECT_FALSE(c->tick.g_vTaskOn[TASK_TURN]);
  EXPECT_EQ(c->tick.g_nCountdown, c->tick.g_nCountdownReset);
  EXPECT_EQ(c->tick.g_nTimeoutCount, 0) << "not the own turn";
}

// A three-second own turn ends within 80 ticks. Each end counts one timeout and hides operations 0
// and 2. The third turn, with the boss key on, leaves the count at 2.
TEST_F(TickTest, OwnTurnTimeoutsAreCountedUnlessTheBossKeyIsOn) {
  for (int n = 1; n <= 2; ++n) {
    Feed(Turn(1, 1, 3));
    ASSERT_TRUE(c->tick.g_bMyTurn);
    h.Ticks(20 * 4);
    EXPECT_FALSE(c->tick.g_bMyTurn);
    EXPECT_EQ(c->tick.g_nTimeoutCount, n);
    EXPECT_FALSE(c->MainForm().Operation[0].Visible());
    EXPECT_FALSE(c->MainForm().Operation[2].Visible());
  }
  c->window.g_bBossKey = true;
  Feed(Turn(1, 1, 3));
  h.Ticks(20 * 4);
  EXPECT_EQ(c->tick.g_nTimeoutCount, 2);
}

// Had the countdown run, 60 ticks would have shown 12.
TEST_F(TickTest, CountdownsStandStillWhileNotLoggedIn) {
  Feed(Turn(2, 1, 15));
  c->session.g_bLoggedIn = false;
  h.Ticks(20 * 3);
  EXPECT_EQ(c->MainForm().Number.Caption(), "15");
}

// The samples are taken eight ticks apart. The eight blink steps alternate between the lit picture
// and the normal one, and the ninth sample finds the normal picture with the slot off.
TEST_F(TickTest, BlinkAlternatesEightTimesAndRestsOnTheNormalPicture) {
  QByteArray normal = resources::GifResource(c->images.g_strBtnGif[2].toInt());
  QByteArray lit = resources::GifResource(c->images.g_strBtnGif[3].toInt());
  c->tick.g_nBlinkSteps = 8;
  ArmSlot(*c, TASK_BLINK);
  std::vector<bool> shown;
  for (int i = 0; i < 9; ++i) {
    h.Ticks(8);
    shown.push_back(c->MainForm().AnNiu[1].GetPicture().Bytes() == lit);
  }
  EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false, true, false, true, false, false}));
  EXPECT_EQ(c->MainForm().AnNiu[1].GetPicture().Bytes(), normal);
  EXPECT_FALSE(c->tick.g_vTaskOn[TASK_BLINK]);
}

TEST_F(TickTest, ItemMessagesOfHeldKindsWaitForTheNextDeal) {
  // The kind goes into bytes 8..9 as kind * 8, big-endian; for example, 129 gives 1032, which is
  // bytes 0x04 and 0x08. Byte 20 tags each message so it can be told apart in the server's log.
  auto item = [](int kind, uint8_t tag) {
    GameMessage m = MakeMessage(CmdItem);
    m[8] = static_cast<uint8_t>((kind * 8) >> 8);
    m[9] = static_cast<uint8_t>((kind * 8) & 0xFF);
    m[20] = tag;
    return m;
  };
  Feed(Result(1));  // the pause: one of each held kind is kept back
  for (auto [kind, tag] : {std::pair{129, 1}, {129, 2}, {386, 3}, {7, 4}}) {
    GameMessage m = item(kind, static_cast<uint8_t>(tag));
    SendCommand(*c, m);
  }
  h.Ticks(5);
  h.Settle();
  std::vector<int> sent;
  for (const GameMessage& m : h.server.Messages()) sent.push_back(m[20]);
  EXPECT_EQ(sent, (std::vector<int>{2, 4})) << "the first 129 and the 386 are held";
  h.server.ClearReceived();
  // The deal releases the held messages in the order they were sent.
  Feed(Deal(2, 1));  // the next deal (for another seat) sends them
  h.Ticks(3);
  h.Settle();
  sent.clear();
  for (const GameMessage& m : h.server.Messages()) sent.push_back(m[20]);
  EXPECT_EQ(sent, (std::vector<int>{1, 3}));
}

}  // namespace
}  // namespace tobrin::core
