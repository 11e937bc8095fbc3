#pragma once
// A listening TCP socket on the event loop, for the servers of the tools and tests: each accepted
// connection is handed to OnAccepted as a connected TcpSocket.

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/net/TcpSocket.h"

namespace tobrin::net {

class TcpListener {
 public:
  explicit TcpListener(app::EventLoop& loop);
  ~TcpListener();
  TcpListener(const TcpListener&) = delete;
  TcpListener& operator=(const TcpListener&) = delete;

  // Listens on address:port (an IPv4 address; port 0 picks a free one). False when the socket
  // cannot be bound; a listener that already listens is closed first.
  bool Listen(uint16_t port, const QString& address = QStringLiteral("127.0.0.1"));
  void Close();
  bool Listening() const { return fd_ >= 0; }
  // The port listened on (the one the system picked for port 0); 0 when not listening.
  uint16_t Port() const { return port_; }

  std::function<void(std::unique_ptr<TcpSocket>)> OnAccepted;

 private:
  void AcceptPending();

  app::EventLoop& loop_;
  int fd_ = -1;
  int watch_ = 0;
  uint16_t port_ = 0;
  std::shared_ptr<bool> alive_;
};

}  // namespace tobrin::net
