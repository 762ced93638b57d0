#!/usr/bin/env bash
# Installs every Debian package Apiary needs to build, test and run. Safe to run again: it only installs
# what is missing. As root it calls apt-get itself; otherwise it prints the exact command to run.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git ccache
  nlohmann-json3-dev libcli11-dev libsqlite3-dev sqlite3 libspdlog-dev libfmt-dev libtweeny-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core libnotify-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang-14 libfuzzer-14-dev libclang-rt-14-dev
  xvfb vorbis-tools
  python3-matplotlib
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: every package is installed"
  exit 0
fi

cmd="apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
elif command -v sudo >/dev/null 2>&1; then
  echo "setup: these packages are missing; run:"
  echo "  sudo apt-get update && sudo $cmd"
  exit 1
else
  echo "setup: these packages are missing; as root run:"
  echo "  apt-get update && $cmd"
  exit 1
fi
