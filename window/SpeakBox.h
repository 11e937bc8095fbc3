#pragma once
// Mod_SpeakBox: making the speech bubble windows, one per display position, shaped like their
// bubble pictures; and where a bubble stands, parked or shown.

#include <QImage>
#include <QPointF>
#include <QRegion>
#include <QString>
#include <cstdint>

namespace tobrin::core {
class Client;
}
namespace tobrin::forms {
class Form;
}

namespace tobrin::window {

class frmSpeakBox;

// The tag of the bubble window of a display position: its digit and "speak".
QString SpeakBoxTag(int seat);
// The loaded bubble window of the position, or nullptr.
frmSpeakBox* FindSpeakBox(core::Client& c, int seat);

// Makes, shapes, parks and shows the bubble window of the position unless it exists.
void CreateSpeakBox(core::Client& c, int16_t seat);
// Shapes a new bubble window for the position: -1 when shaped, 0 when that position's window
// exists already (the new one is left untouched). key is the colour of the bubble's outside
// (0x00BBGGRR); 0 or less takes the picture's top-left pixel, which is written back.
int16_t ShapeSpeakBox(core::Client& c, frmSpeakBox& form, int16_t seat, int32_t& key);
// The shape of a picture: every pixel whose colour differs from key, joined row by row from
// runs one pixel high. A key of 0 or less is taken from the pixel at (0, 0) and written back.
QRegion BubbleRegion(const QImage& picture, int32_t& key);
// A layered window's alpha; a value outside 0..255 is not applied.
void SetFormAlpha(forms::Form& form, int16_t alpha);
// -1 makes the window topmost, any other value not; its place and size stay.
void SetTopMost(forms::Form& form, int16_t on);

// Screen twips: where the bubble of a position waits after its creation (off the screen) and
// where it shows; twips of the bubble window: where its phrase stands.
QPointF BubbleParkedAt(core::Client& c, const forms::Form& form, int seat);
QPointF BubbleShownAt(core::Client& c, int seat);
QPointF PhraseLabelAt(core::Client& c, int seat);

}  // namespace tobrin::window
