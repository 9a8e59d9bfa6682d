#!/usr/bin/env bash
# Times the program's launch beside a bare Qt main window, side by side in one run on
# one X server (Xvfb with openbox, 1920x1080): each is started RUNS times (default 15),
# alternately, and reports the time from the start of main() to its first event-loop
# pass after the main window is shown, and to the main window's first paint. Prints
# both medians and the ratio program / bare window; then the same for the bare window
# that first shows a plain splash window (bare_window --splash), the least a program
# that shows its splash window first pays.
# Usage: bash bench/launch/run.sh [build directory]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build}"
runs="${RUNS:-15}"
source "$root/scripts/xdisplay.sh"

work="$(mktemp -d)"
trap 'stop_display; rm -rf "$work"' EXIT
cp "$root/examples/update-2018-2026.txt" "$work/update.txt"
start_display 1920x1080
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

export VELMORA_LAUNCH_PROBE=1
for i in $(seq 1 "$runs"); do
    "$build/bench/bare_window" >>"$work/bare.txt"
    "$build/bench/bare_window" --splash >>"$work/splash.txt"
    # The program directory as a user has it: the update file, the settings file
    # written by the previous run, the splash window shown.
    (cd "$work" && "$build/src/gui/velmora-measured" >>"$work/velmora.txt")
done

python3 - "$work/bare.txt" "$work/velmora.txt" "$work/splash.txt" <<'PY'
import re, statistics, sys
def read(path):
    loop, paint = [], []
    for line in open(path):
        m = re.search(r'event loop ([\d.]+) ms, painted ([\d.]+) ms', line)
        if m:
            loop.append(float(m.group(1))); paint.append(float(m.group(2)))
    return loop, paint
bare, prog, splash = read(sys.argv[1]), read(sys.argv[2]), read(sys.argv[3])
for label, i in (("first event-loop pass after show", 0), ("main window painted", 1)):
    b, p = statistics.median(bare[i]), statistics.median(prog[i])
    print(f"{label}: bare window median {b:.1f} ms, velmora median {p:.1f} ms, ratio {p / b:.2f} ({len(bare[i])} + {len(prog[i])} runs)")
for label, i in (("first event-loop pass after show", 0), ("main window painted", 1)):
    b, s = statistics.median(bare[i]), statistics.median(splash[i])
    print(f"{label}, bare window with a splash window first: median {s:.1f} ms, ratio {s / b:.2f} to the bare window ({len(splash[i])} runs)")
PY

# The All races page in colour with the update file's seasons, from the click on
# "All Races" until the coloured box has been painted.
printf '[OPTIONS]\r\nOptions=1111111111111111011101111111111111111\r\n' >"$work/Velmora.INI"
for i in $(seq 1 "$runs"); do
    (cd "$work" && VELMORA_LAUNCH_PROBE= VELMORA_ALL_RACES_PROBE=1 "$build/src/gui/velmora-measured" >>"$work/allraces.txt")
done
python3 - "$work/allraces.txt" <<'PY'
import re, statistics, sys
ran, painted = [], []
for line in open(sys.argv[1]):
    m = re.search(r'command ([\d.]+) ms, painted ([\d.]+) ms', line)
    if m:
        ran.append(float(m.group(1))); painted.append(float(m.group(2)))
print(f"All races in colour: command median {statistics.median(ran):.1f} ms, painted median {statistics.median(painted):.1f} ms after the click ({len(painted)} runs)")
PY
