# Shared by run.sh and test.sh: installs what is missing and builds everything.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${VELMORA_BUILD_DIR:-$ROOT/build}"

PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-svg-dev libgl-dev libgtest-dev libgmock-dev
          libbenchmark-dev fonts-liberation fonts-dejavu-core xvfb xauth)
# The comment generator and the check that its committed output is current.
PACKAGES+=(python3)
# Checking the installed tree and building the Debian package.
PACKAGES+=(desktop-file-utils appstream man-db dpkg-dev file binutils)
# Printing through a real print server (scripts/test-print.sh); the program reads the print server's answers with libcups.
PACKAGES+=(cups cups-client poppler-utils libcups2-dev)
# The window tests under a real X server: a window manager, and xprop to see it is up.
PACKAGES+=(openbox x11-utils)
# The program loads the font configuration early through fontconfig.
PACKAGES+=(libfontconfig-dev)
# The formatting check of the sources (scripts/check-format.sh).
PACKAGES+=(clang-format-14 git)
# The tests of ACLs kept on rewritten files (setfacl, getfacl).
PACKAGES+=(acl)

install_missing() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if [ "${#missing[@]}" -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        local SUDO=""
        [ "$(id -u)" -eq 0 ] || SUDO="sudo"
        $SUDO apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}

# Extra arguments go to the configure step (test.sh adds -DVELMORA_WERROR=ON).
build_all() {
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    cmake --build "$BUILD" -j"$(nproc)"
}
