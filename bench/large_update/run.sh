#!/usr/bin/env bash
# Time and peak memory of velmora-cli and the window on large update files: one of
# 16 MB (16,777,216 bytes, the most the program reads) and one of 100 MB (refused at
# once). The files are made here (bench/large_update/make_update.py) in a temporary
# folder and removed afterwards. The window runs under Xvfb with openbox; it is the
# measuring build (velmora-measured), which clicks "All Races" and ends after the page is
# painted (and, here, 8 s more, so that the coloured box has laid out the whole page).
# The 100 MB file makes the window show its message, which is answered with Enter.
# Usage: bash bench/large_update/run.sh [build directory]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
cli="$build/src/cli/velmora-cli"
window="$build/src/gui/velmora-measured"
source "$root/scripts/xdisplay.sh"
for tool in xdotool /usr/bin/time Xvfb openbox python3; do
    command -v "$tool" >/dev/null || { echo "This benchmark needs $tool (apt-get install xdotool time xvfb openbox python3)" >&2; exit 1; }
done

work="$(mktemp -d)"
trap 'stop_display; rm -rf "$work"' EXIT
start_display 1920x1080
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# Plain and coloured display (position 17 of the options).
plain=1111111111111111111101111111111111111
coloured=1111111111111111011101111111111111111

measure() { # label, command...: prints the label, the wall time and the peak memory
    local label="$1"
    shift
    /usr/bin/time -f "%e %M" -o "$work/time.txt" "$@" >"$work/out.txt" 2>"$work/err.txt" || true
    read -r seconds kb <"$work/time.txt"
    awk -v l="$label" -v s="$seconds" -v k="$kb" 'BEGIN { printf "%-44s %7.2f s  %8.1f MB peak RSS\n", l, s, k / 1024 }'
}

for size in 16M 100M; do
    dir="$work/$size"
    mkdir -p "$dir"
    python3 "$root/bench/large_update/make_update.py" "$size" "$dir/update.txt"
    echo "update.txt of $(stat -c %s "$dir/update.txt") bytes:"
    (cd "$dir" && measure "  velmora-cli opening" "$cli" opening)
    (cd "$dir" && measure "  velmora-cli all-races" "$cli" all-races)
    if [ "$size" = 16M ]; then
        for mode in plain coloured; do
            printf '[OPTIONS]\r\nOptions=%s\r\n' "${!mode}" >"$dir/Velmora.INI"
            (cd "$dir" && VELMORA_ALL_RACES_PROBE=8000 measure "  window, All Races ($mode)" "$window")
            grep -h "All races" "$work/out.txt" | sed 's/^/      /' || true
        done
    else
        # The message naming the file comes before the main window; Enter answers it and
        # the program goes on with its built-in data until the main window is painted.
        (
            cd "$dir"
            start=$(date +%s.%N)
            VELMORA_LAUNCH_PROBE=1 /usr/bin/time -f "%e %M" -o "$work/time.txt" "$window" >"$work/out.txt" 2>&1 &
            pid=$!
            # (bounded: a window that never comes must not hold the benchmark up)
            timeout 60 xdotool search --sync --onlyvisible --class velmora >/dev/null 2>&1 || true
            shown=$(date +%s.%N)
            sleep 0.5
            xdotool key Return
            wait "$pid" || true
            read -r seconds kb <"$work/time.txt"
            awk -v s="$seconds" -v k="$kb" -v m="$(awk -v a="$start" -v b="$shown" 'BEGIN { print b - a }')" \
                'BEGIN { printf "%-44s %7.2f s  %8.1f MB peak RSS (first window on screen after %.2f s)\n", "  window, message answered with Enter", s, k / 1024, m }'
        )
    fi
    rm -f "$dir/update.txt"
done
