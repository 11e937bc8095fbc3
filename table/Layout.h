#pragma once
// What the table's layout routines share: positions on the 1024 x 768 table multiplied by the
// display scale, kept as the single-precision values the controls' properties hold, and the
// control arrays that belong to a display position.

#include <cstdint>

#include "core/Client.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Image.h"
#include "table/MainForm.h"

namespace tobrin::table {

// A position as a control property holds it (single precision).
inline double Sng(double value) {
  return static_cast<float>(value);
}

struct TableScale {
  double sx;
  double sy;
  // Table pixels to the scaled surface.
  double X(double v) const { return Sng(v * sx); }
  double Y(double v) const { return Sng(v * sy); }
  bool Small() const { return sx < 1; }
  bool Exact() const { return sx == 1.0; }
};

inline TableScale ScaleOf(const core::Client& c) {
  return TableScale{c.display.g_sngScaleX, c.display.g_sngScaleY};
}

// The hand images of a display position: cardImage0 (the local hand) to cardImage3.
inline forms::ControlArray<forms::Image>& HandImages(MainForm& f, int seat) {
  switch (seat) {
    case 0:
      return f.cardImage0;
    case 1:
      return f.cardImage1;
    case 2:
      return f.cardImage2;
    default:
      return f.cardImage3;
  }
}

// The column of a suit row: Dianpai0 spades, Dianpai1 hearts, Dianpai2 clubs, Dianpai3 diamonds.
inline forms::ControlArray<forms::Image>& ColumnImages(MainForm& f, int row) {
  switch (row) {
    case 0:
      return f.Dianpai0;
    case 1:
      return f.Dianpai1;
    case 2:
      return f.Dianpai2;
    default:
      return f.Dianpai3;
  }
}

}  // namespace tobrin::table
