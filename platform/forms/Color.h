#pragma once
// Colours as the original stores them: 0x00BBGGRR, or a system colour 0x800000nn.

#include <QColor>
#include <cstdint>

namespace tobrin::forms {

using OleColor = uint32_t;

constexpr OleColor Rgb(int r, int g, int b) {
  return static_cast<OleColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

// System colours (the index is the Windows colour index).
constexpr OleColor kSysWindowBackground = 0x80000005;
constexpr OleColor kSysWindowFrame = 0x80000006;
constexpr OleColor kSysWindowText = 0x80000008;
constexpr OleColor kSysHighlight = 0x8000000D;
constexpr OleColor kSysHighlightText = 0x8000000E;
constexpr OleColor kSysButtonFace = 0x8000000F;
constexpr OleColor kSysGrayText = 0x80000011;
constexpr OleColor kSysButtonText = 0x80000012;

// The colour to draw with; system colours resolve to a fixed desktop scheme.
QColor ToQColor(OleColor color);

}  // namespace tobrin::forms
