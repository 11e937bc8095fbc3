#!/usr/bin/env bash
# Runs a command on the X display $DISPLAY with Openbox managing its windows, as on a player's
# desktop: with its default settings, started before the command and stopped after it.
#   with_openbox.sh COMMAND [ARGS...]
set -uo pipefail

[ -n "${DISPLAY:-}" ] || {
  echo "with_openbox.sh: no DISPLAY" >&2
  exit 2
}
command -v openbox >/dev/null || {
  echo "with_openbox.sh: openbox is missing (./tobrin.sh deps installs it)" >&2
  exit 2
}

# Openbox writes nothing that lasts, but keeps its own files out of the user's home.
wm_home=$(mktemp -d)
HOME=$wm_home XDG_CONFIG_HOME=$wm_home XDG_CACHE_HOME=$wm_home openbox --sm-disable \
  >"$wm_home/openbox.log" 2>&1 &
wm_pid=$!

stop_wm() {
  kill "$wm_pid" 2>/dev/null
  wait "$wm_pid" 2>/dev/null
  rm -rf "$wm_home"
}
trap stop_wm EXIT

# The manager is up once it names its check window on the root window.
for ((polls = 0; polls < 100; polls++)); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  kill -0 "$wm_pid" 2>/dev/null || break
  sleep 0.1
done
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
  echo "with_openbox.sh: openbox did not start" >&2
  cat "$wm_home/openbox.log" >&2
  exit 1
fi

"$@"
