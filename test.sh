#!/usr/bin/env bash
# Builds Palvane and runs every test, each on a private Xvfb of its own, side by
# side, quickest verdict first: the whole suite with ctest as built, then once
# more under AddressSanitizer and UndefinedBehaviorSanitizer (less the tests
# whose verdict comes from compilers, tsc and dpkg) with the texture fuzzer
# running 60 seconds beside it.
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
# The fuzzer runs beside the sanitized pass, whose tests mostly wait on
# windows: it takes a core for its fixed time, at a lower priority so that the
# tests' programs draw first, and its report follows the tests'.
fuzz_log=$(mktemp)
nice -n 10 "$root/fuzz/run.sh" 60 >"$fuzz_log" 2>&1 &
fuzz_pid=$!
tests_status=0
ASAN_OPTIONS="abort_on_error=1:detect_leaks=1" \
LSAN_OPTIONS="suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  ctest --test-dir "$root/build-sanitize" --output-on-failure -j"$((jobs + 1))" -LE outside_tools || tests_status=$?
fuzz_status=0
wait "$fuzz_pid" || fuzz_status=$?
cat "$fuzz_log"
rm -f "$fuzz_log"
[ "$tests_status" -eq 0 ] && [ "$fuzz_status" -eq 0 ]
