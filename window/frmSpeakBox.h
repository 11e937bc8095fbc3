#pragma once
// frmSpeakBox: the speech bubble of one seat. A borderless window captioned "speakbox", shaped
// like its bubble picture, that shows a quick phrase beside the seat: it fades in, holds and
// fades out, then parks off the screen until the next phrase of that seat.

#include <cstdint>

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Timer.h"

namespace tobrin::core {
class Client;
}

namespace tobrin::window {

// One fade step. The fade's numbers were made for a timer that ticks at the 64 Hz of the
// system clock; this keeps the bubble's pace: about 0.4 s in, 4 s held, 0.8 s out.
inline constexpr int kFadeStepMs = 16;

class frmSpeakBox : public forms::Form {
 public:
  frmSpeakBox(forms::Forms& forms, core::Client& client);

  forms::ControlArray<forms::Image> imgSpeakBox;  // the bubble of each display position
  forms::PictureBox picSplash;                    // used while the window is shaped
  forms::Label labPhrase;
  forms::Timer tmrFadeIn;

  // The fade: the counter, the top alpha (then the falling one), the steps up and down, and how
  // far the counter runs past the top before the fade-out starts.
  int16_t counter = 0;
  int16_t perc = 0;
  int16_t fadeIn = 0;
  int16_t fadeOut = 0;
  int16_t showTime = 0;

  // Places the window beside the seat (0..3; any other seat leaves it where it is), shows the
  // phrase and starts the fade from the beginning.
  void showMe(int16_t seat, const QString& phrase, int16_t perc, int16_t fadeIn, int16_t fadeOut,
              int16_t showTime);
  void tmrFadeIn_Timer();

 protected:
  void Design() override;

 private:
  core::Client& c_;
};

}  // namespace tobrin::window
