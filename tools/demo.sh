#!/usr/bin/env bash
# The demo: a game server with three bots on a free loopback port, and the lobby stand-in, which
# starts the client for the fourth seat.
#   tools/demo.sh BUILD_DIR     (./tobrin.sh demo passes its release build)
# With a display it runs until the lobby window is closed (or Ctrl-C), then stops the server.
# Without one ($DISPLAY empty) it runs under Xvfb with short turns: the client plays its hand by
# itself as each of its turns runs out. It writes a screenshot every few seconds to BUILD_DIR/demo
# and, once the hand is over, one of the settlement sheet (shot-settlement.png), then ends; it
# gives up after TOBRIN_DEMO_SECONDS (150).
set -uo pipefail

BUILD=${1:?usage: tools/demo.sh BUILD_DIR}
BUILD=$(cd "$BUILD" && pwd) || exit 1
HERE=$(cd "$(dirname "$0")" && pwd)
RUN_SECONDS=${TOBRIN_DEMO_SECONDS:-150}
SHOT_EVERY=3
# Headless, the shortest turn the server offers, and quick bots: a hand takes about a minute.
TURN_SECONDS=3

for program in tobrin tobrin-server tobrin-lobby; do
  if [ ! -x "$BUILD/bin/$program" ]; then
    echo "demo: $BUILD/bin/$program is missing; build first (./tobrin.sh build)" >&2
    exit 1
  fi
done

if [ -z "${DISPLAY:-}" ]; then
  # Xvfb, the screenshots, and the start button pressed and the sheet found by xdotool.
  for tool in xvfb-run import xdotool; do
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

server_flags=(--bots 3)
if [ -n "${TOBRIN_DEMO_HEADLESS:-}" ]; then
  server_flags+=(--turn-seconds "$TURN_SECONDS" --bot-delay-ms 150)
fi
peers_start_server server "${server_flags[@]}" || exit 1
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

hand_over() { grep -q '^tobrin-server: hand 1 over' "$PEERS_DIR/server.log"; }
# The settlement sheet is the score window, shown over the table once the hand's results are in.
sheet_shown() { xdotool search --onlyvisible --name '^战绩板$' >/dev/null 2>&1; }

if [ -n "${TOBRIN_DEMO_HEADLESS:-}" ]; then
  shots=0
  sheet=
  dealt_said=0
  ended_early=0
  deadline=$((SECONDS + RUN_SECONDS))
  next_shot=$((SECONDS + SHOT_EVERY))
  while [ "$SECONDS" -lt "$deadline" ]; do
    sleep 0.5
    if ! peers_alive "$LOBBY_PID" || ! peers_alive "$CLIENT_PID"; then
      ended_early=1
      break
    fi
    if [ "$SECONDS" -ge "$next_shot" ]; then
      next_shot=$((next_shot + SHOT_EVERY))
      press_start_until_dealt
      if [ "$dealt_said" -eq 0 ] && grep -qx 1127 "$LOBBY_MSGS"; then
        echo "demo: dealt; the client plays each of its turns itself when its" \
          "${TURN_SECONDS}-second clock runs out"
        dealt_said=1
      fi
      shots=$((shots + 1))
      import -window root "$(printf '%s/shot-%02d.png' "$PEERS_DIR" "$shots")" 2>/dev/null
    fi
    if hand_over; then
      for ((polls = 0; polls < 50; polls++)); do
        sheet_shown && break
        sleep 0.2
      done
      if sheet_shown; then
        sleep 1  # let it paint
        sheet=$PEERS_DIR/shot-settlement.png
        import -window root "$sheet" 2>/dev/null
      fi
      break
    fi
  done
  echo "demo: the lobby received: $(received)"
  if grep -qx 1127 "$LOBBY_MSGS"; then echo "demo: a hand was dealt"; fi
  echo "demo: $shots screenshots in $PEERS_DIR (shot-01.png ...)"
  if [ -z "$sheet" ]; then
    if [ "$ended_early" -eq 1 ]; then
      echo "demo: the lobby or the client ended early; see $PEERS_DIR/lobby.out" >&2
    elif hand_over; then
      echo "demo: the hand is over, but no settlement sheet showed; see $PEERS_DIR/lobby.out" >&2
    else
      echo "demo: the hand was not over within ${RUN_SECONDS} s; see $PEERS_DIR/server.log" >&2
    fi
    exit 1
  fi
  echo "demo: the hand was played to its end; the settlement sheet: $sheet"
else
  echo "demo: close the lobby window (\"Vezra山庄\") to end"
  while peers_alive "$LOBBY_PID" && press_start_until_dealt; do sleep 3; done &
  PEERS_PIDS+=("$!")
  wait "$LOBBY_PID"
  echo "demo: the lobby received: $(received)"
fi
