/*
 * Turns the argument list after the program name into a ServerOptions. Each option that takes a
 * value maps to a setter that checks its word and stores it, and each flag maps to an action that
 * switches a field on. A last check runs after all arguments are read and rejects options that
 * exclude each other. The first bad argument stops parsing with a message in error. Fields set by
 * earlier arguments stay set in the options, since they are written in place.
 */
#include "tools/server/Options.h"

#include <charconv>
#include <functional>
#include <map>

namespace tobrin::server {

namespace {

// Accepts only a whole unsigned decimal word within lo..hi. std::from_chars must consume every
// character, so "", "12x", "+5" and "-1" fail, as do values outside the range or too large for
// uint64_t. out is written only on success.
bool ToNumber(const std::string& text, uint64_t lo, uint64_t hi, uint64_t* out) {
  uint64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi) return false;
  *out = v;
  return true;
}

}  // namespace

// The option names and ranges in this text are the ones ParseOptions checks, so a change to one
// belongs in the other.
std::string UsageText() {
  return R"(usage: tobrin-server [options]
  --port N              port on 127.0.0.1 (default 0: pick one); prints "listening on 127.0.0.1:PORT"
  --bots N              seats played by bots, 0..4 (default 3)
  --seed N              seed for token, game ids and deals (default: random)
  --ticket T            accept any account that logs in with ticket T
  --tickets FILE        accept only the "account ticket" pairs of FILE
                        (default: any account with a non-empty ticket)
  --turn-seconds N      seconds per turn, 3..255 (default 15)
  --turn-grace-ms N     extra wait before the server plays for a person (default 5000)
  --any-seven           any seven may open (default: only the seven of spades)
  --stake N             room stake: coins per penalty point (default 10)
  --coins N             coins of a new account or bot (default 20000)
  --wealth N            the room's wealth multiple, 0 = none (default 0)
  --seat-change         table state announces a random seat change
  --seat-change-now     table state asks for the seat-change show at once
  --max-timeouts N      login result: time-outs before the client's boss key, 0..255 (default 0)
  --countdown-reset N   login result: countdown after the own turn, 0..255 (default 0)
  --ad-url URL          login result: the web panel's address (at most 100 characters)
  --win-note TEXT       the winner's note of the deal (default "胜率")
  --win-note-only       show the winner's note without the percentage
  --reconnect-grace N   seconds a lost seat is held during a hand (default 70)
  --state FILE          keep the table in FILE and go on from it when started again: a hand
                        cut off by a restart goes on, its players' seats held for reconnection
  --bot-delay-ms N      a bot's thinking time (default 800)
  --bot-ready-ms N      bots are ready this long after a hand (default 2000)
  --idle-seconds N      drop a connection silent this long, 0 = never (default 180)
  --items               let the client start its item plug-in (user information byte 255 = 0)
  --shutdown-notice T   the notice sent to every player when the server stops
  --help                this text
)";
}

// Options may come in any order and may repeat; a later value overwrites an earlier one. Flags
// only ever set their field to true.
bool ParseOptions(const std::vector<std::string>& args, ServerOptions* o, std::string* error) {
  TableConfig& t = o->table;
  using Setter = std::function<bool(const std::string&)>;
  // Builds a setter that parses with ToNumber and calls assign only when the word passes, so a
  // rejected value leaves the options unchanged. The assign lambdas hold o and t by reference,
  // which is safe only because the maps die with this call.
  auto number = [](uint64_t lo, uint64_t hi, auto assign) -> Setter {
    return [=](const std::string& v) {
      uint64_t n = 0;
      if (!ToNumber(v, lo, hi, &n)) return false;
      assign(n);
      return true;
    };
  };
  // Accepts any word, including an empty one.
  auto text = [](auto assign) -> Setter {
    return [=](const std::string& v) {
      assign(v);
      return true;
    };
  };
  // Options that consume the next argument as their value.
  const std::map<std::string, Setter> valued = {
      {"--port", number(0, 65535, [&](uint64_t n) { o->port = static_cast<uint16_t>(n); })},
      {"--bots", number(0, 4, [&](uint64_t n) { t.bots = static_cast<int>(n); })},
      {"--seed", number(0, UINT64_MAX, [&](uint64_t n) { o->seed = n; })},
      {"--ticket", text([&](const std::string& v) { o->ticket = v; })},
      {"--tickets", text([&](const std::string& v) { o->ticketsFile = v; })},
      {"--state",
       [&](const std::string& v) {
         // An empty path is refused here. An empty --ticket is refused only after the loop, and an
         // empty --tickets is accepted.
         if (v.empty()) return false;
         o->stateFile = v;
         return true;
       }},
      {"--turn-seconds",
       number(3, 255, [&](uint64_t n) { t.turnSeconds = static_cast<uint8_t>(n); })},
      {"--turn-grace-ms",
       number(0, 600000, [&](uint64_t n) { t.turnGraceMs = static_cast<int>(n); })},
      {"--stake", number(0, 1000000, [&](uint64_t n) { t.stake = static_cast<uint32_t>(n); })},
      {"--coins", number(0, 1000000000000ULL, [&](uint64_t n) { t.startCoins = n; })},
      {"--wealth", number(0, 1000, [&](uint64_t n) { t.wealth = static_cast<uint32_t>(n); })},
      {"--max-timeouts",
       number(0, 255, [&](uint64_t n) { t.login.maxTimeouts = static_cast<uint8_t>(n); })},
      {"--countdown-reset",
       number(0, 255, [&](uint64_t n) { t.login.countdownReset = static_cast<uint8_t>(n); })},
      {"--ad-url",
       [&](const std::string& v) {
         // The limit counts bytes, which matches bytes 16..115 of the login result. A URL
         // containing multibyte UTF-8 characters reaches the limit with fewer than 100 characters.
         if (v.size() > 100) return false;
         t.login.adUrl = v;
         return true;
       }},
      {"--win-note", text([&](const std::string& v) { t.note.text = v; })},
      {"--reconnect-grace",
       number(0, 3600, [&](uint64_t n) { t.reconnectGraceMs = static_cast<int>(n) * 1000; })},
      {"--bot-delay-ms", number(0, 60000, [&](uint64_t n) { t.botDelayMs = static_cast<int>(n); })},
      {"--bot-ready-ms",
       number(0, 600000, [&](uint64_t n) { t.botReadyDelayMs = static_cast<int>(n); })},
      {"--idle-seconds",
       number(0, 86400, [&](uint64_t n) { t.idleTimeoutMs = static_cast<int>(n) * 1000; })},
      {"--shutdown-notice", text([&](const std::string& v) { o->shutdownNotice = v; })},
  };
  // Options without a value; they cannot fail.
  const std::map<std::string, std::function<void()>> flags = {
      {"--any-seven", [&] { t.anySeven = true; }},
      {"--seat-change", [&] { t.seatChange = true; }},
      {"--seat-change-now", [&] { t.seatChangeNow = true; }},
      {"--win-note-only", [&] { t.note.noteOnly = true; }},
      {"--items", [&] { t.items = true; }},
      {"--help", [&] { o->help = true; }},
  };
  // The word after a valued option is always taken as its value, even if it starts with "--". For
  // example, "--port --bots" fails as a bad value for --port, while "--ticket --bots" sets the
  // ticket to "--bots".
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (auto f = flags.find(a); f != flags.end()) {
      f->second();
      continue;
    }
    auto v = valued.find(a);
    if (v == valued.end()) {
      *error = "unknown option " + a;
      return false;
    }
    // For example, "--port" given as the last argument.
    if (i + 1 >= args.size()) {
      *error = a + " needs a value";
      return false;
    }
    // ++i consumes the value, so the loop continues after it.
    if (!v->second(args[++i])) {
      *error = "bad value for " + a;
      return false;
    }
  }
  // This check runs after the loop, so both orders of the two options are caught.
  if (o->ticket && o->ticketsFile) {
    *error = "--ticket and --tickets exclude each other";
    return false;
  }
  // "--ticket ''" passes its setter and is refused here.
  if (o->ticket && o->ticket->empty()) {
    *error = "--ticket needs a non-empty ticket";
    return false;
  }
  return true;
}

}  // namespace tobrin::server
