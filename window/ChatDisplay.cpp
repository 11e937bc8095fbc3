/*
 * Turns a relayed chat message into what the table shows. ShowChat decodes the text from the
 * message bytes. For a line from a seat it adds the bubble, the voice, the whisper framing, the
 * local-name substitution and the filter, and then the text goes to the chat log and the ticker.
 * Seats from the message are mapped to display positions relative to the local seat, with 0 the
 * local player. These positions index the player profiles and the speech bubbles.
 */
#include "window/ChatDisplay.h"

#include "core/Client.h"
#include "core/General.h"
#include "core/MessageFields.h"
#include "core/Profiles.h"
#include "core/Sound.h"
#include "core/Tick.h"
#include "platform/app/Paths.h"
#include "platform/text/Gbk.h"
#include "table/MainForm.h"
#include "window/FiltChat.h"
#include "window/SpeakBox.h"
#include "window/Talk.h"
#include "window/frmSpeakBox.h"
#include "window/huifu.h"

namespace tobrin::window {

namespace {

// Byte offsets into a chat message: the text spans kTextByte up to kTextEnd, and bytes 9 to 15
// carry the phrase list and number, the whisper target and the voice clip's letter and number.
constexpr int kTextByte = 16;
constexpr int kTextEnd = 216;
constexpr int kPhraseListByte = 9;
constexpr int kPhraseNumberByte = 10;
constexpr int kWhisperTargetByte = 11;
constexpr int kVoiceLetterByte = 13;
constexpr int kVoiceNumberByte = 15;
constexpr int kLogColumns = 44;
constexpr int kTickerChars = 45;
// The number of steps the chat-log button blinks after a line from another seat.
constexpr int16_t kBlinkSteps = 8;
// The bubble: top alpha, steps up and down, how long it holds.
constexpr int16_t kBubblePerc = 210;
constexpr int16_t kBubbleFadeIn = 8;
constexpr int16_t kBubbleFadeOut = 4;
constexpr int16_t kBubbleShowTime = 2000;

const QString kYou = QStringLiteral("你");

// The display position of a seat given by all eight bits of a byte.
int PositionOfByte(core::Client& c, uint8_t seat) {
  // For example, with BitIndex giving 2 for the local seat and 0 for the target, (0 - 2 + 4) % 4
  // yields position 2. The +4 keeps the result non-negative.
  const int own = core::BitIndex(c.table.custom[0].SeatBit);
  return (core::BitIndex(seat) - own + 4) % 4;
}

// Every occurrence of the local nickname becomes "你" (an empty nickname replaces nothing).
void NameTheReader(core::Client& c, QString& text) {
  const QString& own = c.profiles.g_Players[0].Nickname;
  if (!own.isEmpty()) text.replace(own, kYou, Qt::CaseSensitive);
}

void ShowBubble(core::Client& c, const core::GameMessage& m, int rel) {
  const uint8_t list = m[kPhraseListByte];
  // No bubble is shown while the local player has no seat bit, or when the list byte is anything
  // but 1 or 2.
  if (c.table.custom[0].SeatBit == 0 || (list != 1 && list != 2)) return;
  huifu& phrases = QuickPhraseWindow(c);
  phrases.EnsureLoaded();
  // The phrase number in the message counts from 1, while List takes an index counted from 0.
  const QString phrase = (list == 1 ? phrases.List1 : phrases.List2).List(m[kPhraseNumberByte] - 1);
  // An empty phrase, or a table window that is not in its normal state, shows no bubble.
  if (phrase.isEmpty() || c.MainForm().WindowState() != forms::kStateNormal) return;
  // CreateSpeakBox runs before FindSpeakBox so that the lookup by display position can find the
  // bubble. If the lookup fails, the phrase goes unshown.
  CreateSpeakBox(c, static_cast<int16_t>(rel));
  // The chat box takes the keyboard back, but only within the table window: a phrase never pulls
  // the desktop's focus from another window.
  if (c.MainForm().Active()) c.MainForm().Chat.SetFocus();
  if (frmSpeakBox* bubble = FindSpeakBox(c, rel)) {
    bubble->showMe(static_cast<int16_t>(rel), phrase, kBubblePerc, kBubbleFadeIn, kBubbleFadeOut,
                   kBubbleShowTime);
  }
}

void PlayVoice(core::Client& c, const core::GameMessage& m, int rel) {
  // Only list-1 phrases have a voice, and the local player's own line (position 0) plays nothing.
  if (m[kPhraseListByte] != 1 || rel == 0) return;
  core::SoundState& s = c.sound;
  const QString file = VoiceFileName(c.profiles.g_Players[rel], s.g_strVoiceDir,
                                     m[kVoiceLetterByte], m[kVoiceNumberByte]);
  // Any clip still playing stops first, so a new phrase cuts off the previous one.
  core::StopWave(s);
  // The name is built from the server's bytes: a file outside the voice folder plays as a
  // missing one does.
  core::PlayWave(s, app::ConfinedPath(file, s.g_strVoiceDir), false);
  core::SetWaveVolume(s, 3000);
}

}  // namespace

QString VoiceFileName(const core::PlayerInfo& speaker, const QString& voiceDir, uint8_t letter,
                      uint8_t number) {
  // For example, Voice "a", VoiceSet "b", Sex 1, VoiceKind 2, letter 'c' and number 5 give
  // voiceDir + "vab12c5.wav". voiceDir is joined without a separator, so it must already end in
  // one.
  return voiceDir + QStringLiteral("v") + speaker.Voice + speaker.VoiceSet +
         QString::number(speaker.Sex) + QString::number(speaker.VoiceKind) +
         text::AnsiChar(letter) + QString::number(number) + QStringLiteral(".wav");
}

void AddTickerLine(core::Client& c, const QString& line) {
  auto& ticker = c.MainForm().Sysmsg;
  forms::ListBox& upper = ticker[0];
  forms::ListBox& lower = ticker[1];
  // When the lower line is empty, the line goes to the upper list if that is empty too, and
  // otherwise to the lower one. Each list holds at most one item.
  if (lower.ListCount() == 0) {
    forms::ListBox& target = upper.ListCount() == 0 ? upper : lower;
    target.Clear();
    target.AddItem(line);
    return;
  }
  // When both lines are full, the lower line moves up over the upper one and the new line takes
  // the lower place.
  const QString previous = lower.List(0);
  upper.Clear();
  upper.AddItem(previous);
  lower.Clear();
  lower.AddItem(line);
}

void AddChatLogLine(core::Client& c, const QString& text) {
  forms::ListBox& log = TalkWindow(c).Text1;
  core::AddWrappedText(log, text, kLogColumns);
  // Scrolling to the last index keeps the newest wrapped line in view, and an empty log is left
  // unscrolled.
  if (log.ListCount() > 0) log.SetTopIndex(log.ListCount() - 1);
}

void ShowChat(core::Client& c, const core::GameMessage& m) {
  QString text = core::ReadGbkText(m, kTextByte, kTextEnd);
  // The low four bits of the seat byte give the speaker. A value of 0 is a line from no seat and
  // skips the bubble, voice, whisper framing and filter.
  const int speaker = m[core::kSeatByte] & 15;
  int rel = 0;
  if (speaker != 0) {
    rel = core::DisplayPosition(c, speaker);
    ShowBubble(c, m, rel);
    PlayVoice(c, m, rel);
    const uint8_t target = m[kWhisperTargetByte];
    if (target != 0) {
      // A non-zero target byte makes a whisper. Its full eight bits are mapped, unlike the
      // speaker's low four.
      const int t = PositionOfByte(c, target);
      const auto& players = c.profiles.g_Players;
      text = players[rel].Nickname + QStringLiteral("对") + players[t].Nickname +
             QStringLiteral("说道： ") + text;
      // Names are replaced only when the local player is the sender or the target. The whole text
      // is searched, so the nickname inside the body changes too.
      if (rel == 0) NameTheReader(c, text);
      if (t == 0) NameTheReader(c, text);
    } else if (rel == 0) {
      NameTheReader(c, text);
    }
    // The filter runs after the whisper framing, so it also scans the nicknames.
    text = FiltChatText(text);
  }
  AddChatLogLine(c, text);
  // The ticker gets only the first kTickerChars characters, while the chat log keeps the whole
  // line.
  AddTickerLine(c, text.left(kTickerChars));
  // Blinking is only for lines from other seats, since rel is 0 for the local player's own line.
  if (speaker != 0 && rel > 0) {
    c.tick.g_nBlinkSteps = kBlinkSteps;
    core::ArmSlot(c, core::TASK_BLINK);
  }
}

// Clears only a chat-log window that already exists.
void ClearChatLog(core::Client& c) {
  if (c.window.talk != nullptr) c.window.talk->Text1.Clear();
}

}  // namespace tobrin::window
