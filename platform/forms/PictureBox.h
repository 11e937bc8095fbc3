#pragma once
// The picture box: a windowed control that holds other controls, measured in its own unit
// (pixels or twips), with a picture at its top-left corner and a persistent drawing surface
// into which PaintPicture draws.

#include "platform/forms/Canvas.h"
#include "platform/forms/Color.h"
#include "platform/forms/Container.h"
#include "platform/forms/Control.h"
#include "platform/forms/Picture.h"

namespace tobrin::forms {

class PictureBox : public Control, public Container, public PictureHolder {
 public:
  PictureBox(Container& parent, QString name);

  Form& OwnerForm() const override { return Control::OwnerForm(); }
  QWidget* ChildHost() const override { return Widget(); }
  QSize InnerSizePx() const override;

  const Picture& GetPicture() const override;
  // The surface starts again from the background colour and the picture.
  void SetPicture(const Picture& picture) override;
  // Sizes the box to its picture.
  bool AutoSize() const;
  void SetAutoSize(bool on);
  bool AutoRedraw() const;
  void SetAutoRedraw(bool on);
  OleColor BackColor() const;
  void SetBackColor(OleColor color);
  int BorderStyle() const;
  void SetBorderStyle(int style);

  // Coordinates in the box's own unit; the source rectangle is measured on the picture in the
  // same unit. Without a size the picture is copied at its own size.
  void PaintPicture(const Picture& picture, double x, double y);
  void PaintPicture(const Picture& picture, double x, double y, double width, double height);
  void PaintPicture(const Picture& picture, double x, double y, double width, double height,
                    double srcX, double srcY, double srcWidth, double srcHeight);
  void Cls();
  // The surface as a picture (the original's Image property).
  Picture SurfaceImage() const;

 protected:
  void ResetProperties() override;
  void CopyPropertiesFrom(const Control& source) override;
  void OnGeometryChanged() override;
  void Paint(QPainter& painter, const QRect& dirty) override;
  double EventUnitsPerPixel() const override { return UnitsPerPixel(); }
  PictureStore* SharedPictures() const override;

 private:
  void ResetSurface();
  void FitToPicture();

  struct State {
    Picture picture;
    bool autoSize = false;
    bool autoRedraw = false;
    OleColor back = kSysButtonFace;
    int borderStyle = 0;
  };
  State p_;
  Canvas canvas_;
};

}  // namespace tobrin::forms
