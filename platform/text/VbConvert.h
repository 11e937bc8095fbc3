#pragma once
// The original runtime's string and number conversions that the game code relies on.
// Errors are run-time errors (app::RuntimeError): text that is not a number is a TypeMismatch,
// a number that does not fit the target type an Overflow.

#include <QString>
#include <cstdint>

namespace tobrin::text {

// Blanks (U+0020 only; tabs stay) removed from both ends / the start / the end.
QString Trim(const QString& text);
QString LTrim(const QString& text);
QString RTrim(const QString& text);

// The leading numeric value of the text; never fails. Spaces, tabs and line feeds are skipped
// wherever they stand; then an optional sign, digits with at most one decimal point and an
// optional exponent (E or D) are read up to the first character that does not fit; "&H" and "&O"
// read hexadecimal and octal integers (16-bit when they fit in four hex digits, e.g. "&HFFFF" is
// -1, else 32-bit). No number at the start gives 0; a value beyond double range gives ±infinity.
double Val(const QString& text);

// The whole text as a number (blanks and tabs around it allowed; sign, decimal point, exponent,
// "&H"/"&O" as for Val). Empty or non-numeric text: TypeMismatch; beyond double range: Overflow.
double ToDouble(const QString& text);

// ToDouble, then rounded to the nearest integer with halves to even; outside -32768..32767:
// Overflow.
int16_t ToInt16(const QString& text);

// Rounding to the nearest integer with halves to even (2.5 → 2, 3.5 → 4, -2.5 → -2).
double RoundHalfEven(double value);

// The original's conversion of a number to a 16-bit / 32-bit integer: halves to even; a value
// outside the type's range (or not a number) raises Overflow.
int16_t RoundToInt16(double value);
int32_t RoundToInt32(double value);

}  // namespace tobrin::text
