#!/usr/bin/env bash
# Re-makes the reference pictures in docs/screenshots/ from the scene scripts in app/testing/screens/: builds
# the release preset when needed, then runs the picture test in its writing mode, so the references are
# drawn exactly as the test draws the scenes. Look at them before committing: a reference is what the game
# is meant to look like.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$root")}"
if [[ ! -f build/release/build.ninja ]]; then
  cmake --preset release
fi
cmake --build --preset release -j"${APIARY_JOBS:-4}" --target apiary app_tests
APIARY_UPDATE_SCREENSHOTS=1 build/release/app/app_tests --gtest_filter='Pictures/Scenes.*'
echo "references written:"
ls -l docs/screenshots/*.png
