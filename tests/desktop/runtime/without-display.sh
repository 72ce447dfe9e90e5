#!/usr/bin/env bash
# The utility started where no display can be reached: one line on standard
# error saying so, a failure status, no crash (and so no core dump).
set -u
program=$1
place=$(mktemp -d)
trap 'rm -rf "$place"' EXIT
failures=0

check() {
  local description=$1
  shift
  local output status lines
  output=$(cd "$place" && timeout 60 env -i HOME="$place" XDG_CONFIG_HOME="$place/config" \
    XDG_RUNTIME_DIR="$place" PATH="$PATH" "$@" "$program" 2>&1)
  status=$?
  lines=$(printf '%s\n' "$output" | grep -c '')
  if [[ $status -eq 0 || $status -ge 124 ]]; then
    echo "FAIL ($description): exit status $status, expected a plain failure"
    failures=$((failures + 1))
  fi
  if [[ $lines -ne 1 || $output != "Lanterra: no display is available: "* ]]; then
    echo "FAIL ($description): expected one line saying no display is available, got:"
    printf '%s\n' "$output"
    failures=$((failures + 1))
  fi
  if [[ -n $(find "$place" -maxdepth 1 -name 'core*' -print -quit) ]]; then
    echo "FAIL ($description): a core file was written"
    failures=$((failures + 1))
  fi
  echo "$description: status $status: $output"
}

check "no DISPLAY or WAYLAND_DISPLAY"
# A display number no X server listens on.
check "an X server that cannot be reached" DISPLAY=:64999

exit $((failures > 0))
