#!/usr/bin/env bash
# Builds the tests of the libraries with the given sanitizers and runs them:
#   scripts/sanitize.sh address,undefined
#   scripts/sanitize.sh thread
# ThreadSanitizer reads tests/tsan.supp, which may only name reports inside
# Qt's own code.
set -euo pipefail
cd "$(dirname "$0")/.."

sanitizers=${1:?usage: scripts/sanitize.sh address,undefined}
build=build-${sanitizers//,/-}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DTALVEK_BUILD_APP=OFF -DTALVEK_SANITIZE="$sanitizers"
cmake --build "$build" -j"$(nproc)"
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tests/tsan.supp" \
    ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
