// The other process of the X11 desktop test: a window titled "Tobrin 牌桌" that finds the window
// named on its command line, posts it 22, 771, 1024 and 1125 (wParam = the message's index,
// lParam = its negative), and expects the same four back. It prints one line per step on stdout
// and takes orders from stdin: "minimize" and "restore" send that system command to the other
// window, "quit" ends.
#include <unistd.h>
#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <string>

#include "platform/app/QtLoop.h"
#include "platform/desktop/X11Desktop.h"

using tobrin::desktop::SysCommand;
using tobrin::desktop::WindowMessage;

namespace {
constexpr uint32_t kMessages[] = {22, 771, 1024, 1125};

void Say(const char* line) {
  std::printf("%s\n", line);
  std::fflush(stdout);
}
}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  if (argc < 2) return 2;
  const QString otherTitle = QString::fromUtf8(argv[1]);
  tobrin::app::QtLoop loop;
  tobrin::desktop::X11Desktop desktop(loop);

  QWidget window;
  window.setWindowTitle(QStringLiteral("Tobrin 牌桌"));
  window.resize(200, 100);
  window.show();

  size_t echoes = 0;
  desktop.SetMessageHook([&](const WindowMessage& m) {
    bool expected = echoes < 4 && m.message == kMessages[echoes] &&
                    m.wParam == static_cast<int32_t>(echoes) &&
                    m.lParam == -static_cast<int32_t>(echoes);
    if (!expected) {
      std::printf("unexpected %u %d %d\n", m.message, m.wParam, m.lParam);
      std::fflush(stdout);
      loop.Stop(1);
      return true;
    }
    if (++echoes == 4) Say("echoed");
    return true;
  });

  tobrin::desktop::WindowHandle other = 0;
  QTimer::singleShot(0, [&] {
    other = desktop.FindWindow(otherTitle);
    if (other == 0) {
      Say("not found");
      loop.Stop(1);
      return;
    }
    for (int i = 0; i < 4; ++i) desktop.PostMessage(other, kMessages[i], i, -i);
    Say("posted");
  });

  QSocketNotifier orders(STDIN_FILENO, QSocketNotifier::Read);
  std::string pending;
  QObject::connect(&orders, &QSocketNotifier::activated, [&] {
    char buffer[256];
    ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) {
      loop.Stop(0);
      return;
    }
    pending.append(buffer, static_cast<size_t>(n));
    for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
      std::string order = pending.substr(0, end);
      if (order == "minimize" || order == "restore") {
        bool sent = desktop.SendSysCommand(
            other, order == "minimize" ? SysCommand::Minimize : SysCommand::Restore);
        Say(sent ? "sent" : "send failed");
      } else if (order == "quit") {
        loop.Stop(0);
      }
    }
  });
  return loop.Run();
}
