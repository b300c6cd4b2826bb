#!/bin/sh
# Builds the .deb with CPack and checks its control fields, its contents and lintian's verdict.
#   check_package.sh BUILD_DIR VERSION
set -eu
build=$1
version=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
deb=$(ls "$out"/logic-tester_"$version"_*.deb)

fail=0
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = logic-tester ] || { echo "Package: $(field Package)"; fail=1; }
[ "$(field Version)" = "$version" ] || { echo "Version: $(field Version)"; fail=1; }
for lib in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 libc6; do
    field Depends | grep -q "$lib" || { echo "Depends lacks $lib (shlibdeps): $(field Depends)"; fail=1; }
done
contents=$(dpkg-deb -c "$deb")
for f in ./usr/bin/logic-tester ./usr/lib/logic-tester/logic-tester-cli.so ./usr/lib/logic-tester/logic-tester-window.so ./usr/lib/logic-tester/logic-tester-workbench.so ./usr/share/applications/logic-tester.desktop \
         ./usr/share/man/man1/logic-tester.1.gz ./usr/share/metainfo/io.github.logic_tester.LogicTester.metainfo.xml; do
    echo "$contents" | grep -q " $f\$" || { echo "not in the package: $f"; fail=1; }
done
owners=$(echo "$contents" | awk '{print $2}' | sort -u)
[ "$owners" = root/root ] || { echo "files not owned by root: $owners"; fail=1; }
lintian --fail-on error "$deb" || { echo "lintian reports errors"; fail=1; }
[ $fail = 0 ] && echo "package: fields, contents and lintian all good"
exit $fail
