#include "platform/app/QuietMessages.h"

#include <mutex>

namespace tobrin::app {

namespace {
// Qt takes a plain function for its messages, so the filter in force is found here. Messages may
// come from any thread: the lock keeps the filters alive while one is handled.
std::recursive_mutex filterLock;
QuietMessages* filterInForce = nullptr;
// The handler in force before the first filter: a line that Qt routed to a filter just before
// the last one went away is its.
QtMessageHandler handlerBeforeFilters = nullptr;
}  // namespace

QuietMessages::QuietMessages(QStringList beginnings) : beginnings_(std::move(beginnings)) {
  std::lock_guard<std::recursive_mutex> lock(filterLock);
  previous_ = filterInForce;
  filterInForce = this;
  previousHandler_ = qInstallMessageHandler(&QuietMessages::Handle);
  if (previous_ == nullptr) handlerBeforeFilters = previousHandler_;
}

QuietMessages::~QuietMessages() {
  std::lock_guard<std::recursive_mutex> lock(filterLock);
  qInstallMessageHandler(previousHandler_);
  filterInForce = previous_;
}

void QuietMessages::Handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  std::lock_guard<std::recursive_mutex> lock(filterLock);
  // Each filter drops its own texts; the first handler that is not a filter gets the rest.
  for (QuietMessages* filter = filterInForce; filter != nullptr; filter = filter->previous_) {
    for (const QString& beginning : filter->beginnings_) {
      if (text.startsWith(beginning)) return;
    }
    if (filter->previousHandler_ != &QuietMessages::Handle) {
      filter->previousHandler_(type, context, text);
      return;
    }
  }
  // No filter is in force any more.
  if (handlerBeforeFilters != nullptr) handlerBeforeFilters(type, context, text);
}

}  // namespace tobrin::app
