// Runs under Xvfb: an owned form's window names its owner's to the window manager
// (WM_TRANSIENT_FOR), whatever kind of window Qt makes of it.
#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>
#include <cstdlib>

#include "tests/platform/forms/FormsFixture.h"

namespace tobrin::forms::test {
namespace {

// The window that WM_TRANSIENT_FOR of the window names, 0 for none.
xcb_window_t TransientFor(const QWidget& window) {
  xcb_connection_t* x = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
  const auto cookie = xcb_get_property(x, 0, static_cast<xcb_window_t>(window.winId()),
                                       XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1);
  xcb_get_property_reply_t* reply = xcb_get_property_reply(x, cookie, nullptr);
  xcb_window_t owner = 0;
  if (reply != nullptr && xcb_get_property_value_length(reply) == sizeof owner) {
    owner = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
  }
  free(reply);
  return owner;
}

using OwnerHintX11Test = FormsFixture;

TEST_F(OwnerHintX11Test, AnOwnedWindowNamesItsOwnerInAndOutOfTheTaskbar) {
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
  ShowForm();
  const auto table = static_cast<xcb_window_t>(form.Window()->winId());
  for (bool inTaskbar : {true, false}) {
    TestForm card(forms, QStringLiteral("Card"));
    TestForm other(forms, QStringLiteral("Other"));
    card.SetOwner(&form);
    card.SetShowInTaskbar(inTaskbar);
    other.SetShowInTaskbar(inTaskbar);
    // Qt writes the hint afresh at every mapping of a window, also of one whose kind changes.
    const auto expectOwned = [&](const char* when) {
      loop.Settle();
      EXPECT_EQ(TransientFor(*card.Window()), table) << when << ", in the taskbar " << inTaskbar;
    };
    card.Show();
    other.Show();
    expectOwned("shown");
    EXPECT_NE(TransientFor(*other.Window()), table) << "in the taskbar " << inTaskbar;
    card.Hide();
    card.Show();
    expectOwned("shown again");
    card.SetShowInTaskbar(!inTaskbar);
    expectOwned("moved in or out of the taskbar");
  }
}

}  // namespace
}  // namespace tobrin::forms::test
