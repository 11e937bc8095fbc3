// The picture-id tables at both display scales and the GIF loader: every id the tables hold or a
// window names loads a picture of the size its layout is drawn for; failures keep the picture.

#include "core/ImageResource.h"

#include <gtest/gtest.h>

#include "platform/forms/Picture.h"
#include "platform/text/VbConvert.h"

namespace tobrin::core {
namespace {

// These are the two display scales the picture-id tables are built for.
constexpr float kLarge = 1.0f;
constexpr float kSmall = 0.78125f;

// Keeps the last picture it is given and counts SetPicture calls, so a failed load can be shown to
// leave the picture alone.
class Holder : public forms::PictureHolder {
 public:
  void SetPicture(const forms::Picture& picture) override {
    picture_ = picture;
    ++sets;
  }
  const forms::Picture& GetPicture() const override { return picture_; }
  int sets = 0;

 private:
  forms::Picture picture_;
};

// Each call builds fresh tables for one scale with InitGifIds.
ImageTables Tables(float scale) {
  ImageTables t;
  InitGifIds(t, scale);
  return t;
}

// The picture sizes of the resource table (fans only at their ends; they grow in between).
QSize ExpectedSize(int id) {
  auto in = [id](int a, int b) { return id >= a && id <= b; };
  if (id == 18 || id == 130 || id == 260) return {78, 103};
  if (id == 135) return {142, 123};
  if (id == 279) return {230, 169};
  if (in(3, 63)) return {92, 122};
  if (in(150, 151)) return {48, 30};
  if (in(152, 169) || in(450, 451)) return {55, 31};
  if (in(170, 173) || in(280, 282) || in(360, 362)) return {70, 29};
  if (in(174, 177)) return {64, 26};
  if (in(178, 186)) return {66, 38};
  if (in(187, 192)) return {62, 25};
  if (id == 232 || id == 235) return {131, 102};
  if (id == 238) return {129, 100};
  if (id == 241) return {87, 92};
  if (in(240, 259)) return {85, 90};
  if (in(283, 300)) return {43, 24};
  if (in(301, 354)) return {72, 95};
  if (in(516, 519)) return {57, 13};
  if (id == 520) return {211, 119};
  return {};
}

// A successful load returns -1, and the result is the size of the picture put into a fresh holder.
QSize Loaded(int id) {
  Holder holder;
  EXPECT_EQ(LoadGifResource(id, u"GIF", &holder), -1) << id;
  return holder.GetPicture().Size();
}

TEST(InitGifIds, CardFacesFollowTheScale) {
  const struct {
    float scale;
    int code;
    const char* id;
  } cases[] = {
      {kLarge, 51, "51"},  {kLarge, 31, "31"},  {kLarge, 3, "3"},    {kLarge, 62, "62"},
      {kLarge, 63, "63"},  {kLarge, 16, "16"},  {kLarge, 17, "17"},  {kLarge, 18, "18"},
      {kSmall, 51, "342"}, {kSmall, 62, "340"}, {kSmall, 63, "341"}, {kSmall, 3, "303"},
      {kSmall, 14, "301"}, {kSmall, 15, "302"}, {kSmall, 13, "313"}, {kSmall, 61, "352"},
      {kSmall, 16, "353"}, {kSmall, 17, "354"}, {kSmall, 18, "18"},  {0.5f, 3, "303"},
  };
  for (const auto& c : cases) {
    // At the small scale most card codes map to ids from 301 up. Code 18 keeps id 18, and scale
    // 0.5 gives the same id as kSmall for code 3.
    EXPECT_EQ(Tables(c.scale).g_strCardGif[c.code], c.id) << c.scale << " " << c.code;
  }
  for (float scale : {kLarge, kSmall}) {
    const ImageTables t = Tables(scale);
    // Codes with no card face stay empty at both scales.
    for (int code : {0, 1, 2, 32, 33, 34, 48, 49, 50}) {
      EXPECT_TRUE(t.g_strCardGif[code].isEmpty()) << scale << " " << code;
    }
  }
}

TEST(InitGifIds, ButtonsFollowTheScaleAndTheOtherTablesDoNot) {
  const ImageTables large = Tables(kLarge), small = Tables(kSmall);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(large.g_strBtnGif[i], QString::number(150 + i));
    // At the small scale buttons 0 and 1 keep 150 and 151, and the rest become 281 + i, so button
    // 2 is 283.
    EXPECT_EQ(small.g_strBtnGif[i], QString::number(i < 2 ? 150 + i : 281 + i));
  }
  for (const ImageTables* t : {&large, &small}) {
    for (int i = 0; i < 13; ++i) {
      EXPECT_EQ(t->g_strFanGif[i], QString::number(260 + i));
      EXPECT_EQ(t->g_FanRes2[i], QString::number(260 + i));
      EXPECT_EQ(t->g_FanRes3[i], QString::number(260 + i));
    }
    for (int i = 0; i < 8; ++i) EXPECT_EQ(t->g_strDlgGif[i], QString::number(170 + i));
    for (int i = 0; i < 15; ++i) EXPECT_EQ(t->g_strOpGif[i], QString::number(178 + i));
    for (int i = 0; i < 20; ++i) EXPECT_EQ(t->g_strHeadGif[i], QString::number(240 + i));
    // The fourth OK entry repeats 280.
    const char* const ok[4] = {"280", "281", "282", "280"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(t->g_strOkGif[i], ok[i]);
  }
}

TEST(InitGifIds, AnIndexOutsideATableRaisesTheSubscriptError) {
  const ImageTables t = Tables(kLarge);
  // The card table covers codes 0 to 63. Codes outside it must raise the subscript error, not some
  // other kind.
  for (int code : {-1, 64, 127}) {
    try {
      (void)t.g_strCardGif[code];
      ADD_FAILURE() << code;
    } catch (const app::RuntimeError& e) {
      EXPECT_EQ(e.Kind(), app::ErrorKind::SubscriptOutOfRange);
    }
  }
  // The OK table has four entries, 0 to 3.
  EXPECT_THROW((void)t.g_strOkGif[4], app::RuntimeError);
}

TEST(LoadGifResource, EveryIdOfTheTablesLoadsAPictureOfItsSize) {
  for (float scale : {kLarge, kSmall}) {
    const ImageTables t = Tables(scale);
    std::vector<int> ids;
    auto collect = [&](const auto& table) {
      for (int i = 0; i < table.Size(); ++i) {
        // Empty entries are skipped and the rest are converted to numbers.
        if (!table[i].isEmpty()) ids.push_back(text::ToInt16(table[i]));
      }
    };
    collect(t.g_strCardGif);
    collect(t.g_strFanGif);
    collect(t.g_FanRes2);
    collect(t.g_FanRes3);
    collect(t.g_strBtnGif);
    collect(t.g_strDlgGif);
    collect(t.g_strOpGif);
    collect(t.g_strHeadGif);
    collect(t.g_strOkGif);
    // That is 55 card ids, three fan tables of 13, 20 buttons, 8 dialog, 15 op, 20 head and 4 OK
    // ids: 161 in all.
    EXPECT_EQ(ids.size(), 55u + 3 * 13 + 20 + 8 + 15 + 20 + 4);
    for (int id : ids) {
      const QSize size = Loaded(id);
      // Fans 261 to 272 have no fixed size, so each must only be wider than the one before.
      if (id > 260 && id < 273) {
        EXPECT_GT(size.width(), Loaded(id - 1).width()) << id;
      } else {
        EXPECT_EQ(size, ExpectedSize(id)) << id;
      }
    }
  }
}

TEST(LoadGifResource, TheFixedIdsOfTheWindowsLoadPicturesOfTheirSize) {
  // Bank button, quick-phrase labels, the banner, pass bubbles, the second fan design, places.
  for (int id : {450, 451, 516, 517, 518, 519, 520, 232, 235, 238, 130, 135, 360, 361, 362, 279}) {
    EXPECT_EQ(Loaded(id), ExpectedSize(id)) << id;
  }
  // Ids 131 to 135 grow in both directions. Ids 261 to 279 grow wider and never shorter.
  for (int id = 131; id <= 135; ++id) {
    EXPECT_GT(Loaded(id).width(), Loaded(id - 1).width()) << id;
    EXPECT_GT(Loaded(id).height(), Loaded(id - 1).height()) << id;
  }
  for (int id = 261; id <= 279; ++id) {
    EXPECT_GT(Loaded(id).width(), Loaded(id - 1).width()) << id;
    EXPECT_GE(Loaded(id).height(), Loaded(id - 1).height()) << id;
  }
}

TEST(LoadGifResource, AFailedLoadReturnsZeroAndKeepsThePicture) {
  Holder holder;
  // The one successful load here sets the picture that every failure below must leave untouched.
  ASSERT_EQ(LoadGifResource(55, u"GIF", &holder), -1);
  const QImage before = holder.GetPicture().Image();
  const struct {
    int id;
    const char* type;
  } failures[] = {{0, "GIF"},     {1, "GIF"},  {64, "GIF"}, {521, "GIF"}, {-18, "GIF"},
                  {32767, "GIF"}, {55, "BMP"}, {55, ""},    {55, "GIF "}};
  for (const auto& f : failures) {
    EXPECT_EQ(LoadGifResource(f.id, QString::fromLatin1(f.type), &holder), 0)
        << f.id << " " << f.type;
  }
  // Only the first load reached SetPicture; every failure returned 0 before it.
  EXPECT_EQ(holder.sets, 1);
  EXPECT_EQ(holder.GetPicture().Image(), before);
  // A null holder makes even a valid id and type fail with 0.
  EXPECT_EQ(LoadGifResource(55, u"GIF", nullptr), 0);
  // Resource types are matched without regard to case, as the system's lookup does.
  EXPECT_EQ(LoadGifResource(18, u"gif", &holder), -1);
  EXPECT_EQ(holder.GetPicture().Size(), QSize(78, 103));
}

}  // namespace
}  // namespace tobrin::core
