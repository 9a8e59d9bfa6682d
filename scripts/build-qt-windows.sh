#!/usr/bin/env bash
# Cross-builds the Qt modules the window needs for 64-bit Windows (x86_64-w64-mingw32,
# POSIX threads) from Debian's own source package qt6-base, with the host's Qt as the host
# tools (moc, rcc, uic). Installs into a versioned cache folder outside the repository and
# reuses it when its stamp matches, so only the first run on a machine pays for the build.
#
#   scripts/build-qt-windows.sh            build if needed; the last line printed is the prefix
#   scripts/build-qt-windows.sh --prefix   print the prefix; exit 0 if it is built, 1 if not
#
# Environment: VELMORA_QT_CACHE (default /var/cache/velmora, else ~/.cache/velmora when
# that cannot be written), VELMORA_QT_JOBS (default: the number of cores).
set -euo pipefail

QT_VERSION=6.4.2
TRIPLET=x86_64-w64-mingw32
# What is built: Core, Gui, Widgets, PrintSupport, Test, the windows, offscreen and minimal
# platform plugins and the Windows styles. Everything else is off; the image, font and
# text libraries are Qt's bundled copies, as no Windows builds of them are on the host.
QT_OPTIONS=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DQT_BUILD_MANUAL_TESTS=OFF -DQT_BUILD_TOOLS_WHEN_CROSSCOMPILING=OFF
    -DFEATURE_gui=ON -DFEATURE_widgets=ON -DFEATURE_printsupport=ON -DFEATURE_testlib=ON
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF
    -DFEATURE_concurrent=OFF
    -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF
    -DFEATURE_direct2d=OFF -DFEATURE_direct2d1_1=OFF
    -DFEATURE_freetype=ON -DFEATURE_system_freetype=OFF
    -DFEATURE_harfbuzz=ON -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_png=ON -DFEATURE_system_png=OFF
    -DFEATURE_pcre2=ON -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF
    -DFEATURE_jpeg=OFF -DFEATURE_zstd=OFF -DFEATURE_icu=OFF -DFEATURE_glib=OFF
    -DFEATURE_fontconfig=OFF -DFEATURE_openssl=OFF
    -DFEATURE_style_windows=ON -DFEATURE_style_windowsvista=ON -DFEATURE_style_fusion=ON
)
PACKAGES=(g++-mingw-w64-x86-64-posix qt6-base-dev-tools qt6-base-dev cmake ninja-build perl dpkg-dev xz-utils)

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

# The cache root: the shared one if it can be written, else the user's.
CACHE="${VELMORA_QT_CACHE:-}"
if [ -z "$CACHE" ]; then
    CACHE=/var/cache/velmora
    { mkdir -p "$CACHE" 2>/dev/null && [ -w "$CACHE" ]; } || CACHE="${XDG_CACHE_HOME:-$HOME/.cache}/velmora"
fi

# The stamp names what the installed Qt was made from: the source version, the compiler,
# the host tools and the options. A change in any of them makes a new folder.
stamp_text() {
    local gxx
    gxx="$($TRIPLET-g++-posix --version 2>/dev/null | head -1 || echo none)"
    printf 'qt %s\nsource %s\ncompiler %s\nhost tools %s\noptions %s\n' \
        "$QT_VERSION" "$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || echo none)" \
        "$gxx" "$(dpkg-query -W -f='${Version}' qt6-base-dev-tools 2>/dev/null || echo none)" \
        "${QT_OPTIONS[*]}"
}
STAMP_TEXT="$(stamp_text)"
STAMP="$(printf '%s' "$STAMP_TEXT" | sha256sum | cut -c1-12)"
PREFIX="$CACHE/qt-$QT_VERSION-mingw-w64-$STAMP"
STAMP_FILE="$PREFIX/velmora-qt.stamp"

is_built() { [ -f "$STAMP_FILE" ] && [ "$(cat "$STAMP_FILE")" = "$STAMP_TEXT" ] &&
    [ -f "$PREFIX/lib/cmake/Qt6Widgets/Qt6WidgetsConfig.cmake" ]; }

if [ "${1:-}" = "--prefix" ]; then
    echo "$PREFIX"
    is_built
    exit
fi
if is_built; then
    echo "Qt $QT_VERSION for Windows: using the cache in $PREFIX"
    echo "$PREFIX"
    exit 0
fi

# Tools and the source. The host Qt must be the same version as the one built here.
missing=()
for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
HOST_VERSION="$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)"
case "$HOST_VERSION" in
"$QT_VERSION"*) ;;
*) echo "The host tools (qt6-base-dev-tools $HOST_VERSION) are not Qt $QT_VERSION" >&2; exit 1 ;;
esac
# Re-stamp now that the packages are there (the versions were "none" before).
STAMP_TEXT="$(stamp_text)"
STAMP="$(printf '%s' "$STAMP_TEXT" | sha256sum | cut -c1-12)"
PREFIX="$CACHE/qt-$QT_VERSION-mingw-w64-$STAMP"
STAMP_FILE="$PREFIX/velmora-qt.stamp"
if is_built; then
    echo "Qt $QT_VERSION for Windows: using the cache in $PREFIX"
    echo "$PREFIX"
    exit 0
fi

# Debian's sources for this release: a deb-src entry beside the deb entries, if there is none.
. /etc/os-release
CODENAME="${VERSION_CODENAME:?no VERSION_CODENAME in /etc/os-release}"
if ! apt-cache showsrc qt6-base 2>/dev/null | grep -q "^Version: $QT_VERSION"; then
    if ! grep -rqs "^Types:.*deb-src" /etc/apt/sources.list.d/ && ! grep -qs "^deb-src " /etc/apt/sources.list; then
        echo "Adding Debian's source entries for $CODENAME"
        $SUDO tee /etc/apt/sources.list.d/velmora-debian-src.sources >/dev/null <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $CODENAME $CODENAME-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    fi
    $SUDO apt-get update -qq
fi

SRC_ROOT="$CACHE/src"
mkdir -p "$SRC_ROOT"
SRC="$(find "$SRC_ROOT" -maxdepth 1 -type d -name "qt6-base-$QT_VERSION*" | head -1)"
if [ -z "$SRC" ] || [ ! -f "$SRC/CMakeLists.txt" ]; then
    echo "Fetching Debian's qt6-base $QT_VERSION source"
    (cd "$SRC_ROOT" && apt-get source -qq "qt6-base=$(apt-cache showsrc qt6-base | sed -n "s/^Version: \($QT_VERSION.*\)/\1/p" | head -1)")
    SRC="$(find "$SRC_ROOT" -maxdepth 1 -type d -name "qt6-base-$QT_VERSION*" | head -1)"
fi
[ -f "$SRC/CMakeLists.txt" ] || { echo "No qt6-base source in $SRC_ROOT" >&2; exit 1; }

# Qt 6.4.2 builds its DirectWrite font engine and font database only together with
# Direct2D, which is off here (the program needs no Direct2D platform plugin), while the
# print support and the windows plugin use them whenever DirectWrite is on, and
# Qt6PrintSupport.dll fails to link. They are made to ask for Direct2D too, as Qt Gui does,
# and keep to the GDI font engine. Idempotent: a patched line no longer ends as matched.
sed -i 's/^\(#if QT_CONFIG(directwrite)\)$/\1 \&\& QT_CONFIG(direct2d)/' \
    "$SRC/src/printsupport/platform/windows/qprintengine_win.cpp"
sed -i 's/^\(#if QT_CONFIG(directwrite3)\)$/\1 \&\& QT_CONFIG(direct2d)/' \
    "$SRC/src/plugins/platforms/windows/qwindowsintegration.cpp"
# Debian's source leaves out Wacom's Wintab header (its licence), which the windows plugin
# includes for the older tablet interface. The plugin is built without that interface;
# pens and tablets still reach the program through the Windows pointer messages.
WIN_PLUGIN="$SRC/src/plugins/platforms/windows"
if [ ! -f "$SRC/src/3rdparty/wintab/wintab.h" ]; then
    sed -i 's/^\(qt_internal_extend_target(QWindowsIntegrationPlugin CONDITION QT_FEATURE_tabletevent\)$/\1 AND FALSE/' \
        "$WIN_PLUGIN/CMakeLists.txt"
    sed -i 's/^#if QT_CONFIG(tabletevent)$/#if QT_CONFIG(tabletevent) \&\& 0 \/\/ no Wintab/' "$WIN_PLUGIN/qwindowscontext.cpp"
    sed -i '/^#  include "qwindowstabletsupport.h"$/d' "$WIN_PLUGIN/qwindowspointerhandler.cpp"
fi

# The host Qt's CMake files (Debian keeps them under the multiarch library folder).
HOST_INFO="$(dpkg -L qt6-base-dev 2>/dev/null | grep '/Qt6HostInfo/Qt6HostInfoConfig.cmake$' | head -1)"
[ -n "$HOST_INFO" ] || { echo "The host Qt's Qt6HostInfoConfig.cmake is missing" >&2; exit 1; }
HOST_CMAKE_DIR="$(dirname "$(dirname "$HOST_INFO")")"

# Build in a folder beside the prefix; an interrupted build goes on where it stopped.
BLD="$CACHE/build-qt-$QT_VERSION-mingw-w64-$STAMP"
mkdir -p "$BLD"
cat >"$BLD/toolchain.cmake" <<EOF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER $TRIPLET-gcc-posix)
set(CMAKE_CXX_COMPILER $TRIPLET-g++-posix)
set(CMAKE_RC_COMPILER $TRIPLET-windres)
set(CMAKE_FIND_ROOT_PATH /usr/$TRIPLET "$PREFIX")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
EOF

echo "Building Qt $QT_VERSION for Windows into $PREFIX (this takes long the first time)"
started=$SECONDS
cmake -S "$SRC" -B "$BLD" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$BLD/toolchain.cmake" \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$HOST_CMAKE_DIR" \
    "${QT_OPTIONS[@]}" >"$BLD/configure.log" 2>&1 || {
    tail -40 "$BLD/configure.log"
    echo "Configuring Qt failed; the whole log: $BLD/configure.log" >&2
    exit 1
}
cmake --build "$BLD" -j"${VELMORA_QT_JOBS:-$(nproc)}"
rm -rf "$PREFIX"
cmake --install "$BLD" >"$BLD/install.log"
printf '%s' "$STAMP_TEXT" >"$STAMP_FILE"
echo "Qt $QT_VERSION for Windows built in $((SECONDS - started)) s"
echo "$PREFIX"
