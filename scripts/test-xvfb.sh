#!/usr/bin/env bash
# The window tests that need a real X server: starts Xvfb with the openbox window
# manager at each screen size below, runs tests/xvfb against it, and stops both again.
# Pictures of every window land in <build>/xvfb-screenshots/<size>/.
# Usage: bash scripts/test-xvfb.sh [build directory]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-${VELMORA_BUILD_DIR:-$root/build}}"
source "$root/scripts/xdisplay.sh"
trap stop_display EXIT

test_binary="$build/tests/xvfb/desktop_xvfb_test"
failed=0
# Screen size and Qt scale factor: a small laptop screen, a full-HD screen (also at
# scale 1.5), and a large tablet screen.
for run in "1366x768 1" "1920x1080 1" "1920x1080 1.5" "2736x1824 1"; do
    read -r size scale <<<"$run"
    echo "== window tests on a ${size} screen, scale ${scale}"
    start_display "$size"
    if ! QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" QT_ACCESSIBILITY=0 \
        "$test_binary" -platform xcb; then
        failed=1
    fi
    stop_display
done
exit "$failed"
