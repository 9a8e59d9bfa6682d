#!/usr/bin/env bash
# Installs the built program into a staging folder and checks the installed tree as a
# desktop would see it: the desktop entry and the AppStream metainfo pass their
# validators, the icons have their sizes, the manual page renders, the licence and the
# data credit are there, bash completion offers pages and entries, and the menu entry's
# launcher keeps the user's files in the data folder. Then builds the Debian package and
# checks its fields, its Depends and its contents.
# Expects the build in $BUILD (scripts/test.sh builds it first).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

WORK=$(mktemp -d /tmp/velmora-install-test.XXXXXX)
STARTED=()
cleanup() {
    for pid in "${STARTED[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$WORK"
}
trap cleanup EXIT
fail() {
    echo "test-install: FAILED: $*" >&2
    exit 1
}
step() { echo "test-install: $*"; }

STAGE=$WORK/stage
PREFIX=$STAGE/usr
cmake --install "$BUILD" --prefix "$PREFIX" >/dev/null

# ---------------------------------------------------------------- the installed tree
step "installed files"
# The desktop entry's name is the program's id for the desktop; the icon and the
# metainfo carry the same.
entries=("$PREFIX"/share/applications/*.desktop)
[ "${#entries[@]}" -eq 1 ] && [ -f "${entries[0]}" ] || fail "share/applications should hold one entry: ${entries[*]}"
APP_ID=$(basename "${entries[0]}" .desktop)
[[ $APP_ID =~ ^[a-z0-9]+(\.[a-z0-9-]+)+\.[A-Za-z0-9]+$ ]] || fail "the desktop entry's name is not reverse-DNS: $APP_ID"
for f in bin/velmora bin/velmora-cli libexec/velmora/velmora-launch; do
    [ -x "$PREFIX/$f" ] || fail "$f is not installed as a program"
done
for f in share/applications/$APP_ID.desktop share/metainfo/$APP_ID.metainfo.xml \
         share/icons/hicolor/scalable/apps/$APP_ID.svg share/man/man1/velmora-cli.1.gz share/man/man1/velmora.1.gz \
         share/doc/velmora/LICENSE share/doc/velmora/copyright \
         share/bash-completion/completions/velmora-cli; do
    [ -s "$PREFIX/$f" ] || fail "$f is missing"
done
shipped=("$PREFIX"/share/velmora/update-*.txt)
[ "${#shipped[@]}" -eq 1 ] && [ -s "${shipped[0]}" ] || fail "share/velmora should hold one update file: ${shipped[*]}"
"$PREFIX/bin/velmora-cli" --version | grep -qx "velmora-cli [0-9]*\.[0-9]*\.[0-9]*" || fail "velmora-cli --version"

step "no measurement code in the installed program"
# The launch probes, the timings and the picture run are built into velmora-measured
# only (bench/launch/run.sh, scripts/screenshots.sh); not a byte of them is installed.
[ ! -e "$PREFIX/bin/velmora-measured" ] || fail "velmora-measured is installed"
measured=$(strings -a "$PREFIX/bin/velmora" | grep -E 'VELMORA_(LAUNCH_PROBE|ALL_RACES_PROBE|TIMING|SCREENSHOT)|LaunchProbe|PaintProbe|ScreenshotRun|startScreenshotRunIfAsked|velmora timing|main-coloured\.png|event loop %' | sort -u || true)
[ -z "$measured" ] || fail "the installed velmora holds measurement code: $measured"

step "desktop entry and AppStream metainfo"
desktop_file=$PREFIX/share/applications/$APP_ID.desktop
desktop-file-validate "$desktop_file" || fail "desktop-file-validate"
appstreamcli validate --no-net "$PREFIX/share/metainfo/$APP_ID.metainfo.xml" || fail "appstreamcli validate"
grep -q "^Keywords=.*velmora;.*velmora-cli;" "$desktop_file" || fail "the desktop entry's Keywords name both programs"
grep -qx "Icon=$APP_ID" "$desktop_file" || fail "the desktop entry's icon is not $APP_ID"
grep -q "<id>$APP_ID</id>" "$PREFIX/share/metainfo/$APP_ID.metainfo.xml" || fail "the metainfo's id is not $APP_ID"

step "icons"
for size in 16 22 24 32 48 64 128 256; do
    png=$PREFIX/share/icons/hicolor/${size}x${size}/apps/$APP_ID.png
    file "$png" | grep -q "PNG image data, $size x $size," || fail "icon $png: $(file -b "$png")"
done

step "manual pages"
for page in velmora-cli velmora; do
    man_errors=$(MANWIDTH=80 man --warnings -l "$PREFIX/share/man/man1/$page.1.gz" 2>&1 >"$WORK/$page.txt") ||
        fail "man -l $page: $man_errors"
    ! grep -i "warning" <<<"$man_errors" || fail "groff warns about the $page manual page"
    grep -q "^NAME\$" "$WORK/$page.txt" || fail "the $page manual page does not render"
done
for heading in SYNOPSIS SELECTIONS OPTIONS "EXIT STATUS" FILES; do
    grep -q "^$heading\$" "$WORK/velmora-cli.txt" || fail "the velmora-cli manual page has no $heading section"
done
grep -q "local/share/Velmora" "$WORK/velmora.txt" || fail "the velmora manual page does not say where the menu entry keeps files"

step "licence and data credit"
copyright=$PREFIX/share/doc/velmora/copyright
grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" "$copyright" || fail "copyright Format"
grep -qx "License: GPL-3.0-or-later" "$copyright" || fail "copyright names no program licence"
grep -q "Race data compiled from F1DB, CC BY 4.0" "$copyright" || fail "copyright lacks the data credit"
grep -q "GNU GENERAL PUBLIC LICENSE" "$PREFIX/share/doc/velmora/LICENSE" || fail "LICENSE"

step "bash completion"
# Completes in an empty folder: the folder must stay empty.
completion_dir=$WORK/completion
mkdir -p "$completion_dir"
complete_words() { # words of the command line, the last one being completed
    (
        cd "$completion_dir"
        PATH=$PREFIX/bin:$PATH
        source "$PREFIX/share/bash-completion/completions/velmora-cli"
        COMP_WORDS=("$@")
        COMP_CWORD=$(($# - 1))
        _velmora_cli
        printf '%s\n' "${COMPREPLY[@]}"
    )
}
expect_completion() { # expected reply (lines) -- words
    local expected=$1
    shift
    local got
    got=$(complete_words "$@")
    [ "$got" == "$expected" ] || fail "completing '$*': expected [$expected], got [$got]"
}
expect_completion $'team-wins\nteam-podiums\nteam-1-2\nteam-1-2-3' velmora-cli team
expect_completion $'driver-wins\ndriver-podiums' velmora-cli print driver
expect_completion $'circuits' velmora-cli list ci
expect_completion 'Senna\ Ayrton' velmora-cli driver-wins sen
expect_completion $'Spa\nSpa\\ \\(Old\\)' velmora-cli circuit sp
expect_completion '--version' velmora-cli --vers
expect_completion 'Great\ Britain' velmora-cli venue-winners gre
expect_completion $'season-winners' velmora-cli print season-w
# Every page velmora-cli --help lists is completed and has its entry in the manual page.
help_pages=$("$PREFIX/bin/velmora-cli" --help | sed -n '/^Pages:$/,/^$/s/^  \([a-z0-9-]*\) .*/\1/p')
[ "$(wc -l <<<"$help_pages")" -ge 20 ] || fail "velmora-cli --help lists too few pages: $help_pages"
man_source=$(zcat "$PREFIX/share/man/man1/velmora-cli.1.gz" | sed 's/\\-/-/g')
for page in $help_pages; do
    # Read whole before grep (grep -q may stop reading early: a broken pipe under pipefail).
    offered=$(complete_words velmora-cli "$page")
    grep -qx -- "$page" <<<"$offered" || fail "completion does not offer the page $page"
    grep -q -- "$page" <<<"$man_source" || fail "the velmora-cli manual page does not name the page $page"
done
[ -z "$(ls -A "$completion_dir")" ] || fail "completion wrote into the folder: $(ls -A "$completion_dir")"
# With --dir, the entries come from that folder's update file.
cp "${shipped[0]}" "$completion_dir/update.txt"
expect_completion 'Piastri\ Oscar' velmora-cli --dir "$completion_dir" career pias
[ "$(ls -A "$completion_dir")" == "update.txt" ] || fail "completion wrote into --dir: $(ls -A "$completion_dir")"

# ---------------------------------------------------------------- the menu entry's launcher
step "launcher"
exec_line=$(sed -n 's/^Exec=//p' "$desktop_file")
[ "$exec_line" == "$PREFIX/libexec/velmora/velmora-launch" ] || fail "Exec line: $exec_line"
START_FILES=(Velmora.INI Drivers.TXT teams.TXT engines.TXT circuits.TXT venues.TXT DriverWins.TXT TeamWins.TXT
             EngineWins.TXT)

# Starts the Exec line as a menu would (in the home folder, offscreen), waits until the
# program has written its start-up files into the data folder, then ends it.
start_from_menu() { # home, data folder, [XDG_DATA_HOME]
    local home=$1 data=$2 xdg=${3:-}
    for f in "${START_FILES[@]}"; do rm -f "$data/$f"; done
    (
        cd "$home"
        export HOME=$home QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$WORK/runtime
        if [ -n "$xdg" ]; then export XDG_DATA_HOME=$xdg; else unset XDG_DATA_HOME; fi
        exec sh -c "exec $exec_line" >"$WORK/launch.log" 2>&1
    ) &
    local pid=$!
    STARTED+=("$pid")
    local waited=0 ready
    while :; do
        ready=1
        for f in "${START_FILES[@]}"; do [ -s "$data/$f" ] || ready=0; done
        [ "$ready" -eq 1 ] && break
        kill -0 "$pid" 2>/dev/null || fail "the program ended at start: $(cat "$WORK/launch.log")"
        [ ! -e "$home/Velmora.INI" ] || fail "the program started in HOME and wrote Velmora.INI there"
        [ "$waited" -lt 1200 ] || fail "no start-up files in $data after 120 s: $(ls -A "$data" 2>&1)"
        sleep 0.1
        waited=$((waited + 1))
    done
    sleep 1 # let the start-up finish its writes
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

mkdir -p "$WORK/runtime" && chmod 700 "$WORK/runtime"
home=$WORK/home
mkdir -p "$home"
data=$home/.local/share/Velmora
start_from_menu "$home" "$data"
# Nothing in the home folder itself: only hidden folders (.local, and caches the
# desktop libraries may make).
for entry in "$home"/* "$home"/.[!.]*; do
    [ -e "$entry" ] || continue
    case $(basename "$entry") in
        .*) [ -d "$entry" ] || fail "a file was written into HOME: $entry" ;;
        *) fail "written into HOME: $entry" ;;
    esac
done
cmp -s "$data/update.txt" "${shipped[0]}" || fail "update.txt was not seeded from the shipped file"
grep -q "Piastri Oscar" "$data/Drivers.TXT" || fail "the program did not read the seeded update.txt"

# A second start keeps the user's own update file, every line of it as it was, and
# merges the shipped file's newer races into it: here the user's file keeps only the
# first race after 2017, with a comment of his own, and no champions.
{ head -n 1 "${shipped[0]}" | sed 's/|\r$/|my own note\r/'; printf '***\r\n+++\r\n'; } >"$data/update.txt"
cp "$data/update.txt" "$WORK/user-update.txt"
start_from_menu "$home" "$data"
head -n 1 "$data/update.txt" | cmp -s - <(head -n 1 "$WORK/user-update.txt") ||
    fail "the second start changed the user's own line"
[ "$(grep -c '^[0-9][0-9]/' "$data/update.txt")" -eq "$(grep -c '^[0-9][0-9]/' "${shipped[0]}")" ] ||
    fail "the shipped file's newer races were not merged into the user's update.txt"
grep -q "Piastri Oscar" "$data/Drivers.TXT" || fail "the program did not read the merged update.txt"
[ -z "$(find "$data" -name '.update.txt.*' -o -name '.velmora-merge.log' -o -name '*.velmora-tmp')" ] ||
    fail "a temporary file was left behind"
# A third start with nothing newer leaves the file byte for byte.
cp "$data/update.txt" "$WORK/merged-update.txt"
start_from_menu "$home" "$data"
cmp -s "$data/update.txt" "$WORK/merged-update.txt" || fail "a start with nothing newer changed update.txt"

# XDG_DATA_HOME, when set to an absolute path, holds the data folder.
xdg=$WORK/xdg-data
start_from_menu "$home" "$xdg/Velmora" "$xdg"
cmp -s "$xdg/Velmora/update.txt" "${shipped[0]}" || fail "update.txt was not seeded into XDG_DATA_HOME/Velmora"

# A data folder that cannot be made: a clear message, and the program is not started
# in the home folder instead.
blocked=$WORK/blocked-home
mkdir -p "$blocked/.local"
touch "$blocked/.local/share"
if (cd "$blocked" && HOME=$blocked QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$WORK/runtime \
        sh -c "unset XDG_DATA_HOME; exec $exec_line" >"$WORK/blocked.log" 2>&1); then
    fail "the launcher started although $blocked/.local/share/Velmora cannot be made"
fi
grep -q "cannot use $blocked/.local/share/Velmora" "$WORK/blocked.log" || fail "launcher message: $(cat "$WORK/blocked.log")"
[ "$(ls -A "$blocked")" == ".local" ] || fail "written into HOME: $(ls -A "$blocked")"

# ---------------------------------------------------------------- started from a terminal
# The installed programs started in a folder that is no program folder (no Velmora.INI, no
# update.txt) use the user's folder as the menu entry does and write nothing where they
# were started; a program folder, or --dir, is used as it is.
step "started from a terminal"
th=$WORK/terminal-home
mkdir -p "$th"
in_home() { (cd "$th" && env -u XDG_DATA_HOME HOME="$th" QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$WORK/runtime "$@"); }
in_home "$PREFIX/bin/velmora-cli" opening >"$WORK/cli-home.txt" 2>"$WORK/cli-home.err" ||
    fail "velmora-cli opening in the home folder: $(cat "$WORK/cli-home.err")"
last_season=$(grep -o '^[0-9][0-9]/[0-9][0-9]/[0-9]\{4\}' "${shipped[0]}" | tail -n1 | cut -c7-10)
grep -q "Years covered : 1950 to $last_season" "$WORK/cli-home.txt" ||
    fail "velmora-cli in the home folder did not read the shipped update file: $(grep 'Years covered' "$WORK/cli-home.txt")"
[ -z "$(ls "$th")" ] || fail "velmora-cli wrote into the folder it was started in: $(ls "$th")"
tdata=$th/.local/share/Velmora
cmp -s "$tdata/update.txt" "${shipped[0]}" || fail "velmora-cli did not give the user's folder the shipped update file"
[ -s "$tdata/Velmora.INI" ] || fail "velmora-cli kept no settings in the user's folder"
# The desktop program the same way.
rm -f "$tdata/Drivers.TXT"
(cd "$th" && env -u XDG_DATA_HOME HOME="$th" QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$WORK/runtime \
    "$PREFIX/bin/velmora" >"$WORK/gui-home.log" 2>&1) &
gui=$!
STARTED+=("$gui")
waited=0
until [ -s "$tdata/Drivers.TXT" ]; do
    kill -0 "$gui" 2>/dev/null || fail "velmora ended at start: $(cat "$WORK/gui-home.log")"
    [ "$waited" -lt 1200 ] || fail "velmora wrote no start-up files into $tdata"
    sleep 0.1
    waited=$((waited + 1))
done
sleep 1
kill "$gui"
wait "$gui" 2>/dev/null || true
[ -z "$(ls "$th")" ] || fail "velmora wrote into the folder it was started in: $(ls "$th")"
# A program folder is used as it is: one with only update.txt, one with only Velmora.INI.
for keep in update.txt Velmora.INI; do
    pf=$WORK/program-folder-$keep
    mkdir -p "$pf"
    if [ "$keep" == update.txt ]; then head -n 1 "${shipped[0]}" >"$pf/update.txt"; else printf '[HEADER]\r\n' >"$pf/Velmora.INI"; fi
    (cd "$pf" && env -u XDG_DATA_HOME HOME="$th" "$PREFIX/bin/velmora-cli" list seasons >/dev/null 2>&1) ||
        fail "velmora-cli in a program folder holding $keep"
    [ -s "$pf/Drivers.TXT" ] || fail "velmora-cli did not use the program folder holding $keep"
done
# --dir names the folder, whatever the current one.
dd=$WORK/named-dir
mkdir -p "$dd"
in_home "$PREFIX/bin/velmora-cli" --dir "$dd" list seasons >/dev/null || fail "velmora-cli --dir"
[ -s "$dd/Velmora.INI" ] && [ -z "$(ls "$th")" ] || fail "velmora-cli --dir did not use $dd"

# ---------------------------------------------------------------- the Debian package
step "Debian package"
rm -f "$BUILD"/velmora_*.deb
(cd "$BUILD" && cpack -G DEB >"$WORK/cpack.log" 2>&1) || { cat "$WORK/cpack.log"; fail "cpack -G DEB"; }
debs=("$BUILD"/velmora_*.deb)
[ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single .deb: ${debs[*]}"
deb=${debs[0]}
depends=$(dpkg-deb -f "$deb" Depends)
# (Qt SVG is used only when building: the pictures are drawn from their SVG sources then.)
for lib in libqt6widgets6 libqt6printsupport6 libqt6gui6 libqt6core6 libc6 libstdc++6; do
    [[ ", $depends," == *", $lib "* || ", $depends," == *", $lib,"* ]] || fail "Depends lacks $lib: $depends"
done
for field in Maintainer Description Section Priority; do
    [ -n "$(dpkg-deb -f "$deb" "$field")" ] || fail "the package has no $field"
done
[ "$(dpkg-deb -f "$deb" Section)" == misc ] && [ "$(dpkg-deb -f "$deb" Priority)" == optional ] ||
    fail "Section/Priority"
[ "$(dpkg-deb -f "$deb" Description | wc -l)" -gt 3 ] || fail "the package has no long description"
contents=$(dpkg-deb -c "$deb")
for f in ./usr/bin/velmora ./usr/bin/velmora-cli ./usr/libexec/velmora/velmora-launch \
         ./usr/share/applications/$APP_ID.desktop ./usr/share/metainfo/$APP_ID.metainfo.xml \
         ./usr/share/icons/hicolor/scalable/apps/$APP_ID.svg ./usr/share/man/man1/velmora-cli.1.gz ./usr/share/man/man1/velmora.1.gz \
         ./usr/share/doc/velmora/copyright ./usr/share/bash-completion/completions/velmora-cli \
         "./usr/share/velmora/$(basename "${shipped[0]}")"; do
    grep -q " $f\$" <<<"$contents" || fail "the package lacks $f"
done
unpacked=$WORK/unpacked
dpkg-deb -x "$deb" "$unpacked"
grep -qx "Exec=/usr/libexec/velmora/velmora-launch" "$unpacked/usr/share/applications/$APP_ID.desktop" ||
    fail "the packaged desktop entry: $(grep Exec= "$unpacked/usr/share/applications/$APP_ID.desktop")"
desktop-file-validate "$unpacked/usr/share/applications/$APP_ID.desktop" || fail "packaged desktop entry"
step "$(basename "$deb"): Depends: $depends"
step "all checks passed"
