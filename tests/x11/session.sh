# Sourced: a real X server (Xvfb) of its own, a session bus and a window manager, and the checks
# a script asks of the X server. Set before sourcing: wm, size (WIDTHxHEIGHT), work (a scratch
# folder), pids (an array); the caller's cleanup ends pids in reverse.
#
# Every manager runs under its own session bus (xfwm4 wants one, and the accessibility bus that
# keys.py reads starts from it).
width=${size%x*}
height=${size#*x}
timeout=${TZ_X11_TIMEOUT:-40}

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

for tool in Xvfb xdotool xprop xwininfo wmctrl dbus-launch sqlite3 "$wm"; do
  command -v "$tool" >/dev/null || {
    echo "FAIL: $tool is not installed (scripts/setup.sh installs it)"
    exit 1
  }
done

# A display of our own among :81 to :89: Xvfb names it on a pipe once it serves it, and ends
# at once where another server holds the number.
display=""
for n in 81 82 83 84 85 86 87 88 89; do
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
    display=":$(tr -d '[:space:]' <"$work/display")"
    break
  fi
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
done
[ -n "$display" ] || {
  echo "FAIL: no free display among :81 to :89"
  exit 1
}
export DISPLAY=$display
echo "display $DISPLAY, $wm, $size"

# The session bus lives in the scratch folder, gone with it.
export XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" HOME="$work/home"
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" "$HOME"
chmod 700 "$XDG_RUNTIME_DIR"
eval "$(dbus-launch --sh-syntax)"
pids+=("$DBUS_SESSION_BUS_PID")

case $wm in
openbox) openbox --sm-disable >"$work/wm.log" 2>&1 & ;;
xfwm4) xfwm4 --compositor=off --sm-client-disable >"$work/wm.log" 2>&1 & ;;
metacity) metacity --sm-disable >"$work/wm.log" 2>&1 & ;;
*) "$wm" >"$work/wm.log" 2>&1 & ;;
esac
pids+=("$!")
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"; }
await "the window manager did not start" wm_running || {
  cat "$work/wm.log"
  exit 1
}

# --- what the X server knows -------------------------------------------------------------------
stacking() { xprop -root _NET_CLIENT_LIST_STACKING | sed -n 's/.*# //p' | tr -d ',' | tr ' ' '\n' | grep .; }
top() { stacking | tail -n 1; }
count() { stacking | wc -l; }
title() { xprop -id "$1" _NET_WM_NAME | sed -n 's/.*= "\(.*\)"$/\1/p'; }
same() { [ "$(printf '%d' "$1")" = "$(printf '%d' "$2")" ]; }
is_top() { same "$(top)" "$1"; }
counts() { [ "$(count)" -eq "$1" ]; }
# (No --sync: it waits for a move that never comes when the pointer is there already.)
tap() {
  xdotool mousemove "$1" "$2"
  sleep 0.05
  xdotool click 1
}
