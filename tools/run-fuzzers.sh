#!/usr/bin/env bash
# Builds the fuzzers (tests/fuzz/) with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz/, and runs each for a fixed time, all at once.
#   tools/run-fuzzers.sh [SECONDS [NAME...]]     (default: 20 seconds each; store content replay settings)
# Each grows its corpus in build-fuzz/corpus/NAME, starting from tests/fuzz/corpus/NAME; an
# input that fails is kept in build-fuzz/artifacts/NAME/ and the script exits non-zero.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
shift || true
names=("$@")
if [ ${#names[@]} -eq 0 ]; then names=(store content replay settings); fi

launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
# clang 14 cannot assemble its function-type check in coroutines built for fuzzing ("cannot
# represent a difference across sections"); every other undefined-behaviour check stays on.
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DKITLINE_TESTS=OFF -DKITLINE_BENCH=OFF -DKITLINE_FUZZ=ON >/dev/null
targets=()
for name in "${names[@]}"; do targets+=("fuzz_$name"); done
cmake --build build-fuzz --parallel "${KITLINE_JOBS:-$(nproc)}" --target "${targets[@]}"

export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
pids=()
for name in "${names[@]}"; do
    corpus="build-fuzz/corpus/$name"
    artifacts="build-fuzz/artifacts/$name"
    mkdir -p "$corpus" "$artifacts"
    cp -n "tests/fuzz/corpus/$name/"* "$corpus/"
    "build-fuzz/tests/fuzz/fuzz_$name" "$corpus" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -artifact_prefix="$artifacts/" >"build-fuzz/fuzz_$name.log" 2>&1 &
    pids+=($!)
done
status=0
for i in "${!names[@]}"; do
    if wait "${pids[$i]}"; then
        echo "fuzz_${names[$i]}: $(grep -o 'Done [0-9]* runs.*' "build-fuzz/fuzz_${names[$i]}.log" || echo done)"
    else
        status=1
        echo "fuzz_${names[$i]} FAILED; its log is build-fuzz/fuzz_${names[$i]}.log:"
        grep -A40 -m1 "ERROR\|runtime error\|==ABORTING\|deadly signal" "build-fuzz/fuzz_${names[$i]}.log" | head -60
    fi
done
exit $status
