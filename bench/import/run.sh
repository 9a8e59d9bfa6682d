#!/bin/bash
# Times velmora-cli's import as whole processes: importing the release fixture (the F1DB
# release cut small, tests/import/data/f1db-sqlite.zip; or the zip given) into an empty
# program directory, and a dry run against a program directory that is up to date.
# Prints the median of RUNS runs of each (goals: under 1 s and under 0.5 s).
# Usage: bash bench/import/run.sh [CLI] [ZIP]   (defaults: build/src/cli/velmora-cli, the fixture)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
CLI="${1:-$ROOT/build/src/cli/velmora-cli}"
ZIP="${2:-$ROOT/tests/import/data/f1db-sqlite.zip}"
RUNS="${RUNS:-11}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

now() { date +%s%N; }
median() { sort -n | awk '{ a[NR] = $1 } END { printf "%.3f", a[int((NR + 1) / 2)] / 1e9 }'; }

for ((i = 0; i < RUNS; i++)); do
    rm -rf "$WORK/empty" && mkdir "$WORK/empty"
    start=$(now)
    "$CLI" --dir "$WORK/empty" import "$ZIP" >/dev/null
    echo $(($(now) - start))
done | median >"$WORK/import"

# The last run's directory is up to date.
for ((i = 0; i < RUNS; i++)); do
    start=$(now)
    "$CLI" --dir "$WORK/empty" import --dry-run "$ZIP" >/dev/null
    echo $(($(now) - start))
done | median >"$WORK/dry"

echo "import into an empty program directory:  $(cat "$WORK/import") s (median of $RUNS; goal under 1 s)"
echo "dry run, program directory up to date:   $(cat "$WORK/dry") s (median of $RUNS; goal under 0.5 s)"
