#!/bin/sh
# Unpacks the source of the CaDiCaL the desktop links (Debian's package of that version) into
# FOLDER, for the WebAssembly build. Where the system's apt has no source lines, a private apt
# set-up made from the system's own package lines is used for this one fetch; the system's is
# left as it is.
#   cadical-source.sh FOLDER
set -eu
folder=$1
[ -f "$folder/src/cadical.hpp" ] && exit 0
version=$(dpkg-query -W -f='${Version}' libcadical-dev)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/lists/partial" "$work/parts"
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.sources /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    case "$file" in
        *.sources) sed 's/^Types:.*/Types: deb-src/' "$file" > "$work/parts/$(basename "$file")" ;;
        *) sed -n 's/^deb /deb-src /p' "$file" > "$work/parts/$(basename "$file")" ;;
    esac
done
options="-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts=$work/parts -o Dir::State::Lists=$work/lists"
[ "$(id -u)" = 0 ] && options="$options -o APT::Sandbox::User=root"
apt-get $options update >/dev/null
(cd "$work" && apt-get $options source --download-only "cadical=$version" >/dev/null)
mkdir -p "$folder"
tar -xf "$work"/cadical_*.orig.tar.* -C "$folder" --strip-components=1
# Debian's own patches, as the desktop's library has them.
if ls "$work"/cadical_*.debian.tar.* >/dev/null 2>&1; then
    tar -xf "$work"/cadical_*.debian.tar.* -C "$work"
    if [ -f "$work/debian/patches/series" ]; then
        grep -v '^#' "$work/debian/patches/series" | while read -r patch _; do
            [ -n "$patch" ] && patch -s -p1 -d "$folder" < "$work/debian/patches/$patch"
        done
    fi
fi
[ -f "$folder/src/cadical.hpp" ] || { echo "the CaDiCaL source has no src/cadical.hpp" >&2; exit 1; }
