#!/usr/bin/env bash
# Process test: tobrin plays a whole hand against tobrin-server's three bots on one X display.
#   table_play.sh BIN_DIR SCRATCH_DIR timeouts|clicks
# timeouts  the player only presses start; every turn runs out (3 s) and the client plays or
#           covers by itself
# clicks    long turns; the player acts with xdotool as a person would: a right click on the
#           table plays a card the client has raised, else a card is raised with a left click
#           and played with a right click on it, trying the next card after the rule hint
# Either way the hand must end with every play of the client legal in the server's eyes (the
# server logs every refused play, and a turn the client never plays stalls the hand, whose end
# is awaited for a bounded time).
set -uo pipefail

PEERS_BIN=$1
PEERS_DIR=$2
MODE=$3
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/../../tools/lobby/peers.sh"

ACCOUNT=player01
TICKET=t-5d2a
CAPTION="Tobrin 牌桌"
# The table on a 1280 x 1024 screen: a 1040 x 796 window at 0,0 with the table at 8,20.
OX=8
OY=20

rm -rf "$PEERS_DIR"
mkdir -p "$PEERS_DIR" || exit 1
export QT_QPA_PLATFORM=xcb
trap 'peers_stop_all' EXIT

fail() {
  echo "FAIL: $*" >&2
  for f in "$PEERS_DIR"/*.log "$PEERS_DIR"/*.out "$PEERS_DIR"/*.msgs; do
    [ -f "$f" ] || continue
    echo "---- $(basename "$f") (last lines)" >&2
    tail -n 25 "$f" >&2
  done
  exit 1
}

check_reports() {
  if grep -l -E "$PEERS_REPORTS" "$PEERS_DIR"/*.out \
    "$PEERS_DIR"/*.log 2>/dev/null; then
    fail "a sanitizer or Qt reported an error"
  fi
}

case $MODE in
  timeouts)
    turn_seconds=3
    hand_seconds=150
    ;;
  clicks)
    for tool in xdotool import convert; do
      command -v "$tool" >/dev/null || fail "$tool is missing"
    done
    turn_seconds=30
    hand_seconds=150
    ;;
  *)
    echo "usage: table_play.sh BIN_DIR SCRATCH_DIR timeouts|clicks" >&2
    exit 2
    ;;
esac

# A late play is never made up for by the server: a turn the client misses stalls the hand.
peers_start_server server --ticket "$TICKET" --seed 11 --turn-seconds "$turn_seconds" \
  --turn-grace-ms 600000 --bot-delay-ms 150 || fail "no server"
peers_start_lobby lobby --port "$SERVER_PORT" --account "$ACCOUNT" --ticket "$TICKET" \
  --caption "$CAPTION" || fail "no lobby"
peers_wait_for "$LOBBY_MSGS" '^771$' 60 >/dev/null || fail "the client did not log in"

for ((press = 0; press < 15; press++)); do
  grep -q -x 1127 "$LOBBY_MSGS" && break
  peers_press_start "$CAPTION"
  peers_wait_for "$LOBBY_MSGS" '^1127$' 2 >/dev/null 2>&1 && break
done
grep -q -x 1127 "$LOBBY_MSGS" || fail "no deal after the start button"
WINDOW=$(xdotool search --name "^${CAPTION}\$" 2>/dev/null | head -n 1)
[ -n "$WINDOW" ] || fail "no table window"

hand_over() { grep -q "hand 1 over" "$PEERS_DIR/server.log"; }

# ---- the player's eyes and hands (clicks mode) ----------------------------------------------

# Table pixels to the window's.
wx() { awk -v v="$1" -v o="$OX" 'BEGIN { printf "%d", o + v }'; }
wy() { awk -v v="$1" -v o="$OY" 'BEGIN { printf "%d", o + v }'; }

click_at() {  # BUTTON X Y (table pixels)
  xdotool mousemove --window "$WINDOW" "$(wx "$2")" "$(wy "$3")" click "$1" 2>/dev/null
}

# The turn clock stands at 800, 550 on the local player's turn: its dark face against the green
# of the table (green well above red).
own_turn() {
  local greenness
  greenness=$(import -window root -crop "60x30+$(wx 810)+$(wy 554)" png:- 2>/dev/null |
    convert - -format '%[fx:int(255*(mean.g-mean.r))]' info: 2>/dev/null) || return 1
  [ -n "$greenness" ] && [ "$greenness" -lt 40 ]
}

hint_shown() { xdotool search --onlyvisible --name '^出牌非法$' >/dev/null 2>&1; }

dismiss_hint() {
  local hint
  hint=$(xdotool search --onlyvisible --name '^出牌非法$' 2>/dev/null | head -n 1)
  [ -n "$hint" ] && xdotool mousemove --window "$hint" 120 60 click 1 2>/dev/null
  sleep 0.2
}

# After a play gesture: 0 when the turn is over, 1 when the rule hint came up or nothing
# happened. An accepted play hides the clock at once, before its card flies; a busy machine may
# take a while to show either.
gesture_played() {
  local i
  for ((i = 0; i < 10; i++)); do
    sleep 0.1
    if hint_shown; then
      dismiss_hint
      hints=$((hints + 1))
      return 1
    fi
    own_turn || return 0
  done
  return 1
}

# Where card j of a hand of n cards stands (its visible strip starts there).
card_x() {
  awk -v j="$1" -v n="$2" 'BEGIN { printf "%d", j * 0.22 * 90 + 300 + (13 - n) * 0.18 * 90 + 8 }'
}

clicked_plays=0
tried_cards=0
hints=0
play_own_turn() {  # N: the cards in hand
  local n=$1 j x
  # A single playable card stands raised already: a right click on the table plays it.
  click_at 3 200 480
  if gesture_played; then
    clicked_plays=$((clicked_plays + 1))
    return 0
  fi
  for ((j = 0; j < n; j++)); do
    x=$(card_x "$j" "$n")
    click_at 1 "$x" 640
    sleep 0.15
    click_at 3 "$x" 640
    tried_cards=$((tried_cards + 1))
    if gesture_played; then
      clicked_plays=$((clicked_plays + 1))
      return 0
    fi
    click_at 1 "$x" 640  # lowered again
    sleep 0.15
  done
  return 1
}

deadline=$((SECONDS + hand_seconds))
cards=13
while ! hand_over; do
  [ "$SECONDS" -lt "$deadline" ] || fail "the hand did not end within ${hand_seconds}s"
  peers_alive "$CLIENT_PID" || fail "the client ended"
  if [ "$MODE" = clicks ] && own_turn; then
    play_own_turn "$cards" || fail "no card of $cards could be played by clicks"
    cards=$((cards - 1))
  fi
  sleep 0.2
done

grep -q "refused play" "$PEERS_DIR/server.log" && fail "the server refused a play"
if [ "$MODE" = clicks ]; then
  [ "$clicked_plays" -eq 13 ] || fail "only $clicked_plays of 13 turns were played by clicks"
  echo "clicks: 13 turns, $tried_cards cards tried, $hints rule hints"
fi
peers_alive "$CLIENT_PID" || fail "the client ended"
peers_stop_all
check_reports
echo "PASS: a whole hand by $MODE"
