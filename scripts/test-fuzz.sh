#!/usr/bin/env bash
# Builds the fuzzing targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer
# in their own build folder and runs each on a copy of its seed corpus for a bounded
# time. Any finding (crash, sanitizer report, broken rule, leak, timeout) fails the step;
# the input that caused it is left in the run folder to be kept in fuzz/regressions/.
#
#   scripts/test-fuzz.sh            every target for VELMORA_FUZZ_SECONDS (30) seconds
#   VELMORA_FUZZ_SECONDS=600 scripts/test-fuzz.sh editor    one target for ten minutes
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

PACKAGES=(clang libclang-rt-14-dev cmake ninja-build)
install_missing

FUZZ_BUILD="${VELMORA_FUZZ_BUILD_DIR:-$ROOT/build-fuzz}"
SECONDS_EACH="${VELMORA_FUZZ_SECONDS:-30}"
# A fixed seed: the test command repeats the same search each time; set another for new ground.
SEED="${VELMORA_FUZZ_SEED:-1}"
TARGETS=("$@")
[ "${#TARGETS[@]}" -gt 0 ] || TARGETS=(text settings startup editor)

CC=clang CXX=clang++ cmake -S "$ROOT" -B "$FUZZ_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELMORA_FUZZ=ON -DVELMORA_BUILD_GUI=OFF -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCH=OFF >/dev/null
cmake --build "$FUZZ_BUILD" -j"$(nproc)" --target "${TARGETS[@]/#/fuzz-}"

failed=()
for target in "${TARGETS[@]}"; do
    run="$FUZZ_BUILD/runs/$target"
    rm -rf "$run"
    mkdir -p "$run/corpus" "$run/findings"
    # The fuzzer adds to its corpus: a copy, so that the tree stays as it is.
    cp "$ROOT/fuzz/corpus/$target/"* "$run/corpus/"
    echo "== fuzz-$target: ${SECONDS_EACH} s"
    if ! "$FUZZ_BUILD/fuzz/fuzz-$target" -max_total_time="$SECONDS_EACH" -seed="$SEED" -timeout=20 -rss_limit_mb=2560 \
            -max_len=65536 -print_final_stats=1 -artifact_prefix="$run/findings/" \
            "$run/corpus" >"$run/log.txt" 2>&1; then
        failed+=("$target")
        tail -n 60 "$run/log.txt"
        echo "fuzz-$target found a fault; the input is in $run/findings/"
    fi
    grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb" "$run/log.txt" | sed "s/^/fuzz-$target /"
done

if [ "${#failed[@]}" -gt 0 ]; then
    echo "Fuzzing found faults in: ${failed[*]}"
    exit 1
fi
