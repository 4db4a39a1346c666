#!/usr/bin/env bash
# Installs what is missing, builds the program (only the program: tools/test.sh builds
# the tests) and starts it, under Xvfb when there is no display. Books named on the
# command line are opened; a relative path is taken from the folder the command ran in.
set -euo pipefail
books=()
for arg in "$@"; do
  if [ -e "$arg" ]; then arg="$(realpath "$arg")"; fi
  books+=("$arg")
done
cd "$(dirname "$0")/.."
bash tools/deps.sh
bash tools/build.sh cardovelle
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1440x900x24" build/src/cardovelle "${books[@]}"
fi
exec build/src/cardovelle "${books[@]}"
