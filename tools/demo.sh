#!/usr/bin/env bash
# The demo: a game server with three bots on a free loopback port, and the lobby stand-in, which
# starts the client for the fourth seat.
#   tools/demo.sh BUILD_DIR     (./tobrin.sh demo passes its release build)
# With a display it runs until the lobby window is closed (or Ctrl-C), then stops the server.
# Without one ($DISPLAY empty) it runs the same under Xvfb for about 30 s and writes a screenshot
# every few seconds to BUILD_DIR/demo.
set -uo pipefail

BUILD=${1:?usage: tools/demo.sh BUILD_DIR}
BUILD=$(cd "$BUILD" && pwd) || exit 1
HERE=$(cd "$(dirname "$0")" && pwd)
RUN_SECONDS=${TOBRIN_DEMO_SECONDS:-30}
SHOT_EVERY=3

for program in tobrin tobrin-server tobrin-lobby; do
  if [ ! -x "$BUILD/bin/$program" ]; then
    echo "demo: $BUILD/bin/$program is missing; build first (./tobrin.sh build)" >&2
    exit 1
  fi
done

if [ -z "${DISPLAY:-}" ]; then
  for tool in xvfb-run import; do
    if ! command -v "$tool" >/dev/null; then
      echo "demo: no display, and $tool is missing (./tobrin.sh deps)" >&2
      exit 1
    fi
  done
  echo "demo: no display; running under Xvfb"
  export TOBRIN_DEMO_HEADLESS=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$BUILD"
fi

export QT_QPA_PLATFORM=xcb
PEERS_BIN=$BUILD/bin
PEERS_DIR=$BUILD/demo
mkdir -p "$PEERS_DIR" || exit 1
rm -f "$PEERS_DIR"/shot-*.png
# shellcheck source=lobby/peers.sh
. "$HERE/lobby/peers.sh"
trap 'peers_stop_all' EXIT
trap 'exit 130' INT TERM HUP

peers_start_server server --bots 3 || exit 1
echo "demo: server with three bots on 127.0.0.1:$SERVER_PORT (log: $PEERS_DIR/server.log)"
CAPTION="Tobrin 牌桌"
peers_start_lobby lobby --port "$SERVER_PORT" --account demo01 --ticket demo \
  --caption "$CAPTION" || exit 1
echo "demo: the lobby started the client (pid $CLIENT_PID); output: $PEERS_DIR/lobby.out"

# One line of what the lobby has heard from the client so far, repeats counted.
received() {
  uniq -c "$LOBBY_MSGS" | awk '{
    n = $1; sub(/^ *[0-9]+ /, "")
    printf "%s%s", sep, (n > 1 ? $0 " ×" n : $0); sep = ", "
  }'
}

# A newcomer sits down and presses start: once the client has logged in (771), the start button
# is pressed every few seconds until the hand is dealt (1127), for at most about 30 s.
start_pressed=0
press_start_until_dealt() {
  grep -qx 1127 "$LOBBY_MSGS" && return 1
  grep -qx 771 "$LOBBY_MSGS" || return 0
  [ "$start_pressed" -lt 10 ] || return 1
  command -v xdotool >/dev/null || return 1
  [ "$start_pressed" -eq 0 ] && echo "demo: logged in; pressing the start button"
  start_pressed=$((start_pressed + 1))
  peers_press_start "$CAPTION"
  return 0
}

if [ -n "${TOBRIN_DEMO_HEADLESS:-}" ]; then
  shots=0
  for ((elapsed = 0; elapsed < RUN_SECONDS; elapsed += SHOT_EVERY)); do
    sleep "$SHOT_EVERY"
    if ! peers_alive "$LOBBY_PID" || ! peers_alive "$CLIENT_PID"; then
      echo "demo: the lobby or the client ended early; see $PEERS_DIR/lobby.out" >&2
      break
    fi
    press_start_until_dealt
    shots=$((shots + 1))
    import -window root "$(printf '%s/shot-%02d.png' "$PEERS_DIR" "$shots")" 2>/dev/null
  done
  echo "demo: the lobby received: $(received)"
  if grep -qx 1127 "$LOBBY_MSGS"; then echo "demo: a hand was dealt"; fi
  echo "demo: $shots screenshots in $PEERS_DIR (shot-01.png ...)"
else
  echo "demo: close the lobby window (\"Vezra山庄\") to end"
  while peers_alive "$LOBBY_PID" && press_start_until_dealt; do sleep 3; done &
  PEERS_PIDS+=("$!")
  wait "$LOBBY_PID"
  echo "demo: the lobby received: $(received)"
fi
