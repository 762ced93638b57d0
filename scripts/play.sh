#!/usr/bin/env bash
# Sets up the machine, builds the game and runs it: in a window when there is a display, otherwise the
# headless demo, which plays for a while and reports what happened.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target apiary
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/release/app/apiary "$@"
else
  exec ./build/release/app/apiary --demo "$@"
fi
