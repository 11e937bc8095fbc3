#pragma once
// The one list of every picture the program carries: the GIF resources by numeric id with their
// sizes, and the fixed pictures of the window layouts by name ("<Form>.<control>"). The generator
// draws exactly these, the library embeds them, the windows load them by these names and the tests
// check them against this list.

#include <array>
#include <cstddef>
#include <string_view>

namespace tobrin::resources {

struct GifSpec {
  int id;
  int width;
  int height;
  int frames;  // 1 for a still picture
};

struct LayoutSpec {
  std::string_view name;
  int width;
  int height;
};

// Fans of face-down cards: the main design holds 1 to 20 backs, the second design 1 to 6.
constexpr int FanWidth(int backs) {
  return 78 + 8 * (backs - 1);
}
constexpr int FanHeight(int backs) {
  return 103 + (132 * (backs - 1) + 19) / 38;
}
constexpr int SecondFanWidth(int backs) {
  return 78 + (128 * (backs - 1) + 5) / 10;
}
constexpr int SecondFanHeight(int backs) {
  return 103 + 4 * (backs - 1);
}

// Face codes of the large set (suit index x 16 + rank code; 14 ace, 15 two) and ids of the small
// set.
constexpr int kLargeJokerSmall = 16;  // the black joker
constexpr int kLargeJokerBig = 17;    // the coloured joker
constexpr int kCardBack = 18;
constexpr int SmallFaceId(int suitIndex, int rank) {
  return 301 + 13 * suitIndex + (rank - 1);
}
constexpr int kSmallJokerSmall = 353;
constexpr int kSmallJokerBig = 354;

constexpr int kBannerYang7 = 520;  // the animated banner
constexpr int kBannerFrames = 8;

constexpr std::size_t kGifCount = 232;

constexpr std::array<GifSpec, kGifCount> BuildGifManifest() {
  std::array<GifSpec, kGifCount> list{};
  std::size_t n = 0;
  auto add = [&](int id, int w, int h, int frames = 1) { list[n++] = GifSpec{id, w, h, frames}; };
  auto range = [&](int first, int last, int w, int h) {
    for (int id = first; id <= last; ++id) add(id, w, h);
  };
  range(3, 17, 92, 122);
  add(kCardBack, 78, 103);
  range(19, 31, 92, 122);
  range(35, 47, 92, 122);
  range(51, 63, 92, 122);
  for (int b = 1; b <= 6; ++b) add(129 + b, SecondFanWidth(b), SecondFanHeight(b));
  range(150, 151, 48, 30);
  range(152, 169, 55, 31);
  range(170, 173, 70, 29);
  range(174, 177, 64, 26);
  range(178, 186, 66, 38);
  range(187, 192, 62, 25);
  add(232, 131, 102);
  add(235, 131, 102);
  add(238, 129, 100);
  add(240, 85, 90);
  add(241, 87, 92);
  range(242, 259, 85, 90);
  for (int b = 1; b <= 20; ++b) add(259 + b, FanWidth(b), FanHeight(b));
  range(280, 282, 70, 29);
  range(283, 300, 43, 24);
  range(301, 354, 72, 95);
  range(360, 362, 70, 29);
  range(450, 451, 55, 31);
  range(516, 519, 57, 13);
  add(kBannerYang7, 211, 119, kBannerFrames);
  return list;
}

inline constexpr std::array<GifSpec, kGifCount> kGifManifest = BuildGifManifest();
static_assert(kGifManifest[kGifCount - 1].id == kBannerYang7, "the id list is complete");

// The eight frames of the banner, as the animated picture control sees them.
struct BannerFrameSpec {
  int left, top, width, height;
  int delayMs;
  int disposal;
};
inline constexpr std::array<BannerFrameSpec, kBannerFrames> kBannerFrameSpecs = {{
    {0, 0, 211, 119, 100, 2},
    {0, 0, 211, 119, 500, 1},
    {105, 59, 1, 1, 50, 1},
    {107, 6, 98, 104, 50, 1},
    {30, 0, 151, 34, 50, 1},
    {29, 85, 153, 34, 50, 1},
    {48, 84, 114, 31, 50, 1},
    {35, 12, 140, 92, 2000, 1},
}};
constexpr int kBannerTransparentIndex = 255;

// Layout picture names. Arrays name their element: "VosSet.Image1(0)".
namespace layout {
// The table window and its chrome.
inline constexpr std::string_view kMainFormPic1 = "MainForm.Pic1";  // green table, 1024 x 768
inline constexpr std::string_view kMainFormPic2 = "MainForm.Pic2";  // small-layout table, 800 x 600
inline constexpr std::string_view kMainFormPic3 = "MainForm.pic3";  // green table (settings)
inline constexpr std::string_view kMainFormPic4 = "MainForm.pic4";  // blue table (settings)
inline constexpr std::string_view kMainFormImgDinglan = "MainForm.imgDinglan";  // top bar
inline constexpr std::string_view kMainFormImgDilan = "MainForm.imgDilan";      // bottom bar
inline constexpr std::string_view kMainFormImgLocation = "MainForm.imgLocation";
inline constexpr std::string_view kMainFormTimeImg = "MainForm.Time_Img";  // the turn clock
inline constexpr std::string_view kMainFormBird = "MainForm.Bird";         // web panel frame
inline constexpr std::string_view kMainFormBank = "MainForm.Bank";
inline constexpr std::string_view kMainFormImgwealth = "MainForm.Imgwealth";
inline constexpr std::string_view kMainFormImgShuffle = "MainForm.ImgShuffle";
inline constexpr std::string_view kMainFormOK = "MainForm.OK";                        // ready mark
inline constexpr std::string_view kMainFormImgVezrakuang = "MainForm.imgVezrakuang";  // marker
inline constexpr std::string_view kMainFormCursor = "MainForm.cursor";  // the custom pointer
inline constexpr std::string_view kMainFormSkin = "MainForm.Skin";      // frame skin, 46 x 220
inline constexpr std::string_view kMainFormIcon = "MainForm.Icon";      // the window icon
inline constexpr std::string_view kMainFormImgClose1 = "MainForm.ImgClose(1)";  // normal
inline constexpr std::string_view kMainFormImgClose2 = "MainForm.ImgClose(2)";  // hover
inline constexpr std::string_view kMainFormImgClose3 = "MainForm.ImgClose(3)";  // pressed
inline constexpr std::string_view kMainFormImgMin1 = "MainForm.ImgMin(1)";
inline constexpr std::string_view kMainFormImgMin2 = "MainForm.ImgMin(2)";
inline constexpr std::string_view kMainFormImgMin3 = "MainForm.ImgMin(3)";
// The smaller windows: their backgrounds ("<Form>.Picture") and fixed pictures.
inline constexpr std::string_view kScorePicture = "Score.Picture";
inline constexpr std::string_view kScoreImage1_0 = "Score.Image1(0)";
inline constexpr std::string_view kScoreImage1_1 = "Score.Image1(1)";
inline constexpr std::string_view kHeroPicture = "Hero.Picture";
inline constexpr std::string_view kHeroImage1_0 = "Hero.Image1(0)";
inline constexpr std::string_view kHeroImage1_1 = "Hero.Image1(1)";
inline constexpr std::string_view kInformationPicture = "Information.Picture";
inline constexpr std::string_view kVosSetPicture = "VosSet.Picture";
inline constexpr std::string_view kVosSetImage1_0 = "VosSet.Image1(0)";  // 背景音乐
inline constexpr std::string_view kVosSetImage1_1 = "VosSet.Image1(1)";  // 系统声音
inline constexpr std::string_view kVosSetImage1_2 = "VosSet.Image1(2)";  // 功能声音
inline constexpr std::string_view kVosSetImage1_3 = "VosSet.Image1(3)";  // 牌桌颜色
inline constexpr std::string_view kTalkPicture = "Talk.Picture";
inline constexpr std::string_view kHuifuPicture = "huifu.Picture";
inline constexpr std::string_view kChuPaiPicture = "ChuPai.Picture";
inline constexpr std::string_view kFrmExitPicture = "frmExit.Picture";
inline constexpr std::string_view kFrmOtherExitPicture = "frmOtherExit.Picture";
inline constexpr std::string_view kFrmOtherExitImgOK = "frmOtherExit.imgOK";
inline constexpr std::string_view kFrmOtherExitImgCancel = "frmOtherExit.imgCancel";
// Speech bubbles; the pixel at (0, 0) holds the key colour of the outside.
inline constexpr std::string_view kSpeakBox0 = "frmSpeakBox.imgSpeakBox(0)";
inline constexpr std::string_view kSpeakBox1 = "frmSpeakBox.imgSpeakBox(1)";
inline constexpr std::string_view kSpeakBox2 = "frmSpeakBox.imgSpeakBox(2)";
inline constexpr std::string_view kSpeakBox3 = "frmSpeakBox.imgSpeakBox(3)";
// Closed and opened treasure chest, for the item plug-in stand-ins.
inline constexpr std::string_view kPluginBaoPic = "Plugin.BaoPic";
inline constexpr std::string_view kPluginBaoOpenPic = "Plugin.BaoOpenPic";
}  // namespace layout

// Where the custom pointer points.
constexpr int kCursorHotX = 2;
constexpr int kCursorHotY = 1;
// The key colour outside the speech bubbles (red, green, blue).
constexpr unsigned kSpeakBoxKey = 0xFF00FF;

inline constexpr LayoutSpec kLayoutManifest[] = {
    {layout::kMainFormPic1, 1024, 768},      {layout::kMainFormPic2, 800, 600},
    {layout::kMainFormPic3, 1024, 768},      {layout::kMainFormPic4, 1024, 768},
    {layout::kMainFormImgDinglan, 1024, 90}, {layout::kMainFormImgDilan, 1024, 117},
    {layout::kMainFormImgLocation, 394, 39}, {layout::kMainFormTimeImg, 81, 38},
    {layout::kMainFormBird, 82, 80},         {layout::kMainFormBank, 55, 31},
    {layout::kMainFormImgwealth, 80, 29},    {layout::kMainFormImgShuffle, 185, 35},
    {layout::kMainFormOK, 70, 29},           {layout::kMainFormImgVezrakuang, 10, 10},
    {layout::kMainFormCursor, 32, 32},       {layout::kMainFormSkin, 46, 220},
    {layout::kMainFormIcon, 32, 32},         {layout::kMainFormImgClose1, 16, 16},
    {layout::kMainFormImgClose2, 16, 16},    {layout::kMainFormImgClose3, 16, 16},
    {layout::kMainFormImgMin1, 16, 16},      {layout::kMainFormImgMin2, 16, 16},
    {layout::kMainFormImgMin3, 16, 16},      {layout::kScorePicture, 640, 480},
    {layout::kScoreImage1_0, 25, 25},        {layout::kScoreImage1_1, 25, 25},
    {layout::kHeroPicture, 655, 454},        {layout::kHeroImage1_0, 25, 25},
    {layout::kHeroImage1_1, 25, 25},         {layout::kInformationPicture, 220, 330},
    {layout::kVosSetPicture, 220, 330},      {layout::kVosSetImage1_0, 91, 35},
    {layout::kVosSetImage1_1, 91, 35},       {layout::kVosSetImage1_2, 91, 35},
    {layout::kVosSetImage1_3, 91, 35},       {layout::kTalkPicture, 320, 180},
    {layout::kHuifuPicture, 320, 180},       {layout::kChuPaiPicture, 240, 120},
    {layout::kFrmExitPicture, 320, 160},     {layout::kFrmOtherExitPicture, 320, 160},
    {layout::kFrmOtherExitImgOK, 70, 30},    {layout::kFrmOtherExitImgCancel, 70, 30},
    {layout::kSpeakBox0, 174, 92},           {layout::kSpeakBox1, 198, 92},
    {layout::kSpeakBox2, 208, 104},          {layout::kSpeakBox3, 208, 104},
    {layout::kPluginBaoPic, 56, 44},         {layout::kPluginBaoOpenPic, 56, 56},
};

}  // namespace tobrin::resources
