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
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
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
scripts/install-deps.sh xvfb x11-utils xdotool openbox dbus at-spi2-core python3-pyatspi orca
free_display() {
    n=97
    while [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    echo "$n"
}
copies=$(mktemp -d)
trap 'rm -rf "$copies"' EXIT
mkdir -p build/a11y "$copies/audit" "$copies/several"
cp -r build/bin/legewort-check build/bin/Data "$copies/audit/"
cp -r build/bin/legewort-check build/bin/Data "$copies/several/"
A11Y_STRICT=1 WITH_ORCA=1 tests/a11y/run.sh "$copies/audit" build/a11y/audit "$(free_display)" \
    2>build/a11y/audit.stderr
tests/a11y/several_words.sh "$copies/several" build/a11y/several "$(free_display)" \
    2>build/a11y/several.stderr
mkdir -p "$copies/finder"
cp build/bin/wertomatik "$copies/finder/"
tests/a11y/finder.sh "$copies/finder" build/a11y/finder "$(free_display)" \
    2>build/a11y/finder.stderr
rm -rf "$copies"

echo "== desktops"
# The real program as a player uses it, on an X11 desktop and on headless Wayland compositors
# (sway, mutter, KWin) that the scripts start themselves; each scenario on a copy of the program
# with a small word list of its own. A compositor that cannot start here is skipped.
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
ctest --test-dir build-sanitize --output-on-failure --parallel "$(nproc)"

echo "== fuzzing"
scripts/fuzz.sh "${LEGEWORT_FUZZ_SECONDS:-30}"
