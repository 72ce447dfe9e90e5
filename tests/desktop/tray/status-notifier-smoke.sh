#!/usr/bin/env bash
# Runs the built utility where the tray is a StatusNotifier host: a virtual X
# display, and on the private D-Bus session this runs in (start it with
# dbus-run-session) a stand-in org.kde.StatusNotifierWatcher. Checks that the
# utility registers its item, exports no menu over the bus, opens its own
# menu at the position sent with Activate and with ContextMenu (kept on the
# screen in a corner), registers again with a watcher that replaces the
# first, and, scaled twice, still opens the menu at the host's position in
# device pixels.
#
#   dbus-run-session -- status-notifier-smoke.sh PATH-TO-LANTERRA PATH-TO-STAND-IN-WATCHER
#
# Leaves a screenshot with the menu open, status-notifier-menu.png, next to
# the utility. Everything it starts is stopped when it exits.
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

# No menu on the bus: the item's connection has /StatusNotifierItem and
# nothing else, and no other StatusNotifierItem name is on the bus.
nodes=$(gdbus introspect --session --dest "$service" --object-path / | awk '/node / { print $2 }' | tr '\n' ' ')
[ "$nodes" = "/ StatusNotifierItem " ] || fail "the item's connection has the objects: $nodes"
item_names=$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
  --method org.freedesktop.DBus.ListNames | grep -o 'org\.kde\.StatusNotifierItem-[0-9-]*' | sort -u | tr '\n' ' ')
[ "$item_names" = "$service " ] || fail "StatusNotifierItem names on the bus: $item_names"
menu_path=$(gdbus call --session --dest "$service" --object-path /StatusNotifierItem \
  --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierItem Menu)
[ "$menu_path" = "(<objectpath '/NO_DBUSMENU'>,)" ] || fail "the item's Menu property is $menu_path"
ok "no menu is exported over D-Bus"

visible_windows() { xdotool search --onlyvisible --pid "$lanterra_pid" 2>/dev/null | sort || true; }

# Sends `method` with (x, y) and checks that a popup of the utility opens
# with its top-left corner there, or with `corner` (default top-left) there:
# bottom-right where there is no room below and to the right.
menu_window=
click_and_find_menu() {
  local method=$1 x=$2 y=$3 corner=${4:-top-left} before
  before=$(visible_windows)
  gdbus call --session --dest "$service" --object-path /StatusNotifierItem \
    --method "org.kde.StatusNotifierItem.$method" "$x" "$y" >/dev/null || fail "$method was refused by $service: $(cat "$work"/watcher-*.log)"
  new_popup() {
    lanterra_alive || fail "the utility exited after $method"
    local window
    for window in $(comm -13 <(echo "$before") <(visible_windows)); do
      if xwininfo -id "$window" 2>/dev/null | grep -q 'Override Redirect State: yes'; then
        menu_window=$window
        return 0
      fi
    done
    return 1
  }
  wait_until 10 new_popup || fail "no menu opened after $method($x, $y)"
  local info left top width height
  info=$(xwininfo -id "$menu_window")
  left=$(awk '/Absolute upper-left X/ { print $NF }' <<<"$info")
  top=$(awk '/Absolute upper-left Y/ { print $NF }' <<<"$info")
  width=$(awk '/^ *Width:/ { print $NF }' <<<"$info")
  height=$(awk '/^ *Height:/ { print $NF }' <<<"$info")
  if [ "$corner" = bottom-right ]; then
    ((left + width == x && top + height == y)) ||
      fail "$method($x, $y) opened the menu at $left,$top, ${width}x$height"
  else
    ((left == x && top == y)) || fail "$method($x, $y) opened the menu at $left,$top"
  fi
  ok "$method($x, $y) opened the utility's menu, ${width}x$height, with its $corner corner there (window $menu_window)"
}
menu_closed() { ! xwininfo -id "$menu_window" 2>/dev/null | grep -q 'Map State: IsViewable'; }
close_menu() {
  xdotool key Escape
  wait_until 10 menu_closed || fail "Escape did not close the menu"
}

click_and_find_menu Activate 200 150
close_menu
# An icon in a panel at the bottom right of the 1024x768 screen.
click_and_find_menu Activate 1010 760 bottom-right
close_menu
click_and_find_menu ContextMenu 600 300
if command -v import >/dev/null; then
  screenshot="$(dirname "$binary")/status-notifier-menu.png"
  import -window root "$screenshot" 2>/dev/null && ok "screenshot with the menu open: $screenshot"
fi
close_menu

# A watcher that replaces the first (a desktop shell restarting) gets the
# item again.
kill "$watcher_pid"
wait "$watcher_pid" 2>/dev/null || true
start_watcher "$work/watcher-2.log"
wait_until 20 registered_in "$work/watcher-2.log" || fail "the utility did not register with the new watcher"
ok "a watcher started later got the item $service"
click_and_find_menu ContextMenu 40 60
close_menu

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

# Scaled twice: the host's position is in device pixels, as the window's.
registered_before=$(grep -c '^registered ' "$work/watcher-2.log")
start_lanterra QT_SCALE_FACTOR=2
wait_until 20 registered_in "$work/watcher-2.log" "$registered_before" || fail "the scaled utility registered no item"
[[ "$service" == "org.kde.StatusNotifierItem-$lanterra_pid-"* ]] || fail "the scaled utility's item is $service"
click_and_find_menu ContextMenu 300 200
close_menu
stop_lanterra
echo "status notifier smoke test passed"
