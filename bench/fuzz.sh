#!/usr/bin/env bash
# Runs one libFuzzer target for a while: bench/fuzz.sh TARGET SECONDS
#
#   TARGET   records, packets, shuffle, email or pictures (client/tests/fuzz/TARGET_fuzz.cpp)
#   SECONDS  how long to fuzz (scripts/test runs each target for 10 s)
#
# Builds the target first in build-fuzz/ (clang 14 with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer; scripts/setup installs clang-14 and libclang-rt-14-dev). The
# run starts from the seed corpus in client/tests/fuzz/corpus/TARGET and keeps what it finds
# in build-fuzz/corpus/TARGET, so later runs go on from there; a crash, a leak, a sanitizer
# report or a broken invariant stops it, leaves the input in build-fuzz/artifacts/ and fails
# the script. FUZZ_JOBS sets the build's parallelism (default 3).
set -euo pipefail
cd "$(dirname "$0")/.."

if (($# != 2)); then
  echo "usage: bench/fuzz.sh TARGET SECONDS" >&2
  exit 2
fi
target=$1
seconds=$2
seeds=client/tests/fuzz/corpus/$target
if [[ ! -d $seeds ]]; then
  echo "fuzz: no target named $target (no $seeds)" >&2
  exit 2
fi

if [[ ! -f build-fuzz/build.ninja ]]; then
  CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DFELT_SANITIZE=fuzzer-no-link,address,undefined -DFELT_FUZZ=ON \
    -DFELT_BUILD_TESTS=OFF -DFELT_BUILD_BENCH=OFF -DFELT_BUILD_APP=OFF >/dev/null
fi
cmake --build build-fuzz -j"${FUZZ_JOBS:-3}" --target "fuzz_$target"

corpus=build-fuzz/corpus/$target
artifacts=build-fuzz/artifacts
mkdir -p "$corpus" "$artifacts"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export QT_QPA_PLATFORM=offscreen
# One process; -timeout makes a hang a finding; inputs up to 64 KiB (the records and the
# pictures need room), memory capped well under what the machine's neighbours leave.
exec "build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -max_len=65536 -print_final_stats=1 -artifact_prefix="$artifacts/$target-" "$corpus" "$seeds"
