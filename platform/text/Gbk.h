#pragma once
// Text in the system's ANSI code page, code page 936 (GBK), as glibc's iconv tables define it.
//
// Encoding: every UTF-16 unit of the string is one character; a character the code page cannot
// represent (a surrogate, an emoji, a character outside GBK) is written as "?" (0x3F), as Windows
// writes it, and counts as a single-byte character.
// Decoding: a byte below 0x80 is that character, 0x80 is "€", a lead byte 0x81..0xFE with a trail
// byte that completes a GBK character is that character. A byte that starts no character (0xFF, a
// lead byte at the end, a lead byte whose next byte is no trail, a code of the user-defined areas)
// decodes as "?", and the byte after a lone lead byte is decoded on its own.

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace tobrin::text {

QByteArray ToGbk(const QString& text);
QString FromGbk(const QByteArray& bytes);
QString FromGbk(const char* data, qsizetype size);

// The bytes one character takes in GBK: 1 or 2 ("?" for an unrepresentable character).
QByteArray CharToGbk(QChar c);

// The character's code in the code page, as the original's Asc gave it: 0..255 for a
// single-byte character (63 for an unrepresentable one), lead × 256 + trail for a double-byte
// character, as a signed 16-bit value (so always negative: every lead byte is 0x81 or more).
int16_t AnsiCode(QChar c);

// The text of one code, as the original's Chr gave it: 0..255 is one byte; any other value (taken
// as 16 bits, negative values included) is the two bytes high, low, decoded together (so a pair
// that is no GBK character gives what its bytes give one by one). Outside -32768..65535:
// InvalidProcedureCall.
QString AnsiChar(int code);

// True when the character takes one byte in the code page (unrepresentable characters included).
bool IsSingleByte(QChar c);

// Display width in columns: a double-byte character counts two, every other character one.
int DisplayColumns(const QString& text);

}  // namespace tobrin::text
