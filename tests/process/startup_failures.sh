#!/usr/bin/env bash
# Process test: the real tobrin, given command lines it cannot start with, ends by itself within a
# few seconds, and ends cleanly: no sanitizer report from the whole shut-down, the windows and
# their controls included.
#   startup_failures.sh BIN_DIR SCRATCH_DIR
set -uo pipefail

PEERS_BIN=$1
PEERS_DIR=$2
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/../../tools/lobby/peers.sh"

peers_begin
fail() { peers_fail "$@"; }

# A server that accepts only one ticket, for the refused login.
peers_start_server server --ticket right-ticket || fail "no server"

# name|command line (fields end with "$"; 15 fields for a player)
cases=(
  "port-out-of-range|acc\$t\$127.0.0.1\$99999\$loc\$0\$\$0\$\$\$0\$\$\$0\$0\$"
  "empty-proxy-port|acc\$t\$127.0.0.1\$1\$loc\$0\$\$\$\$\$0\$\$\$0\$0\$"
  "no-such-lobby|acc\$t\$127.0.0.1\$1\$loc\$0\$\$0\$\$\$1\$No such lobby\$cap\$0\$0\$"
  "login-refused|acc\$wrong\$127.0.0.1\$$SERVER_PORT\$loc\$0\$\$0\$\$\$0\$\$\$0\$0\$"
)

for entry in "${cases[@]}"; do
  name=${entry%%|*}
  line=${entry#*|}
  out=$PEERS_DIR/$name.out
  "$PEERS_BIN/tobrin" "$line" >"$out" 2>&1 &
  pid=$!
  PEERS_PIDS+=("$pid")
  polls=200
  while [ "$polls" -gt 0 ] && peers_alive "$pid"; do
    polls=$((polls - 1))
    sleep 0.1
  done
  peers_alive "$pid" && fail "$name: the client did not end"
  wait "$pid" 2>/dev/null
  if grep -q -E "$PEERS_REPORTS" "$out"; then
    fail "$name: a sanitizer or Qt reported an error"
  fi
done

grep -q "refused connection" "$PEERS_DIR/server.log" || fail "the server saw no refused login"
echo "PASS: every start-up failure ends cleanly"
