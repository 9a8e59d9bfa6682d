#!/usr/bin/env bash
# The Windows window step of the test command: cross-builds velmora.exe with Qt for Windows
# (scripts/build-qt-windows.sh), makes the NSIS installer, and under Wine: installs it
# silently in a fresh prefix, starts the installed program under Xvfb with openbox, takes a
# screenshot, drives the window by keyboard (a driver chosen by typing its name and Enter,
# Print to a PDF file with no printer installed, a preference saved to Velmora.INI and read
# back at the next start, Exit), checks the files it wrote against the Linux program driven
# the same way, runs the offscreen Qt Test window tests built for Windows, uninstalls and
# checks that the user's files stay.
#
# Qt for Windows takes long to build the first time, longer than the test command may
# take: when this machine has no built Qt for Windows the step says so plainly and ends
# (exit 0) without testing the window; VELMORA_BUILD_QT=1 builds it here first.
# VELMORA_UPDATE_SCREENSHOTS=1 also copies the screenshot into docs/screenshots/.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
started=$SECONDS
WGBUILD="${VELMORA_WINDOWS_GUI_BUILD_DIR:-$ROOT/build-windows-gui}"

not_tested() {
    echo "Windows window step: NOT TESTED - the window for Windows (velmora.exe, its installer) was not built or tested under Wine: $1"
    exit 0
}

PACKAGES=(g++-mingw-w64-x86-64-posix wine64 nsis xvfb xauth openbox x11-utils xdotool imagemagick poppler-utils
          qt6-base-dev-tools)
( install_missing ) || echo "Windows window step: installing ${PACKAGES[*]} failed"
command -v x86_64-w64-mingw32-g++-posix >/dev/null || not_tested "the mingw-w64 cross compiler cannot be installed"
command -v makensis >/dev/null || not_tested "NSIS (makensis) cannot be installed"
WINE="$(command -v wine64 || command -v wine || true)"
[ -n "$WINE" ] || { [ -x /usr/lib/wine/wine64 ] && WINE=/usr/lib/wine/wine64; }
[ -n "$WINE" ] || not_tested "Wine (wine64) cannot be installed"
WINESERVER="$(command -v wineserver || true)"
[ -n "$WINESERVER" ] || { [ -x /usr/lib/wine/wineserver64 ] && WINESERVER=/usr/lib/wine/wineserver64; }
for tool in xdotool xwininfo import pdftotext Xvfb openbox; do
    command -v "$tool" >/dev/null || not_tested "$tool is missing"
done

# Qt for Windows, from the cache that scripts/build-qt-windows.sh fills.
if ! QT_WINDOWS="$(bash "$ROOT/scripts/build-qt-windows.sh" --prefix)"; then
    if [ "${VELMORA_BUILD_QT:-0}" = 1 ]; then
        QT_WINDOWS="$(bash "$ROOT/scripts/build-qt-windows.sh" | tail -1)"
    else
        not_tested "Qt for Windows is not built on this machine (expected in $QT_WINDOWS). Building it
  from Debian's sources takes about 2.5 hours of this machine (2 shared cores), more than the
  test command's time allows. Run 'bash scripts/build-qt-windows.sh' once (or the test command
  with VELMORA_BUILD_QT=1); from then on this step runs on every test command."
    fi
fi
echo "== Windows window: Qt for Windows from $QT_WINDOWS"

# The drawing programs the cross build runs come from the Linux build.
LINUX_GUI="$BUILD/src/gui/velmora"
if [ ! -x "$BUILD/packaging/velmora-render-icon" ] || [ ! -x "$BUILD/src/gui/velmora-render-artwork" ] || [ ! -x "$LINUX_GUI" ]; then
    [ -f "$BUILD/CMakeCache.txt" ] || cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$BUILD" -j"$(nproc)" --target velmora velmora-render-icon velmora-render-artwork
fi

echo "== Windows window: cross build (velmora.exe, the window tests) and the installer"
(cd "$ROOT" && VELMORA_QT_WINDOWS="$QT_WINDOWS" cmake --preset windows-mingw-gui -B "$WGBUILD" \
    -DVELMORA_HOST_BUILD_DIR="$BUILD" >/dev/null)
# The programs and the window tests (the core tests are the Windows step's).
mapfile -t GUI_TESTS < <(ninja -C "$WGBUILD" -t targets all | sed -n 's|^\(tests/gui/[a-z_]*_test\.exe\): .*|\1|p')
cmake --build "$WGBUILD" -j"$(nproc)" --target velmora velmora-cli -- "${GUI_TESTS[@]}"
rm -f "$WGBUILD"/Velmora-*-win64.exe
(cd "$WGBUILD" && cpack -G NSIS >"$WGBUILD/cpack.log" 2>&1) || { tail -30 "$WGBUILD/cpack.log"; echo "Windows window step: cpack (NSIS) failed"; exit 1; }
INSTALLER="$(ls "$WGBUILD"/Velmora-*-win64.exe)"
echo "installer: $(basename "$INSTALLER") ($(du -k "$INSTALLER" | cut -f1) KiB)"

failures=0
fail() {
    echo "Windows window check FAILED: $1"
    failures=$((failures + 1))
}

WORK="$(mktemp -d)"
source "$ROOT/scripts/xdisplay.sh"
PROGRAM_PID=""
# Runs on every exit, keeping the step's own exit status: a program or Wine server that
# has already ended is no failure.
cleanup() {
    local status=$?
    [ -z "$PROGRAM_PID" ] || kill "$PROGRAM_PID" 2>/dev/null || true
    if [ -n "${WINEPREFIX:-}" ] && [ -n "$WINESERVER" ]; then "$WINESERVER" -k >/dev/null 2>&1 || true; fi
    stop_display || true
    rm -rf "$WORK"
    exit "$status"
}
trap cleanup EXIT

# ---------------------------------------------------------------- what the installer holds
# Every DLL in the program folder is loaded by the programs or the plugins (directly or
# through another DLL), and every DLL they load is in the folder or is one of Windows' own.
STAGE="$WORK/stage"
cmake --install "$WGBUILD" --prefix "$STAGE" >/dev/null
OBJDUMP=x86_64-w64-mingw32-objdump
imports() { "$OBJDUMP" -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z'; }
declare -A loaded=()
queue=("$STAGE/velmora.exe" "$STAGE/velmora-cli.exe" "$STAGE"/platforms/*.dll "$STAGE"/styles/*.dll)
while [ "${#queue[@]}" -gt 0 ]; do
    file="${queue[0]}"
    queue=("${queue[@]:1}")
    for dll in $(imports "$file"); do
        [ -n "${loaded[$dll]:-}" ] && continue
        loaded[$dll]=1
        shipped="$(find "$STAGE" -maxdepth 1 -iname "$dll" | head -1)"
        if [ -n "$shipped" ]; then
            queue+=("$shipped")
        elif ! find /usr/lib/x86_64-linux-gnu/wine/x86_64-windows /usr/lib/wine -maxdepth 2 -iname "$dll" 2>/dev/null | grep -q .; then
            case "$dll" in api-ms-win-*) ;; *) fail "$dll is loaded but neither installed nor part of Windows" ;; esac
        fi
    done
done
for dll in "$STAGE"/*.dll; do
    name="$(basename "$dll" | tr 'A-Z' 'a-z')"
    [ -n "${loaded[$name]:-}" ] || fail "$(basename "$dll") is installed but nothing loads it"
done
echo "program folder: $(cd "$STAGE" && find . -type f | sed 's|^\./||' | sort | tr '\n' ' ')"

# ---------------------------------------------------------------- the window, driven by keyboard
# Both programs run on one Xvfb screen with openbox; no printer is reachable (a print
# server that does not exist), so Print offers a PDF file.
export CUPS_SERVER=127.0.0.1:9
start_display 1920x1080 || { echo "Windows window step: Xvfb/openbox did not start"; exit 1; }
unset QT_QPA_PLATFORM # the real window system: X for Linux, Wine's for Windows
# The main window's caption: the version as the program shows it (4.1.9 is 4.1.09).
IFS=. read -r major minor patch < <(sed -n 's/^project(Velmora VERSION \([0-9.]*\).*/\1/p' "$ROOT/CMakeLists.txt")
CAPTION="Velmora $major.$minor.$(printf '%02d' "$patch")"

# The newest visible window whose title is exactly $1 (empty when there is none).
window_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | tail -1; }
wait_window() { # title seconds -> prints the window id once it is mapped
    local n=0 id
    while [ $n -lt $(($2 * 10)) ]; do
        id="$(window_named "$1")"
        if [ -n "$id" ] && xwininfo -id "$id" 2>/dev/null | grep -q "Map State: IsViewable"; then
            echo "$id"
            return 0
        fi
        sleep 0.1
        n=$((n + 1))
    done
    return 1
}
wait_gone() { # title seconds
    local n=0
    while [ -n "$(window_named "$1")" ]; do
        [ $n -ge $(($2 * 10)) ] && return 1
        sleep 0.1
        n=$((n + 1))
    done
}
key() { xdotool key --delay 80 "$@"; }
type_text() { xdotool type --delay 80 "$1"; } # one key at a time
shot() { import -window root "$1" 2>/dev/null || true; }

# Starts the program: the command in "$@", in the folder $1 (its program directory).
start_program() {
    local dir="$1"
    shift
    (cd "$dir" && exec "$@") >"$WORK/$SESSION.log" 2>&1 &
    PROGRAM_PID=$!
    session_start=$SECONDS
}
# One session: start the program, choose a driver by typing its name, print to a PDF file,
# switch "Show Day of Week" off in Preferences, Exit. $SESSION names the run in messages
# and failure screenshots; $SCREENSHOT, when set, receives a picture of the main window.
drive_session() {
    start_program "$@"
    local main
    main="$(wait_window "$CAPTION" 120)" || { shot "$WGBUILD/failed-$SESSION-start.png"; fail "$SESSION: the main window was not mapped"; return 1; }
    echo "$SESSION: main window mapped after $((SECONDS - session_start)) s"
    sleep 2 # the first paint
    [ -z "${SCREENSHOT:-}" ] || import -frame -window "$main" "$SCREENSHOT" || true
    xdotool windowactivate --sync "$main" >/dev/null 2>&1 || xdotool windowfocus --sync "$main"
    # The opening text has the focus; Tab goes to the driver box, its text selected.
    key Tab
    type_text "Senna Ayrton"
    key Return
    sleep 1
    # Print: no printer, so the program offers a PDF file, saved where the dialog says.
    key ctrl+p
    wait_window "Print Set Up" 30 >/dev/null || { shot "$WGBUILD/failed-$SESSION-print.png"; fail "$SESSION: Print Set Up did not open"; return 1; }
    key Return # Print
    wait_window "Warning" 30 >/dev/null || { shot "$WGBUILD/failed-$SESSION-noprinter.png"; fail "$SESSION: no question about printing to a PDF file"; return 1; }
    key Return # Yes
    wait_window "Print to a PDF File" 30 >/dev/null || { shot "$WGBUILD/failed-$SESSION-pdfdialog.png"; fail "$SESSION: no file dialog for the PDF file"; return 1; }
    sleep 1
    key Return # the proposed name
    wait_window "Information" 60 >/dev/null || { shot "$WGBUILD/failed-$SESSION-printed.png"; fail "$SESSION: no message that the print-out was saved"; return 1; }
    key Return
    wait_gone "Information" 10
    key Escape # closes Print Set Up
    wait_gone "Print Set Up" 10 || { shot "$WGBUILD/failed-$SESSION-printclose.png"; fail "$SESSION: Print Set Up did not close on Escape"; }
    # Preferences: the first choice ("Show Day of Week") switched off, Save & Close.
    xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
    key ctrl+t
    wait_window "Preferences" 30 >/dev/null || { shot "$WGBUILD/failed-$SESSION-prefs.png"; fail "$SESSION: Preferences did not open"; return 1; }
    sleep 0.5
    key Tab
    key space
    key Return # Save & Close
    wait_gone "Preferences" 10 || { shot "$WGBUILD/failed-$SESSION-prefsclose.png"; fail "$SESSION: Preferences did not close"; }
    exit_program "$main"
}
exit_program() {
    xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
    key ctrl+q
    local n=0
    while kill -0 "$PROGRAM_PID" 2>/dev/null; do
        if [ $n -ge 300 ]; then
            shot "$WGBUILD/failed-$SESSION-exit.png"
            fail "$SESSION: the program did not end on Ctrl+Q"
            kill "$PROGRAM_PID" 2>/dev/null
            break
        fi
        sleep 0.1
        n=$((n + 1))
    done
    wait "$PROGRAM_PID" 2>/dev/null
    PROGRAM_PID=""
}
# Ends a program a failed session left running.
stop_program() {
    [ -n "$PROGRAM_PID" ] && kill "$PROGRAM_PID" 2>/dev/null && wait "$PROGRAM_PID" 2>/dev/null
    PROGRAM_PID=""
    return 0
}
# Start again: the window comes up, and Exit writes the settings back.
second_session() {
    start_program "$@"
    local main
    main="$(wait_window "$CAPTION" 120)" || { shot "$WGBUILD/failed-$SESSION-start.png"; fail "$SESSION: the main window was not mapped"; return 1; }
    sleep 1
    exit_program "$main"
}
ini_value() { sed -n "/^\[$2\]/,/^\[/s/^$3=\(.*\)$/\1/p" "$1" | tr -d '\r' | head -1; }

# The Linux program, driven the same way, is what the Windows program must agree with.
LINUX_DIR="$WORK/linux"
mkdir -p "$LINUX_DIR/home"
EXAMPLE="$(ls "$ROOT"/examples/update-*.txt | sort | tail -1)" # the shipped update file
cp "$EXAMPLE" "$LINUX_DIR/update.txt"
echo "== Windows window: the Linux program driven by keyboard (the reference)"
SESSION=linux SCREENSHOT=""
drive_session "$LINUX_DIR" env HOME="$LINUX_DIR/home" "$LINUX_GUI" || stop_program
[ -f "$LINUX_DIR/home/Velmora.pdf" ] || fail "linux: no PDF file"

# ---------------------------------------------------------------- install under Wine
export WINEPREFIX="$WORK/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
echo "== Windows window: a fresh Wine prefix, the installer run silently"
"$WINE" wineboot --init >"$WORK/wineboot.log" 2>&1 || { cat "$WORK/wineboot.log"; echo "Windows window step: wineboot failed"; exit 1; }
"$WINE" "$INSTALLER" /S >"$WORK/install.log" 2>&1 || fail "the installer ended with an error"
"$WINESERVER" -w
INSTDIR="$WINEPREFIX/drive_c/Program Files/Velmora"
for f in velmora.exe velmora-cli.exe Uninstall.exe LICENSE.txt update.txt "$(basename "$EXAMPLE")" Qt6Core.dll platforms/qwindows.dll; do
    [ -f "$INSTDIR/$f" ] || fail "installed: $f is missing from C:\\Program Files\\Velmora"
done
cmp -s "$INSTDIR/update.txt" "$EXAMPLE" || fail "installed: update.txt is not the shipped update file"
LINK="$(find "$WINEPREFIX/drive_c" -iname 'Velmora.lnk' -ipath '*Start Menu*' | head -1)"
if [ -z "$LINK" ]; then
    fail "installed: no Start-menu entry Velmora.lnk"
else
    # The entry starts the program in its folder (its program directory).
    strings -el "$LINK" | grep -qi 'Program Files\\Velmora\\velmora.exe' || fail "installed: the Start-menu entry does not start velmora.exe"
    strings -el "$LINK" | grep -qix 'C:\\Program Files\\Velmora' || fail "installed: the Start-menu entry does not start in the program folder"
    echo "Start-menu entry: ${LINK#"$WINEPREFIX/drive_c/"}"
fi
[ -n "$(find "$WINEPREFIX/drive_c" -iname 'Uninstall.lnk' -ipath '*Velmora*' | head -1)" ] || fail "installed: no Start-menu entry for the uninstaller"

echo "== Windows window: the installed velmora.exe driven by keyboard under Wine"
SCREENSHOT="$WGBUILD/velmora-windows-wine.png" SESSION=windows
rm -f "$SCREENSHOT"
drive_session "$INSTDIR" "$WINE" velmora.exe || stop_program
USERDIR="$(find "$WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -iname public | head -1)"
PDF="$USERDIR/Velmora.pdf"
if [ ! -s "$PDF" ]; then
    fail "windows: no PDF file at ${PDF#"$WINEPREFIX/drive_c/"}"
else
    head -c 5 "$PDF" | grep -q '%PDF-' || fail "windows: Velmora.pdf is not a PDF file"
    pdftotext -layout "$PDF" "$WORK/windows.txt" && pdftotext -layout "$LINUX_DIR/home/Velmora.pdf" "$WORK/linux.txt"
    grep -q "Senna" "$WORK/windows.txt" || fail "windows: the printed page does not show the chosen driver"
    # The same page printed: the same words, whatever the fonts' widths.
    if ! cmp -s <(tr -s ' \n' '\n\n' <"$WORK/windows.txt") <(tr -s ' \n' '\n\n' <"$WORK/linux.txt"); then
        fail "windows: the printed page differs from the Linux program's"
        diff <(tr -s ' \n' '\n\n' <"$WORK/windows.txt") <(tr -s ' \n' '\n\n' <"$WORK/linux.txt") | head -10
    fi
    echo "windows: printed $(pdfinfo "$PDF" 2>/dev/null | sed -n 's/^Pages: *//p') page(s) to ${PDF#"$WINEPREFIX/drive_c/"}"
fi
INI="$INSTDIR/Velmora.INI"
if [ ! -f "$INI" ]; then
    fail "windows: Velmora.INI was not written in the program folder"
else
    for kv in "SEARCH Driver" "OPTIONS Options"; do
        set -- $kv
        w="$(ini_value "$INI" "$1" "$2")"
        l="$(ini_value "$LINUX_DIR/Velmora.INI" "$1" "$2")"
        [ -n "$w" ] && [ "$w" = "$l" ] || fail "windows: [$1] $2 is '$w', the Linux program wrote '$l'"
    done
    [ "$(ini_value "$INI" OPTIONS Options | cut -c1)" = 0 ] || fail "windows: the preference was not saved"
    ! grep -q $'[^\r]$' "$INI" || fail "windows: Velmora.INI has lines that do not end in CR LF"
    for f in Drivers.TXT teams.TXT engines.TXT; do
        cmp -s "$INSTDIR/$f" "$LINUX_DIR/$f" || fail "windows: $f differs from the Linux program's"
    done
fi
if [ -s "$SCREENSHOT" ]; then
    echo "screenshot: $SCREENSHOT"
    [ "${VELMORA_UPDATE_SCREENSHOTS:-0}" = 1 ] && cp "$SCREENSHOT" "$ROOT/docs/screenshots/windows-wine.png"
else
    fail "windows: no screenshot"
fi

# The next start reads the settings back: the chosen driver and the preference survive a
# start and an Exit that rewrites the file.
first_launch="$(ini_value "$INI" HEADER "Last Launch")"
sleep 1
SESSION=windows-second
second_session "$INSTDIR" "$WINE" velmora.exe || stop_program
[ "$(ini_value "$INI" OPTIONS Options | cut -c1)" = 0 ] || fail "windows, second start: the saved preference was not read back"
[ "$(ini_value "$INI" SEARCH Driver)" = "$(ini_value "$LINUX_DIR/Velmora.INI" SEARCH Driver)" ] || fail "windows, second start: the chosen driver was not read back"
[ "$(ini_value "$INI" HEADER "Last Launch")" != "$first_launch" ] || fail "windows, second start: Velmora.INI was not rewritten"
stop_display

# ---------------------------------------------------------------- the Qt Test window tests
echo "== Windows window: the offscreen window tests (Qt Test) under Wine"
QT_BIN_WIN="$("$WINE" winepath -w "$QT_WINDOWS/bin" 2>/dev/null | tr -d '\r')"
RUNTIME_WIN="$("$WINE" winepath -w "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")" 2>/dev/null | tr -d '\r')"
PTHREAD_WIN="$("$WINE" winepath -w /usr/x86_64-w64-mingw32/lib 2>/dev/null | tr -d '\r')"
WINEPATH="$QT_BIN_WIN;$RUNTIME_WIN;$PTHREAD_WIN" ctest --test-dir "$WGBUILD" -R '^gui\.' --output-on-failure --timeout 300 ||
    fail "the window tests under Wine"

# ---------------------------------------------------------------- uninstall
echo "== Windows window: uninstalling"
"$WINE" "$INSTDIR/Uninstall.exe" /S >"$WORK/uninstall.log" 2>&1 || fail "the uninstaller ended with an error"
"$WINESERVER" -w
sleep 2 # the uninstaller finishes from a copy of itself
"$WINESERVER" -w
for f in velmora.exe velmora-cli.exe Qt6Core.dll "$(basename "$EXAMPLE")" Uninstall.exe; do
    [ -e "$INSTDIR/$f" ] && fail "uninstalled: $f is still there"
done
[ -n "$(find "$WINEPREFIX/drive_c" -iname 'Velmora.lnk' | head -1)" ] && fail "uninstalled: the Start-menu entry is still there"
for f in Velmora.INI update.txt Drivers.TXT; do
    [ -f "$INSTDIR/$f" ] || fail "uninstalled: the user's $f was removed"
done
[ -f "$PDF" ] || fail "uninstalled: the user's Velmora.pdf was removed"
echo "uninstalled: the program is gone, the user's files stay ($(cd "$INSTDIR" 2>/dev/null && ls | tr '\n' ' '))"

echo "Windows window step took $((SECONDS - started)) s"
[ "$failures" -eq 0 ] || { echo "Windows window step: $failures check(s) failed"; exit 1; }
