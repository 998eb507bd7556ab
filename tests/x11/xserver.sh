# Sourced by every script of tests/x11: a display of its own on Xvfb, a session bus where the
# script wants one, a window manager on the display, the program started on it, and what the X
# server knows of their windows. Qt's own idea of its windows is never asked.
#
# The caller sets `program`, `wm` and `size` (WIDTHxHEIGHT) before it sources this file, then
# calls start_server, start_session (optional), start_wm and start_program; `cleanup` ends them
# and `fresh` readies the next round's folder.

width=${size%x*}
height=${size#*x}
timeout=${TZ_X11_TIMEOUT:-40}

# Ends what a round started and removes its files; `fresh` starts the next round's.
fresh() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/tz-x11-$wm.XXXXXX")
  pids=()
}
cleanup() {
  local i
  # fluxbox may outlive a TERM: what still runs after two seconds is killed.
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null
    for _ in $(seq 20); do
      kill -0 "${pids[i]}" 2>/dev/null || break
      sleep 0.1
    done
    kill -KILL "${pids[i]}" 2>/dev/null
    wait "${pids[i]}" 2>/dev/null
  done
  rm -rf "$work"
}
fresh
trap cleanup EXIT
trap "exit 1" TERM INT HUP

failures=0
step() { echo "-- $*"; }
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
# Repeats a check until it holds or the time is up.
await() {
  local what=$1
  shift
  local until=$((SECONDS + timeout))
  while ! "$@" 2>/dev/null; do
    if ((SECONDS >= until)); then
      fail "$what"
      return 1
    fi
    sleep 0.1
  done
}
need_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || {
      echo "FAIL: $tool is not installed (scripts/setup.sh installs it)"
      exit 1
    }
  done
}
# The script's end: the program's output when a check failed, and the exit status.
finish() {
  if ((failures)); then
    echo "--- program output"
    cat "$work/program.log"
    echo "$failures failed"
    exit 1
  fi
  echo "all checks held"
}

# A display of our own among :81 to :99, one range for every script (CTest runs them side by
# side): Xvfb names it on a pipe once it serves it, and ends at once where another server holds
# the number.
start_server() {
  local n xvfb
  for ((n = 81; n <= 99; n++)); do
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp -noreset -displayfd 3 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do
      [ -s "$work/display" ] && break
      kill -0 "$xvfb" 2>/dev/null || break
      sleep 0.1
    done
    if [ -s "$work/display" ] && kill -0 "$xvfb" 2>/dev/null; then
      pids+=("$xvfb")
      export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
      echo "display $DISPLAY, $wm, $size"
      return 0
    fi
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
  done
  echo "FAIL: no free display among :81 to :99"
  exit 1
}

# A session bus in the scratch folder, gone with it, for the manager and the program: xfwm4 wants
# one, and the accessibility bus that keys.py reads starts from it.
start_session() {
  export XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" HOME="$work/home"
  mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" "$HOME"
  chmod 700 "$XDG_RUNTIME_DIR"
  eval "$(dbus-launch --sh-syntax)"
  pids+=("$DBUS_SESSION_BUS_PID")
}

# The manager in a home of its own: no one's own settings take its panels away.
start_wm() {
  mkdir -p "$work/home"
  case $wm in
  openbox) HOME="$work/home" openbox --sm-disable >"$work/wm.log" 2>&1 & ;;
  xfwm4) HOME="$work/home" xfwm4 --compositor=off --sm-client-disable >"$work/wm.log" 2>&1 & ;;
  metacity) HOME="$work/home" metacity --sm-disable >"$work/wm.log" 2>&1 & ;;
  *) HOME="$work/home" "$wm" >"$work/wm.log" 2>&1 & ;;
  esac
  pids+=("$!")
  await "the window manager did not start" wm_running || {
    cat "$work/wm.log"
    exit 1
  }
}
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"; }

# The program on its own database and settings in the scratch folder; arguments are more
# NAME=VALUE for its environment.
start_program() {
  mkdir -p "$work/config" "$work/runtime"
  chmod 700 "$work/runtime"
  (cd "$work" && exec env XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb "$@" \
    "$program" --database "$work/veritabani.db" >"$work/program.log" 2>&1) &
  pids+=("$!")
}

# --- what the X server knows -------------------------------------------------------------------
# The manager's clients, bottom first.
stacking() { xprop -root _NET_CLIENT_LIST_STACKING | sed -n 's/.*# //p' | tr -d ',' | tr ' ' '\n' | grep .; }
top() { stacking | tail -n 1; }
count() { stacking | wc -l; }
title() { xprop -id "$1" _NET_WM_NAME | sed -n 's/.*= "\(.*\)"$/\1/p'; }
owner() { xprop -id "$1" WM_TRANSIENT_FOR | sed -n 's/.*window id # //p'; }
active() { xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*window id # \([^,]*\).*/\1/p'; }
# x y width height of a window on the screen
place() { [ -n "$1" ] || return 1; xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'; }
# x y width height of the work area the manager leaves beside its panels, empty before it gives one
workarea() { xprop -root _NET_WORKAREA | sed -n 's/.*= //p' | tr -d ',' | awk 'NF >= 4 {print $1, $2, $3, $4}'; }
# The program's windows that are on the screen, in the order they were made, with or without a
# manager: the X server lists a manager's clients, not the windows mapped before it came.
program_windows() { xdotool search --onlyvisible --name '^TELVORA ZELVAK' 2>/dev/null | sort -n; }
# The newest client that holds a title.
with_title() { local w; for w in $(stacking); do [ "$(title "$w")" = "$1" ] && echo "$w"; done | tail -n 1; }
same() { [ "$(printf '%d' "$1")" = "$(printf '%d' "$2")" ]; }
is_top() { same "$(top)" "$1"; }
is_active() { same "$(active)" "$1"; }
counts() { [ "$(count)" -eq "$1" ]; }
titled() { [ -n "$(with_title "$1")" ]; }
owned_by() { same "$(owner "$1")" "$2"; }
# (No --sync: it waits for a move that never comes when the pointer is there already.)
tap() {
  xdotool mousemove "$1" "$2"
  sleep 0.05
  xdotool click 1
}
