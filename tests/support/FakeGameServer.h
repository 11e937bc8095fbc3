#pragma once
// A scriptable game server for scenario tests: a real listener on 127.0.0.1 on the test's event
// loop. It records every byte each connection sends and sends whatever the test scripts, in any
// chunking (each Send is one write; a test that wants separate data events settles the loop in
// between). The same class serves as a scripted SOCKS5 proxy: the test reads what arrived and
// answers with raw bytes.

#include <QByteArray>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/GameMessage.h"

namespace tobrin::app {
class EventLoop;
}
namespace tobrin::net {
class TcpListener;
class TcpSocket;
}  // namespace tobrin::net

namespace tobrin::test {

class FakeGameServer {
 public:
  explicit FakeGameServer(app::EventLoop& loop);
  ~FakeGameServer();

  // Listens on 127.0.0.1 (port 0: a free one). False when it cannot bind.
  bool Listen(uint16_t port = 0);
  // Stops listening and drops every connection (the client sees its peer close).
  void Stop();
  uint16_t Port() const { return port_; }

  // Connections accepted so far, and whether the newest one is still open.
  int Accepted() const { return static_cast<int>(connections_.size()); }
  bool Connected() const;

  // Everything the newest connection (or connection i) has sent.
  QByteArray Received() const;
  QByteArray Received(int connection) const;
  // The received bytes cut into whole 272-byte messages.
  std::vector<core::GameMessage> Messages() const;
  std::vector<core::GameMessage> Messages(int connection) const;
  // Forgets what the newest connection sent so far.
  void ClearReceived();

  // Writes to the newest connection.
  void SendRaw(const QByteArray& bytes);
  void Send(const core::GameMessage& message);
  // Closes the newest connection from the server side.
  void Drop();

 private:
  struct Connection {
    std::unique_ptr<net::TcpSocket> socket;
    QByteArray received;
  };
  const Connection* Newest() const;
  Connection* Newest();

  app::EventLoop& loop_;
  std::unique_ptr<net::TcpListener> listener_;
  uint16_t port_ = 0;
  std::vector<std::unique_ptr<Connection>> connections_;
};

// A message of the given command with every other byte 0.
core::GameMessage MakeMessage(uint8_t command);
// Bytes as a QByteArray.
QByteArray Bytes(const core::GameMessage& message);

}  // namespace tobrin::test
