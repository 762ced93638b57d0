#!/usr/bin/env bash
# A day of the bot's play headless (24 game hours, quitting and coming back as a player does) on a fresh
# save, then its figures: wall time, peak memory by game hour, log size, saves checked, warnings. Fails
# when the day took a minute or more, the last hour's peak memory is more than 5 % above the first's, a save
# did not read back, or a warning had no tap or start to explain it.
#   bash scripts/soak.sh [SEED] [HOURS]
set -euo pipefail
cd "$(dirname "$0")/.."
seed="${1:-1}"
hours="${2:-24}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$PWD")}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
if [ ! -x build/release/app/apiary ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target apiary
fi
dir="build/soak"
rm -rf "$dir"
mkdir -p "$dir"
APIARY_CONTENT="$PWD/content" APIARY_LOG= build/release/app/apiary --bot --seed "$seed" \
  --seconds "$((hours * 3600))" --store "$dir/prefs.sqlite" --bot-record "$dir/record.json" | tee "$dir/summary.txt"
/usr/bin/python3 - "$dir/record.json" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))
peaks = {p["hour"]: p["kib"] for p in r["peakMemoryByHour"]}
first, last = peaks[min(peaks)], peaks[max(peaks)]
print(f"wall time {r['wallSeconds']:.1f} s for {r['played'] / 3600:.1f} game hours in {r['starts']} sessions")
print("peak memory by game hour (MiB): " + ", ".join(f"{h}: {k / 1024:.1f}" for h, k in sorted(peaks.items())))
print(f"log {r['logBytes']} bytes; saves checked {r['savesChecked']}, unreadable {r['savesUnreadable']}; "
      f"warnings: {r['startWarnings']} of the starts, {r['actionWarnings']} right after a tap, "
      f"{len(r['strayWarnings'])} without a cause")
faults = []
if r["wallSeconds"] >= 60:
    faults.append(f"the day took {r['wallSeconds']:.1f} s")
if last > first * 1.05:
    faults.append(f"the last hour's peak memory {last} KiB is more than 5 % above the first's {first} KiB")
if r["savesUnreadable"]:
    faults.append(f"{r['savesUnreadable']} saves did not read back")
if r["strayWarnings"]:
    faults.append("warnings without a cause: " + "; ".join(r["strayWarnings"]))
if faults:
    sys.exit("soak failed: " + "; ".join(faults))
print("soak passed")
PY
