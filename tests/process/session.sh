#!/usr/bin/env bash
# Process test: the real tobrin-server, tobrin-lobby and tobrin together on one X display.
#   session.sh BIN_DIR SCRATCH_DIR direct|socks STAGES
# direct  the client connects straight to the server
# socks   the client goes through microsocks with a user and password
# STAGES, comma-separated, in order:
#   login      the lobby gets 771 once the client has connected and logged in
#   deal       the player presses start; the lobby gets 1127 when the hand is dealt
#   reconnect  the server is killed mid-hand and started again on its port from its state file:
#              the client comes back with the table token and game id of the hand, gets its seat
#              again and plays the hand to its end
# Every wait is bounded; a run takes well under a minute.
set -uo pipefail

PEERS_BIN=$1
PEERS_DIR=$2
ROUTE=$3
STAGES=",$4,"
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/../../tools/lobby/peers.sh"

ACCOUNT=tester
TICKET=t-8c1e
CAPTION="Tobrin 牌桌"
PROXY_USER=proxyuser
PROXY_PASS='pr0xy pass'

peers_begin
fail() { peers_fail "$@"; }

stage() { [[ $STAGES == *",$1,"* ]]; }

# Sanitizer reports of any of the programs fail the test too, and so does a secret in their
# output: no program may write the ticket or the proxy password anywhere.
check_reports() {
  if grep -l -E "$PEERS_REPORTS" "$PEERS_DIR"/*.out \
    "$PEERS_DIR"/*.log 2>/dev/null; then
    fail "a sanitizer or Qt reported an error"
  fi
  if grep -l -F -e "$TICKET" -e "$PROXY_PASS" "$PEERS_DIR"/*.out "$PEERS_DIR"/*.log 2>/dev/null; then
    fail "a secret was written out"
  fi
}

# The line number of the first line of the lobby's log that is exactly $1 at or after line $2.
line_of() {
  tail -n "+$2" "$LOBBY_MSGS" | grep -n -m1 -x -- "$1" | cut -d: -f1 |
    awk -v from="$2" '{ print $1 + from - 1 }'
}

# The server keeps its table in a state file, so that a server started again goes on with it.
server_flags=(--ticket "$TICKET" --seed 8 --state "$PEERS_DIR/table.state")
# A hand played to its end: short turns, which the client plays out by its own time-outs.
stage reconnect && server_flags+=(--turn-seconds 3 --bot-delay-ms 200)
lobby_flags=(--account "$ACCOUNT" --ticket "$TICKET" --caption "$CAPTION")
case $ROUTE in
  direct) ;;
  socks)
    peers_start_microsocks "$PROXY_USER" "$PROXY_PASS" || fail "no proxy"
    lobby_flags+=(--proxy-type 5 --proxy-host 127.0.0.1 --proxy-port "$SOCKS_PORT"
      --proxy-user "$PROXY_USER" --proxy-pass "$PROXY_PASS")
    ;;
  *)
    echo "usage: session.sh BIN_DIR SCRATCH_DIR direct|socks STAGES" >&2
    exit 2
    ;;
esac

peers_start_server server "${server_flags[@]}" || fail "no server"
port=$SERVER_PORT
peers_start_lobby lobby "${lobby_flags[@]}" --port "$port" || fail "no lobby"

if stage login; then
  peers_wait_for "$LOBBY_MSGS" '^771$' 60 >/dev/null || fail "the lobby got no 771 after the login"
  grep -q "'$ACCOUNT' logged in" "$PEERS_DIR/server.log" || fail "the server did not seat $ACCOUNT"
  if [ "$ROUTE" = socks ]; then
    grep -q "connected to 127.0.0.1:$port" "$PEERS_DIR/microsocks.log" ||
      fail "the connection did not go through the proxy"
  fi
fi

if stage deal; then
  login_line=$(line_of 771 1)
  # Pressed until the hand comes: a press before the login result has arrived does nothing.
  for ((press = 0; press < 15; press++)); do
    grep -q -x 1127 <(tail -n "+$login_line" "$LOBBY_MSGS") && break
    peers_press_start "$CAPTION"
    peers_wait_for "$LOBBY_MSGS" '^1127$' 2 "$login_line" >/dev/null 2>&1 && break
  done
  peers_wait_for "$LOBBY_MSGS" '^1127$' 1 "$login_line" >/dev/null ||
    fail "the lobby got no 1127 after 771 and the start button"
fi

if stage reconnect; then
  # Mid-hand (a few actions saved) the server goes away without a word, and comes back on the
  # same port with its state file.
  for ((polls = 0; polls < 150; polls++)); do
    [ "$(grep -c '^action' "$PEERS_DIR/table.state" 2>/dev/null)" -ge 4 ] && break
    sleep 0.1
  done
  [ "$(grep -c '^action' "$PEERS_DIR/table.state")" -ge 4 ] || fail "the hand did not get going"
  before=$(peers_lines "$LOBBY_MSGS")
  peers_stop "$SERVER_PID" KILL
  peers_start_server server2 "${server_flags[@]}" --port "$port" || fail "no second server"
  grep -q -E 'resumed hand 1 after ([4-9]|[1-9][0-9]) actions' "$PEERS_DIR/server2.log" ||
    fail "the new server did not take the hand over"
  # The reconnect driver tries every 3 s; the login slot reports the new connection with 771.
  peers_wait_for "$LOBBY_MSGS" '^771$' 30 "$((before + 1))" >/dev/null ||
    fail "the client did not connect again after the server came back"
  peers_wait_for "$PEERS_DIR/server2.log" "'$ACCOUNT' reconnected" 10 >/dev/null ||
    fail "the new server did not give the seat back"
  # The client plays the rest of the hand by its time-outs, every play legal to the new server.
  peers_wait_for "$PEERS_DIR/server2.log" '^tobrin-server: hand 1 over' 90 >/dev/null ||
    fail "the hand did not end after the reconnect"
  ! grep -q 'refused play' "$PEERS_DIR/server2.log" || fail "the new server refused a play"
  grep -q 'reconnection grace time over' "$PEERS_DIR/server2.log" &&
    fail "the seat was given up"
fi

peers_alive "$CLIENT_PID" || fail "the client ended"
peers_stop_all
check_reports
echo "PASS: $ROUTE $4"
