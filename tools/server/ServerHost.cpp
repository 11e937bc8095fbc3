/*
 * Runs the server's loopback TCP side on an event loop. It accepts connections, hands received
 * bytes to the Table, queues and flushes the Table's outgoing messages, and drives a single timer.
 * Every event handler ends in AfterEvent. That function destroys connections found dead while
 * sending and reports them to the Table; they are queued in lost_ rather than reported from within
 * Send. It then re-arms the timer for the earlier of the Table's deadline and any closing
 * connection's limit. A closed connection first drains its queue, and after Shutdown the done
 * callback runs once no connections remain.
 */
#include "tools/server/ServerHost.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tobrin::server {

namespace {
// Connections beyond this count are accepted and closed at once, without the Table hearing of
// them.
constexpr size_t kMaxClients = 64;
// A Send that would push a queue past 1 MiB drops that connection.
constexpr size_t kMaxQueuedBytes = 1 << 20;  // a client that reads nothing is dropped here
// A closing connection is destroyed after this long, even with output still queued.
constexpr int64_t kCloseLingerMs = 5000;
// One recv per readiness event reads at most this much into a stack buffer.
constexpr size_t kReadChunk = 64 * 1024;
}  // namespace

// The Table gets the loop's clock and this host as its connection interface.
ServerHost::ServerHost(app::EventLoop& loop, TableConfig config, LogSink log)
    : loop_(loop), log_(std::move(log)), timer_(loop) {
  table_ = std::make_unique<Table>(
      std::move(config), [this] { return loop_.NowMs(); }, *this);
  timer_.OnTimer = [this] { OnTimer(); };
}

// Connections are closed without telling the Table.
ServerHost::~ServerHost() {
  timer_.SetEnabled(false);
  for (auto& [id, c] : clients_) CloseWatched(c.watch, c.fd);
  if (listenFd_ >= 0) CloseWatched(listenWatch_, listenFd_);
}

void ServerHost::CloseWatched(int watch, int fd) {
  loop_.Unwatch(watch);
  ::close(fd);
}

bool ServerHost::Listen(uint16_t port, std::string* error) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    *error = std::string("socket: ") + std::strerror(errno);
    return false;
  }
  int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 16) != 0) {
    *error = "127.0.0.1:" + std::to_string(port) + ": " + std::strerror(errno);
    ::close(fd);
    return false;
  }
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  listenFd_ = fd;
  listenWatch_ = loop_.WatchFd(fd, true, false, [this](bool, bool) { OnListenReady(); });
  AfterEvent();
  return true;
}

// AfterEvent arms the timer for any deadline the resumed hand already has.
bool ServerHost::Resume(const SavedTable& saved, std::string* error) {
  if (!table_->Resume(saved, error)) return false;
  AfterEvent();
  return true;
}

void ServerHost::OnListenReady() {
  // The socket is non-blocking, so accept4 fails once the backlog is empty, ending the loop; other
  // errors end it too.
  while (true) {
    int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) break;
    if (clients_.size() >= kMaxClients || shuttingDown_) {
      ::close(fd);
      continue;
    }
    int one = 1;  // one message at a time, at once: no waiting for the peer's acknowledgement
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    // Each connection gets the next id; ids are not reused while nextId_ keeps counting.
    int id = nextId_++;
    Client& c = clients_[id];
    c.fd = fd;
    c.watch =
        loop_.WatchFd(fd, true, false, [this, id](bool r, bool w) { OnClientReady(id, r, w); });
    table_->OnConnect(id);
  }
  AfterEvent();
}

void ServerHost::OnClientReady(int id, bool readable, bool writable) {
  // Flush may destroy the client, so it is looked up again afterwards.
  if (writable) Flush(id);
  auto it = clients_.find(id);
  if (readable && it != clients_.end()) {
    char buf[kReadChunk];
    ssize_t n = ::recv(it->second.fd, buf, sizeof buf, 0);
    if (n > 0) {
      // Data from a connection being closed is read and discarded.
      if (!it->second.closing)
        table_->OnData(id, reinterpret_cast<const uint8_t*>(buf), static_cast<size_t>(n));
    } else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
      // If the connection was already closing, the Table closed it itself and is not told again.
      bool known = !it->second.closing;
      Destroy(id);
      if (known) table_->OnDisconnect(id);
    }
  }
  AfterEvent();
}

// The Table runs first; then connections whose linger time has passed are destroyed.
void ServerHost::OnTimer() {
  table_->OnTimer();
  std::vector<int> overdue;
  for (const auto& [id, c] : clients_)
    if (c.closing && loop_.NowMs() >= c.closeBy) overdue.push_back(id);
  for (int id : overdue) Destroy(id);
  AfterEvent();
}

void ServerHost::AfterEvent() {
  // Looped because OnDisconnect can make the Table send, and a failing Send can add to lost_
  // again.
  while (!lost_.empty()) {
    std::vector<int> lost;
    lost.swap(lost_);
    for (int id : lost) {
      auto it = clients_.find(id);
      if (it == clients_.end()) continue;
      bool known = !it->second.closing;
      Destroy(id);
      if (known) table_->OnDisconnect(id);
    }
  }
  std::optional<int64_t> next = table_->NextDeadline();
  for (const auto& [id, c] : clients_)
    if (c.closing && (!next || c.closeBy < *next)) next = c.closeBy;
  timer_.SetEnabled(false);
  if (next) {
    // A deadline already passed fires after 1 ms. A distant one is capped at an hour and
    // recalculated when the timer fires.
    int64_t wait = std::clamp<int64_t>(*next - loop_.NowMs(), 1, 3600 * 1000);
    timer_.SetInterval(static_cast<int>(wait));
    timer_.SetEnabled(true);
  }
  if (shuttingDown_ && clients_.empty() && shutdownDone_) {
    // Cleared before the call, so done runs only once.
    auto done = std::move(shutdownDone_);
    shutdownDone_ = nullptr;
    done();
  }
}

// Messages to unknown or closing connections are dropped silently; otherwise a send is tried at
// once.
void ServerHost::Send(int conn, const GameMessage& message) {
  auto it = clients_.find(conn);
  if (it == clients_.end() || it->second.closing) return;
  Client& c = it->second;
  // The queue is cleared, and the connection is destroyed and reported at the end of the current
  // event.
  if (c.out.size() + message.size() > kMaxQueuedBytes) {
    Log("connection " + std::to_string(conn) + " does not read; dropped");
    c.out.clear();
    lost_.push_back(conn);
    return;
  }
  c.out.append(reinterpret_cast<const char*>(message.data()), message.size());
  Flush(conn);
}

// Queued output is still sent within kCloseLingerMs; with nothing queued, the connection is
// destroyed at once. No OnDisconnect follows for it.
void ServerHost::Close(int conn) {
  auto it = clients_.find(conn);
  if (it == clients_.end()) return;
  it->second.closing = true;
  it->second.closeBy = loop_.NowMs() + kCloseLingerMs;
  if (it->second.out.empty()) Destroy(conn);
}

// Sends until the queue is empty or the socket would block. Write interest stays on only while
// bytes remain.
void ServerHost::Flush(int id) {
  auto it = clients_.find(id);
  if (it == clients_.end()) return;
  Client& c = it->second;
  while (!c.out.empty()) {
    ssize_t n = ::send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      c.out.erase(0, static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) break;
    // Reached when send returns 0 or fails with a hard error.
    c.out.clear();  // the peer is gone
    if (c.closing) {
      Destroy(id);
    } else {
      lost_.push_back(id);
    }
    return;
  }
  if (c.out.empty() && c.closing) {
    Destroy(id);
    return;
  }
  loop_.SetWatch(c.watch, true, !c.out.empty());
}

void ServerHost::Destroy(int id) {
  auto it = clients_.find(id);
  if (it == clients_.end()) return;
  CloseWatched(it->second.watch, it->second.fd);
  clients_.erase(it);
}

// Closing the listening socket stops new connections, and the Table sends the notice and closes
// its players. done may run before Shutdown returns if no connections are left.
void ServerHost::Shutdown(const std::string& notice, std::function<void()> done) {
  shuttingDown_ = true;
  shutdownDone_ = std::move(done);
  if (listenFd_ >= 0) {
    CloseWatched(listenWatch_, listenFd_);
    listenFd_ = -1;
  }
  table_->Shutdown(notice);
  AfterEvent();
}

// Without a sink, lines are discarded.
void ServerHost::Log(const std::string& line) {
  if (log_) log_(line);
}

}  // namespace tobrin::server
