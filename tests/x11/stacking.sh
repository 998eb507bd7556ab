#!/usr/bin/env bash
# The program on a real X server (Xvfb) under a window manager, driven by taps through the X
# server and checked from its side: the stacking order the manager keeps
# (_NET_CLIENT_LIST_STACKING), each window's owner (WM_TRANSIENT_FOR) and place, and which window
# a tap reaches. Qt's own idea of its windows is not asked.
#
#   stacking.sh PROGRAM WINDOW_MANAGER [WIDTHxHEIGHT]
#
# The pad's keys are found from the screen's width; the toolbar's taps aim at its first two keys
# at the strip's left. TZ_X11_PIN_ONLY=1 stops after the PIN.
set -uo pipefail

program=$1
wm=$2
size=${3:-1024x768}
source "$(dirname "$0")/xserver.sh"
need_tools Xvfb xdotool xprop xwininfo wmctrl "$wm"
start_server
start_wm

# The window lies whole within the screen.
inside() {
  local x y w h
  read -r x y w h <<<"$(place "$1")"
  ((x >= 0 && y >= 0 && x + w <= width && y + h <= height))
}
# On top, owned by its opener, whole on the screen.
check_over() {
  local what=$1 window=$2 opener=$3
  await "$what is not on top" is_top "$window"
  owned_by "$window" "$opener" || fail "$what does not name its opener as its owner"
  inside "$window" || fail "$what is not whole on the screen: $(place "$window")"
}

# --- the program -------------------------------------------------------------------------------
start_program

step "the PIN pad stands over the main window and fills the screen"
await "the main window and the PIN pad did not both come up" counts 2 || {
  cat "$work/program.log"
  exit 1
}
# Qt makes the main window's X window first.
read -r main pad <<<"$(stacking | sort | tr '\n' ' ')"
check_over "the PIN pad" "$pad" "$main"
# The whole screen, or all of it a manager leaves beside its panels (icewm's task bar).
read -r ax ay aw ah <<<"$(workarea)"
read -r px py pw ph <<<"$(place "$pad")"
((px <= ${ax:-0} && py <= ${ay:-0} && px + pw >= ${ax:-0} + ${aw:-$width} && py + ph >= ${ay:-0} + ${ah:-$height})) ||
  fail "the PIN pad does not fill the screen: $px $py $pw $ph"

# The pad's keys: squares 10 % of their side apart (100 px up to where the words' type needs more:
# TZ_X11_KEY_SIDE gives it), moved down and right by 61 and 71 thousandths of the layout's width,
# which is the screen's, at most 1366/768 of the work area's height.
side=${TZ_X11_KEY_SIDE:-100}
layout=$width
((layout * 768 > ${ah:-$height} * 1366)) && layout=$(((${ah:-$height} * 1366) / 768))
key() {
  local row=$1 col=$2 pitch=$((side + (side * 10 + 50) / 100))
  echo $((20 + col * pitch + (layout * 71 + 500) / 1000 + side / 2)) \
    $((20 + row * pitch + (layout * 61 + 500) / 1000 + side / 2))
}

step "a tap on SİSTEME GİR with no PIN reaches the pad: its message stands over it"
tap $(key 3 2)
await "no message came up over the pad" titled "TELVORA"
box=$(with_title "TELVORA")
[ -n "$box" ] && check_over "the message box" "$box" "$pad"
read -r bx by bw bh <<<"$(place "$box")"
tap $((bx + bw - 81)) $((by + bh - 40)) # its only key, "Tamam", at the lower right
await "the message box did not take the tap on its key" counts 2
await "the pad is not back on top after its message" is_top "$pad"

step "the PIN through the pad opens the main window"
for k in "0 0" "0 1" "0 2" "1 0"; do tap $(key $k); done # 1 2 3 4
tap $(key 3 2)
await "the pad did not close on the right PIN" counts 1
is_top "$main" || fail "the main window is not on top after the PIN"
if [ -n "${TZ_X11_PIN_ONLY:-}" ]; then
  ((failures)) && exit 1
  echo "all checks held up to the PIN"
  exit 0
fi

# The toolbar's first key, TELVORA, at the left end of the strip under the banner.
toolbar_telvora="30 80"
toolbar_customers="135 80"

step "the about box opens over the main window and takes taps"
tap $toolbar_telvora
await "TELVORA on the toolbar opened nothing: the main window takes no taps" counts 2
about=$(top)
check_over "the about box" "$about" "$main"
read -r ax ay aw ah <<<"$(place "$about")"
tap $((ax + aw / 2)) $((ay + ah - 40)) # TAMAM, across the foot of the box
await "the about box did not close on TAMAM" counts 1
await "the main window is not back on top after the about box" is_top "$main"

step "a window of the toolbar closed gives the main window back"
tap $toolbar_customers
await "Cari/Müşteri opened nothing" counts 2
hub=$(top)
check_over "the customer hub" "$hub" "$main"
wmctrl -i -c "$hub" # closed as the window manager closes a window
await "the customer hub did not close" counts 1
await "the main window is not back on top after the hub" is_top "$main"
await "the main window is not active after the hub" is_active "$main"
tap $toolbar_telvora
await "the main window takes no taps after the hub closed" counts 2

finish
