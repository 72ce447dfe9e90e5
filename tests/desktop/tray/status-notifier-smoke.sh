#!/usr/bin/env bash
# Runs the built utility where the tray is a StatusNotifier host: a virtual X
# display, and on the private D-Bus session this runs in (start it with
# dbus-run-session) a stand-in org.kde.StatusNotifierWatcher. Checks that the
# utility registers its item as a menu exported over D-Bus
# (com.canonical.dbusmenu at the item's Menu path), that a host reading it
# gets the status menu's rows, that a click on a row runs its action (launch
# at login writes the autostart entry), that the item's clicks open no menu
# of the utility's own when the host opens the exported menu, and the
# utility's own menu at the pointer when the host only sends the click (as
# LXQt's panel does on the left click), and that a watcher replacing the
# first gets the item again.
#
#   dbus-run-session -- status-notifier-smoke.sh PATH-TO-LANTERRA PATH-TO-STAND-IN-WATCHER
#
# Everything it starts is stopped when it exits.
set -euo pipefail

binary=$(realpath "${1:?usage: status-notifier-smoke.sh LANTERRA STAND-IN-WATCHER}")
watcher_binary=$(realpath "${2:?usage: status-notifier-smoke.sh LANTERRA STAND-IN-WATCHER}")
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || { echo "FAIL: run it under dbus-run-session" >&2; exit 1; }

source "$(dirname "$0")/../../support/virtual-desktop.sh"
require_tools Xvfb xdotool xwininfo gdbus

start_xvfb

# Starts a stand-in watcher writing to `log`; waits until it owns the name.
start_watcher() {
  local log=$1
  "$watcher_binary" >"$log" 2>&1 &
  started+=($!)
  watcher_pid=$!
  watcher_ready() { grep -q '^ready$' "$log"; }
  wait_until 10 watcher_ready || fail "the stand-in watcher did not start: $(cat "$log")"
}
watcher_pid=
start_watcher "$work/watcher-1.log"
ok "a stand-in StatusNotifierWatcher owns org.kde.StatusNotifierWatcher"

start_lanterra

# True once `log` lists more than `count` (default 0) registrations; the
# latest registered name goes into $service. The log is read once.
service=
registered_in() {
  lanterra_alive || fail "the utility exited"
  local lines
  lines=$(grep '^registered ' "$1" || true)
  [ -n "$lines" ] && (($(wc -l <<<"$lines") > ${2:-0})) || return 1
  service=$(tail -n 1 <<<"$lines" | cut -d' ' -f2)
}
wait_until 20 registered_in "$work/watcher-1.log" || fail "the utility registered no item with the watcher"
[[ "$service" == "org.kde.StatusNotifierItem-$lanterra_pid-"* ]] || fail "the item's bus name is $service"
ok "the utility registered its item $service"

# The menu on the bus: the item's connection has /StatusNotifierItem and
# /MenuBar, the item says it is a menu, and no other StatusNotifierItem name
# is on the bus.
nodes=$(gdbus introspect --session --dest "$service" --object-path / | awk '/node / { print $2 }' | sort | tr '\n' ' ')
[ "$nodes" = "/ MenuBar StatusNotifierItem " ] || fail "the item's connection has the objects: $nodes"
item_names=$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
  --method org.freedesktop.DBus.ListNames | grep -o 'org\.kde\.StatusNotifierItem-[0-9-]*' | sort -u | tr '\n' ' ')
[ "$item_names" = "$service " ] || fail "StatusNotifierItem names on the bus: $item_names"
item_property() {
  gdbus call --session --dest "$service" --object-path /StatusNotifierItem \
    --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierItem "$1"
}
[ "$(item_property Menu)" = "(<objectpath '/MenuBar'>,)" ] || fail "the item's Menu property is $(item_property Menu)"
[ "$(item_property ItemIsMenu)" = "(<true>,)" ] || fail "the item's ItemIsMenu property is $(item_property ItemIsMenu)"
ok "the menu is exported at /MenuBar and the item is a menu"

menu_call() {
  gdbus call --session --dest "$service" --object-path /MenuBar --method "com.canonical.dbusmenu.$1" -- "${@:2}"
}
# The host opens the menu and reads it.
menu_call Event 0 opened '<"">' 0 >/dev/null || fail "the menu refused the opened event"
layout=$(menu_call GetLayout 0 -1 '[]') || fail "GetLayout failed"
for label in 'サーバへ接続…' '接続中のサーバ' 'ログイン時に起動' 'サーバー設定…'; do
  grep -qF "'label': <'$label'>" <<<"$layout" || fail "the layout has no row $label: $layout"
done
ok "GetLayout gives the status menu's rows"

# A click on launch at login writes the autostart entry.
login_id=$(grep -oP "\(\K[0-9]+(?=, \{[^}]*'label': <'ログイン時に起動'>)" <<<"$layout" | head -n 1)
[ -n "$login_id" ] || fail "no id for the launch at login row in $layout"
menu_call Event "$login_id" clicked '<"">' 0 >/dev/null || fail "the menu refused the click"
wait_until 10 autostart_written || fail "a click on launch at login (id $login_id) wrote no autostart entry: $(ls -R "$work/home/.config")"
ok "a click on the launch at login row wrote the autostart entry"

# A click the host sends while it has the exported menu open opens no window
# of the utility. The GetLayout after it is answered after the click was
# handled.
visible_windows() { xdotool search --onlyvisible --pid "$lanterra_pid" 2>/dev/null | sort || true; }
item_click() {
  gdbus call --session --dest "$service" --object-path /StatusNotifierItem \
    --method "org.kde.StatusNotifierItem.$1" 200 150 >/dev/null || fail "$1 was refused by $service"
}
before=$(visible_windows)
menu_call Event 0 opened '<"">' 0 >/dev/null || fail "the menu refused the opened event"
item_click Activate
menu_call GetLayout 0 0 '[]' >/dev/null || fail "GetLayout failed after the click"
[ "$(visible_windows)" = "$before" ] || fail "a click with the host's own menu open opened a window of the utility's own"
menu_call Event 0 closed '<"">' 0 >/dev/null || fail "the menu refused the closed event"
ok "a click while the host has the exported menu open opens nothing of the utility's own"

# A click alone (the host draws nothing) opens the utility's own menu at the
# pointer; Escape closes it.
for method in Activate ContextMenu; do
  xdotool mousemove 300 200
  item_click "$method"
  own_menu_open() { [ "$(visible_windows)" != "$before" ]; }
  wait_until 5 own_menu_open || fail "$method alone opened no menu of the utility's own"
  menu_window=$(comm -13 <(echo "$before") <(visible_windows) | head -n 1)
  eval "$(xdotool getwindowgeometry --shell "$menu_window")"
  ((X >= 290 && X <= 310 && Y >= 190 && Y <= 210)) || fail "the menu after $method opened at $X,$Y, not at the pointer"
  xdotool key Escape
  own_menu_closed() { [ "$(visible_windows)" = "$before" ]; }
  wait_until 5 own_menu_closed || fail "Escape left the utility's own menu open"
done
ok "Activate or ContextMenu alone opens the utility's own menu at the pointer"

# A watcher that replaces the first (a desktop shell restarting) gets the
# item again, with its menu.
kill "$watcher_pid"
wait "$watcher_pid" 2>/dev/null || true
start_watcher "$work/watcher-2.log"
wait_until 20 registered_in "$work/watcher-2.log" || fail "the utility did not register with the new watcher"
[ "$(item_property Menu)" = "(<objectpath '/MenuBar'>,)" ] || fail "the new item's Menu property is $(item_property Menu)"
menu_call GetLayout 0 -1 '[]' | grep -qF "'label': <'ログイン時に起動'>" || fail "the new item's menu has no rows"
ok "a watcher started later got the item $service with its menu"

stop_lanterra
ok "SIGTERM ended the utility in order"

echo "status notifier smoke test passed"
