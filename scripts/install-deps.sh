#!/bin/sh
# Installs the Debian packages needed to build and test Legewort-Check, where they are missing;
# further packages can be named as arguments.
set -eu

# qt6-base-private-dev: the window tests switch on Qt's accessibility to see what screen readers
# are told. pkg-config, libwayland-dev, libwayland-bin: the clipboard watcher's protocol code;
# qt6-wayland: the window on Wayland desktops. python3 and wngerman: the tests that check the
# committed default word list against its recipe. qt6-translations-l10n: Qt's own dialog texts
# (buttons, file dialogs) in German.
packages="cmake make g++ pkg-config python3 qt6-base-dev qt6-base-private-dev qt6-svg-dev qt6-wayland
libwayland-dev libwayland-bin libgtest-dev libbenchmark-dev libcli11-dev wngerman
qt6-translations-l10n $*"

missing=""
for package in $packages; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
# shellcheck disable=SC2086
$sudo apt-get install -y -qq --no-install-recommends $missing
