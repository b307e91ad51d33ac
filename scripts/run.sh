#!/usr/bin/env bash
# Installs what is missing, builds, and runs the app: in a window when there is
# a display, else a headless run that writes screenshots and prints where.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh --no-bench >/dev/null
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/app/kidsapp "$@"
else
  out="${KIDS_SCREENSHOTS:-out/screenshots}"
  echo "no display: a headless run, screenshots go to $out"
  exec ./build/app/kidsapp --headless --frames 600 --screenshot "$out" --every 120 --stats "$@"
fi
