#!/bin/sh
# Installs the Debian packages that building, running and testing need, when any is missing.
# As root it runs apt-get itself, otherwise through sudo; without either it prints the line to run.
# Arguments name further packages that one make target alone needs (the sanitizer build, valgrind).
set -eu

packages="$* g++ make cmake python3 time file dpkg-dev desktop-file-utils appstream lintian man-db groff-base qt6-base-dev libgl-dev libgtest-dev libbenchmark-dev libcadical-dev libglpk-dev nlohmann-json3-dev cadical libx11-dev xvfb xauth openbox xdotool x11-utils dbus-daemon at-spi2-core python3-pyatspi emscripten nodejs patch fonts-liberation2 fonts-dejavu-core poppler-utils chromium texlive-latex-base texlive-science texlive-pictures texlive-latex-extra"

missing=""
for p in $packages; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    case "$status" in
        *"install ok installed"*) ;;
        *) missing="$missing $p" ;;
    esac
done
[ -z "$missing" ] && exit 0

install="apt-get install -y --no-install-recommends$missing"
echo "Missing Debian packages:$missing"
if [ "$(id -u)" = 0 ]; then
    apt-get update && DEBIAN_FRONTEND=noninteractive $install
elif command -v sudo >/dev/null 2>&1; then
    sudo apt-get update && sudo DEBIAN_FRONTEND=noninteractive $install
else
    echo "Cannot install as a normal user without sudo. Run as root: apt-get update && $install" >&2
    exit 1
fi
