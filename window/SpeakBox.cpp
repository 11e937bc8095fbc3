/*
 * Makes the speech bubble windows, one per display position 0 to 3, and gives their places.
 * CreateSpeakBox builds a frmSpeakBox. ShapeSpeakBox tags it with the position and turns its
 * bubble picture into the window's picture, size and shape. The window is then adopted by the form
 * list, tied to the table, parked off the screen, made topmost and shown, and its fade-in timer
 * starts. FindSpeakBox looks up the tag among the loaded forms, so a position gets a second bubble
 * only when its first is no longer loaded.
 */
#include "window/SpeakBox.h"

#include <functional>
#include <memory>

#include "core/Client.h"
#include "platform/app/RuntimeError.h"
#include "platform/forms/Color.h"
#include "platform/forms/Forms.h"
#include "table/MainForm.h"
#include "table/TableForms.h"
#include "window/frmSpeakBox.h"

namespace tobrin::window {

namespace {

// Creation and shaping skip a step that fails and go on with the next.
void Step(const std::function<void()>& step) {
  try {
    step();
  } catch (const app::RuntimeError&) {
  }
}

// Packs a pixel as 0x00BBGGRR, red in the low byte, so it compares with key in that format.
int32_t OleColorOf(QRgb pixel) {
  return static_cast<int32_t>(qRed(pixel) | (qGreen(pixel) << 8) | (qBlue(pixel) << 16));
}

struct Scale {
  double sx, sy;
};
Scale ScaleOf(core::Client& c) {
  return {c.display.g_sngScaleX, c.display.g_sngScaleY};
}

}  // namespace

QString SpeakBoxTag(int seat) {
  return QString::number(seat) + QStringLiteral("speak");
}

frmSpeakBox* FindSpeakBox(core::Client& c, int seat) {
  const QString tag = SpeakBoxTag(seat);
  for (forms::Form* form : c.Forms().LoadedForms()) {
    // The first loaded form with the tag is returned, cast to frmSpeakBox.
    if (form->Tag() == tag) return dynamic_cast<frmSpeakBox*>(form);
  }
  return nullptr;
}

QRegion BubbleRegion(const QImage& picture, int32_t& key) {
  QRegion region;
  if (picture.isNull()) return region;
  const QImage image = picture.convertToFormat(QImage::Format_RGB32);
  // A key of 0 or less becomes the top-left pixel's colour and is written back to the caller.
  if (key <= 0) key = OleColorOf(image.pixel(0, 0));
  const int lastX = image.width() - 1;
  // Each row yields runs of non-key pixels; a run ends at a key pixel or at the row's last pixel.
  // In the row K A A K A with key K, the runs are x 1 to 2 (width 2) and x 4 (width 1).
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    int start = -1;
    for (int x = 0; x <= lastX; ++x) {
      const bool outside = OleColorOf(row[x]) == key;
      if (!outside && start < 0) start = x;
      if (start >= 0 && outside) {
        region += QRect(start, y, x - start, 1);
        start = -1;
      } else if (start >= 0 && x == lastX) {
        region += QRect(start, y, lastX + 1 - start, 1);
        start = -1;
      }
    }
  }
  return region;
}

int16_t ShapeSpeakBox(core::Client& c, frmSpeakBox& form, int16_t seat, int32_t& key) {
  // An existing bubble for the position returns 0 before the new window is touched.
  if (FindSpeakBox(c, seat) != nullptr) return 0;
  Step([&] { form.SetTag(SpeakBoxTag(seat)); });
  Step([&] {
    form.picSplash.SetAutoSize(true);
    form.picSplash.SetBorderStyle(0);
  });
  Step([&] { form.picSplash.SetPicture(form.imgSpeakBox[seat].GetPicture()); });
  Step([&] { form.SetPicture(form.picSplash.GetPicture()); });
  Step([&] { form.Hide(); });
  // The window takes the auto-sized splash picture's size, so the shape made from the picture fits
  // the window.
  Step([&] {
    form.SetWidth(form.picSplash.Width());
    form.SetHeight(form.picSplash.Height());
  });
  Step([&] { form.SetShape(BubbleRegion(form.GetPicture().Image(), key)); });
  // The splash picture is cleared once the form holds the picture and its shape.
  Step([&] { form.picSplash.SetPicture(forms::Picture()); });
  return -1;
}

void SetFormAlpha(forms::Form& form, int16_t alpha) {
  form.SetAlpha(alpha);
}

void SetTopMost(forms::Form& form, int16_t on) {
  // Only -1 turns topmost on.
  form.SetTopMost(on == -1);
}

QPointF BubbleParkedAt(core::Client& c, const forms::Form& form, int seat) {
  const table::MainForm& t = c.MainForm();
  const Scale s = ScaleOf(c);
  switch (seat) {
    case 0:
      // Positions 0 and 1 wait left of the screen, at minus the window's width; 2 and 3 wait above
      // it, at minus its height. The other coordinate is the table's top or left plus a twips
      // value scaled by g_sngScaleY or g_sngScaleX.
      return {-form.Width(), t.Top() + 8550 * s.sy};
    case 1:
      return {-form.Width(), t.Top() + 3000 * s.sy};
    case 2:
      return {t.Left() + 6150 * s.sx, -form.Height()};
    default:
      // Any position other than 0, 1 or 2 uses position 3's place.
      return {t.Left() + 11400 * s.sx, -form.Height()};
  }
}

QPointF BubbleShownAt(core::Client& c, int seat) {
  const table::MainForm& t = c.MainForm();
  const Scale s = ScaleOf(c);
  static constexpr double kPlaces[4][2] = {{1500, 8550}, {1050, 3000}, {6150, 1050}, {11400, 3000}};
  // seat indexes kPlaces directly, so it must be 0 to 3. With scale 1 and the table at (0, 0),
  // position 2 shows at (6150, 1050).
  return {t.Left() + kPlaces[seat][0] * s.sx, t.Top() + kPlaces[seat][1] * s.sy};
}

QPointF PhraseLabelAt(core::Client& c, int seat) {
  const Scale s = ScaleOf(c);
  static constexpr double kPlaces[4][2] = {{260, 180}, {570, 350}, {450, 620}, {270, 470}};
  return {kPlaces[seat][0] * s.sx, kPlaces[seat][1] * s.sy};
}

void CreateSpeakBox(core::Client& c, int16_t seat) {
  if (seat < 0 || seat > 3) return;
  auto window = std::make_unique<frmSpeakBox>(c.Forms(), c);
  int32_t key = 0;
  // window still owns the new form here, so a refused one is destroyed on return.
  if (ShapeSpeakBox(c, *window, seat, key) == 0) return;
  // From here, box is used; window has been moved into Adopt.
  frmSpeakBox& box = static_cast<frmSpeakBox&>(c.Forms().Adopt(std::move(window)));
  table::OwnedByTable(c, box);
  Step([&] { box.labPhrase.SetCaption(QStringLiteral("  ")); });
  Step([&] {
    const QPointF parked = BubbleParkedAt(c, box, seat);
    box.Move(parked.x(), parked.y());
    const QPointF label = PhraseLabelAt(c, seat);
    box.labPhrase.Move(label.x(), label.y());
  });
  Step([&] { SetTopMost(box, -1); });
  Step([&] { box.Show(); });
  Step([&] { box.tmrFadeIn.SetEnabled(true); });
}

}  // namespace tobrin::window
