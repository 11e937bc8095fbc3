// Picture buttons and small labels: the panel buttons at both scales, the dialog and toggle
// buttons, the action buttons, the bank button, the quick-phrase labels, the ready marks, the
// place labels, and the caption pictures and buttons of the smaller windows.

#include "resources/PictureManifest.h"
#include "resources/gen/Art.h"
#include "resources/gen/Catalog.h"

namespace tobrin::art {
namespace {

namespace layout = tobrin::resources::layout;

// This is the matte for everything shown on the button bar: the panel buttons, the bank button and
// the phrase labels.
const QColor kBarMatte(60, 30, 14);

// Returns encode options in which only the matte is set, and every other field keeps its default.
EncodeOptions Matte(const QColor& c) {
  EncodeOptions o;
  o.matte = c.rgb();
  return o;
}

// The hover look has a brighter gradient, whiter text, a stronger outline and a visible glow. The
// normal look's glow is fully transparent. The radius is left at its default, so callers set it.
ButtonLook Amber(bool hover, double fontSize) {
  ButtonLook look;
  look.top = hover ? QColor(255, 236, 150) : QColor(252, 200, 92);
  look.bottom = hover ? QColor(240, 156, 40) : QColor(196, 110, 18);
  look.edge = QColor(92, 44, 6);
  look.text = hover ? QColor(255, 255, 255) : QColor(255, 250, 235);
  look.textOutline = hover ? QColor(150, 60, 0) : QColor(110, 48, 4);
  look.glow = hover ? QColor(255, 240, 150, 230) : QColor(Qt::transparent);
  look.fontSize = fontSize;
  return look;
}

// In the hover state, the top colour is moved 35% and the bottom 20% towards white. The edge and
// text outline come from the unmixed bottom colour, so they stay the same in both states.
// Darker(200) halves the brightness.
ButtonLook Tinted(const QColor& top, const QColor& bottom, bool hover, double fontSize) {
  ButtonLook look;
  look.top = hover ? Mix(top, Qt::white, 0.35) : top;
  look.bottom = hover ? Mix(bottom, Qt::white, 0.2) : bottom;
  look.edge = bottom.darker(200);
  look.text = Qt::white;
  look.textOutline = bottom.darker(170);
  look.glow = hover ? QColor(255, 250, 200, 230) : QColor(Qt::transparent);
  look.fontSize = fontSize;
  return look;
}

// Captions of the panel buttons as the id table orders them: send, chat log, start, continue,
// settings, hide, score, history, rules, leave.
const char* const kPanelWords[10] = {"发送", "聊天", "开始", "继续", "设置",
                                     "隐藏", "战绩", "历史", "规则", "退出"};

// Even i gives the normal picture and odd i the hover picture of word i / 2. For example, i = 19
// is the hovered 退出, stored at 169 and, for the small layout, at 300.
void PanelButtons(Catalog& catalog) {
  for (int i = 0; i < 20; ++i) {
    const bool hover = i % 2 == 1;
    const QString word = QString::fromUtf8(kPanelWords[i / 2]);
    ButtonLook large = Amber(hover, 16);
    ButtonLook small = Amber(hover, 13);
    large.radius = 8;
    small.radius = 6;
    // Tinted returns a fresh look, so the radii set just above are lost and must be set again.
    if (i / 2 == 9) {  // leave: a red button
      large = Tinted(QColor(250, 120, 96), QColor(180, 30, 20), hover, 16);
      small = Tinted(QColor(250, 120, 96), QColor(180, 30, 20), hover, 13);
      large.radius = 8;
      small.radius = 6;
    }
    // Send, i = 0 and 1, is a smaller green button at 150 and 151 with no small-layout copy. The
    // other words start at 152 and at 283.
    if (i < 2) {
      ButtonLook send = Tinted(QColor(140, 220, 110), QColor(40, 130, 40), hover, 15);
      send.radius = 8;
      catalog.Gif(150 + i, Button(48, 30, word, send), Matte(kBarMatte));
      continue;
    }
    catalog.Gif(150 + i, Button(55, 31, word, large), Matte(kBarMatte));
    catalog.Gif(281 + i, Button(43, 24, word, small), Matte(kBarMatte));
  }
}

// Ids 170 to 173 are OK, OK hovered, Cancel and Cancel hovered. The toggle buttons that follow,
// 174 to 177, have no hover state.
void DialogButtons(Catalog& catalog) {
  const QColor dialogMatte(238, 222, 190);
  for (int i = 0; i < 4; ++i) {
    const bool hover = i % 2 == 1;
    const QString word = QString::fromUtf8(i < 2 ? "确定" : "取消");
    ButtonLook look = i < 2 ? Tinted(QColor(120, 196, 240), QColor(30, 100, 176), hover, 16)
                            : Tinted(QColor(236, 200, 150), QColor(160, 100, 50), hover, 16);
    look.radius = 8;
    catalog.Gif(170 + i, Button(70, 29, word, look), Matte(dialogMatte));
  }
  const char* const toggles[4] = {"关闭", "开启", "蓝底", "绿底"};
  const QColor tops[4] = {QColor(250, 130, 110), QColor(150, 226, 110), QColor(120, 170, 250),
                          QColor(110, 200, 120)};
  const QColor bottoms[4] = {QColor(176, 36, 24), QColor(44, 140, 30), QColor(24, 70, 176),
                             QColor(10, 100, 44)};
  for (int i = 0; i < 4; ++i) {
    ButtonLook look = Tinted(tops[i], bottoms[i], false, 15);
    look.radius = 7;
    catalog.Gif(174 + i, Button(64, 26, QString::fromUtf8(toggles[i]), look), Matte(dialogMatte));
  }
  ButtonLook ok = Tinted(QColor(120, 196, 240), QColor(30, 100, 176), false, 16);
  ButtonLook cancel = Tinted(QColor(236, 200, 150), QColor(160, 100, 50), false, 16);
  // The exit window's OK and Cancel are 70 x 30 layout pictures, one pixel taller than the 70 x 29
  // dialog buttons above.
  ok.radius = cancel.radius = 8;
  catalog.Layout(layout::kFrmOtherExitImgOK, Button(70, 30, QString::fromUtf8("确定"), ok),
                 Matte(dialogMatte));
  catalog.Layout(layout::kFrmOtherExitImgCancel, Button(70, 30, QString::fromUtf8("取消"), cancel),
                 Matte(dialogMatte));
}

// Any style other than 0, 1 or 2 returns a default look. The glow for style 1 has to be set here
// because Tinted is called with hover false.
ButtonLook ActionLook(int style, double fontSize) {
  // 0 purple (normal), 1 green (hover), 2 grey (locked).
  ButtonLook look;
  if (style == 0) look = Tinted(QColor(200, 140, 246), QColor(96, 30, 160), false, fontSize);
  if (style == 1) look = Tinted(QColor(160, 240, 120), QColor(40, 150, 40), false, fontSize);
  if (style == 2) {
    look = Tinted(QColor(214, 214, 214), QColor(130, 130, 130), false, fontSize);
    look.text = QColor(236, 236, 236);
    look.textOutline = QColor(110, 110, 110);
  }
  if (style == 1) look.glow = QColor(255, 255, 200, 230);
  return look;
}

// The three big actions take three ids each, 178 to 186, in the order normal, hover, locked (i %
// 3), with the word chosen by i / 3.
void ActionButtons(Catalog& catalog) {
  const QColor felt(20, 96, 44);
  const char* const big[3] = {"出牌", "提示", "扣牌"};
  for (int i = 0; i < 9; ++i) {
    ButtonLook look = ActionLook(i % 3, 19);
    look.radius = 10;
    catalog.Gif(178 + i, Button(66, 38, QString::fromUtf8(big[i / 3]), look), Matte(felt));
  }
  const char* const small[3] = {"排序", "上轮", "还原"};
  for (int i = 0; i < 6; ++i) {
    // The small actions alternate normal and locked grey, so their ids, 187 to 192, carry no green
    // hover picture.
    ButtonLook look = ActionLook(i % 2 == 0 ? 0 : 2, 14);
    look.radius = 7;
    catalog.Gif(187 + i, Button(62, 25, QString::fromUtf8(small[i / 2]), look), Matte(felt));
  }
}

// The bank button keeps its 55 x 31 picture, but the small layout shrinks the control to
// 43 x 24 without stretching the picture: the button is drawn in that top-left part, and the rest
// stays clear, so that both layouts show it whole.
void BankButtons(Catalog& catalog) {
  constexpr int kFaceWidth = 43, kFaceHeight = 24;
  for (int i = 0; i < 2; ++i) {
    ButtonLook look = Tinted(QColor(110, 220, 200), QColor(10, 110, 104), i == 1, 12);
    look.radius = 6;
    QImage image = Canvas(55, 31);
    QPainter p(&image);
    Prepare(p);
    // The face is drawn with empty text because the coin and the word are placed by hand below.
    // The coin is at x 8.5, and the word starts at x 14.
    p.drawImage(0, 0, Button(kFaceWidth, kFaceHeight, QString(), look));
    // A coin beside the word.
    QRadialGradient g(QPointF(8, 10), 7);
    g.setColorAt(0, QColor(255, 246, 180));
    g.setColorAt(1, QColor(210, 150, 30));
    p.setPen(QPen(QColor(110, 70, 10), 1));
    p.setBrush(g);
    p.drawEllipse(QPointF(8.5, 12), 5, 5);
    p.setPen(QPen(QColor(140, 90, 20), 1));
    p.drawEllipse(QPointF(8.5, 12), 3, 3);
    OutlinedText(p, QString::fromUtf8("银行"), Font(kHei, 11, QFont::Bold),
                 QRectF(14, 1, kFaceWidth - 15, kFaceHeight - 2), Qt::white, QColor(0, 70, 66),
                 1.1);
    p.end();
    // Id 450 is the normal picture and 451 the hover picture, because hover is i == 1.
    catalog.Gif(450 + i, image, Matte(kBarMatte));
  }
}

void PhraseLabels(Catalog& catalog) {
  const char* const words[2] = {"快捷语音", "快捷短语"};
  // The ids are 516 to 519: the word alternates with i % 2, and i >= 2 is the hover look. So 516
  // and 518 are the two states of 快捷语音.
  for (int i = 0; i < 4; ++i) {
    const bool hover = i >= 2;
    QImage image = Canvas(57, 13);
    QPainter p(&image);
    Prepare(p);
    // The half-pixel offset puts the 1 px border on whole pixel rows and columns inside the 57 x
    // 13 picture.
    const QRectF face(0.5, 0.5, 56, 12);
    p.setPen(QPen(hover ? QColor(255, 220, 120) : QColor(150, 110, 60), 1));
    p.setBrush(Vertical(face, hover ? QColor(120, 70, 20) : QColor(62, 36, 18),
                        hover ? QColor(80, 40, 10) : QColor(30, 16, 8)));
    p.drawPath(Rounded(face, 4));
    QFont font = Font(kHei, 11, QFont::Bold);
    p.setFont(font);
    p.setPen(hover ? QColor(255, 236, 120) : QColor(150, 240, 255));
    // The text rectangle starts half a pixel above the picture, which lifts the word by that much
    // inside the 12 px face.
    p.drawText(QRectF(0, -0.5, 57, 13), Qt::AlignCenter, QString::fromUtf8(words[i % 2]));
    p.end();
    catalog.Gif(516 + i, image, Matte(kBarMatte));
  }
}

void ReadyMarks(Catalog& catalog) {
  struct Style {
    QColor top, bottom, outline;
  };
  const Style styles[3] = {{QColor(190, 255, 150), QColor(30, 170, 40), QColor(255, 255, 255)},
                           {QColor(200, 236, 255), QColor(40, 110, 220), QColor(255, 255, 255)},
                           {QColor(255, 246, 160), QColor(230, 150, 10), QColor(150, 20, 10)}};
  // Three tiers go to ids 280 to 282, each with its own gradient and outline. All three use a
  // green matte instead of the bar's.
  for (int i = 0; i < 3; ++i) {
    QImage image = Canvas(70, 29);
    QPainter p(&image);
    Prepare(p);
    const QRectF box(0, 0, 70, 29);
    const QFont font = Font(kSans, 27, QFont::Black, true);
    OutlinedText(p, "OK", font, box.adjusted(8, 1, -8, -1),
                 Vertical(box, styles[i].top, styles[i].bottom), styles[i].outline, 1.6,
                 Qt::AlignCenter, QColor(0, 0, 0, 110));
    if (i == 2) {  // the top tier gets a little star
      QPainterPath star;
      // Ten points, 36° apart from straight up, alternate between radius 5.2 and 2.2 around (63,
      // 6), which gives a five-pointed star in the top-right corner.
      for (int k = 0; k < 10; ++k) {
        const double a = -M_PI / 2 + k * M_PI / 5;
        const double r = k % 2 ? 2.2 : 5.2;
        const QPointF pt(63 + r * std::cos(a), 6 + r * std::sin(a));
        // The first point starts the path, and each later one adds an edge.
        k ? star.lineTo(pt) : star.moveTo(pt);
      }
      star.closeSubpath();
      p.setPen(QPen(QColor(150, 20, 10), 0.8));
      p.setBrush(QColor(255, 240, 120));
      p.drawPath(star);
    }
    p.end();
    EncodeOptions o;
    o.matte = qRgb(30, 60, 30);
    catalog.Gif(280 + i, image, o);
  }
}

void PlaceLabels(Catalog& catalog) {
  const char* const words[3] = {"第一名", "第二名", "第三名"};
  const QColor tops[3] = {QColor(255, 240, 150), QColor(240, 244, 250), QColor(246, 200, 160)};
  const QColor bottoms[3] = {QColor(210, 140, 20), QColor(150, 160, 176), QColor(170, 96, 40)};
  for (int i = 0; i < 3; ++i) {
    QImage image = Canvas(70, 29);
    QPainter p(&image);
    Prepare(p);
    const QRectF face(0.5, 2.5, 69, 24);
    // The ribbon's two ends are notched 5 px inwards at mid height, so it reads as a banner rather
    // than a box.
    QPainterPath ribbon;
    ribbon.moveTo(face.left(), face.top());
    ribbon.lineTo(face.right(), face.top());
    ribbon.lineTo(face.right() - 5, face.center().y());
    ribbon.lineTo(face.right(), face.bottom());
    ribbon.lineTo(face.left(), face.bottom());
    ribbon.lineTo(face.left() + 5, face.center().y());
    ribbon.closeSubpath();
    p.setPen(QPen(bottoms[i].darker(180), 1));
    p.setBrush(Vertical(face, tops[i], bottoms[i]));
    p.drawPath(ribbon);
    OutlinedText(p, QString::fromUtf8(words[i]), Font(kKai, 17, QFont::Bold),
                 face.adjusted(6, 0, -6, 0), QColor(120, 20, 10), QColor(255, 250, 230), 1.0);
    p.end();
    // The place labels take ids 360 to 362 and share the dialog's cream matte.
    catalog.Gif(360 + i, image, Matte(QColor(238, 222, 190)));
  }
}

void SettingCaptions(Catalog& catalog) {
  const char* const words[4] = {"背景音乐", "系统声音", "功能声音", "牌桌颜色"};
  // The names line up with words by index, so the four captions must stay in the same order.
  const std::string_view names[4] = {layout::kVosSetImage1_0, layout::kVosSetImage1_1,
                                     layout::kVosSetImage1_2, layout::kVosSetImage1_3};
  for (int i = 0; i < 4; ++i) {
    QImage image = Canvas(91, 35);
    QPainter p(&image);
    Prepare(p);
    const QRectF face(0, 0, 91, 35);
    Plate(p, face, 8, QColor(255, 244, 214), QColor(232, 196, 140), QColor(120, 60, 20),
          QColor(255, 255, 255, 170));
    OutlinedText(p, QString::fromUtf8(words[i]), Font(kKai, 18, QFont::Bold),
                 face.adjusted(4, 0, -4, 0), QColor(150, 36, 16), QColor(255, 250, 235), 0.8);
    p.end();
    catalog.Layout(names[i], image, Matte(QColor(238, 222, 190)));
  }
}

}  // namespace

void DrawButtons(Catalog& catalog) {
  PanelButtons(catalog);
  DialogButtons(catalog);
  ActionButtons(catalog);
  BankButtons(catalog);
  PhraseLabels(catalog);
  ReadyMarks(catalog);
  PlaceLabels(catalog);
  SettingCaptions(catalog);
}

}  // namespace tobrin::art
