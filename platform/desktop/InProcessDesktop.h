#pragma once
// The desktop of a unit test: windows of "other programs" are stand-ins that a test adds by
// title and inspects (the messages they received, whether they are minimised), and can script
// (an answer to each message). Our own windows are the test's widgets, shown minimised and
// normal through Qt's window state. Posted messages are delivered from the event loop, like the
// real ones.

#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/desktop/DesktopServices.h"

namespace tobrin::desktop {

class PostedCalls;

class InProcessDesktop : public DesktopServices {
 public:
  // Another program's top-level window.
  struct OtherWindow {
    QString title;
    bool minimized = false;
    // Messages delivered to it (posted ones, and system commands as kSysCommandMessage with
    // the command in wParam), in arrival order.
    std::vector<WindowMessage> received;
    // Runs for each delivered message, after it was recorded: the stand-in's answer.
    std::function<void(const WindowMessage&)> onMessage;
  };

  explicit InProcessDesktop(app::EventLoop& loop);
  ~InProcessDesktop() override;

  WindowHandle AddOtherWindow(const QString& title);
  // The window closes: it is no longer found, and messages to it are dropped.
  void RemoveOtherWindow(WindowHandle window);
  // nullptr when the handle is not (or no longer) another program's window.
  OtherWindow* Other(WindowHandle window);

  WindowHandle FindWindow(const QString& title) override;
  WindowHandle FindOtherWindow(const QString& title) override;
  bool PostMessage(WindowHandle window, uint32_t message, int32_t wParam = 0,
                   int32_t lParam = 0) override;
  bool SendSysCommand(WindowHandle window, SysCommand command) override;
  WindowHandle HandleOf(QWidget* window) override;
  QWidget* OwnWindow(WindowHandle window) const override;
  // Qt's own window states stand for the window manager here.
  bool WindowManagerRuns() override { return true; }

 private:
  void Deliver(WindowHandle window, const WindowMessage& message);

  std::unique_ptr<PostedCalls> posted_;
  WindowHandle next_ = 0x1000;
  std::map<WindowHandle, OtherWindow> others_;
  std::map<WindowHandle, QPointer<QWidget>> own_;
};

}  // namespace tobrin::desktop
