/*
 * Opens a non-blocking IPv4 listening socket and watches it on the event loop for readability.
 * Each readiness accepts until accept4 stops, wraps each new descriptor in a TcpSocket and passes
 * it to OnAccepted. The shared alive_ flag lets the watch callback and the accept loop notice that
 * a handler destroyed the listener.
 */
#include "platform/net/TcpListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "platform/app/EventLoop.h"

namespace tobrin::net {

TcpListener::TcpListener(app::EventLoop& loop)
    : loop_(loop), alive_(std::make_shared<bool>(true)) {}

TcpListener::~TcpListener() {
  *alive_ = false;
  Close();
}

bool TcpListener::Listen(uint16_t port, const QString& address) {
  Close();
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_port = htons(port);
  // The address must be a dotted IPv4 literal; a host name fails here.
  if (inet_pton(AF_INET, address.toLatin1().constData(), &at.sin_addr) != 1) return false;
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  socklen_t len = sizeof at;
  // getsockname reads back the bound port, which is how port 0 becomes the port the system chose.
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&at), sizeof at) != 0 || ::listen(fd, 16) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&at), &len) != 0) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  port_ = ntohs(at.sin_port);
  std::shared_ptr<bool> alive = alive_;
  watch_ = loop_.WatchFd(fd_, true, false, [this, alive](bool, bool) {
    if (*alive) AcceptPending();
  });
  return true;
}

void TcpListener::Close() {
  if (watch_ != 0) loop_.Unwatch(watch_);
  watch_ = 0;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  port_ = 0;
}

void TcpListener::AcceptPending() {
  std::shared_ptr<bool> alive = alive_;
  // Stops when a handler destroyed the listener (alive false) or closed it (fd_ -1).
  while (*alive && fd_ >= 0) {
    int fd = ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      // Interrupted or aborted accepts are retried. Any other result, including would-block, ends
      // the pass.
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return;
    }
    std::unique_ptr<TcpSocket> socket(new TcpSocket(loop_, fd));
    // With no handler the accepted socket is destroyed at the end of this iteration.
    if (OnAccepted) {
      // A copy, so the call is unaffected if the handler reassigns OnAccepted.
      auto handler = OnAccepted;
      handler(std::move(socket));
    }
  }
}

}  // namespace tobrin::net
