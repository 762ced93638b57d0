#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# Checkouts in other folders share what ccache compiled: paths are taken relative to the folder above the
# checkout, the build folder is left out of the hash, and the cache is large enough for both configurations
# of several checkouts.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$PWD")}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-20G}"
cmake --preset release
cmake --build --preset release
ctest --preset release
