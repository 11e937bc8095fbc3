#pragma once
// The loop of the tests: a virtual clock that only the test moves. Advance(ms) runs exactly the
// timers that become due, in deadline order, and at every step polls the watched sockets (zero
// timeout) and lets Qt deliver its pending events. Virtual time never moves by itself; where
// loopback bytes are still in flight, a step may wait a few real milliseconds for them.

#include "platform/app/EventLoop.h"

namespace tobrin::app {

class VirtualLoop : public EventLoop {
 public:
  explicit VirtualLoop(int64_t startMs = 1'000'000);

  int64_t NowMs() const override { return now_; }
  void DoEvents() override;
  void PumpUntil(int64_t deadlineMs) override;
  void Block(int64_t ms) override;

  // Moves the clock by ms, running everything that becomes due on the way.
  void Advance(int64_t ms) { PumpUntil(now_ + ms); }
  // Delivers socket readiness and Qt events until nothing more arrives; the clock stays.
  void Settle();

 private:
  bool PollOnce(int timeoutMs);
  static void ProcessQtEvents();

  int64_t now_;
};

}  // namespace tobrin::app
