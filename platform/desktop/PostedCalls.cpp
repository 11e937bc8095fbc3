#include "platform/desktop/PostedCalls.h"

#include <QMetaObject>

#include "platform/app/EventLoop.h"

namespace tobrin::desktop {

void PostedCalls::Post(std::function<void()> call) {
  QMetaObject::invokeMethod(
      this,
      [this, call = std::move(call)] {
        // The stopped check runs when the call is due, not when it was posted, so a call queued
        // before the loop stopped is skipped.
        if (!loop_.Stopped()) loop_.RunCallback(call);
      },
      Qt::QueuedConnection);
}

}  // namespace tobrin::desktop
