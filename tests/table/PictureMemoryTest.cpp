// What the dealt table's pictures cost: a picture that several controls show is decoded once and
// shared, it is kept in its own palette (a byte a pixel) rather than in full colour, and one that
// no control shows is not decoded at all.
#include <gtest/gtest.h>

#include <QSet>
#include <QWidget>

#include "platform/forms/Form.h"
#include "platform/forms/Picture.h"
#include "tests/table/TableKit.h"

namespace tobrin::test {
namespace {

// The bytes of pixels held by the distinct pictures the controls of the loaded windows hold (the
// program's pictures are told apart by their bytes, which are its own).
qsizetype PictureBytes(core::Client& c) {
  QSet<const char*> seen;
  qsizetype bytes = 0;
  auto count = [&](const forms::Picture& p) {
    const char* source = p.Bytes().constData();
    if (p.IsNull() || (source != nullptr && seen.contains(source))) return;
    seen.insert(source);
    bytes += p.HeldBytes();
  };
  for (forms::Form* form : c.Forms().LoadedForms()) {
    count(form->GetPicture());
    for (forms::Control* control : form->Controls()) {
      if (auto* holder = dynamic_cast<forms::PictureHolder*>(control)) count(holder->GetPicture());
    }
  }
  return bytes;
}

TEST(TablePictures, SeatsShowingOneFanShareItsPictureAndKeepItWhenAnotherSeatsFanShrinks) {
  TableClient tc;
  tc.SeatFour();
  tc.Deal();
  table::MainForm& f = tc.f();
  const qint64 fan = f.shanImage[0].GetPicture().Image().cacheKey();
  EXPECT_EQ(f.shanImage[1].GetPicture().Image().cacheKey(), fan);
  EXPECT_EQ(f.shanImage[2].GetPicture().Image().cacheKey(), fan);

  tc.h.Settle();
  const QImage top = f.shanImage[1].Widget()->grab().toImage();
  const QImage right = f.shanImage[2].Widget()->grab().toImage();
  // The left seat covers a card: its fan shows twelve backs, the other two still show thirteen.
  tc.Deliver({TurnMessage(0, kLeftBit), TurnMessage(2, kTopBit, kLeftBit)});
  EXPECT_EQ(f.shanImage[0].GetPicture().Bytes(),
            resources::GifResource(text::ToInt16(tc.c().images.g_strFanGif[11])));
  tc.h.Settle();
  EXPECT_EQ(f.shanImage[1].Widget()->grab().toImage(), top);
  EXPECT_EQ(f.shanImage[2].Widget()->grab().toImage(), right);
  EXPECT_EQ(f.shanImage[2].GetPicture().Image().cacheKey(), fan);
}

TEST(TablePictures, TheDealtTableHoldsOnlyThePicturesItShowsAtAByteAPixel) {
  for (QSize screen : {QSize(1280, 1024), QSize(800, 600)}) {
    TableClient tc(screen);
    tc.SeatFour();
    tc.Deal();
    // The table in its colour, the chrome, the cards and the buttons that show, at a byte a
    // pixel; pictures no one sees hold none: the other table colour of the settings, the small
    // table on the large layout, the windows not shown.
    EXPECT_LT(PictureBytes(tc.c()), 1'500'000) << screen.width();
    const table::MainForm& f = tc.f();
    EXPECT_EQ(f.pic4.GetPicture().HeldBytes(), 0);
    if (screen.width() > 1024) {
      EXPECT_EQ(f.Pic2.GetPicture().HeldBytes(), 0);
    }
    for (forms::Form* form : tc.c().Forms().LoadedForms()) {
      if (!form->Visible()) {
        EXPECT_EQ(form->GetPicture().HeldBytes(), 0) << form->Name().toStdString();
      }
    }
  }
}

}  // namespace
}  // namespace tobrin::test
