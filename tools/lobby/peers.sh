# shellcheck shell=bash
# Shell helpers that run the game server, the lobby stand-in and the client together; sourced by
# tools/demo.sh and the process tests. Set PEERS_BIN (the folder of the programs) and PEERS_DIR (a
# folder for their output) first. Every wait is bounded; on failure a function says why on stderr
# and returns non-zero.

PEERS_PIDS=()

# What no program's output may hold (an extended regex): a sanitizer's report, or Qt's complaint
# that it polled a descriptor closed under a socket notifier.
PEERS_REPORTS='ERROR: (Address|Leak)Sanitizer|runtime error:|QSocketNotifier: Invalid socket'

# peers_begin: a test run's start: an empty $PEERS_DIR, the programs on the X display, and
# everything started stopped when the script ends.
peers_begin() {
  rm -rf "$PEERS_DIR"
  mkdir -p "$PEERS_DIR" || exit 1
  export QT_QPA_PLATFORM=xcb
  trap 'peers_stop_all' EXIT
}

# peers_fail MESSAGE: ends a test run: says why, then shows the last lines of every file the
# programs wrote.
peers_fail() {
  echo "FAIL: $*" >&2
  local f
  for f in "$PEERS_DIR"/*; do
    [ -f "$f" ] || continue
    echo "---- $(basename "$f") (last lines)" >&2
    tail -n 30 "$f" >&2
  done
  exit 1
}

# peers_wait_for FILE REGEX SECONDS [FROM_LINE]: polls FILE (from line FROM_LINE on, default 1)
# until a line matches the extended REGEX, and prints that line.
peers_wait_for() {
  local file=$1 regex=$2 seconds=$3 from=${4:-1}
  local polls=$((seconds * 10)) line
  while :; do
    if [ -f "$file" ]; then
      line=$(tail -n "+$from" "$file" | grep -E -m1 -- "$regex") && {
        printf '%s\n' "$line"
        return 0
      }
    fi
    if [ "$polls" -le 0 ]; then
      echo "timed out after ${seconds}s waiting for /$regex/ in $file" >&2
      return 1
    fi
    polls=$((polls - 1))
    sleep 0.1
  done
}

# peers_lines FILE: the number of lines FILE has now (0 when it does not exist).
peers_lines() {
  if [ -f "$1" ]; then wc -l <"$1"; else echo 0; fi
}

# A random loopback port for the client's command line, below 32768 so that the line is one the
# lobby's 16-bit port numbers could have written too.
peers_random_port() {
  echo $((10000 + RANDOM % 22768))
}

# peers_start_server NAME [server flags...]: starts tobrin-server on 127.0.0.1, waits until it
# listens, and sets SERVER_PID and SERVER_PORT. Without a --port flag it takes a free port the
# client can be given. Its output goes to $PEERS_DIR/NAME.out (stdout) and NAME.log (its log).
peers_start_server() {
  local name=$1
  shift
  local out=$PEERS_DIR/$name.out log=$PEERS_DIR/$name.log tries given=0 flag extra
  for flag in "$@"; do
    [ "$flag" = --port ] && given=1
  done
  for tries in 1 2 3 4 5; do
    extra=()
    [ "$given" = 1 ] || extra=(--port "$(peers_random_port)")
    : >"$out"
    "$PEERS_BIN/tobrin-server" "${extra[@]}" "$@" >"$out" 2>"$log" &
    SERVER_PID=$!
    local polls=100
    while [ "$polls" -gt 0 ] && peers_alive "$SERVER_PID"; do
      if grep -q -E '^listening on 127\.0\.0\.1:[0-9]+$' "$out"; then
        PEERS_PIDS+=("$SERVER_PID")
        SERVER_PORT=$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$out")
        return 0
      fi
      polls=$((polls - 1))
      sleep 0.1
    done
    peers_stop "$SERVER_PID"
    # A port given by the caller is not tried again.
    [ "$given" = 1 ] && break
  done
  echo "tobrin-server did not start; its log:" >&2
  cat "$log" >&2
  return 1
}

# peers_start_microsocks USER PASSWORD: starts Debian's microsocks on a free loopback port with
# that account and sets SOCKS_PID and SOCKS_PORT.
peers_start_microsocks() {
  local user=$1 pass=$2 tries port
  for tries in 1 2 3 4 5; do
    port=$(peers_random_port)
    /usr/bin/microsocks -i 127.0.0.1 -p "$port" -u "$user" -P "$pass" \
      >"$PEERS_DIR/microsocks.log" 2>&1 &
    SOCKS_PID=$!
    local polls=30
    while [ "$polls" -gt 0 ] && kill -0 "$SOCKS_PID" 2>/dev/null; do
      if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
        SOCKS_PORT=$port
        PEERS_PIDS+=("$SOCKS_PID")
        return 0
      fi
      polls=$((polls - 1))
      sleep 0.1
    done
    kill "$SOCKS_PID" 2>/dev/null
    wait "$SOCKS_PID" 2>/dev/null
  done
  echo "microsocks did not start" >&2
  return 1
}

# peers_start_lobby NAME [lobby flags...]: starts tobrin-lobby (which starts the client) with its
# received messages in $PEERS_DIR/NAME.msgs and its output, the client's included, in NAME.out.
# Sets LOBBY_PID and LOBBY_MSGS; CLIENT_PID once the lobby reports the client started.
peers_start_lobby() {
  local name=$1
  shift
  LOBBY_MSGS=$PEERS_DIR/$name.msgs
  : >"$LOBBY_MSGS"
  "$PEERS_BIN/tobrin-lobby" --client "$PEERS_BIN/tobrin" --log "$LOBBY_MSGS" "$@" \
    >"$PEERS_DIR/$name.out" 2>&1 &
  LOBBY_PID=$!
  PEERS_PIDS+=("$LOBBY_PID")
  local line
  line=$(peers_wait_for "$PEERS_DIR/$name.out" '^lobby: (client started \(pid [0-9]+\)|cannot start)' 10) ||
    return 1
  case $line in
    *"cannot start"*)
      echo "$line" >&2
      return 1
      ;;
  esac
  CLIENT_PID=${line##*pid }
  CLIENT_PID=${CLIENT_PID%)}
}

# peers_alive PID: the process runs (a zombie that waits to be reaped does not count).
peers_alive() {
  local state
  state=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null) || return 1
  [ "${state:0:1}" != Z ]
}

# peers_stop PID [SIGNAL]: ends one process we started (TERM by default), kills it when it has
# not ended within 5 s, and reaps it.
peers_stop() {
  local pid=$1 signal=${2:-TERM} polls=50
  [ -n "$pid" ] || return 0
  # Out of the job table first, so that the shell does not report a killed job.
  disown "$pid" 2>/dev/null
  kill "-$signal" "$pid" 2>/dev/null || return 0
  while [ "$polls" -gt 0 ] && peers_alive "$pid"; do
    polls=$((polls - 1))
    sleep 0.1
  done
  peers_alive "$pid" && kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  return 0
}

# peers_stop_all: stops what was started, the last started first; the lobby stops its client, and
# a client that outlived its lobby is stopped last.
peers_stop_all() {
  local i
  for ((i = ${#PEERS_PIDS[@]} - 1; i >= 0; i--)); do
    peers_stop "${PEERS_PIDS[$i]}"
  done
  PEERS_PIDS=()
  if [ -n "${CLIENT_PID:-}" ] && peers_alive "$CLIENT_PID"; then kill -KILL "$CLIENT_PID"; fi
  CLIENT_PID=
}

# peers_press_start TITLE: clicks the client's start button (the third button of the bottom bar)
# in the window with that exact title, the way a player sits down and gets ready. Needs xdotool.
peers_press_start() {
  local title=$1 window geometry width height ox=0 oy=0 scale=1
  window=$(xdotool search --name "^${title}\$" 2>/dev/null | head -n 1)
  [ -n "$window" ] || return 1
  geometry=$(xdotool getwindowgeometry "$window" 2>/dev/null | sed -n 's/.*Geometry: //p')
  width=${geometry%x*}
  height=${geometry#*x}
  [ -n "$width" ] && [ -n "$height" ] || return 1
  # The table is framed on a screen larger than it, and scaled down on a smaller one.
  [ "$width" -eq 1040 ] && ox=8
  [ "$height" -eq 796 ] && oy=20
  if [ "$width" -lt 1024 ] || [ "$height" -lt 768 ]; then scale=0.78125; fi
  xdotool mousemove --window "$window" \
    "$(awk -v o="$ox" -v s="$scale" 'BEGIN { printf "%d", o + (718 + 30) * s }')" \
    "$(awk -v o="$oy" -v s="$scale" 'BEGIN { printf "%d", o + (699 + 15) * s }')" \
    click 1 2>/dev/null
}
