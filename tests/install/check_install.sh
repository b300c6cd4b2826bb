#!/bin/sh
# Installs into a temporary DESTDIR as a package would, checks that every file is in its
# place, and runs the desktop's own validators over them.
#   check_install.sh BUILD_DIR
set -eu
build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null

fail=0
for f in bin/logic-tester lib/logic-tester/logic-tester-cli.so lib/logic-tester/logic-tester-window.so lib/logic-tester/logic-tester-workbench.so share/applications/logic-tester.desktop \
         share/icons/hicolor/scalable/apps/logic-tester.svg share/icons/hicolor/48x48/apps/logic-tester.png \
         share/icons/hicolor/256x256/apps/logic-tester.png \
         share/metainfo/io.github.logic_tester.LogicTester.metainfo.xml share/man/man1/logic-tester.1.gz \
         share/doc/logic-tester/copyright share/doc/logic-tester/changelog.gz \
         share/logic-tester/course/01-connectives.sheet share/logic-tester/course/10-normal-forms.sheet; do
    [ -f "$root/usr/$f" ] || { echo "missing: /usr/$f"; fail=1; }
done
file -b "$root/usr/share/icons/hicolor/48x48/apps/logic-tester.png" | grep -q '48 x 48' || { echo "48 px icon is not 48 x 48"; fail=1; }
file -b "$root/usr/share/icons/hicolor/256x256/apps/logic-tester.png" | grep -q '256 x 256' || { echo "256 px icon is not 256 x 256"; fail=1; }

desktop-file-validate "$root/usr/share/applications/logic-tester.desktop" || fail=1
appstreamcli validate --no-net "$root/usr/share/metainfo/io.github.logic_tester.LogicTester.metainfo.xml" || fail=1
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/usr/share/man/man1/logic-tester.1.gz" 2>&1 >/dev/null)
[ -z "$warnings" ] || { echo "man page warnings: $warnings"; fail=1; }

# The installed program finds its window module and says the project's version everywhere.
version=$("$root/usr/bin/logic-tester" --version)
grep -q "release version=\"${version#logic-tester }\"" "$root/usr/share/metainfo/"*.xml || { echo "metainfo lacks $version"; fail=1; }
zcat "$root/usr/share/man/man1/logic-tester.1.gz" | grep -q "\"$version\"" || { echo "man page lacks $version"; fail=1; }
grep -q '^Icon=logic-tester$' "$root/usr/share/applications/logic-tester.desktop" || { echo "desktop entry names another icon"; fail=1; }
[ "$("$root/usr/bin/logic-tester" --check 'p->p')" = tautology ] || { echo "installed program does not answer"; fail=1; }
[ $fail = 0 ] && echo "installed files: all present and valid"
exit $fail
