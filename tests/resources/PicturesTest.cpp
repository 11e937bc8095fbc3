// The embedded pictures: every GIF resource and layout picture is there at its size, unknown ids
// and names give nothing, pictures that sit on the table are transparent around their shape, and
// the generator draws the same bytes on every run.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include "resources/PictureManifest.h"
#include "resources/Resources.h"

namespace tobrin::resources {
namespace {

// Checks the embedded pictures through Qt's GIF reader. Decode gives each picture's frame count
// and its first frame in ARGB32. Picture sends a key that parses as a number to GifResource and
// any other key to LayoutPicture. The tests compare sizes with the manifests and a fixed table,
// and probe alpha at corners and centres or the bubbles' key colour. The last test runs the
// generator into a temporary folder and compares each manifest entry's byte range in the pack with
// the embedded bytes.
struct Decoded {
  QImage first;
  int frames = 0;
};

// The frame count is read before read() takes the first frame. Converting to ARGB32 turns palette
// transparency into alpha, which qAlpha can then test. Empty or undecodable bytes give a null
// image.
Decoded Decode(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "gif");
  Decoded d;
  d.frames = reader.imageCount();
  d.first = reader.read().convertToFormat(QImage::Format_ARGB32);
  return d;
}

// Visits every pixel, so one clear pixel anywhere fails the check; an image of size 0 counts as
// opaque.
bool FullyOpaque(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(image.pixel(x, y)) != 255) return false;
    }
  }
  return true;
}

// "3" becomes resource id 3, while "MainForm.OK" fails toInt and is looked up as a layout name.
QByteArray Picture(const QString& key) {
  bool number = false;
  const int id = key.toInt(&number);
  return number ? GifResource(id) : LayoutPicture(key);
}

TEST(Pictures, EveryListedGifResourceDecodesAtItsSize) {
  // Both the first frame's size and the frame count must match each manifest entry.
  for (const GifSpec& spec : kGifManifest) {
    SCOPED_TRACE(spec.id);
    const Decoded d = Decode(GifResource(spec.id));
    EXPECT_EQ(d.first.size(), QSize(spec.width, spec.height));
    EXPECT_EQ(d.frames, spec.frames);
  }
}

TEST(Pictures, TheWindowsLayoutPicturesHaveTheSizesTheirLayoutsGive) {
  const struct {
    const char* name;
    int width, height;
  } cases[] = {
      {"MainForm.Pic1", 1024, 768},
      {"MainForm.pic3", 1024, 768},
      {"MainForm.pic4", 1024, 768},
      {"MainForm.Pic2", 800, 600},
      {"MainForm.imgDinglan", 1024, 90},
      {"MainForm.imgDilan", 1024, 117},
      {"MainForm.imgLocation", 394, 39},
      {"MainForm.Time_Img", 81, 38},
      {"MainForm.Bird", 82, 80},
      {"MainForm.Bank", 55, 31},
      {"MainForm.Imgwealth", 80, 29},
      {"MainForm.ImgShuffle", 185, 35},
      {"MainForm.OK", 70, 29},
      {"MainForm.imgVezrakuang", 10, 10},
      {"MainForm.cursor", 32, 32},
      {"MainForm.Skin", 46, 220},
      {"MainForm.ImgClose(1)", 16, 16},
      {"MainForm.ImgClose(3)", 16, 16},
      {"MainForm.ImgMin(2)", 16, 16},
      {"Score.Picture", 640, 480},
      {"Hero.Picture", 655, 454},
      {"Information.Picture", 220, 330},
      {"VosSet.Picture", 220, 330},
      {"VosSet.Image1(3)", 91, 35},
      {"Talk.Picture", 320, 180},
      {"huifu.Picture", 320, 180},
      {"frmSpeakBox.imgSpeakBox(0)", 174, 92},
      {"frmSpeakBox.imgSpeakBox(1)", 198, 92},
      {"frmSpeakBox.imgSpeakBox(2)", 208, 104},
      {"frmSpeakBox.imgSpeakBox(3)", 208, 104},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Decode(LayoutPicture(c.name)).first.size(), QSize(c.width, c.height));
  }
  // Every manifest entry is checked as well, so a layout picture missing from the table above is
  // still covered.
  for (const LayoutSpec& spec : kLayoutManifest) {
    SCOPED_TRACE(std::string(spec.name));
    EXPECT_EQ(Decode(LayoutPicture(spec.name)).first.size(), QSize(spec.width, spec.height));
  }
}

TEST(Pictures, UnknownIdsAndNamesGiveNothing) {
  // Every id here must give an empty array, including negative ones and 65535.
  for (int id : {-1, 0, 2, 32, 50, 64, 129, 136, 149, 193, 231, 233, 239, 355, 521, 65535}) {
    EXPECT_TRUE(GifResource(id).isEmpty()) << id;
  }
  for (const char* name :
       {"", "MainForm", "MainForm.Pic", "MainForm.Pic1 ", "Pic1", "MainForm.Tou"}) {
    EXPECT_TRUE(LayoutPicture(name).isEmpty()) << name;
  }
  // A NUL after a valid name must not match, so the lookup has to compare the whole string rather
  // than stop at the NUL.
  EXPECT_TRUE(LayoutPicture(QString("MainForm.Pic1") + QChar(0) + "x").isEmpty());
}

TEST(Pictures, PicturesOnTheTableAreTransparentOutsideTheirShape) {
  // Corner pixel transparent, middle pixel opaque: cards and fans (rounded corners), marks, the
  // marker, the pointer, bubbles, buttons over the felt.
  const char* const shaped[] = {"3",
                                "62",
                                "16",
                                "17",
                                "18",
                                "301",
                                "354",
                                "260",
                                "272",
                                "279",
                                "130",
                                "135",
                                "280",
                                "282",
                                "232",
                                "238",
                                "178",
                                "152",
                                "360",
                                "MainForm.imgVezrakuang",
                                "MainForm.OK",
                                "MainForm.ImgShuffle",
                                "MainForm.Time_Img"};
  // Each shaped picture must have a clear pixel at (0, 0) and a fully opaque centre pixel.
  for (const char* key : shaped) {
    SCOPED_TRACE(key);
    const QImage image = Decode(Picture(key)).first;
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 255);
  }
  const QImage cursor = Decode(LayoutPicture("MainForm.cursor")).first;
  // The cursor must be opaque at its hot spot and clear at its top-right pixel (31, 0).
  EXPECT_EQ(qAlpha(cursor.pixel(kCursorHotX, kCursorHotY)), 255);
  EXPECT_EQ(qAlpha(cursor.pixel(31, 0)), 0);
  // Surfaces and window backgrounds are opaque everywhere.
  for (const char* key : {"MainForm.Pic1", "MainForm.Pic2", "MainForm.pic4", "MainForm.imgDinglan",
                          "MainForm.imgDilan", "MainForm.Skin", "Score.Picture", "Talk.Picture"}) {
    SCOPED_TRACE(key);
    const QImage image = Decode(LayoutPicture(key)).first;
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(FullyOpaque(image));
  }
}

TEST(Pictures, SpeechBubblesAreOneKeyColourOutsideAndNeverInside) {
  // OR-ing in 0xFF000000 gives the key colour full alpha, so it can be compared with ARGB32 pixels
  // directly.
  const QRgb key = 0xFF000000u | kSpeakBoxKey;
  for (int seat = 0; seat < 4; ++seat) {
    SCOPED_TRACE(seat);
    const QImage image =
        Decode(LayoutPicture(QString("frmSpeakBox.imgSpeakBox(%1)").arg(seat))).first;
    ASSERT_FALSE(image.isNull());
    // The top-left and bottom-right corners must be exactly the key colour, while the centre must
    // differ from it.
    EXPECT_EQ(image.pixel(0, 0), key);
    EXPECT_EQ(image.pixel(image.width() - 1, image.height() - 1), key);
    EXPECT_NE(image.pixel(image.width() / 2, image.height() / 2), key);
  }
}

TEST(Generator, DrawsTheSameBytesOnEveryRun) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QProcess generator;
  // The generator writes pictures.pack and manifest.txt into the folder, and the test allows it up
  // to two minutes.
  generator.start(TOBRIN_ARTGEN, {dir.path()});
  ASSERT_TRUE(generator.waitForFinished(120000));
  ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().toStdString();
  QFile packFile(dir.filePath("pictures.pack"));
  QFile manifestFile(dir.filePath("manifest.txt"));
  ASSERT_TRUE(packFile.open(QIODevice::ReadOnly));
  ASSERT_TRUE(manifestFile.open(QIODevice::ReadOnly | QIODevice::Text));
  const QByteArray pack = packFile.readAll();
  QTextStream lines(&manifestFile);
  int entries = 0;
  while (!lines.atEnd()) {
    const QStringList f = lines.readLine().split(' ');
    // Only lines with exactly six space-separated fields that do not start with '#' count. Field 0
    // is the key, and fields 4 and 5 are an offset and a length into the pack. For example, offset
    // 1024 and length 30 compare pack bytes 1024 to 1053.
    if (f.size() != 6 || f[0].startsWith('#')) continue;
    SCOPED_TRACE(f[0].toStdString());
    EXPECT_EQ(Picture(f[0]), pack.mid(f[4].toLongLong(), f[5].toLongLong()));
    ++entries;
  }
  // The count must equal both manifests together, so a missing or extra entry line fails the test.
  EXPECT_EQ(entries, static_cast<int>(kGifManifest.size() + std::size(kLayoutManifest)));
}

}  // namespace
}  // namespace tobrin::resources
