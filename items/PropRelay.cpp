// The poll of the plug-in's outputs and the texts it shows.
#include "items/PropRelay.h"

#include <optional>

#include "core/Client.h"
#include "core/Total.h"
#include "items/BaoXiang.h"
#include "items/PropBridge.h"
#include "platform/app/App.h"
#include "platform/app/Checked.h"
#include "platform/text/Gbk.h"
#include "platform/text/VbConvert.h"
#include "table/MainForm.h"
#include "window/ChatDisplay.h"
#include "window/ChatInput.h"
#include "window/Information.h"
#include "window/WindowProcedures.h"

namespace tobrin::items {

namespace {

constexpr int kTickerChars = 45;
// The label box must have exactly four entries; a box of any other size leaves the label output
// unshown.
constexpr size_t kLabelBoxSize = 4;
// Together with -kKeyLimit - 1, this gives the int16 range -32768..32767.
constexpr int kKeyLimit = 32767;

// The text of a kind-3..5 output as a whole number (nearest, halves to even); none when it is no
// number or lies outside the key codes' 16-bit range.
std::optional<int> OutputNumber(const QString& text) {
  double v = 0;
  try {
    // For example, "2.5" becomes 2, "3.5" becomes 4, and "40000" gives none because it lies
    // outside the range.
    v = text::RoundHalfEven(text::ToDouble(text));
  } catch (const app::RuntimeError&) {
    return std::nullopt;  // not a number: the output does nothing
  }
  if (!(v >= -kKeyLimit - 1 && v <= kKeyLimit)) return std::nullopt;
  return static_cast<int>(v);
}

int32_t StyleAt(const std::vector<int32_t>& style, size_t i) {
  // A style with too few entries raises SubscriptOutOfRange, after LbProp's box and any earlier
  // style entries have already been set.
  if (i >= style.size()) app::Raise(app::ErrorKind::SubscriptOutOfRange, "Prop_LabelStyle");
  return style[i];
}

// The message and label kinds clear the fields they used once they are shown; the other kinds
// leave the fields as they are.
void CarryOut(core::Client& c) {
  PropState& p = c.items;
  switch (p.Prop_SendKind) {
    case kOutputMessage:
      if (!p.Prop_SendText.isEmpty()) {
        ShowPropMessage(c, p.Prop_SendText);
        p.Prop_SendText.clear();
      }
      break;
    case kOutputLabel:
      if (!p.Prop_SendText.isEmpty() && p.Prop_LabelBox.size() == kLabelBoxSize) {
        ShowPropLabel(c, p.Prop_SendText, p.Prop_LabelBox, p.Prop_LabelStyle);
        p.Prop_SendText.clear();
        p.Prop_LabelBox.clear();
        p.Prop_LabelStyle.clear();
      }
      break;
    case kOutputSend:
      // The message is sent only when it has exactly kMessageSize bytes; otherwise nothing is
      // sent.
      if (p.Prop_SendMsg.size() == static_cast<size_t>(core::kMessageSize)) {
        core::GameMessage m;
        std::copy(p.Prop_SendMsg.begin(), p.Prop_SendMsg.end(), m.begin());
        core::SendCommand(c, m);
      }
      break;
    case kOutputWhisper:
      if (auto v = OutputNumber(p.Prop_SendText); v && *v >= 1 && *v <= 3) {
        window::Tou_Click(c, *v);
      }
      break;
    case kOutputKey:
      if (auto v = OutputNumber(p.Prop_SendText)) {
        int key = *v;
        // The key goes to the table's key handler with a shift state of 0.
        window::Pic1_KeyDown(c, key, 0);
      }
      break;
    case kOutputHover:
      if (auto v = OutputNumber(p.Prop_SendText); v && *v >= 0 && *v <= 3) {
        window::Tou_MouseMove(c, *v);
      }
      break;
    default:
      break;
  }
}

}  // namespace

bool PollPlugin(core::Client& c) {
  PropState& p = c.items;
  // The count is read once per round. PropRunning is checked before each fetch, because carrying
  // out an output, such as a key, may stop the plug-in partway through the round.
  const int16_t n = app::I16(p.Prop_Dll->CheckSendBuff());
  for (int h = 1; h <= n; ++h) {
    if (!PropRunning(c)) return false;
    // The kind is reset before each fetch, so an output whose kind the plug-in leaves unset falls
    // into the default case and does nothing.
    p.Prop_SendKind = kOutputNone;
    p.Prop_Dll->GetSendBuff(p.Prop_SendPic, p.Prop_SendText, p.Prop_SendMsg, p.Prop_SendKind,
                            p.Prop_LabelBox, p.Prop_LabelStyle);
    CarryOut(c);
  }
  return PropRunning(c);
}

void ShowPropMessage(core::Client& c, QString& text) {
  window::AddChatLogLine(c, text);
  // The caller's string is cut in place after the chat log has received the whole text.
  text = text.left(kTickerChars);
  window::AddTickerLine(c, text);
}

void ShowPropLabel(core::Client& c, const QString& text, const std::vector<int32_t>& box,
                   const std::vector<int32_t>& style) {
  PropState& p = c.items;
  table::MainForm& f = c.MainForm();
  forms::Label& label = f.LbProp;
  // The label stays hidden while it is resized and restyled, then is shown once the caption is
  // set.
  label.SetVisible(false);
  // The plug-in gives the label its box: it no longer sizes itself to its text.
  label.SetAutoSize(false);
  label.SetWidth(box[0]);
  label.SetHeight(box[1]);
  label.SetLeft(box[2]);
  label.SetTop(box[3]);
  label.SetFontSize(StyleAt(style, 2));
  label.SetForeColor(static_cast<forms::OleColor>(StyleAt(style, 3)));
  label.SetAlignment(StyleAt(style, 4));
  label.SetCaption(text);
  label.SetVisible(true);
  // Timing starts only when both the interval and the tick count are at least 1; otherwise the
  // label stays until it is cleared elsewhere. For example, a style of 500 and 6 hides it after
  // six ticks, about 3 s.
  if (StyleAt(style, 0) >= 1 && StyleAt(style, 1) >= 1) {
    f.TimerProp.SetInterval(StyleAt(style, 0));
    p.Prop_nLabelLife = app::I16(StyleAt(style, 1));
    p.Prop_nLabelTicks = 0;
    p.Prop_bLabelTimed = true;
    f.TimerProp.SetEnabled(true);
  }
}

int16_t TextCellWidth(const QString& text) {
  int16_t cells = 0;
  // For example, "ab" followed by one double-byte character gives 4 cells; the addition is checked
  // at 16 bits.
  for (QChar ch : text) cells = app::Add16(cells, text::IsSingleByte(ch) ? 1 : 2);
  return cells;
}

void TimerProp_Timer(core::Client& c) {
  PropState& p = c.items;
  table::MainForm& f = c.MainForm();
  // The timer is turned off on entry, and each branch turns it back on only if it should keep
  // running. The count-up takes priority over the label's timing.
  f.TimerProp.SetEnabled(false);
  if (p.Prop_bCounting) {
    CountUpStep(c);
    return;
  }
  if (!p.Prop_bLabelTimed) {
    f.TimerProp.SetEnabled(true);
    return;
  }
  p.Prop_nLabelTicks = app::Add16(p.Prop_nLabelTicks, 1);
  // With a life of 6, ticks 1 to 5 turn the timer back on, and tick 6 clears the label and ends
  // the timing.
  if (p.Prop_nLabelTicks == p.Prop_nLabelLife) {
    f.LbProp.SetCaption(QString());
    f.LbProp.SetVisible(false);
    p.Prop_nLabelTicks = 0;
    p.Prop_bLabelTimed = false;
  } else {
    f.TimerProp.SetEnabled(true);
  }
}

void ClearPropShow(core::Client& c) {
  PropState& p = c.items;
  table::MainForm& f = c.MainForm();
  // Every loaded chest image that is visible or enabled is hidden and disabled.
  for (int i : f.ImgProp.Indexes()) {
    forms::Image& chest = f.ImgProp[i];
    if (chest.Visible() || chest.Enabled()) {
      chest.SetVisible(false);
      chest.SetEnabled(false);
    }
  }
  if (f.LbProp.Visible()) {
    f.LbProp.SetCaption(QString());
    f.LbProp.SetVisible(false);
  }
  if (PropRunning(c)) Prop_InitShowNext(c, true);
  // The score texts and adjustments are cleared whether or not the plug-in runs.
  p.g_strPropScoreText.fill(QString());
  p.g_strScoreParts.clear();
  p.g_dblPropScoreAdj.fill(0);
}

}  // namespace tobrin::items
