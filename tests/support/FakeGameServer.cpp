/*
 * Implements a test server on a real listener. Each accepted socket becomes a Connection whose
 * data handler appends to its received buffer and whose close handler closes it. Connections are
 * never removed from the list, so indices and Accepted keep counting closed ones. After each
 * accept, every socket of this process connected on the server's port gets TCP_NODELAY. Methods
 * without an index act on the newest connection, and Cut splits received bytes into whole
 * messages.
 */
#include "tests/support/FakeGameServer.h"

#include <dirent.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <cstdlib>
#include <vector>

#include "platform/net/TcpListener.h"
#include "platform/net/TcpSocket.h"

namespace tobrin::test {

namespace {

// The descriptors open in this process, as /proc lists them; every number below the limit where
// that list cannot be read.
std::vector<int> OpenDescriptors() {
  std::vector<int> fds;
  // The directory's own descriptor is listed too; it is not a socket, fails getsockname below, and
  // is skipped.
  if (DIR* dir = ::opendir("/proc/self/fd")) {
    while (const dirent* entry = ::readdir(dir)) {
      if (entry->d_name[0] != '.') fds.push_back(std::atoi(entry->d_name));
    }
    ::closedir(dir);
    return fds;
  }
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  // The fallback scan is capped at 4096 descriptors, however high the limit is.
  int maxFd = limit.rlim_cur > 4096 ? 4096 : static_cast<int>(limit.rlim_cur);
  for (int fd = 0; fd < maxFd; ++fd) fds.push_back(fd);
  return fds;
}

// The listener's accepted sockets keep Nagle's algorithm, so a second small write would wait
// for the peer's delayed acknowledgement (tens of real milliseconds) and miss the loop's short
// in-flight wait. The connections of this server (local port = its port) send at once.
void SendWithoutDelay(uint16_t localPort) {
  for (int fd : OpenDescriptors()) {
    sockaddr_in local{}, peer{};
    socklen_t len = sizeof local;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &len) != 0) continue;
    // The listening socket also has this local port, which is why a peer is required next.
    if (local.sin_family != AF_INET || ntohs(local.sin_port) != localPort) continue;
    len = sizeof peer;
    // Only connected sockets have a peer, so this drops the listener itself.
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &len) != 0) continue;
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  }
}

}  // namespace

FakeGameServer::FakeGameServer(app::EventLoop& loop)
    : loop_(loop), listener_(std::make_unique<net::TcpListener>(loop)) {
  listener_->OnAccepted = [this](std::unique_ptr<net::TcpSocket> socket) {
    auto c = std::make_unique<Connection>();
    Connection* raw = c.get();
    c->socket = std::move(socket);
    // The handlers capture the raw pointer, which stays valid as long as the server, because the
    // list owns each Connection and never erases one.
    c->socket->OnDataArrival = [raw](int) { raw->received.append(raw->socket->GetData()); };
    c->socket->OnClose = [raw] { raw->socket->Close(); };
    connections_.push_back(std::move(c));
    // This runs after the push and relies on port_, which Listen has already set.
    SendWithoutDelay(port_);
  };
}

FakeGameServer::~FakeGameServer() {
  Stop();
}

bool FakeGameServer::Listen(uint16_t port) {
  if (!listener_->Listen(port)) return false;
  // With port 0 the listener picks the port, so port_ is read back from it.
  port_ = listener_->Port();
  return true;
}

void FakeGameServer::Stop() {
  listener_->Close();
  // Closed connections stay in the list, so Received(i) still works on them afterwards.
  for (auto& c : connections_) c->socket->Close();
}

bool FakeGameServer::Connected() const {
  const Connection* c = Newest();
  return c != nullptr && c->socket->State() == net::TcpSocket::kConnected;
}

const FakeGameServer::Connection* FakeGameServer::Newest() const {
  return connections_.empty() ? nullptr : connections_.back().get();
}
FakeGameServer::Connection* FakeGameServer::Newest() {
  return connections_.empty() ? nullptr : connections_.back().get();
}

QByteArray FakeGameServer::Received() const {
  const Connection* c = Newest();
  return c ? c->received : QByteArray();
}

QByteArray FakeGameServer::Received(int connection) const {
  // at() throws std::out_of_range for an index outside the accepted connections.
  return connections_.at(connection)->received;
}

namespace {
std::vector<core::GameMessage> Cut(const QByteArray& bytes) {
  std::vector<core::GameMessage> out;
  // A trailing part shorter than one message is left out. With 272-byte messages, 600 bytes give
  // two messages and 56 bytes are left over.
  for (qsizetype at = 0; at + core::kMessageSize <= bytes.size(); at += core::kMessageSize) {
    core::GameMessage m;
    for (int i = 0; i < core::kMessageSize; ++i) m[i] = static_cast<uint8_t>(bytes[at + i]);
    out.push_back(m);
  }
  return out;
}
}  // namespace

std::vector<core::GameMessage> FakeGameServer::Messages() const {
  return Cut(Received());
}
std::vector<core::GameMessage> FakeGameServer::Messages(int connection) const {
  return Cut(Received(connection));
}

void FakeGameServer::ClearReceived() {
  // Does nothing when no connection has been accepted, like SendRaw and Drop.
  if (Connection* c = Newest()) c->received.clear();
}

void FakeGameServer::SendRaw(const QByteArray& bytes) {
  if (Connection* c = Newest()) c->socket->SendData(bytes);
}

void FakeGameServer::Send(const core::GameMessage& message) {
  SendRaw(Bytes(message));
}

void FakeGameServer::Drop() {
  if (Connection* c = Newest()) c->socket->Close();
}

core::GameMessage MakeMessage(uint8_t command) {
  core::GameMessage m{};
  // Value-initialisation sets every other byte to 0.
  m[core::kCommandByte] = command;
  return m;
}

QByteArray Bytes(const core::GameMessage& message) {
  // Copies exactly kMessageSize bytes of the message.
  return QByteArray(reinterpret_cast<const char*>(message.data()), core::kMessageSize);
}

}  // namespace tobrin::test
