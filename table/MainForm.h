#pragma once
// The table window: every control of its design layout, with the design values that no code
// changes (kind, nesting, rectangle, visibility, stretch, picture, colours, fonts) and the
// timers, all off. Start-up and the layout routines move, size, show and hide the controls;
// the subsystems install the event handlers on the controls' and arrays' events.
//
// Units: the window measures in twips (15 to the pixel); Pic1, the table surface, and Pic2 in
// pixels, so every child of Pic1 is placed in pixels of the 1024 x 768 table.

#include <QString>

#include "anigif/ucAniGIF.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Embedded.h"
#include "platform/forms/Form.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"
#include "platform/net/TcpSocket.h"
#include "platform/web/WebBrowser.h"

namespace tobrin::table {

class MainForm : public forms::Form {
 public:
  explicit MainForm(forms::Forms& forms);
  ~MainForm() override;

  // The window frame (children of the window, in twips).
  forms::Image Skin;
  forms::Image ImgIcon;
  forms::ControlArray<forms::Image> ImgClose;  // 0 the button, 1..3 normal, hover, pressed
  forms::ControlArray<forms::Image> ImgMin;
  forms::Label lcaption;
  forms::Label LbMove;

  // The two table pictures of the settings window (hidden).
  forms::PictureBox pic3;
  forms::PictureBox pic4;

  // The table surface and everything on it (pixels).
  forms::PictureBox Pic1;

  forms::Image imgDinglan;
  forms::Image imgDilan;
  forms::Image imgLocation;
  forms::Image Bird;
  forms::Image ImgShuffle;
  forms::Image Imgwealth;
  forms::Image Time_Img;
  forms::ControlArray<forms::Image> Dianpai0;
  forms::ControlArray<forms::Image> Dianpai1;
  forms::ControlArray<forms::Image> Dianpai2;
  forms::ControlArray<forms::Image> Dianpai3;
  forms::ControlArray<forms::Image> kouPai;
  forms::ControlArray<forms::Image> shanImage;  // 0, 1, 2 in the layout
  forms::ControlArray<forms::Image> cardImage1;
  forms::ControlArray<forms::Image> cardImage2;
  forms::ControlArray<forms::Image> cardImage3;
  forms::ControlArray<forms::Image> cardImage0;
  forms::ControlArray<forms::Image> imgVezrakuang;
  forms::ControlArray<forms::Image> OK;
  forms::ControlArray<forms::Image> Tou;
  forms::ControlArray<forms::Image> AnNiu;
  forms::ControlArray<forms::Image> Operation;
  forms::Image imgword1;
  forms::Image imgword2;
  forms::Image Bank;
  forms::ControlArray<forms::Image> ImgProp;

  forms::ControlArray<forms::Label> Nid;
  forms::ControlArray<forms::Label> Cash;
  forms::ControlArray<forms::Label> Level;
  forms::Label Location;
  forms::Label Number;
  forms::Label Label2;
  forms::Label Label3;
  forms::Label Label4;
  forms::ControlArray<forms::Label> lbfont;  // 0, 1, 2 in the layout
  forms::Label lbwealth;
  forms::Label Lbchat;
  forms::Label LblShuffle;
  forms::Label LbProp;
  forms::Label Proponeself;

  forms::ControlArray<forms::ListBox> Sysmsg;  // 0 and 1 in the layout
  forms::TextBox Chat;
  forms::PictureBox Pic2;
  web::WebBrowser WebBrowser1;
  web::WebBrowser WebBrowser2;
  // Place and show it through the control (GIFplayer.Move, SetVisible, ZOrder); the animation's
  // own members through -> (GIFplayer->LoadAnimatedGIF_Array...).
  forms::Embedded<anigif::ucAniGIF> GIFplayer;

  // Not a window control in this system, but owned by the window as in the original.
  net::TcpSocket Winsock1;

  forms::Timer TimerBong;
  forms::Timer TimerProp;
  forms::Timer TimerChat;
  forms::Timer Timerformer;
  forms::Timer TimerShuffle;
  forms::Timer TimerKeepAlive;
  forms::Timer TimerMusic;

 protected:
  void Design() override;

 private:
  void DesignChrome();
  void DesignTableImages();
  void DesignTableLabels();
  void DesignTableOthers();
};

// Gives the control the table's custom pointer (the arrow's tip is its hot spot); the smaller
// windows give it to their buttons too.
void UseTablePointer(forms::Control& control);

}  // namespace tobrin::table
