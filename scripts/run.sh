#!/usr/bin/env bash
# Sets up what is missing, builds the program and starts it:
#   scripts/run.sh            the program, on the device over USB
#   scripts/run.sh emulated   the same program on an emulated device
# Without a display it runs on a virtual one (Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."

program=build/talvek55r
case "${1:-}" in
    "") ;;
    emulated) program=build/talvek55r-emulated ;;
    *) echo "usage: scripts/run.sh [emulated]" >&2; exit 2 ;;
esac

scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"

if [ -z "${DISPLAY:-}" ]; then
    echo "No display: starting $program on a virtual one (xvfb-run)."
    exec xvfb-run -a "$program"
fi
exec "$program"
