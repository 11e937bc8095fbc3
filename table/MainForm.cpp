/*
 * Builds the design of the table window. The constructor creates every control: the frame, pic3,
 * pic4, Pic1 and the timers as children of the window, and every table control as a child of Pic1.
 * Each timer gets its interval. Design then sets the window's size and icon, lays out the frame,
 * the two hidden settings pictures and the pixel-scaled Pic1, and finally the images, labels and
 * other controls on Pic1. The file-local helpers apply a rectangle, visibility, stretch, picture,
 * caption or colour in one call. UseTablePointer gives a control the table's custom cursor.
 */
#include "table/MainForm.h"

#include "core/Pictures.h"
#include "platform/app/App.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MousePointer.h"
#include "resources/PictureManifest.h"

namespace tobrin::table {

namespace {

using forms::Rgb;

// Only name, size and bold are set. Every other field of the spec keeps its default.
forms::FontSpec FontOf(const QString& name, double size, bool bold = false) {
  forms::FontSpec f;
  f.name = name;
  f.size = size;
  f.bold = bold;
  return f;
}

const QString kSong = QStringLiteral("宋体");
const QString kKai = QStringLiteral("楷体_GB2312");

// A rectangle in table pixels, with visibility and stretch. It is brace-initialised in field
// order: left, top, width, height, visible, stretch.
struct ImageSpec {
  double left, top, width, height;
  bool visible;
  bool stretch;
};

void Place(forms::Image& image, const ImageSpec& s) {
  image.SetStretch(s.stretch);
  image.Move(s.left, s.top, s.width, s.height);
  image.SetVisible(s.visible);
}

// The picture comes from the registry of the image's own form, so the helper works for any child
// without being passed the form.
void PlacePicture(forms::Image& image, const ImageSpec& s, std::string_view picture) {
  Place(image, s);
  image.SetPicture(core::LayoutPicture(image.OwnerForm().Registry(), picture));
}

// Labels on the table paint no background.
void PlaceLabel(forms::Label& label, double left, double top, double width, double height,
                bool visible, const QString& caption, forms::OleColor fore) {
  label.SetBackStyle(forms::kBackTransparent);
  label.Move(left, top, width, height);
  label.SetCaption(caption);
  label.SetForeColor(fore);
  label.SetVisible(visible);
}

}  // namespace

// The icon's hot spot is the cursor constant point. The custom pointer mode is set after the icon,
// so the mode has an icon to show.
void UseTablePointer(forms::Control& control) {
  control.SetMouseIcon(forms::PointerIcon{
      core::LayoutPicture(control.OwnerForm().Registry(), resources::layout::kMainFormCursor),
      QPoint(resources::kCursorHotX, resources::kCursorHotY)});
  control.SetMousePointer(forms::kPointerCustom);
}

// Members initialise in declaration order, so Pic1 must stay declared before every control that
// takes it as parent. The numbers after some names are array sizes: four frame buttons, three fans
// and rule labels, two message lines. The timers get their intervals here.
MainForm::MainForm(forms::Forms& forms)
    : forms::Form(forms, QStringLiteral("MainForm")),
      Skin(*this, QStringLiteral("Skin")),
      ImgIcon(*this, QStringLiteral("ImgIcon")),
      ImgClose(*this, QStringLiteral("ImgClose"), 4),
      ImgMin(*this, QStringLiteral("ImgMin"), 4),
      lcaption(*this, QStringLiteral("lcaption")),
      LbMove(*this, QStringLiteral("LbMove")),
      pic3(*this, QStringLiteral("pic3")),
      pic4(*this, QStringLiteral("pic4")),
      Pic1(*this, QStringLiteral("Pic1")),
      imgDinglan(Pic1, QStringLiteral("imgDinglan")),
      imgDilan(Pic1, QStringLiteral("imgDilan")),
      imgLocation(Pic1, QStringLiteral("imgLocation")),
      Bird(Pic1, QStringLiteral("Bird")),
      ImgShuffle(Pic1, QStringLiteral("ImgShuffle")),
      Imgwealth(Pic1, QStringLiteral("Imgwealth")),
      Time_Img(Pic1, QStringLiteral("Time_Img")),
      Dianpai0(Pic1, QStringLiteral("Dianpai0")),
      Dianpai1(Pic1, QStringLiteral("Dianpai1")),
      Dianpai2(Pic1, QStringLiteral("Dianpai2")),
      Dianpai3(Pic1, QStringLiteral("Dianpai3")),
      kouPai(Pic1, QStringLiteral("kouPai")),
      shanImage(Pic1, QStringLiteral("shanImage"), 3),
      cardImage1(Pic1, QStringLiteral("cardImage1")),
      cardImage2(Pic1, QStringLiteral("cardImage2")),
      cardImage3(Pic1, QStringLiteral("cardImage3")),
      cardImage0(Pic1, QStringLiteral("cardImage0")),
      imgVezrakuang(Pic1, QStringLiteral("imgVezrakuang")),
      OK(Pic1, QStringLiteral("OK")),
      Tou(Pic1, QStringLiteral("Tou")),
      AnNiu(Pic1, QStringLiteral("AnNiu")),
      Operation(Pic1, QStringLiteral("Operation")),
      imgword1(Pic1, QStringLiteral("imgword1")),
      imgword2(Pic1, QStringLiteral("imgword2")),
      Bank(Pic1, QStringLiteral("Bank")),
      ImgProp(Pic1, QStringLiteral("ImgProp")),
      Nid(Pic1, QStringLiteral("Nid")),
      Cash(Pic1, QStringLiteral("Cash")),
      Level(Pic1, QStringLiteral("Level")),
      Location(Pic1, QStringLiteral("Location")),
      Number(Pic1, QStringLiteral("Number")),
      Label2(Pic1, QStringLiteral("Label2")),
      Label3(Pic1, QStringLiteral("Label3")),
      Label4(Pic1, QStringLiteral("Label4")),
      lbfont(Pic1, QStringLiteral("lbfont"), 3),
      lbwealth(Pic1, QStringLiteral("lbwealth")),
      Lbchat(Pic1, QStringLiteral("Lbchat")),
      LblShuffle(Pic1, QStringLiteral("LblShuffle")),
      LbProp(Pic1, QStringLiteral("LbProp")),
      Proponeself(Pic1, QStringLiteral("Proponeself")),
      Sysmsg(Pic1, QStringLiteral("Sysmsg"), 2),
      Chat(Pic1, QStringLiteral("Chat")),
      Pic2(Pic1, QStringLiteral("Pic2")),
      WebBrowser1(Pic1, QStringLiteral("WebBrowser1")),
      WebBrowser2(Pic1, QStringLiteral("WebBrowser2")),
      GIFplayer(Pic1, QStringLiteral("GIFplayer"), forms.App()),
      Winsock1(forms.App().Loop()),
      TimerBong(*this, QStringLiteral("TimerBong"), 50),
      TimerProp(*this, QStringLiteral("TimerProp"), 50),
      TimerChat(*this, QStringLiteral("TimerChat"), 800),
      Timerformer(*this, QStringLiteral("Timerformer"), 3000),
      TimerShuffle(*this, QStringLiteral("TimerShuffle"), 1000),
      TimerKeepAlive(*this, QStringLiteral("TimerKeepAlive"), 5000),
      TimerMusic(*this, QStringLiteral("TimerMusic"), 500) {}

MainForm::~MainForm() = default;

void MainForm::Design() {
  SetBorderStyle(forms::kBorderNone);
  SetCaption(QStringLiteral("Tobrin"));
  SetIcon(core::LayoutPicture(Registry(), resources::layout::kMainFormIcon));
  // 1024 x 768 pixels, converted to twips because the window measures in twips.
  Move(0, 0, 1024 * forms::kTwipsPerPixel, 768 * forms::kTwipsPerPixel);
  DesignChrome();

  // Both settings pictures share the same setup: borderless, pixel scale, auto-sized, full table
  // size, hidden. Only their pictures differ.
  for (forms::PictureBox* p : {&pic3, &pic4}) {
    p->SetBorderStyle(0);
    p->SetScaleMode(forms::kScalePixels);
    p->SetAutoSize(true);
    p->Move(0, 0, 1024 * forms::kTwipsPerPixel, 768 * forms::kTwipsPerPixel);
    p->SetVisible(false);
  }
  pic3.SetPicture(core::LayoutPicture(Registry(), resources::layout::kMainFormPic3));
  pic4.SetPicture(core::LayoutPicture(Registry(), resources::layout::kMainFormPic4));

  Pic1.SetBorderStyle(0);
  // Pixel scale on Pic1 is what lets every child below be placed in table pixels. The green back
  // colour shows wherever the picture does not cover.
  Pic1.SetScaleMode(forms::kScalePixels);
  Pic1.SetAutoRedraw(true);
  Pic1.SetBackColor(Rgb(0, 128, 0));
  Pic1.Move(0, 0, 1024 * forms::kTwipsPerPixel, 768 * forms::kTwipsPerPixel);
  Pic1.SetPicture(core::LayoutPicture(Registry(), resources::layout::kMainFormPic1));

  DesignTableImages();
  DesignTableLabels();
  DesignTableOthers();
}

// The window frame: positions here are where the frame routine puts them on a
// 1040 x 796 window; the routine places them again.
void MainForm::DesignChrome() {
  // The skin picture is loaded but hidden at the window's corner.
  Skin.SetPicture(core::LayoutPicture(Registry(), resources::layout::kMainFormSkin));
  Skin.Move(0, 0);
  Skin.SetVisible(false);

  ImgIcon.SetStretch(true);
  ImgIcon.Move(50, 50, 240, 240);

  const std::string_view closePictures[] = {resources::layout::kMainFormImgClose1,
                                            resources::layout::kMainFormImgClose2,
                                            resources::layout::kMainFormImgClose3};
  const std::string_view minPictures[] = {resources::layout::kMainFormImgMin1,
                                          resources::layout::kMainFormImgMin2,
                                          resources::layout::kMainFormImgMin3};
  // Element 0 of each button array is the visible button, with no picture set here. Elements 1 to
  // 3 take the three state pictures at i - 1 and stay hidden; for example, ImgClose[2] gets
  // kMainFormImgClose2.
  for (int i = 0; i < 4; ++i) {
    ImgClose[i].Move(0, 0, 240, 240);
    ImgMin[i].Move(0, 0, 240, 240);
    if (i > 0) {
      ImgClose[i].SetPicture(core::LayoutPicture(Registry(), closePictures[i - 1]));
      ImgMin[i].SetPicture(core::LayoutPicture(Registry(), minPictures[i - 1]));
      ImgClose[i].SetVisible(false);
      ImgMin[i].SetVisible(false);
    }
  }
  // On the 15600-twip frame, close spans 15290 to 15530 and minimise 15020 to 15260, just left of
  // close.
  ImgClose[0].Move(15290, 25);
  ImgClose[0].SetToolTipText(QStringLiteral("关闭"));
  UseTablePointer(ImgClose[0]);
  ImgMin[0].Move(15020, 25);
  ImgMin[0].SetToolTipText(QStringLiteral("最小化"));
  UseTablePointer(ImgMin[0]);

  lcaption.SetBackStyle(forms::kBackTransparent);
  lcaption.SetAutoSize(true);
  lcaption.SetFont(FontOf(kSong, 9, true));
  lcaption.Move(300, 25);
  lcaption.SetCaption(QStringLiteral("Tobrin"));

  LbMove.SetBackStyle(forms::kBackTransparent);
  // The drag strip runs from 290 to 15020 twips, ending exactly where the minimise button begins.
  LbMove.Move(290, 0, 14730, 290);
}

void MainForm::DesignTableImages() {
  using resources::layout::kMainFormBank;
  PlacePicture(imgDinglan, {0, 0, 1024, 90, true, false}, resources::layout::kMainFormImgDinglan);
  PlacePicture(imgDilan, {0, 656, 1024, 117, true, false}, resources::layout::kMainFormImgDilan);
  PlacePicture(imgLocation, {632, 664, 394, 39, true, false},
               resources::layout::kMainFormImgLocation);
  PlacePicture(Bird, {936, 680, 82, 80, true, true}, resources::layout::kMainFormBird);
  PlacePicture(ImgShuffle, {176, 552, 185, 35, true, false},
               resources::layout::kMainFormImgShuffle);
  PlacePicture(Imgwealth, {8, 504, 80, 29, false, false}, resources::layout::kMainFormImgwealth);
  PlacePicture(Time_Img, {16, 240, 81, 38, false, true}, resources::layout::kMainFormTimeImg);

  // Only element 0 of each suit column is placed. Columns 2 and 3 are 89 pixels high, against 97
  // for the first two.
  Place(Dianpai0[0], {360, 448, 73, 97, true, false});
  Place(Dianpai1[0], {480, 448, 73, 97, true, false});
  Place(Dianpai2[0], {584, 448, 73, 89, true, false});
  Place(Dianpai3[0], {680, 448, 73, 89, true, false});
  Place(kouPai[0], {136, 592, 65, 81, true, false});
  Place(shanImage[0], {472, 160, 81, 89, false, true});
  Place(shanImage[1], {568, 160, 81, 89, false, false});
  Place(shanImage[2], {680, 160, 73, 89, false, false});

  // Only element 0 of each hand array is designed here. The local hand's first image starts hidden
  // and carries the table pointer.
  Place(cardImage1[0], {512, 328, 81, 97, true, true});
  Place(cardImage2[0], {562, 280, 81, 97, true, true});
  Place(cardImage3[0], {664, 280, 81, 97, true, true});
  Place(cardImage0[0], {352, 280, 81, 97, false, true});
  UseTablePointer(cardImage0[0]);

  // A 5 x 5 pixel image that stretches its picture; it starts hidden.
  PlacePicture(imgVezrakuang[0], {272, 312, 5, 5, false, true},
               resources::layout::kMainFormImgVezrakuang);
  PlacePicture(OK[0], {152, 280, 70, 29, false, false}, resources::layout::kMainFormOK);

  Place(Tou[0], {6, 12, 70, 62, true, true});
  Place(AnNiu[0], {40, 424, 65, 33, true, true});
  UseTablePointer(AnNiu[0]);
  Place(Operation[0], {376, 320, 65, 41, false, true});
  UseTablePointer(Operation[0]);
  Place(imgword1, {640, 672, 57, 13, true, true});
  UseTablePointer(imgword1);
  Place(imgword2, {640, 688, 57, 13, true, true});
  UseTablePointer(imgword2);
  PlacePicture(Bank, {416, 424, 55, 31, true, false}, kMainFormBank);
  UseTablePointer(Bank);
  Place(ImgProp[0], {280, 408, 75, 35, false, false});
  UseTablePointer(ImgProp[0]);
}

void MainForm::DesignTableLabels() {
  const forms::OleColor cyan = Rgb(128, 255, 255);
  const forms::OleColor green = Rgb(0, 255, 0);
  const forms::OleColor yellow = Rgb(255, 255, 0);

  // The player's name, cash and level labels start with empty captions.
  PlaceLabel(Nid[0], 160, 8, 161, 25, true, QString(), cyan);
  PlaceLabel(Cash[0], 160, 40, 161, 17, true, QString(), cyan);
  PlaceLabel(Level[0], 160, 56, 161, 17, true, QString(), cyan);
  Level[0].SetFont(FontOf(kSong, 10.5));
  PlaceLabel(Location, 760, 664, 161, 25, true, QString(), green);
  Location.SetFont(FontOf(kSong, 12));

  // The centred digit lies inside Time_Img's rectangle (16..97 by 240..278), and both start
  // hidden.
  PlaceLabel(Number, 64, 248, 24, 24, false, QStringLiteral("9"), green);
  Number.SetFont(FontOf(kSong, 18));
  Number.SetAlignment(forms::kAlignCenter);

  const QString covered = QStringLiteral("扣牌张数：0");
  // Label2 gets its font before its caption and AutoSize after both, so the automatic size is
  // measured with the bold 15-point text. Label3 and Label4 keep fixed sizes.
  Label2.SetFont(FontOf(kSong, 15, true));
  PlaceLabel(Label2, 8, 112, 115, 22, false, covered, yellow);
  Label2.SetAutoSize(true);
  PlaceLabel(Label3, 300, 112, 129, 33, false, covered, yellow);
  Label3.SetFont(FontOf(kSong, 15, true));
  PlaceLabel(Label4, 660, 112, 137, 33, false, covered, yellow);
  Label4.SetFont(FontOf(kSong, 15, true));

  // The caption, left and top arrays run in parallel by index. Each rule label also repeats its
  // caption as its tooltip.
  const QString rules[] = {QStringLiteral("骰子点数加倍"), QStringLiteral("最少金币定倍数"),
                           QStringLiteral("个人金币数封顶")};
  const double ruleLeft[] = {432, 440, 432};
  const double ruleTop[] = {296, 320, 352};
  for (int i = 0; i < 3; ++i) {
    PlaceLabel(lbfont[i], ruleLeft[i], ruleTop[i], 179, 27, false, rules[i], yellow);
    lbfont[i].SetFont(FontOf(kKai, 14.25, true));
    lbfont[i].SetAlignment(forms::kAlignCenter);
    lbfont[i].SetToolTipText(rules[i]);
  }

  PlaceLabel(lbwealth, 56, 504, 60, 28, false, QStringLiteral("10"), green);
  lbwealth.SetFont(FontOf(kSong, 18));

  // The chat button label, with no caption, carries the table pointer.
  PlaceLabel(Lbchat, 594, 695, 25, 33, true, QString(), forms::kSysWindowText);
  UseTablePointer(Lbchat);

  PlaceLabel(LblShuffle, 248, 592, 185, 25, false, QStringLiteral("正在进入游戏......."),
             Rgb(192, 0, 0));
  LblShuffle.SetFont(FontOf(kSong, 14.25));
  LblShuffle.SetAlignment(forms::kAlignCenter);

  // As with Label2, the font and caption come before AutoSize. The caption is only the control's
  // own name until it is replaced.
  LbProp.SetFont(FontOf(kSong, 15, true));
  PlaceLabel(LbProp, 296, 256, 168, 48, false, QStringLiteral("LbProp"), Rgb(0, 0, 192));
  LbProp.SetAutoSize(true);

  // Visible but disabled, with an empty caption.
  PlaceLabel(Proponeself, 320, 312, 113, 121, true, QString(), forms::kSysWindowText);
  Proponeself.SetEnabled(false);
}

void MainForm::DesignTableOthers() {
  const double sysTop[] = {696, 712};
  for (int i = 0; i < 2; ++i) {
    forms::ListBox& line = Sysmsg[i];
    line.SetBorderStyle(0);
    line.SetBackColor(Rgb(0, 0, 0));
    line.SetForeColor(Rgb(128, 255, 128));
    line.Move(312, sysTop[i], 281, 14);
    line.SetVisible(false);
  }

  Chat.SetBorderStyle(0);
  Chat.SetBackColor(Rgb(0, 0, 0));
  Chat.SetForeColor(Rgb(128, 255, 255));
  Chat.SetFont(FontOf(kSong, 15.75));
  // The chat entry accepts at most 100 characters.
  Chat.SetMaxLength(100);
  Chat.Move(314, 732, 250, 29);
  Chat.SetVisible(false);

  Pic2.SetBorderStyle(0);
  Pic2.SetScaleMode(forms::kScalePixels);
  // Pic2 starts at row 780, below the 768-pixel table, and is hidden.
  Pic2.Move(840, 780, 804, 604);
  Pic2.SetPicture(core::LayoutPicture(Registry(), resources::layout::kMainFormPic2));
  Pic2.SetVisible(false);

  // The advertisement panel shows once its page is there; the seat-change panel sits under the
  // seat-change banner until start-up hides it.
  WebBrowser1.Move(938, 682, 82, 80);
  // Same size as Bird, two pixels to the right and below it. WebBrowser2 starts at row 587, where
  // ImgShuffle (552 + 35) ends, and has the same left edge and width.
  WebBrowser1.SetVisible(false);
  WebBrowser2.Move(176, 587, 185, 70);

  // The animation player sits hidden at the middle of the table.
  GIFplayer.Move(440, 312, 169, 89);
  GIFplayer.SetVisible(false);
}

}  // namespace tobrin::table
