#!/usr/bin/env bash
# The balance report: a week of the bot's play on a fresh save (seed 1), then docs/balance.md and its
# charts in docs/balance/ from what it saw. docs/balance/before.json, the record of a run on the content
# before it was tuned, fills the "before" column.
#   bash scripts/balance-report.sh [HOURS] [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."
hours="${1:-168}"
seed="${2:-1}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$PWD")}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
cmake --preset release >/dev/null
cmake --build --preset release --target apiary >/dev/null
dir="build/balance"
rm -rf "$dir"
mkdir -p "$dir"
APIARY_CONTENT="$PWD/content" APIARY_LOG= build/release/app/apiary --bot --seed "$seed" \
  --seconds "$((hours * 3600))" --store "$dir/prefs.sqlite" --bot-record "$dir/record.json"
/usr/bin/python3 scripts/balance_report.py "$dir/record.json" --before docs/balance/before.json --out docs
echo "wrote docs/balance.md and docs/balance/*.png"
