#!/usr/bin/env bash
# Runs the built utility where the tray is a StatusNotifier host: a virtual X
# display, and on the private D-Bus session this runs in (start it with
# dbus-run-session) a stand-in org.kde.StatusNotifierWatcher. Checks that the
# utility registers its item as a menu exported over D-Bus
# (com.canonical.dbusmenu at the item's Menu path), that a host reading it
# gets the status menu's rows, that a click on a row runs its action (launch
# at login writes the autostart entry), that the item's clicks open no menu
# of the utility's own, and that a watcher replacing the first gets the
# item again.
#
#   dbus-run-session -- status-notifier-smoke.sh PATH-TO-LANTERRA PATH-TO-STAND-IN-WATCHER
#
# Everything it starts is stopped when it exits.
set -euo pipefail

binary=$(realpath "${1:?usage: status-notifier-smoke.sh LANTERRA STAND-IN-WATCHER}")
watcher_binary=$(realpath "${2:?usage: status-notifier-smoke.sh LANTERRA STAND-IN-WATCHER}")
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || { echo "FAIL: run it under dbus-run-session" >&2; exit 1; }
for tool in Xvfb xdotool xwininfo gdbus; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/setup installs it)" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/lanterra-sni.XXXXXX")
started=() # pids, in the order they were started
cleanup() {
  local index
  for ((index = ${#started[@]} - 1; index >= 0; index--)); do
    kill "${started[index]}" 2>/dev/null || true
  done
  for pid in "${started[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

fail() {
  echo "FAIL: $*" >&2
  if [ -s "$work/lanterra.log" ]; then
    echo "--- the utility's output ---" >&2
    tail -n 40 "$work/lanterra.log" >&2
  fi
  exit 1
}
ok() { echo "ok: $*"; }

# Polls `command...` every tenth of a second until it succeeds; fails after
# `seconds`.
wait_until() {
  local seconds=$1
  shift
  local tries=$((seconds * 10))
  while ((tries-- > 0)); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
started+=($!)
display_written() { [ -s "$work/display" ]; }
wait_until 10 display_written || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n 1 "$work/display")"
ok "Xvfb runs on display $DISPLAY"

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

mkdir -p "$work/home/.config" "$work/home/.local/share" "$work/home/.cache" "$work/runtime"
chmod 700 "$work/runtime"
# Starts the utility in the fresh home; extra NAME=value arguments go into
# its environment.
lanterra_pid=
start_lanterra() {
  env HOME="$work/home" \
    XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
    XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work/runtime" \
    QT_QPA_PLATFORM=xcb LANG=C.UTF-8 LANGUAGE= LC_ALL= NO_AT_BRIDGE=1 "$@" \
    "$binary" >"$work/lanterra.log" 2>&1 &
  lanterra_pid=$!
  started+=("$lanterra_pid")
}
lanterra_alive() { kill -0 "$lanterra_pid" 2>/dev/null; }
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
autostart_written() { compgen -G "$work/home/.config/autostart/*.desktop" >/dev/null; }
wait_until 10 autostart_written || fail "a click on launch at login (id $login_id) wrote no autostart entry: $(ls -R "$work/home/.config")"
ok "a click on the launch at login row wrote the autostart entry"

# The item's own clicks open no window of the utility: the host draws the
# menu. The GetLayout after them is answered after the clicks were handled.
visible_windows() { xdotool search --onlyvisible --pid "$lanterra_pid" 2>/dev/null | sort || true; }
before=$(visible_windows)
for method in Activate ContextMenu; do
  gdbus call --session --dest "$service" --object-path /StatusNotifierItem \
    --method "org.kde.StatusNotifierItem.$method" 200 150 >/dev/null || fail "$method was refused by $service"
done
menu_call GetLayout 0 0 '[]' >/dev/null || fail "GetLayout failed after the clicks"
[ "$(visible_windows)" = "$before" ] || fail "a click on the item opened a window of the utility's own"
ok "Activate and ContextMenu open no menu of the utility's own"

# A watcher that replaces the first (a desktop shell restarting) gets the
# item again, with its menu.
kill "$watcher_pid"
wait "$watcher_pid" 2>/dev/null || true
start_watcher "$work/watcher-2.log"
wait_until 20 registered_in "$work/watcher-2.log" || fail "the utility did not register with the new watcher"
[ "$(item_property Menu)" = "(<objectpath '/MenuBar'>,)" ] || fail "the new item's Menu property is $(item_property Menu)"
menu_call GetLayout 0 -1 '[]' | grep -qF "'label': <'ログイン時に起動'>" || fail "the new item's menu has no rows"
ok "a watcher started later got the item $service with its menu"

stop_lanterra() {
  kill -TERM "$lanterra_pid"
  ended() { ! kill -0 "$lanterra_pid" 2>/dev/null || [ "$(ps -o stat= -p "$lanterra_pid" 2>/dev/null | cut -c1)" = Z ]; }
  wait_until 10 ended || fail "the utility did not end within 10 s of SIGTERM"
  local status=0
  wait "$lanterra_pid" || status=$?
  ((status == 0)) || fail "the utility ended with status $status after SIGTERM"
}
stop_lanterra
ok "SIGTERM ended the utility in order"

echo "status notifier smoke test passed"
