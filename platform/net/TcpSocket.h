#pragma once
// The TCP socket control: a non-blocking IPv4 socket watched by the event loop, with the members
// and events of the original's socket control.
//
// - Connect() resolves RemoteHost (a dotted IPv4 address needs no lookup; a name is looked up
//   with getaddrinfo, synchronously, IPv4 only) and starts connecting: State() is 6 until the
//   connection is up (7). A refused or failed connect, or a host that cannot be resolved, raises
//   no event: the state becomes 9 and stays there until Close().
// - Connect() on a socket that is not closed (state other than 0) does nothing and returns false;
//   the original refused it with a run-time error, which its callers trapped and skipped.
// - SendData() queues the bytes and writes what the system takes at once; the rest leaves as the
//   socket becomes writable. On a socket that is not connected it sends nothing and returns false
//   (the original raised an error there, which every caller either avoided by testing the state
//   or trapped and skipped).
// - Received bytes are collected; OnDataArrival(bytesTotal) runs with the number of bytes waiting,
//   and GetData() takes them all.
// - When the peer closes, the bytes that came before are delivered first, then the state becomes
//   8 (closing) and OnClose runs; the owner calls Close() to get back to 0. A connection that
//   breaks (reset, send failure) goes to state 9 without an event.
// - Close() closes at once (state 0): unsent bytes get one last attempt, unread bytes are
//   dropped; it raises no event.
// Events run from the loop as its guarded callbacks; a handler may close, reconnect or destroy
// the socket, or pump events.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

namespace tobrin::app {
class EventLoop;
}

namespace tobrin::net {

class TcpListener;

class TcpSocket {
 public:
  enum StateCode : int {
    kClosed = 0,
    kConnecting = 6,
    kConnected = 7,
    kClosing = 8,
    kError = 9,
  };

  explicit TcpSocket(app::EventLoop& loop);
  ~TcpSocket();
  TcpSocket(const TcpSocket&) = delete;
  TcpSocket& operator=(const TcpSocket&) = delete;

  const QString& RemoteHost() const { return remoteHost_; }
  void SetRemoteHost(const QString& host) { remoteHost_ = host; }
  int RemotePort() const { return remotePort_; }
  void SetRemotePort(int port) { remotePort_ = port; }

  // False (and nothing done) when the socket is not closed; true once the attempt is under way.
  bool Connect();
  void Close();
  // False when the socket is not connected or breaks while sending.
  bool SendData(const QByteArray& bytes);
  QByteArray GetData();
  int BytesReceived() const { return static_cast<int>(received_.size()); }
  int State() const { return state_; }

  std::function<void(int bytesTotal)> OnDataArrival;
  std::function<void()> OnClose;

 private:
  friend class TcpListener;
  TcpSocket(app::EventLoop& loop, int connectedFd);  // an accepted connection

  void Adopt(int fd, int state);
  void Release();
  void UpdateWatch();
  void OnReady(bool readable, bool writable);
  void FinishConnect();
  void ReadAvailable();
  void Flush();
  void Fail();

  app::EventLoop& loop_;
  QString remoteHost_;
  int remotePort_ = 0;
  int fd_ = -1;
  int watch_ = 0;
  int state_ = kClosed;
  uint64_t generation_ = 0;  // changes whenever the descriptor changes
  QByteArray received_;
  QByteArray unsent_;
  std::shared_ptr<bool> alive_;
};

}  // namespace tobrin::net
