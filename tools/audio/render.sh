#!/usr/bin/env bash
# Re-makes the game's music and sound effects: renders them as WAV (render.py) and encodes them with
# oggenc (Debian's vorbis-tools, listed in scripts/setup.sh) into content/music/ and content/sounds/.
# The OGG files are committed, so building and testing never need the encoder; run this after changing
# render.py.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
python3 "$here/render.py" "$work"
mkdir -p "$root/content/music" "$root/content/sounds"
# Mono at a modest quality keeps the loop small; the effects are a few kilobytes each.
oggenc --quiet -q 2 -o "$root/content/music/meadow.ogg" "$work/meadow.wav"
for effect in tap purchase collect levelup; do
  oggenc --quiet -q 3 -o "$root/content/sounds/$effect.ogg" "$work/$effect.wav"
done
ls -l "$root/content/music" "$root/content/sounds"
