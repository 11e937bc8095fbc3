#pragma once
// The server's I/O shell: a listening TCP socket on 127.0.0.1 and one non-blocking socket per
// client, watched by the event loop, with the table's clock and deadlines on the same loop. The
// program runs it on the real-time loop; tests run it on the virtual one.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/EventLoop.h"
#include "platform/app/Timer.h"
#include "tools/server/Table.h"

namespace tobrin::server {

class ServerHost : public TableOutput {
 public:
  using LogSink = std::function<void(const std::string&)>;

  ServerHost(app::EventLoop& loop, TableConfig config, LogSink log = {});
  ~ServerHost() override;
  ServerHost(const ServerHost&) = delete;
  ServerHost& operator=(const ServerHost&) = delete;

  // Listens on 127.0.0.1:port (0: any free port).
  bool Listen(uint16_t port, std::string* error);
  uint16_t Port() const { return port_; }
  Table& GetTable() { return *table_; }
  // Lets the table take over a saved one (see Table::Resume) and runs its clock from there.
  bool Resume(const SavedTable& saved, std::string* error);
  size_t ConnectionCount() const { return clients_.size(); }

  // Stops listening, sends every player the notice, closes every connection and calls done
  // once they are all closed (within a few seconds at most).
  void Shutdown(const std::string& notice, std::function<void()> done);

  // TableOutput
  void Send(int conn, const GameMessage& message) override;
  void Close(int conn) override;
  void Log(const std::string& line) override;

 private:
  struct Client {
    int fd = -1;
    int watch = 0;
    std::string out;
    bool closing = false;
    int64_t closeBy = 0;
  };

  void OnListenReady();
  void OnClientReady(int id, bool readable, bool writable);
  void OnTimer();
  void Flush(int id);
  void Destroy(int id);
  void CloseWatched(int watch, int fd);
  void AfterEvent();

  app::EventLoop& loop_;
  LogSink log_;
  std::unique_ptr<Table> table_;
  app::Timer timer_;
  int listenFd_ = -1;
  int listenWatch_ = 0;
  uint16_t port_ = 0;
  int nextId_ = 1;
  std::map<int, Client> clients_;
  std::vector<int> lost_;  // broken connections, reported to the table after the current event
  bool shuttingDown_ = false;
  std::function<void()> shutdownDone_;
};

}  // namespace tobrin::server
