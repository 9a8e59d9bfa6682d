#!/usr/bin/env bash
# The update help opens beside the update editor: the offscreen platform's screen is too
# small to show that, so the window test runs once more on a wide virtual X screen.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${VELMORA_BUILD_DIR:-$ROOT/build}"
env -u QT_QPA_PLATFORM xvfb-run -a -s "-screen 0 2400x1200x24" \
    "$BUILD/tests/gui/update_editor_window_test" helpOpensBesideTheEditor
