#!/usr/bin/env bash
# The Windows step of the test command: cross-builds the core, velmora-cli.exe and the
# core tests for 64-bit Windows with mingw-w64, and runs them under Wine; makes the
# installer of this build and installs and uninstalls it under Wine. Compares the
# opening screen with the Linux build's and checks the files the program writes.
# Skips (with a message, exit 0) only when the cross compiler or Wine cannot be installed.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
started=$SECONDS
WBUILD="${VELMORA_WINDOWS_BUILD_DIR:-$ROOT/build-windows}"
LINUX_CLI="$BUILD/src/cli/velmora-cli"

skip() {
    echo "Windows step SKIPPED: $1"
    exit 0
}

PACKAGES=(g++-mingw-w64-x86-64-posix wine64 googletest nsis)
( install_missing ) || echo "Windows step: installing ${PACKAGES[*]} failed"
command -v x86_64-w64-mingw32-g++-posix >/dev/null || skip "the mingw-w64 cross compiler (g++-mingw-w64-x86-64-posix) cannot be installed"
WINE="$(command -v wine64 || command -v wine || true)"
[ -n "$WINE" ] || { [ -x /usr/lib/wine/wine64 ] && WINE=/usr/lib/wine/wine64; }
[ -n "$WINE" ] || skip "Wine (wine64) cannot be installed"
WINESERVER="$(command -v wineserver || true)"
[ -n "$WINESERVER" ] || { [ -x /usr/lib/wine/wineserver64 ] && WINESERVER=/usr/lib/wine/wineserver64; }
[ -f /usr/src/googletest/CMakeLists.txt ] || { echo "Windows step: GoogleTest sources missing (package googletest)"; exit 1; }

echo "== Windows: cross build (core, velmora-cli.exe, core tests)"
(cd "$ROOT" && cmake --preset windows-mingw -B "$WBUILD" >/dev/null)
cmake --build "$WBUILD" -j"$(nproc)" --target velmora-cli velmora_core_tests
WCLI="$WBUILD/src/cli/velmora-cli.exe"
if [ ! -x "$LINUX_CLI" ]; then # run on its own: the Linux program to compare with
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$BUILD" -j"$(nproc)" --target velmora-cli
fi

# A private Wine prefix in a temporary folder; no display is needed for console programs.
WORK="$(mktemp -d)"
export WINEPREFIX="$WORK/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
cleanup() {
    [ -n "$WINESERVER" ] && "$WINESERVER" -k >/dev/null 2>&1 || true
    rm -rf "$WORK"
}
trap cleanup EXIT
echo "== Windows: preparing a Wine prefix"
"$WINE" wineboot --init >"$WORK/wineboot.log" 2>&1 || { cat "$WORK/wineboot.log"; echo "Windows step: wineboot failed"; exit 1; }
[ -n "$WINESERVER" ] && "$WINESERVER" -p 2>/dev/null || true # one server for every run below

echo "== Windows: core tests under Wine"
(cd "$WBUILD/tests" && "$WINE" ./velmora_core_tests.exe --gtest_brief=1)

failures=0
fail() {
    echo "Windows check FAILED: $1"
    failures=$((failures + 1))
}
# Every line of the file ends in CR LF.
crlf_only() { [ -s "$1" ] && ! grep -q $'[^\r]$\|^$' "$1" && [ "$(tail -c 2 "$1" | od -An -c | tr -d ' ')" = '\r\n' ]; }

EXPORTS=(Drivers.TXT teams.TXT engines.TXT circuits.TXT venues.TXT DriverWins.TXT TeamWins.TXT EngineWins.TXT)

# velmora-cli opening in a program directory holding `update` (or nothing), once for each
# build; compares the screens and the export files.
check_opening() {
    local label="$1" update="$2"
    local win="$WORK/$label-windows" lin="$WORK/$label-linux"
    mkdir -p "$win" "$lin"
    if [ -n "$update" ]; then cp "$update" "$win/update.txt"; cp "$update" "$lin/update.txt"; fi
    (cd "$win" && "$WINE" "$WCLI" opening >"$WORK/$label-windows.out") || fail "$label: velmora-cli.exe opening ended with an error"
    (cd "$lin" && "$LINUX_CLI" opening >"$WORK/$label-linux.out") || fail "$label: velmora-cli opening (Linux) ended with an error"
    crlf_only "$WORK/$label-windows.out" || fail "$label: the Windows console output does not end its lines in CR LF"
    if cmp -s <(sed 's/\r$//' "$WORK/$label-windows.out") "$WORK/$label-linux.out"; then
        echo "$label: the opening screen of velmora-cli.exe equals the Linux build's ($(wc -l <"$WORK/$label-linux.out") lines)"
    else
        fail "$label: the opening screens differ"
        diff <(sed 's/\r$//' "$WORK/$label-windows.out") "$WORK/$label-linux.out" | head -20
    fi
    for f in "${EXPORTS[@]}" Velmora.INI; do
        if [ ! -f "$win/$f" ]; then fail "$label: $f was not written"; continue; fi
        crlf_only "$win/$f" || fail "$label: $f has lines that do not end in CR LF"
    done
    for f in "${EXPORTS[@]}"; do
        [ -f "$win/$f" ] && ! cmp -s "$win/$f" "$lin/$f" && fail "$label: $f differs from the Linux build's"
    done
    echo "$label: the eight export files and Velmora.INI written with CR LF lines"
}

echo "== Windows: velmora-cli.exe under Wine"
check_opening empty-folder ""
EXAMPLE="$(ls "$ROOT"/examples/update-2018-*.txt | head -1)" # the shipped update file
LAST="$(basename "$EXAMPLE" .txt)"; LAST="${LAST##*-}"
check_opening with-update-file "$EXAMPLE"
grep -q "  Years covered : 1950 to $LAST" "$WORK/with-update-file-windows.out" || fail "the update file was not merged"

# A program directory that cannot be written: the settings go to %LOCALAPPDATA%\Velmora,
# and the files an earlier version kept in the shared c:\Temp\Tavrix\Velmora come along.
old="$WINEPREFIX/drive_c/Temp/Tavrix/Velmora"
mkdir -p "$old"
printf '[PRINT]\r\nLines=10\r\n' >"$old/Velmora.INI"
cp "$EXAMPLE" "$old/update.txt"
# (a folder named Velmora.INI stands where the settings file would go: root ignores modes)
mkdir -p "$WORK/unwritable/Velmora.INI"
(cd "$WORK/unwritable" && "$WINE" "$WCLI" opening >"$WORK/fallback.out") || fail "fallback: velmora-cli.exe ended with an error"
new="$(find "$WINEPREFIX/drive_c/users" -path '*/AppData/Local/Velmora' -type d | head -1)"
if [ -z "$new" ]; then
    fail "fallback: no Velmora folder in the user's AppData\\Local"
else
    [ -f "$new/Velmora.INI" ] && grep -q "Lines=10" "$new/Velmora.INI" || fail "fallback: Velmora.INI was not carried over"
    cmp -s "$new/update.txt" "$old/update.txt" || fail "fallback: update.txt was not carried over"
    [ -f "$new/Drivers.TXT" ] || fail "fallback: the export files are not in the new folder"
    grep -q "1950 to $LAST" "$WORK/fallback.out" || fail "fallback: the carried-over update file was not read"
    echo "fallback: ${new#"$WINEPREFIX/drive_c/"} used, the old folder's files carried over"
fi

# The installer (NSIS) of this build: installed silently, the user's files kept by the
# uninstaller. (scripts/test-windows-gui.sh checks the installer with the window.)
echo "== Windows: the installer under Wine"
rm -f "$WBUILD"/Velmora-*-win64.exe
if ! command -v makensis >/dev/null; then
    fail "NSIS (makensis) cannot be installed: no installer made"
elif ! (cd "$WBUILD" && cpack -G NSIS >"$WORK/cpack.log" 2>&1); then
    tail -20 "$WORK/cpack.log"
    fail "cpack -G NSIS failed"
else
    INSTALLER="$(ls "$WBUILD"/Velmora-*-win64.exe)"
    "$WINE" "$INSTALLER" /S || fail "the installer ended with an error"
    [ -n "$WINESERVER" ] && "$WINESERVER" -w
    INSTDIR="$WINEPREFIX/drive_c/Program Files/Velmora"
    for f in velmora-cli.exe Uninstall.exe LICENSE.txt "$(basename "$EXAMPLE")"; do
        [ -f "$INSTDIR/$f" ] || fail "installer: $f is missing from C:\\Program Files\\Velmora"
    done
    cmp -s "$INSTDIR/update.txt" "$EXAMPLE" || fail "installer: update.txt is not the shipped update file"
    (cd "$INSTDIR" && "$WINE" ./velmora-cli.exe opening >/dev/null) || fail "installer: the installed velmora-cli.exe ended with an error"
    printf '\r\n' >>"$INSTDIR/update.txt" # the user's own update file from now on
    cp "$INSTDIR/update.txt" "$WORK/users-update.txt"
    "$WINE" "$INSTDIR/Uninstall.exe" /S || fail "the uninstaller ended with an error"
    [ -n "$WINESERVER" ] && "$WINESERVER" -w
    sleep 1 # the uninstaller goes on from a copy of itself
    [ -n "$WINESERVER" ] && "$WINESERVER" -w
    for f in velmora-cli.exe Uninstall.exe LICENSE.txt "$(basename "$EXAMPLE")"; do
        [ -e "$INSTDIR/$f" ] && fail "uninstaller: $f is still there"
    done
    cmp -s "$INSTDIR/update.txt" "$WORK/users-update.txt" || fail "uninstaller: the user's update.txt was not kept"
    [ -f "$INSTDIR/Velmora.INI" ] && [ -f "$INSTDIR/Drivers.TXT" ] || fail "uninstaller: the user's files were not kept"
    echo "installer: $(basename "$INSTALLER") installed velmora-cli.exe; the uninstaller removed it and kept the user's files"
fi

echo "Windows step took $((SECONDS - started)) s"
[ "$failures" -eq 0 ] || { echo "Windows step: $failures check(s) failed"; exit 1; }
