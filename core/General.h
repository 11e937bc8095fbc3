#pragma once
// Small routines the whole client uses: seat and suit bits, the waits, wrapped list text,
// single- or double-byte characters, right-aligned text. They keep no state and trap nothing:
// a run-time error inside one of them reaches its caller.

#include <QString>
#include <cstdint>
#include <vector>

namespace tobrin::app {
class EventLoop;
}

namespace tobrin::core {

// The index of the highest set bit of a one-bit mask (1, 2, 4, 8 give 0..3); 0 and negative
// values give 0.
uint8_t BitIndex(int16_t mask);

// 2^n; n of 0 or less gives 1; from n = 15 on: Overflow.
int16_t PowerOfTwo(int16_t n);

// Blocks the thread for the given time (to the nearest millisecond) without handling any event.
void SleepSeconds(app::EventLoop& loop, float seconds);

// Handles events until strictly more than the given time has passed on the loop's clock.
void WaitSeconds(app::EventLoop& loop, float seconds);

// Waits until the loop's clock has reached start + ms, handling events meanwhile only when pump
// is exactly -1 (otherwise the thread is blocked). 0 or less returns at once.
void DelayMs(app::EventLoop& loop, int16_t ms, int16_t pump);

// -1 when the first character of the text takes one byte in the code page (a character the code
// page cannot represent counts as single-byte), else 0. An empty text: InvalidProcedureCall.
int16_t IsSingleByteChar(const QString& text);

// The text with blanks in front to make it width characters long; a text that is as long or
// longer comes back unchanged.
QString PadLeft(const QString& text, int16_t width);

// The lines AddWrappedText adds for the text at the given width in columns: the text ends at its
// first NUL; the first line runs to the character that reaches the width plus one more, every
// later line starts with one blank and ends with the character that reaches the width.
std::vector<QString> WrapText(const QString& text, int16_t width);

// Appends the wrapped lines of text to a list control (anything with AddItem(const QString&)).
template <typename List>
void AddWrappedText(List& list, const QString& text, int16_t width) {
  for (const QString& line : WrapText(text, width)) list.AddItem(line);
}

}  // namespace tobrin::core
