#!/usr/bin/env bash
# The main window and the PIN pad under a window manager that keeps a panel (icewm's task bar):
# both cover the work area the manager leaves beside it, not the panel, checked from the X
# server's side. Twice: the manager up before the program, and the program up before the manager
# gives its work area (a session whose panel comes up late), which the windows then follow.
#
#   workarea.sh PROGRAM WINDOW_MANAGER WIDTHxHEIGHT
set -uo pipefail

program=$1
wm=$2
size=$3
source "$(dirname "$0")/xserver.sh"
need_tools Xvfb xdotool xprop xwininfo "$wm"

# The window fills the work area: no panel stands over any of it, and it leaves none of it.
fills_workarea() {
  local ax ay aw ah
  read -r ax ay aw ah <<<"$(workarea)"
  [ "$(place "$1")" = "$ax $ay $aw $ah" ]
}
# The manager's panel takes part of the screen: otherwise there is nothing to check.
panel_up() {
  local ax ay aw ah
  read -r ax ay aw ah <<<"$(workarea)"
  [ -n "$ah" ] && ((aw * ah < width * height))
}
two_windows() { [ "$(program_windows | wc -l)" -eq 2 ]; }

check_windows() {
  await "$wm gave no work area beside a panel" panel_up || return
  await "the main window and the PIN pad did not both come up" two_windows || return
  # Qt makes the main window's X window first.
  local main pad
  read -r main pad <<<"$(program_windows | tr '\n' ' ')"
  await "the main window does not fill the work area" fills_workarea "$main" ||
    echo "   work area $(workarea), main window $(place "$main")"
  await "the PIN pad does not fill the work area" fills_workarea "$pad" ||
    echo "   work area $(workarea), PIN pad $(place "$pad")"
}

for order in "manager first" "program first"; do
  step "the $order"
  before=$failures
  start_server
  if [ "$order" = "manager first" ]; then
    # As a session starts them: the program once the manager runs, its panel up or not.
    start_wm
    start_program
  else
    start_program
    await "the main window and the PIN pad did not both come up without a manager" two_windows
    start_wm
  fi
  check_windows
  if ((failures > before)); then
    echo "--- program output"
    cat "$work/program.log"
  fi
  # The next round on a display of its own.
  cleanup
  fresh
done

((failures)) && {
  echo "$failures failed"
  exit 1
}
echo "all checks held"
