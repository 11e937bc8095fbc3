// Pictures and drawing surfaces cost what they show: a picture keeps its pixels in its own
// palette and is decoded once for every holder of one application; a surface keeps what was drawn
// as the steps that drew it; neither changes a pixel of what the screen shows.
#include <QBuffer>
#include <QPainter>
#include <QWidget>
#include <cmath>
#include <vector>

#include "platform/forms/Canvas.h"
#include "platform/forms/PictureStore.h"
#include "tests/platform/forms/FormsFixture.h"

namespace tobrin::forms::test {
namespace {

// A picture with a few colours, a transparent corner and detail on every row and column, so that
// a scaled or mirrored copy shows where each pixel came from.
QImage Pattern(int w, int h) {
  QImage img(w, h, QImage::Format_ARGB32);
  const QRgb colours[] = {qRgb(200, 30, 30), qRgb(20, 160, 40), qRgb(250, 250, 250),
                          qRgb(10, 10, 90), qRgb(240, 200, 0)};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) img.setPixel(x, y, colours[(x * 3 + y * 7 + x * y) % 5]);
  }
  for (int y = 0; y < h / 3; ++y) {
    for (int x = 0; x < w / 4; ++x) img.setPixel(x, y, qRgba(0, 0, 0, 0));
  }
  return img;
}

QByteArray Png(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

QImage FullColour(const QImage& image) {
  return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TEST(Picture, KeepsAPictureOfFewColoursInItsPaletteWithEveryPixel) {
  const QImage source = Pattern(37, 23);
  for (const Picture& p : {Picture::FromBytes(Png(source)), Picture::FromImage(source)}) {
    ASSERT_FALSE(p.IsNull());
    EXPECT_EQ(p.Image().format(), QImage::Format_Indexed8);
    EXPECT_EQ(FullColour(p.Image()), FullColour(source));
    EXPECT_EQ(p.FullColourImage(), FullColour(source));
    EXPECT_EQ(p.Image().pixel(0, 0), FullColour(source).pixel(0, 0));
  }
  // More than 256 colours, or a pixel that is partly transparent, stays in full colour.
  QImage many(20, 20, QImage::Format_ARGB32);
  for (int i = 0; i < 400; ++i) many.setPixel(i % 20, i / 20, qRgb(i % 256, i / 256, 7));
  QImage half = source;
  half.setPixel(5, 20, qRgba(100, 100, 100, 128));
  for (const QImage& img : {many, half}) {
    const Picture p = Picture::FromImage(img);
    EXPECT_EQ(p.Image().format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(p.Image(), FullColour(img));
  }
  EXPECT_TRUE(Picture::FromBytes("not a picture").IsNull());
}

TEST(PictureStore, DecodesEachPictureOnceWhileAHolderShowsIt) {
  PictureStore store;
  const QByteArray card = Png(Pattern(30, 40));
  Picture a = store.FromBytes(card);
  Picture b = store.FromBytes(QByteArray(card.constData(), card.size()));  // same bytes, a copy
  Picture other = store.FromBytes(Png(Pattern(31, 40)));
  EXPECT_EQ(a.Size(), QSize(30, 40));
  EXPECT_EQ(a.HeldBytes(), 0) << "not decoded before its pixels are wanted";
  EXPECT_EQ(a.Image().format(), QImage::Format_Indexed8);
  EXPECT_GT(b.HeldBytes(), 0) << "decoded once for both";
  EXPECT_LT(b.HeldBytes(), 30 * 40 * 2) << "a byte a pixel";
  EXPECT_EQ(a.Image().cacheKey(), b.Image().cacheKey());
  EXPECT_NE(other.Image().cacheKey(), a.Image().cacheKey());
  EXPECT_EQ(store.Count(), 2);
  EXPECT_TRUE(store.FromBytes("not a picture").IsNull());
  a = Picture();
  EXPECT_EQ(store.Count(), 2) << "b still shows it";
  b = Picture();
  other = Picture();
  EXPECT_EQ(store.Count(), 0);
  EXPECT_FALSE(store.FromBytes(card).IsNull()) << "decoded again when asked again";
}

using PictureHolderTest = FormsFixture;

TEST_F(PictureHolderTest, AFormsControlsShareThePicturesOfTheirApplicationUntilTheFormUnloads) {
  const QByteArray bytes = Png(Pattern(8, 8));
  form.Load();
  form.Card.Load(1);
  form.Card[0].SetPicture(form.Card[0].Decode(bytes));
  form.Card[1].SetPicture(form.Surface.Decode(bytes));
  EXPECT_EQ(form.Card[0].GetPicture().Image().cacheKey(),
            form.Card[1].GetPicture().Image().cacheKey());
  EXPECT_EQ(forms.Pictures().Count(), 1);
  form.Unload();
  EXPECT_EQ(forms.Pictures().Count(), 0) << "what an unloaded form showed is gone";
}

// The surface as it was kept before: one full-colour bitmap that every step drew into.
class BitmapSurface {
 public:
  void Reset(QSize size, const QColor& back, const Picture& picture) {
    image_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
    image_.fill(back);
    QPainter p(&image_);
    p.drawImage(0, 0, picture.FullColourImage());
  }
  void Resize(QSize size, const QColor& back) {
    QImage next(size, QImage::Format_ARGB32_Premultiplied);
    next.fill(back);
    QPainter p(&next);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, image_);
    image_ = next;
  }
  void Draw(const Picture& picture, const QRectF& dst, const QRectF& src) {
    const bool flipX = (dst.width() < 0) != (src.width() < 0);
    const bool flipY = (dst.height() < 0) != (src.height() < 0);
    QImage part = picture.FullColourImage().copy(src.normalized().toAlignedRect());
    part = part.mirrored(flipX, flipY);
    QPainter p(&image_);
    p.drawImage(dst.normalized(), part, QRectF(QPointF(0, 0), QSizeF(part.size())));
  }
  const QImage& Image() const { return image_; }

 private:
  QImage image_;
};

// Paints the canvas onto a widget-like target in four pieces, as partial repaints would.
QImage PaintedInPieces(const Canvas& canvas, QImage::Format format) {
  QImage out(canvas.Size(), format);
  out.fill(Qt::black);
  QPainter p(&out);
  const int w = out.width(), h = out.height();
  for (const QRect& piece :
       {QRect(0, 0, w / 3, h / 2), QRect(w / 3, 0, w - w / 3, h / 2),
        QRect(0, h / 2, w / 2 + 1, h - h / 2), QRect(w / 2 + 1, h / 2, w, h)}) {
    p.setClipRect(piece);
    canvas.Paint(p, piece);
  }
  p.end();
  return out.convertToFormat(QImage::Format_RGB32);
}

TEST(Canvas, ShowsExactlyWhatOneBitmapWouldWhileHoldingOnlyWhatItDrewScaled) {
  const Picture table = Picture::FromImage(Pattern(200, 150));
  const Picture card = Picture::FromImage(Pattern(23, 31));
  Canvas canvas;
  BitmapSurface bitmap;
  const QColor green(0, 128, 0);
  canvas.Reset(QSize(200, 150), green, table);
  bitmap.Reset(QSize(200, 150), green, table);
  EXPECT_EQ(canvas.HeldBytes(), 0u) << "the background colour and a shared picture";

  struct Step {
    QRectF dst, src;
  };
  const std::vector<Step> steps = {
      {{10, 12, 23, 31}, {0, 0, 23, 31}},          // as it is
      {{40.5, 7.25, 33.3, 19.9}, {0, 0, 23, 31}},  // stretched, between pixels
      {{90, 60, -23, 31}, {0, 0, 23, 31}},         // mirrored
      {{120, 90, 46, 62}, {2.5, 3, -11, 14}},      // part of it, mirrored, stretched
      {{180, 140, 40, 40}, {0, 0, 23, 31}},        // over the edge
      {{-5, -6, 15, 16}, {0, 0, 23, 31}},          // over the other edge
  };
  for (const Step& s : steps) {
    canvas.Draw(card, s.dst, s.src);
    bitmap.Draw(card, s.dst, s.src);
  }
  EXPECT_EQ(canvas.Render(), bitmap.Image());
  EXPECT_LT(canvas.HeldBytes(), 200u * 150u) << "only the scaled copies are its own";
  for (QImage::Format format : {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32}) {
    EXPECT_EQ(PaintedInPieces(canvas, format),
              bitmap.Image().convertToFormat(QImage::Format_RGB32));
  }

  // A new size keeps what was drawn and gives new area the colour of the moment.
  canvas.Resize(QSize(150, 100), Qt::blue);
  bitmap.Resize(QSize(150, 100), Qt::blue);
  canvas.Resize(QSize(230, 170), Qt::red);
  bitmap.Resize(QSize(230, 170), Qt::red);
  EXPECT_EQ(canvas.Render(), bitmap.Image());

  // Many drawings end in one bitmap of its own size, no more.
  for (int i = 0; i < 100; ++i) {
    const Step s{{i * 2.3, i * 1.7, 17.5, 21.5}, {0, 0, 23, 31}};
    canvas.Draw(card, s.dst, s.src);
    bitmap.Draw(card, s.dst, s.src);
  }
  EXPECT_EQ(canvas.Render(), bitmap.Image());
  EXPECT_EQ(PaintedInPieces(canvas, QImage::Format_RGB32),
            bitmap.Image().convertToFormat(QImage::Format_RGB32));
  EXPECT_LE(canvas.HeldBytes(), 2u * 230u * 170u * 4u);

  // A picture that covers the surface replaces what was drawn before it.
  const QRectF whole(0, 0, 230, 170);
  const Picture cover = Picture::FromImage(Pattern(230, 170).convertToFormat(QImage::Format_RGB32));
  canvas.Draw(cover, whole, whole);
  bitmap.Draw(cover, whole, whole);
  EXPECT_EQ(canvas.HeldBytes(), 0u);
  // A partly transparent one over all of it lets what lies below show through.
  QImage veil = Pattern(230, 170);
  for (int y = 0; y < veil.height(); ++y) {
    for (int x = 0; x < veil.width(); ++x) {
      veil.setPixel(x, y, (veil.pixel(x, y) & 0x00FFFFFFu) | (128u << 24));
    }
  }
  const Picture halfTransparent = Picture::FromImage(veil);
  canvas.Draw(halfTransparent, whole, whole);
  bitmap.Draw(halfTransparent, whole, whole);
  EXPECT_EQ(canvas.Render(), bitmap.Image());
}

TEST(Canvas, ManyResizesKeepAFewStepsAndShowWhatOneBitmapWould) {
  const Picture table = Picture::FromImage(Pattern(60, 40));
  const Picture card = Picture::FromImage(Pattern(23, 31));
  Canvas canvas;
  BitmapSurface bitmap;
  canvas.Reset(QSize(60, 40), Qt::darkGreen, table);
  bitmap.Reset(QSize(60, 40), Qt::darkGreen, table);
  canvas.Draw(card, QRectF(30.5, 10, 30, 40), QRectF(0, 0, 23, 31));
  bitmap.Draw(card, QRectF(30.5, 10, 30, 40), QRectF(0, 0, 23, 31));
  // Growing a pixel at a time, then a pixel back and forth, each time in another colour.
  for (int i = 0; i < 300; ++i) {
    const QSize size = i < 150 ? QSize(61 + i, 40 + i / 2) : QSize(210 + i % 2, 114 + i % 2);
    const QColor back = QColor::fromHsv(i % 360, 200, 220);
    canvas.Resize(size, back);
    bitmap.Resize(size, back);
    ASSERT_LE(canvas.StepCount(), Canvas::kMostSteps) << "after resize " << i;
  }
  EXPECT_EQ(canvas.Render(), bitmap.Image());
  EXPECT_EQ(PaintedInPieces(canvas, QImage::Format_RGB32),
            bitmap.Image().convertToFormat(QImage::Format_RGB32));
}

TEST_F(PictureHolderTest, AStretchedPictureShowsWhatItsFullColourCopyWould) {
  ShowForm();
  const QImage source = Pattern(23, 31);
  Image& card = form.Card[0];
  for (QSize size : {QSize(40, 50), QSize(18, 24), QSize(23, 31)}) {
    card.Move(10, 20, size.width(), size.height());
    card.SetPicture(Picture::FromImage(source));
    const QImage shown = Grab(card.Widget());
    // A grab shows the widget on its palette's window colour.
    QImage expected(size, QImage::Format_ARGB32_Premultiplied);
    expected.fill(card.Widget()->palette().window().color());
    QPainter(&expected).drawImage(QRect(QPoint(0, 0), size), FullColour(source));
    EXPECT_EQ(shown, expected.convertToFormat(QImage::Format_RGB32)) << size.width();
  }
}

}  // namespace
}  // namespace tobrin::forms::test
