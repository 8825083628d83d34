#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need,
# when any of them is missing.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config
    qtbase5-dev qtbase5-dev-tools
    libhidapi-dev libudev-dev
    fonts-wqy-microhei fonts-liberation
    xvfb xauth xdotool
    # The stacking test's window manager, and xprop to see it take the display.
    openbox x11-utils
    # The install check: the validators, and what CPack needs to find the
    # package's dependencies (without them it writes none, without a word).
    desktop-file-utils appstream dpkg-dev file
)
# Extra tools of the CI checks (fuzzing with clang's libFuzzer).
if [ "${TALVEK_CI_TOOLS:-0}" = 1 ]; then
    packages+=(clang libclang-rt-14-dev)
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
