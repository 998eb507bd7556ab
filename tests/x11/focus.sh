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
box_holds() { [[ "$(keyboard_text)" == *"$1"* ]]; }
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
# A customer the hub's collection, payment and statement are for.
sql "INSERT INTO Musteriler (AdiSoyadi, TelefonNumarasi, ToplamBorc) VALUES ('AYŞE YILMAZ', '05321234567', 0)"

# Does one step of a case: tap:CAPTION (in the newest window showing it), key:KEYS (xdotool key
# names), type:TEXT, typein:TEXT (typed, and then read from the box that has the keyboard).
act() {
  local what=${1%%:*} arg=${1#*:}
  case $what in
  tap) tap_key "$(printf '%b' "$arg")" ;;
  key) xdotool key $arg ;; # several keys, apart
  type) xdotool type --delay 40 "$arg" ;;
  # Typed as soon as the window is up, as a scanner does: it must reach the window's first box.
  typein)
    xdotool type --delay 40 "$arg"
    await "${name:-}: \"$arg\" typed into the window did not reach its first box ($(keys focus | tr '\t' '|'))" box_holds "$arg"
    ;;
  esac
  sleep 0.3
}
acts() {
  local steps a
  IFS=';' read -ra steps <<<"$1"
  for a in "${steps[@]}"; do act "$a"; done
}

# The window the next cases open over, which has the keyboard: the main window, the till or a
# window of the main window's keys one level down; and what is typed into its box after a case,
# letters for a name, digits where the box may take an amount only.
opener=main opener_id=$main opener_title=$main_title typed=AHMET
open_opener() {
  opener=$1 typed=${3:-AHMET}
  acts "$2"
  await "$1 did not open over the main window" eval '! is_top "$main"' || return 1
  opener_id=$(top)
  opener_title=$(title "$opener_id")
  await "$opener_title has no keyboard" has_keyboard "$opener_title"
}
close_opener() {
  acts "$1"
  await "$opener_title did not close" is_top "$main" || return
  opener=main opener_id=$main opener_title=$main_title typed=AHMET
  await "the keyboard is not back in the main window's name box ($(keys focus | tr '\t' '|'))" has_keyboard "$main_title"
  xdotool type --delay 40 "$typed"
  await "what was typed after it did not reach the main window's name box ($(keys focus | tr '\t' '|'))" box_holds "$typed"
  xdotool key --repeat ${#typed} BackSpace
}

# Opens a window over the opener by OPEN; it must stand on top and have the keyboard. Closed by
# CLOSE, the opener must be back on top and take what is typed next: a barcode and Return reach
# the till's cart, letters the box that had the keyboard (the counter's name box over the main
# window).
run_case() {
  local name=$1 open=$2 close=$3 before shown
  step "$name"
  acts "$open"
  await "$name: nothing opened" eval '! is_top "$opener_id"' || return
  shown=$(title "$(top)")
  await "$name: the window that opened has no keyboard (it is in \"$(keyboard_window)\")" has_keyboard "$shown"
  acts "$close"
  await "$name: the window did not close" is_top "$opener_id" || {
    recover
    return
  }
  if [ "$opener" = till ]; then
    before=$(cart)
    xdotool type --delay 40 "4711"
    xdotool key Return
    await "$name: the scan after it did not reach the till's cart" cart_is $((before + 1))
  else
    await "$name: the keyboard is not back in \"$opener_title\" ($(keys focus | tr '\t' '|'))" \
      has_keyboard "$opener_title"
    xdotool type --delay 40 "$typed"
    await "$name: what was typed after it did not reach the box that had the keyboard ($(keys focus | tr "\t" "|"))" \
      box_holds "$typed"
    xdotool key --repeat ${#typed} BackSpace
  fi
}
# The table's cases over OPENER, in their order.
run_cases() {
  local c name over open close
  for c in "${cases[@]}"; do
    IFS='|' read -r name over open close <<<"$c"
    [ "$over" = "$1" ] && run_case "$name" "$open" "$close"
  done
}

# A case that failed leaves its window open: it is closed as the window manager closes a window,
# so that the next case starts from its opener.
recover() {
  local w n
  for n in 1 2 3 4 5; do
    w=$(top)
    is_top "$opener_id" && break
    if same "$w" "$main"; then
      xdotool key Escape
    else
      wmctrl -i -c "$w"
    fi
    sleep 0.5
  done
}

# name | opened over | how it opens | how it closes. A menu of the main window's keys is gone
# through by its arrow keys (its entries are not on the accessibility bus).
cases=(
  "the about box, TAMAM|main|tap:TELVORA|tap:TAMAM"
  "ÜRÜN HAZIR, KAPAT|main|tap:GELEN\\nZELVAK;typein:7000|tap:KAPAT"
  "ÜRÜN TESLİM, KAPAT|main|tap:HAZIR\\nTESLİM;typein:7000|tap:KAPAT"
  "SİPARİŞ ARAMA, KAPAT|main|tap:SİPARİŞ\\nARAMA|tap:KAPAT"
  "KASA, KAPAT|main|tap:Extre\\nÖzet|tap:KAPAT"
  "the expenses, KAPAT|main|tap:Masraf\\nGider|tap:KAPAT"
  "the settings, KAPAT|main|tap:Ayarlar;key:Down Return|tap:KAPAT"
  "the SMS settings, KAPAT|main|tap:Ayarlar;key:Down Down Down Return;typein:7000|tap:KAPAT"
  "the orders being prepared, KAPAT|main|tap:Siparişler;key:Down Return|tap:KAPAT"
  "the orders completed, KAPAT|main|tap:Siparişler;key:Down Down Return|tap:KAPAT"
  "the cancelled receipts, KAPAT|main|tap:Siparişler;key:Down Down Down Return|tap:KAPAT"
  "an unknown barcode's message, Tamam|till|type:999;key:Return|tap:Tamam"
  "an unknown barcode's message, Return|till|type:999;key:Return|key:Return"
  "an unknown barcode's message, Escape|till|type:999;key:Return|key:Escape"
  "the product picker, KAPAT|till|tap:Stok\\nListesi|tap:KAPAT"
  "the customer picker, KAPAT|till|tap:Cari\\nListesi|tap:KAPAT"
  "the discount pad, ÇIKIŞ|till|tap:İNDİRİM|tap:ÇIKIŞ"
  "the amount pad, VAZGEÇ|till|tap:SATIR\\nFİYATI|tap:VAZGEÇ"
  "the quantity pad, VAZGEÇ|till|tap:SATIR\\nMİKTARI|tap:VAZGEÇ"
  "the price check, ✕|till|tap:FİYAT\\nGÖR;type:4711;key:Return|tap:✕"
  "the split payment, VAZGEÇ|till|tap:ÇOKLU\\nÖDEME|tap:VAZGEÇ"
  "the hold window, KAPAT|till|tap:MÜŞTERİ\\nBEKLET|tap:KAPAT"
  "the receipt list, ÇIKIŞ|till|tap:FİŞ\\nLİSTESİ|tap:ÇIKIŞ"
  "the returns window, KAPAT|till|tap:İADE|tap:KAPAT"
  "the print question, KAPAT|till|tap:NAKİT|tap:KAPAT"
  "the print question, HAYIR|till|tap:NAKİT|tap:HAYIR"
  "the print question, EVET (its printer message, Tamam)|till|tap:NAKİT|tap:EVET;tap:Tamam"
  "an exchange, Evet|till|tap:İADE;tap:İADE AL\\nDEĞİŞİM YAP|tap:Evet"
  "a message over the product record, Tamam|product|tap:KAYDET|tap:Tamam"
  "a message over the product record, Return|product|tap:KAYDET|key:Return"
  "a message over the expenses, Tamam|expenses|tap:Masraf & Gideri Kaydet|tap:Tamam"
  "a message over the expenses, Escape|expenses|tap:Masraf & Gideri Kaydet|key:Escape"
  "the collection, KAPAT|hub|tap:TAHSİLAT\\n(AL)|tap:KAPAT"
  "the payment, KAPAT|hub|tap:ÖDEME\\n(VER)|tap:KAPAT"
  "the statement, KAPAT|hub|tap:CARİ EKSTRE\\n(DETAY)|tap:KAPAT"
  "the statement, Escape|hub|tap:CARİ EKSTRE\\n(DETAY)|key:Escape"
  "the hub's save message, Tamam|hub|tap:Kaydet|tap:Tamam"
  "the EXCEL chooser, KAPAT|hub|tap:EXCEL|tap:KAPAT"
  "the file dialog over the EXCEL chooser's import, Escape|hub|tap:EXCEL;tap:CARİ/MÜŞTERİLERİ\\nEXCEL OLARAK\\nİÇERİ AKTAR;tap:(*.xls)|key:Escape;tap:KAPAT;tap:KAPAT"
)

run_cases main
[ "$(tema)" = "$skin" ] || fail "the letters typed over the counter changed the skin: TEMA=$(tema)"

step "the till opens over the main window with the keyboard in its barcode box"
open_opener till "tap:Hızlı Satış\\nPOS"
till=$opener_id
till_title=$opener_title
xdotool type --delay 40 "4711"
xdotool key Return
await "the first scan did not reach the till's cart" cart_is 1

run_cases till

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
tap_key "KAPAT"
await "the returns window did not close" is_top "$till"
close_opener "tap:KAPAT;tap:Evet" # the exchange left a credit: closing asks

# Back office windows one level down: what opens them from the main window, and their own close.
# name | how it opens | how it closes | what is typed into its box
for o in "product|tap:Ürün/Stok|tap:ÇIKIŞ|AHMET" "expenses|tap:Masraf\\nGider|tap:KAPAT|12345" \
  "hub|tap:Cari/Müşteri|key:Escape|AHMET"; do
  IFS='|' read -r name open close typed <<<"$o"
  step "$name opens over the main window"
  open_opener "$name" "$open" "$typed" && {
    run_cases "$name"
    close_opener "$close"
  }
done

finish
