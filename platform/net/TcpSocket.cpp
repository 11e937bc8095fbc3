/*
 * Runs an IPv4 TCP connection on the event loop in the states closed, connecting, connected,
 * closing and error. Adopt installs a descriptor and its watch, and UpdateWatch asks for writes
 * while connecting or while unsent_ holds bytes, and for reads while connected. OnReady finishes a
 * connect, flushes and reads. Incoming bytes gather in received_ until GetData takes them.
 * generation_ changes with each descriptor, and alive_ turns false on destruction, so code after a
 * handler call can tell whether its connection still stands.
 */
#include "platform/net/TcpSocket.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "platform/app/EventLoop.h"

namespace tobrin::net {

namespace {

// Bounds one read pass so a busy peer cannot hold the loop.
constexpr qsizetype kMaxReadPerPass = 256 * 1024;  // leave room for other events
constexpr qsizetype kMaxDrainOnClose = 1024 * 1024;

// A numeric address is taken as it is; otherwise the first IPv4 result of getaddrinfo. Empty names
// resolve to nothing.
std::optional<in_addr> Resolve(const QString& host) {
  QByteArray name = host.toUtf8();
  if (name.isEmpty()) return std::nullopt;
  in_addr addr{};
  if (inet_pton(AF_INET, name.constData(), &addr) == 1) return addr;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(name.constData(), nullptr, &hints, &found) != 0 || found == nullptr) {
    return std::nullopt;
  }
  addr = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
  freeaddrinfo(found);
  return addr;
}

}  // namespace

TcpSocket::TcpSocket(app::EventLoop& loop) : loop_(loop), alive_(std::make_shared<bool>(true)) {}

TcpSocket::TcpSocket(app::EventLoop& loop, int connectedFd) : TcpSocket(loop) {
  Adopt(connectedFd, kConnected);
}

TcpSocket::~TcpSocket() {
  *alive_ = false;
  Release();
}

bool TcpSocket::Connect() {
  // False only for a socket not closed. Later failures still return true and leave the state at
  // kError.
  if (state_ != kClosed) return false;
  received_.clear();
  unsent_.clear();
  std::optional<in_addr> addr = Resolve(remoteHost_);
  if (!addr || remotePort_ <= 0 || remotePort_ > 65535) {
    state_ = kError;
    return true;
  }
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    state_ = kError;
    return true;
  }
  int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<uint16_t>(remotePort_));
  to.sin_addr = *addr;
  int rc = ::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to);
  if (rc == 0) {
    Adopt(fd, kConnected);
  } else if (errno == EINPROGRESS || errno == EINTR) {
    Adopt(fd, kConnecting);
  } else {
    ::close(fd);
    state_ = kError;
  }
  return true;
}

void TcpSocket::Close() {
  if (fd_ >= 0) {
    // One last attempt for queued bytes; its result is ignored.
    if (state_ == kConnected && !unsent_.isEmpty()) {
      ::send(fd_, unsent_.constData(), static_cast<size_t>(unsent_.size()), MSG_NOSIGNAL);
    }
    // Unread bytes would make the system reset the connection instead of closing it, and a
    // reset may destroy what the peer has not read yet.
    char scrap[4096];
    // Reads at most 1 MiB in 4 KiB pieces, stopping at end of stream, error or would-block.
    for (qsizetype drained = 0; drained < kMaxDrainOnClose;) {
      ssize_t n = ::recv(fd_, scrap, sizeof scrap, 0);
      if (n <= 0) break;
      drained += n;
    }
  }
  Release();
  state_ = kClosed;
  received_.clear();
  unsent_.clear();
}

bool TcpSocket::SendData(const QByteArray& bytes) {
  if (state_ != kConnected) return false;
  unsent_.append(bytes);
  Flush();
  // False when the flush failed and turned the state to kError.
  return state_ == kConnected;
}

QByteArray TcpSocket::GetData() {
  QByteArray out;
  // Swapping leaves received_ empty for the next arrivals.
  out.swap(received_);
  return out;
}

void TcpSocket::Adopt(int fd, int state) {
  // Releasing the previous descriptor first means an adopted socket never leaks one.
  Release();
  fd_ = fd;
  state_ = state;
  ++generation_;
  std::shared_ptr<bool> alive = alive_;
  // Starts watching neither direction; UpdateWatch sets what the state needs.
  watch_ = loop_.WatchFd(fd, false, false, [this, alive](bool readable, bool writable) {
    if (*alive) OnReady(readable, writable);
  });
  UpdateWatch();
}

void TcpSocket::Release() {
  if (watch_ != 0) loop_.Unwatch(watch_);
  watch_ = 0;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  // Bumped on every release, so a reconnect also gets a new generation in Adopt.
  ++generation_;
}

void TcpSocket::UpdateWatch() {
  if (watch_ == 0) return;
  bool wantRead = state_ == kConnected;
  bool wantWrite = state_ == kConnecting || (state_ == kConnected && !unsent_.isEmpty());
  loop_.SetWatch(watch_, wantRead, wantWrite);
}

void TcpSocket::OnReady(bool readable, bool writable) {
  if (state_ == kConnecting) {
    FinishConnect();
    return;
  }
  // A closing or failed socket ignores late readiness.
  if (state_ != kConnected) return;
  if (writable) Flush();
  // Flush may have failed and changed the state, so reading waits on a fresh check.
  if (readable && state_ == kConnected) ReadAvailable();
}

void TcpSocket::FinishConnect() {
  int error = 0;
  socklen_t len = sizeof error;
  if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &len) != 0) error = errno;
  // The result is not known yet; the next writability asks again.
  if (error == EINPROGRESS || error == EALREADY) return;  // not decided yet
  if (error != 0) {
    Fail();
    return;
  }
  state_ = kConnected;
  UpdateWatch();
}

void TcpSocket::ReadAvailable() {
  qsizetype got = 0;
  bool peerClosed = false;
  bool broken = false;
  char buffer[16384];
  // Each recv takes up to 16 KiB. The loop stops once 256 KiB have arrived, and what remains waits
  // for the next readiness.
  while (got < kMaxReadPerPass) {
    ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
    if (n > 0) {
      received_.append(buffer, n);
      got += n;
    } else if (n == 0) {
      peerClosed = true;
      break;
    } else if (errno != EINTR) {
      // Would-block simply ends the pass; other errors break the connection.
      broken = errno != EAGAIN && errno != EWOULDBLOCK;
      break;
    }
  }
  // received_ is kept, so the handler still gets the last bytes before the close.
  if (peerClosed || broken) {
    Release();
    unsent_.clear();
    state_ = peerClosed ? kClosing : kError;
  }
  const uint64_t generation = generation_;
  std::shared_ptr<bool> alive = alive_;
  if (got > 0 && OnDataArrival) {
    auto handler = OnDataArrival;  // the handler may replace itself
    // The count given is everything buffered so far, not only this pass.
    handler(static_cast<int>(received_.size()));
    // The handler destroyed the socket, so no member may be touched.
    if (!*alive) return;
  }
  // The close belongs to this connection only: the data handler may have opened another.
  if (peerClosed && generation == generation_ && state_ == kClosing && OnClose) {
    auto handler = OnClose;
    handler();
  }
}

void TcpSocket::Flush() {
  while (!unsent_.isEmpty()) {
    ssize_t n = ::send(fd_, unsent_.constData(), static_cast<size_t>(unsent_.size()), MSG_NOSIGNAL);
    if (n > 0) {
      // Partial sends drop just what went out; the rest is tried again.
      unsent_.remove(0, n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      break;
    } else {
      // A zero-byte send or any other error ends the connection.
      Fail();
      return;
    }
  }
  UpdateWatch();
}

void TcpSocket::Fail() {
  // Drops the descriptor and queued output but leaves received_ for GetData.
  Release();
  unsent_.clear();
  state_ = kError;
}

}  // namespace tobrin::net
