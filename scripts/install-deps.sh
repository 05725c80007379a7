#!/bin/sh
# Installs the Debian packages needed to build and test Legewort-Check, where they are missing;
# further packages can be named as arguments.
set -eu

# qt6-base-private-dev: the window tests switch on Qt's accessibility to see what screen readers
# are told. pkg-config, libwayland-dev, libwayland-bin: the clipboard watcher's protocol code;
# qt6-wayland: the window on Wayland desktops. python3 and wngerman: the tests that check the
# committed default word list against its recipe; hunspell-tools: its unmunch, for the test of how
# the recipe reads a hunspell dictionary's flags; hunspell: for the test of how the recipe sorts
# the web list's compounds through a dictionary's compound rules. qt6-translations-l10n: Qt's own
# dialog texts (buttons, file dialogs) in German.
packages="cmake make g++ pkg-config python3 qt6-base-dev qt6-base-private-dev qt6-svg-dev qt6-wayland
libwayland-dev libwayland-bin libgtest-dev libbenchmark-dev libcli11-dev wngerman hunspell-tools
hunspell qt6-translations-l10n $*"

# The Wayland runs of tests/desktop/ start the compositors and the program as an ordinary user
# when the tests run as root (sway refuses root): that user is made here, once, with the
# compositors, and never by the tests.
make_test_user() {
    test_user=legewort-e2e
    for package in $packages; do
        case $package in
            sway | mutter | kwin-wayland)
                if [ "$(id -u)" -eq 0 ] && ! id "$test_user" >/dev/null 2>&1; then
                    echo "Making the user $test_user for the Wayland runs of the tests"
                    useradd --system --no-create-home --home-dir /nonexistent \
                        --shell /usr/sbin/nologin "$test_user"
                fi
                return ;;
        esac
    done
}

missing=""
for package in $packages; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done
if [ -z "$missing" ]; then
    make_test_user
    exit 0
fi

echo "Installing:$missing"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
# shellcheck disable=SC2086
$sudo apt-get install -y -qq --no-install-recommends $missing
make_test_user
