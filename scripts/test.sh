#!/usr/bin/env bash
# Installs what is missing, builds everything (program, tests, benchmark) and runs every test.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing
bash "$ROOT/scripts/check-format.sh" # the sources as .clang-format says
build_all -DVELMORA_WERROR=ON # the build must be free of warnings
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$BUILD" --output-on-failure -j"$(nproc)"
bash "$(dirname "${BASH_SOURCE[0]}")/test-editor-help.sh"
bash "$ROOT/scripts/test-install.sh"
bash "$(dirname "${BASH_SOURCE[0]}")/test-print.sh"
bash "$ROOT/scripts/test-xvfb.sh" "$BUILD"
bash "$(dirname "${BASH_SOURCE[0]}")/test-windows.sh"
bash "$(dirname "${BASH_SOURCE[0]}")/test-windows-gui.sh"
bash "$(dirname "${BASH_SOURCE[0]}")/test-fuzz.sh"
