#!/bin/sh
# Builds everything and runs the whole test suite without a display: the tests of the release
# build, the core and legewort-cli built without Qt, what a screen reader gets from the real
# program on a headless desktop of its own, the real program on headless X11 and Wayland
# desktops, the same tests built with AddressSanitizer and
# UndefinedBehaviorSanitizer, and a short run of every fuzzer. With --quick only the first.
set -eu
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM=offscreen
scripts/build.sh
tests=0
ctest --test-dir build --output-on-failure --parallel "$(nproc)" --output-junit ctest-junit.xml ||
    tests=$?

# The default word list's comparison with its recipe and its figures: reports, not thresholds,
# which CTest would show only in its log. The comparison exits 77, and CTest counts it as
# skipped, where another ngerman release is installed than the list was made from: said here.
echo "== the default word list"
python3 - build/ctest-junit.xml <<'EOF_REPORT'
import sys
import xml.etree.ElementTree as ET

cases = {case.get("name"): case for case in ET.parse(sys.argv[1]).getroot().iter("testcase")}
for name in ("word_list_follows_recipe", "word_list_evaluation"):
    case = cases.get(name)
    if case is None:
        print("NOTE: %s did not run" % name)
        continue
    print((case.findtext("system-out") or "").rstrip())
    if case.find("skipped") is not None:
        print("NOTE: %s was skipped: the committed word list was NOT compared with its recipe"
              % name)
EOF_REPORT
[ "$tests" = 0 ] || exit "$tests"
[ "${1:-}" = "--quick" ] && exit 0

echo "== without Qt"
cmake --preset nogui >/dev/null
cmake --build build-nogui --parallel "$(nproc)"
if ldd build-nogui/bin/legewort-cli | grep -qi qt; then
    echo "legewort-cli of the build without Qt links Qt"
    exit 1
fi
ctest --test-dir build-nogui --output-on-failure --parallel "$(nproc)"

echo "== screen reader"
# Xvfb, openbox, a D-Bus session with AT-SPI and Orca, started by the scripts themselves; each
# run on its own copy of the program and its Data folder.
scripts/install-deps.sh xvfb x11-utils xdotool openbox dbus at-spi2-core python3-pyatspi orca \
    imagemagick
free_display() {
    n=97
    while [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    echo "$n"
}
copies=$(mktemp -d)
trap 'rm -rf "$copies"' EXIT
# Each run's evidence is its own: nothing of an earlier run is read again.
rm -rf build/a11y
mkdir -p build/a11y "$copies/audit" "$copies/several"
cp -r build/bin/legewort-check build/bin/Data "$copies/audit/"
cp -r build/bin/legewort-check build/bin/Data "$copies/several/"
a11y=0
A11Y_STRICT=1 WITH_ORCA=1 tests/a11y/run.sh "$copies/audit" build/a11y/audit "$(free_display)" \
    2>build/a11y/audit.stderr || a11y=1
tests/a11y/several_words.sh "$copies/several" build/a11y/several "$(free_display)" \
    2>build/a11y/several.stderr || a11y=1
mkdir -p "$copies/finder"
cp build/bin/wertomatik "$copies/finder/"
tests/a11y/finder.sh "$copies/finder" build/a11y/finder "$(free_display)" \
    2>build/a11y/finder.stderr || a11y=1
rm -rf "$copies"
[ "$a11y" = 0 ]

echo "== desktops"
# The real program as a player uses it, on an X11 desktop and on headless Wayland compositors
# (sway, mutter, KWin) that the scripts start themselves; each scenario on a copy of the program
# with a small word list of its own. A compositor whose program cannot start here at all is
# skipped with the reason; with CI=true a skip fails the run, so that CI never loses one unseen.
# wtype: keys on sway for the finder beside the checker; imagemagick: their picture.
scripts/install-deps.sh xvfb x11-utils xdotool openbox dbus at-spi2-core python3-pyatspi xclip \
    xwayland sway mutter kwin-wayland wl-clipboard python3-gi gir1.2-glib-2.0 wtype imagemagick
rm -rf build/desktop
desktops=0
tests/desktop/x11.sh build/bin build/desktop/x11 || desktops=1
tests/desktop/wayland.sh build/bin build/desktop/wayland || desktops=1
tests/desktop/side_by_side.sh build/bin build/desktop/side-by-side || desktops=1
[ "$desktops" = 0 ]

echo "== sanitizers"
cmake --preset sanitize >/dev/null
cmake --build build-sanitize --parallel "$(nproc)"
ctest --preset sanitize --parallel "$(nproc)"

echo "== fuzzing"
scripts/fuzz.sh "${LEGEWORT_FUZZ_SECONDS:-30}"
