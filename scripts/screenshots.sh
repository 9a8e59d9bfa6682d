#!/usr/bin/env bash
# Takes the README pictures from the real program under Xvfb: a program directory with
# the 2018-2026 update file, a kept F1DB release and the coloured display, Ayrton Senna's
# wins, the race win tables, a race's classification, the 2021 standings and the wins
# leaderboard. Also prints the start-up and All races timings.
# Usage: bash scripts/screenshots.sh [build directory]   (default: build)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$root/examples/update-2018-2026.txt" "$work/update.txt"
# The kept F1DB release of the race, standings and leaders pictures: the whole release when
# it stands beside the repository, else the test fixture cut to 2020 and 2021.
if [ -f "$root/../shared/data/f1db/f1db-sqlite.zip" ] && command -v unzip >/dev/null; then
    unzip -p "$root/../shared/data/f1db/f1db-sqlite.zip" f1db.db > "$work/f1db.db"
else
    cp "$root/tests/data/f1db/f1db-2020-2021.db" "$work/f1db.db"
fi
# Option position 17 '0': the coloured display.
printf '[OPTIONS]\r\nOptions=1111111111111111011111111111111111111\r\n' > "$work/Velmora.INI"
cd "$work"
VELMORA_TIMING=1 VELMORA_SCREENSHOTS="$root/docs/screenshots" \
    xvfb-run -a -s "-screen 0 1920x1080x24" "$build/src/gui/velmora-measured"
