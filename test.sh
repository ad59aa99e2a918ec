#!/usr/bin/env bash
# Builds Palvane and runs every test: the fuzzer for 60 seconds, then the whole
# suite with ctest, once as built and once under AddressSanitizer and
# UndefinedBehaviorSanitizer, on a private Xvfb.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/deps.sh"
jobs=$(nproc)

cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j"$jobs"
cmake -S "$root" -B "$root/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DPALVANE_SANITIZE=ON -DPALVANE_BENCH=OFF >/dev/null
cmake --build "$root/build-sanitize" -j"$jobs"

"$root/fuzz/run.sh" 60

. "$root/scripts/xvfb.sh"
start_private_xvfb
ctest --test-dir "$root/build" --output-on-failure
ASAN_OPTIONS="abort_on_error=1:detect_leaks=1" \
LSAN_OPTIONS="suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  ctest --test-dir "$root/build-sanitize" --output-on-failure
