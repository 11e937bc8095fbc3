/*
 * Drives one seat's speech bubble window. Design hides all four bubble pictures, makes the window
 * non-activating and sets up a word-wrapped phrase label. showMe moves the window beside a seat,
 * stores the fade numbers, sets the phrase and starts the timer. Each tick of tmrFadeIn advances
 * the fade until it parks the window off screen.
 */
#include "window/frmSpeakBox.h"

#include "core/Client.h"
#include "core/Pictures.h"
#include "platform/app/Checked.h"
#include "platform/forms/Screen.h"
#include "resources/PictureManifest.h"
#include "table/MainForm.h"
#include "window/SpeakBox.h"

namespace tobrin::window {

namespace {

constexpr int kTwips = forms::kTwipsPerPixel;

const std::string_view kBubblePictures[4] = {
    resources::layout::kSpeakBox0, resources::layout::kSpeakBox1, resources::layout::kSpeakBox2,
    resources::layout::kSpeakBox3};

}  // namespace

frmSpeakBox::frmSpeakBox(forms::Forms& forms, core::Client& client)
    : Form(forms, QStringLiteral("frmSpeakBox")),
      imgSpeakBox(*this, QStringLiteral("imgSpeakBox"), 4),
      picSplash(*this, QStringLiteral("picSplash")),
      labPhrase(*this, QStringLiteral("labPhrase")),
      tmrFadeIn(*this, QStringLiteral("tmrFadeIn"), kFadeStepMs),
      c_(client) {
  tmrFadeIn.OnTimer = [this] { tmrFadeIn_Timer(); };
}

void frmSpeakBox::Design() {
  SetCaption(QStringLiteral("speakbox"));
  SetBorderStyle(forms::kBorderNone);
  SetShowInTaskbar(false);
  // A bubble never takes the keyboard from the table.
  SetNoActivate(true);
  for (int seat = 0; seat < 4; ++seat) {
    forms::Image& bubble = imgSpeakBox[seat];
    bubble.SetVisible(false);
    bubble.SetPicture(core::LayoutPicture(Registry(), kBubblePictures[seat]));
  }
  picSplash.SetVisible(false);
  labPhrase.SetBackStyle(forms::kBackTransparent);
  forms::FontSpec font;
  font.name = QStringLiteral("宋体");
  font.size = 10.5;
  labPhrase.SetFont(font);
  labPhrase.SetWordWrap(true);
  labPhrase.Move(0, 0, 140 * kTwips, 50 * kTwips);
}

void frmSpeakBox::showMe(int16_t seat, const QString& phrase, int16_t perc_, int16_t fadeIn_,
                         int16_t fadeOut_, int16_t showTime_) {
  // Seats outside 0 to 3 keep the window's current position.
  if (seat >= 0 && seat <= 3) {
    const QPointF at = BubbleShownAt(c_, seat);
    Move(at.x(), at.y());
  }
  perc = perc_;
  fadeIn = fadeIn_;
  fadeOut = fadeOut_;
  showTime = showTime_;
  labPhrase.SetCaption(phrase);
  tmrFadeIn.SetEnabled(true);
  // The counter restarts at 0 for every phrase, even while a fade is running.
  counter = 0;
}

// The counter rises by fadeIn each tick, and the alpha follows it while it is below perc. Once it
// passes perc + showTime, perc falls by fadeOut each tick as the alpha. With perc 200, fadeIn 8,
// showTime 100 and fadeOut 4: the alpha climbs 8, 16 … 192. The fade-out starts at counter 304 and
// reaches perc ≤ 1 after 50 more ticks.
void frmSpeakBox::tmrFadeIn_Timer() {
  counter = app::Add16(counter, fadeIn);
  if (counter < perc) SetFormAlpha(*this, counter);
  if (app::Add16(perc, showTime) < counter) {
    perc = app::Sub16(perc, fadeOut);
    SetFormAlpha(*this, perc);
    if (perc <= 1) {
      tmrFadeIn.SetEnabled(false);
      labPhrase.SetCaption(QString());
      // The caption is cleared and the window is moved two widths left of zero, out of sight.
      SetLeft(-2 * Width());
    }
  }
}

}  // namespace tobrin::window
