/*
 * Ties the App to its loop: the constructor makes Guard the loop's callback guard, so End's
 * ProcessEnded and untrapped errors from any loop callback stop there, and the destructor removes
 * the guard again.
 */
#include "platform/app/App.h"

#include <cstdio>

#include "platform/app/RuntimeError.h"

namespace tobrin::app {

App::App(std::unique_ptr<EventLoop> loop, std::unique_ptr<MessageBoxes> boxes, QString programDir)
    : loop_(std::move(loop)), boxes_(std::move(boxes)), programDir_(std::move(programDir)) {
  while (programDir_.size() > 1 && programDir_.endsWith('/')) programDir_.chop(1);
  loop_->SetCallbackGuard([this](const std::function<void()>& fn) { Guard(fn); });
}

App::~App() {
  loop_->SetCallbackGuard({});
}

void App::End(int exitCode) {
  loop_->Stop(exitCode);
  throw ProcessEnded(exitCode);
}

void App::Guard(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const ProcessEnded&) {
    // the loop is stopped; the handler has unwound
  } catch (const RuntimeError& e) {
    // An error raised once the loop is already stopped ends quietly, with no box.
    if (loop_->Stopped()) return;
    std::fprintf(stderr, "tobrin: untrapped %s\n", e.what());
    boxes_->Show(QStringLiteral("运行时错误 '%1'").arg(e.Number()), QStringLiteral("Tobrin"));
    loop_->Stop(1);
  } catch (const std::exception& e) {
    if (loop_->Stopped()) return;
    std::fprintf(stderr, "tobrin: untrapped exception: %s\n", e.what());
    loop_->Stop(1);
  }
}

}  // namespace tobrin::app
