#!/usr/bin/env bash
# Where the keyboard goes, on a real X server under a window manager, typed and tapped through the
# X server as a barcode scanner and a finger do: each window opened over the counter or the till
# takes the keyboard, and once it closes (by its key, Return or Escape) the next scan reaches the
# till's cart, typed letters the counter's name box. Keys are found on the screen by their
# captions and the keyboard's place is read from the accessibility bus (keys.py); what was stored
# is read from the database.
#
#   focus.sh PROGRAM WINDOW_MANAGER [WIDTHxHEIGHT]
set -uo pipefail

program=$1
wm=$2
size=${3:-1024x768}
here=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=xserver.sh
source "$here/xserver.sh"
need_tools Xvfb xdotool xprop xwininfo wmctrl dbus-launch sqlite3 "$wm"
start_server
start_session
start_wm

keys() { /usr/bin/python3 "$here/keys.py" "$@" 2>/dev/null; }
# The window that has the keyboard, and the text of the box in it.
keyboard_window() { keys focus | cut -f1; }
keyboard_text() { keys focus | cut -f4; }
has_keyboard() { [ "$(keyboard_window)" = "$1" ]; }
box_reads() { [ "$(keyboard_text)" = "$1" ]; }
shows() { keys where "$@" >/dev/null; }
# Taps the key showing CAPTION, in the window on top when it shows one there.
tap_key() {
  local at
  at=$(keys where "$1" "$(title "$(top)")") || at=$(keys where "$1") || {
    fail "no key \"$1\" on the screen (keys shown last: $(keys dump | sed -n "s/^ *push button '\([^']*\)'.*/\1/p" | tail -n 12 | tr '\n' ' '))"
    return 1
  }
  tap $at
}

db="$work/veritabani.db"
sql() { sqlite3 -cmd ".timeout 5000" "$db" "$1"; }
cart() { sql "SELECT ifnull(sum(BirimAdedi), 0) FROM GeciciSatilanUrunler"; }
cart_is() { [ "$(cart)" = "$1" ]; }
conf() { find "$XDG_CONFIG_HOME" -name '*.conf' -exec cat {} + 2>/dev/null; }
tema() { conf | sed -n 's/^TEMA=//p'; }

start_program QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

step "the PIN through the pad's keys"
await "the PIN pad did not come up" shows "VAZGEÇ" || {
  cat "$work/program.log"
  exit 1
}
await "the main window and the PIN pad did not both come up" counts 2
main=$(stacking | sort | head -n 1) # Qt makes the main window's X window first
main_title=$(title "$main")
for k in 1 2 3 4 $'SİSTEME\nGİR'; do tap_key "$k" && sleep 0.2; done
await "the pad did not close on the right PIN" counts 1
skin=$(tema)

step "after the PIN a name typed reaches the counter's name box, and the skin stays"
xdotool type --delay 40 "MEHMET"
await "the name typed after the PIN did not reach the name box ($(keys focus | tr '\t' '|'))" box_reads "MEHMET"
[ "$(tema)" = "$skin" ] || fail "the letters typed after the PIN changed the skin: TEMA=$(tema)"
xdotool key ctrl+a BackSpace

# A product the till finds by its barcode.
sql "INSERT INTO Urunler (UrunAdi, SeriNumarasi, StoktakiBirimMiktari, BirimSatisFiyati) VALUES ('DENEME', '4711', 100, 1000)"

# Does one step of a case: tap:CAPTION (in the newest window showing it), key:KEYS (xdotool key
# names), type:TEXT.
act() {
  local what=${1%%:*} arg=${1#*:}
  case $what in
  tap) tap_key "$(printf '%b' "$arg")" ;;
  key) xdotool key "$arg" ;;
  type) xdotool type --delay 40 "$arg" ;;
  esac
  sleep 0.3
}
acts() {
  local steps a
  IFS=';' read -ra steps <<<"$1"
  for a in "${steps[@]}"; do act "$a"; done
}

# Opens a window from OPENER by OPEN; it must stand on top and have the keyboard. Closed by CLOSE,
# the opener must be back on top and take what is typed next: a barcode and Return reach the
# till's cart, letters the counter's name box.
run_case() {
  local name=$1 opener=$2 open=$3 close=$4 opener_id opener_title before shown
  step "$name"
  if [ "$opener" = till ]; then
    opener_id=$till opener_title=$till_title
  else
    opener_id=$main opener_title=$main_title
  fi
  acts "$open"
  await "$name: nothing opened" eval '! is_top "$opener_id"' || return
  shown=$(title "$(top)")
  await "$name: the window that opened has no keyboard (it is in \"$(keyboard_window)\")" has_keyboard "$shown"
  acts "$close"
  await "$name: the window did not close" is_top "$opener_id" || {
    recover "$opener_id"
    return
  }
  if [ "$opener" = till ]; then
    before=$(cart)
    xdotool type --delay 40 "4711"
    xdotool key Return
    await "$name: the scan after it did not reach the till's cart" cart_is $((before + 1))
  else
    await "$name: the keyboard is not back in the main window's name box ($(keys focus | tr '\t' '|'))" \
      has_keyboard "$opener_title"
    xdotool type --delay 40 "AHMET"
    await "$name: the name typed after it did not reach the name box ($(keys focus | tr "\t" "|"))" box_reads "AHMET"
    xdotool key ctrl+a BackSpace
  fi
}

# A case that failed leaves its window open: it is closed as the window manager closes a window,
# so that the next case starts from its opener.
recover() {
  local opener_id=$1 w n
  for n in 1 2 3 4 5; do
    w=$(top)
    is_top "$opener_id" && break
    if same "$w" "$main" || { [ -n "${till:-}" ] && same "$w" "$till"; }; then
      xdotool key Escape
    else
      wmctrl -i -c "$w"
    fi
    sleep 0.5
  done
}

# name | opened over | how it opens | how it closes
main_cases=(
  "the about box, TAMAM|main|tap:TELVORA|tap:TAMAM"
  "ÜRÜN HAZIR, KAPAT|main|tap:GELEN\\nZELVAK|tap:KAPAT"
  "ÜRÜN TESLİM, KAPAT|main|tap:HAZIR\\nTESLİM|tap:KAPAT"
  "SİPARİŞ ARAMA, KAPAT|main|tap:SİPARİŞ\\nARAMA|tap:KAPAT"
  "KASA, KAPAT|main|tap:Extre\\nÖzet|tap:KAPAT"
  "the expenses, KAPAT|main|tap:Masraf\\nGider|tap:KAPAT"
)
till_cases=(
  "an unknown barcode's message, Tamam|till|type:999;key:Return|tap:Tamam"
  "an unknown barcode's message, Return|till|type:999;key:Return|key:Return"
  "an unknown barcode's message, Escape|till|type:999;key:Return|key:Escape"
  "the product picker, KAPAT|till|tap:Stok\\nListesi|tap:KAPAT"
  "the customer picker, KAPAT|till|tap:Cari\\nListesi|tap:KAPAT"
  "the discount pad, ÇIKIŞ|till|tap:İNDİRİM|tap:ÇIKIŞ"
  "the receipt list, ÇIKIŞ|till|tap:FİŞ\\nLİSTESİ|tap:ÇIKIŞ"
  "the returns window, KAPAT|till|tap:İADE|tap:KAPAT"
  "the print question, KAPAT|till|tap:NAKİT|tap:KAPAT"
  "the print question, HAYIR|till|tap:NAKİT|tap:HAYIR"
)

for c in "${main_cases[@]}"; do
  IFS='|' read -r name opener open close <<<"$c"
  run_case "$name" "$opener" "$open" "$close"
done
[ "$(tema)" = "$skin" ] || fail "the letters typed over the counter changed the skin: TEMA=$(tema)"

step "the till opens over the main window with the keyboard in its barcode box"
tap_key $'Hızlı Satış\nPOS'
await "the till did not open" eval '! is_top "$main"'
till=$(top)
till_title=$(title "$till")
await "the till has no keyboard" has_keyboard "$till_title"
xdotool type --delay 40 "4711"
xdotool key Return
await "the first scan did not reach the till's cart" cart_is 1

for c in "${till_cases[@]}"; do
  IFS='|' read -r name opener open close <<<"$c"
  run_case "$name" "$opener" "$open" "$close"
done

step "a scan right after an unknown one reaches the till once its message is closed"
before=$(cart)
xdotool type --delay 40 "999"
xdotool key Return
await "no message for the unknown barcode" eval '! is_top "$till"'
xdotool type --delay 40 "4711"
xdotool key Return
sleep 0.5
[ "$(cart)" = "$before" ] || fail "the scan went to the till while the message was still up"
is_top "$till" && fail "the scan's Return closed the message"
tap_key "Tamam"
await "the scan typed over the message did not reach the till's cart" cart_is $((before + 1))

step "a scan's Return while the returns question is up returns nothing"
sales=$(sql "SELECT count(*) FROM Satislar")
returned=$(sql "SELECT count(*) FROM Uruniade")
((sales > 0)) || fail "no sale was stored to take back"
tap_key "İADE"
await "the returns window did not open" eval '! is_top "$till"'
returns=$(top)
tap_key $'FİŞİ İADE\nAL'
await "no question for the whole receipt's return" eval '! is_top "$returns"'
xdotool type --delay 40 "4711"
xdotool key Return
sleep 1
[ "$(sql "SELECT count(*) FROM Satislar")" = "$sales" ] || fail "the scan's Return returned the sale"
[ "$(sql "SELECT count(*) FROM Uruniade")" = "$returned" ] || fail "the scan's Return took goods back"
is_top "$returns" && fail "the scan's Return answered the question"
xdotool key Escape
await "Escape did not answer the question" is_top "$returns"
[ "$(sql "SELECT count(*) FROM Satislar")" = "$sales" ] || fail "Escape on the question returned the sale"

finish
