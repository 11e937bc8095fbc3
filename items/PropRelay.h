#pragma once
// The plug-in's outputs, collected once per tick and carried out by the client: texts for the
// chat log and the ticker, the label LbProp over the table, messages to send, and clicks, keys
// and hovers on the table window.

#include <QString>
#include <cstdint>
#include <vector>

namespace tobrin::core {
class Client;
}

namespace tobrin::items {

// The output kinds of GetSendBuff.
enum PropOutputKind : int16_t {
  kOutputNone = -1,
  kOutputMessage = 0,  // a text for the chat log and the ticker
  kOutputLabel = 1,    // a text for LbProp, with its box and style
  kOutputSend = 2,     // a message to send
  kOutputWhisper = 3,  // the text is a display position 1..3: start a whisper to it
  kOutputKey = 4,      // the text is a key code for the table's key handler
  kOutputHover = 5,    // the text is a display position 0..3: show its information card
};

// One round of the poll: as many outputs as CheckSendBuff reports. False when the plug-in
// stopped during the round.
bool PollPlugin(core::Client& c);

// The text in the chat log (whole) and the ticker (its first 45 characters, to which the text is
// cut).
void ShowPropMessage(core::Client& c, QString& text);
// LbProp with the box (Width, Height, Left, Top) and the style (timer interval, ticks shown, font
// size, colour, alignment); a style of fewer than five entries is out of range.
void ShowPropLabel(core::Client& c, const QString& text, const std::vector<int32_t>& box,
                   const std::vector<int32_t>& style);
// Cells of a text: 2 for a double-byte character, 1 for any other. Labels take 14 px a cell.
int16_t TextCellWidth(const QString& text);

// TimerProp: the label's timing, or a step of the chests' count-up.
void TimerProp_Timer(core::Client& c);

}  // namespace tobrin::items
