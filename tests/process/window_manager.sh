#!/usr/bin/env bash
# Process test under a window manager (run it through with_openbox.sh): the real tobrin-server,
# tobrin-lobby and tobrin on one X display that Openbox manages, as on a player's desktop.
#   window_manager.sh BIN_DIR SCRATCH_DIR CASE
# table     three bots: typed text reaches the chat box once the fourth seat has filled at the
#           login; dragging the table by its caption strip moves it, and Esc then centres the
#           leave dialog on the moved table; the dialog has no frame of the window manager; the
#           table window keeps its size when it is asked to maximise or resize
# focus     two bots and a second person (played by this script): typed text reaches the chat
#           box once the person has filled the fourth seat, and after the player's own quick
#           phrase showed its bubble; the faded bubble leaves the screen; the person's phrase
#           shows its bubble without taking the keyboard from the lobby
# minimise  the table's own minimise button iconifies it, restoring it minimises the lobby,
#           twice over
# above     two bots and a second person: the person's quick phrase, while the table has the
#           keyboard, shows its bubble above the table, and so does the information card that a
#           hover over a seat shows
# typing    three bots: "ab" typed, the mouse over a seat's avatar (its card shows), "cd", the
#           mouse back over the table (the card goes), "ef" and Enter send "...abcdef"
# Every window of the table that a case shows names the table in its WM_TRANSIENT_FOR, which
# keeps it in front of the table. The cases run on a screen of any size: at 800 x 600 the table
# window fills the screen, which the window manager stacks as a full-screen window.
set -uo pipefail

PEERS_BIN=$1
PEERS_DIR=$2
CASE=$3
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/../../tools/lobby/peers.sh"

ACCOUNT=wmplayer
TICKET=t-0b3e
CAPTION="Tobrin 牌桌"
LOBBY_TITLE="Vezra山庄"
# The table on a 1280 x 1024 screen: a 1040 x 796 window with the table at 8,20 in it.
TABLE_W=1040
TABLE_H=796
OX=8
OY=20
# On a screen smaller than 1024 x 768 the window fills it, with the table at 25/32 of its size.
SCALE=32
read -r SCREEN_W SCREEN_H < <(xwininfo -root 2>/dev/null |
  awk '/Width:/ { w = $NF } /Height:/ { h = $NF } END { print w, h }')
if [ "${SCREEN_W:-0}" -lt 1024 ] || [ "${SCREEN_H:-0}" -lt 768 ]; then
  OX=0
  OY=0
  SCALE=25
fi
# Table pixels (of the full-size table) to pixels of the window.
at_x() { echo $((OX + $1 * SCALE / 32)); }
at_y() { echo $((OY + $1 * SCALE / 32)); }

peers_begin
fail() { peers_fail "$@"; }

for tool in xdotool xprop xwininfo wmctrl; do
  command -v "$tool" >/dev/null || fail "$tool is missing"
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "no window manager runs"

check_reports() {
  if grep -l -E 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$PEERS_DIR"/*.out \
    "$PEERS_DIR"/*.log 2>/dev/null; then
    fail "a sanitizer reported an error"
  fi
}

# ---- the X display, as another program sees it -------------------------------------------------

# The one window with exactly that title (mapped or not), or nothing.
window_named() { xdotool search --name "^$1\$" 2>/dev/null | head -n 1; }

# "X Y W H" of a window: its own area on the screen, without any frame around it.
geometry_of() {
  xwininfo -id "$1" 2>/dev/null | awk '
    /Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
    /Width:/ { w = $NF } /Height:/ { h = $NF } END { if (w != "") print x, y, w, h }'
}

viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

# WM_STATE as the window manager keeps it: Normal, Iconic or Withdrawn.
wm_state() { xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/^[[:space:]]*window state: //p'; }

# Polls a command for up to SECONDS; true as soon as it succeeds.
within() {
  local seconds=$1 polls
  shift
  for ((polls = seconds * 10; polls >= 0; polls--)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# Returns once the window manager has handled every request made before: it handles them in
# turn, and one more that marks the table as left out of pagers (and one that undoes it) comes
# last.
skip_pager_is() {  # 1 or 0
  [ "$(xprop -id "$TABLE" _NET_WM_STATE 2>/dev/null | grep -c _NET_WM_STATE_SKIP_PAGER)" = "$1" ]
}
wm_round_trip() {
  wmctrl -i -r "$TABLE" -b add,skip_pager
  within 5 skip_pager_is 1 || fail "the window manager does not answer"
  wmctrl -i -r "$TABLE" -b remove,skip_pager
  within 5 skip_pager_is 0 || fail "the window manager does not answer"
}

active_window() { xdotool getactivewindow 2>/dev/null; }

# The window manager's stacking of its windows, bottom first (hexadecimal ids).
stacking() { xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null | sed 's/.*# //; s/,//g'; }

# Where a window stands in that stacking (0 at the bottom), or -1.
stack_place() {  # WINDOW
  local id place=0 w
  printf -v id '0x%x' "$1"
  for w in $(stacking); do
    [ "$w" = "$id" ] && echo "$place" && return
    place=$((place + 1))
  done
  echo -1
}

# A window with that title is viewable and stacked above the table. SEEN keeps what the last
# call that saw one viewable saw, for a report: "0x600010 viewable 1; the table 2" (each window,
# then the table, with its place in the stacking).
shown_above_table() {  # TITLE
  local w state place table now=
  table=$(stack_place "$TABLE")
  for w in $(xdotool search --name "^$1\$" 2>/dev/null); do
    state=unmapped
    viewable "$w" && state=viewable
    place=$(stack_place "$w")
    printf -v now '%s%#x %s %s; ' "$now" "$w" "$state" "$place"
    [ "$state" = viewable ] && [ "$table" -ge 0 ] && [ "$place" -gt "$table" ] && return 0
  done
  [[ -z $SEEN || $now == *viewable* ]] && SEEN="${now}the table $table"
  return 1
}

# A window with that title is viewable.
shown() { [ -n "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null)" ]; }

# The window manager keeps a window in front of the one its WM_TRANSIENT_FOR names.
owner_of() { xprop -id "$1" WM_TRANSIENT_FOR 2>/dev/null | sed -n 's/.*window id # //p'; }
# Every viewable window with that title (there is one) names the table as its owner; else the
# report: "0x600010 names 0x400005; the table 0x400003".
not_owned_by_table() {  # TITLE
  local w owner now= seen=0
  for w in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
    seen=1
    owner=$(owner_of "$w")
    [ -n "$owner" ] && [ "$((owner))" = "$TABLE" ] && continue
    printf -v now '%s%#x names %s; ' "$now" "$w" "${owner:-none}"
  done
  [ "$seen" = 1 ] || now="none is shown; "
  [ -z "$now" ] || printf '%sthe table %#x\n' "$now" "$TABLE"
}
owned_by_table() {  # TITLE
  local report
  report=$(not_owned_by_table "$1")
  [ -z "$report" ] || fail "the window $1 is not the table's: $report"
}

# ---- the player's hands ------------------------------------------------------------------------

# A click at table pixels X Y (the table at OX,OY in the window).
click_table() {  # BUTTON X Y [REPEAT]
  xdotool mousemove --window "$TABLE" "$(at_x "$2")" "$(at_y "$3")" click --repeat "${4:-1}" \
    --delay 80 "$1" 2>/dev/null
}

# The mouse moved to table pixels X Y; over the left seat's avatar; over a bare part of the table
# beside that seat's information card.
mouse_to_table() {  # X Y
  xdotool mousemove --window "$TABLE" "$(at_x "$1")" "$(at_y "$2")" 2>/dev/null
}
mouse_to_left_avatar() { mouse_to_table 42 46; }
mouse_to_bare_table() { mouse_to_table 400 480; }

# Types a line on the keyboard, to whichever window has it, and sends it with Enter.
type_line() {
  xdotool type --delay 30 "$1" 2>/dev/null
  xdotool key Return 2>/dev/null
}

# The server relays every chat line it gets and logs it with the speaker's seat.
line_arrives() {  # TEXT
  peers_wait_for "$PEERS_DIR/server.log" "says '.*$1'\$" 8 >/dev/null 2>&1
}
last_line() { grep "says '" "$PEERS_DIR/server.log" | tail -n 1; }

# ---- a second person at the table ---------------------------------------------------------------

# Played by this script over a connection of its own; what the server sends it is dropped.
# person_send BYTE=VALUE... @OFFSET=TEXT...: one message of 272 bytes, zero where not given.
person_send() {
  local -a m
  local i arg at text hex
  for ((i = 0; i < 272; i++)); do m[i]=0; done
  for arg in "$@"; do
    if [[ $arg == @* ]]; then
      at=${arg%%=*}
      at=${at#@}
      text=${arg#*=}
      for ((i = 0; i < ${#text}; i++)); do printf -v "m[at + i]" '%d' "'${text:i:1}"; done
    else
      m[${arg%%=*}]=${arg#*=}
    fi
  done
  printf -v hex '\\x%02x' "${m[@]}"
  printf "$hex" >&7
}

person_join() {  # ACCOUNT
  exec 7<>"/dev/tcp/127.0.0.1/$SERVER_PORT" || return 1
  cat <&7 >/dev/null &
  PEERS_PIDS+=($!)
  person_send 3=18 14=1 "@16=$1" "@32=$TICKET"  # the login
}

# A quick phrase of list 1 (its number N), as the client sends one.
person_says_phrase() {  # N
  person_send 3=19 9=1 "10=$1" "@16=a phrase"
}

# ---- the session --------------------------------------------------------------------------------

bots=3
[ "$CASE" = focus ] || [ "$CASE" = above ] && bots=2
peers_start_server server --ticket "$TICKET" --seed 5 --bots "$bots" || fail "no server"
peers_start_lobby lobby --port "$SERVER_PORT" --account "$ACCOUNT" --ticket "$TICKET" \
  --caption "$CAPTION" || fail "no lobby"
peers_wait_for "$LOBBY_MSGS" '^771$' 60 >/dev/null || fail "the client did not log in"
TABLE=$(window_named "$CAPTION")
[ -n "$TABLE" ] || fail "no table window"
LOBBY=$(window_named "$LOBBY_TITLE")
[ -n "$LOBBY" ] || fail "no lobby window"
within 10 viewable "$TABLE" || fail "the table window is not shown"
within 10 eval '[ "$(active_window)" = "$TABLE" ]' ||
  fail "the table window is not active"
# When the fourth seat fills the client minimises the lobby (as it did once at its start).
lobby_minimised() { grep -c '^274 minimize$' "$LOBBY_MSGS"; }
fourth_seat_filled() {
  within 10 eval '[ "$(lobby_minimised)" -ge 2 ]' ||
    fail "the lobby was not minimised when the fourth seat filled"
  # The table took the keyboard in the same step; the window manager has it active.
  within 5 eval '[ "$(active_window)" = "$TABLE" ]' ||
    fail "the table window is not active after the fourth seat filled"
}

# With three bots the fourth seat fills with the login.
[ "$bots" = 3 ] && fourth_seat_filled

case $CASE in
  table)
    type_line "first words"
    line_arrives "first words" || fail "the line typed after the login did not reach the chat box"
    read -r x0 y0 w h < <(geometry_of "$TABLE")
    [ "$w $h" = "$TABLE_W $TABLE_H" ] || fail "the table window is ${w}x$h"
    # Dragged by the caption strip, 200 pixels right and down, in small steps as a hand moves.
    xdotool mousemove --window "$TABLE" 400 10 mousedown 1 2>/dev/null
    for ((step = 0; step < 10; step++)); do
      xdotool mousemove_relative -- 20 20 2>/dev/null
      sleep 0.05
    done
    xdotool mouseup 1 2>/dev/null
    moved() { read -r x y w h < <(geometry_of "$TABLE") && [ "$x $y" = "$((x0 + 200)) $((y0 + 200))" ]; }
    within 5 moved || fail "the drag moved the table from $x0,$y0 to $x,$y"
    # Esc on the table surface opens the leave dialog, centred on the table where it is now.
    click_table 1 60 300
    xdotool key Escape 2>/dev/null
    within 5 eval '[ -n "$(xdotool search --onlyvisible --name "^退出\$" 2>/dev/null)" ]' ||
      fail "Esc opened no leave dialog"
    DIALOG=$(xdotool search --onlyvisible --name '^退出$' | head -n 1)
    owned_by_table 退出
    # Its own picture draws its header: the window manager adds no frame and no title bar.
    frame_extents() { xprop -id "$DIALOG" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p'; }
    within 5 eval '[ -n "$(frame_extents)" ]' || fail "the window manager did not frame the dialog"
    extents=$(frame_extents)
    [ "$extents" = "0, 0, 0, 0" ] || fail "the leave dialog has a frame of $extents"
    centred() {
      read -r dx dy dw dh < <(geometry_of "$DIALOG") &&
        [ "$dx $dy" = "$((x + (w - dw) / 2)) $((y + (h - dh) / 2))" ]
    }
    within 5 centred ||
      fail "the leave dialog ($dw x $dh) stands at $dx,$dy, not centred on the table at $x,$y"
    xdotool key Escape 2>/dev/null
    # The table keeps its size: its size hints fix it, so the window manager offers neither
    # resize nor maximise, and refuses them when asked.
    hints=$(xprop -id "$TABLE" WM_NORMAL_HINTS 2>/dev/null)
    for bound in minimum maximum; do
      grep -q "program specified $bound size: $TABLE_W by $TABLE_H\$" <<<"$hints" ||
        fail "the table window's size hints do not fix its size: $hints"
    done
    actions=$(xprop -id "$TABLE" _NET_WM_ALLOWED_ACTIONS 2>/dev/null)
    grep -q -E '_NET_WM_ACTION_(RESIZE|MAXIMIZE)' <<<"$actions" &&
      fail "the window manager offers to resize the table: $actions"
    wmctrl -i -r "$TABLE" -b add,maximized_vert,maximized_horz
    xdotool windowsize "$TABLE" 600 400 2>/dev/null
    wm_round_trip
    read -r x y w h < <(geometry_of "$TABLE")
    [ "$w $h" = "$TABLE_W $TABLE_H" ] || fail "the table window was resized to ${w}x$h"
    ;;
  focus)
    sleep 1
    [ "$(lobby_minimised)" = 1 ] || fail "the lobby was minimised before the fourth seat filled"
    person_join visitor || fail "the second person could not connect"
    fourth_seat_filled
    type_line "first words"
    first_sent=$EPOCHREALTIME
    line_arrives "first words" ||
      fail "the line typed after the fourth seat filled did not reach the chat box"
    # The own quick phrase: the first of list 1, double-clicked in the phrase window.
    click_table 1 668 665
    within 5 eval '[ -n "$(xdotool search --onlyvisible --name "^快捷短语\$" 2>/dev/null)" ]' ||
      fail "the phrase window did not open"
    PHRASES=$(xdotool search --onlyvisible --name '^快捷短语$' | head -n 1)
    owned_by_table 快捷短语
    xdotool mousemove --window "$PHRASES" 60 24 click --repeat 2 --delay 80 1 2>/dev/null
    within 5 eval '[ -n "$(xdotool search --onlyvisible --name "^speakbox\$" 2>/dev/null)" ]' ||
      fail "the own phrase showed no bubble"
    shown_at=$EPOCHREALTIME
    owned_by_table speakbox
    # The manager has placed the new window, and given it the keyboard if it would.
    wm_round_trip
    within 3 eval '[ "$(active_window)" = "$TABLE" ]' ||
      fail "the bubble took the keyboard to window $(active_window)"
    # The chat box takes one line per 800 ms: a line sooner after the last is dropped as too fast.
    rest_ms=$((1000 - (${EPOCHREALTIME/./} - ${first_sent/./}) / 1000))
    [ "$rest_ms" -le 0 ] || sleep "$(printf '%d.%03d' $((rest_ms / 1000)) $((rest_ms % 1000)))"
    type_line "second words"
    line_arrives "second words" || fail "the line typed after the own phrase did not arrive"
    # About 5.3 s after it came the bubble has faded: nothing of it may stay on the screen.
    on_screen() {
      local b bx by bw bh
      for b in $(xdotool search --name '^speakbox$' 2>/dev/null); do
        viewable "$b" || continue
        read -r bx by bw bh < <(geometry_of "$b")
        [ $((bx + bw)) -gt 0 ] && [ $((by + bh)) -gt 0 ] && [ "$bx" -lt 1280 ] &&
          [ "$by" -lt 1024 ] && return 0
      done
      return 1
    }
    # It fades on its own timer (329 steps of 16 ms) and then leaves the screen, not before.
    within 15 eval '! on_screen' || fail "the faded bubble stays on the screen"
    shown_ms=$(((${EPOCHREALTIME/./} - ${shown_at/./}) / 1000))
    [ "$shown_ms" -ge 4000 ] || fail "the bubble left the screen after $shown_ms ms"
    # The player has gone to the lobby; the person's phrase shows a bubble at the table but
    # leaves the keyboard where it is.
    wmctrl -i -a "$LOBBY"
    within 5 eval '[ "$(active_window)" = "$LOBBY" ]' ||
      fail "the lobby window could not be activated"
    person_says_phrase 2
    within 5 on_screen || fail "the person's phrase showed no bubble"
    # The client asked for any activation before it showed the bubble.
    wm_round_trip
    active=$(active_window)
    [ "$active" = "$LOBBY" ] || fail "the person's phrase took the keyboard to window $active"
    ;;
  minimise)
    for ((round = 1; round <= 2; round++)); do
      minimised=$(lobby_minimised)
      # A second press on the button within the double-click time would be a double click.
      [ "$round" = 1 ] || sleep 0.5
      # The table's own minimise button, in the top frame.
      xdotool mousemove --window "$TABLE" 1008 9 click 1 2>/dev/null
      within 5 eval '[ "$(wm_state "$TABLE")" = Iconic ]' ||
        fail "round $round: the minimise button left the table $(wm_state "$TABLE")"
      wmctrl -i -a "$TABLE"
      within 5 eval '[ "$(wm_state "$TABLE")" = Normal ]' ||
        fail "round $round: the table was not restored"
      within 5 eval '[ "$(lobby_minimised)" -gt "$minimised" ]' ||
        fail "round $round: the restored table did not minimise the lobby"
      within 5 eval '[ "$(wm_state "$LOBBY")" = Iconic ]' ||
        fail "round $round: the lobby is $(wm_state "$LOBBY") after the table came back"
    done
    ;;
  above)
    person_join visitor || fail "the second person could not connect"
    fourth_seat_filled
    person_says_phrase 1
    faults=()
    SEEN=
    within 3 shown_above_table speakbox ||
      faults+=("the person's bubble is not shown above the table: $SEEN")
    report=$(not_owned_by_table speakbox)
    [ -z "$report" ] || faults+=("the person's bubble is not the table's: $report")
    mouse_to_left_avatar
    SEEN=
    within 3 shown_above_table 玩家信息 ||
      faults+=("the information card is not shown above the table: $SEEN")
    report=$(not_owned_by_table 玩家信息)
    [ -z "$report" ] || faults+=("the information card is not the table's: $report")
    [ ${#faults[@]} = 0 ] || fail "$(printf '%s\n' "${faults[@]}")"
    ;;
  typing)
    xdotool type --delay 30 ab 2>/dev/null
    mouse_to_left_avatar
    within 3 shown 玩家信息 || fail "the hover over the avatar showed no information card"
    owned_by_table 玩家信息
    # The manager has placed the card, and given it the keyboard if it would.
    wm_round_trip
    xdotool type --delay 30 cd 2>/dev/null
    mouse_to_bare_table
    within 3 eval '! shown 玩家信息' || fail "the table did not hide the information card"
    wm_round_trip
    type_line ef
    line_arrives abcdef || fail "the line sent is not ...abcdef: $(last_line)"
    ;;
  *)
    echo "usage: window_manager.sh BIN_DIR SCRATCH_DIR table|focus|minimise|above|typing" >&2
    exit 2
    ;;
esac

peers_alive "$CLIENT_PID" || fail "the client ended"
peers_stop_all
check_reports
echo "PASS: $CASE under a window manager"
