/*
 * Slides a card image from (x0, y0) to (x1, y1) in eleven evenly spaced positions, waiting 20 ms
 * after each. The waits are still taken when the seat has no image to move.
 */
#include "table/CardMove.h"

#include "core/General.h"
#include "platform/app/App.h"
#include "platform/app/Checked.h"
#include "table/Layout.h"

namespace tobrin::table {

namespace {
constexpr int kSteps = 10;
constexpr int16_t kStepMs = 20;
}  // namespace

void AnimateCardMove(core::Client& c, int16_t seat, int16_t index, int16_t x0, int16_t y0,
                     int16_t x1, int16_t y1, int16_t pump) {
  MainForm& f = c.MainForm();
  forms::Image* image = nullptr;
  if (seat == 0) {
    image = &f.cardImage0[index];
  } else if (seat >= 1 && seat <= 3) {
    image = &HandImages(f, seat)[0];
  }
  const int16_t dx = app::Sub16(x1, x0);
  const int16_t dy = app::Sub16(y1, y0);
  for (int i = 0; i <= kSteps; ++i) {
    if (image != nullptr) {
      // Step i covers i tenths of the distance through the 16-bit helpers, so step 10 lands
      // exactly on (x1, y1).
      const double left = x0 + app::Mul16(dx, i) / 10.0;
      const double top = y0 + app::Mul16(dy, i) / 10.0;
      image->Move(Sng(left), Sng(top));
    }
    core::DelayMs(c.App().Loop(), kStepMs, pump);
  }
}

}  // namespace tobrin::table
