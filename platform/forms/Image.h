#pragma once
// The image control: a light control showing a picture. With Stretch on the picture is scaled
// to the control; with Stretch off the control takes its picture's size (when it has one).

#include "platform/forms/Control.h"
#include "platform/forms/Picture.h"

namespace tobrin::forms {

class Image : public Control, public PictureHolder {
 public:
  Image(Container& parent, QString name);

  const Picture& GetPicture() const override;
  void SetPicture(const Picture& picture) override;
  bool Stretch() const;
  void SetStretch(bool on);

 protected:
  void ResetProperties() override;
  void CopyPropertiesFrom(const Control& source) override;
  void Paint(QPainter& painter, const QRect& dirty) override;
  PictureStore* SharedPictures() const override;

 private:
  void FitToPicture();

  struct State {
    Picture picture;
    bool stretch = false;
  };
  State i_;
};

}  // namespace tobrin::forms
