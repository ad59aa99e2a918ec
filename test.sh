#!/usr/bin/env bash
# Builds Palvane and runs every test, each on a private Xvfb of its own, side by
# side, quickest verdict first: the whole suite with ctest as built, then once
# more under AddressSanitizer and UndefinedBehaviorSanitizer (less the tests
# whose verdict comes from compilers, tsc and dpkg), then the TGA fuzzer for 60
# seconds.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/deps.sh"
"$root/scripts/npm_tools.sh" "$root/build/npm-tools"
jobs=$(nproc)

. "$root/scripts/xvfb.sh"
start_private_xvfb

cmake -S "$root" -B "$root/build" -DPALVANE_NPM_TOOLS="$root/build/npm-tools" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j"$jobs"
# Most tests wait on windows and screenshots more than they compute.
ctest --test-dir "$root/build" --output-on-failure -j"$((jobs + 1))"

cmake -S "$root" -B "$root/build-sanitize" -DPALVANE_NPM_TOOLS="$root/build/npm-tools" -DCMAKE_BUILD_TYPE=Debug -DPALVANE_SANITIZE=ON -DPALVANE_BENCH=OFF >/dev/null
cmake --build "$root/build-sanitize" -j"$jobs"
ASAN_OPTIONS="abort_on_error=1:detect_leaks=1" \
LSAN_OPTIONS="suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  ctest --test-dir "$root/build-sanitize" --output-on-failure -j"$((jobs + 1))" -LE outside_tools

"$root/fuzz/run.sh" 60
