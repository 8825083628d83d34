#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer under ASan and UBSan, and runs
# each for a bounded time:
#   scripts/fuzz.sh             the times below
#   scripts/fuzz.sh 10          every target for 10 seconds
# A target's corpus starts from what its <name>_seeds tool writes (when it has
# one) and the files under fuzz/corpus/<name>/ (when there are any).
set -euo pipefail
cd "$(dirname "$0")/.."

# One line per target: its name, the seconds it runs and libFuzzer options of
# its own. Scene documents go up to one byte above the readers' cap of 8 MiB
# (the notes a scene carries are unbounded text) and are mutated with the
# document's tokens.
targets=(
    "scene_reader_fuzz 60 -max_len=8388609 -dict=fuzz/scene_reader_fuzz.dict"
    "frame_receiver_fuzz 60"
)

TALVEK_CI_TOOLS=1 scripts/install-deps.sh
build=build-fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DTALVEK_BUILD_APP=OFF -DTALVEK_SANITIZE=address,undefined -DTALVEK_FUZZ=ON
cmake --build "$build" -j"$(nproc)" --target fuzzers

for entry in "${targets[@]}"; do
    read -r name seconds options <<<"$entry"
    seconds=${1:-$seconds}
    corpus="$build/corpus/$name"
    mkdir -p "$corpus"
    if [ -x "$build/fuzz/${name}_seeds" ]; then
        "$build/fuzz/${name}_seeds" "$corpus"
    fi
    if [ -d "fuzz/corpus/$name" ]; then
        cp -r "fuzz/corpus/$name/." "$corpus/"
    fi
    mkdir -p "$build/artifacts"
    echo "Fuzzing $name for ${seconds} s"
    # shellcheck disable=SC2086  # the options are separate words
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "$build/fuzz/$name" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$build/artifacts/$name-" ${options:-} "$corpus"
done
