# Shell helpers of the tests that run the real utility on a virtual X
# display: a work folder that goes when the test exits, with every process
# the test started stopped first (latest first), bounded waits, and the
# utility started in a fresh home of its own. Sourced, after `set -euo
# pipefail`:
#
#   source "$(dirname "$0")/../../support/virtual-desktop.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/lanterra-desktop.XXXXXX")
started=() # pids, in the order they were started
stop_started() {
  local index
  for ((index = ${#started[@]} - 1; index >= 0; index--)); do
    kill "${started[index]}" 2>/dev/null || true
  done
  for pid in "${started[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap stop_started EXIT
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

# Fails unless every named program is installed.
require_tools() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup installs it)"
  done
}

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

# Starts Xvfb on a free display and exports DISPLAY.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
  started+=($!)
  display_written() { [ -s "$work/display" ]; }
  wait_until 10 display_written || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(head -n 1 "$work/display")"
  ok "Xvfb runs on display $DISPLAY"
}

# The fresh home every program of the test shares.
mkdir -p "$work/home/.config" "$work/home/.local/share" "$work/home/.cache" "$work/runtime"
chmod 700 "$work/runtime"
# A command run as `"${in_fresh_home[@]}" program...` (an env command, so
# that a program started with & has its own pid in $!).
in_fresh_home=(env HOME="$work/home"
  XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
  XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work/runtime"
  LANG=C.UTF-8 LANGUAGE= LC_ALL= NO_AT_BRIDGE=1)

# Starts the utility `binary` on the X display, in the fresh home; extra
# NAME=value arguments go into its environment. Its pid is $lanterra_pid.
lanterra_pid=
start_lanterra() {
  "${in_fresh_home[@]}" QT_QPA_PLATFORM=xcb "$@" "$binary" >"$work/lanterra.log" 2>&1 &
  lanterra_pid=$!
  started+=("$lanterra_pid")
}
lanterra_alive() { kill -0 "$lanterra_pid" 2>/dev/null; }

# Ends the utility with SIGTERM and fails unless it ends in order.
stop_lanterra() {
  kill -TERM "$lanterra_pid"
  ended() { ! kill -0 "$lanterra_pid" 2>/dev/null || [ "$(ps -o stat= -p "$lanterra_pid" 2>/dev/null | cut -c1)" = Z ]; }
  wait_until 10 ended || fail "the utility did not end within 10 s of SIGTERM"
  local status=0
  wait "$lanterra_pid" || status=$?
  ((status == 0)) || fail "the utility ended with status $status after SIGTERM"
}

autostart_written() { compgen -G "$work/home/.config/autostart/*.desktop" >/dev/null; }
