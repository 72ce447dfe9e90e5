#!/usr/bin/env bash
# Runs the built utility beside a real tray host, LXQt's panel with its
# StatusNotifier plugin, on a virtual X display and the private D-Bus session
# this runs in (start it with dbus-run-session). Clicks the icon as a user
# would and checks that the panel reads the exported menu and draws it
# itself on the right click, that the left click (which this panel sends to
# the item) shows the utility's own menu at the pointer, and that choosing a
# row in the panel's menu runs its action (launch at login writes the
# autostart entry).
#
#   dbus-run-session -- lxqt-panel-draws-the-menu.sh PATH-TO-LANTERRA [SCREENSHOT-FOLDER]
#
# With a screenshot folder, the open menus are saved there as PNG.
# Everything it starts is stopped when it exits.
set -euo pipefail

binary=$(realpath "${1:?usage: lxqt-panel-draws-the-menu.sh LANTERRA [SCREENSHOT-FOLDER]}")
screenshots=${2:-}
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || { echo "FAIL: run it under dbus-run-session" >&2; exit 1; }

source "$(dirname "$0")/../../support/virtual-desktop.sh"
require_tools Xvfb xdotool gdbus dbus-monitor lxqt-panel

start_xvfb

# One panel along the top with the StatusNotifier plugin alone, so the
# utility's icon is its first button.
mkdir -p "$work/home/.config/lxqt"
cat >"$work/home/.config/lxqt/panel.conf" <<'CONF'
panels=panel1

[panel1]
plugins=statusnotifier
position=Top
desktop=0

[statusnotifier]
alignment=Left
type=statusnotifier
CONF
"${in_fresh_home[@]}" QT_QPA_PLATFORM=xcb lxqt-panel >"$work/panel.log" 2>&1 &
started+=($!)
panel_pid=$!

bus_has() {
  gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.NameHasOwner "$1" | grep -q true
}
watcher_up() { bus_has org.kde.StatusNotifierWatcher; }
wait_until 20 watcher_up || fail "lxqt-panel did not start its StatusNotifier watcher: $(cat "$work/panel.log")"
ok "lxqt-panel runs and watches for StatusNotifier items"

# Every dbusmenu call the panel makes.
dbus-monitor --session "type='method_call',interface='com.canonical.dbusmenu'" "type='method_call',interface='org.kde.StatusNotifierItem'" >"$work/calls.log" 2>&1 &
started+=($!)

start_lanterra
registered() {
  lanterra_alive || fail "the utility exited"
  gdbus call --session --dest org.kde.StatusNotifierWatcher --object-path /StatusNotifierWatcher \
    --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierWatcher RegisteredStatusNotifierItems |
    grep -q "StatusNotifierItem-$lanterra_pid-"
}
wait_until 20 registered || fail "the utility's item is not registered with the panel"
ok "the utility's item is registered with lxqt-panel"

# The panel's own window: the widest visible one.
panel_geometry=
panel_found() {
  local window best=0
  for window in $(xdotool search --onlyvisible --pid "$panel_pid" 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$window")"
    if ((WIDTH > best)); then
      best=$WIDTH
      panel_geometry="$X $Y $WIDTH $HEIGHT"
    fi
  done
  ((best > 0))
}
wait_until 20 panel_found || fail "lxqt-panel shows no window"
read -r panel_x panel_y _ panel_height <<<"$panel_geometry"
icon_x=$((panel_x + panel_height / 2))
icon_y=$((panel_y + panel_height / 2))

# The panel draws the exported menu in a popup window of its own; on the
# left click, LXQt's panel 1.2 only sends the click to the item, which opens
# the utility's own menu at the pointer.
panel_windows() { xdotool search --onlyvisible --pid "$panel_pid" 2>/dev/null | wc -l; }
own_windows() { xdotool search --onlyvisible --pid "$lanterra_pid" 2>/dev/null | wc -l; }
panel_windows_before=$(panel_windows)
panel_menu_shown() { (($(panel_windows) > panel_windows_before)); }
own_menu_shown() { (($(own_windows) > 0)); }
menus_gone() { (($(panel_windows) == panel_windows_before && $(own_windows) == 0)); }
menu_calls() { grep -cE 'path=/MenuBar; interface=com.canonical.dbusmenu; member=(AboutToShow|GetLayout|Event)$' "$work/calls.log" || true; }
menu_called_since() { (($(menu_calls) > $1)); }
screenshot() { [ -z "$screenshots" ] || import -window root "$screenshots/$1.png"; }

# Clicks `button` on the icon until `shown` holds; the panel may still be
# laying out its first button, so a bounded number of times.
click_icon_until() {
  local button=$1 shown=$2 attempt
  for attempt in 1 2 3 4 5; do
    xdotool mousemove "$icon_x" "$icon_y" click "$button"
    if wait_until 3 "$shown"; then return 0; fi
  done
  return 1
}

click_icon_until 1 own_menu_shown || fail "a left click on the icon at $icon_x,$icon_y showed no menu: $(grep -c member= "$work/calls.log") calls"
screenshot lxqt-panel-left-click
(($(panel_windows) == panel_windows_before)) || fail "the left click showed the panel's menu and the utility's"
ok "a left click shows the utility's menu at the pointer"
xdotool key Escape
wait_until 5 menus_gone || fail "Escape left the menu open"

calls=$(menu_calls)
click_icon_until 3 panel_menu_shown || fail "a right click on the icon showed no menu of the panel's (panel: $(tail -n 5 "$work/panel.log"))"
screenshot lxqt-panel-right-click
wait_until 5 menu_called_since "$calls" || fail "the panel drew a menu without asking the exported one: $(cat "$work/calls.log")"
(($(own_windows) == 0)) || fail "the right click showed the panel's menu and the utility's"
ok "a right click makes the panel read the exported menu and draw it"

# Choosing "ログイン時に起動" in the panel's menu, by keys as a user may: the
# enabled rows of a fresh home are サーバへ接続…, System Access…, サーバー設定…
# and then ログイン時に起動.
xdotool key Down Down Down Down Return
wait_until 10 autostart_written || fail "choosing launch at login in the panel's menu wrote no autostart entry: $(grep -A3 'member=Event' "$work/calls.log" | tail -n 20)"
grep -q 'string "clicked"' "$work/calls.log" || fail "the panel sent no clicked event"
ok "choosing launch at login in the panel's menu wrote the autostart entry"

stop_lanterra
ok "SIGTERM ended the utility in order"
echo "lxqt-panel test passed"
